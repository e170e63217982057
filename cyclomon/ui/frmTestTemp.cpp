#include "frmTestTemp.h"

#include "modIO_Serial.h"
#include "modIO_TempMod.h"
#include "modMain.h"

#include "Services.h"
#include "VbError.h"
#include "modIniFiles.h"
#include "modUtils.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QPushButton>
#include <QPlainTextEdit>

namespace {

// The setup command; the code shown and compared is its last 8 characters.
const QString kSetupCommand = QStringLiteral("$1SU31020182");
const QKeyCombination kDefaultServiceKey(Qt::ControlModifier, Qt::Key_F9);

} // namespace

frmTestTemp::frmTestTemp(QWidget *parent)
    : ModuleTestDialog(
        ModuleTestTexts {
            .formName = QStringLiteral("frmTestTemp"),
            .searchRoutine = QStringLiteral("FindTempMod"),
            .testToolTip = QStringLiteral("Press to test the Temperature Module"),
            .prompt = QStringLiteral("Press 'Test' to test a Temperature Module."),
            .searchText = QStringLiteral("Looking for Temperature Module..."),
            .notFoundText = QStringLiteral("No Temperature Module found on any com port."),
            .foundText = QStringLiteral("Temperature Module found on COM"),
            .failureText = QStringLiteral(
                "There was an error reading the temperature from the Temperature Module."),
            .captionStarted = QStringLiteral("Temperature Module"),
            .captionTest = QStringLiteral("Temperature Module Test"),
            .captionProgram = QStringLiteral("Temperature Module Programming"),
            .periodMs = 500,
            .helpTopic = 240,
        },
        parent)
{
    // The key counts whichever control has the focus.
    for (QWidget *w : { static_cast<QWidget *>(txtBox1), static_cast<QWidget *>(cmdBtnTest),
             static_cast<QWidget *>(cmdBtnExit), static_cast<QWidget *>(btnHelp) })
        w->installEventFilter(this);
}

// Reads the temperature; the broken-thermocouple mark (exactly +-1000 after six readings) is
// shown as such rather than as a temperature.
bool frmTestTemp::TickAction(QString &sResult)
{
    float temperature = 0;
    QString text;
    int16_t failed = 0;
    modIO::ReadTempMod(temperature, text, failed);
    if (failed != 0)
        return false;
    if (temperature == 1000.0f || temperature == -1000.0f)
        sResult = QStringLiteral("Thermocouple Disconnected!");
    else
        sResult = QStringLiteral("Current Temperature = ") + text + QStringLiteral(" degrees C");
    return true;
}

QKeyCombination frmTestTemp::ServiceKey()
{
    const QString setting = modIniFiles::GetKeyValue(modMain::gsSettingsDir
            + QStringLiteral("Cyclomon.ini"),
        QStringLiteral("General"), QStringLiteral("Module Programming Key"));
    const QKeySequence sequence = QKeySequence::fromString(setting, QKeySequence::PortableText);
    if (sequence.count() != 1)
        return kDefaultServiceKey;
    const QKeyCombination key = sequence[0];
    const Qt::KeyboardModifiers modifiers = key.keyboardModifiers();
    const bool oneModifier = modifiers == Qt::ControlModifier || modifiers == Qt::AltModifier
        || modifiers == Qt::ShiftModifier || modifiers == Qt::MetaModifier;
    if (!oneModifier || key.key() == Qt::Key_unknown)
        return kDefaultServiceKey;
    return key;
}

bool frmTestTemp::IsServiceKey(const QKeyEvent &event) const
{
    if (event.isAutoRepeat())
        return false;
    const QKeyCombination key = ServiceKey();
    return event.key() == key.key()
        && (event.modifiers() & ~Qt::KeypadModifier) == key.keyboardModifiers();
}

void frmTestTemp::keyReleaseEvent(QKeyEvent *event)
{
    if (IsServiceKey(*event)) {
        InitProgramTempMod();
        return;
    }
    ModuleTestDialog::keyReleaseEvent(event);
}

bool frmTestTemp::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyRelease && IsServiceKey(*static_cast<QKeyEvent *>(event))) {
        InitProgramTempMod();
        return true;
    }
    return ModuleTestDialog::eventFilter(watched, event);
}

// Asks for the default lead, finds the module at 300 baud and programs it.
void frmTestTemp::InitProgramTempMod()
{
    // Not while a search or the programming itself waits on the module's port.
    if (m_bProgramming || Searching())
        return;
    m_bProgramming = true;
    struct Done
    {
        bool &flag;
        ~Done() { flag = false; }
    } done { m_bProgramming };
    try {
        // A test run's reads must not run into the programming exchanges.
        StopTestRun();
        SetText(QString());
        miModulePort = 0;
        EnableDisableItems(QStringLiteral("Program"));
        const services::MsgResult answer
            = services::MsgBox(QStringLiteral("Connect the Default Lead on the Temperature "
                                              "Module.\rPress OK to continue."),
                services::MsgButtons::OKCancel);
        if (answer != services::MsgResult::OK) {
            EnableDisableItems(QStringLiteral("FormStarted"));
            return;
        }
        SetText(QStringLiteral("Looking for Temperature Module..."));
        FindTempMod(300);
        if (miModulePort == 0) {
            AppendLine(QStringLiteral("No Temperature Module found on any com port."));
            EnableDisableItems(QStringLiteral("FormStarted"));
            return;
        }
        int16_t code = 0;
        ProgramTempMod(code);
        if (code != 0)
            AppendLine(QStringLiteral("Programming was not successful."));
        EnableDisableItems(QStringLiteral("FormStarted"));
    } catch (const std::exception &e) {
        vb::SetErrFrom(e);
        modUtils::ShowError(0, QStringLiteral("frmTestTemp.InitProgramTempMod"), QString());
        EnableDisableItems(QStringLiteral("FormStarted"));
    }
}

// Writes the setup code into the module and reads it back.
void frmTestTemp::ProgramTempMod(int16_t &iReturnCode)
{
    iReturnCode = 0;
    try {
        const QString code = kSetupCommand.right(8);
        QString reply;
        int16_t failed = 0;
        SetText(QStringLiteral("Programming Temperature Module..."));

        readProgTempMod(QStringLiteral("$1RS"), reply, failed);
        if (failed != 0) {
            iReturnCode = 1;
            return;
        }
        AppendLine(QStringLiteral("Current status code > ") + reply);
        AppendLine(QStringLiteral("Planned new code    >  ") + code);

        // Write enable, then the new code: each must be acknowledged with "*".
        const struct
        {
            QString command;
            QString label;
        } writes[] = {
            { QStringLiteral("$1WE"), QStringLiteral("Response to write enable > ") },
            { kSetupCommand, QStringLiteral("Response to new code entry > ") },
        };
        for (const auto &step : writes) {
            readProgTempMod(step.command, reply, failed);
            if (failed != 0) {
                AppendLine(step.label + QStringLiteral("no response"));
                iReturnCode = 1;
                return;
            }
            AppendLine(step.label + reply);
            if (reply != QLatin1String("*")) {
                AppendLine(QStringLiteral("Response was incorrect."));
                iReturnCode = 1;
                return;
            }
        }

        readProgTempMod(QStringLiteral("$1RS"), reply, failed);
        if (failed != 0) {
            AppendLine(QStringLiteral("New installed status code > no response"));
            iReturnCode = 1;
            return;
        }
        AppendLine(QStringLiteral("New installed status code > ") + reply);
        if (reply.mid(1) != code) {
            AppendLine(QStringLiteral("Response was incorrect."));
            iReturnCode = 1;
            return;
        }
        int16_t index = 1;
        modIO::CloseComPort(index);
        AppendLine(QStringLiteral("Programming was successful."));
        AppendLine(QStringLiteral("Disconnect Default lead & turn unit off for 10 seconds."));
    } catch (const std::exception &e) {
        vb::SetErrFrom(e);
        modUtils::ShowError(0, QStringLiteral("frmTestTemp.ProgramTempMod"), QString());
        iReturnCode = 1;
    }
}
