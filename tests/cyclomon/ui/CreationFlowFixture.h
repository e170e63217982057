#pragma once

// The main window with the test-creation windows over a temporary data root: a default data
// folder and template folder, three COM ports found at start-up, and helpers that drive New,
// the setup dialog and Save As the way an operator does, through the Test menu. The engine runs
// on the virtual clock.

#include "MainWindowFixture.h"

#include "frmNewTemplate.h"
#include "frmNewTestSelection.h"
#include "frmSaveAs.h"
#include "frmSetup.h"

#include "modIO.h"
#include "modOps.h"
#include "modTest.h"
#include "testing/EngineRun.h"

#include "clock/Clock.h"
#include "common/Pty.h"
#include "vb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>

class CreationFlowFixture : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        qputenv("CYCLOMON_APP_DIR", CYCLOMON_BIN_DIR);
        MainWindowFixture::SetUp();
        using namespace modMain;
        InitDefaultSetup();
        gTestSetup = gDefaultSetup;
        gCycleInfo = gDefaultCycleInfo;
        gsDefaultDataDir = dir.path(QStringLiteral("Data/"));
        QDir().mkpath(gsSystemDataDir + QStringLiteral("SetupDef"));
        QDir().mkpath(gsDefaultDataDir);
        gbUSBLinkMode = false;
        modIO::giComPorts = { 1, 3, 5 };
        modIO::gbComPortsFound = true;
        modOps::Randomize(6);
    }
    void TearDown() override
    {
        modTest::StartStopTimer(false);
        platform::setClock(nullptr);
        MainWindowFixture::TearDown();
        qunsetenv("CYCLOMON_APP_DIR");
    }

    QString dataDir(const QString &name = QString()) const
    {
        return modMain::gsDefaultDataDir + name;
    }
    QString setupFileOf(const QString &test) const
    {
        return dataDir(test) + QLatin1Char('/') + test + QStringLiteral(".dst");
    }
    static QByteArray readFile(const QString &path)
    {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
        f.write(bytes);
    }

    // Runs the answer once a modal window of that class is up.
    template <class T>
    static void whenShown(std::function<void(T &)> answer, int attempts = 400)
    {
        QTimer::singleShot(5, [answer, attempts] {
            auto *modal = qobject_cast<T *>(QApplication::activeModalWidget());
            if (!modal && attempts > 0) {
                whenShown<T>(answer, attempts - 1);
                return;
            }
            ASSERT_NE(modal, nullptr) << "no " << T::staticMetaObject.className() << " came up";
            answer(*modal);
        });
    }

    // Test > New: the name, the template when one is given, and the setup dialog answered by
    // `setup`; `filled` sees the dialog before its OK. Returns when the new-test dialog has closed.
    void newFromMenu(const QString &name, const QString &templateName,
        std::function<void(frmSetup &)> setup,
        std::function<void(frmNewTestSelection &)> filled = {})
    {
        whenShown<frmNewTestSelection>([name, templateName, setup, filled](frmNewTestSelection &d) {
            d.TxtTestName->setText(name);
            if (!templateName.isEmpty()) {
                d.CheckTemplate->setChecked(true);
                d.ComboTemplateSave->setCurrentIndex(d.ComboTemplateSave->findText(templateName));
            }
            if (filled)
                filled(d);
            whenShown<frmSetup>(setup);
            d.cmdBtnOK->click();
        });
        child<QAction>(QStringLiteral("mnuTestNew"))->trigger();
    }

    // A demo test without module: the first Accept is refused for the missing port but copies
    // demo mode, so that Find searches nothing; the second passes.
    static void acceptAsDemo(frmSetup &d)
    {
        d.chkDemoMode->setChecked(true);
        d.CheckTempModule->setChecked(false);
        d.cmdBtnAcceptSetup->click();
        d.CmdBtnFindED->click();
        d.cmdBtnAcceptSetup->click();
    }

    // Test > Save As with the name and the copy mode, answered by `more` after OK (the dialog
    // may still be open then); `filled` sees the dialog before its OK.
    void saveAsFromMenu(const QString &name, bool allFiles,
        std::function<void(frmSaveAs &)> more = {}, std::function<void(frmSaveAs &)> filled = {})
    {
        whenShown<frmSaveAs>([name, allFiles, more, filled](frmSaveAs &d) {
            EXPECT_EQ(d.TxtNewTestName->text(), QStringLiteral("NewTest"));
            EXPECT_TRUE(d.btnCopySetupOnly->isChecked());
            d.TxtNewTestName->setText(name);
            (allFiles ? d.btnCopyAll : d.btnCopySetupOnly)->setChecked(true);
            if (filled)
                filled(d);
            d.cmdBtnOK->click();
            if (more)
                more(d);
            else if (d.isVisible())
                d.cmdBtnCancel->click();
        });
        child<QAction>(QStringLiteral("mnuTestSaveAs"))->trigger();
    }

    QStringList recentTests() const
    {
        QStringList list;
        for (const QString &path : modMain::gsLastTest)
            if (!path.isEmpty())
                list.append(path);
        return list;
    }

    platform::VirtualClock clock { vb::DateSerial(2024, 3, 9) + vb::TimeSerial(10, 0, 0) };
    testing_support::EngineRun run { clock };
    // A search lists the ports of this map, never the machine's own.
    const OnePortMap ports { dir.path() };
};
