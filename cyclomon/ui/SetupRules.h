#pragma once

// The setup dialog's rules without its widgets: which widgets a peripheral mode enables, the
// option a record's number selects, the check of an entered setup with its recommendations, and
// the names a test or a template may have. The window moves values between its controls and
// these routines.

#include "tSetup.h"

#include <QChar>
#include <QString>

#include <cstdint>

namespace setuprules {

// --- Enabling ---------------------------------------------------------------------------------

// What the peripheral mode (0 none, 1 temperature, 2 mechanical, 3 actuator) enables; a locked
// setup enables none of it.
struct TempModuleEnabling
{
    bool temperature = false; // hot and cold temperatures
    bool mechanical = false;  // the single-event box
    bool actuator = false;    // the termination rule
    bool peripheral = false;  // the three mode options
    bool editable = false;    // everything else a locked setup freezes
};
TempModuleEnabling EnablingFor(int16_t mode, bool notEditable);

// --- Options from record numbers --------------------------------------------------------------

// The failure-criterion option of IPCType (1 IPC-785 gives 0, 2 JESD22-B111 gives 1); -1 for a
// number that names no option.
int OptionIndexOfIPCType(int16_t ipcType);
// The peripheral option of UseTempMod 1 to 3 (0 to 2); -1 for 0 and for a number outside 0..3.
int OptionIndexOfTempMod(int16_t useTempMod);
// The message for a setup file's number that names no option of the dialog.
QString UnknownOptionMessage(const QString &key, int16_t value, const QString &shown);

// --- The check of an entered setup ------------------------------------------------------------

// What the check reads of the window besides the record.
struct SetupFields
{
    QString cyclePeriodText;
    QString pollPeriodText;
    QString edPortText;
    QString tempPortText;
    bool edPortVerified = false;
    bool tempPortVerified = false;
    bool tempModuleChecked = false;
    bool usbLinkMode = false;
};

struct SetupCheck
{
    bool passed = false;
    // The periods to show in the fields (a recommendation taken, or the drop-test periods).
    bool writePeriods = false;
    int16_t cyclePeriod = 0;
    int16_t pollPeriod = 0;
};

// Steps 3 to 11 of the check, after the widgets have been copied into the setup: blank periods,
// missing and unverified ports, the poll and data-cycle recommendations (a Yes ends the check),
// the drop test's periods and then the engine's configuration check, on modMain::gTestSetup.
SetupCheck CheckEnteredSetup(const SetupFields &fields);

// --- Names ------------------------------------------------------------------------------------

// The first character of the name that a test or template name may not hold, or a null
// character when the name passes.
QChar FirstForbiddenCharacter(const QString &name);
// The refusal of a test's name, "" when it passes: blank, then the first forbidden character
// ("Error: The test name cannot contain the # character."), then a back slash or a control
// character, which no test folder may hold. The new-test and save-as dialogs both apply it.
QString TestNameError(const QString &name);
// The refusal of a template's name, "" when it passes: the first forbidden character only (an
// empty name saves no template).
QString TemplateNameError(const QString &name);

// --- Wiremap choice ---------------------------------------------------------------------------

inline constexpr char16_t kNoWireMap[] = u"Don't use wiremap";
// True when the name is "Don't use wiremap" or names a file directly in the test folder (a name
// without a folder part, of a file that is no link to elsewhere), whatever its extension.
bool IsWireMapChoice(const QString &name, const QString &testDir);

} // namespace setuprules
