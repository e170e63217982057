#include "ui/DebugWindowService.h"

#include "ui/frmDebug.h"

#include <QCoreApplication>

DebugWindowService::~DebugWindowService() { delete m_window.data(); }

bool DebugWindowService::isVisible() const { return m_window && m_window->isVisible(); }

frmDebug *DebugWindowService::load()
{
    if (!m_window)
        m_window = new frmDebug;
    return m_window;
}

void DebugWindowService::updateText(const QString &message) { load()->UpdateText(message); }
