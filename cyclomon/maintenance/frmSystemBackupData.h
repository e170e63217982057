#pragma once

#include <QDialog>

#include <cstdint>

class QComboBox;
class QFileSystemModel;
class QLabel;
class QPushButton;
class QTreeView;

// Copies the whole default data folder into a new numbered Cyclomon_Backup_<n> at a place the
// operator picks with a drive list (the mounted volumes) and a folder list.
class frmSystemBackupData : public QDialog
{
    Q_OBJECT
public:
    explicit frmSystemBackupData(QWidget *owner = nullptr);

    static constexpr int32_t kHelpTopic = 130;

    QComboBox *drlbCopyDrive;
    QTreeView *dlbCopyDir;
    QPushButton *cmdBtnOK;
    QPushButton *cmdBtnCancel;
    QPushButton *btnHelp;

    // The folder list's folder, and moving it (the list's Path).
    QString CopyDirPath() const;
    void setCopyDirPath(const QString &path);
    // The drive of the default data folder.
    static QString GetDataDrive();
    // Forgets the place of the last backup: the next showing loads the window afresh.
    static void Unload();

    void drlbCopyDrive_Change();
    void cmdBtnOK_Click();
    void cmdBtnCancel_Click();
    void btnHelp_Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Form_Load();
    void Form_Activate();
    void showDrive(const QString &drive, const QString &folder);
    void revealCopyDir();

    QFileSystemModel *m_folders;
    QString m_path;
    // The folder the list keeps in view while the disk is read, until the operator picks one.
    QString m_reveal;
    bool m_revealing = false;
};
