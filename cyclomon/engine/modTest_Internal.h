#pragma once

// What the parts of modTest share among themselves; not for other modules.

#include <QString>

namespace modTest {

// Appends a trace line to the debug window while debug output is on.
void DebugLine(const QString &text);
// Stops a test whose poll or records failed, without the end-of-test steps.
void StopAfterFailure();
// Sets the module's digital output for the automatic rule's end of a test, where the module's
// port is open; in demo mode, or without the port, the test ends without it.
void SetTerminationOutput();
// Cuts a history or cycle file that a kill or power cut left with a block cut short back to its
// last whole block, before a restart reads or appends to it.
void CutBackTornFiles();

} // namespace modTest
