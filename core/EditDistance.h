// The edit distance of the fuzzy find's typo matches: insertions, deletions, substitutions and swaps of two
// neighbours ("tigrnia" for "tigrina"), of UTF-16 code units, each costing one (optimal string alignment).
#pragma once

#include <QStringView>

// The distance of `a` and `b` when it is at most `limit`, else limit + 1; only the band of
// width 2 * limit + 1 around the diagonal is computed.
int editDistance(QStringView a, QStringView b, int limit);
