// The shell's windows: the load table, the splash, start-up and unloading.
#include "modUI.h"

#include "modHelp.h"

#include "Form.h"
#include "OperatorUi.h"
#include "ResultViews.h"
#include "SetupForms.h"
#include "frmNewTestSelection.h"
#include "frmSaveAs.h"
#include "frmSetup.h"
#include "frmWireMap.h"
#include "frmEditFile.h"
#include "frmMateCycle.h"
#include "frmPeripherals.h"
#include "InstrumentUi.h"
#include "frmSchmoo.h"
#include "frmSetThreshold.h"
#include "frmShockTestStart.h"
#include "frmSystemUSBLink.h"
#include "frmTermMessage.h"
#include "frmTerminationCycle.h"
#include "frmTestActuator.h"
#include "frmTestDigitalInput.h"
#include "frmTestShockTester.h"
#include "frmTestTemp.h"
#include "frmVirtualFrontPanel.h"

#include "VbError.h"
#include "modUtils.h"
#include "ui/DebugWindowService.h"
#include "ui/WidgetServices.h"
#include "ui/frmAbout.h"
#include "ui/frmDebug.h"

#include "modIO_Log.h"

#include <QCoreApplication>
#include <QHash>
#include <QList>
#include <QPointer>

namespace modUI {

namespace {

QList<QPointer<QWidget>> &loadedForms()
{
    static QList<QPointer<QWidget>> forms;
    return forms;
}

void loadDebugWindow()
{
    if (DebugWindowService *debug = commonui::debugWindow())
        debug->load();
}

// The windows loaded at start-up, in the order of their loads. The windows of this table that
// are not in this build yet have no loader; each joins with its own window.
QList<StartupForm> &startupForms()
{
    static QList<StartupForm> forms {
        { QStringLiteral("frmSetup"), [] { setupforms::Setup(); } },
        { QStringLiteral("frmDebug"), loadDebugWindow },
        { QStringLiteral("frmEditFile"), [] { Form<frmEditFile>::get(); } },
        { QStringLiteral("frmMateCycle"), [] { Form<frmMateCycle>::get(); } },
        { QStringLiteral("frmNewTestSelection"), [] { setupforms::NewTestSelection(); } },
        { QStringLiteral("frmPeripherals"), [] { frmPeripherals::instance(); } },
        { QStringLiteral("frmSaveAs"), [] { setupforms::SaveAs(); } },
        { QStringLiteral("frmSchmoo"), [] { Form<frmSchmoo>::get(); } },
        { QStringLiteral("frmTerminationCycle"), [] { Form<frmTerminationCycle>::get(); } },
        { QStringLiteral("frmTermMessage"), [] { Form<frmTermMessage>::get(); } },
        { QStringLiteral("frmTestTemp"), [] { Form<frmTestTemp>::get(); } },
        { QStringLiteral("frmWireMap"), [] { setupforms::WireMap(); } },
        { QStringLiteral("frmSetThreshold"), [] { Form<frmSetThreshold>::get(); } },
        { QStringLiteral("frmGraphPlot"), [] { modViews::GraphWindow(); } },
    };
    return forms;
}

// The dialogs shown by name, modally: each window adds its entry when it joins the build.
QHash<QString, std::function<void()>> &modalForms()
{
    static QHash<QString, std::function<void()>> forms {
        { QStringLiteral("frmShockTestStart"),
            [] {
                frmShockTestStart &notice = Form<frmShockTestStart>::get();
                notice.ShockData();
                notice.exec();
            } },
        { QStringLiteral("frmSetThreshold"), [] { Form<frmSetThreshold>::get().exec(); } },
        { QStringLiteral("frmSetup"), [] { setupforms::Setup().exec(); } },
        { QStringLiteral("frmNewTestSelection"), [] { setupforms::NewTestSelection().exec(); } },
        { QStringLiteral("frmSaveAs"), [] { setupforms::SaveAs().exec(); } },
        { QStringLiteral("frmVirtualFrontPanel"),
            [] { Form<frmVirtualFrontPanel>::get().exec(); } },
        { QStringLiteral("frmTestTemp"), [] { Form<frmTestTemp>::get().exec(); } },
        { QStringLiteral("frmTestDigitalInput"), [] { Form<frmTestDigitalInput>::get().exec(); } },
        { QStringLiteral("frmTestActuator"), [] { Form<frmTestActuator>::get().exec(); } },
        { QStringLiteral("frmTestShockTester"), [] { Form<frmTestShockTester>::get().exec(); } },
        { QStringLiteral("frmSystemUSBLink"), [] { Form<frmSystemUSBLink>::get().exec(); } },
    };
    return forms;
}

} // namespace

bool ShowFormModal(const QString &name)
{
    const auto show = modalForms().value(name);
    if (!show) {
        modIO::WriteTestLog(name + QStringLiteral(" is not part of this build yet; it was not shown."));
        return false;
    }
    show();
    return true;
}

void SetModalForm(const QString &name, std::function<void()> show)
{
    modalForms().insert(name, std::move(show));
}

void RegisterLoaded(QWidget *form)
{
    QList<QPointer<QWidget>> &forms = loadedForms();
    forms.removeAll(QPointer<QWidget>());
    forms.append(form);
}

const QList<StartupForm> &StartupForms() { return startupForms(); }

void SetStartupLoader(const QString &name, std::function<void()> load)
{
    for (StartupForm &form : startupForms())
        if (form.name == name)
            form.load = std::move(load);
}

QStringList FormsNotInBuild()
{
    QStringList names;
    for (const StartupForm &form : startupForms())
        if (!form.load)
            names.append(form.name);
    return names;
}

// Start-up: the splash while the windows load, then the main window.
void Init()
{
    try {
        InstallOperatorUi();
        modViews::InstallCyclomonGraphTitles();
        ShowSplashScreen();
        Form<frmSchmoo>::get().show();
    } catch (const std::exception &e) {
        vb::SetErrFrom(e);
        modUtils::ShowError(0, QStringLiteral("modUI.Init"), QString());
    }
}

// The about box stays up for at least 3.0 s while the windows load behind it.
void ShowSplashScreen()
{
    try {
        frmAbout &splash = Form<frmAbout>::get();
        splash.setTitle(QStringLiteral("Cyclomon"));
        splash.show();
        modUtils::StopWatch(true);
        QCoreApplication::processEvents();
        splash.repaint();
        LoadAll();
        const float elapsed = modUtils::StopWatch(false);
        if (elapsed < 3.0f)
            modUtils::Pause(3.0f - elapsed);
        splash.hide();
    } catch (const std::exception &e) {
        vb::SetErrFrom(e);
        modUtils::ShowError(0, QStringLiteral("modUI.ShowSplashScreen"), QString());
    }
}

// Loads the windows of the load table one after the other; a failure skips only that window.
void LoadAll()
{
    for (const StartupForm &form : startupForms()) {
        if (!form.load)
            continue;
        try {
            form.load();
        } catch (const std::exception &e) {
            vb::SetErrFrom(e);
            modUtils::ShowError(
                0, QStringLiteral("modUI.LoadAll"), form.name + QStringLiteral(" failed to load."));
        }
    }
}

// Unloads every window but a visible debug window, which keeps the program running until the
// operator closes it.
void UnloadAll()
{
    try {
        frmPeripherals::instance().tmrMainLoop.stop();
        const QList<QPointer<QWidget>> forms = loadedForms();
        for (const QPointer<QWidget> &form : forms) {
            if (!form)
                continue;
            form->hide();
            form->deleteLater();
        }
        loadedForms().clear();
        modViews::UnloadViews();
        modHelp::CloseHelp();
        if (DebugWindowService *debug = commonui::debugWindow()) {
            if (frmDebug *window = debug->window(); window && !window->isVisible())
                window->deleteLater();
        }
    } catch (const std::exception &e) {
        vb::SetErrFrom(e);
        modUtils::ShowError(0, QStringLiteral("modUI.UnloadAll"), QString());
    }
}

} // namespace modUI
