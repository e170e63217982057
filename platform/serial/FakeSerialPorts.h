#pragma once

#include "serial/FakeSerialDevice.h"

#include <QMap>

#include <memory>

namespace platform {

// Puts fake devices on COM numbers for as long as it lives; numbers without one have no port.
class FakeSerialPorts
{
public:
    FakeSerialPorts();
    ~FakeSerialPorts();
    FakeSerialPorts(const FakeSerialPorts &) = delete;
    FakeSerialPorts &operator=(const FakeSerialPorts &) = delete;

    // The fake on that COM number, made on first use.
    FakeSerialDevice &device(int16_t port);
    bool has(int16_t port) const { return m_devices.contains(port); }

private:
    QMap<int16_t, std::shared_ptr<FakeSerialDevice>> m_devices;
};

} // namespace platform
