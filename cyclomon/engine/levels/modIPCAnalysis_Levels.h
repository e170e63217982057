#pragma once

#include <cstdint>

// The failure criterion's window, apart from the rest of modIPCAnalysis: the Weibull program
// links this routine alone, with its own criterion and window variables.
namespace modIPCAnalysis {

// Sets the window to the events the criterion looks at: 10 for IPC-785 (1), 4 for JESD22-B111
// (2); any other criterion leaves it as it is.
void SetIPCLevels(int16_t iCriterion, int16_t &iWindow);

} // namespace modIPCAnalysis
