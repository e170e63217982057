#include "ui/HelpWindow.h"

#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

HelpWindow::HelpWindow(QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_browser(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("HelpWindow"));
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
    show();
    raise();
    activateWindow();
}
