#pragma once

// Small helpers shared by the widget tests.

#include <QApplication>
#include <QList>
#include <QPlainTextEdit>
#include <QProcess>
#include <QString>
#include <QTextCursor>
#include <QWidget>

#include <gtest/gtest.h>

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

// Dragged as small as it goes, the window stops at its minimum size, where every control it
// shows lies whole inside it and none covers another.
inline void expectControlsShowAtSmallestSize(QWidget &window, const QList<QWidget *> &controls)
{
    window.resize(1, 1);
    QApplication::processEvents();
    // A window that keeps its proportions may stand taller than its least height.
    EXPECT_EQ(window.width(), window.minimumWidth());
    EXPECT_GE(window.height(), window.minimumHeight());
    for (int i = 0; i < controls.size(); ++i) {
        const QWidget *c = controls[i];
        if (c->isHidden())
            continue;
        const QRect g = c->geometry();
        EXPECT_FALSE(g.isEmpty()) << c->objectName().toStdString();
        EXPECT_TRUE(window.rect().contains(g)) << c->objectName().toStdString();
        for (int j = i + 1; j < controls.size(); ++j) {
            if (controls[j]->isHidden())
                continue;
            EXPECT_FALSE(g.intersects(controls[j]->geometry()))
                << c->objectName().toStdString() << " " << controls[j]->objectName().toStdString();
        }
    }
}
