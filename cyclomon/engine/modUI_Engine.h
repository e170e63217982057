#pragma once

// The engine's side of the operator interface: where the windows' implementation is installed,
// and the forwarding routines that the engine calls. With nothing installed (a headless run,
// most tests) every call does nothing and asks answer their defaults.

#include "IOperatorUi.h"

#include <QString>

namespace modUI {

// Installs the windows' implementation (not owned); nullptr removes it.
void SetOperatorUi(IOperatorUi *ui);
// The installed implementation, or one that does nothing.
IOperatorUi &OperatorUi();
// True when an implementation is installed.
bool HasOperatorUi();

// Shows a text in the first panel of the main window's status bar.
void SendStatus(const QString &text);

} // namespace modUI
