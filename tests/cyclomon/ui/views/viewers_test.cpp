// The IPC-785 and JESD22-B111 viewers: the grid against the export, a test never started.
#include "CriteriaViewer.h"
#include "modCriteriaViewer.h"

#include "ViewsFixture.h"

#include "FileHandle.h"
#include "grid/widgets/SSDBGrid.h"

#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace {

class Viewers : public ViewsFixture
{
protected:
    // The setup file the viewers read again at each showing.
    void writeSetup(int ipcType, int channels)
    {
        QFile f(testFile(".dst"));
        f.open(QIODevice::WriteOnly);
        f.write(QStringLiteral("[General]\r\nCyclePeriod=20\r\nPollPeriod=2\r\nNumChannels=%1\r\n"
                               "EventDetComPort=1\r\nIPCType=%2\r\nDemoMode=True\r\n"
                               "[TempModule]\r\nUseTempMod=1\r\n[Cycle Info]\r\nElapsedDataCycles=12\r\n")
                    .arg(channels).arg(ipcType - 1).toUtf8());
    }
    // Channel windows in memory; the event file is the engine's to write.
    void windows(int channels) { modMain::glngIPCEvents.ReDim(1, channels, 1, 2, 0, 10); }
    void events(int channel, std::initializer_list<int32_t> newestFirst, int32_t status = 0)
    {
        int slot = 1;
        for (int32_t v : newestFirst)
            modMain::glngIPCEvents(channel, 2, slot++) = v;
        modMain::glngIPCEvents(channel, 2, 0) = status;
    }
    QStringList gridRow(CriteriaViewer &v, int row)
    {
        QStringList cells;
        for (int c = 0; c < v.SSDBGrid1->cols(); ++c)
            cells << v.SSDBGrid1->cellText(row, c);
        return cells;
    }
    QStringList exportLines(const QString &suffix)
    {
        QFile f(testFile(suffix));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        EXPECT_TRUE(bytes.endsWith("\r\n"));
        QStringList lines = QString::fromUtf8(bytes).split(QStringLiteral("\r\n"));
        lines.removeLast();
        return lines;
    }
};

} // namespace

TEST_F(Viewers, JesdGridRightAlignsTheEventsAndTheExportDoesNot)
{
    writeSetup(2, 64);
    modMain::gTestSetup.IPCType = 2;
    windows(64);
    events(3, { 30, 27 });
    events(9, { 31, 30, 29, 28 }, -28);
    CriteriaViewer &v = modViews::ShowCriteriaViewer();
    ASSERT_EQ(v.objectName(), QStringLiteral("frmSystemJESDViewer"));
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Cyclomon JESD 22-B111 Viewer"));
    EXPECT_EQ(v.lblCycleType->text(), QStringLiteral("Temperature Cycles"));
    EXPECT_EQ(v.SSDBGrid1->caption(), QStringLiteral("Channel JEDEC Status (Temperature Cycles)"));
    ASSERT_EQ(v.SSDBGrid1->Rows(), 64);
    QStringList header;
    for (int c = 0; c < v.SSDBGrid1->cols(); ++c)
        header << v.SSDBGrid1->table()->horizontalHeaderItem(c)->text();
    EXPECT_EQ(header, modCriteriaViewer::ColumnTitles(v.kind()));
    EXPECT_TRUE(v.SSDBGrid1->table()->horizontalHeader()->isVisibleTo(&v));
    EXPECT_EQ(gridRow(v, 2), QStringList({ "3", "Good", "-", "-", "30", "27" }));
    EXPECT_EQ(gridRow(v, 8), QStringList({ "9", "Failed", "31", "30", "29", "28" }));
    EXPECT_EQ(gridRow(v, 0), QStringList({ "1", "Good", "", "", "", "" }));
    EXPECT_EQ(v.SSDBGrid1->table()->item(2, 1)->background().color(), QColor(0, 255, 0));
    EXPECT_EQ(v.SSDBGrid1->table()->item(8, 1)->background().color(), QColor(255, 0, 0));

    v.CmdSave->click();
    const QString path = testFile("_JEDEC.xls");
    EXPECT_EQ(messages.texts(),
        QStringList { "The JEDEC Excel file has been created successfully: " + path });
    const QStringList lines = exportLines("_JEDEC.xls");
    ASSERT_EQ(lines.size(), 4 + 64);
    EXPECT_EQ(lines[0], "\tJEDEC Temperature Cycles Failures at Cycle Number: 12.333");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], "Channel\tJESD Status\t4th Event\t3rd Event\t2nd Event\t1st Event");
    EXPECT_EQ(lines[4], "1\tGood\t       -\t       -\t       -\t       -");
    EXPECT_EQ(lines[6], "3\tGood\t30\t27\t       -\t       -");
    EXPECT_EQ(lines[12], "9\tFailed\t31\t30\t29\t28");
    EXPECT_EQ(lines.last().section('\t', 0, 0), "64");
}

TEST_F(Viewers, IpcGridOfTenEventsMatchesItsExport)
{
    writeSetup(1, 32);
    windows(32);
    events(5, { 40, 38, 35, 33 });
    CriteriaViewer &v = modViews::ShowCriteriaViewer();
    ASSERT_EQ(v.objectName(), QStringLiteral("frmSystemIPCViewer"));
    const QStringList titles = modCriteriaViewer::ColumnTitles(v.kind());
    ASSERT_EQ(titles.size(), 12);
    EXPECT_EQ(titles[1], "IPC Status");
    EXPECT_EQ(titles[2], "10th Event");
    EXPECT_EQ(titles[11], "1st Event");
    EXPECT_EQ(gridRow(v, 4),
        QStringList({ "5", "Good", "-", "-", "-", "-", "-", "-", "40", "38", "35", "33" }));
    v.CmdSave->click();
    const QStringList lines = exportLines("_IPC.xls");
    EXPECT_EQ(lines[0], "\tIPC Temperature Cycles Failures at Cycle Number: 12.333");
    EXPECT_EQ(lines[2], titles.join('\t'));
    EXPECT_EQ(lines[8], "5\tGood\t40\t38\t35\t33" + QString("\t       -").repeated(6));
    // Every grid row's numbers are its export row's, in the other order of empty slots.
    for (int r = 0; r < 32; ++r) {
        QStringList grid = gridRow(v, r).mid(2);
        grid.removeAll("-");
        grid.removeAll("");
        QStringList exported = lines[4 + r].split('\t').mid(2);
        exported.removeAll("       -");
        EXPECT_EQ(grid, exported) << r;
    }
}

TEST_F(Viewers, TestNeverStartedShowsEveryChannelGood)
{
    // No event file and windows never sized: every channel a row without failures.
    writeSetup(1, 96);
    modMain::gTestSetup.NumChannels = 96;
    CriteriaViewer &v = modViews::ShowCriteriaViewer();
    ASSERT_EQ(v.SSDBGrid1->Rows(), 96);
    for (int r = 0; r < 96; ++r)
        EXPECT_EQ(gridRow(v, r).mid(0, 2), QStringList({ QString::number(r + 1), "Good" }));
    v.CmdSave->click();
    EXPECT_EQ(exportLines("_IPC.xls").size(), 4 + 96);
}

TEST_F(Viewers, ExportInUseIsSkippedSilently)
{
    writeSetup(1, 32);
    CriteriaViewer &v = modViews::ShowCriteriaViewer();
    {
        FileHandle held;
        ASSERT_TRUE(held.open(FileHandle::Mode::Append, testFile("_IPC.xls")));
        v.CmdSave->click();
        EXPECT_TRUE(messages.texts().isEmpty());
    }
}

TEST_F(Viewers, SetupThatCannotBeReadIsSaidAndTheGridStillShows)
{
    windows(32);
    events(2, { 7 });
    CriteriaViewer &v = modViews::ShowCriteriaViewer();
    EXPECT_TRUE(messages.texts().contains("Failed to read setup file: " + modMain::gsSetupFile));
    EXPECT_EQ(v.SSDBGrid1->Rows(), 32);
    EXPECT_EQ(gridRow(v, 1)[2], "-");
}

TEST_F(Viewers, EnginesRepaintReadsTheEventFileAgain)
{
    writeSetup(1, 32);
    windows(32);
    CriteriaViewer &v = modViews::ShowCriteriaViewer();
    EXPECT_TRUE(modViews::IsCriteriaViewerVisible(1));
    EXPECT_FALSE(modViews::IsCriteriaViewerVisible(2));
    events(4, { 11, 10 });
    modViews::RepaintCriteriaViewer(1);
    EXPECT_EQ(gridRow(v, 3).mid(10), QStringList({ "11", "10" }));
    v.CmdExit->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(modViews::LoadedCriteriaViewer(1), nullptr);
}
