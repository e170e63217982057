#pragma once

#include <QList>
#include <QString>

class QHBoxLayout;
class QPushButton;
class QWidget;

namespace dialogcontrols {

// A button under its documented name, with its tooltip; it is the default button only when
// the window says so.
QPushButton *Button(QWidget *parent, const QString &name, const QString &text,
                    const QString &toolTip = QString());
// The dialogs' row of buttons (OK, Cancel, "?"), centred.
QHBoxLayout *ButtonRow(const QList<QPushButton *> &buttons);

} // namespace dialogcontrols
