#pragma once

#include "common/TempDir.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

// The program log of a test's data root, its lines without their " at <date> <time>" ending.
inline QStringList ProgramLogLines(const TempDir &dataRoot)
{
    QStringList lines = QString::fromUtf8(dataRoot.read("TestLogs/TestLog.txt"))
                            .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    static const QRegularExpression stamp(
        QStringLiteral(" at \\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d$"));
    for (QString &l : lines)
        l.remove(stamp);
    return lines;
}
