#pragma once

#include "VbError.h"

#include <QString>

#include <array>
#include <cstdint>

// Everything the analysis asks of Durascope's windows: the main window's status line, results
// box and current data set, the first-cycle prompt and the printer. The program's windows
// implement it and install it with modDurascope::SetDurascopeUi; tests install a recording
// fake. Without an installed implementation the calls do nothing and the prompt is declined.
class IDurascopeUi
{
public:
    virtual ~IDurascopeUi() = default;

    // frmDurascopeData.UpdateStatus: panel 1 of the status bar, repainted at once. The window
    // marks that an analysis has been done when the text is "Analysis complete.".
    virtual void updateStatus(const QString &sMsg) = 0;
    // frmDurascopeData.UpdateTextBox: a line break and the message at the end of the results
    // box, the caret after it.
    virtual void updateTextBox(const QString &sMsg) = 0;
    // frmDurascopeData.UpdateParams: the data set being read (already made current by the
    // analysis); bDebug has no effect.
    virtual void updateParams(int16_t iDataSetNum, bool bDebug) = 0;
    // The results box's whole text.
    virtual QString resultsText() const = 0;
    // Repaints the main window.
    virtual void refresh() = 0;

    // frmDurascopeFirstCycFailures.UpdateData: the channels (1 to 1024) whose flag is set.
    virtual void firstCycUpdateData(const std::array<bool, 1025> &bChannels) = 0;
    // frmDurascopeFirstCycFailures.UpdateCycleMsg: True data cycles, False temp./mech. cycles.
    virtual void firstCycUpdateCycleMsg(bool bDataCycles) = 0;
    // Shows the first-cycle prompt modally. Its Yes and No buttons answer through
    // modDurascope::SetIgnoreFirstCycle.
    virtual void showFirstCycFailures() = 0;

    // Prints one document: the text, its line breaks starting new lines, in the given font.
    // False with the error when there is no printer or the document could not be printed.
    virtual bool printDocument(const QString &sFontName, int iFontSize, const QString &sText,
                               ErrorRecord &error)
        = 0;
};
