#pragma once

#include <QString>

#include <cstdint>

// The temperature/actuator module and its digital-input counter on serial instance 1: "$1" and
// a two-letter command and CR; replies carry one leading character, "*", then the data. Every
// wait is a non-yielding wait on the port, honouring the clock's wrap at midnight.
namespace modIO {

// Reads the temperature, clamped to -1000 .. 1000; a reading of exactly +-1000 (a broken
// thermocouple) is logged and read again, six readings in all. Only ever sets failed (1 on a
// time-out, temperature and text then unchanged).
void ReadTempMod(float &temperature, QString &temperatureText, int16_t &failed);
// Clears the counter ("$1WE", then "$1CE"); only ever sets failed. Nothing in demo mode.
void ResetDigitalInputCount(int16_t &failed);
// Reads the counter; failed is cleared first, 1 on a time-out or a count above 9999999.
void ReadDigitalInputCount(float &count, int16_t &failed);
// Switches the digital output that drives the actuator: True "00", False "FF". Reports
// nothing; a serial error (the port not open) reaches the caller.
void SetTempModDigitalOutput(bool &outputState, int16_t &unused);

} // namespace modIO
