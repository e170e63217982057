#include "frmCopy.h"

#include "DialogControls.h"
#include "modMain.h"
#include "modUI.h"
#include "modTest.h"

#include "modBrowseForFolder.h"
#include "modUtils.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int32_t kHelpTopic = 20;


} // namespace

frmCopy::frmCopy(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCopy"));
    setWindowTitle(QStringLiteral("Copy Data Files"));
    Label2 = new QLabel(QStringLiteral("Specify the directory to copy the data history and log files to:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    TxtDir = new QLineEdit(this);
    TxtDir->setObjectName(QStringLiteral("TxtDir"));
    TxtDir->setToolTip(QStringLiteral("Specify directory to copy to"));
    TxtDir->setMinimumWidth(380);
    btnDir = dialogcontrols::Button(this, QStringLiteral("btnDir"), QStringLiteral("..."), QStringLiteral("Click to choose directory"));
    cmdBtnOK = dialogcontrols::Button(this, QStringLiteral("cmdBtnOK"), QStringLiteral("OK"), QStringLiteral("Press to accept entries"));
    cmdBtnOK->setDefault(true);
    cmdBtnCancel = dialogcontrols::Button(this, QStringLiteral("cmdBtnCancel"), QStringLiteral("Cancel"),
        QStringLiteral("Press to cancel entries"));
    btnHelp = dialogcontrols::Button(this, QStringLiteral("btnHelp"), QStringLiteral("?"), QStringLiteral("Press for help"));
    connect(btnDir, &QPushButton::clicked, this, &frmCopy::btnDir_Click);
    connect(cmdBtnOK, &QPushButton::clicked, this, &frmCopy::cmdBtnOK_Click);
    connect(cmdBtnCancel, &QPushButton::clicked, this, &frmCopy::cmdBtnCancel_Click);
    connect(btnHelp, &QPushButton::clicked, this, &frmCopy::btnHelp_Click);

    auto *folder = new QHBoxLayout;
    folder->addWidget(TxtDir);
    folder->addWidget(btnDir);
    auto *buttons = dialogcontrols::ButtonRow({ cmdBtnOK, cmdBtnCancel, btnHelp });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label2);
    layout->addLayout(folder);
    layout->addSpacing(8);
    layout->addLayout(buttons);
}

void frmCopy::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Form_Activate();
}

void frmCopy::reject()
{
    cmdBtnCancel_Click();
}

// Proposes the last copy destination of this run, or the default data folder.
void frmCopy::Form_Activate()
{
    const QString last = modTest::GetCopyDestination();
    TxtDir->setText(last.isEmpty() ? modMain::gsDefaultDataDir : last);
}

void frmCopy::btnDir_Click()
{
    const QString folder
        = modBrowseForFolder::BrowseForFolder(QStringLiteral("Select Directory"), TxtDir->text());
    if (!folder.isEmpty())
        TxtDir->setText(folder);
}

// Hands the folder to the engine, which copies at once or at the end of the cycle in progress.
void frmCopy::cmdBtnOK_Click()
{
    QString folder = TxtDir->text();
    if (!modUtils::FolderExists(folder)) {
        modUtils::ShowError(1, QString(), QStringLiteral("The specified directory does not exist."));
        TxtDir->setFocus();
        return;
    }
    // The folder goes without its separator; the top folder "/" keeps it.
    if (folder.size() > 1 && (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\'))))
        folder.chop(1);
    if (!modTest::RequestCopyDataFiles(folder)) {
        TxtDir->setFocus();
        return;
    }
    hide();
    done(QDialog::Accepted);
}

void frmCopy::cmdBtnCancel_Click()
{
    hide();
    done(QDialog::Rejected);
}

void frmCopy::btnHelp_Click()
{
    modUI::ShowHelpTopic(kHelpTopic);
}
