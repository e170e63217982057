#pragma once

class DebugWindowService;

namespace commonui {

// Installs the widget implementations of the foundation's services: message boxes, input
// boxes, dialogs, the debug window, sounds and the help window, and the caption widths of the
// windows (CaptionWidth.h). Called once by each program at start.
void InstallWidgetServices();
// The debug window's service, once installed.
DebugWindowService *debugWindow();

} // namespace commonui
