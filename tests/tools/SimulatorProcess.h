#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// The instrument simulator in its own process for one test: started on a script, it writes
// ComPorts.ini into the data root and logs every byte; stopped when the object goes.
class SimulatorProcess
{
public:
    SimulatorProcess() = default;
    ~SimulatorProcess() { stop(); }

    // Starts the simulator on the script text; the COM map goes into the data root (set by
    // TempDir before). False, with the simulator's complaint in error(), when it did not start.
    bool start(const QByteArray &script, const QString &dataRoot)
    {
        const QString scriptPath = m_dir.filePath(QStringLiteral("script.txt"));
        QFile f(scriptPath);
        f.open(QIODevice::WriteOnly);
        f.write(script);
        f.close();
        m_process.setProgram(QStringLiteral(CYCLOMON_BIN_DIR "/instrument-sim"));
        m_process.setArguments({ QStringLiteral("--script"), scriptPath, QStringLiteral("--ports"),
            QDir(dataRoot).filePath(QStringLiteral("ComPorts.ini")), QStringLiteral("--log"),
            logPath() });
        m_process.start();
        if (!m_process.waitForStarted(5000))
            return false;
        QByteArray out;
        while (!out.contains("ready\n")) {
            if (!m_process.waitForReadyRead(5000)) {
                m_error = QString::fromLocal8Bit(m_process.readAllStandardError());
                return false;
            }
            out += m_process.readAllStandardOutput();
        }
        return true;
    }
    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(3000))
            m_process.kill();
        m_process.waitForFinished(1000);
    }
    QString logPath() const { return m_dir.filePath(QStringLiteral("bytes.log")); }
    // The byte log so far.
    QString log() const
    {
        QFile f(logPath());
        f.open(QIODevice::ReadOnly);
        return QString::fromLatin1(f.readAll());
    }
    const QString &error() const { return m_error; }
    QProcess &process() { return m_process; }

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    QString m_error;
};
