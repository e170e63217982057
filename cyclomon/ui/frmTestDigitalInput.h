#pragma once

#include "ModuleTestDialog.h"

// The digital-input counter test: resets the module's counter at the first tick of a test run,
// then reads it every 500 ms.
class frmTestDigitalInput : public ModuleTestDialog
{
    Q_OBJECT
public:
    explicit frmTestDigitalInput(QWidget *parent = nullptr);

    void FindTempMod(int16_t iBaud) { FindModule(iBaud); }

protected:
    bool TickAction(QString &sResult) override;
    void TestRunStarting() override { mbCountReset = false; }

private:
    // The counter has been reset in this test run.
    bool mbCountReset = false;
};
