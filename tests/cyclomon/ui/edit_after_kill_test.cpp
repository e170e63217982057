// Edit Test Data opened on a test whose last records a kill cut short: the files are first
// brought to the cycle the setup file counts, as the next start brings them, so that what the
// operator saves is what that start and the cycles after it keep.
#include "cyclomon/engine/KillFixture.h"

#include "frmEditFile.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QPushButton>
#include <QTableWidget>

#include <map>
#include <string>

namespace {

using services::MsgResult;

class EditAfterKill : public KillTest
{
protected:
    // Deletes channel 3's data in the window and saves them with the count it shows.
    void deleteChannel3()
    {
        frmEditFile form;
        form.show();
        QCoreApplication::processEvents();
        form.ChkDelChanPairs->setChecked(true);
        form.SSDBGrid1->setItem(0, 0, new QTableWidgetItem(QStringLiteral("3")));
        form.SSDBGrid1->setItem(0, 1, new QTableWidgetItem(QStringLiteral("3")));
        messages.answer(MsgResult::Yes);
        form.cmdBtnOK->click();
        ASSERT_FALSE(form.isVisible()) << messages.texts().join("|").toStdString();
    }

    // Every file under the test folder, hidden ones and the backups included, by a hash of its
    // bytes.
    std::map<std::string, std::string> folder() const
    {
        std::map<std::string, std::string> files;
        QDirIterator it(testDir(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile f(path);
            f.open(QIODevice::ReadOnly);
            files[path.mid(testDir().size()).toStdString()]
                = QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex().toStdString();
        }
        return files;
    }

    // Opens the window and closes it with Cancel.
    void openAndCancel()
    {
        frmEditFile form;
        form.show();
        QCoreApplication::processEvents();
        form.cmdBtnCancel->click();
    }
};

class EditAfterKillAt : public EditAfterKill, public ::testing::WithParamInterface<const char *>
{
};

// The same edit saved after a clean end and after the kill leaves the same files at the next
// start and after the next cycle; with the kill before the count the kept tally log would
// otherwise come back at the start, and with it channel 3's rows.
TEST_P(EditAfterKillAt, TheEditSurvivesTheNextStart)
{
    const QString stage = QString::fromLatin1(GetParam());
    const int counted = stage == "setup file" ? kCriterionCycle : kCriterionCycle - 1;
    const Criterion criterion { "IPC785", "0", ipcEvents() };
    writeSetup(setupKeys(criterion));
    play(criterion.events);
    ASSERT_TRUE(restart()) << messages.texts().join("|").toStdString();
    ASSERT_EQ(run.runCycles(counted), counted);
    endProcess();
    ASSERT_TRUE(read(".log").contains("\r\n   3 "));
    deleteChannel3();
    ASSERT_TRUE(restart()) << messages.texts().join("|").toStdString();
    QMap<QString, QByteArray> expected = dataFiles();
    ASSERT_FALSE(expected[".log"].contains("\r\n   3 "));
    // The schmoo file and snapshot are written after the count, from the history; a start writes
    // them again when they are behind it, and the next cycle's records always do.
    expected.remove(".sch");
    expected.remove(".snp");
    ASSERT_EQ(run.runCycles(1), 1);
    const QMap<QString, QByteArray> expectedNext = dataFiles();
    endProcess();
    QDir(testDir()).removeRecursively();
    QDir().mkpath(testDir());

    runKilledAfter(criterion, stage);
    deleteChannel3();
    EXPECT_EQ(leftInFolder(), QStringList());
    messages.clear();
    ASSERT_TRUE(restart()) << messages.texts().join("|").toStdString();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join("|").toStdString();
    EXPECT_EQ(modMain::gCycleInfo.ElapsedDataCycles, counted);
    expectSameFiles(expected, "after the start");
    EXPECT_EQ(leftInFolder(), QStringList());
    ASSERT_EQ(run.runCycles(1), 1);
    expectSameFiles(expectedNext, "after the next cycle");
}

INSTANTIATE_TEST_SUITE_P(Stages, EditAfterKillAt,
    ::testing::Values("event file", "tally log", "data history", "cycle file", "setup file"),
    [](const ::testing::TestParamInfo<const char *> &info) {
        QString stage = QString::fromLatin1(info.param);
        stage.remove(QRegularExpression(QStringLiteral("[^A-Za-z]")));
        return "After_" + stage.toStdString();
    });

// A test stopped cleanly, and one whose history a kill left two cycles ahead of a count lowered
// by hand, which no start repairs: opening the window changes no file.
TEST_F(EditAfterKill, WithNothingToRepairOpeningChangesNothing)
{
    writeSetup();
    play(ipcEvents());
    ASSERT_TRUE(restart());
    ASSERT_EQ(run.runCycles(3), 3);
    modTest::StopTest();
    std::map<std::string, std::string> before = folder();
    openAndCancel();
    EXPECT_EQ(folder(), before);

    QDir(testDir()).removeRecursively();
    QDir().mkpath(testDir());
    runKilledAfter(Criterion { "IPC785", "0", ipcEvents() }, "data history");
    QByteArray setup = read(".dst");
    setup.replace("ElapsedDataCycles=19", "ElapsedDataCycles=18");
    writeFile(name + ".dst", setup);
    before = folder();
    ASSERT_FALSE(leftInFolder().isEmpty());
    messages.clear();
    openAndCancel();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join("|").toStdString();
    EXPECT_EQ(folder(), before);
}

} // namespace
