#include "modIPCAnalysis_Levels.h"

namespace modIPCAnalysis {

// Sets the window length from the criterion; kept free of the engine's state so that it links
// on its own.
void SetIPCLevels(int16_t iCriterion, int16_t &iWindow)
{
    if (iCriterion == 1)
        iWindow = 10;
    else if (iCriterion == 2)
        iWindow = 4;
}

} // namespace modIPCAnalysis
