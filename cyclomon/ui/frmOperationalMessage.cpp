#include "frmOperationalMessage.h"

#include "DialogControls.h"

#include "modIO.h"
#include "modMain.h"

#include "modRtf.h"
#include "modUtils.h"

#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

frmOperationalMessage::frmOperationalMessage(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmOperationalMessage"));
    setWindowTitle(QStringLiteral("Cyclomon - Operational Recommendations"));
    RichTextBox1 = new QTextEdit(this);
    RichTextBox1->setObjectName(QStringLiteral("RichTextBox1"));
    RichTextBox1->setReadOnly(true);
    RichTextBox1->setMinimumSize(560, 380);
    cmdBtnOK = dialogcontrols::Button(this, QStringLiteral("cmdBtnOK"), QStringLiteral("OK"));
    cmdBtnOK->setDefault(true);
    connect(cmdBtnOK, &QPushButton::clicked, this, [this] {
        hide();
        done(QDialog::Accepted);
    });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(RichTextBox1);
    layout->addLayout(dialogcontrols::ButtonRow({ cmdBtnOK }));
}

void frmOperationalMessage::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Form_Activate();
}

// Shows the document's text; a document that cannot be read is reported, and the window shows
// what was read.
void frmOperationalMessage::Form_Activate()
{
    QString text;
    QString error;
    if (!modIO::RtfFileReader(modMain::gsAppPath + QStringLiteral("/HowTo.rtf"), text, error))
        modUtils::ShowError(1, QString(), error);
    RichTextBox1->setPlainText(modRtf::RtfToText(text));
}
