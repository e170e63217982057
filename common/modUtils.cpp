#include "modUtils.h"

#include "Services.h"
#include "clock/Clock.h"
#include "modSound.h"
#include "vb.h"

#include <cmath>

namespace modUtils {

namespace {

float g_stopWatchStart = 0.0f;

void playNamed(const char *name)
{
    if (!services::context().soundOn)
        return;
    QString sound = QString::fromLatin1(name);
    modSound::PlaySound(sound);
}

// Whole seconds between two date-times, as the original's DateDiff counted them.
int64_t wholeSecondsBetween(double from, double to)
{
    auto secondsOf = [](double dt) { return static_cast<int64_t>(std::floor(dt * 86400.0 + 1e-6)); };
    return secondsOf(to) - secondsOf(from);
}

FileHandle::Mode modeOf(const QString &mode, bool &known)
{
    known = true;
    if (mode == QLatin1String("Append"))
        return FileHandle::Mode::Append;
    if (mode == QLatin1String("Output"))
        return FileHandle::Mode::Output;
    known = mode == QLatin1String("Input");
    return FileHandle::Mode::Input;
}

} // namespace

void ShowError(int16_t kind, const QString &procedure, const QString &message)
{
    PlayAttention();
    if (kind == 0) {
        PlayAttention();
        const ErrorRecord &err = vb::Err();
        const QString text = QLatin1String("Error in ") + procedure + QLatin1String(" - Error #")
            + QString::number(err.number) + QLatin1String("  ") + err.description
            + QLatin1Char('\r') + message;
        services::MsgBox(text, services::MsgButtons::OK, services::MsgIcon::Critical);
    } else if (kind == 1) {
        services::MsgBox(message, services::MsgButtons::OK, services::MsgIcon::Exclamation);
    }
}

void ShowError(const ErrorRecord &error, const QString &procedure, const QString &message)
{
    vb::SetErr(error);
    ShowError(0, procedure, message);
}

bool OpenFile(const QString &mode, const QString &path, FileHandle &file)
{
    bool known = true;
    const FileHandle::Mode m = modeOf(mode, known);
    bool firstFailure = false;
    double start = 0.0;
    for (;;) {
        ErrorRecord err;
        if (known && file.open(m, path, &err))
            return true;
        if (!known)
            err = ErrorRecord { vb::errors::BadFileMode,
                                vb::ErrorDescription(vb::errors::BadFileMode) };
        vb::SetErr(err);
        if (!firstFailure) {
            firstFailure = true;
            start = vb::Now();
        } else {
            if (auto *debug = services::debugOutput(); debug && debug->isVisible())
                debug->updateText(QLatin1String("modUtils.OpenFile Error #")
                                  + QString::number(err.number) + QLatin1Char(' ')
                                  + err.description);
            if (wholeSecondsBetween(start, vb::Now()) >= 10) {
                ShowError(0, QStringLiteral("modUtils.OpenFile"),
                          QLatin1String("The file, '") + path
                              + QLatin1String("' could not be opened.") + QLatin1Char('\r')
                              + QLatin1String("The file may be in use by another program."));
                return false;
            }
        }
        Pause(0.2f);
    }
}

void OpenFile(const QString &mode, const QString &path, FileHandle &file, int16_t &failed)
{
    failed = 0;
    if (!OpenFile(mode, path, file))
        failed = 1;
}

void Pause(float seconds)
{
    auto &clock = platform::clock();
    const float target = vb::Timer() + seconds;
    auto remaining = [&] {
        float r = target - vb::Timer();
        if (r > 70000.0f)
            r -= 86400.0f;
        return r;
    };
    float left = remaining();
    do {
        clock.yieldFor(left > 0 ? left : 0.0);
        left = remaining();
    } while (left > 0);
}

float StopWatch(bool reset)
{
    if (reset) {
        g_stopWatchStart = vb::Timer();
        return 0.0f;
    }
    float now = vb::Timer();
    if (now < g_stopWatchStart)
        now += 86400.0f;
    return now - g_stopWatchStart;
}

void PlayTurnOn()
{
    playNamed("TurnOn.wav");
}

void PlayFloop()
{
    playNamed("Floop.wav");
}

void PlayAttention()
{
    playNamed("Attention.wav");
}

} // namespace modUtils
