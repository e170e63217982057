// The shell: loading behind the splash, unloading, file lists, spin stepping and recent tests.
#include "MainWindowFixture.h"

#include "frmGraphPlot.h"
#include "frmPeripherals.h"
#include "ResultViews.h"
#include "modTest.h"

#include "VbError.h"
#include "clock/Clock.h"
#include "ui/DebugWindowService.h"
#include "ui/WidgetServices.h"
#include "ui/frmDebug.h"
#include "updown/widgets/UpDown.h"

#include <QComboBox>
#include <QDir>

namespace {

class ShellTest : public MainWindowFixture
{
};

} // namespace

TEST_F(ShellTest, SplashStaysThreeSecondsAndLongerWhenLoadingTakesLonger)
{
    platform::VirtualClock clock(46000.0);
    platform::setClock(&clock);
    const double start = clock.secondsSinceMidnight();
    modUI::ShowSplashScreen();
    EXPECT_NEAR(clock.secondsSinceMidnight() - start, 3.0, 0.01);

    modUI::SetStartupLoader(QStringLiteral("frmGraphPlot"), [&clock] { clock.advance(5.0); });
    const double second = clock.secondsSinceMidnight();
    modUI::ShowSplashScreen();
    modUI::SetStartupLoader(QStringLiteral("frmGraphPlot"), [] { modViews::GraphWindow(); });
    EXPECT_NEAR(clock.secondsSinceMidnight() - second, 5.0, 0.01);
    platform::setClock(nullptr);
}

TEST_F(ShellTest, AFailingLoadIsReportedOnceAndTheOthersLoad)
{
    modUI::SetStartupLoader(QStringLiteral("frmSetup"), [] { vb::Raise(7); });
    modUI::LoadAll();
    modUI::SetStartupLoader(QStringLiteral("frmSetup"), nullptr);
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_EQ(messages.texts()[0],
        QStringLiteral("Error in modUI.LoadAll - Error #7  Out of memory\rfrmSetup failed to load."));
    EXPECT_EQ(messages.boxes()[0].icon, services::MsgIcon::Critical);
    EXPECT_TRUE(Form<frmSchmoo>::isLoaded());
}

TEST_F(ShellTest, WindowsNotInThisBuildAreNamedInTableOrder)
{
    const QStringList missing = modUI::FormsNotInBuild();
    EXPECT_EQ(modUI::StartupForms().size(), 14);
    EXPECT_EQ(modUI::StartupForms().last().name, QStringLiteral("frmGraphPlot"));
    for (const QString &loaded : { QStringLiteral("frmDebug"), QStringLiteral("frmMateCycle"),
             QStringLiteral("frmPeripherals"), QStringLiteral("frmSchmoo"),
             QStringLiteral("frmTerminationCycle"), QStringLiteral("frmTermMessage"),
             QStringLiteral("frmEditFile"), QStringLiteral("frmTestTemp"),
             QStringLiteral("frmSetThreshold"), QStringLiteral("frmGraphPlot") })
        EXPECT_FALSE(missing.contains(loaded)) << loaded.toStdString();
}

// The engine's temperature plot request reaches the graph window through the installed
// operator interface; unloading closes the window again.
TEST_F(ShellTest, TemperaturePlotRequestShowsTheGraphWindow)
{
    QByteArray history = "60\r\n";
    for (int i = 0; i < 12; ++i)
        history += "25.5\r\n";
    dir.write(QStringLiteral("TempHist.txt"), history);
    modMain::gsTempHistoryFile = dir.path(QStringLiteral("TempHist.txt"));
    modTest::ShowTempPlot();
    QApplication::processEvents();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().value(0).toStdString();
    ASSERT_TRUE(modUI::OperatorUi().isGraphVisible());
    EXPECT_EQ(modViews::GraphWindow().GraphKind(), 1);
    modUI::UnloadAll();
    EXPECT_FALSE(modUI::OperatorUi().isGraphVisible());
}

TEST_F(ShellTest, UnloadingKeepsOnlyAVisibleDebugWindow)
{
    commonui::InstallWidgetServices();
    services::setMessages(&messages);
    auto helpWindow = [] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("HelpWindow"))
                return w;
        return static_cast<QWidget *>(nullptr);
    };
    for (bool visible : { true, false }) {
        SCOPED_TRACE(visible);
        window = &Form<frmSchmoo>::get();
        frmDebug *debug = commonui::debugWindow()->load();
        debug->setVisible(visible);
        window->btnHelp->click();
        ASSERT_NE(helpWindow(), nullptr);
        EXPECT_TRUE(helpWindow()->isVisible());
        frmPeripherals::instance().tmrMainLoop.start();
        modUI::UnloadAll();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(Form<frmSchmoo>::isLoaded());
        EXPECT_FALSE(frmPeripherals::instance().tmrMainLoop.isActive());
        EXPECT_EQ(commonui::debugWindow()->window() != nullptr, visible);
        EXPECT_FALSE(helpWindow()->isVisible());
        if (frmDebug *left = commonui::debugWindow()->window())
            delete left;
    }
}

TEST_F(ShellTest, TemplateListShowsBaseNamesInNameOrderAndKeepsACapitalExtension)
{
    QDir().mkpath(modMain::gsSystemDataDir + QStringLiteral("SetupDef"));
    for (const char *name :
        { "Beta.SETUPDEF", "skip_me.setupdef", "Charlie.setupdef", "notes.txt", "alpha.setupdef" })
        dir.write(QStringLiteral("Data/SetupDef/") + QString::fromLatin1(name), "x");
    QComboBox list;
    list.setEditable(true);
    modUI::FillFileList(list, QStringLiteral("SetupDef/"), QStringLiteral(".setupdef"),
        QStringLiteral("Gamma"), QStringLiteral("skip"), true);
    QStringList items;
    for (int i = 0; i < list.count(); ++i)
        items.append(list.itemText(i));
    // Name order whatever the case: a plain sort would put "alpha" last.
    EXPECT_EQ(items,
        (QStringList { QStringLiteral("alpha"), QStringLiteral("Beta.SETUPDEF"),
            QStringLiteral("Charlie") }));
    EXPECT_EQ(list.currentIndex(), -1);
    EXPECT_EQ(list.currentText(), QStringLiteral("Gamma"));
    modUI::SelectListItem(QStringLiteral("alpha"), list);
    EXPECT_EQ(list.currentText(), QStringLiteral("alpha"));

    QComboBox dropDown;
    modUI::FillFileList(dropDown, QStringLiteral("SetupDef/"), QStringLiteral(".setupdef"),
        QStringLiteral("alpha"));
    EXPECT_EQ(dropDown.currentIndex(), -1);
}

TEST_F(ShellTest, ArrowKeysStepTheSpinControlAndWrapOnlyWhenItWraps)
{
    struct Case
    {
        int32_t value;
        bool wrap;
        int16_t key;
        int32_t after;
    };
    const Case cases[] = { { 5, false, 38, 6 }, { 5, false, 40, 4 }, { 10, true, 38, 1 },
        { 10, false, 38, 10 }, { 1, true, 40, 10 }, { 1, false, 40, 1 }, { 5, false, 37, 5 } };
    for (const Case &c : cases) {
        UpDown spin;
        spin.setMin(1);
        spin.setMax(10);
        spin.setWrap(c.wrap);
        spin.setValue(c.value);
        int16_t key = c.key;
        modUI::ScrollUpDownControl(spin, key);
        EXPECT_EQ(spin.Value(), c.after) << c.value << " key " << c.key << " wrap " << c.wrap;
    }
}

TEST_F(ShellTest, RecentTestsPutTheOpenedTestFirstAndDropTheOldest)
{
    const auto open = [this](const QString &name) {
        modMain::gsSetupFile = QStringLiteral("/data/") + name + QStringLiteral("/") + name
            + QStringLiteral(".dst");
        window->UpdateLastTestsLoaded();
    };
    EXPECT_FALSE(window->mnuTestSep3->isVisible());
    for (const char *name : { "T1", "T2", "T3", "T4", "T5" })
        open(QString::fromLatin1(name));
    EXPECT_TRUE(window->mnuTestSep3->isVisible());
    EXPECT_EQ(window->mnuTestPrevious[0]->text(), QStringLiteral("&0 T5.dst"));
    EXPECT_EQ(window->mnuTestPrevious[4]->text(), QStringLiteral("&4 T1.dst"));
    open(QStringLiteral("T3"));
    EXPECT_EQ(window->mnuTestPrevious[0]->text(), QStringLiteral("&0 T3.dst"));
    EXPECT_EQ(window->mnuTestPrevious[1]->text(), QStringLiteral("&1 T5.dst"));
    EXPECT_EQ(window->mnuTestPrevious[2]->text(), QStringLiteral("&2 T4.dst"));
    EXPECT_EQ(window->mnuTestPrevious[3]->text(), QStringLiteral("&3 T2.dst"));
    open(QStringLiteral("T6"));
    EXPECT_EQ(window->mnuTestPrevious[0]->text(), QStringLiteral("&0 T6.dst"));
    EXPECT_EQ(window->mnuTestPrevious[4]->text(), QStringLiteral("&4 T2.dst"));
    EXPECT_FALSE(modMain::gsLastTest.end()
        != std::find(modMain::gsLastTest.begin(), modMain::gsLastTest.end(),
            QStringLiteral("/data/T1/T1.dst")));
}

TEST_F(ShellTest, RecentTestsCompareExactlyAndTheFirstStaysPut)
{
    const auto open = [this](const QString &path) {
        modMain::gsSetupFile = path;
        window->UpdateLastTestsLoaded();
    };
    const auto captions = [this] {
        QStringList shown;
        for (QAction *item : window->mnuTestPrevious)
            if (item->isVisible())
                shown << item->text();
        return shown;
    };
    open(QStringLiteral("/data/A/A.dst"));
    open(QStringLiteral("/data/B/B.dst"));
    open(QStringLiteral("/data/B/B.dst"));
    EXPECT_EQ(captions(), QStringList({ "&0 B.dst", "&1 A.dst" }));
    // Another case is another path, and so is a doubled separator.
    open(QStringLiteral("/data/a/A.dst"));
    open(QStringLiteral("/data//B/B.dst"));
    EXPECT_EQ(captions(), QStringList({ "&0 B.dst", "&1 A.dst", "&2 B.dst", "&3 A.dst" }));
    EXPECT_EQ(modMain::gsLastTest[0], QStringLiteral("/data//B/B.dst"));
    EXPECT_EQ(modMain::gsLastTest[1], QStringLiteral("/data/a/A.dst"));
    EXPECT_EQ(modMain::gsLastTest[3], QStringLiteral("/data/A/A.dst"));
    EXPECT_TRUE(modMain::gsLastTest[4].isEmpty());
}

TEST_F(ShellTest, DebugKeyTogglesTheDebugMark)
{
    QKeyEvent altF10(QEvent::KeyRelease, Qt::Key_F10, Qt::AltModifier);
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : window;
    QApplication::sendEvent(target, &altF10);
    EXPECT_TRUE(window->lblDebug->isVisible());
    EXPECT_EQ(window->lblDebug->text(), QStringLiteral(" Debug mode"));
    QKeyEvent shiftAltF10(QEvent::KeyRelease, Qt::Key_F10, Qt::AltModifier | Qt::ShiftModifier);
    QApplication::sendEvent(target, &shiftAltF10);
    EXPECT_TRUE(window->lblDebug->isVisible());
    QApplication::sendEvent(target, &altF10);
    EXPECT_FALSE(window->lblDebug->isVisible());
}
