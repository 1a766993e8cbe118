// The search over rows that still follow one another in the loaded text must find what a test of each cell
// finds: occurrences across a separator are none, and edited, sorted or moved rows break the runs.
#include "ListFile.h"
#include "Occurs.h"
#include "Search.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

SearchHit cellByCell(const ListTable& t, QByteArrayView pattern, int from, int rowCount) {
    for (int r = std::max(from, 1); r <= std::min(rowCount, t.rows() - 1); ++r) {
        if (occurs(pattern, t.text(1, r)))
            return {r, 1};
        if (occurs(pattern, t.text(2, r)))
            return {r, 2};
    }
    return {};
}

TEST(FindDownRuns, SameRowsAsCellByCell) {
    const QByteArray file = "h1,h2\nab,cd\nef,gh,ij\nkl\n,mn\nop,qr\r\nab,zz\n";
    struct Case {
        const char* what;
        std::function<void(ListTable&)> change;
    } cases[] = {
        {"as loaded", [](ListTable&) {}},
        {"a cell edited", [](ListTable& t) { t.setCell(1, 5, "gh"); }},
        {"sorted", [](ListTable& t) { t.sortByColumn1(6); }},
        {"a row removed", [](ListTable& t) { t.removeShiftUp(2); }},
    };
    const QByteArray patterns[] = {"",   "ab", "cd", "d\ne", "b,c",  ",ij", "gh,", "h,i", "l\n,",
                                   "\n", "mn", "qr", "zz",   "r\na", "kl",  ",",   "x",   "ab,zz"};
    for (const Case& c : cases) {
        ListTable t;
        RowTexts texts;
        ASSERT_EQ(loadListBytes(file, t, texts).rowCount, 6);
        c.change(t);
        const int rowCount = t.rows() - 1;
        for (const QByteArray& p : patterns)
            for (int from = 0; from <= rowCount + 1; ++from) {
                const SearchHit want = cellByCell(t, p, from, rowCount), got = findDown(t, p, from, rowCount);
                EXPECT_EQ(got.row, want.row) << c.what << " '" << p.constData() << "' from " << from;
                EXPECT_EQ(got.col, want.col) << c.what << " '" << p.constData() << "' from " << from;
            }
    }
}

// More rows than the search tries one by one, over a small alphabet so that patterns occur in many cells,
// across commas and line ends, and in texts that edits left behind: the row found (and the pass over the
// texts alone, from any start row) must be the one a test of each cell finds, after every kind of change.
TEST(FindDownRuns, ScatteredRowsSameAsCellByCell) {
    QByteArray file = "h1,h2\n";
    const char* words[] = {"ab", "ba", "abc", "cab", "b", "", "cc", "bca"};
    for (int i = 0; i < 400; ++i)
        file += QByteArray(words[(i * 7) % 8]) + words[(i * 3) % 8] + "," + words[(i * 5 + 1) % 8] + "\n";
    file += "zq,qz\n";
    struct Step {
        const char* what;
        std::function<void(ListTable&)> change;
    } steps[] = {
        {"sorted", [](ListTable& t) { t.sortByColumn1(t.rows() - 1); }},
        {"edited",
         [](ListTable& t) {
             t.setCell(1, 3, "zz");
             t.setCell(2, 300, "xyz");
             t.setCell(1, 3, "cab");
         }},
        {"rows removed",
         [](ListTable& t) {
             t.removeShiftUp(1);
             t.removeShiftUp(200);
         }},
        {"rows added",
         [](ListTable& t) {
             const int n = t.rows();
             t.setRows(n + 2);
             t.setCell(1, n, "xyzq");
             t.setCell(2, n + 1, "ab");
         }},
        {"sorted again", [](ListTable& t) { t.sortByColumn1(t.rows() - 1); }},
        {"shortened and regrown",
         [](ListTable& t) {
             const int n = t.rows();
             t.setRows(n - 30);
             t.setRows(n - 10);
         }},
    };
    const QByteArray patterns[] = {"zq", "qz",  "xyz",  "q\nz", "ab", "bca",
                                   "cc", "c,c", "b\nc", ",",    "zz", "abcab"};
    ListTable t;
    RowTexts texts;
    ASSERT_EQ(loadListBytes(file, t, texts).rowCount, 401);
    for (const Step& step : steps) {
        step.change(t);
        const int rowCount = t.rows() - 1;
        for (const QByteArray& p : patterns)
            for (int from = 0; from <= rowCount + 1; from += (from < 20 || from > rowCount - 20) ? 1 : 7) {
                const SearchHit want = cellByCell(t, p, from, rowCount), got = findDown(t, p, from, rowCount);
                EXPECT_EQ(got.row, want.row) << step.what << " '" << p.constData() << "' from " << from;
                EXPECT_EQ(got.col, want.col) << step.what << " '" << p.constData() << "' from " << from;
                EXPECT_EQ(t.firstRowHolding(p, from, rowCount), std::max(want.row, 0))
                    << step.what << " '" << p.constData() << "' from " << from;
            }
        for (const QByteArray& p : patterns) {
            std::vector<int> all;
            for (int r = 1; r <= rowCount; ++r)
                if (occurs(p, t.text(1, r)) || occurs(p, t.text(2, r)))
                    all.push_back(r);
            EXPECT_EQ(t.rowsHolding(p, 1, rowCount), all) << step.what << " '" << p.constData() << "'";
        }
    }
}

} // namespace
