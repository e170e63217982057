#include "ui/WidgetServices.h"

#include "ui/CaptionWidth.h"
#include "ui/DebugWindowService.h"
#include "ui/DialogService.h"
#include "ui/HelpWindow.h"
#include "ui/InputBoxService.h"
#include "ui/MessageBoxService.h"
#include "ui/SoundService.h"

#include <QPointer>

namespace commonui {

namespace {
DebugWindowService *g_debug = nullptr;
}

void InstallWidgetServices()
{
    static MessageBoxService messages;
    static DialogService dialogs;
    static SoundService sounds;
    static InputBoxService inputs;
    static DebugWindowService debug;
    // The help window lives until the program ends; Qt deletes nothing it does not own.
    static QPointer<HelpWindow> help = new HelpWindow;
    services::setMessages(&messages);
    services::setDialogs(&dialogs);
    services::setSounds(&sounds);
    services::setInputs(&inputs);
    services::setDebugOutput(&debug);
    services::setHelp(help);
    g_debug = &debug;
    InstallCaptionWidths();
}

DebugWindowService *debugWindow() { return g_debug; }

} // namespace commonui
