#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

// A pseudo-terminal the test holds open: its slave side stands in for a serial port.
class Pty
{
public:
    Pty()
    {
        m_master = ::posix_openpt(O_RDWR | O_NOCTTY);
        ::grantpt(m_master);
        ::unlockpt(m_master);
        m_slavePath = QString::fromLatin1(::ptsname(m_master));
    }
    ~Pty() { ::close(m_master); }
    Pty(const Pty &) = delete;
    Pty &operator=(const Pty &) = delete;
    int master() const { return m_master; }
    const QString &slavePath() const { return m_slavePath; }

private:
    int m_master = -1;
    QString m_slavePath;
};

// The data root's COM map with COM1 on a pseudo-terminal of the test's own and no other port,
// so a program started on it lists COM1 whatever serial devices the machine has, and never
// opens a real one that another test or program may hold at the same moment.
class OnePortMap
{
public:
    explicit OnePortMap(const QString &dataRoot)
    {
        QByteArray text = "[ComPorts]\r\nCOM1=" + m_pty.slavePath().toLocal8Bit() + "\r\n";
        for (int com = 2; com <= 16; ++com)
            text += "COM" + QByteArray::number(com) + "=\r\n";
        QFile f(QDir(dataRoot).filePath(QStringLiteral("ComPorts.ini")));
        if (f.open(QIODevice::WriteOnly))
            f.write(text);
    }

private:
    Pty m_pty;
};
