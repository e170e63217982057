#pragma once

#include <QString>

// What the instrument search and the drop tester show in windows: the setup dialog's COM port
// status, the drop tester's message label (the manual test dialog's when it is visible, else the
// hidden communication window's) and the main window's drops box. The operator interface
// implements it and installs it with modUI::SetInstrumentUi; tests install a recording fake.
class IInstrumentUi
{
public:
    virtual ~IInstrumentUi() = default;

    // frmSetup.oKCommportStatus: colours the setup dialog's instrument-finding result.
    virtual void commportStatus(bool ok) = 0;
    // The drop tester's message label.
    virtual void dropTesterStatus(const QString &text) = 0;
    // frmSchmoo.TextDrops: the drops still to make.
    virtual void showDropsLeft(const QString &text) = 0;
};
