// The temperature/actuator module and its counter, against the simulator.
#include "SerialFixture.h"

#include <QElapsedTimer>

namespace {

class TempModule : public SerialFixture
{
protected:
    void openModule(const QByteArray &rules)
    {
        startSimulator("module COM5\n" + rules);
        int16_t port = 5;
        modIO::OpenShockComPort(port); // the same open as the search leaves instance 1 in
    }
    float temperature = -5.0f;
    QString text = QStringLiteral("unchanged");
    int16_t failed = 0;
};

} // namespace

TEST_F(TempModule, ReadsTheTemperatureAndItsText)
{
    openModule("COM5 temp -40.4\n");
    modIO::ReadTempMod(temperature, text, failed);
    EXPECT_EQ(failed, 0);
    EXPECT_FLOAT_EQ(temperature, -40.4f);
    EXPECT_EQ(text, " -40");
}

TEST_F(TempModule, SixBadReadingsInARow)
{
    openModule("COM5 RD 1-6 temp 10000\nCOM5 RD 7- temp -5000\n");
    modIO::ReadTempMod(temperature, text, failed);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(temperature, 1000.0f);
    EXPECT_EQ(text, " 1000");
    EXPECT_EQ(testLog(), QStringList(6, "Error in ReadTempMod: Temp-string, sIn = >*+10000.00"));
    EXPECT_EQ(sim.log().count(QStringLiteral("COM5 # RD ")), 6);

    modIO::ReadTempMod(temperature, text, failed); // below -1000 is as bad
    EXPECT_EQ(temperature, -1000.0f);
}

TEST_F(TempModule, GoodReadingAfterFiveBadOnes)
{
    openModule("COM5 RD 1-5 temp -2000\nCOM5 temp 21.6\n");
    modIO::ReadTempMod(temperature, text, failed);
    EXPECT_FLOAT_EQ(temperature, 21.6f);
    EXPECT_EQ(text, " 22");
    EXPECT_EQ(testLog().size(), 5);
}

TEST_F(TempModule, ShortReplyTimesOutWithoutRetry)
{
    openModule("COM5 RD 1 short 9\n");
    QElapsedTimer t;
    t.start();
    modIO::ReadTempMod(temperature, text, failed);
    EXPECT_EQ(failed, 1);
    EXPECT_GE(t.elapsed(), 590);
    EXPECT_EQ(temperature, -5.0f);
    EXPECT_EQ(text, "unchanged");
    EXPECT_EQ(sim.log().count(QStringLiteral("COM5 # RD ")), 1);
}

TEST_F(TempModule, CounterResetStopsWhenWriteEnableIsRefused)
{
    openModule("COM5 WE 1 reply \">?\\r\"\n");
    modIO::ResetDigitalInputCount(failed);
    EXPECT_EQ(failed, 1);
    EXPECT_FALSE(sim.log().contains(QStringLiteral("COM5 # CE"))); // "$1CE" never sent

    failed = 0;
    modIO::ResetDigitalInputCount(failed);
    EXPECT_EQ(failed, 0);
    EXPECT_TRUE(sim.log().contains(QStringLiteral("COM5 # CE 1")));
}

TEST_F(TempModule, CounterReadings)
{
    openModule("COM5 RE 1 count 0001234\nCOM5 RE 2 count 1.5E+07\nCOM5 RE 3 short 8\n");
    float count = 0;
    failed = 7;
    modIO::ReadDigitalInputCount(count, failed);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(count, 1234.0f);
    modIO::ReadDigitalInputCount(count, failed);
    EXPECT_EQ(failed, 1); // above 9999999
    EXPECT_EQ(count, 15000000.0f);
    modIO::ReadDigitalInputCount(count, failed);
    EXPECT_EQ(failed, 1); // fewer than 9 characters
    EXPECT_EQ(count, 15000000.0f);
}

TEST_F(TempModule, CounterPastSevenDigitsIsAFailureNotASmallerCount)
{
    openModule("COM5 counter rate 1E+12\n"); // past 9999999 at once
    float count = 0;
    modIO::ReadDigitalInputCount(count, failed);
    EXPECT_EQ(failed, 1);
    EXPECT_GT(count, 9999999.0f);
}

TEST_F(TempModule, DigitalOutputSwitchEndsWithTheModulesReply)
{
    openModule("");
    int16_t unused = 0;
    for (bool state : { true, false }) {
        modIO::SetTempModDigitalOutput(state, unused);
        // Done on the reply, not on the 0.3 s limit: it is still in the buffer, unread.
        EXPECT_GE(comm(1).InBufferCount(), 10) << state;
    }
    const QString log = sim.log();
    EXPECT_LT(log.indexOf(QStringLiteral("COM5 # output 00")),
        log.indexOf(QStringLiteral("COM5 # output FF")));
    EXPECT_TRUE(log.contains(QStringLiteral("COM5 # output FF")));
}
