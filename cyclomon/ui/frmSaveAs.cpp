#include "frmSaveAs.h"

#include "DialogControls.h"
#include "SaveAsPlan.h"
#include "SetupForms.h"
#include "SetupRules.h"
#include "modUI.h"

#include "modIO.h"
#include "modMain.h"
#include "modOps_DataFiles.h"

#include "Services.h"
#include "VbError.h"
#include "modUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int32_t kHelpTopic = 80;

// Copies a file over another through a temporary file beside the target, so that a failed copy
// leaves the target as it was.
void copyOver(const QString &from, const QString &to)
{
    const QString temp = to + QStringLiteral(".copying");
    QFile::remove(temp);
    if (!QFile::copy(from, temp)) {
        QFile::remove(temp);
        vb::Raise(QFileInfo::exists(from) ? vb::errors::PathFileAccessError
                                          : vb::errors::FileNotFound);
    }
    QFile::remove(to);
    if (!QFile::rename(temp, to)) {
        QFile::remove(temp);
        vb::Raise(vb::errors::PathFileAccessError);
    }
}

} // namespace

frmSaveAs::frmSaveAs(QWidget *parent)
    : OkCancelHelpDialog(parent)
{
    setObjectName(QStringLiteral("frmSaveAs"));
    setWindowTitle(QStringLiteral("Cyclomon - Save As"));
    Label2 = new QLabel(QStringLiteral("New test name:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    TxtNewTestName = new QLineEdit(this);
    TxtNewTestName->setObjectName(QStringLiteral("TxtNewTestName"));
    TxtNewTestName->setToolTip(QStringLiteral("Specify the name to save as"));
    TxtNewTestName->setMinimumWidth(260);
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    btnCopyAll = new QRadioButton(QStringLiteral("Copy all files"), Frame1);
    btnCopyAll->setObjectName(QStringLiteral("btnCopyAll"));
    btnCopySetupOnly = new QRadioButton(QStringLiteral("Copy setup file only"), Frame1);
    btnCopySetupOnly->setObjectName(QStringLiteral("btnCopySetupOnly"));
    auto *frameLayout = new QHBoxLayout(Frame1);
    frameLayout->addWidget(btnCopyAll);
    frameLayout->addWidget(btnCopySetupOnly);
    MakeOkCancelHelp(QStringLiteral("Press to accept changes"));

    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(Label2);
    nameRow->addWidget(TxtNewTestName);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(nameRow);
    layout->addWidget(Frame1);
    layout->addLayout(dialogcontrols::ButtonRow({ cmdBtnOK, cmdBtnCancel, btnHelp }));
}

void frmSaveAs::Form_Activate()
{
    btnCopySetupOnly->setChecked(true);
    TxtNewTestName->setText(QStringLiteral("NewTest"));
}

// Checks the new name, copies the files, and only then makes the new test the loaded one: a
// refusal or a failed copy leaves the old test loaded.
void frmSaveAs::cmdBtnOK_Click()
{
    try {
        const QString oldSetupFile = modMain::gsSetupFile;
        const QString oldDir = modMain::gsTestDir;
        const QString oldName = modMain::gTestSetup.TestName;
        const QString name = TxtNewTestName->text();
        if (name == oldName) {
            modUtils::ShowError(1, QString(),
                QStringLiteral("Please select a test name that is different than the current test."));
            TxtNewTestName->setFocus();
            return;
        }
        if (const QString error = setuprules::TestNameError(name); !error.isEmpty()) {
            modUtils::ShowError(1, QString(), error);
            TxtNewTestName->setFocus();
            return;
        }
        if (!modUtils::IsFile(oldSetupFile)) {
            modUtils::ShowError(1, QString(),
                QStringLiteral("Could not find the following test setup file:") + QLatin1Char('\r')
                    + oldSetupFile);
            return;
        }
        QString dataDir = modMain::gsDefaultDataDir;
        if (!dataDir.endsWith(QLatin1Char('/')))
            dataDir += QLatin1Char('/');
        const QString newDir = dataDir + name;
        const QString newSetupFile = newDir + QLatin1Char('/') + name + QStringLiteral(".dst");
        if (QDir(newDir).canonicalPath() == QDir(oldDir).canonicalPath() && QDir(oldDir).exists()) {
            modUtils::ShowError(1, QString(),
                QStringLiteral("Please select a test name that is different than the current test."));
            TxtNewTestName->setFocus();
            return;
        }
        const bool overwrite = modUtils::IsFile(newSetupFile);
        if (overwrite
            && services::MsgBox(QStringLiteral("A test named ") + name
                       + QStringLiteral(" already exists. Overwrite it?"),
                   services::MsgButtons::YesNo, services::MsgIcon::Exclamation)
                != services::MsgResult::Yes) {
            TxtNewTestName->setFocus();
            return;
        }
        if (!QDir().mkpath(newDir))
            vb::Raise(vb::errors::PathNotFound);

        const bool all = btnCopyAll->isChecked();
        const QList<saveasplan::FileCopy> copies = all
            ? saveasplan::AllFiles(
                  QDir(oldDir).entryList(QDir::Files | QDir::Hidden, QDir::Name), oldName, name)
            : QList<saveasplan::FileCopy> { { QFileInfo(oldSetupFile).fileName(),
                  name + QStringLiteral(".dst") } };
        for (const saveasplan::FileCopy &copy : copies)
            copyOver(oldDir + QLatin1Char('/') + copy.from, newDir + QLatin1Char('/') + copy.to);
        // The overwritten test's own data would otherwise be read as the new test's.
        if (overwrite)
            for (const QString &file : saveasplan::LeftOver(
                     QDir(newDir).entryList(QDir::Files | QDir::Hidden), name, copies))
                QFile::remove(newDir + QLatin1Char('/') + file);

        // Everything is in place: the new test becomes the loaded one.
        if (!modIO::okCreateNewTest(name))
            return;
        modOps::SetDataFileNames(newSetupFile);
        if (!all) {
            modMain::gCycleInfo = modMain::gDefaultCycleInfo;
            modIO::okReadWriteSetupFile(false, false, QString());
            modUI::OperatorUi().resetDisplay();
        }
        if (setupforms::MainWindow().updateLastTestsLoaded)
            setupforms::MainWindow().updateLastTestsLoaded();
        if (setupforms::MainWindow().showTestName)
            setupforms::MainWindow().showTestName();
        hide();
        done(QDialog::Accepted);
    } catch (const std::exception &e) {
        vb::SetErrFrom(e);
        modUtils::ShowError(0, QStringLiteral("frmSaveAs.cmdBtnOK_Click"), QString());
    }
}

void frmSaveAs::cmdBtnCancel_Click()
{
    hide();
    done(QDialog::Rejected);
}

void frmSaveAs::btnHelp_Click() { modUI::ShowHelpTopic(kHelpTopic); }
