#pragma once

#include <QList>
#include <QObject>
#include <QPushButton>
#include <QString>

class QHBoxLayout;
class QWidget;

namespace dialogcontrols {

// A button under its documented name, with its tooltip; it is the default button only when
// the window says so.
QPushButton *Button(QWidget *parent, const QString &name, const QString &text,
                    const QString &toolTip = QString());
// The dialogs' row of buttons (OK, Cancel, "?"), centred.
QHBoxLayout *ButtonRow(const QList<QPushButton *> &buttons);

// A dialog's OK (its default button), Cancel and "?" buttons, cmdBtnOK, cmdBtnCancel and
// btnHelp, with their tooltips ("Press to cancel changes", "Press for help"; OK's as given),
// each calling the dialog's handler.
struct OkCancelHelp
{
    QPushButton *ok;
    QPushButton *cancel;
    QPushButton *help;
};
OkCancelHelp OkCancelHelpButtons(QWidget *dialog, const QString &okToolTip);
template <class Dialog>
OkCancelHelp OkCancelHelpButtons(Dialog *dialog, const QString &okToolTip, void (Dialog::*ok)(),
    void (Dialog::*cancel)(), void (Dialog::*help)())
{
    const OkCancelHelp buttons = OkCancelHelpButtons(static_cast<QWidget *>(dialog), okToolTip);
    QObject::connect(buttons.ok, &QPushButton::clicked, dialog, ok);
    QObject::connect(buttons.cancel, &QPushButton::clicked, dialog, cancel);
    QObject::connect(buttons.help, &QPushButton::clicked, dialog, help);
    return buttons;
}

} // namespace dialogcontrols
