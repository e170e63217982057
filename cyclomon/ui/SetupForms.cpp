#include "SetupForms.h"

#include "frmNewTemplate.h"
#include "frmNewTestSelection.h"
#include "frmOperationalMessage.h"
#include "frmSaveAs.h"
#include "frmSetup.h"
#include "frmWireMap.h"

#include "modMain.h"

#include <QPointer>

namespace setupforms {

namespace {

template <class T> T &loadOnce()
{
    static QPointer<T> form;
    if (!form)
        form = new T;
    return *form;
}

} // namespace

frmSetup &Setup() { return loadOnce<frmSetup>(); }
frmNewTestSelection &NewTestSelection() { return loadOnce<frmNewTestSelection>(); }
frmNewTemplate &NewTemplate() { return loadOnce<frmNewTemplate>(); }
frmSaveAs &SaveAs() { return loadOnce<frmSaveAs>(); }
frmWireMap &WireMap() { return loadOnce<frmWireMap>(); }
frmOperationalMessage &OperationalMessage() { return loadOnce<frmOperationalMessage>(); }

MainWindowCalls &MainWindow()
{
    static MainWindowCalls calls;
    return calls;
}

QString FormTitle(const QString &subTitle)
{
    const QString title = QStringLiteral("Norvane Cyclomon ") + modMain::gsVersion;
    return subTitle.isEmpty() ? title : title + QStringLiteral(" - ") + subTitle;
}

} // namespace setupforms
