// Texts as the fuzzy find compares them: width, case and kana folded, romaji read as katakana, and the
// reading variants growers write made equal. Everything here goes through ICU; each thread keeps its own
// transliterators, which are costly to make and not thread-safe.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace fold {

// Unicode NFKC with case folding (full-width Latin to ASCII, half-width katakana to full width), hiragana
// to katakana; "." and "'" dropped. Words are split at spaces, including the full-width space.
QStringList words(QStringView text);
// The words run together: the text with every separator ignored.
QString folded(QStringView text);

// A folded word of Latin letters read as romaji (Hepburn or Kunrei, "nn" or "m" before a consonant, "-" as a
// long vowel), in katakana; empty when the word is not all Latin letters, or reads as no katakana.
QString romajiToKatakana(QStringView word);

// A folded katakana word with the variants growers write made equal: ヴァ and バ (ヴィ, ヴェ, ヴォ, ヴ
// likewise), a long-vowel mark and a repeated vowel (バーリー, バアリイ, バリ), and ヤ or ア ending the word.
QString readingKey(QStringView word);

} // namespace fold
