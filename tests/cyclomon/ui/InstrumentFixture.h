#pragma once

// The instrument windows against the simulator on pseudo-terminals: a data root of its own, the
// COM ports the simulator made listed as at program start, and a message service that can act
// while a box is up (as the operator would, a modal box letting the program's timers run).

#include "cyclomon/engine/SerialFixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <functional>

// Keeps every box; the hook runs while the box is "up".
class BoxWatcher : public testing_support::MessageRecorder
{
public:
    services::MsgResult show(const services::MessageBox &box) override
    {
        if (whileUp)
            whileUp(box);
        return MessageRecorder::show(box);
    }
    std::function<void(const services::MessageBox &)> whileUp;
};

class InstrumentFixture : public SerialFixture
{
protected:
    // Starts the simulator and lists its ports, as the program start does.
    void startInstruments(const QByteArray &script)
    {
        startSimulator(script);
        modIO::gbComPortsFound = modIO::okEnumComPorts();
    }
    // Runs the program's events until the condition holds or the time is up.
    static bool waitFor(const std::function<bool()> &condition, int ms = 3000)
    {
        QElapsedTimer t;
        t.start();
        while (!condition()) {
            if (t.elapsed() > ms)
                return false;
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        return true;
    }
    // Clicks the button when the program next runs its events (inside a wait that yields).
    static void clickSoon(QPushButton *button, int ms = 200)
    {
        QTimer::singleShot(ms, button, [button] { button->click(); });
    }
    // The simulator's log lines of one port, without their times.
    QStringList simLines(int16_t port) const
    {
        QStringList out;
        const QString prefix = QStringLiteral(" COM%1 ").arg(port);
        for (const QString &line : sim.log().split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const qsizetype at = line.indexOf(prefix);
            if (at >= 0)
                out.append(line.mid(at + 1));
        }
        return out;
    }

    BoxWatcher boxes;
};
