#pragma once

#include <QDialog>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

// The four remote data stores: folders the engine copies the test's data files to at the end
// of every data cycle, kept in Cyclomon.ini. A row is greyed while its store is not set.
class frmDataStorageOptions : public QDialog
{
    Q_OBJECT
public:
    explicit frmDataStorageOptions(QWidget *parent = nullptr);

    static constexpr int kRows = 4;
    std::array<QLabel *, kRows> LabelDir {};
    std::array<QLineEdit *, kRows> TxtDataDir {};
    std::array<QPushButton *, kRows> cmdDataDir {};
    std::array<QPushButton *, kRows> BtnClear {};
    QPushButton *BtnOK;
    QPushButton *BtnCancel;
    QPushButton *btnHelp;

protected:
    void showEvent(QShowEvent *event) override;
    // The close box and Escape cancel.
    void reject() override;

private:
    void Form_Activate();
    void cmdDataDir_Click(int index);
    void BtnClear_Click(int index);
    void BtnOK_Click();
    void BtnCancel_Click();
    void btnHelp_Click();
    void enableRow(int index, bool enabled);
};
