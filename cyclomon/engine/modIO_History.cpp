#include "modIO_History.h"

#include "modIO_DataFile.h"
#include "modMain.h"
#include "modUI_Engine.h"

#include "Services.h"
#include "modUtils.h"
#include "vb.h"

#include <QStringDecoder>

#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace modIO {

namespace datafile {

// Writes the prepared text and closes the file, reporting whatever fails.
bool WriteAndClose(FileHandle &file, const QString &text, const QString &procedure, int16_t &iFailed)
{
    file.print(text);
    ErrorRecord error;
    if (file.close(&error))
        return true;
    if (error.number == 0)
        error = ErrorRecord { vb::errors::DeviceIOError,
                              vb::ErrorDescription(vb::errors::DeviceIOError) };
    modUtils::ShowError(error, procedure, QString());
    iFailed = 1;
    return false;
}

} // namespace datafile

namespace {

const QString kCRLF = QStringLiteral("\r\n");

// The text of "Starting" or "Restarting" with the test's date, time and cycle.
QString openingLine(const QString &word, double now)
{
    const tSetup &setup = modMain::gTestSetup;
    return word + QLatin1String(" Date/Time: ") + vb::FixedDate(now) + QLatin1String("  ")
        + vb::FixedTime(now) + QLatin1String("  Cycle =")
        + vb::Format(setup.CyclePeriod / 60.0, u"0.000") + QLatin1String(" min. @")
        + vb::Format(setup.PollsPerCycle, u"#") + QLatin1String(" polls/cycle");
}

// The cycle line of the data cycle just completed; its number ends in column 14.
QString cycleHeader()
{
    const tSetup &setup = modMain::gTestSetup;
    const double now = vb::Now();
    const QString number = vb::Str(modMain::gCycleInfo.ElapsedDataCycles);
    const qsizetype lead = std::max<qsizetype>(0, 14 - number.size());
    return QStringLiteral("Cycle #        ").left(lead) + number + QLatin1String("  ")
        + vb::FixedDate(now) + QLatin1Char(' ') + vb::FixedTime(now) + QLatin1String("  ")
        + setup.TestName + QLatin1String("  Cycle=") + vb::Format(setup.CyclePeriod / 60.0, u"0.00")
        + QLatin1String(" min,") + vb::Str(setup.PollsPerCycle) + QLatin1String(" polls/cy.");
}

// The 10-character token of a channel's event at a poll: channel field, blank, position.
QString token(int32_t channel, int16_t poll, int16_t pollsPerCycle)
{
    const QString field = channel < 1000
        ? vb::Str(channel)
        : QLatin1Char(' ') + QString::number(channel).right(3);
    const QString position = vb::Format(static_cast<double>(poll) / pollsPerCycle, u"0.000");
    return (QLatin1String("   ") + field + QLatin1Char(' ') + position).right(10);
}

// Cuts a logical occurrence line into written lines of at most 79 characters: pieces of 80,
// each without its first character, a blank.
void appendPieces(QString &out, const QString &logical)
{
    for (qsizetype at = 0; at < logical.size(); at += 80) {
        out += QStringView(logical).mid(at, 80).mid(1);
        out += kCRLF;
    }
}

// Appends the text lines: two texts to a line, each after four blanks.
void appendTexts(QString &out, const VbArray<QString> &texts, int16_t count)
{
    for (int16_t i = 1; i <= count; i += 2) {
        out += QLatin1String("    ") + texts(i) + QLatin1String("    ");
        if (i + 1 <= count)
            out += texts(i + 1);
        out += kCRLF;
    }
}

// Opens, writes and closes one text; an unexpected error is reported under the procedure.
void writeText(const QString &mode, const QString &text, const QString &procedure, int16_t &iFailed)
{
    FileHandle file;
    if (!modUtils::OpenFile(mode, modMain::gsHistoryFile, file)) {
        iFailed = 1;
        return;
    }
    datafile::WriteAndClose(file, text, procedure, iFailed);
}

// The history is read as characters (a QString) by the public routines and as Latin-1 bytes
// by the restart reader, which reads files of 100 MB and more; every field it reads is ASCII.
QString textOf(QStringView view)
{
    return view.toString();
}
QString textOf(QLatin1StringView view)
{
    return QString(view);
}

// The character at a column counted from 1, or 0 outside the line.
template <typename View>
char16_t at(View line, qsizetype column)
{
    return column >= 1 && column <= line.size() ? char16_t(line.at(column - 1).unicode()) : u'\0';
}

// True when the line holds the text from the column on.
template <typename View>
bool hasAt(View line, qsizetype column, const char *text)
{
    for (qsizetype i = 0; text[i] != '\0'; ++i)
        if (at(line, column + i) != char16_t(text[i]))
            return false;
    return true;
}

// Reads a field of blanks and digits as the number reading reads it (blanks skipped wherever
// they stand), after the given leading digits; false for any other field.
template <typename View>
bool plainDigits(View field, int32_t &value)
{
    for (qsizetype i = 0; i < field.size(); ++i) {
        const char16_t ch = char16_t(field.at(i).unicode());
        if (ch >= u'0' && ch <= u'9')
            value = value * 10 + (ch - u'0');
        else if (ch != u' ' && ch != u'\t' && ch != u'\n')
            return false;
    }
    return true;
}

// A whole number read from a short field, the number reading serving the unusual ones.
template <typename View>
double fieldValue(View field)
{
    int32_t value = 0;
    return plainDigits(field, value) ? value : vb::Val(textOf(field));
}

template <typename View>
int32_t kindOf(View line)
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

// The channel of the token whose "." stands at the column, or 0.
template <typename View>
int16_t channelAt(View line, qsizetype column)
{
    if (column <= 5 || at(line, column) != u'.')
        return 0;
    const View field = line.mid(column - 6, 3);
    const bool thousands = at(line, column - 5) == u'0';
    int32_t value = thousands ? 1 : 0;
    if (plainDigits(field, value))
        return static_cast<int16_t>(value);
    return vb::CInt(vb::Val(thousands ? QString(QLatin1Char('1')) + textOf(field) : textOf(field)));
}

// FrameChan's work with its error handler: a reported error leaves the channel 0.
template <typename View>
int16_t frameChannel(View line, qsizetype column)
{
    try {
        return channelAt(line, column);
    } catch (const std::exception &e) {
        vb::SetErrFrom(e);
        modUtils::ShowError(0, QStringLiteral("modIO.FrameChan"), QString());
        return 0;
    }
}

// True for a continuation line of an occurrence line: "." in column 6.
template <typename View>
bool isContinuation(View line)
{
    return at(line, 6) == u'.';
}

// The cycle number of a cycle line, columns 9-14.
template <typename View>
int32_t cycleNumberOf(View line)
{
    return vb::CLng(fieldValue(line.mid(8, 6)));
}

// The occurrence number of an occurrence line, columns 1-3.
template <typename View>
int16_t occurrenceOf(View line)
{
    return vb::CInt(fieldValue(line.left(3)));
}

// Calls visit(channel) for every channel token of a line, right to left, as the scan with
// FrameChan over every column finds them; visit returns false to stop.
template <typename View, typename Visit>
void scanChannels(View line, Visit &&visit)
{
    const qsizetype length = std::min<qsizetype>(line.size(), INT16_MAX);
    for (qsizetype column = length; column >= 1; --column) {
        // Only a "." can give a channel; the other columns need no call.
        if (at(line, column) != u'.')
            continue;
        if (!visit(frameChannel(line, column)))
            return;
    }
}

// Reads the next line as Latin-1 bytes; valid until the next read.
bool nextLine(FileHandle &file, QLatin1StringView &line)
{
    QByteArrayView bytes;
    const bool more = file.lineBytes(bytes);
    line = QLatin1StringView(bytes.data(), bytes.size());
    return more;
}

// The line as text for a message: UTF-8, or Latin-1 when it is not valid UTF-8.
QString decoded(QByteArrayView bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

// The count that follows the first "#" of a text line.
template <typename View>
double countAfterHash(View line)
{
    const qsizetype hash = line.indexOf(QLatin1Char('#'));
    return vb::Val(textOf(hash < 0 ? line : line.mid(hash + 1)));
}

// A number read from text in its single-precision plain form, the key of a poll position.
QString positionKey(QStringView text)
{
    // A history repeats the same few position texts ("0.200") on every line: each is read
    // once. The remembered texts are bounded, whatever a damaged file holds.
    static QHash<QString, QString> known;
    const auto hit = known.constFind(text.toString());
    if (hit != known.constEnd())
        return hit.value();
    if (known.size() >= 4096)
        known.clear();
    const QString key = vb::CStrSingle(vb::CSng(vb::Val(text)));
    known.insert(text.toString(), key);
    return key;
}

// Appends m copies of a value to a histogram array whose element 0 is unused.
void appendCopies(VbArray<float> &values, float value, int32_t m)
{
    if (m <= 0)
        return;
    const int upper = values.empty() ? 0 : values.UBound();
    if (values.empty())
        values.ReDim(0, m);
    else
        values.ReDimPreserve(0, upper + m);
    for (int i = upper + 1; i <= upper + m; ++i)
        values(i) = value;
}

// Reports the missing history file, as both readers do.
void reportMissingHistory()
{
    services::MsgBox(QStringLiteral("The Data History file could not be found:") + QLatin1Char('\r')
                         + modMain::gsHistoryFile,
                     services::MsgButtons::OK, services::MsgIcon::Exclamation);
}

bool isBlank(char16_t ch) { return ch == u' ' || ch == u'\t' || ch == u'\n'; }
bool isDigit(char16_t ch) { return ch >= u'0' && ch <= u'9'; }

// Reads a number of the usual form (blanks, an optional "-", digits, an optional fraction) when
// the number reading would end it there too; false for any other text, which the number
// reading then reads itself. [from, to) is the number's own text.
template <typename View>
bool plainNumber(View text, double &value, qsizetype &from, qsizetype &to)
{
    char digits[32];
    int length = 0;
    const qsizetype n = text.size();
    auto ch = [&](qsizetype i) { return char16_t(text.at(i).unicode()); };
    qsizetype i = 0;
    while (i < n && isBlank(ch(i)))
        ++i;
    from = i;
    if (i < n && ch(i) == u'-')
        digits[length++] = '-', ++i;
    const int firstDigit = length;
    for (; i < n && isDigit(ch(i)) && length < 30; ++i)
        digits[length++] = char(ch(i));
    if (length == firstDigit)
        return false;
    if (i < n && ch(i) == u'.') {
        digits[length++] = '.';
        for (++i; i < n && isDigit(ch(i)) && length < 31; ++i)
            digits[length++] = char(ch(i));
    }
    to = i;
    // The number reading skips blanks: what follows them must not continue the number.
    while (i < n && isBlank(ch(i)))
        ++i;
    if (i < n) {
        const char16_t next = ch(i);
        if (isDigit(next) || next == u'.' || next == u'e' || next == u'E' || next == u'd' || next == u'D')
            return false;
    }
    const auto read = std::from_chars(digits, digits + length, value);
    return read.ec == std::errc() && read.ptr == digits + length;
}

// The number reading of a field, without a string for the usual forms.
template <typename View>
double numberOf(View text)
{
    double value = 0;
    qsizetype from = 0;
    qsizetype to = 0;
    return plainNumber(text, value, from, to) ? value : vb::Val(textOf(text));
}

QByteArrayView rawText(QLatin1StringView text, QByteArray &) { return QByteArrayView(text.data(), text.size()); }
QByteArrayView rawText(QStringView text, QByteArray &scratch)
{
    scratch = text.toUtf8();
    return scratch;
}

// The first events of one data cycle at each poll position, for the histogram's reader of a
// whole history: every position text is mapped once to the number of its key (the position in
// plain form) and the cycle's counts are kept by that number, so that no string is made for a
// token. Positions whose texts differ but whose keys agree are one position.
class PositionTable
{
public:
    // A cycle line: nothing counted yet.
    void startCycle()
    {
        for (int id : m_touched)
            m_counts[static_cast<std::size_t>(id)] = 0;
        m_touched.clear();
        m_active = true;
        // The keys that a damaged file holds are bounded from one cycle to the next.
        if (m_keyIds.size() > 65536) {
            m_keyIds.clear();
            m_textIds.clear();
            m_usualIds.clear();
            m_counts.clear();
        }
    }
    bool active() const { return m_active; }
    bool empty() const { return m_touched.empty(); }

    template <typename View>
    void count(View text)
    {
        const int id = idOf(text);
        if (m_counts[static_cast<std::size_t>(id)]++ == 0)
            m_touched.push_back(id);
    }
    template <typename View>
    int32_t countOf(View text)
    {
        return m_counts[static_cast<std::size_t>(idOf(text))];
    }

private:
    template <typename View>
    int idOf(View text)
    {
        // The usual position text, "0.200", has a place of its own.
        if (text.size() == 5 && text.at(1) == u'.') {
            int index = 0;
            bool digits = true;
            for (qsizetype i : { 0, 2, 3, 4 }) {
                const char16_t ch = char16_t(text.at(i).unicode());
                digits = digits && isDigit(ch);
                index = index * 10 + (ch - u'0');
            }
            if (digits) {
                if (m_usualIds.empty())
                    m_usualIds.assign(10000, -1);
                int &id = m_usualIds[static_cast<std::size_t>(index)];
                if (id < 0)
                    id = keyedId(text);
                return id;
            }
        }
        return keyedId(text);
    }

    // The id of a text through the table of texts met, the key made once for each.
    template <typename View>
    int keyedId(View text)
    {
        const QByteArrayView raw = rawText(text, m_scratch);
        const auto hit = m_textIds.constFind(QByteArray::fromRawData(raw.data(), raw.size()));
        if (hit != m_textIds.constEnd())
            return hit.value();
        const QString key = vb::CStrSingle(vb::CSng(vb::Val(textOf(text))));
        int id = m_keyIds.value(key, -1);
        if (id < 0) {
            id = static_cast<int>(m_counts.size());
            m_keyIds.insert(key, id);
            m_counts.push_back(0);
        }
        if (m_textIds.size() >= 4096)
            m_textIds.clear();
        m_textIds.insert(QByteArray(raw.data(), raw.size()), id);
        return id;
    }

    bool m_active = false;
    QHash<QByteArray, int> m_textIds;
    std::vector<int> m_usualIds;
    QHash<QString, int> m_keyIds;
    std::vector<int32_t> m_counts;
    std::vector<int> m_touched;
    QByteArray m_scratch;
};

// Where a two-character text starts in a line, from a column counted from 0; -1 when nowhere.
template <typename View>
qsizetype findPair(View line, char16_t first, char16_t second, qsizetype from = 0)
{
    for (qsizetype i = from; i + 1 < line.size(); ++i)
        if (char16_t(line.at(i).unicode()) == first && char16_t(line.at(i + 1).unicode()) == second)
            return i;
    return -1;
}

// Calls count(position) for the position of every channel-position pair of an occurrence line,
// the position being the digits and "." of the pair's second word, any other characters in
// between left out.
template <typename View, typename Count>
void eventPositions(View line, Count &&count)
{
    const qsizetype marker = findPair(line, u':', u':');
    const qsizetype start = marker < 0 ? 0 : marker + 2;
    // 0: no pair open; 1: reading the pair's channel word; 2: waiting for or reading its position.
    int state = 0;
    // The word is the line's text from wordStart, unless other characters came between its
    // digits: then it is built apart.
    qsizetype wordStart = 0;
    qsizetype wordLength = 0;
    bool apart = false;
    std::string built;
    auto give = [&] {
        if (apart)
            count(QLatin1StringView(built.data(), static_cast<qsizetype>(built.size())));
        else
            count(line.mid(wordStart, wordLength));
    };
    for (qsizetype i = start; i < line.size(); ++i) {
        const char16_t ch = char16_t(line.at(i).unicode());
        const bool digit = isDigit(ch);
        if (digit || ch == u'.') {
            if (wordLength == 0) {
                if (state == 0 && digit)
                    state = 1;
                wordStart = i;
            } else if (!apart && i != wordStart + wordLength) {
                apart = true;
                built.clear();
                for (qsizetype j = wordStart; j < i; ++j)
                    if (isDigit(char16_t(line.at(j).unicode())) || line.at(j) == u'.')
                        built += char(line.at(j).unicode());
            }
            if (apart)
                built += char(ch);
            ++wordLength;
        } else if (ch == u' ' && wordLength != 0) {
            if (state == 1) {
                state = 2;
            } else if (state == 2) {
                give();
                state = 0;
            }
            wordLength = 0;
            apart = false;
        }
    }
    if (state == 2 && wordLength != 0)
        give();
}

// Appends the temperature of each text of a "T =" line once for each first event that
// countAt(position text) gives for its position.
template <typename View, typename CountAt>
void tempTexts(View line, CountAt &&countAt, VbArray<float> &sngRising, VbArray<float> &sngFalling)
{
    auto marker = [&](qsizetype from) {
        for (qsizetype at = findPair(line, u'T', u' ', from); at >= 0; at = findPair(line, u'T', u' ', at + 1))
            if (at + 2 < line.size() && line.at(at + 2) == u'=')
                return at;
        return qsizetype(-1);
    };
    for (qsizetype found = marker(0); found >= 0; found = marker(found + 1)) {
        const View rest = line.mid(found + 3);
        const qsizetype atSign = rest.indexOf(QLatin1Char('@'));
        if (atSign < 0)
            continue;
        const float temperature = vb::CSng(numberOf(rest.left(atSign)));
        const View position = rest.mid(atSign + 1);
        const qsizetype paren = rest.indexOf(QLatin1Char('('));
        const char16_t sign = paren >= 0 && paren + 1 < rest.size() ? char16_t(rest.at(paren + 1).unicode()) : u'\0';
        appendCopies(sign == u'+' ? sngRising : sngFalling, temperature, countAt(position));
    }
}

// True when every byte of the line is ASCII, so that the bytes are its characters.
bool isAscii(QByteArrayView bytes)
{
    const char *p = bytes.data();
    const char *end = p + bytes.size();
    // Eight bytes at a time: any with its top bit set is not ASCII.
    for (; end - p >= 8; p += 8) {
        quint64 word;
        std::memcpy(&word, p, 8);
        if (word & 0x8080808080808080ULL)
            return false;
    }
    for (; p < end; ++p)
        if (static_cast<unsigned char>(*p) >= 0x80)
            return false;
    return true;
}

} // namespace

// The creation line that opens the data files.
QString CreationLine()
{
    const double now = vb::Now();
    return QStringLiteral("'Created using Cyclomon ") + modMain::gsVersion + QLatin1String(" on ")
        + vb::ShortDate(now) + QLatin1String(" at ") + vb::LongTime(now);
}

// Writes the opening of a new test's history, or the lines that mark a restart.
void WriteHistoryOpening(int16_t &iFailed)
{
    iFailed = 0;
    const QString procedure = QStringLiteral("modIO.WriteHistoryOpening");
    try {
        const double now = vb::Now();
        const int32_t completed = modMain::gCycleInfo.ElapsedDataCycles;
        if (completed == 0) {
            writeText(QStringLiteral("Output"),
                      CreationLine() + kCRLF + openingLine(QStringLiteral("Starting"), now) + kCRLF,
                      procedure, iFailed);
            return;
        }
        const QString separator(70, QLatin1Char('-'));
        writeText(QStringLiteral("Append"),
                  separator + kCRLF + CreationLine() + kCRLF
                      + openingLine(QStringLiteral("Restarting"), now) + kCRLF
                      + QLatin1String("Cycles completed at restart =") + vb::ListItem(completed)
                      + kCRLF + separator + kCRLF,
                  procedure, iFailed);
    } catch (const std::exception &e) {
        vb::SetErrFrom(e);
        modUtils::ShowError(0, procedure, QString());
        iFailed = 1;
    }
}

// Builds the occurrence-line prefixes 1 to 15.
void BuildOccurrencePrefixes(VbArray<QString> &sOccurrencePrefix)
{
    sOccurrencePrefix.ReDim(0, 16);
    for (int16_t k = 1; k <= 15; ++k)
        sOccurrencePrefix(k) = (QLatin1String("   ") + vb::Str(k) + QLatin1String("::    ")).right(10);
}

// Builds the "T =" text of a poll.
QString TempText(float sngTemp, const QString &sPosition, float sngTempCycles, int16_t iTrend)
{
    const QString reading = QLatin1String("    ") + vb::Format(sngTemp, u"0")
        + QLatin1String(" @ ") + sPosition;
    return QLatin1String("T =") + reading.right(14) + QLatin1String(" T cycle = # ")
        + vb::Format(sngTempCycles, u"0.0")
        + (iTrend == 1 ? QLatin1String("(+)") : QLatin1String("(-)"));
}

// Builds the "M =" text of a poll.
QString MechText(const QString &sPosition, float sngMechCycles)
{
    return QLatin1String("M =") + (QString(10, QLatin1Char(' ')) + QLatin1String("@ ") + sPosition).right(18)
        + QLatin1String(" M cycle = #") + vb::Format(sngMechCycles, u"0.0");
}

// Counts a "T =" text and stores it while fewer than 50 have been counted.
void StoreTempText(int16_t &iCount, VbArray<QString> &sTexts, const QString &sText)
{
    if (iCount < INT16_MAX)
        ++iCount;
    if (iCount < 50)
        sTexts(iCount) = sText;
}

// Counts an "M =" text and stores it while at most 50 have been counted.
void StoreMechText(int16_t &iCount, VbArray<QString> &sTexts, const QString &sText)
{
    if (iCount < INT16_MAX)
        ++iCount;
    if (iCount <= 50)
        sTexts(iCount) = sText;
}

// Writes one data cycle's block to the history file.
void WriteHistory(const VbArray<int32_t> &lngCycleEvents, const VbArray<QString> &sOccurrencePrefix,
                  const VbArray<int16_t, 2> &iEventPolls, int16_t iTempTextCount,
                  const VbArray<QString> &sTempTexts, int16_t iMechTextCount,
                  const VbArray<QString> &sMechTexts, int16_t &iFailed)
{
    iFailed = 0;
    const QString procedure = QStringLiteral("modIO.WriteHistory");
    using namespace modMain;
    try {
        const int16_t channels = gTestSetup.NumChannels;
        const int16_t polls = gTestSetup.PollsPerCycle;
        const QString header = cycleHeader();

        int32_t first = 0;
        for (int32_t c = 1; c <= channels && first == 0; ++c)
            if (lngCycleEvents(c) > 0 && !gbHighEventChannel(c))
                first = c;
        if (first == 0) {
            if (gCycleInfo.ElapsedDataCycles % 100 == 0)
                writeText(QStringLiteral("Append"), header + kCRLF, procedure, iFailed);
            return;
        }

        modUI::SendStatus(QStringLiteral("File Recording in Progress..."));
        FileHandle file;
        if (!modUtils::OpenFile(QStringLiteral("Append"), gsHistoryFile, file)) {
            iFailed = 1;
            return;
        }
        // The block is built whole before it is written, so an error on the way leaves the file
        // as it was.
        QString block = header + kCRLF;
        QString logical;
        for (int16_t k = 1; k <= 15; ++k) {
            logical = sOccurrencePrefix(k);
            for (int32_t c = first; c <= channels; ++c)
                if (lngCycleEvents(c) >= k && !gbHighEventChannel(c))
                    logical += token(c, iEventPolls(c, k), polls);
            if (logical.size() > 12)
                appendPieces(block, logical);
        }
        if (iTempTextCount != 0)
            appendTexts(block, sTempTexts, std::min<int16_t>(iTempTextCount, 50));
        else if (iMechTextCount != 0)
            appendTexts(block, sMechTexts, std::min<int16_t>(iMechTextCount, 50));
        datafile::WriteAndClose(file, block, procedure, iFailed);
    } catch (const std::exception &e) {
        vb::SetErrFrom(e);
        modUtils::ShowError(0, procedure, QString());
        iFailed = 1;
    }
}

// Classifies a history line by its fixed columns.
int32_t GetHistoryLineType(const QString &sLine)
{
    return kindOf(QStringView(sLine));
}

// Reads the channel of the token whose "." stands at the examined column.
void FrameChan(int16_t iPos, int16_t iLen, const QString &sLine, int16_t &iChannel)
{
    iChannel = 0;
    iChannel = frameChannel(QStringView(sLine), static_cast<qsizetype>(iLen) - iPos + 1);
}

// Rebuilds the channels' totals and summaries from the history at a restart.
void ReadHistory(VbArray<int32_t> &lngTotals, VbArray<int32_t> &lngFirstFailCycle, int16_t &iFailed)
{
    using namespace modMain;
    const QString &path = gsHistoryFile;
    if (!modUtils::FileExists(path)) {
        reportMissingHistory();
        iFailed = 1;
        return;
    }
    const int16_t mode = gTestSetup.UseTempMod;
    const int16_t channels = gTestSetup.NumChannels;
    // One mark for each channel 1 to 1024 (or to a larger channel count of a bad setup).
    std::vector<char> seen(static_cast<std::size_t>(std::max<int>(1024, channels)) + 1, 0);

    // Which temperature or mechanical count each data cycle's first events belong to: the count
    // of the first text line after the occurrence line 1 that listed a channel for the first time.
    struct Entry
    {
        int32_t cycle = 0;
        int32_t count = 0;
    };
    std::vector<Entry> entries;
    if (mode == 1 || mode == 2) {
        FileHandle file;
        if (!modUtils::OpenFile(QStringLiteral("Input"), path, file)) {
            iFailed = 1;
            return;
        }
        int32_t cycle = 0;
        std::size_t firstPending = 0;
        bool pending = false;
        QLatin1StringView line;
        bool haveLine = nextLine(file, line);
        while (haveLine) {
            const int32_t kind = GetHistoryLineType(line);
            if (kind == 1) {
                if (pending) {
                    modUtils::PlayAttention();
                    services::MsgBox(QStringLiteral("Error in Data History file:") + QLatin1Char('\r')
                                         + path + QLatin1Char('\r')
                                         + QLatin1String("Data cycle to temperature cycle association ends at cycle #")
                                         + vb::Str(cycle),
                                     services::MsgButtons::OK, services::MsgIcon::Exclamation);
                    break;
                }
                cycle = cycleNumberOf(line);
            } else if (kind == 2 && occurrenceOf(line) == 1) {
                do {
                    scanChannels(line, [&](int16_t ch) {
                        if (ch >= 1 && ch <= 1024 && !seen[ch]) {
                            seen[ch] = 1;
                            if (entries.size() < 1024)
                                entries.push_back(Entry {});
                            pending = true;
                        }
                        return true;
                    });
                    haveLine = nextLine(file, line);
                } while (haveLine && isContinuation(line));
                continue;
            } else if ((kind == 3 || kind == 4) && pending) {
                const double x = countAfterHash(line);
                const int32_t count = vb::CLng(kind == 3 ? std::floor(x + 0.5) : std::floor(x));
                for (std::size_t i = firstPending; i < entries.size(); ++i)
                    entries[i] = Entry { cycle, count };
                firstPending = entries.size();
                pending = false;
            }
            haveLine = nextLine(file, line);
        }
        file.close();
        std::fill(seen.begin(), seen.end(), 0);
    }

    FileHandle file;
    if (!modUtils::OpenFile(QStringLiteral("Input"), path, file)) {
        iFailed = 1;
        return;
    }
    int32_t cycle = 0;
    int32_t lineNumber = 0;
    // The count of the cycle's first association entry, looked up once per cycle.
    int32_t countCycle = -1;
    int32_t cycleCount = 0;
    QLatin1StringView line;
    bool haveLine = nextLine(file, line);
    if (haveLine)
        lineNumber = 1;
    while (haveLine) {
        const int32_t kind = GetHistoryLineType(line);
        if (kind == 1) {
            cycle = cycleNumberOf(line);
        } else if (kind == 2) {
            const int16_t k = occurrenceOf(line);
            bool tooHigh = false;
            do {
                scanChannels(line, [&](int16_t ch) {
                    if (ch == 0)
                        return true;
                    if (ch > channels) {
                        modUtils::ShowError(
                            1, QString(),
                            QStringLiteral("An error was found in the data history file:") + QLatin1Char('\r')
                                + path + QLatin1Char('\r') + QLatin1String("at line number ")
                                + QString::number(lineNumber) + QLatin1String(" shown below:")
                                + QLatin1Char('\r') + decoded(QByteArrayView(line.data(), line.size())) + QLatin1Char('\r') + QLatin1Char('\r')
                                + QLatin1String("A channel higher than ") + QString::number(channels)
                                + QLatin1String(" was found."));
                        tooHigh = true;
                        return false;
                    }
                    lngTotals(ch) += 1;
                    glngChanSummary(1, ch) += 1;
                    if (glngChanSummary(2, ch) == 0)
                        glngChanSummary(2, ch) = cycle;
                    glngChanSummary(3, ch) = cycle;
                    if (mode == 1) {
                        if (countCycle != cycle) {
                            countCycle = cycle;
                            cycleCount = 0;
                            for (const Entry &entry : entries)
                                if (entry.cycle == cycle) {
                                    cycleCount = entry.count;
                                    break;
                                }
                        }
                        if (glngChanSummary(4, ch) == 0)
                            glngChanSummary(4, ch) = cycleCount;
                        glngChanSummary(5, ch) = cycleCount;
                    }
                    if (k == 1 && !seen[ch]) {
                        lngFirstFailCycle(ch) = cycle;
                        seen[ch] = 1;
                    }
                    return true;
                });
                if (tooHigh) {
                    file.close();
                    iFailed = 1;
                    return;
                }
                haveLine = nextLine(file, line);
                if (haveLine)
                    ++lineNumber;
            } while (haveLine && isContinuation(line));
            continue;
        }
        haveLine = nextLine(file, line);
        if (haveLine)
            ++lineNumber;
    }
    file.close();

    if (cycle > gCycleInfo.ElapsedDataCycles) {
        modUtils::ShowError(
            1, QString(),
            QStringLiteral("Error: A failure was recorded at Cycle number ") + QString::number(cycle)
                + QLatin1String(" in the data history file.") + QLatin1Char('\r')
                + QLatin1String("The test setup file reports the last Cycle to be ")
                + QString::number(gCycleInfo.ElapsedDataCycles) + QLatin1Char('.') + QLatin1Char('\r')
                + QLatin1String("Correct the problem by selecting 'Edit Test Data' from the 'Utilities' menu,")
                + QLatin1Char('\r') + QLatin1String("and changing the Elapsed Cycles."));
        iFailed = 1;
    }
}

// Collects the first-event temperatures of the history for the histogram. The lines are read
// as bytes; a line that is not ASCII is read as its characters.
bool ReadEventTempHistory(VbArray<float> &sngRising, VbArray<float> &sngFalling)
{
    sngRising.Erase();
    sngFalling.Erase();
    const QString &path = modMain::gsHistoryFile;
    if (!modUtils::FileExists(path)) {
        reportMissingHistory();
        return false;
    }
    FileHandle file;
    if (!modUtils::OpenFile(QStringLiteral("Input"), path, file))
        return false;
    try {
        PositionTable positions;
        bool skip = false;
        bool inFirstLine = false;
        auto countAt = [&](auto position) {
            double value = 0;
            qsizetype from = 0;
            qsizetype to = 0;
            // The number alone keys the usual "0.200 T cycle = ..." text: its reading is the same.
            if (plainNumber(position, value, from, to))
                return positions.countOf(position.mid(from, to - from));
            return positions.countOf(position);
        };
        auto countEvent = [&](auto word) { positions.count(word); };
        auto take = [&](auto line) {
            const int32_t kind = kindOf(line);
            if (kind == 1) {
                inFirstLine = false;
                skip = cycleNumberOf(line) == 1;
                positions.startCycle();
            } else if (skip) {
                return;
            } else if (kind == 2) {
                inFirstLine = occurrenceOf(line) == 1;
                if (inFirstLine && positions.active())
                    eventPositions(line, countEvent);
            } else if (kind == 3) {
                inFirstLine = false;
                if (positions.active() && !positions.empty())
                    tempTexts(line, countAt, sngRising, sngFalling);
            } else if (inFirstLine && positions.active()) {
                eventPositions(line, countEvent);
            }
        };
        QByteArrayView bytes;
        while (file.lineBytes(bytes)) {
            if (isAscii(bytes))
                take(QLatin1StringView(bytes.data(), bytes.size()));
            else
                take(QStringView(decoded(bytes)));
        }
        file.close();
        return true;
    } catch (const std::exception &e) {
        file.close();
        vb::SetErrFrom(e);
        modUtils::ShowError(0, QStringLiteral("modIO.ReadEventTempHistory"), QString());
        return false;
    }
}

// Counts the position words of the channel-position pairs of a line.
void ParseEventLine(const QString &sLine, PositionCounts &counts)
{
    if (!counts)
        return;
    eventPositions(QStringView(sLine), [&](auto word) { (*counts)[positionKey(textOf(word))] += 1; });
}

// Appends the temperature of each text of a "T =" line once for each channel counted at its
// position.
void ParseTempLine(const QString &sLine, const PositionCounts &counts, VbArray<float> &sngRising,
                   VbArray<float> &sngFalling)
{
    if (!counts)
        return;
    tempTexts(
        QStringView(sLine),
        [&](QStringView position) {
            const auto hit = counts->constFind(positionKey(position));
            return hit == counts->constEnd() ? 0 : hit.value();
        },
        sngRising, sngFalling);
}

} // namespace modIO
