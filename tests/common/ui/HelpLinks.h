#pragma once

// Clicks a link of the help window through the window system, as the mouse does: a window that
// a modal dialog blocks never sees the click.

#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QWidget>
#include <QWindow>

// False when the page shown holds no link to href.
inline bool ClickHelpLink(QWidget &help, const QString &href)
{
    auto *browser = help.findChild<QTextBrowser *>(QStringLiteral("HelpBrowser"));
    for (QTextBlock block = browser->document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().anchorHref() != href)
                continue;
            QTextCursor cursor(browser->document());
            cursor.setPosition(fragment.position() + fragment.length() / 2);
            // Scrolled into view first, as the user would.
            browser->setTextCursor(cursor);
            browser->ensureCursorVisible();
            const QPoint inWindow
                = browser->viewport()->mapTo(&help, browser->cursorRect(cursor).center());
            QTest::mouseClick(help.windowHandle(), Qt::LeftButton, {}, inWindow);
            return true;
        }
    }
    return false;
}
