#include "modIO_TempMod.h"

#include "SerialDeadline.h"
#include "frmPeripherals.h"
#include "modIO_Log.h"
#include "modIO_Serial.h"
#include "modMain.h"

#include "modUtils.h"
#include "vb.h"

namespace modIO {

namespace {

constexpr int kTempReadings = 6;

platform::MSComm &moduleComm() { return frmPeripherals::instance().MSComm(1); }

// Sends one command with its CR.
void send(platform::MSComm &com, const QString &command)
{
    com.setOutput(command + QLatin1Char('\r'));
}

QString inputText(platform::MSComm &com) { return com.Input().toString(); }

// Waits for a reply of at least minChars and reads it. The reply is complete with minChars, but
// its line may still be on the wire: the rest, up to its CR, is read with it (within the same
// limit), so that it cannot run into the reply to the next command.
bool readReply(platform::MSComm &com, int32_t minChars, double seconds, QString &reply)
{
    const SerialDeadline deadline(seconds);
    if (!AwaitInput(com, minChars, seconds))
        return false;
    reply = inputText(com);
    for (double left = deadline.left(); !reply.contains(QLatin1Char('\r')) && left > 0;
         left = deadline.left()) {
        com.WaitForInput(1, left);
        reply += inputText(com);
    }
    return true;
}

} // namespace

// Reads the module's temperature.
void ReadTempMod(float &temperature, QString &temperatureText, int16_t &failed)
{
    try {
        platform::MSComm &com = moduleComm();
        for (int reading = 1;; ++reading) {
            com.setInBufferCount(0);
            send(com, QStringLiteral("$1RD"));
            QString in;
            if (!readReply(com, 10, 0.6, in)) {
                failed = 1;
                return;
            }
            double value = vb::Val(QStringView(in).mid(2, 9));
            if (value > 1000.0)
                value = 1000.0;
            if (value < -1000.0)
                value = -1000.0;
            const float t = vb::CSng(value);
            if (t == 1000.0f || t == -1000.0f) {
                // The reply's own line end would split the log's line.
                QString shown = in;
                while (shown.endsWith(QLatin1Char('\r')) || shown.endsWith(QLatin1Char('\n')))
                    shown.chop(1);
                WriteTestLog(QStringLiteral("Error in ReadTempMod: Temp-string, sIn = ") + shown);
                if (reading < kTempReadings)
                    continue;
            }
            temperature = t;
            temperatureText = QLatin1Char(' ') + vb::Format(t, u"0");
            return;
        }
    } catch (const std::exception &e) {
        SetErrFromException(e);
        modUtils::ShowError(0, QStringLiteral("modIO.ReadTempMod"), QString());
    }
}

// Clears the module's digital-input counter.
void ResetDigitalInputCount(int16_t &failed)
{
    try {
        if (modMain::gTestSetup.DemoMode)
            return;
        platform::MSComm &com = moduleComm();
        com.setInBufferCount(0);
        for (const QString &command : { QStringLiteral("$1WE"), QStringLiteral("$1CE") }) {
            send(com, command);
            QString in;
            if (!readReply(com, 3, 0.3, in)) {
                failed = 1;
                return;
            }
            if (in.mid(1, 1) != QLatin1String("*")) {
                failed = 1;
                return;
            }
        }
    } catch (const std::exception &e) {
        SetErrFromException(e);
        modUtils::ShowError(0, QStringLiteral("modIO.ResetDigitalInputCount"), QString());
    }
}

// Reads the module's digital-input counter.
void ReadDigitalInputCount(float &count, int16_t &failed)
{
    failed = 0;
    try {
        platform::MSComm &com = moduleComm();
        com.setInBufferCount(0);
        send(com, QStringLiteral("$1RE"));
        QString in;
        if (!readReply(com, 9, 1.0, in)) {
            failed = 1;
            return;
        }
        const double value = vb::Val(QStringView(in).mid(2, 7));
        count = vb::CSng(value);
        if (value > 9999999.0)
            failed = 1;
    } catch (const std::exception &e) {
        SetErrFromException(e);
        modUtils::ShowError(0, QStringLiteral("modIO.ReadDigitalInputCount"), QString());
    }
}

// Switches the module's digital output.
void SetTempModDigitalOutput(bool &outputState, int16_t &unused)
{
    (void)unused;
    platform::MSComm &com = moduleComm();
    com.setInBufferCount(0);
    send(com, QStringLiteral("$1DO") + (outputState ? QStringLiteral("00") : QStringLiteral("FF")));
    // The reply is not read: the next exchange clears it from the buffer.
    AwaitInput(com, 10, 0.3);
}

} // namespace modIO
