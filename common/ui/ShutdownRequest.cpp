#include "ui/ShutdownRequest.h"

#include "shutdown/ShutdownSignals.h"

#include <QApplication>
#include <QDialog>
#include <QThread>
#include <QTimer>
#include <QWidget>

namespace commonui {

namespace {

ShutdownHooks &hooks()
{
    static ShutdownHooks h;
    return h;
}

bool gRequested = false;
bool gStarted = false;

bool ask(const std::function<bool()> &f) { return f && f(); }

// Closes the modal dialogs from the top down, each as its Cancel or close box would.
void closeDialogs()
{
    for (int guard = 0; guard < 32; ++guard) {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
        if (QApplication::activeModalWidget() == modal)
            return;
    }
}

void step()
{
    if (ask(hooks().mustFinish)) {
        QTimer::singleShot(20, step);
        return;
    }
    closeDialogs();
    // The start routine, a dialog's own event loop or a wait has to unwind first.
    if (!gStarted || QThread::currentThread()->loopLevel() != 1 || ask(hooks().underWay)) {
        QTimer::singleShot(20, step);
        return;
    }
    if (hooks().end)
        hooks().end();
}

} // namespace

void EndOnShutdownRequest(ShutdownHooks h) { hooks() = std::move(h); }

void CatchShutdownSignals()
{
    static bool caught = false;
    if (caught)
        return;
    caught = true;
    QObject::connect(&platform::ShutdownSignals::instance(), &platform::ShutdownSignals::received,
        qApp, [](int signalNumber) {
            HandleShutdownRequest(platform::ShutdownSignals::describe(signalNumber));
        });
}

void HandleShutdownRequest(const QString &why)
{
    // A second signal while the first is carried out changes nothing.
    if (gRequested)
        return;
    gRequested = true;
    if (hooks().announce)
        hooks().announce(why);
    step();
}

void StartupDone() { gStarted = true; }

} // namespace commonui
