#include "modIO_Ports.h"

#include "modIO_Log.h"
#include "modIO_Serial.h"
#include "modIO_Setup.h"
#include "modMain.h"
#include "modOps_Detector.h"
#include "modUI_Engine.h"
#include "modUI_Instruments.h"

#include "modUtils.h"
#include "vb.h"

#include "frmPeripherals.h"
#include "serial/SerialError.h"

namespace modIO {

std::vector<int16_t> giComPorts;
bool gbComPortsFound = false;

namespace {

const QByteArray kPoll(1, '\xF9');
const QString kCrLf = QStringLiteral("\r\n");

// A probe of the detector's instance with one poll; True when the whole reply came.
bool detectorAnswers(int16_t port, int16_t expected)
{
    QVariant reply;
    bool answered = false;
    ReadCom(port, kPoll, reply, answered, 2, expected);
    return answered;
}

// A probe of the module's instance with a temperature read; True when it answered with "*" as
// the reply's second character.
bool moduleAnswers(int16_t port, int16_t expected)
{
    QVariant reply;
    bool answered = false;
    ReadCom(port, QByteArrayLiteral("$1RD\r"), reply, answered, 1, expected, 9600);
    return answered && reply.toString().mid(1, 1) == QLatin1String("*");
}

void closeInstance(int16_t index) { CloseComPort(index); }

} // namespace

// Lists the COM ports that open.
bool okEnumComPorts()
{
    bool result = false;
    try {
        if (modMain::gTestSetup.DemoMode)
            return true;
        giComPorts.clear();
        platform::MSComm &com = frmPeripherals::instance().MSComm(1);
        for (int16_t port = 1; port <= 16; ++port) {
            try {
                com.setCommPort(port);
                com.setPortOpen(true);
            } catch (const platform::SerialError &e) {
                using namespace platform::comm;
                const int32_t n = e.number();
                if (n == PortInvalid || n == PortAlreadyOpen || n == NoOpen
                    || n == SetCommStateFailed)
                    continue; // not available
                throw;
            }
            com.setPortOpen(false);
            giComPorts.push_back(port);
        }
        result = !giComPorts.empty();
        WriteTestLog(result
                ? ComPortListText()
                : QStringLiteral("No COM Ports Found. Use Control Panel > Device Manager > Ports"));
    } catch (const std::exception &e) {
        SetErrFromException(e);
        modUtils::ShowError(0, QStringLiteral("modIO.okEnumComPorts"), QString());
        result = false;
    }
    return result;
}

// The listed ports as one text for the log and the problems message.
QString ComPortListText()
{
    QString text = QStringLiteral("  Enumerated COM Port List:");
    for (std::size_t i = 0; i < giComPorts.size(); ++i) {
        text += QLatin1Char(' ') + QString::number(giComPorts[i]);
        if (i + 1 < giComPorts.size())
            text += QLatin1Char(',');
    }
    return text;
}

// Finds and resets the instruments a test or the setup dialog asks for.
bool okOpenComPorts(bool &findDetector, bool &findModule, int16_t &expectedBytes)
{
    bool result = true;
    try {
        tSetup &setup = modMain::gTestSetup;
        if ((!findDetector && !findModule) || setup.DemoMode)
            return true;
        closeInstance(1);
        closeInstance(2);

        VbArray<QString> lines(1, 6);
        bool problem = false;
        bool detectorMissing = false;
        int16_t detectorPort = 0;
        if (findDetector) {
            if (modMain::gbUSBLinkMode) {
                modUI::SendStatus(QStringLiteral("Looking for USB Linked Event Detectors..."));
                if (!okOpenUSBComPorts(expectedBytes, lines))
                    problem = true;
            } else {
                modUI::SendStatus(QStringLiteral("Looking for Event Detector..."));
                okEnumComPorts();
                bool found = setup.EventDetComPort > 0
                    && detectorAnswers(setup.EventDetComPort, expectedBytes);
                if (!found) {
                    for (int16_t port : giComPorts) {
                        if (port == setup.EventDetComPort)
                            continue;
                        if (detectorAnswers(port, expectedBytes)) {
                            setup.EventDetComPort = port;
                            WriteComPortsToSetupFile(true);
                            found = true;
                            break;
                        }
                    }
                }
                if (!found) {
                    closeInstance(2);
                    problem = true;
                    detectorMissing = true;
                } else {
                    WriteTestLog(QStringLiteral("Event Detector found on COM")
                        + QString::number(setup.EventDetComPort));
                    WriteTestLog(QStringLiteral("  Resetting Event Detector reset...."));
                    int16_t failed = 0;
                    modOps::Actuate(0, setup.EventDetComPort, expectedBytes, failed);
                    WriteTestLog(QStringLiteral("  Reset status: ") + QString::number(failed));
                    // The exchange has shown its own message.
                    if (failed != 0)
                        return false;
                    modUtils::Pause(1.0f);
                    detectorPort = setup.EventDetComPort;
                }
            }
        }
        modUI::SendStatus(QString());

        bool moduleMissing = false;
        if (findModule && DetectedTempModPortNum(detectorPort, expectedBytes) == 0) {
            problem = true;
            moduleMissing = true;
        }

        if (problem) {
            QString text = QStringLiteral("Problems with COM Port Linkages") + kCrLf
                + QStringLiteral("-------------------------------") + kCrLf;
            if (findDetector) {
                if (modMain::gbUSBLinkMode)
                    text += lines(3) + kCrLf;
                else if (detectorMissing)
                    text += QStringLiteral("Event Detector Connection: Not established") + kCrLf
                        + QStringLiteral("  ") + ComPortListText() + kCrLf;
            }
            if (moduleMissing)
                text += QStringLiteral("Temperature Module Connection: Not established") + kCrLf
                    + QStringLiteral("  ") + ComPortListText() + kCrLf;
            text += kCrLf
                + QStringLiteral("Use the Windows Device Manager to verify the correct COM port "
                                 "connections and retry!");
            modUtils::ShowError(1, QString(), text);
            result = false;
            modUI::InstrumentUi().commportStatus(false);
        }
    } catch (const std::exception &e) {
        SetErrFromException(e);
        modUtils::ShowError(0, QStringLiteral("modIO.okOpenComPorts"), QString());
        result = false; // an error is a failure, whatever had been found by then
    }
    return result;
}

// Probes and resets the USB-linked detectors.
bool okOpenUSBComPorts(int16_t &expectedBytes, VbArray<QString> &messageLines)
{
    (void)expectedBytes; // each linked detector is probed for its own channel count
    bool result = false;
    try {
        const auto &ports = modMain::giLinkedEDPorts;
        const auto &channels = modMain::giLinkedEDChannels;
        int probed = 0;
        int answered = 0;
        for (std::size_t k = 0; k < ports.size() && ports[k] != 0; ++k) {
            ++probed;
            const bool found = detectorAnswers(ports[k], static_cast<int16_t>(channels[k] / 8));
            answered += found ? 1 : 0;
            WriteTestLog(QStringLiteral("Event Detector #") + vb::Str(static_cast<int>(k) + 1)
                + (found ? QStringLiteral(" found on COM") : QStringLiteral(" not found on COM"))
                + QString::number(ports[k]));
        }
        result = probed > 0 && answered == probed;
        if (result) {
            WriteTestLog(QStringLiteral("Going to Event Detector reset...."));
            for (int k = 0; k < probed; ++k) {
                int16_t port = ports[static_cast<std::size_t>(k)];
                int16_t failed = 0;
                modOps::Actuate(0, port,
                    static_cast<int16_t>(channels[static_cast<std::size_t>(k)] / 8), failed);
                WriteTestLog(QStringLiteral("Event Detector #") + vb::Str(k + 1)
                    + QStringLiteral(" reset status: ") + QString::number(failed));
                if (failed != 0)
                    return false;
            }
            modUtils::Pause(1.0f);
        } else {
            closeInstance(2);
        }
        messageLines(3) = QStringLiteral("Event Detector Connections: ")
            + (answered == 0  ? QStringLiteral("No linked Event Detectors connected")
                    : !result ? QStringLiteral("One or more linked Event Detectors not connected")
                              : QStringLiteral("All linked Event Detectors connected"));
    } catch (const std::exception &e) {
        SetErrFromException(e);
        modUtils::ShowError(0, QStringLiteral("modIO.okOpenUSBComPorts"), QString());
        result = false; // an error is a failure
    }
    return result;
}

// Finds the temperature module by probing with a temperature read.
int16_t DetectedTempModPortNum(int16_t &detectorPort, int16_t &expectedBytes)
{
    int16_t found = 0;
    try {
        tSetup &setup = modMain::gTestSetup;
        modUI::SendStatus(QStringLiteral("Looking for Temperature Module..."));
        if (setup.TempModComPort > 0 && moduleAnswers(setup.TempModComPort, expectedBytes))
            return setup.TempModComPort;
        for (int16_t port : giComPorts) {
            if (port == detectorPort || port == setup.TempModComPort)
                continue;
            if (moduleAnswers(port, expectedBytes)) {
                found = port;
                break;
            }
        }
        modUI::SendStatus(QString());
        if (found == 0) {
            closeInstance(1);
            return 0;
        }
        setup.TempModComPort = found;
        WriteComPortsToSetupFile(false);
    } catch (const std::exception &e) {
        SetErrFromException(e);
        modUtils::ShowError(0, QStringLiteral("modIO.DetectedTempModPortNum"), QString());
    }
    return found;
}

} // namespace modIO
