#include "frmTestActuator.h"

#include "frmPeripherals.h"
#include "modIO_Serial.h"
#include "modIO_TempMod.h"

#include "Services.h"

namespace {

const QString kFailureText
    = QStringLiteral("There was an error reading the Output State from the Actuator Module.");

// The state the next switch sends: it lives for the whole run of the program, so a second test
// run goes on alternating where the first stopped.
bool sbOutputState = false;

} // namespace

frmTestActuator::frmTestActuator(QWidget *parent)
    : ModuleTestDialog(
        ModuleTestTexts {
            .formName = QStringLiteral("frmTestActuator"),
            .searchRoutine = QStringLiteral("FindActuatorMod"),
            .testToolTip = QStringLiteral("Press to test the Actuator Module"),
            .prompt = QStringLiteral("Press 'Test' to test an Actuator Module."),
            .searchText = QStringLiteral("Looking for Actuator Module..."),
            .notFoundText = QStringLiteral("No Actuator Module found on any Com port."),
            .foundText = QStringLiteral("Actuator Module found on COM"),
            .failureText = kFailureText,
            .captionStarted = QStringLiteral("Actuator Module Test"),
            .captionTest = QStringLiteral("Actuator Module Test"),
            .captionProgram = QString(),
            .periodMs = 3000,
            .helpTopic = 490,
        },
        parent)
{
}

// Switches the output to the state and shows the next one ("FF" is followed by "NC", "00" by
// "NO"). A serial error during the switch (the port gone) is a failed tick.
bool frmTestActuator::TickAction(QString &sResult)
{
    try {
        int16_t unused = 0;
        modIO::SetTempModDigitalOutput(sbOutputState, unused);
    } catch (const std::exception &e) {
        modIO::SetErrFromException(e);
        return false;
    }
    sbOutputState = !sbOutputState;
    sResult = QStringLiteral("Digital Output State is: ")
        + (sbOutputState ? QStringLiteral("NC") : QStringLiteral("NO"));
    return true;
}

// Exit leaves the output in its "00" form, without changing the alternation.
void frmTestActuator::ExitingWithModule()
{
    if (!frmPeripherals::instance().MSComm(1).PortOpen())
        return;
    try {
        bool state = true;
        int16_t unused = 0;
        modIO::SetTempModDigitalOutput(state, unused);
    } catch (const std::exception &e) {
        modIO::SetErrFromException(e);
        services::MsgBox(kFailureText, services::MsgButtons::OK, services::MsgIcon::Critical);
    }
}
