#pragma once

#include "IDurascopeUi.h"

#include <QMainWindow>

#include <memory>

class QAction;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPrinter;
class QPushButton;
class QStatusBar;
class QToolButton;

// Durascope's main window: adds, edits, re-analyses and clears up to five data sets, shows the
// results, views a data file in Textora, prints and saves the results, opens the Weibull plot
// and the options. The analysis writes into it through IDurascopeUi.
class frmDurascopeData : public QMainWindow, public IDurascopeUi
{
    Q_OBJECT
public:
    explicit frmDurascopeData(QWidget *parent = nullptr);
    ~frmDurascopeData() override;

    static constexpr int16_t HelpContextID = 410;

    // IDurascopeUi.
    void updateStatus(const QString &sMsg) override { UpdateStatus(sMsg); }
    void updateTextBox(const QString &sMsg) override { UpdateTextBox(sMsg); }
    void updateParams(int16_t iDataSetNum, bool bDebug) override
    {
        UpdateParams(iDataSetNum, bDebug);
    }
    QString resultsText() const override;
    void refresh() override;
    void firstCycUpdateData(const std::array<bool, 1025> &bChannels) override;
    void firstCycUpdateCycleMsg(bool bDataCycles) override;
    void showFirstCycFailures() override;
    bool printDocument(
        const QString &sFontName, int iFontSize, const QString &sText, ErrorRecord &error) override;

    void UpdateStatus(const QString &sMsg);
    void UpdateTextBox(const QString &sMsg);
    void UpdateParams(int16_t iDataSetNum, bool bDebug);
    void SetFormTitle();
    bool OKToQuit();
    // The quit path without its question: the options written, the windows unloaded, the
    // program ended (the Exit menu after Yes, and a request of the system to end).
    void QuitNow();
    bool AnalysisDone() const { return mbAnalysisDone; }
    // The status line's text.
    QString StatusText() const;

    QPushButton *btnAddDataSet;
    QPushButton *btnEdit;
    QPushButton *btnReAnalyze;
    QPushButton *btnClear;
    QToolButton *CmdViewDataFile;
    QToolButton *CmdPrint;
    QToolButton *CmdSave;
    QToolButton *CmdPlot;
    QToolButton *CmdExit;
    QToolButton *CmdHelp;
    QPlainTextEdit *TextBox1;
    QLabel *Label1;
    QLineEdit *MaskEdBoxGrHeader;
    QLabel *lblDebug;
    QLabel *StatusPanel1;
    QAction *mnuOptionsDurascopeOptions;
    QAction *mnuUtilsExit;
    QAction *mnuUtilsExplore;
    QAction *mnuUtilsEnableSounds;
    QAction *mnuHelpContents;
    QAction *mnuHelpReadme;
    QAction *mnuHelpAbout;

    void btnAddDataSet_Click();
    void btnEdit_Click();
    void btnReAnalyze_Click();
    void btnClear_Click();
    void CmdViewDataFile_Click();
    void CmdPrint_Click();
    void CmdSave_Click();
    void CmdPlot_Click();
    void CmdHelp_Click();
    void mnuOptionsDurascopeOptions_Click();
    void mnuUtilsExit_Click();
    void mnuUtilsExplore_Click();
    void mnuUtilsEnableSounds_Click();
    void mnuHelpContents_Click();
    void mnuHelpReadme_Click();
    void mnuHelpAbout_Click();
    // The steps of each activation: debug label, button state, sound check mark.
    void Form_Activate();

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void SetButtonState(const QString &sState);
    void Shutdown();
    // Shows the setup dialog modally in a mode.
    void ShowSetup(bool bAddMode, bool bReAnalyzeMode);

    bool mbAnalysisDone = false;
    bool mbQuitting = false;
    std::unique_ptr<QPrinter> m_printer;
};
