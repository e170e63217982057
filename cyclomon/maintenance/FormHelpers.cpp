#include "FormHelpers.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPalette>
#include <QWidget>

namespace maintenance {

QColor VbColor(uint32_t value)
{
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

void SetBackColor(QWidget *widget, uint32_t value)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, VbColor(value));
    p.setColor(QPalette::Base, VbColor(value));
    widget->setPalette(p);
    widget->setAutoFillBackground(true);
}

void CenterOverMainWindow(QWidget *form, const QWidget *mainWindow)
{
    if (!mainWindow)
        return;
    const QRect main = mainWindow->frameGeometry();
    const QSize own = form->frameGeometry().size();
    form->move((main.width() - own.width()) / 2 + main.left(),
        (main.height() - own.height()) / 2 + main.top());
}

namespace {

class KeyPreviewFilter : public QObject
{
public:
    KeyPreviewFilter(QObject *parent, std::function<bool(int)> handler)
        : QObject(parent), m_handler(std::move(handler))
    {
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            // A letter acts in either case; Alt and Ctrl combinations are the controls' own.
            const Qt::KeyboardModifiers others
                = key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
            if (others == Qt::NoModifier && m_handler(key->key()))
                return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<bool(int)> m_handler;
};

} // namespace

void InstallKeyPreview(QWidget *form, std::function<bool(int keyCode)> handler)
{
    auto *filter = new KeyPreviewFilter(form, std::move(handler));
    form->installEventFilter(filter);
    for (QWidget *child : form->findChildren<QWidget *>())
        child->installEventFilter(filter);
}

} // namespace maintenance
