// Fuzz target: Durascope's reading of the IPC/JEDEC event file, its criterion and the data set's
// failure list built from it (data cycles for an input of even length, else test-kind cycles).
#include "DurascopeFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace modDurascope;
    durascope_fuzz::writeFile(QStringLiteral("Board.ipc"), data, size);
    ResetState();
    IncDataSetCount();
    bool failed = false;
    CheckSetupEntries(durascope_fuzz::folder() + QStringLiteral("/Board.txt"), QString(), false,
                      QString(), true, 1, 1024, 1, size % 2 == 0, false, failed);
    int16_t result = 0;
    if (!failed)
        ProcessData(result);
    return 0;
}
