#pragma once

#include "EditTestData.h"

#include <QDialog>

#include <cstdint>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTableWidget;
class UpDown;

// Edit Test Data: corrects a stopped test's elapsed counts and deletes its data after a data
// cycle or between channels. The checks and the rewrite of the files are EditTestData's; the
// window moves values between its controls and that unit.
class frmEditFile : public QDialog
{
    Q_OBJECT
public:
    explicit frmEditFile(QWidget *parent = nullptr);
    ~frmEditFile() override;

    // Enable or grey the fields of the delete-after-cycle option and of the channel pairs.
    void EnableDelAfterCycle(bool bEnabled);
    void EnableDelChanPairs(bool bEnabled);

    QLabel *lblSetupFile;
    QLineEdit *TxtSetupFile;
    QLabel *lblDataFile;
    QLineEdit *TxtDataFile;
    QGroupBox *FrameEditData;
    QLabel *Label1;
    QLineEdit *MaskEdCycles;
    QLabel *Label3;
    QLineEdit *txtLapsedHours;
    QLabel *Label6;
    QLineEdit *MaskEdThermCycles;
    QLabel *Label7;
    QLineEdit *MaskEdMechCycles;
    QGroupBox *FrameDeleteData;
    QCheckBox *ChkDeleteAfterCycleNum;
    QLabel *lbl1;
    QLineEdit *txtDelCycle;
    UpDown *UpDownCycle;
    QCheckBox *ChkDelChanPairs;
    QLabel *Lbl7;
    QTableWidget *SSDBGrid1;
    QPushButton *cmdBtnOK;
    QPushButton *cmdBtnCancel;
    QPushButton *btnHelp;
    QStatusBar *StatusBar;

protected:
    void showEvent(QShowEvent *event) override;
    // The close box and Escape cancel.
    void reject() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Activate();
    void MaskEdCycles_Change();
    void cmdBtnOK_Click();
    void cmdBtnCancel_Click();
    void btnHelp_Click();
    void SSDBGrid1_Change(int row, int column);
    void SetStatus(const QString &text);
    void clearGrid();
    EditTestData::Entries entries() const;

    // The delete-after cycle the last check accepted.
    int32_t mlngDelCycle = 0;
    // The history or the tally log was missing when the window opened.
    bool mbDataFilesMissing = false;
    bool mbFilling = false;
};
