#include "NameStyle.h"

#include <algorithm>
#include <array>

namespace labels {
namespace {

constexpr char16_t kHybridSign = u'×';

// Rank words, upright wherever they stand.
bool isRankWord(QStringView word) {
    static constexpr std::array<QStringView, 17> kRanks{
        u"var.", u"subsp.", u"ssp.",        u"f.",        u"fma.",  u"forma",    u"sp.",  u"spp.", u"aff.",
        u"cf.",  u"cv.",    u"nothosubsp.", u"nothovar.", u"sect.", u"subsect.", u"ser.", u"subg."};
    for (QStringView rank : kRanks)
        if (word == rank)
            return true;
    return false;
}

// Ranks below the genus whose name follows them capitalised, yet italic: "sect. Callista".
bool isInfragenericRank(QStringView word) {
    return word == u"sect." || word == u"subsect." || word == u"ser." || word == u"subg.";
}

bool isLatinLetter(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool opensUpright(QChar c) {
    // Capitals, quotes (ASCII, typographic, full width) and brackets.
    return (c >= u'A' && c <= u'Z') || c == u'\'' || c == u'"' || c == u'‘' || c == u'’' || c == u'“' ||
           c == u'”' || c == u'(' || c == u'[' || c == u'（' || c == u'［';
}

class Builder {
public:
    void add(QStringView text, bool italic) {
        if (text.isEmpty())
            return;
        if (!runs_.isEmpty() && runs_.last().italic == italic)
            runs_.last().text += text;
        else
            runs_.append({text.toString(), italic});
    }
    QList<StyledRun> take() { return std::move(runs_); }

private:
    QList<StyledRun> runs_;
};

} // namespace

QList<StyledRun> styleLatinName(QStringView name) {
    Builder out;
    if (std::none_of(name.begin(), name.end(), isLatinLetter)) {
        out.add(name, false);
        return out.take();
    }
    enum class Next { Genus, Epithet, RankName };
    Next next = Next::Genus;
    qsizetype i = 0;
    while (i < name.size()) {
        const qsizetype spaceStart = i;
        while (i < name.size() && name[i].isSpace())
            ++i;
        QStringView space = name.sliced(spaceStart, i - spaceStart);
        if (i == name.size()) {
            out.add(space, false);
            break;
        }
        const qsizetype wordStart = i;
        while (i < name.size() && !name[i].isSpace())
            ++i;
        QStringView word = name.sliced(wordStart, i - wordStart);

        // The hybrid sign, alone or in front of its word ("×" for "x" where only ASCII was at hand).
        if (word == u"×" || word == u"x") {
            out.add(space, false);
            out.add(word, false);
            continue;
        }
        QStringView sign;
        if (word.front() == kHybridSign) {
            sign = word.first(1);
            word = word.sliced(1);
        }
        bool italic;
        bool restUpright = false;
        if (next == Next::Genus) {
            italic = isLatinLetter(word.front());
            restUpright = !italic;
            next = Next::Epithet;
        } else if (next == Next::RankName) {
            italic = true;
            next = Next::Epithet;
        } else if (isRankWord(word)) {
            italic = false;
            if (isInfragenericRank(word))
                next = Next::RankName;
        } else if (word.front() >= u'a' && word.front() <= u'z') {
            italic = true;
        } else {
            italic = false;
            restUpright = opensUpright(word.front());
        }
        if (restUpright) {
            out.add(name.sliced(spaceStart), false);
            break;
        }
        // The space before an italic word stays upright only where the sign or an upright word meets it.
        out.add(space, italic && sign.isEmpty());
        out.add(sign, false);
        out.add(word, italic);
    }
    return out.take();
}

} // namespace labels
