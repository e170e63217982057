#include "frmEditFile.h"

#include "modIO_Setup.h"
#include "DialogControls.h"
#include "modMain.h"
#include "modTest.h"
#include "modUI.h"

#include "Services.h"
#include "ui/VbColor.h"
#include "updown/widgets/UpDown.h"
#include "modUtils.h"
#include "vb.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int32_t kHelpTopic = 30;
constexpr uint32_t kGrey = 0xE0E0E0;
constexpr uint32_t kLightYellow = 0xC0FFFF;

QLabel *label(QWidget *parent, const QString &name, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

QLineEdit *edit(QWidget *parent, const QString &name, const QString &tip = QString())
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setToolTip(tip);
    return e;
}


// The grid's cells are edited in a line edit whose keys the window filters.
class CellDelegate : public QStyledItemDelegate
{
public:
    CellDelegate(QObject *filter, QObject *parent)
        : QStyledItemDelegate(parent)
        , m_filter(filter)
    {
    }
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        auto *editor = new QLineEdit(parent);
        editor->setObjectName(QStringLiteral("SSDBGrid1_Editor"));
        editor->installEventFilter(m_filter);
        // A value above the channel count loses the character just typed.
        QObject::connect(editor, &QLineEdit::textEdited, editor, [editor](const QString &text) {
            const QString kept = EditTestData::GridCellText(text, modMain::gTestSetup.NumChannels);
            if (kept != text)
                editor->setText(kept);
        });
        return editor;
    }

private:
    QObject *m_filter;
};

} // namespace

frmEditFile::frmEditFile(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmEditFile"));
    setWindowTitle(QStringLiteral("Cyclomon - Edit Test Data"));

    lblSetupFile = label(this, QStringLiteral("lblSetupFile"), QStringLiteral("Test Setup File:"));
    TxtSetupFile = edit(this, QStringLiteral("TxtSetupFile"));
    TxtSetupFile->setReadOnly(true);
    lblDataFile = label(this, QStringLiteral("lblDataFile"), QStringLiteral("Data History File: "));
    TxtDataFile = edit(this, QStringLiteral("TxtDataFile"));
    TxtDataFile->setReadOnly(true);

    FrameEditData = new QGroupBox(QStringLiteral("Test Info"), this);
    FrameEditData->setObjectName(QStringLiteral("FrameEditData"));
    Label1 = label(FrameEditData, QStringLiteral("Label1"), QStringLiteral("Elapsed Data Cycles"));
    MaskEdCycles = edit(FrameEditData, QStringLiteral("MaskEdCycles"),
        QStringLiteral("Enter elapsed number of cycles"));
    MaskEdCycles->setInputMask(QStringLiteral("999999999"));
    Label3 = label(FrameEditData, QStringLiteral("Label3"), QStringLiteral("Elapsed Hours"));
    txtLapsedHours = edit(FrameEditData, QStringLiteral("txtLapsedHours"));
    txtLapsedHours->setReadOnly(true);
    commonui::SetBackColor(txtLapsedHours, kGrey);
    Label6 = label(FrameEditData, QStringLiteral("Label6"), QStringLiteral("Elapsed Temperature Cycles"));
    MaskEdThermCycles = edit(FrameEditData, QStringLiteral("MaskEdThermCycles"),
        QStringLiteral("Enter elapsed number of temperature cycles"));
    MaskEdThermCycles->setMaxLength(64);
    Label7 = label(FrameEditData, QStringLiteral("Label7"), QStringLiteral("Elapsed Mechanical Cycles"));
    MaskEdMechCycles = edit(FrameEditData, QStringLiteral("MaskEdMechCycles"),
        QStringLiteral("Enter elapsed number of mechanical cycles"));
    MaskEdMechCycles->setInputMask(QStringLiteral("999999999"));
    auto *info = new QGridLayout(FrameEditData);
    info->addWidget(Label1, 0, 0);
    info->addWidget(MaskEdCycles, 0, 1);
    info->addWidget(Label3, 0, 2);
    info->addWidget(txtLapsedHours, 0, 3);
    info->addWidget(Label6, 1, 0);
    info->addWidget(MaskEdThermCycles, 1, 1);
    info->addWidget(Label7, 1, 2);
    info->addWidget(MaskEdMechCycles, 1, 3);

    FrameDeleteData = new QGroupBox(QStringLiteral("Delete Data"), this);
    FrameDeleteData->setObjectName(QStringLiteral("FrameDeleteData"));
    ChkDeleteAfterCycleNum = new QCheckBox(FrameDeleteData);
    ChkDeleteAfterCycleNum->setObjectName(QStringLiteral("ChkDeleteAfterCycleNum"));
    lbl1 = label(FrameDeleteData, QStringLiteral("lbl1"),
        QStringLiteral("Delete channel data after the following Data Cycle number:"));
    txtDelCycle = edit(FrameDeleteData, QStringLiteral("txtDelCycle"));
    txtDelCycle->setFixedWidth(90);
    UpDownCycle = new UpDown(FrameDeleteData);
    UpDownCycle->setObjectName(QStringLiteral("UpDownCycle"));
    UpDownCycle->setBuddy(txtDelCycle);
    ChkDelChanPairs = new QCheckBox(FrameDeleteData);
    ChkDelChanPairs->setObjectName(QStringLiteral("ChkDelChanPairs"));
    ChkDelChanPairs->setToolTip(QStringLiteral("Enable/disable deleting data between pairs of channels"));
    Lbl7 = label(FrameDeleteData, QStringLiteral("Lbl7"),
        QStringLiteral("Delete data between the pairs of channels listed below (inclusive):"));
    SSDBGrid1 = new QTableWidget(0, 2, FrameDeleteData);
    SSDBGrid1->setObjectName(QStringLiteral("SSDBGrid1"));
    SSDBGrid1->setHorizontalHeaderLabels({ QStringLiteral("1st Chan"), QStringLiteral("2nd Chan") });
    SSDBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    SSDBGrid1->setItemDelegate(new CellDelegate(this, SSDBGrid1));
    SSDBGrid1->installEventFilter(this);
    SSDBGrid1->setMinimumHeight(140);
    auto *afterRow = new QHBoxLayout;
    afterRow->addWidget(ChkDeleteAfterCycleNum);
    afterRow->addWidget(lbl1);
    afterRow->addWidget(txtDelCycle);
    afterRow->addWidget(UpDownCycle);
    afterRow->addStretch();
    auto *pairsRow = new QHBoxLayout;
    pairsRow->addWidget(ChkDelChanPairs);
    pairsRow->addWidget(Lbl7);
    pairsRow->addStretch();
    auto *del = new QVBoxLayout(FrameDeleteData);
    del->addLayout(afterRow);
    del->addLayout(pairsRow);
    del->addWidget(SSDBGrid1);

    cmdBtnOK = dialogcontrols::Button(this, QStringLiteral("cmdBtnOK"), QStringLiteral("OK"), QStringLiteral("Press to accept changes"));
    cmdBtnOK->setDefault(true);
    cmdBtnCancel = dialogcontrols::Button(this, QStringLiteral("cmdBtnCancel"), QStringLiteral("Cancel"),
        QStringLiteral("Press to cancel changes"));
    btnHelp = dialogcontrols::Button(this, QStringLiteral("btnHelp"), QStringLiteral("?"), QStringLiteral("Press for help"));
    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);

    auto *files = new QGridLayout;
    files->addWidget(lblSetupFile, 0, 0);
    files->addWidget(TxtSetupFile, 0, 1);
    files->addWidget(lblDataFile, 1, 0);
    files->addWidget(TxtDataFile, 1, 1);
    auto *buttons = dialogcontrols::ButtonRow({ cmdBtnOK, cmdBtnCancel, btnHelp });
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(files);
    layout->addWidget(FrameEditData);
    layout->addWidget(FrameDeleteData);
    layout->addLayout(buttons);
    layout->addWidget(StatusBar);

    connect(MaskEdCycles, &QLineEdit::textChanged, this, &frmEditFile::MaskEdCycles_Change);
    // The fields follow their boxes, also when a box is set by the program.
    connect(ChkDeleteAfterCycleNum, &QCheckBox::toggled, this,
        [this] { EnableDelAfterCycle(!txtDelCycle->isEnabled()); });
    connect(ChkDelChanPairs, &QCheckBox::toggled, this,
        [this] { EnableDelChanPairs(!SSDBGrid1->isEnabled()); });
    connect(SSDBGrid1, &QTableWidget::cellChanged, this, &frmEditFile::SSDBGrid1_Change);
    connect(cmdBtnOK, &QPushButton::clicked, this, &frmEditFile::cmdBtnOK_Click);
    connect(cmdBtnCancel, &QPushButton::clicked, this, &frmEditFile::cmdBtnCancel_Click);
    connect(btnHelp, &QPushButton::clicked, this, &frmEditFile::btnHelp_Click);
    clearGrid();
}

// A cell being edited is committed when its editor goes: the grid goes first, while the
// window that handles its changes is still whole.
frmEditFile::~frmEditFile()
{
    SSDBGrid1->disconnect(this);
    delete SSDBGrid1;
}

void frmEditFile::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Form_Activate();
}

void frmEditFile::reject()
{
    cmdBtnCancel_Click();
}

// Fills the dialog from the loaded test's setup file.
void frmEditFile::Form_Activate()
{
    using namespace modMain;
    SetStatus(QString());
    ChkDeleteAfterCycleNum->setEnabled(true);
    ChkDelChanPairs->setEnabled(true);
    ChkDeleteAfterCycleNum->setChecked(false);
    ChkDelChanPairs->setChecked(false);
    clearGrid();
    if (!modIO::okReadWriteSetupFile(true, true, QString())) {
        QTimer::singleShot(0, this, [this] { done(QDialog::Rejected); });
        return;
    }
    const tSetup &setup = gTestSetup;
    const tCycleInfo &info = gCycleInfo;
    gsHistoryFile = gsTestDir + QLatin1Char('/') + setup.TestName + QStringLiteral(".txt");
    gsLogFile = gsTestDir + QLatin1Char('/') + setup.TestName + QStringLiteral(".log");
    // A kill in a cycle's records leaves files ahead of the count just read, which the next
    // start would put back or cut off, undoing an edit made to them: they are brought to the
    // count first, as the start brings them. Where that cannot be done they are edited as found.
    modTest::RepairBeforeEdit();
    TxtDataFile->setText(setup.TestName + QStringLiteral(".txt"));
    TxtSetupFile->setText(setup.TestName + QStringLiteral(".dst"));

    mbFilling = true;
    MaskEdCycles->setText(vb::CStr(info.ElapsedDataCycles));
    // A count read from the setup file is whole; the mask shows it so.
    MaskEdMechCycles->setText(vb::CStr(vb::CLng(info.ElapsedMechCycles)));
    MaskEdThermCycles->setText(vb::Format(info.ElapsedTempCycles, u"0.0"));
    txtLapsedHours->setText(vb::Format(info.ElapsedHours, u"0.0000"));
    UpDownCycle->setMax(std::max<int32_t>(info.ElapsedDataCycles, 0));
    UpDownCycle->setValue(info.ElapsedDataCycles);
    txtDelCycle->setText(vb::CStr(info.ElapsedDataCycles));
    mbFilling = false;
    EnableDelAfterCycle(false);
    EnableDelChanPairs(false);

    mbDataFilesMissing = !modUtils::IsFile(gsHistoryFile) || !modUtils::IsFile(gsLogFile);
    if (mbDataFilesMissing) {
        ChkDeleteAfterCycleNum->setEnabled(false);
        ChkDelChanPairs->setEnabled(false);
        const QString text = QStringLiteral("One of the following data files could not be found:")
            + QLatin1Char('\r') + gsHistoryFile + QLatin1Char('\r') + gsLogFile + QLatin1Char('\r')
            + QStringLiteral("The Delete Data function has been disabled.");
        QTimer::singleShot(0, this, [text] {
            services::MsgBox(text, services::MsgButtons::OK, services::MsgIcon::Exclamation);
        });
    }

    commonui::SetBackColor(txtLapsedHours, kGrey);
    txtLapsedHours->setReadOnly(true);
    const bool temperature = setup.UseTempMod == 1;
    const bool digital = setup.UseTempMod == 2;
    MaskEdThermCycles->setEnabled(temperature);
    commonui::SetBackColor(MaskEdThermCycles, temperature ? kLightYellow : kGrey);
    MaskEdMechCycles->setEnabled(digital);
    commonui::SetBackColor(MaskEdMechCycles, digital ? kLightYellow : kGrey);
}

void frmEditFile::EnableDelAfterCycle(bool bEnabled)
{
    lbl1->setEnabled(bEnabled);
    txtDelCycle->setEnabled(bEnabled);
    UpDownCycle->setEnabled(bEnabled);
}

void frmEditFile::EnableDelChanPairs(bool bEnabled)
{
    Lbl7->setEnabled(bEnabled);
    SSDBGrid1->setEnabled(bEnabled);
}

// The nominal hours of the data cycles typed.
void frmEditFile::MaskEdCycles_Change()
{
    if (mbFilling)
        return;
    txtLapsedHours->setText(
        EditTestData::NominalHours(MaskEdCycles->text(), modMain::gTestSetup.CyclePeriod));
}

// A cell keeps to the channel count; the row below the last one is always free for a new pair.
void frmEditFile::SSDBGrid1_Change(int row, int column)
{
    QTableWidgetItem *cell = SSDBGrid1->item(row, column);
    if (!cell)
        return;
    const QString text = EditTestData::GridCellText(cell->text(), modMain::gTestSetup.NumChannels);
    if (text != cell->text()) {
        cell->setText(text);
        return;
    }
    if (row == SSDBGrid1->rowCount() - 1 && !text.isEmpty())
        SSDBGrid1->insertRow(SSDBGrid1->rowCount());
}

bool frmEditFile::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    if (watched == SSDBGrid1) {
        // Delete removes the current pair.
        const int row = SSDBGrid1->currentRow();
        if (key->key() == Qt::Key_Delete && row >= 0 && row < SSDBGrid1->rowCount() - 1
            && !SSDBGrid1->selectedRanges().isEmpty()) {
            SSDBGrid1->removeRow(row);
            return true;
        }
        return QDialog::eventFilter(watched, event);
    }
    const QString text = key->text();
    const bool backspace = key->key() == Qt::Key_Backspace;
    if (!text.isEmpty() && text.at(0).isPrint() && !EditTestData::IsGridKey(text.at(0), backspace))
        return true;
    return QDialog::eventFilter(watched, event);
}

void frmEditFile::clearGrid()
{
    SSDBGrid1->setRowCount(0);
    SSDBGrid1->setRowCount(1);
}

EditTestData::Entries frmEditFile::entries() const
{
    EditTestData::Entries e;
    e.cycles = MaskEdCycles->text();
    e.tempCycles = MaskEdThermCycles->text();
    e.mechCycles = MaskEdMechCycles->text();
    e.deletePairs = ChkDelChanPairs->isChecked();
    // The free row at the bottom, and any empty rows above it, hold no pair yet.
    int last = SSDBGrid1->rowCount() - 1;
    auto cellText = [this](int row, int column) {
        const QTableWidgetItem *cell = SSDBGrid1->item(row, column);
        return cell ? cell->text() : QString();
    };
    while (last >= 0 && cellText(last, 0).trimmed().isEmpty() && cellText(last, 1).trimmed().isEmpty())
        --last;
    for (int row = 0; row <= last; ++row)
        e.rows.append({ cellText(row, 0), cellText(row, 1) });
    e.deleteAfterCycle = ChkDeleteAfterCycleNum->isChecked();
    e.delCycle = txtDelCycle->text();
    return e;
}

void frmEditFile::cmdBtnOK_Click()
{
    using namespace modMain;
    using EditTestData::Field;
    const EditTestData::CheckResult check
        = EditTestData::CheckOk(entries(), gTestSetup.NumChannels, gCycleInfo.ElapsedDataCycles);
    if (!check.error.isEmpty()) {
        modUtils::PlayFloop();
        services::MsgBox(check.error, services::MsgButtons::OK, services::MsgIcon::Exclamation);
        switch (check.focus) {
        case Field::Cycles: MaskEdCycles->setFocus(); break;
        case Field::TempCycles: MaskEdThermCycles->setFocus(); break;
        case Field::MechCycles: MaskEdMechCycles->setFocus(); break;
        case Field::DelCycle: txtDelCycle->setFocus(); break;
        case Field::Grid:
            SSDBGrid1->setFocus();
            SSDBGrid1->setCurrentCell(check.row, 0);
            SSDBGrid1->selectRow(check.row);
            break;
        case Field::None: break;
        }
        return;
    }
    mlngDelCycle = check.delCycle;

    EditTestData::Request request;
    request.newCycles = vb::CLng(vb::Val(MaskEdCycles->text()));
    request.oldCycles = gCycleInfo.ElapsedDataCycles;
    request.deleteAfterCycle = ChkDeleteAfterCycleNum->isChecked();
    request.delCycle = mlngDelCycle;
    request.deletePairs = ChkDelChanPairs->isChecked();
    request.pairs = check.pairs;
    const QString question = EditTestData::Confirmation(request);
    if (!question.isEmpty()
        && services::MsgBox(question, services::MsgButtons::YesNo, services::MsgIcon::Exclamation)
            != services::MsgResult::Yes)
        return;

    // The counters to store; a lower count deletes the cycles it drops.
    EditTestData::Edit edit;
    edit.lastCycle = EditTestData::LastCycleKept(request);
    if (request.newCycles < request.oldCycles) {
        ChkDeleteAfterCycleNum->setChecked(true);
        mlngDelCycle = *edit.lastCycle;
        UpDownCycle->setValue(mlngDelCycle);
        txtDelCycle->setText(vb::CStr(mlngDelCycle));
    }
    edit.cycleInfo = EditTestData::UpdatedCycleInfo(gCycleInfo, request.newCycles,
        vb::CSng(vb::Val(txtLapsedHours->text())), vb::CSng(vb::Val(MaskEdThermCycles->text())),
        vb::CSng(vb::Val(MaskEdMechCycles->text())));
    if (request.deletePairs)
        edit.pairs = check.pairs;
    edit.dataFilesMissing = mbDataFilesMissing;

    if (!EditTestData::okApplyEdit(edit, [this](const QString &text) { SetStatus(text); })) {
        SetStatus(QStringLiteral("The test data have not been changed."));
        return;
    }
    done(QDialog::Accepted);
}

void frmEditFile::cmdBtnCancel_Click()
{
    done(QDialog::Rejected);
}

void frmEditFile::btnHelp_Click()
{
    modUI::ShowHelpTopic(kHelpTopic);
}

// The dialog's own progress text, drawn at once.
void frmEditFile::SetStatus(const QString &text)
{
    StatusBar->showMessage(text);
    StatusBar->repaint();
}
