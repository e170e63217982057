#include "modProgramLog.h"

#include "vb.h"

#include <QDir>
#include <QFile>

#include <algorithm>

namespace modProgramLog {

namespace {

constexpr int kGenerations = 20;

QString generationPath(const QString &folder, int generation)
{
    return folder + QStringLiteral("TestLog%1.txt").arg(generation);
}

} // namespace

QString FolderOf(const QString &dataRoot) { return dataRoot + QStringLiteral("/TestLogs/"); }

// Appends one entry to the program log; with newLog the older logs move up one generation first.
void Write(const QString &folder, const QString &message, bool newLog)
{
    // An empty message or one of blanks only writes nothing, and rotates nothing either.
    if (std::all_of(message.begin(), message.end(), [](QChar c) { return c == QLatin1Char(' '); }))
        return;

    const double now = vb::Now();
    const QString entry = message + QStringLiteral(" at ") + vb::ShortDate(now) + QLatin1Char(' ')
        + vb::LongTime(now);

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

} // namespace modProgramLog
