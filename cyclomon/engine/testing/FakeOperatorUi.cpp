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

void FakeOperatorUi::getFormCoordinates(int32_t &top, int32_t &left)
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

void FakeOperatorUi::showTestParams(const QString &criteriaLabel, bool showTemperature,
    const QString &cycleLabel, const QString &cycleToolTip)
{
    calls.append(QStringLiteral("showTestParams: %1|%2|%3|%4")
                     .arg(criteriaLabel, showTemperature ? QStringLiteral("True") : QStringLiteral("False"),
                         cycleLabel, cycleToolTip));
}

void FakeOperatorUi::showStartingDate(const QString &date)
{
    calls.append(QStringLiteral("showStartingDate: ") + date);
}

void FakeOperatorUi::showDropsField(bool visible)
{
    calls.append(QStringLiteral("showDropsField: ")
        + (visible ? QStringLiteral("True") : QStringLiteral("False")));
}

void FakeOperatorUi::showTermMessage(bool endTest, const QString &channelList)
{
    const QString call = QStringLiteral("showTermMessage: ")
        + (endTest ? QStringLiteral("True|") : QStringLiteral("False|")) + channelList;
    calls.append(call);
    if (onModal)
        onModal(call);
}

void FakeOperatorUi::showSetupDialog()
{
    calls.append(QStringLiteral("showSetupDialog"));
    if (onModal)
        onModal(QStringLiteral("showSetupDialog"));
}

void FakeOperatorUi::showShockTestStart()
{
    calls.append(QStringLiteral("showShockTestStart"));
    if (onModal)
        onModal(QStringLiteral("showShockTestStart"));
}

void FakeOperatorUi::showMateCycle(bool visible)
{
    calls.append(QStringLiteral("showMateCycle: ")
        + (visible ? QStringLiteral("True") : QStringLiteral("False")));
}

void FakeOperatorUi::mateCycleMessage(const QString &text)
{
    calls.append(QStringLiteral("mateCycleMessage: ") + text);
}

bool FakeOperatorUi::isGraphVisible() { return graphVisible; }

void FakeOperatorUi::repaintGraph() { calls.append(QStringLiteral("repaintGraph")); }

void FakeOperatorUi::showGraph(int16_t graphType)
{
    calls.append(QStringLiteral("showGraph: %1").arg(graphType));
}

bool FakeOperatorUi::isCriteriaViewerVisible(int16_t ipcType) { return visibleViewer == ipcType; }

void FakeOperatorUi::repaintCriteriaViewer(int16_t ipcType)
{
    calls.append(QStringLiteral("repaintCriteriaViewer: %1").arg(ipcType));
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
