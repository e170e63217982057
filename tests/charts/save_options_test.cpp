// The graph save-options dialog: what every showing offers, what OK and Cancel hand back, and
// names that would leave the folder refused.
#include "frmSystemSaveOptions.h"
#include "testing/Recorders.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QApplication>
#include <QKeyEvent>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Shows the dialog modally with a proposal and lets the script act on it while it is up.
void runDialog(frmSystemSaveOptions &dialog, const QString &proposal,
               const std::function<void(frmSystemSaveOptions &)> &script)
{
    dialog.setSaveFilename(proposal);
    QTimer::singleShot(0, [&] {
        script(dialog);
        if (dialog.isVisible())
            dialog.cmdBtnCancel_Click(); // never leave a test hanging
    });
    dialog.exec();
}

void press(QWidget *w, int key)
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &down);
}

} // namespace

TEST(SaveOptions, EveryShowingStartsWithJpegOnWhiteAndTheProposal)
{
    testing_support::MessageRecorder messages;
    frmSystemSaveOptions dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Graph Save Options"));
    runDialog(dialog, QStringLiteral("Board1_tempcyc"), [](frmSystemSaveOptions &d) {
        EXPECT_TRUE(d.optImgType_1->isChecked());
        EXPECT_TRUE(d.chkBoxNegativeImage->isChecked());
        EXPECT_EQ(d.txtSaveFilename->text(), QStringLiteral("Board1_tempcyc"));
        d.optImgType_0->setChecked(true);
        d.chkBoxNegativeImage->setChecked(false);
        d.txtSaveFilename->setText(QString());
        d.cmdBtnOK->click();
    });
    // OK with the box emptied: a request to save nothing.
    EXPECT_FALSE(dialog.Canceled());
    EXPECT_EQ(dialog.SaveFilename(), QString());
    EXPECT_EQ(dialog.ImgType(), 0);
    EXPECT_FALSE(dialog.UseNegImage());

    runDialog(dialog, QStringLiteral("Board1_histopos"), [](frmSystemSaveOptions &d) {
        EXPECT_TRUE(d.optImgType_1->isChecked());
        EXPECT_TRUE(d.chkBoxNegativeImage->isChecked());
        d.cmdBtnOK->click();
    });
    EXPECT_EQ(dialog.SaveFilename(), QStringLiteral("Board1_histopos"));
    EXPECT_EQ(dialog.ImgType(), 1);
    EXPECT_TRUE(dialog.UseNegImage());
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST(SaveOptions, CancelKeepsTheProposalNotTheEdit)
{
    frmSystemSaveOptions dialog;
    runDialog(dialog, QStringLiteral("Board1_weibull"), [](frmSystemSaveOptions &d) {
        d.txtSaveFilename->setText(QStringLiteral("edited"));
        d.cmdBtnCancel->click();
    });
    EXPECT_TRUE(dialog.Canceled());
    EXPECT_EQ(dialog.SaveFilename(), QStringLiteral("Board1_weibull"));
}

TEST(SaveOptions, EnterConfirmsAndEscapeCancels)
{
    frmSystemSaveOptions dialog;
    runDialog(dialog, QStringLiteral("plot"), [](frmSystemSaveOptions &d) {
        d.txtSaveFilename->setText(QStringLiteral("typed name "));
        press(d.txtSaveFilename, Qt::Key_Return);
    });
    EXPECT_FALSE(dialog.Canceled());
    EXPECT_EQ(dialog.SaveFilename(), QStringLiteral("typed name ")); // as typed, not trimmed
    runDialog(dialog, QStringLiteral("plot"), [](frmSystemSaveOptions &d) {
        press(&d, Qt::Key_Escape);
    });
    EXPECT_TRUE(dialog.Canceled());
}

TEST(SaveOptions, NameWithAFolderSeparatorIsRefusedAndTheDialogStays)
{
    testing_support::MessageRecorder messages;
    frmSystemSaveOptions dialog;
    for (const QString &bad : { QStringLiteral("../elsewhere"), QStringLiteral("sub\\name") }) {
        messages.clear();
        runDialog(dialog, QStringLiteral("Board1_tempcyc"), [&](frmSystemSaveOptions &d) {
            d.txtSaveFilename->setText(bad);
            d.cmdBtnOK->click();
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(d.txtSaveFilename->text(), bad);
            d.txtSaveFilename->setText(QStringLiteral("Board1_fixed"));
            d.cmdBtnOK->click();
        });
        ASSERT_EQ(messages.boxes().size(), 1);
        EXPECT_EQ(messages.boxes()[0].text, QStringLiteral("The file name cannot contain \"/\" or \"\\\"."));
        EXPECT_EQ(messages.boxes()[0].icon, services::MsgIcon::Exclamation);
        EXPECT_FALSE(dialog.Canceled());
        EXPECT_EQ(dialog.SaveFilename(), QStringLiteral("Board1_fixed"));
    }
}
