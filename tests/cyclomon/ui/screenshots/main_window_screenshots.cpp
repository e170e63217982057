// main_window_screenshots <folder>
// Starts Cyclomon as a first start with every reminder due and the USB link file present,
// saves the screen at the splash and at each start-up dialog in the order they come (each is
// closed with Close or No), then the main window with the calibration indicator in its three
// colours and each menu open with the recent tests listed. A check by eye under xvfb-run, not a
// test; it is not shipped.
#include "Form.h"
#include "frmSchmoo.h"
#include "ScreenShots.h"
#include "modMain_Start.h"

#include "modMain.h"

#include "Services.h"
#include "ui/Lamp.h"
#include "ui/WidgetServices.h"
#include "vb.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

using screenshots::runFor;
using screenshots::saveScreen;

void write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
}

QString daysAgo(int days) { return vb::ShortDate(vb::Date() - days); }

// Saves each start-up dialog once it has settled and closes it as an operator who only looks.
class StartupDialogs : public QObject
{
public:
    StartupDialogs()
    {
        m_timer.setInterval(50);
        connect(&m_timer, &QTimer::timeout, this, [this] { poll(); });
        m_timer.start();
    }
    void stop() { m_timer.stop(); }
    QStringList seen;
    int quietTicks = 0;

private:
    void poll()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) {
            ++quietTicks;
            return;
        }
        quietTicks = 0;
        if (modal != m_current) {
            m_current = modal;
            m_settle = 0;
            return;
        }
        if (++m_settle < 8 || m_done == modal)
            return;
        m_done = modal;
        seen << modal->objectName();
        saveScreen(QStringLiteral("startup_") + modal->objectName());
        for (const char *name : { "CmdBtnClose", "CmdBtnNo" }) {
            if (auto *button = modal->findChild<QPushButton *>(QLatin1String(name))) {
                button->click();
                return;
            }
        }
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(modal, &escape);
    }

    QTimer m_timer;
    QPointer<QWidget> m_current;
    QPointer<QWidget> m_done;
    int m_settle = 0;
};

void activate(frmSchmoo &window)
{
    window.activateWindow();
    QEvent change(QEvent::ActivationChange);
    QApplication::sendEvent(&window, &change);
    runFor(200);
}

// The main window's script once the start-up dialogs are done.
void lookAtTheMainWindow()
{
    frmSchmoo &window = Form<frmSchmoo>::get();
    window.raise();
    activate(window);
    saveScreen(QStringLiteral("main_after_startup"));

    const struct {
        int days;
        bool extended;
        const char *name;
    } calibrations[] = {
        { 120, false, "calibration_green_120_days" },
        { 340, false, "calibration_yellow_340_days" },
        { 365, false, "calibration_red_365_days" },
        { 700, true, "calibration_yellow_700_days_extended" },
    };
    for (const auto &c : calibrations) {
        modMain::gsCalibrationDate = daysAgo(c.days);
        modMain::gbExtendedCalibration = c.extended;
        activate(window);
        std::printf("%s: %d days, indicator 0x%06X\n", c.name, int(modMain::giDaysSinceCalibration),
            unsigned(window.PictureCalibrationStatus->backColor()));
        saveScreen(QString::fromLatin1(c.name));
    }
    modMain::gsCalibrationDate = daysAgo(120);
    modMain::gbExtendedCalibration = false;
    activate(window);

    for (QMenu *menu : window.menuBar()->findChildren<QMenu *>(Qt::FindDirectChildrenOnly)) {
        if (menu->objectName().isEmpty())
            continue; // the bar's own overflow menu
        window.menuBar()->setActiveAction(menu->menuAction());
        runFor(300);
        saveScreen(QStringLiteral("menu_") + menu->objectName());
        menu->hide();
        window.menuBar()->setActiveAction(nullptr);
        runFor(100);
    }

    // The most recent test opened: the View menu offers its files, and its IPC/JEDEC item opens
    // the viewer of the test's criterion.
    window.OpenTest(modMain::gsLastTest[0]);
    runFor(200);
    saveScreen(QStringLiteral("main_test_opened"));
    window.menuBar()->setActiveAction(window.mnuView->menuAction());
    runFor(300);
    saveScreen(QStringLiteral("menu_mnuView_test_opened"));
    window.mnuView->hide();
    window.menuBar()->setActiveAction(nullptr);
    window.mnuViewIPCFile->trigger();
    runFor(400);
    saveScreen(QStringLiteral("view_ipc_jedec_file"));
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    screenshots::folder() = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(screenshots::folder());
    QTemporaryDir root;
    qputenv("CYCLOMON_DATA_ROOT", root.path().toUtf8());
    qputenv("XDG_DATA_HOME", (root.path() + QStringLiteral("/xdg")).toUtf8());
    qputenv("CYCLOMON_APP_DIR", CYCLOMON_BIN_DIR);
    auto &ctx = services::context();
    ctx.programName = QStringLiteral("Cyclomon");
    ctx.versionMajor = 1;
    ctx.versionMinor = 0;
    ctx.versionRevision = 0;

    // No serial ports; every reminder due; five recent tests; the USB link file of an earlier run.
    QByteArray ports = "[ComPorts]\r\n";
    for (int i = 1; i <= 16; ++i)
        ports += "COM" + QByteArray::number(i) + "=\r\n";
    write(root.filePath(QStringLiteral("ComPorts.ini")), ports);
    QByteArray ini = "[General]\r\nTips Status=True\r\nLast Tip=1\r\nBackup Status=True\r\n"
                     "Update Status=True\r\nAdobe Status=True\r\nSound Status=False\r\n";
    ini += "Backup Date=" + daysAgo(45).toLatin1() + "\r\n";
    ini += "Update Date=" + daysAgo(120).toLatin1() + "\r\n";
    ini += "Calibration Date=" + daysAgo(120).toLatin1() + "\r\n";
    const char *const tests[] = { "Board7_TC", "Connector_Mate", "Drop_Lot12", "BGA_1024",
        "Daisy_A3" };
    for (int i = 0; i < 5; ++i) {
        const QByteArray folder = root.path().toUtf8() + "/Data/" + tests[i];
        QDir().mkpath(QString::fromUtf8(folder));
        ini += "LastTest" + QByteArray::number(i) + "=" + folder + "/" + tests[i] + ".dst\r\n";
    }
    // The most recent one is the shipped demo test, never started.
    QFile::copy(QStringLiteral(CYCLOMON_BIN_DIR "/Demo/Demo.dst"),
        root.path() + QStringLiteral("/Data/Board7_TC/Board7_TC.dst"));
    write(root.filePath(QStringLiteral("Cyclomon.ini")), ini);
    write(root.filePath(QStringLiteral("$$USBLink.dat")), "[General]\r\nED1=COM5,256\r\nED2=COM6,256\r\n");

    commonui::InstallWidgetServices();
    StartupDialogs dialogs;
    QTimer::singleShot(1200, [] { saveScreen(QStringLiteral("splash")); });
    if (!modMain::Main())
        return 1;
    // The start-up dialogs come from the first activation; once none has shown for a while the
    // main window is looked at and the program ends.
    QTimer done;
    done.setInterval(100);
    QObject::connect(&done, &QTimer::timeout, [&] {
        if (dialogs.seen.isEmpty() || dialogs.quietTicks < 30)
            return;
        done.stop();
        dialogs.stop();
        std::printf("start-up dialogs in order: %s\n", qPrintable(dialogs.seen.join(QStringLiteral(", "))));
        lookAtTheMainWindow();
        std::fflush(stdout);
        // Ends here, without the close path and its quit question.
        QApplication::exit(0);
    });
    done.start();
    const int result = app.exec();
    modMain::ReleaseInstance();
    return result;
}
