#pragma once

#include "VbArray.h"

#include <cstdint>

// One poll of a live channel panel (the threshold-setting panel, the virtual front panel): the
// detector's reply for the panel's channels, decoded into buffers of the panel's own that start
// empty at every poll. It never touches a loaded test's arrays or counts, never switches the
// actuator output, and a poll that comes while one still waits for the detector starts nothing.
class PanelScan
{
public:
    PanelScan();

    // Polls the detector for that many channels (a multiple of 32, 32 to 1024), asking for
    // replyBytes bytes. False when the detector did not answer (the engine has told the
    // operator) or an earlier poll is still waiting for it.
    bool Scan(int16_t channels, int16_t replyBytes);
    // After a good poll: the channel (1 to the channels polled) was in event, its circuit open.
    bool InEvent(int16_t channel) const;
    // A poll is waiting for the detector (its re-synchronisation lets the program's events run).
    bool Scanning() const { return m_scanning; }

private:
    VbArray<int32_t> m_words;
    VbArray<int32_t> m_cycleEvents;
    VbArray<int16_t, 2> m_chanState;
    int16_t m_channels = 0;
    bool m_scanning = false;
};
