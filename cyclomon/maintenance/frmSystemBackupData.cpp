#include "frmSystemBackupData.h"

#include "FormHelpers.h"
#include "modBackup.h"
#include "modMain.h"

#include "Services.h"
#include "vb.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStorageInfo>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

namespace {
// Kept while the program runs, so the window reopens at the place of the last backup.
bool s_loaded = false;
QString msDataDrive;
QString msCopyDrive;
QString msCopyDir;
bool mbInDriveChange = false;
} // namespace

frmSystemBackupData::frmSystemBackupData(QWidget *owner)
    : QDialog(owner)
    , drlbCopyDrive(new QComboBox(this))
    , dlbCopyDir(new QTreeView(this))
    , cmdBtnOK(new QPushButton(QStringLiteral("OK"), this))
    , cmdBtnCancel(new QPushButton(QStringLiteral("Cancel"), this))
    , btnHelp(new QPushButton(QStringLiteral("?"), this))
    , m_folders(new QFileSystemModel(this))
{
    setObjectName(QStringLiteral("frmSystemBackupData"));
    setWindowTitle(QStringLiteral("Backup Data Directory"));
    drlbCopyDrive->setObjectName(QStringLiteral("drlbCopyDrive"));
    dlbCopyDir->setObjectName(QStringLiteral("dlbCopyDir"));
    cmdBtnOK->setObjectName(QStringLiteral("cmdBtnOK"));
    cmdBtnCancel->setObjectName(QStringLiteral("cmdBtnCancel"));
    btnHelp->setObjectName(QStringLiteral("btnHelp"));
    maintenance::SetBackColor(this, 0xFFC0C0);

    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady() && drlbCopyDrive->findText(volume.rootPath()) < 0)
            drlbCopyDrive->addItem(volume.rootPath());
    m_folders->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    m_folders->setRootPath(QStringLiteral("/"));
    dlbCopyDir->setModel(m_folders);
    for (int column = 1; column < m_folders->columnCount(); ++column)
        dlbCopyDir->hideColumn(column);
    dlbCopyDir->header()->hide();
    dlbCopyDir->setMinimumHeight(180);

    cmdBtnOK->setDefault(true);
    cmdBtnOK->setToolTip(QStringLiteral("Press to accept entries"));
    cmdBtnCancel->setToolTip(QStringLiteral("Press to cancel entries"));
    btnHelp->setToolTip(QStringLiteral("Press for help"));
    btnHelp->setFixedWidth(28);

    auto *layout = new QGridLayout(this);
    auto *instruction
        = new QLabel(QStringLiteral("Specify the destination to backup the Cyclomon data directory to:"), this);
    instruction->setWordWrap(true);
    layout->addWidget(instruction, 0, 0, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("Drive Letter:"), this), 1, 0);
    layout->addWidget(drlbCopyDrive, 1, 1);
    layout->addWidget(new QLabel(QStringLiteral("Path:"), this), 2, 0, Qt::AlignTop);
    layout->addWidget(dlbCopyDir, 2, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdBtnOK);
    buttons->addWidget(cmdBtnCancel);
    buttons->addWidget(btnHelp);
    layout->addLayout(buttons, 3, 0, 1, 2);
    resize(420, 340);

    connect(drlbCopyDrive, &QComboBox::currentIndexChanged, this, &frmSystemBackupData::drlbCopyDrive_Change);
    connect(dlbCopyDir->selectionModel(), &QItemSelectionModel::currentChanged, this,
        [this](const QModelIndex &current) {
            if (current.isValid())
                m_path = m_folders->filePath(current);
            // The operator's own choice: the list no longer follows the folders loading.
            if (!m_revealing)
                m_reveal.clear();
        });
    // The folder list reads the disk in the background: each folder loaded on the way to the
    // folder shown moves the rows, so the list scrolls to it again.
    connect(m_folders, &QFileSystemModel::directoryLoaded, this, [this](const QString &loaded) {
        if (!m_reveal.isEmpty()
            && (m_reveal == loaded || m_reveal.startsWith(loaded.endsWith(QLatin1Char('/'))
                        ? loaded : loaded + QLatin1Char('/'))))
            revealCopyDir();
    });
    connect(cmdBtnOK, &QPushButton::clicked, this, &frmSystemBackupData::cmdBtnOK_Click);
    connect(cmdBtnCancel, &QPushButton::clicked, this, &frmSystemBackupData::cmdBtnCancel_Click);
    connect(btnHelp, &QPushButton::clicked, this, &frmSystemBackupData::btnHelp_Click);
}

QString frmSystemBackupData::GetDataDrive() { return modBackup::DriveOf(modMain::gsDefaultDataDir); }

void frmSystemBackupData::Unload()
{
    s_loaded = false;
    msDataDrive.clear();
    msCopyDrive.clear();
    msCopyDir.clear();
}

QString frmSystemBackupData::CopyDirPath() const { return m_path; }

void frmSystemBackupData::setCopyDirPath(const QString &path)
{
    m_path = path;
    m_reveal = path;
    revealCopyDir();
    m_path = path;
}

// Selects the folder shown and scrolls the list to it, its parents opened.
void frmSystemBackupData::revealCopyDir()
{
    const QModelIndex index = m_folders->index(m_reveal);
    if (!index.isValid())
        return;
    m_revealing = true;
    dlbCopyDir->setCurrentIndex(index);
    dlbCopyDir->scrollTo(index, QAbstractItemView::PositionAtCenter);
    m_revealing = false;
}

// Shows a drive in the drive list and a folder of it in the folder list.
void frmSystemBackupData::showDrive(const QString &drive, const QString &folder)
{
    {
        const QSignalBlocker block(drlbCopyDrive);
        int i = drlbCopyDrive->findText(drive);
        if (i < 0) {
            drlbCopyDrive->addItem(drive);
            i = drlbCopyDrive->count() - 1;
        }
        drlbCopyDrive->setCurrentIndex(i);
    }
    dlbCopyDir->setRootIndex(m_folders->index(drive));
    setCopyDirPath(folder);
}

void frmSystemBackupData::showEvent(QShowEvent *event)
{
    if (!s_loaded) {
        s_loaded = true;
        Form_Load();
    }
    Form_Activate();
    QDialog::showEvent(event);
    // Once the list has its size, the folder shown comes into view.
    QTimer::singleShot(0, this, [this] { revealCopyDir(); });
}

// The first opening offers the user's home folder, on its own drive.
void frmSystemBackupData::Form_Load()
{
    msDataDrive = GetDataDrive();
    msCopyDir = QDir::homePath();
    msCopyDrive = modBackup::DriveOf(msCopyDir);
}

void frmSystemBackupData::Form_Activate()
{
    if (!msCopyDrive.isEmpty())
        showDrive(msCopyDrive, msCopyDir);
    else
        showDrive(msDataDrive, msDataDrive);
}

void frmSystemBackupData::drlbCopyDrive_Change()
{
    if (mbInDriveChange)
        return;
    mbInDriveChange = true;
    const QString drive = drlbCopyDrive->currentText();
    const QDir root(drive);
    if (!root.exists() || !root.isReadable()) {
        services::MsgBox(QStringLiteral("Error: ") + QStringLiteral("the drive %1 cannot be read").arg(drive));
        showDrive(msDataDrive, msDataDrive);
    } else {
        showDrive(drive, drive);
    }
    mbInDriveChange = false;
}

void frmSystemBackupData::cmdBtnOK_Click()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    msCopyDir = CopyDirPath();
    msCopyDrive = drlbCopyDrive->currentText();
    const QString base = modBackup::BackupBase(msCopyDir);
    const QString target = base + QLatin1Char('_') + QString::number(modBackup::NextBackupNumber(base));

    // A backup inside the data folder would copy itself until the disk is full.
    if (modBackup::IsInsideFolder(msCopyDir, modMain::gsDefaultDataDir)) {
        QApplication::restoreOverrideCursor();
        services::MsgBox(QStringLiteral("The backup cannot be placed inside the Cyclomon data "
                                        "directory it copies. Please choose another destination."),
            services::MsgButtons::OK, services::MsgIcon::Exclamation);
        return;
    }
    QString reason;
    if (!modBackup::okCopyFolder(modMain::gsDefaultDataDir, target, reason)) {
        QApplication::restoreOverrideCursor();
        services::MsgBox(QStringLiteral(" Error in Data Backup: ") + reason);
        done(QDialog::Rejected);
        return;
    }
    modMain::gsBackupDate = vb::ShortDate(vb::Date());
    QApplication::restoreOverrideCursor();
    done(QDialog::Accepted);
}

void frmSystemBackupData::cmdBtnCancel_Click() { done(QDialog::Rejected); }

void frmSystemBackupData::btnHelp_Click() { modMain::ShowHelpTopic(kHelpTopic); }
