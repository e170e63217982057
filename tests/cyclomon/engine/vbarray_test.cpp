// Arrays with the original's bounds: ReDim Preserve keeps what lies in both bounds, and a table
// grown one row at a time by a reader grows in place.
#include "VbArray.h"

#include <QString>

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(VbArrayPreserve, KeepsTheElementsWithinBothBounds)
{
    VbArray<int, 2> a(1, 2, 1, 3);
    for (int i = 1; i <= 2; ++i)
        for (int j = 1; j <= 3; ++j)
            a(i, j) = 10 * i + j;
    a.ReDimPreserve(1, 2, 1, 5); // the last dimension grows
    EXPECT_EQ(a(2, 3), 23);
    EXPECT_EQ(a(1, 1), 11);
    EXPECT_EQ(a(2, 5), 0);
    a.ReDimPreserve(1, 2, 1, 2); // and shrinks
    EXPECT_EQ(a(2, 2), 22);
    EXPECT_THROW(a(1, 3), VbError);
    a.ReDimPreserve(0, 3, 1, 2); // another dimension changes
    EXPECT_EQ(a(1, 2), 12);
    EXPECT_EQ(a(0, 1), 0);
    EXPECT_EQ(a(3, 2), 0);

    VbArray<QString> texts(0, 0);
    texts.ReDimPreserve(0, 2);
    texts(2) = QStringLiteral("kept");
    texts.ReDimPreserve(0, 3);
    EXPECT_EQ(texts(2), QStringLiteral("kept"));
}

TEST(VbArrayPreserve, GrowingTheLastBoundOneAtATimeMovesTheElementsRarely)
{
    // The offset list's block table and the histogram's temperatures grow by one line at a
    // time: copying the whole table each time makes a long file take minutes.
    VbArray<QString, 2> blocks(1, 2, 1, 1);
    blocks(1, 1) = QStringLiteral("first");
    VbArray<float> temperatures(0, 1);
    std::set<const void *> blockPlaces;
    std::set<const void *> temperaturePlaces;
    for (int k = 2; k <= 30000; ++k) {
        blocks.ReDimPreserve(1, 2, 1, k);
        blocks(2, k) = QString::number(k);
        temperatures.ReDimPreserve(0, k);
        temperatures(k) = float(k);
        blockPlaces.insert(&blocks(1, 1));
        temperaturePlaces.insert(&temperatures(1));
    }
    EXPECT_LT(blockPlaces.size(), 40u);
    EXPECT_LT(temperaturePlaces.size(), 40u);
    EXPECT_EQ(blocks(1, 1), QStringLiteral("first"));
    EXPECT_EQ(blocks(2, 30000), QStringLiteral("30000"));
    EXPECT_EQ(temperatures(12345), 12345.0f);
}

} // namespace
