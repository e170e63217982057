#pragma once

// Durascope's windows loaded as at start-up, in a temporary data root, with every message box,
// file and printer dialog, help topic, sound and started program recorded.

#include "frmDurascopeChSelFile.h"
#include "frmDurascopeData.h"
#include "frmDurascopeFirstCycFailures.h"
#include "frmDurascopeOptions.h"
#include "frmDurascopePickers.h"
#include "frmDurascopeSetup.h"
#include "modDurascope_Main.h"

#include "Services.h"
#include "clock/Clock.h"
#include "common/TempDir.h"
#include "modDurascope.h"
#include "testing/Recorders.h"
#include "ui/frmAbout.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

inline QString fixturePath(const QString &name)
{
    return QStringLiteral(DURASCOPE_FIXTURES "/") + name;
}

// Runs f on the next modal dialog once it is shown.
inline void onModal(std::function<void(QWidget *)> f, int tries = 200)
{
    QTimer::singleShot(0, [f, tries] {
        QWidget *w = QApplication::activeModalWidget();
        if (w && w->isVisible())
            f(w);
        else if (tries > 0)
            onModal(f, tries - 1);
    });
}

class DurascopeUiTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        platform::setClock(&clock);
        services::context().programName = QStringLiteral("Durascope");
        resetState();
        modDurascope::gdSplashSeconds = 0;
        modDurascope::InitFolders();
        QDir().mkpath(root.path("Data"));
    }
    void TearDown() override
    {
        modDurascope::UnloadAllForms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        resetState();
        modDurascope::ReleaseInstance();
        platform::setClock(nullptr);
    }

    // Durascope's state as at program start, its folders and hand-off included.
    static void resetState()
    {
        modDurascope::ResetState();
        modDurascope::gsWorkDir.clear();
        modDurascope::gsLastDataFile.clear();
        modDurascope::giHandOffLastChannel = 0;
        modDurascope::gsPlotTitle.clear();
    }
    // The windows as the start-up loads them.
    void load()
    {
        modDurascope::giMinFailures = 5;
        modDurascope::LoadForms();
        main()->show();
    }
    frmDurascopeData *main() { return modDurascope::forms().data; }
    frmDurascopeSetup *setup() { return modDurascope::forms().setup; }

    struct Entry
    {
        Entry(QString f, QString fi = QStringLiteral("1"), QString la = QStringLiteral("10"),
            QString i = QString(), bool temp = false, bool useIpc = false)
            : dataFile(std::move(f))
            , first(std::move(fi))
            , last(std::move(la))
            , id(std::move(i))
            , tempCycles(temp)
            , ipc(useIpc)
        {
        }
        QString dataFile;
        QString first;
        QString last;
        QString id;
        bool tempCycles;
        bool ipc;
    };
    // Types the entries into the open setup dialog.
    static void fill(frmDurascopeSetup *s, const Entry &e)
    {
        s->txtDataFile->setText(e.dataFile);
        if (!e.id.isEmpty())
            s->MaskEdBoxDataID->setText(e.id);
        (e.ipc ? s->btnIPCOccurrences : s->btnNumOccurrences)->setChecked(true);
        (e.tempCycles ? s->btnTempCycles : s->btnDataCycles)->setChecked(true);
        s->btnFirstLastCh->setChecked(true);
        s->txtFirstCh->setText(e.first);
        s->txtLastCh->setText(e.last);
    }
    // Add Data Set with the entries and OK; a refused entry leaves the dialog open, which then
    // is cancelled.
    void addDataSet(const Entry &e)
    {
        onModal([e](QWidget *w) {
            auto *s = qobject_cast<frmDurascopeSetup *>(w);
            ASSERT_NE(s, nullptr);
            fill(s, e);
            s->CmdBtnOK->click();
            if (s->isVisible())
                s->cmdBtnCancel->click();
        });
        main()->btnAddDataSet->click();
    }
    // The results box lines after its empty first line.
    QStringList resultLines() { return main()->resultsText().split(QStringLiteral("\r\n")).mid(1); }

    platform::VirtualClock clock { 46000.5 };
    TempDir root;
    testing_support::MessageRecorder messages;
    testing_support::DialogRecorder dialogs;
    testing_support::HelpRecorder help;
    testing_support::SoundRecorder sounds;
    testing_support::ProcessRecorder processes;
    testing_support::DebugRecorder debug;
};
