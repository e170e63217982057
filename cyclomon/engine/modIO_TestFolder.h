#pragma once

#include <QString>

namespace modIO {

// Rotates the test's backups in its Backups/ folder (.bk1 becomes .bk2, .bk2 becomes .bk3, the
// oldest is dropped) and copies every file of the test folder in as the new .bk1.
void BackupFiles();

// Copies the source folder's files that match the pattern into the target, creating the target
// as needed, and every subfolder likewise. A target inside the source is refused; every failure
// goes to the program log, and what was copied before it stays. False when anything was left
// out (a linked folder, which is never followed, is no failure).
bool CopyDirectory(const QString &source, const QString &target, const QString &pattern);

// Makes the folder of a new test in the default data folder and sets the test's name, folder
// and setup file. An empty name, or one that could lead outside the data folder, is refused with
// a message.
bool okCreateNewTest(const QString &testName);

// The program's command line: its arguments joined by single blanks.
QString CommandLine();
// Takes a test named on the command line: an existing file with the extension "dst".
void ProcessCommandLine();
void ProcessCommandLine(const QString &commandLine);

// The tip of number giLastTip from tips.txt in the program folder; past the last tip, the first
// one (and giLastTip becomes 1). "" when there is none.
void ReadLineFile(QString &result);

// The whole text file, every line followed by CR LF. False, with the error text, when it could
// not be read; True for a blank path, with an empty text.
bool RtfFileReader(const QString &path, QString &text, QString &errorText);

} // namespace modIO
