// Fuzz target: The USB link file of linked event detectors.
#include "FuzzSupport.h"
#include "modIO.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::loadTest();
    fuzz::writeFile(modMain::gsSettingsDir + modMain::gsUSBLinkFile, data, size);
    modIO::ReadUSBLinkFile();
    return 0;
}
