#pragma once

#include "Services.h"

// The input box as QInputDialog: a prompt, a text line, OK and Cancel.
class InputBoxService : public services::IInputService
{
public:
    QString inputBox(const QString &prompt, const QString &title,
                     const QString &defaultText) override;
};
