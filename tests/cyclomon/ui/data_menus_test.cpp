// The main window's three commands on the test's data files open their dialogs modally.

#include "MainWindowFixture.h"

#include "modIO.h"

#include <QFile>

namespace {

class DataMenus : public MainWindowFixture
{
protected:
    // Triggers the command and names the modal dialog that comes up, which is then cancelled.
    QString modalOf(const QString &action)
    {
        QString shown;
        whenModal([&shown](QWidget *modal) {
            shown = modal->objectName();
            QMetaObject::invokeMethod(modal, "reject", Qt::QueuedConnection);
        });
        child(action)->trigger();
        return shown;
    }
};

TEST_F(DataMenus, EachCommandOpensItsDialog)
{
    window->EnableDisableItems(1);
    EXPECT_EQ(modalOf(QStringLiteral("mnuUtilsSetDataStore")), QStringLiteral("frmDataStorageOptions"));
    EXPECT_EQ(modalOf(QStringLiteral("mnuUtilsCopyDataFiles")), QStringLiteral("frmCopy"));

    const QString setup = dir.path(QStringLiteral("Board.dst"));
    QFile f(setup);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[General]\r\nCyclePeriod=300\r\nPollPeriod=3\r\nNumChannels=32\r\n[Cycle Info]\r\nElapsedDataCycles=4\r\n");
    f.close();
    modMain::gsSetupFile = setup;
    EXPECT_EQ(modalOf(QStringLiteral("mnuEditModfile")), QStringLiteral("frmEditFile"));
    EXPECT_EQ(modMain::gsHistoryFile, dir.path(QStringLiteral("Board.txt")));
}

TEST_F(DataMenus, EditTestDataOfASetupFileThatWentIsRefused)
{
    window->EnableDisableItems(1);
    modMain::gsSetupFile = dir.path(QStringLiteral("Gone.dst"));
    child(QStringLiteral("mnuEditModfile"))->trigger();
    EXPECT_EQ(messages.texts(),
        QStringList { QStringLiteral("The setup file ") + dir.path(QStringLiteral("Gone.dst"))
                      + QStringLiteral(" could not be found.") });
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

} // namespace
