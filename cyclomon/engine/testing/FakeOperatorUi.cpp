#include "FakeOperatorUi.h"

#include "modUI_Engine.h"

namespace testing_support {

FakeOperatorUi::FakeOperatorUi() { modUI::SetOperatorUi(this); }

FakeOperatorUi::~FakeOperatorUi() { modUI::SetOperatorUi(nullptr); }

void FakeOperatorUi::sendStatus(const QString &text)
{
    status = text;
    calls.append(QStringLiteral("sendStatus: ") + text);
}

void FakeOperatorUi::setTitle(const QString &subTitle)
{
    title = subTitle;
    calls.append(QStringLiteral("setTitle: ") + subTitle);
}

void FakeOperatorUi::enableDisableItems(int16_t mode)
{
    state = mode;
    calls.append(QStringLiteral("enableDisableItems: %1").arg(mode));
}

void FakeOperatorUi::resetDisplay() { calls.append(QStringLiteral("resetDisplay")); }

void FakeOperatorUi::displayData(
    const VbArray<int32_t> &cycleEvents, int16_t pollIndex, float currentTemp)
{
    lastCycleEvents = cycleEvents;
    lastPollIndex = pollIndex;
    lastTemp = currentTemp;
    calls.append(QStringLiteral("displayData: %1").arg(pollIndex));
}

void FakeOperatorUi::displayElapsed(const QString &newTime)
{
    elapsed = newTime;
    calls.append(QStringLiteral("displayElapsed: ") + newTime);
}

void FakeOperatorUi::getFormCoordinates(int16_t &top, int16_t &left)
{
    top = formTop;
    left = formLeft;
    calls.append(QStringLiteral("getFormCoordinates"));
}

bool FakeOperatorUi::wireMapCheckForFiles()
{
    calls.append(QStringLiteral("wireMapCheckForFiles"));
    return hasWireMapFiles;
}

QString FakeOperatorUi::showWireMap()
{
    calls.append(QStringLiteral("showWireMap"));
    return wireMapChoice;
}

QStringList FakeOperatorUi::callsTo(const QString &name) const
{
    QStringList found;
    for (const QString &call : calls)
        if (call == name || call.startsWith(name + QLatin1Char(':')))
            found.append(call);
    return found;
}

} // namespace testing_support
