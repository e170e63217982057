#include "frmSystemTips.h"

#include "FormHelpers.h"
#include "modIO.h"
#include "modMain.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

frmSystemTips::frmSystemTips(QWidget *mainWindow)
    : QDialog(mainWindow)
    , Frame1(new QFrame(this))
    , TextBackground(new QLabel(Frame1))
    , TextDidYouKnow(new QLabel(QStringLiteral("  Did you know....."), Frame1))
    , PictureTips(new QLabel(Frame1))
    , TextTips(new QLabel(Frame1))
    , ChkBoxShowTips(new QCheckBox(QStringLiteral("Show Tips at Startup"), this))
    , CmdBtnNextTip(new QPushButton(QStringLiteral("&Next Tip"), this))
    , CmdBtnClose(new QPushButton(QStringLiteral("&Close"), this))
    , m_mainWindow(mainWindow)
{
    setObjectName(QStringLiteral("frmSystemTips"));
    setWindowTitle(QStringLiteral("Tip of the Day"));
    Frame1->setObjectName(QStringLiteral("Frame1"));
    TextBackground->setObjectName(QStringLiteral("TextBackground"));
    TextDidYouKnow->setObjectName(QStringLiteral("TextDidYouKnow"));
    PictureTips->setObjectName(QStringLiteral("PictureTips"));
    TextTips->setObjectName(QStringLiteral("TextTips"));
    ChkBoxShowTips->setObjectName(QStringLiteral("ChkBoxShowTips"));
    CmdBtnNextTip->setObjectName(QStringLiteral("CmdBtnNextTip"));
    CmdBtnClose->setObjectName(QStringLiteral("CmdBtnClose"));

    Frame1->setFrameShape(QFrame::Panel);
    Frame1->setFrameShadow(QFrame::Sunken);
    maintenance::SetBackColor(Frame1, 0xFFFFFF);
    // The grey band behind the picture.
    maintenance::SetBackColor(TextBackground, 0x808080);
    TextBackground->setFixedWidth(64);
    PictureTips->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(40, 40));
    PictureTips->setAlignment(Qt::AlignCenter);
    QFont heading = TextDidYouKnow->font();
    heading.setBold(true);
    heading.setPointSizeF(heading.pointSizeF() * 1.4);
    TextDidYouKnow->setFont(heading);
    // A tip is a line of a file, shown as written.
    TextTips->setTextFormat(Qt::PlainText);
    TextTips->setWordWrap(true);
    TextTips->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    TextTips->setMinimumHeight(110);
    ChkBoxShowTips->setChecked(true);

    auto *frame = new QGridLayout(Frame1);
    frame->setContentsMargins(0, 0, 8, 8);
    frame->addWidget(TextBackground, 0, 0, 2, 1);
    frame->addWidget(PictureTips, 0, 0, Qt::AlignHCenter | Qt::AlignTop);
    frame->addWidget(TextDidYouKnow, 0, 1);
    frame->addWidget(TextTips, 1, 1);
    frame->setColumnStretch(1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(ChkBoxShowTips);
    buttons->addStretch();
    buttons->addWidget(CmdBtnNextTip);
    buttons->addWidget(CmdBtnClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addLayout(buttons);
    resize(440, 240);
    maintenance::InstallKeyPreview(this, [this](int key) { return Form_KeyDown(key); });
    connect(CmdBtnNextTip, &QPushButton::clicked, this, &frmSystemTips::CmdBtnNextTip_Click);
    connect(CmdBtnClose, &QPushButton::clicked, this, &frmSystemTips::CmdBtnClose_Click);
}

void frmSystemTips::showEvent(QShowEvent *event)
{
    if (!m_loaded) {
        m_loaded = true;
        Form_Load();
    }
    Form_Activate();
    QDialog::showEvent(event);
}

void frmSystemTips::Form_Load() { maintenance::CenterOverMainWindow(this, m_mainWindow); }

void frmSystemTips::Form_Activate()
{
    ChkBoxShowTips->setChecked(modMain::gbTipsStatus);
    fetchTip();
}

// The tip of number giLastTip; a line too short to be a tip starts again from the first.
void frmSystemTips::fetchTip()
{
    modIO::ReadLineFile(msTip);
    if (msTip.size() < 5) {
        modMain::giLastTip = 1;
        modIO::ReadLineFile(msTip);
    }
    TextTips->clear();
    TextTips->setText(msTip);
}

void frmSystemTips::CmdBtnNextTip_Click()
{
    ++modMain::giLastTip;
    fetchTip();
}

void frmSystemTips::CmdBtnClose_Click()
{
    modMain::gbTipsStatus = ChkBoxShowTips->isChecked();
    ++modMain::giLastTip;
    done(QDialog::Accepted);
}

void frmSystemTips::reject() { CmdBtnClose_Click(); }

bool frmSystemTips::Form_KeyDown(int keyCode)
{
    if (keyCode == Qt::Key_N) {
        CmdBtnNextTip_Click();
        return true;
    }
    if (keyCode == Qt::Key_C) {
        CmdBtnClose_Click();
        return true;
    }
    return false;
}

