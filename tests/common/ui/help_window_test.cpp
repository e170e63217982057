// The help window as a user meets it: links between pages, Escape, a modal dialog open behind
// it, and the end of a program while it is open.
#include "HelpLinks.h"
#include "TempDir.h"
#include "ui/HelpWindow.h"

#include <QApplication>
#include <QDialog>
#include <QDirIterator>
#include <QRegularExpression>
#include <QSet>
#include <QPointer>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>

namespace {

QTextBrowser *browserOf(HelpWindow &help) { return help.findChild<QTextBrowser *>("HelpBrowser"); }

bool clickLink(HelpWindow &help, const QString &href) { return ClickHelpLink(help, href); }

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

// The topic numbers the three programs open: every window's, menu item's and Textora hand-off's
// topic is written as a named topic constant, a literal handed to the help routine, or a literal
// handed to the data-file viewer.
QSet<int> TopicsInTheSource()
{
    const QRegularExpression named(
        QStringLiteral("\\b\\w*help(?:topic|context(?:id)?)\\w*\\s*=\\s*(\\d+)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpression called(QStringLiteral("\\bShowHelp(?:Topic)?\\((\\d+)\\)"));
    const QRegularExpression viewed(QStringLiteral("\\bViewDataFile\\([^,()]+,\\s*(\\d+)\\)"));
    QSet<int> topics;
    for (const char *folder : { "common", "charts", "cyclomon", "durascope", "textora" }) {
        QDirIterator it(QStringLiteral(CYCLOMON_SOURCE_ROOT "/") + QLatin1String(folder),
            { QStringLiteral("*.cpp"), QStringLiteral("*.h") }, QDir::Files,
            QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QString text = QString::fromUtf8(file.readAll());
            for (const QRegularExpression *re : { &named, &called, &viewed }) {
                for (auto m = re->globalMatch(text); m.hasNext();) {
                    const int topic = m.next().captured(1).toInt();
                    if (topic != 0) // 0 stands for "no topic yet"
                        topics.insert(topic);
                }
            }
        }
    }
    return topics;
}

const QString kShippedHelp = QStringLiteral(CYCLOMON_BIN_DIR "/help/");

// The pages a page links to, each "page.html" or "page.html#anchor".
QStringList LinksOf(const QString &page)
{
    QFile file(kShippedHelp + page);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << page.toStdString();
    const QString text = QString::fromUtf8(file.readAll());
    QStringList links;
    static const QRegularExpression href(QStringLiteral("href=\"([^\"]+)\""));
    for (auto m = href.globalMatch(text); m.hasNext();)
        links.append(m.next().captured(1));
    return links;
}

TEST(HelpPages, EveryTopicTheProgramsOpenHasAPage)
{
    const QSet<int> topics = TopicsInTheSource();
    // The scan must see the topics of each program, or it proves nothing.
    for (int known : { 10, 20, 40, 90, 110, 170, 190, 260, 265, 410, 460, 500, 590 })
        EXPECT_TRUE(topics.contains(known)) << known;
    for (int topic : topics)
        EXPECT_TRUE(QFileInfo(kShippedHelp + QString::number(topic) + QStringLiteral(".html")).isFile())
            << "no page for help topic " << topic;
}

TEST(HelpPages, ContentsLinksEveryPageAndEveryLinkLeadsToAPage)
{
    const QStringList pages = QDir(kShippedHelp).entryList({ QStringLiteral("*.html") }, QDir::Files);
    ASSERT_GE(pages.size(), 36);
    QSet<QString> listed;
    for (const QString &link : LinksOf(QStringLiteral("10.html")))
        listed.insert(link.section(QLatin1Char('#'), 0, 0));
    for (const QString &page : pages) {
        if (page != QLatin1String("10.html")) {
            EXPECT_TRUE(listed.contains(page)) << "Contents does not list " << page.toStdString();
        }
        for (const QString &link : LinksOf(page)) {
            const QString target = link.section(QLatin1Char('#'), 0, 0);
            const QString anchor = link.section(QLatin1Char('#'), 1);
            ASSERT_TRUE(QFileInfo(kShippedHelp + target).isFile())
                << page.toStdString() << " links to " << link.toStdString();
            if (!anchor.isEmpty()) {
                QFile file(kShippedHelp + target);
                ASSERT_TRUE(file.open(QIODevice::ReadOnly));
                EXPECT_TRUE(file.readAll().contains(QStringLiteral("name=\"%1\"").arg(anchor).toUtf8()))
                    << page.toStdString() << " links to " << link.toStdString();
            }
        }
    }
}

// The shipped pages in the help window: Contents opens, and a click on one of its links opens
// the linked page, also a link to a place within a page.
TEST_F(HelpWindowTest, TheShippedContentsOpensItsLinkedPages)
{
    help.showTopic(QStringLiteral(CYCLOMON_BIN_DIR "/Cyclomon.chm"), 10);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&help));
    EXPECT_EQ(page(), "10.html");
    ASSERT_TRUE(clickLink(help, "90.html"));
    EXPECT_EQ(page(), "90.html");
    EXPECT_TRUE(browserOf(help)->toPlainText().startsWith("The main window"));
    ASSERT_TRUE(clickLink(help, "10.html"));
    ASSERT_TRUE(clickLink(help, "460.html#selectdataset"));
    EXPECT_EQ(page(), "460.html");
    EXPECT_EQ(browserOf(help)->source().fragment(), "selectdataset");
}

} // namespace
