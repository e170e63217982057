#pragma once

#include "serial/MSComm.h"

#include <QObject>
#include <QTimer>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

// The hidden peripherals window: the two serial-port instances (index 1 the temperature or
// actuator module and the drop tester, index 2 the event detector) and the 10 ms main-loop
// timer. Never shown; it has no widgets and lives for the whole run of the program.
class frmPeripherals : public QObject
{
    Q_OBJECT

public:
    // The one instance, loaded on first use.
    static frmPeripherals &instance();

    // The serial instance of that index (1 or 2); any other index raises error 340.
    platform::MSComm &MSComm(int16_t index);

    // Fires every 10 ms while a test runs; off from the start.
    QTimer tmrMainLoop;
    // What each tick calls: the engine's main loop unless a test puts another; tests also call
    // tmrMainLoop_Timer directly.
    void setMainLoop(std::function<void()> mainLoop) { m_mainLoop = std::move(mainLoop); }
    void tmrMainLoop_Timer();

private:
    frmPeripherals();
    void Form_Load();

    std::array<std::unique_ptr<platform::MSComm>, 2> m_comm;
    std::function<void()> m_mainLoop;
};
