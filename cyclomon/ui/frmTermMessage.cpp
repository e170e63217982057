#include "frmTermMessage.h"

#include "modUI.h"

#include "modMain.h"

#include "vb.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmTermMessage::frmTermMessage()
    : QDialog(nullptr)
    , lbl1(new QLabel(QStringLiteral("All test data has been stored in the following directory:"), this))
    , lblDir(new QLabel(this))
    , lbl2(new QLabel(QStringLiteral("Number of completed data cycles = "), this))
    , lblCycles(new QLabel(this))
    , lblThermMechCycles(new QLabel(this))
    , lblTermMsg(new QLabel(this))
    , Label4(new QLabel(QStringLiteral("List of channels with Events detected:"), this))
    , Text1(new QPlainTextEdit(this))
    , cmdBtnOK(new QPushButton(QStringLiteral("OK"), this))
    , btnHelp(new QPushButton(QStringLiteral("?"), this))
{
    setObjectName(QStringLiteral("frmTermMessage"));
    setWindowTitle(QStringLiteral("Cyclomon - Test Terminated"));
    setModal(true);
    const std::initializer_list<std::pair<QWidget *, const char *>> names {
        { lbl1, "lbl1" }, { lblDir, "lblDir" }, { lbl2, "lbl2" }, { lblCycles, "lblCycles" },
        { lblThermMechCycles, "lblThermMechCycles" }, { lblTermMsg, "lblTermMsg" },
        { Label4, "Label4" }, { Text1, "Text1" }, { cmdBtnOK, "cmdBtnOK" }, { btnHelp, "btnHelp" }
    };
    for (const auto &[widget, name] : names)
        widget->setObjectName(QString::fromLatin1(name));
    for (QLabel *label : { lblDir, lblCycles, lblThermMechCycles, lblTermMsg })
        label->setTextFormat(Qt::PlainText);
    lblDir->setWordWrap(true);
    QFont bold = lblDir->font();
    bold.setBold(true);
    lblDir->setFont(bold);
    lblCycles->setFont(bold);
    Text1->setReadOnly(true);
    Text1->setToolTip(QStringLiteral("List of channels with failures"));
    QFont fixed(QStringLiteral("Courier New"), 10);
    fixed.setStyleHint(QFont::TypeWriter);
    Text1->setFont(fixed);
    Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Ten entries of five characters a line.
    Text1->setMinimumWidth(QFontMetrics(fixed).horizontalAdvance(QString(52, QLatin1Char('0'))) + 24);
    Text1->setMinimumHeight(120);
    cmdBtnOK->setDefault(true);
    btnHelp->setToolTip(QStringLiteral("Press for help"));
    btnHelp->setAutoDefault(false);
    btnHelp->setFixedWidth(30);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lbl1);
    layout->addWidget(lblDir);
    auto *cycles = new QHBoxLayout;
    cycles->addWidget(lbl2);
    cycles->addWidget(lblCycles, 1);
    layout->addLayout(cycles);
    layout->addWidget(lblThermMechCycles);
    layout->addWidget(lblTermMsg);
    layout->addWidget(Label4);
    layout->addWidget(Text1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdBtnOK);
    buttons->addWidget(btnHelp);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    lblThermMechCycles->hide();
    lblTermMsg->hide();

    connect(cmdBtnOK, &QPushButton::clicked, this, &frmTermMessage::cmdBtnOK_Click);
    connect(btnHelp, &QPushButton::clicked, this, &frmTermMessage::btnHelp_Click);
}

void frmTermMessage::UpdateItems(bool bEndTest, const QString &strMsg)
{
    const tCycleInfo &info = modMain::gCycleInfo;
    const tSetup &setup = modMain::gTestSetup;
    lblCycles->setText(QString::number(info.ElapsedDataCycles));

    lblTermMsg->hide();
    if (!bEndTest && setup.UseTerminateTest) {
        lblTermMsg->setText(QStringLiteral("Test Auto-Terminated with at least ")
            + vb::Format(setup.TerminateEvents, u"#") + QStringLiteral(" Event(s) on ")
            + vb::Format(setup.TerminateChannels, u"#") + QStringLiteral(" Channel(s)."));
        lblTermMsg->show();
    }

    QString list = strMsg;
    list.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    Text1->setPlainText(list.isEmpty() ? QStringLiteral("No Channel Failures Detected") : list);

    if (info.ElapsedMechCycles <= 0 && info.ElapsedTempCycles <= 0) {
        lblThermMechCycles->hide();
    } else {
        if (info.ElapsedTempCycles <= 0)
            lblThermMechCycles->setText(QStringLiteral("Number of completed mechanical cycles = ")
                + vb::CStrSingle(info.ElapsedMechCycles));
        else
            lblThermMechCycles->setText(QStringLiteral("Number of completed thermal cycles = ")
                + vb::CStrSingle(info.ElapsedTempCycles));
        lblThermMechCycles->show();
    }
}

// Every showing names the test folder.
void frmTermMessage::showEvent(QShowEvent *event)
{
    lblDir->setText(modMain::gsTestDir);
    QDialog::showEvent(event);
}

void frmTermMessage::cmdBtnOK_Click() { accept(); }

// Escape and the close box close the summary as OK does.
void frmTermMessage::reject() { accept(); }

void frmTermMessage::btnHelp_Click() { modUI::ShowHelpTopic(210); }
