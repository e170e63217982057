// Fuzz target: A wiremap file of a 32-channel test.
#include "FuzzSupport.h"
#include "modIO.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::loadTest(32);
    fuzz::writeFile(modMain::gsTestDir + QStringLiteral("/board.map"), data, size);
    VbArray<int16_t> map(1, 32);
    bool active = false;
    int16_t failed = 0;
    modIO::ReadWireMap(active, map, failed);
    return 0;
}
