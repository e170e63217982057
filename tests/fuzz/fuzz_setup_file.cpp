// Fuzz target: Setup file: the whole read of a test setup file.
#include "FuzzSupport.h"
#include "modIO.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::loadTest();
    fuzz::writeFile(modMain::gsSetupFile, data, size);
    modIO::okReadWriteSetupFile(true, true, QString());
    return 0;
}
