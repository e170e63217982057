// Fuzz target: The IPC/JEDEC event file.
#include "FuzzSupport.h"
#include "modIPCAnalysis.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    fuzz::loadTest(256, static_cast<int16_t>(data[0] % 3));
    modMain::gTestSetup.IPCType = static_cast<int16_t>(1 + (data[0] >> 4) % 2);
    fuzz::writeFile(modMain::gsIPCFile[modMain::giIPCFileIndex], data + 1, size - 1);
    modIPCAnalysis::SaveReadIPCArray(0, (data[0] & 8) != 0);
    return 0;
}
