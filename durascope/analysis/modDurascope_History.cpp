#include "modDurascope.h"

#include "DurascopeText.h"
#include "HistoryLines.h"
#include "modIPCAnalysis.h"
#include "modUtils_Durascope.h"

#include "ByteSearch.h"
#include "modUtils.h"
#include "vb.h"

#include <QByteArrayView>

#include <algorithm>
#include <memory>

namespace modDurascope {

namespace {

const QLatin1String kCRLF("\r\n");

// The character at a column counted from 1, or 0 outside the line.
template <typename View>
char16_t at(const View &line, qsizetype column)
{
    return column >= 1 && column <= line.size() ? char16_t(line[column - 1]) : u'\0';
}

template <typename View, std::size_t N>
bool hasAt(const View &line, qsizetype column, const char (&text)[N])
{
    constexpr qsizetype length = qsizetype(N) - 1;
    if (column - 1 + length > line.size())
        return false;
    for (qsizetype i = 0; i < length; ++i)
        if (at(line, column + i) != char16_t(text[i]))
            return false;
    return true;
}

// The number at a column: of `width` characters, or to the end of the line when width is 0.
template <typename View>
double numberAt(const View &line, qsizetype column, qsizetype width)
{
    const qsizetype start = column - 1;
    if (start >= line.size())
        return 0.0;
    const qsizetype size = width > 0 ? std::min(width, line.size() - start) : line.size() - start;
    return durascope_text::LeadingNumber(size, [&](qsizetype i) { return char16_t(line[start + i]); });
}

template <typename View>
int16_t classify(const View &line)
{
    if (hasAt(line, 1, "Cycle #"))
        return 1;
    if (hasAt(line, 4, "::"))
        return 2;
    if (hasAt(line, 5, "T ="))
        return 3;
    if (hasAt(line, 5, "M ="))
        return 4;
    return 0;
}

inline bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// The channel of the token whose "." stands at the position; Cyclomon writes channels 1000 and
// above with their last three digits, behind a "0".
template <typename View>
int16_t channelAt(const View &line, qsizetype position)
{
    if (at(line, position) != u'.')
        return 0;
    if (position <= 5)
        vb::Raise(5);
    const qsizetype start = position - 6;
    double value = durascope_text::LeadingNumber(
        3, [&](qsizetype i) { return char16_t(line[start + i]); });
    if (char16_t(line[start]) == u'0')
        value += 1000.0;
    return vb::CInt(value);
}

// The channel of a token as Cyclomon writes it, blanks and then digits before the "." at the
// position (above 5), whose value is whole; -1 for any other token.
template <typename View>
int plainChannel(const View &line, qsizetype position)
{
    const qsizetype start = position - 6;
    const char16_t c0 = char16_t(line[start]), c1 = char16_t(line[start + 1]),
                   c2 = char16_t(line[start + 2]);
    if (!isDigit(c2) || !(isDigit(c1) ? isDigit(c0) || c0 == u' ' : c1 == u' ' && c0 == u' '))
        return -1;
    return (c0 == u' ' ? 0 : c0 == u'0' ? 1000 : (c0 - u'0') * 100)
        + (c1 == u' ' ? 0 : (c1 - u'0') * 10)
        + (c2 - u'0');
}

// FrameChan with its own handler: a reported error gives channel 0.
template <typename View>
int16_t handledChannelAt(const View &line, qsizetype position)
{
    try {
        return channelAt(line, position);
    } catch (const std::exception &e) {
        vb::SetErrFrom(e);
        modUtils::ShowError(0, QStringLiteral("modDurascope.FrameChan"), QString());
        return 0;
    }
}

// The channel FrameChan gives for the position. The tokens of a long history read by the
// shortcut, which needs no handler; every other one by the general reading.
template <typename View>
inline int16_t frameChannel(const View &line, qsizetype position)
{
    if (position > 5 && at(line, position) == u'.') {
        const int ch = plainChannel(line, position);
        if (ch >= 0)
            return int16_t(ch);
    }
    return handledChannelAt(line, position);
}

// A line of the history as its bytes: every column the reader looks at is ASCII.
struct ByteLine
{
    QByteArrayView bytes;
    qsizetype size() const { return bytes.size(); }
    char16_t operator[](qsizetype i) const { return char16_t(uchar(bytes[i])); }
};

// A QString line for the public routines.
struct TextLine
{
    const QString &text;
    qsizetype size() const { return text.size(); }
    char16_t operator[](qsizetype i) const { return text[i].unicode(); }
};

struct Failure
{
    int32_t dataCycle = 0;
    int32_t tmCycle = 0;
    int16_t channel = 0;
};

enum class PassEnd { Read, Stopped, Failed };

// The working state of one ProcessData call.
struct Reading
{
    int16_t d = 0;
    std::array<Failure, kMaxChannels + 1> list {};
    std::array<int16_t, kMaxChannels + 1> counting {};
    std::array<bool, kMaxChannels + 1> firstCycle {};
    int32_t blockCycle = 0;
    bool pending = false;
    bool allAssociated = true;
    bool anyAssociated = false;
    int firstWaiting = 1;
    bool secondPass = false;

    int32_t analysed(const Failure &f) const { return gbDataCycleAnalysis ? f.dataCycle : f.tmCycle; }
    int32_t offset() const { return glInitialCycle[gbDataCycleAnalysis ? 0 : 1]; }
};

QString cycleWords(const char *dataWords, const char *tmWords)
{
    return QLatin1String(gbDataCycleAnalysis ? dataWords : tmWords);
}

// Records the failure of a channel still under test. False when the reading must end (reported).
bool recordFailure(Reading &r, int16_t ch)
{
    r.counting[ch] = 0;
    r.pending = true;
    const int16_t n = ++giNumEvents[r.d];
    Failure &f = r.list[n];
    f.dataCycle = r.blockCycle;
    f.channel = ch;
    if (!r.secondPass)
        f.tmCycle = 0;
    if (gbDebugMode) {
        QString trace = QLatin1String("Event #") + vb::Str(n) + QLatin1String(" recorded on Ch # ")
            + vb::Str(ch) + QLatin1String(" @ Data cycle #") + vb::Str(f.dataCycle);
        if (gbTMCyclesAvailable)
            trace += QLatin1String(" @ Temp./Mech. Cycle #") + vb::Str(f.tmCycle);
        modUtils::DebugPrint(trace);
    }
    if (gbDataCycleAnalysis && f.dataCycle < glInitialCycle[0]) {
        DisplayError(5, ch, r.blockCycle);
        return false;
    }
    if (r.secondPass) {
        gvFailures[r.d][1][n] = r.analysed(f) - r.offset();
        gvFailures[r.d][2][n] = 1;
    }
    return true;
}

// Takes the failure of a channel found on the occurrence line at the limit. False when the
// reading must end (reported).
inline bool takeFailure(Reading &r, int16_t ch)
{
    if (ch < 0 || ch > kMaxChannels)
        vb::Raise(vb::errors::SubscriptOutOfRange);
    // Most tokens of a long test are of channels that failed long ago.
    return r.counting[ch] <= 0 || recordFailure(r, ch);
}

// Scans a line from its last character to its first for the channels of its tokens. The lines
// at the limit make up much of a long history, and most of their characters are not "."; they
// are looked at sixteen at a time.
bool scanTokens(Reading &r, const ByteLine &line)
{
    bool going = true;
    bytesearch::forEachFromEnd(line.bytes.data(), line.size(), '.', [&](qsizetype position) {
        going = takeFailure(r, frameChannel(line, position));
        return going;
    });
    return going;
}

// A temperature or mechanical text line: the failures pending take its cycle count.
bool associate(Reading &r, const ByteLine &line, bool temperature)
{
    if (!gbDataCycleAnalysis)
        giCycleKind = temperature ? 1 : 2;
    if (!r.pending)
        return true;
    // The count is read whole from where it begins, so that counts of a million and more read
    // as themselves.
    const int32_t v = temperature ? vb::CLng(numberAt(line, 34, 0) + 0.6) : vb::CLng(numberAt(line, 37, 0));
    const int16_t n = giNumEvents[r.d];
    for (int i = r.firstWaiting; i <= n; ++i)
        r.list[i].tmCycle = v;
    if (!gbDataCycleAnalysis && v < glInitialCycle[1]) {
        DisplayError(5, r.list[n].channel, r.blockCycle);
        return false;
    }
    r.firstWaiting = n + 1;
    r.pending = false;
    r.anyAssociated = true;
    return true;
}

// The association error: a new data cycle begins while failures wait for a temperature or
// mechanical cycle.
void associationError(const Reading &r)
{
    const QString text = QLatin1String("No data cycle-to-temp. cycle association at cycle #")
        + QString::number(r.blockCycle) + QLatin1Char('.') + kCRLF
        + QLatin1String("Cannot perform temperature cycle data analysis.");
    UpdateTextBox(text);
    modUtils::ShowError(1, QStringLiteral("modDurascope.ProcessData"), text);
}

// One pass over the data history file.
PassEnd readPass(Reading &r)
{
    const int16_t d = r.d;
    if (gbDebugMode)
        modUtils::DebugPrint(r.secondPass ? kCRLF + QLatin1String("Starting Second Pass")
                                          : QStringLiteral("Starting First Pass"));
    HistoryLines file;
    file.open(gsDataHistoryFile[d]);
    r.counting = gbChannelSelected;
    giNumEvents[d] = 0;
    r.pending = false;
    r.firstWaiting = 1;
    r.blockCycle = 0;

    const int16_t limit = giOccurrenceLimit[d];
    ByteLine line;
    bool have = file.next(line.bytes);
    while (have) {
        switch (classify(line)) {
        case 1:
            if (r.pending) {
                r.pending = false;
                r.allAssociated = false;
                if (!gbDataCycleAnalysis) {
                    associationError(r);
                    return PassEnd::Stopped;
                }
            }
            r.blockCycle = vb::CLng(numberAt(line, 9, 6));
            break;
        case 2:
            if (numberAt(line, 1, 3) != limit)
                break;
            if (!scanTokens(r, line))
                return PassEnd::Failed;
            // Its continuation lines; the first other line is handled by its own kind.
            while ((have = file.next(line.bytes)) && at(line, 6) == u'.') {
                if (!scanTokens(r, line))
                    return PassEnd::Failed;
            }
            continue;
        case 3:
        case 4:
            if (!associate(r, line, classify(line) == 3))
                return PassEnd::Failed;
            break;
        default:
            break;
        }
        have = file.next(line.bytes);
    }
    file.close();
    return PassEnd::Read;
}

// The end of the first pass: first-cycle failures and the availability of temperature or
// mechanical cycles. False when ProcessData ends with 1 (reported).
bool endFirstPass(Reading &r)
{
    const int16_t d = r.d;
    bool anyFlagged = false;
    for (int i = 1; i <= giNumEvents[d]; ++i) {
        if (r.analysed(r.list[i]) < 2) {
            r.firstCycle[r.list[i].channel] = true;
            anyFlagged = true;
        }
    }
    if (gbDataCycleAnalysis) {
        gbTMCyclesAvailable = false;
        if (gbDebugMode)
            modUtils::DebugPrint(QStringLiteral("Temperature or mechanical cycles are not available for analysis."));
    } else if (!r.allAssociated || !r.anyAssociated) {
        gbTMCyclesAvailable = false;
        modUtils::PlayFloop();
        UpdateTextBox(QStringLiteral("Temperature or mechanical cycles are not available for analysis."));
        return false;
    } else {
        gbTMCyclesAvailable = true;
        if (gbDebugMode)
            modUtils::DebugPrint(QStringLiteral("Temperature or mechanical cycles are available for analysis."));
    }
    if (anyFlagged && !AskIgnoreFirstCycle(r.firstCycle))
        return false;
    UpdateStatus(QStringLiteral("Working..."));
    return true;
}

} // namespace

// The first-cycle prompt for the flagged channels, with its lines in the results box; True when
// the user chose to ignore their failures.
bool AskIgnoreFirstCycle(const std::array<bool, kMaxChannels + 1> &bChannels)
{
    modUtils::PlayFloop();
    UpdateTextBox(cycleWords("First data-cycle events found.", "First temp./mech.-cycle events found."));
    // A prompt closed without an answer counts as No.
    gbIgnoreFirstCycle = false;
    if (IDurascopeUi *ui = DurascopeUi()) {
        ui->firstCycUpdateData(bChannels);
        ui->firstCycUpdateCycleMsg(gbDataCycleAnalysis);
        ui->showFirstCycFailures();
    }
    if (!gbIgnoreFirstCycle) {
        UpdateTextBox(cycleWords(
            "User has chosen not to ignore first data-cycle events. Analysis stopped.",
            "User has chosen not to ignore first temp./mech.-cycle events. Analysis stopped."));
        return false;
    }
    UpdateTextBox(cycleWords("User has chosen to re-run analysis and ignore first data-cycle events.",
                             "User has chosen to re-run analysis and ignore first temp./mech.-cycle events."));
    return true;
}

namespace {

// Takes the ignored first-cycle failures out of the selection and out of the list, the later
// entries moving up in order with their values.
void dropFirstCycleFailures(Reading &r)
{
    const int16_t d = r.d;
    int kept = 0;
    for (int i = 1; i <= giNumEvents[d]; ++i) {
        const Failure f = r.list[i];
        if (r.analysed(f) < 2) {
            gbChannelSelected[f.channel] = 0;
            --giNumChannels[d];
        } else {
            r.list[++kept] = f;
        }
    }
    for (int i = kept + 1; i <= giNumEvents[d]; ++i)
        r.list[i] = Failure {};
}

// Both paths end here: the minimum number of failures, one channel kept unfailed, and the
// cumulative counts.
void complete(int16_t d, int16_t &iResult)
{
    UpdateTextBox(QStringLiteral("Finished reading data history file."));
    UpdateTextBox(QLatin1String("Number of analyzed events = ") + QString::number(giNumEvents[d]));
    if (gbDebugMode) {
        modUtils::DebugPrint(QStringLiteral("Finished with reading data history file."));
        modUtils::DebugPrint(QLatin1String("Total number of analyzed events = ") + vb::Str(giNumEvents[d]));
    }
    if (giNumEvents[d] < giMinFailures) {
        DisplayError(1, 0, 0);
        iResult = 1;
        return;
    }
    if (giNumEvents[d] >= giNumChannels[d])
        giNumEvents[d] = static_cast<int16_t>(giNumChannels[d] - 1);
    for (int i = 1; i <= giNumEvents[d]; ++i)
        gvFailures[d][2][i] += gvFailures[d][2][i - 1];
}

// The numeric occurrence limit: two passes over the data history file.
void readHistory(int16_t d, int16_t &iResult)
{
    auto r = std::make_unique<Reading>();
    r->d = d;
    const PassEnd first = readPass(*r);
    if (first == PassEnd::Failed) {
        iResult = 1;
        return;
    }
    if (!endFirstPass(*r)) {
        iResult = 1;
        return;
    }
    dropFirstCycleFailures(*r);
    r->secondPass = true;
    if (readPass(*r) != PassEnd::Read) {
        iResult = 1;
        return;
    }
    complete(d, iResult);
}

void processData(int16_t &iResult)
{
    const int16_t d = giCurrentDataSet;
    if (d < 1 || d > kMaxDataSets)
        vb::Raise(vb::errors::SubscriptOutOfRange);
    IDurascopeUi *ui = DurascopeUi();
    gsngNx[d] = 0.0f;
    UpdateStatus(QStringLiteral("Reading history data file ..."));
    if (ui && !ui->resultsText().isEmpty())
        UpdateTextBox(QString());
    UpdateTextBox(QLatin1String("Data Set #") + QString::number(d));
    UpdateTextBox(QLatin1String("Data Set ID: ") + gsDataSetID[d]);
    UpdateTextBox(QLatin1String("Test Data History File: ") + gsDataHistoryFile[d]);
    if (gbUseChSelFile[d])
        UpdateTextBox(QLatin1String("Channel Selection File: ") + gsChSelFile[d]);
    else
        UpdateTextBox(QLatin1String("Channels Selected:") + QString::number(giFirstChannel[d])
                      + QLatin1String(" to ") + QString::number(giLastChannel[d]));
    UpdateParams(d, gbDebugMode);
    UpdateTextBox(QLatin1String(gbDataCycleAnalysis ? "Data cycle analysis selected."
                                                    : "Temperature or mechanical cycle analysis selected."));
    if (gbNumericOccurrenceLimit)
        UpdateTextBox(QLatin1String("Occurrence limit to be considered: ")
                      + QString::number(giOccurrenceLimit[d]));
    else
        UpdateTextBox(QStringLiteral("Occurrence limit to be considered: IPC/JEDEC Limit"));
    if (ui)
        ui->refresh();

    gvFailures[d][1].fill(0);
    gvFailures[d][2].fill(0);

    if (!gbNumericOccurrenceLimit) {
        ProcessIPCData(gbDataCycleAnalysis ? 1 : 2, iResult);
        if (iResult == -1)
            return;
        if (iResult == -2) {
            UpdateStatus(QStringLiteral("Analysis did not complete successfully."));
            for (const QString &line : modIPCAnalysis::ReadFailure())
                UpdateTextBox(line);
            UpdateTextBox(QStringLiteral("Analysis stopped."));
            iResult = 1;
            return;
        }
        if (iResult > 0) {
            const int16_t k = iResult;
            DisplayError(5, k, gvFailures[d][1][k]);
            iResult = 1;
            return;
        }
        complete(d, iResult);
        return;
    }
    readHistory(d, iResult);
}

} // namespace

// Reads the failures of data set giCurrentDataSet from its data history file (numeric limit)
// or its IPC/JEDEC event file, for the fit.
void ProcessData(int16_t &iResult)
{
    try {
        processData(iResult);
    } catch (const std::exception &e) {
        // No result is made from a file that could not be read to its end.
        vb::SetErrFrom(e);
        modUtils::ShowError(0, QStringLiteral("modDurascope.ProcessData"), QString());
        iResult = 1;
    }
}

void ClassifyHistoryLine(const QString &sLine, int16_t &iResult)
{
    iResult = classify(TextLine { sLine });
}

void FrameChan(int16_t i, int16_t iLen, const QString &sLine, int16_t &iChannel)
{
    iChannel = 0;
    const qsizetype position = iLen - i + 1;
    if (position < 1 || position > sLine.size())
        return;
    iChannel = handledChannelAt(TextLine { sLine }, position);
}

} // namespace modDurascope
