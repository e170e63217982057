// The data backup: the next number, a whole copy or none, the backup date only after a whole
// copy, and no backup inside the data folder.
#include "MaintenanceFixture.h"

#include "cyclomon/engine/FileSizeLimit.h"
#include "cyclomon/ui/Screenshot.h"
#include "frmSystemBackupData.h"
#include "frmSystemBackupReminder.h"
#include "modBackup.h"

#include "FileHandle.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QFileSystemModel>
#include <QTreeView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace {

class Backup : public MaintenanceTest
{
protected:
    void SetUp() override
    {
        MaintenanceTest::SetUp();
        frmSystemBackupData::Unload();
        modMain::gsBackupDate = "01/02/2024";
        QDir().mkpath(dataRoot.path("Data/Board7/Backups"));
        dataRoot.write("Data/Board7/Board7.dst", "[General]\r\nTestName=Board7\r\n");
        dataRoot.write("Data/Board7/Backups/Board7.bk1", "old");
        dataRoot.write("Data/Board7/Board7.txt", QByteArray(20000, 'h'));
        dataRoot.write("Data/notes.txt", "n");
        QDir().mkpath(places.path());
    }
    void TearDown() override
    {
        frmSystemBackupData::Unload();
        MaintenanceTest::TearDown();
    }
    QStringList at(const QString &folder) const
    {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
    // Runs OK with the folder list at the place.
    void backupTo(const QString &place)
    {
        frmSystemBackupData w;
        w.show();
        w.setCopyDirPath(place);
        w.cmdBtnOK_Click();
    }

    QTemporaryDir places;
};

} // namespace

TEST_F(Backup, TheNextNumberIsOneAboveTheHighestThere)
{
    const struct {
        const char *name;
        QStringList folders;
        QStringList files;
        int next;
    } cases[] = {
        { "none", {}, {}, 1 },
        { "one two ten", { "Cyclomon_Backup_1", "Cyclomon_Backup_10", "Cyclomon_Backup_2" }, {}, 11 },
        { "a file counts by its leading number", {}, { "Cyclomon_Backup_7.txt" }, 8 },
        { "the bare name counts 0", { "Cyclomon_Backup" }, {}, 1 },
        { "any case", { "CYCLOMON_BACKUP_4" }, {}, 5 },
        { "other names do not count", { "Backup_9", "Cyclomon_9" }, {}, 1 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir place;
        for (const QString &f : c.folders)
            QDir(place.path()).mkdir(f);
        for (const QString &f : c.files) {
            QFile file(place.path() + "/" + f);
            file.open(QIODevice::WriteOnly);
        }
        EXPECT_EQ(modBackup::NextBackupNumber(modBackup::BackupBase(place.path())), c.next);
    }
    EXPECT_EQ(modBackup::BackupBase("/"), "/Cyclomon_Backup");
    EXPECT_EQ(modBackup::BackupBase("/media/usb"), "/media/usb/Cyclomon_Backup");
}

TEST_F(Backup, CopiesTheWholeDataFolderWithAFileAnotherWriterHolds)
{
    QDir(places.path()).mkdir("Cyclomon_Backup_2");
    FileHandle held;
    ASSERT_TRUE(held.open(FileHandle::Mode::Append, dataRoot.path("Data/Board7/Board7.log")));
    ASSERT_TRUE(held.print("cycle 1\r\n"));
    held.close();
    ASSERT_TRUE(held.open(FileHandle::Mode::Append, dataRoot.path("Data/Board7/Board7.log")));

    backupTo(places.path());
    const QString copy = places.path() + "/Cyclomon_Backup_3";
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
    EXPECT_EQ(at(places.path()), (QStringList { "Cyclomon_Backup_2", "Cyclomon_Backup_3" }));
    EXPECT_EQ(at(copy), (QStringList { "Board7", "notes.txt" }));
    EXPECT_EQ(at(copy + "/Board7"), (QStringList { "Backups", "Board7.dst", "Board7.log", "Board7.txt" }));
    QFile log(copy + "/Board7/Board7.log");
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(log.readAll(), "cycle 1\r\n");
    QFile old(copy + "/Board7/Backups/Board7.bk1");
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "old");
    EXPECT_EQ(modMain::gsBackupDate, "03/09/2024");
    // The setting keeps its form.
    EXPECT_EQ(modMain::gsDefaultDataDir, modMain::gsSystemDataDir);
}

TEST_F(Backup, ATargetInsideTheDataFolderIsRefused)
{
    for (const QString &inside : { dataRoot.path("Data"), dataRoot.path("Data/Board7") }) {
        messages.clear();
        frmSystemBackupData w;
        w.show();
        w.setCopyDirPath(inside);
        w.cmdBtnOK_Click();
        EXPECT_EQ(messages.texts(), QStringList { "The backup cannot be placed inside the Cyclomon "
                                                  "data directory it copies. Please choose another "
                                                  "destination." });
        EXPECT_TRUE(w.isVisible()); // another place can be chosen
        EXPECT_FALSE(QFileInfo::exists(inside + "/Cyclomon_Backup_1"));
    }
    EXPECT_EQ(modMain::gsBackupDate, "01/02/2024");
}

TEST_F(Backup, AFailedCopyLeavesNoHalfBackupAndKeepsTheDate)
{
    {
        // Files of this process may not grow past 10000 bytes: the history file cannot be
        // copied, as on a full disk.
        FileSizeLimit limit(10000);
        backupTo(places.path());
    }
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].startsWith(" Error in Data Backup: ")) << messages.texts()[0].toStdString();
    EXPECT_TRUE(messages.texts()[0].contains("Board7.txt could not be written"));
    EXPECT_TRUE(at(places.path()).isEmpty());
    EXPECT_EQ(modMain::gsBackupDate, "01/02/2024");
}

// The folder list shows its current folder selected and in view once the disk has been read.
static bool showsFolder(frmSystemBackupData &w, const QString &folder)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 10000) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        const QModelIndex current = w.dlbCopyDir->currentIndex();
        const auto *model = static_cast<const QFileSystemModel *>(w.dlbCopyDir->model());
        if (current.isValid() && model->filePath(current) == folder
            && w.dlbCopyDir->selectionModel()->isSelected(current)
            && w.dlbCopyDir->viewport()->rect().contains(w.dlbCopyDir->visualRect(current)))
            return true;
    }
    return false;
}

TEST_F(Backup, TheWindowReopensAtThePlaceOfTheLastBackup)
{
    // A place deep in a folder of many, far below the top of the list.
    for (int i = 0; i < 80; ++i)
        QDir().mkpath(places.path() + QStringLiteral("/f%1").arg(i, 2, 10, QLatin1Char('0')));
    const QString place = places.path() + QStringLiteral("/f70/backups");
    QDir().mkpath(place);
    {
        frmSystemBackupData w;
        w.show();
        EXPECT_EQ(w.windowTitle(), "Backup Data Directory");
        // The first opening starts at the user's home folder.
        EXPECT_EQ(w.drlbCopyDrive->currentText(), modBackup::DriveOf(QDir::homePath()));
        EXPECT_EQ(w.CopyDirPath(), QDir::homePath());
        EXPECT_TRUE(showsFolder(w, QDir::homePath()));
        w.setCopyDirPath(place);
        w.cmdBtnOK_Click();
        EXPECT_FALSE(w.isVisible());
    }
    EXPECT_TRUE(QDir(place + "/Cyclomon_Backup_1").exists());
    frmSystemBackupData again;
    again.resize(420, 340);
    again.show();
    EXPECT_EQ(again.CopyDirPath(), place);
    EXPECT_TRUE(showsFolder(again, place));
    Screenshot(again, QStringLiteral("backup_reopened"));
    again.btnHelp_Click();
    EXPECT_EQ(help.topics(), QList<int32_t> { 130 });
    again.cmdBtnCancel_Click();
    EXPECT_FALSE(again.isVisible());
}

TEST_F(Backup, TheReminderStoresItsBoxAndItsKeysActInAnyCase)
{
    modMain::gbBackupStatus = true;
    QWidget main;
    main.setGeometry(100, 100, 800, 600);
    {
        frmSystemBackupReminder w(&main);
        w.show();
        EXPECT_EQ(w.windowTitle(), "Backup Reminder");
        EXPECT_EQ(w.TextReminder->text(), "It has been more than 30 days \r\nsince you last backed up "
                                          "your \r\nCyclomon data directory!  Run \r\nthe backup utility now?\r\n");
        EXPECT_TRUE(w.ChkBoxRemindAgain->isChecked());
        w.ChkBoxRemindAgain->setChecked(false);
        QKeyEvent c(QEvent::KeyPress, Qt::Key_C, Qt::NoModifier, "c");
        QApplication::sendEvent(w.CmdBtnClose, &c);
        EXPECT_FALSE(w.isVisible());
        EXPECT_FALSE(modMain::gbBackupStatus);
        EXPECT_EQ(modMain::gsBackupDate, "01/02/2024"); // the reminder sets no date
    }
    modMain::gbBackupStatus = true;
    frmSystemBackupReminder w(&main);
    ModalDriver driver;
    driver.then([&](QWidget *backup) {
        auto *b = static_cast<frmSystemBackupData *>(backup);
        b->setCopyDirPath(places.path());
        b->cmdBtnOK_Click();
    });
    QTimer::singleShot(0, &w, [&] {
        QKeyEvent b(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, "b");
        QApplication::sendEvent(w.ChkBoxRemindAgain, &b);
    });
    w.exec();
    EXPECT_EQ(driver.seen(), QStringList { "frmSystemBackupData" });
    EXPECT_TRUE(modMain::gbBackupStatus);
    EXPECT_TRUE(QFileInfo(places.path() + "/Cyclomon_Backup_1").isDir());
    EXPECT_EQ(modMain::gsBackupDate, "03/09/2024");
}
