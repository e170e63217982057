#pragma once

#include <QString>

#include <cstdint>

namespace modIO {

// Loads Cyclomon.ini from the data root into the program's settings; an empty or missing key
// takes its default. A bad value stops the read with an error message; the keys after it keep
// the values they had.
void ReadCyclomonIni();
// Takes the main window's position and writes every setting into Cyclomon.ini.
void WriteCyclomonIni();

// The remote store of that index (0 to 3), "" when none. An index outside 0 to 3 raises error 9
// for the caller's handler.
QString GetRemoteStore(int16_t index);
// Sets the remote store of that index in memory; the next WriteCyclomonIni stores it.
void SetRemoteStore(int16_t index, const QString &folder);

// Reads the linked event detectors (ED1 to ED4) of $$USBLink.dat in the data root.
void ReadUSBLinkFile();

} // namespace modIO
