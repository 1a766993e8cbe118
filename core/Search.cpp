#include "Search.h"

#include "Occurs.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace {

// The exact test of one row: column 1 before column 2.
SearchHit testRow(const ListTable& table, QByteArrayView pattern, int r) {
    if (occurs(pattern, table.text(1, r)))
        return {r, 1};
    if (occurs(pattern, table.text(2, r)))
        return {r, 2};
    return {};
}

} // namespace

SearchHit findDown(const ListTable& table, QByteArrayView pattern, int from, int rowCount) {
    const int last = std::min(rowCount, table.rows() - 1);
    if (table.rowsMoved() && !pattern.isEmpty()) {
        // Rows scattered over the arena by a sort or a removal: a pattern held by many rows is met within a
        // few rows, and any other is found by the table's pass over its texts in their own order.
        constexpr int kProbeRows = 64;
        const int probeEnd = std::min(last, std::max(from, 1) + kProbeRows - 1);
        for (int r = std::max(from, 1); r <= probeEnd; ++r)
            if (const SearchHit hit = testRow(table, pattern, r); hit.found())
                return hit;
        const int r = table.firstRowHolding(pattern, probeEnd + 1, last);
        return r ? testRow(table, pattern, r) : SearchHit{};
    }
    // Rows that still follow one another in the file's text, as a load leaves them, are searched with one
    // memmem over their whole run instead of one call per cell. The leftmost occurrence in a run lies in the
    // stretch of some row and no row before it holds one; that row is tested alone, as an occurrence across a
    // separator is none, and the run goes on after it.
    for (int r = std::max(from, 1); r <= last;) {
        const std::optional<QByteArrayView> first = pattern.isEmpty() ? std::nullopt : table.fileStretch(r);
        if (!first) {
            if (const SearchHit hit = testRow(table, pattern, r); hit.found())
                return hit;
            ++r;
            continue;
        }
        // The run goes on while the next row starts one LF after this one ends.
        const char* runEnd = first->data() + first->size();
        int next = r + 1;
        for (; next <= last; ++next) {
            const std::optional<QByteArrayView> s = table.fileStretch(next);
            if (!s || s->data() != runEnd + 1)
                break;
            runEnd = s->data() + s->size();
        }
        const char* pos = first->data();
        while (const void* at = memmem(pos, size_t(runEnd - pos), pattern.data(), size_t(pattern.size()))) {
            // The row whose stretch holds the start of the occurrence.
            const char* hitAt = static_cast<const char*>(at);
            while (r + 1 < next && table.text(1, r + 1).data() <= hitAt)
                ++r;
            if (const SearchHit hit = testRow(table, pattern, r); hit.found())
                return hit;
            if (++r >= next)
                break;
            pos = table.text(1, r).data();
        }
        r = next;
    }
    return {};
}
