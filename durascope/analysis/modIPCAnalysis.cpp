#include "modIPCAnalysis.h"

#include "modDurascope.h"
#include "modIPCAnalysis_Levels.h"

#include "FileHandle.h"
#include "modUtils.h"
#include "vb.h"

#include <climits>
#include <cmath>
#include <cstdlib>

namespace modIPCAnalysis {

using namespace modDurascope;

namespace {

QStringList g_failure;

// One row of a channel line: every "," ends a field, whose number goes into the next slot.
void readRow(QStringView row, std::array<int32_t, 11> &cells)
{
    qsizetype start = 0;
    int slot = 0;
    for (qsizetype comma = row.indexOf(u','); comma >= 0; comma = row.indexOf(u',', start)) {
        if (slot > 10)
            vb::Raise(vb::errors::SubscriptOutOfRange);
        double value = 0.0;
        if (!vb::ReadNumber(row.mid(start, comma - start).toString(), value))
            vb::Raise(vb::errors::TypeMismatch);
        // Every slot is a cycle or the negative of one, and no Long holds the cycle of -2147483648.
        const int32_t cell = vb::CLng(value);
        if (cell == INT32_MIN)
            vb::Raise(vb::errors::Overflow);
        cells[std::size_t(slot)] = cell;
        ++slot;
        start = comma + 1;
    }
}

// Stores one channel line; false when its layout ends the reading.
bool readChannelLine(const QString &line)
{
    const qsizetype p = line.indexOf(u':'); // characters before the first ":"
    if (p < 1)
        return false;
    const int32_t channel = vb::CLng(vb::Val(QStringView(line).left(p)));
    if (line.indexOf(u',', p) < 0)
        return false;
    qsizetype m = line.indexOf(u'T');
    if (m < 0) {
        m = line.indexOf(u'M');
        if (m >= 0)
            giCycleKind = 2;
    }
    if (m < 0) {
        m = line.indexOf(u'D');
        if (m >= 0)
            giCycleKind = 0;
    }
    if (m + 1 < 3)
        return false;
    if (m < p + 1)
        vb::Raise(5);
    if (channel < 1 || channel > kMaxChannels)
        vb::Raise(vb::errors::SubscriptOutOfRange);
    auto &rows = glIPCArray[channel - 1];
    readRow(QStringView(line).mid(p + 1, m - (p + 1)), rows[0]);
    readRow(QStringView(line).mid(m + 1), rows[1]);
    return true;
}

// The criterion test of one channel's row: a failure marks slot 0 with the window's oldest
// event.
void testChannel(std::array<int32_t, 11> &s, int16_t window)
{
    const int32_t oldest = s[window];
    const double limit = giIPCCriteria == 1 ? vb::CLng(1.1 * oldest) : double(oldest) + 5;
    if (s[1] > limit)
        return;
    s[0] = -std::abs(oldest);
}

} // namespace

QStringList ReadFailure()
{
    return g_failure;
}

// Reads the event file of the current data set into the table and evaluates the criterion.
bool SaveReadIPCArray(int16_t, int16_t, int16_t, int16_t)
{
    g_failure.clear();
    const QString path = gsIPCFile[giCurrentDataSet];
    int32_t lineNumber = 0;
    try {
        modIPCAnalysis::SetIPCLevels(giIPCCriteria, giIPCWindow);
        if (!modUtils::IsFile(path)) {
            g_failure << QStringLiteral("The specified IPC/JEDEC file could not be found.") << path;
            return false;
        }
        FileHandle file;
        if (!modUtils::OpenFile(QStringLiteral("Input"), path, file)) {
            g_failure << QStringLiteral("The IPC/JEDEC file could not be opened.") << path;
            return false;
        }
        giCycleKind = 1;
        glIPCArray = {};
        QString line;
        while (file.lineInput(line)) {
            ++lineNumber;
            if (line.startsWith(u'\''))
                continue;
            if (!readChannelLine(line)) {
                file.close();
                g_failure << QStringLiteral("Error in IPC/JEDEC file:") << path
                          << QLatin1String("at line number: ") + QString::number(lineNumber);
                return false;
            }
        }
        file.close();
    } catch (const std::exception &e) {
        vb::SetErrFrom(e);
        modUtils::ShowError(0, QStringLiteral("modIPCAnalysis.SaveReadIPCArray"), QString());
        g_failure << QStringLiteral("Error in IPC/JEDEC file:") << path
                  << QLatin1String("at line number: ") + QString::number(lineNumber);
        return false;
    }
    if (!ProcessIPCEventArray(kMaxChannels)) {
        g_failure << QStringLiteral("The IPC/JEDEC failure criterion could not be evaluated.") << path;
        return false;
    }
    return true;
}

// Moves pending events into the windows and applies the criterion to every channel of both
// rows on its own.
bool ProcessIPCEventArray(int16_t iNumChannels)
{
    try {
        if (giIPCCriteria == 0) {
            giIPCCriteria = 2;
            for (int c = 0; c < iNumChannels && giIPCCriteria == 2; ++c)
                for (int row = 0; row < 2; ++row)
                    if (glIPCArray[c][row][5] > 0)
                        giIPCCriteria = 1;
        }
        modIPCAnalysis::SetIPCLevels(giIPCCriteria, giIPCWindow);
        const int16_t window = giIPCWindow;
        if (window < 1 || window > 10)
            vb::Raise(vb::errors::SubscriptOutOfRange);
        for (int row = 0; row < 2; ++row) {
            for (int c = 0; c < iNumChannels; ++c) {
                auto &s = glIPCArray[c][row];
                if (s[0] > 0) {
                    if (s[0] < s[1]) {
                        s[0] = 0;
                        continue;
                    }
                    for (int k = 10; k >= 1; --k)
                        s[k] = s[k - 1];
                    s[0] = 0;
                    testChannel(s, window);
                } else if (s[0] == 0) {
                    testChannel(s, window);
                }
            }
        }
        return true;
    } catch (const std::exception &e) {
        vb::SetErrFrom(e);
        modUtils::ShowError(0, QStringLiteral("modIPCAnalysis.ProcessIPCEventArray"), QString());
        return false;
    }
}

} // namespace modIPCAnalysis
