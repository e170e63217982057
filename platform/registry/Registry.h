#pragma once

// The desktop's stand-in for the registry keys the suite reads and writes: file types become an
// XDG MIME type and desktop entry under $XDG_DATA_HOME; the PDF reader keys ask xdg-mime.

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

namespace platform::registry {

// The root keys, with the original's handle values.
constexpr int32_t HKEY_CLASSES_ROOT = static_cast<int32_t>(0x80000000u);
constexpr int32_t HKEY_CURRENT_USER = static_cast<int32_t>(0x80000001u);
constexpr int32_t HKEY_LOCAL_MACHINE = static_cast<int32_t>(0x80000002u);

// One file type: the document extension and the program that opens it.
struct DesktopFileType
{
    QString extension; // with the leading "."
    QString progId; // names the MIME type and the desktop entry
    QString description;
    QString iconPath;
    // Verb name and command (program, then arguments); "%1" stands for the document.
    QList<QPair<QString, QStringList>> verbs;
};

// "application/x-" and the ProgID in lower case, blanks as "-".
QString mimeTypeOf(const QString &progId);
// The ProgID in lower case, blanks as "-", and ".desktop".
QString desktopIdOf(const QString &progId);
// A desktop entry's Exec value for a command; "%1" becomes the file field code %f.
QString desktopExec(const QStringList &command);

// Writes the MIME type, the desktop entry and the default-application line; the folders are
// created when missing. False with a reason when a file could not be written. `changed`, when
// given, tells whether any file had to be written (False when all three held their text).
bool registerFileType(const DesktopFileType &type, QString &error, bool *changed = nullptr);
// True when a folder of $XDG_DATA_DIRS (by default /usr/local/share and /usr/share) holds the
// type as an installed package brings it: mime/packages/<name>.xml declaring the MIME type and
// applications/<name>.desktop listing it.
bool installedFileTypeExists(const QString &name, const QString &mimeType);

// True when the key exists: the two Adobe Reader keys under HKEY_LOCAL_MACHINE stand for "a PDF
// reader is the desktop's default for application/pdf"; under HKEY_CLASSES_ROOT an extension
// or a ProgID exists once registerFileType has written it. Every other key does not exist.
bool keyExists(int32_t root, const QString &subkey);
// True when `xdg-mime query default application/pdf` names an application.
bool pdfReaderPresent();
// Asks the same without waiting: the query runs as a child of this thread's event loop and
// `answered` is called once with its answer (false when it fails or takes over 5 s). A query is
// never started from a thread of its own: a process forked beside a thread that holds a file
// open would hold that file's lock until the child's exec. Returns the query, owned by `owner`.
QObject *askPdfReaderPresent(QObject *owner, std::function<void(bool)> answered);

} // namespace platform::registry
