#include "EditDistance.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

int editDistance(QStringView a, QStringView b, int limit) {
    limit = std::max(limit, 0);
    const qsizetype n = a.size(), m = b.size();
    if (std::abs(n - m) > limit)
        return limit + 1;
    const int over = limit + 1;
    // Row i of the table over b, outside the band held at `over`.
    // Three rows of the table, kept per thread: a find computes millions of distances.
    thread_local std::vector<int> rows[3];
    for (std::vector<int>& row : rows)
        row.assign(size_t(m) + 1, over);
    std::vector<int>& beforePrevious = rows[0];
    std::vector<int>& previous = rows[1];
    std::vector<int>& current = rows[2];
    for (qsizetype j = 0; j <= std::min<qsizetype>(m, limit); ++j)
        previous[size_t(j)] = int(j);
    for (qsizetype i = 1; i <= n; ++i) {
        const qsizetype from = std::max<qsizetype>(1, i - limit), to = std::min<qsizetype>(m, i + limit);
        std::fill(current.begin(), current.end(), over);
        if (i <= limit)
            current[0] = int(i);
        int best = current[0];
        for (qsizetype j = from; j <= to; ++j) {
            const int substitute = previous[size_t(j - 1)] + (a[i - 1] == b[j - 1] ? 0 : 1);
            int value = std::min({substitute, previous[size_t(j)] + 1, current[size_t(j - 1)] + 1, over});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                value = std::min(value, beforePrevious[size_t(j - 2)] + 1);
            current[size_t(j)] = value;
            best = std::min(best, value);
        }
        if (best > limit)
            return over;
        std::swap(beforePrevious, previous);
        std::swap(previous, current);
    }
    return std::min(previous[size_t(m)], over);
}
