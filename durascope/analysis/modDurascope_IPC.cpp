#include "modDurascope.h"

#include "modIPCAnalysis.h"

#include <algorithm>

namespace modDurascope {

namespace {

// The failed, selected channels' cycles in channel order; first-cycle failures flagged, and left
// out when they are to be ignored.
int16_t collect(int16_t iRow, bool skipFirstCycle, std::array<int32_t, kMaxChannels + 1> &list,
                std::array<bool, kMaxChannels + 1> &firstCycle, bool &anyFirstCycle)
{
    int16_t n = 0;
    for (int c = 1; c <= kMaxChannels; ++c) {
        const int32_t v = glIPCArray[c - 1][iRow - 1][0];
        if (v >= 0 || gbChannelSelected[c] < 1)
            continue;
        const int32_t cycle = -v;
        if (cycle == 1) {
            firstCycle[c] = true;
            anyFirstCycle = true;
            if (skipFirstCycle)
                continue;
        }
        list[++n] = cycle;
    }
    return n;
}

} // namespace

// Builds the current data set's failure list from its IPC/JEDEC event file.
void ProcessIPCData(int16_t iRow, int16_t &iResult)
{
    const int16_t d = giCurrentDataSet;
    const bool read = modIPCAnalysis::SaveReadIPCArray(0, giNumChannels[d], 0, 0);
    iResult = 0;
    if (!read) {
        iResult = -2;
        return;
    }

    std::array<int32_t, kMaxChannels + 1> list {};
    std::array<bool, kMaxChannels + 1> firstCycle {};
    bool anyFirstCycle = false;
    giNumEvents[d] = collect(iRow, false, list, firstCycle, anyFirstCycle);

    if (anyFirstCycle && !AskIgnoreFirstCycle(firstCycle)) {
        iResult = -1;
        return;
    }

    UpdateStatus(QStringLiteral("Working..."));
    list.fill(0);
    bool unused = false;
    const int16_t n = collect(iRow, gbIgnoreFirstCycle, list, firstCycle, unused);
    giNumEvents[d] = n;
    std::stable_sort(list.begin() + 1, list.begin() + 1 + n);

    const int32_t offset = glInitialCycle[iRow - 1];
    for (int k = 1; k <= n; ++k) {
        if (list[k] < offset) {
            gvFailures[d][1][k] = list[k];
            iResult = static_cast<int16_t>(k);
            return;
        }
        gvFailures[d][1][k] = list[k] - offset;
        gvFailures[d][2][k] += 1;
    }
}

} // namespace modDurascope
