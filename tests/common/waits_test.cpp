// Waits, the stop watch and the error reporter.
#include "Services.h"
#include "TempDir.h"
#include "VbError.h"
#include "clock/Clock.h"
#include "modUtils.h"
#include "testing/Recorders.h"
#include "vb.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Installs a clock for one test and restores the system clock after it.
class ClockScope
{
public:
    explicit ClockScope(platform::Clock &clock) { platform::setClock(&clock); }
    ~ClockScope() { platform::setClock(nullptr); }
};

TEST(Waits, PauseAndStopWatchAcrossMidnightOnTheOffsetClock)
{
    platform::OffsetClock clock;
    ClockScope scope(clock);
    clock.setTimeOfDay(86400.0 - 1.0);
    modUtils::StopWatch(true);
    QElapsedTimer t;
    t.start();
    modUtils::Pause(2.0f);
    EXPECT_GE(t.elapsed(), 1900);
    EXPECT_LT(t.elapsed(), 3000);
    const float after = vb::Timer();
    EXPECT_GE(after, 0.9f);
    EXPECT_LT(after, 2.0f);
    EXPECT_NEAR(modUtils::StopWatch(false), t.elapsed() / 1000.0f, 0.05f);
}

TEST(Waits, PauseRunsTheEventLoop)
{
    int fired = 0;
    QTimer::singleShot(50, [&] { ++fired; });
    modUtils::Pause(0.3f);
    EXPECT_EQ(fired, 1);
    // A pause of zero still yields once.
    QTimer::singleShot(0, [&] { ++fired; });
    modUtils::Pause(0.0f);
    EXPECT_EQ(fired, 2);
}

TEST(Waits, StopWatchAcrossMidnightGivesTheTrueSeconds)
{
    platform::VirtualClock clock(vb::DateSerial(2026, 12, 31) + vb::TimeSerial(23, 59, 58));
    ClockScope scope(clock);
    EXPECT_EQ(modUtils::StopWatch(true), 0.0f);
    clock.advance(5.0);
    EXPECT_NEAR(modUtils::StopWatch(false), 5.0f, 0.02f);
    EXPECT_LT(vb::Timer(), 5.0f);
}

TEST(Waits, VirtualClockPauseAdvancesAtOnce)
{
    platform::VirtualClock clock(vb::DateSerial(2026, 1, 1));
    ClockScope scope(clock);
    QElapsedTimer t;
    t.start();
    modUtils::Pause(3600.0f);
    EXPECT_LT(t.elapsed(), 500);
    EXPECT_NEAR(vb::Timer(), 3600.0f, 0.05f);
}

class ShowErrorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QDir().mkpath(dir.path("Sounds"));
        dir.write("Sounds/Attention.wav", "RIFF");
        qputenv("CYCLOMON_APP_DIR", dir.path().toUtf8());
        services::context().soundOn = true;
    }
    void TearDown() override { qunsetenv("CYCLOMON_APP_DIR"); }

    TempDir dir;
    testing_support::MessageRecorder messages;
    testing_support::SoundRecorder sounds;
};

TEST_F(ShowErrorTest, UnexpectedErrorShowsNumberDescriptionAndCallerText)
{
    vb::SetErr(53, "File not found");
    modUtils::ShowError(0, "modIO.ReadOffsets", "offset.lst");
    ASSERT_EQ(messages.boxes().size(), 1);
    EXPECT_EQ(messages.texts()[0],
              QStringLiteral("Error in modIO.ReadOffsets - Error #53  File not found\roffset.lst"));
    EXPECT_EQ(messages.boxes()[0].icon, services::MsgIcon::Critical);
    EXPECT_EQ(messages.boxes()[0].buttons, services::MsgButtons::OK);
    EXPECT_EQ(messages.boxes()[0].title, QStringLiteral("Cyclomon"));
    EXPECT_EQ(sounds.played(),
              QStringList({ dir.path("Sounds/Attention.wav"), dir.path("Sounds/Attention.wav") }));

    messages.clear();
    modUtils::ShowError(0, "modIO.WriteHistory", "");
    EXPECT_TRUE(messages.texts()[0].endsWith(QStringLiteral("File not found\r")));
}

TEST_F(ShowErrorTest, ExpectedConditionShowsTheTextAloneAndOtherKindsOnlySound)
{
    modUtils::ShowError(1, "frmSetup.Check", "Poll period must be at least 1 second.");
    ASSERT_EQ(messages.boxes().size(), 1);
    EXPECT_EQ(messages.texts()[0], QStringLiteral("Poll period must be at least 1 second."));
    EXPECT_EQ(messages.boxes()[0].icon, services::MsgIcon::Exclamation);
    EXPECT_EQ(sounds.played().size(), 1);

    modUtils::ShowError(2, "x", "never shown");
    EXPECT_EQ(messages.boxes().size(), 1);
    EXPECT_EQ(sounds.played().size(), 2);
}

TEST_F(ShowErrorTest, SoundsOffOrMissingPlayNothing)
{
    services::context().soundOn = false;
    modUtils::ShowError(1, "x", "quiet");
    EXPECT_TRUE(sounds.played().isEmpty());
    services::context().soundOn = true;
    QFile::remove(dir.path("Sounds/Attention.wav"));
    modUtils::ShowError(1, "x", "no file");
    EXPECT_TRUE(sounds.played().isEmpty());
    EXPECT_EQ(messages.boxes().size(), 2);
}

} // namespace
