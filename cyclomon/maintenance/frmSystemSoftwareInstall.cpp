#include "frmSystemSoftwareInstall.h"

#include "CGUnzipFiles.h"
#include "modLiveUpdate.h"
#include "modUpdateArchive.h"

#include "Services.h"
#include "VbError.h"
#include "modUtils.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <cstdio>

frmSystemSoftwareInstall::frmSystemSoftwareInstall(QWidget *owner)
    : QDialog(owner)
    , FrameMain(new QGroupBox(this))
    , LabelBanner(new QLabel(FrameMain))
    , CmdBtnYes(new QPushButton(QStringLiteral("&Yes"), FrameMain))
    , CmdBtnClose(new QPushButton(QStringLiteral("&Close"), FrameMain))
{
    setObjectName(QStringLiteral("frmSystemSoftwareInstall"));
    setWindowTitle(QStringLiteral("Software Update Confirmation"));
    FrameMain->setObjectName(QStringLiteral("FrameMain"));
    LabelBanner->setObjectName(QStringLiteral("LabelBanner"));
    CmdBtnYes->setObjectName(QStringLiteral("CmdBtnYes"));
    CmdBtnClose->setObjectName(QStringLiteral("CmdBtnClose"));
    LabelBanner->setWordWrap(true);
    LabelBanner->setMinimumHeight(70);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CmdBtnYes);
    buttons->addWidget(CmdBtnClose);
    buttons->addStretch();
    auto *frame = new QVBoxLayout(FrameMain);
    frame->addWidget(LabelBanner);
    frame->addLayout(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(FrameMain);
    resize(420, 170);
    connect(CmdBtnYes, &QPushButton::clicked, this, &frmSystemSoftwareInstall::CmdBtnYes_Click);
    connect(CmdBtnClose, &QPushButton::clicked, this, &frmSystemSoftwareInstall::CmdBtnClose_Click);
    Form_Load();
}

void frmSystemSoftwareInstall::Form_Load()
{
    m_Updating = false;
    LabelBanner->setText(QStringLiteral(
        "A new Cyclomon version is ready for installation. If you would like to install it now, "
        "press 'Yes'. Otherwise press 'Close' to delete the new version and continue running the "
        "current version. "));
}

// Nothing is installed: the user is told why and may leave with Close.
void frmSystemSoftwareInstall::refuse(const QString &message)
{
    services::MsgBox(message, services::MsgButtons::OK, services::MsgIcon::Exclamation);
    LabelBanner->setText(QStringLiteral("The new version was not installed. Press 'Close' to "
                                        "delete it and continue running the current version."));
    CmdBtnClose->setEnabled(true);
}

void frmSystemSoftwareInstall::CmdBtnYes_Click()
{
    LabelBanner->setText(
        QStringLiteral("Cyclomon will now close, and the Installer for the new version will be launched!")
        + QStringLiteral(" Please wait for the Installer to launch....!"));
    CmdBtnYes->setEnabled(false);
    CmdBtnClose->setEnabled(false);

    const QString folder = modLiveUpdate::UpdateFolder();
    // The archive is unpacked apart and checked there; only a verified update reaches the
    // update folder.
    QTemporaryDir staging(folder + QStringLiteral("unpack-XXXXXX"));
    if (!staging.isValid()) {
        refuse(QStringLiteral("The update could not be unpacked: ") + staging.errorString());
        return;
    }
    try {
        CGUnzipFiles unzip;
        unzip.setZipFileName(modLiveUpdate::FirstUpdateArchive());
        unzip.setExtractDir(staging.path());
        unzip.setHonorDirectories(false);
        if (unzip.Unzip() != 0) {
            refuse(unzip.GetLastMessage());
            return;
        }
    } catch (const VbError &e) {
        services::MsgBox(QString::number(e.number()) + QStringLiteral(" Form1::cmdUnZip_Click ")
            + e.description());
        CmdBtnClose->setEnabled(true);
        return;
    } catch (const std::exception &e) {
        services::MsgBox(QString::number(vb::errors::Internal) + QStringLiteral(" Form1::cmdUnZip_Click ")
            + QString::fromLocal8Bit(e.what()));
        CmdBtnClose->setEnabled(true);
        return;
    }

    QByteArray key;
    QStringList files;
    QString installer;
    QString reason;
    if (!modUpdateArchive::okLoadPublicKey(modUpdateArchive::PublicKeyPath(), key, reason)
        || !modUpdateArchive::okVerifyUnpacked(staging.path(), key,
            modLiveUpdate::CurrentVersionText(), files, installer, m_InstallerDigest, reason)) {
        refuse(QStringLiteral("The update was not installed: ") + reason + QStringLiteral("."));
        return;
    }
    // From here to the installer's start only this user may change the folder and the
    // installer; the start checks both again.
    constexpr QFileDevice::Permissions kOwnerOnly
        = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    QFile::setPermissions(folder, kOwnerOnly);
    QFile::setPermissions(staging.filePath(installer), kOwnerOnly);
    for (const QString &name : files) {
        const QString target = folder
            + (name == installer ? QString::fromLatin1(modUpdateArchive::kInstaller) : name);
        if (std::rename(QFile::encodeName(staging.filePath(name)).constData(),
                QFile::encodeName(target).constData())
            != 0) {
            refuse(QStringLiteral("The update was not installed: %1 could not be moved into %2.")
                       .arg(name, folder));
            return;
        }
    }
    modUtils::Pause(5.0f);
    m_Updating = true;
    hide();
    done(QDialog::Accepted);
}

void frmSystemSoftwareInstall::CmdBtnClose_Click()
{
    modLiveUpdate::DeleteDownloadedFiles();
    done(QDialog::Rejected);
}

void frmSystemSoftwareInstall::reject()
{
    if (CmdBtnClose->isEnabled())
        CmdBtnClose_Click();
}
