#pragma once

#include <QString>

#include <functional>

namespace commonui {

// What a program does when the system asks it to end (SIGTERM, SIGHUP).
struct ShutdownHooks
{
    // Writes why the program ends (its program log); called once, when the request arrives.
    std::function<void(const QString &why)> announce;
    // True while work runs that no closed dialog may cut short (a data cycle's records): the
    // program waits for it with every dialog left as it is.
    std::function<bool()> mustFinish;
    // True while work runs that must return to the event loop before the program ends (a poll,
    // a test start); open dialogs are closed as their Cancel or close box would close them.
    std::function<bool()> underWay;
    // The program's own exit path, without its questions.
    std::function<void()> end;
};

// Ends the program through its hooks when a request to end comes: at once when nothing is under
// way, else as soon as the work under way has returned to the program's event loop.
void EndOnShutdownRequest(ShutdownHooks hooks);

// Turns SIGTERM and SIGHUP into requests to end. Called by each program's main() before its start
// routine; test programs, which run the start routines too, keep the signals' default actions.
void CatchShutdownSignals();

// A request to end, for the reason given: announced once, then carried out as above.
void HandleShutdownRequest(const QString &why);

// The program's start routine has returned and its event loop runs next. A request that comes
// earlier (during a splash, a start-up wait) is carried out from then on, as the start routine's
// windows are still being made.
void StartupDone();

} // namespace commonui
