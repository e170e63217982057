// The help window as a user meets it: links between pages, Escape, a modal dialog open behind
// it, and the end of a program while it is open.
#include "TempDir.h"
#include "ui/HelpWindow.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>

namespace {

QTextBrowser *browserOf(HelpWindow &help) { return help.findChild<QTextBrowser *>("HelpBrowser"); }

// Clicks the link to the page through the window system, as the mouse does: a window that a
// modal dialog blocks never sees the click.
bool clickLink(HelpWindow &help, const QString &href)
{
    QTextBrowser *browser = browserOf(help);
    for (QTextBlock block = browser->document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().anchorHref() != href)
                continue;
            QTextCursor cursor(browser->document());
            cursor.setPosition(fragment.position() + fragment.length() / 2);
            const QPoint inViewport = browser->cursorRect(cursor).center();
            const QPoint inWindow = browser->viewport()->mapTo(&help, inViewport);
            QTest::mouseClick(help.windowHandle(), Qt::LeftButton, {}, inWindow);
            return true;
        }
    }
    return false;
}

class HelpWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QDir().mkpath(dir.path("help"));
        dir.write("help/10.html",
            "<html><body><p>Contents</p><p><a href=\"90.html\">The main window</a></p></body></html>");
        dir.write("help/90.html",
            "<html><body><p>The main window</p><p><a href=\"10.html\">Contents</a></p></body></html>");
    }
    void TearDown() override { help.close(); }

    void showShown(int32_t topic)
    {
        help.showTopic(dir.path("Cyclomon.chm"), topic);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&help));
    }
    QString page() const { return QFileInfo(browserOf(const_cast<HelpWindow &>(help))->source().toLocalFile()).fileName(); }

    // Runs the steps while a modal dialog shows, as a dialog's Help button does.
    void whileDialogShows(const std::function<void()> &steps)
    {
        QDialog dialog;
        dialog.setModal(true);
        QTimer::singleShot(0, &dialog, [&] {
            steps();
            dialog.reject();
        });
        dialog.exec();
    }

    TempDir dir;
    HelpWindow help;
};

TEST_F(HelpWindowTest, ALinkOpensTheLinkedPageAndEscapeClosesTheWindow)
{
    showShown(10);
    EXPECT_EQ(page(), "10.html");
    ASSERT_TRUE(clickLink(help, "90.html"));
    EXPECT_EQ(page(), "90.html");
    EXPECT_TRUE(browserOf(help)->toPlainText().startsWith("The main window"));
    ASSERT_TRUE(clickLink(help, "10.html"));
    EXPECT_EQ(page(), "10.html");

    QTest::keyClick(help.windowHandle(), Qt::Key_Escape);
    EXPECT_FALSE(help.isVisible());
}

TEST_F(HelpWindowTest, OpenedFromAModalDialogItIsUsableAndClosesOnItsOwn)
{
    bool dialogOpen = false;
    whileDialogShows([&] {
        dialogOpen = QApplication::activeModalWidget() != nullptr;
        showShown(10);
        ASSERT_TRUE(clickLink(help, "90.html"));
        EXPECT_EQ(page(), "90.html");
        QTest::keyClick(help.windowHandle(), Qt::Key_Escape);
        EXPECT_FALSE(help.isVisible());
    });
    EXPECT_TRUE(dialogOpen);

    // Open before the dialog showed, it stays usable while the dialog shows.
    showShown(10);
    whileDialogShows([&] {
        ASSERT_TRUE(clickLink(help, "90.html"));
        EXPECT_EQ(page(), "90.html");
        QTest::keyClick(help.windowHandle(), Qt::Key_Escape);
        EXPECT_FALSE(help.isVisible());
    });
}

TEST_F(HelpWindowTest, AnOpenHelpWindowKeepsNoProgramRunning)
{
    QWidget program;
    program.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&program));
    showShown(90);
    // The program's event loop ends with its last window, whatever help is open.
    QTimer::singleShot(0, &program, [&] { program.close(); });
    QTimer stuck;
    stuck.setSingleShot(true);
    QObject::connect(&stuck, &QTimer::timeout, qApp, &QCoreApplication::quit);
    stuck.start(5000);
    QApplication::exec();
    EXPECT_TRUE(stuck.isActive()) << "the help window kept the program running";
    stuck.stop();

    help.closeHelp();
    EXPECT_FALSE(help.isVisible());
}

} // namespace
