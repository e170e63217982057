// Textora: the command line, the caption, the text, save, print and help.
#include "Services.h"
#include "TempDir.h"
#include "folders/SpecialFolders.h"
#include "frmTextora.h"
#include "testing/Recorders.h"

#include <QApplication>
#include <QKeyEvent>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextCursor>

#include "common/CaughtSignals.h"
#include "common/ui/WidgetTestHelpers.h"
#include "cyclomon/ui/Screenshot.h"

#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

namespace {

const QString kFixture = QStringLiteral(CYCLOMON_TEST_SOURCE_DIR "/fixtures/Run 1.TXT");

TEST(TextoraCommandLine, SplitsPathAndTopic)
{
    struct Case
    {
        const char *line, *path;
        int16_t topic;
    };
    const Case cases[] = {
        { "/data/Test Data/run 1.txt 090", "/data/Test Data/run 1.txt", 90 },
        { "/data/Test Data/run 1.txt", "/data/Test Data/run 1.txt", -1 },
        { "/data/run.log 260", "/data/run.log", 260 },
        { "/data/run.txt abc", "/data/run.txt", 0 },
        { "/data/run.txt 5", "/data/run.txt 5", -1 },
        { " 090", "", 90 },
        { "", "", -1 },
    };
    for (const auto &c : cases) {
        QString path = "x";
        int16_t topic = 7;
        frmTextora::ParseCommandLine(c.line, path, topic);
        EXPECT_EQ(path, QString(c.path)) << c.line;
        EXPECT_EQ(topic, c.topic) << c.line;
    }
}

class TextoraTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QDir().mkpath(dir.path("Test Data"));
        QFile::copy(kFixture, dir.path("Test Data/Run 1.TXT"));
        path = dir.path("Test Data/Run 1.TXT");
    }
    TempDir dir;
    QString path;
    testing_support::MessageRecorder messages;
    testing_support::DialogRecorder dialogs;
    testing_support::HelpRecorder help;
};

TEST_F(TextoraTest, ANameThatIsNoFileEndsTheProgram)
{
    for (const QString &line :
        { QString(), QString(" 090"), dir.path("missing.txt 090"), dir.path("Test Data"),
            dir.path("Test Data/*.TXT"), dir.path("Test Data/run 1.txt") }) {
        frmTextora w;
        EXPECT_FALSE(w.Form_Load(line)) << line.toStdString();
    }
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(TextoraTest, ShowsTheFileWithTheCaptionAndTopic)
{
    frmTextora w;
    ASSERT_TRUE(w.Form_Load(path + " 090"));
    EXPECT_EQ(w.windowTitle(), "Norvane, Inc.  Textora v" + frmTextora::Version() + " - run 1.txt");
    EXPECT_EQ(w.filePath(), path);
    EXPECT_EQ(w.topic(), 90);
    const QString text = w.RichTextBox1->toPlainText();
    EXPECT_TRUE(text.startsWith("'Created using Cyclomon v1.0.0 on 03/09/2024 at 15:06:23\n"));
    EXPECT_TRUE(text.endsWith("Chamber at 125 \u00baC")); // a Latin-1 line reads as Latin-1
    EXPECT_TRUE(w.RichTextBox1->isReadOnly());
    EXPECT_TRUE(QFontInfo(w.RichTextBox1->font()).fixedPitch());

    // Help opens the command line's topic in the help beside the program, case kept.
    w.CmdHelp->click();
    ASSERT_EQ(help.topics(), QList<int32_t>({ 90 }));
    EXPECT_EQ(help.files()[0], platform::programFolder() + "/Cyclomon.chm");
    EXPECT_EQ(textora::giHelpContextID, 90);

    frmTextora plain;
    ASSERT_TRUE(plain.Form_Load(path));
    EXPECT_EQ(plain.topic(), -1);
    plain.CmdHelp->click();
    EXPECT_EQ(help.topics().last(), 500);
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(TextoraTest, AFileThatCannotBeReadIsAnErrorOfTheLoad)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "the superuser reads every file";
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::WriteOwner));
    frmTextora w;
    EXPECT_TRUE(w.Form_Load(path + " 090"));
    EXPECT_EQ(messages.texts(),
        QStringList("Error in frmTextora.Form_Load - Error #75  Path/File access error\r"));
    EXPECT_TRUE(w.windowTitle().endsWith(" - run 1.txt"));
    EXPECT_TRUE(w.RichTextBox1->toPlainText().isEmpty());
}

TEST_F(TextoraTest, AFileFarLargerThanAnyDataFileIsRefusedAtTheLoad)
{
    QFile big(path);
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    ASSERT_TRUE(big.resize(qint64(513) * 1024 * 1024));
    big.close();
    frmTextora w;
    EXPECT_TRUE(w.Form_Load(path + " 090"));
    EXPECT_EQ(messages.texts(),
        QStringList("Error in frmTextora.Form_Load - Error #30002  File too large\r"));
    EXPECT_TRUE(w.RichTextBox1->toPlainText().isEmpty());
}

TEST_F(TextoraTest, SaveWritesTheWholeTextOrTheSelection)
{
    frmTextora w;
    ASSERT_TRUE(w.Form_Load(path + " 090"));
    QFile original(path);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray originalBytes = original.readAll();

    dialogs.choosePath(dir.path("Copy.txt"));
    w.CmdSave->click();
    ASSERT_EQ(dialogs.fileRequests().size(), 1);
    const auto &req = dialogs.fileRequests()[0];
    EXPECT_FALSE(req.open);
    EXPECT_EQ(req.initialFolder, dir.path());
    EXPECT_EQ(req.fileName, QString("Textora.txt"));
    EXPECT_EQ(req.filter, QString("All files (*.*)|*.*"));
    // The same lines with CR LF; the Latin-1 line is written in UTF-8.
    QByteArray expected = originalBytes;
    expected.replace("\xba", "\xc2\xba");
    EXPECT_EQ(dir.read("Copy.txt"), expected);

    select(w.RichTextBox1, 0, 8);
    messages.answer(services::MsgResult::No);
    w.CmdSave->click();
    EXPECT_EQ(messages.texts(), QStringList("Save selected text only?"));
    EXPECT_EQ(dialogs.fileRequests().size(), 1);

    messages.answer(services::MsgResult::Yes);
    dialogs.choosePath(dir.path("Part.txt"));
    w.CmdSave->click();
    EXPECT_EQ(dir.read("Part.txt"), QByteArray("'Created\r\n"));

    // A cancelled dialog writes nothing.
    select(w.RichTextBox1, 0, 0);
    w.CmdSave->click();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
}

TEST_F(TextoraTest, PrintsDatePathAndTextToPdf)
{
    frmTextora w;
    ASSERT_TRUE(w.Form_Load(path + " 090"));
    const QString pdf = dir.path("print.pdf");
    dialogs.onPrint
        = [&](QPrinter &printer, const services::PrintRequest &, services::PrintChoice &) {
              printer.setOutputFormat(QPrinter::PdfFormat);
              printer.setOutputFileName(pdf);
              return true;
          };
    w.CmdPrint->click();
    ASSERT_EQ(dialogs.printRequests().size(), 1);
    EXPECT_FALSE(dialogs.printRequests()[0].selectionEnabled);
    const QStringList lines = pdfText(pdf).split('\n');
    ASSERT_GE(lines.size(), 6);
    EXPECT_TRUE(QRegularExpression("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d$")
                    .match(lines[0].trimmed())
                    .hasMatch())
        << lines[0].toStdString();
    EXPECT_EQ(lines[1].trimmed(), path);
    EXPECT_EQ(lines[2].trimmed(), QString());
    EXPECT_TRUE(lines[3].startsWith("'Created using Cyclomon"));
    EXPECT_TRUE(pdfText(pdf).contains("Chamber at 125 \u00baC"));

    // With a selection the dialog offers the Selection choice, preset.
    select(w.RichTextBox1, 0, 8);
    dialogs.onPrint
        = [&](QPrinter &printer, const services::PrintRequest &, services::PrintChoice &choice) {
              printer.setOutputFormat(QPrinter::PdfFormat);
              printer.setOutputFileName(pdf);
              choice.selectionOnly = true;
              return true;
          };
    w.CmdPrint->click();
    EXPECT_TRUE(dialogs.printRequests()[1].selectionEnabled);
    EXPECT_TRUE(dialogs.printRequests()[1].selectionPreset);
    const QString part = pdfText(pdf);
    EXPECT_TRUE(part.contains("'Created"));
    EXPECT_FALSE(part.contains("Starting Date/Time"));

    // A cancelled dialog prints nothing.
    QFile::remove(pdf);
    dialogs.onPrint = nullptr;
    w.CmdPrint->click();
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(TextoraTest, LayoutAndFocus)
{
    frmTextora w;
    ASSERT_TRUE(w.Form_Load(path));
    w.show();
    // The layout works on the outer size, frame included.
    w.resize(700, 500);
    const QSize frame = w.frameGeometry().size() - w.size();
    const int W = 700 + frame.width(), H = 500 + frame.height();
    EXPECT_EQ(w.RichTextBox1->geometry(), QRect(0, 0, W - 17, H - 80));
    EXPECT_EQ(w.CmdExit->y(), H - 70);
    EXPECT_LT(w.CmdExit->x(), w.CmdSave->x());
    EXPECT_LT(w.CmdPrint->x(), w.CmdHelp->x());
    EXPECT_NEAR(w.CmdExit->x(), W - w.CmdHelp->geometry().right() - 1, 2);
    // It goes no smaller than shows the text and the four buttons.
    expectControlsShowAtSmallestSize(w, { w.RichTextBox1, w.CmdExit, w.CmdSave, w.CmdPrint, w.CmdHelp });
    Screenshot(w, QStringLiteral("textora_smallest"));
    w.resize(150, 80);
    EXPECT_EQ(w.size(), w.minimumSize());

    // The text never keeps the focus.
    QApplication::setActiveWindow(&w);
    w.activateWindow();
    w.RichTextBox1->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), w.CmdExit);
}

TEST_F(TextoraTest, EscapeAndTheCloseBoxLeaveAsExitDoesAndTakeTheHelpAlong)
{
    frmTextora escaped;
    ASSERT_TRUE(escaped.Form_Load(path + " 090"));
    escaped.show();
    escaped.CmdHelp->click();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(escaped.CmdExit, &escape);
    EXPECT_FALSE(escaped.isVisible());
    EXPECT_EQ(help.closes(), 1);

    frmTextora closed;
    ASSERT_TRUE(closed.Form_Load(path));
    closed.show();
    closed.close();
    EXPECT_FALSE(closed.isVisible());
    EXPECT_EQ(help.closes(), 2);
}

TEST_F(TextoraTest, TheProgramEndsAtOnceWithoutAFileAndStaysWithOne)
{
    QProcess missing;
    missing.start(TEXTORA_EXE, { dir.path("nothing here.txt"), "090" });
    ASSERT_TRUE(missing.waitForFinished(10000));
    EXPECT_EQ(missing.exitCode(), 0);

    QProcess shown;
    shown.start(TEXTORA_EXE, { dir.path("Test Data/Run"), "1.TXT", "090" });
    ASSERT_TRUE(shown.waitForStarted(5000));
    EXPECT_FALSE(shown.waitForFinished(1500));
    shown.kill();
    shown.waitForFinished(5000);
}

TEST_F(TextoraTest, ASystemShutdownClosesTheWindowAsExitDoes)
{
    for (const int signalNumber : { SIGTERM, SIGHUP }) {
        QProcess shown;
        shown.start(TEXTORA_EXE, { dir.path("Test Data/Run"), "1.TXT", "090" });
        ASSERT_TRUE(shown.waitForStarted(5000));
        ASSERT_TRUE(WaitUntilCaught(shown.processId(), signalNumber));
        ::kill(pid_t(shown.processId()), signalNumber);
        ASSERT_TRUE(shown.waitForFinished(10000));
        EXPECT_EQ(shown.exitStatus(), QProcess::NormalExit) << signalNumber;
        EXPECT_EQ(shown.exitCode(), 0) << signalNumber;
    }
}

} // namespace
