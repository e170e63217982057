// The main window's load, activation, keys, title and the way out of the program.
#include "frmSchmoo.h"

#include "modUI.h"

#include "modIO.h"
#include "modMain.h"
#include "modTest.h"

#include "Services.h"
#include "modRegistry.h"
#include "modStartupChecks.h"
#include "modUtils.h"
#include "grid/widgets/SSDBGrid.h"
#include "registry/Registry.h"
#include "ui/DebugWindowService.h"
#include "ui/Lamp.h"
#include "ui/WidgetServices.h"
#include "ui/frmDebug.h"
#include "ui/VbColor.h"
#include "vb.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

namespace {

constexpr uint32_t vbLightYellow = 0xC0FFFF;
constexpr int twipsPerPixel = 15;

QLabel *fieldLabel(QWidget *parent, const QString &name, const QString &toolTip)
{
    auto *field = new QLabel(parent);
    field->setObjectName(name);
    field->setToolTip(toolTip);
    field->setFrameShape(QFrame::Panel);
    field->setFrameShadow(QFrame::Sunken);
    field->setMinimumWidth(130);
    field->setTextFormat(Qt::PlainText);
    commonui::SetBackColor(field, vbLightYellow);
    return field;
}

QLabel *captionLabel(QWidget *parent, const QString &name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

} // namespace

frmSchmoo::frmSchmoo()
    : m_clock(new QTimer(this))
{
    setObjectName(QStringLiteral("frmSchmoo"));
    QFont font(QStringLiteral("Arial"), 9);
    font.setStyleHint(QFont::SansSerif);
    setFont(font);
    BuildMenus();
    BuildControls();
    ConnectLaunchers();
    Form_Load();
}

// Lays out the setup fields, the test status fields, the start/stop button with the indicators,
// the event grid and the status bar.
void frmSchmoo::BuildControls()
{
    auto *central = new QWidget(this);
    setCentralWidget(central);
    auto *outer = new QVBoxLayout(central);
    outer->setContentsMargins(8, 6, 8, 4);
    outer->setSpacing(6);
    auto *top = new QHBoxLayout;
    outer->addLayout(top);

    const QStringList setupCaptions { QStringLiteral("Starting Date"),
        QStringLiteral("Cycle Duration"), QStringLiteral("Poll Rate"), QStringLiteral("Test Name") };
    const QStringList setupHints { QStringLiteral("Test Starting Date"),
        QStringLiteral("Test Cycle Duration (Seconds)"),
        QStringLiteral("Test Poll Rate (Polls/Cycle)"), QStringLiteral("Test Name") };
    auto *setupBox = new QGroupBox(QStringLiteral("Test Setup"), central);
    auto *setupGrid = new QGridLayout(setupBox);
    for (int i = 0; i < 4; ++i) {
        LabelSetupParams[i]
            = captionLabel(setupBox, QStringLiteral("LabelSetupParams_%1").arg(i), setupCaptions[i]);
        LabelFldSetupParams[i] = fieldLabel(
            setupBox, QStringLiteral("LabelFldSetupParams_%1").arg(i), setupHints[i]);
        setupGrid->addWidget(LabelSetupParams[i], i, 0);
        setupGrid->addWidget(LabelFldSetupParams[i], i, 1);
    }
    LabelFldSetupParams[3]->setMinimumWidth(170);
    top->addWidget(setupBox, 3);

    const QStringList statusCaptions { QStringLiteral("Elapsed Hours"),
        QStringLiteral("Elapsed Cycles"), QStringLiteral("Next Poll"),
        QStringLiteral("Temp. (\u00BAC)"), QStringLiteral("Temp. Cycles") };
    const QStringList statusHints { QStringLiteral("Elapsed Time Since Test Start"),
        QStringLiteral("Number of Elapsed Data Cycles Since Test Start"),
        QStringLiteral("Number of Next Poll"),
        QStringLiteral("Current Reading from Temperature Module"),
        QStringLiteral("Number of Elapsed Temperature Cycles Since Test Start") };
    auto *statusBox = new QGroupBox(QStringLiteral("Test Status"), central);
    auto *statusGrid = new QGridLayout(statusBox);
    statusGrid->setVerticalSpacing(3);
    for (int i = 0; i < 5; ++i) {
        LabelTestStatus[i]
            = captionLabel(statusBox, QStringLiteral("LabelTestStatus_%1").arg(i), statusCaptions[i]);
        LabelFldTestStatus[i] = fieldLabel(
            statusBox, QStringLiteral("LabelFldTestStatus_%1").arg(i), statusHints[i]);
        LabelFldTestStatus[i]->setMinimumWidth(100);
        statusGrid->addWidget(LabelTestStatus[i], i, 0);
        statusGrid->addWidget(LabelFldTestStatus[i], i, 1);
    }
    top->addWidget(statusBox, 2);

    auto *side = new QVBoxLayout;
    top->addLayout(side, 1);
    cmdBtnStartStop = new QPushButton(QStringLiteral("Start Test"), central);
    cmdBtnStartStop->setObjectName(QStringLiteral("cmdBtnStartStop"));
    cmdBtnStartStop->setToolTip(QStringLiteral("Press this button to start the test."));
    cmdBtnStartStop->setMinimumHeight(40);
    QFont bold = cmdBtnStartStop->font();
    bold.setBold(true);
    cmdBtnStartStop->setFont(bold);
    side->addWidget(cmdBtnStartStop);
    btnHelp = new QPushButton(QStringLiteral("Help"), central);
    btnHelp->setObjectName(QStringLiteral("btnHelp"));
    btnHelp->setToolTip(QStringLiteral("Press for Help"));
    side->addWidget(btnHelp);
    const auto lampRow = [&](Lamp *&lamp, QLabel *&label, const QString &lampName,
                             const QString &labelName, const QString &text) {
        auto *row = new QHBoxLayout;
        lamp = new Lamp(central);
        lamp->setObjectName(lampName);
        label = new QLabel(text, central);
        label->setObjectName(labelName);
        row->addWidget(lamp);
        row->addWidget(label, 1);
        side->addLayout(row);
    };
    lampRow(PictureIPCStatus, LabelIPCLimitStatus, QStringLiteral("PictureIPCStatus"),
        QStringLiteral("LabelIPCLimitStatus"), QStringLiteral("IPC-785 Criteria"));
    lampRow(PictureCalibrationStatus, LabelCalibrationStatus,
        QStringLiteral("PictureCalibrationStatus"), QStringLiteral("LabelCalibrationStatus"),
        QStringLiteral("Inst. Calibration"));
    auto *dropsRow = new QHBoxLayout;
    LabelDrops = new QLabel(QStringLiteral("Drops Remaining:"), central);
    LabelDrops->setObjectName(QStringLiteral("LabelDrops"));
    LabelDrops->setStyleSheet(QStringLiteral("color: red;"));
    TextDrops = new QLineEdit(central);
    TextDrops->setObjectName(QStringLiteral("TextDrops"));
    TextDrops->setReadOnly(true);
    TextDrops->setMaximumWidth(60);
    dropsRow->addWidget(LabelDrops);
    dropsRow->addWidget(TextDrops);
    side->addLayout(dropsRow);
    LabelDrops->hide();
    TextDrops->hide();
    lblDebug = new QLabel(QStringLiteral(" Debug mode"), central);
    lblDebug->setObjectName(QStringLiteral("lblDebug"));
    lblDebug->setStyleSheet(QStringLiteral("color: red;"));
    lblDebug->hide();
    side->addWidget(lblDebug);
    side->addStretch(1);

    auto *gridRow = new QHBoxLayout;
    outer->addLayout(gridRow, 1);
    SSDBGridSchmoo = new platform::SSDBGrid(central);
    SSDBGridSchmoo->setObjectName(QStringLiteral("SSDBGridSchmoo"));
    SSDBGridSchmoo->setCaption(QStringLiteral("Schmoo Plot"));
    SSDBGridSchmoo->setFieldSeparator(QLatin1Char('!'));
    QFont fixed(QStringLiteral("Courier New"), 10);
    fixed.setStyleHint(QFont::TypeWriter);
    SSDBGridSchmoo->table()->setFont(fixed);
    SSDBGridSchmoo->setCols(9);
    SSDBGridSchmoo->setVisibleRows(8);
    gridRow->addWidget(SSDBGridSchmoo, 1);
    auto *scroll = new QVBoxLayout;
    cmdBtnSchmooUp = new QPushButton(QStringLiteral("\u25B2"), central);
    cmdBtnSchmooUp->setObjectName(QStringLiteral("cmdBtnSchmooUp"));
    cmdBtnSchmooUp->setToolTip(QStringLiteral("Scroll Schmoo Plot Up"));
    cmdBtnSchmooDown = new QPushButton(QStringLiteral("\u25BC"), central);
    cmdBtnSchmooDown->setObjectName(QStringLiteral("cmdBtnSchmooDown"));
    cmdBtnSchmooDown->setToolTip(QStringLiteral("Scroll Schmoo Plot Down"));
    for (QPushButton *button : { cmdBtnSchmooUp, cmdBtnSchmooDown }) {
        button->setFixedWidth(28);
        button->setFocusPolicy(Qt::NoFocus);
        button->hide();
    }
    scroll->addStretch(1);
    scroll->addWidget(cmdBtnSchmooUp);
    scroll->addWidget(cmdBtnSchmooDown);
    scroll->addStretch(1);
    gridRow->addLayout(scroll);

    auto *bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("StatusBar"));
    bar->setSizeGripEnabled(false);
    setStatusBar(bar);
    const QStringList panelHints { QString(), QStringLiteral("Current Date"),
        QStringLiteral("Time of Day") };
    for (int i = 0; i < 3; ++i) {
        StatusBarPanel[i] = new QLabel(bar);
        StatusBarPanel[i]->setObjectName(QStringLiteral("StatusBarPanel_%1").arg(i + 1));
        StatusBarPanel[i]->setToolTip(panelHints[i]);
        StatusBarPanel[i]->setFrameShape(QFrame::Panel);
        StatusBarPanel[i]->setFrameShadow(QFrame::Sunken);
        StatusBarPanel[i]->setTextFormat(Qt::PlainText);
        bar->addWidget(StatusBarPanel[i]);
    }
    StatusBarPanel[1]->setAlignment(Qt::AlignCenter);
    StatusBarPanel[2]->setAlignment(Qt::AlignCenter);
    connect(m_clock, &QTimer::timeout, this, &frmSchmoo::UpdateClockPanels);
    m_clock->start(1000);
    UpdateClockPanels();

    connect(cmdBtnStartStop, &QPushButton::clicked, this, &frmSchmoo::cmdBtnStartStop_Click);
    connect(cmdBtnSchmooUp, &QPushButton::clicked, this, &frmSchmoo::cmdBtnSchmooUp_Click);
    connect(cmdBtnSchmooDown, &QPushButton::clicked, this, &frmSchmoo::cmdBtnSchmooDown_Click);
    connect(SSDBGridSchmoo, &platform::SSDBGrid::WheelScrolled, this, &frmSchmoo::SchmooWheel);
}

// Loads the window: key preview, the start-up sound, the status bar, the title, the height,
// state 0, the recent tests and the position (0 centres it on the screen).
void frmSchmoo::Form_Load()
{
    qApp->installEventFilter(this);
    modUtils::PlayTurnOn();
    resize(12000 / twipsPerPixel, 6300 / twipsPerPixel);
    LayoutStatusBar();
    setTitle(QString());
    EnableDisableItems(0);
    UpdateMenu();
    using modMain::giMainLeft;
    using modMain::giMainTop;
    const int32_t heightTwips = frameGeometry().height() * twipsPerPixel;
    const int32_t widthTwips = frameGeometry().width() * twipsPerPixel;
    if (giMainTop == 0)
        giMainTop = vb::CLng(modMain::glngScreenHeight / 2.0 - vb::CLng(heightTwips / 2.0));
    if (giMainLeft == 0)
        giMainLeft = vb::CLng(modMain::glngScreenWidth / 2.0 - vb::CLng(widthTwips / 2.0));
    move(giMainLeft / twipsPerPixel, giMainTop / twipsPerPixel);
    PictureIPCStatus->setBackColor(commonui::vbButtonFace);
    modMain::gbPDFReaderPresent = PDFReaderInstalled();
    mbFirstActivation = true;
}

frmSchmoo::~frmSchmoo()
{
    // A query still under way ends with the window, and its answer no longer comes here.
    if (m_pdfProbe) {
        m_pdfProbe->disconnect();
        delete m_pdfProbe;
    }
}

// Whether a PDF reader is installed: asking the desktop may take seconds.
bool frmSchmoo::PDFReaderInstalled()
{
    return modRegistry::KeyExists(
               modRegistry::HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Adobe\\Adobe Acrobat"))
        || modRegistry::KeyExists(
            modRegistry::HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Adobe\\Acrobat Reader"));
}

// Asks again without waiting, so an activation never holds up the main-loop timer of a running
// test; the flag keeps its last answer until the new one comes.
void frmSchmoo::RefreshPDFReaderPresent()
{
    if (m_pdfProbe)
        return;
    m_pdfProbe = platform::registry::askPdfReaderPresent(this, [this](bool present) {
        modMain::gbPDFReaderPresent = present;
        m_pdfProbe = nullptr;
    });
}

// Panel 1 takes 70 % of the width, the date and time panels 15 % each, of the width the window
// loads with; a window made wider or narrower later keeps them.
void frmSchmoo::LayoutStatusBar()
{
    // Less the status bar's margins and the gaps between the panels, so the last one keeps its
    // right edge inside the window.
    const int w = width();
    StatusBarPanel[0]->setFixedWidth(static_cast<int>(w * 0.7) - 8);
    StatusBarPanel[1]->setFixedWidth(static_cast<int>(w * 0.15) - 8);
    StatusBarPanel[2]->setFixedWidth(static_cast<int>(w * 0.15) - 8);
}

void frmSchmoo::UpdateClockPanels()
{
    const double now = vb::Now();
    StatusBarPanel[1]->setText(vb::ShortDate(now));
    StatusBarPanel[2]->setText(vb::LongTime(now));
}

void frmSchmoo::SetStatusText(const QString &text)
{
    StatusBarPanel[0]->setText(text);
    StatusBarPanel[0]->repaint();
}

void frmSchmoo::setTitle(const QString &strText) { modUI::SetFormTitle(*this, strText); }

void frmSchmoo::GetFormCoordinates(int32_t &top, int32_t &left)
{
    left = frameGeometry().x() * twipsPerPixel;
    top = frameGeometry().y() * twipsPerPixel;
}

void frmSchmoo::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // The first activation's checks start from a queued call: without a window manager the
    // window may never be activated.
    if (mbFirstActivation)
        QTimer::singleShot(0, this, &frmSchmoo::Form_Activate);
}

void frmSchmoo::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
}

// Every activation: the calibration indicator, the PDF reader test (in the background), the Virtual Front Panel
// item while no test runs, the start-up checks once (never after a test from the command line)
// and the check marks of the switches.
void frmSchmoo::Form_Activate()
{
    using namespace modMain;
    giDaysSinceCalibration = modUtils::DaysSince(gsCalibrationDate);
    const int offset = gbExtendedCalibration ? 365 : 0;
    uint32_t colour = 0x00FF00; // green
    if (giDaysSinceCalibration >= offset + 365)
        colour = 0x0000FF; // red: due
    else if (giDaysSinceCalibration >= offset + 330)
        colour = 0x00FFFF; // yellow: due within 35 days
    PictureCalibrationStatus->setBackColor(colour);
    RefreshPDFReaderPresent();
    if (msTestState == QLatin1String("no setup file loaded")
        || msTestState == QLatin1String("stopped"))
        mnuUtilsVirtualFrontPanel->setEnabled(true);
    if (mbFirstActivation && !gbOpenedFromCommandLine) {
        mbFirstActivation = false;
        RunStartupChecks();
    }
    mnuUtilsBackupReminder->setChecked(gbBackupStatus);
    mnuHelpTips->setChecked(gbTipsStatus);
    mnuUtilsUpdateReminder->setChecked(gbUpdateStatus);
    mnuUtilsAdobeReminder->setChecked(gbAdobeStatus);
    mnuUtilsEnableSounds->setChecked(gbSoundStatus);
}

// The start-up checks of the first activation: the USB link question, then the maintenance
// checks (reminders, update folder, update installation, tip of the day). An update whose
// installer has started ends the program at once.
void frmSchmoo::RunStartupChecks()
{
    if (modUtils::IsFile(modMain::gsSettingsDir + modMain::gsUSBLinkFile))
        modUI::ShowFormModal(QStringLiteral("frmSystemUSBLink"));
    if (modStartupChecks::RunStartupChecks(this) == modStartupChecks::Outcome::EndForInstaller) {
        mbExited = true;
        modUI::UnloadAll();
        QCoreApplication::quit();
    }
}

bool frmSchmoo::eventFilter(QObject *watched, QEvent *event)
{
    // A key travels up from the focused control; the window takes it once, at its first stop.
    if (event->type() == QEvent::KeyRelease && watched->isWidgetType()
        && static_cast<QWidget *>(watched)->window() == this) {
        QWidget *first = QApplication::focusWidget();
        if (!first || first->window() != this)
            first = this;
        auto *key = static_cast<QKeyEvent *>(event);
        if (watched == first && !key->isAutoRepeat())
            Form_KeyUp(key->key(), key->modifiers());
    }
    return QMainWindow::eventFilter(watched, event);
}

// The window's keys; the modifier must be exactly the one given.
void frmSchmoo::Form_KeyUp(int keyCode, Qt::KeyboardModifiers shift)
{
    shift &= Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    if (keyCode == Qt::Key_F5 && shift == Qt::AltModifier) {
        if (msTestState == QLatin1String("testing"))
            EndTest();
    } else if (keyCode == Qt::Key_F10 && shift == Qt::AltModifier) {
        mbDebugMode = !mbDebugMode;
        lblDebug->setVisible(mbDebugMode);
        modTest::SetDebugOutput(mbDebugMode);
    } else if (keyCode == Qt::Key_PageUp) {
        ScrollSchmoo(true);
    } else if (keyCode == Qt::Key_PageDown) {
        ScrollSchmoo(false);
    } else if (keyCode == Qt::Key_Home && shift == Qt::ControlModifier) {
        if (msTestState == QLatin1String("testing") || msTestState == QLatin1String("stopping"))
            modTest::StopTest();
    }
}

// Ends the program's work: refused while a test starts or runs, else after the quit question
// the settings are written, the ports closed and the windows unloaded.
void frmSchmoo::ExitApp(bool &bCancelExit)
{
    bCancelExit = false;
    // A start in progress counts as running: its waits yield, and tearing the windows down under
    // it would leave it working on unloaded windows.
    const bool running = modTest::IsTestRunning() || msTestState == QLatin1String("starting")
        || msTestState == QLatin1String("testing") || msTestState == QLatin1String("stopping");
    if (running) {
        QWidget titled;
        modUI::SetFormTitle(titled, QString());
        services::MsgBox(QStringLiteral("Stop the test in progress before quitting Cyclomon."),
            services::MsgButtons::OK, services::MsgIcon::None, titled.windowTitle());
        bCancelExit = true;
        return;
    }
    if (!modUI::ConfirmQuit()) {
        bCancelExit = true;
        return;
    }
    SaveAndUnload();
}

// The settings written, the ports closed and the windows unloaded.
void frmSchmoo::SaveAndUnload()
{
    modIO::WriteCyclomonIni();
    int16_t port = 1;
    modIO::CloseComPort(port);
    port = 2;
    modIO::CloseComPort(port);
    mbExited = true;
    modUI::UnloadAll();
}

// The Exit command's end: the process ends at once, a visible debug window included.
void frmSchmoo::EndProcess()
{
    if (DebugWindowService *debug = commonui::debugWindow(); debug && debug->window())
        debug->window()->close();
    QCoreApplication::quit();
}

void frmSchmoo::ExitOnRequest()
{
    if (modTest::IsTestRunning())
        modTest::EndForShutdown();
    SaveAndUnload();
    EndProcess();
}

// The close box asks as Exit does; a refused exit keeps the window open.
void frmSchmoo::closeEvent(QCloseEvent *event)
{
    if (!mbExited) {
        bool cancel = false;
        ExitApp(cancel);
        if (cancel) {
            event->ignore();
            return;
        }
    }
    event->accept();
}

void frmSchmoo::mnuTestExit_Click()
{
    bool cancel = false;
    ExitApp(cancel);
    if (!cancel)
        EndProcess();
}
