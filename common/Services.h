#pragma once

// The services through which the foundation shows things. Each program installs the widget
// implementations at start; tests install the recorders of common/testing.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

class QObject;
class QPrinter;

namespace services {

enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgButtons { OK, OKCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
// The original's answer numbers.
enum class MsgResult { OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

struct MessageBox
{
    QString text;
    QString title;
    MsgIcon icon = MsgIcon::None;
    MsgButtons buttons = MsgButtons::OK;
    int defaultButton = 1; // 1 to 3, left to right
};

class IMessageService
{
public:
    virtual ~IMessageService() = default;
    virtual MsgResult show(const MessageBox &box) = 0;
};

// The debug window: a trace of lines shown while the program runs in debug mode.
class IDebugOutput
{
public:
    virtual ~IDebugOutput() = default;
    virtual bool isVisible() const = 0;
    // Shows the window when hidden, appends a line break and the message, caret at the end.
    virtual void updateText(const QString &message) = 0;
};

class ISoundService
{
public:
    virtual ~ISoundService() = default;
    // Plays a wave file to its end.
    virtual void playSync(const QString &path) = 0;
};

// Starts other programs and documents. Never a shell command line: the program and each
// argument travel apart, so no text can change what is run.
class IProcessLauncher
{
public:
    virtual ~IProcessLauncher() = default;
    // Starts a program without waiting for it; false when it could not be started.
    virtual bool startDetached(const QString &program, const QStringList &arguments) = 0;
    // Opens a document or address with the program the desktop associates with it.
    virtual bool openDocument(const QString &document) = 0;
};

// What a file dialog is asked to do. The filter is in the "Text (*.txt)|*.txt" form.
struct FileDialogRequest
{
    bool open = true; // False: the save dialog
    QString title;
    QString initialFolder;
    QString fileName;
    QString filter;
    bool overwritePrompt = true;
    bool fileMustExist = true;
};

// What a printer dialog is asked to offer, and what the operator chose.
struct PrintRequest
{
    bool selectionEnabled = false; // the Selection choice is offered
    bool selectionPreset = false;  // and chosen at first
};
struct PrintChoice
{
    bool selectionOnly = false;
    int copies = 1;
};

// The common dialogs and the folder browser. Tests bypass them with a recorder.
class IDialogService
{
public:
    virtual ~IDialogService() = default;
    // The chosen path; false when the operator cancelled.
    virtual bool fileDialog(const FileDialogRequest &request, QString &chosen) = 0;
    // Sets up the printer (not owned by the service); false when the operator cancelled.
    virtual bool printDialog(QPrinter &printer, const PrintRequest &request,
                             PrintChoice &choice) = 0;
    // The folder chosen, or "" when cancelled. A start folder that does not exist opens at
    // the top of the file system.
    virtual QString browseForFolder(const QString &title, const QString &startFolder) = 0;
};

// The input box: a prompt, a title and a proposed answer; the answer typed, or "" when the
// user cancelled.
class IInputService
{
public:
    virtual ~IInputService() = default;
    virtual QString inputBox(const QString &prompt, const QString &title,
                             const QString &defaultText) = 0;
};

// Context help: shows a topic by number from the help beside a help file.
class IHelpViewer
{
public:
    virtual ~IHelpViewer() = default;
    virtual void showTopic(const QString &helpFile, int32_t topic) = 0;
    // Closes the help when it is open; a program that unloads its windows calls it.
    virtual void closeHelp() {}
};

// The kind of test loaded, as the engine's setup record holds it.
struct TestKind
{
    bool shockTestEnabled = false;
    int16_t useTempMod = 0; // 0 none, 1 temperature module, 2 digital input, 3 actuator
};

// What the foundation needs to know of the program it runs in.
struct AppContext
{
    QString programName = QStringLiteral("Cyclomon");
    int versionMajor = 1;
    int versionMinor = 0;
    int versionRevision = 0;
    // The program's sound switch ("Sound Status" in Cyclomon).
    bool soundOn = true;
    // The loaded test's kind and folder; the engine fills these in Cyclomon. Durascope gives its
    // working folder as the folder, where its debug window saves.
    std::function<TestKind()> testKind;
    std::function<QString()> testDir;
};

AppContext &context();

IMessageService *messages();
IDebugOutput *debugOutput();
ISoundService *sounds();
IDialogService *dialogs();
IHelpViewer *help();
IInputService *inputs();
// The installed launcher, else the platform's own, which starts real processes.
IProcessLauncher *processes();
// Install a service (not owned); nullptr removes it, and the routines then show nothing
// (a dialog without a service is cancelled).
void setMessages(IMessageService *service);
void setDebugOutput(IDebugOutput *service);
void setSounds(ISoundService *service);
void setDialogs(IDialogService *service);
void setHelp(IHelpViewer *service);
void setInputs(IInputService *service);
void setProcesses(IProcessLauncher *service);

// The answer of a box's default button.
MsgResult DefaultAnswer(MsgButtons buttons, int defaultButton);

// Shows a message box through the installed service; without one, answers the default button.
MsgResult MsgBox(const QString &text, MsgButtons buttons = MsgButtons::OK,
                 MsgIcon icon = MsgIcon::None, const QString &title = QString(),
                 int defaultButton = 1);

// Asks for a text through the installed input service; without one, the answer is "".
QString InputBox(const QString &prompt, const QString &title = QString(),
                 const QString &defaultText = QString());

} // namespace services
