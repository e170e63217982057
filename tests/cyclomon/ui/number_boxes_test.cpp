// Every box of Cyclomon's windows that reads a number, tried with numbers too large for it and
// texts that are no number: none ends the program, a refused entry gets the box's own message
// and leaves the test's files as they were, and a port list reads such a text as no port.
#include "EditFixture.h"

#include "DialogControls.h"
#include "frmEditFile.h"
#include "frmTerminationCycle.h"
#include "modTest_State.h"

#include "common/HostileNumbers.h"
#include "common/ui/ShotWithMessage.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <functional>

namespace {

// Puts the text into the box as a paste does: over the whole text, through its mask.
void paste(QLineEdit *box, const QString &text)
{
    box->selectAll();
    box->insert(text);
}

class NumberBoxes : public EditFixture
{
protected:
    QList<QByteArray> files() const
    {
        return { file(QStringLiteral("Rig.dst")), file(QStringLiteral("Rig.txt")),
                 file(QStringLiteral("Rig.log")) };
    }
    // The stopped 64-channel test of 120 cycles, in the mode given, in the window.
    void open(frmEditFile &form, int16_t mode)
    {
        loadTest(QStringLiteral("Rig"));
        QByteArray setup = file(QStringLiteral("Rig.dst"));
        dir.write(QStringLiteral("Rig.dst"),
            setup.replace("UseTempMod=1", "UseTempMod=" + QByteArray::number(mode)));
        form.show();
        QCoreApplication::processEvents();
    }
    // Types the entry into a grid cell's editor and commits it with Enter.
    static void pasteIntoCell(frmEditFile &form, int column, const QString &text)
    {
        QTableWidget *grid = form.SSDBGrid1;
        if (!grid->item(0, column))
            grid->setItem(0, column, new QTableWidgetItem);
        grid->setCurrentCell(0, column);
        grid->editItem(grid->item(0, column));
        auto *editor = grid->findChild<QLineEdit *>(QStringLiteral("SSDBGrid1_Editor"));
        ASSERT_NE(editor, nullptr);
        paste(editor, text);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(editor, &enter);
    }
};

struct Box
{
    const char *name;
    int16_t mode;            // the test's peripheral mode, so that the box is enabled
    QStringList refusals;    // the box's messages for a bad entry
    const char *accepted;    // per entry of HostileNumbers(): 'A' taken, 'R' refused
    std::function<void(frmEditFile &, const QString &)> enter;
};

} // namespace

TEST_F(NumberBoxes, NoEntryEndsTheProgramAndEachRefusalHasTheBoxsOwnMessage)
{
    const QStringList entries = HostileNumbers();
    const QString pairs = QStringLiteral("Error in the specified channel pairs:\r");
    const Box boxes[] = {
        { "MaskEdCycles", 1,
          { QStringLiteral("The number of Cycles is invalid."),
            QStringLiteral("Error: You must specify Elapsed Data Cycles before proceeding!") },
          // The mask takes the digits alone ("1E400" arrives as 1400, "99999999999" as
          // 999999999), and a text without one leaves the box empty.
          "AAAAARARAR",
          [](frmEditFile &f, const QString &t) { paste(f.MaskEdCycles, t); } },
        { "MaskEdThermCycles", 1,
          { QStringLiteral("The number of Temperature Cycles is invalid."),
            QStringLiteral("Error: You must specify Temperature Cycles before proceeding!") },
          // 1E308 is a number, but no Single holds it.
          "RRRAARRRRR",
          [](frmEditFile &f, const QString &t) { paste(f.MaskEdThermCycles, t); } },
        { "MaskEdMechCycles", 2,
          { QStringLiteral("The number of Mechanical Cycles is invalid."),
            QStringLiteral("Error: You must specify Mechanical Cycles before proceeding!") },
          "AAAAARARAR",
          [](frmEditFile &f, const QString &t) { paste(f.MaskEdMechCycles, t); } },
        { "txtDelCycle", 1,
          { QStringLiteral("Error: the cycle number contains invalid characters."),
            QStringLiteral("Error: the cycle number must be between 1 and 120.") },
          "RRRRRRRRRR",
          [](frmEditFile &f, const QString &t) {
              f.ChkDeleteAfterCycleNum->setChecked(true);
              paste(f.txtDelCycle, t);
          } },
        { "SSDBGrid1 1st Chan", 1,
          { pairs + QStringLiteral("Channel numbers must be between 1 and 64.") },
          "RRRRRRRRRR",
          [](frmEditFile &f, const QString &t) {
              f.ChkDelChanPairs->setChecked(true);
              f.SSDBGrid1->setItem(0, 1, new QTableWidgetItem(QStringLiteral("10")));
              pasteIntoCell(f, 0, t);
          } },
        { "SSDBGrid1 2nd Chan", 1,
          { pairs + QStringLiteral("Channel numbers must be between 1 and 64."),
            pairs + QStringLiteral("Second channel number cannot be less than first channel number.") },
          "RRRRRRRRRR",
          [](frmEditFile &f, const QString &t) {
              f.ChkDelChanPairs->setChecked(true);
              f.SSDBGrid1->setItem(0, 0, new QTableWidgetItem(QStringLiteral("2")));
              pasteIntoCell(f, 1, t);
          } },
    };
    for (const Box &box : boxes) {
        for (int i = 0; i < entries.size(); ++i) {
            SCOPED_TRACE(std::string(box.name) + " <" + entries[i].toStdString() + ">");
            frmEditFile form;
            open(form, box.mode);
            const QList<QByteArray> before = files();
            messages.clear();
            box.enter(form, entries[i]);
            // Whatever is asked is answered No, so an accepted entry changes nothing either.
            messages.answer(services::MsgResult::No);
            form.cmdBtnOK->click();
            if (box.accepted[i] == 'R') {
                ASSERT_EQ(messages.texts().size(), 1);
                EXPECT_TRUE(box.refusals.contains(messages.texts().first()))
                    << messages.texts().first().toStdString();
                EXPECT_EQ(messages.boxes().first().icon, services::MsgIcon::Exclamation);
                EXPECT_TRUE(form.isVisible());
                EXPECT_EQ(files(), before);
            } else {
                for (const QString &text : messages.texts())
                    EXPECT_FALSE(box.refusals.contains(text)) << text.toStdString();
            }
            form.hide();
        }
    }

    // The termination cycle refuses them all; the test runs on.
    frmTerminationCycle term;
    modMain::gCycleInfo.ElapsedDataCycles = 41;
    modTest::mbTerminationSet = false;
    term.show();
    for (const QString &entry : entries) {
        SCOPED_TRACE("txtTermCycle <" + entry.toStdString() + ">");
        messages.clear();
        paste(term.txtTermCycle, entry);
        term.cmdBtnOK->click();
        EXPECT_EQ(messages.texts(), QStringList { QStringLiteral("Please enter a valid cycle number.") });
        EXPECT_TRUE(term.isVisible());
        EXPECT_FALSE(modTest::mbTerminationSet);
    }

    // The refusals as the operator sees them (under Xvfb with CYCLOMON_SHOTS set).
    paste(term.txtTermCycle, QStringLiteral("1E400"));
    ShotWithMessage(term, QStringLiteral("number_termination_1E400"), [&] { term.cmdBtnOK->click(); }, &messages);
    term.hide();
    if (ShotsWanted()) {
        frmEditFile form;
        open(form, 1);
        paste(form.MaskEdThermCycles, QStringLiteral("1E400"));
        ShotWithMessage(form, QStringLiteral("number_edit_thermal_1E400"), [&] { form.cmdBtnOK->click(); }, &messages);
        paste(form.MaskEdThermCycles, QStringLiteral("60.0"));
        form.ChkDeleteAfterCycleNum->setChecked(true);
        paste(form.txtDelCycle, QString(310, QLatin1Char('9')));
        ShotWithMessage(form, QStringLiteral("number_edit_delcycle_310_nines"), [&] { form.cmdBtnOK->click(); }, &messages);
    }

    // The instrument windows' port lists: a number beyond a port number's 16 bits names no
    // port, as a text without a number does; a number that begins the text is the port.
    QComboBox list;
    list.setEditable(true);
    const int16_t ports[] = { 0, 0, 0, 0, 0, 0, 1, 0, 1, 0 };
    for (int i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE("port list <" + entries[i].toStdString() + ">");
        paste(list.lineEdit(), entries[i]);
        EXPECT_EQ(dialogcontrols::PortNumber(&list), ports[i]);
    }
}
