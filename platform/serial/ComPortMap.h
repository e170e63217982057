#pragma once

#include <QString>

#include <cstdint>

namespace platform {

// Where COM1 to COM16 live on this machine.
//
// `ComPorts.ini` in the data root, section [ComPorts], keys COM1 to COM16, names the device of
// each number (for example COM1=/dev/serial/by-id/usb-FTDI_...); a key that is present replaces
// the default for that number, and an empty value means that number has no port. Without a key:
// COM1-4 /dev/ttyS0-3, COM5-12 /dev/ttyUSB0-7, COM13-16 /dev/ttyACM0-3. This is the only reader
// of that file.
class ComPortMap
{
public:
    static constexpr int16_t kFirstPort = 1;
    static constexpr int16_t kLastPort = 16;

    // The file's path in the data root.
    static QString iniPath();
    // The device path of a COM number; "" when the number has no port.
    static QString devicePath(int16_t port);
    // The default device of a COM number, without the file.
    static QString defaultDevicePath(int16_t port);
};

} // namespace platform
