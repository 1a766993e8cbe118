#include "NameTools.h"

#include "Occurs.h"
#include "TextFile.h"

#include <cstring>

namespace nametools {

namespace {

qsizetype find(QByteArrayView text, char c) {
    if (text.isEmpty())
        return -1;
    const auto* p = static_cast<const char*>(memchr(text.data(), c, size_t(text.size())));
    return p ? p - text.data() : -1;
}

bool holds(QByteArrayView text, char c) {
    return find(text, c) >= 0;
}

bool isSeparator(char c) {
    return c == ' ' || c == ',' || c == '.' || c == '(' || c == ')' || c == '\'';
}

// Whether `word` stands in `text` with a separator or the text's edge on both sides. The separators are
// ASCII bytes below 0x40, which never stand inside a double-byte character, so such a match is aligned.
bool holdsWord(QByteArrayView text, QByteArrayView word) {
    for (qsizetype from = 0; from + word.size() <= text.size();) {
        const qsizetype at = text.indexOf(word, from);
        if (at < 0)
            return false;
        const qsizetype end = at + word.size();
        if ((at == 0 || isSeparator(text[at - 1])) && (end == text.size() || isSeparator(text[end])))
            return true;
        from = at + 1;
    }
    return false;
}

QByteArrayView trimmedFront(QByteArrayView text) {
    while (!text.isEmpty() && text.front() == ' ')
        text = text.sliced(1);
    return text;
}

// The text up to and including its first `c`, or nothing when there is none.
std::optional<QByteArrayView> upToAndIncluding(QByteArrayView text, char c) {
    const qsizetype at = find(text, c);
    if (at < 0)
        return std::nullopt;
    return text.first(at + 1);
}

} // namespace

bool splitName(QByteArrayView text, QByteArray& genus, QByteArray& clonal, QByteArray& species,
               QByteArray& abbrev, const AbbrevLookup& lookup) {
    // A parenthesised part goes with both brackets; the spaces around it stay. Only a ")" after the "("
    // closes it, so a stray ")" in front never repeats text.
    QByteArray w = text.toByteArray();
    if (const qsizetype open = find(w, '('); open >= 0) {
        const qsizetype close = find(QByteArrayView(w).sliced(open + 1), ')');
        if (close >= 0)
            w.remove(open, close + 2);
    }

    const qsizetype space = find(w, ' ');
    if (space < 0) {
        bool ok = true;
        if (!holds(w, '.')) {
            genus = w;
            ok = lookup(genus, abbrev);
        } else {
            abbrev = w;
            genus.clear();
        }
        species.clear();
        clonal.clear();
        return ok;
    }

    const QByteArrayView first = QByteArrayView(w).first(space);
    const QByteArrayView rest = QByteArrayView(w).sliced(space + 1);
    bool ok = true;
    if (!holds(first, '.')) {
        genus = first.toByteArray();
        ok = lookup(genus, abbrev);
    } else {
        abbrev = first.toByteArray();
    }

    const qsizetype quote = find(rest, '\'');
    if (quote < 0) {
        species = rest.toByteArray();
        clonal.clear();
    } else {
        // The byte before the apostrophe is normally the space in front of the clonal name. A rest that
        // begins with the apostrophe has no species at all.
        species = rest.first(quote > 0 ? quote - 1 : 0).toByteArray();
        clonal = rest.sliced(quote).toByteArray();
    }
    return ok;
}

namespace {

// How well a line of the genus-reading list answers for `genus`, lower is better: 0 the reading or the
// written-out genus is the text itself, 1 the text is a whole word of the line, 2 it only stands inside a
// longer word (カトレア inside ブラッソカトレア).
int genusMatch(QByteArrayView genus, QByteArrayView line) {
    const qsizetype comma = find(line, ',');
    const QByteArrayView first = comma < 0 ? line : line.first(comma);
    const QByteArrayView reading = comma < 0 ? QByteArrayView() : line.sliced(comma + 1);
    const qsizetype dot = find(first, '.');
    const QByteArrayView writtenOut = dot < 0 ? first : trimmedFront(first.sliced(dot + 1));
    if (reading == genus || writtenOut == genus)
        return 0;
    return holdsWord(line, genus) ? 1 : 2;
}

} // namespace

void findGenusAbbrev(QByteArrayView genus, QByteArrayView listText, QByteArray& abbrev) {
    if (genus.isEmpty()) {
        abbrev.clear();
        return;
    }
    int best = 3;
    QByteArrayView found;
    bool header = true;
    textfile::forEachLine(listText, [&](QByteArrayView line) {
        if (header) {
            header = false;
            return true;
        }
        if (!occurs(genus, line))
            return true;
        const auto cut = upToAndIncluding(line, '.');
        if (!cut)
            return true; // the genus without an abbreviation on this line
        // The first line of the best kind of match wins; an exact one ends the search.
        if (const int match = genusMatch(genus, line); match < best) {
            best = match;
            found = *cut;
        }
        return best > 0;
    });
    if (best < 3)
        abbrev = found.toByteArray();
}

std::optional<ListLine> findGenusReading(QByteArrayView abbrev, QByteArrayView listText) {
    // A line whose own abbreviation is `abbrev` wins over an earlier one that only holds it (Lc. inside
    // "Pot. Potinara (C. x Lc.)").
    std::optional<ListLine> found;
    bool exact = false;
    textfile::forEachLine(listText, [&](QByteArrayView line) {
        const qsizetype comma = find(line, ',');
        if (comma < 0)
            return true;
        const QByteArrayView first = line.first(comma);
        if (!occurs(abbrev, first))
            return true;
        const auto own = upToAndIncluding(first, '.');
        exact = own ? *own == abbrev : first == abbrev;
        if (exact || !found)
            found = ListLine{first.toByteArray(), line.sliced(comma + 1).toByteArray()};
        return !exact;
    });
    return found;
}

OldNewResult findOldName(QByteArrayView abbrev, QByteArrayView species, QByteArrayView listText) {
    OldNewResult result;
    // Nothing is carried before the first old name with a "."; empty never equals a found abbreviation.
    QByteArrayView carried;
    QByteArrayView lastCut;
    qsizetype matched = -1; // the length of the old species matched so far
    bool header = true;
    textfile::forEachLine(listText, [&](QByteArrayView line) {
        if (header) {
            header = false;
            return true;
        }
        const qsizetype comma = find(line, ',');
        if (comma < 0)
            return true;
        const QByteArrayView oldName = line.first(comma);
        const QByteArrayView newName = line.sliced(comma + 1);
        const auto cut = upToAndIncluding(oldName, '.');
        if (cut)
            carried = *cut;
        lastCut = cut ? *cut : oldName;
        if (abbrev != carried)
            return true;
        // A name without a species takes the first line of its genus.
        if (species.isEmpty()) {
            result.match = ListLine{oldName.toByteArray(), newName.toByteArray()};
            return false;
        }
        // The old name's species: after its abbreviation, or after a written-out genus.
        const qsizetype space = find(oldName, ' ');
        const QByteArrayView oldSpecies = cut         ? trimmedFront(oldName.sliced(cut->size()))
                                          : space < 0 ? QByteArrayView()
                                                      : trimmedFront(oldName.sliced(space + 1));
        // The name's species begins with the whole old species, word for word; what follows (a variety,
        // a form) is kept. The longest old species that fits is the most specific line.
        const bool fits = !oldSpecies.isEmpty() && species.startsWith(oldSpecies) &&
                          (species.size() == oldSpecies.size() || species[oldSpecies.size()] == ' ');
        if (fits && oldSpecies.size() > matched) {
            matched = oldSpecies.size();
            result.match = ListLine{oldName.toByteArray(), newName.toByteArray()};
            result.kept = species.sliced(oldSpecies.size()).toByteArray();
        }
        return matched < species.size();
    });
    result.oldAbbrev = lastCut.toByteArray();
    return result;
}

QByteArray withParts(QByteArrayView name, QByteArrayView kept, QByteArrayView clonal) {
    QByteArray out = name.toByteArray();
    out.append(kept);
    if (!clonal.isEmpty())
        out += ' ' + clonal.toByteArray();
    return out;
}

} // namespace nametools
