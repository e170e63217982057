#pragma once

#include <QString>

#include <cstdint>

namespace modHelp {

// Opens a help topic by number in the help beside the help file (the HTML Help viewer's
// context-help call).
void ShowHelpTopic(const QString &sHelpFile, int32_t lngTopic);
// Closes the help window, as a program's unloading of its windows does.
void CloseHelp();

} // namespace modHelp
