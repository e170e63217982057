#pragma once

// What the engine's data-file writers share: how a prepared text reaches its file, and how the
// single-precision counters are put into the files.

#include "FileHandle.h"

#include <QString>
#include <QStringView>

#include <cstdint>

namespace modIO::datafile {

// Writes the text into the open file and closes it. When anything fails the error is reported
// (kind 0, under the writer's name), the flag becomes 1 and an "Output" file keeps its old
// content. True when the text reached the disk.
bool WriteAndClose(FileHandle &file, const QString &text, const QString &procedure, int16_t &iFailed);

// A single-precision value formatted by a pattern on its own decimal digits (7 significant), as
// the original formatted its Singles: 7 / 80 stored as a Single is 0.0875 and gives "0.088".
QString FormatSingle(float value, QStringView pattern);

} // namespace modIO::datafile
