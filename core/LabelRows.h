// What a label holds of a row of the list shown: the variety list and external lists give the Latin name of
// column 2 and the Japanese name of column 1; the old-and-new list the new name (column 2) alone; the
// genus-reading list its column 1 (abbreviation and genus, both set as a genus) and the reading of column 2.
// Kana heading rows ("ア----") make no label.
#pragma once

#include "ListTable.h"

#include <QList>
#include <QString>

namespace labels {

struct LabelText {
    QString latin;          // set in the codes' italics
    QString japanese;       // set upright in a Japanese font
    bool genusOnly = false; // the Latin text is genera only: italic throughout

    bool operator==(const LabelText&) const = default;
};

// Whether `row` of `table` is a kana heading row.
bool isHeadingRow(const ListTable& table, int row);

// The labels of `rows` (data rows 1..rowCount; others are skipped) of a list of kind `listKind` (listkind::),
// in the order given; heading rows skipped.
QList<LabelText> labelTexts(const ListTable& table, int rowCount, int listKind, const QList<int>& rows);

} // namespace labels
