#pragma once

#include "tSetup.h"

#include <QDialog>
#include <QString>

#include <array>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class UpDown;

// The setup dialog: every field of the loaded test's setup, its checks and recommendations,
// the instrument searches and the templates. One concern a file: frmSetup.cpp (controls,
// opening, record and widgets, enabling and change rules), frmSetup_Buttons.cpp (check, Accept,
// Cancel, Find, templates, recommendations, help).
class frmSetup : public QDialog
{
    Q_OBJECT
public:
    explicit frmSetup(QWidget *parent = nullptr);

    // mbPortSearchFailed := not bGood; the instrument search reports through it.
    void oKCommportStatus(bool &bGood);
    void EnableFrameShockTest(bool bEnabled);
    void EnableCycleFileFields(bool &bEnabled);
    // Copies the widgets into gTestSetup; False when a field could not be taken.
    bool GetWidgetData();
    // Shows gTestSetup in the widgets, with the change rules held off.
    void PutWidgetData();
    void SetTemplateName(QString &NewName);

    // The widgets' background colours, as the port state shows them (0x00BBGGRR).
    static constexpr int32_t kBoxColour = 0xC0FFFF;
    static constexpr int32_t kVerified = 0xC0FFC0;
    static constexpr int32_t kNotVerified = 0xC0C0FF;
    // The port state a box shows.
    static int32_t BoxColour(const QLineEdit *box);

    QLabel *lblTestName;

    QGroupBox *FrameTestSetup;
    QLabel *lblCyclePeriod;
    QLabel *Label2;
    QLineEdit *MaskEdBoxCyclePeriod;
    QLabel *lblPollPeriod;
    QLabel *Label3;
    QLineEdit *MaskEdBoxPollPeriod;
    QLabel *lblNumChanns;
    QLabel *Label4;
    QLineEdit *txtNumChsFld;
    UpDown *UpDownNumChs;
    QCheckBox *ChkCycleFile;
    QLineEdit *TxtBoxCycleFile;
    UpDown *UpDownCycleFile;
    QLabel *Label8;

    QGroupBox *FrameEventDetector;
    QLabel *lblDataCommPort;
    QLineEdit *TextBoxEDComPort;
    QPushButton *CmdBtnFindED;
    QCheckBox *chkDigitalFilter;
    QCheckBox *chkDemoMode;
    QLabel *LabelUSBLink;

    QGroupBox *FrameFailureCriteria;
    std::array<QRadioButton *, 2> OptionFailureCriteria {};

    QGroupBox *FrameTempModule;
    QCheckBox *CheckTempModule;
    std::array<QRadioButton *, 3> OptTempActType {};
    QLabel *lblTempPort;
    QLineEdit *TextBoxTempComPort;
    QPushButton *CmdBtnFindTempMod;
    QLabel *lblMinHotTemp;
    QLabel *lblMaxColdTemp;
    QLineEdit *txtHotTemp;
    UpDown *UpDownHotTemp;
    QLineEdit *txtColdTemp;
    UpDown *UpDownColdTemp;
    std::array<QLabel *, 2> lblDegreeC {};
    QCheckBox *ChkSingleEventPerCycle;
    QCheckBox *CheckTestTerminate;
    QLineEdit *TextTerminateEvents;
    UpDown *UpDownTerminateEvents;
    QLabel *lblEvents;
    QLineEdit *TextTerminateChannels;
    UpDown *UpDownTerminateChannels;
    QLabel *lblChannels;

    QGroupBox *FrameShockTest;
    QCheckBox *CheckShockTest;
    QLabel *LabelShockTablePort;
    QComboBox *cmbBoxShockComPort;
    QLabel *lblNumberDrops;
    QLineEdit *txtNumberDropsFld;
    UpDown *UpDownNumberDrops;
    QLabel *lblRecordDuration;
    QLabel *Label1;
    QLineEdit *txtRecordLengthFld;
    UpDown *UpDownRecordLength;

    QPushButton *cmdBtnAcceptSetup;
    QPushButton *cmdBtnCancel;
    QPushButton *btnHelp;
    QPushButton *CmdBtnSaveTemplate;
    QPushButton *Command1;

protected:
    void showEvent(QShowEvent *event) override;
    // The close box and Escape cancel.
    void reject() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildControls();
    void Form_Activate();
    void EnableTempModuleWidgets();
    void SetPeriodFields(int16_t cycle, int16_t poll);
    void LoadSetupFile();
    bool IsComPortAvailable(int16_t port) const;
    void ShowEDComPortStatus(bool &found);
    void ShowTempModComPortStatus(bool &found);
    // One instrument's port box, its Find button and the texts they show.
    struct PortWidgets
    {
        QLineEdit *box;
        QPushButton *button;
        int16_t &port;
        QString verifyTip;
        QString findCaption;
        QString findTip;
    };
    void ShowPortStatus(bool found, const PortWidgets &widgets);
    void SetBoxColour(QLineEdit *box, int32_t colour);

    // Change rules; none runs while the widgets are being filled.
    void CheckTempModule_Click();
    void OptTempActType_Click();
    void OptionFailureCriteria_Click(int index);
    void CheckShockTest_Click();
    void ChkCycleFile_Click();
    void UpDownRecordLength_Change();
    void TempModuleRuleStep1();

    // frmSetup_Buttons.cpp
    bool okCheckSetup();
    bool SaveSetupFile();
    void cmdBtnAcceptSetup_Click();
    void cmdBtnCancel_Click();
    void CmdBtnFindED_Click();
    void CmdBtnFindTempMod_Click();
    bool SearchPort(QPushButton *button, bool detector);
    void CmdBtnSaveTemplate_Click();
    void Command1_Click();
    void btnHelp_Click();

    QString msTemplateName;
    bool mbPortSearchFailed = false;
    bool mbLoading = false;
    // An instrument search is under way.
    bool mbSearching = false;
    // The record and the main window's title as they were when the dialog opened: Cancel
    // puts them back.
    tSetup mOpenedSetup;
    QString mOpenedCaption;
    bool mbTitleChanged = false;
};
