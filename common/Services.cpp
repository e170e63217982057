#include "Services.h"

namespace services {

namespace {
IMessageService *g_messages = nullptr;
IDebugOutput *g_debug = nullptr;
ISoundService *g_sounds = nullptr;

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

MsgResult MsgBox(const QString &text, MsgButtons buttons, MsgIcon icon, const QString &title,
                 int defaultButton)
{
    MessageBox box { text, title.isEmpty() ? context().programName : title, icon, buttons,
                     defaultButton };
    if (!g_messages)
        return DefaultAnswer(buttons, defaultButton);
    return g_messages->show(box);
}

} // namespace services
