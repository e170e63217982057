#include "frmSetup.h"

#include "DialogControls.h"
#include "SetupForms.h"
#include "SetupRules.h"
#include "frmNewTestSelection.h"
#include "modUI.h"

#include "modIO.h"
#include "modMain.h"

#include "Services.h"
#include "VbError.h"
#include "modUtils.h"
#include "vb.h"

#include "ui/VbColor.h"
#include "updown/widgets/UpDown.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

const QString kNoPort = QStringLiteral("--");

QLabel *label(QWidget *parent, const QString &name, const QString &caption)
{
    auto *l = new QLabel(caption, parent);
    l->setObjectName(name);
    return l;
}

QLineEdit *box(QWidget *parent, const QString &name, const QString &text, const QString &tip,
    bool readOnly, int width)
{
    auto *b = new QLineEdit(text, parent);
    b->setObjectName(name);
    b->setToolTip(tip);
    b->setReadOnly(readOnly);
    b->setFixedWidth(width);
    return b;
}

QCheckBox *check(QWidget *parent, const QString &name, const QString &caption, const QString &tip)
{
    auto *c = new QCheckBox(caption, parent);
    c->setObjectName(name);
    c->setToolTip(tip);
    return c;
}

// A masked edit box of that many digits, blanks allowed as the prompt character.
QLineEdit *digitsBox(QWidget *parent, const QString &name, const QString &tip, int digits)
{
    QLineEdit *b = box(parent, name, QString(), tip, false, 56);
    b->setMaxLength(digits);
    b->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9 ]{0,%1}").arg(digits)), b));
    return b;
}

UpDown *spin(QWidget *parent, const QString &name, QLineEdit *buddy, int32_t min, int32_t max,
    int32_t step)
{
    auto *u = new UpDown(parent);
    u->setObjectName(name);
    u->setMin(min);
    u->setMax(max);
    u->setIncrement(step);
    u->setBuddy(buddy);
    u->setFixedHeight(buddy->sizeHint().height());
    return u;
}

QHBoxLayout *row(std::initializer_list<QWidget *> widgets, bool stretch = true)
{
    auto *r = new QHBoxLayout;
    r->setSpacing(4);
    for (QWidget *w : widgets)
        r->addWidget(w);
    if (stretch)
        r->addStretch(1);
    return r;
}

// The number at the start of a box's text, as a 16-bit whole number rounded halves to even.
int16_t numberOf(const QString &text) { return vb::CInt(vb::Val(text)); }

// The number of a box for a rule that runs while the setup is edited: a number that no 16-bit
// field holds gives 0, so the rule writes no period from it, and Accept refuses it.
int16_t ruleNumberOf(const QString &text)
{
    try {
        return numberOf(text);
    } catch (const VbError &) {
        return 0;
    }
}

// A text the platform takes as a number: digits with an optional sign and point, blanks around.
bool isNumeric(const QString &text)
{
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

} // namespace

frmSetup::frmSetup(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSetup"));
    setWindowFlags(windowFlags() & ~Qt::WindowMinMaxButtonsHint & ~Qt::WindowContextHelpButtonHint);
    // The design-time values are set while the controls are built: no rule runs for them.
    mbLoading = true;
    BuildControls();
    mbLoading = false;
}

void frmSetup::BuildControls()
{
    lblTestName = label(this, QStringLiteral("lblTestName"), QStringLiteral("Test Name:"));
    QFont bold = lblTestName->font();
    bold.setBold(true);
    lblTestName->setFont(bold);
    // The test name is the operator's text, never markup.
    lblTestName->setTextFormat(Qt::PlainText);

    // Test Setup
    FrameTestSetup = new QGroupBox(QStringLiteral("Test Setup"), this);
    FrameTestSetup->setObjectName(QStringLiteral("FrameTestSetup"));
    lblCyclePeriod = label(FrameTestSetup, QStringLiteral("lblCyclePeriod"),
        QStringLiteral("Data Cycle Period (even number):"));
    MaskEdBoxCyclePeriod = digitsBox(FrameTestSetup, QStringLiteral("MaskEdBoxCyclePeriod"),
        QStringLiteral("Set Cycle Period"), 4);
    Label2 = label(FrameTestSetup, QStringLiteral("Label2"), QStringLiteral("sec/data cycle"));
    lblPollPeriod = label(FrameTestSetup, QStringLiteral("lblPollPeriod"),
        QStringLiteral("Poll Period (polls/cycle: even number):"));
    MaskEdBoxPollPeriod = digitsBox(FrameTestSetup, QStringLiteral("MaskEdBoxPollPeriod"),
        QStringLiteral("Set Poll Period"), 3);
    Label3 = label(FrameTestSetup, QStringLiteral("Label3"), QStringLiteral("sec/poll"));
    lblNumChanns = label(FrameTestSetup, QStringLiteral("lblNumChanns"),
        QStringLiteral("Event Detector Channels:"));
    txtNumChsFld = box(FrameTestSetup, QStringLiteral("txtNumChsFld"), QStringLiteral("1024"),
        QStringLiteral("Set Number of Event Detector channels"), true, 56);
    UpDownNumChs = spin(FrameTestSetup, QStringLiteral("UpDownNumChs"), txtNumChsFld, 32, 1024, 32);
    Label4 = label(FrameTestSetup, QStringLiteral("Label4"), QStringLiteral("channels"));
    ChkCycleFile = check(FrameTestSetup, QStringLiteral("ChkCycleFile"),
        QStringLiteral("Cycle File Writing Interval"), QStringLiteral("Enable/disable Digital Filter"));
    TxtBoxCycleFile = box(FrameTestSetup, QStringLiteral("TxtBoxCycleFile"), QStringLiteral("1"),
        QStringLiteral("Set Maximum Occurence Limit"), true, 40);
    UpDownCycleFile = spin(FrameTestSetup, QStringLiteral("UpDownCycleFile"), TxtBoxCycleFile, 1, 100, 1);
    UpDownCycleFile->setValue(1);
    Label8 = label(FrameTestSetup, QStringLiteral("Label8"), QStringLiteral("cycle interval"));
    auto *setupGrid = new QGridLayout(FrameTestSetup);
    setupGrid->addWidget(lblCyclePeriod, 0, 0);
    setupGrid->addLayout(row({ MaskEdBoxCyclePeriod, Label2 }), 0, 1);
    setupGrid->addWidget(lblPollPeriod, 1, 0);
    setupGrid->addLayout(row({ MaskEdBoxPollPeriod, Label3 }), 1, 1);
    setupGrid->addWidget(lblNumChanns, 2, 0);
    setupGrid->addLayout(row({ txtNumChsFld, UpDownNumChs, Label4 }), 2, 1);
    setupGrid->addWidget(ChkCycleFile, 3, 0);
    setupGrid->addLayout(row({ TxtBoxCycleFile, UpDownCycleFile, Label8 }), 3, 1);

    // Event Detector Setup
    FrameEventDetector = new QGroupBox(QStringLiteral("Event Detector Setup"), this);
    FrameEventDetector->setObjectName(QStringLiteral("FrameEventDetector"));
    lblDataCommPort = label(FrameEventDetector, QStringLiteral("lblDataCommPort"),
        QStringLiteral("Event Detector COM Port Number:"));
    TextBoxEDComPort = box(FrameEventDetector, QStringLiteral("TextBoxEDComPort"), kNoPort,
        QStringLiteral("Event Detector COM Port"), false, 40);
    CmdBtnFindED = dialogcontrols::Button(FrameEventDetector, QStringLiteral("CmdBtnFindED"),
        QStringLiteral("Find Event Detector"), QStringLiteral("Click to Find Event Detector COM Port!"));
    chkDigitalFilter = check(FrameEventDetector, QStringLiteral("chkDigitalFilter"),
        QStringLiteral("Digital Noise Filter Enabled"), QStringLiteral("Enable/disable Digital Filter"));
    chkDemoMode = check(FrameEventDetector, QStringLiteral("chkDemoMode"),
        QStringLiteral("Demo Mode Enabled (for instruction only)"), QStringLiteral("Enable/disable Demo Mode"));
    LabelUSBLink = label(FrameEventDetector, QStringLiteral("LabelUSBLink"), QStringLiteral("USB Linking Enabled"));
    LabelUSBLink->setStyleSheet(QStringLiteral("color: #FF0000"));
    LabelUSBLink->hide();
    auto *edLayout = new QVBoxLayout(FrameEventDetector);
    edLayout->addLayout(row({ lblDataCommPort, TextBoxEDComPort, CmdBtnFindED }));
    edLayout->addWidget(chkDigitalFilter);
    edLayout->addLayout(row({ chkDemoMode, LabelUSBLink }));

    // Failure Criteria Specification
    FrameFailureCriteria = new QGroupBox(QStringLiteral("Failure Criteria Specification"), this);
    FrameFailureCriteria->setObjectName(QStringLiteral("FrameFailureCriteria"));
    const QString criteria[2] = { QStringLiteral("IPC-785 (Cyclic)"), QStringLiteral("JESD-22-B111 (Drop Testing)") };
    auto *fcLayout = new QHBoxLayout(FrameFailureCriteria);
    for (int i = 0; i < 2; ++i) {
        OptionFailureCriteria[i] = new QRadioButton(criteria[i], FrameFailureCriteria);
        OptionFailureCriteria[i]->setObjectName(QStringLiteral("OptionFailureCriteria_%1").arg(i));
        fcLayout->addWidget(OptionFailureCriteria[i]);
        connect(OptionFailureCriteria[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                OptionFailureCriteria_Click(i);
        });
    }
    OptionFailureCriteria[0]->setChecked(true);

    // Temperature Module Setup
    FrameTempModule = new QGroupBox(QStringLiteral("Temperature Module Setup"), this);
    FrameTempModule->setObjectName(QStringLiteral("FrameTempModule"));
    CheckTempModule = check(FrameTempModule, QStringLiteral("CheckTempModule"),
        QStringLiteral("Enable Korrex Temperature or Temp. / Actuator Module"),
        QStringLiteral("Enable/disable Temperature Module"));
    const QString modes[3] = { QStringLiteral("Temperature Cycle Counting"),
        QStringLiteral("Mechanical Cycle Counting"), QStringLiteral("Actuator Output Only") };
    auto *modeRow = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        OptTempActType[i] = new QRadioButton(modes[i], FrameTempModule);
        OptTempActType[i]->setObjectName(QStringLiteral("OptTempActType_%1").arg(i));
        modeRow->addWidget(OptTempActType[i]);
        connect(OptTempActType[i], &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                OptTempActType_Click();
        });
    }
    OptTempActType[0]->setChecked(true);
    lblTempPort = label(FrameTempModule, QStringLiteral("lblTempPort"),
        QStringLiteral("Temperature Module COM Port Number:"));
    TextBoxTempComPort = box(FrameTempModule, QStringLiteral("TextBoxTempComPort"), kNoPort,
        QStringLiteral("Temp. Module COM Port"), false, 40);
    CmdBtnFindTempMod = dialogcontrols::Button(FrameTempModule, QStringLiteral("CmdBtnFindTempMod"),
        QStringLiteral("Find Temp. Module"), QStringLiteral("Click to Find Temp. Mod COM Port!"));
    lblMinHotTemp = label(FrameTempModule, QStringLiteral("lblMinHotTemp"), QStringLiteral("Hot Temp.:"));
    lblMaxColdTemp = label(FrameTempModule, QStringLiteral("lblMaxColdTemp"), QStringLiteral("Cold Temp.:"));
    txtHotTemp = box(FrameTempModule, QStringLiteral("txtHotTemp"), QStringLiteral("100"),
        QStringLiteral("Set lower limit for hot temperatures"), true, 48);
    UpDownHotTemp = spin(FrameTempModule, QStringLiteral("UpDownHotTemp"), txtHotTemp, -200, 200, 10);
    txtColdTemp = box(FrameTempModule, QStringLiteral("txtColdTemp"), QStringLiteral("-40"),
        QStringLiteral("Set upper limit for cold temperatures"), true, 48);
    UpDownColdTemp = spin(FrameTempModule, QStringLiteral("UpDownColdTemp"), txtColdTemp, -200, 200, 10);
    for (int i = 0; i < 2; ++i)
        lblDegreeC[i] = label(FrameTempModule, QStringLiteral("lblDegreeC_%1").arg(i), QStringLiteral("\u00BAC"));
    ChkSingleEventPerCycle = check(FrameTempModule, QStringLiteral("ChkSingleEventPerCycle"),
        QStringLiteral("Only Single Events/Cycle"), QStringLiteral("Enable/disable Temperature Module"));
    CheckTestTerminate = check(FrameTempModule, QStringLiteral("CheckTestTerminate"),
        QStringLiteral("Terminate Test @ "), QStringLiteral("Enable/disable Terminate Test Mode"));
    TextTerminateEvents = box(FrameTempModule, QStringLiteral("TextTerminateEvents"), QStringLiteral("1"),
        QStringLiteral("Set number of Terminate Events "), true, 32);
    UpDownTerminateEvents = spin(FrameTempModule, QStringLiteral("UpDownTerminateEvents"), TextTerminateEvents, 1, 15, 1);
    lblEvents = label(FrameTempModule, QStringLiteral("lblEvents"), QStringLiteral("Events on"));
    TextTerminateChannels = box(FrameTempModule, QStringLiteral("TextTerminateChannels"), QStringLiteral("1"),
        QStringLiteral("Set number of Terminate Events "), true, 32);
    UpDownTerminateChannels = spin(FrameTempModule, QStringLiteral("UpDownTerminateChannels"), TextTerminateChannels, 1, 10, 1);
    lblChannels = label(FrameTempModule, QStringLiteral("lblChannels"), QStringLiteral("Channels"));
    auto *tmLayout = new QVBoxLayout(FrameTempModule);
    tmLayout->addWidget(CheckTempModule);
    tmLayout->addLayout(modeRow);
    tmLayout->addLayout(row({ lblTempPort, TextBoxTempComPort, CmdBtnFindTempMod }));
    tmLayout->addLayout(row({ lblMinHotTemp, txtHotTemp, UpDownHotTemp, lblDegreeC[0], lblMaxColdTemp,
        txtColdTemp, UpDownColdTemp, lblDegreeC[1] }));
    tmLayout->addWidget(ChkSingleEventPerCycle);
    tmLayout->addLayout(row({ CheckTestTerminate, TextTerminateEvents, UpDownTerminateEvents, lblEvents,
        TextTerminateChannels, UpDownTerminateChannels, lblChannels }));

    // Shock Testing Setup
    FrameShockTest = new QGroupBox(QStringLiteral("Shock Testing Setup"), this);
    FrameShockTest->setObjectName(QStringLiteral("FrameShockTest"));
    CheckShockTest = check(FrameShockTest, QStringLiteral("CheckShockTest"),
        QStringLiteral("Enable Lansmount Shock Testing"), QStringLiteral("Enable/disable Shock Testing"));
    LabelShockTablePort = label(FrameShockTest, QStringLiteral("LabelShockTablePort"),
        QStringLiteral("Lansmount Shock Table COM Port Number:"));
    cmbBoxShockComPort = new QComboBox(FrameShockTest);
    cmbBoxShockComPort->setObjectName(QStringLiteral("cmbBoxShockComPort"));
    cmbBoxShockComPort->setToolTip(QStringLiteral("Set Shock Table COM port"));
    lblNumberDrops = label(FrameShockTest, QStringLiteral("lblNumberDrops"), QStringLiteral("Number of Drops Desired:"));
    txtNumberDropsFld = box(FrameShockTest, QStringLiteral("txtNumberDropsFld"), QStringLiteral("300"),
        QStringLiteral("Set Number of Shock Drops"), false, 48);
    UpDownNumberDrops = spin(FrameShockTest, QStringLiteral("UpDownNumberDrops"), txtNumberDropsFld, 1, 300, 1);
    lblRecordDuration = label(FrameShockTest, QStringLiteral("lblRecordDuration"),
        QStringLiteral("Polling Duration After Drop:"));
    txtRecordLengthFld = box(FrameShockTest, QStringLiteral("txtRecordLengthFld"), QStringLiteral("8"),
        QStringLiteral("Set Polling Duration After Drop"), false, 48);
    UpDownRecordLength = spin(FrameShockTest, QStringLiteral("UpDownRecordLength"), txtRecordLengthFld, 8, 20, 4);
    UpDownRecordLength->setValue(8);
    UpDownNumberDrops->setValue(300);
    Label1 = label(FrameShockTest, QStringLiteral("Label1"), QStringLiteral("sec"));
    auto *stGrid = new QGridLayout(FrameShockTest);
    stGrid->addWidget(CheckShockTest, 0, 0, 1, 2);
    stGrid->addWidget(LabelShockTablePort, 1, 0);
    stGrid->addLayout(row({ cmbBoxShockComPort }), 1, 1);
    stGrid->addWidget(lblNumberDrops, 2, 0);
    stGrid->addLayout(row({ txtNumberDropsFld, UpDownNumberDrops }), 2, 1);
    stGrid->addWidget(lblRecordDuration, 3, 0);
    stGrid->addLayout(row({ txtRecordLengthFld, UpDownRecordLength, Label1 }), 3, 1);

    for (QLineEdit *b : findChildren<QLineEdit *>())
        SetBoxColour(b, kBoxColour);
    SetBoxColour(TextBoxEDComPort, kNotVerified);
    SetBoxColour(TextBoxTempComPort, kNotVerified);

    // Buttons
    cmdBtnAcceptSetup = dialogcontrols::Button(this, QStringLiteral("cmdBtnAcceptSetup"),
        QStringLiteral("Accept Setup"), QStringLiteral("Press to accept Setup info..."));
    cmdBtnAcceptSetup->setDefault(true);
    cmdBtnCancel = dialogcontrols::Button(this, QStringLiteral("cmdBtnCancel"), QStringLiteral("Cancel"),
        QStringLiteral("Press to cancel changes"));
    btnHelp = dialogcontrols::Button(this, QStringLiteral("btnHelp"), QStringLiteral("?"), QStringLiteral("Press for help"));
    CmdBtnSaveTemplate = dialogcontrols::Button(this, QStringLiteral("CmdBtnSaveTemplate"),
        QStringLiteral("Save as Template"), QStringLiteral("Press to Save Setup as template..."));
    Command1 = dialogcontrols::Button(this, QStringLiteral("Command1"), QStringLiteral("Recommendations"),
        QStringLiteral("Press for test configuration recommendations..."));

    auto *left = new QVBoxLayout;
    left->addWidget(FrameTestSetup);
    left->addWidget(FrameEventDetector);
    left->addWidget(FrameFailureCriteria);
    left->addStretch(1);
    auto *right = new QVBoxLayout;
    right->addWidget(FrameTempModule);
    right->addWidget(FrameShockTest);
    right->addStretch(1);
    auto *frames = new QHBoxLayout;
    frames->addLayout(left);
    frames->addLayout(right);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblTestName);
    layout->addLayout(frames);
    layout->addLayout(dialogcontrols::ButtonRow(
        { cmdBtnAcceptSetup, cmdBtnCancel, CmdBtnSaveTemplate, Command1, btnHelp }));

    connect(CheckTempModule, &QCheckBox::toggled, this, [this] { if (!mbLoading) CheckTempModule_Click(); });
    connect(CheckShockTest, &QCheckBox::toggled, this, [this] { if (!mbLoading) CheckShockTest_Click(); });
    connect(ChkCycleFile, &QCheckBox::toggled, this, [this] { if (!mbLoading) ChkCycleFile_Click(); });
    connect(UpDownRecordLength, &UpDown::Change, this, [this] { if (!mbLoading) UpDownRecordLength_Change(); });
    connect(cmdBtnAcceptSetup, &QPushButton::clicked, this, &frmSetup::cmdBtnAcceptSetup_Click);
    connect(cmdBtnCancel, &QPushButton::clicked, this, &frmSetup::cmdBtnCancel_Click);
    connect(CmdBtnFindED, &QPushButton::clicked, this, &frmSetup::CmdBtnFindED_Click);
    connect(CmdBtnFindTempMod, &QPushButton::clicked, this, &frmSetup::CmdBtnFindTempMod_Click);
    connect(CmdBtnSaveTemplate, &QPushButton::clicked, this, &frmSetup::CmdBtnSaveTemplate_Click);
    connect(Command1, &QPushButton::clicked, this, &frmSetup::Command1_Click);
    connect(btnHelp, &QPushButton::clicked, this, &frmSetup::btnHelp_Click);

    for (QLineEdit *b : { MaskEdBoxCyclePeriod, MaskEdBoxPollPeriod, txtNumChsFld, txtHotTemp, txtColdTemp })
        b->installEventFilter(this);
}

int32_t frmSetup::BoxColour(const QLineEdit *box)
{
    return static_cast<int32_t>(commonui::BackColor(box));
}

void frmSetup::SetBoxColour(QLineEdit *box, int32_t colour)
{
    commonui::SetBackColor(box, static_cast<uint32_t>(colour));
}

// A period field, the channel count and the temperatures select their whole text on entry; the
// arrow keys step the channel count.
bool frmSetup::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        if (auto *b = qobject_cast<QLineEdit *>(watched))
            QMetaObject::invokeMethod(b, &QLineEdit::selectAll, Qt::QueuedConnection);
    } else if (event->type() == QEvent::KeyPress && watched == txtNumChsFld
        && UpDownNumChs->isEnabled()) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            key == Qt::Key_Up ? UpDownNumChs->stepUp() : UpDownNumChs->stepDown();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmSetup::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Form_Activate();
}

void frmSetup::reject() { cmdBtnCancel_Click(); }

void frmSetup::oKCommportStatus(bool &bGood) { mbPortSearchFailed = !bGood; }

void frmSetup::SetTemplateName(QString &NewName) { msTemplateName = NewName; }

// The opening steps, at every showing.
void frmSetup::Form_Activate()
{
    using modMain::gTestSetup;
    modUI::SetFormTitle(*this, QStringLiteral("Setup Page"));
    mOpenedSetup = gTestSetup;
    mbTitleChanged = false;
    const setupforms::MainWindowCalls &main = setupforms::MainWindow();
    mOpenedCaption = main.caption ? main.caption() : QString();
    msTemplateName = setupforms::NewTestSelection().GetTemplateName();
    if (!modIO::gbComPortsFound)
        services::MsgBox(QStringLiteral("No Com ports detected on this computer.") + QLatin1Char('\r')
            + QStringLiteral("Only Demo Mode may be used."));
    for (QLineEdit *field : { MaskEdBoxPollPeriod, MaskEdBoxCyclePeriod })
        if (!isNumeric(field->text())) {
            QString zero = QStringLiteral("0");
            field->setText(modUtils::PadRight(field->maxLength(), zero));
        }
    modMain::glngLastMechCycle.ReDim(1, std::max<int>(1, gTestSetup.NumChannels));

    if (modUtils::IsFile(modMain::gsTestDir + QLatin1Char('/') + gTestSetup.TestName + QStringLiteral(".dst"))) {
        LoadSetupFile();
    } else if (!msTemplateName.isEmpty()) {
        modIO::okReadWriteSetupFile(true, true, msTemplateName);
        PutWidgetData();
    } else {
        gTestSetup.EventDetComPort = 0;
        gTestSetup.TempModComPort = 0;
        bool notFound = false;
        ShowEDComPortStatus(notFound);
        ShowTempModComPortStatus(notFound);
        mbLoading = true;
        OptTempActType[0]->setChecked(true);
        OptionFailureCriteria[0]->setChecked(true);
        mbLoading = false;
        gTestSetup.WireMapPath.clear();
        PutWidgetData();
    }

    chkDemoMode->setEnabled(!gTestSetup.NotEditable);
    const bool linked = modMain::gbUSBLinkMode;
    TextBoxEDComPort->setEnabled(!linked);
    CmdBtnFindED->setEnabled(!linked);
    LabelUSBLink->setVisible(linked);
    if (linked) {
        lblNumChanns->setText(QStringLiteral("USB LINKED Event Detector Channels:"));
        UpDownNumChs->setValue(modMain::giLinkedTotalChannels);
        txtNumChsFld->setText(vb::Str(modMain::giLinkedTotalChannels));
        txtNumChsFld->setEnabled(false);
        UpDownNumChs->setEnabled(false);
        Label4->setEnabled(false);
    } else {
        lblNumChanns->setText(QStringLiteral("Event Detector Channels:"));
    }
    bool withInterval = gTestSetup.CycleFileInterval > 0;
    EnableCycleFileFields(withInterval);
    lblTestName->setText(QStringLiteral("Test Name:   ") + gTestSetup.TestName);
}

void frmSetup::LoadSetupFile()
{
    modIO::okReadWriteSetupFile(true, true, QString());
    PutWidgetData();
}

bool frmSetup::IsComPortAvailable(int16_t port) const
{
    const auto &ports = modIO::giComPorts;
    return std::find(ports.begin(), ports.end(), port) != ports.end();
}

// Record to widgets. The change rules are held off while the widgets are filled, so that what
// shows is the record, not what a rule would make of it; the enabling rule runs at the end.
void frmSetup::PutWidgetData()
{
    tSetup &s = modMain::gTestSetup;
    mbLoading = true;
    try {
        SetPeriodFields(s.CyclePeriod, s.PollPeriod);
        if (s.CyclePeriod <= 0) {
            QString t = vb::CStr(s.CyclePeriod);
            MaskEdBoxCyclePeriod->setText(modUtils::PadRight(4, t));
        }
        if (s.PollPeriod <= 0) {
            QString t = vb::CStr(s.PollPeriod);
            MaskEdBoxPollPeriod->setText(modUtils::PadRight(3, t));
        }
        UpDownNumChs->setValue(s.NumChannels);
        txtHotTemp->setText(vb::Format(s.HotTemp, u"#"));
        txtColdTemp->setText(vb::Format(s.ColdTemp, u"#"));
        if (s.EventDetComPort != 0) {
            TextBoxEDComPort->setText(vb::CStr(s.EventDetComPort));
            SetBoxColour(TextBoxEDComPort, kNotVerified);
            CmdBtnFindED->setText(QStringLiteral("Verify Com Port"));
        }
        if (s.TempModComPort != 0) {
            TextBoxTempComPort->setText(vb::CStr(s.TempModComPort));
            SetBoxColour(TextBoxTempComPort, kNotVerified);
            CmdBtnFindTempMod->setText(QStringLiteral("Verify Com Port"));
        }
        const auto takePort = [this](QLineEdit *box, int16_t &field) {
            if (box->text() == kNoPort)
                field = 0;
            else if (const int16_t port = numberOf(box->text()); IsComPortAvailable(port))
                field = port;
        };
        takePort(TextBoxEDComPort, s.EventDetComPort);
        takePort(TextBoxTempComPort, s.TempModComPort);
        if (s.CycleFileInterval < 1) {
            ChkCycleFile->setChecked(false);
        } else {
            ChkCycleFile->setChecked(true);
            UpDownCycleFile->setValue(s.CycleFileInterval);
            TxtBoxCycleFile->setText(vb::CStr(s.CycleFileInterval));
        }
        chkDigitalFilter->setChecked(s.DigitalFilterEnabled);
        chkDemoMode->setChecked(s.DemoMode);

        QStringList notices;
        int criterion = setuprules::OptionIndexOfIPCType(s.IPCType);
        if (criterion < 0) {
            notices.append(setuprules::UnknownOptionMessage(
                QStringLiteral("IPCType"), s.IPCType, OptionFailureCriteria[0]->text()));
            criterion = 0;
        }
        OptionFailureCriteria[criterion]->setChecked(true);

        CheckShockTest->setChecked(s.ShockTestEnabled);
        cmbBoxShockComPort->clear();
        for (int16_t port : modIO::giComPorts)
            cmbBoxShockComPort->addItem(vb::CStr(port));
        const int shown = cmbBoxShockComPort->findText(vb::CStr(s.ShockComPort));
        cmbBoxShockComPort->setCurrentIndex(shown >= 0 ? shown : (cmbBoxShockComPort->count() > 0 ? 0 : -1));
        UpDownNumberDrops->setValue(s.NumberDrops);
        txtNumberDropsFld->setText(vb::CStr(s.NumberDrops));
        UpDownRecordLength->setValue(s.RecordLength);
        txtRecordLengthFld->setText(vb::CStr(s.RecordLength));

        int mode = s.UseTempMod == 0 ? -1 : setuprules::OptionIndexOfTempMod(s.UseTempMod);
        if (s.UseTempMod != 0 && mode < 0) {
            notices.append(setuprules::UnknownOptionMessage(
                QStringLiteral("UseTempMod"), s.UseTempMod, OptTempActType[0]->text()));
            mode = 0;
        }
        CheckTempModule->setChecked(mode >= 0);
        if (mode >= 0)
            OptTempActType[mode]->setChecked(true);
        // Every field shows this record, the mode's own fields and the others alike.
        ChkSingleEventPerCycle->setChecked(s.SingleEvPerCyc);
        CheckTestTerminate->setChecked(s.UseTerminateTest);
        UpDownTerminateEvents->setValue(s.TerminateEvents);
        TextTerminateEvents->setText(vb::CStr(s.TerminateEvents));
        UpDownTerminateChannels->setValue(s.TerminateChannels);
        TextTerminateChannels->setText(vb::CStr(s.TerminateChannels));
        mbLoading = false;
        EnableTempModuleWidgets();
        // The enabling rule presets the single-event box by mode; the record has the last word.
        if (mode >= 0)
            ChkSingleEventPerCycle->setChecked(s.SingleEvPerCyc);
        for (const QString &notice : notices)
            modUtils::ShowError(1, QString(), notice);
    } catch (const std::exception &e) {
        mbLoading = false;
        vb::SetErrFrom(e);
        modUtils::ShowError(0, QStringLiteral("frmSetup.PutWidgetData"), QString());
    }
}

// Widgets to record.
bool frmSetup::GetWidgetData()
{
    tSetup &s = modMain::gTestSetup;
    try {
        s.CyclePeriod = numberOf(MaskEdBoxCyclePeriod->text());
        s.PollPeriod = numberOf(MaskEdBoxPollPeriod->text());
        s.NumChannels = static_cast<int16_t>(UpDownNumChs->Value());
        s.EventDetComPort = numberOf(TextBoxEDComPort->text());
        s.TempModComPort = numberOf(TextBoxTempComPort->text());
        s.ShockComPort = numberOf(cmbBoxShockComPort->currentText());
        s.CycleFileInterval = 0;
        if (ChkCycleFile->isChecked())
            s.CycleFileInterval = numberOf(TxtBoxCycleFile->text());
        s.DigitalFilterEnabled = chkDigitalFilter->isChecked();
        s.DemoMode = chkDemoMode->isChecked();
        modUI::OperatorUi().setTitle(s.DemoMode ? QStringLiteral("Demo Mode Engaged") : QString());
        mbTitleChanged = true;
        s.IPCType = OptionFailureCriteria[0]->isChecked() ? 1 : 2;
        s.SingleEvPerCyc = ChkSingleEventPerCycle->isChecked();
        if (CheckTempModule->isChecked()) {
            if (OptTempActType[0]->isChecked()) {
                s.UseTempMod = 1;
                s.HotTemp = numberOf(txtHotTemp->text());
                s.ColdTemp = numberOf(txtColdTemp->text());
            } else if (OptTempActType[1]->isChecked()) {
                s.UseTempMod = 2;
            } else if (OptTempActType[2]->isChecked()) {
                s.UseTempMod = 3;
            }
        } else {
            s.UseTempMod = 0;
        }
        s.UseTerminateTest = CheckTestTerminate->isChecked();
        s.ShockTestEnabled = CheckShockTest->isChecked();
        s.TerminateEvents = numberOf(TextTerminateEvents->text());
        s.TerminateChannels = numberOf(TextTerminateChannels->text());
        s.NumberDrops = vb::CLng(vb::Val(txtNumberDropsFld->text()));
        s.RecordLength = numberOf(txtRecordLengthFld->text());
        return true;
    } catch (const std::exception &e) {
        vb::SetErrFrom(e);
        modUtils::ShowError(0, QStringLiteral("frmSetup.GetWidgetData"), QString());
        return false;
    }
}

void frmSetup::SetPeriodFields(int16_t cycle, int16_t poll)
{
    if (cycle > 0) {
        QString t = vb::CStr(cycle);
        MaskEdBoxCyclePeriod->setText(modUtils::PadRight(MaskEdBoxCyclePeriod->maxLength(), t));
    }
    if (poll > 0) {
        QString t = vb::CStr(poll);
        MaskEdBoxPollPeriod->setText(modUtils::PadRight(MaskEdBoxPollPeriod->maxLength(), t));
    }
}

void frmSetup::EnableCycleFileFields(bool &bEnabled)
{
    TxtBoxCycleFile->setEnabled(bEnabled);
    UpDownCycleFile->setEnabled(bEnabled);
    Label8->setEnabled(bEnabled);
}

void frmSetup::EnableFrameShockTest(bool bEnabled)
{
    const bool v = bEnabled && !modMain::gTestSetup.NotEditable;
    for (QWidget *w : std::initializer_list<QWidget *> { LabelShockTablePort, cmbBoxShockComPort,
             lblRecordDuration, txtRecordLengthFld, UpDownRecordLength, lblNumberDrops,
             txtNumberDropsFld, UpDownNumberDrops })
        w->setEnabled(v);
}

// Enables the widgets of the peripheral mode shown, the lock of a locked setup applied.
void frmSetup::EnableTempModuleWidgets()
{
    int16_t mode = 0;
    if (CheckTempModule->isChecked()) {
        int selected = -1;
        for (int i = 0; i < 3 && selected < 0; ++i)
            if (OptTempActType[i]->isChecked())
                selected = i;
        if (selected < 0)
            return;
        mode = static_cast<int16_t>(1 + selected);
    }
    const setuprules::TempModuleEnabling e
        = setuprules::EnablingFor(mode, modMain::gTestSetup.NotEditable);
    const auto enable = [](std::initializer_list<QWidget *> widgets, bool on) {
        for (QWidget *w : widgets)
            w->setEnabled(on);
    };
    enable({ lblTempPort, TextBoxTempComPort }, CheckTempModule->isChecked());
    enable({ lblMinHotTemp, lblMaxColdTemp, txtHotTemp, txtColdTemp, lblDegreeC[0], lblDegreeC[1],
               UpDownHotTemp, UpDownColdTemp },
        e.temperature);
    ChkSingleEventPerCycle->setEnabled(e.mechanical);
    enable({ CheckTestTerminate, TextTerminateChannels, TextTerminateEvents, UpDownTerminateChannels,
               UpDownTerminateEvents, lblChannels },
        e.actuator);
    EnableFrameShockTest(CheckShockTest->isChecked());
    lblEvents->setEnabled(e.actuator);
    enable({ OptTempActType[0], OptTempActType[1], OptTempActType[2] }, e.peripheral);
    enable({ lblCyclePeriod, MaskEdBoxCyclePeriod, Label2, lblPollPeriod, MaskEdBoxPollPeriod,
               Label3, lblNumChanns, txtNumChsFld, UpDownNumChs, Label4, OptionFailureCriteria[0],
               OptionFailureCriteria[1], chkDigitalFilter, chkDemoMode, CheckTempModule,
               CheckShockTest },
        e.editable);
    switch (mode) {
    case 0:
        ChkSingleEventPerCycle->setChecked(false);
        OptTempActType[0]->setChecked(true);
        break;
    case 1:
    case 3:
        ChkSingleEventPerCycle->setChecked(false);
        break;
    case 2:
        ChkSingleEventPerCycle->setChecked(OptionFailureCriteria[1]->isChecked());
        break;
    default:
        break;
    }
}

// JESD22-B111 counts mechanical cycles with single events; IPC-785 counts temperature cycles.
void frmSetup::TempModuleRuleStep1()
{
    if (OptionFailureCriteria[1]->isChecked()) {
        OptTempActType[1]->setChecked(true);
        ChkSingleEventPerCycle->setEnabled(true);
        ChkSingleEventPerCycle->setChecked(true);
    } else if (OptionFailureCriteria[0]->isChecked()) {
        OptTempActType[0]->setChecked(true);
        ChkSingleEventPerCycle->setEnabled(false);
        ChkSingleEventPerCycle->setChecked(false);
    }
}

void frmSetup::CheckTempModule_Click()
{
    TempModuleRuleStep1();
    if (CheckTempModule->isChecked())
        CheckShockTest->setChecked(false);
    else
        OptionFailureCriteria[0]->setChecked(true);
    EnableTempModuleWidgets();
}

void frmSetup::OptTempActType_Click()
{
    if (!mbLoading)
        EnableTempModuleWidgets();
}

void frmSetup::OptionFailureCriteria_Click(int index)
{
    if (mbLoading)
        return;
    if (index == 1 && !CheckShockTest->isChecked()
        && (!CheckTempModule->isChecked() || !OptTempActType[1]->isChecked())) {
        services::MsgBox(QStringLiteral("The JEDEC 22-B111 Failure Criteria (Drop Testing) requires that "
                                        "either Mech. Cycle Counting or Lansmont Shock Testing be enabled!"));
        OptionFailureCriteria[0]->setChecked(true);
    }
    if (CheckTempModule->isChecked())
        TempModuleRuleStep1();
    EnableTempModuleWidgets();
}

void frmSetup::CheckShockTest_Click()
{
    if (CheckShockTest->isChecked()) {
        CheckTempModule->setChecked(false);
        EnableFrameShockTest(true);
        SetPeriodFields(ruleNumberOf(txtRecordLengthFld->text()), 2);
        MaskEdBoxCyclePeriod->setEnabled(false);
        MaskEdBoxPollPeriod->setEnabled(false);
    } else {
        EnableFrameShockTest(false);
        SetPeriodFields(modMain::gDefaultSetup.CyclePeriod, modMain::gDefaultSetup.PollPeriod);
        MaskEdBoxCyclePeriod->setEnabled(true);
        MaskEdBoxPollPeriod->setEnabled(true);
        OptionFailureCriteria[0]->setChecked(true);
    }
}

void frmSetup::ChkCycleFile_Click()
{
    bool on = ChkCycleFile->isChecked();
    EnableCycleFileFields(on);
}

void frmSetup::UpDownRecordLength_Change()
{
    SetPeriodFields(ruleNumberOf(txtRecordLengthFld->text()), 0);
}
