#include "FuzzyFind.h"

#include "EditDistance.h"
#include "Fold.h"
#include "Sjis.h"

#include <QStringMatcher>

#include <algorithm>
#include <bit>
#include <optional>

namespace {

// The distinct characters of a text, hashed into 64 bits: a cheap test that one text cannot be near another.
quint64 signature(QStringView text) {
    quint64 sig = 0;
    for (const QChar c : text)
        sig |= quint64(1) << ((c.unicode() * 0x9E37u >> 7) & 63);
    return sig;
}

// The characters of `a` that `b` lacks, at least: each is one edit at least.
int missing(quint64 a, quint64 b) {
    return std::popcount(a & ~b);
}

// The forms of one query word that are compared: the word as typed (folded), and, for a word of Latin
// letters, its katakana; each with its reading key. The matchers are made once per query.
struct QueryWord {
    QString word, katakana;
    QString wordKey, katakanaKey;
    QStringMatcher wordMatcher, katakanaMatcher;
    quint64 wordSig = 0, katakanaSig = 0, keySig = 0;
    bool exact = false; // a genus or abbreviation the lexicon put in: only the same word matches it
};

// What a reading key may hold that its word does not: the kana that ヴ becomes, and ア for a final ヤ.
const quint64 kKeyExtras = signature(u"バビベボブア");

constexpr QChar kWordEnd = QChar(0x1F);

int typoLimit(qsizetype length) {
    return length >= 8 ? 2 : length >= 4 ? 1 : 0;
}

// Calls `f` with each word of a cell (words end in kWordEnd) until it returns true.
template <class F> bool anyWord(QStringView cell, F&& f) {
    for (qsizetype start = 0; start < cell.size();) {
        const qsizetype end = cell.indexOf(kWordEnd, start);
        const qsizetype stop = end < 0 ? cell.size() : end;
        if (f(cell.mid(start, stop - start)))
            return true;
        start = stop + 1;
    }
    return false;
}

// Whole or Prefix when the cell's words, run together, are or start with `whole`.
std::optional<MatchKind> wholeOrPrefix(QStringView cell, QStringView whole) {
    qsizetype pos = 0;
    bool more = false;
    const bool failed = anyWord(cell, [&](QStringView w) {
        if (pos == whole.size()) {
            more = true;
            return true;
        }
        const qsizetype n = std::min(w.size(), whole.size() - pos);
        if (w.left(n) != whole.mid(pos, n))
            return true;
        pos += n;
        more = more || n < w.size();
        return false;
    });
    if (pos != whole.size() || (failed && !more))
        return std::nullopt;
    return more ? MatchKind::Prefix : MatchKind::Whole;
}

// The best way `q` matches the words of one cell, or nothing. A query word holds no separator, so an
// occurrence in the cell lies within one of its words.
std::optional<MatchKind> matchWord(const QueryWord& q, QStringView cell) {
    if (q.exact)
        return anyWord(cell, [&q](QStringView w) { return w == q.word; })
                   ? std::optional(MatchKind::WordStart)
                   : std::nullopt;
    const qsizetype at = q.wordMatcher.indexIn(cell);
    if (at >= 0) {
        if (at == 0 || cell[at - 1] == kWordEnd)
            return MatchKind::WordStart;
        // A later occurrence may start a word.
        const bool starts = anyWord(cell, [&q](QStringView w) { return w.startsWith(q.word); });
        return starts ? MatchKind::WordStart : MatchKind::Contains;
    }
    if (!q.katakana.isEmpty() && q.katakanaMatcher.indexIn(cell) >= 0)
        return MatchKind::Reading;
    // Reading variants are a matter of katakana only; a key holds only its word's kana and a few others.
    if ((!q.wordKey.isEmpty() || !q.katakanaKey.isEmpty()) && anyWord(cell, [&q](QStringView w) {
            if (w.isEmpty() || w.front().unicode() < 0x30A0 ||
                missing(q.keySig, signature(w) | kKeyExtras) > 0)
                return false;
            const QString key = fold::readingKey(w);
            return (!q.wordKey.isEmpty() && key.contains(q.wordKey)) ||
                   (!q.katakanaKey.isEmpty() && key.contains(q.katakanaKey));
        }))
        return MatchKind::Reading;
    const int wordLimit = typoLimit(q.word.size()), katakanaLimit = typoLimit(q.katakana.size());
    if (anyWord(cell, [&](QStringView w) {
            const quint64 sig = signature(w);
            return (wordLimit > 0 && missing(q.wordSig, sig) <= wordLimit &&
                    editDistance(q.word, w, wordLimit) <= wordLimit) ||
                   (katakanaLimit > 0 && missing(q.katakanaSig, sig) <= katakanaLimit &&
                    editDistance(q.katakana, w, katakanaLimit) <= katakanaLimit);
        }))
        return MatchKind::Typo;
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

std::vector<FuzzyIndex::Alternative> FuzzyIndex::alternatives(const QStringList& words) const {
    std::vector<Alternative> out;
    // A genus written out or abbreviated: the other way.
    for (qsizetype i = 0; i < words.size(); ++i)
        for (const auto& [abbrev, genus] : lexicon_.genera) {
            if (words[i] == abbrev || words[i] == genus) {
                QStringList alt = words;
                alt[i] = words[i] == abbrev ? genus : abbrev;
                out.push_back({std::move(alt), int(i), MatchKind::Abbreviation});
            }
        }
    // A renamed species, its genus written either way: the name on the other side.
    auto abbreviated = [this](QStringList w) {
        for (const auto& [abbrev, genus] : lexicon_.genera)
            if (!w.isEmpty() && w.first() == genus)
                w.first() = abbrev;
        return w;
    };
    // The other name's genus stands abbreviated or written out in the list: both are tried, each as a whole
    // word, so that "C." does not stand for every genus beginning with C.
    auto bothForms = [&out, this](const QStringList& name, MatchKind kind) {
        out.push_back({name, 0, kind});
        for (const auto& [abbrev, genus] : lexicon_.genera)
            if (name.first() == abbrev) {
                QStringList written = name;
                written.first() = genus;
                out.push_back({std::move(written), 0, kind});
            }
    };
    const QStringList query = abbreviated(words);
    for (const auto& [oldName, newName] : lexicon_.renames) {
        if (abbreviated(oldName) == query)
            bothForms(newName, MatchKind::OldName);
        if (abbreviated(newName) == query)
            bothForms(oldName, MatchKind::NewName);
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
    auto readingOf = [](const QStringList& words, std::optional<MatchKind> through, int exactWord) {
        Reading r{words.join(QString()), {}, through};
        for (const QString& w : words) {
            QueryWord q{w, fold::romajiToKatakana(w), {}, {}, QStringMatcher(w), {}};
            if (!w.isEmpty() && w.front().unicode() >= 0x30A0)
                q.wordKey = fold::readingKey(w);
            if (!q.katakana.isEmpty()) {
                q.katakanaKey = fold::readingKey(q.katakana);
                q.katakanaMatcher.setPattern(q.katakana);
            }
            q.wordSig = signature(q.word);
            q.katakanaSig = signature(q.katakana);
            q.keySig = signature(q.wordKey) | signature(q.katakanaKey);
            q.exact = qsizetype(r.words.size()) == exactWord;
            r.words.push_back(std::move(q));
        }
        return r;
    };
    std::vector<Reading> readings{readingOf(typed, std::nullopt, -1)};
    for (const Alternative& alt : alternatives(typed))
        readings.push_back(readingOf(alt.words, alt.kind, alt.exactWord));

    std::vector<FuzzyHit> hits;
    for (size_t i = 0; i < cells_.size(); ++i) {
        if (cancel && i % 4096 == 0 && cancel->load(std::memory_order_relaxed))
            return {};
        std::optional<FuzzyHit> best;
        for (int col = 1; col <= 2; ++col) {
            const QStringView c = cell(i, col);
            if (c.isEmpty())
                continue;
            for (const Reading& r : readings) {
                std::optional<MatchKind> kind = wholeOrPrefix(c, r.whole);
                if (!kind) {
                    // Every word must match; the row ranks by its weakest word.
                    for (const QueryWord& q : r.words) {
                        const std::optional<MatchKind> k = matchWord(q, c);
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
