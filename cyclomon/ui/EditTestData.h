#pragma once

// The rules behind the Edit Test Data window, without widgets: the checks of its entries, the
// question its OK asks, and the rewrite of a stopped test's setup file, data history and tally
// log. The rewrite builds every new file beside its old one and replaces them only when all are
// ready, the setup file last, so the three files never disagree and a failure leaves them all
// as they were.

#include "tCycleInfo.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace EditTestData {

// One row of the channel-pair grid: the channels first to second, both included.
struct ChannelPair
{
    int16_t first = 0;
    int16_t second = 0;
    bool operator==(const ChannelPair &) const = default;
};

// --- Checks of the window's entries ---------------------------------------------------------

// The field an error puts the focus on.
enum class Field { None, Cycles, TempCycles, MechCycles, Grid, DelCycle };

// The window's entries as the operator typed them.
struct Entries
{
    QString cycles;     // elapsed data cycles
    QString tempCycles; // elapsed temperature cycles
    QString mechCycles; // elapsed mechanical cycles
    bool deletePairs = false;
    QList<std::pair<QString, QString>> rows; // the grid's rows, "1st Chan" and "2nd Chan"
    bool deleteAfterCycle = false;
    QString delCycle; // the cycle after which data go
};

struct CheckResult
{
    QString error; // empty when every entry is valid
    Field focus = Field::None;
    int row = -1; // the grid row in error
    QList<ChannelPair> pairs;
    int32_t delCycle = 0;
};

// True for a text that reads whole as a number (blanks around it allowed).
bool IsNumeric(const QString &text);
// The blanks-only checks of OK, then the entry checks; the first failing rule wins.
CheckResult CheckOk(const Entries &entries, int16_t numChannels, int32_t elapsedDataCycles);
// The entry checks alone.
CheckResult CheckEntries(const Entries &entries, int16_t numChannels, int32_t elapsedDataCycles);
// The error text of a grid row: code 0 a channel out of range, 2 the second below the first.
QString ChannelPairError(int code, int16_t numChannels);
// The grid's change rule: a cell's text that reads above the channel count loses its last
// character.
QString GridCellText(const QString &text, int16_t numChannels);
// True for the keys a grid cell takes: the digits, "." and Backspace.
bool IsGridKey(QChar key, bool backspace);
// The nominal hours of that many data cycles, "0.0000"; "" when the text is no number.
QString NominalHours(const QString &cycles, int16_t cyclePeriod);

// --- OK -------------------------------------------------------------------------------------

// What the operator asks of one OK.
struct Request
{
    int32_t newCycles = 0;       // the elapsed data cycles typed
    int32_t oldCycles = 0;       // the elapsed data cycles of the setup file
    bool deleteAfterCycle = false;
    int32_t delCycle = 0;        // the cycle chosen for it
    bool deletePairs = false;
    QList<ChannelPair> pairs;
};

// The question OK asks before changing anything; "" when it asks none.
QString Confirmation(const Request &request);
// The cycle after which data go: the chosen one, or the new count when that is lower (a count
// of 0 drops every cycle); none when nothing is cut.
std::optional<int32_t> LastCycleKept(const Request &request);

// The counters as OK stores them: the elapsed data cycles, hours, temperature and mechanical
// cycles typed; the start date and time cleared, so that the engine takes the elapsed hours from
// the data cycles from now on. The last testing date and time and the idle hours stay.
tCycleInfo UpdatedCycleInfo(const tCycleInfo &current, int32_t cycles, float hours,
                            float tempCycles, float mechCycles);

// The edit of the loaded test's files.
struct Edit
{
    tCycleInfo cycleInfo;             // the counters the setup file receives
    QList<ChannelPair> pairs;         // channels whose events and tally rows go
    std::optional<int32_t> lastCycle; // data cycles after this one go; 0 drops every cycle
    // The history or the tally log was missing when the window opened (its delete options
    // were off): a lower count then rewrites only the files that exist, and none without the
    // history.
    bool dataFilesMissing = false;
};

using Status = std::function<void(const QString &)>;

// Applies the edit to gsSetupFile, gsHistoryFile and gsLogFile, keeping one backup of each
// ("Copy of <test>.dst", ".log", ".txt") in the test folder. True when every file was replaced;
// false after a reported failure, every file and gCycleInfo then as they were. The status
// receives the progress texts.
bool okApplyEdit(const Edit &edit, const Status &status = {});

} // namespace EditTestData
