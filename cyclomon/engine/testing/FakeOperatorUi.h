#pragma once

#include "IOperatorUi.h"

#include <QString>
#include <QStringList>

#include <cstdint>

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
    void getFormCoordinates(int16_t &top, int16_t &left) override;
    bool wireMapCheckForFiles() override;
    QString showWireMap() override;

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
    int16_t formTop = 0;
    int16_t formLeft = 0;
    bool hasWireMapFiles = false;
    QString wireMapChoice = QStringLiteral("Don't use wiremap");

    // The calls whose line begins with the given name.
    QStringList callsTo(const QString &name) const;
};

} // namespace testing_support
