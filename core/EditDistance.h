// The edit distance of the fuzzy find's typo matches: insertions, deletions and substitutions of UTF-16 code
// units, each costing one.
#pragma once

#include <QStringView>

// The Levenshtein distance of `a` and `b` when it is at most `limit`, else limit + 1; only the band of
// width 2 * limit + 1 around the diagonal is computed.
int editDistance(QStringView a, QStringView b, int limit);
