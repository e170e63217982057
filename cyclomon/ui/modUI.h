#pragma once

// modUI: Cyclomon's user-interface shell. Brings the windows up behind the splash, shows the
// main window and takes the windows down at exit; beside that the small services many windows
// share: the window title, the quit confirmation, file lists and spin stepping. The status line
// (SendStatus) is the engine's routine of the same module, which reaches the main window through
// the installed operator interface.

#include "modMain.h"
#include "modUI_Engine.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

class QComboBox;
class QListWidget;
class QWidget;
class UpDown;

namespace modUI {

// Start-up: the splash while the windows load, then the main window, modeless.
void Init();
// The about box as a splash for at least 3.0 s while the windows of the load table load.
void ShowSplashScreen();
// Loads the windows of the load table in order; a load that fails is reported and the next
// window loads.
void LoadAll();
// Unloads every loaded window; a visible debug window stays open and keeps the program running.
void UnloadAll();

// The windows of the load table that this build does not hold yet, in table order; the start
// routine writes them to the program log once it has begun.
QStringList FormsNotInBuild();
// The load table: name and loader of each of the fourteen windows loaded at start-up, in order.
// A window not in this build has no loader.
struct StartupForm
{
    QString name;
    std::function<void()> load;
};
const QList<StartupForm> &StartupForms();
// Replaces the loader of a table entry (tests make a load fail this way).
void SetStartupLoader(const QString &name, std::function<void()> load);

// Shows a dialog by its name, modally, without an owner. A dialog that is not in this build yet
// shows nothing: a line in the program log says so. False then.
bool ShowFormModal(const QString &name);
// The dialogs ShowFormModal knows; each joins with its window.
void SetModalForm(const QString &name, std::function<void()> show);

// The help topic the latest Help button asked for, and the routine every Help button calls:
// the engine's, so the result views and the maintenance windows below the shell share them.
using modMain::giHelpContextID;
using modMain::ShowHelpTopic;

// Sets the window's caption: "Norvane Cyclomon v<major>.<minor>.<revision>", with " - " and the
// sub-title when there is one.
void SetFormTitle(QWidget &form, const QString &subTitle);
// "Are you sure you want to quit Cyclomon?": False when the user answers No.
bool ConfirmQuit();

// Fills the list with the names of the files gsSystemDataDir + subFolder + "*" + extension;
// names holding the exclusion text are left out, and with strip the extension is cut off. Then
// selects the name (a drop-down list is left without a selection).
void FillFileList(QComboBox &list, const QString &subFolder, const QString &extension,
    const QString &select, const QString &exclude = QString(), bool strip = false);
void FillFileList(QListWidget &list, const QString &subFolder, const QString &extension,
    const QString &select, const QString &exclude = QString(), bool strip = false);
// Selects the first item equal to the text; with none, the text goes into the box's text field.
void SelectListItem(const QString &text, QComboBox &list);
void SelectListItem(const QString &text, QListWidget &list);
// The Up and Down arrows step the spin control (key codes 38 and 40), wrapping when it wraps.
void ScrollUpDownControl(UpDown &upDown, int16_t &keyCode);

// The names FillFileList lists, in name order whatever the case (the rule without the list).
QStringList FileListNames(const QString &subFolder, const QString &extension,
    const QString &exclude, bool strip);

} // namespace modUI
