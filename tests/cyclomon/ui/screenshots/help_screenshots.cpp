// help_screenshots <folder>
// Saves the screen with the help window on its Contents page, on a page opened by clicking one of
// its links, opened from the Help button of a modal dialog (Copy Data Files) and after Escape
// closed it with the dialog still open. A check by eye under xvfb-run, not a test; it is not
// shipped.
#include "frmCopy.h"
#include "modMain.h"

#include "Services.h"
#include "ui/WidgetServices.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>
#include <QWindow>

#include <cstdio>

namespace {

QString g_folder;
int g_shot = 0;

void runFor(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

void saveScreen(const QString &name)
{
    runFor(300);
    const QString path = QDir(g_folder).filePath(
        QStringLiteral("%1_%2.png").arg(++g_shot, 2, 10, QLatin1Char('0')).arg(name));
    const bool saved = QGuiApplication::primaryScreen()->grabWindow(0).save(path);
    std::printf("%s %s\n", saved ? "saved" : "FAILED", qPrintable(path));
}

QWidget *helpWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("HelpWindow"))
            return w;
    return nullptr;
}

// Clicks the link through the window system, as the mouse does.
void clickLink(const QString &href)
{
    QWidget *help = helpWindow();
    auto *browser = help->findChild<QTextBrowser *>(QStringLiteral("HelpBrowser"));
    for (QTextBlock block = browser->document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().anchorHref() != href)
                continue;
            QTextCursor cursor(browser->document());
            cursor.setPosition(it.fragment().position() + 1);
            browser->setTextCursor(cursor);
            browser->ensureCursorVisible();
            const QPoint at = browser->viewport()->mapTo(help, browser->cursorRect(cursor).center());
            QTest::mouseClick(help->windowHandle(), Qt::LeftButton, {}, at);
            return;
        }
    }
    std::printf("no link %s\n", qPrintable(href));
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir root;
    qputenv("CYCLOMON_DATA_ROOT", root.path().toUtf8());
    qputenv("CYCLOMON_APP_DIR", CYCLOMON_BIN_DIR);
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    g_folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(g_folder);
    services::context().programName = QStringLiteral("Cyclomon");
    commonui::InstallWidgetServices();
    modMain::InitProgramFolders();

    modMain::ShowHelpTopic(10);
    helpWindow()->move(40, 40);
    saveScreen(QStringLiteral("help_contents"));
    clickLink(QStringLiteral("110.html"));
    saveScreen(QStringLiteral("help_linked_page_110"));
    QTest::keyClick(helpWindow()->windowHandle(), Qt::Key_Escape);
    saveScreen(QStringLiteral("help_closed_by_escape"));

    frmCopy copy;
    copy.move(500, 400);
    QTimer::singleShot(500, &copy, [&] {
        copy.btnHelp->click();
        helpWindow()->move(40, 40);
        saveScreen(QStringLiteral("help_from_modal_copy_dialog"));
        clickLink(QStringLiteral("300.html"));
        saveScreen(QStringLiteral("help_from_modal_linked_page_300"));
        QTest::keyClick(helpWindow()->windowHandle(), Qt::Key_Escape);
        saveScreen(QStringLiteral("help_closed_dialog_still_open"));
        copy.cmdBtnCancel->click();
    });
    copy.exec();
    return 0;
}
