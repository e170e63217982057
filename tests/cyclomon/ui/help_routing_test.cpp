// Every Help button of Cyclomon's windows goes through the one help routine: the topic the
// window carries is stored as the current help topic and opened in the program's help file.

#include "EditFixture.h"

#include "frmCopy.h"
#include "frmDataStorageOptions.h"
#include "frmEditFile.h"
#include "frmGraphPlot.h"
#include "CriteriaViewer.h"
#include "frmSystemAcrobatInstallPrompt.h"
#include "frmSystemBackupData.h"
#include "frmSystemCalibrationStatus.h"
#include "frmSystemEDDocumentation.h"
#include "modUI.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QToolButton>

#include <functional>
#include <memory>

namespace {

class HelpRouting : public EditFixture
{
protected:
    testing_support::HelpRecorder help;
};

TEST_F(HelpRouting, DialogsViewsAndMaintenanceWindowsStoreTheTopicTheyOpen)
{
    struct Case
    {
        const char *window;
        std::function<std::pair<std::unique_ptr<QWidget>, QAbstractButton *>()> make;
        int32_t topic;
    };
    auto with = [](auto *form, QAbstractButton *button) {
        return std::pair<std::unique_ptr<QWidget>, QAbstractButton *>(form, button);
    };
    const Case cases[] = {
        { "frmEditFile", [&] { auto *f = new frmEditFile; return with(f, f->btnHelp); }, 30 },
        { "frmDataStorageOptions",
            [&] { auto *f = new frmDataStorageOptions; return with(f, f->btnHelp); }, 300 },
        { "frmCopy", [&] { auto *f = new frmCopy; return with(f, f->btnHelp); }, 20 },
        { "frmGraphPlot", [&] { auto *f = new frmGraphPlot; return with(f, f->CmdHelp); }, 40 },
        { "frmSystemIPCViewer",
            [&] { auto *f = new frmSystemIPCViewer; return with(f, f->CmdHelp); }, 170 },
        { "frmSystemJESDViewer",
            [&] { auto *f = new frmSystemJESDViewer; return with(f, f->CmdHelp); }, 180 },
        { "frmSystemAcrobatInstallPrompt",
            [&] {
                auto *f = new frmSystemAcrobatInstallPrompt;
                return with(f, f->CmdBtnAdobeInstallHelp);
            },
            120 },
        { "frmSystemBackupData",
            [&] { auto *f = new frmSystemBackupData; return with(f, f->btnHelp); }, 130 },
        { "frmSystemCalibrationStatus",
            [&] { auto *f = new frmSystemCalibrationStatus; return with(f, f->btnHelp); }, 140 },
        { "frmSystemEDDocumentation",
            [&] {
                auto *f = new frmSystemEDDocumentation;
                return with(f, f->CmdBtnManualViewerHelp);
            },
            160 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.window);
        auto [form, button] = c.make();
        modUI::giHelpContextID = 0;
        const qsizetype opened = help.topics().size();
        button->click();
        EXPECT_EQ(modUI::giHelpContextID, c.topic);
        ASSERT_EQ(help.topics().size(), opened + 1);
        EXPECT_EQ(help.topics().last(), c.topic);
        EXPECT_EQ(help.files().last(), modMain::gsHelpFile);
    }
}

} // namespace
