#include "SchmooRows.h"

#include "VbError.h"
#include "vb.h"

namespace schmoo {

QChar ChannelChar(int32_t count)
{
    if (count <= 0)
        return QLatin1Char('.');
    if (count >= 16)
        return QLatin1Char('*');
    return QLatin1Char("0123456789ABCDEF"[count]);
}

QString RowText(const VbArray<int32_t> &counts, int row)
{
    const int first = row * 32 + 1;
    QString text;
    text.reserve(64);
    for (int block = 0; block < 4; ++block) {
        const int start = first + block * 8;
        if (block > 0)
            text += QLatin1Char('!');
        text += QString::number(start) + QLatin1String(">>!");
        for (int channel = start; channel < start + 8; ++channel)
            text += ChannelChar(counts(channel));
    }
    text += QLatin1String("!<<") + QString::number(first + 31);
    return text;
}

QString CycleText(int32_t elapsedDataCycles, int16_t nextPoll, int16_t pollsPerCycle)
{
    if (pollsPerCycle == 0)
        vb::Raise(11);
    const double fraction = (static_cast<double>(nextPoll) - 1.0) / pollsPerCycle;
    return vb::Str(elapsedDataCycles) + vb::Format(fraction, u"0.000").right(4);
}

} // namespace schmoo
