// The drop tester's commands, its communication log and the drop sequence.
#include "SerialFixture.h"

#include "modShock.h"
#include "testing/FakeInstrumentUi.h"

#include "serial/FakeSerialPorts.h"
#include "vb.h"

#include <QFile>
#include <QTimer>

namespace {

// 03/09/2024 15:06:23 as days since 1899-12-30.
constexpr double kLogTime = 45360.0 + (15 * 3600 + 6 * 60 + 23) / 86400.0;

// The real clock for the waits with a date-time that stands still, so the log reads the same
// at every run.
class FixedDateClock : public platform::OffsetClock
{
public:
    double now() override { return kLogTime; }
};

class DropTester : public SerialFixture
{
protected:
    DropTester()
    {
        modMain::gsShockLogFile = modMain::gsSettingsDir + QStringLiteral("$$ShockCommLog.txt");
        modMain::gTestSetup.ShockComPort = 6;
        modShock::giDropsLeft = 3;
        modShock::gbShockCmdDone = false;
    }
    QStringList statuses() const
    {
        return instrumentUi.calls.filter(QStringLiteral("dropTesterStatus"));
    }
    QByteArray commLog() const { return dir.read("$$ShockCommLog.txt"); }

    testing_support::FakeInstrumentUi instrumentUi;
};

} // namespace

TEST_F(DropTester, RaiseAnsweredOnlyOnTheSecondTry)
{
    startSimulator("droptester COM6\nCOM6 respond 0.05\nCOM6 travel 0.2\nCOM6 raise 1 replies 1\n");
    FixedDateClock clock;
    platform::setClock(&clock);
    // The first raise's second reply never comes: once its first reply is in, let the 30 s pass.
    QTimer skip;
    QObject::connect(&skip, &QTimer::timeout, [&] {
        if (instrumentUi.calls.size() == 1) {
            clock.setOffset(clock.offset() + 30.0);
            skip.stop();
        }
    });
    skip.start(20);

    modShock::ShockSendCmd();
    EXPECT_TRUE(modShock::gbShockCmdDone);
    EXPECT_EQ(modShock::giDropsLeft, 2);
    EXPECT_EQ(statuses(),
        (QStringList { "dropTesterStatus: Received initial response. Table moving...!",
            "dropTesterStatus: No Data Received from Shock Table...",
            "dropTesterStatus: Received initial response. Table moving...!",
            "dropTesterStatus: Table at drop height and armed...!",
            "dropTesterStatus: Table drop command has been issued...!" }));
    EXPECT_EQ(instrumentUi.calls.last(), "showDropsLeft:  2");
    EXPECT_FALSE(comm(1).PortOpen());

    QFile fixture(
        QStringLiteral(CYCLOMON_TEST_SOURCE_DIR "/fixtures/ShockCommLog_raise_second_try.txt"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    EXPECT_EQ(commLog(), fixture.readAll());
    EXPECT_TRUE(messages.boxes().isEmpty());
}

TEST_F(DropTester, TableThatNeverAnswersGivesUpAfterFourRaises)
{
    platform::VirtualClock clock(kLogTime);
    platform::setClock(&clock);
    platform::FakeSerialPorts ports;
    platform::FakeSerialDevice &table = ports.device(6);

    modShock::ShockSendCmd();
    EXPECT_FALSE(modShock::gbShockCmdDone);
    EXPECT_EQ(modShock::giDropsLeft, 3);
    EXPECT_EQ(table.writes(), QList<QByteArray>(4, QByteArray("\xD9\x00\xD9", 3)));
    EXPECT_TRUE(comm(1).PortOpen()); // left open on the table's port
    EXPECT_EQ(QString::fromLatin1(commLog()).count(
                  QStringLiteral("Raise the Table RES 0: No Response\r\r\n")),
        4);
    EXPECT_EQ(
        statuses().count(QStringLiteral("dropTesterStatus: No Data Received from Shock Table...")),
        4);
    EXPECT_GE((clock.now() - kLogTime) * 86400.0, 4 * 30.0 - 0.01);
}

TEST_F(DropTester, OneRaiseAndFourDropsShareTheRetries)
{
    platform::VirtualClock clock(kLogTime);
    platform::setClock(&clock);
    platform::FakeSerialPorts ports;
    platform::FakeSerialDevice &table = ports.device(6);
    // The raise is answered at once; the first three drops are not.
    table.setResponder([](platform::FakeSerialDevice &d, const QByteArray &cmd) {
        if (cmd.startsWith('\xD9')) {
            d.reply(cmd, 0.1);
            d.reply(cmd, 1.0);
        } else if (d.writes().count(cmd) > 3) {
            d.reply(cmd, 0.1);
        }
    });
    modShock::ShockSendCmd();
    EXPECT_TRUE(modShock::gbShockCmdDone);
    EXPECT_EQ(modShock::giDropsLeft, 2);
    EXPECT_EQ(table.writes().size(), 1 + 4);
    EXPECT_EQ(table.writes().last(), QByteArray("\xDF\x00\xDF", 3));
    EXPECT_EQ(
        QString::fromLatin1(commLog()).count(QStringLiteral("Drop the Table RES 1: No Response")),
        3);
    EXPECT_FALSE(comm(1).PortOpen());
}

TEST_F(DropTester, DemoModeSendsNothingButLogs)
{
    platform::VirtualClock clock(kLogTime);
    platform::setClock(&clock);
    platform::FakeSerialPorts ports;
    modMain::gTestSetup.DemoMode = true;
    modShock::ShockSendCmd();
    EXPECT_TRUE(modShock::gbShockCmdDone);
    EXPECT_EQ(modShock::giDropsLeft, 2);
    EXPECT_FALSE(ports.has(6));
    EXPECT_NEAR((clock.now() - kLogTime) * 86400.0, 3 * 2.1, 0.01);
    static const char expected[] = "Opened on 03/09/2024 at 15:06:23\r\n"
                                   "Raise the Table with CMD: \xD9\x00\xD9\r\n\r\n"
                                   "Opened on 03/09/2024 at 15:06:27\r\n" // after the raise's 4.2 s
                                   "Drop the Table with CMD: \xDF\x00\xDF\r\n\r\n";
    EXPECT_EQ(commLog(), QByteArray(expected, sizeof expected - 1));
}

// The table's two answers to a raise may follow each other closely: each is a reply of its own.
TEST_F(DropTester, RaiseRepliesTwentyMillisecondsApart)
{
    startSimulator("droptester COM6\nCOM6 respond 0.06\nCOM6 travel 0.02\n");
    int16_t port = 6, raise = 0;
    modIO::OpenShockComPort(port);
    bool succeeded = false;
    modIO::LansmontDropTester(raise, succeeded);
    EXPECT_TRUE(succeeded);
    EXPECT_EQ(statuses(),
        (QStringList { "dropTesterStatus: Received initial response. Table moving...!",
            "dropTesterStatus: Table at drop height and armed...!" }));
}

// The second answer 20 ms behind the first, or already in the buffer with it when the program
// gets to read the first (the same instant on the virtual clock): two replies all the same.
TEST_F(DropTester, RaiseRepliesCloseTogetherOnTheVirtualClock)
{
    for (const double gap : { 0.02, 0.0 }) {
        SCOPED_TRACE(gap);
        instrumentUi.calls.clear();
        platform::VirtualClock clock(kLogTime);
        platform::setClock(&clock);
        platform::FakeSerialPorts ports;
        ports.device(6).setResponder([gap](platform::FakeSerialDevice &d, const QByteArray &cmd) {
            d.reply(cmd, 0.11);
            d.reply(cmd, 0.11 + gap);
        });
        int16_t port = 6, raise = 0;
        modIO::OpenShockComPort(port);
        bool succeeded = false;
        modIO::LansmontDropTester(raise, succeeded);
        EXPECT_TRUE(succeeded);
        EXPECT_EQ(statuses(),
            (QStringList { "dropTesterStatus: Received initial response. Table moving...!",
                "dropTesterStatus: Table at drop height and armed...!" }));
        EXPECT_LT((clock.now() - kLogTime) * 86400.0, 1.0);
        modIO::CloseShockComPort(port);
        platform::setClock(nullptr);
    }
}
