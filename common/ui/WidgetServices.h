#pragma once

class DebugWindowService;

namespace commonui {

// Installs the widget implementations of the foundation's services: message boxes, input
// boxes, dialogs, the debug window, sounds and the help window. Called once by each program at start.
void InstallWidgetServices();
// The debug window's service, once installed.
DebugWindowService *debugWindow();

} // namespace commonui
