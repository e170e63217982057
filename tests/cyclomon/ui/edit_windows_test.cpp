// The Edit Test Data, data storage and data copy windows: what the operator sees, and what they
// hand on to the files and the engine.

#include "EditFixture.h"

#include "frmCopy.h"
#include "frmDataStorageOptions.h"
#include "frmEditFile.h"

#include "FileHandle.h"
#include "modIniFiles.h"
#include "modTest.h"
#include "modTest_State.h"
#include "testing/FakeOperatorUi.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include "ui/VbColor.h"
#include "updown/widgets/UpDown.h"
#include <QStatusBar>
#include <QTableWidget>
#include <QKeyEvent>

namespace {

using services::MsgResult;

// Types the text into the widget a key at a time, as the keyboard does.
void typeInto(QWidget *w, const QString &text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(w, &press);
    }
}

class EditWindow : public EditFixture
{
protected:
    void open(const QString &test)
    {
        loadTest(test);
        form.show();
        QCoreApplication::processEvents();
    }
    void setCell(int row, int column, const QString &text)
    {
        auto *cell = new QTableWidgetItem(text);
        form.SSDBGrid1->setItem(row, column, cell);
    }
    QList<QByteArray> files(const QString &name) const
    {
        return { file(name + QStringLiteral(".dst")), file(name + QStringLiteral(".txt")),
                 file(name + QStringLiteral(".log")) };
    }
    frmEditFile form;
};

TEST_F(EditWindow, OpensOnTheTestsCounters)
{
    open(QStringLiteral("Rig"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Cyclomon - Edit Test Data"));
    EXPECT_EQ(form.TxtSetupFile->text(), QStringLiteral("Rig.dst"));
    EXPECT_EQ(form.TxtDataFile->text(), QStringLiteral("Rig.txt"));
    EXPECT_EQ(form.MaskEdCycles->text(), QStringLiteral("120"));
    EXPECT_EQ(form.txtLapsedHours->text(), QStringLiteral("10.0000"));
    EXPECT_EQ(form.MaskEdThermCycles->text(), QStringLiteral("60.0"));
    EXPECT_EQ(form.MaskEdMechCycles->text(), QStringLiteral("0"));
    EXPECT_EQ(form.txtDelCycle->text(), QStringLiteral("120"));
    EXPECT_EQ(form.UpDownCycle->Max(), 120);
    // Temperature mode: the temperature cycles on light yellow, the mechanical ones greyed.
    EXPECT_TRUE(form.MaskEdThermCycles->isEnabled());
    EXPECT_EQ(commonui::BackColor(form.MaskEdThermCycles), 0xC0FFFFu);
    EXPECT_FALSE(form.MaskEdMechCycles->isEnabled());
    EXPECT_EQ(commonui::BackColor(form.MaskEdMechCycles), 0xE0E0E0u);
    EXPECT_TRUE(form.txtLapsedHours->isReadOnly());
    EXPECT_EQ(commonui::BackColor(form.txtLapsedHours), 0xE0E0E0u);
    // Both delete options offered, off, with their fields disabled.
    EXPECT_TRUE(form.ChkDeleteAfterCycleNum->isEnabled());
    EXPECT_FALSE(form.ChkDeleteAfterCycleNum->isChecked());
    EXPECT_FALSE(form.txtDelCycle->isEnabled());
    EXPECT_FALSE(form.SSDBGrid1->isEnabled());
    form.ChkDelChanPairs->setChecked(true);
    EXPECT_TRUE(form.SSDBGrid1->isEnabled());
    EXPECT_TRUE(form.Lbl7->isEnabled());
    // The hours follow the data cycles typed.
    form.MaskEdCycles->setText(QStringLiteral("100"));
    EXPECT_EQ(form.txtLapsedHours->text(), QStringLiteral("8.3333"));
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(EditWindow, ReducingTheCyclesAsksAndRewritesTheFiles)
{
    open(QStringLiteral("Rig"));
    form.MaskEdCycles->setText(QStringLiteral("100"));
    form.MaskEdThermCycles->setText(QStringLiteral("50"));
    messages.answer(MsgResult::Yes);
    form.cmdBtnOK->click();
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().first().startsWith(QStringLiteral("Reducing the Elapsed Data Cycles")));
    EXPECT_FALSE(form.isVisible());
    expectSameFile(file(QStringLiteral("Rig.dst")), golden(QStringLiteral("Rig_after100.dst")));
    expectSameFile(file(QStringLiteral("Rig.txt")), golden(QStringLiteral("Rig_after100.txt")));
    expectSameFile(file(QStringLiteral("Rig.log")), golden(QStringLiteral("Rig_after100.log")));
}

TEST_F(EditWindow, NoToTheQuestionChangesNothing)
{
    open(QStringLiteral("Rig"));
    const QList<QByteArray> before = files(QStringLiteral("Rig"));
    form.MaskEdCycles->setText(QStringLiteral("100"));
    messages.answer(MsgResult::No);
    form.cmdBtnOK->click();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(files(QStringLiteral("Rig")), before);
}

TEST_F(EditWindow, ABadPairIsRefusedWithItsRowSelected)
{
    open(QStringLiteral("Rig"));
    const QList<QByteArray> before = files(QStringLiteral("Rig"));
    form.ChkDelChanPairs->setChecked(true);
    setCell(0, 0, QStringLiteral("5"));
    setCell(0, 1, QStringLiteral("5"));
    setCell(1, 0, QStringLiteral("20"));
    setCell(1, 1, QStringLiteral("10"));
    form.cmdBtnOK->click();
    EXPECT_EQ(messages.texts(),
        QStringList { QStringLiteral("Error in the specified channel pairs:\rSecond channel number cannot be less than first channel number.") });
    EXPECT_EQ(messages.boxes().first().icon, services::MsgIcon::Exclamation);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.SSDBGrid1->currentRow(), 1);
    EXPECT_EQ(files(QStringLiteral("Rig")), before);
}

TEST_F(EditWindow, GridCellsTakeOnlyChannelNumbers)
{
    open(QStringLiteral("Rig"));
    form.ChkDelChanPairs->setChecked(true);
    // A value above the channel count loses the character that made it so.
    setCell(0, 0, QStringLiteral("645"));
    EXPECT_EQ(form.SSDBGrid1->item(0, 0)->text(), QStringLiteral("64"));
    // A pair typed in the free row opens the next one.
    EXPECT_EQ(form.SSDBGrid1->rowCount(), 2);
    form.SSDBGrid1->setItem(0, 1, new QTableWidgetItem);
    form.SSDBGrid1->editItem(form.SSDBGrid1->item(0, 1));
    auto *editor = form.SSDBGrid1->findChild<QLineEdit *>(QStringLiteral("SSDBGrid1_Editor"));
    ASSERT_NE(editor, nullptr);
    typeInto(editor, QStringLiteral("1a-2.x"));
    EXPECT_EQ(editor->text(), QStringLiteral("12."));
    editor->clear();
    typeInto(editor, QStringLiteral("645"));
    EXPECT_EQ(editor->text(), QStringLiteral("64"));
}

TEST_F(EditWindow, WithTheTallyLogMissingTheCountersCanStillBeChanged)
{
    loadTest(QStringLiteral("Rig"));
    QFile::remove(dir.path(QStringLiteral("Rig.log")));
    form.show();
    QCoreApplication::processEvents();
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_EQ(messages.texts().first(),
        QStringLiteral("One of the following data files could not be found:\r") + dir.path(QStringLiteral("Rig.txt"))
            + QLatin1Char('\r') + dir.path(QStringLiteral("Rig.log"))
            + QStringLiteral("\rThe Delete Data function has been disabled."));
    EXPECT_FALSE(form.ChkDeleteAfterCycleNum->isEnabled());
    EXPECT_FALSE(form.ChkDelChanPairs->isEnabled());
    form.MaskEdCycles->setText(QStringLiteral("130"));
    form.cmdBtnOK->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(modIniFiles::GetKeyValue(dir.path(QStringLiteral("Rig.dst")), QStringLiteral("Cycle Info"),
                  QStringLiteral("ElapsedDataCycles")),
        QStringLiteral("130"));
    EXPECT_EQ(file(QStringLiteral("Rig.txt")), golden(QStringLiteral("Rig.txt")));
}

TEST_F(EditWindow, AFileHeldByAnotherProgramLeavesEveryFileAndTheDialogOpen)
{
    open(QStringLiteral("Wide"));
    const QList<QByteArray> before = files(QStringLiteral("Wide"));
    FileHandle holder;
    ASSERT_TRUE(holder.open(FileHandle::Mode::Append, dir.path(QStringLiteral("Wide.txt"))));
    form.ChkDelChanPairs->setChecked(true);
    setCell(0, 0, QStringLiteral("1000"));
    setCell(0, 1, QStringLiteral("1024"));
    messages.answer(MsgResult::Yes);
    form.cmdBtnOK->click();
    holder.close();
    ASSERT_EQ(messages.texts().size(), 2);
    EXPECT_TRUE(messages.texts()[1].contains(QStringLiteral("The file may be in use by another program.")));
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.StatusBar->currentMessage(), QStringLiteral("The test data have not been changed."));
    EXPECT_EQ(files(QStringLiteral("Wide")), before);
}

// --- Data storage ---------------------------------------------------------------------------

class StorageWindow : public EditFixture
{
protected:
    void SetUp() override
    {
        EditFixture::SetUp();
        for (int16_t i = 0; i < 4; ++i)
            modIO::SetRemoteStore(i, QString());
    }
    void TearDown() override
    {
        for (int16_t i = 0; i < 4; ++i)
            modIO::SetRemoteStore(i, QString());
        EditFixture::TearDown();
    }
    QString iniStore(int n) const
    {
        return modIniFiles::GetKeyValue(modMain::gsSettingsDir + QStringLiteral("Cyclomon.ini"),
            QStringLiteral("General"), QStringLiteral("Remote Store%1").arg(n));
    }
    testing_support::FakeOperatorUi ui;
    testing_support::DialogRecorder dialogs;
    frmDataStorageOptions form;
};

TEST_F(StorageWindow, SetRowsAreEnabledAndTheFirstFreeRowCanBeBrowsed)
{
    modIO::SetRemoteStore(0, QStringLiteral("/mnt/a/"));
    modIO::SetRemoteStore(1, QStringLiteral("/mnt/b/"));
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Cyclomon - Data File Storage Options"));
    const bool enabled[4] = { true, true, false, false };
    const bool browse[4] = { true, true, true, false };
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(form.TxtDataDir[i]->isEnabled(), enabled[i]) << i;
        EXPECT_EQ(form.LabelDir[i]->isEnabled(), enabled[i]) << i;
        EXPECT_EQ(form.BtnClear[i]->isEnabled(), enabled[i]) << i;
        EXPECT_EQ(form.cmdDataDir[i]->isEnabled(), browse[i]) << i;
    }
    EXPECT_EQ(form.TxtDataDir[1]->text(), QStringLiteral("/mnt/b/"));
    EXPECT_EQ(form.LabelDir[3]->text(), QStringLiteral("Remote Data Store #4:"));
    for (QPushButton *b : { form.BtnOK, form.BtnCancel, form.btnHelp })
        EXPECT_FALSE(b->isDefault());
}

TEST_F(StorageWindow, ClearingARowGreysItAndTheNextRowsBrowseButton)
{
    modIO::SetRemoteStore(0, QStringLiteral("/mnt/a/"));
    modIO::SetRemoteStore(1, QStringLiteral("/mnt/b/"));
    modIO::SetRemoteStore(2, QStringLiteral("/mnt/c/"));
    form.show();
    form.BtnClear[1]->click();
    EXPECT_FALSE(form.TxtDataDir[1]->isEnabled());
    EXPECT_TRUE(form.TxtDataDir[1]->text().isEmpty());
    EXPECT_TRUE(form.cmdDataDir[1]->isEnabled());
    EXPECT_FALSE(form.cmdDataDir[2]->isEnabled());
    EXPECT_TRUE(form.TxtDataDir[2]->isEnabled());
    EXPECT_TRUE(form.BtnClear[2]->isEnabled());
    form.BtnOK->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(modIO::GetRemoteStore(1), QString());
    EXPECT_EQ(iniStore(2), QString());
    EXPECT_EQ(iniStore(3), QStringLiteral("/mnt/c/"));
}

TEST_F(StorageWindow, AStoreIsSavedWithItsFinalSeparator)
{
    form.show();
    dialogs.chooseFolder(QStringLiteral("/media/backup"));
    form.cmdDataDir[0]->click();
    EXPECT_EQ(dialogs.browses().first(),
        (QStringList { QStringLiteral("Select Default Data Directory"), QString() }));
    EXPECT_EQ(form.TxtDataDir[0]->text(), QStringLiteral("/media/backup/"));
    EXPECT_TRUE(form.cmdDataDir[1]->isEnabled());
    form.TxtDataDir[1]->setEnabled(true);
    form.TxtDataDir[1]->setText(QStringLiteral("/srv/share"));
    form.BtnOK->click();
    EXPECT_EQ(modIO::GetRemoteStore(0), QStringLiteral("/media/backup/"));
    EXPECT_EQ(modIO::GetRemoteStore(1), QStringLiteral("/srv/share/"));
    EXPECT_EQ(iniStore(2), QStringLiteral("/srv/share/"));
}

TEST_F(StorageWindow, ARelativeStoreIsRefusedBeforeTheWindowHides)
{
    modIO::SetRemoteStore(0, QStringLiteral("/mnt/a/"));
    form.show();
    form.TxtDataDir[0]->setText(QStringLiteral("backup/here"));
    form.BtnOK->click();
    EXPECT_EQ(messages.texts(),
        QStringList { QStringLiteral("Remote Data Store #1 must be a complete path, beginning with \"/\".") });
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(modIO::GetRemoteStore(0), QStringLiteral("/mnt/a/"));
    EXPECT_FALSE(QFile::exists(modMain::gsSettingsDir + QStringLiteral("Cyclomon.ini")));
}

// --- Data copy ------------------------------------------------------------------------------

class CopyWindow : public EditFixture
{
protected:
    void SetUp() override
    {
        EditFixture::SetUp();
        loadTest(QStringLiteral("Rig"));
        QDir().mkpath(target());
        modTest::msCopyDestination.clear();
        modMain::gsDefaultDataDir = dir.path(QStringLiteral("Data/"));
    }
    void TearDown() override
    {
        modTest::StartStopTimer(false);
        modTest::miCopyRequest = 0;
        modTest::msCopyDestination.clear();
        EditFixture::TearDown();
    }
    QString target() const { return dir.path(QStringLiteral("copies")); }
    testing_support::FakeOperatorUi ui;
    testing_support::DialogRecorder dialogs;
    frmCopy form;
};

TEST_F(CopyWindow, CopiesAtOnceIntoAFolderTypedWithItsSeparator)
{
    form.show();
    EXPECT_EQ(form.TxtDir->text(), dir.path(QStringLiteral("Data/")));
    EXPECT_TRUE(form.cmdBtnOK->isDefault());
    form.TxtDir->setText(target() + QLatin1Char('/'));
    form.cmdBtnOK->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(modTest::GetCopyDestination(), target());
    EXPECT_EQ(QFile(target() + QStringLiteral("/Rig.txt")).size(), QFile(modMain::gsHistoryFile).size());
    EXPECT_TRUE(QFile::exists(target() + QStringLiteral("/Rig.log")));
    // The next opening proposes the same folder.
    form.show();
    EXPECT_EQ(form.TxtDir->text(), target());
}

TEST_F(CopyWindow, DuringATestTheCopyWaitsForTheEndOfTheCycle)
{
    modTest::StartStopTimer(true);
    form.show();
    form.TxtDir->setText(target());
    form.cmdBtnOK->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(ui.status, QStringLiteral("Data files will be copied at the end of this cycle."));
    EXPECT_FALSE(QFile::exists(target() + QStringLiteral("/Rig.txt")));
    EXPECT_EQ(modTest::miCopyRequest, 2);
}

TEST_F(CopyWindow, AFolderThatDoesNotExistOrIsTheTestFolderIsRefused)
{
    form.show();
    form.TxtDir->setText(dir.path(QStringLiteral("nowhere")));
    form.cmdBtnOK->click();
    EXPECT_EQ(messages.texts(), QStringList { QStringLiteral("The specified directory does not exist.") });
    EXPECT_TRUE(form.isVisible());
    messages.clear();
    form.TxtDir->setText(QString());
    form.cmdBtnOK->click();
    EXPECT_EQ(messages.texts(), QStringList { QStringLiteral("The specified directory does not exist.") });
    messages.clear();
    form.TxtDir->setText(modMain::gsTestDir + QLatin1Char('/'));
    form.cmdBtnOK->click();
    EXPECT_EQ(messages.texts(),
        QStringList { QStringLiteral("The data files cannot be copied into the test folder itself.\rChoose another folder.") });
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(file(QStringLiteral("Rig.txt")), golden(QStringLiteral("Rig.txt")));
}

TEST_F(CopyWindow, BrowsingReplacesTheFolder)
{
    form.show();
    dialogs.chooseFolder(target());
    form.btnDir->click();
    EXPECT_EQ(dialogs.browses().first().first(), QStringLiteral("Select Directory"));
    EXPECT_EQ(form.TxtDir->text(), target());
    form.btnDir->click(); // cancelled
    EXPECT_EQ(form.TxtDir->text(), target());
}

} // namespace
