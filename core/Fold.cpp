#include "Fold.h"

#include <unicode/normalizer2.h>
#include <unicode/translit.h>

#include <array>
#include <memory>
#include <stdexcept>

namespace fold {

namespace {

icu::UnicodeString toIcu(QStringView s) {
    return icu::UnicodeString(reinterpret_cast<const char16_t*>(s.utf16()), int32_t(s.size()));
}

QString fromIcu(const icu::UnicodeString& s) {
    return QString(reinterpret_cast<const QChar*>(s.getBuffer()), s.length());
}

std::unique_ptr<icu::Transliterator> make(const char* id) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Transliterator> t(
        icu::Transliterator::createInstance(icu::UnicodeString(id), UTRANS_FORWARD, status));
    if (U_FAILURE(status) || !t)
        throw std::runtime_error(std::string("ICU transliterator missing: ") + id);
    return t;
}

// Kunrei and the spellings ICU's Latin-Katakana reads otherwise, rewritten to the Hepburn it reads as
// growers mean them; "nn" before a consonant is one ン, not a small ッ.
std::unique_ptr<icu::Transliterator> makeRomajiFixes() {
    static const char16_t rules[] = uR"(
        $c = [bcdfghjkmprstvwz];
        sy } [aueo] > sh;  zy } [aueo] > j;  ty } [aueo] > ch;  dy } [aueo] > j;
        si > shi;  zi > ji;  ti > chi;  tu > tsu;  hu > fu;  di > ji;  du > zu;
        nn } $c > n;  m } [bmp] > n;  '-' > ー;
    )";
    UErrorCode status = U_ZERO_ERROR;
    UParseError parse{};
    std::unique_ptr<icu::Transliterator> t(icu::Transliterator::createFromRules(
        icu::UnicodeString(u"veradex-romaji"), icu::UnicodeString(rules), UTRANS_FORWARD, parse, status));
    if (U_FAILURE(status) || !t)
        throw std::runtime_error("ICU romaji rules refused");
    return t;
}

struct Icu {
    const icu::Normalizer2* nfkcCasefold = nullptr;
    std::unique_ptr<icu::Transliterator> hiraganaKatakana = make("Hiragana-Katakana");
    std::unique_ptr<icu::Transliterator> latinKatakana = make("Latin-Katakana");
    std::unique_ptr<icu::Transliterator> katakanaLatin = make("Katakana-Latin; Latin-ASCII");
    std::unique_ptr<icu::Transliterator> romajiFixes = makeRomajiFixes();
    // The vowel each katakana of U+30A0..U+30FF ends in ('a', 'i', 'u', 'e', 'o' or 0), as ICU reads it.
    std::array<char, 0x60> vowels{};

    Icu() {
        UErrorCode status = U_ZERO_ERROR;
        nfkcCasefold = icu::Normalizer2::getNFKCCasefoldInstance(status);
        if (U_FAILURE(status))
            throw std::runtime_error("ICU NFKC_Casefold missing");
        for (int i = 0; i < int(vowels.size()); ++i) {
            icu::UnicodeString s(char16_t(0x30A0 + i));
            katakanaLatin->transliterate(s);
            const char16_t last = s.length() ? s.charAt(s.length() - 1) : 0;
            vowels[size_t(i)] = (last == u'a' || last == u'i' || last == u'u' || last == u'e' || last == u'o')
                                    ? char(last)
                                    : 0;
        }
    }
    char vowelOf(QChar c) const {
        const int i = c.unicode() - 0x30A0;
        return i >= 0 && i < int(vowels.size()) ? vowels[size_t(i)] : 0;
    }
};

const Icu& icu() {
    thread_local const Icu instance;
    return instance;
}

bool isSeparator(QChar c) {
    return c.isSpace();
}

} // namespace

QStringList words(QStringView text) {
    const Icu& u = icu();
    // Most names are ASCII, or katakana already in normal form: ICU's quick check spares the normalising
    // and the transliteration, which cost far more than the check.
    bool ascii = true, hiragana = false;
    for (const QChar c : text) {
        ascii = ascii && c.unicode() < 0x80;
        hiragana = hiragana || (c.unicode() >= 0x3041 && c.unicode() <= 0x309F);
    }
    QString normal;
    if (ascii) {
        normal = text.toString().toLower();
    } else {
        UErrorCode status = U_ZERO_ERROR;
        // The full-width space separates words like any space; as it is, it would fail the quick check.
        icu::UnicodeString s = toIcu(text);
        s.findAndReplace(icu::UnicodeString(u'\u3000'), icu::UnicodeString(u' '));
        if (!u.nfkcCasefold->isNormalized(s, status) || U_FAILURE(status)) {
            status = U_ZERO_ERROR;
            s = u.nfkcCasefold->normalize(s, status);
            if (U_FAILURE(status))
                return {};
            hiragana = true; // the normalised text may hold hiragana the original spelt otherwise
        }
        if (hiragana)
            u.hiraganaKatakana->transliterate(s);
        normal = fromIcu(s);
    }
    QStringList out;
    QString word;
    for (const QChar c : std::as_const(normal)) {
        if (isSeparator(c)) {
            if (!word.isEmpty())
                out.append(std::exchange(word, QString()));
        } else if (c != u'.' && c != u'\'') {
            word.append(c);
        }
    }
    if (!word.isEmpty())
        out.append(word);
    return out;
}

QString folded(QStringView text) {
    return words(text).join(QString());
}

QString romajiToKatakana(QStringView word) {
    if (word.isEmpty())
        return {};
    for (const QChar c : word)
        if (!(c >= u'a' && c <= u'z') && c != u'-')
            return {};
    const Icu& u = icu();
    icu::UnicodeString s = toIcu(word);
    u.romajiFixes->transliterate(s);
    u.latinKatakana->transliterate(s);
    QString out = fromIcu(s);
    out.replace(QStringLiteral("ヷ"), QStringLiteral("ヴァ"));
    for (const QChar c : out)
        if (c.unicode() < 0x30A0 || c.unicode() > 0x30FF)
            return {};
    return out;
}

QString readingKey(QStringView word) {
    QString w = word.toString();
    if (w.contains(u'ヷ') || w.contains(u'ヴ')) {
        w.replace(QStringLiteral("ヷ"), QStringLiteral("ヴァ"));
        static const std::pair<QString, QString> variants[] = {{QStringLiteral("ヴァ"), QStringLiteral("バ")},
                                                               {QStringLiteral("ヴィ"), QStringLiteral("ビ")},
                                                               {QStringLiteral("ヴェ"), QStringLiteral("ベ")},
                                                               {QStringLiteral("ヴォ"), QStringLiteral("ボ")},
                                                               {QStringLiteral("ヴ"), QStringLiteral("ブ")}};
        for (const auto& [from, to] : variants)
            w.replace(from, to);
    }
    if (w.endsWith(u'ヤ'))
        w.back() = u'ア';
    // A long-vowel mark, and a vowel that repeats the vowel before it, lengthen the sound only.
    const Icu& u = icu();
    QString out;
    char previous = 0;
    for (const QChar c : std::as_const(w)) {
        if (c == u'ー')
            continue;
        const char v = u.vowelOf(c);
        const bool bareVowel = c == u'ア' || c == u'イ' || c == u'ウ' || c == u'エ' || c == u'オ';
        if (bareVowel && v == previous && previous != 0)
            continue;
        out.append(c);
        previous = v;
    }
    return out;
}

} // namespace fold
