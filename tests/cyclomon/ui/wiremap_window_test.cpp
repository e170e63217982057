// The wiremap choice as the engine's test start asks for it.

#include "SetupFixture.h"
#include "frmWireMap.h"

#include "OperatorUi.h"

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
