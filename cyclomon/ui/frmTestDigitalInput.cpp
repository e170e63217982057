#include "frmTestDigitalInput.h"

#include "modIO_TempMod.h"

#include "vb.h"

frmTestDigitalInput::frmTestDigitalInput(QWidget *parent)
    : ModuleTestDialog(
        ModuleTestTexts {
            .formName = QStringLiteral("frmTestDigitalInput"),
            .searchRoutine = QStringLiteral("FindTempMod"),
            .testToolTip = QStringLiteral("Press to test the Digital Input Counter"),
            .prompt = QStringLiteral("Press 'Test' to test Digital Input Counter."),
            .searchText = QStringLiteral("Looking for Temperature Module..."),
            .notFoundText = QStringLiteral("No Temperature Module found on any Com port."),
            .foundText = QStringLiteral("Temperature Module found on COM"),
            .failureText = QStringLiteral(
                "There was an error reading the Digital Input from the Temperature Module."),
            .captionStarted = QStringLiteral("Digital Input Counter"),
            .captionTest = QStringLiteral("Digital Input Counter Test"),
            .captionProgram = QString(),
            .periodMs = 500,
            .helpTopic = 220,
        },
        parent)
{
}

// Resets the counter once per test run (a failed reset alone is not reported), then reads it.
bool frmTestDigitalInput::TickAction(QString &sResult)
{
    if (!mbCountReset) {
        int16_t resetFailed = 0;
        modIO::ResetDigitalInputCount(resetFailed);
        mbCountReset = true;
    }
    float count = 0;
    int16_t failed = 0;
    modIO::ReadDigitalInputCount(count, failed);
    if (failed != 0)
        return false;
    sResult = QStringLiteral("Digital Input Count is: ") + vb::CStrSingle(count);
    return true;
}
