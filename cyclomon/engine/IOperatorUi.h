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
    virtual void getFormCoordinates(int32_t &top, int32_t &left) = 0;
    // True when the test folder holds at least one ".map" file (fills the wiremap choice).
    virtual bool wireMapCheckForFiles() = 0;
    // Shows the wiremap choice modally; the file name chosen, or "Don't use wiremap".
    virtual QString showWireMap() = 0;

    // What a test start, a running test and its end show. Each has a default that shows
    // nothing, so a window implementation needs only the calls it serves.

    // Fills the main window's fields for the test being started: the scroll buttons
    // (UpDownScroll), the cycle period, the poll rate and the test name from gTestSetup; the
    // criterion label; the temperature field (LabelTestStatus and LabelFldTestStatus item 3)
    // shown or hidden; the cycle field's label (item 4) and the tool tip on its value.
    virtual void showTestParams(const QString &criteriaLabel, bool showTemperature,
        const QString &cycleLabel, const QString &cycleToolTip)
    {
        (void)criteriaLabel;
        (void)showTemperature;
        (void)cycleLabel;
        (void)cycleToolTip;
    }
    // The main window's starting-date field.
    virtual void showStartingDate(const QString &date) { (void)date; }
    // Shows or hides the main window's drops field and its label.
    virtual void showDropsField(bool visible) { (void)visible; }
    // The end-of-test summary: fills it (whether a termination cycle had been chosen, the list
    // of channels with events) and shows it modally.
    virtual void showTermMessage(bool endTest, const QString &channelList)
    {
        (void)endTest;
        (void)channelList;
    }
    // The setup dialog, modally, after a start that failed on the setup.
    virtual void showSetupDialog() { }
    // The drop-test notice, filled from gTestSetup and shown modally.
    virtual void showShockTestStart() { }
    // The mate/unmate window: shown or hidden, and its message.
    virtual void showMateCycle(bool visible) { (void)visible; }
    virtual void mateCycleMessage(const QString &text) { (void)text; }
    // The chart window: whether it is visible, a repaint, and showing it modeless with a graph
    // type (0 temperature cycle plot, 1 plus, 2 minus, 3 both first-event histograms).
    virtual bool isGraphVisible() { return false; }
    virtual void repaintGraph() { }
    virtual void showGraph(int16_t graphType) { (void)graphType; }
    // The criterion viewer of that type (1 IPC-785, 2 JESD22-B111): whether it is visible, and
    // a repaint that reads the event file again.
    virtual bool isCriteriaViewerVisible(int16_t ipcType)
    {
        (void)ipcType;
        return false;
    }
    virtual void repaintCriteriaViewer(int16_t ipcType) { (void)ipcType; }
};
