// The graph window: drawing by request, layout, printing through a picture file and images.
#include "frmGraphPlot.h"

#include "chart/widgets/ChartControl.h"
#include "clsGrInfo.h"
#include "frmSystemSaveOptions.h"
#include "modTGraph.h"
#include "modTGraph_Plots.h"

#include "Services.h"
#include "VbError.h"
#include "modUtils.h"

#include "modMain.h"
#include "modTest.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

namespace {

constexpr int kTwips = 15;

int px(int twips) { return qRound(twips / double(kTwips)); }

QSize screenSize()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize(1024, 768);
}

QPushButton *graphicButton(QWidget *parent, const char *name, QStyle::StandardPixmap icon,
    const QString &tip, int widthTwips)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(parent->style()->standardIcon(icon));
    button->setToolTip(tip);
    button->setFixedSize(px(widthTwips), px(405));
    return button;
}

// Restores the pointer and the screen's look on every way out of a printout or a save.
class WaitCursor
{
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

frmGraphPlot::frmGraphPlot(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmGraphPlot"));
    setAttribute(Qt::WA_DeleteOnClose, false);

    TChart1 = new ChartControl(this);
    TChart1->setObjectName(QStringLiteral("TChart1"));
    chart::Chart &model = TChart1->model();
    model.panel.marginLeft = 2;
    model.panel.marginTop = 2;
    model.panel.marginBottom = 2;
    model.panel.marginRight = 5;
    model.axisBehind = false;
    model.clipPoints = false;
    model.topAxis.labelsVisible = false;
    model.topAxis.grid.visible = false;
    model.rightAxis.labelsVisible = false;
    model.rightAxis.grid.visible = false;
    model.header.font.bold = true;
    model.legend.roundFrame = true;

    CmdToggle = graphicButton(this, "CmdToggle", QStyle::SP_BrowserReload,
        QStringLiteral("Press to Toggle Graph"), 1755);
    CmdSave = graphicButton(this, "CmdSave", QStyle::SP_DialogSaveButton,
        QStringLiteral("Press to Save This Plot"), 375);
    CmdHelp = graphicButton(this, "CmdHelp", QStyle::SP_DialogHelpButton,
        QStringLiteral("Press for Help"), 405);
    CmdPrint = graphicButton(this, "CmdPrint", QStyle::SP_FileDialogContentsView,
        QStringLiteral("Press to Print This Plot"), 375);
    CmdExit = graphicButton(this, "CmdExit", QStyle::SP_DialogCloseButton,
        QStringLiteral("Press to Close This Window"), 675);
    CmdToggle->setText(QStringLiteral("+ / -"));

    connect(CmdToggle, &QPushButton::clicked, this, &frmGraphPlot::CmdToggle_Click);
    connect(CmdSave, &QPushButton::clicked, this, &frmGraphPlot::CmdSave_Click);
    connect(CmdHelp, &QPushButton::clicked, this, &frmGraphPlot::CmdHelp_Click);
    connect(CmdPrint, &QPushButton::clicked, this, &frmGraphPlot::CmdPrint_Click);
    connect(CmdExit, &QPushButton::clicked, this, &frmGraphPlot::CmdExit_Click);

    // The smallest window that still shows the chart's titles and the button row with the
    // toggle; the height follows the width at four to three.
    setMinimumSize(px(7200), px(4500));
    Form_Load();
}

frmGraphPlot::~frmGraphPlot() = default;

// Half the screen wide, centred, four to three.
void frmGraphPlot::Form_Load()
{
    const QSize screen = screenSize();
    const int w = screen.width() / 2;
    const int h = w * 3 / 4;
    setGeometry((screen.width() - w) / 2, (screen.height() - h) / 2, w, h);
    mlScheme = 6;
}

void frmGraphPlot::setGraphType(int16_t iNewValue)
{
    mlGraphRequest = iNewValue;
    mbPositive = iNewValue == 1 || iNewValue == 3;
    UpdateGraphKind();
}

// The plot type drawn follows the request and, for both histograms, the one chosen.
void frmGraphPlot::UpdateGraphKind()
{
    switch (mlGraphRequest) {
    case 0: mlGraphKind = 1; break;
    case 1: mlGraphKind = 2; break;
    case 2: mlGraphKind = 3; break;
    case 3: mlGraphKind = mbPositive ? 2 : 3; break;
    default: break;
    }
}

int frmGraphPlot::outerWidthTwips() const { return frameGeometry().width() * kTwips; }
int frmGraphPlot::outerHeightTwips() const { return frameGeometry().height() * kTwips; }

void frmGraphPlot::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        Form_Activate();
}

// Each showing: caption, help topic and toggle by the request, then the button row and a
// drawing from fresh data.
void frmGraphPlot::Form_Activate()
{
    try {
        if (mlGraphRequest == 0) {
            setWindowTitle(QStringLiteral("Temperature Plot"));
            m_helpContextID = 40;
        } else {
            setWindowTitle(QStringLiteral("First Event / Temperature Histogram"));
            m_helpContextID = 50;
        }
        CmdToggle->setVisible(mlGraphRequest == 3);
        if (mlGraphRequest == 1 || mlGraphRequest == 3)
            mbPositive = true;
        else if (mlGraphRequest == 2)
            mbPositive = false;
        UpdateGraphKind();
        LayoutButtons();
        DrawGraph();
    } catch (const std::exception &e) {
        vb::SetErrFrom(e);
        modUtils::ShowError(0, QStringLiteral("frmGraphPlot.Form_Activate"), QString());
    }
}

// The button row, centred 1000 twips above the window's bottom edge.
void frmGraphPlot::LayoutButtons()
{
    const int top = px(outerHeightTwips() - 1000);
    QList<QObject *> row;
    if (!CmdToggle->isHidden())
        row << CmdToggle;
    row << CmdExit << CmdPrint << CmdSave << CmdHelp;
    static_cast<QWidget *>(row.first())->move(0, top);
    modUtils::CenterControls(this, row);
}

void frmGraphPlot::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void frmGraphPlot::Form_Resize()
{
    if (m_resizing)
        return;
    try {
        m_resizing = true;
        const Qt::WindowStates state = windowState();
        if (!(state & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))) {
            // Four to three: a change of the height alone is undone.
            const int frameExtra = frameGeometry().height() - height();
            const int wanted = frameGeometry().width() * 3 / 4 - frameExtra;
            if (wanted > 0 && wanted != height())
                resize(width(), wanted);
        }
        const int w = outerWidthTwips();
        const int h = outerHeightTwips();
        QRect g(px(50), px(50), px(w - 200), TChart1->height());
        if (h > 1000)
            g.setHeight(px(h - 1200));
        TChart1->setGeometry(g);
        m_resizing = false;
        if (isVisible()) {
            LayoutButtons();
            DrawGraph();
        }
    } catch (const std::exception &e) {
        m_resizing = false;
        vb::SetErrFrom(e);
        modUtils::ShowError(0, QStringLiteral("frmGraphPlot.Form_Resize"), QString());
    }
}

bool frmGraphPlot::IsLargeWindow() const
{
    const QSize screen = screenSize();
    const float limit = 0.7f;
    return double(frameGeometry().width()) / screen.width() >= limit
        || double(frameGeometry().height()) / screen.height() >= limit;
}

// The one place where the test's data reach the chart: a fresh copy at every drawing.
void frmGraphPlot::DrawGraph()
{
    if (!moGrInfo)
        moGrInfo = std::make_unique<clsGrInfo>();
    moGrInfo->SetColorScheme(mlScheme, *TChart1);
    modTGraph::InitGraph(*TChart1, mlGraphKind, QString(), moGrInfo->ClrScheme(), IsLargeWindow());
    if (mlGraphKind == 1) {
        const VbArray<float> history = modTest::GetTempHistory();
        modTGraph::PlotTemperatureCycles(*TChart1, history);
    } else {
        const VbArray<float> list = modTest::GetEventTempArray(mbPositive);
        modTGraph::PlotHistogram(*TChart1, list, modMain::gTestSetup.TestName);
    }
    TChart1->invalidate();
}

void frmGraphPlot::CmdToggle_Click()
{
    mbPositive = !mbPositive;
    UpdateGraphKind();
    DrawGraph();
}

// The printer dialog, then the printout; a cancelled dialog prints nothing and says nothing.
void frmGraphPlot::CmdPrint_Click()
{
    QPrinter printer(QPrinter::HighResolution);
    services::IDialogService *dialogs = services::dialogs();
    services::PrintRequest request; // no selection choice, no pages, no print to file
    services::PrintChoice choice;
    if (!dialogs || !dialogs->printDialog(printer, request, choice))
        return;
    PrintGraph(printer);
}

void frmGraphPlot::PrintGraph(QPrinter &printer)
{
    QString failure;
    try {
        TChart1->setAutoRepaint(false);
        modTGraph::SetPrintMode(true);
        mlScheme = printer.colorMode() == QPrinter::GrayScale ? 3 : 5;
        DrawGraph();
        QString name = MetafileName(mlGraphKind, QStringLiteral("cymon"), QStringLiteral(".emf"));
        if (!modTGraph::ExportMetafile(*TChart1, name))
            failure = QStringLiteral("Enhanced metafile was not exported.");
        else if (!modTGraph::PrintMetafile(printer, name))
            failure = QStringLiteral("Enhanced metafile did not play.");
    } catch (const std::exception &e) {
        vb::SetErrFrom(e);
        failure = vb::Err().description;
        if (failure.isEmpty())
            failure = QString::fromUtf8(e.what());
    }
    modTGraph::SetPrintMode(false);
    if (!failure.isEmpty())
        services::MsgBox(QStringLiteral("Print Error: ") + failure);
    mlScheme = 6;
    try {
        DrawGraph();
    } catch (const std::exception &e) {
        vb::SetErrFrom(e);
        modUtils::ShowError(0, QStringLiteral("frmGraphPlot.PrintGraph"), QString());
    }
    TChart1->setAutoRepaint(true);
}

QString frmGraphPlot::MetafileName(int32_t lKind, const QString &sBase, const QString &sExt)
{
    QString suffix;
    switch (lKind) {
    case 1: suffix = QStringLiteral("_TCyc"); break;
    case 2: suffix = QStringLiteral("_ETHistoP"); break;
    case 3: suffix = QStringLiteral("_ETHistoN"); break;
    default: break;
    }
    return modUtils::UniqueFileName(modMain::gsTestDir + QLatin1Char('/') + sBase + suffix, sExt);
}

QString frmGraphPlot::ProposedImageName(const QString &sTestName, int32_t lRequest, bool bPositive)
{
    switch (lRequest) {
    case 0: return sTestName + QStringLiteral("_tempcyc");
    case 1: return sTestName + QStringLiteral("_histopos");
    case 2: return sTestName + QStringLiteral("_histoneg");
    case 3: return sTestName + (bPositive ? QStringLiteral("_histopos") : QStringLiteral("_histoneg"));
    default: return sTestName;
    }
}

// Asks for the name and format, then writes the image (both histograms for request 3).
void frmGraphPlot::CmdSave_Click()
{
    const QString folder = modMain::gsTestDir + QLatin1Char('/');
    QString testName = modMain::gsHistoryFile;
    if (testName.startsWith(folder))
        testName = testName.mid(folder.size());
    testName.chop(4);

    auto *options = findChild<frmSystemSaveOptions *>(QStringLiteral("frmSystemSaveOptions"));
    if (!options) {
        options = new frmSystemSaveOptions(this);
        options->setObjectName(QStringLiteral("frmSystemSaveOptions"));
    }
    options->setSaveFilename(ProposedImageName(testName, mlGraphRequest, mbPositive));
    options->exec();
    if (options->Canceled())
        return;
    const QString name = options->SaveFilename();
    if (name.isEmpty())
        return;
    const int16_t imgType = options->ImgType();
    const bool negative = options->UseNegImage();

    WaitCursor wait;
    if (mlGraphRequest == 3) {
        const bool shown = mbPositive;
        mbPositive = true;
        UpdateGraphKind();
        const bool ok = SaveImage(imgType, negative, name + QStringLiteral("_histopos"));
        if (ok) {
            mbPositive = false;
            UpdateGraphKind();
            SaveImage(imgType, negative, name + QStringLiteral("_histoneg"));
        }
        mbPositive = shown;
        UpdateGraphKind();
        DrawGraph();
    } else {
        SaveImage(imgType, negative, name);
    }
}

// Renders the plot into an image file of the test folder; a white background renders it in
// the printing colours. A file that cannot be written is reported, and the screen's colours
// and repainting come back whatever happened.
bool frmGraphPlot::SaveImage(int16_t iImgType, bool bNegative, const QString &sName)
{
    const QString ext = iImgType == 0 ? QStringLiteral(".bmp") : QStringLiteral(".jpg");
    QString path;
    bool ok = true;
    try {
        if (bNegative) {
            TChart1->setAutoRepaint(false);
            mlScheme = 5;
        }
        DrawGraph();
        path = modMain::gsTestDir + QLatin1Char('/') + sName
            + (bNegative ? QStringLiteral("_inv") : QString()) + ext;
        if (iImgType == 0)
            ok = TChart1->saveToBitmap(path);
        else if (iImgType == 1)
            ok = TChart1->saveToJpeg(path);
    } catch (const std::exception &e) {
        vb::SetErrFrom(e);
        ok = false;
    }
    if (bNegative) {
        mlScheme = 6;
        try {
            DrawGraph();
        } catch (const std::exception &e) {
            vb::SetErrFrom(e);
            modUtils::ShowError(0, QStringLiteral("frmGraphPlot.SaveImage"), QString());
        }
        TChart1->setAutoRepaint(true);
    }
    if (!ok)
        modUtils::ShowError(1, QString(),
            QStringLiteral("The image file could not be written:\r") + path);
    return ok;
}

void frmGraphPlot::CmdHelp_Click()
{
    modMain::ShowHelpTopic(m_helpContextID);
}

// Unloads the window; its next use loads it again.
void frmGraphPlot::CmdExit_Click()
{
    m_unloading = true;
    hide();
    deleteLater();
}

// The close box and Escape only hide the window; it keeps its state for the next showing.
void frmGraphPlot::closeEvent(QCloseEvent *event)
{
    if (m_unloading) {
        event->accept();
        return;
    }
    event->ignore();
    hide();
}

void frmGraphPlot::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
