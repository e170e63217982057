#pragma once

// The test-creation windows on the offscreen platform: a data root of its own with its default
// data folder and template folder, the default setup, and a message recorder. Modal dialogs are
// driven from a timer that answers the active modal window.

#include "SetupForms.h"
#include "frmSetup.h"

#include "modIO.h"
#include "modMain.h"
#include "testing/FakeOperatorUi.h"

#include "common/TempDir.h"
#include "testing/Recorders.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTimer>

#include <functional>

class SetupFixture : public ::testing::Test
{
protected:
    SetupFixture()
    {
        qputenv("CYCLOMON_APP_DIR", CYCLOMON_BIN_DIR);
        modMain::InitProgramFolders();
        modMain::InitDefaultSetup();
        modMain::gsDefaultDataDir = dir.path(QStringLiteral("Data/"));
        QDir().mkpath(modMain::gsSystemDataDir + QStringLiteral("SetupDef"));
        QDir().mkpath(modMain::gsDefaultDataDir);
        modMain::gTestSetup = modMain::gDefaultSetup;
        modMain::gCycleInfo = modMain::gDefaultCycleInfo;
        modMain::gsSetupFile.clear();
        modMain::gsTestDir.clear();
        modMain::gbUSBLinkMode = false;
        modIO::giComPorts = { 1, 3, 5 };
        modIO::gbComPortsFound = true;
        // The dialogs alone, without the main window's calls (put back afterwards for the
        // tests that run after this one in the same program).
        setupforms::MainWindow() = {};
    }
    ~SetupFixture() override
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            w->hide();
        setupforms::MainWindow() = mainWindowCalls;
        qunsetenv("CYCLOMON_APP_DIR");
    }

    // Runs the action when the program next waits in a modal window, with that window.
    static void whenModal(std::function<void(QWidget *)> action, int attempt = 0)
    {
        QTimer::singleShot(10, [action, attempt] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal && attempt < 200) {
                whenModal(action, attempt + 1);
                return;
            }
            action(modal);
        });
    }

    // Makes a test of that name in the default data folder, as the new-test dialog does.
    void newTest(const QString &name)
    {
        ASSERT_TRUE(modIO::okCreateNewTest(name));
        modMain::gTestSetup = modMain::gDefaultSetup;
        modMain::gTestSetup.TestName = name;
    }
    // Writes the record as the test's setup file and opens the dialog on it.
    frmSetup &openSaved(const tSetup &record)
    {
        newTest(record.TestName.isEmpty() ? QStringLiteral("Saved") : record.TestName);
        const QString name = modMain::gTestSetup.TestName;
        modMain::gTestSetup = record;
        modMain::gTestSetup.TestName = name;
        EXPECT_TRUE(modIO::okReadWriteSetupFile(false, true, QString()));
        modMain::gTestSetup = modMain::gDefaultSetup;
        modMain::gTestSetup.TestName = name;
        frmSetup &setup = setupforms::Setup();
        setup.show();
        return setup;
    }

    const setupforms::MainWindowCalls mainWindowCalls = setupforms::MainWindow();
    TempDir dir;
    testing_support::MessageRecorder messages;
    testing_support::SoundRecorder sounds;
    testing_support::HelpRecorder help;
    testing_support::FakeOperatorUi ui;
};
