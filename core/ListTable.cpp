#include "ListTable.h"

#include "Texts.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <numeric>
#include <stdexcept>

TextArena::TextArena(QByteArray base) : base_(std::move(base)) {
    if (base_.size() >= qsizetype(kAdded))
        throw std::length_error("a list file of 2 GiB or more");
}

TextArena::Span TextArena::add(QByteArrayView text) {
    if (text.isEmpty())
        return {};
    if (added_.size() + text.size() >= qsizetype(kAdded))
        throw std::length_error("list texts of 2 GiB or more");
    const auto offset = quint32(added_.size());
    added_.append(text.data(), text.size());
    return {offset | kAdded, quint32(text.size())};
}

QByteArrayView RowTexts::first(int row) const {
    return has(row) ? arena_->view(entries_[size_t(row)][0]) : QByteArrayView();
}

QByteArrayView RowTexts::second(int row) const {
    return has(row) ? arena_->view(entries_[size_t(row)][1]) : QByteArrayView();
}

void RowTexts::set(int row, QByteArrayView first, QByteArrayView second) {
    if (row < 0)
        return;
    if (size_t(row) >= entries_.size())
        entries_.resize(size_t(row) + 1);
    entries_[size_t(row)] = {arena_->add(first), arena_->add(second)};
}

void RowTexts::reset(std::shared_ptr<TextArena> arena, std::vector<std::array<TextArena::Span, 2>> entries) {
    arena_ = std::move(arena);
    entries_ = std::move(entries);
}

ListTable::ListTable() : arena_(std::make_shared<TextArena>()) {}

void ListTable::setRows(int n) {
    rows_.resize(size_t(std::max(n, 0)));
}

QByteArray ListTable::cell(int col, int r) const {
    if (r < 0 || r >= rows() || col < 0 || col > 2)
        return {};
    const Row& x = rows_[size_t(r)];
    if (col == 0 && x.numbered)
        return r == 0 ? texts::headerNumber() : rowNumberText(r);
    return arena_->view(x.cells[size_t(col)]).toByteArray();
}

QByteArrayView ListTable::text(int col, int r) const {
    if (r < 0 || r >= rows() || col < 1 || col > 2)
        return {};
    return arena_->view(rows_[size_t(r)].cells[size_t(col)]);
}

std::optional<QByteArrayView> ListTable::fileStretch(int r) const {
    const QByteArrayView a = text(1, r), b = text(2, r);
    const QByteArrayView base = arena_->base();
    const char* start = a.data();
    const char* end = b.data() + b.size();
    // Pointers into different arrays are ordered with std::less, which is total where < is not.
    const std::less_equal<const char*> le;
    if (!le(base.data(), start) || !le(end, base.data() + base.size()) || b.data() != a.data() + a.size() + 1)
        return std::nullopt;
    return QByteArrayView(start, end - start);
}

void ListTable::setCell(int col, int r, QByteArrayView text) {
    if (r < 0 || r >= rows() || col < 0 || col > 2)
        return;
    Row& x = row(r);
    const TextArena::Span span = arena_->add(text);
    x.cells[size_t(col)] = span;
    if (col == 0)
        x.numbered = false;
    else if (TextArena::isAdded(span))
        addedCells_.push_back({TextArena::addedOffset(span), r});
}

void ListTable::setNumbered(int r) {
    if (r < 0 || r >= rows())
        return;
    row(r).numbered = true;
    row(r).cells[0] = {};
}

bool ListTable::isNumbered(int r) const {
    return r >= 0 && r < rows() && rows_[size_t(r)].numbered;
}

void ListTable::assign(const Loaded& loaded) {
    arena_ = loaded.arena;
    rows_.assign(loaded.rows.size(), Row{});
    for (size_t i = 0; i < loaded.rows.size(); ++i) {
        Row& x = rows_[i];
        x.cells[1] = loaded.rows[i][0];
        x.cells[2] = loaded.rows[i][1];
        x.numbered = true; // row 0: the number caption
    }
    lineRow_.clear();
    lineRow_.shrink_to_fit();
    addedCells_.clear();
    loadedLines_ = qsizetype(loaded.rows.size());
    moved_ = false;
}

template <class NewRowOf> void ListTable::followMoves(NewRowOf newRowOf) {
    if (!moved_) {
        lineRow_.resize(size_t(loadedLines_));
        std::iota(lineRow_.begin(), lineRow_.end(), 0);
        moved_ = true;
    }
    for (int& r : lineRow_)
        if (r >= 0)
            r = newRowOf(r);
    for (AddedCell& c : addedCells_)
        if (c.row >= 0)
            c.row = newRowOf(c.row);
}

int ListTable::rowOfLine(qsizetype line) const {
    if (!moved_)
        return line < loadedLines_ ? int(line) : -1;
    return line < qsizetype(lineRow_.size()) ? lineRow_[size_t(line)] : -1;
}

bool ListTable::holds(int r, bool added, quint32 offset, qsizetype size) const {
    if (r < 0 || r >= rows())
        return false;
    for (int col = 1; col <= 2; ++col) {
        const TextArena::Span s = rows_[size_t(r)].cells[size_t(col)];
        const quint32 start = TextArena::addedOffset(s);
        if (TextArena::isAdded(s) == added && start <= offset && offset - start + quint64(size) <= s.size)
            return true;
    }
    return false;
}

template <class Wanted, class Found>
void ListTable::eachRowHolding(QByteArrayView pattern, Wanted wanted, Found found) const {
    const size_t m = size_t(pattern.size());
    if (m == 0)
        return;

    // The file's text: an occurrence belongs to the row holding its line, if its cell there holds it whole.
    // Once a line has its answer, the rest of that line cannot change it.
    const QByteArray& base = arena_->base();
    const char* const b = base.constData();
    const char* const end = b + base.size();
    const char* pos = b;
    const char* counted = b; // the lines before `counted` are counted in `line`
    qsizetype line = 0;
    while (size_t(end - pos) >= m) {
        const auto* at = static_cast<const char*>(memmem(pos, size_t(end - pos), pattern.data(), m));
        if (!at)
            break;
        line += std::count(counted, at, '\n');
        counted = at;
        const int r = rowOfLine(line);
        const bool matched = wanted(r) && holds(r, false, quint32(at - b), pattern.size());
        if (matched && !found(r))
            break;
        if (matched || !wanted(r)) {
            const auto* lf = static_cast<const char*>(memchr(at, '\n', size_t(end - at)));
            if (!lf)
                break;
            pos = lf + 1;
            counted = pos;
            ++line;
        } else {
            pos = at + 1;
        }
    }

    // The texts written since: each occurrence belongs to the last cell appended at or before it.
    const QByteArray& added = arena_->added();
    const char* const a = added.constData();
    const char* const aend = a + added.size();
    for (const char* p = a; size_t(aend - p) >= m;) {
        const auto* at = static_cast<const char*>(memmem(p, size_t(aend - p), pattern.data(), m));
        if (!at)
            break;
        const auto offset = quint32(at - a);
        const auto cell = std::upper_bound(addedCells_.begin(), addedCells_.end(), offset,
                                           [](quint32 o, const AddedCell& c) { return o < c.offset; });
        if (cell != addedCells_.begin()) {
            const int r = std::prev(cell)->row;
            if (wanted(r) && holds(r, true, offset, pattern.size()))
                found(r);
        }
        p = at + 1;
    }
}

int ListTable::firstRowHolding(QByteArrayView pattern, int from, int last) const {
    last = std::min(last, rows() - 1);
    int best = 0;
    eachRowHolding(
        pattern, [&](int r) { return r >= from && r <= last && (best == 0 || r < best); },
        [&](int r) {
            best = r;
            return moved_; // while rows follow lines, no later line holds a lower row
        });
    return best;
}

std::vector<int> ListTable::rowsHolding(QByteArrayView pattern, int from, int last) const {
    last = std::min(last, rows() - 1);
    std::vector<int> out;
    eachRowHolding(
        pattern, [&](int r) { return r >= from && r <= last; },
        [&](int r) {
            out.push_back(r);
            return true;
        });
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

void ListTable::removeShiftUp(int r) {
    if (r < 1 || r >= rows())
        return;
    followMoves([r](int x) { return x < r ? x : x == r ? -1 : x - 1; });
    for (size_t i = size_t(r); i + 1 < rows_.size(); ++i) {
        rows_[i].cells[1] = rows_[i + 1].cells[1];
        rows_[i].cells[2] = rows_[i + 1].cells[2];
    }
    rows_.pop_back();
}

std::vector<int> ListTable::sortedPlaces(int n) const {
    // A multikey sort by eight bytes at a time: keys of 12 bytes carry the next eight bytes of column 1, so
    // that comparisons stay off the texts, which lie scattered over the arena once rows have moved. Rows
    // whose eight bytes tie are sorted again by the eight bytes after them; a text that ends within a chunk
    // comes before every longer text with the same chunk. The row breaks the last ties, which makes the order
    // stable.
    struct Key {
        quint32 hi, lo;
        int row;
    };
    const TextArena& arena = *arena_;
    auto textOf = [&](int r) { return arena.view(rows_[size_t(r)].cells[1]); };
    auto load = [&](Key& k, qsizetype depth) {
        const QByteArrayView t = textOf(k.row);
        unsigned char c[8] = {};
        if (t.size() > depth)
            memcpy(c, t.data() + depth, size_t(std::min<qsizetype>(t.size() - depth, 8)));
        k.hi = quint32(c[0]) << 24 | quint32(c[1]) << 16 | quint32(c[2]) << 8 | c[3];
        k.lo = quint32(c[4]) << 24 | quint32(c[5]) << 16 | quint32(c[6]) << 8 | c[7];
    };
    auto byChunk = [](const Key& a, const Key& b) {
        return a.hi != b.hi ? a.hi < b.hi : a.lo != b.lo ? a.lo < b.lo : a.row < b.row;
    };

    std::vector<Key> keys(static_cast<size_t>(n));
    for (int r = 1; r <= n; ++r) {
        keys[size_t(r - 1)].row = r;
        load(keys[size_t(r - 1)], 0);
    }
    std::sort(keys.begin(), keys.end(), byChunk);

    struct Range {
        size_t begin, end;
        qsizetype depth; // the bytes of column 1 before the chunk the range was sorted by
    };
    std::vector<Range> todo{{0, keys.size(), 0}};
    while (!todo.empty()) {
        const Range range = todo.back();
        todo.pop_back();
        for (size_t i = range.begin; i < range.end;) {
            size_t j = i + 1;
            while (j < range.end && keys[j].hi == keys[i].hi && keys[j].lo == keys[i].lo)
                ++j;
            if (j - i > 1) {
                // Texts that end within this chunk first, shorter before longer; the rest by what follows.
                const qsizetype next = range.depth + 8;
                auto ends = [&](const Key& k) { return textOf(k.row).size() <= next; };
                const auto mid =
                    std::stable_partition(keys.begin() + qsizetype(i), keys.begin() + qsizetype(j), ends);
                std::stable_sort(keys.begin() + qsizetype(i), mid, [&](const Key& a, const Key& b) {
                    return textOf(a.row).size() < textOf(b.row).size();
                });
                const auto m = size_t(mid - keys.begin());
                if (j - m > 1) {
                    for (size_t k = m; k < j; ++k)
                        load(keys[k], next);
                    std::sort(keys.begin() + qsizetype(m), keys.begin() + qsizetype(j), byChunk);
                    todo.push_back({m, j, next});
                }
            }
            i = j;
        }
    }

    std::vector<int> to(size_t(n) + 1, 0);
    for (int i = 0; i < n; ++i)
        to[size_t(keys[size_t(i)].row)] = i + 1;
    return to;
}

void ListTable::sortByColumn1(int rowCount) {
    const int n = std::min(rowCount, rows() - 1);
    if (n >= 2) {
        std::vector<int> to = sortedPlaces(n);
        bool same = true;
        for (int r = 1; r <= n && same; ++r)
            same = to[size_t(r)] == r;
        if (!same) {
            followMoves([&to, n](int r) { return r >= 1 && r <= n ? to[size_t(r)] : r; });
            // Each row goes straight to its place, one cycle of the permutation after another.
            for (int i = 1; i <= n; ++i)
                while (to[size_t(i)] != i) {
                    const int j = to[size_t(i)];
                    std::swap(rows_[size_t(i)], rows_[size_t(j)]);
                    std::swap(to[size_t(i)], to[size_t(j)]);
                }
        }
    }
    for (int r = 1; r <= n; ++r)
        setNumbered(r);
}

QByteArray rowNumberText(int row) {
    char buf[16];
    const int len = snprintf(buf, sizeof buf, "%6d", row);
    return QByteArray(buf, len);
}
