#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;

// Offers to install the downloaded update. Yes unpacks the archive, checks that it is the
// maker's and moves its files into the update folder; Close deletes the downloaded files.
class frmSystemSoftwareInstall : public QDialog
{
    Q_OBJECT
public:
    explicit frmSystemSoftwareInstall(QWidget *owner = nullptr);

    // True once Yes has unpacked and verified the update: the program is to end for the
    // installer (<update folder>Setup.exe).
    bool Updating() const { return m_Updating; }
    void setUpdating(bool value) { m_Updating = value; }
    // The installer's signed digest, which it must still have when it is started.
    QString InstallerDigest() const { return m_InstallerDigest; }

    QGroupBox *FrameMain;
    QLabel *LabelBanner;
    QPushButton *CmdBtnYes;
    QPushButton *CmdBtnClose;

    void CmdBtnYes_Click();
    void CmdBtnClose_Click();

protected:
    void reject() override;

private:
    void Form_Load();
    void refuse(const QString &message);

    bool m_Updating = false;
    QString m_InstallerDigest;
};
