#pragma once

#include <QString>

#include <cstdint>
#include <exception>

// An unexpected error: a number and a description, as the original platform reported them.
struct ErrorRecord
{
    int32_t number = 0;
    QString description;
};

// Thrown inside a module and caught by the routine's own handler; never crosses a module.
class VbError : public std::exception
{
public:
    VbError(int32_t number, QString description)
        : m_record { number, std::move(description) }, m_what(m_record.description.toStdString())
    {
    }
    const ErrorRecord &record() const { return m_record; }
    int32_t number() const { return m_record.number; }
    const QString &description() const { return m_record.description; }
    const char *what() const noexcept override { return m_what.c_str(); }

private:
    ErrorRecord m_record;
    std::string m_what;
};

namespace vb {

// The error being handled, read by the error reporter (the original's Err object).
const ErrorRecord &Err();
void SetErr(const ErrorRecord &record);
void SetErr(int32_t number, const QString &description);
void ClearErr();
// Takes the error of a caught exception as the error being handled.
void SetErrFrom(const std::exception &e);

// Numbers and descriptions of the original platform that the suite uses.
namespace errors {
constexpr int32_t InvalidProcedureCall = 5;
constexpr int32_t Overflow = 6;
constexpr int32_t SubscriptOutOfRange = 9;
constexpr int32_t TypeMismatch = 13;
constexpr int32_t BadFileNameOrNumber = 52;
constexpr int32_t FileNotFound = 53;
constexpr int32_t BadFileMode = 54;
constexpr int32_t FileAlreadyOpen = 55;
constexpr int32_t DeviceIOError = 57;
constexpr int32_t DiskFull = 61;
constexpr int32_t InputPastEndOfFile = 62;
constexpr int32_t PermissionDenied = 70;
constexpr int32_t PathFileAccessError = 75;
constexpr int32_t PathNotFound = 76;
constexpr int32_t ObjectNotSet = 91;
constexpr int32_t CancelError = 32755;
// Our own numbers start above 30000.
constexpr int32_t Internal = 30001;
// A file far larger than any the program writes or expects: a reader refuses it.
constexpr int32_t FileTooLarge = 30002;
} // namespace errors

// The original's description of one of its error numbers ("" for numbers of our own).
QString ErrorDescription(int32_t number);
// Throws the original's error of that number with its description.
[[noreturn]] void Raise(int32_t number, const QString &description = QString());

} // namespace vb
