#include "frmDurascopePickers.h"

#include "DurascopeControls.h"
#include "frmDurascopeSetup.h"
#include "modDurascope_Main.h"

#include "modDurascope.h"
#include "modUtils.h"
#include "vb.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

DataSetPicker::DataSetPicker(QWidget *parent, const QString &sName, const QString &sCaption,
    const QString &sLabel, int16_t iHelpContext)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
    , m_helpContext(iHelpContext)
{
    setObjectName(sName);
    setWindowTitle(sCaption);
    Label2 = new QLabel(sLabel, this);
    Label2->setObjectName(QStringLiteral("Label2"));
    cmbBoxDataSet = new QComboBox(this);
    cmbBoxDataSet->setObjectName(QStringLiteral("cmbBoxDataSet"));
    CmdBtnOK = new QPushButton(QStringLiteral("OK"), this);
    CmdBtnOK->setObjectName(QStringLiteral("CmdBtnOK"));
    CmdBtnOK->setToolTip(QStringLiteral("Press to accept changes"));
    CmdBtnOK->setDefault(true);
    cmdBtnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdBtnCancel->setObjectName(QStringLiteral("cmdBtnCancel"));
    cmdBtnCancel->setToolTip(QStringLiteral("Press to cancel changes"));
    btnHelp = new QPushButton(QStringLiteral("?"), this);
    btnHelp->setObjectName(QStringLiteral("btnHelp"));
    btnHelp->setToolTip(QStringLiteral("Press for help"));
    btnHelp->setFixedWidth(30);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label2);
    layout->addWidget(cmbBoxDataSet);
    layout->addLayout(durascope_controls::ButtonRow({ CmdBtnOK, cmdBtnCancel, btnHelp }));
    setFixedSize(300, 120);
    connect(CmdBtnOK, &QPushButton::clicked, this, [this] { CmdBtnOK_Click(); });
    connect(cmdBtnCancel, &QPushButton::clicked, this, [this] { cmdBtnCancel_Click(); });
    connect(btnHelp, &QPushButton::clicked, this, &DataSetPicker::btnHelp_Click);
}

void DataSetPicker::showEvent(QShowEvent *event)
{
    Form_Activate();
    QDialog::showEvent(event);
}

void DataSetPicker::Form_Activate()
{
    try {
        cmbBoxDataSet->clear();
        const int16_t n = modDurascope::GetDataSetCount();
        for (int16_t i = 1; i <= n; ++i)
            cmbBoxDataSet->addItem(
                QString::number(i) + QLatin1String(" - ") + modDurascope::GetDataSetID(i));
        if (n >= 1)
            cmbBoxDataSet->setCurrentIndex(cmbBoxDataSet->count() - 1);
    } catch (const std::exception &e) {
        vb::SetErrFrom(e);
        modUtils::ShowError(0, m_activateLabel, QString());
    }
}

void DataSetPicker::btnHelp_Click() { modDurascope::ShowHelp(m_helpContext); }

frmDurascopeSelectDataSet::frmDurascopeSelectDataSet(QWidget *parent)
    : DataSetPicker(parent, QStringLiteral("frmDurascopeSelectDataSet"),
        QStringLiteral("Select Data Set"), QStringLiteral("Select data set to view:"), HelpContextID)
{
    setModal(true);
    m_activateLabel = QStringLiteral("frmDurascopeSelectDataSet_Activate");
}

void frmDurascopeSelectDataSet::Form_Activate()
{
    mbCanceled = false;
    DataSetPicker::Form_Activate();
}

void frmDurascopeSelectDataSet::CmdBtnOK_Click()
{
    if (cmbBoxDataSet->currentIndex() >= 0)
        modDurascope::SetCurrentDataSet(int16_t(cmbBoxDataSet->currentIndex() + 1));
    mbCanceled = false;
    hide();
}

void frmDurascopeSelectDataSet::cmdBtnCancel_Click()
{
    mbCanceled = true;
    hide();
}

frmDurascopeEdit::frmDurascopeEdit(QWidget *parent)
    : DataSetPicker(parent, QStringLiteral("frmDurascopeEdit"), QStringLiteral("Edit Data Set"),
        QStringLiteral("Select data set to edit:"), HelpContextID)
{
    m_activateLabel = QStringLiteral("frmDurascopeEdit.Form_Activate");
}

void frmDurascopeEdit::CmdBtnOK_Click()
{
    if (cmbBoxDataSet->currentIndex() >= 0)
        modDurascope::SetCurrentDataSet(int16_t(cmbBoxDataSet->currentIndex() + 1));
    hide();
    if (frmDurascopeSetup *setup = modDurascope::forms().setup) {
        setup->SetAddMode(false);
        setup->SetReAnalyzeMode(false);
        setup->ShowModal();
    }
}

void frmDurascopeEdit::cmdBtnCancel_Click() { hide(); }
