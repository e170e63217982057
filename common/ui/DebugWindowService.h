#pragma once

#include "Services.h"
#include "ui/frmDebug.h"

#include <QPointer>

// The debug output through frmDebug, loaded at its first use and again after each close.
class DebugWindowService : public services::IDebugOutput
{
public:
    ~DebugWindowService() override;

    bool isVisible() const override;
    void updateText(const QString &message) override;

    // The loaded window, or null.
    frmDebug *window() const { return m_window; }
    // Loads the window hidden, as Cyclomon does at start-up.
    frmDebug *load();

private:
    QPointer<frmDebug> m_window;
};
