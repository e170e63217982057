#include "serial/ComPortMap.h"

#include "folders/SpecialFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Finds the data root's file case-insensitively, as the original platform's file system did.
QString findIniFile()
{
    const QDir root(dataRoot());
    const QString exact = root.filePath(QStringLiteral("ComPorts.ini"));
    if (QFileInfo::exists(exact))
        return exact;
    const QStringList names = root.entryList(QDir::Files);
    for (const QString &name : names)
        if (name.compare(QLatin1String("ComPorts.ini"), Qt::CaseInsensitive) == 0)
            return root.filePath(name);
    return QString();
}

QString unquote(QString value)
{
    value = value.trimmed();
    if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
        value = value.mid(1, value.size() - 2);
    return value;
}

// Opens the file for reading when it is a regular file of a sensible size: a FIFO or a device
// put in its place must not block or flood the port lookup.
bool openSettings(const QString &file, QFile &f)
{
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > 1024 * 1024) {
        ::close(fd);
        return false;
    }
    return f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
}

// Looks the key up in [ComPorts] with the suite's INI rules; false when the key is missing.
bool lookUp(const QString &file, const QString &key, QString &value)
{
    QFile f;
    if (!openSettings(file, f))
        return false;
    bool inSection = false;
    while (!f.atEnd()) {
        const QByteArray raw = f.readLine();
        QString line = QString::fromUtf8(raw);
        if (line.contains(QChar::ReplacementCharacter))
            line = QString::fromLatin1(raw);
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            const qsizetype close = line.indexOf(QLatin1Char(']'));
            const QString name = line.mid(1, close < 0 ? -1 : close - 1).trimmed();
            inSection = name.compare(QLatin1String("ComPorts"), Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!inSection)
            continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        if (line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0) {
            value = unquote(line.mid(eq + 1));
            return true;
        }
    }
    return false;
}

} // namespace

QString ComPortMap::iniPath()
{
    const QString found = findIniFile();
    return found.isEmpty() ? QDir(dataRoot()).filePath(QStringLiteral("ComPorts.ini")) : found;
}

QString ComPortMap::defaultDevicePath(int16_t port)
{
    if (port >= 1 && port <= 4)
        return QStringLiteral("/dev/ttyS%1").arg(port - 1);
    if (port >= 5 && port <= 12)
        return QStringLiteral("/dev/ttyUSB%1").arg(port - 5);
    if (port >= 13 && port <= 16)
        return QStringLiteral("/dev/ttyACM%1").arg(port - 13);
    return QString();
}

QString ComPortMap::devicePath(int16_t port)
{
    if (port < kFirstPort || port > kLastPort)
        return QString();
    const QString file = findIniFile();
    QString value;
    if (!file.isEmpty() && lookUp(file, QStringLiteral("COM%1").arg(port), value))
        return value;
    return defaultDevicePath(port);
}

} // namespace platform
