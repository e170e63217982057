#pragma once

#include <QDialog>

#include <array>
#include <cstdint>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class UpDown;

// The data set setup dialog: the data history file, the ID, how failures are found, the cycle
// kind and the channels of one data set. OK checks the entries, stores the data set and runs its
// analysis. Opened by the main window in add, edit or re-analyse mode; hidden, never unloaded.
class frmDurascopeSetup : public QDialog
{
    Q_OBJECT
public:
    explicit frmDurascopeSetup(QWidget *parent = nullptr);

    static constexpr int16_t HelpContextID = 470;

    // The fields of one data set as the controls held them when it was stored.
    struct tSetupEntry
    {
        QString sDataFile;
        QString sDataID;
        bool bNumOccurrences = false;
        bool bIPCOccurrences = false;
        QString sOccurrenceLimit;
        bool bDataCycles = false;
        bool bTempCycles = false;
        bool bFirstLastCh = false;
        QString sFirstCh;
        QString sLastCh;
        bool bSelDataFile = false;
        QString sChSelFile;
    };

    void SetAddMode(bool bAddMode) { mbAddMode = bAddMode; }
    void SetReAnalyzeMode(bool bReAnalyzeMode) { mbReAnalyzeMode = bReAnalyzeMode; }
    void SaveFormSettings();
    void RestoreFormSettings();
    void FinishUp();
    void SetChSelFile(const QString &sChSelFile);
    // Shows the dialog modally; returns once it is hidden.
    void ShowModal();
    // The main window's Clear: the data file, ID, last channel and selection file emptied.
    void ClearFields();
    bool IPCOccurrencesSelected() const;
    const tSetupEntry &Entry(int i) const { return mtSetupEntry[size_t(i)]; }

    QLabel *Label5;
    QLineEdit *txtDataFile;
    QPushButton *cmdDataFile;
    QLabel *Label2;
    QLineEdit *MaskEdBoxDataID;
    QGroupBox *Frame1;
    QRadioButton *btnNumOccurrences;
    QRadioButton *btnIPCOccurrences;
    QLabel *LblOccurrenceLimit;
    UpDown *UpDownOccrLimit;
    QGroupBox *Frame2;
    QRadioButton *btnDataCycles;
    QRadioButton *btnTempCycles;
    QRadioButton *btnFirstLastCh;
    QLabel *LblFirstChannel;
    QLabel *LblLastChannel;
    QLineEdit *txtFirstCh;
    QLineEdit *txtLastCh;
    UpDown *UpDownFirstCh;
    UpDown *UpDownLastCh;
    QRadioButton *btnSelDataFile;
    QLineEdit *txtChSelFile;
    QPushButton *cmdChSelFile;
    QPushButton *CmdCreateChSelFile;
    QPushButton *CmdBtnOK;
    QPushButton *cmdBtnCancel;
    QPushButton *btnHelp;
    QLabel *lblDebug;

    void cmdDataFile_Click();
    void cmdChSelFile_Click();
    void CmdCreateChSelFile_Click();
    void cmdBtnCancel_Click();
    void btnHelp_Click();

protected:
    void showEvent(QShowEvent *event) override;
    void reject() override { cmdBtnCancel_Click(); }
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void frmActivate();
    void EnableChannelControls(bool bFirstLast);
    // Refuses with a kind 1 message and moves the focus.
    void Refuse(const QString &sMessage, QWidget *focus);

    bool mbAddMode = false;
    bool mbReAnalyzeMode = false;
    // The current data set when the dialog opened, which Cancel gives back.
    int16_t miOpenedWith = 0;
    std::array<tSetupEntry, 6> mtSetupEntry;
};
