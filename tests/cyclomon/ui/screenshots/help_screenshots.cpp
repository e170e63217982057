// help_screenshots <folder>
// Saves the screen with the help window on its Contents page, on a page opened by clicking one of
// its links, opened from the Help button of a modal dialog (Copy Data Files) and after Escape
// closed it with the dialog still open. A check by eye under xvfb-run, not a test; it is not
// shipped.
#include "HelpLinks.h"
#include "ScreenShots.h"
#include "frmCopy.h"
#include "modMain.h"

#include "Services.h"
#include "ui/WidgetServices.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace {

using screenshots::runFor;

void saveScreen(const QString &name)
{
    runFor(300);
    screenshots::saveScreen(name);
}

QWidget *helpWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("HelpWindow"))
            return w;
    return nullptr;
}

void clickLink(const QString &href)
{
    if (!ClickHelpLink(*helpWindow(), href))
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
    screenshots::folder() = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(screenshots::folder());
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
