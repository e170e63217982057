// The main window's Utilities menu opens the instrument windows, each modal.
#include "MainWindowFixture.h"

#include "modIO_Ports.h"

namespace {

class UtilitiesMenu : public MainWindowFixture
{
};

} // namespace

TEST_F(UtilitiesMenu, EachInstrumentItemOpensItsWindowModally)
{
    modIO::gbComPortsFound = true;
    modIO::giComPorts.clear();
    const std::pair<const char *, const char *> items[] = {
        { "mnuUtilsTempModTest", "frmTestTemp" },
        { "mnuUtilsActuatorModTest", "frmTestActuator" },
        { "mnuUtilsDigitalInputCounterTest", "frmTestDigitalInput" },
        { "mnuUtilsShockTesterTest", "frmTestShockTester" },
        { "mnuUtilsSetThreshold", "frmSetThreshold" },
        { "mnuUtilsVirtualFrontPanel", "frmVirtualFrontPanel" },
    };
    for (const auto &[item, form] : items) {
        QString shown;
        whenModal([&](QWidget *modal) {
            shown = modal->objectName();
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(modal, &escape); // its Exit or Close path
        });
        QAction *action = child(QString::fromLatin1(item));
        ASSERT_TRUE(action->isEnabled()) << item;
        action->trigger();
        EXPECT_EQ(shown, form) << item;
    }
    EXPECT_TRUE(messages.boxes().isEmpty());
}

TEST_F(UtilitiesMenu, DropTestStartShowsTheNoticeWithTheTestsDrops)
{
    modMain::gTestSetup.NumberDrops = 25;
    modMain::gTestSetup.RecordLength = 4;
    QString text;
    whenModal([&](QWidget *modal) {
        text = modal->findChild<QLabel *>(QStringLiteral("LabelMsg"))->text();
        modal->findChild<QPushButton *>(QStringLiteral("cmdBtnOK"))->click();
    });
    modUI::OperatorUi().showShockTestStart();
    EXPECT_EQ(text, "Shock Testing is Enabled for 25 Drops with\r\nData Recording for 4 Seconds.");
}
