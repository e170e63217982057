#include "modIO_Setup.h"

#include "IniValues.h"
#include "modMain.h"
#include "modOps.h"

#include "VbError.h"
#include "modIniFiles.h"
#include "modUtils.h"
#include "vb.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cstdint>
#include <exception>

namespace modIO {

namespace {

// The keys of a setup file, in the direction of the call: a read takes each value into its field
// (an empty value leaves it as it was), a write puts the field's text. The file is read once, and
// a write reaches it in one replace at commit(), so a killed program leaves the old file or the
// new one. A value the rules refuse, or a file that cannot be read or written, raises an error
// for the handler.
class SetupKeys
{
public:
    SetupKeys(QString file, bool read)
        : m_file(std::move(file))
        , m_read(read)
    {
        if (!m_ini.load(m_file))
            vb::Raise(vb::errors::PathFileAccessError);
    }

    bool reading() const { return m_read; }

    QString get(const char *section, const char *key) const
    {
        return m_ini.value(QLatin1String(section), QLatin1String(key));
    }
    void put(const char *section, const char *key, const QString &value)
    {
        if (!m_ini.setValue(QLatin1String(section), QLatin1String(key), value))
            vb::Raise(vb::errors::InvalidProcedureCall);
    }
    // Writes the changed file.
    void commit() const
    {
        if (!m_read && !m_ini.save(m_file))
            vb::Raise(vb::errors::PathFileAccessError);
    }

    void integer(const char *section, const char *key, int16_t &field)
    {
        exchange(section, key, field, inivalues::IntegerRule, [](int16_t f) { return vb::CStr(f); });
    }
    // A 32-bit field kept within the 16-bit range of the integer rule.
    void integer(const char *section, const char *key, int32_t &field)
    {
        exchange(section, key, field, inivalues::IntegerRule, [](int32_t f) { return vb::CStr(f); });
    }
    void boolean(const char *section, const char *key, bool &field)
    {
        exchange(section, key, field, inivalues::BooleanRule, inivalues::BooleanText);
    }
    void text(const char *section, const char *key, QString &field)
    {
        auto same = [](const QString &v) { return v; };
        exchange(section, key, field, same, same);
    }
    void single(const char *section, const char *key, float &field)
    {
        exchange(
            section, key, field, [](const QString &v) { return vb::CSng(vb::Val(v)); },
            vb::CStrSingle);
    }
    // A data-cycle count: stored as a whole number, read as a single-precision value rounded.
    void cycles(const char *section, const char *key, int32_t &field)
    {
        exchange(
            section, key, field,
            [](const QString &v) { return vb::CLng(vb::CSng(vb::Val(v))); },
            [](int32_t f) { return vb::CStr(f); });
    }
    void dateTime(const char *section, const char *key, double &field)
    {
        exchange(
            section, key, field, [](const QString &v) { return vb::CDate(v); }, vb::DateTimeText);
    }

private:
    // Reads a key into the field (a missing or empty value leaves it as it is), or writes the
    // field's text into the key.
    template <typename Field, typename Read, typename Write>
    void exchange(const char *section, const char *key, Field &field, Read read, Write write)
    {
        if (m_read) {
            const QString v = get(section, key);
            if (!v.isEmpty())
                field = read(v);
        } else {
            put(section, key, write(field));
        }
    }

    QString m_file;
    bool m_read;
    modIniFiles::IniDocument m_ini;
};

// The three setup sections, in the order a created file receives them.
void setupSections(SetupKeys &keys, bool isTemplate)
{
    tSetup &s = modMain::gTestSetup;
    keys.integer("General", "CyclePeriod", s.CyclePeriod);
    keys.integer("General", "PollPeriod", s.PollPeriod);
    keys.integer("General", "NumChannels", s.NumChannels);
    keys.integer("General", "EventDetComPort", s.EventDetComPort);
    keys.boolean("General", "DemoMode", s.DemoMode);
    keys.text("General", "WireMapPath", s.WireMapPath);
    keys.integer("General", "CycleFileInterval", s.CycleFileInterval);
    keys.boolean("General", "DigitalFilterEnabled", s.DigitalFilterEnabled);
    if (keys.reading()) {
        // The file holds the criterion counted from 0.
        const QString v = keys.get("General", "IPCType");
        if (!v.isEmpty())
            s.IPCType = vb::CInt(double(inivalues::IntegerRule(v)) + 1.0);
        const QString locked = keys.get("General", "NotEditable");
        s.NotEditable = !isTemplate && !locked.isEmpty() && inivalues::BooleanRule(locked);
    } else {
        keys.put("General", "IPCType", vb::CStr(int16_t(s.IPCType - 1)));
        // A template is never locked, and saving one unlocks the setup in memory too.
        if (isTemplate)
            s.NotEditable = false;
        keys.put("General", "NotEditable", inivalues::BooleanText(s.NotEditable));
    }

    if (keys.reading()) {
        // Older files hold the temperature module switch as a Boolean.
        QString mode = keys.get("TempModule", "UseTempMod");
        if (mode.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            mode = QStringLiteral("0");
        else if (mode.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            mode = QStringLiteral("1");
        if (!mode.isEmpty())
            s.UseTempMod = inivalues::IntegerRule(mode);
    } else {
        keys.integer("TempModule", "UseTempMod", s.UseTempMod);
    }
    keys.integer("TempModule", "TempModComPort", s.TempModComPort);
    keys.integer("TempModule", "HotTemp", s.HotTemp);
    keys.integer("TempModule", "ColdTemp", s.ColdTemp);
    keys.boolean("TempModule", "SingleEvPerCyc", s.SingleEvPerCyc);
    keys.boolean("TempModule", "UseTerminateTest", s.UseTerminateTest);
    keys.integer("TempModule", "TerminateEvents", s.TerminateEvents);
    keys.integer("TempModule", "TerminateChannels", s.TerminateChannels);

    keys.boolean("ShockTest", "ShockTestEnabled", s.ShockTestEnabled);
    keys.integer("ShockTest", "ShockComPort", s.ShockComPort);
    keys.integer("ShockTest", "NumberDrops", s.NumberDrops);
    keys.integer("ShockTest", "RecordLength", s.RecordLength);
}

// The [Cycle Info] section.
void cycleInfoSection(SetupKeys &keys)
{
    tCycleInfo &c = modMain::gCycleInfo;
    keys.cycles("Cycle Info", "ElapsedDataCycles", c.ElapsedDataCycles);
    keys.single("Cycle Info", "ElapsedHours", c.ElapsedHours);
    // Older files kept the data-cycle count under another key.
    if (keys.reading() && c.ElapsedHours != 0.0f && c.ElapsedDataCycles == 0)
        keys.cycles("Cycle Info", "ElapsedCycles", c.ElapsedDataCycles);
    keys.single("Cycle Info", "ElapsedTempCycles", c.ElapsedTempCycles);
    if (keys.reading()) {
        const QString v = keys.get("Cycle Info", "ElapsedMechCycles");
        if (!v.isEmpty())
            c.ElapsedMechCycles = vb::CSng(vb::CLng(vb::Val(v)));
    } else {
        keys.single("Cycle Info", "ElapsedMechCycles", c.ElapsedMechCycles);
    }
    keys.dateTime("Cycle Info", "StartDate", c.StartDate);
    keys.dateTime("Cycle Info", "StartTime", c.StartTime);
    keys.dateTime("Cycle Info", "LastTestingDate", c.LastTestingDate);
    keys.dateTime("Cycle Info", "LastTestingTime", c.LastTestingTime);
    keys.single("Cycle Info", "IdleHourCount", c.IdleHourCount);
}

} // namespace

// The file's length in bytes; a file of length 0 is deleted.
void GetFileLength(const QString &path, int32_t &length)
{
    length = 0;
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return;
    // Setup and tally files are small; a length past 32 bits is reported as the largest.
    length = int32_t(std::min<qint64>(info.size(), INT32_MAX));
    if (length == 0) {
        int16_t failed = 0;
        modUtils::DeleteFile(path, failed);
    }
}

// Reads or writes the loaded test's setup file or a template.
bool okReadWriteSetupFile(bool read, bool wholeFile, const QString &templateName)
{
    using modMain::gsSetupFile;
    const bool isTemplate = !templateName.isEmpty();
    try {
        if (!read && !isTemplate && !modUtils::IsDirectory(modMain::gsTestDir)) {
            if (!QDir().mkdir(modMain::gsTestDir))
                vb::Raise(vb::errors::PathNotFound);
        }
        if (read && !isTemplate) {
            if (!modOps::SetDataFileNames(gsSetupFile))
                return false;
            int32_t length = 0;
            GetFileLength(gsSetupFile, length);
            if (length < 2) {
                modUtils::ShowError(1, QString(),
                    QStringLiteral("The following setup file could not be found:")
                        + QLatin1Char('\r') + gsSetupFile);
                return false;
            }
        }

        const QString file = isTemplate ? TemplateFile(templateName) : gsSetupFile;
        SetupKeys keys(file, read);
        if (read || wholeFile)
            setupSections(keys, isTemplate);
        if (!isTemplate)
            cycleInfoSection(keys);
        keys.commit();
        return true;
    } catch (const std::exception &e) {
        vb::SetErrFrom(e);
        modUtils::ShowError(0,
            vb::Err().description + (read ? QStringLiteral(" Reading") : QStringLiteral(" Writing"))
                + QStringLiteral(" in modIO.okReadWriteSetupFile, bRead=")
                + inivalues::BooleanText(read),
            QString());
        return false;
    }
}

QString TemplateFile(const QString &templateName)
{
    return modMain::gsSystemDataDir + QStringLiteral("SetupDef/") + templateName
        + QStringLiteral(".setupdef");
}

// Writes the port that the instrument search found into the loaded test's setup file.
void WriteComPortsToSetupFile(bool detector)
{
    // A new test has no setup file until its setup is accepted; a file holding only a port
    // would then be taken for the test's setup.
    if (modMain::gsSetupFile.isEmpty() || !modUtils::IsFile(modMain::gsSetupFile))
        return;
    const tSetup &s = modMain::gTestSetup;
    if (detector)
        modIniFiles::PutKeyValue(modMain::gsSetupFile, QStringLiteral("General"),
            QStringLiteral("EventDetComPort"), vb::CStr(s.EventDetComPort));
    else
        modIniFiles::PutKeyValue(modMain::gsSetupFile, QStringLiteral("TempModule"),
            QStringLiteral("TempModComPort"), vb::CStr(s.TempModComPort));
}

} // namespace modIO
