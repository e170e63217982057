#pragma once

#include <QString>

#include <cstdint>

// The setup of one test, as the operator configures it and its setup file stores it.
struct tSetup
{
    QString TestName; // base name of the setup file
    int16_t CyclePeriod = 0; // seconds per data cycle, 8..3600, even
    int16_t PollPeriod = 0; // nominal seconds between two polls
    int16_t PollsPerCycle = 0; // derived by the configuration check, never stored
    int16_t NumChannels = 0; // 32..1024, a multiple of 32
    int16_t CycleFileInterval = 0; // data cycles between cycle-file records; 0 = none
    int16_t EventDetComPort = 0; // COM port of the event detector
    int16_t IPCType = 0; // 1 IPC-785, 2 JESD22-B111
    bool DemoMode = false; // instruments simulated, no port opened
    bool DigitalFilterEnabled = false;
    int16_t UseTempMod = 0; // 0 none, 1 temperature, 2 digital-input counter, 3 actuator
    int16_t TempModComPort = 0;
    int16_t HotTemp = 0; // degrees Celsius
    int16_t ColdTemp = 0;
    bool SingleEvPerCyc = false;
    bool UseTerminateTest = false; // the automatic termination rule
    int16_t TerminateEvents = 0;
    int16_t TerminateChannels = 0;
    bool ShockTestEnabled = false; // a drop test
    int16_t ShockComPort = 0;
    int32_t NumberDrops = 0;
    int16_t RecordLength = 0; // seconds recorded per drop
    QString WireMapPath; // wiremap file in the test folder; empty: not chosen yet
    bool NotEditable = false; // locked once the first data cycle has completed

    bool operator==(const tSetup &) const = default;
};
