#include "FakeDurascopeUi.h"

#include "modDurascope.h"

namespace testing_support {

FakeDurascopeUi::FakeDurascopeUi()
{
    modDurascope::SetDurascopeUi(this);
}

FakeDurascopeUi::~FakeDurascopeUi()
{
    modDurascope::SetDurascopeUi(nullptr);
}

void FakeDurascopeUi::updateStatus(const QString &sMsg)
{
    calls << QLatin1String("updateStatus: ") + sMsg;
    status = sMsg;
}

void FakeDurascopeUi::updateTextBox(const QString &sMsg)
{
    calls << QLatin1String("updateTextBox: ") + sMsg;
    results += QLatin1String("\r\n") + sMsg;
}

void FakeDurascopeUi::updateParams(int16_t iDataSetNum, bool bDebug)
{
    calls << QStringLiteral("updateParams: %1 %2").arg(iDataSetNum).arg(bDebug);
}

void FakeDurascopeUi::refresh()
{
    calls << QStringLiteral("refresh");
}

void FakeDurascopeUi::firstCycUpdateData(const std::array<bool, 1025> &bChannels)
{
    promptChannels.clear();
    for (int c = 1; c <= 1024; ++c)
        if (bChannels[c])
            promptChannels += QLatin1Char(' ') + QString::number(c);
    calls << QLatin1String("firstCycUpdateData:") + promptChannels;
}

void FakeDurascopeUi::firstCycUpdateCycleMsg(bool bDataCycles)
{
    promptCaption = QLatin1String(bDataCycles ? "First Data Cycle Events Found"
                                              : "First Temp. or Mech. Cycle Events Found");
    promptLabel = QLatin1String(bDataCycles
                                    ? "The following channels have first data-cycle events:"
                                    : "The following channels have first temp./mech.-cycle events:");
    calls << QStringLiteral("firstCycUpdateCycleMsg: %1").arg(bDataCycles);
}

void FakeDurascopeUi::showFirstCycFailures()
{
    ++promptShown;
    calls << QStringLiteral("showFirstCycFailures");
    if (answer == Answer::Yes)
        modDurascope::SetIgnoreFirstCycle(true);
    else if (answer == Answer::No)
        modDurascope::SetIgnoreFirstCycle(false);
}

bool FakeDurascopeUi::printDocument(const QString &sFontName, int iFontSize, const QString &sText,
                                    ErrorRecord &error)
{
    calls << QStringLiteral("printDocument");
    if (printerFails) {
        error = { 482, QStringLiteral("Printer error") };
        return false;
    }
    printed.append({ sFontName, iFontSize, sText });
    return true;
}

QStringList FakeDurascopeUi::resultLines() const
{
    QStringList lines = results.split(QLatin1String("\r\n"));
    if (!lines.isEmpty())
        lines.removeFirst();
    return lines;
}

} // namespace testing_support
