#pragma once

#include <QString>

// Rich text documents shown as plain text: the help and recommendation documents that ship beside
// the programs are RTF, and a window that shows them needs only their words and paragraphs.
namespace modRtf {

// The text of an RTF document: control words, control symbols and the destination groups that
// hold no text (font and colour tables, stylesheet, document information, pictures, "\*" groups)
// are dropped; "\par" and "\line" end a line, "\tab" is a tab, "\'hh" a Windows-1252 character,
// "\uN" a Unicode character (with its fallback skipped) and "\\", "\{", "\}" themselves. Lines
// end in CR LF. A text that is no RTF document comes back as it is.
QString RtfToText(const QString &rtf);

} // namespace modRtf
