#pragma once

// A program of the suite started for real on a data root, as the tests that need a second,
// live instance beside the one in this process start it.

#include <QProcess>
#include <QString>
#include <QStringList>

// Its windows offscreen, so it runs with no display like the test itself.
inline void StartOnDataRoot(QProcess &program, const QString &executable, const QString &dataRoot,
    const QStringList &arguments = {})
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("CYCLOMON_DATA_ROOT"), dataRoot);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(env);
    program.start(executable, arguments);
}
