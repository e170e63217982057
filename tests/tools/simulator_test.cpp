// The instrument simulator, seen from the program's side of its pseudo-terminals.
#include "common/TempDir.h"
#include "serial/MSComm.h"
#include "tools/SimulatorProcess.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QThread>

using platform::MSComm;

namespace {

class Simulator : public ::testing::Test
{
protected:
    void startWith(const QByteArray &script)
    {
        ASSERT_TRUE(sim.start(script, dir.path())) << sim.error().toStdString();
    }
    void open(MSComm &com, int16_t port, const char *settings = "9600,N,8,1")
    {
        com.setCommPort(port);
        com.setSettings(settings);
        com.setPortOpen(true);
        com.setInBufferCount(0);
    }
    // Sends and collects what comes within the time (all of it, once `count` bytes are there).
    QByteArray exchange(MSComm &com, const QByteArray &out, int count, double seconds = 2.0)
    {
        com.setInBufferCount(0);
        com.setOutput(out);
        com.WaitForInput(count, seconds);
        return com.InputBytes();
    }

    TempDir dir;
    SimulatorProcess sim;
};

} // namespace

TEST_F(Simulator, WritesEveryComNumberIntoTheMap)
{
    startWith("detector COM3 channels 64\nmodule COM7\n");
    const QString ini = QString::fromLatin1(dir.read("ComPorts.ini"));
    for (int com = 1; com <= 16; ++com) {
        const QRegularExpression line(QStringLiteral("COM%1=([^\\r]*)\\r\\n").arg(com));
        const auto m = line.match(ini);
        ASSERT_TRUE(m.hasMatch()) << com;
        EXPECT_EQ(m.captured(1).startsWith(QLatin1String("/dev/pts/")), com == 3 || com == 7)
            << com;
    }
}

TEST_F(Simulator, PacesRepliesAtTheBaudRateTheProgramSet)
{
    startWith("detector COM2 channels 1024\n");
    MSComm com;
    for (const auto &[settings, lineMs] :
        { std::pair { "9600,N,8,1", 133.3 }, std::pair { "19200,N,8,1", 66.7 } }) {
        open(com, 2, settings);
        QElapsedTimer t;
        t.start();
        const QByteArray reply = exchange(com, "\xF9", 128);
        const double ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
        EXPECT_EQ(reply.size(), 128);
        EXPECT_GE(ms, lineMs - 2) << settings;
        EXPECT_LT(ms, lineMs + 100) << settings;
        com.setPortOpen(false);
    }
}

TEST_F(Simulator, DetectorPlaysTheScriptedPolls)
{
    startWith("detector COM1 channels 32\n"
              "COM1 poll 2 open 1 9,32\n"
              "COM1 poll 3 short 3\n"
              "COM1 poll 4 surplus 2\n"
              "COM1 poll 5 silent\n"
              "COM1 poll 6 garbage 5\n"
              "COM1 poll 7- open 2-4\n");
    MSComm com;
    open(com, 1);
    const QByteArray closed("\xFF\xFF\xFF\xFF", 4);
    EXPECT_EQ(exchange(com, "\xF9", 4), closed);
    EXPECT_EQ(exchange(com, "\xC0", 4), QByteArray("\xFE\xFE\xFF\x7F", 4)); // 0xC0 counts as a poll
    EXPECT_EQ(exchange(com, "\xF9", 4, 0.3), QByteArray("\xFF\xFF\xFF", 3));
    EXPECT_EQ(exchange(com, "\xF9", 6), closed + QByteArray(2, '\0'));
    EXPECT_EQ(exchange(com, "\xF9", 4, 0.3), QByteArray());
    EXPECT_EQ(exchange(com, "\xF9", 5).size(), 5);
    EXPECT_EQ(exchange(com, "\xF9", 4), QByteArray("\xF1\xFF\xFF\xFF", 4));
    EXPECT_EQ(exchange(com, "\xF9", 4), QByteArray("\xF1\xFF\xFF\xFF", 4));
    EXPECT_TRUE(exchange(com, "x", 1, 0.2).isEmpty()); // other bytes are no command

    const QString log = sim.log();
    EXPECT_TRUE(
        log.contains(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d\\.\\d{3} COM1 < F9$"),
            QRegularExpression::MultilineOption)));
    EXPECT_TRUE(log.contains(QStringLiteral("COM1 > FE")));
    EXPECT_TRUE(log.contains(QStringLiteral("COM1 < 78")));
}

TEST_F(Simulator, ModuleAnswersItsCommands)
{
    startWith("module COM4\n"
              "COM4 temp 23.5\n"
              "COM4 counter rate 100\n"
              "COM4 RD 2 temp -40\n"
              "COM4 RD 3 reply \">*+10000.00\\r\"\n"
              "COM4 WE 2 reply \">?\\r\"\n"
              "COM4 RE 2 count 1.5E+07\n");
    MSComm com;
    open(com, 4);
    EXPECT_EQ(exchange(com, "$1RD\r", 12), ">*+00023.50\r");
    EXPECT_EQ(exchange(com, "$1RD\r", 12), ">*-00040.00\r");
    EXPECT_EQ(exchange(com, "$1RD\r", 12), ">*+10000.00\r");
    EXPECT_EQ(exchange(com, "$1WE\r", 3), ">*\r");
    EXPECT_EQ(exchange(com, "$1CE\r", 3), ">*\r");
    QElapsedTimer t;
    t.start();
    QThread::msleep(200);
    const QByteArray count = exchange(com, "$1RE\r", 10);
    ASSERT_EQ(count.size(), 10);
    EXPECT_TRUE(count.startsWith(">*00000"));
    EXPECT_GE(count.mid(2, 7).toInt(), 20); // about 100 counts a second since the clear
    EXPECT_EQ(exchange(com, "$1RE\r", 10), ">*1.5E+07\r");
    EXPECT_EQ(exchange(com, "$1WE\r", 3), ">?\r");
    EXPECT_EQ(exchange(com, "$1DOFF\r", 11), ">*000000FF\r");
    EXPECT_EQ(exchange(com, "$1DO00\r", 11), ">*00000000\r");
    EXPECT_TRUE(sim.log().contains(QStringLiteral("COM4 # output FF")));
}

TEST_F(Simulator, ModuleKeepsTheSetupCodeItIsProgrammedWith)
{
    startWith("module COM4\nCOM4 RS 3 reply \">*00000000\\r\"\n");
    MSComm com;
    open(com, 4, "300,N,8,1");
    EXPECT_EQ(exchange(com, "$1RS\r", 11), ">*31020182\r");
    EXPECT_EQ(exchange(com, "$1WE\r", 3), ">*\r");
    EXPECT_EQ(exchange(com, "$1SU31020183\r", 3), ">*\r");
    EXPECT_EQ(exchange(com, "$1RS\r", 11), ">*31020183\r");
    EXPECT_EQ(exchange(com, "$1RS\r", 11), ">*00000000\r"); // a scripted read-back
    EXPECT_EQ(exchange(com, "$1SU123\r", 3), ">?\r"); // a code has 8 characters
    EXPECT_TRUE(sim.log().contains(QStringLiteral("COM4 # setup 31020183")));
}

TEST_F(Simulator, ModuleFollowsItsTemperatureProfile)
{
    // The profile's clock starts between the simulator's launch and its "ready": the reading
    // must lie on the line between what was due at those two bounds of the time it has run.
    QElapsedTimer sinceLaunch;
    sinceLaunch.start();
    startWith("module COM4\nCOM4 profile 0:100 10:-900\n"); // falling 100 degrees a second
    QElapsedTimer sinceReady;
    sinceReady.start();
    MSComm com;
    open(com, 4);
    QThread::msleep(200);
    const double atLeast = sinceReady.elapsed() / 1000.0;
    const QByteArray reply = exchange(com, "$1RD\r", 12, 10.0);
    const double atMost = sinceLaunch.elapsed() / 1000.0;
    ASSERT_EQ(reply.size(), 12) << reply.toStdString();
    const double degrees = reply.mid(2, 9).toDouble();
    const auto due = [](double seconds) { return seconds >= 10.0 ? -900.0 : 100.0 - 100.0 * seconds; };
    EXPECT_LT(degrees, 81.0);
    EXPECT_LE(degrees, due(atLeast) + 0.01);
    EXPECT_GE(degrees, due(atMost) - 0.01);
}

TEST_F(Simulator, DropTesterAnswersRaiseTwiceAndDropOnce)
{
    startWith("droptester COM6\nCOM6 travel 0.3\nCOM6 respond 0.05\nCOM6 raise 2 replies 1\n");
    MSComm com;
    open(com, 6);
    const QByteArray raise("\xD9\x00\xD9", 3), drop("\xDF\x00\xDF", 3);
    EXPECT_EQ(exchange(com, raise, 3), raise);
    QElapsedTimer t;
    t.start();
    com.WaitForInput(3, 2.0);
    EXPECT_GE(t.elapsed(), 200);
    EXPECT_EQ(com.InputBytes(), raise);
    EXPECT_EQ(exchange(com, drop, 3), drop);
    EXPECT_EQ(exchange(com, raise, 3), raise);
    EXPECT_TRUE(exchange(com, QByteArray(), 1, 0.6).isEmpty()); // the second raise: one reply
}

TEST_F(Simulator, RefusesAScriptItCannotRead)
{
    EXPECT_FALSE(sim.start("detector COM3 channels 40\n", dir.path()));
    EXPECT_TRUE(sim.error().contains(QStringLiteral("line 1"))) << sim.error().toStdString();
}
