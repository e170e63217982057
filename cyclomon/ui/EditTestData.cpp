#include "EditTestData.h"

#include "modIO.h"
#include "modMain.h"

#include "FileHandle.h"
#include "Services.h"
#include "VbArray.h"
#include "VbError.h"
#include "modUtils.h"
#include "vb.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

namespace EditTestData {

namespace {

const QByteArray kCRLF = QByteArrayLiteral("\r\n");
const QString kCRLFText = QStringLiteral("\r\n");

// The per-line progress text is shown once every so many lines: a line at a time would cost
// more than the rewrite itself on a history of months.
constexpr int32_t kStatusEvery = 4096;

// Channel fields hold three digits, "000" to "024" standing for 1000 to 1024; every value
// such a field can give has its place in the per-channel tables.
constexpr int kChannelSlots = 2048;

// The rewritten lines reach the file in pieces of this size.
constexpr qsizetype kWriteChunk = 64 * 1024;

QString textOf(QByteArrayView bytes)
{
    return QString::fromUtf8(bytes.data(), bytes.size());
}

double valueOf(QByteArrayView bytes)
{
    return vb::Val(QString::fromLatin1(bytes.data(), bytes.size()));
}

// The 0-based columns from..from+width of a line, or what the line holds of them.
QByteArrayView columns(QByteArrayView line, qsizetype from, qsizetype width = -1)
{
    if (from >= line.size())
        return {};
    if (width < 0 || from + width > line.size())
        width = line.size() - from;
    return line.sliced(from, width);
}

// The status text of a line read.
QString lineStatus(int32_t number, QByteArrayView line)
{
    return QStringLiteral("Reading line # ") + vb::CStr(number) + QLatin1String("  ") + textOf(line);
}

void reportMissing(const QString &text, const QString &path)
{
    modUtils::ShowError(1, QString(), text + QLatin1Char('\r') + path);
}

QString backupOf(const QString &extension)
{
    return modMain::gsTestDir + QStringLiteral("/Copy of ") + modMain::gTestSetup.TestName + extension;
}

// Copies a file byte for byte; the target is replaced only once the copy is whole.
bool copyFile(const QString &from, const QString &to, const QString &procedure)
{
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly)) {
        const int32_t number = in.error() == QFileDevice::PermissionsError
            ? vb::errors::PermissionDenied
            : vb::errors::FileNotFound;
        modUtils::ShowError(ErrorRecord { number, vb::ErrorDescription(number) }, procedure,
            from);
        return false;
    }
    FileHandle out;
    if (!modUtils::OpenFile(QStringLiteral("Output"), to, out))
        return false;
    for (;;) {
        const QByteArray chunk = in.read(1 << 20);
        if (chunk.isEmpty())
            break;
        out.writeBytes(chunk);
    }
    ErrorRecord error;
    if (in.error() != QFileDevice::NoError) {
        out.abandon();
        error = { vb::errors::DeviceIOError, vb::ErrorDescription(vb::errors::DeviceIOError) };
    } else if (out.close(&error)) {
        return true;
    }
    modUtils::ShowError(error, procedure, to);
    return false;
}

// --- The history --------------------------------------------------------------------------------

// One "T =" or "M =" text of a cycle: its poll position and the cycle count after its "#".
struct CycleText
{
    double position = 0.0;
    double count = 0.0;
};

// What the history says of each channel for the tally log: the events of the cycles that go,
// and the last kept cycle that lists the channel with the count of its last listed event.
struct ChannelStats
{
    std::vector<int32_t> removed = std::vector<int32_t>(kChannelSlots, 0);
    std::vector<int32_t> lastCycle = std::vector<int32_t>(kChannelSlots, 0);
    std::vector<double> lastCount = std::vector<double>(kChannelSlots, NAN);
};

// The value of a short field of blanks, digits and at most one ".", read without building a
// text, with the number of digits before its "."; any other field takes the number reading.
double fieldValue(QByteArrayView field, int *wholeDigits = nullptr)
{
    double value = 0.0;
    double scale = 0.0;
    int whole = 0;
    for (const char ch : field) {
        if (ch >= '0' && ch <= '9') {
            if (scale > 0.0) {
                value += (ch - '0') * scale;
                scale /= 10.0;
            } else {
                value = value * 10.0 + (ch - '0');
                ++whole;
            }
        } else if (ch == '.' && scale == 0.0) {
            scale = 0.1;
        } else if (ch != ' ') {
            return -1.0;
        }
    }
    if (wholeDigits)
        *wholeDigits = whole;
    return value;
}

// The channel of a 10-character slot of an occurrence block: its first three characters, a
// leading "0" meaning a channel of a thousand and more. 0 for a field that names none.
int16_t slotChannel(QByteArrayView slot)
{
    const QByteArrayView field = columns(slot, 0, 3);
    const bool thousands = field.startsWith('0');
    int whole = 0;
    double value = fieldValue(field, &whole);
    if (value < 0)
        value = thousands ? valueOf(QByteArray("1") + field.toByteArray()) : valueOf(field);
    else if (thousands)
        value += std::pow(10.0, whole); // read with a "1" put in front
    value = vb::RoundHalfEven(value);
    return value >= 0 && value < kChannelSlots ? static_cast<int16_t>(value) : int16_t(0);
}

class HistoryRewrite
{
public:
    HistoryRewrite(const Edit &edit, FileHandle &in, FileHandle &out, const Status &status)
        : m_edit(edit)
        , m_in(in)
        , m_out(out)
        , m_status(status)
        , m_tracking(edit.lastCycle.has_value())
        , m_cycleMaxPosition(kChannelSlots, -1.0)
    {
    }

    void run()
    {
        QByteArray line;
        bool have = next(line);
        while (have) {
            if (line.isEmpty()) {
                have = next(line);
                continue;
            }
            const int32_t kind
                = modIO::GetHistoryLineType(QString::fromLatin1(columns(line, 0, 8).toByteArray()));
            if (kind == 1) {
                finishCycle();
                m_cycle = vb::CLng(valueOf(columns(line, 8, 6)));
                if (m_edit.lastCycle && m_cycle > *m_edit.lastCycle)
                    m_dropping = true;
                write(line);
                have = next(line);
            } else if (kind == 2) {
                m_block.truncate(0);
                m_lineLengths.clear();
                do {
                    m_block += line;
                    m_block += ' ';
                    m_lineLengths.push_back(line.size());
                } while ((have = next(line)) && isContinuation(line));
                handleBlock(m_block);
            } else {
                if ((kind == 3 || kind == 4) && m_tracking && !m_dropping)
                    recordTexts(line);
                write(line);
                have = next(line);
            }
        }
        finishCycle();
        flush();
    }

    const ChannelStats &stats() const { return m_stats; }

private:
    bool next(QByteArray &line)
    {
        QByteArrayView bytes;
        if (!m_in.lineBytes(bytes))
            return false;
        ++m_lineNumber;
        if (m_status && m_lineNumber % kStatusEvery == 1)
            m_status(lineStatus(m_lineNumber, bytes));
        line.truncate(0);
        line.append(bytes.data(), bytes.size());
        return true;
    }

    void write(QByteArrayView line)
    {
        if (m_dropping)
            return;
        m_pending.append(line.data(), line.size());
        m_pending.append(kCRLF);
        if (m_pending.size() >= kWriteChunk)
            flush();
    }

public:
    // Hands what is buffered to the file.
    void flush()
    {
        m_out.writeBytes(m_pending);
        m_pending.truncate(0);
    }

private:
    static bool isContinuation(QByteArrayView line) { return line.size() >= 6 && line.at(5) == '.'; }

    bool deleted(int16_t channel) const
    {
        for (const ChannelPair &p : m_edit.pairs)
            if (channel >= p.first && channel <= p.second)
                return true;
        return false;
    }

    // An occurrence line with its continuation lines, joined with a blank after each.
    void handleBlock(const QByteArray &block)
    {
        const QByteArrayView head = columns(block, 0, 10);
        m_kept.clear();
        int slotCount = 0;
        for (qsizetype at = 10; at < block.size(); at += 10) {
            const QByteArrayView slot = columns(block, at, 10);
            const int16_t channel = slotChannel(slot);
            ++slotCount;
            if (m_dropping) {
                ++m_stats.removed[channel];
                continue;
            }
            if (deleted(channel))
                continue;
            m_kept.push_back(slot);
            if (m_tracking && channel > 0) {
                double &position = m_cycleMaxPosition[channel];
                if (position < 0)
                    m_listed.push_back(channel);
                const QByteArrayView text = columns(slot, 4, 5);
                const double at = fieldValue(text);
                position = std::max(position, at < 0 ? valueOf(text) : at);
            }
        }
        if (m_dropping)
            return;
        if (m_edit.pairs.isEmpty() || static_cast<int>(m_kept.size()) == slotCount) {
            qsizetype at = 0;
            for (const qsizetype length : m_lineLengths) {
                write(columns(block, at, length));
                at += length + 1;
            }
            return;
        }
        if (block.size() < 10)
            return;
        QByteArray rebuilt = head.toByteArray();
        for (const QByteArrayView slot : m_kept)
            rebuilt += slot;
        if (rebuilt.size() < 15)
            return;
        for (qsizetype at = 0; at < rebuilt.size(); at += 80) {
            QByteArrayView piece = columns(rebuilt, at, 80);
            while (!piece.isEmpty() && piece.back() == ' ')
                piece.chop(1);
            if (!piece.isEmpty())
                write(piece);
        }
    }

    // The positions and counts of a text line's texts.
    void recordTexts(QByteArrayView line)
    {
        const QByteArrayView marker = line.sliced(4, 3); // "T =" or "M ="
        qsizetype at = line.indexOf(marker);
        while (at >= 0) {
            const qsizetype nextAt = line.indexOf(marker, at + 3);
            const QByteArrayView text = nextAt < 0 ? line.sliced(at) : line.sliced(at, nextAt - at);
            const qsizetype position = text.indexOf('@');
            const qsizetype hash = text.indexOf('#');
            if (position >= 0 && hash > position)
                m_texts.push_back({ valueOf(text.sliced(position + 1, hash - position - 1)),
                                    valueOf(text.sliced(hash + 1)) });
            at = nextAt;
        }
    }

    // At the end of a kept cycle: each channel it lists has its latest kept cycle here, with
    // the count of the text at its last listed event (or the last text before it).
    void finishCycle()
    {
        for (const int16_t channel : m_listed) {
            const double last = m_cycleMaxPosition[channel];
            double bestPosition = -1.0;
            double count = NAN;
            for (const CycleText &t : m_texts) {
                if (t.position <= last + 1e-9 && t.position >= bestPosition) {
                    bestPosition = t.position;
                    count = t.count;
                }
            }
            m_stats.lastCycle[channel] = m_cycle;
            if (!std::isnan(count))
                m_stats.lastCount[channel] = count;
            m_cycleMaxPosition[channel] = -1.0;
        }
        m_listed.clear();
        m_texts.clear();
    }

    const Edit &m_edit;
    FileHandle &m_in;
    FileHandle &m_out;
    const Status &m_status;
    const bool m_tracking; // the tally log needs the kept cycles' facts
    int32_t m_lineNumber = 0;
    int32_t m_cycle = 0;
    bool m_dropping = false;
    ChannelStats m_stats;
    std::vector<double> m_cycleMaxPosition; // by channel, in the cycle being read; -1 none
    std::vector<int16_t> m_listed;          // channels the cycle being read lists
    std::vector<CycleText> m_texts;
    QByteArray m_pending;
    std::vector<QByteArrayView> m_kept; // the slots of the block that stay
    QByteArray m_block; // an occurrence line and its continuation lines, each with a blank
    std::vector<qsizetype> m_lineLengths; // the lines of the block being read
};

// --- The tally log ------------------------------------------------------------------------------

// A value in its 9-column field of a tally row.
QByteArray tallyField(int32_t value)
{
    return ' ' + (QStringLiteral("       ") + vb::Str(value)).right(8).toLatin1();
}

class TallyRewrite
{
public:
    TallyRewrite(const Edit &edit, const ChannelStats &stats, const VbArray<int32_t, 2> &offsets,
        FileHandle &in, FileHandle &out, const Status &status)
        : m_edit(edit)
        , m_stats(stats)
        , m_offsets(offsets)
        , m_in(in)
        , m_out(out)
        , m_status(status)
        , m_withCycles(modMain::gTestSetup.UseTempMod == 1 || modMain::gTestSetup.UseTempMod == 2)
    {
    }

    void run()
    {
        QByteArrayView line;
        int32_t number = 0;
        while (m_in.lineBytes(line)) {
            ++number;
            if (m_status && number % kStatusEvery == 1)
                m_status(lineStatus(number, line));
            if (line.startsWith('\'')) {
                static const QByteArray offsetLine = QByteArrayLiteral("'Test block cycle-offset =");
                if (line.startsWith(offsetLine))
                    m_blockOffset = vb::CLng(valueOf(line.sliced(offsetLine.size())));
                write(line);
                continue;
            }
            const int16_t channel = vb::CInt(valueOf(columns(line, 0, 4)));
            if (deleted(channel))
                continue;
            if (m_edit.lastCycle) {
                if (channel == 0)
                    continue;
                if (!cutRow(channel, line))
                    continue;
            }
            write(line);
        }
    }

private:
    bool deleted(int16_t channel) const
    {
        for (const ChannelPair &p : m_edit.pairs)
            if (channel >= p.first && channel <= p.second)
                return true;
        return false;
    }

    void write(QByteArrayView line)
    {
        m_out.writeBytes(line.toByteArray());
        m_out.writeBytes(kCRLF);
    }

    int32_t number(QByteArrayView line, qsizetype column, qsizetype width) const
    {
        return vb::CLng(valueOf(columns(line, column - 1, width)));
    }

    // Lowers a row by the events of the cycles that go; false when the row goes with them.
    // The rest of the row (first event, fail rate, failure mark) stays as the engine wrote it:
    // the next data cycle's records write the log afresh.
    bool cutRow(int16_t channel, QByteArrayView line)
    {
        const int rowLength = m_withCycles ? 49 : 31;
        if (line.size() <= 20 || channel < 1 || channel >= kChannelSlots)
            return true;
        const int32_t cut = *m_edit.lastCycle;
        const int32_t first = number(line, 14, 9);
        if (m_blockOffset + first > cut)
            return false;
        const int32_t latest = number(line, 23, 9);
        const int32_t removed = m_stats.removed[channel];
        if ((removed == 0 && m_blockOffset + latest <= cut) || line.size() < rowLength)
            return true;

        const int32_t tally = std::max(1, number(line, 5, 9) - removed);
        int32_t newLatest = m_stats.lastCycle[channel] > 0 ? m_stats.lastCycle[channel] - m_blockOffset
                                                           : first;
        newLatest = std::clamp(newLatest, first, std::max(first, latest));
        QByteArray row = columns(line, 0, 4).toByteArray() + tallyField(tally)
            + columns(line, 13, 9).toByteArray() + tallyField(newLatest);
        if (m_withCycles) {
            const int32_t firstCycle = number(line, 32, 9);
            const int32_t latestCycle = number(line, 41, 9);
            int32_t newCycle = firstCycle;
            const double count = m_stats.lastCount[channel];
            if (!std::isnan(count)) {
                const double whole = modMain::gTestSetup.UseTempMod == 1 ? vb::RoundHalfEven(count + 0.5)
                                                                         : vb::RoundHalfEven(count);
                const int32_t offset = channel <= m_offsets.UBound(2) ? m_offsets(2, channel) : 0;
                newCycle = vb::CLng(whole) - offset;
            }
            newCycle = std::clamp(newCycle, firstCycle, std::max(firstCycle, latestCycle));
            row += columns(line, 31, 9).toByteArray() + tallyField(newCycle)
                + columns(line, 49).toByteArray();
        } else {
            row += columns(line, 31).toByteArray();
        }
        write(row);
        return false;
    }

    const Edit &m_edit;
    const ChannelStats &m_stats;
    const VbArray<int32_t, 2> &m_offsets;
    FileHandle &m_in;
    FileHandle &m_out;
    const Status &m_status;
    const bool m_withCycles;
    int32_t m_blockOffset = 0;
};

// The setup file with the new counters, built in the work file data.tmp of the test folder by
// the setup writer itself, so it holds exactly what the writer writes.
bool buildSetupFile(QByteArray &bytes)
{
    using modMain::gsSetupFile;
    const QString work = modMain::gsTestDir + QStringLiteral("/data.tmp");
    const QString procedure = QStringLiteral("frmEditFile.cmdBtnOK_Click");
    if (!copyFile(gsSetupFile, work, procedure))
        return false;
    const QString setupFile = gsSetupFile;
    gsSetupFile = work;
    const bool written = modIO::okReadWriteSetupFile(false, true, QString());
    gsSetupFile = setupFile;
    QFile file(work);
    const bool read = written && file.open(QIODevice::ReadOnly);
    if (read)
        bytes = file.readAll();
    file.close();
    file.remove();
    if (written && !read)
        modUtils::ShowError(ErrorRecord { vb::errors::DeviceIOError,
                                vb::ErrorDescription(vb::errors::DeviceIOError) },
            procedure, work);
    return read;
}

// A counter stored as a Single: a number beyond a Single's range would be stored as infinity.
bool ReadSingle(const QString &text, double &value)
{
    return vb::ReadNumber(text, value) && std::fabs(value) <= FLT_MAX;
}

CheckResult failure(const QString &error, Field focus, int row = -1)
{
    CheckResult r;
    r.error = error;
    r.focus = focus;
    r.row = row;
    return r;
}

} // namespace

bool IsNumeric(const QString &text)
{
    double value = 0.0;
    return vb::ReadNumber(text, value);
}

QString ChannelPairError(int code, int16_t numChannels)
{
    QString text = QStringLiteral("Error in the specified channel pairs:") + QLatin1Char('\r');
    if (code == 2)
        return text + QStringLiteral("Second channel number cannot be less than first channel number.");
    return text + QStringLiteral("Channel numbers must be between 1 and ") + vb::CStr(numChannels)
        + QLatin1Char('.');
}

CheckResult CheckEntries(const Entries &entries, int16_t numChannels, int32_t elapsedDataCycles)
{
    double value = 0.0;
    if (!vb::ReadNumber(entries.cycles, value) || value != std::floor(value) || value < 0
        || value > INT32_MAX)
        return failure(QStringLiteral("The number of Cycles is invalid."), Field::Cycles);
    if (!ReadSingle(entries.tempCycles, value))
        return failure(QStringLiteral("The number of Temperature Cycles is invalid."), Field::TempCycles);
    if (!ReadSingle(entries.mechCycles, value))
        return failure(QStringLiteral("The number of Mechanical Cycles is invalid."), Field::MechCycles);

    CheckResult result;
    if (entries.deletePairs) {
        for (int row = 0; row < entries.rows.size(); ++row) {
            double first = 0.0;
            double second = 0.0;
            // A cell without a number names no channel: the row is refused, never read as 0.
            const bool numbers = vb::ReadNumber(entries.rows[row].first, first)
                && vb::ReadNumber(entries.rows[row].second, second);
            first = vb::RoundHalfEven(first);
            second = vb::RoundHalfEven(second);
            if (!numbers || first < 1 || first > numChannels || second < 1 || second > numChannels)
                return failure(ChannelPairError(0, numChannels), Field::Grid, row);
            if (second < first)
                return failure(ChannelPairError(2, numChannels), Field::Grid, row);
            result.pairs.append({ static_cast<int16_t>(first), static_cast<int16_t>(second) });
        }
    }
    if (entries.deleteAfterCycle) {
        if (!vb::ReadNumber(entries.delCycle, value))
            return failure(QStringLiteral("Error: the cycle number contains invalid characters."),
                Field::DelCycle);
        value = vb::RoundHalfEven(value);
        if (value < 1 || value > elapsedDataCycles)
            return failure(QStringLiteral("Error: the cycle number must be between 1 and ")
                    + vb::CStr(elapsedDataCycles) + QLatin1Char('.'),
                Field::DelCycle);
        result.delCycle = static_cast<int32_t>(value);
    }
    return result;
}

CheckResult CheckOk(const Entries &entries, int16_t numChannels, int32_t elapsedDataCycles)
{
    if (modUtils::IsBlank(entries.cycles))
        return failure(QStringLiteral("Error: You must specify Elapsed Data Cycles before proceeding!"),
            Field::Cycles);
    if (modUtils::IsBlank(entries.tempCycles))
        return failure(QStringLiteral("Error: You must specify Temperature Cycles before proceeding!"),
            Field::TempCycles);
    if (modUtils::IsBlank(entries.mechCycles))
        return failure(QStringLiteral("Error: You must specify Mechanical Cycles before proceeding!"),
            Field::MechCycles);
    return CheckEntries(entries, numChannels, elapsedDataCycles);
}

QString GridCellText(const QString &text, int16_t numChannels)
{
    // A value too large for a Double is larger than any channel count.
    bool tooLarge = true;
    try {
        tooLarge = vb::Val(text) > numChannels;
    } catch (const VbError &) {
    }
    return tooLarge ? text.chopped(1) : text;
}

bool IsGridKey(QChar key, bool backspace)
{
    return backspace || (key >= QLatin1Char('0') && key <= QLatin1Char('9')) || key == QLatin1Char('.');
}

QString NominalHours(const QString &cycles, int16_t cyclePeriod)
{
    double value = 0.0;
    if (!vb::ReadNumber(cycles, value))
        return QString();
    return vb::Format(value * cyclePeriod / 3600.0, u"0.0000");
}

QString Confirmation(const Request &request)
{
    if (request.deleteAfterCycle && request.deletePairs)
        return QStringLiteral("Are you sure you want to delete all test data after the selected cycle, and delete")
            + kCRLFText
            + QStringLiteral("all test data between the selected channel pairs as independent operations?");
    if (request.newCycles < request.oldCycles)
        return QStringLiteral("Reducing the Elapsed Data Cycles will automatically delete all test data for deleted Data Cycles.")
            + kCRLFText + QStringLiteral("Are you sure you want to do this?");
    if (request.deleteAfterCycle)
        return QStringLiteral("Are you sure you want to delete all test data after the selected cycle?");
    if (request.deletePairs)
        return QStringLiteral("Are you sure you want to delete all test data between the selected channel pairs?");
    return QString();
}

std::optional<int32_t> LastCycleKept(const Request &request)
{
    if (request.newCycles < request.oldCycles) {
        if (request.deleteAfterCycle && request.delCycle < request.newCycles)
            return request.delCycle;
        return request.newCycles;
    }
    if (request.deleteAfterCycle)
        return request.delCycle;
    return std::nullopt;
}

tCycleInfo UpdatedCycleInfo(const tCycleInfo &current, int32_t cycles, float hours,
                            float tempCycles, float mechCycles)
{
    tCycleInfo info = current;
    info.ElapsedDataCycles = cycles;
    info.ElapsedHours = hours;
    info.ElapsedTempCycles = tempCycles;
    info.ElapsedMechCycles = mechCycles;
    info.StartDate = modMain::gDefaultCycleInfo.StartDate;
    info.StartTime = modMain::gDefaultCycleInfo.StartTime;
    return info;
}

bool okApplyEdit(const Edit &edit, const Status &status)
{
    using namespace modMain;
    const QString okProcedure = QStringLiteral("frmEditFile.cmdBtnOK_Click");
    auto show = [&](const QString &text) {
        if (status)
            status(text);
    };
    const tCycleInfo before = gCycleInfo;

    show(QStringLiteral("Updating setup file..."));
    if (!modUtils::IsFile(gsSetupFile)) {
        reportMissing(QStringLiteral("Can't find the following setup file: "), gsSetupFile);
        return false;
    }
    const bool logThere = modUtils::IsFile(gsLogFile);
    const bool historyThere = modUtils::IsFile(gsHistoryFile);
    const bool deleting = !edit.pairs.isEmpty() || edit.lastCycle.has_value();
    bool rewriteHistory = deleting;
    bool rewriteLog = deleting;
    if (edit.dataFilesMissing) {
        // Without the history there is nothing to cut; without the log only the history is cut.
        rewriteHistory = deleting && historyThere;
        rewriteLog = rewriteHistory && logThere;
    }

    show(QStringLiteral("Updating log file..."));
    if (rewriteLog && !logThere) {
        reportMissing(QStringLiteral("Can't find the following log file: "), gsLogFile);
        return false;
    }
    if (rewriteHistory && !historyThere) {
        reportMissing(QStringLiteral("Can't find the following data file: "), gsHistoryFile);
        return false;
    }

    // Take every file first: one that another program holds stops the edit before anything
    // has changed.
    FileHandle setupOut;
    FileHandle historyOut;
    FileHandle logOut;
    if (!modUtils::OpenFile(QStringLiteral("Output"), gsSetupFile, setupOut))
        return false;
    if (rewriteHistory && !modUtils::OpenFile(QStringLiteral("Output"), gsHistoryFile, historyOut))
        return false;
    if (rewriteLog && !modUtils::OpenFile(QStringLiteral("Output"), gsLogFile, logOut))
        return false;

    if (!copyFile(gsSetupFile, backupOf(QStringLiteral(".dst")), okProcedure))
        return false;
    if (logThere && !copyFile(gsLogFile, backupOf(QStringLiteral(".log")), okProcedure))
        return false;
    if (rewriteHistory && !copyFile(gsHistoryFile, backupOf(QStringLiteral(".txt")), okProcedure))
        return false;

    gCycleInfo = edit.cycleInfo;
    QByteArray setupBytes;
    if (!buildSetupFile(setupBytes)) {
        gCycleInfo = before;
        return false;
    }

    auto fail = [&] {
        gCycleInfo = before;
        return false;
    };

    ChannelStats stats;
    if (rewriteHistory) {
        show(QStringLiteral("Editing data history file..."));
        FileHandle in;
        if (!modUtils::OpenFile(QStringLiteral("Input"), gsHistoryFile, in))
            return fail();
        try {
            HistoryRewrite rewrite(edit, in, historyOut, status);
            rewrite.run();
            stats = rewrite.stats();
        } catch (const std::exception &e) {
            vb::SetErrFrom(e);
            modUtils::ShowError(0, QStringLiteral("frmEditFile.EditHistory"), QString());
            return fail();
        }
    }

    if (rewriteLog) {
        show(QStringLiteral("Editing tally file..."));
        // The tally log holds the temperature and mechanical cycles less each channel's
        // second offset of the offset list.
        VbArray<int32_t, 2> offsets(1, 2, 1, std::max<int>(1, gTestSetup.NumChannels));
        if (edit.lastCycle && (gTestSetup.UseTempMod == 1 || gTestSetup.UseTempMod == 2)) {
            VbArray<QString, 2> blocks;
            int32_t maxFirst = 0;
            int32_t maxSecond = 0;
            if (!modIO::ReadOffsets(offsets, blocks, maxFirst, maxSecond))
                return fail();
        }
        FileHandle in;
        if (!modUtils::OpenFile(QStringLiteral("Input"), gsLogFile, in))
            return fail();
        try {
            TallyRewrite rewrite(edit, stats, offsets, in, logOut, status);
            rewrite.run();
        } catch (const std::exception &e) {
            vb::SetErrFrom(e);
            modUtils::ShowError(0, QStringLiteral("frmEditFile.EditLogFile"), QString());
            return fail();
        }
    }
    setupOut.writeBytes(setupBytes);

    // Replace the files, the setup file last. A replacement that fails puts the files already
    // replaced back from their backups, so the three never disagree.
    struct Target
    {
        FileHandle *file;
        QString path;
        QString backup;
    };
    QList<Target> targets;
    if (rewriteHistory)
        targets.append({ &historyOut, gsHistoryFile, backupOf(QStringLiteral(".txt")) });
    if (rewriteLog)
        targets.append({ &logOut, gsLogFile, backupOf(QStringLiteral(".log")) });
    targets.append({ &setupOut, gsSetupFile, backupOf(QStringLiteral(".dst")) });
    // Every new file on the disk first, so that the replacements follow one another at once.
    for (const Target &target : targets) {
        ErrorRecord error;
        if (target.file->sync(&error))
            continue;
        modUtils::ShowError(error, okProcedure, target.path);
        return fail();
    }
    for (int i = 0; i < targets.size(); ++i) {
        ErrorRecord error;
        if (targets[i].file->close(&error))
            continue;
        modUtils::ShowError(error, okProcedure, targets[i].path);
        for (int j = i + 1; j < targets.size(); ++j)
            targets[j].file->abandon();
        for (int j = 0; j < i; ++j)
            copyFile(targets[j].backup, targets[j].path, okProcedure);
        return fail();
    }
    return true;
}

} // namespace EditTestData
