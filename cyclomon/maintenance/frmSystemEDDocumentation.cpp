#include "frmSystemEDDocumentation.h"

#include "EnginePaths.h"
#include "FormHelpers.h"
#include "modMain.h"

#include "Services.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

frmSystemEDDocumentation::frmSystemEDDocumentation(QWidget *owner)
    : QDialog(owner)
    , LabelHeading(new QLabel(QStringLiteral("Event Detector Manuals/Documentation"), this))
    , LstBoxDirFiles(new QListWidget(this))
    , CmdBtnView(new QPushButton(QStringLiteral("View"), this))
    , CmdBtnClose(new QPushButton(QStringLiteral("Close"), this))
    , CmdBtnManualViewerHelp(new QToolButton(this))
{
    setObjectName(QStringLiteral("frmSystemEDDocumentation"));
    setWindowTitle(QStringLiteral("Manuals / Documentation Viewer"));
    LabelHeading->setObjectName(QStringLiteral("LabelHeading"));
    LstBoxDirFiles->setObjectName(QStringLiteral("LstBoxDirFiles"));
    CmdBtnView->setObjectName(QStringLiteral("CmdBtnView"));
    CmdBtnClose->setObjectName(QStringLiteral("CmdBtnClose"));
    CmdBtnManualViewerHelp->setObjectName(QStringLiteral("CmdBtnManualViewerHelp"));
    maintenance::SetBackColor(this, 0xFFC0C0);
    QFont heading = LabelHeading->font();
    heading.setBold(true);
    heading.setPointSizeF(heading.pointSizeF() * 1.25);
    LabelHeading->setFont(heading);
    LabelHeading->setAlignment(Qt::AlignCenter);
    LstBoxDirFiles->setSelectionMode(QAbstractItemView::SingleSelection);
    CmdBtnManualViewerHelp->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
    CmdBtnManualViewerHelp->setIconSize(QSize(24, 24));
    CmdBtnManualViewerHelp->setToolTip(QStringLiteral("Manual/Catalog Viewer Help"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(CmdBtnManualViewerHelp);
    buttons->addStretch();
    buttons->addWidget(CmdBtnView);
    buttons->addWidget(CmdBtnClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(LabelHeading);
    layout->addWidget(LstBoxDirFiles);
    layout->addLayout(buttons);
    resize(400, 300);
    connect(CmdBtnView, &QPushButton::clicked, this, &frmSystemEDDocumentation::CmdBtnView_Click);
    connect(CmdBtnClose, &QPushButton::clicked, this, &frmSystemEDDocumentation::CmdBtnClose_Click);
    connect(CmdBtnManualViewerHelp, &QToolButton::clicked, this,
        &frmSystemEDDocumentation::CmdBtnManualViewerHelp_Click);
}

// <program folder>/Manuals/, found whatever the case of its name.
QString frmSystemEDDocumentation::manualsFolder() const
{
    return enginepaths::FindFixedName(modMain::gsAppPath, QStringLiteral("Manuals")) + QLatin1Char('/');
}

void frmSystemEDDocumentation::showEvent(QShowEvent *event)
{
    Form_Activate();
    QDialog::showEvent(event);
}

void frmSystemEDDocumentation::FillManualList(const QString &sFolder, int32_t iStart)
{
    int32_t number = iStart;
    const QStringList names = QDir(sFolder).entryList(
        { QStringLiteral("*.pdf") }, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString &name : names) {
        auto *entry = new QListWidgetItem(name.left(name.size() - 4), LstBoxDirFiles);
        entry->setData(Qt::UserRole, number++);
        m_files << name;
    }
}

void frmSystemEDDocumentation::Form_Activate()
{
    LstBoxDirFiles->clear();
    m_files.clear();
    FillManualList(manualsFolder(), 1);
    if (LstBoxDirFiles->count() > 0)
        LstBoxDirFiles->setCurrentRow(0);
    const bool usable = modMain::gbPDFReaderPresent;
    LstBoxDirFiles->setEnabled(usable);
    // Without a manual there is nothing to view.
    CmdBtnView->setEnabled(usable && LstBoxDirFiles->count() > 0);
}

void frmSystemEDDocumentation::CmdBtnView_Click()
{
    const QList<QListWidgetItem *> selected = LstBoxDirFiles->selectedItems();
    if (selected.isEmpty())
        return;
    const int row = LstBoxDirFiles->row(selected.first());
    const QString path = manualsFolder() + m_files.value(row);
    if (!services::processes()->openDocument(path))
        services::MsgBox(QStringLiteral("Could not open the file ") + path, services::MsgButtons::OK,
            services::MsgIcon::Exclamation);
}

void frmSystemEDDocumentation::CmdBtnClose_Click() { done(QDialog::Rejected); }

void frmSystemEDDocumentation::CmdBtnManualViewerHelp_Click() { modMain::ShowHelpTopic(kHelpTopic); }
