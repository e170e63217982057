#include "FormHelpers.h"

#include "modHelp.h"
#include "modMain.h"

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

void ShowHelp(int32_t topic) { modHelp::ShowHelpTopic(modMain::gsHelpFile, topic); }

} // namespace maintenance
