#pragma once

// A completed data cycle of random events for the benchmarks that write a data history: 0, 1 or
// 2 events per channel at random polls, left in the previous cycle's tables as the scan leaves
// them.

#include "modTest_State.h"

#include <algorithm>
#include <random>
#include <vector>

// Fills the event counts and event polls of channels 1 to the count; returns the polls at which
// some channel had an event, in order.
inline std::vector<int> RandomCycleEvents(std::mt19937 &random, int channels, int polls)
{
    using namespace modTest;
    std::uniform_int_distribution<int> eventsOf(0, 2);
    std::uniform_int_distribution<int> pollOf(1, polls);
    std::vector<int> pollsWithEvents;
    for (int c = 1; c <= channels; ++c) {
        const int n = eventsOf(random);
        mlngPrevCycleEvents(c) = n;
        std::vector<int> at;
        for (int k = 0; k < n; ++k)
            at.push_back(pollOf(random));
        std::sort(at.begin(), at.end());
        for (int k = 0; k < n; ++k) {
            miPrevEventPolls(c, k + 1) = static_cast<int16_t>(at[static_cast<std::size_t>(k)]);
            pollsWithEvents.push_back(at[static_cast<std::size_t>(k)]);
        }
    }
    std::sort(pollsWithEvents.begin(), pollsWithEvents.end());
    pollsWithEvents.erase(
        std::unique(pollsWithEvents.begin(), pollsWithEvents.end()), pollsWithEvents.end());
    return pollsWithEvents;
}
