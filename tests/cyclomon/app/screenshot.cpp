// Looks at Cyclomon's main window and test dialogs as a user sees them; a check by eye, not a
// test, and not shipped.
//   cyclomon_screenshot window <channels> <out.png>   the main window with a live grid
//   cyclomon_screenshot termination <out.png>         the termination cycle dialog over it
//   cyclomon_screenshot summary <out.png>             the end-of-test summary
//   cyclomon_screenshot screen <seconds> <out.png> <cyclomon arguments...>
//                                                     starts cyclomon, grabs the screen later
#include "Form.h"
#include "OperatorUi.h"
#include "frmSchmoo.h"
#include "frmTermMessage.h"
#include "frmTerminationCycle.h"
#include "modUI.h"

#include "modMain.h"

#include <QApplication>
#include <QLineEdit>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdlib>
#include <random>

namespace {

frmSchmoo &liveWindow(int channels)
{
    using namespace modMain;
    gTestSetup.TestName = QStringLiteral("Board7");
    gTestSetup.NumChannels = static_cast<int16_t>(channels);
    gTestSetup.CyclePeriod = 300;
    gTestSetup.PollPeriod = 3;
    gTestSetup.PollsPerCycle = 100;
    gTestSetup.UseTempMod = 1;
    gCycleInfo.ElapsedDataCycles = 41;
    gCycleInfo.ElapsedTempCycles = 20.5f;
    modUI::InstallOperatorUi();
    frmSchmoo &w = Form<frmSchmoo>::get();
    w.move(20, 20);
    w.show();
    w.EnableDisableItems(3);
    w.setTitle(QStringLiteral("Demo Mode Engaged"));
    w.ShowTestParams(QStringLiteral("IPC-785 Criteria"), true, QStringLiteral("Temp. Cycles"),
        QStringLiteral("Number of Elapsed Temperature Cycles Since Test Start"));
    w.ShowStartingDate(QStringLiteral("03/09/2024"));
    w.DisplayElapsed(QStringLiteral("3.4167"));
    VbArray<int32_t> counts(1, channels);
    std::mt19937 random(3);
    std::uniform_int_distribution<int> events(0, 40);
    for (int ch = 1; ch <= channels; ++ch) {
        const int e = events(random);
        counts(ch) = e < 30 ? 0 : e - 29;
    }
    w.DisplayData(counts, 35, 87.5f);
    modUI::SendStatus(QStringLiteral("Test Started."));
    return w;
}

bool save(QWidget &w, const QString &out)
{
    QApplication::processEvents();
    return QGuiApplication::primaryScreen()->grabWindow(0).save(out);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return 2;
    QTemporaryDir root;
    qputenv("CYCLOMON_DATA_ROOT", root.path().toUtf8());
    modMain::InitProgramFolders();
    const QString mode = args[1];
    if (mode == QLatin1String("window") && args.size() >= 4) {
        frmSchmoo &w = liveWindow(args[2].toInt());
        QTimer::singleShot(500, [&] { app.exit(save(w, args[3]) ? 0 : 1); });
        return app.exec();
    }
    if (mode == QLatin1String("termination")) {
        frmSchmoo &w = liveWindow(256);
        w.EndTest();
        Form<frmTerminationCycle>::get().move(200, 160);
        QTimer::singleShot(500, [&] { app.exit(save(w, args[2]) ? 0 : 1); });
        return app.exec();
    }
    if (mode == QLatin1String("summary")) {
        frmSchmoo &w = liveWindow(64);
        modMain::gsTestDir = QStringLiteral("/home/lab/.local/share/Cyclomon/Data/Board7");
        modMain::gTestSetup.UseTerminateTest = true;
        modMain::gTestSetup.TerminateEvents = 10;
        modMain::gTestSetup.TerminateChannels = 3;
        QString list;
        int n = 0;
        for (int ch : { 1, 2, 5, 9, 17, 18, 19, 23, 30, 31, 33, 40, 41, 57, 64 }) {
            list += QString::number(ch).leftJustified(5);
            if (++n % 10 == 0)
                list += QStringLiteral("\r\n");
        }
        frmTermMessage &summary = Form<frmTermMessage>::get();
        summary.move(180, 120);
        QTimer::singleShot(500, [&] {
            const bool ok = save(w, args[2]);
            summary.accept();
            if (!ok)
                std::exit(1);
        });
        modUI::OperatorUi().showTermMessage(false, list);
        return 0;
    }
    if (mode == QLatin1String("screen") && args.size() >= 4) {
        QProcess cyclomon;
        cyclomon.setProcessChannelMode(QProcess::ForwardedChannels);
        cyclomon.start(QStringLiteral(CYCLOMON_EXE), args.mid(4));
        if (!cyclomon.waitForStarted(5000))
            return 1;
        QTimer::singleShot(static_cast<int>(args[2].toDouble() * 1000), [&] {
            const bool ok = QGuiApplication::primaryScreen()->grabWindow(0).save(args[3]);
            cyclomon.terminate();
            cyclomon.waitForFinished(3000);
            app.exit(ok ? 0 : 1);
        });
        return app.exec();
    }
    return 2;
}
