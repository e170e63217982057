#include "common/Fifo.h"
#include "common/TempDir.h"
#include "serial/ComPortMap.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

using platform::ComPortMap;

TEST(ComPortMap, DefaultsWithoutTheFile)
{
    TempDir dir;
    const struct
    {
        int16_t port;
        const char *path;
    } cases[] = {
        { 1, "/dev/ttyS0" },
        { 4, "/dev/ttyS3" },
        { 5, "/dev/ttyUSB0" },
        { 12, "/dev/ttyUSB7" },
        { 13, "/dev/ttyACM0" },
        { 16, "/dev/ttyACM3" },
        { 0, "" },
        { 17, "" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(ComPortMap::devicePath(c.port), QString::fromLatin1(c.path)) << c.port;
}

TEST(ComPortMap, FileReplacesDefaultsKeyByKey)
{
    TempDir dir;
    dir.write("comports.INI",
        "; instruments of bench 2\r\n"
        "[Other]\r\nCOM1=/dev/wrong\r\n"
        "[ comports ]\r\n"
        "  com1 = \"/dev/serial/by-id/usb-FTDI_FT232R-if00-port0\" \r\n"
        "COM2=\r\n"
        "COM1=/dev/second-match-ignored\n"
        ";COM3=/dev/commented\n");
    EXPECT_EQ(ComPortMap::devicePath(1), "/dev/serial/by-id/usb-FTDI_FT232R-if00-port0");
    EXPECT_EQ(ComPortMap::devicePath(2), ""); // present but empty: no port
    EXPECT_EQ(ComPortMap::devicePath(3), "/dev/ttyS2");
    EXPECT_EQ(ComPortMap::devicePath(5), "/dev/ttyUSB0");
}

TEST(ComPortMap, AFifoInPlaceOfTheFileGivesTheDefaultsAtOnce)
{
    TempDir dir;
    const Fifo fifo(dir.path("ComPorts.ini"));
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(ComPortMap::devicePath(1), "/dev/ttyS0");
    EXPECT_LT(t.elapsed(), 1000);
}
