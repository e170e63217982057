// Cyclomon.ini, the remote stores and the USB link file.
#include "modIO.h"
#include "modMain.h"

#include "Services.h"
#include "VbError.h"
#include "clock/Clock.h"
#include "common/TempDir.h"
#include "testing/FakeOperatorUi.h"
#include "testing/Recorders.h"
#include "vb.h"

#include <gtest/gtest.h>

#include <QDir>

namespace {

// The settings that Cyclomon.ini reads and writes, as a program holds them before its first read.
void resetIniSettings()
{
    using namespace modMain;
    gsDefaultDataDir.clear();
    giMainTop = 0;
    giMainLeft = 0;
    gbTipsStatus = false;
    giLastTip = 0;
    gbBackupStatus = false;
    gsBackupDate.clear();
    gbUpdateStatus = false;
    gsUpdateDate.clear();
    gbSoundStatus = false;
    gbAdobeStatus = false;
    gsLastTest = {};
    gsCalibrationDate.clear();
    gbExtendedCalibration = false;
    gsUpdateServer.clear();
    for (int16_t i = 0; i < 4; ++i)
        modIO::SetRemoteStore(i, QString());
    services::context().soundOn = true;
}

class CyclomonIni : public ::testing::Test
{
protected:
    // Every case starts from a program that has not read Cyclomon.ini yet, and leaves none of
    // its settings behind for the tests that follow.
    void SetUp() override
    {
        platform::setClock(&clock);
        resetIniSettings();
        modMain::InitProgramFolders();
        QDir().mkpath(modMain::gsSystemDataDir);
    }
    void TearDown() override
    {
        resetIniSettings();
        platform::setClock(nullptr);
    }

    TempDir dir;
    platform::VirtualClock clock { vb::DateSerial(2024, 3, 9) + vb::TimeSerial(15, 6, 23) };
    testing_support::MessageRecorder messages;
};

TEST_F(CyclomonIni, FirstStartWithoutTheFileTakesTheDefaults)
{
    modIO::ReadCyclomonIni();
    EXPECT_EQ(modMain::gsDefaultDataDir, modMain::gsSystemDataDir);
    EXPECT_TRUE(modMain::gbTipsStatus && modMain::gbBackupStatus && modMain::gbUpdateStatus
        && modMain::gbSoundStatus && modMain::gbAdobeStatus);
    EXPECT_EQ(modMain::giLastTip, 1);
    EXPECT_EQ(modMain::gsBackupDate, "03/09/2024");
    EXPECT_EQ(modMain::gsUpdateDate, "03/09/2024");
    EXPECT_EQ(modMain::giMainTop, 0);
    EXPECT_TRUE(modMain::gsLastTest[0].isEmpty());
    for (int16_t i = 0; i < 4; ++i)
        EXPECT_TRUE(modIO::GetRemoteStore(i).isEmpty());
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(CyclomonIni, WriteThenReadReturnsEveryValue)
{
    testing_support::FakeOperatorUi ui;
    ui.formTop = 1200;
    ui.formLeft = 3405;
    QDir().mkpath(dir.path("Elsewhere"));
    modMain::gsDefaultDataDir = dir.path("Elsewhere") + "/";
    modMain::gbTipsStatus = false;
    modMain::giLastTip = 17;
    modMain::gbBackupStatus = true;
    modMain::gsBackupDate = "01/02/2023";
    modMain::gbUpdateStatus = false;
    modMain::gsUpdateDate = "12/31/2023";
    modMain::gbSoundStatus = false;
    modMain::gbAdobeStatus = true;
    modMain::gsLastTest = { dir.path("T1/T1.dst"), dir.path("T2/T2.dst"), "", "", "" };
    modIO::SetRemoteStore(0, "/mnt/store one/");
    modIO::SetRemoteStore(1, "/mnt/two/");
    modIO::WriteCyclomonIni();
    EXPECT_EQ(ui.calls, QStringList { "getFormCoordinates" });

    const QByteArray expected = "[General]\r\nDefaultDataDir=" + dir.path("Elsewhere/").toUtf8()
        + "\r\nTop=1200\r\nLeft=3405\r\nTips Status=False\r\n"
          "Last Tip=17\r\nBackup Status=True\r\n"
          "Backup Date=01/02/2023\r\nUpdate Status=False\r\n"
          "Update Date=12/31/2023\r\nSound Status=False\r\n"
          "Adobe Status=True\r\nLastTest0="
        + dir.path("T1/T1.dst").toUtf8() + "\r\nLastTest1=" + dir.path("T2/T2.dst").toUtf8()
        + "\r\nLastTest2=\r\nLastTest3=\r\nLastTest4=\r\n"
          "Remote Store1=/mnt/store one/\r\nRemote Store2=/mnt/two/\r\n"
          "Remote Store3=\r\nRemote Store4=\r\n";
    EXPECT_EQ(dir.read("Cyclomon.ini"), expected);

    modMain::gsDefaultDataDir.clear();
    modMain::giMainTop = modMain::giMainLeft = 0;
    modMain::gbTipsStatus = modMain::gbAdobeStatus = true;
    modMain::gbSoundStatus = true;
    modMain::giLastTip = 0;
    modMain::gsLastTest = {};
    modIO::SetRemoteStore(0, "");
    modIO::SetRemoteStore(1, "");
    modIO::ReadCyclomonIni();
    EXPECT_EQ(modMain::gsDefaultDataDir, dir.path("Elsewhere") + "/");
    EXPECT_EQ(modMain::giMainTop, 1200);
    EXPECT_EQ(modMain::giMainLeft, 3405);
    EXPECT_FALSE(modMain::gbTipsStatus);
    EXPECT_EQ(modMain::giLastTip, 17);
    EXPECT_EQ(modMain::gsBackupDate, "01/02/2023");
    EXPECT_FALSE(modMain::gbUpdateStatus);
    EXPECT_EQ(modMain::gsUpdateDate, "12/31/2023");
    EXPECT_FALSE(modMain::gbSoundStatus);
    EXPECT_FALSE(services::context().soundOn);
    EXPECT_TRUE(modMain::gbAdobeStatus);
    EXPECT_EQ(modMain::gsLastTest[1], dir.path("T2/T2.dst"));
    EXPECT_TRUE(modMain::gsLastTest[2].isEmpty());
    EXPECT_EQ(modIO::GetRemoteStore(0), "/mnt/store one/");
    EXPECT_EQ(modIO::GetRemoteStore(1), "/mnt/two/");
    EXPECT_TRUE(modIO::GetRemoteStore(2).isEmpty());
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(CyclomonIni, DeletedDataFolderFallsBackAndTheNameIsFoundInAnyCase)
{
    dir.write("CYCLOMON.INI",
        "[General]\r\nDefaultDataDir=" + dir.path("Gone/").toUtf8() + "\r\nLast Tip=4\r\n");
    modIO::ReadCyclomonIni();
    EXPECT_EQ(modMain::gsDefaultDataDir, modMain::gsSystemDataDir);
    EXPECT_EQ(modMain::giLastTip, 4);
}

TEST_F(CyclomonIni, BadSwitchStopsTheReadAndLaterKeysKeepTheirValues)
{
    dir.write("Cyclomon.ini", "[General]\r\nSound Status=0\r\n");
    modIO::ReadCyclomonIni();
    EXPECT_FALSE(modMain::gbSoundStatus);

    dir.write("Cyclomon.ini",
        "[General]\r\nLast Tip=3\r\nSound Status=yes\r\nAdobe Status=False\r\n"
        "LastTest0=/t/a.dst\r\nRemote Store1=/r/\r\n");
    modMain::gbAdobeStatus = true;
    modIO::ReadCyclomonIni();
    EXPECT_EQ(messages.texts(),
        QStringList { "Error in modIO.ReadCyclomonIni - Error #13  Type mismatch\r" });
    EXPECT_EQ(modMain::giLastTip, 3);
    EXPECT_TRUE(modMain::gbAdobeStatus);
    EXPECT_TRUE(modMain::gsLastTest[0].isEmpty());
    EXPECT_TRUE(modIO::GetRemoteStore(0).isEmpty());
}

TEST_F(CyclomonIni, CalibrationAndUpdateServerAreReadAndNeverWritten)
{
    const QByteArray written = "[General]\r\nCalibration Date=05/17/2023\r\n"
                               "Extended Calibration=True\r\n"
                               "Update Server=https://updates.example:8443\r\n";
    dir.write("Cyclomon.ini", written);
    modIO::ReadCyclomonIni();
    EXPECT_EQ(modMain::gsCalibrationDate, "05/17/2023");
    EXPECT_TRUE(modMain::gbExtendedCalibration);
    EXPECT_EQ(modMain::gsUpdateServer, "https://updates.example:8443");

    testing_support::FakeOperatorUi ui;
    modMain::gsCalibrationDate = "01/01/2000";
    modMain::gbExtendedCalibration = false;
    modMain::gsUpdateServer = "https://elsewhere";
    modIO::WriteCyclomonIni();
    EXPECT_TRUE(dir.read("Cyclomon.ini").startsWith(written));
    EXPECT_FALSE(dir.read("Cyclomon.ini").contains("elsewhere"));

    // Without the keys: no calibration date (it counts as due), the normal interval, no server.
    dir.write("Cyclomon.ini", "[General]\r\n");
    modIO::ReadCyclomonIni();
    EXPECT_TRUE(modMain::gsCalibrationDate.isEmpty());
    EXPECT_FALSE(modMain::gbExtendedCalibration);
    EXPECT_TRUE(modMain::gsUpdateServer.isEmpty());
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(CyclomonIni, WindowPositionBeyondSixteenBitsReadsAndOutsideThirtyTwoIsAnError)
{
    // Two screens side by side put the window past 2184 pixels: 40000 twips.
    dir.write("Cyclomon.ini", "[General]\r\nLeft=40000\r\nTop=5\r\n");
    modIO::ReadCyclomonIni();
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_EQ(modMain::giMainLeft, 40000);
    EXPECT_EQ(modMain::giMainTop, 5);

    modMain::giMainLeft = 0;
    modMain::giMainTop = 0;
    dir.write("Cyclomon.ini", "[General]\r\nLeft=3000000000\r\nTop=5\r\n");
    modIO::ReadCyclomonIni();
    EXPECT_EQ(
        messages.texts(), QStringList { "Error in modIO.ReadCyclomonIni - Error #6  Overflow\r" });
    EXPECT_EQ(modMain::giMainLeft, 0);
    EXPECT_EQ(modMain::giMainTop, 0);
}

TEST(RemoteStore, IndexOutsideTheFourStoresIsTheCallersSubscriptError)
{
    try {
        modIO::SetRemoteStore(4, "/x/");
        FAIL() << "no error";
    } catch (const VbError &e) {
        EXPECT_EQ(e.number(), 9);
    }
    EXPECT_THROW(modIO::GetRemoteStore(-1), VbError);
}

struct LinkCase
{
    const char *name;
    const char *file; // the [General] lines
    std::array<int16_t, 4> ports;
    std::array<int16_t, 4> channels;
    int16_t total;
    int16_t count;
    bool error;
};

TEST(USBLinkFile, ReadsTheLinkedDetectors)
{
    const LinkCase cases[] = {
        { "two linked", "ED1=COM3,256\r\nED2=COM4,256\r\n", { 3, 4, 0, 0 }, { 256, 256, 0, 0 }, 512,
            2, false },
        { "first missing", "ED2=COM12,128\r\n", { 0, 12, 0, 0 }, { 0, 128, 0, 0 }, 128, 1, false },
        { "four", "ED1=COM1,32\r\nED2=COM2,64\r\nED3=COM3,96\r\nED4=COM16,1024\r\n",
            { 1, 2, 3, 16 }, { 32, 64, 96, 1024 }, 1216, 4, false },
        { "no comma", "ED1=COM5\r\n", {}, {}, 0, 0, true },
        { "short port", "ED1=CO,32\r\n", {}, {}, 0, 0, true },
        { "second bad", "ED1=COM3,256\r\nED2=COM4\r\nED3=COM5,64\r\n", { 3, 0, 0, 0 },
            { 256, 0, 0, 0 }, 256, 1, true },
        { "no file", nullptr, {}, {}, 0, 0, false },
    };
    for (const LinkCase &c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        testing_support::MessageRecorder messages;
        modMain::InitProgramFolders();
        modMain::giLinkedEDPorts = {};
        modMain::giLinkedEDChannels = {};
        modMain::giLinkedTotalChannels = 0;
        modMain::giLinkedEDCount = 0;
        if (c.file)
            dir.write("$$USBLink.dat", QByteArray("[General]\r\n") + c.file);
        modIO::ReadUSBLinkFile();
        EXPECT_EQ(modMain::giLinkedEDPorts, c.ports);
        EXPECT_EQ(modMain::giLinkedEDChannels, c.channels);
        EXPECT_EQ(modMain::giLinkedTotalChannels, c.total);
        EXPECT_EQ(modMain::giLinkedEDCount, c.count);
        if (c.error)
            EXPECT_EQ(messages.texts(),
                QStringList { "Error in modIO.ReadUSBLinkFile - Error #5  Invalid procedure "
                              "call or argument\r" });
        else
            EXPECT_TRUE(messages.texts().isEmpty());
    }
}

} // namespace
