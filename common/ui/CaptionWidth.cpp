#include "ui/CaptionWidth.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace commonui {

namespace {

// The title bar's icon, its minimise, maximise and close buttons and the padding around the
// caption, as common window managers draw them (Openbox, Xfwm, Metacity: about 90 pixels).
constexpr int kTitleBarAllowance = 110;

bool hasTitleBar(const QWidget *w)
{
    if (!w->isWindow() || w->windowFlags().testFlag(Qt::FramelessWindowHint))
        return false;
    const Qt::WindowType type = w->windowType();
    return type == Qt::Window || type == Qt::Dialog;
}

// Widens the window to its caption's width; the window's own layout keeps every other size.
void fitCaption(QWidget *w)
{
    if (w->windowTitle().isEmpty())
        return;
    int needed = CaptionWidth(w->windowTitle());
    // A caption longer than the screen (a long file name in it) is left to the title bar to cut.
    if (const QScreen *screen = w->screen())
        needed = std::min(needed, screen->availableGeometry().width());
    if (w->width() >= needed)
        return;
    if (w->minimumWidth() == w->maximumWidth())
        w->setFixedWidth(needed);
    else
        w->setMinimumWidth(std::max(w->minimumWidth(), needed));
}

class CaptionWidths : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if ((type == QEvent::Show || type == QEvent::WindowTitleChange) && watched->isWidgetType()) {
            auto *w = static_cast<QWidget *>(watched);
            if (hasTitleBar(w) && (type == QEvent::Show || w->isVisible()))
                fitCaption(w);
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

int CaptionWidth(const QString &caption)
{
    QFont font = QApplication::font();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(caption) + kTitleBarAllowance;
}

void InstallCaptionWidths()
{
    static CaptionWidths *filter = nullptr;
    if (filter)
        return;
    filter = new CaptionWidths(qApp);
    qApp->installEventFilter(filter);
}

} // namespace commonui
