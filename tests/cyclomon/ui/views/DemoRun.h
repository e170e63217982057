#pragma once

// A demo test run by the engine for three data cycles on the virtual clock: a 20-minute cycle of
// 2 s polls, 32 channels in temperature mode under the test's criterion, so the test folder
// holds a temperature history, a data history with first events and an IPC/JEDEC event file.

#include "modMain.h"
#include "modIO.h"
#include "ResultViews.h"
#include "testing/EngineRun.h"
#include "testing/ViewsOperatorUi.h"
#include "vb.h"

#include <QDir>
#include <QFile>

inline QString WriteDemoSetup(const QString &folder, const QString &name, int ipcType)
{
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".dst");
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(QStringLiteral(
        "[General]\r\nCyclePeriod=1200\r\nPollPeriod=2\r\nNumChannels=32\r\nCycleFileInterval=0\r\n"
        "EventDetComPort=1\r\nIPCType=%1\r\nDemoMode=True\r\nDigitalFilterEnabled=False\r\n"
        "WireMapPath=\r\nNotEditable=False\r\n"
        "[TempModule]\r\nUseTempMod=1\r\nTempModComPort=2\r\nHotTemp=0\r\nColdTemp=0\r\n"
        "SingleEvPerCyc=False\r\nUseTerminateTest=False\r\nTerminateEvents=0\r\nTerminateChannels=0\r\n"
        "[ShockTest]\r\nShockTestEnabled=False\r\nShockComPort=3\r\nNumberDrops=1\r\nRecordLength=8\r\n"
        "[Cycle Info]\r\nElapsedDataCycles=0\r\n").arg(ipcType - 1).toUtf8());
    return path;
}

// Runs the demo; the cycles completed (-1 when the test did not start).
inline int32_t RunThreeCycleDemo(const QString &setupFile)
{
    modIO::gbComPortsFound = false;
    modIO::giComPorts.clear();
    const double start = vb::DateSerial(2024, 3, 9) + vb::TimeSerial(10, 0, 0);
    return testing_support::RunDemoTest(setupFile, 3, 7, start);
}

