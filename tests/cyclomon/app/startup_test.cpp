// Cyclomon's start routine, in this process and as the real program.
#include "Form.h"
#include "frmSchmoo.h"
#include "modMain_Start.h"
#include "modUI.h"

#include "modMain.h"

#include "clock/Clock.h"
#include "common/TempDir.h"
#include "testing/Recorders.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLockFile>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// Cyclomon.ini with every start-up reminder switched off, so the first activation opens no
// window of its own.
QByteArray quietIni()
{
    return "[General]\r\nTips Status=False\r\nBackup Status=False\r\nUpdate Status=False\r\n"
           "Adobe Status=False\r\nSound Status=False\r\n";
}

QString programLog(const TempDir &dir) { return QString::fromUtf8(dir.read(QStringLiteral("TestLogs/TestLog.txt"))); }

// Waits (on the real clock, a few seconds at most) until the text shows up in the program log.
bool waitForLog(const TempDir &dir, const QString &text, int ms = 20000)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        if (programLog(dir).contains(text))
            return true;
        QThread::msleep(50);
    }
    return false;
}

} // namespace

TEST(Startup, RejectsSecondInstance)
{
    TempDir dir;
    testing_support::MessageRecorder messages;
    QLockFile other(dir.path(QStringLiteral("Cyclomon.lock")));
    ASSERT_TRUE(other.tryLock(0));
    EXPECT_FALSE(modMain::Main());
    ASSERT_EQ(messages.boxes().size(), 1);
    EXPECT_EQ(messages.boxes()[0].text, QStringLiteral("Error: Only one Cyclomon session allowed!"));
    EXPECT_EQ(messages.boxes()[0].title, QStringLiteral("Multiple Cyclomon Instance Warning"));
    EXPECT_EQ(messages.boxes()[0].buttons, services::MsgButtons::OK);
    EXPECT_FALSE(QFile::exists(dir.path(QStringLiteral("TestLogs"))));
    EXPECT_FALSE(Form<frmSchmoo>::isLoaded());
}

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
    dir.write(QStringLiteral("Cyclomon.ini"), quietIni());
    testing_support::MessageRecorder messages;
    platform::VirtualClock clock(45000.0);
    platform::setClock(&clock);
    modMain::gTestSetup = tSetup {};
    modMain::gsSetupFile.clear();
    ASSERT_TRUE(modMain::Main());
    QApplication::processEvents();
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
    EXPECT_TRUE(programLog(dir).contains(QStringLiteral("Enumerated COM Port List")));
    EXPECT_TRUE(messages.boxes().isEmpty()) << messages.texts().join('\n').toStdString();
    modUI::UnloadAll();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    modUI::SetOperatorUi(nullptr);
    modMain::ReleaseInstance();
    platform::setClock(nullptr);
}

TEST(Startup, TestOnTheCommandLineStartsLastAndSkipsTheChecks)
{
    TempDir dir;
    dir.write(QStringLiteral("Cyclomon.ini"), QByteArray("[General]\r\n"));
    QDir().mkpath(dir.path(QStringLiteral("Data/Cmd")));
    dir.write(QStringLiteral("Data/Cmd/Cmd.dst"),
        "[General]\r\nCyclePeriod=8\r\nPollPeriod=2\r\nNumChannels=32\r\nEventDetComPort=1\r\n"
        "DemoMode=True\r\nIPCType=1\r\n[TempModule]\r\nUseTempMod=0\r\n[ShockTest]\r\n"
        "ShockTestEnabled=False\r\n[Cycle Info]\r\nElapsedDataCycles=0\r\n");
    QProcess cyclomon;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("CYCLOMON_DATA_ROOT"), dir.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    cyclomon.setProcessEnvironment(env);
    cyclomon.start(QStringLiteral(CYCLOMON_EXE), { dir.path(QStringLiteral("Data/Cmd/Cmd.dst")) });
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
    const qsizetype ports = log.indexOf(QStringLiteral("Enumerated COM Port List"));
    const qsizetype test = log.indexOf(QStringLiteral("Going to okOpenComPorts in TestInit....."));
    EXPECT_EQ(starting, 0);
    EXPECT_GT(ports, starting);
    EXPECT_GT(test, ports);
    EXPECT_FALSE(liveUpdate) << "the start-up checks ran";
}
