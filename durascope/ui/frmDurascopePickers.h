#pragma once

#include <QDialog>

#include <cstdint>

class QComboBox;
class QLabel;
class QPushButton;

// The two data set pickers share one form: a list of "<number> - <ID>" with the last entry
// preselected at each showing, OK, Cancel and help.
class DataSetPicker : public QDialog
{
    Q_OBJECT
public:
    DataSetPicker(QWidget *parent, const QString &sName, const QString &sCaption,
        const QString &sLabel, int16_t iHelpContext);

    QComboBox *cmbBoxDataSet;
    QLabel *Label2;
    QPushButton *CmdBtnOK;
    QPushButton *cmdBtnCancel;
    QPushButton *btnHelp;

    virtual void CmdBtnOK_Click() = 0;
    virtual void cmdBtnCancel_Click() = 0;
    void btnHelp_Click();

protected:
    void showEvent(QShowEvent *event) override;
    void reject() override { cmdBtnCancel_Click(); }
    virtual void Form_Activate();
    // The label of the error report of an activation.
    QString m_activateLabel;

private:
    int16_t m_helpContext;
};

// Chooses the data set whose data file the main window's View command shows.
class frmDurascopeSelectDataSet : public DataSetPicker
{
    Q_OBJECT
public:
    static constexpr int16_t HelpContextID = 460;
    explicit frmDurascopeSelectDataSet(QWidget *parent = nullptr);
    bool Canceled() const { return mbCanceled; }
    void CmdBtnOK_Click() override;
    void cmdBtnCancel_Click() override;

protected:
    void Form_Activate() override;

private:
    bool mbCanceled = false;
};

// Chooses the data set to edit, then opens the setup dialog for it.
class frmDurascopeEdit : public DataSetPicker
{
    Q_OBJECT
public:
    static constexpr int16_t HelpContextID = 420;
    explicit frmDurascopeEdit(QWidget *parent = nullptr);
    void CmdBtnOK_Click() override;
    void cmdBtnCancel_Click() override;
};
