#include "LabelRows.h"

#include "DataPaths.h"
#include "Sjis.h"
#include "Texts.h"

namespace labels {

bool isHeadingRow(const ListTable& table, int row) {
    return table.text(1, row).endsWith(texts::headingMarker()) && table.text(2, row).isEmpty();
}

QList<LabelText> labelTexts(const ListTable& table, int rowCount, int listKind, const QList<int>& rows) {
    QList<LabelText> out;
    out.reserve(rows.size());
    for (const int row : rows) {
        if (row < 1 || row > rowCount || row >= table.rows() || isHeadingRow(table, row))
            continue;
        const QString first = sjis::decode(table.text(1, row)).trimmed();
        const QString second = sjis::decode(table.text(2, row)).trimmed();
        switch (listKind) {
        case listkind::kOldNew:
            out.append({second, QString()});
            break;
        case listkind::kGenusReadings:
            out.append({first, second, true});
            break;
        case listkind::kVariety:
            out.append({second, first});
            break;
        default: // the species count: counts, not names
            break;
        }
    }
    return out;
}

} // namespace labels
