// The main window's keys in each test state, taken through its key preview whatever control
// has the focus: Alt+F5 asks for the termination cycle while testing, Ctrl+Home ends a test
// that runs at once, Alt+F10 switches the debug mode, PageUp and PageDown scroll the grid.
#include "MainWindowFixture.h"

#include "frmTermMessage.h"
#include "frmTerminationCycle.h"

#include "modTest.h"
#include "modTest_State.h"

#include "grid/widgets/SSDBGrid.h"

#include <QDir>
#include <QPointer>
#include <QTableWidget>

namespace {

// Answers every end-of-test summary with OK and counts them.
class SummaryCloser
{
public:
    SummaryCloser()
    {
        m_timer.setInterval(2);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto *summary = qobject_cast<frmTermMessage *>(QApplication::activeModalWidget());
            if (!summary || summary == m_last)
                return;
            m_last = summary;
            ++m_count;
            summary->cmdBtnOK->click();
        });
        m_timer.start();
    }
    int count() const { return m_count; }
    // A summary closed by OK may show again; the next one counts anew.
    void rearm() { m_last = nullptr; }

private:
    QTimer m_timer;
    QPointer<QWidget> m_last;
    int m_count = 0;
};

class KeysTest : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        using namespace modMain;
        QDir().mkpath(dir.path("Data/K1"));
        gsTestDir = dir.path("Data/K1");
        gsSetupFile = dir.path("Data/K1/K1.dst");
        gTestSetup.NumChannels = 1024;
        gTestSetup.PollsPerCycle = 100;
        gTestSetup.UseTempMod = 1;
        // The channel totals of a test that has run, which its end lists.
        glngChanSummary.ReDim(1, 5, 1, 1024);
        VbArray<int32_t> counts(1, 1024);
        window->UpDownScroll();
        window->ResetDisplay();
        window->DisplayData(counts, 1, 0.0f);
        window->cmdBtnStartStop->setFocus();
    }
    void TearDown() override
    {
        modTest::SetDebugOutput(false);
        modMain::glngChanSummary.Erase();
        MainWindowFixture::TearDown();
    }

    // A key pressed and released where the main window's focus is, as the keyboard sends it.
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget *target = QApplication::focusWidget();
        if (!target || target->window() != window)
            target = window;
        QKeyEvent down(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(target, &down);
        QKeyEvent up(QEvent::KeyRelease, key, modifiers);
        QApplication::sendEvent(target, &up);
        QApplication::processEvents();
    }
    static bool terminationAsked()
    {
        return Form<frmTerminationCycle>::isLoaded() && Form<frmTerminationCycle>::get().isVisible();
    }
    int firstRow() const { return window->SSDBGridSchmoo->FirstRow(); }

    SummaryCloser summaries;
};

const char *const kStateNames[] = { "no setup file loaded", "stopped", "starting", "testing",
    "stopping" };

} // namespace

TEST_F(KeysTest, AltF5AsksForTheTerminationCycleAndCtrlHomeEndsOnlyInTheirStates)
{
    struct Case
    {
        int key;
        Qt::KeyboardModifiers modifiers;
        const char *asked; // the termination cycle asked for, by state 0 to 4
        const char *ended; // the test ended at once, by state 0 to 4
    };
    const Case cases[] = {
        { Qt::Key_F5, Qt::AltModifier, "00010", "00000" },
        { Qt::Key_F5, Qt::AltModifier | Qt::ShiftModifier, "00000", "00000" },
        { Qt::Key_F5, Qt::AltModifier | Qt::ControlModifier, "00000", "00000" },
        { Qt::Key_F5, Qt::NoModifier, "00000", "00000" },
        { Qt::Key_Home, Qt::ControlModifier, "00000", "00011" },
        { Qt::Key_Home, Qt::NoModifier, "00000", "00000" },
        { Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier, "00000", "00000" },
        { Qt::Key_Home, Qt::ControlModifier | Qt::AltModifier, "00000", "00000" },
    };
    for (const Case &c : cases) {
        for (int16_t state = 0; state <= 4; ++state) {
            SCOPED_TRACE(::testing::Message()
                << "key " << c.key << " modifiers " << c.modifiers << " state " << state);
            window->EnableDisableItems(state);
            const int before = summaries.count();
            summaries.rearm();
            press(c.key, c.modifiers);
            const bool ended = c.ended[state] == '1';
            EXPECT_EQ(terminationAsked(), c.asked[state] == '1');
            EXPECT_EQ(summaries.count() - before, ended ? 1 : 0)
                << messages.texts().join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(window->testState(), ended ? "stopped" : kStateNames[state]);
            if (terminationAsked())
                Form<frmTerminationCycle>::get().hide();
        }
    }
}

TEST_F(KeysTest, AltF10SwitchesTheDebugModeInEveryState)
{
    for (int16_t state = 0; state <= 4; ++state) {
        SCOPED_TRACE(state);
        window->EnableDisableItems(state);
        press(Qt::Key_F10, Qt::AltModifier);
        EXPECT_TRUE(window->lblDebug->isVisible());
        EXPECT_TRUE(modTest::mbDebugOutput);
        press(Qt::Key_F10, Qt::AltModifier | Qt::ShiftModifier);
        press(Qt::Key_F10);
        EXPECT_TRUE(window->lblDebug->isVisible());
        press(Qt::Key_F10, Qt::AltModifier);
        EXPECT_FALSE(window->lblDebug->isVisible());
        EXPECT_FALSE(modTest::mbDebugOutput);
        EXPECT_EQ(window->testState(), kStateNames[state]);
    }
}

TEST_F(KeysTest, PageKeysScrollTheGridInEveryStateWithAnyModifier)
{
    const Qt::KeyboardModifiers modifiers[] = { Qt::NoModifier, Qt::ControlModifier,
        Qt::AltModifier | Qt::ShiftModifier };
    for (int16_t state = 0; state <= 4; ++state) {
        window->EnableDisableItems(state);
        for (Qt::KeyboardModifiers m : modifiers) {
            SCOPED_TRACE(::testing::Message() << "state " << state << " modifiers " << m);
            ASSERT_EQ(firstRow(), 0);
            press(Qt::Key_PageDown, m);
            EXPECT_EQ(firstRow(), 8);
            press(Qt::Key_PageDown, m);
            EXPECT_EQ(firstRow(), 16);
            press(Qt::Key_PageUp, m);
            press(Qt::Key_PageUp, m);
            EXPECT_EQ(firstRow(), 0);
            press(Qt::Key_PageUp, m); // already at the top
            EXPECT_EQ(firstRow(), 0);
        }
    }
}

TEST_F(KeysTest, KeysReachTheWindowWhateverControlHasTheFocus)
{
    window->EnableDisableItems(3);
    for (QWidget *control : { static_cast<QWidget *>(window->SSDBGridSchmoo->table()),
             static_cast<QWidget *>(window->btnHelp) }) {
        control->setFocus();
        press(Qt::Key_PageDown);
        EXPECT_EQ(firstRow(), 8) << control->objectName().toStdString();
        press(Qt::Key_PageUp);
        // Once, not once for every control the key passes on its way up.
        press(Qt::Key_F10, Qt::AltModifier);
        EXPECT_TRUE(window->lblDebug->isVisible());
        press(Qt::Key_F10, Qt::AltModifier);
        EXPECT_FALSE(window->lblDebug->isVisible());
    }
}
