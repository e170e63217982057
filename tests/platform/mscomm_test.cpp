#include "clock/Clock.h"
#include "common/TempDir.h"
#include "serial/FakeSerialPorts.h"
#include "serial/MSComm.h"
#include "serial/SerialError.h"
#include "SerialErrorOf.h"

#include "VbError.h"

#include <gtest/gtest.h>

#include <functional>

using platform::FakeSerialDevice;
using platform::FakeSerialPorts;
using platform::MSComm;
using platform::SerialError;

namespace {

class MSCommFake : public ::testing::Test
{
protected:
    MSCommFake() { platform::setClock(&clock); }
    ~MSCommFake() override { platform::setClock(nullptr); }
    void openOn(int16_t port)
    {
        comm.setCommPort(port);
        comm.setPortOpen(true);
    }

    TempDir dir;
    platform::VirtualClock clock { 45000.5 };
    FakeSerialPorts ports;
    MSComm comm;
};

} // namespace

TEST(SerialSettings, ParsesTheControlsSettingsStrings)
{
    const struct
    {
        const char *text;
        bool ok;
        int baud;
        char parity;
        int data;
        int stop;
    } cases[] = {
        { "9600,N,8,1", true, 9600, 'N', 8, 1 },
        { "19200,e,7,2", true, 19200, 'E', 7, 2 },
        { "2400,O,8,1.5", true, 2400, 'O', 8, 2 },
        { "9600,N,8", false, 0, 0, 0, 0 },
        { "fast,N,8,1", false, 0, 0, 0, 0 },
        { "9600,X,8,1", false, 0, 0, 0, 0 },
        { "9600,N,9,1", false, 0, 0, 0, 0 },
        { "9600,N,8,3", false, 0, 0, 0, 0 },
        { "0,N,8,1", false, 0, 0, 0, 0 },
    };
    for (const auto &c : cases) {
        platform::SerialSettings s;
        ASSERT_EQ(platform::SerialSettings::parse(QString::fromLatin1(c.text), s), c.ok) << c.text;
        if (!c.ok)
            continue;
        EXPECT_EQ(s.baud, c.baud);
        EXPECT_EQ(s.parity, c.parity);
        EXPECT_EQ(s.dataBits, c.data);
        EXPECT_EQ(s.stopBits, c.stop);
    }
}

TEST_F(MSCommFake, RaisesTheControlsErrorNumbers)
{
    ports.device(3);
    EXPECT_EQ(errorOf([&] { comm.setCommPort(0); }), 8002);
    EXPECT_EQ(errorOf([&] { comm.setCommPort(17); }), 8002);
    EXPECT_EQ(errorOf([&] { comm.setSettings("9600,N,8"); }), 380);
    EXPECT_EQ(errorOf([&] { openOn(4); }), 8002); // no device on COM4
    EXPECT_EQ(errorOf([&] { comm.setOutput(QByteArray("x")); }), 8018);
    EXPECT_EQ(errorOf([&] { comm.InBufferCount(); }), 8018);
    EXPECT_EQ(errorOf([&] { comm.setPortOpen(false); }), 8012);
    openOn(3);
    EXPECT_EQ(errorOf([&] { comm.setCommPort(4); }), 8000);
    EXPECT_EQ(errorOf([&] { comm.setPortOpen(true); }), 8005);
    MSComm other;
    other.setCommPort(3);
    EXPECT_EQ(errorOf([&] { other.setPortOpen(true); }), 8005);
    ports.device(3).failNextReads(1);
    EXPECT_EQ(errorOf([&] { comm.InBufferCount(); }), 8021);
}

TEST_F(MSCommFake, InputModesAndInputLength)
{
    FakeSerialDevice &dev = ports.device(2);
    dev.setResponder([](FakeSerialDevice &d, const QByteArray &) { d.reply("\xFE\xFF*ab"); });
    comm.setSettings("19200,N,8,1");
    openOn(2);
    EXPECT_EQ(dev.settings().baud, 19200);
    comm.setOutput(QByteArray("\xF9"));
    EXPECT_EQ(dev.written(), QByteArray("\xF9"));
    EXPECT_EQ(comm.InBufferCount(), 5);

    comm.setInputLen(2);
    comm.setInputMode(MSComm::comInputModeBinary);
    const QVariant first = comm.Input();
    ASSERT_EQ(first.typeId(), QMetaType::QByteArray);
    EXPECT_EQ(first.toByteArray(), QByteArray("\xFE\xFF"));
    comm.setInputLen(0);
    comm.setInputMode(MSComm::comInputModeText);
    const QVariant rest = comm.Input();
    ASSERT_EQ(rest.typeId(), QMetaType::QString);
    EXPECT_EQ(rest.toString(), "*ab");
    EXPECT_EQ(comm.InBufferCount(), 0);

    comm.setOutput(QString("$1RD\r"));
    comm.setInBufferCount(0);
    EXPECT_EQ(comm.InBufferCount(), 0);
}

TEST_F(MSCommFake, WaitBlocksUntilTheBytesAreThereOrTheTimeIsUp)
{
    FakeSerialDevice &dev = ports.device(2);
    openOn(2);
    const double t0 = clock.secondsSinceMidnight();
    dev.reply("ab", 0.1);
    dev.reply("cd", 0.2);
    EXPECT_TRUE(comm.WaitForInput(4, 1.0));
    EXPECT_NEAR(clock.secondsSinceMidnight() - t0, 0.2, 1e-5);

    EXPECT_FALSE(comm.WaitForInput(5, 0.5));
    EXPECT_NEAR(clock.secondsSinceMidnight() - t0, 0.7, 1e-5);
    EXPECT_EQ(comm.InBufferCount(), 4);
}

TEST_F(MSCommFake, HandlersReportTheControlsNumber)
{
    try {
        comm.setOutput(QByteArray("x"));
    } catch (const std::exception &e) {
        vb::SetErrFrom(e);
    }
    EXPECT_EQ(vb::Err().number, 8018);
    EXPECT_EQ(vb::Err().description, "Operation valid only when the port is open");
}
