#include "modSound.h"

#include "Services.h"
#include "folders/SpecialFolders.h"

#include <QFileInfo>

namespace modSound {

void PlaySound(QString &name)
{
    name = platform::programFolder() + QLatin1String("/Sounds/") + name;
    if (!FileExists(name))
        return;
    if (auto *s = services::sounds())
        s->playSync(name);
}

bool FileExists(const QString &path)
{
    const QFileInfo fi(path);
    return !path.isEmpty() && fi.exists() && fi.isFile();
}

} // namespace modSound
