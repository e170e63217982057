#pragma once

#include "FileHandle.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

class QObject;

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

// Paths, files and texts. Paths use "/" ("\\" is accepted too); a path keeps its case in every
// result, so it still opens the file it names: callers lower-case only what they show.

// Splits a full path at its last separator into folder and file name, and the file name at its
// last "." into base name and extension (without the dot). The folder never ends in a separator.
void GetPathAndFilename(const QString &sFullPath, QString &sFolder, QString &sFileName,
                        QString &sBaseName, QString &sExtension);
// True when a normal file of that path exists; a wildcard pattern counts when it matches one.
bool IsFile(const QString &sPath);
// True when a normal file of exactly that path exists: "*" and "?" are part of the name. Every
// test of a file the program names itself (a data file, a setup file from the command line)
// uses this one, so that a name with such characters never stands for other files.
bool FileExists(const QString &sPath);
// True when a folder or a normal file of that path exists, or a pattern matches.
bool IsDirectory(const QString &sPath);
// True when the path is an existing folder.
bool FolderExists(const QString &sPath);
// True when the file exists and cannot be read, or another program holds a lock on it.
bool FileInUse(const QString &sPath);
// The name cut before the last occurrence of the extension (".ipc"), compared without regard to
// case; the trimmed name when the name or the extension is blank.
QString StripExtension(const QString &sName, const QString &sExtension);
// base + suffix, or base + "_n" + suffix for the first n whose file does not exist.
QString UniqueFileName(const QString &sBase, const QString &sSuffix);
// Deletes every file that matches the pattern; the flag is 1 (and the failure shown) when a
// delete fails or nothing matches.
void DeleteFiles(const QString &sPattern, int16_t &iFailed);
// Deletes the one file of exactly that path, with the same flag and message.
void DeleteFile(const QString &sPath, int16_t &iFailed);
// The file dialog: returns the path chosen ("" when cancelled) in sResult. An empty filter
// becomes "All files (*.*)|*.*". The text box (a line edit, may be null) proposes the start
// file and receives the choice.
void OpenFileDialog(bool bOpen, QString &sResult, QString &sFilter,
                    const QString &sDefaultPath = QString(), QObject *textBox = nullptr);
// Opens a document or address with the program the desktop associates with it.
void ShellExec(QObject *form, const QString &sFile);
// Shows readme.txt of the program folder in the desktop's text viewer, or in Textora where the
// desktop has none; a missing readme, or one that neither could open, is reported.
void ShowReadme(const QString &sAppPath);
// The folder of the system's own programs (the original's Windows folder).
QString GetWinDir();
// A special folder by the shell's number (35: common application data). Throws error 513 when
// the folder cannot be detected.
QString GetSpecialFolder(int32_t lngFolderId);
// The label and marker of the loaded test's cycle kind; the result is the kind (0 data or drop
// cycles, 1 temperature cycles, 2 mechanical cycles).
int16_t GetCycleTypeLabel(QString &sLabel, QString &sPrefix);
// True when the text holds only blanks (" "), or nothing.
bool IsBlank(const QString &sText);
// Days from a date text to today; 7000 when the text is no date or the days do not fit.
int16_t DaysSince(const QString &sDate);
// The text padded with blanks to the width (never cut); the argument is padded as well.
QString PadRight(double width, QString &sText);
// Places a row of controls (left to right) centred on the form, 100 twips apart, all at the
// first control's top.
void CenterControls(QObject *form, const QList<QObject *> &controls);
// The same arithmetic in twips: lefts of the row for the given widths on a form of that width.
QList<int32_t> CenteredLefts(int32_t formWidth, const QList<int32_t> &widths);

// A file looked up by a fixed name: the existing file whose name matches the last part of the
// path without regard to case (the exact name first), or "" when there is none.
QString FindFileNoCase(const QString &sPath);

} // namespace modUtils
