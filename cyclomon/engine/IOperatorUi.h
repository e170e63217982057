#pragma once

#include "VbArray.h"

#include <QString>

#include <cstdint>

// Everything the engine asks of the windows. The operator interface implements it and installs
// it with modUI::SetOperatorUi; tests install a recording fake. The engine never reaches a
// window any other way.
class IOperatorUi
{
public:
    virtual ~IOperatorUi() = default;

    // Status line: panel 1 of the main window's status bar, repainted at once.
    virtual void sendStatus(const QString &text) = 0;
    // The main window's caption: the program title with the engine's sub-title (may be empty).
    virtual void setTitle(const QString &subTitle) = 0;
    // The main window's test state: 0 no setup file loaded, 1 stopped, 2 starting, 3 testing,
    // 4 stopping.
    virtual void enableDisableItems(int16_t mode) = 0;
    // Clears the event grid and the status fields.
    virtual void resetDisplay() = 0;
    // Redraws the event grid and the status fields from the counts of the cycle in progress.
    virtual void displayData(
        const VbArray<int32_t> &cycleEvents, int16_t pollIndex, float currentTemp)
        = 0;
    // Shows the elapsed test time.
    virtual void displayElapsed(const QString &newTime) = 0;
    // The main window's position in twips, for Cyclomon.ini.
    virtual void getFormCoordinates(int16_t &top, int16_t &left) = 0;
    // True when the test folder holds at least one ".map" file (fills the wiremap choice).
    virtual bool wireMapCheckForFiles() = 0;
    // Shows the wiremap choice modally; the file name chosen, or "Don't use wiremap".
    virtual QString showWireMap() = 0;
};
