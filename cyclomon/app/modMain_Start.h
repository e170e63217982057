#pragma once

// Cyclomon's start routine and what it checks of the computer.

namespace modMain {

// Cyclomon's entry point: refuses a second instance, prepares the global state, checks the
// decimal separator, moves an older installation's settings into the data root, brings up the
// windows and starts a test named on the command line, last. False when the program is to end
// at once (another instance runs, or the regional settings are wrong).
bool Main();

// Lets go of the single-instance lock (the program's end; tests that start again).
void ReleaseInstance();

} // namespace modMain

namespace modGetLocalInfo {

// True when the user's locale writes numbers with "." as the decimal separator.
bool IsDecimalPointDot();
// The rule on a separator text: it must be exactly ".".
bool IsDecimalPointDot(const char *decimalPoint);

} // namespace modGetLocalInfo
