#include "modHelp.h"

#include "Services.h"

namespace modHelp {

void ShowHelpTopic(const QString &sHelpFile, int32_t lngTopic)
{
    if (auto *viewer = services::help())
        viewer->showTopic(sHelpFile, lngTopic);
}

void CloseHelp()
{
    if (auto *viewer = services::help())
        viewer->closeHelp();
}

} // namespace modHelp
