#include "modDurascopeIni.h"

#include "modDurascope.h"

#include "Services.h"
#include "modIniFiles.h"
#include "modUtils.h"
#include "vb.h"

namespace modDurascopeIni {

using namespace modDurascope;

namespace {

const QString kSection = QStringLiteral("General");

QString iniFile()
{
    return gsIniDir + QLatin1String("Durascope.ini");
}

// A whole-number option: the number the value begins with, halves to even; 0 when empty.
int16_t readOption(const QString &key)
{
    const QString value = modIniFiles::GetKeyValue(iniFile(), kSection, key);
    return value.isEmpty() ? int16_t(0) : vb::CInt(vb::Val(value));
}

// "True", "False" or a number; empty reads as True; any other text is a type mismatch.
bool readSwitch(const QString &key)
{
    const QString value = modIniFiles::GetKeyValue(iniFile(), kSection, key).trimmed();
    if (value.isEmpty())
        return true;
    if (value.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (value.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    bool number = false;
    const double v = value.toDouble(&number);
    if (!number)
        vb::Raise(vb::errors::TypeMismatch);
    return v != 0.0;
}

void write(const QString &key, const QString &value)
{
    if (!modIniFiles::PutKeyValue(iniFile(), kSection, key, value))
        vb::Raise(vb::errors::PathFileAccessError);
}

} // namespace

void ReadDurascopeIni()
{
    try {
        giOptions[0] = readOption(QStringLiteral("N50/N63 Parameter"));
        giOptions[1] = readOption(QStringLiteral("Failure Fraction"));
        giOptions[2] = readOption(QStringLiteral("Confidence Level"));
        gbSoundOn = readSwitch(QStringLiteral("Sound Status"));
    } catch (const std::exception &e) {
        vb::SetErrFrom(e);
        modUtils::ShowError(0, QStringLiteral("modIO.ReadDurascopeIni"), QString());
    }
    // The foundation's sounds follow Durascope's switch.
    services::context().soundOn = gbSoundOn;
}

void WriteDurascopeIni()
{
    try {
        write(QStringLiteral("N50/N63 Parameter"), QString::number(giOptions[0]));
        write(QStringLiteral("Failure Fraction"), QString::number(giOptions[1]));
        write(QStringLiteral("Confidence Level"), QString::number(giOptions[2]));
        write(QStringLiteral("Sound Status"), QLatin1String(gbSoundOn ? "True" : "False"));
    } catch (const std::exception &e) {
        vb::SetErrFrom(e);
        modUtils::ShowError(0, QStringLiteral("modIO.WriteDurascopeIni"), QString());
    }
}

} // namespace modDurascopeIni
