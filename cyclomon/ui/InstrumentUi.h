#pragma once

#include "IInstrumentUi.h"

class frmShockCom;

// The windows' side of the instrument routines: the drop tester's status texts go to the
// manual test dialog while it is on screen, else to the hidden communication window.
class InstrumentUi : public IInstrumentUi
{
public:
    void commportStatus(bool ok) override;
    void dropTesterStatus(const QString &text) override;
    void showDropsLeft(const QString &text) override;

    // Installs the one instance into the engine.
    static void Install();
    // The hidden communication window, loaded on first use.
    static frmShockCom &CommunicationWindow();
};
