#pragma once

// A test folder for the engine's data files: a temporary data root, a fixed clock, a fixed
// version, a message recorder and the paths of test "Board7"; golden files are read from
// fixtures/ with %TESTDIR% standing for the test folder.

#include "clock/Clock.h"
#include "common/TempDir.h"
#include "modMain.h"
#include "testing/Recorders.h"
#include "vb.h"

#include <QFile>

#include <gtest/gtest.h>

class DataFileFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        platform::setClock(&clock);
        using namespace modMain;
        InitProgramFolders();
        gsVersion = QStringLiteral("v3.1.7");
        gTestSetup = tSetup {};
        gCycleInfo = tCycleInfo {};
        gTestSetup.TestName = QStringLiteral("Board7");
        gTestSetup.NumChannels = 64;
        gTestSetup.IPCType = 1;
        gTestSetup.UseTempMod = 1;
        gsTestDir = dir.path();
        const QString base = dir.path(QStringLiteral("Board7"));
        gsHistoryFile = base + QStringLiteral(".txt");
        gsSchmooFile = base + QStringLiteral(".sch");
        gsCycleFile = base + QStringLiteral(".cyc");
        gsLastMechCycleFile = base + QStringLiteral(".lmc");
        gsSnapshotFile = base + QStringLiteral(".snp");
        gsTempHistoryFile = base + QStringLiteral(".th");
        giIPCFileIndex = 1;
        gsIPCFile[1] = base + QStringLiteral(".ipc");
        gsIPCGridSuffix = QStringLiteral("_IPC_Grid.xls");
        gsJEDECGridSuffix = QStringLiteral("_JEDEC_Grid.xls");
        gsCurrentCycleText = QStringLiteral("25");
        glngIPCEvents.ReDim(1, 64, 1, 2, 0, 10);
        gbChannelFailed.ReDim(1, 64);
        gbAnyChannelFailed = false;
        glngLastMechCycle.ReDim(1, 64);
    }
    void TearDown() override { platform::setClock(nullptr); }

    // A golden file with the test folder put in.
    QByteArray golden(const QString &name) const
    {
        QFile f(QStringLiteral(CYCLOMON_TEST_SOURCE_DIR "/fixtures/") + name);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        return f.readAll().replace("%TESTDIR%", dir.path().toUtf8());
    }
    QByteArray file(const QString &name) const { return dir.read(name); }

    TempDir dir;
    platform::VirtualClock clock { vb::DateSerial(2024, 3, 9) + vb::TimeSerial(15, 6, 23) };
    testing_support::MessageRecorder messages;
};
