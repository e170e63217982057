#include "SetupRules.h"

#include "modMain.h"
#include "modTest.h"

#include "Services.h"
#include "modUtils.h"

#include <QDir>
#include <QFileInfo>

namespace setuprules {

namespace {

// The characters a test or template name may not hold, in the order a character is tested.
const QString kForbidden = QStringLiteral("!@#$%^&*()+|~;:<>,.\"{}[]?/");
const QString kNoPort = QStringLiteral("--");
const QString kCrLf = QStringLiteral("\r\n");

void refuse(const QString &text, services::MsgIcon icon, bool floop)
{
    if (floop)
        modUtils::PlayFloop();
    services::MsgBox(text, services::MsgButtons::OK, icon);
}

bool recommend(const QString &text)
{
    return services::MsgBox(text, services::MsgButtons::YesNo, services::MsgIcon::None,
               QStringLiteral("Parameter Recommendation"))
        == services::MsgResult::Yes;
}

} // namespace

// The widgets each peripheral mode enables.
TempModuleEnabling EnablingFor(int16_t mode, bool notEditable)
{
    TempModuleEnabling e;
    e.editable = !notEditable;
    e.temperature = mode == 1 && e.editable;
    e.mechanical = mode == 2 && e.editable;
    e.actuator = mode == 3 && e.editable;
    e.peripheral = mode >= 1 && mode <= 3 && e.editable;
    return e;
}

int OptionIndexOfIPCType(int16_t ipcType)
{
    return ipcType == 1 || ipcType == 2 ? ipcType - 1 : -1;
}

int OptionIndexOfTempMod(int16_t useTempMod)
{
    return useTempMod >= 1 && useTempMod <= 3 ? useTempMod - 1 : -1;
}

// A setup file edited by hand, or written by another program, can hold a number the dialog has
// no option for; the dialog says which default it shows instead.
QString UnknownOptionMessage(const QString &key, int16_t value, const QString &shown)
{
    return QStringLiteral("The setup file holds ") + key + QStringLiteral(" = ")
        + QString::number(value) + QStringLiteral(", which is not a choice of this dialog.")
        + QLatin1Char('\r') + QStringLiteral("\"") + shown
        + QStringLiteral("\" is shown instead; check it before accepting the setup.");
}

// Steps 3 to 11 of the setup check.
SetupCheck CheckEnteredSetup(const SetupFields &fields)
{
    using services::MsgIcon;
    tSetup &setup = modMain::gTestSetup;
    const tSetup &defaults = modMain::gDefaultSetup;
    SetupCheck result;

    if (modUtils::IsBlank(fields.cyclePeriodText)) {
        refuse(QStringLiteral("Error: You must specify a Cycle Period before proceeding!"),
            MsgIcon::Exclamation, true);
        return result;
    }
    if (modUtils::IsBlank(fields.pollPeriodText)) {
        refuse(QStringLiteral("Error: You must specify a Poll Period before proceeding!"),
            MsgIcon::Exclamation, true);
        return result;
    }

    QString missing;
    if (fields.edPortText == kNoPort && !fields.usbLinkMode)
        missing = QStringLiteral("Error: Specify an Event Detector COM port before proceeding!");
    if (fields.tempPortText == kNoPort && fields.tempModuleChecked)
        missing += kCrLf + QStringLiteral("Error: Specify a Temp. Module COM port before proceeding!");
    if (!missing.isEmpty()) {
        refuse(missing, MsgIcon::Critical, true);
        return result;
    }
    if (!fields.usbLinkMode && !fields.edPortVerified) {
        refuse(QStringLiteral("Error: Verify the Event Detector COM ports before proceeding!"),
            MsgIcon::Critical, false);
        return result;
    }
    if (fields.tempModuleChecked && !fields.tempPortVerified) {
        refuse(QStringLiteral("Error: Verify the Temperature Module COM ports before proceeding!"),
            MsgIcon::Critical, false);
        return result;
    }

    if (setup.PollPeriod < 3 || setup.PollPeriod > 30) {
        if (recommend(QStringLiteral("A Poll Period ranging from 3 and 30 seconds is recommended.")
                + kCrLf + QStringLiteral("Do you want to accept this recommendation?"))) {
            setup.PollPeriod = setup.PollPeriod < 3 ? int16_t(3) : int16_t(30);
            setup.CyclePeriod = defaults.CyclePeriod;
            result.writePeriods = true;
            result.cyclePeriod = setup.CyclePeriod;
            result.pollPeriod = setup.PollPeriod;
            return result;
        }
    }
    if (setup.CyclePeriod < 60 || setup.CyclePeriod > 600) {
        if (recommend(
                QStringLiteral("A Data Cycle Period between 1 and 10 minutes (60-600 seconds)")
                + kCrLf
                + QStringLiteral("is recommended. Do you want to accept this recommendation?"))) {
            setup.CyclePeriod = setup.CyclePeriod < 60 ? int16_t(60) : defaults.CyclePeriod;
            setup.PollPeriod = static_cast<int16_t>(2 * defaults.PollPeriod);
            result.writePeriods = true;
            result.cyclePeriod = setup.CyclePeriod;
            result.pollPeriod = setup.PollPeriod;
            return result;
        }
    }
    if (setup.ShockTestEnabled) {
        setup.CyclePeriod = setup.RecordLength;
        setup.PollPeriod = 2;
        result.writePeriods = true;
        result.cyclePeriod = setup.CyclePeriod;
        result.pollPeriod = setup.PollPeriod;
    }
    result.passed = modTest::CheckConfig();
    return result;
}

QChar FirstForbiddenCharacter(const QString &name)
{
    for (const QChar c : name)
        if (kForbidden.contains(c))
            return c;
    return QChar();
}

namespace {

QString forbiddenCharacterError(const QString &what, QChar c)
{
    return QStringLiteral("Error: The ") + what + QStringLiteral(" name cannot contain the ") + c
        + QStringLiteral(" character.");
}

} // namespace

// The new-test and save-as dialogs refuse a test name before anything is created or copied.
QString TestNameError(const QString &name)
{
    if (name.isEmpty())
        return QStringLiteral("Error: The new test setup file name cannot be blank.");
    if (const QChar c = FirstForbiddenCharacter(name); !c.isNull())
        return forbiddenCharacterError(QStringLiteral("test"), c);
    // The name becomes a folder and file name: what the test folder's maker refuses as well.
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control)
            return QStringLiteral("Error: The test name cannot contain a control character.");
        if (c == QLatin1Char('\\'))
            return forbiddenCharacterError(QStringLiteral("test"), c);
    }
    return QString();
}

QString TemplateNameError(const QString &name)
{
    const QChar c = FirstForbiddenCharacter(name);
    return c.isNull() ? QString() : forbiddenCharacterError(QStringLiteral("template"), c);
}

// A name typed into the wiremap choice must not reach a file outside the test folder. Its
// extension is not looked at: a file that holds no wiremap is reported by the wiremap reader.
bool IsWireMapChoice(const QString &name, const QString &testDir)
{
    if (name == QStringView(kNoWireMap))
        return true;
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))
        || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    const QFileInfo info(testDir + QLatin1Char('/') + name);
    return info.isFile() && !info.isSymLink();
}

} // namespace setuprules
