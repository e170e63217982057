#pragma once

#include "VbArray.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace modIO {

// COM port numbers (1 to 16) that opened during the last listing, ascending; empty when none.
extern std::vector<int16_t> giComPorts;
// The listing at program start found at least one port.
extern bool gbComPortsFound;

// Lists the COM ports that can be opened into giComPorts and logs the list; True when at least
// one opened (True at once in demo mode, the list left as it was).
bool okEnumComPorts();
// "  Enumerated COM Port List: 1, 3, 4" for the listed ports.
QString ComPortListText();

// Finds the event detector (or the USB-linked detectors) and the temperature module, resets
// the detector and writes a port it had to search for into the setup file. expectedBytes is
// what the detector must return to a probe. True when everything asked for was found and reset;
// on success instance 2 stays open on the detector's port and instance 1 on the module's.
bool okOpenComPorts(bool &findDetector, bool &findModule, int16_t &expectedBytes);
// Probes and resets the linked detectors of $$USBLink.dat (each for its own channel count);
// fills message line 3 with the outcome.
bool okOpenUSBComPorts(int16_t &expectedBytes, VbArray<QString> &messageLines);
// Finds the temperature module: its configured port first, then every listed port but the
// detector's. The module's port (kept in the setup), 0 when not found.
int16_t DetectedTempModPortNum(int16_t &detectorPort, int16_t &expectedBytes);

} // namespace modIO
