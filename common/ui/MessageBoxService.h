#pragma once

#include "Services.h"

// Message boxes as QMessageBox, with the original's icons, buttons and answers.
class MessageBoxService : public services::IMessageService
{
public:
    services::MsgResult show(const services::MessageBox &box) override;
};
