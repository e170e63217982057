#include "frmPeripherals.h"

#include "modIO_Log.h"
#include "modTest.h"

#include "VbError.h"

frmPeripherals &frmPeripherals::instance()
{
    static frmPeripherals form;
    return form;
}

frmPeripherals::frmPeripherals()
{
    m_comm[0] = std::make_unique<platform::MSComm>();
    m_comm[1] = std::make_unique<platform::MSComm>();
    m_mainLoop = modTest::MainLoop;
    Form_Load();
}

// Loads the window: the timer stays off until a test start succeeds.
void frmPeripherals::Form_Load()
{
    tmrMainLoop.setInterval(10);
    tmrMainLoop.setTimerType(Qt::PreciseTimer);
    tmrMainLoop.stop();
    connect(&tmrMainLoop, &QTimer::timeout, this, &frmPeripherals::tmrMainLoop_Timer);
    // What the serial layer has to tell the operator (a port we may not open) goes to the log.
    platform::setSerialLog([](const QString &line) { modIO::WriteTestLog(line); });
}

// Hands one serial instance out by its index in the control array.
platform::MSComm &frmPeripherals::MSComm(int16_t index)
{
    if (index != 1 && index != 2)
        throw VbError(340, QStringLiteral("Control array element '%1' doesn't exist").arg(index));
    return *m_comm[static_cast<std::size_t>(index - 1)];
}

// One tick of the main-loop timer.
void frmPeripherals::tmrMainLoop_Timer()
{
    if (m_mainLoop)
        m_mainLoop();
}
