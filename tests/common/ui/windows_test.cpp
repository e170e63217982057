// The debug window, the about box and the widget services, on the offscreen platform.
#include "TempDir.h"
#include "testing/Recorders.h"
#include "ui/CaptionWidth.h"
#include "ui/DebugWindowService.h"
#include "ui/DialogService.h"
#include "ui/HelpWindow.h"
#include "ui/MessageBoxService.h"
#include "ui/SoundService.h"
#include "ui/frmAbout.h"
#include "ui/frmDebug.h"
#include "vb.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextCursor>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include "WidgetTestHelpers.h"
#include "cyclomon/ui/Screenshot.h"

#include <gtest/gtest.h>

namespace {

class DebugWindowTest : public ::testing::Test
{
protected:
    void TearDown() override { services::context().testDir = nullptr; }
    TempDir dir;
    testing_support::MessageRecorder messages;
    testing_support::DialogRecorder dialogs;
    DebugWindowService debug;
};

TEST_F(DebugWindowTest, UpdateTextShowsTheWindowAndAppendsCrLfLines)
{
    EXPECT_FALSE(debug.isVisible());
    debug.updateText("line 1");
    debug.updateText("line 2");
    frmDebug *w = debug.window();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(debug.isVisible());
    EXPECT_EQ(w->text(), QString("\r\nline 1\r\nline 2"));
    EXPECT_EQ(w->TextBox1->textCursor().position(), w->TextBox1->document()->characterCount() - 1);
    EXPECT_EQ(w->windowTitle(), QString("Debug Window for ") + services::context().programName);

    // Closing unloads the window: the next line comes into an empty one.
    w->btnClose->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(debug.window(), nullptr);
    EXPECT_FALSE(debug.isVisible());
    debug.updateText("again");
    // Escape closes it as Close does, wherever the focus is.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(debug.window()->TextBox1, &escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(debug.window(), nullptr);
    debug.updateText("again");
    EXPECT_EQ(debug.window()->text(), QString("\r\nagain"));

    debug.window()->BtnClear->click();
    EXPECT_EQ(debug.window()->text(), QString());
}

TEST_F(DebugWindowTest, SaveWritesTheTextOrTheSelectionAfterTheQuestion)
{
    services::context().testDir = [this] { return dir.path("Test 1"); };
    debug.updateText("first");
    debug.updateText("second");
    frmDebug *w = debug.window();

    dialogs.choosePath(dir.path("Whole.txt"));
    w->btnSave->click();
    EXPECT_EQ(dir.read("Whole.txt"), QByteArray("\r\nfirst\r\nsecond\r\n"));
    ASSERT_EQ(dialogs.fileRequests().size(), 1);
    EXPECT_FALSE(dialogs.fileRequests()[0].open);
    EXPECT_EQ(dialogs.fileRequests()[0].initialFolder, dir.path("Test 1"));
    EXPECT_EQ(dialogs.fileRequests()[0].fileName, QString("debug.txt"));
    EXPECT_TRUE(messages.texts().isEmpty());

    // "first" is characters 1 to 6 (after the leading empty line).
    select(w->TextBox1, 1, 6);
    messages.answer(services::MsgResult::No);
    w->btnSave->click();
    EXPECT_EQ(messages.texts(), QStringList("Save selected text only?"));
    EXPECT_EQ(messages.boxes()[0].buttons, services::MsgButtons::YesNo);
    EXPECT_EQ(dialogs.fileRequests().size(), 1); // no dialog, nothing written

    select(w->TextBox1, 1, 13);
    messages.answer(services::MsgResult::Yes);
    dialogs.choosePath(dir.path("Part.txt"));
    w->btnSave->click();
    EXPECT_EQ(dir.read("Part.txt"), QByteArray("first\r\nsecond\r\n"));

    // A cancelled dialog writes nothing.
    select(w->TextBox1, 0, 0);
    w->btnSave->click();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
}

TEST_F(DebugWindowTest, PrintWithoutSelectionPrintsTheWholeTextEveryCopy)
{
    debug.updateText("Trace of poll 17");
    debug.updateText("Trace of poll 18");
    frmDebug *w = debug.window();
    const QString pdf = dir.path("debug.pdf");
    int jobs = 0;
    dialogs.onPrint
        = [&](QPrinter &printer, const services::PrintRequest &, services::PrintChoice &choice) {
              printer.setOutputFormat(QPrinter::PdfFormat);
              printer.setOutputFileName(pdf);
              choice.copies = 2;
              ++jobs;
              return true;
          };
    w->btnPrint->click();
    ASSERT_EQ(dialogs.printRequests().size(), 1);
    EXPECT_FALSE(dialogs.printRequests()[0].selectionEnabled);
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains("Trace of poll 17")) << text.toStdString();
    EXPECT_TRUE(text.contains("Trace of poll 18"));

    select(w->TextBox1, 1, 17);
    dialogs.onPrint
        = [&](QPrinter &printer, const services::PrintRequest &, services::PrintChoice &choice) {
              printer.setOutputFormat(QPrinter::PdfFormat);
              printer.setOutputFileName(pdf);
              choice.selectionOnly = true;
              return true;
          };
    w->btnPrint->click();
    EXPECT_TRUE(dialogs.printRequests()[1].selectionEnabled);
    EXPECT_TRUE(dialogs.printRequests()[1].selectionPreset);
    const QString part = pdfText(pdf);
    EXPECT_TRUE(part.contains("Trace of poll 17"));
    EXPECT_FALSE(part.contains("Trace of poll 18"));
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(DebugWindowTest, LayoutFollowsTheWindowDownToItsSmallestSize)
{
    debug.updateText("x");
    frmDebug *w = debug.window();
    w->resize(600, 400); // 9000 by 6000 twips
    EXPECT_EQ(w->TextBox1->height(), 400 - 67);
    EXPECT_EQ(w->btnClose->y(), 400 - 60);
    // It goes no smaller than shows the text and the four buttons.
    expectControlsShowAtSmallestSize(*w, { w->TextBox1, w->btnClose, w->btnSave, w->btnPrint, w->BtnClear });
    EXPECT_GT(w->TextBox1->height(), 0);
    Screenshot(*w, QStringLiteral("debug_smallest"));
    // The row is centred, 100 twips (7 pixels) apart, all at one top.
    const QPushButton *row[] = { w->btnClose, w->btnSave, w->btnPrint, w->BtnClear };
    for (int i = 1; i < 4; ++i) {
        EXPECT_NEAR(row[i]->x() - row[i - 1]->geometry().right() - 1, 7, 1);
        EXPECT_EQ(row[i]->y(), row[0]->y());
    }
    EXPECT_NEAR(row[0]->x(), w->width() - row[3]->geometry().right() - 1, 2);
}

TEST(AboutBox, TitleLineCarriesNameVersionAndTheYear)
{
    auto &ctx = services::context();
    ctx.versionMajor = 2;
    ctx.versionMinor = 5;
    ctx.versionRevision = 12;
    frmAbout about;
    about.setTitle("Cyclomon");
    int year = 0, month = 0, day = 0;
    vb::SplitDate(vb::Date(), year, month, day);
    const QStringList lines = about.msTitle.split("\r\n");
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], QString("Cyclomon v2.5.12"));
    EXPECT_TRUE(lines[1].endsWith(QString::number(year)));
    EXPECT_TRUE(lines[1].contains("Norvane, Inc."));
    EXPECT_EQ(about.lbl1->text(), QString("Application Title and Version"));
    about.show();
    EXPECT_EQ(about.lbl1->text(), lines[0] + "\n" + lines[1]);
    EXPECT_EQ(about.size(), QSize(332, 191));

    // A click on the label leaves the box up; a click on the picture hides it.
    auto click = [](QWidget *target, QPoint at) {
        QMouseEvent press(QEvent::MouseButtonPress, at, target->mapToGlobal(at), Qt::LeftButton,
            Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
    };
    click(about.lbl1, about.lbl1->rect().center());
    EXPECT_TRUE(about.isVisible());
    click(&about, QPoint(about.width() / 2, about.height() - 5));
    EXPECT_FALSE(about.isVisible());
    ctx.versionMajor = 1;
    ctx.versionMinor = 0;
    ctx.versionRevision = 0;
}

TEST(WidgetServices, FileFiltersWaveLengthsAndHelpPages)
{
    EXPECT_EQ(DialogService::nameFilters("All files (*.*)|*.*"), QStringList("All files (*)"));
    EXPECT_EQ(DialogService::nameFilters("Text (*.txt)|*.txt|Images|*.bmp;*.jpg"),
        QStringList({ "Text (*.txt)", "Images (*.bmp *.jpg)" }));

    for (const char *name : { "TurnOn.wav", "Floop.wav", "Attention.wav" }) {
        const int ms = SoundService::durationMs(QStringLiteral(CYCLOMON_BIN_DIR "/Sounds/") + name);
        EXPECT_GT(ms, 100) << name;
        EXPECT_LT(ms, 1000) << name;
    }
    // Without an audio device the sound returns at once, without error.
    SoundService().playSync(QStringLiteral(CYCLOMON_BIN_DIR "/Sounds/Attention.wav"));

    TempDir dir;
    QDir().mkpath(dir.path("help"));
    dir.write("help/90.html", "<html><body><p>The data history file</p></body></html>");
    EXPECT_EQ(HelpWindow::topicPath(dir.path("Cyclomon.chm"), 90), dir.path("help/90.html"));
    HelpWindow help;
    help.showTopic(dir.path("Cyclomon.chm"), 90);
    auto *browser = help.findChild<QTextBrowser *>("HelpBrowser");
    ASSERT_NE(browser, nullptr);
    EXPECT_TRUE(browser->toPlainText().contains("The data history file"));
    help.showTopic(dir.path("Cyclomon.chm"), 261);
    EXPECT_TRUE(browser->toPlainText().startsWith("Help topic 261 is not available."));
}

TEST(WidgetServices, MessageBoxShowsMarkupAsPlainText)
{
    MessageBoxService service;
    Qt::TextFormat format = Qt::AutoText;
    QString shown;
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        format = box->textFormat();
        auto *label = box->findChild<QLabel *>("qt_msgbox_label");
        ASSERT_NE(label, nullptr);
        shown = label->text();
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
        box->button(QMessageBox::Ok)->click();
    });
    const QString text = "The setup file /data/<b>Run</b><a href=\"x\">7</a>.dst could not be found.";
    service.show({ text, "Cyclomon", services::MsgIcon::Exclamation, services::MsgButtons::OK, 1 });
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_EQ(shown, text);
}

} // namespace

namespace {

TEST(WidgetServices, MessageBoxShowsTheTextIconAndButtonsAndAnswers)
{
    MessageBoxService service;
    QString seenText, seenTitle;
    QMessageBox::Icon seenIcon = QMessageBox::NoIcon;
    int buttonCount = 0;
    bool defaultIsNo = false;
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seenText = box->text();
        seenTitle = box->windowTitle();
        seenIcon = box->icon();
        buttonCount = static_cast<int>(box->buttons().size());
        defaultIsNo = box->defaultButton() == box->button(QMessageBox::No);
        box->button(QMessageBox::No)->click();
    });
    const services::MsgResult answer
        = service.show({ "Error in x - Error #53  File not found\rmore", "Cyclomon",
            services::MsgIcon::Critical, services::MsgButtons::YesNoCancel, 2 });
    EXPECT_EQ(answer, services::MsgResult::No);
    EXPECT_EQ(seenText, QString("Error in x - Error #53  File not found\nmore"));
    EXPECT_EQ(seenTitle, QString("Cyclomon"));
    EXPECT_EQ(seenIcon, QMessageBox::Critical);
    EXPECT_EQ(buttonCount, 3);
    EXPECT_TRUE(defaultIsNo);
}

} // namespace

TEST(CaptionWidths, EveryFramedWindowIsAsWideAsItsCaption)
{
    commonui::InstallCaptionWidths();
    const QString caption = QStringLiteral("Cyclomon - New Setup Template");
    const int needed = commonui::CaptionWidth(caption);
    // A dialog sized by its layout, one resized by hand and one of a fixed size.
    QDialog laidOut;
    auto *layout = new QVBoxLayout(&laidOut);
    layout->addWidget(new QLabel(QStringLiteral("Name:")));
    QDialog resized;
    resized.resize(256, 120);
    QDialog fixed;
    fixed.setFixedSize(256, 120);
    for (QDialog *d : { &laidOut, &resized, &fixed }) {
        d->setWindowTitle(caption);
        d->show();
        QApplication::processEvents();
        EXPECT_GE(d->width(), needed);
    }
    EXPECT_EQ(fixed.minimumWidth(), fixed.maximumWidth());
    EXPECT_EQ(fixed.height(), 120);
    // A longer caption given to a window on the screen widens it again; a short one changes
    // nothing, and a window without a frame keeps its size.
    const QString longer = caption + QStringLiteral(" for Data Set #5");
    resized.setWindowTitle(longer);
    QApplication::processEvents();
    EXPECT_GE(resized.width(), commonui::CaptionWidth(longer));
    QDialog small;
    small.resize(500, 100);
    small.setWindowTitle(QStringLiteral("OK"));
    small.show();
    EXPECT_EQ(small.width(), 500);
    // A caption longer than the screen widens the window to the screen's width only.
    QDialog endless;
    endless.resize(300, 100);
    endless.setWindowTitle(QString(2000, QLatin1Char('W')));
    endless.show();
    EXPECT_EQ(endless.width(), endless.screen()->availableGeometry().width());
    QDialog bare(nullptr, Qt::Dialog | Qt::FramelessWindowHint);
    bare.resize(100, 50);
    bare.setWindowTitle(caption);
    bare.show();
    EXPECT_EQ(bare.width(), 100);
}
