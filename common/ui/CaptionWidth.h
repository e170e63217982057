#pragma once

#include <QString>

namespace commonui {

// The width a window needs for its caption in the window manager's title bar: the caption in the
// bold form of the program's font, with room for the frame's icon and buttons beside it.
int CaptionWidth(const QString &caption);
// From now on every framed window is made at least as wide as its caption needs when it is shown
// and when its caption changes while it is shown, at most as wide as the screen; a window of a
// fixed width gets that width.
void InstallCaptionWidths();

} // namespace commonui
