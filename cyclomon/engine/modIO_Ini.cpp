#include "modIO_Ini.h"

#include "EnginePaths.h"
#include "IniValues.h"
#include "VbArray.h"
#include "modMain.h"
#include "modUI_Engine.h"

#include "Services.h"
#include "VbError.h"
#include "modIniFiles.h"
#include "modUtils.h"
#include "vb.h"

#include <exception>

namespace modIO {

namespace {

// The folders to which the test's data files are copied after every data cycle.
VbArray<QString> msRemoteStore(0, 3);

const QString kGeneral = QStringLiteral("General");

// Cyclomon.ini in the data root, found whatever the case of its name.
QString cyclomonIni()
{
    QString root = modMain::gsSettingsDir;
    if (root.endsWith(QLatin1Char('/')))
        root.chop(1);
    return enginepaths::FindFixedName(root, QStringLiteral("Cyclomon.ini"));
}

QString get(const QString &file, const QString &key)
{
    return modIniFiles::GetKeyValue(file, kGeneral, key);
}

void put(const QString &file, const QString &key, const QString &value)
{
    if (!modIniFiles::PutKeyValue(file, kGeneral, key, value))
        vb::Raise(vb::errors::PathFileAccessError);
}

// A Boolean setting; an empty value gives the default.
bool readSwitch(const QString &file, const QString &key, bool byDefault)
{
    const QString v = get(file, key);
    return v.isEmpty() ? byDefault : inivalues::BooleanRule(v);
}

// A date setting, held as text; an empty value gives today's date.
QString readDate(const QString &file, const QString &key)
{
    const QString v = get(file, key);
    return v.isEmpty() ? vb::ShortDate(vb::Date()) : v;
}

// A setting kept as it was when its value is empty.
void readKept(const QString &file, const QString &key, QString &field)
{
    const QString v = get(file, key);
    if (!v.isEmpty())
        field = v;
}

void readKept(const QString &file, const QString &key, int32_t &field)
{
    const QString v = get(file, key);
    if (!v.isEmpty())
        field = inivalues::LongRule(v);
}

QString lastTestKey(int i) { return QStringLiteral("LastTest%1").arg(i); }

QString remoteStoreKey(int i) { return QStringLiteral("Remote Store%1").arg(i + 1); }

// Reports an unexpected error of one of the routines below.
void report(const std::exception &e, const QString &procedure)
{
    vb::SetErrFrom(e);
    modUtils::ShowError(0, procedure, QString());
}

} // namespace

// Loads Cyclomon.ini into the program's settings.
void ReadCyclomonIni()
{
    using namespace modMain;
    try {
        const QString file = cyclomonIni();
        const QString dataDir = get(file, QStringLiteral("DefaultDataDir"));
        gsDefaultDataDir
            = dataDir.isEmpty() || !modUtils::IsDirectory(dataDir) ? gsSystemDataDir : dataDir;
        readKept(file, QStringLiteral("Left"), giMainLeft);
        readKept(file, QStringLiteral("Top"), giMainTop);
        gbTipsStatus = readSwitch(file, QStringLiteral("Tips Status"), true);
        const QString tip = get(file, QStringLiteral("Last Tip"));
        giLastTip = tip.isEmpty() ? int16_t(1) : inivalues::IntegerRule(tip);
        gbBackupStatus = readSwitch(file, QStringLiteral("Backup Status"), true);
        gsBackupDate = readDate(file, QStringLiteral("Backup Date"));
        gbUpdateStatus = readSwitch(file, QStringLiteral("Update Status"), true);
        gsUpdateDate = readDate(file, QStringLiteral("Update Date"));
        gbSoundStatus = readSwitch(file, QStringLiteral("Sound Status"), true);
        // The foundation's sounds follow the program's switch.
        services::context().soundOn = gbSoundStatus;
        gbAdobeStatus = readSwitch(file, QStringLiteral("Adobe Status"), true);
        for (int i = 0; i < int(gsLastTest.size()); ++i)
            readKept(file, lastTestKey(i), gsLastTest[i]);
        for (int i = 0; i <= 3; ++i)
            readKept(file, remoteStoreKey(i), msRemoteStore(i));
        // Keys that only others write: WriteCyclomonIni leaves their lines as they are.
        gsCalibrationDate = get(file, QStringLiteral("Calibration Date"));
        gsUpdateServer = get(file, QStringLiteral("Update Server"));
        gbExtendedCalibration = readSwitch(file, QStringLiteral("Extended Calibration"), false);
    } catch (const std::exception &e) {
        report(e, QStringLiteral("modIO.ReadCyclomonIni"));
    }
}

// Takes the main window's position and writes every setting into Cyclomon.ini.
void WriteCyclomonIni()
{
    using namespace modMain;
    try {
        modUI::OperatorUi().getFormCoordinates(giMainTop, giMainLeft);
        const QString file = cyclomonIni();
        put(file, QStringLiteral("DefaultDataDir"), gsDefaultDataDir);
        put(file, QStringLiteral("Top"), vb::CStr(giMainTop));
        put(file, QStringLiteral("Left"), vb::CStr(giMainLeft));
        put(file, QStringLiteral("Tips Status"), inivalues::BooleanText(gbTipsStatus));
        put(file, QStringLiteral("Last Tip"), vb::CStr(giLastTip));
        put(file, QStringLiteral("Backup Status"), inivalues::BooleanText(gbBackupStatus));
        put(file, QStringLiteral("Backup Date"), gsBackupDate);
        put(file, QStringLiteral("Update Status"), inivalues::BooleanText(gbUpdateStatus));
        put(file, QStringLiteral("Update Date"), gsUpdateDate);
        put(file, QStringLiteral("Sound Status"), inivalues::BooleanText(gbSoundStatus));
        put(file, QStringLiteral("Adobe Status"), inivalues::BooleanText(gbAdobeStatus));
        for (int i = 0; i < int(gsLastTest.size()); ++i)
            put(file, lastTestKey(i), gsLastTest[i]);
        for (int i = 0; i <= 3; ++i)
            put(file, remoteStoreKey(i), msRemoteStore(i));
    } catch (const std::exception &e) {
        report(e, QStringLiteral("modIO.WriteCyclomonIni"));
    }
}

// The remote store of that index, "" when none.
QString GetRemoteStore(int16_t index) { return msRemoteStore(index); }

// Sets the remote store of that index in memory.
void SetRemoteStore(int16_t index, const QString &folder) { msRemoteStore(index) = folder; }

// Reads the linked event detectors of $$USBLink.dat.
void ReadUSBLinkFile()
{
    using namespace modMain;
    try {
        QString root = gsSettingsDir;
        if (root.endsWith(QLatin1Char('/')))
            root.chop(1);
        const QString file = enginepaths::FindFixedName(root, gsUSBLinkFile);
        for (int i = 0; i <= 3; ++i) {
            const QString value = get(file, QStringLiteral("ED%1").arg(i + 1));
            if (value.isEmpty())
                continue;
            // "COM5,256": the port number follows "COM", the channel count the ",".
            const qsizetype comma = value.indexOf(QLatin1Char(','));
            if (comma < 0)
                vb::Raise(5);
            const QString portText = value.left(comma);
            if (portText.size() < 3)
                vb::Raise(5);
            const int16_t port = vb::CInt(vb::Val(portText.mid(3)));
            const int16_t channels = vb::CInt(vb::Val(value.mid(comma + 1)));
            const int16_t total = vb::CInt(double(giLinkedTotalChannels) + channels);
            giLinkedEDPorts[i] = port;
            giLinkedEDChannels[i] = channels;
            giLinkedTotalChannels = total;
            ++giLinkedEDCount;
        }
    } catch (const std::exception &e) {
        report(e, QStringLiteral("modIO.ReadUSBLinkFile"));
    }
}

} // namespace modIO
