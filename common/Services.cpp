#include "Services.h"

#include "process/ProcessLauncher.h"

namespace services {

namespace {
IMessageService *g_messages = nullptr;
IDebugOutput *g_debug = nullptr;
ISoundService *g_sounds = nullptr;
IDialogService *g_dialogs = nullptr;
IHelpViewer *g_help = nullptr;
IProcessLauncher *g_processes = nullptr;
IInputService *g_inputs = nullptr;

// The real launcher, used until a program or a test installs another.
class PlatformLauncher : public IProcessLauncher
{
public:
    bool startDetached(const QString &program, const QStringList &arguments) override
    {
        return platform::startDetached(program, arguments);
    }
    bool openDocument(const QString &document) override
    {
        return platform::openDocument(document);
    }
};

} // namespace

MsgResult DefaultAnswer(MsgButtons buttons, int defaultButton)
{
    static const MsgResult order[][3] = {
        { MsgResult::OK, MsgResult::OK, MsgResult::OK },
        { MsgResult::OK, MsgResult::Cancel, MsgResult::Cancel },
        { MsgResult::Abort, MsgResult::Retry, MsgResult::Ignore },
        { MsgResult::Yes, MsgResult::No, MsgResult::Cancel },
        { MsgResult::Yes, MsgResult::No, MsgResult::No },
        { MsgResult::Retry, MsgResult::Cancel, MsgResult::Cancel },
    };
    const int i = defaultButton < 1 || defaultButton > 3 ? 0 : defaultButton - 1;
    return order[static_cast<int>(buttons)][i];
}

AppContext &context()
{
    static AppContext ctx;
    return ctx;
}

IMessageService *messages() { return g_messages; }
IDebugOutput *debugOutput() { return g_debug; }
ISoundService *sounds() { return g_sounds; }
void setMessages(IMessageService *service) { g_messages = service; }
void setDebugOutput(IDebugOutput *service) { g_debug = service; }
void setSounds(ISoundService *service) { g_sounds = service; }
IDialogService *dialogs() { return g_dialogs; }
IHelpViewer *help() { return g_help; }
void setDialogs(IDialogService *service) { g_dialogs = service; }
void setHelp(IHelpViewer *service) { g_help = service; }
void setProcesses(IProcessLauncher *service) { g_processes = service; }
IInputService *inputs() { return g_inputs; }
void setInputs(IInputService *service) { g_inputs = service; }

IProcessLauncher *processes()
{
    static PlatformLauncher platformLauncher;
    return g_processes ? g_processes : &platformLauncher;
}

MsgResult MsgBox(const QString &text, MsgButtons buttons, MsgIcon icon, const QString &title,
                 int defaultButton)
{
    MessageBox box { text, title.isEmpty() ? context().programName : title, icon, buttons,
                     defaultButton };
    if (!g_messages)
        return DefaultAnswer(buttons, defaultButton);
    return g_messages->show(box);
}

QString InputBox(const QString &prompt, const QString &title, const QString &defaultText)
{
    if (!g_inputs)
        return QString();
    return g_inputs->inputBox(prompt, title.isEmpty() ? context().programName : title, defaultText);
}

} // namespace services
