// Fuzz target: The offset list of a test folder.
#include "FuzzSupport.h"
#include "modIO.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::loadTest();
    fuzz::writeFile(modMain::gsTestDir + QStringLiteral("/offset.lst"), data, size);
    VbArray<int32_t, 2> offsets(1, 2, 1, modMain::gTestSetup.NumChannels);
    VbArray<QString, 2> blocks(1, 2, 1, 25);
    int32_t maxFirst = 0;
    int32_t maxSecond = 0;
    modIO::ReadOffsets(offsets, blocks, maxFirst, maxSecond);
    return 0;
}
