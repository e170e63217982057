#pragma once

// The services through which the foundation shows things. Each program installs the widget
// implementations at start; tests install the recorders of common/testing.

#include <QString>
#include <QStringList>

#include <functional>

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

// What the foundation needs to know of the program it runs in.
struct AppContext
{
    QString programName = QStringLiteral("Cyclomon");
    int versionMajor = 1;
    int versionMinor = 0;
    int versionRevision = 0;
    // The program's sound switch ("Sound Status" in Cyclomon).
    bool soundOn = true;
};

AppContext &context();

IMessageService *messages();
IDebugOutput *debugOutput();
ISoundService *sounds();
// Install a service (not owned); nullptr removes it, and the routines then show nothing.
void setMessages(IMessageService *service);
void setDebugOutput(IDebugOutput *service);
void setSounds(ISoundService *service);

// The answer of a box's default button.
MsgResult DefaultAnswer(MsgButtons buttons, int defaultButton);

// Shows a message box through the installed service; without one, answers the default button.
MsgResult MsgBox(const QString &text, MsgButtons buttons = MsgButtons::OK,
                 MsgIcon icon = MsgIcon::None, const QString &title = QString(),
                 int defaultButton = 1);

} // namespace services
