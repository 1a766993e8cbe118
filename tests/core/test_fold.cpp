// Folding, romaji and reading variants as the fuzzy find compares texts.
#include "Fold.h"

#include <gtest/gtest.h>

namespace {

TEST(Fold, WidthCaseKanaAndSeparators) {
    struct Case {
        const char16_t* text;
        QStringList words;
    } cases[] = {
        {u"でんどろびうむ", {u"デンドロビウム"_qs}},
        {u"ｶﾄﾚｱ", {u"カトレア"_qs}},
        {u"ｶﾞｸ", {u"ガク"_qs}},
        {u"ＣＹＭＢＩＤＩＵＭ", {u"cymbidium"_qs}},
        {u"Paph. rothschildianum", {u"paph"_qs, u"rothschildianum"_qs}},
        {u"C. Bow Bells 'Perfection'", {u"c"_qs, u"bow"_qs, u"bells"_qs, u"perfection"_qs}},
        {u"アングレカム　セスキペダレ", {u"アングレカム"_qs, u"セスキペダレ"_qs}},
        {u"  \u3000 ", {}},
        {u"", {}},
        {u"🌸orchid", {u"🌸orchid"_qs}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fold::words(QString::fromUtf16(c.text)), c.words)
            << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(fold::folded(QString::fromUtf16(c.text)), c.words.join(QString()));
    }
}

TEST(Fold, RomajiAsKatakana) {
    struct Case {
        const char16_t* romaji;
        const char16_t* katakana; // empty: not read as romaji
    } cases[] = {
        {u"katorea", u"カトレア"},
        {u"shinbijiumu", u"シンビジウム"},
        {u"shimbijiumu", u"シンビジウム"},
        {u"sinbiziumu", u"シンビジウム"},
        {u"denndorobiumu", u"デンドロビウム"},
        {u"tubaki", u"ツバキ"},
        {u"syunran", u"シュンラン"},
        {u"bare-ta", u"バレータ"},
        {u"vanda", u"ヴァンダ"},
        {u"kanran", u"カンラン"},
        {u"paph1", u""},
        {u"カトレア", u""},
        {u"", u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fold::romajiToKatakana(QString::fromUtf16(c.romaji)), QString::fromUtf16(c.katakana))
            << QString::fromUtf16(c.romaji).toStdString();
}

TEST(Fold, ReadingVariantsAreEqual) {
    const QList<QStringList> same = {
        {u"ヴァンダ"_qs, u"バンダ"_qs},
        {u"ヴィクトリア"_qs, u"ビクトリア"_qs},
        {u"バーリー"_qs, u"バアリイ"_qs, u"バリ"_qs},
        {u"カトレヤ"_qs, u"カトレア"_qs},
        {u"シャーロット"_qs, u"シャアロット"_qs},
    };
    for (const QStringList& group : same)
        for (const QString& w : group)
            EXPECT_EQ(fold::readingKey(w), fold::readingKey(group.first())) << w.toStdString();
    const QStringList different = {u"カトレア"_qs, u"カトレ"_qs, u"ヤマ"_qs, u"アマ"_qs, u"オオ"_qs};
    for (int i = 0; i < different.size(); ++i)
        for (int j = i + 1; j < different.size(); ++j)
            EXPECT_NE(fold::readingKey(different[i]), fold::readingKey(different[j]))
                << different[i].toStdString() << " " << different[j].toStdString();
}

} // namespace
