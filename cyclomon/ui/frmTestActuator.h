#pragma once

#include "ModuleTestDialog.h"

// The actuator module test: switches the module's digital output every 3 s, alternating, and
// shows the state it switched to.
class frmTestActuator : public ModuleTestDialog
{
    Q_OBJECT
public:
    explicit frmTestActuator(QWidget *parent = nullptr);

    void FindActuatorMod(int16_t iBaud) { FindModule(iBaud); }

protected:
    bool TickAction(QString &sResult) override;
    void ExitingWithModule() override;
};
