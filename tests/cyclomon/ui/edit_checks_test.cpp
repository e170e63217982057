// The checks of the Edit Test Data window's entries and the question its OK asks.

#include "EditTestData.h"

#include <gtest/gtest.h>

namespace {

using EditTestData::Entries;
using EditTestData::Field;
using EditTestData::Request;

Entries valid()
{
    Entries e;
    e.cycles = QStringLiteral("120");
    e.tempCycles = QStringLiteral("7.5");
    e.mechCycles = QStringLiteral("0");
    return e;
}

struct CheckCase
{
    const char *name;
    std::function<void(Entries &)> change;
    QString error;
    Field focus;
    int row;
};

const QString kRange = QStringLiteral("Error in the specified channel pairs:\rChannel numbers must be between 1 and 64.");
const QString kOrder = QStringLiteral("Error in the specified channel pairs:\rSecond channel number cannot be less than first channel number.");

TEST(EditChecks, TheFirstFailingRuleWins)
{
    auto pairs = [](QList<std::pair<QString, QString>> rows) {
        return [rows](Entries &e) {
            e.deletePairs = true;
            e.rows = rows;
        };
    };
    const CheckCase cases[] = {
        { "blank cycles", [](Entries &e) { e.cycles = QStringLiteral("   "); },
          QStringLiteral("Error: You must specify Elapsed Data Cycles before proceeding!"), Field::Cycles, -1 },
        { "blank temperature cycles", [](Entries &e) { e.tempCycles.clear(); },
          QStringLiteral("Error: You must specify Temperature Cycles before proceeding!"), Field::TempCycles, -1 },
        { "blank mechanical cycles", [](Entries &e) { e.mechCycles = QStringLiteral(" "); },
          QStringLiteral("Error: You must specify Mechanical Cycles before proceeding!"), Field::MechCycles, -1 },
        { "fraction of a cycle", [](Entries &e) { e.cycles = QStringLiteral("12.5"); },
          QStringLiteral("The number of Cycles is invalid."), Field::Cycles, -1 },
        { "temperature cycles not a number", [](Entries &e) { e.tempCycles = QStringLiteral("7,5"); },
          QStringLiteral("The number of Temperature Cycles is invalid."), Field::TempCycles, -1 },
        { "mechanical cycles not a number", [](Entries &e) { e.mechCycles = QStringLiteral("1e"); },
          QStringLiteral("The number of Mechanical Cycles is invalid."), Field::MechCycles, -1 },
        { "pair within range", pairs({ { "5", "5" }, { "10", "64" } }), QString(), Field::None, -1 },
        { "second below first", pairs({ { "5", "5" }, { "20", "10" } }), kOrder, Field::Grid, 1 },
        { "first channel 0", pairs({ { "0", "5" } }), kRange, Field::Grid, 0 },
        { "first above the channel count", pairs({ { "65", "70" } }), kRange, Field::Grid, 0 },
        { "second above the channel count", pairs({ { "60", "65" } }), kRange, Field::Grid, 0 },
        { "a cell of a dot alone", pairs({ { "3", "4" }, { ".", "4" } }), kRange, Field::Grid, 1 },
        { "an empty cell", pairs({ { "3", "" } }), kRange, Field::Grid, 0 },
        { "cycle with letters", [](Entries &e) { e.deleteAfterCycle = true; e.delCycle = QStringLiteral("1O"); },
          QStringLiteral("Error: the cycle number contains invalid characters."), Field::DelCycle, -1 },
        { "cycle 0", [](Entries &e) { e.deleteAfterCycle = true; e.delCycle = QStringLiteral("0"); },
          QStringLiteral("Error: the cycle number must be between 1 and 120."), Field::DelCycle, -1 },
        { "cycle past the elapsed ones", [](Entries &e) { e.deleteAfterCycle = true; e.delCycle = QStringLiteral("121"); },
          QStringLiteral("Error: the cycle number must be between 1 and 120."), Field::DelCycle, -1 },
        { "last elapsed cycle", [](Entries &e) { e.deleteAfterCycle = true; e.delCycle = QStringLiteral("120"); },
          QString(), Field::None, -1 },
    };
    for (const CheckCase &c : cases) {
        Entries e = valid();
        c.change(e);
        const EditTestData::CheckResult r = EditTestData::CheckOk(e, 64, 120);
        EXPECT_EQ(r.error, c.error) << c.name;
        EXPECT_EQ(r.focus, c.focus) << c.name;
        EXPECT_EQ(r.row, c.row) << c.name;
    }
}

TEST(EditChecks, ValidRowsBecomeThePairList)
{
    Entries e = valid();
    e.deletePairs = true;
    e.rows = { { "5", "5" }, { "1000", "1024" } };
    e.deleteAfterCycle = true;
    e.delCycle = QStringLiteral("99.6");
    const EditTestData::CheckResult r = EditTestData::CheckEntries(e, 1024, 120);
    ASSERT_TRUE(r.error.isEmpty());
    EXPECT_EQ(r.pairs, (QList<EditTestData::ChannelPair> { { 5, 5 }, { 1000, 1024 } }));
    EXPECT_EQ(r.delCycle, 100);
}

TEST(EditChecks, GridCellsTakeDigitsAndStayWithinTheChannelCount)
{
    EXPECT_TRUE(EditTestData::IsGridKey(QLatin1Char('7'), false));
    EXPECT_TRUE(EditTestData::IsGridKey(QLatin1Char('.'), false));
    EXPECT_TRUE(EditTestData::IsGridKey(QChar(), true));
    EXPECT_FALSE(EditTestData::IsGridKey(QLatin1Char('-'), false));
    EXPECT_FALSE(EditTestData::IsGridKey(QLatin1Char('a'), false));
    EXPECT_EQ(EditTestData::GridCellText(QStringLiteral("64"), 64), QStringLiteral("64"));
    EXPECT_EQ(EditTestData::GridCellText(QStringLiteral("645"), 64), QStringLiteral("64"));
    EXPECT_EQ(EditTestData::GridCellText(QStringLiteral("."), 64), QStringLiteral("."));
}

TEST(EditChecks, HoursFollowTheDataCycles)
{
    EXPECT_EQ(EditTestData::NominalHours(QStringLiteral("100"), 300), QStringLiteral("8.3333"));
    EXPECT_EQ(EditTestData::NominalHours(QStringLiteral("0"), 300), QStringLiteral("0.0000"));
    EXPECT_EQ(EditTestData::NominalHours(QString(), 300), QString());
}

TEST(EditChecks, TheQuestionAndTheCycleCut)
{
    struct Case
    {
        const char *name;
        Request request;
        QString question;
        std::optional<int32_t> cut;
    };
    const QString both = QStringLiteral("Are you sure you want to delete all test data after the selected cycle, and delete\r\nall test data between the selected channel pairs as independent operations?");
    const QString reduce = QStringLiteral("Reducing the Elapsed Data Cycles will automatically delete all test data for deleted Data Cycles.\r\nAre you sure you want to do this?");
    const QString after = QStringLiteral("Are you sure you want to delete all test data after the selected cycle?");
    const QString pairs = QStringLiteral("Are you sure you want to delete all test data between the selected channel pairs?");
    const Case cases[] = {
        { "raising asks nothing and cuts nothing", { 130, 120, false, 0, false, {} }, QString(), std::nullopt },
        { "no change", { 120, 120, false, 0, false, {} }, QString(), std::nullopt },
        { "reducing", { 100, 120, false, 0, false, {} }, reduce, 100 },
        { "reducing to zero drops every cycle", { 0, 120, false, 0, false, {} }, reduce, 0 },
        { "a smaller chosen cycle stays", { 100, 120, true, 50, false, {} }, reduce, 50 },
        { "a larger chosen cycle gives way", { 100, 120, true, 110, false, {} }, reduce, 100 },
        { "after a cycle", { 120, 120, true, 80, false, {} }, after, 80 },
        { "pairs", { 120, 120, false, 0, true, { { 5, 5 } } }, pairs, std::nullopt },
        { "both", { 100, 120, true, 80, true, { { 5, 5 } } }, both, 80 },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(EditTestData::Confirmation(c.request), c.question) << c.name;
        EXPECT_EQ(EditTestData::LastCycleKept(c.request), c.cut) << c.name;
    }
}

} // namespace
