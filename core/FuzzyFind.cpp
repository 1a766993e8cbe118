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
        // Reading variants are a matter of katakana only.
        if (w.isEmpty() || w.front().unicode() < 0x30A0 || (q.wordKey.isEmpty() && q.katakanaKey.isEmpty()))
            continue;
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

FuzzyLexicon FuzzyLexicon::fromLists(QByteArrayView genusReadingText, QByteArrayView oldNewText) {
    FuzzyLexicon out;
    // Each line after the header, its two columns decoded.
    auto eachLine = [](QByteArrayView text, auto&& take) {
        const QStringList lines = sjis::decode(text).split(u'\n');
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype comma = lines[i].indexOf(u',');
            if (comma > 0)
                take(QStringView(lines[i]).left(comma), QStringView(lines[i]).mid(comma + 1).trimmed());
        }
    };
    eachLine(genusReadingText, [&out](QStringView first, QStringView) {
        // "Paph. Paphiopedilum": the abbreviation up to its ".", then the genus.
        const qsizetype dot = first.indexOf(u'.');
        if (dot <= 0)
            return;
        const QString abbrev = fold::folded(first.left(dot)), genus = fold::folded(first.mid(dot + 1));
        if (!abbrev.isEmpty() && !genus.isEmpty() && abbrev != genus)
            out.genera.emplace_back(abbrev, genus);
    });
    eachLine(oldNewText, [&out](QStringView oldName, QStringView newName) {
        QStringList o = fold::words(oldName), n = fold::words(newName);
        if (o.size() >= 2 && n.size() >= 2)
            out.renames.emplace_back(std::move(o), std::move(n));
    });
    return out;
}

std::vector<std::pair<QStringList, MatchKind>> FuzzyIndex::alternatives(const QStringList& words) const {
    std::vector<std::pair<QStringList, MatchKind>> out;
    // A genus written out or abbreviated: the other way.
    for (qsizetype i = 0; i < words.size(); ++i)
        for (const auto& [abbrev, genus] : lexicon_.genera) {
            if (words[i] == abbrev || words[i] == genus) {
                QStringList alt = words;
                alt[i] = words[i] == abbrev ? genus : abbrev;
                out.emplace_back(std::move(alt), MatchKind::Abbreviation);
            }
        }
    // A renamed species, its genus written either way: the name on the other side.
    auto abbreviated = [this](QStringList w) {
        for (const auto& [abbrev, genus] : lexicon_.genera)
            if (!w.isEmpty() && w.first() == genus)
                w.first() = abbrev;
        return w;
    };
    const QStringList query = abbreviated(words);
    for (const auto& [oldName, newName] : lexicon_.renames) {
        if (abbreviated(oldName) == query)
            out.emplace_back(newName, MatchKind::OldName);
        if (abbreviated(newName) == query)
            out.emplace_back(oldName, MatchKind::NewName);
    }
    return out;
}

std::vector<FuzzyHit> FuzzyIndex::find(QStringView query, const std::atomic<bool>* cancel) const {
    const QStringList typed = fold::words(query);
    if (typed.isEmpty())
        return {};
    struct Reading {
        QString whole;
        std::vector<QueryWord> words;
        std::optional<MatchKind> through; // how the lexicon read the query, or as typed
    };
    auto readingOf = [](const QStringList& words, std::optional<MatchKind> through) {
        Reading r{words.join(QString()), {}, through};
        for (const QString& w : words) {
            QueryWord q{w, fold::romajiToKatakana(w), {}, {}};
            if (!w.isEmpty() && w.front().unicode() >= 0x30A0)
                q.wordKey = fold::readingKey(w);
            if (!q.katakana.isEmpty())
                q.katakanaKey = fold::readingKey(q.katakana);
            r.words.push_back(std::move(q));
        }
        return r;
    };
    std::vector<Reading> readings{readingOf(typed, std::nullopt)};
    for (auto& [words, kind] : alternatives(typed))
        readings.push_back(readingOf(words, kind));

    std::vector<FuzzyHit> hits;
    for (size_t i = 0; i < cells_.size(); ++i) {
        if (cancel && i % 4096 == 0 && cancel->load(std::memory_order_relaxed))
            return {};
        std::optional<FuzzyHit> best;
        for (int col = 1; col <= 2; ++col) {
            const QStringView c = cell(i, col);
            if (c.isEmpty())
                continue;
            const QList<QStringView> cellWords = c.split(kWordEnd, Qt::SkipEmptyParts);
            QString joined;
            for (const QStringView w : cellWords)
                joined += w;
            for (const Reading& r : readings) {
                std::optional<MatchKind> kind;
                if (joined == r.whole) {
                    kind = MatchKind::Whole;
                } else if (joined.startsWith(r.whole)) {
                    kind = MatchKind::Prefix;
                } else {
                    // Every word must match; the row ranks by its weakest word.
                    for (const QueryWord& q : r.words) {
                        const std::optional<MatchKind> k = matchWord(q, cellWords, joined);
                        if (!k) {
                            kind.reset();
                            break;
                        }
                        kind = kind ? std::max(*kind, *k) : *k;
                    }
                }
                // Through the lexicon a match counts as the lexicon's kind, unless it was only a typo.
                if (kind && r.through && *kind < MatchKind::Typo)
                    kind = *r.through;
                if (kind && (!best || *kind < best->kind))
                    best = FuzzyHit{int(i) + 1, col, *kind};
            }
        }
        if (best)
            hits.push_back(*best);
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const FuzzyHit& a, const FuzzyHit& b) { return a.kind < b.kind; });
    return hits;
}
