#pragma once

#include "IOperatorUi.h"

// The engine's calls into the windows, answered by the main window and the test dialogs.
// Dialogs of windows that are not in this build yet show nothing and leave a line in the
// program log.
class OperatorUi : public IOperatorUi
{
public:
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
};

namespace modUI {
// Installs the windows' answers to the engine's calls.
void InstallOperatorUi();
} // namespace modUI
