// Fuzz target: The tally log read back at a restart.
#include "FuzzSupport.h"
#include "modIO.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    fuzz::loadTest(512, static_cast<int16_t>(data[0] % 4));
    fuzz::writeFile(modMain::gsLogFile, data + 1, size - 1);
    VbArray<int32_t, 2> offsets(1, 2, 1, 512);
    VbArray<int32_t> firstFail(1, 512);
    int16_t failed = 0;
    modIO::ReadLogFile(512, offsets, firstFail, failed);
    return 0;
}
