// The digital-input counter, temperature module and actuator module test dialogs, and the
// temperature module's programming, against the simulator.
#include "InstrumentFixture.h"

#include "frmTestActuator.h"
#include "frmTestDigitalInput.h"
#include "frmTestTemp.h"

#include <QKeyEvent>

namespace {

using services::MsgIcon;
using services::MsgResult;

class ModuleDialogs : public InstrumentFixture
{
protected:
    QString text(const ModuleTestDialog &d) const { return d.txtBox1->toPlainText(); }
    // Waits for the dialog's text to begin with the prefix.
    bool waitForText(const ModuleTestDialog &d, const QString &prefix, int ms = 3000)
    {
        return waitFor([&] { return text(d).startsWith(prefix); }, ms);
    }
    static void releaseServiceKey(QWidget *w)
    {
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_F9, Qt::ControlModifier);
        QCoreApplication::sendEvent(w, &release);
    }
};

} // namespace

TEST_F(ModuleDialogs, TemperatureModuleOnTheSecondPort)
{
    startInstruments("droptester COM2\nmodule COM5\nCOM5 temp 23.4\n");
    frmTestTemp form;
    form.show();
    EXPECT_EQ(text(form), "Press 'Test' to test a Temperature Module.");
    EXPECT_EQ(form.windowTitle(), "Temperature Module");

    form.cmdBtnTest->click(); // two probes of 2 s
    EXPECT_EQ(text(form),
        "Looking for Temperature Module...\nChecking COM2...\nChecking COM5...");
    EXPECT_EQ(form.windowTitle(), "Temperature Module Test");
    EXPECT_FALSE(form.cmdBtnTest->isEnabled());
    EXPECT_TRUE(form.cmdBtnExit->isEnabled());
    ASSERT_TRUE(waitForText(form, "Temperature Module found on COM5"));
    EXPECT_EQ(text(form), "Temperature Module found on COM5\nCurrent Temperature =  23 degrees C");
    EXPECT_EQ(form.tmr1.interval(), 500);

    form.cmdBtnExit->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(form.tmr1.isActive());
    EXPECT_FALSE(comm(1).PortOpen());
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_F(ModuleDialogs, NoModuleOnAnyPort)
{
    startInstruments("droptester COM2\n");
    frmTestDigitalInput form;
    form.show();
    EXPECT_EQ(text(form), "Press 'Test' to test Digital Input Counter.");
    EXPECT_EQ(form.windowTitle(), "Digital Input Counter");
    form.cmdBtnTest->click();
    EXPECT_EQ(text(form),
        "Looking for Temperature Module...\nChecking COM2...\n"
        "No Temperature Module found on any Com port.");
    EXPECT_EQ(form.windowTitle(), "Digital Input Counter");
    EXPECT_TRUE(form.cmdBtnTest->isEnabled());
    EXPECT_FALSE(form.tmr1.isActive());
}

TEST_F(ModuleDialogs, CounterIsResetAtTheFirstTickOfEveryTestRun)
{
    startInstruments("module COM5\nCOM5 counter rate 1000\n");
    frmTestDigitalInput form;
    form.show();
    for (int run = 1; run <= 2; ++run) {
        form.cmdBtnTest->click();
        ASSERT_TRUE(waitForText(form, "Temperature Module found on COM5")) << run;
        EXPECT_TRUE(text(form).contains(QRegularExpression(
            QStringLiteral("^Temperature Module found on COM5\nDigital Input Count is: \\d+$"))))
            << text(form).toStdString();
        form.cmdBtnExit->click();
        form.show();
    }
    // Each run: the probe's RD, then WE and CE straight before the first RE.
    const QStringList lines = simLines(5).filter(QStringLiteral("# "));
    for (const char *run : { "1", "2" }) {
        const qsizetype we = lines.indexOf(QStringLiteral("COM5 # WE ") + QLatin1String(run));
        ASSERT_GE(we, 0) << run;
        ASSERT_LT(we + 2, lines.size());
        EXPECT_EQ(lines[we + 1], QStringLiteral("COM5 # CE ") + QLatin1String(run));
        EXPECT_TRUE(lines[we + 2].startsWith(QLatin1String("COM5 # RE "))) << run;
    }
    EXPECT_EQ(lines.filter(QStringLiteral("# CE")).size(), 2);
}

TEST_F(ModuleDialogs, FailedReadingStopsTheTimerBeforeItsMessage)
{
    startInstruments("module COM5\nCOM5 RD 2- silent\n");
    frmTestTemp form;
    form.show();
    form.cmdBtnTest->click();
    // The operator takes a while to read the box; the dialog's timer must not go on meanwhile.
    boxes.whileUp = [](const services::MessageBox &) { waitFor([] { return false; }, 1500); };
    ASSERT_TRUE(waitFor([&] { return !boxes.boxes().isEmpty(); }));
    waitFor([] { return false; }, 300);
    ASSERT_EQ(boxes.texts(),
        QStringList { "There was an error reading the temperature from the Temperature Module." });
    EXPECT_EQ(boxes.boxes()[0].icon, MsgIcon::Critical);
    EXPECT_FALSE(form.tmr1.isActive());
    EXPECT_TRUE(form.cmdBtnTest->isEnabled());
    EXPECT_EQ(form.windowTitle(), "Temperature Module");
    EXPECT_EQ(text(form), "Looking for Temperature Module...\nChecking COM5...");
    EXPECT_TRUE(comm(1).PortOpen()); // until Exit
}

TEST_F(ModuleDialogs, ActuatorAlternatesAndExitLeavesTheOutputAt00)
{
    startInstruments("module COM5\n");
    frmTestActuator form;
    form.show();
    EXPECT_EQ(text(form), "Press 'Test' to test an Actuator Module.");
    form.cmdBtnTest->click();
    ASSERT_TRUE(waitForText(form, "Actuator Module found on COM5"));
    EXPECT_EQ(text(form), "Actuator Module found on COM5\nDigital Output State is: NC");
    EXPECT_EQ(form.tmr1.interval(), 3000);
    form.tmr1.setInterval(10); // the next switch now rather than in 3 s
    ASSERT_TRUE(waitFor([&] { return text(form).endsWith(QLatin1String("NO")); }));
    form.cmdBtnExit->click();
    EXPECT_EQ(simLines(5).filter(QStringLiteral("# output")),
        (QStringList { "COM5 # output FF", "COM5 # output 00", "COM5 # output 00" }));
    EXPECT_FALSE(comm(1).PortOpen());
}

TEST_F(ModuleDialogs, ActuatorSwitchOnALostPortIsReportedOnce)
{
    startInstruments("module COM5\n");
    frmTestActuator form;
    form.show();
    form.cmdBtnTest->click();
    ASSERT_TRUE(waitForText(form, "Actuator Module found on COM5"));
    const QString shown = text(form);
    comm(1).setPortOpen(false); // the adapter is gone
    boxes.whileUp = [](const services::MessageBox &) { waitFor([] { return false; }, 300); };
    form.tmr1.setInterval(10);
    ASSERT_TRUE(waitFor([&] { return !boxes.boxes().isEmpty(); }));
    waitFor([] { return false; }, 300);
    EXPECT_EQ(boxes.texts(),
        QStringList { "There was an error reading the Output State from the Actuator Module." });
    EXPECT_FALSE(form.tmr1.isActive());
    EXPECT_TRUE(form.cmdBtnTest->isEnabled());
    EXPECT_EQ(text(form), shown);
}

TEST_F(ModuleDialogs, ExitDuringTheSearchStartsNoTestRun)
{
    startInstruments("module COM5\n");
    frmTestTemp form;
    form.show();
    clickSoon(form.cmdBtnExit, 300);
    form.cmdBtnTest->click();
    EXPECT_FALSE(form.isVisible());
    waitFor([] { return false; }, 200);
    EXPECT_FALSE(form.tmr1.isActive());
    EXPECT_EQ(simLines(5).filter(QStringLiteral("# RD")).size(), 1); // the probe alone
}

TEST_F(ModuleDialogs, ModeWordsTheDialogDoesNotHave)
{
    frmTestDigitalInput form;
    form.show();
    form.EnableDisableItems(QStringLiteral("Program"));
    EXPECT_EQ(boxes.texts(),
        QStringList {
            "Error in EnableDisableItems: The specified configuration (Program) is invalid." });
    EXPECT_EQ(boxes.boxes()[0].icon, MsgIcon::None);
    EXPECT_EQ(form.windowTitle(), "Digital Input Counter");
    EXPECT_TRUE(form.cmdBtnExit->isEnabled());
}

namespace {

struct ProgrammingCase
{
    const char *name;
    const char *rules;
    const char *log;
};
void PrintTo(const ProgrammingCase &c, std::ostream *os) { *os << c.name; }

class Programming : public ModuleDialogs, public ::testing::WithParamInterface<ProgrammingCase>
{
};

} // namespace

TEST_P(Programming, At300Baud)
{
    startInstruments(QByteArray("module COM5\n") + GetParam().rules);
    frmTestTemp form;
    form.show();
    QString captionWhileAsked;
    bool exitWhileAsked = true;
    boxes.whileUp = [&](const services::MessageBox &) {
        captionWhileAsked = form.windowTitle();
        exitWhileAsked = form.cmdBtnExit->isEnabled();
    };
    releaseServiceKey(form.txtBox1);
    EXPECT_EQ(boxes.texts(),
        QStringList { "Connect the Default Lead on the Temperature Module.\rPress OK to continue." });
    EXPECT_EQ(boxes.boxes()[0].buttons, services::MsgButtons::OKCancel);
    EXPECT_EQ(captionWhileAsked, "Temperature Module Programming");
    EXPECT_FALSE(exitWhileAsked);
    EXPECT_EQ(text(form), GetParam().log);
    EXPECT_EQ(form.windowTitle(), "Temperature Module");
    EXPECT_TRUE(form.cmdBtnTest->isEnabled());
    EXPECT_TRUE(form.cmdBtnExit->isEnabled());
    EXPECT_EQ(comm(1).Settings(), "300,N,8,1");
}

INSTANTIATE_TEST_SUITE_P(ModuleDialogs, Programming,
    ::testing::Values(
        ProgrammingCase { "CodeReadBack", "",
            "Programming Temperature Module...\n"
            "Current status code > *31020182\n"
            "Planned new code    >  31020182\n"
            "Response to write enable > *\n"
            "Response to new code entry > *\n"
            "New installed status code > *31020182\n"
            "Programming was successful.\n"
            "Disconnect Default lead & turn unit off for 10 seconds." },
        ProgrammingCase { "WrongReadBack", "COM5 RS 2 reply \">*31020000\\r\"\n",
            "Programming Temperature Module...\n"
            "Current status code > *31020182\n"
            "Planned new code    >  31020182\n"
            "Response to write enable > *\n"
            "Response to new code entry > *\n"
            "New installed status code > *31020000\n"
            "Response was incorrect.\n"
            "Programming was not successful." },
        ProgrammingCase { "NoWriteEnable", "COM5 WE 1 silent\n",
            "Programming Temperature Module...\n"
            "Current status code > *31020182\n"
            "Planned new code    >  31020182\n"
            "Response to write enable > no response\n"
            "Programming was not successful." }),
    [](const ::testing::TestParamInfo<ProgrammingCase> &info) { return info.param.name; });

TEST_F(ModuleDialogs, ProgrammingCodeIsWrittenAndTheSuccessClosesThePort)
{
    startInstruments("module COM5\nCOM5 RS 1 reply \">*11111111\\r\"\n");
    frmTestTemp form;
    form.show();
    // The key again while the exchanges run starts no second sequence.
    QTimer::singleShot(3000, &form, [&] { releaseServiceKey(&form); });
    releaseServiceKey(form.cmdBtnTest);
    EXPECT_EQ(boxes.boxes().size(), 1);
    EXPECT_TRUE(text(form).endsWith(QLatin1String("Programming was successful.\n"
                                                  "Disconnect Default lead & turn unit off for 10 seconds.")));
    EXPECT_TRUE(sim.log().contains(QStringLiteral("COM5 # setup 31020182")));
    EXPECT_FALSE(comm(1).PortOpen());
}

TEST_F(ModuleDialogs, CancelAtTheProgrammingPromptSendsNothing)
{
    startInstruments("module COM5\n");
    frmTestTemp form;
    form.show();
    boxes.answer(MsgResult::Cancel);
    releaseServiceKey(&form);
    EXPECT_EQ(text(form), "");
    EXPECT_EQ(form.windowTitle(), "Temperature Module");
    EXPECT_TRUE(form.cmdBtnTest->isEnabled());
    EXPECT_TRUE(simLines(5).filter(QStringLiteral(" < ")).isEmpty());
}

TEST_F(ModuleDialogs, ServiceKeyStopsARunningTestRunFirst)
{
    startInstruments("module COM5\n");
    frmTestTemp form;
    form.show();
    form.cmdBtnTest->click();
    ASSERT_TRUE(waitForText(form, "Temperature Module found on COM5"));
    boxes.answer(MsgResult::Cancel);
    releaseServiceKey(&form);
    EXPECT_FALSE(form.tmr1.isActive());
}
