#pragma once

// Durascope's settings file, Durascope.ini in the data root: the reported life, the failure
// fraction, the confidence level and the sound switch.
namespace modDurascopeIni {

// Fills modDurascope::giOptions and gbSoundOn from the file; missing keys take their defaults.
void ReadDurascopeIni();
// Writes the four keys from modDurascope::giOptions and gbSoundOn.
void WriteDurascopeIni();

} // namespace modDurascopeIni
