#pragma once

#include <QString>

namespace platform {

// The "common application data" folder: $XDG_DATA_HOME, else ~/.local/share. No trailing "/".
QString commonAppDataFolder();
// The suite's data root: $CYCLOMON_DATA_ROOT, else <common application data>/Cyclomon.
QString dataRoot();
// The program folder: $CYCLOMON_APP_DIR, else the folder of the running executable.
QString programFolder();

} // namespace platform
