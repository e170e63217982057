// The COM port listing and the instrument search, against the simulator's pseudo-terminals.
#include "SerialFixture.h"

#include "testing/FakeInstrumentUi.h"

#include "modIniFiles.h"

namespace {

class Search : public SerialFixture
{
protected:
    Search()
    {
        modMain::gbUSBLinkMode = false;
        modMain::giLinkedEDPorts.fill(0);
        modMain::giLinkedEDChannels.fill(0);
        modMain::giLinkedEDCount = 0;
        modMain::giLinkedTotalChannels = 0;
        modMain::gsSetupFile = dir.path("Bench 2.setup");
        dir.write("Bench 2.setup",
            "[General]\r\nEventDetComPort=2\r\n[TempModule]\r\nTempModComPort=0\r\n");
    }
    QString setupKey(const char *section, const char *key) const
    {
        return modIniFiles::GetKeyValue(modMain::gsSetupFile, section, key);
    }
    bool search(bool detector, bool module, int16_t expected)
    {
        return modIO::okOpenComPorts(detector, module, expected);
    }
    QStringList statusLines() const { return ui.callsTo(QStringLiteral("sendStatus")); }

    testing_support::FakeInstrumentUi instrumentUi;
};

const QString kProblems = QStringLiteral("Problems with COM Port Linkages\r\n"
                                         "-------------------------------\r\n");
const QString kAdvice
    = QStringLiteral("\r\nUse the Windows Device Manager to verify the correct COM port "
                     "connections and retry!");

} // namespace

TEST_F(Search, ListsThePortsOfTheMap)
{
    startSimulator("detector COM3\nmodule COM7\ndroptester COM16\n");
    modIO::giComPorts = { 9 };
    EXPECT_TRUE(modIO::okEnumComPorts());
    EXPECT_EQ(modIO::giComPorts, (std::vector<int16_t> { 3, 7, 16 }));
    EXPECT_EQ(modIO::ComPortListText(), "  Enumerated COM Port List: 3, 7, 16");
    EXPECT_EQ(testLog(), QStringList { "  Enumerated COM Port List: 3, 7, 16" });
    EXPECT_FALSE(comm(1).PortOpen());

    dir.write("ComPorts.ini",
        "[ComPorts]\r\n"
            + QByteArray().append(QStringLiteral(
                "COM1=\r\nCOM2=\r\nCOM3=\r\nCOM4=\r\nCOM5=\r\nCOM6=\r\nCOM7=\r\nCOM8=\r\nCOM9=\r\n"
                "COM10=\r\nCOM11=\r\nCOM12=\r\nCOM13=\r\nCOM14=\r\nCOM15=\r\nCOM16=\r\n")
                                      .toLatin1()));
    EXPECT_FALSE(modIO::okEnumComPorts());
    EXPECT_TRUE(modIO::giComPorts.empty());
    EXPECT_EQ(testLog().last(), "No COM Ports Found. Use Control Panel > Device Manager > Ports");
    EXPECT_EQ(modIO::ComPortListText(), "  Enumerated COM Port List:");
}

TEST_F(Search, DemoModeOpensNothing)
{
    modMain::gTestSetup.DemoMode = true;
    modIO::giComPorts = { 4 };
    EXPECT_TRUE(modIO::okEnumComPorts());
    EXPECT_EQ(modIO::giComPorts, std::vector<int16_t> { 4 });
    EXPECT_TRUE(search(true, true, 4));
    EXPECT_FALSE(comm(1).PortOpen());
    EXPECT_FALSE(comm(2).PortOpen());
    EXPECT_TRUE(messages.boxes().isEmpty());
}

TEST_F(Search, DetectorFoundOnAnotherPortIsWrittenIntoTheSetup)
{
    startSimulator("detector COM4 channels 32\n");
    modMain::gTestSetup.EventDetComPort = 2; // nothing there now
    EXPECT_TRUE(search(true, false, 4));
    EXPECT_EQ(modMain::gTestSetup.EventDetComPort, 4);
    EXPECT_EQ(setupKey("General", "EventDetComPort"), "4");
    EXPECT_TRUE(comm(2).PortOpen());
    EXPECT_EQ(comm(2).CommPort(), 4);
    EXPECT_EQ(received(4, "F9"), 2); // the probe and the reset
    EXPECT_EQ(testLog(),
        (QStringList { "  Enumerated COM Port List: 4", "Event Detector found on COM4",
            "  Resetting Event Detector reset....", "  Reset status: 0" }));
    EXPECT_EQ(statusLines(),
        (QStringList { "sendStatus: Looking for Event Detector...", "sendStatus: " }));
    EXPECT_TRUE(messages.boxes().isEmpty());
}

TEST_F(Search, DetectorOnItsConfiguredPortAndModuleFound)
{
    startSimulator("detector COM2 channels 64\ndetector COM3 channels 64\nmodule COM4\n");
    const QByteArray setup
        = "[General]\r\nEventDetComPort=2\r\n[TempModule]\r\nTempModComPort=4\r\n";
    dir.write("Bench 2.setup", setup);
    modMain::gTestSetup.EventDetComPort = 2;
    modMain::gTestSetup.TempModComPort = 4;
    EXPECT_TRUE(search(true, true, 8));
    EXPECT_FALSE(sim.log().contains(QStringLiteral("COM3 <"))); // no other port probed
    EXPECT_EQ(dir.read("Bench 2.setup"), setup); // nor the setup rewritten
    EXPECT_EQ(comm(2).CommPort(), 2);
    EXPECT_EQ(comm(1).CommPort(), 4);
    EXPECT_TRUE(comm(1).PortOpen() && comm(2).PortOpen());
    EXPECT_TRUE(messages.boxes().isEmpty());
}

TEST_F(Search, ModuleFoundOnASecondPortNeverProbingTheDetector)
{
    startSimulator("detector COM2 channels 32\n"
                   "detector COM3 channels 32\n"
                   "module COM5\n");
    modIO::okEnumComPorts();
    modMain::gTestSetup.TempModComPort = 3; // a detector sits there: no "*" reply
    int16_t detectorPort = 2;
    int16_t expected = 32;
    EXPECT_EQ(modIO::DetectedTempModPortNum(detectorPort, expected), 5);
    EXPECT_EQ(modMain::gTestSetup.TempModComPort, 5);
    EXPECT_EQ(setupKey("TempModule", "TempModComPort"), "5");
    EXPECT_TRUE(comm(1).PortOpen());
    EXPECT_FALSE(sim.log().contains(QStringLiteral("COM2 <")));
    EXPECT_EQ(statusLines(),
        (QStringList { "sendStatus: Looking for Temperature Module...", "sendStatus: " }));
}

TEST_F(Search, LinkedDetectorsFromTheUsbLinkFile)
{
    startSimulator("detector COM3 channels 64\ndetector COM6 channels 32\n");
    dir.write("$$USBLink.dat", "[General]\r\nED1=COM3,64\r\nED2=COM6,32\r\n");
    modIO::ReadUSBLinkFile();
    modMain::gbUSBLinkMode = true;
    EXPECT_TRUE(search(true, false, 4));
    EXPECT_EQ(testLog(),
        (QStringList { "Event Detector # 1 found on COM3", "Event Detector # 2 found on COM6",
            "Going to Event Detector reset....", "Event Detector # 1 reset status: 0",
            "Event Detector # 2 reset status: 0" }));
    EXPECT_EQ(received(3, "F9"), 2);
    EXPECT_EQ(received(6, "F9"), 2);
    EXPECT_EQ(statusLines().first(), "sendStatus: Looking for USB Linked Event Detectors...");
    EXPECT_TRUE(messages.boxes().isEmpty());
}

TEST_F(Search, MissingLinkedDetectorIsAProblem)
{
    startSimulator("detector COM3 channels 64\n");
    modMain::giLinkedEDPorts = { 3, 6, 0, 0 };
    modMain::giLinkedEDChannels = { 64, 32, 0, 0 };
    modMain::gbUSBLinkMode = true;
    EXPECT_FALSE(search(true, false, 4));
    EXPECT_EQ(testLog(),
        (QStringList {
            "Event Detector # 1 found on COM3", "Event Detector # 2 not found on COM6" }));
    EXPECT_EQ(messages.texts(),
        QStringList { kProblems
            + "Event Detector Connections: One or more linked "
              "Event Detectors not connected\r\n"
            + kAdvice });
    EXPECT_FALSE(comm(2).PortOpen());
    EXPECT_EQ(instrumentUi.calls, QStringList { "commportStatus: False" });

    VbArray<QString> lines(1, 6);
    modMain::giLinkedEDPorts.fill(0);
    int16_t expected = 4;
    EXPECT_FALSE(modIO::okOpenUSBComPorts(expected, lines));
    EXPECT_EQ(lines(3), "Event Detector Connections: No linked Event Detectors connected");
}

TEST_F(Search, NothingAnswersProblemsWithComPortLinkages)
{
    startSimulator("droptester COM2\n");
    modMain::gTestSetup.EventDetComPort = 0;
    EXPECT_FALSE(search(true, true, 4));
    const QString list = QStringLiteral("    Enumerated COM Port List: 2\r\n");
    EXPECT_EQ(messages.texts(),
        QStringList { kProblems + "Event Detector Connection: Not established\r\n" + list
            + "Temperature Module Connection: Not established\r\n" + list + kAdvice });
    EXPECT_EQ(messages.boxes()[0].icon, services::MsgIcon::Exclamation);
    EXPECT_EQ(instrumentUi.calls, QStringList { "commportStatus: False" });
    EXPECT_FALSE(comm(1).PortOpen());
    EXPECT_FALSE(comm(2).PortOpen());
    EXPECT_EQ(setupKey("General", "EventDetComPort"), "2"); // untouched
}
