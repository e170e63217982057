#pragma once

#include "VbArray.h"

#include <cstdint>

namespace modOps {

// One exchange with the event detector on instance 2: sends the command byte and hands the
// n reply bytes back as 16-bit words in words(1 .. n/2), the first byte of each pair the low
// byte. Re-synchronises after a time-out; failed is 1 when the detector could not be reached.
void RecvBasic(int16_t command, int16_t port, int16_t n, VbArray<int32_t> &words, int16_t &failed);

// Mode 1 sends one actuation poll (0xC0), any other mode a plain poll (0xF9) that serves as
// the detector's reset; the reply is discarded.
void Actuate(int16_t mode, int16_t &port, int16_t n, int16_t &failed);

} // namespace modOps
