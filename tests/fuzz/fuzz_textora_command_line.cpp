// Fuzz target: Textora's command line (the file path and the three-digit help topic).
#include "FuzzSupport.h"
#include "VbError.h"
#include "frmTextora.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::root();
    QString path;
    int16_t topic = 0;
    try {
        frmTextora::ParseCommandLine(fuzz::text(data, size), path, topic);
    } catch (const VbError &) {
        // A topic too large for its number ("1d5") is an error that the load reports.
    }
    return 0;
}
