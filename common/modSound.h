#pragma once

#include <QString>

namespace modSound {

// Plays <program folder>/Sounds/<name> to its end when the file exists; the caller's name is
// replaced by the full path.
void PlaySound(QString &name);
// True when a normal file of that path exists.
bool FileExists(const QString &path);

} // namespace modSound
