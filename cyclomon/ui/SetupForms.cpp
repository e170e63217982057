#include "SetupForms.h"

#include "frmNewTemplate.h"
#include "frmNewTestSelection.h"
#include "frmOperationalMessage.h"
#include "frmSaveAs.h"
#include "frmSetup.h"
#include "frmWireMap.h"

#include "Form.h"
#include "frmSchmoo.h"

namespace setupforms {

namespace {

template <class T> T &loadOnce() { return Form<T>::get(); }

frmSchmoo *mainWindow() { return Form<frmSchmoo>::loaded(); }

} // namespace

frmSetup &Setup() { return loadOnce<frmSetup>(); }
frmNewTestSelection &NewTestSelection() { return loadOnce<frmNewTestSelection>(); }
frmNewTemplate &NewTemplate() { return loadOnce<frmNewTemplate>(); }
frmSaveAs &SaveAs() { return loadOnce<frmSaveAs>(); }
frmWireMap &WireMap() { return loadOnce<frmWireMap>(); }
frmOperationalMessage &OperationalMessage() { return loadOnce<frmOperationalMessage>(); }

MainWindowCalls &MainWindow()
{
    static MainWindowCalls calls {
        [] {
            if (frmSchmoo *w = mainWindow()) {
                w->ShowCyclePeriod();
                w->ShowPollRate();
                w->ShowTestName();
                w->UpDownScroll();
            }
        },
        [] {
            if (frmSchmoo *w = mainWindow())
                w->UpdateLastTestsLoaded();
        },
        [] {
            if (frmSchmoo *w = mainWindow())
                w->ShowTestName();
        },
        [] {
            frmSchmoo *w = mainWindow();
            return w ? w->windowTitle() : QString();
        },
        [](const QString &caption) {
            if (frmSchmoo *w = mainWindow())
                w->setWindowTitle(caption);
        },
    };
    return calls;
}

} // namespace setupforms
