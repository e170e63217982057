// The setup dialog's Find buttons against the simulator on pseudo-terminals: the event detector
// and the temperature/actuator module found and not found, the port boxes' colours, captions and
// tooltips, and the setup file a search writes into.

#include "SetupFixture.h"

#include "frmPeripherals.h"
#include "modIniFiles.h"
#include "modIO_Serial.h"
#include "modUtils.h"
#include "tools/SimulatorProcess.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

const QString kProblems = QStringLiteral("Problems with COM Port Linkages\r\n"
                                         "-------------------------------\r\n");
const QString kAdvice
    = QStringLiteral("\r\nUse the Windows Device Manager to verify the correct COM port "
                     "connections and retry!");

class SetupFind : public SetupFixture
{
protected:
    ~SetupFind() override
    {
        for (int16_t index : { int16_t(1), int16_t(2) })
            modIO::CloseComPort(index);
    }
    // Starts the simulator and lists its ports, as the program start does.
    void startInstruments(const QByteArray &script)
    {
        ASSERT_TRUE(sim.start(script, dir.path())) << sim.error().toStdString();
        modIO::gbComPortsFound = modIO::okEnumComPorts();
    }
    QString setupKey(const char *section, const char *key) const
    {
        return modIniFiles::GetKeyValue(modMain::gsSetupFile, section, key);
    }
    // A saved test without demo mode whose setup file names these ports.
    frmSetup &openWithPorts(const QString &name, int16_t detector, int16_t module, int16_t mode)
    {
        tSetup s = modMain::gDefaultSetup;
        s.TestName = name;
        s.EventDetComPort = detector;
        s.TempModComPort = module;
        s.UseTempMod = mode;
        return openSaved(s);
    }
    // What the button and its box show while the search runs, seen from inside the search.
    struct DuringSearch
    {
        QString caption;
        QString tooltip;
        bool hourglass = false;
    };
    static void watchSearch(QPushButton *button, DuringSearch &seen)
    {
        QTimer::singleShot(300, button, [button, &seen] {
            seen.caption = button->text();
            seen.tooltip = button->toolTip();
            seen.hourglass = QApplication::overrideCursor()
                && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        });
    }
    static void expectPort(const QLineEdit *box, const QPushButton *button, const QString &text,
        int32_t colour, const QString &caption, const QString &tooltip)
    {
        EXPECT_EQ(box->text(), text);
        EXPECT_EQ(frmSetup::BoxColour(box), colour);
        EXPECT_EQ(button->text(), caption);
        if (!tooltip.isNull()) { // a port read from a file leaves the tooltip as it was
            EXPECT_EQ(button->toolTip(), tooltip);
        }
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }

    SimulatorProcess sim;
};

} // namespace

TEST_F(SetupFind, DetectorFoundForANewTestThenAccepted)
{
    startInstruments("detector COM3 channels 64\n");
    newTest(QStringLiteral("Fresh"));
    frmSetup &d = setupforms::Setup();
    d.show();
    d.CheckTempModule->setChecked(false);
    expectPort(d.TextBoxEDComPort, d.CmdBtnFindED, QStringLiteral("--"), frmSetup::kNotVerified,
        QStringLiteral("Find Event Detector"), QStringLiteral("Click to Find Event Detector"));

    DuringSearch seen;
    watchSearch(d.CmdBtnFindED, seen);
    d.CmdBtnFindED->click();
    EXPECT_EQ(seen.caption, QStringLiteral("Please  Wait..."));
    EXPECT_EQ(seen.tooltip, QString());
    EXPECT_TRUE(seen.hourglass);
    expectPort(d.TextBoxEDComPort, d.CmdBtnFindED, QStringLiteral("3"), frmSetup::kVerified,
        QStringLiteral("Verify Com Port"), QStringLiteral("Click to Verify ED COM Port"));
    EXPECT_EQ(modMain::gTestSetup.EventDetComPort, 3);
    EXPECT_TRUE(messages.boxes().isEmpty()) << messages.texts().join('|').toStdString();
    // The port found is not written on its own: the new test has no setup file until Accept.
    EXPECT_FALSE(modUtils::IsFile(modMain::gsSetupFile));
    EXPECT_EQ(QDir(modMain::gsTestDir).entryList(QDir::Files), QStringList());

    d.cmdBtnAcceptSetup->click();
    EXPECT_FALSE(d.isVisible()) << messages.texts().join('|').toStdString();
    EXPECT_EQ(setupKey("General", "EventDetComPort"), "3");
    EXPECT_EQ(setupKey("General", "NumChannels"), "32");
}

TEST_F(SetupFind, DetectorMovedToAnotherPortIsVerifiedAndWrittenIntoTheSetupFile)
{
    startInstruments("detector COM4 channels 32\n");
    frmSetup &d = openWithPorts(QStringLiteral("Moved"), 2, 0, 0);
    expectPort(d.TextBoxEDComPort, d.CmdBtnFindED, QStringLiteral("2"), frmSetup::kNotVerified,
        QStringLiteral("Verify Com Port"), QString());
    // A port read from the file is not verified yet.
    d.cmdBtnAcceptSetup->click();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(messages.texts(),
        QStringList { QStringLiteral("Error: Verify the Event Detector COM ports before proceeding!") });

    messages.clear();
    d.CmdBtnFindED->click();
    expectPort(d.TextBoxEDComPort, d.CmdBtnFindED, QStringLiteral("4"), frmSetup::kVerified,
        QStringLiteral("Verify Com Port"), QStringLiteral("Click to Verify ED COM Port"));
    EXPECT_EQ(setupKey("General", "EventDetComPort"), "4");
    EXPECT_TRUE(messages.boxes().isEmpty()) << messages.texts().join('|').toStdString();
    d.cmdBtnAcceptSetup->click();
    EXPECT_FALSE(d.isVisible()) << messages.texts().join('|').toStdString();
}

TEST_F(SetupFind, NoDetectorOnAnyPort)
{
    startInstruments("module COM5\n");
    frmSetup &d = openWithPorts(QStringLiteral("Lost"), 5, 0, 0);
    const QByteArray saved = dir.read(QStringLiteral("Data/Lost/Lost.dst"));
    d.CmdBtnFindED->click();
    ASSERT_EQ(messages.boxes().size(), 1);
    EXPECT_EQ(messages.boxes()[0].text,
        kProblems + QStringLiteral("Event Detector Connection: Not established\r\n"
                                   "    Enumerated COM Port List: 5\r\n")
            + kAdvice);
    expectPort(d.TextBoxEDComPort, d.CmdBtnFindED, QStringLiteral("--"), frmSetup::kNotVerified,
        QStringLiteral("Find Event Detector"), QStringLiteral("Click to Find Event Detector"));
    EXPECT_EQ(modMain::gTestSetup.EventDetComPort, 0);
    EXPECT_EQ(dir.read(QStringLiteral("Data/Lost/Lost.dst")), saved);

    messages.clear();
    d.cmdBtnAcceptSetup->click();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(messages.texts(),
        QStringList { QStringLiteral("Error: Specify an Event Detector COM port before proceeding!") });
}

// The module's search is the same for temperature, mechanical (digital input) and actuator
// modes; the port goes into the setup file only when the test has one.
TEST_F(SetupFind, ModuleFoundInEveryPeripheralMode)
{
    startInstruments("module COM2\ndetector COM3 channels 32\n");
    const struct
    {
        int option;
        int16_t useTempMod;
    } modes[] = { { 0, 1 }, { 1, 2 }, { 2, 3 } };
    for (const auto &m : modes) {
        SCOPED_TRACE(m.option);
        messages.clear();
        // The first mode's file names the detector's port: the module is looked for elsewhere.
        const int16_t configured = m.option == 0 ? 3 : 2;
        frmSetup &d
            = openWithPorts(QStringLiteral("Mode%1").arg(m.option), 0, configured, m.useTempMod);
        ASSERT_TRUE(d.OptTempActType[m.option]->isChecked());
        expectPort(d.TextBoxTempComPort, d.CmdBtnFindTempMod, QString::number(configured),
            frmSetup::kNotVerified, QStringLiteral("Verify Com Port"), QString());
        DuringSearch seen;
        watchSearch(d.CmdBtnFindTempMod, seen);
        d.CmdBtnFindTempMod->click();
        EXPECT_EQ(seen.caption, QStringLiteral("Please  Wait..."));
        EXPECT_TRUE(seen.hourglass);
        expectPort(d.TextBoxTempComPort, d.CmdBtnFindTempMod, QStringLiteral("2"),
            frmSetup::kVerified, QStringLiteral("Verify Com Port"),
            QStringLiteral("Click to Verify Temp Mod COM Port"));
        EXPECT_EQ(modMain::gTestSetup.TempModComPort, 2);
        EXPECT_EQ(setupKey("TempModule", "TempModComPort"), "2");
        EXPECT_TRUE(messages.boxes().isEmpty()) << messages.texts().join('|').toStdString();
        d.cmdBtnCancel->click();
    }

    // A new test: found, shown, and nothing written before Accept.
    newTest(QStringLiteral("FreshModule"));
    frmSetup &d = setupforms::Setup();
    d.show();
    d.CmdBtnFindTempMod->click();
    expectPort(d.TextBoxTempComPort, d.CmdBtnFindTempMod, QStringLiteral("2"), frmSetup::kVerified,
        QStringLiteral("Verify Com Port"), QStringLiteral("Click to Verify Temp Mod COM Port"));
    EXPECT_FALSE(modUtils::IsFile(modMain::gsSetupFile));
    d.CmdBtnFindED->click();
    d.cmdBtnAcceptSetup->click();
    EXPECT_FALSE(d.isVisible()) << messages.texts().join('|').toStdString();
    EXPECT_EQ(setupKey("TempModule", "TempModComPort"), "2");
    EXPECT_EQ(setupKey("General", "EventDetComPort"), "3");
}

TEST_F(SetupFind, NoModuleOnAnyPort)
{
    startInstruments("detector COM3 channels 32\n");
    for (const int16_t mode : { int16_t(2), int16_t(3) }) {
        SCOPED_TRACE(mode);
        messages.clear();
        frmSetup &d = openWithPorts(QStringLiteral("NoModule%1").arg(mode), 3, 6, mode);
        const QString file = modMain::gsSetupFile;
        d.CmdBtnFindTempMod->click();
        ASSERT_EQ(messages.boxes().size(), 1);
        EXPECT_EQ(messages.boxes()[0].text,
            kProblems + QStringLiteral("Temperature Module Connection: Not established\r\n"
                                       "    Enumerated COM Port List: 3\r\n")
                + kAdvice);
        expectPort(d.TextBoxTempComPort, d.CmdBtnFindTempMod, QStringLiteral("--"),
            frmSetup::kNotVerified, QStringLiteral("Find Temp Module"),
            QStringLiteral("Click to Find Temp Module"));
        EXPECT_EQ(modMain::gTestSetup.TempModComPort, 0);
        EXPECT_EQ(setupKey("TempModule", "TempModComPort"), "6");
        // The detector's box is left as it was.
        EXPECT_EQ(d.TextBoxEDComPort->text(), QStringLiteral("3"));
        EXPECT_EQ(frmSetup::BoxColour(d.TextBoxEDComPort), frmSetup::kNotVerified);
        d.cmdBtnCancel->click();
    }
}

// The buttons and the close box wait while a search runs: nothing cancels, accepts or searches
// again behind its back.
TEST_F(SetupFind, ButtonsWaitForTheSearch)
{
    startInstruments("detector COM3 channels 32\n");
    frmSetup &d = openWithPorts(QStringLiteral("Busy"), 0, 0, 0);
    QTimer::singleShot(300, &d, [&d] {
        d.CmdBtnFindED->click();
        d.CmdBtnFindTempMod->click();
        d.CmdBtnSaveTemplate->click();
        d.cmdBtnAcceptSetup->click();
        d.cmdBtnCancel->click();
        d.close();
    });
    d.CmdBtnFindED->click();
    EXPECT_TRUE(d.isVisible());
    expectPort(d.TextBoxEDComPort, d.CmdBtnFindED, QStringLiteral("3"), frmSetup::kVerified,
        QStringLiteral("Verify Com Port"), QStringLiteral("Click to Verify ED COM Port"));
    EXPECT_EQ(modMain::gTestSetup.EventDetComPort, 3);
    EXPECT_EQ(sim.log().count(QStringLiteral("COM3 < F9")), 2); // one probe, one reset
    EXPECT_TRUE(messages.boxes().isEmpty()) << messages.texts().join('|').toStdString();
    // Afterwards the buttons work again: Cancel gives back the record as the dialog found it.
    d.cmdBtnCancel->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(modMain::gTestSetup.EventDetComPort, modMain::gDefaultSetup.EventDetComPort);
}
