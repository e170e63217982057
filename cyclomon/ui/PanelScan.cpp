#include "PanelScan.h"

#include "modOps_Scan.h"

namespace {

constexpr int kMaxChannels = 1024;

} // namespace

PanelScan::PanelScan()
    : m_words(0, kMaxChannels)
    , m_cycleEvents(1, kMaxChannels + 1)
    , m_chanState(0, 2, 0, kMaxChannels)
{
}

bool PanelScan::Scan(int16_t channels, int16_t replyBytes)
{
    if (m_scanning)
        return false;
    m_scanning = true;
    m_words.Clear();
    m_cycleEvents.Clear();
    m_chanState.Clear();
    m_channels = std::clamp<int16_t>(channels, 0, kMaxChannels);
    int16_t failed = 0;
    modOps::ScanPanel(replyBytes, m_channels, m_words, m_cycleEvents, m_chanState, failed);
    m_scanning = false;
    if (failed != 0)
        m_channels = 0;
    return failed == 0;
}

bool PanelScan::InEvent(int16_t channel) const
{
    return channel >= 1 && channel <= m_channels && m_cycleEvents(channel) == 1;
}
