// The five most recently opened tests in the Test menu.
#include "frmSchmoo.h"

#include "modMain.h"

#include "modUtils.h"

#include <QAction>

// Shows the recent tests as "&0 MyTest.dst" to "&4 ..."; the separator above them only while
// there is one.
void frmSchmoo::UpdateMenu()
{
    bool any = false;
    for (int i = 0; i < 5; ++i) {
        const QString &path = modMain::gsLastTest[static_cast<std::size_t>(i)];
        if (path.isEmpty()) {
            mnuTestPrevious[i]->setVisible(false);
            continue;
        }
        QString folder, fileName, baseName, extension;
        modUtils::GetPathAndFilename(path, folder, fileName, baseName, extension);
        mnuTestPrevious[i]->setText(QStringLiteral("&%1 ").arg(i) + fileName);
        mnuTestPrevious[i]->setVisible(true);
        any = true;
    }
    mnuTestSep3->setVisible(any);
}

// Puts the loaded test's setup file first in the recent tests; the oldest drops out.
void frmSchmoo::UpdateLastTestsLoaded()
{
    auto &last = modMain::gsLastTest;
    const QString &current = modMain::gsSetupFile;
    int found = -1;
    for (int i = 0; i < 5 && found < 0; ++i)
        if (last[static_cast<std::size_t>(i)] == current)
            found = i;
    if (found == 0)
        return;
    const int moveFrom = found > 0 ? found : 4;
    for (int i = moveFrom; i > 0; --i)
        last[static_cast<std::size_t>(i)] = last[static_cast<std::size_t>(i - 1)];
    last[0] = current;
    UpdateMenu();
}
