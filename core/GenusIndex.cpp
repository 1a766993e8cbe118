#include "GenusIndex.h"

#include "TextFile.h"

#include <algorithm>
#include <cstring>

GenusNames genusNamesOf(QByteArrayView text) {
    GenusNames names;
    size_t i = 0;
    textfile::forEachLine(text, [&](QByteArrayView line) {
        names[i++] = line.toByteArray();
        return i < names.size();
    });
    return names;
}

std::optional<GenusNames> readGenusIndexFile(const QString& path) {
    const textfile::ReadResult file = textfile::read(path);
    if (!file)
        return std::nullopt;
    return genusNamesOf(file.text);
}

std::array<int, kGenusCount> findGenusRowsSorted(const ListTable& table, int rowCount,
                                                 const GenusNames& names) {
    std::array<int, kGenusCount> rows{};
    const int last = std::min(rowCount, table.rows() - 1);
    // Unsigned byte order, a prefix before its extensions: the sort's own order.
    auto before = [&table](int r, const QByteArray& name) {
        const QByteArrayView text = table.text(1, r);
        const qsizetype common = std::min(text.size(), name.size());
        const int c = common ? memcmp(text.data(), name.constData(), size_t(common)) : 0;
        return c != 0 ? c < 0 : text.size() < name.size();
    };
    for (size_t i = 0; i < names.size(); ++i) {
        int low = 1, high = last + 1;
        while (low < high) {
            const int mid = low + (high - low) / 2;
            if (before(mid, names[i]))
                low = mid + 1;
            else
                high = mid;
        }
        if (low <= last && table.text(1, low).startsWith(names[i]))
            rows[i] = low;
    }
    return rows;
}

std::array<int, kGenusCount> findGenusRows(const ListTable& table, int rowCount, const GenusNames& names) {
    std::array<int, kGenusCount> rows{};
    // One pass over the list, trying on each row only the names still without a row.
    int open = kGenusCount;
    const int last = std::min(rowCount, table.rows() - 1);
    for (int r = 1; r <= last && open > 0; ++r) {
        const QByteArrayView text = table.text(1, r);
        for (size_t i = 0; i < names.size(); ++i) {
            if (rows[i] == 0 && text.startsWith(names[i])) {
                rows[i] = r;
                --open;
            }
        }
    }
    return rows;
}
