#include "frmDurascopeData.h"

#include "frmDurascopeFirstCycFailures.h"
#include "frmDurascopeOptions.h"
#include "frmDurascopePickers.h"
#include "frmDurascopePlot.h"
#include "frmDurascopeSetup.h"
#include "modDurascope_Main.h"

#include "Services.h"
#include "modDurascope.h"
#include "modDurascopeIni.h"
#include "modUtils.h"
#include "printer/widgets/TextPrinter.h"
#include "vb.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

using namespace modDurascope;

namespace {

QString programTitle() { return services::context().programName; }

QPushButton *textButton(QWidget *parent, const char *name, const QString &text, const QString &tip)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setToolTip(tip);
    b->setAutoDefault(false);
    return b;
}

QToolButton *pictureButton(QWidget *parent, const char *name, QStyle::StandardPixmap icon,
    const QString &caption, const QString &tip)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setIcon(parent->style()->standardIcon(icon));
    b->setIconSize(QSize(28, 28));
    b->setText(caption);
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setToolTip(tip);
    b->setFixedSize(64, 56);
    return b;
}

} // namespace

frmDurascopeData::frmDurascopeData(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmDurascopeData"));
    auto *central = new QWidget(this);
    setCentralWidget(central);

    btnAddDataSet = textButton(central, "btnAddDataSet", QStringLiteral("Add Data Set"),
        QStringLiteral("Press to analyze a new set of data"));
    btnEdit = textButton(central, "btnEdit", QStringLiteral("Edit Data Set"),
        QStringLiteral("Press to edit an existing set of data"));
    btnReAnalyze = textButton(central, "btnReAnalyze", QStringLiteral("Reanalyze"),
        QStringLiteral("Press to reanalyze the current data set"));
    btnClear = textButton(central, "btnClear", QStringLiteral("Clear"),
        QStringLiteral("Press to clear all current data sets"));
    CmdViewDataFile = pictureButton(central, "CmdViewDataFile", QStyle::SP_FileDialogContentsView,
        QStringLiteral("View"), QStringLiteral("Press to View Datafile"));
    CmdPrint = pictureButton(central, "CmdPrint", QStyle::SP_FileDialogDetailedView,
        QStringLiteral("Print"), QStringLiteral("Press to Print"));
    CmdSave = pictureButton(central, "CmdSave", QStyle::SP_DialogSaveButton, QStringLiteral("Save"),
        QStringLiteral("Press to Save"));
    CmdPlot = pictureButton(central, "CmdPlot", QStyle::SP_FileDialogInfoView,
        QStringLiteral("Plot"), QStringLiteral("Press to Graph"));
    CmdExit = pictureButton(central, "CmdExit", QStyle::SP_DialogCloseButton,
        QStringLiteral("Exit"), QStringLiteral("Press to Exit Durascope"));
    CmdHelp = pictureButton(central, "CmdHelp", QStyle::SP_DialogHelpButton, QStringLiteral("Help"),
        QStringLiteral("Press for Help"));

    TextBox1 = new QPlainTextEdit(central);
    TextBox1->setObjectName(QStringLiteral("TextBox1"));
    TextBox1->setReadOnly(true);
    TextBox1->setFont(QFont(QStringLiteral("Courier New"), 9));
    TextBox1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Label1 = new QLabel(QStringLiteral("Plot Title"), central);
    Label1->setObjectName(QStringLiteral("Label1"));
    MaskEdBoxGrHeader = new QLineEdit(central);
    MaskEdBoxGrHeader->setObjectName(QStringLiteral("MaskEdBoxGrHeader"));
    MaskEdBoxGrHeader->setToolTip(
        QStringLiteral("Enter header text to appear at the top of the plot"));
    lblDebug = new QLabel(QStringLiteral("Debug mode"), central);
    lblDebug->setObjectName(QStringLiteral("lblDebug"));
    lblDebug->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
    lblDebug->setVisible(false);

    auto *setButtons = new QHBoxLayout;
    for (QPushButton *b : { btnAddDataSet, btnEdit, btnReAnalyze, btnClear })
        setButtons->addWidget(b);
    setButtons->addStretch();
    setButtons->addWidget(lblDebug);
    auto *pictureRow = new QHBoxLayout;
    for (QToolButton *b : { CmdViewDataFile, CmdPrint, CmdSave, CmdPlot })
        pictureRow->addWidget(b);
    pictureRow->addStretch();
    pictureRow->addWidget(CmdHelp);
    pictureRow->addWidget(CmdExit);
    auto *titleRow = new QHBoxLayout;
    titleRow->addWidget(Label1);
    titleRow->addWidget(MaskEdBoxGrHeader, 1);
    auto *layout = new QVBoxLayout(central);
    layout->addLayout(setButtons);
    layout->addLayout(pictureRow);
    layout->addLayout(titleRow);
    layout->addWidget(TextBox1, 1);

    StatusPanel1 = new QLabel(this);
    StatusPanel1->setObjectName(QStringLiteral("StatusBar1_Panel1"));
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    statusBar()->setSizeGripEnabled(false);
    statusBar()->addWidget(StatusPanel1, 1);

    QMenu *options = menuBar()->addMenu(QStringLiteral("&Options"));
    mnuOptionsDurascopeOptions = options->addAction(QStringLiteral("&Durascope Options"));
    mnuOptionsDurascopeOptions->setObjectName(QStringLiteral("mnuOptionsDurascopeOptions"));
    options->addSeparator();
    mnuUtilsExit = options->addAction(QStringLiteral("&Exit"));
    mnuUtilsExit->setObjectName(QStringLiteral("mnuUtilsExit"));
    QMenu *utils = menuBar()->addMenu(QStringLiteral("&Utilities"));
    mnuUtilsExplore = utils->addAction(QStringLiteral("Open Windows &Explorer"));
    mnuUtilsExplore->setObjectName(QStringLiteral("mnuUtilsExplore"));
    mnuUtilsEnableSounds = utils->addAction(QStringLiteral("Enable Sound &Effects"));
    mnuUtilsEnableSounds->setObjectName(QStringLiteral("mnuUtilsEnableSounds"));
    mnuUtilsEnableSounds->setCheckable(true);
    QMenu *help = menuBar()->addMenu(QStringLiteral("&Help"));
    mnuHelpContents = help->addAction(QStringLiteral("&Contents"));
    mnuHelpContents->setObjectName(QStringLiteral("mnuHelpContents"));
    mnuHelpReadme = help->addAction(QStringLiteral("&Readme"));
    mnuHelpReadme->setObjectName(QStringLiteral("mnuHelpReadme"));
    help->addSeparator();
    mnuHelpAbout = help->addAction(QStringLiteral("&About"));
    mnuHelpAbout->setObjectName(QStringLiteral("mnuHelpAbout"));

    connect(btnAddDataSet, &QPushButton::clicked, this, &frmDurascopeData::btnAddDataSet_Click);
    connect(btnEdit, &QPushButton::clicked, this, &frmDurascopeData::btnEdit_Click);
    connect(btnReAnalyze, &QPushButton::clicked, this, &frmDurascopeData::btnReAnalyze_Click);
    connect(btnClear, &QPushButton::clicked, this, &frmDurascopeData::btnClear_Click);
    connect(CmdViewDataFile, &QToolButton::clicked, this, &frmDurascopeData::CmdViewDataFile_Click);
    connect(CmdPrint, &QToolButton::clicked, this, &frmDurascopeData::CmdPrint_Click);
    connect(CmdSave, &QToolButton::clicked, this, &frmDurascopeData::CmdSave_Click);
    connect(CmdPlot, &QToolButton::clicked, this, &frmDurascopeData::CmdPlot_Click);
    connect(CmdExit, &QToolButton::clicked, this, &QWidget::close);
    connect(CmdHelp, &QToolButton::clicked, this, &frmDurascopeData::CmdHelp_Click);
    connect(mnuOptionsDurascopeOptions, &QAction::triggered, this,
        &frmDurascopeData::mnuOptionsDurascopeOptions_Click);
    connect(mnuUtilsExit, &QAction::triggered, this, &frmDurascopeData::mnuUtilsExit_Click);
    connect(mnuUtilsExplore, &QAction::triggered, this, &frmDurascopeData::mnuUtilsExplore_Click);
    connect(mnuUtilsEnableSounds, &QAction::triggered, this,
        &frmDurascopeData::mnuUtilsEnableSounds_Click);
    connect(mnuHelpContents, &QAction::triggered, this, &frmDurascopeData::mnuHelpContents_Click);
    connect(mnuHelpReadme, &QAction::triggered, this, &frmDurascopeData::mnuHelpReadme_Click);
    connect(mnuHelpAbout, &QAction::triggered, this, &frmDurascopeData::mnuHelpAbout_Click);

    // A fixed single border, centred on the screen.
    resize(660, 520);
    setFixedSize(size());
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    // The window sees key presses before its controls.
    qApp->installEventFilter(this);

    // Load.
    SetDurascopeUi(this);
    modUtils::PlayTurnOn();
    SetFormTitle();
    SetButtonState(QStringLiteral("startup"));
    UpdateStatus(QStringLiteral("Press 'Add Data Set' to begin."));
}

frmDurascopeData::~frmDurascopeData()
{
    if (DurascopeUi() == this)
        SetDurascopeUi(nullptr);
}

void frmDurascopeData::UpdateStatus(const QString &sMsg)
{
    if (sMsg == QLatin1String("Analysis complete."))
        mbAnalysisDone = true;
    StatusPanel1->setText(sMsg);
    repaint();
}

QString frmDurascopeData::StatusText() const { return StatusPanel1->text(); }

void frmDurascopeData::UpdateTextBox(const QString &sMsg)
{
    QString text = TextBox1->toPlainText();
    text += QLatin1Char('\n') + sMsg;
    TextBox1->setPlainText(text);
    TextBox1->moveCursor(QTextCursor::End);
    TextBox1->ensureCursorVisible();
}

void frmDurascopeData::UpdateParams(int16_t iDataSetNum, bool) { giCurrentDataSet = iDataSetNum; }

QString frmDurascopeData::resultsText() const
{
    QString text = TextBox1->toPlainText();
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text;
}

void frmDurascopeData::refresh() { repaint(); }

void frmDurascopeData::firstCycUpdateData(const std::array<bool, 1025> &bChannels)
{
    if (auto *w = forms().firstCyc.data())
        w->UpdateData(bChannels);
}

void frmDurascopeData::firstCycUpdateCycleMsg(bool bDataCycles)
{
    if (auto *w = forms().firstCyc.data())
        w->UpdateCycleMsg(bDataCycles);
}

void frmDurascopeData::showFirstCycFailures()
{
    if (auto *w = forms().firstCyc.data())
        w->exec();
}

bool frmDurascopeData::printDocument(
    const QString &sFontName, int iFontSize, const QString &sText, ErrorRecord &error)
{
    if (!m_printer) {
        error = { 482, QStringLiteral("Printer error") };
        return false;
    }
    QFont font(sFontName, iFontSize);
    font.setStyleHint(QFont::TypeWriter);
    if (!platform::PrintText(*m_printer, font, sText)) {
        error = { 482, QStringLiteral("Printer error") };
        return false;
    }
    return true;
}

void frmDurascopeData::SetFormTitle()
{
    const auto &ctx = services::context();
    setWindowTitle(QStringLiteral("Norvane Durascope v%1.%2.%3")
                       .arg(ctx.versionMajor)
                       .arg(ctx.versionMinor)
                       .arg(ctx.versionRevision));
}

bool frmDurascopeData::OKToQuit()
{
    return services::MsgBox(QStringLiteral("Are you sure you want to quit Durascope?"),
               services::MsgButtons::YesNo, services::MsgIcon::None, programTitle())
        == services::MsgResult::Yes;
}

void frmDurascopeData::SetButtonState(const QString &sState)
{
    bool bAdd = false;
    bool bOthers = false;
    if (sState == QLatin1String("startup")) {
        bAdd = true;
    } else if (sState == QLatin1String("1-4 data sets loaded")) {
        bAdd = bOthers = true;
    } else if (sState == QLatin1String("5 data sets loaded")) {
        bOthers = true;
    } else {
        return;
    }
    btnAddDataSet->setEnabled(bAdd);
    for (QWidget *w : std::initializer_list<QWidget *> {
             btnEdit, btnReAnalyze, btnClear, CmdPlot, CmdSave, CmdPrint, CmdViewDataFile })
        w->setEnabled(bOthers);
}

void frmDurascopeData::Shutdown()
{
    modDurascopeIni::WriteDurascopeIni();
    UnloadAllForms();
}

void frmDurascopeData::Form_Activate()
{
    try {
        lblDebug->setVisible(GetDebugMode());
        const int16_t n = GetDataSetCount();
        if (n >= 5)
            SetButtonState(QStringLiteral("5 data sets loaded"));
        else if (n >= 1)
            SetButtonState(QStringLiteral("1-4 data sets loaded"));
        else
            SetButtonState(QStringLiteral("startup"));
        mnuUtilsEnableSounds->setChecked(gbSoundOn);
    } catch (const std::exception &e) {
        vb::SetErrFrom(e);
        modUtils::ShowError(0, QStringLiteral("frmDurascopeData.Form_Activate"), QString());
    }
}

void frmDurascopeData::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
    QMainWindow::changeEvent(event);
}

bool frmDurascopeData::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyRelease) {
        auto *w = qobject_cast<QWidget *>(watched);
        auto *key = static_cast<QKeyEvent *>(event);
        if (w && w->window() == this && key->key() == Qt::Key_F10
            && (key->modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier
            && !key->isAutoRepeat()) {
            SetDebugMode(!GetDebugMode());
            lblDebug->setVisible(GetDebugMode());
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmDurascopeData::closeEvent(QCloseEvent *event)
{
    if (mbQuitting) {
        event->accept();
        return;
    }
    if (!OKToQuit()) {
        event->ignore();
        return;
    }
    mbQuitting = true;
    Shutdown();
    event->accept();
}

void frmDurascopeData::ShowSetup(bool bAddMode, bool bReAnalyzeMode)
{
    frmDurascopeSetup *setup = forms().setup;
    if (!setup)
        return;
    setup->SetAddMode(bAddMode);
    setup->SetReAnalyzeMode(bReAnalyzeMode);
    setup->ShowModal();
}

void frmDurascopeData::btnAddDataSet_Click()
{
    ShowSetup(true, false);
    Form_Activate();
}

void frmDurascopeData::btnEdit_Click()
{
    if (GetDataSetCount() == 1) {
        ShowSetup(false, false);
    } else if (auto *edit = forms().edit.data()) {
        edit->show();
        edit->raise();
        edit->activateWindow();
    }
}

void frmDurascopeData::btnReAnalyze_Click() { ShowSetup(false, true); }

void frmDurascopeData::btnClear_Click()
{
    SetButtonState(QStringLiteral("startup"));
    TextBox1->clear();
    giCurrentDataSet = 0;
    if (frmDurascopeSetup *setup = forms().setup)
        setup->ClearFields();
    gsLastDataFile.clear();
    UpdateStatus(QStringLiteral(" "));
    ClearDataSets();
    mbAnalysisDone = false;
    MaskEdBoxGrHeader->clear();
}

void frmDurascopeData::CmdViewDataFile_Click()
{
    try {
        int16_t iSet = 1;
        if (GetDataSetCount() != 1) {
            frmDurascopeSelectDataSet *picker = SelectDataSetForm();
            picker->exec();
            if (picker->Canceled())
                return;
            iSet = giCurrentDataSet;
        }
        if (iSet < 1 || iSet > kMaxDataSets)
            return;
        frmDurascopeSetup *setup = forms().setup;
        const bool bIPC = setup && setup->IPCOccurrencesSelected();
        const QString sFile = bIPC ? gsViewIPCFile[iSet] : gsViewDataFile[iSet];
        if (!modUtils::FileExists(sFile)) {
            modUtils::ShowError(1, QString(),
                QLatin1String("The file ") + sFile + QLatin1Char('\r')
                    + QLatin1String("could not be opened ")
                    + QLatin1String("for editing because it does not exist."));
            return;
        }
        const QString sViewer = gsAppPath + QLatin1String("/textora");
        if (!modUtils::FileExists(sViewer)) {
            modUtils::ShowError(
                1, QString(), QStringLiteral("Can't find Textora.exe. Try reinstalling Cyclomon."));
            return;
        }
        // The data history file and the event file are described by the same help topic.
        constexpr int16_t kViewerHelpTopic = 90;
        services::processes()->startDetached(
            sViewer, { sFile, vb::Format(kViewerHelpTopic, u"000") });
    } catch (const std::exception &e) {
        vb::SetErrFrom(e);
        modUtils::ShowError(0, QStringLiteral("frmDurascopeData.CmdViewDataFile"), QString());
    }
}

void frmDurascopeData::CmdPrint_Click()
{
    QTextCursor cursor = TextBox1->textCursor();
    const bool bSelected = cursor.hasSelection();
    services::PrintRequest request;
    request.selectionEnabled = bSelected;
    request.selectionPreset = bSelected;
    services::PrintChoice choice;
    m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!services::dialogs() || !services::dialogs()->printDialog(*m_printer, request, choice)) {
        TextBox1->setFocus();
        return;
    }
    const int16_t iCopies = int16_t(std::max(1, choice.copies));
    int16_t iFailed = 0;
    if (bSelected && choice.selectionOnly) {
        QString sText = cursor.selectedText();
        sText.replace(QChar::ParagraphSeparator, QLatin1String("\r\n"));
        PrintRawData(sText, iCopies, iFailed);
    } else {
        PrintRawData(QString(), iCopies, iFailed);
    }
    TextBox1->setFocus();
}

void frmDurascopeData::CmdSave_Click()
{
    QString sFile;
    QString sFilter;
    modUtils::OpenFileDialog(false, sFile, sFilter, gsWorkDir + QLatin1String("/analysis.txt"));
    if (sFile.isEmpty())
        return;
    int16_t iFailed = 0;
    SaveRawData(sFile, iFailed);
    if (iFailed != 0)
        return;
    if (services::MsgBox(QStringLiteral("Data saved to disk.  Would you like to view the file?"),
            services::MsgButtons::YesNo, services::MsgIcon::None, programTitle())
        == services::MsgResult::Yes)
        modUtils::ShellExec(this, sFile);
}

void frmDurascopeData::CmdPlot_Click()
{
    int16_t iRefuse = 0;
    CheckAnalysesComplete(iRefuse);
    if (iRefuse != 0)
        return;
    SetPlotTitle(MaskEdBoxGrHeader->text());
    if (frmDurascopePlot *plot = PlotForm()) {
        plot->show();
        plot->raise();
        plot->activateWindow();
    }
}

void frmDurascopeData::CmdHelp_Click() { ShowHelp(HelpContextID); }

void frmDurascopeData::mnuOptionsDurascopeOptions_Click()
{
    if (mbAnalysisDone) {
        services::MsgBox(
            QStringLiteral("Options changes can only be made before the 1st data set is analyzed.")
                + QLatin1String("\r\n")
                + QStringLiteral("Click the 'Clear' button to reset the analysis, and then make "
                                 "the desired changes."),
            services::MsgButtons::OK, services::MsgIcon::None, programTitle());
        return;
    }
    OptionsForm()->exec();
}

void frmDurascopeData::mnuUtilsExit_Click()
{
    if (OKToQuit())
        QuitNow();
}

void frmDurascopeData::QuitNow()
{
    mbQuitting = true;
    Shutdown();
    QApplication::exit(0);
}

void frmDurascopeData::mnuUtilsExplore_Click()
{
    // The desktop's file manager stands in for Explorer; without a working folder it opens at
    // the user's home, its own default.
    const QString sFolder = gsWorkDir.isEmpty() ? QDir::homePath() : gsWorkDir;
    modUtils::ShellExec(this, sFolder);
}

void frmDurascopeData::mnuUtilsEnableSounds_Click()
{
    gbSoundOn = !gbSoundOn;
    services::context().soundOn = gbSoundOn;
    mnuUtilsEnableSounds->setChecked(gbSoundOn);
}

void frmDurascopeData::mnuHelpContents_Click() { ShowHelp(10); }

void frmDurascopeData::mnuHelpReadme_Click() { modUtils::ShowReadme(gsAppPath); }

void frmDurascopeData::mnuHelpAbout_Click() { ShowSplash(); }
