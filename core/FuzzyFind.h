// The fuzzy find: rows of the shown list that a query names, however it is typed, best first.
#pragma once

#include "ListTable.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <atomic>
#include <utility>
#include <vector>

// How a row matched, best first; ties keep the list's order.
enum class MatchKind {
    Whole,        // 完全: the whole name, folded, is the query
    Prefix,       // 前方: the name starts with the query
    WordStart,    // 部分: each query word starts a word of the name
    Contains,     // 部分: each query word stands inside the name
    Reading,      // 読み: as romaji, or in a reading variant
    Abbreviation, // 略名: a genus written out where the list abbreviates it, or the other way round
    OldName,      // 旧名: the query is an old name, the row carries the new one
    NewName,      // 新名: the query is a new name, the row still carries the old one
    Typo,         // あいまい: within a small edit distance
};

// What the reference lists tell the find: genera with their abbreviations, and renamed species.
struct FuzzyLexicon {
    std::vector<std::pair<QString, QString>> genera;          // folded abbreviation, folded genus
    std::vector<std::pair<QStringList, QStringList>> renames; // folded words of an old and its new name

    // From the texts of the genus-reading list ("Paph. Paphiopedilum,パフィオペディルム") and the old-and-new
    // list ("Soph. coccinea,C. coccinea"), Shift-JIS, headers first.
    static FuzzyLexicon fromLists(QByteArrayView genusReadingText, QByteArrayView oldNewText);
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

    void setLexicon(FuzzyLexicon lexicon) { lexicon_ = std::move(lexicon); }

    // Every row whose column 1 or 2 matches every word of `query` (in any order), or the query read through
    // the lexicon, best match first; nothing for a blank query, or once `cancel` turns true.
    std::vector<FuzzyHit> find(QStringView query, const std::atomic<bool>* cancel = nullptr) const;

private:
    // A cell's folded words in text_, each followed by U+001F.
    struct Cell {
        quint32 start = 0, size = 0;
    };

    QStringView cell(size_t row, int col) const;
    // The query's words read through the lexicon: the words, the one the lexicon put in (a genus or an
    // abbreviation, matched as a whole word), and the kind a match through them counts as.
    struct Alternative {
        QStringList words;
        int exactWord;
        MatchKind kind;
    };
    std::vector<Alternative> alternatives(const QStringList& words) const;

    FuzzyLexicon lexicon_;
    QString text_;
    std::vector<std::array<Cell, 2>> cells_; // entry i: data row i + 1
};
