#include "frmSystemRegionalSettingsWarning.h"

#include "modUI.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmSystemRegionalSettingsWarning::frmSystemRegionalSettingsWarning()
    : QDialog(nullptr)
    , lblHeading(new QLabel(QStringLiteral("System Regional Settings are Incorrect."), this))
    , lblText(new QLabel(this))
    , BtnOK(new QPushButton(QStringLiteral("OK"), this))
    , btnHelp(new QPushButton(QStringLiteral("Help"), this))
{
    setObjectName(QStringLiteral("frmSystemRegionalSettingsWarning"));
    setWindowTitle(QStringLiteral("Regional Settings Warning"));
    lblHeading->setObjectName(QStringLiteral("lblHeading"));
    QFont bold = lblHeading->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    lblHeading->setFont(bold);
    lblText->setObjectName(QStringLiteral("lblText"));
    lblText->setText(QStringLiteral(
        "Cyclomon has detected that the Regional Settings on this computer are incorrect. Please "
        "reset the Regional Settings to 'English' (United States) using the Control Panel > "
        "Regional Settings option."));
    lblText->setWordWrap(true);
    lblText->setMinimumWidth(360);
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    BtnOK->setDefault(true);
    btnHelp->setObjectName(QStringLiteral("btnHelp"));
    btnHelp->setToolTip(QStringLiteral("Press for help"));
    btnHelp->setAutoDefault(false);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblHeading);
    layout->addWidget(lblText);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BtnOK);
    buttons->addWidget(btnHelp);
    layout->addLayout(buttons);
    connect(BtnOK, &QPushButton::clicked, this, &frmSystemRegionalSettingsWarning::BtnOK_Click);
    connect(btnHelp, &QPushButton::clicked, this, &frmSystemRegionalSettingsWarning::btnHelp_Click);
}

// Closes the warning; the start routine then ends the program.
void frmSystemRegionalSettingsWarning::BtnOK_Click() { accept(); }

void frmSystemRegionalSettingsWarning::btnHelp_Click() { modUI::ShowHelpTopic(150); }
