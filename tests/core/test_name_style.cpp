// The italics of a Latin name on a label, as the botanical and cultivated-plant codes set them.
#include "NameStyle.h"

#include <gtest/gtest.h>

namespace {

using labels::styleLatinName;

// The runs written with the italic parts in slashes: "/Paph./ Maudiae" — easy to read in a table. A space
// goes with the word after it.
QString marked(QStringView name) {
    QString out;
    for (const labels::StyledRun& run : styleLatinName(name))
        out += run.italic ? u'/' + run.text + u'/' : run.text;
    return out;
}

TEST(NameStyle, ItalicsByTheCodes) {
    const struct {
        const char16_t* name;
        const char16_t* expected;
    } cases[] = {
        // Species: genus and epithet italic, also under an abbreviated genus.
        {u"Cattleya labiata", u"/Cattleya labiata/"},
        {u"Paph. rothschildianum", u"/Paph. rothschildianum/"},
        {u"Phal. cornu-cervi", u"/Phal. cornu-cervi/"},
        // Infraspecific ranks upright, their epithets italic.
        {u"Phal. amabilis var. aurea", u"/Phal. amabilis/ var./ aurea/"},
        {u"Den. nobile subsp. nobile f. alba", u"/Den. nobile/ subsp./ nobile/ f./ alba/"},
        {u"Cym. goeringii ssp. x", u"/Cym. goeringii/ ssp. x"},
        {u"Onc. cf. sphacelatum", u"/Onc./ cf./ sphacelatum/"},
        {u"Bulb. sp.", u"/Bulb./ sp."},
        {u"Masd. aff. veitchiana fma. alba", u"/Masd./ aff./ veitchiana/ fma./ alba/"},
        {u"C. nothosubsp. mixta nothovar. rosea", u"/C./ nothosubsp./ mixta/ nothovar./ rosea/"},
        // An infrageneric name italic although capitalised; one word only.
        {u"Den. sect. Callista", u"/Den./ sect./ Callista/"},
        {u"Bulb. subg. Cirrhopetalum Red Dragon", u"/Bulb./ subg./ Cirrhopetalum/ Red Dragon"},
        {u"Paph. subsect. Parvisepalum ser. Micropetalum",
         u"/Paph./ subsect./ Parvisepalum/ ser./ Micropetalum/"},
        // The hybrid sign upright, alone or joined, its word keeping its style.
        {u"C. ×hardyana", u"/C./ ×/hardyana/"},
        {u"C. × hardyana", u"/C./ ×/ hardyana/"},
        {u"C. x hardyana", u"/C./ x/ hardyana/"},
        {u"×Bc. Maikai", u"×/Bc./ Maikai"},
        {u"× Bc. Maikai", u"×/ Bc./ Maikai"},
        // Grexes of any length, clones, cultivars and awards upright to the end.
        {u"Paph. Maudiae", u"/Paph./ Maudiae"},
        {u"Paph. Prince Edward of York", u"/Paph./ Prince Edward of York"},
        {u"Paph. Vanda M. Pearman", u"/Paph./ Vanda M. Pearman"},
        {u"Blc. Oconee 'Mendenhall' AM/AOS", u"/Blc./ Oconee 'Mendenhall' AM/AOS"},
        {u"C. labiata 'Mrs. E. Ashworth' var. alba", u"/C. labiata/ 'Mrs. E. Ashworth' var. alba"},
        {u"Rlc. Hsinying Catherine ‘Golden Sun’", u"/Rlc./ Hsinying Catherine ‘Golden Sun’"},
        {u"Phal. (amabilis × schilleriana)", u"/Phal./ (amabilis × schilleriana)"},
        {u"Cym. ‘Lovely Angel’", u"/Cym./ ‘Lovely Angel’"},
        {u"Den. \"Spring Dream\"", u"/Den./ \"Spring Dream\""},
        // Not Latin: upright.
        {u"シンビジューム　ラブリーエンジェル", u"シンビジューム　ラブリーエンジェル"},
        {u"", u""},
        // Spacing kept whole, leading and trailing.
        {u" Cattleya  labiata ", u"/ Cattleya  labiata/ "},
    };
    for (const auto& c : cases) {
        const QString name = QString::fromUtf16(c.name);
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(marked(name).toStdString(), QString::fromUtf16(c.expected).toStdString());
        QString whole;
        for (const labels::StyledRun& run : styleLatinName(name))
            whole += run.text;
        EXPECT_EQ(whole, name);
    }
}

} // namespace
