#pragma once

// Small helpers shared by the widget tests.

#include <QPlainTextEdit>
#include <QProcess>
#include <QString>
#include <QTextCursor>

// The text of a PDF, as pdftotext reads it.
inline QString pdfText(const QString &pdf)
{
    QProcess p;
    p.start("pdftotext", { "-layout", pdf, "-" });
    if (!p.waitForFinished(10000))
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Selects the characters from..to of a text box, as a user's drag would.
inline void select(QPlainTextEdit *edit, int from, int to)
{
    QTextCursor c(edit->document());
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    edit->setTextCursor(c);
}
