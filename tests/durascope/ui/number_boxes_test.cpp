// Every box of Durascope's windows that reads a number, typed a key at a time with numbers too
// large for it and texts that are no number: no keystroke and no OK ends the program, each
// entry is refused with the box's own message, nothing is stored and no file is written.
#include "DurascopeUiFixture.h"

#include "common/HostileNumbers.h"
#include "common/ui/ShotWithMessage.h"

#include <QKeyEvent>
#include <QRadioButton>

#include <functional>

namespace {

using namespace modDurascope;

// Types the text into the box a key at a time over its whole text, as the keyboard does; each
// keystroke runs the box's own change rule.
void typeInto(QLineEdit *box, const QString &text)
{
    box->selectAll();
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QCoreApplication::sendEvent(box, &del);
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(box, &press);
    }
}

class NumberBoxes : public DurascopeUiTest
{
protected:
    void SetUp() override
    {
        DurascopeUiTest::SetUp();
        load();
        gsWorkDir = root.path("Data");
        board = root.path("Data/Board10.txt");
        QFile::copy(fixturePath("board10.txt"), board);
    }
    QString board;
};

struct Box
{
    const char *name;
    QStringList refusals;
    std::function<QLineEdit *()> box;   // the box the entry goes into
    std::function<void()> open;         // shows its window with the other box filled in
    std::function<QPushButton *()> ok;
};

} // namespace

TEST_F(NumberBoxes, NoEntryEndsTheProgramAndEachIsRefusedWithTheBoxsOwnMessage)
{
    frmDurascopeSetup *s = setup();
    frmDurascopeChSelFile *creator = forms().chSel;
    const QString range = QStringLiteral("The first channel number may not be greater than or\requal to the last channel.");
    const auto openSetup = [this, s](QLineEdit *other, const char *text) {
        s->SetAddMode(true);
        s->SetReAnalyzeMode(false);
        s->show();
        fill(s, { board });
        other->setText(QString::fromLatin1(text));
    };
    const auto openCreator = [this, s, creator](QLineEdit *other, const char *text) {
        s->txtDataFile->setText(board);
        creator->show();
        other->setText(QString::fromLatin1(text));
    };
    const Box boxes[] = {
        { "setup txtFirstCh",
          { QStringLiteral("The entry for first channel is invalid."),
            QStringLiteral("The entry for first channel must be between 0 and 1024.") },
          [s] { return s->txtFirstCh; }, [=] { openSetup(s->txtLastCh, "10"); },
          [s] { return s->CmdBtnOK; } },
        { "setup txtLastCh",
          { QStringLiteral("The entry for last channel is invalid."),
            QStringLiteral("The entry for last channel must be between 0 and 1024.") },
          [s] { return s->txtLastCh; }, [=] { openSetup(s->txtFirstCh, "1"); },
          [s] { return s->CmdBtnOK; } },
        { "creator txtFirstCh",
          { QStringLiteral("The entry for first channel is invalid."), range,
            QStringLiteral("Channel numbers must be between 1 and 1024.") },
          [creator] { return creator->txtFirstCh; },
          [=] { openCreator(creator->txtLastCh, "10"); }, [creator] { return creator->CmdBtnOK; } },
        { "creator txtLastCh",
          { QStringLiteral("The entry for last channel is invalid."), range,
            QStringLiteral("5 or more channels are required."),
            QStringLiteral("Channel numbers must be between 1 and 1024.") },
          [creator] { return creator->txtLastCh; },
          [=] { openCreator(creator->txtFirstCh, "1"); }, [creator] { return creator->CmdBtnOK; } },
    };
    const QString written = root.path("Data/Board10_ChSelFile.txt");
    for (const Box &box : boxes) {
        for (const QString &entry : HostileNumbers()) {
            SCOPED_TRACE(std::string(box.name) + " <" + entry.toStdString() + ">");
            box.open();
            messages.clear();
            typeInto(box.box(), entry);
            EXPECT_EQ(box.box()->text(), entry.contains(QChar(0)) ? QString() : entry);
            box.ok()->click();
            ASSERT_EQ(messages.texts().size(), 1);
            EXPECT_TRUE(box.refusals.contains(messages.texts().first()))
                << messages.texts().first().toStdString();
            EXPECT_TRUE(box.box()->window()->isVisible());
            EXPECT_EQ(GetDataSetCount(), 0);
            EXPECT_FALSE(QFile::exists(written));
            creator->hide();
            s->cmdBtnCancel->click();
        }
    }

    // The refusals as the user sees them (under Xvfb with CYCLOMON_SHOTS set).
    if (ShotsWanted()) {
        boxes[0].open();
        typeInto(s->txtFirstCh, QStringLiteral("1e400"));
        ShotWithMessage(*s, QStringLiteral("number_durascope_setup_1e400"), [&] { s->CmdBtnOK->click(); }, &messages);
        s->cmdBtnCancel->click();
        boxes[3].open();
        typeInto(creator->txtLastCh, QStringLiteral("1E400"));
        ShotWithMessage(*creator, QStringLiteral("number_durascope_creator_1E400"), [&] { creator->CmdBtnOK->click(); }, &messages);
        creator->hide();
    }
}
