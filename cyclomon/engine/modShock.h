#pragma once

#include <cstdint>

// modShock: the drop sequence of a drop test.
namespace modShock {

// The last drop sequence completed.
extern bool gbShockCmdDone;
// Drops still to make; set to the setup's number of drops when a test starts.
extern int16_t giDropsLeft;

// One drop: raises the table, then drops it, with three retries shared by both steps. The
// result is gbShockCmdDone; a sequence that gives up leaves the table's port open.
void ShockSendCmd();

} // namespace modShock
