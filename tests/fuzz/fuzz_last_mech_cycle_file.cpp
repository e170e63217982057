// Fuzz target: The last-mechanical-cycle file.
#include "FuzzSupport.h"
#include "modIO.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::loadTest(64, 2);
    fuzz::writeFile(modMain::gsLastMechCycleFile, data, size);
    int16_t failed = 0;
    modIO::ReadWriteLastMechCycleFile(true, failed);
    return 0;
}
