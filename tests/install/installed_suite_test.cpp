// The suite as the install rules lay it out under a prefix: what lands where, the desktop's files
// checked by its own validators, and each installed program started from there, finding its
// program folder from its own location and writing nothing under the prefix.
#include "TreeWatch.h"
#include "common/Pty.h"
#include "common/TempDir.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QtEndian>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace {

const QString kMimeType = QStringLiteral("application/x-cyclomon-setup-file");

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

// Every file and link below a folder, by relative path.
QStringList filesUnder(const QString &top)
{
    QStringList files;
    QDirIterator it(top, QDir::Files | QDir::System | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(top).relativeFilePath(it.next());
    files.sort();
    return files;
}

// Cyclomon.ini with the start-up reminders off, and the tips as asked.
QByteArray cyclomonIni(bool tips)
{
    return QByteArray("[General]\r\nTips Status=") + (tips ? "True" : "False")
        + "\r\nLast Tip=1\r\nBackup Status=False\r\nUpdate Status=False\r\nAdobe Status=False\r\n"
          "Sound Status=False\r\n";
}

// A fresh install of this build (DESTDIR, prefix /usr) and one user of it: a home, a data root
// and desktop folders of its own, and nothing of this build's environment (no CYCLOMON_APP_DIR)
// that could point back at the build. Each test has its own copy, so what one program opens or
// writes is told apart from the others.
class InstalledSuite : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QProcess install;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DESTDIR"), data(QStringLiteral("root")));
        install.setProcessEnvironment(env);
        install.setProcessChannelMode(QProcess::MergedChannels);
        install.start(QStringLiteral(CYCLOMON_CMAKE_COMMAND),
            { QStringLiteral("--install"), QStringLiteral(CYCLOMON_BUILD_ROOT),
                QStringLiteral("--prefix"), QStringLiteral("/usr") });
        ASSERT_TRUE(install.waitForFinished(60000));
        ASSERT_EQ(install.exitCode(), 0) << install.readAll().constData();
        ASSERT_TRUE(QFileInfo(kAppDir).isDir());
        watch = std::make_unique<TreeWatch>(kPrefix);
        ASSERT_TRUE(watch->watching());
    }
    void TearDown() override
    {
        for (QProcess *p : m_processes) {
            p->kill();
            p->waitForFinished(5000);
            delete p;
        }
    }

    QString data(const QString &name = QString()) const { return dir.path(name); }

    // The environment of a desktop session whose system data folders are `dataDirs`.
    QProcessEnvironment session(const QString &dataDirs) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *name : { "CYCLOMON_APP_DIR", "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION" })
            env.remove(QLatin1String(name));
        env.insert(QStringLiteral("HOME"), data(QStringLiteral("home")));
        env.insert(QStringLiteral("CYCLOMON_DATA_ROOT"), data());
        env.insert(QStringLiteral("XDG_DATA_HOME"), data(QStringLiteral("home/.local/share")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), data(QStringLiteral("home/.config")));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), data(QStringLiteral("home/.cache")));
        env.insert(QStringLiteral("XDG_DATA_DIRS"), dataDirs);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return env;
    }

    // Starts an installed program through its link in bin/, from the user's home.
    QProcess &start(const QString &program, const QStringList &arguments, const QString &dataDirs)
    {
        QDir().mkpath(data(QStringLiteral("home")));
        auto *p = new QProcess;
        m_processes << p;
        p->setProcessEnvironment(session(dataDirs));
        p->setWorkingDirectory(data(QStringLiteral("home")));
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(kPrefix + QStringLiteral("/bin/") + program, arguments);
        EXPECT_TRUE(p->waitForStarted(10000)) << program.toStdString();
        return *p;
    }

    // Waits on the real clock for the condition or the program's end; the bound is generous for
    // a sanitizer build on a loaded machine, the wait itself ends as soon as the condition holds.
    static bool waitFor(QProcess &p, const std::function<bool()> &condition, int ms = 45000)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < ms) {
            if (condition())
                return true;
            if (p.state() == QProcess::NotRunning)
                return condition();
            p.waitForFinished(100);
        }
        return condition();
    }

    TempDir dir;
    // The installed Cyclomon lists the ports of this map at its start, never the machine's own.
    const OnePortMap ports { dir.path() };
    const QString kPrefix = dir.path(QStringLiteral("root/usr"));
    const QString kAppDir = kPrefix + QStringLiteral("/lib/cyclomon");
    std::unique_ptr<TreeWatch> watch;

private:
    QList<QProcess *> m_processes;
};

TEST_F(InstalledSuite, TheProgramFolderHoldsTheProgramsAndTheShippedFilesAndBinLinksToThem)
{
    QStringList expected = filesUnder(QStringLiteral(CYCLOMON_RESOURCES_DIR));
    expected << "cyclomon"
             << "durascope"
             << "textora";
    expected.sort();
    EXPECT_EQ(filesUnder(kAppDir), expected);
    for (const QString &name : filesUnder(QStringLiteral(CYCLOMON_RESOURCES_DIR)))
        EXPECT_EQ(readAll(kAppDir + '/' + name),
            readAll(QStringLiteral(CYCLOMON_RESOURCES_DIR "/") + name))
            << name.toStdString();

    // No test program, benchmark, simulator or fuzz target: bin/ holds the three links alone.
    EXPECT_EQ(filesUnder(kPrefix + QStringLiteral("/bin")),
        QStringList({ "cyclomon", "durascope", "textora" }));
    for (const QString program : { "cyclomon", "durascope", "textora" }) {
        const QFileInfo link(kPrefix + QStringLiteral("/bin/") + program);
        EXPECT_TRUE(link.isSymLink());
        EXPECT_EQ(link.symLinkTarget(), kAppDir + '/' + program);
        // Relative, so the tree works wherever it is unpacked.
        char target[256] = {};
        ASSERT_GT(::readlink(link.filePath().toUtf8().constData(), target, sizeof target - 1), 0);
        EXPECT_EQ(QString::fromUtf8(target), QStringLiteral("../lib/cyclomon/") + program);
        EXPECT_TRUE(QFileInfo(kAppDir + '/' + program).isExecutable());
    }
    for (const QString &name : filesUnder(kPrefix)) {
        EXPECT_FALSE(name.contains(QLatin1String("_test")) || name.contains(QLatin1String("bench"))
            || name.contains(QLatin1String("instrument-sim"))
            || name.contains(QLatin1String("fuzz")))
            << name.toStdString();
    }

    const QStringList share = filesUnder(kPrefix + QStringLiteral("/share"));
    for (const char *name : { "applications/cyclomon.desktop", "applications/durascope.desktop",
             "mime/packages/cyclomon.xml", "icons/hicolor/scalable/apps/cyclomon.svg",
             "icons/hicolor/scalable/apps/durascope.svg", "doc/cyclomon/copyright",
             "doc/cyclomon/changelog.gz", "man/man1/cyclomon.1.gz" })
        EXPECT_TRUE(share.contains(QLatin1String(name))) << name;
    // The usual sizes, each PNG as wide and high as its folder says.
    for (const int size : { 16, 22, 24, 32, 48, 64, 128, 256 }) {
        for (const QString icon : { "cyclomon", "durascope" }) {
            const QByteArray png
                = readAll(kPrefix + QStringLiteral("/share/icons/hicolor/%1x%1/apps/").arg(size)
                    + icon + QStringLiteral(".png"));
            ASSERT_GE(png.size(), 24) << size;
            EXPECT_TRUE(png.startsWith("\x89PNG\r\n\x1a\n"));
            EXPECT_EQ(qFromBigEndian<quint32>(png.constData() + 16), quint32(size));
            EXPECT_EQ(qFromBigEndian<quint32>(png.constData() + 20), quint32(size));
        }
    }
}

TEST_F(InstalledSuite, MenuEntriesAndTheSetupFileTypePassTheDesktopsOwnTools)
{
    for (const char *tool : { "desktop-file-validate", "update-mime-database",
             "update-desktop-database", "xdg-mime", "mimetype" })
        ASSERT_FALSE(QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            << tool << " is missing: bash scripts/setup-debian.sh installs it";

    for (const QString entry : { "cyclomon.desktop", "durascope.desktop" }) {
        QProcess validate;
        validate.start(QStringLiteral("desktop-file-validate"),
            { kPrefix + QStringLiteral("/share/applications/") + entry });
        ASSERT_TRUE(validate.waitForFinished(10000));
        const QByteArray said = validate.readAllStandardOutput() + validate.readAllStandardError();
        EXPECT_EQ(validate.exitCode(), 0) << said.constData();
        EXPECT_TRUE(said.trimmed().isEmpty()) << said.constData();
    }
    const QList<QByteArray> cyclomon
        = readAll(kPrefix + "/share/applications/cyclomon.desktop").split('\n');
    EXPECT_TRUE(cyclomon.contains("Exec=cyclomon %f"));
    EXPECT_TRUE(cyclomon.contains("Icon=cyclomon"));
    EXPECT_TRUE(cyclomon.contains("MimeType=" + kMimeType.toUtf8() + ';'));
    EXPECT_TRUE(readAll(kPrefix + "/share/applications/durascope.desktop")
                    .split('\n')
                    .contains("Exec=durascope"));

    // The system's folders as a package's triggers leave them: the installed files and their
    // caches, built here in a copy so that nothing is written under the prefix.
    const QString system = data(QStringLiteral("system"));
    const QString dataDirs = system + QStringLiteral(":/usr/share");
    writeAll(system + "/mime/packages/cyclomon.xml",
        readAll(kPrefix + "/share/mime/packages/cyclomon.xml"));
    for (const QString entry : { "cyclomon.desktop", "durascope.desktop" })
        writeAll(
            system + "/applications/" + entry, readAll(kPrefix + "/share/applications/" + entry));
    for (const auto &[tool, folder] : { std::pair { "update-mime-database", "/mime" },
             std::pair { "update-desktop-database", "/applications" } }) {
        QProcess update;
        update.setProcessEnvironment(session(dataDirs));
        update.setProcessChannelMode(QProcess::MergedChannels);
        update.start(QLatin1String(tool), { system + QLatin1String(folder) });
        ASSERT_TRUE(update.waitForFinished(20000));
        EXPECT_EQ(update.exitCode(), 0) << tool;
        EXPECT_TRUE(update.readAll().trimmed().isEmpty()) << tool;
    }

    writeAll(data("Sample Test/Sample.dst"), readAll(kAppDir + "/Demo/Demo.dst"));
    auto query = [&](const QStringList &arguments) {
        QProcess xdg;
        xdg.setProcessEnvironment(session(dataDirs));
        xdg.start(QStringLiteral("xdg-mime"), arguments);
        xdg.waitForFinished(20000);
        return QString::fromUtf8(xdg.readAllStandardOutput()).trimmed();
    };
    EXPECT_EQ(query({ "query", "filetype", data("Sample Test/Sample.dst") }), kMimeType);
    EXPECT_EQ(query({ "query", "default", kMimeType }), QStringLiteral("cyclomon.desktop"));
    EXPECT_TRUE(watch->changed().isEmpty()) << watch->changed().join('\n').toStdString();
}

TEST_F(InstalledSuite, CyclomonCompletesADataCycleOfTheShippedDemo)
{
    // The demo setup file is copied into the data root as the README says, with the shortest
    // data cycle the setup allows, so that a cycle completes within a few seconds.
    const QString setup = data(QStringLiteral("Data/Demo/Demo.dst"));
    QByteArray demo = readAll(kAppDir + "/Demo/Demo.dst");
    ASSERT_TRUE(demo.contains("DemoMode=True"));
    ASSERT_TRUE(demo.contains("CyclePeriod=20"));
    writeAll(setup, demo.replace("CyclePeriod=20", "CyclePeriod=8"));
    writeAll(data(QStringLiteral("Cyclomon.ini")), cyclomonIni(false));

    QProcess &cyclomon
        = start(QStringLiteral("cyclomon"), { setup }, kPrefix + QStringLiteral("/share"));
    // The snapshot is the cycle's last file.
    const QString snapshot = data(QStringLiteral("Data/Demo/Demo.snp"));
    const bool cycled = waitFor(cyclomon, [&] {
        return readAll(setup).contains("ElapsedDataCycles=1") && QFileInfo(snapshot).size() > 0;
    });
    const bool running = cyclomon.state() == QProcess::Running;
    EXPECT_TRUE(cycled) << readAll(data("TestLogs/TestLog.txt")).constData();
    EXPECT_TRUE(running);
    for (const char *name : { "Demo.txt", "Demo.log", "Demo.sch", "Demo.snp" })
        EXPECT_TRUE(QFileInfo(data(QStringLiteral("Data/Demo/")) + QLatin1String(name)).size() > 0)
            << name;
    // The installed type and menu entry stand for the association; no second one per user.
    EXPECT_FALSE(
        QFileInfo::exists(data("home/.local/share/applications/cyclomon-setup-file.desktop")));
    EXPECT_FALSE(
        QFileInfo::exists(data("home/.local/share/mime/packages/cyclomon-setup-file.xml")));
    EXPECT_TRUE(watch->changed().isEmpty()) << watch->changed().join('\n').toStdString();
}

TEST_F(InstalledSuite, CyclomonStartedThroughItsLinkUsesTheInstalledProgramFolder)
{
    // Without a test the first activation shows a tip from the program folder's tips.txt; with
    // the installed type out of sight, the association written per user names the program in
    // that folder.
    writeAll(data(QStringLiteral("Cyclomon.ini")), cyclomonIni(true));
    QDir().mkpath(data(QStringLiteral("elsewhere")));
    QProcess &cyclomon = start(QStringLiteral("cyclomon"), {}, data(QStringLiteral("elsewhere")));
    const QString entry
        = data(QStringLiteral("home/.local/share/applications/cyclomon-setup-file.desktop"));
    const bool tipShown
        = waitFor(cyclomon, [&] { return watch->opened().contains(kAppDir + "/tips.txt"); });
    EXPECT_TRUE(tipShown) << watch->opened().join('\n').toStdString();
    EXPECT_EQ(cyclomon.state(), QProcess::Running);
    EXPECT_TRUE(readAll(entry).split('\n').contains("Exec=" + kAppDir.toUtf8() + "/cyclomon %f"))
        << readAll(entry).constData();
    EXPECT_TRUE(watch->changed().isEmpty()) << watch->changed().join('\n').toStdString();
}

TEST_F(InstalledSuite, DurascopeStartsOnTheHandOffFile)
{
    // Cyclomon's hand-off: the current test's history file and its channel count.
    const QString history = data(QStringLiteral("Data/Run 7/Run 7.txt"));
    writeAll(history,
        readAll(QStringLiteral(CYCLOMON_TEST_SOURCE_DIR "/../durascope/fixtures/board10.txt")));
    writeAll(data(QStringLiteral("ZeqTemp.ini")), history.toUtf8() + "\r\n32\r\n");
    QProcess &durascope
        = start(QStringLiteral("durascope"), {}, kPrefix + QStringLiteral("/share"));
    const bool taken = waitFor(durascope, [&] { return !QFileInfo::exists(data("ZeqTemp.ini")); });
    EXPECT_TRUE(taken);
    // Still up a moment later: a start that failed would have ended.
    durascope.waitForFinished(1000);
    EXPECT_EQ(durascope.state(), QProcess::Running);
    EXPECT_TRUE(watch->changed().isEmpty()) << watch->changed().join('\n').toStdString();
}

TEST_F(InstalledSuite, TextoraShowsTheInstalledReadme)
{
    // As Cyclomon starts it: the file, then the help topic's three digits.
    const QString readme = kAppDir + QStringLiteral("/readme.txt");
    QProcess &textora = start(QStringLiteral("textora"), { readme, QStringLiteral("500") },
        kPrefix + QStringLiteral("/share"));
    const bool read = waitFor(textora, [&] { return watch->opened().contains(readme); });
    EXPECT_TRUE(read) << watch->opened().join('\n').toStdString();
    // A file it cannot show ends Textora at once; this one stays on screen.
    textora.waitForFinished(1000);
    EXPECT_EQ(textora.state(), QProcess::Running);
    EXPECT_TRUE(watch->changed().isEmpty()) << watch->changed().join('\n').toStdString();
}

} // namespace
