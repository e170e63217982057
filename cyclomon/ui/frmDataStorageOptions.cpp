#include "frmDataStorageOptions.h"

#include "modIO_Ini.h"
#include "DialogControls.h"
#include "modMain.h"
#include "modUI.h"

#include "modBrowseForFolder.h"
#include "modUtils.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int32_t kHelpTopic = 300;


// A store's folder always ends in the separator.
QString withSeparator(const QString &folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

} // namespace

frmDataStorageOptions::frmDataStorageOptions(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDataStorageOptions"));
    setWindowTitle(QStringLiteral("Cyclomon - Data File Storage Options"));
    auto *grid = new QGridLayout;
    for (int i = 0; i < kRows; ++i) {
        const QString n = QString::number(i);
        LabelDir[i] = new QLabel(QStringLiteral("Remote Data Store #%1:").arg(i + 1), this);
        LabelDir[i]->setObjectName(QStringLiteral("LabelDir_") + n);
        TxtDataDir[i] = new QLineEdit(this);
        TxtDataDir[i]->setObjectName(QStringLiteral("TxtDataDir_") + n);
        TxtDataDir[i]->setToolTip(QStringLiteral("Enter the default data directory"));
        TxtDataDir[i]->setMinimumWidth(360);
        cmdDataDir[i] = dialogcontrols::Button(this, QStringLiteral("cmdDataDir_") + n, QStringLiteral("..."),
            QStringLiteral("Click to choose data directory"));
        BtnClear[i] = dialogcontrols::Button(this, QStringLiteral("BtnClear_") + n, QStringLiteral("Clear"));
        grid->addWidget(LabelDir[i], 2 * i, 0, 1, 3);
        grid->addWidget(TxtDataDir[i], 2 * i + 1, 0);
        grid->addWidget(cmdDataDir[i], 2 * i + 1, 1);
        grid->addWidget(BtnClear[i], 2 * i + 1, 2);
        connect(cmdDataDir[i], &QPushButton::clicked, this, [this, i] { cmdDataDir_Click(i); });
        connect(BtnClear[i], &QPushButton::clicked, this, [this, i] { BtnClear_Click(i); });
    }
    BtnOK = dialogcontrols::Button(this, QStringLiteral("BtnOK"), QStringLiteral("OK"));
    BtnCancel = dialogcontrols::Button(this, QStringLiteral("BtnCancel"), QStringLiteral("Cancel"));
    btnHelp = dialogcontrols::Button(this, QStringLiteral("btnHelp"), QStringLiteral("?"), QStringLiteral("Press for help"));
    connect(BtnOK, &QPushButton::clicked, this, &frmDataStorageOptions::BtnOK_Click);
    connect(BtnCancel, &QPushButton::clicked, this, &frmDataStorageOptions::BtnCancel_Click);
    connect(btnHelp, &QPushButton::clicked, this, &frmDataStorageOptions::btnHelp_Click);

    auto *buttons = dialogcontrols::ButtonRow({ BtnOK, BtnCancel, btnHelp });
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addLayout(buttons);
}

void frmDataStorageOptions::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Form_Activate();
}

void frmDataStorageOptions::reject()
{
    BtnCancel_Click();
}

// Shows the stores: a set row is enabled, a free one greyed; the browse buttons of the set rows
// and of the first free row are enabled.
void frmDataStorageOptions::Form_Activate()
{
    int set = 0;
    for (int i = 0; i < kRows; ++i) {
        const QString store = modIO::GetRemoteStore(static_cast<int16_t>(i));
        if (!store.isEmpty()) {
            TxtDataDir[i]->setText(store);
            enableRow(i, true);
            ++set;
        } else {
            TxtDataDir[i]->clear();
            enableRow(i, false);
            cmdDataDir[i]->setEnabled(false);
        }
    }
    for (int i = 0; i <= set && i < kRows; ++i)
        cmdDataDir[i]->setEnabled(true);
}

void frmDataStorageOptions::enableRow(int index, bool enabled)
{
    LabelDir[index]->setEnabled(enabled);
    TxtDataDir[index]->setEnabled(enabled);
    BtnClear[index]->setEnabled(enabled);
}

// Chooses the folder of a row.
void frmDataStorageOptions::cmdDataDir_Click(int index)
{
    const QString folder = modBrowseForFolder::BrowseForFolder(
        QStringLiteral("Select Default Data Directory"), TxtDataDir[index]->text());
    if (folder.isEmpty())
        return;
    TxtDataDir[index]->setText(withSeparator(folder));
    enableRow(index, true);
    TxtDataDir[index]->setFocus();
    if (index < kRows - 1)
        cmdDataDir[index + 1]->setEnabled(true);
}

// Empties a row; its browse button stays, so the row can be set again.
void frmDataStorageOptions::BtnClear_Click(int index)
{
    BtnClear[index]->setEnabled(false);
    TxtDataDir[index]->clear();
    TxtDataDir[index]->setEnabled(false);
    LabelDir[index]->setEnabled(false);
    if (index < kRows - 1)
        cmdDataDir[index + 1]->setEnabled(false);
}

// Stores the four folders and writes Cyclomon.ini. A relative folder would name a different
// place for every working folder the program starts in, so it is refused before anything is
// stored.
void frmDataStorageOptions::BtnOK_Click()
{
    for (int i = 0; i < kRows; ++i) {
        const QString text = TxtDataDir[i]->text();
        if (!text.isEmpty() && !QDir::isAbsolutePath(text)) {
            modUtils::ShowError(1, QString(),
                QStringLiteral("Remote Data Store #%1 must be a complete path, beginning with \"/\".")
                    .arg(i + 1));
            TxtDataDir[i]->setFocus();
            return;
        }
    }
    hide();
    for (int i = 0; i < kRows; ++i) {
        const QString text = TxtDataDir[i]->text();
        modIO::SetRemoteStore(static_cast<int16_t>(i), text.isEmpty() ? text : withSeparator(text));
    }
    modIO::WriteCyclomonIni();
    done(QDialog::Accepted);
}

void frmDataStorageOptions::BtnCancel_Click()
{
    hide();
    done(QDialog::Rejected);
}

void frmDataStorageOptions::btnHelp_Click()
{
    modUI::ShowHelpTopic(kHelpTopic);
}
