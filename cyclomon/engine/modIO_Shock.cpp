#include "modIO_Shock.h"

#include "SerialDeadline.h"
#include "frmPeripherals.h"
#include "modIO_Serial.h"
#include "modMain.h"
#include "modShock.h"
#include "modUI_Instruments.h"

#include "FileHandle.h"
#include "modUtils.h"
#include "vb.h"

namespace modIO {

namespace {

constexpr double kReplySeconds = 30.0;
constexpr int16_t kReplyLength = 3;
constexpr float kDemoReplySeconds = 2.1f;

platform::MSComm &tableComm() { return frmPeripherals::instance().MSComm(1); }

void status(const QString &text) { modUI::InstrumentUi().dropTesterStatus(text); }

// Waits, yielding to the program's other events, for a reply of kReplyLength characters. On a
// time-out the command is over: the message, the log line, and the log closed.
bool replyArrived(
    platform::MSComm &com, const QString &label, int16_t command, FileHandle &log, bool &succeeded)
{
    if (modMain::gTestSetup.DemoMode)
        return true;
    const SerialDeadline deadline(kReplySeconds);
    while (com.InBufferCount() < kReplyLength) {
        const double left = deadline.left();
        if (left <= 0) {
            status(QStringLiteral("No Data Received from Shock Table..."));
            log.printLine(label + QStringLiteral(" RES") + vb::Str(command)
                + QStringLiteral(": No Response") + QLatin1Char('\r'));
            log.close();
            succeeded = false;
            return false;
        }
        // Wakes the moment bytes arrive; the clock is read again at least every 50 ms.
        com.YieldForInput(std::min(left, 0.05));
    }
    return true;
}

// Reads one reply, or waits the demo's time in its place; True when it has two characters.
// Only the one reply is taken: the raise's second answer may already be in the buffer behind
// the first (a busy program, or a table that arms quickly), and it is the next wait's reply.
bool readReply(platform::MSComm &com)
{
    if (modMain::gTestSetup.DemoMode) {
        modUtils::Pause(kDemoReplySeconds);
        return true;
    }
    const int16_t length = com.InputLen();
    com.setInputLen(kReplyLength);
    QString reply;
    try {
        reply = com.Input().toString();
    } catch (...) {
        com.setInputLen(length);
        throw;
    }
    com.setInputLen(length);
    return reply.size() >= 2;
}

} // namespace

// Opens the drop tester's port.
void OpenShockComPort(int16_t &port)
{
    if (modMain::gTestSetup.DemoMode)
        return;
    platform::MSComm &com = tableComm();
    com.setInputMode(platform::MSComm::comInputModeText);
    com.setCommPort(port);
    com.setInputLen(0);
    com.setSettings(QStringLiteral("9600,N,8,1"));
    com.setPortOpen(true);
    com.setInBufferCount(0);
}

// Closes the drop tester's port.
void CloseShockComPort(int16_t &port)
{
    (void)port;
    if (modMain::gTestSetup.DemoMode)
        return;
    platform::MSComm &com = tableComm();
    if (com.PortOpen())
        com.setPortOpen(false);
}

// One command to the drop tester with its replies.
void LansmontDropTester(int16_t &command, bool &succeeded)
{
    FileHandle log;
    try {
        if (!modUtils::OpenFile(QStringLiteral("Append"), modMain::gsShockLogFile, log)) {
            modShock::gbShockCmdDone = false;
            return;
        }
        const double now = vb::Now();
        log.printLine(QStringLiteral("Opened on ") + vb::ShortDate(now) + QStringLiteral(" at ")
            + vb::LongTime(now));

        const bool raise = command == 0;
        const QByteArray bytes
            = raise ? QByteArray("\xD9\x00\xD9", 3) : QByteArray("\xDF\x00\xDF", 3);
        const QString label
            = raise ? QStringLiteral("Raise the Table") : QStringLiteral("Drop the Table");
        platform::MSComm &com = tableComm();
        if (!modMain::gTestSetup.DemoMode)
            com.setOutput(bytes);
        log.print(label + QStringLiteral(" with CMD: "));
        log.writeBytes(bytes);
        log.printLine();
        log.printLine();

        bool ok = false;
        if (raise) {
            if (!replyArrived(com, label, command, log, succeeded))
                return;
            if (readReply(com))
                status(QStringLiteral("Received initial response. Table moving...!"));
            if (!replyArrived(com, label, command, log, succeeded))
                return;
            ok = readReply(com);
            status(ok ? QStringLiteral("Table at drop height and armed...!")
                      : QStringLiteral("Invalid response to Raise command...!"));
        } else {
            if (!replyArrived(com, label, command, log, succeeded))
                return;
            ok = readReply(com);
            status(ok ? QStringLiteral("Table drop command has been issued...!")
                      : QStringLiteral("Invalid response to Drop command...!"));
        }
        succeeded = ok;
        log.close();
    } catch (const std::exception &e) {
        log.close();
        SetErrFromException(e);
        modUtils::ShowError(0, QStringLiteral("modIO.LansmontDropTester"), QString());
    }
}

} // namespace modIO
