// instrument_screenshots <folder>
// Shows the instrument windows against the simulator in the states an operator meets and saves
// each as a PNG into the folder: a check by eye under xvfb-run, not a test; it is not shipped.
#include "InstrumentUi.h"
#include "LedShape.h"
#include "SetupForms.h"
#include "frmSetThreshold.h"
#include "frmSetup.h"
#include "frmShockTestStart.h"
#include "frmTestActuator.h"
#include "frmTestDigitalInput.h"
#include "frmTestShockTester.h"
#include "frmTestTemp.h"
#include "frmVirtualFrontPanel.h"

#include "frmPeripherals.h"
#include "modIO.h"
#include "modMain.h"

#include "Services.h"
#include "updown/widgets/UpDown.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

// Every box is answered with its default button and noted on the terminal.
class Boxes : public services::IMessageService
{
public:
    services::MsgResult show(const services::MessageBox &box) override
    {
        std::printf("box: %s\n", qPrintable(box.text));
        return services::DefaultAnswer(box.buttons, box.defaultButton);
    }
};

void runFor(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

bool waitFor(const std::function<bool()> &condition, int ms = 5000)
{
    QElapsedTimer t;
    t.start();
    while (!condition() && t.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    return condition();
}

QString g_folder;

void save(QWidget &w, const QString &name)
{
    runFor(100);
    const QString path = QDir(g_folder).filePath(name + QStringLiteral(".png"));
    std::printf("%s %s\n", w.grab().save(path) ? "saved" : "FAILED", qPrintable(path));
}

void spinTo(UpDown *spin, int32_t value)
{
    spin->setValue(value - spin->Increment());
    spin->stepUp();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    g_folder = QString::fromLocal8Bit(argv[1]);
    QTemporaryDir root;
    qputenv("CYCLOMON_DATA_ROOT", root.path().toUtf8());
    modMain::InitProgramFolders();
    modMain::gsShockLogFile = modMain::gsSettingsDir + QStringLiteral("$$ShockCommLog.txt");
    Boxes boxes;
    services::setMessages(&boxes);
    InstrumentUi::Install();

    QFile script(root.filePath(QStringLiteral("script.txt")));
    script.open(QIODevice::WriteOnly);
    script.write("detector COM3 channels 256\n"
                 "module COM5\nCOM5 temp 24.6\nCOM5 counter rate 3\n"
                 "droptester COM6\nCOM6 respond 0.2\nCOM6 travel 0.5\n"
                 "COM3 poll 3- open 7\n"
                 "COM3 poll 5-9 open 19 44 45 120\n");
    script.close();
    QProcess sim;
    sim.start(QStringLiteral(CYCLOMON_BIN_DIR "/instrument-sim"),
        { QStringLiteral("--script"), script.fileName(), QStringLiteral("--ports"),
            root.filePath(QStringLiteral("ComPorts.ini")) });
    QByteArray out;
    if (!sim.waitForStarted() || !waitFor([&] {
            sim.waitForReadyRead(100);
            out += sim.readAllStandardOutput();
            return out.contains("ready");
        }))
        return 1;
    modIO::gbComPortsFound = modIO::okEnumComPorts();

    {
        frmSetThreshold panel;
        panel.show();
        save(panel, QStringLiteral("threshold_idle"));
        spinTo(panel.UpDownEDChannels, 256);
        spinTo(panel.UpDownChannelNumber, 7);
        panel.btnStartStop->click();
        waitFor([&] { return panel.lblChannelStatus->text() == "Tripped / Open Circuit"; });
        save(panel, QStringLiteral("threshold_tripped"));
        spinTo(panel.UpDownChannelNumber, 8);
        waitFor([&] { return panel.lblChannelStatus->text() == "Set / Closed Circuit"; });
        save(panel, QStringLiteral("threshold_closed"));
        panel.btnClose->click();
    }
    {
        frmVirtualFrontPanel panel;
        panel.show();
        spinTo(panel.UpDownEDChannels, 128);
        panel.btnStartStop->click();
        runFor(1500);
        save(panel, QStringLiteral("frontpanel_128_latched"));
        panel.btnStartStop->click();
        panel.btnReset->click();
        panel.UpDownEDChannels->setValue(128);
        panel.UpDownEDChannels->stepDown();
        save(panel, QStringLiteral("frontpanel_96_idle"));
        panel.btnClose->click();
    }
    {
        frmTestTemp form;
        form.show();
        save(form, QStringLiteral("testtemp_prompt"));
        form.cmdBtnTest->click();
        waitFor([&] { return form.txtBox1->toPlainText().startsWith("Temperature Module found"); });
        save(form, QStringLiteral("testtemp_reading"));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_F9, Qt::ControlModifier);
        QCoreApplication::sendEvent(&form, &release);
        save(form, QStringLiteral("testtemp_programmed"));
        form.cmdBtnExit->click();
    }
    {
        frmTestDigitalInput form;
        form.show();
        form.cmdBtnTest->click();
        waitFor([&] { return form.txtBox1->toPlainText().startsWith("Temperature Module found"); });
        runFor(1200);
        save(form, QStringLiteral("testdigitalinput_reading"));
        form.cmdBtnExit->click();
    }
    {
        frmTestActuator form;
        form.show();
        form.cmdBtnTest->click();
        waitFor([&] { return form.txtBox1->toPlainText().startsWith("Actuator Module found"); });
        save(form, QStringLiteral("testactuator_switching"));
        form.cmdBtnExit->click();
    }
    {
        frmTestShockTester form;
        form.show();
        form.cmbBoxShockComPort->setCurrentText(QStringLiteral("6"));
        save(form, QStringLiteral("shocktester_idle"));
        QTimer::singleShot(100, &form, [&] { save(form, QStringLiteral("shocktester_waiting")); });
        form.CmdBtnTableCmd_0->click();
        save(form, QStringLiteral("shocktester_raised"));
        modMain::gsSetupFile = root.filePath(QStringLiteral("Rig.dst"));
        modMain::gTestSetup.ShockComPort = 9;
        form.hide();
        form.show();
        form.CmdBtnTableCmd_1->click();
        save(form, QStringLiteral("shocktester_port_not_opened"));
        form.cmdBtnExit->click();
    }
    {
        modMain::gTestSetup.NumberDrops = 300;
        modMain::gTestSetup.RecordLength = 8;
        frmShockTestStart notice;
        notice.ShockData();
        notice.show();
        save(notice, QStringLiteral("shockteststart"));
    }
    {
        // The setup dialog's Find buttons: ports read from a setup file, verified, then lost.
        modMain::InitDefaultSetup();
        modMain::gsDefaultDataDir = root.filePath(QStringLiteral("Data/"));
        QDir().mkpath(modMain::gsDefaultDataDir);
        modIO::okCreateNewTest(QStringLiteral("Bench"));
        modMain::gTestSetup = modMain::gDefaultSetup;
        modMain::gTestSetup.TestName = QStringLiteral("Bench");
        modMain::gTestSetup.EventDetComPort = 3;
        modMain::gTestSetup.TempModComPort = 5;
        modIO::okReadWriteSetupFile(false, true, QString());
        frmSetup &setup = setupforms::Setup();
        setup.show();
        save(setup, QStringLiteral("setup_ports_from_file"));
        QTimer::singleShot(300, &setup, [&] { save(setup, QStringLiteral("setup_find_wait")); });
        setup.CmdBtnFindED->click();
        setup.CmdBtnFindTempMod->click();
        save(setup, QStringLiteral("setup_ports_verified"));
        sim.terminate();
        sim.waitForFinished();
        setup.CmdBtnFindED->click();
        setup.CmdBtnFindTempMod->click();
        save(setup, QStringLiteral("setup_ports_not_found"));
        setup.hide();
    }
    sim.terminate();
    sim.waitForFinished();
    return 0;
}
