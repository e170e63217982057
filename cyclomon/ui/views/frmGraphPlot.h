#pragma once

#include <QString>
#include <QWidget>

#include <cstdint>
#include <memory>

class ChartControl;
class QPrinter;
class QPushButton;
class clsGrInfo;

// Cyclomon's chart window: the temperature cycle plot or the first-event histograms of the
// current test, with a toggle between the two histograms when both exist. It prints the plot
// through a picture file and saves it as a JPEG or BMP image in the test folder.
class frmGraphPlot : public QWidget
{
    Q_OBJECT
public:
    explicit frmGraphPlot(QWidget *parent = nullptr);
    ~frmGraphPlot() override;

    // The plot to show: 0 temperature cycle plot; histograms 1 rising only, 2 falling only,
    // 3 both (the toggle offered). Draws nothing; showing the window draws.
    void setGraphType(int16_t iNewValue);

    ChartControl *TChart1;
    QPushButton *CmdToggle;
    QPushButton *CmdSave;
    QPushButton *CmdHelp;
    QPushButton *CmdPrint;
    QPushButton *CmdExit;

    void CmdToggle_Click();
    void CmdPrint_Click();
    void CmdSave_Click();
    void CmdHelp_Click();
    void CmdExit_Click();

    // The plot type drawn (1 temperature plot, 2 rising, 3 falling histogram), the colour
    // scheme in use and the help topic of the request.
    int32_t GraphKind() const { return mlGraphKind; }
    int32_t Scheme() const { return mlScheme; }
    int32_t HelpContextID() const { return m_helpContextID; }

    // The path of the picture file a printout of a plot type goes through.
    static QString MetafileName(int32_t lKind, const QString &sBase, const QString &sExt);
    // The name offered for an image of the request (and the histogram shown, for request 3).
    static QString ProposedImageName(const QString &sTestName, int32_t lRequest, bool bPositive);

    // Prints on a printer that is already chosen.
    void PrintGraph(QPrinter &printer);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Form_Load();
    void Form_Activate();
    void Form_Resize();
    void UpdateGraphKind();
    void LayoutButtons();
    void DrawGraph();
    bool IsLargeWindow() const;
    bool SaveImage(int16_t iImgType, bool bNegative, const QString &sName);
    int outerWidthTwips() const;
    int outerHeightTwips() const;

    int32_t mlGraphRequest = 0;
    int32_t mlGraphKind = 1;
    bool mbPositive = false;
    int32_t mlScheme = 6;
    std::unique_ptr<clsGrInfo> moGrInfo;
    int32_t m_helpContextID = 40;
    bool m_resizing = false;
    bool m_unloading = false;
};
