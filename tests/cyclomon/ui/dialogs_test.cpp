// The termination cycle dialog, the end-of-test summary and the mate/unmate window.
#include "MainWindowFixture.h"

#include "SetupForms.h"
#include "frmMateCycle.h"
#include "frmNewTemplate.h"
#include "frmNewTestSelection.h"
#include "frmSaveAs.h"
#include "frmWireMap.h"
#include "frmTermMessage.h"
#include "frmTerminationCycle.h"

#include "ui/CaptionWidth.h"
#include "updown/widgets/UpDown.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <QPlainTextEdit>

namespace {

class DialogsTest : public MainWindowFixture
{
protected:
    frmTerminationCycle &openTermination(int32_t completed)
    {
        modMain::gCycleInfo.ElapsedDataCycles = completed;
        window->EnableDisableItems(3);
        window->EndTest();
        return Form<frmTerminationCycle>::get();
    }
};

} // namespace

TEST_F(DialogsTest, TerminationCycleProposesTheNextCycleAndAThousandMore)
{
    frmTerminationCycle &d = openTermination(41);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Select Termination Cycle"));
    EXPECT_EQ(d.txtTermCycle->text(), QStringLiteral("42"));
    EXPECT_EQ(d.UpDownTermCycle->Min(), 42);
    EXPECT_EQ(d.UpDownTermCycle->Max(), 1042);
    EXPECT_TRUE(d.cmdBtnCancel->isDefault());
    EXPECT_FALSE(d.cmdBtnOK->isDefault());
    d.UpDownTermCycle->stepUp();
    EXPECT_EQ(d.txtTermCycle->text(), QStringLiteral("43"));
}

TEST_F(DialogsTest, InvalidTerminationCyclesAreRefused)
{
    frmTerminationCycle &d = openTermination(41);
    for (const char *entry : { "42.5", "abc", "", "99999999999", "4 2" }) {
        SCOPED_TRACE(entry);
        messages.clear();
        d.txtTermCycle->setText(QString::fromLatin1(entry));
        d.cmdBtnOK->click();
        EXPECT_EQ(messages.texts(), QStringList { QStringLiteral("Please enter a valid cycle number.") });
        EXPECT_EQ(messages.boxes()[0].icon, services::MsgIcon::Exclamation);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(window->testState(), QStringLiteral("testing"));
    }
}

TEST_F(DialogsTest, OkSetsTheTerminationCycleAndStopping)
{
    frmTerminationCycle &d = openTermination(41);
    d.txtTermCycle->setText(QStringLiteral("42.0"));
    d.cmdBtnOK->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_EQ(window->testState(), QStringLiteral("stopping"));
    EXPECT_EQ(window->cmdBtnStartStop->text(), QStringLiteral("Abort Stop"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Norvane Cyclomon v1.0.0 - Termination after cycle #42"));
}

TEST_F(DialogsTest, EnterAndEscapeCancel)
{
    for (int key : { Qt::Key_Return, Qt::Key_Escape }) {
        frmTerminationCycle &d = openTermination(5);
        d.txtTermCycle->setText(QStringLiteral("9"));
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(d.txtTermCycle, &press);
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(window->testState(), QStringLiteral("testing"));
    }
}

TEST_F(DialogsTest, SummaryOfAnAutoTerminatedTemperatureTest)
{
    modMain::gsTestDir = QStringLiteral("/data/Board7");
    modMain::gCycleInfo.ElapsedDataCycles = 41;
    modMain::gCycleInfo.ElapsedTempCycles = 7.5f;
    modMain::gTestSetup.UseTerminateTest = true;
    modMain::gTestSetup.TerminateEvents = 3;
    modMain::gTestSetup.TerminateChannels = 2;
    QString list;
    for (int ch = 1; ch <= 23; ++ch) {
        list += QString::number(ch).leftJustified(5);
        if (ch % 10 == 0)
            list += QStringLiteral("\r\n");
    }
    frmTermMessage *shown = nullptr;
    QString dir, cycles, thermal, auto_, channels;
    whenModal([&](QWidget *modal) {
        shown = qobject_cast<frmTermMessage *>(modal);
        ASSERT_NE(shown, nullptr);
        dir = shown->lblDir->text();
        cycles = shown->lblCycles->text();
        thermal = shown->lblThermMechCycles->isVisible() ? shown->lblThermMechCycles->text() : QString();
        auto_ = shown->lblTermMsg->isVisible() ? shown->lblTermMsg->text() : QString();
        channels = shown->Text1->toPlainText();
        shown->cmdBtnOK->click();
    });
    modUI::OperatorUi().showTermMessage(false, list);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->windowTitle(), QStringLiteral("Cyclomon - Test Terminated"));
    EXPECT_FALSE(shown->isVisible());
    EXPECT_EQ(dir, QStringLiteral("/data/Board7"));
    EXPECT_EQ(cycles, QStringLiteral("41"));
    EXPECT_EQ(thermal, QStringLiteral("Number of completed thermal cycles = 7.5"));
    EXPECT_EQ(auto_, QStringLiteral("Test Auto-Terminated with at least 3 Event(s) on 2 Channel(s)."));
    const QStringList lines = channels.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("1    2    3    4    5    6    7    8    9    10   "));
    EXPECT_EQ(lines[2], QStringLiteral("21   22   23   "));
}

TEST_F(DialogsTest, SummaryAfterAChosenTerminationCycleWithoutEvents)
{
    frmTermMessage &summary = Form<frmTermMessage>::get();
    modMain::gTestSetup.UseTerminateTest = true;
    modMain::gCycleInfo.ElapsedMechCycles = 12.0f;
    summary.UpdateItems(true, QString());
    summary.show();
    EXPECT_FALSE(summary.lblTermMsg->isVisible());
    EXPECT_EQ(summary.Text1->toPlainText(), QStringLiteral("No Channel Failures Detected"));
    EXPECT_EQ(summary.lblThermMechCycles->text(), QStringLiteral("Number of completed mechanical cycles = 12"));
    modMain::gCycleInfo.ElapsedMechCycles = 0.0f;
    summary.UpdateItems(true, QString());
    EXPECT_FALSE(summary.lblThermMechCycles->isVisible());
    summary.hide();
}

TEST_F(DialogsTest, MateCycleWindowShowsTheEnginesProgress)
{
    modUI::OperatorUi().showMateCycle(true);
    modUI::OperatorUi().mateCycleMessage(QStringLiteral("  0.5 Mating Cycles Elapsed."));
    frmMateCycle &w = Form<frmMateCycle>::get();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Mate/Unmate Cycles"));
    EXPECT_EQ(w.lblMessage->text(), QStringLiteral("  0.5 Mating Cycles Elapsed."));
    modUI::OperatorUi().showMateCycle(false);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(DialogsTest, TheEngineSetupCallShowsTheSetupDialog)
{
    EXPECT_FALSE(modUI::OperatorUi().wireMapCheckForFiles());
    QString shown;
    QTimer::singleShot(50, [&shown] {
        QWidget *modal = QApplication::activeModalWidget();
        shown = modal ? modal->objectName() : QString();
        if (modal)
            QMetaObject::invokeMethod(modal, "reject");
    });
    modUI::OperatorUi().showSetupDialog();
    EXPECT_EQ(shown, QStringLiteral("frmSetup"));
}

TEST_F(DialogsTest, TheNameDialogsAreAsWideAsTheirCaptions)
{
    commonui::InstallCaptionWidths();
    for (QDialog *d : std::initializer_list<QDialog *> { &setupforms::NewTemplate(),
             &setupforms::NewTestSelection(), &setupforms::SaveAs(), &setupforms::WireMap() }) {
        d->show();
        QApplication::processEvents();
        EXPECT_GE(d->width(), commonui::CaptionWidth(d->windowTitle()))
            << d->windowTitle().toStdString();
        d->hide();
    }
    EXPECT_EQ(setupforms::NewTemplate().windowTitle(), QStringLiteral("Cyclomon - New Setup Template"));
}
