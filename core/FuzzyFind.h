// The fuzzy find: rows of the shown list that a query names, however it is typed, best first.
#pragma once

#include "ListTable.h"

#include <QString>
#include <QStringView>

#include <array>
#include <vector>

// How a row matched, best first; ties keep the list's order.
enum class MatchKind {
    Whole,     // 完全: the whole name, folded, is the query
    Prefix,    // 前方: the name starts with the query
    WordStart, // 部分: each query word starts a word of the name
    Contains,  // 部分: each query word stands inside the name
    Reading,   // 読み: as romaji, or in a reading variant
    Typo,      // あいまい: within a small edit distance
};

struct FuzzyHit {
    int row = 0; // 1-based data row
    int col = 0; // 1 or 2: the column that matched
    MatchKind kind = MatchKind::Typo;
};

class FuzzyIndex {
public:
    // Decodes and folds columns 1 and 2 of data rows 1..rowCount.
    void build(const ListTable& table, int rowCount);
    int rows() const { return int(cells_.size()); }

    // Every row whose column 1 or 2 matches every word of `query` (in any order), best match first; nothing
    // for a blank query.
    std::vector<FuzzyHit> find(QStringView query) const;

private:
    // A cell's folded words in text_, each followed by kWordEnd.
    struct Cell {
        quint32 start = 0, size = 0;
    };
    static constexpr QChar kWordEnd = QChar(0x1F);

    QStringView cell(size_t row, int col) const;

    QString text_;
    std::vector<std::array<Cell, 2>> cells_; // entry i: data row i + 1
};
