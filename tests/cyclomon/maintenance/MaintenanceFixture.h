#pragma once

// What every maintenance test starts from: a data root and a program folder of its own, the
// virtual clock on 03/09/2024, the running version 2.1.6, recorders for every service, and the
// settings as a first start reads them.

#include "modMain.h"

#include "Services.h"
#include "clock/Clock.h"
#include "common/TempDir.h"
#include "testing/FakeOperatorUi.h"
#include "testing/Recorders.h"
#include "vb.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>
#include <functional>

// Answers each modal window as it comes, in order, and keeps their names.
class ModalDriver : public QObject
{
public:
    using Action = std::function<void(QWidget *)>;
    ModalDriver()
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { poll(); });
        m_timer.start();
    }
    // The action for the next modal window that appears; without one it is closed (Escape).
    void then(Action action) { m_actions.push_back(std::move(action)); }
    const QStringList &seen() const { return m_seen; }

private:
    void poll()
    {
        QWidget *w = QApplication::activeModalWidget();
        if (!w)
            return;
        // A window at the address of one that is gone is a new window.
        for (const QPointer<QWidget> &seen : m_handled)
            if (seen == w)
                return;
        m_handled << QPointer<QWidget>(w);
        m_seen << w->objectName();
        Action action;
        if (!m_actions.empty()) {
            action = std::move(m_actions.front());
            m_actions.pop_front();
        }
        // Queued, so that a window the action opens in turn is seen by the next poll.
        QPointer<QWidget> target(w);
        QTimer::singleShot(0, this, [target, action] {
            if (!target)
                return;
            if (action)
                action(target);
            else if (auto *d = qobject_cast<QDialog *>(target.data()))
                d->reject();
        });
    }
    QTimer m_timer;
    std::deque<Action> m_actions;
    QList<QPointer<QWidget>> m_handled;
    QStringList m_seen;
};

class MaintenanceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qputenv("CYCLOMON_APP_DIR", appDir.path().toUtf8());
        platform::setClock(&clock);
        auto &ctx = services::context();
        saved = ctx;
        ctx.versionMajor = 2;
        ctx.versionMinor = 1;
        ctx.versionRevision = 6;
        modMain::InitProgramFolders();
        using namespace modMain;
        gsDefaultDataDir = gsSystemDataDir;
        QDir().mkpath(gsSystemDataDir);
        gbTipsStatus = false;
        giLastTip = 1;
        gbBackupStatus = false;
        gsBackupDate = vb::ShortDate(vb::Date());
        gbUpdateStatus = false;
        gsUpdateDate = vb::ShortDate(vb::Date());
        gbAdobeStatus = false;
        gbPDFReaderPresent = true;
        gbOpenedFromCommandLine = false;
        gsCalibrationDate.clear();
        gbExtendedCalibration = false;
        giDaysSinceCalibration = 0;
        gsUpdateServer.clear();
    }
    void TearDown() override
    {
        services::context() = saved;
        platform::setClock(nullptr);
        qunsetenv("CYCLOMON_APP_DIR");
        modMain::gbOpenedFromCommandLine = false;
    }
    // A file of the program folder.
    void writeAppFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = appDir.path() + QLatin1Char('/') + name;
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
    }
    QString updateFolder() const { return modMain::gsSettingsDir + QStringLiteral("LiveUpdate/"); }

    TempDir dataRoot;
    QTemporaryDir appDir;
    platform::VirtualClock clock { vb::DateSerial(2024, 3, 9) + vb::TimeSerial(10, 0, 0) };
    services::AppContext saved;
    testing_support::MessageRecorder messages;
    testing_support::ProcessRecorder processes;
    testing_support::HelpRecorder help;
    testing_support::SoundRecorder sounds;
    testing_support::InputRecorder inputs;
    testing_support::FakeOperatorUi operatorUi;
};
