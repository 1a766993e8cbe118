#include "FuzzyFind.h"

#include "EditDistance.h"
#include "Fold.h"
#include "Sjis.h"

#include <algorithm>
#include <optional>

namespace {

// The forms of one query word that are compared: the word as typed (folded), and, for a word of Latin
// letters, its katakana; each with its reading key.
struct QueryWord {
    QString word, katakana;
    QString wordKey, katakanaKey;
};

int typoLimit(qsizetype length) {
    return length >= 8 ? 2 : length >= 4 ? 1 : 0;
}

// The best way `q` matches the words of one cell, or nothing (Whole means no match here).
std::optional<MatchKind> matchWord(const QueryWord& q, const QList<QStringView>& words, QStringView joined) {
    std::optional<MatchKind> best;
    auto take = [&best](MatchKind k) {
        if (!best || k < *best)
            best = k;
    };
    for (const QStringView w : words)
        if (w.startsWith(q.word))
            take(MatchKind::WordStart);
    if (!best && joined.contains(q.word))
        take(MatchKind::Contains);
    if (best)
        return best;
    for (const QStringView w : words) {
        if (!q.katakana.isEmpty() && (w.contains(q.katakana)))
            return MatchKind::Reading;
        const QString key = fold::readingKey(w);
        if ((!q.wordKey.isEmpty() && key.contains(q.wordKey)) ||
            (!q.katakanaKey.isEmpty() && key.contains(q.katakanaKey)))
            return MatchKind::Reading;
    }
    for (const QStringView w : words) {
        if (const int limit = typoLimit(q.word.size()); limit > 0 && editDistance(q.word, w, limit) <= limit)
            return MatchKind::Typo;
        if (const int limit = typoLimit(q.katakana.size());
            limit > 0 && editDistance(q.katakana, w, limit) <= limit)
            return MatchKind::Typo;
    }
    return std::nullopt;
}

} // namespace

void FuzzyIndex::build(const ListTable& table, int rowCount) {
    text_.clear();
    cells_.clear();
    const int last = std::min(rowCount, table.rows() - 1);
    cells_.reserve(size_t(std::max(last, 0)));
    for (int r = 1; r <= last; ++r) {
        std::array<Cell, 2> row;
        for (int col = 1; col <= 2; ++col) {
            const auto start = quint32(text_.size());
            for (const QString& w : fold::words(sjis::decode(table.text(col, r)))) {
                text_ += w;
                text_ += kWordEnd;
            }
            row[size_t(col - 1)] = {start, quint32(text_.size()) - start};
        }
        cells_.push_back(row);
    }
    text_.squeeze();
}

QStringView FuzzyIndex::cell(size_t row, int col) const {
    const Cell c = cells_[row][size_t(col - 1)];
    return QStringView(text_).mid(c.start, c.size);
}

std::vector<FuzzyHit> FuzzyIndex::find(QStringView query) const {
    const QStringList typed = fold::words(query);
    if (typed.isEmpty())
        return {};
    const QString whole = typed.join(QString());
    std::vector<QueryWord> words;
    for (const QString& w : typed) {
        QueryWord q{w, fold::romajiToKatakana(w), {}, {}};
        q.wordKey = fold::readingKey(w);
        if (!q.katakana.isEmpty())
            q.katakanaKey = fold::readingKey(q.katakana);
        words.push_back(std::move(q));
    }

    std::vector<FuzzyHit> hits;
    for (size_t i = 0; i < cells_.size(); ++i) {
        std::optional<FuzzyHit> best;
        for (int col = 1; col <= 2; ++col) {
            const QStringView c = cell(i, col);
            if (c.isEmpty())
                continue;
            const QList<QStringView> cellWords = c.split(kWordEnd, Qt::SkipEmptyParts);
            QString joined;
            for (const QStringView w : cellWords)
                joined += w;
            std::optional<MatchKind> kind;
            if (joined == whole) {
                kind = MatchKind::Whole;
            } else if (joined.startsWith(whole)) {
                kind = MatchKind::Prefix;
            } else {
                // Every word must match; the row ranks by its weakest word.
                for (const QueryWord& q : words) {
                    const std::optional<MatchKind> k = matchWord(q, cellWords, joined);
                    if (!k) {
                        kind.reset();
                        break;
                    }
                    kind = kind ? std::max(*kind, *k) : *k;
                }
            }
            if (kind && (!best || *kind < best->kind))
                best = FuzzyHit{int(i) + 1, col, *kind};
        }
        if (best)
            hits.push_back(*best);
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const FuzzyHit& a, const FuzzyHit& b) { return a.kind < b.kind; });
    return hits;
}
