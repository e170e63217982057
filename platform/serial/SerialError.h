#pragma once

#include <QString>

#include <cstdint>
#include <exception>
#include <string>

namespace platform {

// The serial control's error numbers, as the original control raised them.
namespace comm {
constexpr int32_t InvalidPropertyValue = 380;
constexpr int32_t PortOpen = 8000; // operation not valid while the port is open
constexpr int32_t PortInvalid = 8002; // no such port, or one we may not open
constexpr int32_t PortAlreadyOpen = 8005; // in use by this instance or by another program
constexpr int32_t NoOpen = 8012; // closing a port that is not open
constexpr int32_t SetCommStateFailed = 8015;
constexpr int32_t PortNotOpen = 8018; // an operation that needs an open port
constexpr int32_t ReadError = 8021; // the device failed while reading or writing
} // namespace comm

// The control's own description of one of its error numbers.
QString serialErrorDescription(int32_t number);

// An error raised by the serial control; the engine's handlers catch it by number.
class SerialError : public std::exception
{
public:
    explicit SerialError(int32_t number, QString description = QString())
        : m_number(number)
        , m_description(
              description.isEmpty() ? serialErrorDescription(number) : std::move(description))
        , m_what(m_description.toStdString())
    {
    }
    int32_t number() const { return m_number; }
    const QString &description() const { return m_description; }
    const char *what() const noexcept override { return m_what.c_str(); }

private:
    int32_t m_number;
    QString m_description;
    std::string m_what;
};

} // namespace platform
