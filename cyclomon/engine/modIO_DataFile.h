#pragma once

// What the engine's data-file writers share: how a prepared text reaches its file.

#include "FileHandle.h"

#include <QString>
#include <QStringView>

#include <cstdint>

namespace modIO::datafile {

// Writes the text into the open file and closes it. When anything fails the error is reported
// (kind 0, under the writer's name), the flag becomes 1 and an "Output" file keeps its old
// content. True when the text reached the disk.
bool WriteAndClose(FileHandle &file, const QString &text, const QString &procedure, int16_t &iFailed);

} // namespace modIO::datafile
