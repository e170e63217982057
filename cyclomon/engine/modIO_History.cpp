#include "modIO_History.h"

#include "modIO_DataFile.h"
#include "modMain.h"
#include "modUI_Engine.h"

#include "ByteSearch.h"
#include "Services.h"
#include "modUtils.h"
#include "vb.h"

#include <QStringDecoder>

#include <charconv>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <cmath>
#include <cstring>
#include <string>
#include <type_traits>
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
Q_ALWAYS_INLINE char16_t at(View line, qsizetype column)
{
    return column >= 1 && column <= line.size() ? char16_t(line.at(column - 1).unicode()) : u'\0';
}

// True when the line holds the text from the column on.
template <typename View>
Q_ALWAYS_INLINE bool hasAt(View line, qsizetype column, const char *text)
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

// The same for a channel field of three characters, which mix blanks and digits at random:
// without a branch for each character.
Q_ALWAYS_INLINE bool plainField(char16_t first, char16_t second, char16_t third, int32_t &value)
{
    auto take = [&value](char16_t ch) {
        const uint32_t digit = uint32_t(ch) - u'0';
        const bool isDigit = digit <= 9;
        value = isDigit ? value * 10 + int32_t(digit) : value;
        return isDigit | (ch == u' ') | (ch == u'\t') | (ch == u'\n');
    };
    const bool plainFirst = take(first);
    const bool plainSecond = take(second);
    const bool plainThird = take(third);
    return plainFirst & plainSecond & plainThird;
}

// A whole number read from a short field, the number reading serving the unusual ones.
template <typename View>
double fieldValue(View field)
{
    int32_t value = 0;
    return plainDigits(field, value) ? value : vb::Val(textOf(field));
}

// Inline, so that each line's kind is a few byte comparisons.
template <typename View>
Q_ALWAYS_INLINE int32_t kindOf(View line)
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

// The channel of the token whose "." stands at the column, or 0, when its field is blanks and
// digits; false for a field that only the number reading reads.
template <typename View>
Q_ALWAYS_INLINE bool plainChannelAt(View line, qsizetype column, int16_t &channel)
{
    if (column <= 5 || at(line, column) != u'.') {
        channel = 0;
        return true;
    }
    // The field is columns column - 5 to column - 3, inside the line.
    const char16_t first = char16_t(line.at(column - 6).unicode());
    int32_t value = first == u'0' ? 1 : 0;
    const bool plain = plainField(first, char16_t(line.at(column - 5).unicode()),
                                  char16_t(line.at(column - 4).unicode()), value);
    channel = static_cast<int16_t>(value);
    return plain;
}

// The channel of a token whose field is not plain, through the number reading; raises an
// error for a number too large.
template <typename View>
int16_t unusualChannelAt(View line, qsizetype column)
{
    const QString text = textOf(line.mid(column - 6, 3));
    return vb::CInt(vb::Val(text.startsWith(QLatin1Char('0')) ? QString(QLatin1Char('1')) + text : text));
}

// The channel of the token whose "." stands at the column, or 0.
template <typename View>
Q_ALWAYS_INLINE int16_t channelAt(View line, qsizetype column)
{
    int16_t channel = 0;
    return plainChannelAt(line, column, channel) ? channel : unusualChannelAt(line, column);
}

// FrameChan's work with its error handler: a reported error leaves the channel 0.
template <typename View>
Q_ALWAYS_INLINE int16_t frameChannel(View line, qsizetype column)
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

// Calls visit(column) for every "." of a line of bytes, right to left, as the scan with
// FrameChan over every column meets them.
template <typename Visit>
void forEachDot(QLatin1StringView line, Visit &&visit)
{
    bytesearch::forEachFromEnd(line.data(), std::min<qsizetype>(line.size(), INT16_MAX), '.',
                               [&](qsizetype column) {
                                   visit(column);
                                   return true;
                               });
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

// The copies that appendCopies would append, kept as runs and put into the array in one step:
// a histogram of a long history holds millions of values, which the array would otherwise
// grow to run by run.
class CopiesList
{
public:
    void append(float value, int32_t m)
    {
        if (m <= 0)
            return;
        m_runs.push_back({ value, m });
        m_total += m;
    }
    // Appends the runs to an empty array, as appendCopies would have, and forgets them.
    void moveTo(VbArray<float> &values)
    {
        if (m_total > 0) {
            values.ReDim(0, m_total);
            int i = 1;
            for (const Run &run : m_runs)
                for (int32_t k = 0; k < run.m; ++k)
                    values(i++) = run.value;
        }
        m_runs.clear();
        m_total = 0;
    }

private:
    struct Run
    {
        float value;
        int32_t m;
    };
    std::vector<Run> m_runs;
    int m_total = 0;
};
void appendCopies(CopiesList &values, float value, int32_t m)
{
    values.append(value, m);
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
    const bool negative = i < n && ch(i) == u'-';
    if (negative)
        digits[length++] = '-', ++i;
    const int firstDigit = length;
    // The digits as a whole number, alongside their text.
    uint64_t whole = 0;
    for (; i < n && isDigit(ch(i)) && length < 30; ++i) {
        digits[length++] = char(ch(i));
        whole = whole * 10 + (ch(i) - u'0');
    }
    if (length == firstDigit)
        return false;
    int decimals = -1;
    if (i < n && ch(i) == u'.') {
        digits[length++] = '.';
        const int firstDecimal = length;
        for (++i; i < n && isDigit(ch(i)) && length < 31; ++i) {
            digits[length++] = char(ch(i));
            whole = whole * 10 + (ch(i) - u'0');
        }
        decimals = length - firstDecimal;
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
    // Up to 15 digits, the whole number and the power of ten are both exact doubles, so their
    // one rounded division is the correctly rounded decimal, as the full reading gives it.
    const int digitCount = length - firstDigit - (decimals >= 0 ? 1 : 0);
    if (digitCount <= 15 && decimals != 0) {
        static constexpr double kTens[] = { 1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7,
                                            1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15 };
        const double magnitude = decimals > 0 ? double(whole) / kTens[decimals] : double(whole);
        value = negative ? -magnitude : magnitude;
        return true;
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
    Q_ALWAYS_INLINE void count(View text)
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
    Q_ALWAYS_INLINE int idOf(View text)
    {
        if constexpr (std::is_same_v<View, QLatin1StringView>) {
            // The usual position text as bytes, with its place already given.
            const char *b = text.data();
            if (text.size() == 5 && b[1] == '.' && !m_usualIds.empty()) {
                const unsigned d0 = uchar(b[0]) - '0', d2 = uchar(b[2]) - '0', d3 = uchar(b[3]) - '0',
                               d4 = uchar(b[4]) - '0';
                if (((d0 > 9) | (d2 > 9) | (d3 > 9) | (d4 > 9)) == 0) {
                    const int id = m_usualIds[((d0 * 10 + d2) * 10 + d3) * 10 + d4];
                    if (id >= 0)
                        return id;
                }
            }
        }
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
    if constexpr (std::is_same_v<View, QLatin1StringView>) {
        // Bytes: the first character is looked for by memchr.
        const char *text = line.data();
        const qsizetype size = line.size();
        while (from + 1 < size) {
            const void *hit = std::memchr(text + from, char(first), static_cast<std::size_t>(size - 1 - from));
            if (!hit)
                return -1;
            const qsizetype i = static_cast<const char *>(hit) - text;
            if (char16_t(uchar(text[i + 1])) == second)
                return i;
            from = i + 1;
        }
        return -1;
    }
    for (qsizetype i = from; i + 1 < line.size(); ++i)
        if (char16_t(line.at(i).unicode()) == first && char16_t(line.at(i + 1).unicode()) == second)
            return i;
    return -1;
}

// True when the bytes are only blanks, digits and ".", as the occurrence lines of a history
// are after their "::": their words then need no characters left out.
inline bool onlyWordBytes(const char *p, const char *end)
{
#if defined(__SSE2__)
    const __m128i blank = _mm_set1_epi8(' ');
    const __m128i dot = _mm_set1_epi8('.');
    // Digits are the bytes that, less '0', lie below 10 unsigned: below 10 after adding 118
    // with the sign flipped, 128 - 10.
    const __m128i shift = _mm_set1_epi8(char(0x80 - '0'));
    const __m128i limit = _mm_set1_epi8(char(0x80 + 10));
    auto wordBytes = [&](const char *at) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(at));
        const __m128i digit = _mm_cmplt_epi8(_mm_add_epi8(bytes, shift), limit);
        const __m128i word = _mm_or_si128(digit, _mm_or_si128(_mm_cmpeq_epi8(bytes, blank), _mm_cmpeq_epi8(bytes, dot)));
        return _mm_movemask_epi8(word) == 0xFFFF;
    };
    if (end - p >= 16) {
        for (; end - p >= 16; p += 16)
            if (!wordBytes(p))
                return false;
        // The last bytes within the last sixteen, some looked at twice.
        return p == end || wordBytes(end - 16);
    }
#endif
    for (; p < end; ++p)
        if (*p != ' ' && *p != '.' && !(*p >= '0' && *p <= '9'))
            return false;
    return true;
}

// eventPositions for a line whose words are blanks apart and nothing else: a pair opens at a
// word that begins with a digit, and the word after it is the position.
template <typename Count>
void wordPositions(QLatin1StringView line, qsizetype start, Count &count)
{
    const char *p = line.data() + start;
    const char *end = line.data() + line.size();
    bool channelRead = false;
    while (p < end) {
        while (p < end && *p == ' ')
            ++p;
        if (p == end)
            break;
        const char *word = p;
        while (p < end && *p != ' ')
            ++p;
        if (channelRead) {
            // The position counts when a blank ends it, and at the end of the line.
            count(QLatin1StringView(word, p - word));
            channelRead = false;
        } else if (*word != '.' && p < end) {
            // A channel word ended by a blank opens the pair; at the end of the line it is dropped.
            channelRead = true;
        }
    }
}

// Calls count(position) for the position of every channel-position pair of an occurrence line,
// the position being the digits and "." of the pair's second word, any other characters in
// between left out.
template <typename View, typename Count>
void eventPositions(View line, Count &&count)
{
    if constexpr (std::is_same_v<View, QLatin1StringView>) {
        // A continuation line of words alone holds no "::" to look for.
        if (onlyWordBytes(line.data(), line.data() + line.size())) {
            wordPositions(line, 0, count);
            return;
        }
    }
    const qsizetype marker = findPair(line, u':', u':');
    const qsizetype start = marker < 0 ? 0 : marker + 2;
    if constexpr (std::is_same_v<View, QLatin1StringView>) {
        if (onlyWordBytes(line.data() + start, line.data() + line.size())) {
            wordPositions(line, start, count);
            return;
        }
    }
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
template <typename View, typename CountAt, typename Values>
void tempTexts(View line, CountAt &&countAt, Values &sngRising, Values &sngFalling)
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
#if defined(__SSE2__)
    // Sixteen bytes at a time: any with its top bit set is not ASCII.
    for (; end - p >= 16; p += 16)
        if (_mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p))) != 0)
            return false;
#endif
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

namespace {

// The channels of one line's tokens, right to left, read once for both passes of the restart
// reader. A token whose reading fails keeps only its column: the pass that meets it reads it
// again through FrameChan, which reports the error where the scan would have.
class LineTokens
{
public:
    struct Token
    {
        int16_t channel;
        int16_t column;
        bool failed;
    };

    void reset() { m_scanned = false; }
    const LineTokens &of(QLatin1StringView line)
    {
        if (m_scanned)
            return *this;
        m_scanned = true;
        m_anyFailed = false;
        // Room for a token at every column, so that adding one needs no check.
        const std::size_t room = static_cast<std::size_t>(std::min<qsizetype>(line.size(), INT16_MAX));
        if (m_tokens.size() < room)
            m_tokens.resize(room);
        std::size_t n = 0;
        forEachDot(line, [&](qsizetype column) {
            Token &token = m_tokens[n++];
            token = { 0, int16_t(column), false };
            if (plainChannelAt(line, column, token.channel))
                return;
            try {
                token.channel = unusualChannelAt(line, column);
            } catch (const std::exception &) {
                token.channel = 0;
                token.failed = true;
                m_anyFailed = true;
            }
        });
        m_count = n;
        return *this;
    }
    // True when a token of the line scanned last failed to read.
    bool anyFailed() const { return m_anyFailed; }
    const Token *begin() const { return m_tokens.data(); }
    const Token *end() const { return m_tokens.data() + m_count; }

private:
    std::vector<Token> m_tokens;
    std::size_t m_count = 0;
    bool m_scanned = false;
    bool m_anyFailed = false;
};

// One line of the history as the restart reader's passes take it: its bytes, its kind and its
// tokens, scanned when a pass first asks.
struct HistoryLine
{
    QLatin1StringView text;
    int32_t kind = 0;
    LineTokens *tokens = nullptr;
    const LineTokens &channels() const { return tokens->of(text); }
};

// Which temperature or mechanical count each data cycle's first events belong to: the count of
// the first text line after the occurrence line 1 that listed a channel for the first time.
struct AssociationEntry
{
    int32_t cycle = 0;
    int32_t count = 0;
};

// The restart reader's first pass, line by line: the association of data cycles with
// temperature or mechanical counts.
class AssociationPass
{
public:
    explicit AssociationPass(const QString &path) : m_path(path), m_seen(1025, 0) { }

    // False once the pass has ended (after the association message).
    bool active() const { return m_active; }
    const std::vector<AssociationEntry> &entries() const { return m_entries; }

    void take(const HistoryLine &line)
    {
        if (m_inFirstLine) {
            if (isContinuation(line.text)) {
                scan(line);
                return;
            }
            m_inFirstLine = false;
        }
        if (line.kind == 1) {
            if (m_pending) {
                modUtils::PlayAttention();
                services::MsgBox(QStringLiteral("Error in Data History file:") + QLatin1Char('\r') + m_path
                                     + QLatin1Char('\r')
                                     + QLatin1String("Data cycle to temperature cycle association ends at cycle #")
                                     + vb::Str(m_cycle),
                                 services::MsgButtons::OK, services::MsgIcon::Exclamation);
                m_active = false;
                return;
            }
            m_cycle = cycleNumberOf(line.text);
        } else if (line.kind == 2 && occurrenceOf(line.text) == 1) {
            m_inFirstLine = true;
            scan(line);
        } else if ((line.kind == 3 || line.kind == 4) && m_pending) {
            const double x = countAfterHash(line.text);
            const int32_t count = vb::CLng(line.kind == 3 ? std::floor(x + 0.5) : std::floor(x));
            for (std::size_t i = m_firstPending; i < m_entries.size(); ++i)
                m_entries[i] = AssociationEntry { m_cycle, count };
            m_firstPending = m_entries.size();
            m_pending = false;
        }
    }

private:
    void scan(const HistoryLine &line)
    {
        const auto &tokens = line.channels();
        // Once every channel has been seen, only a token that fails to read still does anything.
        if (m_seenCount == 1024 && !line.tokens->anyFailed())
            return;
        for (const LineTokens::Token &token : tokens) {
            const int16_t ch = token.failed ? frameChannel(line.text, token.column) : token.channel;
            if (ch >= 1 && ch <= 1024 && !m_seen[ch]) {
                m_seen[ch] = 1;
                ++m_seenCount;
                if (m_entries.size() < 1024)
                    m_entries.push_back(AssociationEntry {});
                m_pending = true;
            }
        }
    }

    const QString &m_path;
    std::vector<char> m_seen;
    int m_seenCount = 0;
    std::vector<AssociationEntry> m_entries;
    int32_t m_cycle = 0;
    std::size_t m_firstPending = 0;
    bool m_pending = false;
    bool m_inFirstLine = false;
    bool m_active = true;
};

// The restart reader's counting pass, line by line. Beside the first pass, on the same reading
// of the file, the temperature counts of a cycle's channels (summary rows 4 and 5) wait for the
// end of the cycle's block, when the first pass has read its texts; and the pass gives up
// (Unsure) wherever the result could differ from a pass of its own after the first: a cycle
// number that does not grow, a token that fails to read, an unexpected error.
class CountingPass
{
public:
    enum class Step { Go, TooHigh, Unsure };

    CountingPass(VbArray<int32_t> &totals, VbArray<int32_t> &firstFail,
                 const std::vector<AssociationEntry> &entries, bool besideFirstPass)
        : m_totals(totals), m_firstFail(firstFail), m_entries(entries),
          m_mode(modMain::gTestSetup.UseTempMod), m_channels(modMain::gTestSetup.NumChannels),
          m_beside(besideFirstPass),
          m_summaryRows(modMain::glngChanSummary.LBound(1) == 1 && modMain::glngChanSummary.UBound(1) == 5),
          m_seen(static_cast<std::size_t>(std::max<int>(1024, m_channels)) + 1, 0),
          m_touchedMark(m_seen.size(), 0)
    {
        if (!totals.empty()) {
            m_totalsFrom = totals.LBound();
            m_totalsTo = totals.UBound();
            m_totalsBase = &totals(m_totalsFrom);
        }
        VbArray<int32_t, 2> &summary = modMain::glngChanSummary;
        if (m_summaryRows && !summary.empty()) {
            m_summaryFrom = summary.LBound(2);
            m_summaryTo = summary.UBound(2);
            m_summaryBase = &summary(1, m_summaryFrom);
        }
    }

    int32_t cycle() const { return m_cycle; }
    const QString &tooHighMessage() const { return m_message; }

    Step take(const HistoryLine &line)
    {
        // The waiting rows need the usual summary table.
        if (m_beside && m_mode == 1 && !m_summaryRows)
            return Step::Unsure;
        ++m_lineNumber;
        if (m_inOccurrence) {
            if (isContinuation(line.text))
                return scan(line);
            m_inOccurrence = false;
        }
        if (line.kind == 1) {
            const int32_t number = cycleNumberOf(line.text);
            if (m_beside && m_mode == 1) {
                if (number <= m_cycle)
                    return Step::Unsure;
                finishBlock();
            }
            m_cycle = number;
        } else if (line.kind == 2) {
            m_k = occurrenceOf(line.text);
            m_inOccurrence = true;
            return scan(line);
        }
        return Step::Go;
    }

    // The waiting temperature counts of the last block, once the first pass has ended.
    void finishBlock()
    {
        if (m_touched.empty())
            return;
        const int32_t t = countOfCycle();
        for (int16_t ch : m_touched) {
            int32_t *rows = &modMain::glngChanSummary(1, ch);
            if (rows[3] == 0)
                rows[3] = t;
            rows[4] = t;
        }
        m_touched.clear();
        ++m_block;
    }

private:
    // The count of the cycle's first association entry, or 0.
    int32_t countOfCycle()
    {
        if (m_countCycle != m_cycle) {
            m_countCycle = m_cycle;
            m_cycleCount = 0;
            for (const AssociationEntry &entry : m_entries)
                if (entry.cycle == m_cycle) {
                    m_cycleCount = entry.count;
                    break;
                }
        }
        return m_cycleCount;
    }

    Step scan(const HistoryLine &line)
    {
        using modMain::glngChanSummary;
        const auto &tokens = line.channels();
        if (m_beside && line.tokens->anyFailed())
            return Step::Unsure;
        for (const LineTokens::Token &token : tokens) {
            const int16_t ch = token.failed ? frameChannel(line.text, token.column) : token.channel;
            if (ch == 0)
                continue;
            if (ch > m_channels) {
                m_message = QStringLiteral("An error was found in the data history file:") + QLatin1Char('\r')
                    + modMain::gsHistoryFile + QLatin1Char('\r') + QLatin1String("at line number ")
                    + QString::number(m_lineNumber) + QLatin1String(" shown below:") + QLatin1Char('\r')
                    + decoded(QByteArrayView(line.text.data(), line.text.size())) + QLatin1Char('\r')
                    + QLatin1Char('\r') + QLatin1String("A channel higher than ") + QString::number(m_channels)
                    + QLatin1String(" was found.");
                return Step::TooHigh;
            }
            // The tables are indexed directly within their bounds; outside them the index raises
            // its error as before.
            if (ch >= m_totalsFrom && ch <= m_totalsTo)
                m_totalsBase[ch - m_totalsFrom] += 1;
            else
                m_totals(ch) += 1;
            // A channel's rows lie side by side.
            if (m_summaryRows) {
                int32_t *rows = ch >= m_summaryFrom && ch <= m_summaryTo
                    ? m_summaryBase + 5 * (ch - m_summaryFrom)
                    : &glngChanSummary(1, ch);
                rows[0] += 1;
                if (rows[1] == 0)
                    rows[1] = m_cycle;
                rows[2] = m_cycle;
                if (m_mode == 1) {
                    if (m_beside) {
                        if (m_touchedMark[ch] != m_block + 1) {
                            m_touchedMark[ch] = m_block + 1;
                            m_touched.push_back(ch);
                        }
                    } else {
                        const int32_t t = countOfCycle();
                        if (rows[3] == 0)
                            rows[3] = t;
                        rows[4] = t;
                    }
                }
            } else {
                glngChanSummary(1, ch) += 1;
                if (glngChanSummary(2, ch) == 0)
                    glngChanSummary(2, ch) = m_cycle;
                glngChanSummary(3, ch) = m_cycle;
                if (m_mode == 1) {
                    const int32_t t = countOfCycle();
                    if (glngChanSummary(4, ch) == 0)
                        glngChanSummary(4, ch) = t;
                    glngChanSummary(5, ch) = t;
                }
            }
            if (m_k == 1 && !m_seen[ch]) {
                m_firstFail(ch) = m_cycle;
                m_seen[ch] = 1;
            }
        }
        return Step::Go;
    }

    VbArray<int32_t> &m_totals;
    int32_t *m_totalsBase = nullptr;
    int m_totalsFrom = 1;
    int m_totalsTo = 0;
    int32_t *m_summaryBase = nullptr;
    int m_summaryFrom = 1;
    int m_summaryTo = 0;
    VbArray<int32_t> &m_firstFail;
    const std::vector<AssociationEntry> &m_entries;
    const int16_t m_mode;
    const int16_t m_channels;
    // Beside the first pass: the temperature rows wait for their block's end.
    const bool m_beside;
    const bool m_summaryRows;
    std::vector<char> m_seen;
    std::vector<int32_t> m_touchedMark;
    std::vector<int16_t> m_touched;
    int32_t m_block = 0;
    int32_t m_cycle = 0;
    int32_t m_lineNumber = 0;
    int16_t m_k = 0;
    bool m_inOccurrence = false;
    int32_t m_countCycle = -1;
    int32_t m_cycleCount = 0;
    QString m_message;
};

// Reads the file's lines into the passes, each line's kind and tokens found once; stops when
// every pass is done. False when the file could not be opened (reported).
template <typename Take>
bool readLines(const QString &path, Take &&take)
{
    FileHandle file;
    if (!modUtils::OpenFile(QStringLiteral("Input"), path, file))
        return false;
    LineTokens tokens;
    HistoryLine line;
    line.tokens = &tokens;
    while (nextLine(file, line.text)) {
        line.kind = kindOf(line.text);
        tokens.reset();
        if (!take(line))
            break;
    }
    file.close();
    return true;
}

} // namespace

// Rebuilds the channels' totals and summaries from the history at a restart. The counting pass
// runs beside the first pass on one reading of the file, which gives the same result as the two
// passes one after the other wherever it goes on to the end; where it gives up, the arrays are
// put back and the counting pass reads the file once more on its own.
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
    const bool twoPasses = mode == 1 || mode == 2;
    AssociationPass association(path);
    // What the counting pass changes, to put back when it gives up.
    const VbArray<int32_t> totalsBefore = lngTotals;
    const VbArray<int32_t> firstFailBefore = lngFirstFailCycle;
    const VbArray<int32_t, 2> summaryBefore = glngChanSummary;
    auto putBack = [&] {
        lngTotals = totalsBefore;
        lngFirstFailCycle = firstFailBefore;
        glngChanSummary = summaryBefore;
    };

    CountingPass beside(lngTotals, lngFirstFailCycle, association.entries(), twoPasses);
    CountingPass::Step step = CountingPass::Step::Go;
    const bool opened = readLines(path, [&](const HistoryLine &line) {
        if (twoPasses && association.active()) {
            try {
                association.take(line);
            } catch (...) {
                putBack();
                throw;
            }
        }
        if (step == CountingPass::Step::Go) {
            try {
                step = beside.take(line);
            } catch (const std::exception &) {
                if (!twoPasses)
                    throw;
                step = CountingPass::Step::Unsure;
            }
            if (step == CountingPass::Step::Unsure)
                putBack();
        }
        return step == CountingPass::Step::Go || (twoPasses && association.active());
    });
    if (!opened) {
        iFailed = 1;
        return;
    }

    int32_t cycle = beside.cycle();
    if (step == CountingPass::Step::Unsure) {
        CountingPass alone(lngTotals, lngFirstFailCycle, association.entries(), false);
        if (!readLines(path, [&](const HistoryLine &line) {
                step = alone.take(line);
                return step == CountingPass::Step::Go;
            })) {
            iFailed = 1;
            return;
        }
        if (step == CountingPass::Step::TooHigh) {
            modUtils::ShowError(1, QString(), alone.tooHighMessage());
            iFailed = 1;
            return;
        }
        cycle = alone.cycle();
    } else {
        beside.finishBlock();
        if (step == CountingPass::Step::TooHigh) {
            modUtils::ShowError(1, QString(), beside.tooHighMessage());
            iFailed = 1;
            return;
        }
    }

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
    CopiesList rising;
    CopiesList falling;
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
        // Inlined into the word loops, which call it for every position of a line.
        auto countEvent = [&](auto word) __attribute__((always_inline)) { positions.count(word); };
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
                    tempTexts(line, countAt, rising, falling);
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
        rising.moveTo(sngRising);
        falling.moveTo(sngFalling);
        return true;
    } catch (const std::exception &e) {
        file.close();
        // The temperatures read up to the error stay, as before.
        rising.moveTo(sngRising);
        falling.moveTo(sngFalling);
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
