// Fuzz target: ComPorts.ini: the device of each COM port.
#include "FuzzSupport.h"
#include "folders/SpecialFolders.h"
#include "serial/ComPortMap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::root();
    fuzz::writeFile(platform::dataRoot() + QStringLiteral("/ComPorts.ini"), data, size);
    for (int16_t port = 0; port <= 17; ++port)
        platform::ComPortMap::devicePath(port);
    return 0;
}
