#include "modMain.h"
#include "modOps.h"
#include "modTest_State.h"
#include "modUI_Engine.h"

#include "common/TempDir.h"
#include "testing/FakeOperatorUi.h"
#include "testing/Recorders.h"

#include <gtest/gtest.h>

#include <QDir>

namespace {

TEST(Records, DefaultSetupIsTheDocumentedNewTest)
{
    modMain::gDefaultSetup = tSetup {};
    modMain::gDefaultCycleInfo.ElapsedDataCycles = 7;
    modMain::InitDefaultSetup();
    const tSetup &d = modMain::gDefaultSetup;
    EXPECT_EQ(d.CyclePeriod, 300);
    EXPECT_EQ(d.PollPeriod, 3);
    EXPECT_EQ(d.PollsPerCycle, 0);
    EXPECT_EQ(d.NumChannels, 32);
    EXPECT_EQ(d.EventDetComPort, 1);
    EXPECT_EQ(d.TempModComPort, 2);
    EXPECT_EQ(d.IPCType, 1);
    EXPECT_EQ(d.UseTempMod, 1);
    EXPECT_EQ(d.ShockComPort, 2);
    EXPECT_EQ(d.NumberDrops, 1);
    EXPECT_EQ(d.RecordLength, 8);
    EXPECT_TRUE(d.TestName.isEmpty());
    EXPECT_TRUE(d.WireMapPath.isEmpty());
    EXPECT_FALSE(d.DemoMode || d.NotEditable || d.ShockTestEnabled || d.UseTerminateTest);
    EXPECT_EQ(modMain::gDefaultCycleInfo, tCycleInfo {});
}

TEST(Records, ProgramFoldersComeFromTheDataRootAndProgramFolder)
{
    TempDir dir;
    qputenv("CYCLOMON_APP_DIR", dir.path("bin").toUtf8());
    modMain::InitProgramFolders();
    qunsetenv("CYCLOMON_APP_DIR");
    EXPECT_EQ(modMain::gsAppPath, dir.path("bin"));
    EXPECT_EQ(modMain::gsSettingsDir, dir.path() + "/");
    EXPECT_EQ(modMain::gsSystemDataDir, dir.path("Data/"));
    EXPECT_EQ(modMain::gsHelpFile, dir.path("bin/Cyclomon.chm"));
    EXPECT_EQ(modMain::gsShockLogFile, dir.path("$$ShockCommLog.txt"));
}

TEST(Records, ArraysKeepTheirBoundsAndRefuseOthers)
{
    VbArray<int32_t, 2> summary;
    summary.ReDim(1, 5, 1, 32);
    summary(5, 32) = 9;
    EXPECT_EQ(summary(5, 32), 9);
    EXPECT_EQ(summary.LBound(2), 1);
    EXPECT_EQ(summary.UBound(2), 32);
    EXPECT_THROW(summary(0, 1), VbError);
    EXPECT_THROW(summary(1, 33), VbError);
    try {
        summary(6, 1);
    } catch (const VbError &e) {
        EXPECT_EQ(e.number(), 9);
    }

    VbArray<bool> failed(1, 4);
    failed(4) = true;
    EXPECT_TRUE(failed(4));
    failed.Clear();
    EXPECT_FALSE(failed(4));

    EXPECT_EQ(modTest::msngTempHistory.UBound(), 600);
    EXPECT_EQ(modTest::msTempTexts.LBound(), 1);
    EXPECT_EQ(modTest::msTempTexts.UBound(), 50);
}

class DataFileNames : public ::testing::Test
{
protected:
    TempDir dir;
    testing_support::MessageRecorder messages;
};

TEST_F(DataFileNames, DerivesEveryPathFromTheSetupFile)
{
    QDir().mkpath(dir.path("Board7"));
    dir.write("Board7/A.B.dst", "[General]\r\n");
    ASSERT_TRUE(modOps::SetDataFileNames(dir.path("Board7/A.B.dst")));
    const QString base = dir.path("Board7/A.B");
    EXPECT_EQ(modMain::gsTestDir, dir.path("Board7"));
    EXPECT_EQ(modMain::gTestSetup.TestName, "A.B");
    EXPECT_EQ(modMain::gsSetupFile, base + ".dst");
    EXPECT_EQ(modMain::gsHistoryFile, base + ".txt");
    EXPECT_EQ(modMain::gsLogFile, base + ".log");
    EXPECT_EQ(modMain::gsSchmooFile, base + ".sch");
    EXPECT_EQ(modMain::gsCycleFile, base + ".cyc");
    EXPECT_EQ(modMain::gsLastMechCycleFile, base + ".lmc");
    EXPECT_EQ(modMain::gsSnapshotFile, base + ".snp");
    EXPECT_EQ(modMain::gsTempHistoryFile, base + ".th");
    EXPECT_EQ(modMain::giIPCFileIndex, 1);
    EXPECT_EQ(modMain::gsIPCFile[1], base + ".ipc");
    EXPECT_EQ(modMain::gsIPCGridSuffix, "_IPC_Grid.xls");
    EXPECT_EQ(modMain::gsJEDECGridSuffix, "_JEDEC_Grid.xls");
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(DataFileNames, MissingSetupFileIsReportedAndChangesNothing)
{
    dir.write("Run2.dst", "x");
    ASSERT_TRUE(modOps::SetDataFileNames(dir.path("Run2.dst")));
    const QString gone = dir.path("Gone.dst");
    EXPECT_FALSE(modOps::SetDataFileNames(gone));
    ASSERT_EQ(messages.boxes().size(), 1);
    EXPECT_EQ(messages.boxes()[0].text, "The setup file " + gone + " could not be found.");
    EXPECT_EQ(messages.boxes()[0].icon, services::MsgIcon::Exclamation);
    EXPECT_EQ(modMain::gsSetupFile, dir.path("Run2.dst"));
    EXPECT_EQ(modMain::gTestSetup.TestName, "Run2");
    EXPECT_EQ(modMain::gsHistoryFile, dir.path("Run2.txt"));
}

TEST_F(DataFileNames, ASetupFileNameWithPatternCharactersNamesOnlyItself)
{
    dir.write("Run1.dst", "x");
    const QString pattern = dir.path("Run?.dst");
    EXPECT_FALSE(modOps::SetDataFileNames(pattern));
    EXPECT_EQ(messages.texts(), QStringList { "The setup file " + pattern + " could not be found." });
    dir.write("Run?.dst", "x");
    EXPECT_TRUE(modOps::SetDataFileNames(pattern));
    EXPECT_EQ(modMain::gTestSetup.TestName, "Run?");
}

TEST(OperatorUi, ForwardersDoNothingWithoutWindowsAndReachAnInstalledOne)
{
    EXPECT_FALSE(modUI::HasOperatorUi());
    modUI::SendStatus("nobody listens");
    EXPECT_FALSE(modUI::OperatorUi().wireMapCheckForFiles());
    {
        testing_support::FakeOperatorUi ui;
        modUI::SendStatus("Test Started.");
        modUI::OperatorUi().enableDisableItems(3);
        EXPECT_EQ(ui.calls, QStringList({ "sendStatus: Test Started.", "enableDisableItems: 3" }));
        EXPECT_EQ(ui.state, 3);
    }
    EXPECT_FALSE(modUI::HasOperatorUi());
}

} // namespace
