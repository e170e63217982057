// The main window with its data set dialogs: data sets added, analysed, edited and cleared, the
// setup dialog's refusals, the options, the viewer, the analysis file and the printed report.
#include "DurascopeUiFixture.h"

#include "common/ui/WidgetTestHelpers.h"
#include "ui/frmDebug.h"
#include "updown/widgets/UpDown.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QTextCursor>

namespace {

using namespace modDurascope;

class MainWindow : public DurascopeUiTest
{
protected:
    void SetUp() override
    {
        DurascopeUiTest::SetUp();
        load();
        board = root.path("Data/Board10.txt");
        QFile::copy(fixturePath("board10.txt"), board);
    }
    bool enabled(const char *name) { return main()->findChild<QWidget *>(name)->isEnabled(); }
    QString board;
};

TEST_F(MainWindow, FiveDataSetsAreAddedAnalysedAndCleared)
{
    const char *others[] = { "btnEdit", "btnReAnalyze", "btnClear", "CmdPlot", "CmdSave",
        "CmdPrint", "CmdViewDataFile" };
    EXPECT_TRUE(enabled("btnAddDataSet"));
    for (const char *name : others)
        EXPECT_FALSE(enabled(name)) << name;

    for (int d = 1; d <= 5; ++d) {
        addDataSet({ board, "1", "10", QStringLiteral("Board %1").arg(d) });
        EXPECT_EQ(GetDataSetCount(), d);
        EXPECT_EQ(giCurrentDataSet, d);
        EXPECT_EQ(main()->StatusText(), "Analysis complete.") << d;
        EXPECT_GT(gsngNx[d], 0.0f) << d;
        EXPECT_EQ(gsDataSetID[d], QStringLiteral("Board %1").arg(d));
        EXPECT_EQ(
            setup()->windowTitle(), QStringLiteral("Durascope Setup for Data Set #%1").arg(d));
        EXPECT_EQ(enabled("btnAddDataSet"), d < 5) << d;
        for (const char *name : others)
            EXPECT_TRUE(enabled(name)) << name << d;
    }
    // Every analysis left its three result lines in the box.
    const QString text = main()->resultsText();
    EXPECT_EQ(text.count("BETA ="), 5);
    EXPECT_EQ(text.count("N50 ="), 5);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join("|").toStdString();

    // The options are refused once an analysis is done.
    main()->mnuOptionsDurascopeOptions->trigger();
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_EQ(messages.texts()[0],
        "Options changes can only be made before the 1st data set is analyzed.\r\n"
        "Click the 'Clear' button to reset the analysis, and then make the desired changes.");

    main()->MaskEdBoxGrHeader->setText("Board run");
    main()->btnClear->click();
    EXPECT_EQ(GetDataSetCount(), 0);
    EXPECT_EQ(giCurrentDataSet, 0);
    EXPECT_TRUE(main()->TextBox1->toPlainText().isEmpty());
    EXPECT_TRUE(main()->MaskEdBoxGrHeader->text().isEmpty());
    EXPECT_EQ(main()->StatusText(), " ");
    EXPECT_TRUE(gsLastDataFile.isEmpty());
    EXPECT_TRUE(setup()->txtDataFile->text().isEmpty());
    EXPECT_TRUE(enabled("btnAddDataSet"));
    for (const char *name : others)
        EXPECT_FALSE(enabled(name)) << name;

    // After Clear the options open again.
    messages.clear();
    bool shown = false;
    onModal([&shown](QWidget *w) {
        shown = qobject_cast<frmDurascopeOptions *>(w) != nullptr;
        static_cast<frmDurascopeOptions *>(w)->CmdBtnOK->click();
    });
    main()->mnuOptionsDurascopeOptions->trigger();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(MainWindow, SetupRefusalsKeepTheDialogOpenAndStoreNothing)
{
    const QString missing = root.path("Data/Missing.txt");
    const struct
    {
        Entry entry;
        const char *message;
        const char *focus;
    } cases[] = {
        { { missing }, "The specified data history file could not be found.", "txtDataFile" },
        { { board, "1.5", "10" }, "The entry for first channel is invalid.", "txtFirstCh" },
        { { board, "1", "" }, "The entry for last channel is invalid.", "txtLastCh" },
        { { board, "20", "20" },
            "The first channel number may not be greater than or\requal to the last channel.",
            "txtFirstCh" },
        { { board, "10", "13" }, "5 or more channels are required.", "txtFirstCh" },
        // Channels outside the channel table are refused before they reach it.
        { { board, "1", "1025" }, "The entry for last channel must be between 0 and 1024.",
            "txtLastCh" },
        { { board, "-3", "10" }, "The entry for first channel must be between 0 and 1024.",
            "txtFirstCh" },
        { { board, "1", "10", QString(), false, true },
            "The specified IPC/JEDEC file could not be found.", "txtDataFile" },
    };
    for (const auto &c : cases) {
        messages.clear();
        QString focus;
        bool stillOpen = false;
        onModal([&, c](QWidget *w) {
            auto *s = static_cast<frmDurascopeSetup *>(w);
            fill(s, c.entry);
            s->CmdBtnOK->click();
            stillOpen = s->isVisible();
            if (QWidget *f = s->focusWidget())
                focus = f->objectName();
            s->cmdBtnCancel->click();
        });
        main()->btnAddDataSet->click();
        EXPECT_TRUE(stillOpen) << c.message;
        EXPECT_EQ(messages.texts(), QStringList { c.message });
        EXPECT_EQ(focus, c.focus) << c.message;
        EXPECT_EQ(GetDataSetCount(), 0) << c.message;
        EXPECT_EQ(giCurrentDataSet, 0) << c.message;
    }
    // A range of exactly five channels, 10 to 14, is taken.
    messages.clear();
    addDataSet({ board, "10", "14" });
    EXPECT_EQ(GetDataSetCount(), 1);
    EXPECT_EQ(giNumChannels[1], 5);
}

TEST_F(MainWindow, AFaultySelectionFileGivesTheCountBack)
{
    const QString selection = root.path("Data/sel.txt");
    root.write("Data/sel.txt", " 1 \r\n 2 \r\n 2 \r\n 4 \r\n 5 \r\n");
    QString focus;
    onModal([&](QWidget *w) {
        auto *s = static_cast<frmDurascopeSetup *>(w);
        fill(s, { board });
        s->btnSelDataFile->setChecked(true);
        s->txtChSelFile->setText(selection);
        s->CmdBtnOK->click();
        focus = s->focusWidget() ? s->focusWidget()->objectName() : QString();
        s->cmdBtnCancel->click();
    });
    main()->btnAddDataSet->click();
    EXPECT_EQ(messages.texts(),
        QStringList { "Error in channel selection file:\r" + selection
            + "\rat line number: 3\r\rDuplicate channel number." });
    EXPECT_EQ(focus, "txtChSelFile");
    EXPECT_EQ(GetDataSetCount(), 0);
    EXPECT_EQ(giCurrentDataSet, 0);
}

TEST_F(MainWindow, EditReanalyseAndViewWorkOnThePickedDataSet)
{
    for (int d = 1; d <= 3; ++d)
        addDataSet({ board, "1", "10" });
    ASSERT_EQ(GetDataSetCount(), 3);

    // The picker lists the three and preselects the last; data set 1 is chosen.
    QStringList listed;
    onModal([&](QWidget *w) {
        auto *p = static_cast<frmDurascopeSelectDataSet *>(w);
        for (int i = 0; i < p->cmbBoxDataSet->count(); ++i)
            listed << p->cmbBoxDataSet->itemText(i);
        EXPECT_EQ(p->cmbBoxDataSet->currentIndex(), 2);
        p->cmbBoxDataSet->setCurrentIndex(0);
        p->CmdBtnOK->click();
    });
    main()->CmdViewDataFile->click();
    EXPECT_EQ(listed, (QStringList { "1 - Data Set #1", "2 - Data Set #2", "3 - Data Set #3" }));
    EXPECT_EQ(giCurrentDataSet, 1);
    // Textora is looked for in the program folder; without it the view is refused.
    const QString viewer = gsAppPath + "/textora";
    if (QFile::exists(viewer)) {
        ASSERT_EQ(processes.starts().size(), 1);
        EXPECT_EQ(processes.starts()[0].program, viewer);
        EXPECT_EQ(processes.starts()[0].arguments, (QStringList { board, "090" }));
    } else {
        EXPECT_EQ(
            messages.texts(), QStringList { "Can't find Textora.exe. Try reinstalling Cyclomon." });
    }

    // Cancel in the picker does nothing.
    processes.setSucceed(true);
    const auto started = processes.starts().size();
    onModal([](QWidget *w) { static_cast<frmDurascopeSelectDataSet *>(w)->cmdBtnCancel->click(); });
    main()->CmdViewDataFile->click();
    EXPECT_EQ(processes.starts().size(), started);
    EXPECT_EQ(giCurrentDataSet, 1);

    // Re-analyse works on data set 1 with its stored entries.
    main()->btnReAnalyze->click();
    EXPECT_EQ(giCurrentDataSet, 1);
    EXPECT_EQ(GetDataSetCount(), 3);
    EXPECT_EQ(main()->StatusText(), "Analysis complete.");

    // Edit through the picker: data set 2 gets a new ID.
    frmDurascopeEdit *edit = forms().edit;
    main()->btnEdit->click();
    ASSERT_TRUE(edit->isVisible());
    edit->cmbBoxDataSet->setCurrentIndex(1);
    onModal([](QWidget *w) {
        auto *s = static_cast<frmDurascopeSetup *>(w);
        EXPECT_EQ(s->windowTitle(), "Durascope Setup for Data Set #2");
        s->MaskEdBoxDataID->setText("  Board B  ");
        s->CmdBtnOK->click();
    });
    edit->CmdBtnOK->click();
    EXPECT_EQ(gsDataSetID[2], "Board B");
    EXPECT_EQ(setup()->Entry(2).sDataID, "  Board B  ");
    EXPECT_EQ(GetDataSetCount(), 3);

    // Cancel in edit mode keeps the current data set.
    onModal([](QWidget *w) { static_cast<frmDurascopeSetup *>(w)->cmdBtnCancel->click(); });
    edit->CmdBtnOK->click();
    EXPECT_EQ(giCurrentDataSet, 2);
}

TEST_F(MainWindow, TheAnalysisFileIsSavedAndTheReportPrinted)
{
    addDataSet({ board, "1", "10", "Board A" });
    addDataSet({ board, "1", "10" });
    const QString file = root.path("Data/analysis.txt");
    dialogs.choosePath(file);
    messages.answer(services::MsgResult::No);
    main()->CmdSave->click();
    ASSERT_EQ(dialogs.fileRequests().size(), 1);
    EXPECT_EQ(dialogs.fileRequests()[0].initialFolder, root.path("Data"));
    EXPECT_EQ(dialogs.fileRequests()[0].fileName, "analysis.txt");
    EXPECT_EQ(
        messages.texts(), QStringList { "Data saved to disk.  Would you like to view the file?" });
    const QString saved = QString::fromUtf8(root.read("Data/analysis.txt"));
    EXPECT_TRUE(saved.contains("Data Set #1 - 'Board A' \r\n")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("Data Set #2 - 'Data Set #2' \r\n"));

    // The full report on paper.
    const QString pdf = root.path("report.pdf");
    dialogs.onPrint = [&](QPrinter &printer, const services::PrintRequest &request,
                          services::PrintChoice &choice) {
        EXPECT_FALSE(request.selectionEnabled);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        choice.copies = 1;
        return true;
    };
    main()->CmdPrint->click();
    const QString paper = pdfText(pdf);
    EXPECT_TRUE(paper.contains("Data Set #1 - 'Board A'")) << paper.toStdString();
    EXPECT_TRUE(paper.contains("Test Data History File: " + board));
    EXPECT_TRUE(paper.contains("BETA ="));
    EXPECT_TRUE(paper.contains("Cycle #"));
    EXPECT_FALSE(QFile::exists(QDir::currentPath() + "/~~~~junk.txt"));

    // A selection of the results box, when the dialog keeps the selection choice.
    const QString selected = "Analysis complete selection";
    main()->TextBox1->setPlainText("\nfirst line\nsecond line");
    select(main()->TextBox1, 1, 11);
    const QString pdf2 = root.path("selection.pdf");
    dialogs.onPrint = [&](QPrinter &printer, const services::PrintRequest &request,
                          services::PrintChoice &choice) {
        EXPECT_TRUE(request.selectionEnabled);
        EXPECT_TRUE(request.selectionPreset);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf2);
        choice.selectionOnly = true;
        return true;
    };
    main()->CmdPrint->click();
    const QString paper2 = pdfText(pdf2);
    EXPECT_TRUE(paper2.contains("first line"));
    EXPECT_FALSE(paper2.contains("second line"));
    (void)selected;
}

TEST_F(MainWindow, TheOptionsDialogShowsAndStoresTheSettings)
{
    giOptions = { 2, 2, 0 };
    frmDurascopeOptions *options = OptionsForm();
    onModal([](QWidget *w) {
        auto *o = static_cast<frmDurascopeOptions *>(w);
        EXPECT_TRUE(o->btnN63->isChecked());
        EXPECT_TRUE(o->btnMedianFraction->isChecked());
        EXPECT_TRUE(o->btn90Percent->isChecked());
        o->btnN50->setChecked(true);
        o->btnMeanFraction->setChecked(true);
        o->btn95Percent->setChecked(true);
        o->CmdBtnOK->click();
    });
    main()->mnuOptionsDurascopeOptions->trigger();
    EXPECT_EQ(giOptions, (std::array<int16_t, 3> { 0, 1, 1 }));
    // Closed without OK, the dialog changes nothing.
    onModal([](QWidget *w) {
        auto *o = static_cast<frmDurascopeOptions *>(w);
        o->btnN63->setChecked(true);
        o->reject();
    });
    main()->mnuOptionsDurascopeOptions->trigger();
    EXPECT_EQ(giOptions, (std::array<int16_t, 3> { 0, 1, 1 }));
    (void)options;
}

TEST_F(MainWindow, QuittingAsksAndWritesTheSettingsOnYes)
{
    messages.answer(services::MsgResult::No);
    main()->close();
    EXPECT_TRUE(main() && main()->isVisible());
    EXPECT_FALSE(QFile::exists(root.path("Durascope.ini")));
    EXPECT_EQ(messages.texts(), QStringList { "Are you sure you want to quit Durascope?" });
    EXPECT_EQ(help.closes(), 0);

    gbSoundOn = true;
    main()->mnuUtilsEnableSounds->trigger();
    EXPECT_FALSE(gbSoundOn);
    EXPECT_FALSE(services::context().soundOn);
    messages.answer(services::MsgResult::Yes);
    main()->close();
    const QString ini = QString::fromUtf8(root.read("Durascope.ini"));
    EXPECT_TRUE(ini.contains("Sound Status=False")) << ini.toStdString();
    // The help window goes with the other windows; only a visible debug window stays.
    EXPECT_EQ(help.closes(), 1);
    services::context().soundOn = true;
}

// The first and last channel boxes of the setup dialog and of the creator: a spin step writes its
// box, a whole number from 1 to 1024 typed into a box moves the spin and stays as typed, and any
// other text leaves the spin where it was.
TEST_F(MainWindow, ChannelSpinsAndTheirBoxesFollowEachOther)
{
    QStringList checked;
    const auto check = [&](QWidget *dialog) {
        for (const char *which : { "First", "Last" }) {
            auto *box = dialog->findChild<QLineEdit *>(QStringLiteral("txt%1Ch").arg(which));
            auto *spin = dialog->findChild<UpDown *>(QStringLiteral("UpDown%1Ch").arg(which));
            ASSERT_TRUE(box && spin) << which;
            EXPECT_EQ(spin->Min(), 1);
            EXPECT_EQ(spin->Max(), 1024);
            box->setText(" 12 ");
            EXPECT_EQ(spin->Value(), 12) << which;
            EXPECT_EQ(box->text(), " 12 ");
            spin->stepUp();
            EXPECT_EQ(box->text(), "13") << which;
            for (const char *refused : { "1025", "0", "2.5", "x", "" }) {
                box->setText(refused);
                EXPECT_EQ(spin->Value(), 13) << which << " " << refused;
                EXPECT_EQ(box->text(), refused);
            }
            spin->stepDown();
            EXPECT_EQ(box->text(), "12") << which;
        }
        checked << dialog->objectName();
    };
    onModal([&](QWidget *w) {
        auto *s = static_cast<frmDurascopeSetup *>(w);
        check(s);
        fill(s, { board });
        s->btnSelDataFile->setChecked(true);
        onModal([&](QWidget *c) {
            check(c);
            static_cast<frmDurascopeChSelFile *>(c)->cmdBtnCancel->click();
        });
        s->CmdCreateChSelFile->click();
        s->cmdBtnCancel->click();
    });
    main()->btnAddDataSet->click();
    EXPECT_EQ(checked, (QStringList { "frmDurascopeSetup", "frmDurascopeChSelFile" }));
}

// A history or selection file picked in the setup dialog's browsers becomes the working folder's
// file; a cancelled browser, or a picked name that is not there, leaves the folder as it was.
TEST_F(MainWindow, SetupBrowsersWorkInThePickedFilesFolder)
{
    QDir(root.path()).mkpath("Lots");
    QDir(root.path()).mkpath("Selections");
    const QString history = root.path("Lots/LotA.txt");
    const QString selection = root.path("Selections/LotA_ChSelFile.txt");
    QFile::copy(board, history);
    QFile::copy(board, selection);
    gsWorkDir = root.path("Data");
    QStringList workDirs;
    onModal([&](QWidget *w) {
        auto *s = static_cast<frmDurascopeSetup *>(w);
        s->btnSelDataFile->setChecked(true);
        for (const QString &picked : { QString(), history, root.path("Elsewhere/Gone.txt") }) {
            dialogs.choosePath(picked);
            s->cmdDataFile->click();
            workDirs << gsWorkDir;
        }
        for (const QString &picked :
            { QString(), selection, root.path("Elsewhere/Gone_ChSelFile.txt") }) {
            dialogs.choosePath(picked);
            s->cmdChSelFile->click();
            workDirs << gsWorkDir;
        }
        s->cmdBtnCancel->click();
    });
    main()->btnAddDataSet->click();
    EXPECT_EQ(workDirs,
        (QStringList { root.path("Data"), root.path("Lots"), root.path("Lots"), root.path("Lots"),
            root.path("Selections"), root.path("Selections") }));
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join("|").toStdString();
}

TEST_F(MainWindow, CreatorWritesARangeAndRefusesOneBeyondTheTable)
{
    gsWorkDir = root.path("Data");
    const struct
    {
        const char *first;
        const char *last;
        const char *message;
        const char *focus;
    } refused[] = {
        { "1020", "1030", "Channel numbers must be between 1 and 1024.", "txtFirstCh" },
        { "1", "x", "The entry for last channel is invalid.", "txtLastCh" },
        { "20", "20",
            "The first channel number may not be greater than or\requal to the last channel.",
            "txtFirstCh" },
        { "10", "13", "5 or more channels are required.", "txtFirstCh" },
    };
    QStringList shown;
    onModal([&](QWidget *w) {
        auto *s = static_cast<frmDurascopeSetup *>(w);
        fill(s, { board });
        s->btnSelDataFile->setChecked(true);
        onModal([&](QWidget *c) {
            auto *creator = static_cast<frmDurascopeChSelFile *>(c);
            shown << creator->txtChSelFile->text();
            // Range mode opens with 1 and 1; a range the file could not hold is refused at OK.
            EXPECT_TRUE(creator->Option1_0->isChecked());
            for (const auto &r : refused) {
                creator->txtFirstCh->setText(r.first);
                creator->txtLastCh->setText(r.last);
                creator->CmdBtnOK->click();
                EXPECT_TRUE(creator->isVisible()) << r.message;
                const QWidget *f = creator->focusWidget();
                EXPECT_EQ(f ? f->objectName() : QString(), r.focus) << r.message;
            }
            creator->txtFirstCh->setText("1");
            creator->txtLastCh->setText("10");
            creator->CmdBtnOK->click();
            EXPECT_FALSE(creator->isVisible());
        });
        s->CmdCreateChSelFile->click();
        shown << s->txtChSelFile->text();
        s->CmdBtnOK->click();
    });
    main()->btnAddDataSet->click();
    const QString written = root.path("Data/Board10_ChSelFile.txt");
    EXPECT_EQ(shown, (QStringList { written, written }));
    EXPECT_EQ(root.read("Data/Board10_ChSelFile.txt"),
        QByteArray(" 1 \r\n 2 \r\n 3 \r\n 4 \r\n 5 \r\n 6 \r\n 7 \r\n 8 \r\n 9 \r\n 10 \r\n"));
    QStringList expected;
    for (const auto &r : refused)
        expected << r.message;
    expected << "Channel Selection File was created successfully.";
    EXPECT_EQ(messages.texts(), expected);
    EXPECT_EQ(GetDataSetCount(), 1);
    EXPECT_EQ(giNumChannels[1], 10);
    EXPECT_EQ(main()->StatusText(), "Analysis complete.");
}

} // namespace

namespace {

void keyRelease(QWidget *target, int key, Qt::KeyboardModifiers mods)
{
    QKeyEvent release(QEvent::KeyRelease, key, mods);
    QApplication::sendEvent(target, &release);
}

TEST_F(MainWindow, TheDebugWindowSavesInTheWorkingFolder)
{
    gsWorkDir = root.path("Data/Run7");
    QDir().mkpath(gsWorkDir);
    frmDebug window;
    window.TextBox1->setPlainText(QStringLiteral("trace"));
    dialogs.choosePath(root.path("Data/Run7/debug.txt"));
    window.btnSave->click();
    ASSERT_EQ(dialogs.fileRequests().size(), 1);
    EXPECT_FALSE(dialogs.fileRequests()[0].open);
    EXPECT_EQ(dialogs.fileRequests()[0].initialFolder, gsWorkDir);
    EXPECT_EQ(dialogs.fileRequests()[0].fileName, QStringLiteral("debug.txt"));
    EXPECT_EQ(root.read("Data/Run7/debug.txt"), QByteArray("trace\r\n"));
}

TEST_F(MainWindow, KeysToggleDebugModeAndOpenHelp)
{
    keyRelease(main()->TextBox1, Qt::Key_F10, Qt::AltModifier);
    EXPECT_TRUE(GetDebugMode());
    EXPECT_TRUE(main()->lblDebug->isVisibleTo(main()));
    keyRelease(main()->MaskEdBoxGrHeader, Qt::Key_F10, Qt::AltModifier);
    EXPECT_FALSE(GetDebugMode());
    EXPECT_FALSE(main()->lblDebug->isVisibleTo(main()));
    // F10 with Ctrl as well is no toggle.
    keyRelease(main()->TextBox1, Qt::Key_F10, Qt::AltModifier | Qt::ControlModifier);
    EXPECT_FALSE(GetDebugMode());

    main()->CmdHelp->click();
    onModal([](QWidget *w) {
        auto *s = static_cast<frmDurascopeSetup *>(w);
        keyRelease(s->txtDataFile, Qt::Key_F1, Qt::NoModifier);
        s->btnHelp->click();
        s->cmdBtnCancel->click();
    });
    main()->btnAddDataSet->click();
    EXPECT_EQ(help.topics(), (QList<int32_t> { 410, 10, 470 }));
    EXPECT_EQ(help.files().value(0), gsAppPath + "/Cyclomon.chm");
    EXPECT_EQ(giCurrentDataSet, 0);
}

TEST_F(MainWindow, ReadmeOpensOnTheDesktopOrInTextora)
{
    const QString saved = gsAppPath;
    gsAppPath = root.path("app");
    const QString readme = gsAppPath + "/readme.txt";
    main()->mnuHelpReadme->trigger();
    EXPECT_EQ(messages.texts(), QStringList { "The file " + readme + " could not be found." });
    QDir().mkpath(gsAppPath);
    root.write("app/readme.txt", "Durascope\r\n");
    root.write("app/textora", "#!/bin/sh\n");
    main()->mnuHelpReadme->trigger();
    EXPECT_EQ(processes.documents(), QStringList { readme });
    // A desktop without an opener: Textora shows it.
    processes.setDocumentsOpen(false);
    main()->mnuHelpReadme->trigger();
    ASSERT_EQ(processes.starts().size(), 1);
    EXPECT_EQ(processes.starts()[0].program, gsAppPath + "/textora");
    EXPECT_EQ(processes.starts()[0].arguments, QStringList { readme });
    EXPECT_EQ(messages.texts().size(), 1);
    gsAppPath = saved;
}

} // namespace
