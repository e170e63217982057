#pragma once

// The test-creation windows, each loaded once and handed out by name, and what they ask of the
// main window. The main window fills MainWindowCalls when it loads; without it the calls do
// nothing (a test that drives the dialogs alone).

#include <QString>

#include <functional>

class frmNewTemplate;
class frmNewTestSelection;
class frmOperationalMessage;
class frmSaveAs;
class frmSetup;
class frmWireMap;

namespace setupforms {

frmSetup &Setup();
frmNewTestSelection &NewTestSelection();
frmNewTemplate &NewTemplate();
frmSaveAs &SaveAs();
frmWireMap &WireMap();
frmOperationalMessage &OperationalMessage();

struct MainWindowCalls
{
    // The setup fields after Accept: cycle period, polls per cycle, test name, scroll buttons.
    std::function<void()> showSetupParams;
    std::function<void()> updateLastTestsLoaded;
    std::function<void()> showTestName;
    // The main window's whole caption, read when the setup dialog opens and put back by its
    // Cancel.
    std::function<QString()> caption;
    std::function<void(const QString &)> setCaption;
};
MainWindowCalls &MainWindow();

} // namespace setupforms
