#include "frmSystemLiveUpdate.h"

#include "modLiveUpdate.h"
#include "modMain.h"

#include "download/Download.h"
#include "modUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

frmSystemLiveUpdate::frmSystemLiveUpdate(QWidget *owner)
    : QDialog(owner)
    , FrameControlPanel(new QGroupBox(QStringLiteral("Live Update Control Panel"), this))
    , Text1(new QLabel(FrameControlPanel))
    , TxtCurrentVersion(new QLineEdit(FrameControlPanel))
    , TxtUpdateVersion(new QLineEdit(FrameControlPanel))
    , CmdBtnMode(new QPushButton(FrameControlPanel))
    , cmdBtnCancel(new QPushButton(QStringLiteral("C&ancel"), FrameControlPanel))
    , StatusBar1(new QStatusBar(this))
    , StatusBar1_Panel1(new QLabel(StatusBar1))
    , StatusBar1_Panel2(new QLabel(StatusBar1))
    , Timer1(new QTimer(this))
    , Timer2(new QTimer(this))
    , m_download(new platform::Download(this))
{
    setObjectName(QStringLiteral("frmSystemLiveUpdate"));
    setWindowTitle(QStringLiteral("Norvane  Live Update"));
    FrameControlPanel->setObjectName(QStringLiteral("FrameControlPanel"));
    Text1->setObjectName(QStringLiteral("Text1"));
    TxtCurrentVersion->setObjectName(QStringLiteral("TxtCurrentVersion"));
    TxtUpdateVersion->setObjectName(QStringLiteral("TxtUpdateVersion"));
    CmdBtnMode->setObjectName(QStringLiteral("CmdBtnMode"));
    cmdBtnCancel->setObjectName(QStringLiteral("cmdBtnCancel"));
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1_Panel1->setObjectName(QStringLiteral("StatusBar1_Panel1"));
    StatusBar1_Panel2->setObjectName(QStringLiteral("StatusBar1_Panel2"));
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer2->setObjectName(QStringLiteral("Timer2"));

    // The message may carry the server's own words (its reason phrase), never markup.
    Text1->setTextFormat(Qt::PlainText);
    Text1->setWordWrap(true);
    Text1->setFrameShape(QFrame::Panel);
    Text1->setFrameShadow(QFrame::Sunken);
    Text1->setAutoFillBackground(true);
    Text1->setBackgroundRole(QPalette::Base);
    Text1->setMargin(6);
    Text1->setMinimumHeight(64);
    Text1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    TxtCurrentVersion->setReadOnly(true);
    TxtUpdateVersion->setReadOnly(true);
    TxtCurrentVersion->setAlignment(Qt::AlignCenter);
    TxtUpdateVersion->setAlignment(Qt::AlignCenter);

    auto *versions = new QGridLayout;
    versions->addWidget(new QLabel(QStringLiteral("Current Cyclomon Version:"), FrameControlPanel), 0, 0);
    versions->addWidget(TxtCurrentVersion, 0, 1);
    versions->addWidget(new QLabel(QStringLiteral("Update Cyclomon Version:"), FrameControlPanel), 1, 0);
    versions->addWidget(TxtUpdateVersion, 1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CmdBtnMode);
    buttons->addWidget(cmdBtnCancel);
    buttons->addStretch();
    auto *frame = new QVBoxLayout(FrameControlPanel);
    frame->addWidget(Text1);
    frame->addLayout(versions);
    frame->addLayout(buttons);
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->addWidget(StatusBar1_Panel1, 1);
    StatusBar1->addWidget(StatusBar1_Panel2, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(FrameControlPanel);
    layout->addWidget(StatusBar1);
    layout->setContentsMargins(8, 8, 8, 0);
    resize(460, 270);

    connect(CmdBtnMode, &QPushButton::clicked, this, &frmSystemLiveUpdate::CmdBtnMode_Click);
    connect(cmdBtnCancel, &QPushButton::clicked, this, &frmSystemLiveUpdate::cmdBtnCancel_Click);
    connect(Timer1, &QTimer::timeout, this, &frmSystemLiveUpdate::Timer1_Timer);
    connect(Timer2, &QTimer::timeout, this, &frmSystemLiveUpdate::Timer2_Timer);
    Form_Load();
}

frmSystemLiveUpdate::~frmSystemLiveUpdate() = default;

void frmSystemLiveUpdate::Form_Load()
{
    msCurrentVersion = modLiveUpdate::CurrentVersionText();
    TxtCurrentVersion->setText(msCurrentVersion);
    TxtUpdateVersion->setText(QStringLiteral("--"));
    setStatus(QStringLiteral("Idle"));
    miDownloadSeconds = 0;
    setMode(QStringLiteral("Check for Update!"), true, true);
    Text1->setText(QStringLiteral("Press the 'Check for Update!' button to check the Norvane "
                                  "Server for Cyclomon updates!"));
    // The status text follows msStatus at the shortest interval worth painting.
    Timer1->start(10);
    Timer1_Timer();
}

void frmSystemLiveUpdate::Timer1_Timer()
{
    StatusBar1_Panel1->setText(QStringLiteral("Status: ") + msStatus);
}

// The status word, shown at once and kept up to date by Timer1.
void frmSystemLiveUpdate::setStatus(const QString &status)
{
    msStatus = status;
    Timer1_Timer();
}

void frmSystemLiveUpdate::Timer2_Timer()
{
    ++miDownloadSeconds;
    StatusBar1_Panel2->setText(
        QStringLiteral("Download Time: ") + QString::number(miDownloadSeconds) + QStringLiteral(" Secs"));
}

void frmSystemLiveUpdate::startClock() { Timer2->start(1000); }

void frmSystemLiveUpdate::stopClock() { Timer2->stop(); }

void frmSystemLiveUpdate::setMode(const QString &caption, bool modeEnabled, bool cancelEnabled)
{
    CmdBtnMode->setText(caption);
    CmdBtnMode->setEnabled(modeEnabled);
    cmdBtnCancel->setEnabled(cancelEnabled);
}

void frmSystemLiveUpdate::CmdBtnMode_Click()
{
    const QString caption = CmdBtnMode->text();
    if (caption == QLatin1String("Check for Update!"))
        CheckForUpdate();
    else if (caption == QLatin1String("Download!"))
        DownloadUpdate();
    else if (caption == QLatin1String("OK"))
        done(QDialog::Accepted);
}

// Cancel ends a transfer that is still running, then the window.
void frmSystemLiveUpdate::cmdBtnCancel_Click()
{
    if (m_download->isRunning()) {
        m_closeRequested = true;
        m_download->abort();
        return;
    }
    done(QDialog::Rejected);
}

// The close box and Escape do what Cancel does, and nothing while Cancel is disabled.
void frmSystemLiveUpdate::reject()
{
    if (cmdBtnCancel->isEnabled())
        cmdBtnCancel_Click();
}

// One transfer from the update server into a file of the update folder, within its size and
// its time.
bool frmSystemLiveUpdate::fetch(
    const QString &path, const QString &target, qint64 maxBytes, int deadlineMs, QString &error)
{
    QUrl base;
    if (!modLiveUpdate::okServerUrl(modMain::gsUpdateServer, base, error))
        return false;
    QDir().mkpath(modLiveUpdate::UpdateFolder());
    QUrl url = base;
    url.setPath(path);
    return m_download->fetch(url, target, error, { maxBytes, deadlineMs });
}

void frmSystemLiveUpdate::CheckForUpdate()
{
    miDownloadSeconds = 0;
    startClock();
    CmdBtnMode->setEnabled(false);
    setStatus(QStringLiteral("Checking for updates..."));

    const QString pagePath = modLiveUpdate::UpdateFolder() + QStringLiteral("Cyclomon_Version.htm");
    QString error;
    const bool fetched = fetch(QString::fromLatin1(modLiveUpdate::kVersionPagePath), pagePath,
        modLiveUpdate::limits().versionPageBytes, modLiveUpdate::limits().versionPageMs, error);
    if (m_closeRequested) {
        stopClock();
        done(QDialog::Rejected);
        return;
    }
    if (fetched)
        modUtils::Pause(1.0f);

    QFile page(pagePath);
    if (fetched && !page.open(QIODevice::ReadOnly)) {
        error = page.errorString();
    }
    // A page cut off at its size limit is as invalid as one stored whole at 300 bytes or more.
    const bool tooLarge = !fetched && m_download->wasTooLarge();
    if (!tooLarge && (!error.isEmpty() || !fetched)) {
        // The window can still be left with Cancel.
        stopClock();
        setStatus(QStringLiteral("Idle"));
        Text1->setText(QStringLiteral("The version information could not be downloaded from the "
                                      "Norvane update server: ")
            + error + QStringLiteral(". Press 'Cancel' to continue running the current version."));
        return;
    }
    if (tooLarge || page.size() >= modLiveUpdate::kMaxVersionPageBytes) {
        Text1->setText(QStringLiteral("Invalid update file received from the Norvane update server! "
                                      "Press 'OK' to continue running the current version."));
        setMode(QStringLiteral("OK"), true, false);
        stopClock();
        return;
    }
    modLiveUpdate::ReadVersionPage(page.readAll(), msUpdateVersion);
    if (!msUpdateVersion.isEmpty())
        TxtUpdateVersion->setText(msUpdateVersion);

    const int32_t current = modLiveUpdate::VersionValue(msCurrentVersion);
    const int32_t update = modLiveUpdate::VersionValue(msUpdateVersion);
    if (update == 0) {
        Text1->setText(QStringLiteral("Unable to connect to the Norvane update server! Press 'OK' "
                                      "to continue running the current version."));
        setMode(QStringLiteral("OK"), true, false);
    } else if (update <= current) {
        Text1->setText(QStringLiteral("You have the most recent version of Cyclomon. No update is "
                                      "required at this time. Press 'OK' to continue running the "
                                      "current version."));
        setMode(QStringLiteral("OK"), true, false);
    } else {
        Text1->setText(QStringLiteral("There is a newer Cyclomon version available. Press "
                                      "'Download!' to get it, or 'Cancel' to quit."));
        setMode(QStringLiteral("Download!"), true, true);
    }
    stopClock();
    setStatus(QStringLiteral("Idle"));
}

void frmSystemLiveUpdate::DownloadUpdate()
{
    miDownloadSeconds = 0;
    startClock();
    const QString name = modLiveUpdate::ArchiveName(msUpdateVersion);
    Text1->setText(QStringLiteral("File Download in progress. Please wait!"));
    // Cancel stays, so that the start-up checks can be left whatever the server does.
    setMode(QStringLiteral("OK"), false, true);
    setStatus(QStringLiteral("Downloading....."));

    QString error;
    bool fetched = false;
    if (name.isEmpty())
        error = QStringLiteral("the update version \"%1\" is no version number").arg(msUpdateVersion);
    else
        fetched = fetch(QString::fromLatin1(modLiveUpdate::kArchiveFolderPath) + name,
            modLiveUpdate::UpdateFolder() + name, modLiveUpdate::limits().archiveBytes,
            modLiveUpdate::limits().archiveMs, error);
    stopClock();
    if (m_closeRequested) {
        done(QDialog::Rejected);
        return;
    }
    setStatus(QStringLiteral("Idle"));
    if (!fetched) {
        Text1->setText(QStringLiteral("The update file could not be downloaded from the Norvane "
                                      "update server: ")
            + error + QStringLiteral(". Press 'OK' to continue running the current version."));
        setMode(QStringLiteral("OK"), true, false);
        return;
    }
    Text1->setText(QStringLiteral("Update File Download Complete! Press 'OK' to exit Cyclomon and "
                                  "continue the update process."));
    CmdBtnMode->setEnabled(true);
    cmdBtnCancel->setEnabled(true);
}
