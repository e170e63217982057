#pragma once

// The entries every number box is tried with: numbers beyond a Double, a Long and an Integer,
// the largest Double, texts that only begin like a number, nothing, and a NUL.

#include <QString>
#include <QStringList>

inline QStringList HostileNumbers()
{
    return { QStringLiteral("1E400"), QStringLiteral("-1E400"), QStringLiteral("1E308"),
             QStringLiteral("99999999999"), QStringLiteral("-2147483649"), QString(),
             QStringLiteral("1e"), QStringLiteral("&H"), QStringLiteral("1,5"), QString(QChar(0)) };
}
