#include "frmDurascopePlot.h"

#include "modDurascope_Main.h"
#include "modTGraph_Weibull.h"

#include "Services.h"
#include "VbError.h"
#include "chart/widgets/ChartControl.h"
#include "clsGrInfo.h"
#include "frmSystemSaveOptions.h"
#include "modDurascope.h"
#include "modTGraph.h"
#include "modUtils.h"
#include "vb.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>

using namespace modDurascope;

namespace {

constexpr int kTwipsPerPixel = 15;

int Twips(int pixels) { return pixels * kTwipsPerPixel; }

int Pixels(int twips) { return twips / kTwipsPerPixel; }

QRect ScreenRect()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}

// The override cursor for as long as it lives, so every way out restores the pointer.
struct Hourglass
{
    Hourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Hourglass() { QApplication::restoreOverrideCursor(); }
};

} // namespace

frmDurascopePlot::frmDurascopePlot(QWidget *parent)
    : QWidget(parent, Qt::Window)
    , TChart1(new ChartControl(this))
    , mGrInfo(std::make_unique<clsGrInfo>())
{
    setObjectName(QStringLiteral("frmDurascopePlot"));
    setWindowTitle(QStringLiteral("Durascope Weibull Plot"));
    modTGraph::InstallGraphTitles(&modTGraph::DurascopeGraphTitles);

    TChart1->setObjectName(QStringLiteral("TChart1"));
    chart::Chart &c = TChart1->model();
    chart::Axis &percent = c.addCustomAxis(false);
    percent.otherSide = false;
    percent.positionPercent = 0;
    percent.title.text = QStringLiteral("Percent Failed");
    percent.title.angle = 90;
    percent.labelsVisible = false;
    percent.grid.visible = false;
    percent.ticks.visible = false;
    percent.minorTicks.visible = false;
    percent.setMinMax(0, 100);
    c.leftAxis.visible = false;
    c.rightAxis.visible = false;
    c.rightAxis.labelsVisible = false;
    c.topAxis.labelsVisible = false;
    c.topAxis.ticks.visible = false;
    c.topAxis.grid.visible = false;
    c.topAxis.logarithmic = true;
    c.bottomAxis.logarithmic = true;
    c.bottomAxis.grid = { 0xC0C0C0, 1, chart::PenStyle::Solid, true };
    c.bottomAxis.minorTickCount = 4;
    c.legend.fontSeriesColor = true;
    c.legend.roundFrame = true;
    c.backWall.color = 0xFFFFFF;

    auto button = [this](const char *name, const QString &text) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        b->setFixedSize(80, 26);
        return b;
    };
    CmdExit = button("CmdExit", QStringLiteral("Exit"));
    CmdPrint = button("CmdPrint", QStringLiteral("Print"));
    CmdSave = button("CmdSave", QStringLiteral("Save"));
    CmdHelp = button("CmdHelp", QStringLiteral("Help"));
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setStyleSheet(QStringLiteral("color: #c00000;"));
    Label1->setVisible(false);
    // A warning may carry the text of an error from the data, shown as written.
    Label1->setTextFormat(Qt::PlainText);

    connect(CmdExit, &QPushButton::clicked, this, &frmDurascopePlot::CmdExit_Click);
    connect(CmdPrint, &QPushButton::clicked, this, &frmDurascopePlot::CmdPrint_Click);
    connect(CmdSave, &QPushButton::clicked, this, &frmDurascopePlot::CmdSave_Click);
    connect(CmdHelp, &QPushButton::clicked, this, &frmDurascopePlot::CmdHelp_Click);
    connect(TChart1, &ChartControl::afterAxesPainted, this, &frmDurascopePlot::TChart1_OnAfterAxes);
    connect(TChart1, &ChartControl::beforeSeriesPainted, this,
        &frmDurascopePlot::TChart1_OnBeforeDrawSeries);
    connect(TChart1, &ChartControl::afterPainted, this, &frmDurascopePlot::TChart1_OnAfterDraw);
    connect(TChart1, &ChartControl::resized, this, [this] {
        if (mbFormLoaded)
            DrawGraph();
    });

    // The smallest window that still shows the paper's titles and scale and the button row, at
    // four to three.
    setMinimumSize(480, 360);
    // Load: half the screen wide and centred; the resize keeps the aspect 4:3.
    const QRect screen = ScreenRect();
    const int w = screen.width() / 2;
    resize(w, w * 3 / 4);
    move(screen.x() + screen.width() / 2 - w / 2,
        screen.y() + screen.height() / 2 - (w * 3 / 4) / 2);
    miColorScheme = 6;
    mbFormLoaded = true;
    Form_Resize();
}

frmDurascopePlot::~frmDurascopePlot() { mbFormLoaded = false; }

bool frmDurascopePlot::IsLargeForm() const
{
    const QRect screen = ScreenRect();
    const float wr = vb::CSng(double(width()) / screen.width());
    const float hr = vb::CSng(double(height()) / screen.height());
    return wr >= 0.7f || hr >= 0.7f;
}

void frmDurascopePlot::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void frmDurascopePlot::Form_Resize()
{
    if (mbResizing)
        return;
    mbResizing = true;
    if (!(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
        && height() != width() * 3 / 4)
        resize(width(), width() * 3 / 4);
    const int w = Twips(width());
    const int h = Twips(height());
    int chartHeight = TChart1->height();
    if (h > 1000)
        chartHeight = Pixels(h - 1200);
    TChart1->setGeometry(
        Pixels(50), Pixels(50), std::max(1, Pixels(w - 200)), std::max(1, chartHeight));
    // The button row, 1000 twips above the bottom, centred; the warning just under the chart.
    const QList<int32_t> lefts = modUtils::CenteredLefts(w,
        { Twips(CmdExit->width()), Twips(CmdPrint->width()), Twips(CmdSave->width()),
            Twips(CmdHelp->width()) });
    const int top = Pixels(h - 1000) + 20;
    const QList<QPushButton *> buttons { CmdExit, CmdPrint, CmdSave, CmdHelp };
    for (int i = 0; i < buttons.size(); ++i)
        buttons[i]->move(Pixels(lefts.value(i)), top);
    Label1->setGeometry(TChart1->x(), TChart1->y() + TChart1->height(), TChart1->width(), 18);
    mbResizing = false;
}

void frmDurascopePlot::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Twice: the second set-up reads the axis positions that the first laid out.
    DrawGraph();
    DrawGraph();
}

void frmDurascopePlot::DrawGraph()
{
    if (mbDrawing)
        return;
    mbDrawing = true;
    try {
        SetPlotReady(false);
        mGrInfo->SetColorScheme(miColorScheme, *TChart1);
        const int32_t scheme = mGrInfo->ClrScheme();
        modTGraph::InitGraph(*TChart1, 4, QString(), scheme, IsLargeForm());
        DrawWeibullPlot(*TChart1, IsLargeForm());
        modTGraph::PositionLegend(*TChart1, 3);
        TChart1->invalidate();
    } catch (const std::exception &) {
        // A chart that cannot be drawn stays as it is; the next redraw tries again.
    }
    mbDrawing = false;
}

void frmDurascopePlot::TChart1_OnAfterAxes(chart::ChartCanvas &canvas)
{
    modTGraph::DrawWeibullPercentLabels(*TChart1, canvas, IsLargeForm());
}

void frmDurascopePlot::TChart1_OnBeforeDrawSeries(chart::ChartCanvas &canvas)
{
    modTGraph::DrawWeibullPercentGrid(*TChart1, canvas, IsLargeForm());
}

void frmDurascopePlot::TChart1_OnAfterDraw(chart::ChartCanvas &canvas)
{
    QString sWarning;
    if (GetPlotReady())
        DrawPlotPoints(*TChart1, canvas, IsLargeForm(), sWarning);
    Label1->setText(sWarning);
    Label1->setVisible(!sWarning.isEmpty());
    emit plotPainted();
}

void frmDurascopePlot::ShowPlotError(const QString &sText)
{
    services::MsgBox(
        sText, services::MsgButtons::OK, services::MsgIcon::None, services::context().programName);
}

void frmDurascopePlot::CmdPrint_Click()
{
    QPrinter printer(QPrinter::HighResolution);
    services::PrintRequest request;
    services::PrintChoice choice;
    if (!services::dialogs() || !services::dialogs()->printDialog(printer, request, choice)) {
        TChart1->setAutoRepaint(true);
        return;
    }
    try {
        TChart1->setAutoRepaint(false);
        modTGraph::SetPrintMode(true);
        miColorScheme = printer.colorMode() == QPrinter::GrayScale ? 3 : 5;
        DrawGraph();
        QString sEmf = modUtils::UniqueFileName(
            gsWorkDir + QLatin1String("/weibull"), QStringLiteral(".emf"));
        if (!modTGraph::ExportMetafile(*TChart1, sEmf)) {
            modTGraph::SetPrintMode(false);
            ShowPlotError(QStringLiteral("Print Error: ")
                + QStringLiteral("Enhanced metafile was not exported."));
        } else if (!modTGraph::PrintMetafile(printer, sEmf)) {
            modTGraph::SetPrintMode(false);
            ShowPlotError(QStringLiteral("Print Error: ")
                + QStringLiteral("Enhanced metafile did not play."));
        }
    } catch (const std::exception &e) {
        QApplication::restoreOverrideCursor();
        modTGraph::SetPrintMode(false);
        ShowPlotError(QStringLiteral("Print Error: ") + QString::fromUtf8(e.what()));
    }
    modTGraph::SetPrintMode(false);
    miColorScheme = 6;
    DrawGraph();
    TChart1->setAutoRepaint(true);
}

void frmDurascopePlot::CmdSave_Click()
{
    QString sFolder, sName, sBase, sExt;
    modUtils::GetPathAndFilename(gsLastDataFile, sFolder, sName, sBase, sExt);
    const QString sDefault
        = sName.left(std::max<qsizetype>(0, sName.size() - 4)) + QLatin1String("_weibull");
    frmSystemSaveOptions options(this);
    options.setSaveFilename(sDefault);
    options.exec();
    if (options.Canceled())
        return;
    const QString sChosen = options.SaveFilename();
    if (sChosen.isEmpty())
        return;
    const int16_t iType = options.ImgType();
    const bool bNegative = options.UseNegImage();
    Hourglass hourglass;
    SaveChartImage(iType, bNegative, sChosen);
}

bool frmDurascopePlot::SaveChartImage(int16_t iType, bool bNegative, const QString &sName)
{
    const QString sExt = iType == 0 ? QStringLiteral(".bmp") : QStringLiteral(".jpg");
    if (bNegative) {
        TChart1->setAutoRepaint(false);
        miColorScheme = 5;
    }
    DrawGraph();
    const QString sFile = gsWorkDir + QLatin1Char('/') + sName
        + (bNegative ? QLatin1String("_inv") : QLatin1String("")) + sExt;
    bool bSaved = true;
    if (iType == 0)
        bSaved = TChart1->saveToBitmap(sFile);
    else if (iType == 1)
        bSaved = TChart1->saveToJpeg(sFile);
    // The screen colours come back whatever the export did.
    if (bNegative) {
        TChart1->setAutoRepaint(true);
        miColorScheme = 6;
    }
    DrawGraph();
    if (!bSaved) {
        QApplication::restoreOverrideCursor();
        ShowPlotError(QStringLiteral("Save Error: ") + QLatin1String("The image file ") + sFile
            + QLatin1String(" could not be written."));
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    return bSaved;
}

void frmDurascopePlot::CmdExit_Click()
{
    hide();
    mbFormLoaded = false;
    deleteLater();
}

void frmDurascopePlot::CmdHelp_Click() { ShowHelp(HelpContextID); }

void frmDurascopePlot::closeEvent(QCloseEvent *event)
{
    event->accept();
    CmdExit_Click();
}

void frmDurascopePlot::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        CmdExit_Click();
        return;
    }
    QWidget::keyPressEvent(event);
}
