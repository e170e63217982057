#pragma once

class QWidget;

namespace modStartupChecks {

enum class Outcome {
    Continue, // the main window goes on
    EndForInstaller, // the update's installer was started: end the program at once
};

// The start-up checks of the main window's first activation, after the USB link question, in
// this order, each once the previous one's window has closed: the Acrobat reminder, the update
// folder's clean-up, the update reminder, the installation of a downloaded update, the tip of
// the day and the backup reminder. Nothing runs for a test given on the command line.
//
// The main window passes itself: the tip and the backup reminder are owned by it and centred
// over it. Before the call it has set gbPDFReaderPresent (and giDaysSinceCalibration), as at
// every activation. When the result is EndForInstaller, Cyclomon.ini has been written and the
// installer started: the main window ends the program without asking or closing the ports.
Outcome RunStartupChecks(QWidget *mainWindow);

} // namespace modStartupChecks
