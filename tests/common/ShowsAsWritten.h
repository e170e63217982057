#pragma once

#include <QLabel>
#include <QTextDocument>

// True when a label shows its text as written: Qt renders markup in rich text, and in its
// automatic format whenever the text looks like markup.
inline bool ShowsAsWritten(const QLabel &label)
{
    return label.textFormat() == Qt::PlainText
        || (label.textFormat() == Qt::AutoText && !Qt::mightBeRichText(label.text()));
}
