#include "modDurascope_Main.h"

#include "frmDurascopeChSelFile.h"
#include "frmDurascopeData.h"
#include "frmDurascopeFirstCycFailures.h"
#include "frmDurascopeOptions.h"
#include "frmDurascopePickers.h"
#include "frmDurascopePlot.h"
#include "frmDurascopeSetup.h"

#include "Services.h"
#include "VbError.h"
#include "folders/SpecialFolders.h"
#include "instance/InstanceLock.h"
#include "modDurascope.h"
#include "modDurascopeIni.h"
#include "modHelp.h"
#include "modProgramLog.h"
#include "modUtils.h"
#include "ui/DebugWindowService.h"
#include "ui/ShutdownRequest.h"
#include "ui/WidgetServices.h"
#include "ui/frmAbout.h"
#include "ui/frmDebug.h"
#include "vb.h"

#include <QApplication>
#include <QFile>

#include <memory>

namespace modDurascope {

double gdSplashSeconds = 3.0;

namespace {

std::unique_ptr<platform::InstanceLock> gInstanceLock;

// Durascope's lines go to the suite's program log in the data root, beside Cyclomon's.
void WriteProgramLog(const QString &message)
{
    modProgramLog::Write(modProgramLog::FolderOf(platform::dataRoot()), message);
}

// True when no other Durascope runs; the lock lies in the data root, so tests with their own
// data roots do not see each other. Otherwise the warning, which names the host and the lock
// file where the file system cannot lock it.
bool TakeInstance()
{
    if (gInstanceLock)
        return true;
    auto lock = std::make_unique<platform::InstanceLock>(
        platform::dataRoot() + QLatin1String("/Durascope.lock"), QStringLiteral("Durascope"));
    const platform::InstanceLock::Result result = lock->take();
    if (result != platform::InstanceLock::Result::Taken) {
        QString text = QStringLiteral("Error: Only one Durascope session allowed!");
        if (result == platform::InstanceLock::Result::NoAnswer)
            text += QStringLiteral("\r\n\r\n") + lock->noAnswer();
        services::MsgBox(text, services::MsgButtons::OK, services::MsgIcon::None,
            QStringLiteral("Multiple Durascope Instance Warning"));
        return false;
    }
    if (!lock->takenOver().isEmpty())
        WriteProgramLog(QStringLiteral("Durascope took over the lock file ") + lock->path()
            + QStringLiteral(": ") + lock->takenOver());
    gInstanceLock = std::move(lock);
    return true;
}

// Ends Durascope through its own quit path, without the question, when the system asks it to.
void EndOnShutdownRequest()
{
    commonui::ShutdownHooks hooks;
    hooks.announce = [](const QString &why) {
        WriteProgramLog(QStringLiteral("Durascope is ending on ") + why);
    };
    hooks.end = [] {
        if (forms().data)
            forms().data->QuitNow();
        else
            QApplication::exit(0);
    };
    commonui::EndOnShutdownRequest(std::move(hooks));
}

// The items of a file as sequential input reads them: an item ends at a comma or at the end of
// a line, leading blanks are skipped, and a quoted item runs to its closing quote.
QStringList InputItems(const QString &text)
{
    QStringList items;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
            ++i;
        if (i >= n)
            break;
        QString item;
        if (text[i] == QLatin1Char('"')) {
            const qsizetype close = text.indexOf(QLatin1Char('"'), i + 1);
            const qsizetype end = close < 0 ? n : close;
            item = text.mid(i + 1, end - i - 1);
            i = close < 0 ? n : close + 1;
            while (i < n && text[i] != QLatin1Char(',') && text[i] != QLatin1Char('\n'))
                ++i;
        } else {
            qsizetype end = i;
            while (end < n && text[end] != QLatin1Char(',') && text[end] != QLatin1Char('\n'))
                ++end;
            item = text.mid(i, end - i);
            if (item.endsWith(QLatin1Char('\r')))
                item.chop(1);
            while (item.endsWith(QLatin1Char(' ')))
                item.chop(1);
            i = end;
        }
        items.append(item);
        if (i < n) {
            // A comma followed directly by a line end closes the line as well.
            if (text[i] == QLatin1Char(',') && i + 2 < n
                && text.mid(i + 1, 2) == QLatin1String("\r\n"))
                i += 2;
            ++i;
        }
    }
    return items;
}

} // namespace

tForms &forms()
{
    static tForms f;
    return f;
}

void ReleaseInstance() { gInstanceLock.reset(); }

void InitFolders()
{
    // The program folder keeps its case: a lower-cased path names no folder on this system.
    gsAppPath = platform::programFolder();
    gsIniDir = platform::dataRoot() + QLatin1Char('/');
    gsDataDir = gsIniDir + QLatin1String("Data/");
    gsHelpFile = gsAppPath + QLatin1String("/Cyclomon.chm");
    // The debug window proposes its file in the working folder of the moment.
    services::context().testDir = [] { return gsWorkDir; };
}

void CheckForSetupFile(int16_t &iNoFile)
{
    // Cyclomon writes the hand-off into the data root, as the program folder is not writable.
    const QString sFile = platform::dataRoot() + QLatin1String("/ZeqTemp.ini");
    try {
        if (!modUtils::FileExists(sFile)) {
            iNoFile = 1;
            return;
        }
        QFile f(sFile);
        if (!f.open(QIODevice::ReadOnly))
            vb::Raise(vb::errors::PermissionDenied);
        const QStringList items = InputItems(QString::fromUtf8(f.readAll()));
        f.close();
        if (items.isEmpty())
            vb::Raise(vb::errors::InputPastEndOfFile);
        const QString sHistory = items[0];
        if (!sHistory.isEmpty() && modUtils::FileExists(sHistory)) {
            gsLastDataFile = sHistory;
            QString sFolder, sName, sBase, sExt;
            modUtils::GetPathAndFilename(sHistory, sFolder, sName, sBase, sExt);
            gsWorkDir = sFolder;
            if (items.size() < 2)
                vb::Raise(vb::errors::InputPastEndOfFile);
            giHandOffLastChannel = vb::CInt(vb::Val(items[1]));
        }
        if (!QFile::remove(sFile))
            vb::Raise(vb::errors::PermissionDenied);
    } catch (const std::exception &e) {
        vb::SetErrFrom(e);
        modUtils::ShowError(0, QStringLiteral("modDurascope.CheckForSetupFile"), QString());
        gsWorkDir.clear();
        gsLastDataFile.clear();
        giHandOffLastChannel = 0;
    }
}

void ReadCyclomonIni()
{
    gsWorkDir = gsDataDir;
    // The working folder is used without its trailing separator, as a hand-off folder is.
    while (gsWorkDir.endsWith(QLatin1Char('/')))
        gsWorkDir.chop(1);
}

void LoadForms()
{
    auto &f = forms();
    if (!f.data)
        f.data = new frmDurascopeData();
    if (!f.setup)
        f.setup = new frmDurascopeSetup(f.data);
    PlotForm();
    if (!f.edit)
        f.edit = new frmDurascopeEdit(f.data);
    if (!f.firstCyc)
        f.firstCyc = new frmDurascopeFirstCycFailures(f.data);
    if (!f.chSel)
        f.chSel = new frmDurascopeChSelFile(f.setup);
}

frmDurascopePlot *PlotForm()
{
    auto &f = forms();
    if (!f.plot)
        f.plot = new frmDurascopePlot(f.data);
    return static_cast<frmDurascopePlot *>(f.plot.data());
}

frmDurascopeSelectDataSet *SelectDataSetForm()
{
    auto &f = forms();
    if (!f.selectDataSet)
        f.selectDataSet = new frmDurascopeSelectDataSet(f.data);
    return f.selectDataSet;
}

frmDurascopeOptions *OptionsForm()
{
    auto &f = forms();
    if (!f.options)
        f.options = new frmDurascopeOptions(f.data);
    return f.options;
}

void ShowSplash()
{
    auto &f = forms();
    if (!f.about)
        f.about = new frmAbout();
    f.about->setTitle(QStringLiteral("Durascope"));
    f.about->show();
    modUtils::StopWatch(true);
    QApplication::processEvents();
    f.about->repaint();
    LoadForms();
    const float elapsed = modUtils::StopWatch(false);
    if (elapsed < gdSplashSeconds)
        modUtils::Pause(float(gdSplashSeconds - elapsed));
    if (f.about)
        f.about->hide();
}

void UnloadAllForms()
{
    auto &f = forms();
    // Children go with their owners; the main window owns the dialogs and the plot.
    const QList<QWidget *> windows { f.chSel.data(), f.plot.data(), f.setup.data(), f.edit.data(),
        f.firstCyc.data(), f.selectDataSet.data(), f.options.data(), f.about.data() };
    for (QWidget *w : windows) {
        if (w) {
            w->hide();
            w->deleteLater();
        }
    }
    if (f.data) {
        SetDurascopeUi(nullptr);
        f.data->hide();
        f.data->deleteLater();
    }
    modHelp::CloseHelp();
    if (auto *debug = commonui::debugWindow()) {
        if (frmDebug *w = debug->window(); w && !w->isVisible())
            w->deleteLater();
    }
}

void ShowHelp(int16_t iTopic)
{
    giHelpContext = iTopic;
    modHelp::ShowHelpTopic(gsHelpFile, iTopic);
}

bool Main()
{
    try {
        EndOnShutdownRequest();
        if (!TakeInstance())
            return false;
        giCurrentDataSet = 0;
        InitFolders();
        int16_t iNoFile = 0;
        CheckForSetupFile(iNoFile);
        if (iNoFile != 0)
            ReadCyclomonIni();
        modDurascopeIni::ReadDurascopeIni();
        ShowSplash();
        forms().data->show();
        giMinFailures = 5;
        return true;
    } catch (const std::exception &e) {
        vb::SetErrFrom(e);
        modUtils::ShowError(0, QStringLiteral("modDurascope.Main"), QString());
        return false;
    }
}

} // namespace modDurascope
