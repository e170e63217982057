// A test folder on a file system that fills up in the middle of a cycle's records: the writer
// that finds no room says so and stops the test, no file is left torn or doubled, and once
// there is room again Start goes on with the next cycle, counting none twice.
#include "EngineFixture.h"
#include "SmallFilesystem.h"

#include <QDirIterator>
#include <QRegularExpression>


namespace {

class FullDisk : public EngineFixture
{
protected:
    // Every file of the test folder but the filler, by name.
    QMap<QString, QByteArray> files() const
    {
        QMap<QString, QByteArray> all;
        QDirIterator it(testDir(), QDir::Files | QDir::Hidden);
        while (it.hasNext()) {
            it.next();
            if (it.fileName() == QLatin1String("filler")) {
                continue;
            }
            QFile f(it.filePath());
            f.open(QIODevice::ReadOnly);
            all.insert(it.fileName(), f.readAll());
        }
        return all;
    }
    // Takes all the room but `leave` bytes.
    void fill(const SmallFilesystem &fs, qint64 leave)
    {
        QFile filler(testDir() + QStringLiteral("/filler"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        const QByteArray page(4096, 'f');
        while (fs.freeBytes() > leave && filler.write(page) == page.size() && filler.flush()) {
        }
    }
    // The cycle numbers of the history's blocks, in order.
    QList<int> historyCycles() const
    {
        static const QRegularExpression header(QStringLiteral("^Cycle #\\s*(\\d+)\\s"),
            QRegularExpression::MultilineOption);
        QList<int> cycles;
        auto it = header.globalMatch(QString::fromUtf8(read(QStringLiteral(".txt"))));
        while (it.hasNext())
            cycles << it.next().captured(1).toInt();
        return cycles;
    }
};

// The disk fills while the test runs, with no room left at all or with a few pages that the
// growing history and cycle file take up cycle by cycle, so that the room runs out at one writer
// or another: the writers say so and the test stops, every file keeps its last whole version,
// and once there is room again Start goes on by itself after the last cycle the setup file counts,
// counting none twice.
TEST_F(FullDisk, AFullDiskStopsTheTestAndStartGoesOnWithoutDoublingACycle)
{
    // A data file's writer reports the full disk; the setup file's writer reports every failed
    // write as a path or file access error.
    static const QRegularExpression diskFull(QStringLiteral(
        "^Error in (\\S+ - Error #61  Disk full|.* Writing in modIO.okReadWriteSetupFile, bRead=False - Error #75 )"));
    for (const int pages : { 0, 1, 2, 3, 4 }) {
        SCOPED_TRACE(pages);
        name = QStringLiteral("Full%1").arg(pages);
        QDir().mkpath(testDir());
        SmallFilesystem fs(testDir(), 256);
        if (!fs.ok())
            GTEST_SKIP() << "no size-limited file system here: " << fs.error().toStdString();
        writeSetup();
        // One event at every poll, on channels 1 to 16 in turn, so that each cycle's records
        // grow the files alike.
        script.clear();
        for (int i = 0; i < 4 * 160; ++i)
            poll(1 + i % 16);
        messages.clear();
        ASSERT_TRUE(openAndStart()) << messages.texts().join("|").toStdString();
        ASSERT_EQ(run.runCycles(2), 2);

        fill(fs, pages * 4096);
        QMap<QString, QByteArray> before;
        for (int cycle = 3; cycle < 150 && modTest::IsTestRunning(); ++cycle) {
            before = files();
            run.runCycles(1);
        }
        ASSERT_FALSE(modTest::IsTestRunning()) << "the disk never filled";
        EXPECT_EQ(ui.state, 1);
        ASSERT_FALSE(messages.texts().isEmpty());
        for (const QString &text : messages.texts())
            EXPECT_TRUE(diskFull.match(text).hasMatch()) << text.toStdString();
        EXPECT_FALSE(testLog().filter(QRegularExpression("^Error in \\S+ inside MakeRecords")).isEmpty());
        // No temporary of a file written whole is left, no file is gone, and the appended
        // files still hold what they held.
        const QMap<QString, QByteArray> after = files();
        for (auto it = after.cbegin(); it != after.cend(); ++it) {
            EXPECT_FALSE(it.key().startsWith('.')) << it.key().toStdString();
            if (it.key().endsWith(".txt") || it.key().endsWith(".cyc")) {
                EXPECT_TRUE(it.value().startsWith(before.value(it.key()))) << it.key().toStdString();
            }
        }
        for (const QString &kept : before.keys())
            EXPECT_TRUE(after.contains(kept)) << kept.toStdString();

        // Room again: Start goes on after the last cycle the setup file counts, whichever
        // file the disk filled in.
        QFile::remove(testDir() + QStringLiteral("/filler"));
        messages.clear();
        modMain::gCycleInfo = tCycleInfo {};
        ASSERT_TRUE(run.start()) << messages.texts().join("|").toStdString();
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join("|").toStdString();
        const int32_t restartedAt = modMain::gCycleInfo.ElapsedDataCycles;
        ASSERT_EQ(run.runCycles(1), 1);
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join("|").toStdString();
        const int32_t last = restartedAt + 1;
        EXPECT_EQ(modMain::gCycleInfo.ElapsedDataCycles, last);
        QList<int> expected;
        for (int c = 1; c <= last; ++c)
            expected << c;
        EXPECT_EQ(historyCycles(), expected);
        EXPECT_TRUE(QString::fromUtf8(read(".dst")).contains(QStringLiteral("ElapsedDataCycles=%1\r\n").arg(last)));
        // Four events a cycle, for each cycle once.
        int32_t events = 0;
        for (int16_t c = 1; c <= 32; ++c)
            events += modMain::glngChanSummary(1, c);
        EXPECT_EQ(events, 4 * last);
        modTest::StopTest();
    }
}

} // namespace
