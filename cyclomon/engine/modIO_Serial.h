#pragma once

#include "serial/MSComm.h"

#include <QByteArray>
#include <QVariant>

#include <cstdint>
#include <exception>

namespace modIO {

// Probes one port: opens the serial instance (1 text, 2 bytes) on it, sends the command, waits
// 2.0 s while the program's other events run and hands back what came. Answered is True when
// anything came, except that on instance 2 fewer bytes than expected is no answer. The port
// stays open.
void ReadCom(int16_t port, const QByteArray &command, QVariant &reply, bool &answered,
    int16_t index, int16_t expected, int32_t baud = 0);

// Closes a serial instance; closing one that is not open is no error.
void CloseComPort(int16_t &index);

// Waits, without yielding, until the instance's input buffer holds count bytes or the limit
// (on the seconds-since-midnight clock, across midnight) has passed; blocks on the port, never
// spins. True when the bytes are there; received (when given) holds the last count below it.
bool AwaitInput(platform::MSComm &com, int32_t count, double seconds, int32_t *received = nullptr);

// Takes a caught exception (a serial control error among them) as the error being handled.
void SetErrFromException(const std::exception &e);

} // namespace modIO
