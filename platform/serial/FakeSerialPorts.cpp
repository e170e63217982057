#include "serial/FakeSerialPorts.h"

namespace platform {

FakeSerialPorts::FakeSerialPorts()
{
    setSerialDeviceFactory([this](int16_t port, const QString &) -> std::shared_ptr<SerialDevice> {
        auto it = m_devices.find(port);
        if (it == m_devices.end())
            return nullptr;
        return *it;
    });
}

FakeSerialPorts::~FakeSerialPorts() { setSerialDeviceFactory({}); }

FakeSerialDevice &FakeSerialPorts::device(int16_t port)
{
    auto &slot = m_devices[port];
    if (!slot)
        slot = std::make_shared<FakeSerialDevice>();
    return *slot;
}

} // namespace platform
