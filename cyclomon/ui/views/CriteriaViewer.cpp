// The IPC-785 and JESD22-B111 viewers.
#include "CriteriaViewer.h"

#include "grid/widgets/SSDBGrid.h"

#include "Services.h"
#include "modUtils.h"

#include "modIO_Setup.h"
#include "modIPCAnalysis.h"
#include "modMain.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The grid's two style sets, on the status cell.
const QColor kGood(0, 255, 0);
const QColor kFailed(255, 0, 0);

QPushButton *button(QWidget *parent, const char *name, const QString &text, const QString &tip)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(tip);
    return b;
}

} // namespace

CriteriaViewer::CriteriaViewer(int16_t ipcType, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_kind(modCriteriaViewer::KindOf(ipcType))
{
    setWindowTitle(m_kind.caption);
    setAttribute(Qt::WA_DeleteOnClose);
    // Wide enough for every column title: the IPC-785 grid's twelve, the JESD22-B111 grid's six.
    resize(80 * static_cast<int>(modCriteriaViewer::ColumnTitles(m_kind).size()) + 40, 560);

    lblCycleType = new QLabel(this);
    lblCycleType->setObjectName(QStringLiteral("lblCycleType"));
    QFont bold = lblCycleType->font();
    bold.setBold(true);
    lblCycleType->setFont(bold);

    SSDBGrid1 = new platform::SSDBGrid(this);
    SSDBGrid1->setObjectName(QStringLiteral("SSDBGrid1"));
    SSDBGrid1->setColumnTitles(modCriteriaViewer::ColumnTitles(m_kind));
    SSDBGrid1->setScrollBar(true);
    // The style sets change the background; the text keeps the grid's own colour and font.
    const QColor text = SSDBGrid1->table()->palette().color(QPalette::Text);
    SSDBGrid1->addStyleSet(QStringLiteral("Good"), text, kGood);
    SSDBGrid1->addStyleSet(QStringLiteral("Failed"), text, kFailed);
    connect(SSDBGrid1, &platform::SSDBGrid::RowLoaded, this, &CriteriaViewer::SSDBGrid1_RowLoaded);

    CmdSave = button(this, "CmdSave", QStringLiteral("Save"), QStringLiteral("Press to Save as MS Excel File"));
    CmdExit = button(this, "CmdExit", QStringLiteral("Exit"), QStringLiteral("Press to Close This Window"));
    CmdHelp = button(this, "CmdHelp", QStringLiteral("Help"), QStringLiteral("Press for Help"));
    CmdSave->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    CmdExit->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    CmdHelp->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
    connect(CmdSave, &QPushButton::clicked, this, &CriteriaViewer::CmdSave_Click);
    connect(CmdExit, &QPushButton::clicked, this, &CriteriaViewer::CmdExit_Click);
    connect(CmdHelp, &QPushButton::clicked, this, &CriteriaViewer::CmdHelp_Click);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CmdSave);
    buttons->addWidget(CmdExit);
    buttons->addWidget(CmdHelp);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblCycleType);
    layout->setSpacing(4);
    layout->addWidget(SSDBGrid1, 1);
    layout->addLayout(buttons);
}

void CriteriaViewer::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        Form_Activate();
}

// Each showing: the setup read again, the caption and cycle label, then the grid.
void CriteriaViewer::Form_Activate()
{
    if (!modIO::okReadWriteSetupFile(true, true, QString()))
        services::MsgBox(QStringLiteral("Failed to read setup file: ") + modMain::gsSetupFile);
    setWindowTitle(m_kind.caption);
    QString label;
    QString prefix;
    modUtils::GetCycleTypeLabel(label, prefix);
    lblCycleType->setText(label);
    modIPCAnalysis::SaveReadIPCArray(0, false);
    FillGrid();
}

void CriteriaViewer::Form_Paint()
{
    modIPCAnalysis::SaveReadIPCArray(0, false);
    FillGrid();
}

void CriteriaViewer::FillGrid()
{
    SSDBGrid1->setRedraw(false);
    SSDBGrid1->RemoveAll();
    SSDBGrid1->setCaption(modCriteriaViewer::GridCaption(m_kind, lblCycleType->text()));
    for (const modCriteriaViewer::ChannelRow &row :
        modCriteriaViewer::ReadRows(m_kind.windowLength, modMain::gTestSetup.NumChannels))
        SSDBGrid1->AddItem(modCriteriaViewer::GridCells(row).join(QLatin1Char('\t')));
    SSDBGrid1->setRedraw(true);
}

// The status cell takes the style set of its text.
void CriteriaViewer::SSDBGrid1_RowLoaded(int row)
{
    const bool good = SSDBGrid1->cellText(row, 1) == QLatin1String("Good");
    SSDBGrid1->setCellStyleSet(row, 1, good ? QStringLiteral("Good") : QStringLiteral("Failed"));
}

void CriteriaViewer::CmdSave_Click()
{
    using namespace modCriteriaViewer;
    const QString path = ExportPath(m_kind);
    const QStringList lines = ExportLines(m_kind, lblCycleType->text(), modMain::gsCurrentCycleText,
        ReadRows(m_kind.windowLength, modMain::gTestSetup.NumChannels));
    switch (WriteExport(path, lines)) {
    case ExportResult::Written:
        services::MsgBox(QStringLiteral("The ") + m_kind.exportWord
            + QStringLiteral(" Excel file has been created successfully: ") + path);
        break;
    case ExportResult::WriteFailed:
        services::MsgBox(QStringLiteral("The ") + m_kind.exportWord
            + QStringLiteral(" Excel file could not be written: ") + path);
        break;
    case ExportResult::InUse:
    case ExportResult::OpenFailed:
        break; // in use: skipped; an open failure the open routine has reported
    }
}

// Unloads the window, as its close box and Escape do.
void CriteriaViewer::CmdExit_Click() { close(); }

void CriteriaViewer::CmdHelp_Click()
{
    modMain::ShowHelpTopic(m_kind.helpTopic);
}

void CriteriaViewer::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        CmdExit_Click();
        return;
    }
    QWidget::keyPressEvent(event);
}

frmSystemIPCViewer::frmSystemIPCViewer(QWidget *parent)
    : CriteriaViewer(1, parent)
{
    setObjectName(QStringLiteral("frmSystemIPCViewer"));
}

frmSystemJESDViewer::frmSystemJESDViewer(QWidget *parent)
    : CriteriaViewer(2, parent)
{
    setObjectName(QStringLiteral("frmSystemJESDViewer"));
}
