#pragma once

// A test folder for runs of the whole engine on the virtual clock: a data root of its own, the
// recording windows, a setup file written from keys, a scripted demo random source and the
// driver that ticks the main loop.

#include "frmPeripherals.h"
#include "modIO.h"
#include "modMain.h"
#include "modOps.h"
#include "modShock.h"

#include "FileHandle.h"
#include "modTest.h"
#include "modTest_State.h"
#include "testing/EngineRun.h"
#include "testing/FakeInstrumentUi.h"
#include "testing/FakeOperatorUi.h"

#include "clock/Clock.h"
#include "ProgramLog.h"
#include "common/TempDir.h"
#include "testing/Recorders.h"
#include "vb.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include <deque>
#include <ostream>

inline void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }

class EngineFixture : public ::testing::Test
{
protected:
    EngineFixture()
    {
        using namespace modMain;
        InitProgramFolders();
        gsVersion = QStringLiteral("v3.1.7");
        gTestSetup = tSetup {};
        gCycleInfo = tCycleInfo {};
        gbUSBLinkMode = false;
        // A computer without COM ports: a demo test starts all the same.
        modIO::gbComPortsFound = false;
        modIO::giComPorts.clear();
        for (int16_t store = 0; store < 4; ++store)
            modIO::SetRemoteStore(store, QString());
        modTest::msngCurrentTemp = 0.0f;
        modTest::msngPrevDrift = 0.0f;
        modTest::miTempTracker = modTest::miTrendTracker = 0;
        modTest::miDirection = modTest::miPrevDirection = 0;
        modTest::miTempTrend = 0;
        modTest::miCopyRequest = 0;
        modTest::msCopyDestination.clear();
        modTest::mbDebugOutput = false;
        QDir().mkpath(testDir());
        modOps::SetRandomSource([this] {
            if (script.empty())
                return 0.0;
            const double x = script.front();
            script.pop_front();
            return x;
        });
    }
    ~EngineFixture() override
    {
        modTest::StartStopTimer(false);
        modOps::SetRandomSource(nullptr);
        for (int16_t index : { int16_t(1), int16_t(2) })
            modIO::CloseComPort(index);
        platform::setClock(nullptr);
    }

    QString testDir() const { return dir.path(QStringLiteral("Data/") + name); }
    QString testFile(const QString &suffix) const { return testDir() + QLatin1Char('/') + name + suffix; }
    QByteArray read(const QString &suffix) const
    {
        QFile f(testFile(suffix));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
    void writeFile(const QString &fileName, const QByteArray &bytes) const
    {
        QFile f(testDir() + QLatin1Char('/') + fileName);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
    }

    // The setup file of a demo test: a 12 s cycle of four 3 s polls, 32 channels, no module;
    // each key given replaces the default ("TempModule/UseTempMod" = "1").
    void writeSetup(const QMap<QString, QString> &keys = {})
    {
        QMap<QString, QMap<QString, QString>> sections;
        sections["General"] = { { "CyclePeriod", "12" }, { "PollPeriod", "3" }, { "NumChannels", "32" },
            { "EventDetComPort", "1" }, { "DemoMode", "True" }, { "CycleFileInterval", "1" },
            { "DigitalFilterEnabled", "False" }, { "IPCType", "0" }, { "NotEditable", "False" } };
        sections["TempModule"] = { { "UseTempMod", "0" }, { "TempModComPort", "2" },
            { "HotTemp", "0" }, { "ColdTemp", "0" }, { "SingleEvPerCyc", "False" },
            { "UseTerminateTest", "False" }, { "TerminateEvents", "0" }, { "TerminateChannels", "0" } };
        sections["ShockTest"] = { { "ShockTestEnabled", "False" }, { "ShockComPort", "3" },
            { "NumberDrops", "1" }, { "RecordLength", "8" } };
        sections["Cycle Info"] = { { "ElapsedDataCycles", "0" } };
        for (auto it = keys.begin(); it != keys.end(); ++it) {
            const QStringList parts = it.key().split(QLatin1Char('/'));
            sections[parts[0]][parts[1]] = it.value();
        }
        QByteArray text;
        for (const QString section : { "General", "TempModule", "ShockTest", "Cycle Info" }) {
            text += "[" + section.toUtf8() + "]\r\n";
            for (auto it = sections[section].begin(); it != sections[section].end(); ++it)
                text += it.key().toUtf8() + "=" + it.value().toUtf8() + "\r\n";
        }
        writeFile(name + QStringLiteral(".dst"), text);
    }

    bool openAndStart()
    {
        if (!run.open(testFile(QStringLiteral(".dst"))))
            return false;
        return run.start();
    }

    // Scripts the demo reply of one poll of a 32-channel test: the channel in event in each of
    // its two words (0 for none); the two unused words draw no event.
    void poll(int firstWordChannel = 0, int secondWordChannel = 0)
    {
        for (int channel : { firstWordChannel, secondWordChannel })
            script.push_back(channel == 0 ? 0.0 : 0.25 + ((channel - 1) % 16 + 2) / 20.0 + 0.01);
        script.push_back(0.0);
        script.push_back(0.0);
    }

    // A golden file of the fixtures folder with the test folder put in.
    QByteArray golden(const QString &fileName) const
    {
        QFile f(QStringLiteral(CYCLOMON_TEST_SOURCE_DIR "/fixtures/") + fileName);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << fileName.toStdString();
        return f.readAll().replace("%TESTDIR%", testDir().toUtf8());
    }

    // The program log's lines without their " at <date> <time>" ending.
    QStringList testLog() const { return ProgramLogLines(dir); }

    TempDir dir;
    QString name = QStringLiteral("Demo3");
    platform::VirtualClock clock { vb::DateSerial(2024, 3, 9) + vb::TimeSerial(10, 0, 0) + 0.25 / 86400.0 };
    testing_support::EngineRun run { clock };
    testing_support::MessageRecorder messages;
    testing_support::FakeOperatorUi ui;
    testing_support::FakeInstrumentUi instruments;
    std::deque<double> script;
};
