#include "EditDistance.h"

#include <QString>

#include <gtest/gtest.h>

namespace {

TEST(EditDistance, BoundedWithSwaps) {
    struct Case {
        const char16_t *a, *b;
        int limit, distance;
    } cases[] = {
        {u"tigrina", u"tigrina", 2, 0},
        {u"tigrina", u"tigrnia", 1, 1},
        {u"tigrina", u"tigrna", 1, 1},
        {u"tigrina", u"tiigrina", 1, 1},
        {u"tigrina", u"tygrina", 1, 1},
        {u"kitten", u"sitting", 3, 3},
        {u"kitten", u"sitting", 2, 3},
        {u"", u"abc", 5, 3},
        {u"abc", u"", 2, 3},
        {u"", u"", 0, 0},
        {u"abcdef", u"ab", 3, 4},
        {u"カトレア", u"カトリア", 1, 1},
        {u"abcd", u"bcda", 1, 2},
        {u"ab", u"ba", 1, 1},
        {u"abc", u"ca", 3, 3},
        {u"abcd", u"bcda", 2, 2},
        {u"a", u"b", 0, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(editDistance(QString::fromUtf16(c.a), QString::fromUtf16(c.b), c.limit), c.distance)
            << QString::fromUtf16(c.a).toStdString() << " / " << QString::fromUtf16(c.b).toStdString()
            << " limit " << c.limit;
}

} // namespace
