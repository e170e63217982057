#include "frmWireMap.h"

#include "DialogControls.h"
#include "SetupRules.h"
#include "modUI.h"

#include "modMain.h"

#include "Services.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int32_t kHelpTopic = 250;
}

frmWireMap::frmWireMap(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmWireMap"));
    setWindowTitle(QStringLiteral("Select Wiremap File"));
    lblCyclePeriod = new QLabel(QStringLiteral("Select the wiremap file to use for this test. "), this);
    lblCyclePeriod->setObjectName(QStringLiteral("lblCyclePeriod"));
    cmbBoxWireFile = new QComboBox(this);
    cmbBoxWireFile->setObjectName(QStringLiteral("cmbBoxWireFile"));
    cmbBoxWireFile->setEditable(true);
    cmbBoxWireFile->setToolTip(QStringLiteral("Select wiremap file"));
    cmbBoxWireFile->setMinimumWidth(260);
    cmdBtnOK = dialogcontrols::Button(this, QStringLiteral("cmdBtnOK"), QStringLiteral("OK"),
        QStringLiteral("Press to accept changes"));
    cmdBtnOK->setDefault(true);
    btnHelp = dialogcontrols::Button(
        this, QStringLiteral("btnHelp"), QStringLiteral("?"), QStringLiteral("Press for help"));
    connect(cmdBtnOK, &QPushButton::clicked, this, &frmWireMap::cmdBtnOK_Click);
    connect(btnHelp, &QPushButton::clicked, this, &frmWireMap::btnHelp_Click);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblCyclePeriod);
    layout->addWidget(cmbBoxWireFile);
    layout->addLayout(dialogcontrols::ButtonRow({ cmdBtnOK, btnHelp }));
}

bool frmWireMap::CheckForFiles()
{
    cmbBoxWireFile->clear();
    // No test folder (no test loaded) holds no wiremap; an empty path would name the working folder.
    const QStringList files = modMain::gsTestDir.isEmpty()
        ? QStringList()
        : QDir(modMain::gsTestDir).entryList({ QStringLiteral("*.map") }, QDir::Files, QDir::Name);
    cmbBoxWireFile->addItems(files);
    cmbBoxWireFile->addItem(QString::fromUtf16(setuprules::kNoWireMap));
    // The second entry: "Don't use wiremap" after a single file, else the second file.
    cmbBoxWireFile->setCurrentIndex(files.isEmpty() ? 0 : 1);
    return !files.isEmpty();
}

QString frmWireMap::Choice() const { return cmbBoxWireFile->currentText(); }

// Takes a file of the test folder only: a typed name that leads elsewhere is refused as a
// file that does not exist.
void frmWireMap::cmdBtnOK_Click()
{
    const QString text = cmbBoxWireFile->currentText();
    if (text != QStringView(setuprules::kNoWireMap)
        && !setuprules::IsWireMapChoice(text, modMain::gsTestDir)) {
        services::MsgBox(QStringLiteral("The specified wiremap file does not exist."));
        cmbBoxWireFile->setFocus();
        return;
    }
    hide();
    done(QDialog::Accepted);
}

void frmWireMap::btnHelp_Click() { modUI::ShowHelpTopic(kHelpTopic); }
