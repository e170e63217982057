#pragma once

#include <QWidget>

#include <cstdint>
#include <memory>

class ChartControl;
class QLabel;
class QPushButton;
class clsGrInfo;

namespace chart {
class ChartCanvas;
}

// The Weibull plot window: the analysed data sets on Weibull probability paper, printed or
// saved as an image. Modeless, owned by the main window; Exit unloads it.
class frmDurascopePlot : public QWidget
{
    Q_OBJECT
public:
    explicit frmDurascopePlot(QWidget *parent = nullptr);
    ~frmDurascopePlot() override;

    static constexpr int16_t HelpContextID = 450;

    // Sets the chart up anew from the current analysis.
    void DrawGraph();
    // Writes the chart into the working folder: iType 0 bitmap, 1 JPEG. False, after a
    // message, when the file could not be written.
    bool SaveChartImage(int16_t iType, bool bNegative, const QString &sName);
    bool IsLargeForm() const;
    int ColorScheme() const { return miColorScheme; }

    ChartControl *TChart1;
    QPushButton *CmdExit;
    QPushButton *CmdPrint;
    QPushButton *CmdSave;
    QPushButton *CmdHelp;
    QLabel *Label1;

    void CmdPrint_Click();
    void CmdSave_Click();
    void CmdExit_Click();
    void CmdHelp_Click();

signals:
    // A paint of the chart has drawn its points (for the benchmark and tests).
    void plotPainted();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Form_Resize();
    void TChart1_OnAfterAxes(chart::ChartCanvas &canvas);
    void TChart1_OnBeforeDrawSeries(chart::ChartCanvas &canvas);
    void TChart1_OnAfterDraw(chart::ChartCanvas &canvas);
    void ShowPlotError(const QString &sText);

    int miColorScheme = 6;
    bool mbFormLoaded = false;
    bool mbDrawing = false;
    bool mbResizing = false;
    std::unique_ptr<clsGrInfo> mGrInfo;
};
