#pragma once

#include <QByteArray>
#include <QList>

#include <gtest/gtest.h>

#include <algorithm>

// Compares a file with its golden file line by line first, so a mismatch names its line.
inline void expectSameFile(const QByteArray &actual, const QByteArray &golden)
{
    const QList<QByteArray> a = actual.split('\n');
    const QList<QByteArray> g = golden.split('\n');
    for (qsizetype i = 0; i < std::min(a.size(), g.size()); ++i)
        ASSERT_EQ(a[i].toStdString(), g[i].toStdString()) << "line " << i + 1;
    EXPECT_EQ(a.size(), g.size());
    EXPECT_EQ(actual, golden);
}
