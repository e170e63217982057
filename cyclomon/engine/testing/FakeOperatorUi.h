#pragma once

#include "IOperatorUi.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

namespace testing_support {

// Stands in for the windows in engine tests: installs itself while it lives, keeps every call
// as one line ("sendStatus: Test Started.") and answers the engine's questions from its fields.
class FakeOperatorUi : public IOperatorUi
{
public:
    FakeOperatorUi();
    ~FakeOperatorUi() override;

    void sendStatus(const QString &text) override;
    void setTitle(const QString &subTitle) override;
    void enableDisableItems(int16_t mode) override;
    void resetDisplay() override;
    void displayData(
        const VbArray<int32_t> &cycleEvents, int16_t pollIndex, float currentTemp) override;
    void displayElapsed(const QString &newTime) override;
    void getFormCoordinates(int32_t &top, int32_t &left) override;
    bool wireMapCheckForFiles() override;
    QString showWireMap() override;
    void showTestParams(const QString &criteriaLabel, bool showTemperature,
        const QString &cycleLabel, const QString &cycleToolTip) override;
    void showStartingDate(const QString &date) override;
    void showDropsField(bool visible) override;
    void showTermMessage(bool endTest, const QString &channelList) override;
    void showSetupDialog() override;
    void showShockTestStart() override;
    void showMateCycle(bool visible) override;
    void mateCycleMessage(const QString &text) override;
    bool isGraphVisible() override;
    void repaintGraph() override;
    void showGraph(int16_t graphType) override;
    bool isCriteriaViewerVisible(int16_t ipcType) override;
    void repaintCriteriaViewer(int16_t ipcType) override;

    // Every call, in order.
    QStringList calls;
    // The latest values shown.
    QString status;
    QString title;
    int16_t state = -1;
    VbArray<int32_t> lastCycleEvents;
    int16_t lastPollIndex = 0;
    float lastTemp = 0.0f;
    QString elapsed;

    // Answers.
    int32_t formTop = 0;
    int32_t formLeft = 0;
    bool hasWireMapFiles = false;
    QString wireMapChoice = QStringLiteral("Don't use wiremap");
    bool graphVisible = false;
    int16_t visibleViewer = 0; // the IPCType of the visible criterion viewer; 0 none
    // Called while a modal window would be shown (the summary, the setup dialog, the drop
    // notice), as a test answers it.
    std::function<void(const QString &call)> onModal;

    // The calls whose line begins with the given name.
    QStringList callsTo(const QString &name) const;
};

} // namespace testing_support
