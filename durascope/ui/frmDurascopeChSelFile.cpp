#include "frmDurascopeChSelFile.h"

#include "DurascopeControls.h"
#include "frmDurascopeSetup.h"
#include "modDurascope_Main.h"
#include "updown/widgets/UpDown.h"

#include "DurascopeText.h"
#include "FileHandle.h"
#include "Services.h"
#include "modDurascope.h"
#include "modUtils.h"
#include "vb.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

using namespace modDurascope;

frmDurascopeChSelFile::frmDurascopeChSelFile(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmDurascopeChSelFile"));
    setWindowTitle(QStringLiteral("Create Channel Selection File"));
    setModal(true);

    Label5 = new QLabel(QStringLiteral("Filename"), this);
    Label5->setObjectName(QStringLiteral("Label5"));
    txtChSelFile = new QLineEdit(this);
    txtChSelFile->setObjectName(QStringLiteral("txtChSelFile"));
    txtChSelFile->setToolTip(QStringLiteral("Type in a name for the Channel Selection File"));
    cmdChSelFile = durascope_controls::Button(this, "cmdChSelFile", QStringLiteral("..."),
        QStringLiteral("Press to select data history file"));
    Option1_1 = new QRadioButton(QStringLiteral("Specify Individual Channels"), this);
    Option1_1->setObjectName(QStringLiteral("Option1_1"));
    Option1_0 = new QRadioButton(QStringLiteral("Specify Range Of Channels"), this);
    Option1_0->setObjectName(QStringLiteral("Option1_0"));

    FrameIndividual = new QGroupBox(QStringLiteral("Individual Channels"), this);
    FrameIndividual->setObjectName(QStringLiteral("FrameIndividual"));
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    for (int i = 0; i < 64; ++i) {
        auto *c = new QCheckBox(QString::number(i + 1), FrameIndividual);
        c->setObjectName(QStringLiteral("Check1_%1").arg(i));
        Check1[size_t(i)] = c;
        grid->addWidget(c, i / 8, i % 8);
    }
    CmdBtnScrollLeft = durascope_controls::Button(FrameIndividual, "CmdBtnScrollLeft", QString());
    CmdBtnScrollLeft->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    CmdBtnScrollRight = durascope_controls::Button(FrameIndividual, "CmdBtnScrollRight", QString());
    CmdBtnScrollRight->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    CmdBtnClearAll = durascope_controls::Button(
        FrameIndividual, "CmdBtnClearAll", QStringLiteral("Clear All"));
    CmdBtnClearPage = durascope_controls::Button(
        FrameIndividual, "CmdBtnClearPage", QStringLiteral("Clear Page"));
    auto *pageButtons = new QHBoxLayout;
    pageButtons->addWidget(CmdBtnScrollLeft);
    pageButtons->addWidget(CmdBtnScrollRight);
    pageButtons->addStretch();
    pageButtons->addWidget(CmdBtnClearPage);
    pageButtons->addWidget(CmdBtnClearAll);
    auto *fi = new QVBoxLayout(FrameIndividual);
    fi->addLayout(grid);
    fi->addLayout(pageButtons);

    FrameRange = new QGroupBox(QStringLiteral("Range Of Channels"), this);
    FrameRange->setObjectName(QStringLiteral("FrameRange"));
    Label3 = new QLabel(QStringLiteral("First"), FrameRange);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label4 = new QLabel(QStringLiteral("Last"), FrameRange);
    Label4->setObjectName(QStringLiteral("Label4"));
    const auto range = durascope_controls::MakeChannelRange(FrameRange);
    txtFirstCh = range.first;
    txtLastCh = range.last;
    UpDownFirstCh = range.upFirst;
    UpDownLastCh = range.upLast;
    auto *fr = new QHBoxLayout(FrameRange);
    for (auto [label, box, updown] : { std::tuple { Label3, txtFirstCh, UpDownFirstCh },
             std::tuple { Label4, txtLastCh, UpDownLastCh } }) {
        fr->addWidget(label);
        fr->addWidget(box);
        fr->addWidget(updown);
        fr->addSpacing(20);
    }
    fr->addStretch();

    CmdBtnOK = durascope_controls::Button(
        this, "CmdBtnOK", QStringLiteral("OK"), QStringLiteral("Press to accept changes"));
    CmdBtnOK->setDefault(true);
    CmdBtnOK->setAutoDefault(true);
    cmdBtnCancel = durascope_controls::Button(
        this, "cmdBtnCancel", QStringLiteral("Cancel"), QStringLiteral("Press to cancel changes"));
    btnHelp = durascope_controls::Button(
        this, "btnHelp", QStringLiteral("?"), QStringLiteral("Press for help"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label5);
    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(txtChSelFile, 1);
    fileRow->addWidget(cmdChSelFile);
    layout->addLayout(fileRow);
    auto *modes = new QHBoxLayout;
    modes->addWidget(Option1_1);
    modes->addWidget(Option1_0);
    modes->addStretch();
    layout->addLayout(modes);
    layout->addWidget(FrameIndividual);
    layout->addWidget(FrameRange);
    layout->addLayout(durascope_controls::ButtonRow({ CmdBtnOK, cmdBtnCancel, btnHelp }));
    setFixedSize(600, 520);

    connect(cmdChSelFile, &QPushButton::clicked, this, &frmDurascopeChSelFile::cmdChSelFile_Click);
    connect(CmdBtnScrollLeft, &QPushButton::clicked, this,
        &frmDurascopeChSelFile::CmdBtnScrollLeft_Click);
    connect(CmdBtnScrollRight, &QPushButton::clicked, this,
        &frmDurascopeChSelFile::CmdBtnScrollRight_Click);
    connect(
        CmdBtnClearAll, &QPushButton::clicked, this, &frmDurascopeChSelFile::CmdBtnClearAll_Click);
    connect(CmdBtnClearPage, &QPushButton::clicked, this,
        &frmDurascopeChSelFile::CmdBtnClearPage_Click);
    connect(CmdBtnOK, &QPushButton::clicked, this, &frmDurascopeChSelFile::CmdBtnOK_Click);
    connect(cmdBtnCancel, &QPushButton::clicked, this, &frmDurascopeChSelFile::cmdBtnCancel_Click);
    connect(btnHelp, &QPushButton::clicked, this, &frmDurascopeChSelFile::btnHelp_Click);
    connect(Option1_0, &QRadioButton::toggled, this, [this](bool on) {
        if (on) {
            SetRangeMode(true);
            CmdBtnClearAll_Click();
        }
    });
    connect(Option1_1, &QRadioButton::toggled, this, [this](bool on) {
        if (on) {
            SetRangeMode(false);
            ResetRange();
        }
    });
}

void frmDurascopeChSelFile::SetRangeMode(bool bRange)
{
    FrameRange->setEnabled(bRange);
    FrameIndividual->setEnabled(!bRange);
    for (QPushButton *b : { CmdBtnScrollLeft, CmdBtnScrollRight, CmdBtnClearAll, CmdBtnClearPage })
        b->setEnabled(!bRange);
}

void frmDurascopeChSelFile::showEvent(QShowEvent *event)
{
    Form_Activate();
    QDialog::showEvent(event);
}

void frmDurascopeChSelFile::Form_Activate()
{
    mbCanceled = false;
    // The proposal: the working folder and the data file's name with "_ChSelFile.txt" in place
    // of its extension.
    QString sDataFile;
    if (frmDurascopeSetup *setup = forms().setup)
        sDataFile = setup->txtDataFile->text();
    QString sFolder, sName, sBase, sExt;
    modUtils::GetPathAndFilename(sDataFile, sFolder, sName, sBase, sExt);
    const QString sStem = sName.left(std::max<qsizetype>(0, sName.size() - 4));
    txtChSelFile->setText(gsWorkDir + QLatin1Char('/') + sStem + QLatin1String("_ChSelFile.txt"));
    txtChSelFile->setCursorPosition(int(txtChSelFile->text().size()));
    {
        const QSignalBlocker b0(Option1_0);
        const QSignalBlocker b1(Option1_1);
        Option1_0->setChecked(true);
    }
    SetRangeMode(true);
    CmdBtnClearAll_Click();
    ResetRange();
}

void frmDurascopeChSelFile::ResetRange()
{
    UpDownFirstCh->setValue(1);
    UpDownLastCh->setValue(1);
    txtFirstCh->setText(QStringLiteral("1"));
    txtLastCh->setText(QStringLiteral("1"));
}

void frmDurascopeChSelFile::StorePage()
{
    for (int i = 0; i < 64; ++i)
        mbChannels[size_t(miOffset + i)] = Check1[size_t(i)]->isChecked();
}

void frmDurascopeChSelFile::LoadPage()
{
    for (int i = 0; i < 64; ++i)
        Check1[size_t(i)]->setChecked(mbChannels[size_t(miOffset + i)]);
}

void frmDurascopeChSelFile::RenewCaptions()
{
    for (int i = 0; i < 64; ++i)
        Check1[size_t(i)]->setText(QString::number(miOffset + i + 1));
}

void frmDurascopeChSelFile::CmdBtnScrollLeft_Click()
{
    StorePage();
    if (miOffset >= 64) {
        miOffset -= 64;
        RenewCaptions();
    }
    LoadPage();
}

void frmDurascopeChSelFile::CmdBtnScrollRight_Click()
{
    StorePage();
    if (miOffset < 960) {
        miOffset += 64;
        RenewCaptions();
    }
    LoadPage();
}

void frmDurascopeChSelFile::CmdBtnClearPage_Click()
{
    for (int i = 0; i < 64; ++i) {
        Check1[size_t(i)]->setChecked(false);
        mbChannels[size_t(miOffset + i)] = false;
    }
}

void frmDurascopeChSelFile::CmdBtnClearAll_Click()
{
    for (QCheckBox *c : Check1)
        c->setChecked(false);
    mbChannels.fill(false);
}

void frmDurascopeChSelFile::cmdChSelFile_Click()
{
    QString sResult;
    QString sFilter = QStringLiteral("Channel Selection Files (*.txt)|*.txt");
    modUtils::OpenFileDialog(false, sResult, sFilter,
        gsWorkDir.isEmpty() ? QString() : gsWorkDir + QLatin1Char('/'), txtChSelFile);
    if (sResult.isEmpty())
        return;
    QString sFolder, sName, sBase, sExt;
    modUtils::GetPathAndFilename(sResult, sFolder, sName, sBase, sExt);
    if (!sFolder.isEmpty() && modUtils::FolderExists(sFolder))
        gsWorkDir = sFolder;
}

void frmDurascopeChSelFile::CmdBtnOK_Click()
{
    const QString sFile = txtChSelFile->text();
    if (sFile.isEmpty()) {
        modUtils::ShowError(
            1, QString(), QStringLiteral("Please type in a name for the channel selection file."));
        txtChSelFile->setFocus();
        return;
    }
    if (modUtils::FileExists(sFile)
        && services::MsgBox(
               QStringLiteral("Channel Selection File already exists. OK to Overwrite?"),
               services::MsgButtons::YesNo, services::MsgIcon::None,
               services::context().programName)
            != services::MsgResult::Yes)
        return;
    QString sFolder, sName, sBase, sExt;
    modUtils::GetPathAndFilename(sFile, sFolder, sName, sBase, sExt);
    if (sFolder.isEmpty() || !modUtils::FolderExists(sFolder)) {
        modUtils::ShowError(1, QString(), QStringLiteral("The specified directory is invalid."));
        txtChSelFile->setFocus();
        return;
    }
    const bool bRange = Option1_0->isChecked();
    int iFirst = 0;
    int iLast = 0;
    if (!bRange) {
        StorePage();
        int iCount = 0;
        for (bool b : mbChannels)
            iCount += b ? 1 : 0;
        if (iCount < 5) {
            modUtils::ShowError(1, QString(), QStringLiteral("5 or more channels are required."));
            return;
        }
    } else {
        double first = 0;
        double last = 0;
        if (!modDurascope::IsWholeNumber(txtFirstCh->text(), first)) {
            modUtils::ShowError(
                1, QString(), QStringLiteral("The entry for first channel is invalid."));
            txtFirstCh->setFocus();
            return;
        }
        if (!modDurascope::IsWholeNumber(txtLastCh->text(), last)) {
            modUtils::ShowError(
                1, QString(), QStringLiteral("The entry for last channel is invalid."));
            txtLastCh->setFocus();
            return;
        }
        if (const QString sRefusal = modDurascope::RangeRefusal(first, last);
            !sRefusal.isEmpty()) {
            modUtils::ShowError(1, QString(), sRefusal);
            txtFirstCh->setFocus();
            return;
        }
        // A file with channels outside the detector's range could never be read back.
        if (first < 1 || last > kMaxChannels) {
            modUtils::ShowError(
                1, QString(), QStringLiteral("Channel numbers must be between 1 and 1024."));
            txtFirstCh->setFocus();
            return;
        }
        iFirst = int(first);
        iLast = int(last);
    }
    FileHandle file;
    if (!modUtils::OpenFile(QStringLiteral("Output"), sFile, file)) {
        modUtils::ShowError(1, QString(),
            QStringLiteral("The specified Channel Selection File could not be opened."));
        return;
    }
    QString sText;
    if (bRange) {
        for (int k = iFirst; k <= iLast; ++k)
            sText += QLatin1Char(' ') + QString::number(k) + QLatin1String(" \r\n");
    } else {
        for (int k = 1; k <= kMaxChannels; ++k) {
            if (mbChannels[size_t(k - 1)])
                sText += QLatin1Char(' ') + QString::number(k) + QLatin1String(" \r\n");
        }
    }
    ErrorRecord error;
    if (!file.print(sText) || !file.close(&error)) {
        file.abandon();
        if (error.number == 0)
            error = { vb::errors::DeviceIOError, vb::ErrorDescription(vb::errors::DeviceIOError) };
        modUtils::ShowError(
            error, QStringLiteral("frmDurascopeChSelFile.CmdBtnOK_Click"), QString());
        return;
    }
    if (frmDurascopeSetup *setup = forms().setup)
        setup->SetChSelFile(sFile);
    hide();
}

void frmDurascopeChSelFile::cmdBtnCancel_Click()
{
    mbCanceled = true;
    txtChSelFile->clear();
    hide();
}

void frmDurascopeChSelFile::btnHelp_Click() { ShowHelp(HelpContextID); }
