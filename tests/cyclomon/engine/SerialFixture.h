#pragma once

// A fixture for the engine's instrument exchanges: a data root of its own, recorders for the
// windows, the simulator or fake ports, and both serial instances closed again afterwards.

#include "frmPeripherals.h"
#include "modIO.h"
#include "modMain.h"
#include "testing/FakeOperatorUi.h"

#include "clock/Clock.h"
#include "ProgramLog.h"
#include "common/TempDir.h"
#include "testing/Recorders.h"
#include "tools/SimulatorProcess.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QStringList>

#include <ostream>

// Texts in failure messages as text, not as arrays of characters.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

class SerialFixture : public ::testing::Test
{
protected:
    SerialFixture()
    {
        modMain::InitProgramFolders();
        modMain::gTestSetup = tSetup {};
        modMain::gbUSBLinkMode = false;
    }
    ~SerialFixture() override
    {
        for (int16_t index : { int16_t(1), int16_t(2) })
            modIO::CloseComPort(index);
        platform::setClock(nullptr);
    }

    void startSimulator(const QByteArray &script)
    {
        ASSERT_TRUE(sim.start(script, dir.path())) << sim.error().toStdString();
    }
    // The program log's lines without their " at <date> <time>" ending.
    QStringList testLog() const { return ProgramLogLines(dir); }
    // How many bytes of a value the simulator received on a port.
    int received(int16_t port, const char *hexByte) const
    {
        return sim.log().count(
            QStringLiteral("COM%1 < %2\n").arg(port).arg(QLatin1String(hexByte)));
    }
    platform::MSComm &comm(int16_t index) { return frmPeripherals::instance().MSComm(index); }

    TempDir dir;
    testing_support::MessageRecorder messages;
    testing_support::FakeOperatorUi ui;
    SimulatorProcess sim;
};
