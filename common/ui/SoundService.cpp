#include "ui/SoundService.h"

#include <QAudioDevice>
#include <QEventLoop>
#include <QFile>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>
#include <QtEndian>

int SoundService::durationMs(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray b = f.read(1 << 16);
    if (b.size() < 12 || !b.startsWith("RIFF") || b.mid(8, 4) != "WAVE")
        return 0;
    quint32 byteRate = 0;
    quint32 dataSize = 0;
    for (qsizetype at = 12; at + 8 <= b.size();) {
        const QByteArray id = b.mid(at, 4);
        const quint32 size = qFromLittleEndian<quint32>(b.constData() + at + 4);
        if (id == "fmt " && at + 20 <= b.size())
            byteRate = qFromLittleEndian<quint32>(b.constData() + at + 16);
        if (id == "data") {
            dataSize = size;
            break;
        }
        at += 8 + size + (size & 1);
    }
    if (byteRate == 0)
        return 0;
    return static_cast<int>(qint64(dataSize) * 1000 / byteRate);
}

void SoundService::playSync(const QString &path)
{
    if (QMediaDevices::audioOutputs().isEmpty())
        return;
    const int ms = durationMs(path);
    if (ms <= 0)
        return;
    QSoundEffect effect;
    QEventLoop loop;
    bool started = false;
    QObject::connect(&effect, &QSoundEffect::statusChanged, &loop, [&] {
        if (effect.status() == QSoundEffect::Error)
            loop.quit();
        else if (effect.status() == QSoundEffect::Ready && !started) {
            started = true;
            effect.play();
        }
    });
    QObject::connect(&effect, &QSoundEffect::playingChanged, &loop, [&] {
        if (started && !effect.isPlaying())
            loop.quit();
    });
    // However the device behaves, the program goes on shortly after the sound's length.
    QTimer::singleShot(std::min(ms, 10000) + 500, &loop, &QEventLoop::quit);
    effect.setSource(QUrl::fromLocalFile(path));
    if (effect.status() == QSoundEffect::Ready && !started) {
        started = true;
        effect.play();
    }
    // The sound holds the program as the original's did; only timers and repaints go on.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    effect.stop();
}
