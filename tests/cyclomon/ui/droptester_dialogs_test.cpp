// The drop-test notice and the manual drop tester test, against the simulator.
#include "InstrumentFixture.h"

#include "InstrumentUi.h"
#include "frmShockCom.h"
#include "frmShockTestStart.h"
#include "frmTestShockTester.h"

#include "modUI_Instruments.h"

#include <QComboBox>
#include <QGroupBox>

namespace {

class DropTesterDialogs : public InstrumentFixture
{
protected:
    DropTesterDialogs()
    {
        modMain::gsShockLogFile = modMain::gsSettingsDir + QStringLiteral("$$ShockCommLog.txt");
        modMain::gsSetupFile.clear();
        InstrumentUi::Install();
    }
    ~DropTesterDialogs() override
    {
        modUI::SetInstrumentUi(nullptr);
        modMain::gsSetupFile.clear();
    }
    QStringList enabledControls(const frmTestShockTester &d) const
    {
        QStringList on;
        for (QWidget *w : { static_cast<QWidget *>(d.FrameShockCommands),
                 static_cast<QWidget *>(d.CmdBtnTableCmd_0),
                 static_cast<QWidget *>(d.CmdBtnTableCmd_1), static_cast<QWidget *>(d.FrameEDInfo),
                 static_cast<QWidget *>(d.lblComPort), static_cast<QWidget *>(d.cmbBoxShockComPort),
                 static_cast<QWidget *>(d.cmdBtnExit), static_cast<QWidget *>(d.CmdBtnHelp) })
            if (w->isEnabled())
                on.append(w->objectName());
        return on;
    }
    static QStringList listed(const QComboBox &box)
    {
        QStringList items;
        for (int i = 0; i < box.count(); ++i)
            items.append(box.itemText(i));
        return items;
    }
    const QStringList all { "FrameShockCommands", "CmdBtnTableCmd_0", "CmdBtnTableCmd_1",
        "FrameEDInfo", "lblComPort", "cmbBoxShockComPort", "cmdBtnExit", "CmdBtnHelp" };
};

} // namespace

TEST_F(DropTesterDialogs, NoticeShowsTheDropSettingsOnTwoLines)
{
    modMain::gTestSetup.NumberDrops = 300;
    modMain::gTestSetup.RecordLength = 8;
    frmShockTestStart notice;
    notice.ShockData();
    EXPECT_EQ(notice.windowTitle(), "Shock Test Enabled");
    EXPECT_EQ(notice.LabelProfileMsg->text(), "Program Shock Table Profile, and press 'OK'.....");
    EXPECT_EQ(notice.LabelMsg->text(),
        "Shock Testing is Enabled for 300 Drops with\r\nData Recording for 8 Seconds.");
}

TEST_F(DropTesterDialogs, RaiseAndDropOnThePortTheOperatorChose)
{
    startInstruments(
        "module COM2\ndroptester COM6\nCOM6 respond 0.3\nCOM6 travel 0.2\n");
    frmTestShockTester form;
    form.show();
    EXPECT_EQ(form.windowTitle(), "Lansmont Shock Table Test");
    EXPECT_EQ(listed(*form.cmbBoxShockComPort), (QStringList { "2", "6" }));
    EXPECT_EQ(form.cmbBoxShockComPort->currentText(), "2");
    EXPECT_EQ(enabledControls(form), all);
    form.cmbBoxShockComPort->setCurrentIndex(1);

    QStringList whileWaiting;
    QString shownWhileWaiting;
    QTimer::singleShot(50, &form, [&] {
        whileWaiting = enabledControls(form);
        shownWhileWaiting = form.LabelMsg->text();
    });
    form.CmdBtnTableCmd_0->click();
    EXPECT_EQ(modMain::gTestSetup.ShockComPort, 6);
    EXPECT_TRUE(whileWaiting.isEmpty());
    EXPECT_EQ(shownWhileWaiting, "Command sent, awaiting reply...");
    EXPECT_EQ(form.LabelMsg->text(), "Table at drop height and armed...!");
    EXPECT_EQ(enabledControls(form), all);
    EXPECT_FALSE(comm(1).PortOpen());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    form.CmdBtnTableCmd_1->click();
    EXPECT_EQ(form.LabelMsg->text(), "Table drop command has been issued...!");
    EXPECT_EQ(simLines(6).filter(QStringLiteral("# ")),
        (QStringList { "COM6 # raise 1", "COM6 # drop 1" }));
    form.cmdBtnExit->click();
    EXPECT_FALSE(form.isVisible());
}

TEST_F(DropTesterDialogs, TableSilentForThirtySeconds)
{
    startInstruments("droptester COM6\nCOM6 drop 1 silent\n");
    platform::OffsetClock clock;
    platform::setClock(&clock);
    frmTestShockTester form;
    form.show();
    // Once the command is out, the 30 s pass at once.
    QTimer::singleShot(300, &form, [&] { clock.setOffset(clock.offset() + 30.0); });
    form.CmdBtnTableCmd_1->click();
    EXPECT_EQ(form.LabelMsg->text(), "No Data Received from Shock Table...");
    EXPECT_EQ(enabledControls(form), all);
    EXPECT_TRUE(
        QString::fromLatin1(dir.read("$$ShockCommLog.txt")).contains("Drop the Table RES 1: No Response"));

    form.CmdBtnTableCmd_1->click(); // the operator may retry
    EXPECT_EQ(form.LabelMsg->text(), "Table drop command has been issued...!");
}

TEST_F(DropTesterDialogs, LoadedTestsPortThatCannotBeOpened)
{
    startInstruments("droptester COM6\n");
    modMain::gsSetupFile = dir.path(QStringLiteral("Rig.dst"));
    modMain::gTestSetup.ShockComPort = 9; // not among the listed ports
    frmTestShockTester form;
    form.show();
    EXPECT_EQ(form.cmbBoxShockComPort->currentText(), "9");
    QStringList locked = all;
    locked.removeAll("lblComPort");
    locked.removeAll("cmbBoxShockComPort");
    EXPECT_EQ(enabledControls(form), locked);

    form.CmdBtnTableCmd_0->click();
    EXPECT_EQ(form.LabelMsg->text(), "COM9 could not be opened: Invalid Port Number");
    EXPECT_EQ(enabledControls(form), locked);
    EXPECT_EQ(modMain::gTestSetup.ShockComPort, 9);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_F(DropTesterDialogs, NoComPortsAtProgramStart)
{
    modIO::gbComPortsFound = false;
    frmTestShockTester form;
    form.show();
    waitFor([&] { return !form.isVisible(); }, 1000);
    EXPECT_EQ(boxes.texts(), QStringList { "No Com ports detected on this computer." });
    EXPECT_FALSE(form.isVisible());
}

// A drop test's drops: the texts have no dialog on screen and go to the hidden window.
TEST_F(DropTesterDialogs, StatusGoesToTheHiddenWindowWhileTheTestDialogIsNotShown)
{
    startInstruments("droptester COM6\nCOM6 respond 0.05\nCOM6 travel 0.05\n");
    frmTestShockTester form; // loaded, not shown
    modMain::gTestSetup.ShockComPort = 6;
    int16_t port = 6, raise = 0;
    modIO::OpenShockComPort(port);
    bool succeeded = false;
    modIO::LansmontDropTester(raise, succeeded);
    EXPECT_EQ(InstrumentUi::CommunicationWindow().LabelMsg->text(),
        "Table at drop height and armed...!");
    EXPECT_FALSE(InstrumentUi::CommunicationWindow().isVisible());
    EXPECT_EQ(form.LabelMsg->text(), "");
}
