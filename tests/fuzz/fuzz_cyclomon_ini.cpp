// Fuzz target: Cyclomon.ini: the program's settings.
#include "FuzzSupport.h"
#include "modIO.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::loadTest();
    fuzz::writeFile(modMain::gsSettingsDir + QStringLiteral("Cyclomon.ini"), data, size);
    modIO::ReadCyclomonIni();
    return 0;
}
