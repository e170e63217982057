#pragma once

#include "clock/Clock.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace testing_support {

// Drives the engine as the main window and the 10 ms timer do, on a clock that tests own: opens
// a test by its setup file, starts it, and ticks the main loop every 10 ms of the clock.
//
// With the virtual clock a data cycle of a demo test takes milliseconds, so a test, a benchmark
// or a helper process (the crash test's) can run a test for many cycles; with the real clock (or
// the offset clock) a tick waits 10 ms, for runs against instruments on real ports.
class EngineRun
{
public:
    explicit EngineRun(platform::Clock &clock);

    // Opens the test of that setup file as the main window does (data-file names, setup read).
    bool open(const QString &setupFile);
    // Starts the loaded test; True when the test runs (the main-loop timer is on).
    bool start();
    // One tick: the timer's interval passes on the clock (10 ms, or the shorter one the main
    // loop sets after a poll), then the main loop runs.
    void tick();
    // Ticks until the test has completed `cycles` more data cycles, the test has stopped, or
    // maxTicks ticks have passed. The data cycles completed meanwhile.
    int32_t runCycles(int32_t cycles, int64_t maxTicks = 100'000'000);
    // Ticks until the clock has advanced by that many seconds or the test has stopped.
    void runFor(double seconds);

private:
    platform::Clock &m_clock;
};

// A random source for demo mode whose numbers depend only on the seed and the data cycle in
// progress: a cycle run again after a kill, from its first poll, has the same events as the
// first time, so a run that was killed and one that was not can be compared cycle by cycle.
std::function<double()> CycleSeededRandom(uint32_t seed);

// Runs the demo test of the setup file for that many data cycles on a virtual clock starting at
// startDateTime, with the demo events drawn from a generator seeded with seed. Returns the data
// cycles completed; -1 when the test could not be opened or started.
int32_t RunDemoTest(const QString &setupFile, int32_t cycles, uint32_t seed, double startDateTime);

} // namespace testing_support
