// Cyclomon's start routine, in this process and as the real program.
#include "StartupSupport.h"

#include "testing/Recorders.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs f on the next modal dialog once it is shown.
void onModal(std::function<void(QWidget *)> f, int tries = 500)
{
    QTimer::singleShot(2, [f, tries] {
        QWidget *w = QApplication::activeModalWidget();
        if (w && w->isVisible())
            f(w);
        else if (tries > 0)
            onModal(f, tries - 1);
    });
}

// While it lives, the user's numeric locale writes "," as its decimal separator: a German locale
// made for the test, as no such locale need be installed.
class CommaLocale
{
public:
    CommaLocale()
        : m_oldPath(qgetenv("LOCPATH")), m_oldAll(qgetenv("LC_ALL"))
    {
        QProcess::execute(QStringLiteral("localedef"),
            { QStringLiteral("-i"), QStringLiteral("de_DE"), QStringLiteral("-f"),
                QStringLiteral("UTF-8"), m_dir.filePath(QStringLiteral("de_DE.UTF-8")) });
        m_made = QFileInfo(m_dir.filePath(QStringLiteral("de_DE.UTF-8"))).isDir();
        qputenv("LOCPATH", m_dir.path().toLocal8Bit());
        qputenv("LC_ALL", "de_DE.UTF-8");
    }
    ~CommaLocale()
    {
        restore("LOCPATH", m_oldPath);
        restore("LC_ALL", m_oldAll);
    }
    bool made() const { return m_made; }

private:
    static void restore(const char *name, const QByteArray &value)
    {
        if (value.isEmpty())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    QTemporaryDir m_dir;
    QByteArray m_oldPath;
    QByteArray m_oldAll;
    bool m_made = false;
};

// Everything a folder holds, hidden entries included.
QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

} // namespace

TEST(Startup, DecimalSeparatorMustBeADot)
{
    EXPECT_TRUE(modGetLocalInfo::IsDecimalPointDot("."));
    EXPECT_FALSE(modGetLocalInfo::IsDecimalPointDot(","));
    EXPECT_FALSE(modGetLocalInfo::IsDecimalPointDot(".."));
    EXPECT_FALSE(modGetLocalInfo::IsDecimalPointDot(""));
}

TEST(Startup, WithoutATestTheWindowsComeUpAndTheFirstActivationRunsTheChecks)
{
    TempDir dir;
    const OnePortMap ports(dir.path());
    dir.write(QStringLiteral("Cyclomon.ini"), quietIni());
    testing_support::MessageRecorder messages;
    platform::VirtualClock clock(45000.0);
    platform::setClock(&clock);
    ASSERT_TRUE(StartInProcess());
    QApplication::processEvents();
    ASSERT_TRUE(Form<frmSchmoo>::isLoaded());
    frmSchmoo &window = Form<frmSchmoo>::get();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.testState(), QStringLiteral("no setup file loaded"));
    EXPECT_TRUE(QFileInfo(dir.path(QStringLiteral("LiveUpdate"))).isDir());
    EXPECT_TRUE(QFileInfo(dir.path(QStringLiteral("Data/SetupDef"))).isDir());
    const QStringList log = programLog(dir).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_FALSE(log.isEmpty());
    EXPECT_TRUE(log[0].startsWith(QStringLiteral("Cyclomon is starting... at ")));
    EXPECT_TRUE(programLog(dir).contains(QStringLiteral("Enumerated COM Port List: 1 at ")));
    EXPECT_TRUE(messages.boxes().isEmpty()) << messages.texts().join('\n').toStdString();
    EndStartInProcess();
    platform::setClock(nullptr);
}

TEST(Startup, TestOnTheCommandLineStartsLastAndSkipsTheChecks)
{
    TempDir dir;
    const OnePortMap ports(dir.path());
    dir.write(QStringLiteral("Cyclomon.ini"), QByteArray("[General]\r\n"));
    QDir().mkpath(dir.path(QStringLiteral("Data/Cmd")));
    dir.write(QStringLiteral("Data/Cmd/Cmd.dst"),
        "[General]\r\nCyclePeriod=8\r\nPollPeriod=2\r\nNumChannels=32\r\nEventDetComPort=1\r\n"
        "DemoMode=True\r\nIPCType=1\r\n[TempModule]\r\nUseTempMod=0\r\n[ShockTest]\r\n"
        "ShockTestEnabled=False\r\n[Cycle Info]\r\nElapsedDataCycles=0\r\n");
    QProcess cyclomon;
    StartCyclomon(cyclomon, dir, { dir.path(QStringLiteral("Data/Cmd/Cmd.dst")) });
    ASSERT_TRUE(cyclomon.waitForStarted(5000));
    const bool started = waitForLog(dir, QStringLiteral("Back from okOpenComPorts TestInit with success"));
    // Give a first activation the time to run whatever it would.
    QThread::msleep(800);
    const QString log = programLog(dir);
    const bool liveUpdate = QFileInfo::exists(dir.path(QStringLiteral("LiveUpdate")));
    cyclomon.terminate();
    cyclomon.waitForFinished(5000);
    ASSERT_TRUE(started) << log.toStdString();
    const qsizetype starting = log.indexOf(QStringLiteral("Cyclomon is starting..."));
    const qsizetype listed = log.indexOf(QStringLiteral("Enumerated COM Port List: 1 at "));
    const qsizetype test = log.indexOf(QStringLiteral("Going to okOpenComPorts in TestInit....."));
    EXPECT_EQ(starting, 0);
    EXPECT_GT(listed, starting) << log.toStdString();
    EXPECT_GT(test, listed);
    EXPECT_FALSE(liveUpdate) << "the start-up checks ran";
}

TEST(Startup, TheRegionalSettingsWarningComesBeforeAnyFolderOrLockIsMade)
{
    TempDir dir;
    CommaLocale comma;
    if (!comma.made())
        GTEST_SKIP() << "localedef could not make a German locale";
    ASSERT_FALSE(modGetLocalInfo::IsDecimalPointDot());
    testing_support::MessageRecorder messages;
    platform::VirtualClock clock(45000.0);
    platform::setClock(&clock);

    // A first start (no data root yet), and a start on a data root that holds nothing.
    for (const bool rootExists : { false, true }) {
        const QString root = dir.path(rootExists ? QStringLiteral("Empty") : QStringLiteral("Fresh"));
        if (rootExists)
            QDir().mkpath(root);
        qputenv("CYCLOMON_DATA_ROOT", root.toUtf8());
        QString shown;
        QStringList madeBefore;
        onModal([&](QWidget *w) {
            shown = w->objectName();
            if (rootExists)
                madeBefore = entries(root);
            else if (QFileInfo::exists(root))
                madeBefore = QStringList { QStringLiteral("the data root") };
            w->findChild<QPushButton *>(QStringLiteral("BtnOK"))->click();
        });
        EXPECT_FALSE(modMain::Main());
        EXPECT_EQ(shown, QStringLiteral("frmSystemRegionalSettingsWarning"));
        EXPECT_TRUE(madeBefore.isEmpty()) << madeBefore.join(' ').toStdString();
        EXPECT_EQ(QFileInfo::exists(root), rootExists);
        if (rootExists) {
            EXPECT_TRUE(entries(root).isEmpty()) << entries(root).join(' ').toStdString();
        }
        modMain::ReleaseInstance();
    }
    EXPECT_TRUE(messages.boxes().isEmpty());
    platform::setClock(nullptr);
}

TEST(Startup, AFailedCopyOfTheOldDataFolderIsReported)
{
    TempDir dir;
    // The older layout: Cyclomon.ini in the program folder names a data folder of its own, and a
    // file in the data root stands where its copy would go.
    const QString app = dir.path(QStringLiteral("app"));
    const QString old = dir.path(QStringLiteral("OldData"));
    QDir().mkpath(app);
    QDir().mkpath(old);
    dir.write(QStringLiteral("OldData/Board1.txt"), "history");
    dir.write(QStringLiteral("app/Cyclomon.ini"),
        quietIni() + "DefaultDataDir=" + old.toUtf8() + "/\r\n");
    const QString root = dir.path(QStringLiteral("Root"));
    QDir().mkpath(root);
    const OnePortMap ports(root);
    dir.write(QStringLiteral("Root/OldData"), "in the way");
    qputenv("CYCLOMON_DATA_ROOT", root.toUtf8());
    qputenv("CYCLOMON_APP_DIR", app.toUtf8());
    testing_support::MessageRecorder messages;
    platform::VirtualClock clock(45000.0);
    platform::setClock(&clock);

    ASSERT_TRUE(StartInProcess());
    EXPECT_EQ(messages.texts(), QStringList { QStringLiteral("Data Directory Copy Operation Failed") });
    // The old folder is renamed all the same, and Data/ becomes the default.
    EXPECT_TRUE(QFileInfo(dir.path(QStringLiteral("OldDataOld"))).isDir());
    EXPECT_FALSE(QFileInfo::exists(app + QStringLiteral("/Cyclomon.ini")));
    EXPECT_EQ(modMain::gsDefaultDataDir, root + QStringLiteral("/Data/"));
    EndStartInProcess();
    qunsetenv("CYCLOMON_APP_DIR");
    platform::setClock(nullptr);
}
