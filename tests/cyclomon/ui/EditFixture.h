#pragma once

// A stopped test in a temporary test folder for the Edit Test Data rules and window: its setup
// file, data history and tally log copied from the hand-written files of fixtures/edit/, read
// as the window reads them when it opens, on a fixed clock with a message recorder.

#include "clock/Clock.h"
#include "common/ExpectSameFile.h"
#include "common/TempDir.h"
#include "modIO.h"
#include "modMain.h"
#include "modTest_State.h"
#include "testing/Recorders.h"
#include "vb.h"

#include <QFile>

#include <gtest/gtest.h>

class EditFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        platform::setClock(&clock);
        modMain::InitProgramFolders();
        modMain::gsVersion = QStringLiteral("v3.1.7");
    }
    void TearDown() override { platform::setClock(nullptr); }

    static QByteArray fixture(const QString &name)
    {
        QFile f(QStringLiteral(CYCLOMON_TEST_SOURCE_DIR "/fixtures/edit/") + name);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        return f.readAll();
    }
    // A golden file with the test folder put in.
    QByteArray golden(const QString &name) const
    {
        return fixture(name).replace("%TESTDIR%", dir.path().toUtf8());
    }

    // Copies the test's three files into the folder and reads its setup file.
    void loadTest(const QString &name)
    {
        for (const char *ext : { ".dst", ".txt", ".log" })
            dir.write(name + QLatin1String(ext), golden(name + QLatin1String(ext)));
        modMain::gTestSetup = tSetup {};
        modMain::gCycleInfo = tCycleInfo {};
        modMain::gsSetupFile = dir.path(name + QStringLiteral(".dst"));
        ASSERT_TRUE(modIO::okReadWriteSetupFile(true, true, QString()));
        modMain::gTestSetup.PollsPerCycle
            = static_cast<int16_t>(modMain::gTestSetup.CyclePeriod / modMain::gTestSetup.PollPeriod);
    }

    QByteArray file(const QString &name) const { return dir.read(name); }

    // Reads the history and the tally log back as a restart does.
    void readBack(int16_t &historyFailed, int16_t &logFailed)
    {
        using namespace modMain;
        const int n = gTestSetup.NumChannels;
        glngChanSummary.ReDim(1, 5, 1, n);
        modTest::mlngTotals.ReDim(1, n);
        modTest::mlngFirstFailCycle.ReDim(1, n);
        VbArray<int32_t, 2> offsets(1, 2, 1, n);
        historyFailed = 0;
        logFailed = 0;
        modIO::ReadHistory(modTest::mlngTotals, modTest::mlngFirstFailCycle, historyFailed);
        modIO::ReadLogFile(gTestSetup.NumChannels, offsets, modTest::mlngFirstFailCycle, logFailed);
    }

    TempDir dir;
    platform::VirtualClock clock { vb::DateSerial(2024, 3, 9) + vb::TimeSerial(15, 6, 23) };
    testing_support::MessageRecorder messages;
};
