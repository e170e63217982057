#pragma once

#include "Services.h"

// Wave files through QSoundEffect, played to their end; silent where no audio device exists.
class SoundService : public services::ISoundService
{
public:
    void playSync(const QString &path) override;

    // The playing time of a PCM wave file in milliseconds; 0 when it is no wave file.
    static int durationMs(const QString &path);
};
