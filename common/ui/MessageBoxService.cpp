#include "ui/MessageBoxService.h"

#include <QApplication>
#include <QMessageBox>

namespace {

using Btn = QMessageBox::StandardButton;

QList<Btn> buttonsOf(services::MsgButtons buttons)
{
    using services::MsgButtons;
    switch (buttons) {
    case MsgButtons::OK:
        return { QMessageBox::Ok };
    case MsgButtons::OKCancel:
        return { QMessageBox::Ok, QMessageBox::Cancel };
    case MsgButtons::AbortRetryIgnore:
        return { QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore };
    case MsgButtons::YesNoCancel:
        return { QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel };
    case MsgButtons::YesNo:
        return { QMessageBox::Yes, QMessageBox::No };
    case MsgButtons::RetryCancel:
        return { QMessageBox::Retry, QMessageBox::Cancel };
    }
    return { QMessageBox::Ok };
}

services::MsgResult resultOf(int button)
{
    using services::MsgResult;
    switch (button) {
    case QMessageBox::Ok:
        return MsgResult::OK;
    case QMessageBox::Cancel:
        return MsgResult::Cancel;
    case QMessageBox::Abort:
        return MsgResult::Abort;
    case QMessageBox::Retry:
        return MsgResult::Retry;
    case QMessageBox::Ignore:
        return MsgResult::Ignore;
    case QMessageBox::Yes:
        return MsgResult::Yes;
    case QMessageBox::No:
        return MsgResult::No;
    default:
        return MsgResult::Cancel;
    }
}

QMessageBox::Icon iconOf(services::MsgIcon icon)
{
    using services::MsgIcon;
    switch (icon) {
    case MsgIcon::Critical:
        return QMessageBox::Critical;
    case MsgIcon::Question:
        return QMessageBox::Question;
    case MsgIcon::Exclamation:
        return QMessageBox::Warning;
    case MsgIcon::Information:
        return QMessageBox::Information;
    case MsgIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

services::MsgResult MessageBoxService::show(const services::MessageBox &box)
{
    // The texts break lines with CR LF or a lone CR.
    QString text = box.text;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));

    QMessageBox mb(
        iconOf(box.icon), box.title, text, QMessageBox::NoButton, QApplication::activeWindow());
    // Messages carry paths and test names, which are the user's text: never markup to render
    // (an image tag there would load whatever it names).
    mb.setTextFormat(Qt::PlainText);
    const QList<Btn> buttons = buttonsOf(box.buttons);
    for (const Btn b : buttons)
        mb.addButton(b);
    const int def
        = box.defaultButton >= 1 && box.defaultButton <= buttons.size() ? box.defaultButton - 1 : 0;
    mb.setDefaultButton(buttons[def]);
    // The close box answers Cancel where there is one, else the only button.
    if (buttons.contains(QMessageBox::Cancel))
        mb.setEscapeButton(QMessageBox::Cancel);
    else if (buttons.size() == 1)
        mb.setEscapeButton(buttons.first());
    return resultOf(mb.exec());
}
