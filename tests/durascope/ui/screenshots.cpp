// durascope_screenshots <folder>: writes PNGs of Durascope's windows with four analysed data sets
// (histories written here in Cyclomon's layout), for looking at under xvfb-run. Not shipped.
#include "updown/widgets/UpDown.h"
#include "frmDurascopeChSelFile.h"
#include "frmDurascopeData.h"
#include "frmDurascopeFirstCycFailures.h"
#include "frmDurascopeOptions.h"
#include "frmDurascopePickers.h"
#include "frmDurascopePlot.h"
#include "frmDurascopeSetup.h"
#include "modDurascope_Main.h"

#include "Services.h"
#include "chart/widgets/ChartControl.h"
#include "frmSystemSaveOptions.h"
#include "modDurascope.h"
#include "testing/Recorders.h"
#include "ui/frmAbout.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <cmath>
#include <map>

namespace {

QString signedText(int n)
{
    return (n < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + QString::number(std::abs(n));
}

// A history of N channels whose failures follow a Weibull law: channel i fails (one event) at
// the median-rank quantile of its rank.
void writeHistory(const QString &path, int channels, double beta, double eta, const QString &name)
{
    std::map<int, QList<int>> byCycle;
    for (int i = 1; i <= channels; ++i) {
        const double f = (i - 0.3) / (channels + 0.4);
        int cycle = int(std::lround(eta * std::pow(-std::log(1 - f), 1 / beta)));
        while (byCycle.count(cycle))
            ++cycle;
        byCycle[std::max(cycle, 2)].append(i);
    }
    QString text = QStringLiteral(
        "'Created using Cyclomon v1.0.0 on 03/09/2024 at 15:06:23\r\n"
        "Starting Date/Time: 03-09-2024  15:06:23  Cycle =5.000 min. @100 polls/cycle\r\n");
    for (const auto &[cycle, list] : byCycle) {
        const QString num = signedText(cycle);
        text += QStringLiteral("Cycle #        ").left(14 - num.size()) + num
            + QStringLiteral("  03-09-2024 15:06:23  ") + name
            + QStringLiteral("  Cycle=5.00 min, 100 polls/cy.\r\n");
        QString line = QStringLiteral("  1::    ");
        for (int ch : list)
            line += (QStringLiteral("   ") + signedText(ch) + QStringLiteral(" 0.500")).right(10);
        text += line + QStringLiteral("\r\n");
    }
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(text.toUtf8());
}

void save(QWidget *w, const QString &file)
{
    w->show();
    QApplication::processEvents();
    w->repaint();
    QApplication::processEvents();
    w->grab().save(file);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);
    QTemporaryDir root;
    qputenv("CYCLOMON_DATA_ROOT", root.path().toUtf8());
    testing_support::MessageRecorder messages;
    testing_support::SoundRecorder sounds;
    auto &ctx = services::context();
    ctx.programName = QStringLiteral("Durascope");
    ctx.versionMajor = DURASCOPE_VERSION_MAJOR;
    ctx.versionMinor = DURASCOPE_VERSION_MINOR;
    ctx.versionRevision = DURASCOPE_VERSION_REVISION;

    QDir().mkpath(root.path() + "/Data/Board");
    const QString board = root.path() + "/Data/Board/Board.txt";
    writeHistory(board, 40, 2.5, 900, "Board");
    const struct
    {
        const char *name;
        int channels;
        double beta;
        double eta;
    } sets[] = { { "LotA", 30, 1.6, 400 }, { "LotB", 40, 3.2, 2500 }, { "LotC", 25, 6.0, 6000 } };
    QStringList files { board };
    for (const auto &s : sets) {
        const QString f = root.path() + "/Data/Board/" + s.name + ".txt";
        writeHistory(f, s.channels, s.beta, s.eta, s.name);
        files << f;
    }
    {
        QFile handOff(root.path() + "/ZeqTemp.ini");
        handOff.open(QIODevice::WriteOnly);
        handOff.write((board + "\r\n40\r\n").toUtf8());
    }
    modDurascope::gdSplashSeconds = 0;
    if (!modDurascope::Main())
        return 1;
    frmDurascopeData *main = modDurascope::forms().data;
    frmDurascopeSetup *setup = modDurascope::forms().setup;
    const QStringList ids { "Board", "Lot A", "Lot B", "Lot C" };
    const int lasts[] = { 40, 30, 40, 25 };
    for (int i = 0; i < files.size(); ++i) {
        QTimer::singleShot(0, [&, i] {
            setup->txtDataFile->setText(files[i]);
            setup->MaskEdBoxDataID->setText(ids[i]);
            setup->txtLastCh->setText(QString::number(lasts[i]));
            if (i == 3) {
                save(setup, out + "/setup.png");
            }
            setup->CmdBtnOK->click();
        });
        main->btnAddDataSet->click();
    }
    main->MaskEdBoxGrHeader->setText("Lot comparison, 0 to 100 C");
    save(main, out + "/main.png");

    save(modDurascope::forms().edit, out + "/edit_picker.png");
    modDurascope::forms().edit->hide();
    frmDurascopeSelectDataSet *select = modDurascope::SelectDataSetForm();
    save(select, out + "/select_picker.png");
    select->hide();
    frmDurascopeOptions *options = modDurascope::OptionsForm();
    save(options, out + "/options.png");
    options->hide();
    frmDurascopeFirstCycFailures *first = modDurascope::forms().firstCyc;
    std::array<bool, 1025> flagged {};
    flagged[3] = flagged[17] = flagged[29] = true;
    first->UpdateData(flagged);
    first->UpdateCycleMsg(true);
    save(first, out + "/first_cycle.png");
    first->hide();
    frmDurascopeChSelFile *creator = modDurascope::forms().chSel;
    creator->Option1_1->setChecked(true);
    creator->Check1[2]->setChecked(true);
    creator->Check1[9]->setChecked(true);
    save(creator, out + "/creator.png");
    creator->hide();
    frmAbout *about = modDurascope::forms().about;
    about->setTitle("Durascope");
    save(about, out + "/about.png");
    about->hide();

    main->CmdPlot->click();
    auto *plot = static_cast<frmDurascopePlot *>(modDurascope::forms().plot.data());
    save(plot, out + "/plot.png");
    plot->resize(1200, 900);
    QApplication::processEvents();
    save(plot, out + "/plot_large.png");
    frmSystemSaveOptions saveOptions(plot);
    saveOptions.setSaveFilename("Board_weibull");
    save(&saveOptions, out + "/save_options.png");
    saveOptions.hide();
    plot->SaveChartImage(1, true, "Board_weibull");
    QFile::copy(root.path() + "/Data/Board/Board_weibull_inv.jpg", out + "/saved_inv.jpg");
    modDurascope::ReleaseInstance();
    for (const QString &t : messages.texts())
        qWarning("message: %s", qPrintable(t));
    return 0;
}
