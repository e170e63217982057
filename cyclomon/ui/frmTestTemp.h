#pragma once

#include "ModuleTestDialog.h"

#include <QKeyCombination>

// The temperature module test: reads the module's temperature every 500 ms. Its service key
// (one key with one modifier, the "Module Programming Key" setting of Cyclomon.ini, Ctrl+F9
// when unset) writes the fixed setup code into the module.
class frmTestTemp : public ModuleTestDialog
{
    Q_OBJECT
public:
    explicit frmTestTemp(QWidget *parent = nullptr);

    // The programming sequence proper: reads the status code, enables writing, sends the setup
    // code and compares the code read back. iReturnCode 0 programmed and verified, 1 failed.
    void ProgramTempMod(int16_t &iReturnCode);
    void FindTempMod(int16_t iBaud) { FindModule(iBaud); }

    // The service key as the setting gives it (one key with exactly one modifier), else Ctrl+F9.
    static QKeyCombination ServiceKey();

protected:
    bool TickAction(QString &sResult) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The whole programming sequence with its prompts.
    void InitProgramTempMod();
    // True when the released key is the service key.
    bool IsServiceKey(const QKeyEvent &event) const;

    bool m_bProgramming = false;
};
