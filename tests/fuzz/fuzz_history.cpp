// Fuzz target: The data history: the restart reader in each mode and the histogram reader.
#include "FuzzSupport.h"
#include "modIO.h"
#include "VbError.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The first byte chooses the mode; the rest is the file.
    if (size == 0)
        return 0;
    fuzz::loadTest(1024, static_cast<int16_t>(data[0] % 3));
    fuzz::writeFile(modMain::gsHistoryFile, data + 1, size - 1);
    VbArray<int32_t> totals(1, 1024);
    VbArray<int32_t> firstFail(1, 1024);
    int16_t failed = 0;
    try {
        modIO::ReadHistory(totals, firstFail, failed);
    } catch (const VbError &) {
        // A count too large for its field: the restart reader throws it to the test start.
    }
    VbArray<float> rising;
    VbArray<float> falling;
    modIO::ReadEventTempHistory(rising, falling);
    return 0;
}
