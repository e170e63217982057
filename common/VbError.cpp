#include "VbError.h"

#include "serial/SerialError.h"

namespace vb {

namespace {
ErrorRecord g_err;
}

const ErrorRecord &Err()
{
    return g_err;
}

void SetErr(const ErrorRecord &record)
{
    g_err = record;
}

void SetErr(int32_t number, const QString &description)
{
    g_err = ErrorRecord { number, description };
}

void ClearErr()
{
    g_err = ErrorRecord {};
}

void SetErrFrom(const std::exception &e)
{
    if (auto *vbe = dynamic_cast<const VbError *>(&e))
        g_err = vbe->record();
    else if (auto *serial = dynamic_cast<const platform::SerialError *>(&e))
        g_err = ErrorRecord { serial->number(), serial->description() }; // the serial control's own
    else
        g_err = ErrorRecord { errors::Internal, QString::fromUtf8(e.what()) };
}

QString ErrorDescription(int32_t number)
{
    switch (number) {
    case errors::InvalidProcedureCall: return QStringLiteral("Invalid procedure call or argument");
    case errors::Overflow: return QStringLiteral("Overflow");
    case 7: return QStringLiteral("Out of memory");
    case errors::SubscriptOutOfRange: return QStringLiteral("Subscript out of range");
    case 11: return QStringLiteral("Division by zero");
    case errors::TypeMismatch: return QStringLiteral("Type mismatch");
    case errors::BadFileNameOrNumber: return QStringLiteral("Bad file name or number");
    case errors::FileNotFound: return QStringLiteral("File not found");
    case errors::BadFileMode: return QStringLiteral("Bad file mode");
    case errors::FileAlreadyOpen: return QStringLiteral("File already open");
    case errors::DeviceIOError: return QStringLiteral("Device I/O error");
    case 58: return QStringLiteral("File already exists");
    case errors::DiskFull: return QStringLiteral("Disk full");
    case errors::InputPastEndOfFile: return QStringLiteral("Input past end of file");
    case errors::PermissionDenied: return QStringLiteral("Permission denied");
    case errors::PathFileAccessError: return QStringLiteral("Path/File access error");
    case errors::PathNotFound: return QStringLiteral("Path not found");
    case errors::ObjectNotSet: return QStringLiteral("Object variable or With block variable not set");
    case errors::CancelError: return QStringLiteral("Cancel was selected.");
    case errors::FileTooLarge: return QStringLiteral("File too large");
    default: return QString();
    }
}

void Raise(int32_t number, const QString &description)
{
    throw VbError(number, description.isEmpty() ? ErrorDescription(number) : description);
}

} // namespace vb
