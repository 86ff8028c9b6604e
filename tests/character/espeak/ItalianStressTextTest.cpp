/*
 * Checks ItalianStressText::prepare, which turns the stress marks of the Italian respelling into
 * accented vowels and leaves other apostrophes alone. Through the shared engine it then checks
 * that the Italian voice, given the respelling, stresses the same syllable as the Esperanto voice
 * given the original word. IpaStress::syllablesAfterStress is the measure for that comparison, and
 * the last test checks it.
 */
#include "EspeakTestSupport.h"
#include "support/IpaStress.h"
#include "character/espeak/ItalianStressText.h"

#include <gtest/gtest.h>

namespace {

// A respelled word, what prepare must make of it, and the Esperanto spelling the two voices are
// compared on.
struct StressCase {
    const char16_t* respelled;
    const char16_t* prepared;
    const char16_t* esperanto; // the word the respelling came from
};

// Respelled words as the Italian respelling writes them.
constexpr StressCase stressCases[] = {
    {u"saluu'ton", u"salùton", u"saluton"},
    {u"ling'vo", u"lìng'vo", u"lingvo"},
    {u"familii'o", u"familìo", u"familio"},
    {u"doo'mo", u"dómo", u"domo"},
    {u"lernee'jo", u"lernéjo", u"lernejo"},
    {u"boo'nain", u"bónain", u"bonajn"},
    {u"cyamb'ro", u"cyàmb'ro", u"ĉambro"},
    {u"dan'kon", u"dàn'kon", u"dankon"},
    {u"an'kau", u"àn'kau", u"ankaŭ"},
    {u"kau'zo", u"kàu'zo", u"kaŭzo"},
    {u"shai'ni", u"shài'ni", u"ŝajni"},
    {u"cii'ui", u"cìui", u"ĉiuj"},
    {u"hodii'au", u"hodìau", u"hodiaŭ"},
    {u"fiak'ro", u"fiàk'ro", u"fiakro"},
    // g' before n or li is a hard g, s' before tzz keeps s apart from c: marks of stress
    // only when one vowel group follows
    {u"sig'no", u"sìg'no", u"signo"},
    {u"sig'naa'lo", u"sig'nàlo", u"signalo"},
    {u"g'lii'si", u"g'lìsi", u"glisi"},
    {u"ang'la", u"àng'la", u"angla"},
    {u"s'tzzien'tzzo", u"stzzién'tzzo", u"scienco"},
    {u"esperantis'to", u"esperantìs'to", u"esperantisto"},
    // no mark: the voice's own penultimate stress
    {u"esperanto", u"esperanto", u"esperanto"},
    {u"panjo", u"panjo", u"panjo"},
};

QString u16(const char16_t* s)
{
    return QString::fromUtf16(s);
}

} // namespace

// A doubled vowel before the mark becomes one accented vowel, so uu' gives ù and oo' gives ó.
// After a consonant, the vowel before that consonant takes the accent and the mark stays, as
// ling'vo gives lìng'vo.
TEST(ItalianStressText, AccentsTheVowelThatTheRespellingMarks)
{
    for (const StressCase& c : stressCases)
        EXPECT_EQ(ItalianStressText::prepare(u16(c.respelled)), u16(c.prepared)) << qPrintable(u16(c.respelled));
}

TEST(ItalianStressText, TheItalianVoiceStressesTheSyllableTheEsperantoVoiceStresses)
{
    EspeakEngine& engine = sharedEspeak();
    for (const StressCase& c : stressCases) {
        // phonemesAsIs with the voice name eo reads the Esperanto spelling as it stands, and its
        // stress is the reference.
        const QString esperanto = engine.phonemesAsIs("eo", u16(c.esperanto));
        const QString italian = engine.phonemes(1040, u16(c.respelled));
        // Only the distance of the stress from the end of the word is compared, since the two
        // voices write the sounds differently.
        EXPECT_EQ(IpaStress::syllablesAfterStress(italian), IpaStress::syllablesAfterStress(esperanto))
            << qPrintable(u16(c.respelled) + QStringLiteral(": ") + italian + QStringLiteral(" / ") + esperanto);
    }
}

TEST(ItalianStressText, LeavesItalianAndEveryWordAroundTheMarksAlone)
{
    EXPECT_EQ(ItalianStressText::prepare(u16(u"l'amico di un po' di tempo, dell'anno")),
              u16(u"l'amico di un po' di tempo, dell'anno"));
    EXPECT_EQ(ItalianStressText::prepare(u16(u"l'ho visto dell'hotel, l'hfe'")), u16(u"l'ho visto dell'hotel, l'hfe'"));
    EXPECT_EQ(ItalianStressText::prepare(u16(u"mi saluu'tas vin, ig'noranto! ci'e")),
              u16(u"mi salùtas vin, ig'noranto! ci'e"));
    EXPECT_EQ(ItalianStressText::prepare(QString()), QString());
    EXPECT_EQ(ItalianStressText::prepare(QStringLiteral("'")), QStringLiteral("'"));
    // A doubled vowel with a mark is accented even when it stands alone, while a mark after a lone
    // consonant, or a mark on its own, is left as it is.
    EXPECT_EQ(ItalianStressText::prepare(QStringLiteral("aa' b'c '")), QStringLiteral("à b'c '"));
}

TEST(IpaStress, CountsSyllablesFromTheStressToTheWordEnd)
{
    struct Case {
        const char16_t* ipa;
        int expected;
    };
    // The expected count is the number of vowel runs after the stressed one. In bˈonain, ai is one
    // run, giving 1; in tʃˈiʊi the single run iʊi carries the stress, giving 0. No mark, or a mark
    // with no vowel, gives noStress.
    const Case cases[] = {
        {u"salˈuton", 1},        {u"salʊˈuton", 1},     {u"ˌesperˈanto", 1}, {u"bˈonaɪn", 1},
        {u"bˈonain", 1},         {u"tʃˈiʊi", 0},        {u"fˌamilˈio", 1},   {u"kafˈe", 0},
        {u"ɡlˈizɪ", 1},          {u"ˈaŋɡla", 1},        {u"la", IpaStress::noStress},
        {u"ˈ", IpaStress::noStress},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IpaStress::syllablesAfterStress(u16(c.ipa)), c.expected) << qPrintable(u16(c.ipa));
}
