#include "frmMateCycle.h"

#include <QCloseEvent>
#include <QLabel>
#include <QVBoxLayout>

frmMateCycle::frmMateCycle()
    : QWidget(nullptr, Qt::Dialog)
    , lblMessage(new QLabel(this))
{
    setObjectName(QStringLiteral("frmMateCycle"));
    setWindowTitle(QStringLiteral("Mate/Unmate Cycles"));
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setTextFormat(Qt::PlainText);
    lblMessage->setAlignment(Qt::AlignCenter);
    QFont font(QStringLiteral("Courier New"), 11, QFont::Bold);
    font.setStyleHint(QFont::TypeWriter);
    lblMessage->setFont(font);
    lblMessage->setMinimumWidth(320);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->addWidget(lblMessage);
}

void frmMateCycle::ChangeMessage(const QString &sMsg)
{
    lblMessage->setText(sMsg);
    repaint();
}

// The close box only hides the window; the engine hides it at the end of the cycling anyway.
void frmMateCycle::closeEvent(QCloseEvent *event)
{
    hide();
    event->ignore();
}
