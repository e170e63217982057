// The wire exchange with the event detector, on the simulator's pseudo-terminals and on fakes.
#include "SerialFixture.h"

#include "modOps.h"

#include "serial/FakeSerialPorts.h"

#include <QElapsedTimer>

namespace {

class Detector : public SerialFixture
{
protected:
    // Leaves instance 2 open on the detector's COM1, as the instrument search does.
    void openDetector()
    {
        comm(2).setInputMode(platform::MSComm::comInputModeBinary);
        comm(2).setCommPort(1);
        comm(2).setPortOpen(true);
    }
    VbArray<int32_t> words { 0, 128 };
    int16_t failed = -1;
};

const QString kFailure = QStringLiteral("ERROR: Event Detector-to-Computer Communication Failure\r"
                                        "Time-out with %1 of the required %2 bytes received.");

} // namespace

TEST_F(Detector, PacksTheReplyIntoWordsLowByteFirst)
{
    startSimulator("detector COM1 channels 32\n"
                   "COM1 poll 2 open 1\n"
                   "COM1 poll 3 open 9-16 32\n");
    openDetector();
    words(0) = -7;
    words(3) = -7;
    modOps::RecvBasic(0xF9, 1, 4, words, failed);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(words(1), 65535);
    EXPECT_EQ(words(2), 65535);
    modOps::RecvBasic(0xC0, 1, 4, words, failed);
    EXPECT_EQ(words(1), 65534); // bytes 0xFE 0xFF: channel 1 in event, 2 to 16 closed
    EXPECT_EQ(words(2), 65535);
    modOps::RecvBasic(0xF9, 1, 4, words, failed);
    EXPECT_EQ(words(1), 0x00FF); // channels 9 to 16 in the high byte
    EXPECT_EQ(words(2), 0x7FFF); // channel 32: bit 7 of byte 3
    EXPECT_EQ(words(0), -7); // outside 1 .. n/2 nothing changes
    EXPECT_EQ(words(3), -7);
    EXPECT_TRUE(messages.boxes().isEmpty());
}

TEST_F(Detector, ThousandChannelsInSixtyFourWordsAndSurplusIgnored)
{
    startSimulator("detector COM1 channels 1024\n"
                   "COM1 poll 1 open 1 1024\n"
                   "COM1 poll 1 surplus 6\n");
    openDetector();
    words.Clear();
    modOps::RecvBasic(0xF9, 1, 128, words, failed);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(words(1), 65534);
    for (int k = 2; k < 64; ++k)
        EXPECT_EQ(words(k), 65535) << k;
    EXPECT_EQ(words(64), 0x7FFF);
    EXPECT_EQ(words(65), 0); // the surplus bytes are dropped
    // How many of them are read with the reply depends on when they reach the pseudo-terminal:
    // DetectorFake.SurplusThatComesWithTheReplyIsReadAndDropped holds them to one instant.
}

TEST_F(Detector, PartialReplyThenSilenceFailsAfterFiveProbes)
{
    startSimulator("detector COM1 channels 128\n"
                   "COM1 poll 1 short 3\n"
                   "COM1 poll 2- silent\n");
    openDetector();
    modOps::RecvBasic(0xF9, 1, 16, words, failed);
    EXPECT_EQ(failed, 1);
    ASSERT_EQ(messages.boxes().size(), 1);
    EXPECT_EQ(messages.boxes()[0].text, kFailure.arg(3).arg(16));
    EXPECT_EQ(messages.boxes()[0].icon, services::MsgIcon::Exclamation);
    EXPECT_EQ(received(1, "F9"), 1 + 5);
    EXPECT_EQ(testLog().count(QStringLiteral("Polling ED on COM1 ... No Data Received")), 5);
}

TEST_F(Detector, ProbeAnsweredAfterATimeOutSendsTheCommandAgain)
{
    startSimulator("detector COM1 channels 32\n"
                   "COM1 poll 1 short 2\n"
                   "COM1 poll 3 open 5\n");
    openDetector();
    modOps::RecvBasic(0xC0, 1, 4, words, failed);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(words(1), 0xFFEF); // the reply to the command sent again, not the partial bytes
    EXPECT_EQ(received(1, "C0"), 2);
    EXPECT_EQ(received(1, "F9"), 1);
    EXPECT_TRUE(messages.boxes().isEmpty());
}

TEST_F(Detector, DeadlineAfterMidnightIsWaitedFor)
{
    startSimulator("detector COM1 channels 32\n"
                   "COM1 poll 1 delay 0.35\n"
                   "COM1 poll 1 open 2\n");
    openDetector();
    platform::OffsetClock clock;
    clock.setTimeOfDay(86399.8);
    platform::setClock(&clock);
    QElapsedTimer t;
    t.start();
    modOps::RecvBasic(0xF9, 1, 4, words, failed);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(words(1), 0xFFFD);
    EXPECT_GE(t.elapsed(), 340);
    EXPECT_LT(clock.secondsSinceMidnight(), 10.0); // the exchange ended after midnight
}

TEST_F(Detector, PortClosedOnEntryIsReopened)
{
    startSimulator("detector COM1 channels 32\nCOM1 poll 1 open 3\n");
    ASSERT_FALSE(comm(2).PortOpen());
    modOps::RecvBasic(0xF9, 1, 4, words, failed);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(words(1), 0xFFFB);
    ASSERT_EQ(messages.texts(), QStringList { "COM Port is closed on entry to RecvBasic!" });
    EXPECT_EQ(messages.boxes()[0].buttons, services::MsgButtons::OK);
    EXPECT_TRUE(comm(2).PortOpen());
}

TEST_F(Detector, ProbeLogsShortAndMissingReplies)
{
    startSimulator("detector COM1 channels 32\n"
                   "COM1 poll 1 short 3\n"
                   "COM1 poll 2 silent\n"
                   "module COM2\n");
    QVariant reply;
    bool answered = true;
    modIO::ReadCom(1, QByteArray(1, '\xF9'), reply, answered, 2, 8);
    EXPECT_FALSE(answered);
    EXPECT_EQ(reply.toByteArray(), QByteArray("\xFF\xFF\xFF"));
    reply = QVariant(QByteArray("kept"));
    modIO::ReadCom(1, QByteArray(1, '\xF9'), reply, answered, 2, 8);
    EXPECT_EQ(reply.toByteArray(), QByteArray("kept")); // assigned only when bytes arrived
    modIO::ReadCom(2, "$1RD\r", reply, answered, 1, 32, 9600);
    EXPECT_TRUE(answered);
    EXPECT_EQ(reply.toString(), ">*+00023.00\r");
    modIO::ReadCom(5, QByteArray(1, '\xF9'), reply, answered, 2, 4); // COM5 has no port
    EXPECT_FALSE(answered);
    EXPECT_TRUE(messages.boxes().isEmpty()); // the attention sound only

    EXPECT_EQ(testLog(),
        (QStringList { "Polling ED on COM1 ... ", "Problem with ED detection in ReadCom:",
            "   Expecting: 8 data bytes", "   Received: 3 data bytes",
            "   Data from ED: 255 255 255", "Polling ED on COM1 ... No Data Received" }));
}

namespace {

// Instance 2 open on a fake detector at COM3, on the virtual clock.
class DetectorFake : public ::testing::Test
{
protected:
    DetectorFake()
    {
        modMain::InitProgramFolders();
        platform::setClock(&clock);
        com.setCommPort(3);
        com.setPortOpen(true);
    }
    ~DetectorFake() override
    {
        int16_t index = 2;
        modIO::CloseComPort(index);
        platform::setClock(nullptr);
    }

    TempDir dir;
    testing_support::MessageRecorder messages;
    platform::VirtualClock clock { 45000.5 };
    platform::FakeSerialPorts ports;
    platform::FakeSerialDevice &detector = ports.device(3);
    platform::MSComm &com = frmPeripherals::instance().MSComm(2);
    VbArray<int32_t> words { 0, 128 };
    int16_t failed = 0;
};

} // namespace

TEST_F(DetectorFake, ResynchronisationGivesUpAfterThreeRounds)
{
    // Every probe is answered, every actuation poll runs short: no end without a bound.
    detector.setResponder([](platform::FakeSerialDevice &d, const QByteArray &written) {
        d.reply(written == "\xC0" ? QByteArray(1, '\xFF') : QByteArray(4, '\xFF'), 0.004);
    });
    modOps::RecvBasic(0xC0, 3, 4, words, failed);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(detector.writes().size(), 4 + 3);
    EXPECT_EQ(detector.written(), QByteArray("\xC0\xF9\xC0\xF9\xC0\xF9\xC0"));
    EXPECT_EQ(messages.texts(), QStringList { kFailure.arg(1).arg(4) });

    // An actuation through Actuate reports the failure the same way.
    messages.clear();
    failed = 0;
    int16_t port = 3;
    modOps::Actuate(1, port, 4, failed);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(detector.writes()[7], QByteArray("\xC0"));
    int16_t index = 2;
    modIO::CloseComPort(index);
    modIO::CloseComPort(index); // closing a closed instance is no error
    EXPECT_EQ(messages.texts().size(), 1);
}

TEST_F(DetectorFake, SurplusThatComesWithTheReplyIsReadAndDropped)
{
    detector.setResponder([](platform::FakeSerialDevice &d, const QByteArray &) {
        d.reply(QByteArray(4, '\xFF') + QByteArray(6, '\x00'), 0.004);
    });
    modOps::RecvBasic(0xF9, 3, 4, words, failed);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(words(1), 65535);
    EXPECT_EQ(words(2), 65535);
    EXPECT_EQ(words(3), 0);
    EXPECT_EQ(com.InBufferCount(), 0);
    EXPECT_TRUE(messages.boxes().isEmpty());
}

TEST_F(DetectorFake, ReadErrorIsHandledAsATimeOut)
{
    detector.setResponder([](platform::FakeSerialDevice &d, const QByteArray &) {
        d.reply(QByteArray(4, '\xFF'), 0.004);
    });
    detector.failNextReads(1); // the adapter fails during the exchange
    modOps::RecvBasic(0xF9, 3, 4, words, failed);
    // The probe that follows finds the detector again and the exchange is repeated.
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(words(1), 65535);
    EXPECT_EQ(detector.written(), QByteArray("\xF9\xF9\xF9"));
    EXPECT_TRUE(messages.boxes().isEmpty());
}
