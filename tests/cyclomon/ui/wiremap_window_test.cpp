// The wiremap choice as the engine's test start asks for it.

#include "SetupFixture.h"
#include "Screenshot.h"
#include "frmWireMap.h"

#include "OperatorUi.h"

#include "modIO_Offsets.h"
#include "modUI_Engine.h"
#include "VbArray.h"

#include <QComboBox>
#include <QPushButton>

TEST_F(SetupFixture, WireMapChoiceListsTheTestFolderAndRefusesOtherPlaces)
{
    newTest(QStringLiteral("Mapped"));
    const QString folder = modMain::gsTestDir;
    for (const char *name : { "b.map", "a.map" })
        dir.write(QStringLiteral("Data/Mapped/") + QLatin1String(name), "1 2\r\n");
    dir.write(QStringLiteral("outside.map"), "1 2\r\n");
    OperatorUi windows; // the engine's calls answered by the windows
    EXPECT_TRUE(windows.wireMapCheckForFiles());
    frmWireMap &w = setupforms::WireMap();
    ASSERT_EQ(w.cmbBoxWireFile->count(), 3);
    EXPECT_EQ(w.cmbBoxWireFile->itemText(0), QStringLiteral("a.map"));
    EXPECT_EQ(w.cmbBoxWireFile->itemText(2), QStringLiteral("Don't use wiremap"));
    EXPECT_EQ(w.Choice(), QStringLiteral("b.map"));

    whenModal([this, &w](QWidget *) {
        w.cmbBoxWireFile->setEditText(QStringLiteral("../../outside.map"));
        w.cmdBtnOK->click();
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(messages.texts().value(0), QStringLiteral("The specified wiremap file does not exist."));
        w.cmbBoxWireFile->setCurrentIndex(0);
        w.cmdBtnOK->click();
    });
    EXPECT_EQ(windows.showWireMap(), QStringLiteral("a.map"));

    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    EXPECT_FALSE(windows.wireMapCheckForFiles());
    EXPECT_EQ(w.Choice(), QStringLiteral("Don't use wiremap"));
}

TEST_F(SetupFixture, WireMapChoiceTakesAnyFileOfTheTestFolderAndTheReaderJudgesIt)
{
    newTest(QStringLiteral("Named"));
    dir.write(QStringLiteral("Data/Named/a.map"), "1 2\r\n");
    dir.write(QStringLiteral("Data/Named/notes.txt"), "not a wiremap\r\n");
    OperatorUi windows;
    modUI::SetOperatorUi(&windows);
    frmWireMap &w = setupforms::WireMap();
    QString afterOk;
    whenModal([&](QWidget *) {
        w.cmbBoxWireFile->setEditText(QStringLiteral("notes.txt"));
        Screenshot(w, QStringLiteral("wiremap_other_name"));
        w.cmdBtnOK->click();
        afterOk = messages.texts().join('|');
        if (w.isVisible())
            w.hide();
    });
    modMain::gTestSetup.WireMapPath.clear();
    bool active = true;
    VbArray<int16_t> map(1, 32);
    int16_t failed = 0;
    modIO::ReadWireMap(active, map, failed);
    modUI::SetOperatorUi(&ui);
    // Accepted by the window, then refused by the reader with its own message.
    EXPECT_EQ(afterOk, QString());
    EXPECT_EQ(modMain::gTestSetup.WireMapPath, QStringLiteral("notes.txt"));
    EXPECT_FALSE(active);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(messages.texts(),
        QStringList { QStringLiteral("An error was detected in the Wiremap file notes.txt.\r"
                                     "A channel was specified outside the allowable range for "
                                     "this test (1 to 32).") });
}
