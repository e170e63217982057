#pragma once

#include "FileHandle.h"

#include <QString>

#include <cstdint>

namespace modUtils {

// Reports an error: kind 0 an unexpected error (the error being handled, vb::Err()), kind 1 an
// expected condition (the message alone), any other kind the attention sound alone.
void ShowError(int16_t kind, const QString &procedure, const QString &message);
// Kind 0 for a given error record, which becomes the error being handled.
void ShowError(const ErrorRecord &error, const QString &procedure, const QString &message);

// Opens a data file for "Append", "Output" or "Input", retrying for up to 10 s while it fails.
// True when the file is open.
bool OpenFile(const QString &mode, const QString &path, FileHandle &file);
// The same open with a failure flag: cleared on entry, 1 when the open has finally failed.
void OpenFile(const QString &mode, const QString &path, FileHandle &file, int16_t &failed);

// Waits a number of seconds while the program's other events run; survives midnight.
void Pause(float seconds);

// Reset True: restarts the stop watch and returns 0; False: the seconds since the last reset.
float StopWatch(bool reset);

// The program's sounds, played to their end when sounds are on and the file exists.
void PlayTurnOn();
void PlayFloop();
void PlayAttention();

} // namespace modUtils
