// Files that are no regular files, or far too large: the readers and writers refuse them at once
// instead of waiting on a FIFO or reading a device without end.
#include "Fifo.h"
#include "TempDir.h"
#include "modIniFiles.h"
#include "modUtils.h"
#include "testing/Recorders.h"

#include <QElapsedTimer>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

TEST(HostileFiles, FileHandleRefusesFifosAndDevicesAtOnce)
{
    TempDir dir;
    const struct
    {
        const char *name;
        FileHandle::Mode mode;
        QString path;
    } cases[] = {
        { "Input of a FIFO", FileHandle::Mode::Input, dir.path("pipe.txt") },
        { "Append to a FIFO", FileHandle::Mode::Append, dir.path("pipe.txt") },
        { "Output to a FIFO", FileHandle::Mode::Output, dir.path("pipe.txt") },
        { "Input of a device", FileHandle::Mode::Input, QStringLiteral("/dev/zero") },
        { "Input of a folder", FileHandle::Mode::Input, dir.path() },
    };
    const Fifo fifo(dir.path("pipe.txt"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QElapsedTimer t;
        t.start();
        FileHandle f;
        ErrorRecord err;
        EXPECT_FALSE(f.open(c.mode, c.path, &err));
        EXPECT_EQ(err.number, 75);
        EXPECT_LT(t.elapsed(), 1000);
    }
    EXPECT_FALSE(QFileInfo(dir.path("pipe.txt")).isFile()); // no "Output" replaced the FIFO
}

TEST(HostileFiles, IniRoutinesAndTheInUseTestDoNotWaitOnAFifo)
{
    TempDir dir;
    testing_support::MessageRecorder messages;
    const QString ini = dir.path("Cyclomon.ini");
    const Fifo fifo(ini);
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(modIniFiles::GetKeyValue(ini, "General", "Default Data Dir"), QString());
    EXPECT_FALSE(modIniFiles::PutKeyValue(ini, "General", "Default Data Dir", "/data/"));
    EXPECT_TRUE(modUtils::FileInUse(ini));
    EXPECT_LT(t.elapsed(), 1000);
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST(HostileFiles, AnIniFileFarTooLargeIsNotRead)
{
    TempDir dir;
    QByteArray big = "[General]\r\nKey=1\r\n";
    big += QByteArray(17 * 1024 * 1024, ';');
    dir.write("big.ini", big);
    EXPECT_EQ(modIniFiles::GetKeyValue(dir.path("big.ini"), "General", "Key"), QString());
    EXPECT_FALSE(modIniFiles::PutKeyValue(dir.path("big.ini"), "General", "Key", "2"));
    EXPECT_EQ(dir.read("big.ini").size(), big.size());
}

TEST(HostileFiles, ReadAllStopsAtItsLimit)
{
    TempDir dir;
    dir.write("a.txt", QByteArray(1000, 'x'));
    FileHandle f;
    ASSERT_TRUE(f.open(FileHandle::Mode::Input, dir.path("a.txt")));
    EXPECT_EQ(f.size(), 1000);
    QByteArray bytes = "stale";
    EXPECT_FALSE(f.readAll(bytes, 999));
    EXPECT_TRUE(bytes.isEmpty());
    f.close();
    ASSERT_TRUE(f.open(FileHandle::Mode::Input, dir.path("a.txt")));
    EXPECT_TRUE(f.readAll(bytes, 1000));
    EXPECT_EQ(bytes.size(), 1000);
}

} // namespace
