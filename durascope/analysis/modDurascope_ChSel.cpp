#include "modDurascope.h"


#include "FileHandle.h"
#include "modUtils.h"
#include "vb.h"

#include <QStringDecoder>

#include <cmath>

namespace modDurascope {

namespace {

const QChar kCR(u'\r');

// Reads a channel selection file the way sequential input reads it: whole lines for the
// header and the first entry, then items that end at a comma or at the end of a line.
class SelectionReader
{
public:
    explicit SelectionReader(QString text) : m_text(std::move(text)) { }

    bool atEnd() const { return m_pos >= m_text.size(); }

    // The next whole line; reading past the end is an error.
    QString lineInput()
    {
        if (atEnd())
            vb::Raise(vb::errors::InputPastEndOfFile);
        const qsizetype start = m_pos;
        while (m_pos < m_text.size() && m_text[m_pos] != u'\r' && m_text[m_pos] != u'\n')
            ++m_pos;
        const QString line = m_text.mid(start, m_pos - start);
        skipLineEnd();
        return line;
    }

    // The next item: blanks before it skipped, a quoted item taken to its closing quote, else
    // up to a comma or the end of the line, blanks after it dropped.
    QString itemInput()
    {
        if (atEnd())
            vb::Raise(vb::errors::InputPastEndOfFile);
        while (m_pos < m_text.size() && (m_text[m_pos] == u' ' || m_text[m_pos] == u'\t'))
            ++m_pos;
        QString item;
        if (m_pos < m_text.size() && m_text[m_pos] == u'"') {
            const qsizetype close = m_text.indexOf(u'"', m_pos + 1);
            const qsizetype end = close < 0 ? m_text.size() : close;
            item = m_text.mid(m_pos + 1, end - m_pos - 1);
            m_pos = close < 0 ? m_text.size() : close + 1;
            while (m_pos < m_text.size() && !isDelimiter(m_text[m_pos]))
                ++m_pos;
        } else {
            const qsizetype start = m_pos;
            while (m_pos < m_text.size() && !isDelimiter(m_text[m_pos]))
                ++m_pos;
            item = m_text.mid(start, m_pos - start);
            while (item.endsWith(u' ') || item.endsWith(u'\t'))
                item.chop(1);
        }
        if (m_pos < m_text.size() && m_text[m_pos] == u',')
            ++m_pos;
        else
            skipLineEnd();
        return item;
    }

private:
    static bool isDelimiter(QChar c) { return c == u',' || c == u'\r' || c == u'\n'; }

    void skipLineEnd()
    {
        if (m_pos < m_text.size() && m_text[m_pos] == u'\r')
            ++m_pos;
        if (m_pos < m_text.size() && m_text[m_pos] == u'\n')
            ++m_pos;
    }

    QString m_text;
    qsizetype m_pos = 0;
};

// The file's text; a file that is not UTF-8 is read as Latin-1.
QString readText(const QString &path)
{
    FileHandle file;
    ErrorRecord error;
    if (!file.open(FileHandle::Mode::Input, path, &error))
        throw VbError(error.number, error.description);
    const QByteArray bytes = file.readAll();
    file.close();
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text = QString::fromLatin1(bytes);
    return text;
}

// Reads the channel selection file into the selection table and the offsets; false after a
// reported fault.
bool readSelectionFile(int16_t cur, const QString &path)
{
    SelectionReader reader(readText(path));
    giNumChannels[cur] = 0;
    gbChannelSelected.fill(0);
    int32_t lineNumber = 1;

    auto fault = [&](const char *reason) {
        modUtils::ShowError(1, QStringLiteral("modDurascope.CheckSetupEntries"),
                            QLatin1String("Error in channel selection file:") + kCR + path + kCR
                                + QLatin1String("at line number: ") + QString::number(lineNumber)
                                + kCR + kCR + QLatin1String(reason));
        return false;
    };

    QString entry;
    for (;;) {
        const QString line = reader.lineInput();
        const QString upper = line.toUpper();
        if (upper.left(6) == QLatin1String("START:")) {
            if (line.size() > 6)
                glInitialCycle[0] = vb::CLng(vb::Val(QStringView(line).mid(6)));
        } else if (upper.left(7) == QLatin1String("TSTART:")) {
            if (line.size() > 7)
                glInitialCycle[1] = vb::CLng(vb::Val(QStringView(line).mid(7)));
        } else {
            entry = line;
            break;
        }
        ++lineNumber;
    }

    for (;;) {
        double value = 0.0;
        if (!vb::ReadNumber(entry, value) || value != std::floor(value))
            return fault("A non-numeric character was found.");
        if (value < 1 || value > kMaxChannels)
            return fault("Channel numbers must be between 1 and 1024.");
        const int channel = static_cast<int>(value);
        if (gbChannelSelected[channel] == 1)
            return fault("Duplicate channel number.");
        ++lineNumber;
        gbChannelSelected[channel] = 1;
        ++giNumChannels[cur];
        if (reader.atEnd())
            return true;
        entry = reader.itemInput();
    }
}

void storeSetup(const QString &sDataFile, const QString &sDataSetID, bool bUseChSelFile,
                const QString &sChSelFile, bool bUseRange, int16_t iFirstChannel,
                int16_t iLastChannel, int16_t iOccurrenceLimit, bool bDataCycles,
                bool bNumericLimit, bool &bFailed)
{
    const int16_t cur = giCurrentDataSet;
    if (cur < 1 || cur > kMaxDataSets)
        vb::Raise(vb::errors::SubscriptOutOfRange);
    glInitialCycle = { 0, 0 };
    gsDataHistoryFile[cur] = sDataFile;
    if (sDataFile.size() < 4)
        vb::Raise(5);
    gsIPCFile[cur] = sDataFile.left(sDataFile.size() - 4) + QLatin1String(".ipc");
    gbUseChSelFile[cur] = bUseChSelFile;
    gsChSelFile[cur] = sChSelFile;
    giFirstChannel[cur] = iFirstChannel;
    giLastChannel[cur] = iLastChannel;
    gsDataSetID[cur] = sDataSetID;
    gbDataCycleAnalysis = bDataCycles;
    gbNumericOccurrenceLimit = bNumericLimit;

    if (bUseChSelFile && !readSelectionFile(cur, sChSelFile)) {
        bFailed = true;
        return;
    }
    if (bUseRange) {
        if (iFirstChannel < 0 || iLastChannel > kMaxChannels)
            vb::Raise(vb::errors::SubscriptOutOfRange);
        gbChannelSelected.fill(0);
        for (int k = iFirstChannel; k <= iLastChannel; ++k)
            gbChannelSelected[k] = 1;
        giNumChannels[cur] = static_cast<int16_t>(iLastChannel - iFirstChannel + 1);
    }
    giOccurrenceLimit[cur] = iOccurrenceLimit;
}

} // namespace

bool IsWholeNumber(const QString &sText, double &value)
{
    return vb::ReadNumber(sText, value) && value == vb::RoundHalfEven(value);
}

QString RangeRefusal(double first, double last)
{
    if (last <= first)
        return QStringLiteral("The first channel number may not be greater than or")
            + QLatin1Char('\r') + QStringLiteral("equal to the last channel.");
    if (last - first + 1 < 5)
        return QStringLiteral("5 or more channels are required.");
    return QString();
}

namespace {

// One channel box of a range: the refusal of its text, or an empty text with its value. A
// channel outside the detector's 1024 would index past the channel table.
QString readChannel(const QString &sText, double &value, const char *invalid, const char *outside)
{
    if (!IsWholeNumber(sText, value))
        return QLatin1String(invalid);
    if (value < 0 || value > kMaxChannels)
        return QLatin1String(outside);
    return QString();
}

} // namespace

ChannelRangeCheck CheckChannelRange(const QString &sFirst, const QString &sLast)
{
    ChannelRangeCheck check;
    double first = 0;
    double last = 0;
    check.refusal = readChannel(sFirst, first, "The entry for first channel is invalid.",
                                "The entry for first channel must be between 0 and 1024.");
    if (!check.refusal.isEmpty())
        return check;
    check.refusal = readChannel(sLast, last, "The entry for last channel is invalid.",
                                "The entry for last channel must be between 0 and 1024.");
    if (!check.refusal.isEmpty()) {
        check.lastBox = true;
        return check;
    }
    check.refusal = RangeRefusal(first, last);
    check.first = static_cast<int16_t>(first);
    check.last = static_cast<int16_t>(last);
    return check;
}

// Stores the setup of the current data set and builds its channel selection and offsets from
// its channel selection file or its channel range.
void CheckSetupEntries(const QString &sDataFile, const QString &sDataSetID, bool bUseChSelFile,
                       const QString &sChSelFile, bool bUseRange, int16_t iFirstChannel,
                       int16_t iLastChannel, int16_t iOccurrenceLimit, bool bDataCycles,
                       bool bNumericLimit, bool &bFailed)
{
    try {
        storeSetup(sDataFile, sDataSetID, bUseChSelFile, sChSelFile, bUseRange, iFirstChannel,
                   iLastChannel, iOccurrenceLimit, bDataCycles, bNumericLimit, bFailed);
    } catch (const std::exception &e) {
        // The store is incomplete: the setup dialog must not go on to the analysis.
        vb::SetErrFrom(e);
        modUtils::ShowError(0, QStringLiteral("modDurascope.CheckSetupEntries"), QString());
        bFailed = true;
    }
}

} // namespace modDurascope
