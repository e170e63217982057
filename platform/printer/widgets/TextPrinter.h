#pragma once

#include <QFont>
#include <QString>

class QPrinter;

namespace platform {

// Prints plain text as one document on the printer: line after line from the top of the page,
// long lines wrapped at the page's edge, a new page when one is full. Lines end in CR LF, LF
// or CR. False when the printer could not start the document.
bool PrintText(QPrinter &printer, const QFont &font, const QString &text);

} // namespace platform
