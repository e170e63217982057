// The main window's commands on the loaded test's data files: editing them, the remote data
// stores and a copy of the files.
#include "frmSchmoo.h"

#include "Form.h"
#include "frmCopy.h"
#include "frmDataStorageOptions.h"
#include "frmEditFile.h"

#include "modMain.h"
#include "modOps.h"

// Edit Test Data: the test's paths are derived again first, which reports a setup file that has
// gone since the test was opened.
void frmSchmoo::mnuEditModfile_Click()
{
    if (!modOps::SetDataFileNames(modMain::gsSetupFile))
        return;
    Form<frmEditFile>::get().exec();
}

void frmSchmoo::mnuUtilsSetDataStore_Click()
{
    Form<frmDataStorageOptions>::get().exec();
}

void frmSchmoo::mnuUtilsCopyDataFiles_Click()
{
    Form<frmCopy>::get().exec();
}
