#include "ui/HelpWindow.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

HelpWindow::HelpWindow(QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_browser(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("HelpWindow"));
    // Only the programs' own windows decide when a program ends; an open help page does not.
    setAttribute(Qt::WA_QuitOnClose, false);
    m_browser->setObjectName(QStringLiteral("HelpBrowser"));
    m_browser->setOpenExternalLinks(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
    resize(640, 480);
}

QString HelpWindow::topicPath(const QString &helpFile, int32_t topic)
{
    return QFileInfo(helpFile).absolutePath() + QLatin1String("/help/") + QString::number(topic)
        + QLatin1String(".html");
}

void HelpWindow::showTopic(const QString &helpFile, int32_t topic)
{
    setWindowTitle(services::context().programName + QLatin1String(" Help"));
    const QString page = topicPath(helpFile, topic);
    if (QFileInfo(page).isFile()) {
        m_browser->setSource(QUrl::fromLocalFile(page));
    } else {
        m_browser->clear();
        m_browser->setPlainText(QLatin1String("Help topic ") + QString::number(topic)
            + QLatin1String(" is not available.\n\nIt was looked for in ") + page);
    }
    joinModalDialog();
    show();
    raise();
    activateWindow();
}

void HelpWindow::closeHelp() { close(); }

bool HelpWindow::event(QEvent *event)
{
    // A dialog shown while the help is open would block it until the dialog closes.
    if (event->type() == QEvent::WindowBlocked)
        joinModalDialog();
    return QWidget::event(event);
}

void HelpWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

// A modal dialog blocks every window but the ones that stand on it: the help window stands on
// the dialog showing, and on no window once none shows, so it can always be read and closed.
void HelpWindow::joinModalDialog()
{
    QWidget *modal = QApplication::activeModalWidget();
    QWindow *dialog = modal && modal != this ? modal->window()->windowHandle() : nullptr;
    if (!windowHandle())
        create();
    if (QWindow *own = windowHandle(); own && own->transientParent() != dialog)
        own->setTransientParent(dialog);
}
