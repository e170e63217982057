#include "frmDurascopeSetup.h"

#include "DurascopeControls.h"
#include "frmDurascopeChSelFile.h"
#include "modDurascope_Main.h"
#include "updown/widgets/UpDown.h"

#include "DurascopeText.h"
#include "Services.h"
#include "modDurascope.h"
#include "modUtils.h"
#include "vb.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

using namespace modDurascope;

namespace {

QRadioButton *option(QWidget *parent, const char *name, const QString &text)
{
    auto *b = new QRadioButton(text, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

QLineEdit *textBox(QWidget *parent, const char *name, const QString &tip = QString())
{
    auto *t = new QLineEdit(parent);
    t->setObjectName(QLatin1String(name));
    t->setToolTip(tip);
    return t;
}

// The number at the start of a text, rounded half to even; 0 when it has none or the value does
// not fit, as for a box the mode does not use.
int16_t WholeNumberOf(const QString &sText)
{
    const double v = durascope_text::LeadingNumber(sText.size(),
        [&](qsizetype i) { return sText[i].unicode() < 128 ? char(sText[i].unicode()) : '\0'; });
    const double r = vb::RoundHalfEven(v);
    if (r < -32768 || r > 32767)
        return 0;
    return int16_t(r);
}

// A data file's name with ".ipc" in place of its last four characters.
QString IpcNameOf(const QString &sDataFile)
{
    return sDataFile.left(std::max<qsizetype>(0, sDataFile.size() - 4)) + QLatin1String(".ipc");
}

// A file picked in a browser, when it is there, makes its folder the working folder.
void WorkInFolderOf(const QString &sPicked)
{
    if (sPicked.isEmpty() || !modUtils::FileExists(sPicked))
        return;
    QString sFolder, sName, sBase, sExt;
    modUtils::GetPathAndFilename(sPicked, sFolder, sName, sBase, sExt);
    if (!sFolder.isEmpty())
        gsWorkDir = sFolder;
}

void PlainBox(const QString &sText)
{
    services::MsgBox(
        sText, services::MsgButtons::OK, services::MsgIcon::None, services::context().programName);
}

} // namespace

frmDurascopeSetup::frmDurascopeSetup(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmDurascopeSetup"));
    setWindowTitle(QStringLiteral("Durascope Setup for Data Set #1"));
    setModal(true);

    Label5 = new QLabel(QStringLiteral("Data history file"), this);
    Label5->setObjectName(QStringLiteral("Label5"));
    txtDataFile = textBox(this, "txtDataFile", QStringLiteral("Specify the data history file"));
    cmdDataFile = durascope_controls::Button(this, "cmdDataFile", QStringLiteral("..."),
        QStringLiteral("Press to select data history file"));
    Label2 = new QLabel(QStringLiteral("Data set identifier"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    MaskEdBoxDataID
        = textBox(this, "MaskEdBoxDataID", QStringLiteral("Specify a text ID for this data set"));
    MaskEdBoxDataID->setMaxLength(12);
    MaskEdBoxDataID->setFixedWidth(130);

    Frame1 = new QGroupBox(QStringLiteral("Occurrence Limit"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    btnNumOccurrences = option(Frame1, "btnNumOccurrences", QStringLiteral("Occurrences"));
    btnIPCOccurrences
        = option(Frame1, "btnIPCOccurrences", QStringLiteral("IPC/JEDEC Occurrences"));
    LblOccurrenceLimit = new QLabel(QStringLiteral("1"), Frame1);
    LblOccurrenceLimit->setObjectName(QStringLiteral("LblOccurrenceLimit"));
    LblOccurrenceLimit->setFrameShape(QFrame::Panel);
    LblOccurrenceLimit->setFrameShadow(QFrame::Sunken);
    LblOccurrenceLimit->setFixedSize(30, 22);
    LblOccurrenceLimit->setAlignment(Qt::AlignCenter);
    UpDownOccrLimit = new UpDown(Frame1);
    UpDownOccrLimit->setObjectName(QStringLiteral("UpDownOccrLimit"));
    UpDownOccrLimit->setMin(1);
    UpDownOccrLimit->setMax(15);
    UpDownOccrLimit->setValue(1);
    auto *f1 = new QGridLayout(Frame1);
    f1->addWidget(btnNumOccurrences, 0, 0);
    auto *limitRow = new QHBoxLayout;
    limitRow->addWidget(LblOccurrenceLimit);
    limitRow->addWidget(UpDownOccrLimit);
    limitRow->addStretch();
    f1->addLayout(limitRow, 0, 1);
    f1->addWidget(btnIPCOccurrences, 1, 0, 1, 2);

    Frame2 = new QGroupBox(QStringLiteral("Select cycle type for analysis"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    btnDataCycles = option(Frame2, "btnDataCycles", QStringLiteral("Data Cycles"));
    btnTempCycles
        = option(Frame2, "btnTempCycles", QStringLiteral("Temperature or Mechanical Cycles"));
    auto *f2 = new QVBoxLayout(Frame2);
    f2->addWidget(btnDataCycles);
    f2->addWidget(btnTempCycles);

    // The two channel options form a group of their own inside a frame without a title.
    auto *channels = new QGroupBox(this);
    channels->setObjectName(QStringLiteral("FrameChannels"));
    btnFirstLastCh
        = option(channels, "btnFirstLastCh", QStringLiteral("Specify first and last channels"));
    LblFirstChannel = new QLabel(QStringLiteral("First"), channels);
    LblFirstChannel->setObjectName(QStringLiteral("LblFirstChannel"));
    LblLastChannel = new QLabel(QStringLiteral("Last"), channels);
    LblLastChannel->setObjectName(QStringLiteral("LblLastChannel"));
    const auto range = durascope_controls::MakeChannelRange(channels);
    txtFirstCh = range.first;
    txtLastCh = range.last;
    UpDownFirstCh = range.upFirst;
    UpDownLastCh = range.upLast;
    btnSelDataFile
        = option(channels, "btnSelDataFile", QStringLiteral("Specify Channel Selection File"));
    txtChSelFile
        = textBox(channels, "txtChSelFile", QStringLiteral("Specify Channel Selection File"));
    cmdChSelFile = durascope_controls::Button(
        channels, "cmdChSelFile", QStringLiteral("..."), QStringLiteral("Press to select file"));
    CmdCreateChSelFile = durascope_controls::Button(channels, "CmdCreateChSelFile",
        QStringLiteral("Create"), QStringLiteral("Press to select file"));
    auto *fc = new QGridLayout(channels);
    fc->addWidget(btnFirstLastCh, 0, 0, 1, 4);
    auto *rangeRow = new QHBoxLayout;
    rangeRow->addSpacing(20);
    rangeRow->addWidget(LblFirstChannel);
    rangeRow->addWidget(txtFirstCh);
    rangeRow->addWidget(UpDownFirstCh);
    rangeRow->addSpacing(20);
    rangeRow->addWidget(LblLastChannel);
    rangeRow->addWidget(txtLastCh);
    rangeRow->addWidget(UpDownLastCh);
    rangeRow->addStretch();
    fc->addLayout(rangeRow, 1, 0, 1, 4);
    fc->addWidget(btnSelDataFile, 2, 0, 1, 4);
    auto *selRow = new QHBoxLayout;
    selRow->addSpacing(20);
    selRow->addWidget(txtChSelFile, 1);
    selRow->addWidget(cmdChSelFile);
    selRow->addWidget(CmdCreateChSelFile);
    fc->addLayout(selRow, 3, 0, 1, 4);

    CmdBtnOK = durascope_controls::Button(
        this, "CmdBtnOK", QStringLiteral("OK"), QStringLiteral("Press to accept changes"));
    CmdBtnOK->setDefault(true);
    CmdBtnOK->setAutoDefault(true);
    cmdBtnCancel = durascope_controls::Button(
        this, "cmdBtnCancel", QStringLiteral("Cancel"), QStringLiteral("Press to cancel changes"));
    btnHelp = durascope_controls::Button(
        this, "btnHelp", QStringLiteral("?"), QStringLiteral("Press for help"));
    lblDebug = new QLabel(QStringLiteral("Debug mode engaged"), this);
    lblDebug->setObjectName(QStringLiteral("lblDebug"));
    lblDebug->setStyleSheet(QStringLiteral("color: #c00000;"));
    lblDebug->setVisible(false);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label5);
    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(txtDataFile, 1);
    fileRow->addWidget(cmdDataFile);
    layout->addLayout(fileRow);
    auto *idRow = new QHBoxLayout;
    idRow->addWidget(Label2);
    idRow->addWidget(MaskEdBoxDataID);
    idRow->addStretch();
    idRow->addWidget(lblDebug);
    layout->addLayout(idRow);
    auto *frames = new QHBoxLayout;
    frames->addWidget(Frame1);
    frames->addWidget(Frame2);
    layout->addLayout(frames);
    layout->addWidget(channels);
    layout->addLayout(durascope_controls::ButtonRow({ CmdBtnOK, cmdBtnCancel, btnHelp }));
    setFixedSize(560, 400);

    connect(cmdDataFile, &QPushButton::clicked, this, &frmDurascopeSetup::cmdDataFile_Click);
    connect(cmdChSelFile, &QPushButton::clicked, this, &frmDurascopeSetup::cmdChSelFile_Click);
    connect(CmdCreateChSelFile, &QPushButton::clicked, this,
        &frmDurascopeSetup::CmdCreateChSelFile_Click);
    connect(CmdBtnOK, &QPushButton::clicked, this, &frmDurascopeSetup::FinishUp);
    connect(cmdBtnCancel, &QPushButton::clicked, this, &frmDurascopeSetup::cmdBtnCancel_Click);
    connect(btnHelp, &QPushButton::clicked, this, &frmDurascopeSetup::btnHelp_Click);
    connect(btnFirstLastCh, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            EnableChannelControls(true);
    });
    connect(btnSelDataFile, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            EnableChannelControls(false);
    });
    connect(btnNumOccurrences, &QRadioButton::toggled, this, [this](bool on) {
        if (on) {
            LblOccurrenceLimit->setEnabled(true);
            UpDownOccrLimit->setEnabled(true);
        }
    });
    connect(btnIPCOccurrences, &QRadioButton::toggled, this, [this](bool on) {
        if (on) {
            LblOccurrenceLimit->setEnabled(false);
            UpDownOccrLimit->setEnabled(false);
        }
    });
    connect(UpDownOccrLimit, &UpDown::Change, this,
        [this] { LblOccurrenceLimit->setText(QString::number(UpDownOccrLimit->Value())); });

    // Loading.
    qApp->installEventFilter(this);
    btnFirstLastCh->setChecked(true);
    btnNumOccurrences->setChecked(true);
    btnDataCycles->setChecked(true);
    txtFirstCh->setText(QStringLiteral("1"));
    txtLastCh->setText(
        giHandOffLastChannel != 0 ? QString::number(giHandOffLastChannel) : QString());
}

void frmDurascopeSetup::ShowModal() { exec(); }

void frmDurascopeSetup::EnableChannelControls(bool bFirstLast)
{
    for (QWidget *w :
        std::initializer_list<QWidget *> { txtChSelFile, cmdChSelFile, CmdCreateChSelFile })
        w->setEnabled(!bFirstLast);
    for (QWidget *w : std::initializer_list<QWidget *> {
             LblFirstChannel, txtFirstCh, UpDownFirstCh, LblLastChannel, txtLastCh, UpDownLastCh })
        w->setEnabled(bFirstLast);
}

void frmDurascopeSetup::showEvent(QShowEvent *event)
{
    frmActivate();
    QDialog::showEvent(event);
    if (mbReAnalyzeMode)
        QTimer::singleShot(0, this, &frmDurascopeSetup::FinishUp);
}

void frmDurascopeSetup::frmActivate()
{
    try {
        lblDebug->setVisible(GetDebugMode());
        miOpenedWith = giCurrentDataSet;
        if (mbAddMode)
            giCurrentDataSet = int16_t(giCurrentDataSet + 1);
        setWindowTitle(
            QLatin1String("Durascope Setup for Data Set #") + QString::number(giCurrentDataSet));
        btnFirstLastCh->setChecked(true);
        txtChSelFile->clear();
        EnableChannelControls(true);
        txtFirstCh->setText(QStringLiteral("1"));
        UpDownOccrLimit->setValue(1);
        LblOccurrenceLimit->setText(QStringLiteral("1"));
        MaskEdBoxDataID->setText(QLatin1String("Data Set #") + QString::number(giCurrentDataSet));
        btnDataCycles->setChecked(true);
        giCycleKind = 0;
        btnNumOccurrences->setChecked(true);
        if (!gsLastDataFile.isEmpty())
            txtDataFile->setText(gsLastDataFile);
        txtDataFile->setCursorPosition(int(txtDataFile->text().size()));
        txtDataFile->setFocus();
        if (!mbAddMode)
            RestoreFormSettings();
        txtDataFile->setCursorPosition(int(txtDataFile->text().size()));
        txtChSelFile->setCursorPosition(int(txtChSelFile->text().size()));
    } catch (const std::exception &e) {
        vb::SetErrFrom(e);
        modUtils::ShowError(0, QStringLiteral("frmDurascopeSetup.frmActivate"), QString());
    }
}

void frmDurascopeSetup::SaveFormSettings()
{
    if (giCurrentDataSet < 0 || giCurrentDataSet > 5)
        return;
    tSetupEntry &r = mtSetupEntry[size_t(giCurrentDataSet)];
    r.sDataFile = txtDataFile->text();
    r.sDataID = MaskEdBoxDataID->text();
    r.bNumOccurrences = btnNumOccurrences->isChecked();
    r.bIPCOccurrences = btnIPCOccurrences->isChecked();
    r.sOccurrenceLimit = LblOccurrenceLimit->text();
    r.bDataCycles = btnDataCycles->isChecked();
    r.bTempCycles = btnTempCycles->isChecked();
    r.bFirstLastCh = btnFirstLastCh->isChecked();
    r.sFirstCh = txtFirstCh->text();
    r.sLastCh = txtLastCh->text();
    r.bSelDataFile = btnSelDataFile->isChecked();
    r.sChSelFile = txtChSelFile->text();
}

void frmDurascopeSetup::RestoreFormSettings()
{
    if (giCurrentDataSet < 0 || giCurrentDataSet > 5)
        return;
    const tSetupEntry &r = mtSetupEntry[size_t(giCurrentDataSet)];
    txtDataFile->setText(r.sDataFile);
    MaskEdBoxDataID->setText(r.sDataID);
    if (r.bNumOccurrences)
        btnNumOccurrences->setChecked(true);
    if (r.bIPCOccurrences)
        btnIPCOccurrences->setChecked(true);
    LblOccurrenceLimit->setText(r.sOccurrenceLimit);
    UpDownOccrLimit->setValue(WholeNumberOf(r.sOccurrenceLimit));
    if (r.bDataCycles)
        btnDataCycles->setChecked(true);
    if (r.bTempCycles)
        btnTempCycles->setChecked(true);
    if (r.bFirstLastCh)
        btnFirstLastCh->setChecked(true);
    txtFirstCh->setText(r.sFirstCh);
    txtLastCh->setText(r.sLastCh);
    if (r.bSelDataFile)
        btnSelDataFile->setChecked(true);
    txtChSelFile->setText(r.sChSelFile);
}

void frmDurascopeSetup::SetChSelFile(const QString &sChSelFile)
{
    txtChSelFile->setText(sChSelFile);
    txtChSelFile->setCursorPosition(int(sChSelFile.size()));
}

void frmDurascopeSetup::ClearFields()
{
    txtDataFile->clear();
    MaskEdBoxDataID->clear();
    txtLastCh->clear();
    txtChSelFile->clear();
    btnFirstLastCh->setChecked(true);
}

bool frmDurascopeSetup::IPCOccurrencesSelected() const { return btnIPCOccurrences->isChecked(); }

void frmDurascopeSetup::Refuse(const QString &sMessage, QWidget *focus)
{
    modUtils::ShowError(1, QString(), sMessage);
    if (focus)
        focus->setFocus();
}

void frmDurascopeSetup::FinishUp()
{
    try {
        if (btnSelDataFile->isChecked() && !modUtils::FileExists(txtChSelFile->text())) {
            Refuse(QStringLiteral("The specified channel selection file could not be found."),
                txtChSelFile);
            return;
        }
        if (btnNumOccurrences->isChecked() && !modUtils::FileExists(txtDataFile->text())) {
            Refuse(
                QStringLiteral("The specified data history file could not be found."), txtDataFile);
            return;
        }
        gsLastDataFile = txtDataFile->text();
        QString sFolder, sName, sBase, sExt;
        modUtils::GetPathAndFilename(gsLastDataFile, sFolder, sName, sBase, sExt);
        // The working folder keeps its case, so it still names the folder.
        if (!sFolder.isEmpty())
            gsWorkDir = sFolder;

        const int16_t n = mbAddMode ? int16_t(GetDataSetCount() + 1) : giCurrentDataSet;
        if (n < 1 || n > kMaxDataSets)
            return;
        gsViewDataFile[size_t(n)] = txtDataFile->text();
        gsViewIPCFile[size_t(n)] = IpcNameOf(txtDataFile->text());
        if (btnIPCOccurrences->isChecked() && !modUtils::FileExists(gsViewIPCFile[size_t(n)])) {
            Refuse(QStringLiteral("The specified IPC/JEDEC file could not be found."), txtDataFile);
            return;
        }

        if (btnFirstLastCh->isChecked()) {
            const ChannelRangeCheck range = CheckChannelRange(txtFirstCh->text(), txtLastCh->text());
            if (!range.refusal.isEmpty()) {
                Refuse(range.refusal, range.lastBox ? txtLastCh : txtFirstCh);
                return;
            }
        }
        if (btnNumOccurrences->isChecked() && WholeNumberOf(LblOccurrenceLimit->text()) == 0) {
            Refuse(QStringLiteral("The Occurrence Limit may not be 0."), nullptr);
            return;
        }

        const QString sDataFile = txtDataFile->text();
        const QString sID = MaskEdBoxDataID->text().trimmed();
        const bool bUseChSelFile = btnSelDataFile->isChecked();
        const QString sChSelFile = txtChSelFile->text();
        const bool bRange = btnFirstLastCh->isChecked();
        const int16_t iFirst = WholeNumberOf(txtFirstCh->text());
        const int16_t iLast = WholeNumberOf(txtLastCh->text());
        const int16_t iLimit = WholeNumberOf(LblOccurrenceLimit->text());
        const bool bNumeric = btnNumOccurrences->isChecked();
        const bool bDataCycles = btnDataCycles->isChecked();

        if (mbAddMode)
            IncDataSetCount();
        bool bFailed = false;
        CheckSetupEntries(sDataFile, sID, bUseChSelFile, sChSelFile, bRange, iFirst, iLast, iLimit,
            bDataCycles, bNumeric, bFailed);
        if (bFailed) {
            if (mbAddMode)
                DecDataSetCount();
            txtChSelFile->setFocus();
            return;
        }
        SaveFormSettings();
        hide();
        QApplication::processEvents();
        int16_t iResult = 0;
        ProcessData(iResult);
        if (iResult == 0)
            AnalyzeData(true);
    } catch (const std::exception &e) {
        vb::SetErrFrom(e);
        modUtils::ShowError(0, QStringLiteral("frmDurascopeSetup.FinishUp"), QString());
    }
}

void frmDurascopeSetup::cmdDataFile_Click()
{
    QString sResult;
    QString sFilter = QStringLiteral("Cyclomon Data History files (*.txt)|*.txt");
    modUtils::OpenFileDialog(true, sResult, sFilter, gsWorkDir, txtDataFile);
    WorkInFolderOf(sResult);
}

void frmDurascopeSetup::cmdChSelFile_Click()
{
    if (txtDataFile->text().isEmpty()) {
        PlainBox(QStringLiteral(
            "You must select a Data History file before browsing for a Channel Selection file!"));
        return;
    }
    QString sResult;
    QString sFilter = QStringLiteral("All files (*.*)|*.*");
    modUtils::OpenFileDialog(true, sResult, sFilter,
        gsWorkDir.isEmpty() ? QString() : gsWorkDir + QLatin1Char('/'), txtChSelFile);
    WorkInFolderOf(sResult);
}

void frmDurascopeSetup::CmdCreateChSelFile_Click()
{
    if (txtDataFile->text().isEmpty()) {
        PlainBox(QStringLiteral(
            "You must select a Data History file before creating a Channel Selection file!"));
        return;
    }
    frmDurascopeChSelFile *creator = forms().chSel;
    if (!creator)
        return;
    creator->exec();
    if (!creator->Canceled())
        PlainBox(QStringLiteral("Channel Selection File was created successfully."));
}

void frmDurascopeSetup::cmdBtnCancel_Click()
{
    // Add mode gives back the number that opening raised. After a refused store the number is
    // already the count again, and lowering it once more would leave no data set current (or
    // a negative one), so the number from before the opening is restored instead.
    if (mbAddMode)
        giCurrentDataSet = miOpenedWith;
    hide();
}

void frmDurascopeSetup::btnHelp_Click() { ShowHelp(HelpContextID); }

bool frmDurascopeSetup::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyRelease && isVisible()) {
        auto *w = qobject_cast<QWidget *>(watched);
        auto *key = static_cast<QKeyEvent *>(event);
        if (w && w->window() == this && !key->isAutoRepeat()) {
            const auto mods = key->modifiers() & ~Qt::KeypadModifier;
            if (key->key() == Qt::Key_F1 && mods == Qt::NoModifier) {
                ShowHelp(10);
                return true;
            }
            if (key->key() == Qt::Key_F10 && mods == Qt::AltModifier) {
                SetDebugMode(!GetDebugMode());
                lblDebug->setVisible(GetDebugMode());
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}
