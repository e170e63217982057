// Fuzz target: The temperature history file.
#include "FuzzSupport.h"
#include "modIO.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::loadTest();
    fuzz::writeFile(modMain::gsTempHistoryFile, data, size);
    VbArray<float> history(0, 600);
    modIO::ReadTemperatureFile(history);
    return 0;
}
