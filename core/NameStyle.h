// How a Latin plant name is set on a label: its parts in italics or upright, as the botanical and
// cultivated-plant codes set them. Read word by word from the left: the genus (or its abbreviation) and the
// lower-case epithets after it are italic; rank words ("var.", "subsp.", "sect.", …) are upright, and the
// one name after an infrageneric rank word ("sect. Callista") is italic although capitalised; the hybrid
// sign "×" (alone or joined to its word) is upright and its word keeps its own style; from the first other
// word that begins with a capital, a quote or a bracket (a grex, a clone or cultivar, an award, a parentage)
// everything is upright. A name without Latin letters is upright.
#pragma once

#include <QList>
#include <QString>
#include <QStringView>

namespace labels {

struct StyledRun {
    QString text;
    bool italic = false;

    bool operator==(const StyledRun&) const = default;
};

// `name` cut into runs of one style, together the whole text; spaces go with the word after them.
QList<StyledRun> styleLatinName(QStringView name);

} // namespace labels
