#include "modIO_Log.h"

#include "modMain.h"
#include "vb.h"

#include "folders/SpecialFolders.h"

#include <QDir>
#include <QFile>

#include <algorithm>

namespace modIO {

namespace {

constexpr int kGenerations = 20;

// The folder of the program log, ending in "/".
QString testLogFolder()
{
    // Before start-up has set the data root (a tool, a test), the log still goes there and
    // never into the working folder.
    QString root = modMain::gsSettingsDir;
    if (root.isEmpty())
        root = platform::dataRoot() + QLatin1Char('/');
    return root + QStringLiteral("TestLogs/");
}

QString generationPath(const QString &folder, int generation)
{
    return folder + QStringLiteral("TestLog%1.txt").arg(generation);
}

} // namespace

// Appends one entry to the program log; with newLog the older logs move up one generation first.
void WriteTestLog(const QString &message, bool newLog)
{
    // An empty message or one of blanks only writes nothing, and rotates nothing either.
    if (std::all_of(message.begin(), message.end(), [](QChar c) { return c == QLatin1Char(' '); }))
        return;

    const double now = vb::Now();
    const QString entry = message + QStringLiteral(" at ") + vb::ShortDate(now) + QLatin1Char(' ')
        + vb::LongTime(now);

    const QString folder = testLogFolder();
    if (!QDir().mkpath(folder))
        return;

    const QString current = folder + QStringLiteral("TestLog.txt");
    if (newLog) {
        for (int i = kGenerations - 1; i >= 1; --i) {
            const QString older = generationPath(folder, i + 1);
            if (QFile::exists(older) && !QFile::remove(older))
                return;
            const QString younger = generationPath(folder, i);
            if (QFile::exists(younger) && !QFile::rename(younger, older))
                return;
        }
        if (QFile::exists(current) && !QFile::rename(current, generationPath(folder, 1)))
            return;
    }

    QFile log(current);
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    log.write((entry + QStringLiteral("\r\n")).toUtf8());
    log.close();
}

} // namespace modIO
