#pragma once

#include <QDialog>

#include <array>
#include <cstdint>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class UpDown;

// The channel selection file creator: the user ticks channels on sixteen pages of 64, or gives
// a range, and writes a new selection file whose path goes back into the setup dialog.
class frmDurascopeChSelFile : public QDialog
{
    Q_OBJECT
public:
    explicit frmDurascopeChSelFile(QWidget *parent = nullptr);

    static constexpr int16_t HelpContextID = 590;

    bool Canceled() const { return mbCanceled; }
    // The page now shown: channels offset + 1 to offset + 64.
    int PageOffset() const { return miOffset; }
    // Whether a channel (1 to 1024) is selected in the table.
    bool ChannelSelected(int iChannel) const { return mbChannels[size_t(iChannel - 1)]; }

    QLabel *Label5;
    QLineEdit *txtChSelFile;
    QPushButton *cmdChSelFile;
    QRadioButton *Option1_0;
    QRadioButton *Option1_1;
    QGroupBox *FrameIndividual;
    std::array<QCheckBox *, 64> Check1 {};
    QPushButton *CmdBtnScrollLeft;
    QPushButton *CmdBtnScrollRight;
    QPushButton *CmdBtnClearAll;
    QPushButton *CmdBtnClearPage;
    QGroupBox *FrameRange;
    QLabel *Label3;
    QLabel *Label4;
    QLineEdit *txtFirstCh;
    QLineEdit *txtLastCh;
    UpDown *UpDownFirstCh;
    UpDown *UpDownLastCh;
    QPushButton *CmdBtnOK;
    QPushButton *cmdBtnCancel;
    QPushButton *btnHelp;

    void cmdChSelFile_Click();
    void CmdBtnScrollLeft_Click();
    void CmdBtnScrollRight_Click();
    void CmdBtnClearAll_Click();
    void CmdBtnClearPage_Click();
    void CmdBtnOK_Click();
    void cmdBtnCancel_Click();
    void btnHelp_Click();

protected:
    void showEvent(QShowEvent *event) override;
    void reject() override { cmdBtnCancel_Click(); }

private:
    void Form_Activate();
    void SetRangeMode(bool bRange);
    // The range boxes back at channel 1 to 1.
    void ResetRange();
    void StorePage();
    void LoadPage();
    void RenewCaptions();

    bool mbCanceled = false;
    int miOffset = 0;
    std::array<bool, 1024> mbChannels {};
};
