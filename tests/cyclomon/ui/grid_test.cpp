// The live event grid, its scrolling and the status fields.
#include "MainWindowFixture.h"

#include "SchmooRows.h"
#include "Screenshot.h"

#include "grid/widgets/SSDBGrid.h"

#include <QTableWidget>
#include <QWheelEvent>
#include "ui/Lamp.h"
#include "ui/VbColor.h"

namespace {

class GridTest : public MainWindowFixture
{
protected:
    VbArray<int32_t> counts(int channels)
    {
        modMain::gTestSetup.NumChannels = static_cast<int16_t>(channels);
        modMain::gTestSetup.PollsPerCycle = 100;
        VbArray<int32_t> c(1, channels);
        return c;
    }
    QString row(int r) const
    {
        QStringList cells;
        for (int c = 0; c < 9; ++c)
            cells.append(window->SSDBGridSchmoo->cellText(r, c));
        return cells.join(QLatin1Char('!'));
    }
    QLabel *field(int i) const { return window->LabelFldTestStatus[std::size_t(i)]; }
};

} // namespace

TEST_F(GridTest, ChannelCountsShowAsOneCharacter)
{
    const std::pair<int32_t, char> cases[] = { { 0, '.' }, { 1, '1' }, { 9, '9' }, { 10, 'A' },
        { 15, 'F' }, { 16, '*' }, { 17, '*' }, { 5000, '*' } };
    for (const auto &[count, shown] : cases)
        EXPECT_EQ(schmoo::ChannelChar(count), QLatin1Char(shown)) << count;
}

TEST_F(GridTest, ThirtyTwoChannelsMakeOneRowOfNineCells)
{
    VbArray<int32_t> c = counts(32);
    c(1) = 10;
    c(9) = 15;
    c(16) = 16;
    c(32) = 3;
    window->DisplayData(c, 2, 0.0f);
    ASSERT_EQ(window->SSDBGridSchmoo->Rows(), 1);
    EXPECT_EQ(row(0), QStringLiteral("1>>!A.......!9>>!F......*!17>>!........!25>>!.......3!<<32"));
}

TEST_F(GridTest, ThousandChannelsMakeThirtyTwoRowsEndingAtChannel1024)
{
    VbArray<int32_t> c = counts(1024);
    c(993) = 2;
    c(1024) = 40;
    window->DisplayData(c, 2, 0.0f);
    ASSERT_EQ(window->SSDBGridSchmoo->Rows(), 32);
    EXPECT_EQ(row(31),
        QStringLiteral("993>>!2.......!1001>>!........!1009>>!........!1017>>!.......*!<<1024"));
    EXPECT_EQ(schmoo::RowText(c, 31), row(31));
}

TEST_F(GridTest, ScrollButtonsOnlyAboveEightRows)
{
    counts(256);
    window->UpDownScroll();
    EXPECT_FALSE(window->cmdBtnSchmooDown->isVisible());
    counts(288);
    window->UpDownScroll();
    EXPECT_TRUE(window->cmdBtnSchmooDown->isVisible());
    EXPECT_TRUE(window->cmdBtnSchmooUp->isVisible());
}

TEST_F(GridTest, NineRowsScrollDownOnceAndStop)
{
    VbArray<int32_t> c = counts(288);
    window->UpDownScroll();
    window->ResetDisplay();
    window->DisplayData(c, 1, 0.0f);
    EXPECT_FALSE(window->cmdBtnSchmooUp->isEnabled());
    window->cmdBtnSchmooDown->click();
    EXPECT_EQ(window->SSDBGridSchmoo->FirstRow(), 8);
    EXPECT_TRUE(window->cmdBtnSchmooUp->isEnabled());
    EXPECT_FALSE(window->cmdBtnSchmooDown->isEnabled());
    window->cmdBtnSchmooDown->click();
    EXPECT_EQ(window->SSDBGridSchmoo->FirstRow(), 8);
    window->cmdBtnSchmooUp->click();
    EXPECT_EQ(window->SSDBGridSchmoo->FirstRow(), 0);
    EXPECT_FALSE(window->cmdBtnSchmooUp->isEnabled());
    EXPECT_TRUE(window->cmdBtnSchmooDown->isEnabled());
}

TEST_F(GridTest, ScrolledRowsStayInViewAcrossRefreshesUntilReset)
{
    VbArray<int32_t> c = counts(1024);
    window->UpDownScroll();
    window->ResetDisplay();
    window->DisplayData(c, 1, 0.0f);
    window->cmdBtnSchmooDown->click();
    window->cmdBtnSchmooDown->click();
    ASSERT_EQ(window->SSDBGridSchmoo->FirstRow(), 16);
    c(600) = 1;
    window->DisplayData(c, 2, 0.0f);
    window->DisplayData(c, 3, 0.0f);
    EXPECT_EQ(window->SSDBGridSchmoo->FirstRow(), 16);
    window->ResetDisplay();
    window->DisplayData(c, 4, 0.0f);
    EXPECT_EQ(window->SSDBGridSchmoo->FirstRow(), 0);
}

TEST_F(GridTest, CycleFieldShowsCyclesAndTheFractionOfTheRunningCycle)
{
    VbArray<int32_t> c = counts(32);
    window->DisplayData(c, 2, 0.0f);
    EXPECT_EQ(field(1)->text(), QStringLiteral(" 0.010"));
    EXPECT_EQ(modMain::gsCurrentCycleText, QStringLiteral(" 0.010"));
    EXPECT_EQ(field(2)->text(), QStringLiteral("2"));
    modMain::gCycleInfo.ElapsedDataCycles = 12;
    window->DisplayData(c, 35, 0.0f);
    EXPECT_EQ(field(1)->text(), QStringLiteral(" 12.340"));
    EXPECT_EQ(schmoo::CycleText(3, 1, 10), QStringLiteral(" 3.000"));
}

TEST_F(GridTest, TemperatureFieldByRangeAndReadFailure)
{
    struct Case
    {
        float temp;
        bool commError;
        const char *text;
        uint32_t colour;
    };
    const Case cases[] = { { 23.5f, false, " 23.5", 0xC0FFFF }, { 199.9f, false, " 199.9", 0xC0FFFF },
        { -199.9f, false, " -199.9", 0xC0FFFF }, { 200.0f, false, "Out of Range", 0xFF80FF },
        { -200.0f, false, "Out of Range", 0xFF80FF }, { 23.5f, true, "Comm. Error", 0x00FFFF },
        { 500.0f, true, "Comm. Error", 0x00FFFF } };
    VbArray<int32_t> c = counts(32);
    modMain::gTestSetup.UseTempMod = 1;
    modMain::gCycleInfo.ElapsedTempCycles = 7.5f;
    for (const Case &k : cases) {
        SCOPED_TRACE(k.temp);
        modMain::gbCommError = k.commError;
        window->DisplayData(c, 1, k.temp);
        EXPECT_EQ(field(3)->text(), QString::fromLatin1(k.text));
        EXPECT_EQ(commonui::BackColor(field(3)), k.colour);
        EXPECT_TRUE(field(3)->isEnabled());
        EXPECT_EQ(field(4)->text(), QStringLiteral("7.5"));
        EXPECT_EQ(window->LabelTestStatus[4]->text(), QStringLiteral("Temp. Cycles"));
    }
}

TEST_F(GridTest, MechanicalCountAndModesWithoutAModule)
{
    VbArray<int32_t> c = counts(32);
    modMain::gTestSetup.UseTempMod = 2;
    modMain::gCycleInfo.ElapsedMechCycles = 1234.0f;
    window->DisplayData(c, 1, 0.0f);
    EXPECT_EQ(window->LabelTestStatus[4]->text(), QStringLiteral("Mech. Cycles"));
    EXPECT_EQ(field(4)->text(), QStringLiteral("1234"));
    EXPECT_EQ(field(4)->toolTip(), QStringLiteral("Number of Elapsed Mechanical Cycles Since Test Start"));
    modMain::gbCommError = true;
    window->DisplayData(c, 1, 0.0f);
    EXPECT_EQ(field(4)->text(), QStringLiteral("Comm. Error"));
    EXPECT_EQ(commonui::BackColor(field(4)), 0x00FFFFu);
    for (int16_t mode : { int16_t(0), int16_t(3) }) {
        modMain::gTestSetup.UseTempMod = mode;
        window->DisplayData(c, 1, 0.0f);
        EXPECT_EQ(commonui::BackColor(field(3)), 0xC0C0C0u);
        EXPECT_EQ(commonui::BackColor(field(4)), 0xC0C0C0u);
        EXPECT_FALSE(field(3)->isEnabled());
        EXPECT_FALSE(field(4)->isEnabled());
    }
}

TEST_F(GridTest, FailureIndicatorTurnsRedOnceAChannelFailed)
{
    VbArray<int32_t> c = counts(32);
    EXPECT_EQ(window->PictureIPCStatus->backColor(), commonui::vbButtonFace);
    window->DisplayData(c, 1, 0.0f);
    EXPECT_EQ(window->PictureIPCStatus->backColor(), 0x00FF00u);
    modMain::gbAnyChannelFailed = true;
    window->DisplayData(c, 1, 0.0f);
    EXPECT_EQ(window->PictureIPCStatus->backColor(), 0x0000FFu);
}

TEST_F(GridTest, ArrayShorterThanTheChannelCountIsReportedAndKeepsTheRowsBefore)
{
    VbArray<int32_t> c = counts(64);
    VbArray<int32_t> shortArray(1, 40);
    window->DisplayData(shortArray, 1, 0.0f);
    EXPECT_EQ(window->SSDBGridSchmoo->Rows(), 1);
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].startsWith(QStringLiteral("Error in frmSchmoo.DisplayData - Error #9")))
        << messages.texts()[0].toStdString();
}

TEST_F(GridTest, ResetClearsTheFieldsButKeepsTheTestName)
{
    VbArray<int32_t> c = counts(32);
    modMain::gTestSetup.TestName = QStringLiteral("Board7");
    modMain::gTestSetup.CyclePeriod = 300;
    modMain::gTestSetup.PollPeriod = 3;
    window->ShowCyclePeriod();
    window->ShowPollRate();
    window->ShowTestName();
    window->DisplayElapsed(QStringLiteral("1.5000"));
    window->DisplayData(c, 3, 0.0f);
    EXPECT_EQ(window->LabelFldSetupParams[1]->text(), QStringLiteral("300 sec"));
    EXPECT_EQ(window->LabelFldSetupParams[2]->text(), QStringLiteral("100/cycle"));
    window->ResetDisplay();
    EXPECT_EQ(window->SSDBGridSchmoo->Rows(), 0);
    for (QLabel *f : window->LabelFldTestStatus)
        EXPECT_TRUE(f->text().isEmpty());
    EXPECT_TRUE(window->LabelFldSetupParams[1]->text().isEmpty());
    EXPECT_EQ(window->LabelFldSetupParams[3]->text(), QStringLiteral("Board7"));
}

TEST_F(GridTest, PageKeysScrollLikeTheButtonsAndLeaveThemAsTheyAre)
{
    VbArray<int32_t> c = counts(1024);
    window->UpDownScroll();
    window->ResetDisplay();
    window->DisplayData(c, 1, 0.0f);
    const auto press = [this](int key) {
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : window;
        QKeyEvent release(QEvent::KeyRelease, key, Qt::ShiftModifier);
        QApplication::sendEvent(target, &release);
    };
    press(Qt::Key_PageDown);
    press(Qt::Key_PageDown);
    EXPECT_EQ(window->SSDBGridSchmoo->FirstRow(), 16);
    EXPECT_FALSE(window->cmdBtnSchmooUp->isEnabled());
    press(Qt::Key_PageUp);
    EXPECT_EQ(window->SSDBGridSchmoo->FirstRow(), 8);
}

// The row shown at the top of the grid, as the operator sees it.
static int topRow(platform::SSDBGrid *grid)
{
    QTableWidget *table = grid->table();
    return table->rowAt(table->viewport()->rect().top() + 1);
}

TEST_F(GridTest, WheelScrollsByTheSameRowsAsTheButtonsAndKeys)
{
    VbArray<int32_t> c = counts(1024);
    window->UpDownScroll();
    window->ResetDisplay();
    window->DisplayData(c, 1, 0.0f);
    platform::SSDBGrid *grid = window->SSDBGridSchmoo;
    const auto wheel = [grid](int notches) {
        QWidget *viewport = grid->table()->viewport();
        const QPointF at = viewport->rect().center();
        QWheelEvent event(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches),
            Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &event);
        QApplication::processEvents();
    };
    const auto pageUp = [this] {
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : window;
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_PageUp, Qt::NoModifier);
        QApplication::sendEvent(target, &release);
    };
    wheel(-1);
    EXPECT_EQ(grid->FirstRow(), 8);
    EXPECT_EQ(topRow(grid), 8);
    EXPECT_TRUE(window->cmdBtnSchmooUp->isEnabled());
    // Past the last rows the wheel stops where the Down button does.
    wheel(-10);
    EXPECT_EQ(grid->FirstRow(), 24);
    EXPECT_EQ(topRow(grid), 24);
    EXPECT_FALSE(window->cmdBtnSchmooDown->isEnabled());
    // PageUp and the Up button bring back every row, the first one included.
    pageUp();
    EXPECT_EQ(topRow(grid), 16);
    window->cmdBtnSchmooUp->click();
    pageUp();
    EXPECT_EQ(grid->FirstRow(), 0);
    EXPECT_EQ(topRow(grid), 0);
    EXPECT_EQ(grid->cellText(topRow(grid), 0), QStringLiteral("1>>"));
    // A refresh keeps the rows the wheel scrolled to.
    wheel(-2);
    window->DisplayData(c, 2, 0.0f);
    EXPECT_EQ(topRow(grid), 16);
    wheel(3);
    EXPECT_EQ(topRow(grid), 0);
    EXPECT_FALSE(window->cmdBtnSchmooUp->isEnabled());
}

TEST_F(GridTest, GridFollowsTheWindowAndTheWindowShrinksBackToItsLoadSize)
{
    VbArray<int32_t> c = counts(1024);
    c(5) = 3;
    window->UpDownScroll();
    window->ResetDisplay();
    window->DisplayData(c, 1, 0.0f);
    QApplication::processEvents();
    const QSize loaded = window->size();
    platform::SSDBGrid *grid = window->SSDBGridSchmoo;
    const QSize gridLoaded = grid->size();
    Screenshot(*window, QStringLiteral("main_loaded"));
    window->resize(loaded + QSize(300, 200));
    QApplication::processEvents();
    Screenshot(*window, QStringLiteral("main_enlarged"));
    EXPECT_EQ(grid->width(), gridLoaded.width() + 300);
    EXPECT_EQ(grid->height(), gridLoaded.height() + 200);
    window->resize(loaded);
    QApplication::processEvents();
    EXPECT_EQ(window->size(), loaded);
    EXPECT_EQ(grid->size(), gridLoaded);
    Screenshot(*window, QStringLiteral("main_shrunk_back"));
    // The status panels keep the widths of the load: 70 %, 15 % and 15 % of its width.
    EXPECT_NEAR(window->StatusBarPanel[0]->width(), loaded.width() * 0.7, 10);
    EXPECT_NEAR(window->StatusBarPanel[1]->width(), loaded.width() * 0.15, 10);
    EXPECT_EQ(window->StatusBarPanel[2]->width(), window->StatusBarPanel[1]->width());
}
