#include "modOps_Detector.h"

#include "frmPeripherals.h"
#include "modIO_Serial.h"
#include "modMain.h"

#include "Services.h"
#include "modUtils.h"
#include "vb.h"

#include "serial/SerialError.h"

namespace modOps {

namespace {

constexpr int kProbesPerRound = 5;
// A detector that keeps answering probes but never the exchange itself would stall the test:
// after this many rounds of probes the exchange fails as if every probe had failed.
constexpr int kMaxResyncRounds = 3;

// Packs the reply into 16-bit words, the first byte of each pair the low byte.
void packWords(const QByteArray &reply, int16_t n, VbArray<int32_t> &words)
{
    if (reply.size() < n) // an input length set elsewhere cut the read short
        vb::Raise(vb::errors::SubscriptOutOfRange);
    for (int i = 1; i < n; i += 2) {
        const int32_t high = static_cast<unsigned char>(reply[i]);
        const int32_t low = static_cast<unsigned char>(reply[i - 1]);
        words(i / 2 + 1) = high * 256 + low;
    }
}

} // namespace

// One command-and-reply exchange with the event detector.
void RecvBasic(int16_t command, int16_t port, int16_t n, VbArray<int32_t> &words, int16_t &failed)
{
    failed = 0;
    try {
        platform::MSComm &com = frmPeripherals::instance().MSComm(2);
        if (!com.PortOpen())
            services::MsgBox(QStringLiteral("COM Port is closed on entry to RecvBasic!"));

        const QByteArray out(1, static_cast<char>(command & 0xFF));
        int32_t received = 0;
        int rounds = 0;
        for (;;) {
            bool complete = false;
            try {
                if (modMain::gbUSBLinkMode && com.PortOpen()) {
                    com.setPortOpen(false);
                    com.setCommPort(port);
                    com.setPortOpen(true);
                }
                com.setInBufferCount(0);
                com.setOutput(out);
                received = 0;
                complete = modIO::AwaitInput(com, n, 0.5 + n / 600.0, &received);
            } catch (const platform::SerialError &e) {
                if (e.number() == platform::comm::PortNotOpen) {
                    // The port was closed: open it on the detector's port and send again.
                    com.setCommPort(port);
                    com.setPortOpen(true);
                    continue;
                }
                if (e.number() != platform::comm::ReadError)
                    throw;
            }
            if (complete) {
                const QByteArray reply = com.InputBytes();
                packWords(reply, n, words);
                return;
            }

            if (rounds == kMaxResyncRounds)
                break;
            ++rounds;
            bool answered = false;
            for (int probe = 0; probe < kProbesPerRound && !answered; ++probe) {
                QVariant discarded;
                modIO::ReadCom(port, QByteArray(1, '\xF9'), discarded, answered, 2, n);
            }
            if (!answered)
                break;
        }

        modUtils::ShowError(1, QString(),
            QStringLiteral("ERROR: Event Detector-to-Computer Communication Failure")
                + QLatin1Char('\r') + QStringLiteral("Time-out with") + vb::Str(received)
                + QStringLiteral(" of the required") + vb::Str(n)
                + QStringLiteral(" bytes received."));
        failed = 1;
    } catch (const std::exception &e) {
        modIO::SetErrFromException(e);
        modUtils::ShowError(0, QStringLiteral("modOps.RecvBasic"), QString());
        failed = 1;
    }
}

// Sends an actuation poll or a reset poll to the detector and discards the reply.
void Actuate(int16_t mode, int16_t &port, int16_t n, int16_t &failed)
{
    try {
        VbArray<int32_t> words(0, 128);
        RecvBasic(mode == 1 ? 0xC0 : 0xF9, port, n, words, failed);
    } catch (const std::exception &e) {
        modIO::SetErrFromException(e);
        modUtils::ShowError(0, QStringLiteral("modOps.Actuate"), QString());
        // An error is a failure, whatever the exchange had left in the flag.
        failed = 1;
    }
}

} // namespace modOps
