#pragma once

// A test folder for the result views: a data root of its own, the recorders in place of the
// dialogs and message boxes, and a loaded test's paths and setup.

#include "ResultViews.h"
#include "modMain.h"
#include "modTest_State.h"

#include "TempDir.h"
#include "testing/Recorders.h"

#include <QApplication>
#include <QDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

class ViewsFixture : public ::testing::Test
{
protected:
    ViewsFixture()
    {
        using namespace modMain;
        InitProgramFolders();
        modViews::InstallCyclomonGraphTitles();
        gTestSetup = tSetup {};
        gTestSetup.TestName = name;
        gTestSetup.NumChannels = 32;
        gTestSetup.IPCType = 1;
        gTestSetup.UseTempMod = 1;
        giCycleKind = 1;
        QDir().mkpath(testDir());
        gsTestDir = testDir();
        gsHistoryFile = testFile(QStringLiteral(".txt"));
        gsSetupFile = testFile(QStringLiteral(".dst"));
        glngIPCEvents.Erase();
        gsCurrentCycleText = QStringLiteral(" 12.333");
        modTest::msngTempHistory.Erase();
        modTest::msngEventTempPlus.Erase();
        modTest::msngEventTempMinus.Erase();
    }
    ~ViewsFixture() override
    {
        modViews::UnloadViews();
        modMain::gsTestDir.clear();
        modMain::gsHistoryFile.clear();
        modMain::gsSetupFile.clear();
    }

    QString testDir() const { return dir.path(QStringLiteral("Data/") + name); }
    QString testFile(const QString &suffix) const { return testDir() + QLatin1Char('/') + name + suffix; }

    // A history of that many samples, one a minute, from a sine between -40 and 125 ºC.
    static VbArray<float> sineHistory(int samples, float interval = 60.0f)
    {
        VbArray<float> h;
        h.ReDim(0, 600);
        h(0) = interval;
        for (int i = 1; i <= samples; ++i)
            h(i) = 42.5f + 82.5f * float(std::sin(i / 8.0));
        return h;
    }
public:
    static VbArray<float> list(std::initializer_list<float> values)
    {
        VbArray<float> a;
        a.ReDim(1, int(values.size()));
        int i = 1;
        for (float v : values)
            a(i++) = v;
        return a;
    }

protected:

    // Answers the next modal dialog once it is up.
    static void whenModal(std::function<void(QWidget *)> answer, int triesLeft = 200)
    {
        QTimer::singleShot(10, [answer, triesLeft] {
            if (QWidget *w = QApplication::activeModalWidget(); w && w->isVisible())
                answer(w);
            else if (triesLeft > 0)
                whenModal(answer, triesLeft - 1);
        });
    }

    TempDir dir;
    QString name = QStringLiteral("Board7");
    testing_support::MessageRecorder messages;
    testing_support::DialogRecorder dialogs;
    testing_support::HelpRecorder help;
    testing_support::SoundRecorder sounds;
};
