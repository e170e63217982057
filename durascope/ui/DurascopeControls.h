#pragma once

#include <QString>

class QLineEdit;
class UpDown;

// What the setup dialog and the selection file creator share of their channel boxes.
namespace durascope_controls {

// A channel text is valid when it is one number (blanks around it allowed) whose value is whole.
bool IsWholeNumber(const QString &sText, double &value);
// The spin control writes its value into the box after each step, and steps from the value the
// box holds; a typed text is never rewritten.
void BindSpinBuddy(UpDown *upDown, QLineEdit *box);
// Why a first and last channel do not make a range of five or more channels, or an empty text
// when they do; the first channel's box takes the focus after the message.
QString RangeRefusal(double first, double last);

} // namespace durascope_controls
