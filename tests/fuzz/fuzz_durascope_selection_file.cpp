// Fuzz target: Durascope's channel selection file, read into the selection table and the
// offsets as the setup dialog's OK stores a data set.
#include "DurascopeFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace modDurascope;
    const QString path = durascope_fuzz::writeFile(QStringLiteral("Board_ChSelFile.txt"), data, size);
    ResetState();
    IncDataSetCount();
    bool failed = false;
    CheckSetupEntries(durascope_fuzz::folder() + QStringLiteral("/Board.txt"), QString(), true, path,
                      false, 1, 32, 1, true, true, failed);
    return 0;
}
