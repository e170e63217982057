#include "modIO_Serial.h"

#include "SerialDeadline.h"
#include "frmPeripherals.h"
#include "modIO_Log.h"

#include "VbError.h"
#include "modUtils.h"

#include "serial/SerialError.h"

namespace modIO {

void SetErrFromException(const std::exception &e) { vb::SetErrFrom(e); }

bool AwaitInput(platform::MSComm &com, int32_t count, double seconds, int32_t *received)
{
    const SerialDeadline deadline(seconds);
    for (;;) {
        const int32_t have = com.InBufferCount();
        if (have >= count)
            return true;
        if (received)
            *received = have;
        const double left = deadline.left();
        if (left <= 0)
            return false;
        com.WaitForInput(count, left);
    }
}

// Probes one port with a command and collects whatever comes back within 2.0 s.
void ReadCom(int16_t port, const QByteArray &command, QVariant &reply, bool &answered,
    int16_t index, int16_t expected, int32_t baud)
{
    try {
        platform::MSComm &com = frmPeripherals::instance().MSComm(index);
        com.setInputMode(
            index == 2 ? platform::MSComm::comInputModeBinary : platform::MSComm::comInputModeText);
        CloseComPort(index);
        com.setCommPort(port);
        com.setInputLen(0);
        com.setSettings(
            baud > 0 ? QStringLiteral("%1,N,8,1").arg(baud) : QStringLiteral("9600,N,8,1"));
        com.setPortOpen(true);
        com.setInBufferCount(0);
        com.setOutput(command);

        const QString prefix
            = (index == 2 ? QStringLiteral("Polling ED") : QStringLiteral("Polling Temp Mod"))
            + QStringLiteral(" on COM") + QString::number(port) + QStringLiteral(" ... ");

        modUtils::Pause(2.0f);
        const int32_t count = com.InBufferCount();
        if (count == 0) {
            WriteTestLog(prefix + QStringLiteral("No Data Received"));
            answered = false;
            return;
        }
        reply = com.Input();
        if (index == 2 && count < expected) {
            answered = false;
            const QByteArray bytes = reply.toByteArray();
            QStringList first;
            for (qsizetype i = 0; i < bytes.size() && i < 4; ++i)
                first.append(QString::number(static_cast<unsigned char>(bytes[i])));
            WriteTestLog(prefix);
            WriteTestLog(QStringLiteral("Problem with ED detection in ReadCom:"));
            WriteTestLog(QStringLiteral("   Expecting: %1 data bytes").arg(expected));
            WriteTestLog(QStringLiteral("   Received: %1 data bytes").arg(count));
            WriteTestLog(QStringLiteral("   Data from ED: ") + first.join(QLatin1Char(' ')));
        } else {
            answered = true;
        }
    } catch (const std::exception &e) {
        // A port that does not exist or is in use: the search simply moves on.
        SetErrFromException(e);
        modUtils::ShowError(2, QStringLiteral("modIO.ReadCom"), QString());
        answered = false;
    }
}

// Closes one serial instance.
void CloseComPort(int16_t &index)
{
    try {
        frmPeripherals::instance().MSComm(index).setPortOpen(false);
    } catch (const platform::SerialError &e) {
        if (e.number() == platform::comm::NoOpen)
            return;
        SetErrFromException(e);
        modUtils::ShowError(0, QStringLiteral("modIO.CloseComPort"), QString());
    } catch (const std::exception &e) {
        SetErrFromException(e);
        modUtils::ShowError(0, QStringLiteral("modIO.CloseComPort"), QString());
    }
}

} // namespace modIO
