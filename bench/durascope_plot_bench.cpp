// Opens Durascope's Weibull plot window with five data sets of 1023 failures each and prints the
// milliseconds from the window's showing to the end of its first complete paint (the points
// drawn), and of later repaints. Run with QT_QPA_PLATFORM=offscreen or under xvfb-run.
#include "frmDurascopePlot.h"

#include "chart/widgets/ChartControl.h"
#include "modDurascope.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cmath>
#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    using namespace modDurascope;
    const float betas[] = { 1.2f, 2.0f, 3.5f, 5.0f, 8.0f };
    const float n50s[] = { 300, 1200, 2500, 6000, 15000 };
    giNumDataSets = 5;
    gsNxLabel = QStringLiteral("N50 =");
    for (int d = 1; d <= 5; ++d) {
        gsDataSetID[d] = QStringLiteral("Data Set #%1").arg(d);
        gsngBeta[d] = betas[d - 1];
        gsngNx[d] = n50s[d - 1];
        giNumEvents[d] = 1023;
        const double eta = n50s[d - 1] / std::pow(std::log(2.0), 1.0 / betas[d - 1]);
        for (int j = 1; j <= 1023; ++j) {
            const double f = (j - 0.3) / (1024 + 0.4);
            const double cycles = eta * std::pow(-std::log(1 - f), 1.0 / betas[d - 1]);
            gsngWeibullXY[d][1][j] = float(std::log(-std::log(1 - f)));
            gsngWeibullXY[d][2][j] = float(std::log(cycles));
        }
    }

    const int rounds = 20;
    double first = 0, worst = 0, repaint = 0;
    for (int r = 0; r < rounds; ++r) {
        auto *plot = new frmDurascopePlot();
        bool painted = false;
        QObject::connect(plot, &frmDurascopePlot::plotPainted, [&] { painted = true; });
        QElapsedTimer timer;
        timer.start();
        plot->show();
        while (!painted)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        const double ms = timer.nsecsElapsed() / 1e6;
        first += ms;
        worst = std::max(worst, ms);
        timer.restart();
        plot->TChart1->repaintNow();
        repaint += timer.nsecsElapsed() / 1e6;
        delete plot;
    }
    std::printf("Weibull plot, 5 data sets x 1023 points, %d openings:\n", rounds);
    std::printf("  show to first complete paint: %.1f ms mean, %.1f ms worst (goal under 100 ms)\n",
        first / rounds, worst);
    std::printf("  repaint: %.1f ms mean\n", repaint / rounds);
    return 0;
}
