// The control on real pseudo-terminals: what the instrument simulator and the serial adapters
// present to the program.
#include "common/Pty.h"
#include "common/TempDir.h"
#include "serial/MSComm.h"
#include "serial/SerialError.h"
#include "SerialErrorOf.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

using platform::MSComm;
using platform::SerialError;

namespace {

class MSCommPty : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dir.write("ComPorts.ini",
            "[ComPorts]\r\nCOM1=" + pty.slavePath().toLatin1()
                + "\r\nCOM2=" + dir.path("missing").toLatin1() + "\r\n");
        comm.setCommPort(1);
    }
    TempDir dir;
    Pty pty;
    MSComm comm;
};

} // namespace

TEST_F(MSCommPty, ExchangesBytesAndSetsTheBaudRateOnTheLine)
{
    comm.setSettings("19200,N,8,1");
    comm.setPortOpen(true);
    EXPECT_EQ(comm.DevicePath(), pty.slavePath());
    termios t {};
    ASSERT_EQ(::tcgetattr(pty.master(), &t), 0); // the master sees the program's line settings
    EXPECT_EQ(::cfgetospeed(&t), B19200);

    comm.setOutput(QByteArray("\xF9", 1));
    char got = 0;
    ASSERT_EQ(::read(pty.master(), &got, 1), 1);
    EXPECT_EQ(static_cast<unsigned char>(got), 0xF9);

    ASSERT_EQ(::write(pty.master(), "\x00\xFE\xFF", 3), 3);
    EXPECT_TRUE(comm.WaitForInput(3, 1.0));
    comm.setInputMode(MSComm::comInputModeBinary);
    EXPECT_EQ(comm.Input().toByteArray(), QByteArray("\x00\xFE\xFF", 3));
}

TEST_F(MSCommPty, WaitEndsWhenTheLastByteArrivesAndNotBefore)
{
    comm.setPortOpen(true);
    std::thread writer([&] {
        for (int i = 0; i < 8; ++i) {
            ::usleep(5000);
            (void)::write(pty.master(), "x", 1);
        }
    });
    QElapsedTimer timer;
    timer.start();
    const bool complete = comm.WaitForInput(8, 2.0);
    const qint64 ms = timer.elapsed();
    writer.join();
    EXPECT_TRUE(complete);
    EXPECT_GE(ms, 35);
    EXPECT_LT(ms, 1000);
    EXPECT_FALSE(comm.WaitForInput(9, 0.05)); // nothing more comes: the time runs out
    EXPECT_EQ(comm.InBufferCount(), 8);
}

TEST_F(MSCommPty, MissingBusyAndForbiddenDevices)
{
    MSComm second;
    second.setCommPort(2);
    EXPECT_EQ(errorOf([&] { second.setPortOpen(true); }), 8002); // no such device

    comm.setPortOpen(true);
    second.setCommPort(1);
    EXPECT_EQ(errorOf([&] { second.setPortOpen(true); }), 8005); // in use
    comm.setPortOpen(false);

    if (::geteuid() != 0) { // root may open anything
        ASSERT_EQ(::chmod(pty.slavePath().toLocal8Bit().constData(), 0), 0);
        EXPECT_EQ(errorOf([&] { comm.setPortOpen(true); }), 8002);
        ::chmod(pty.slavePath().toLocal8Bit().constData(), S_IRUSR | S_IWUSR);
    }
    comm.setPortOpen(true);
    EXPECT_TRUE(comm.PortOpen());
}
