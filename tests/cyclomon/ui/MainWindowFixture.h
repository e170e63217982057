#pragma once

// The main window loaded over a temporary data root, with the windows' answers to the engine
// installed and a recorder for the message boxes. Each test starts from default globals.

#include "Form.h"
#include "OperatorUi.h"
#include "frmSchmoo.h"
#include "modUI.h"

#include "common/TempDir.h"
#include "modMain.h"
#include "testing/Recorders.h"

#include <QAction>
#include <QKeyEvent>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

class MainWindowFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        using namespace modMain;
        InitProgramFolders();
        gTestSetup = tSetup {};
        gCycleInfo = tCycleInfo {};
        gsSetupFile.clear();
        gsTestDir.clear();
        gsLastTest = {};
        giMainTop = 0;
        giMainLeft = 0;
        gbCommError = false;
        gbAnyChannelFailed = false;
        modUI::InstallOperatorUi();
        window = &Form<frmSchmoo>::get();
        window->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        modUI::UnloadAll();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        modUI::SetOperatorUi(nullptr);
    }

    template <class T = QAction> T *child(const QString &name) const
    {
        T *found = window->findChild<T *>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    QString status() const { return window->StatusBarPanel[0]->text(); }

    // Runs the answer once the next modal dialog is up (design: modal dialogs are driven from a
    // single-shot timer that answers the active modal widget).
    static void whenModal(std::function<void(QWidget *)> answer, int attempts = 400)
    {
        QTimer::singleShot(5, [answer, attempts] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal && attempts > 0) {
                whenModal(answer, attempts - 1);
                return;
            }
            ASSERT_NE(modal, nullptr) << "no modal dialog came up";
            answer(modal);
        });
    }

    TempDir dir;
    testing_support::MessageRecorder messages;
    testing_support::SoundRecorder sounds;
    frmSchmoo *window = nullptr;
};
