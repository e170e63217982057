#pragma once

// What Durascope's fuzz targets share: a Qt application object, a folder of their own, and the
// input written as the file that the reader under test opens. Durascope links none of the
// engine, so these targets go without the engine's fuzz support.

#include "modDurascope.h"

#include <QCoreApplication>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace durascope_fuzz {

// The temporary folder, created once per process with the application object.
inline QString folder()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = { name, nullptr };
    static QCoreApplication app(argc, argv);
    static QTemporaryDir dir;
    return dir.path();
}

// Writes the input as the file of that name in the folder, and returns its path.
inline QString writeFile(const QString &name, const uint8_t *data, size_t size)
{
    const QString path = folder() + QLatin1Char('/') + name;
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(reinterpret_cast<const char *>(data), static_cast<qint64>(size));
    return path;
}

} // namespace durascope_fuzz
