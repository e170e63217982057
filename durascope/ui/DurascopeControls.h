#pragma once

#include <QList>
#include <QString>

class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QWidget;
class UpDown;

// What Durascope's dialogs share of their controls: the setup dialog's and the selection file
// creator's channel boxes and buttons, and every dialog's centred row of buttons.
namespace durascope_controls {

// A button under its documented name, with its tooltip; Enter does not press it when it has the
// focus. "?" and "..." buttons are narrow.
QPushButton *Button(
    QWidget *parent, const char *name, const QString &text, const QString &tip = QString());
// A dialog's row of buttons, centred.
QHBoxLayout *ButtonRow(const QList<QPushButton *> &buttons);

// The first and last channel boxes with their spin controls, named txtFirstCh, txtLastCh,
// UpDownFirstCh and UpDownLastCh: the boxes 50 wide, the spins from 1 to 1024. A spin writes its
// value into its box after each step, and steps from the value the box holds; a typed text is
// never rewritten.
struct ChannelRange
{
    QLineEdit *first;
    QLineEdit *last;
    UpDown *upFirst;
    UpDown *upLast;
};
ChannelRange MakeChannelRange(QWidget *parent);

} // namespace durascope_controls
