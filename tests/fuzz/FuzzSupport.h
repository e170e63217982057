#pragma once

// What every fuzz target shares: a Qt application object, a data root and test folder of its
// own, and the input written as the file that the reader under test opens.

#include "modMain.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace fuzz {

// The temporary data root, created once per process with the application object.
inline QTemporaryDir &root()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = { name, nullptr };
    static QCoreApplication app(argc, argv);
    static QTemporaryDir dir;
    static const bool once = [] {
        qputenv("CYCLOMON_DATA_ROOT", dir.path().toUtf8());
        QDir(dir.path()).mkpath(QStringLiteral("Tests/Run1"));
        return true;
    }();
    (void)once;
    return dir;
}

// The test folder Tests/Run1 of the data root.
inline QString testFolder() { return root().path() + QStringLiteral("/Tests/Run1"); }

// Writes the input as the file of that path.
inline void writeFile(const QString &path, const uint8_t *data, size_t size)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(reinterpret_cast<const char *>(data), static_cast<qint64>(size));
}

// The input as text, as a reader of a command line or a value would get it.
inline QString text(const uint8_t *data, size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
}

// Sets the loaded test: its folder, setup file and every data-file path, and the setup record
// the readers consult (a 1024-channel temperature test unless the target changes it).
void loadTest(int16_t channels = 1024, int16_t mode = 1);

} // namespace fuzz
