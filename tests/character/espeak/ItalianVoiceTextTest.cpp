#include "EspeakTestSupport.h"
#include "base/Languages.h"
#include "character/espeak/ItalianVoiceText.h"
#include "character/espeak/RespelledWord.h"
#include "support/IpaCompare.h"
#include "support/IpaStress.h"

#include <gtest/gtest.h>

namespace {

QString u16(const char16_t* s)
{
    return QString::fromUtf16(s);
}

struct SaidCase {
    const char16_t* respelled; // an utterance as the word conversion writes it
    const char16_t* said;      // the Esperanto sounds, in IPA
};

// One row per convention of the respelling, then words with two, word edges and capitals.
constexpr SaidCase saidCases[] = {
    {u"tzzen'tro", u"tsˈentro"},             // tzz + vowel (centro)
    {u"altetzzulii'mo", u"altetslˈimo"},     // a lone c before a consonant (alteclimo)
    {u"dan'tzzu", u"dˈantsu"},               // tzzu at the word end is cu (dancu)
    {u"zzento", u"tsˈento"},                 // zz at the start of a word (the number word)
    {u"roo'hzo", u"rˈozo"},                  // hz
    {u"zjurnaa'lo", u"ʒurnˈalo"},            // zj
    {u"cyamb'ro", u"tʃˈambro"},              // cy, no [j]
    {u"ce la cii'ui", u"tʃe la tʃˈiuɪ"},     // c before e and i
    {u"messaa'gyo", u"mesˈadʒo"},            // gy, and ss
    {u"messaagyo", u"mesˈadʒo"},             // the doubled vowel alone marks stress here
    {u"gi ree'gis", u"dʒi rˈedʒis"},         // g before i and e
    {u"hzor'ghi", u"zˈorɡi"},                // gh before i
    {u"ssyaa'lo", u"sjˈalo"},                // ssy
    {u"hzyoo'ro", u"zjˈoro"},                // zy
    {u"pan'jo", u"pˈanjo"},                  // nj
    {u"shii'po", u"ʃˈipo"},                  // sh
    {u"hfei'mo", u"hˈeɪmo"},                 // hf, and the glide of j
    {u"fhirun'do", u"hirˈundo"},             // fhi
    {u"fhroo'no", u"hrˈono"},                // fh before a consonant
    {u"fuu'mo", u"fˈumo"},                   // fu is fu or hu: kept
    {u"s'tzzii'as", u"stsˈias"},             // s' only separates
    {u"g'lii'si", u"ɡlˈisi"},                // g' too
    {u"sig'no", u"sˈiɡno"},                  // and as a stress mark
    {u"jaa'ro", u"jˈaro"},                   // j + vowel
    {u"waa'to", u"wˈato"},                   // w + vowel
    {u"kau'zo", u"kˈaʊzo"},                  // the glide of ŭ
    {u"disshii'ri", u"disʃˈiri"},            // s before ŝ
    {u"dishfaa'ki", u"dishˈaki"},            // s before h
    {u"kloshfloo'ro", u"kloʃflˈoro"},        // ŝ before f
    // two conventions, word edges, capitals, stress the respelling leaves to the voice
    {u"zjau'de", u"ʒˈaʊde"},
    {u"ahzii'on, bitzzik'li", u"azˈion bitsˈikli"},
    {u"hfehzii'tis", u"hezˈitis"},
    {u"JAA'RO CYAMB'RO", u"jˈaro tʃˈambro"},
    {u"Zjurnaa'lo", u"ʒurnˈalo"},
    {u"esperanto kai saluu'ton", u"esperˈanto kaɪ salˈuton"},
    {u"jes , mi jam s'tzzii'as", u"jˈes mi jˈam stsˈias"},
    {u"cyu vi vii'dis la hzor'gon", u"tʃu vi vˈidis la zˈorɡon"},
};

} // namespace

TEST(ItalianVoiceText, TheVoiceSaysWhatTheRespellingStandsFor)
{
    EspeakEngine& engine = sharedEspeak();
    for (const SaidCase& c : saidCases) {
        const QString said = engine.phonemes(languageId::italian, u16(c.respelled));
        const QString expected = u16(c.said);
        const QString context = u16(c.respelled) + QStringLiteral(": ") + said;
        EXPECT_EQ(IpaCompare::folded(said), IpaCompare::folded(expected)) << qPrintable(context);
        const QStringList saidWords = said.split(u' ');
        const QStringList expectedWords = expected.split(u' ');
        ASSERT_EQ(saidWords.size(), expectedWords.size()) << qPrintable(context);
        for (qsizetype i = 0; i < saidWords.size(); ++i)
            EXPECT_EQ(IpaStress::syllablesAfterStress(saidWords.at(i)),
                      IpaStress::syllablesAfterStress(expectedWords.at(i)))
                << qPrintable(context);
    }
}

TEST(ItalianVoiceText, ItalianPassesUnchanged)
{
    EspeakEngine& engine = sharedEspeak();
    const char16_t* italian[] = {
        u"Il gatto rosso mangia la pizza con gli gnocchi.",
        u"Perché l'amico dell'anno non è venuto?",
        u"L'ho visto all'hotel: c'è un po' di sole, jeans e cyber.",
        u"Zero, zio, sciare, ciao, giorno, chiesa, ghiro.",
    };
    for (const char16_t* text : italian) {
        const VoiceRun prepared = ItalianVoiceText::prepare(u16(text));
        EXPECT_EQ(prepared.text, u16(text));
        EXPECT_FALSE(prepared.phonemeInput) << qPrintable(u16(text));
        EXPECT_EQ(engine.phonemes(languageId::italian, u16(text)), engine.phonemesAsIs("it", u16(text)));
    }
}

TEST(ItalianVoiceText, KnowsRespelledEsperantoByItsMarks)
{
    struct Case {
        const char16_t* word;
        bool respelled;
    };
    const Case cases[] = {
        {u"saluu'ton", true}, {u"ling'vo", true},  {u"tzzent", true},  {u"zzento", true}, {u"roo'hzo", true},
        {u"zjau", true},      {u"ehfo", true},     {u"fhroo", true},   {u"cyu", true},    {u"gyoo", true},
        {u"Tzzent", true},    {u"rosso", false},   {u"pizza", false},  {u"gli", false},   {u"gnocchi", false},
        {u"l'amico", false},  {u"perché", false},  {u"po'", false},    {u"l'ho", false},  {u"dell'hotel", false},
        {u"cyber", false},    {u"jes", false},     {u"'", false},      {u"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ItalianVoiceText::isRespelled(u16(c.word)), c.respelled) << qPrintable(u16(c.word));
}

TEST(ItalianVoiceText, WordsAreHandedOverAsPhonemesAndTheRestStaysText)
{
    EXPECT_EQ(ItalianVoiceText::prepare(u16(u"jes , mi jam s'tzzii'as.")),
              (VoiceRun{false, u16(u"[[j'es]] , [[mi]] [[j'am]] [[sts'ias]]."), true}));
    // The text's own brackets open no phoneme input; a word no reading knows stays text.
    EXPECT_EQ(ItalianVoiceText::prepare(u16(u"[[saluu'ton]] 3 naïve")).text,
              u16(u"[ [ [[sal'uton]]]] 3 naïve"));
    EXPECT_EQ(RespelledWord::phonemes(u16(u"naïve")), QString());
    EXPECT_EQ(ItalianVoiceText::prepare(QString()), VoiceRun{});
    // Heard whole, with nothing of the brackets read as phonemes.
    EXPECT_TRUE(speak(languageId::italian, u16(u"[[x]] saluu'ton [a]")).ok);
}

// A word glued to a typographic mark on either side is heard, and so are its neighbours.
TEST(ItalianVoiceText, AWordGluedToAMarkIsHeard)
{
    EspeakEngine& engine = sharedEspeak();
    const std::u16string_view marks = u"«»„“”‘’`{}°€£©®™§½²×·•&()\"*@<>[]^~|_%=$#+";
    const QString words[] = {u16(u"optsˈio"), u16(u"kˈapo"), u16(u"ˈestas")};
    for (const char16_t mark : marks) {
        const QString m(QChar{mark});
        for (const QString& text : {u16(u"la optzzii'o ") + m + u16(u"kaa'po es'tas"),
                                    u16(u"la optzzii'o kaa'po") + m + u16(u" es'tas"),
                                    u16(u"la optzzii'o ") + m + u16(u"kaa'po") + m + u16(u"es'tas")}) {
            const QString said = engine.phonemes(languageId::italian, text);
            for (const QString& word : words)
                EXPECT_TRUE(said.contains(word)) << qPrintable(text + QStringLiteral(": ") + said);
        }
    }
    // The pair of the issue: the quoted word is heard between its neighbours.
    EXPECT_EQ(ItalianVoiceText::prepare(u16(u"la optzzii'o «kaa'po» es'tas")).text,
              u16(u"[[la]] [[opts'io]] « [[k'apo]]» [['estas]]"));
}

// espeak-ng keeps its phoneme-input switch from one call to the next: the engine sets it
// for every text, so that brackets of a text as it stands are never read as phonemes.
TEST(ItalianVoiceText, PhonemeInputIsReadOnlyWhereTheAdapterWroteIt)
{
    EspeakEngine& engine = sharedEspeak();
    const QString brackets = u16(u"[[j'aRo]]");
    const QString asText = engine.phonemesAsIs("it", brackets);
    EXPECT_EQ(engine.phonemes(languageId::italian, u16(u"jaa'ro")), u16(u"jˈaro"));
    EXPECT_EQ(engine.phonemesAsIs("it", brackets), asText);
    EXPECT_NE(asText, u16(u"jˈaro"));
    EXPECT_EQ(engine.phonemes(languageId::english, brackets), engine.phonemesAsIs("en-us", brackets));
}

TEST(ItalianVoiceText, LittleWordsLeanOnTheNextAndOtherWordsAreStressed)
{
    EXPECT_EQ(RespelledWord::phonemes(u16(u"la")), u16(u"la"));
    EXPECT_EQ(RespelledWord::phonemes(u16(u"cyu")), u16(u"tSu"));
    EXPECT_EQ(RespelledWord::phonemes(u16(u"jes")), u16(u"j'es"));
    EXPECT_EQ(RespelledWord::phonemes(u16(u"esperanto")), u16(u"espeR'anto"));
    EXPECT_EQ(RespelledWord::phonemes(u16(u"kai")), u16(u"kaI"));
    // Two marks in one word: the last is the main stress.
    EXPECT_EQ(RespelledWord::phonemes(u16(u"sig'naa'lo")), u16(u"sign'alo"));
    EXPECT_EQ(RespelledWord::phonemes(u16(u"fii'nii'tas")), u16(u"f,in'itas"));
}

// The measures of the pronunciation benchmark.
TEST(IpaCompare, FoldsWhatTheTwoVoicesWriteDifferently)
{
    EXPECT_EQ(IpaCompare::folded(u16(u"ˌesperˈanto")), u16(u"esperanto"));
    EXPECT_EQ(IpaCompare::folded(u16(u"tʃʊ vɪ ɡˈɛrɾɔ-ŋ kˈaj")), u16(u"tʃuvigerronkai"));
    EXPECT_EQ(IpaCompare::distance(u16(u"mɪ"), u16(u"mˈi")), 0.0);
    EXPECT_EQ(IpaCompare::distance(u16(u"sal"), u16(u"sol")), 1.0 / 3);
    EXPECT_EQ(IpaCompare::distance(u16(u"dʒˈaro"), u16(u"jˈaro")), 2.0 / 5);
    EXPECT_EQ(IpaCompare::distance(QString(), QString()), 0.0);
    EXPECT_EQ(IpaCompare::distance(u16(u"ab"), QString()), 1.0);
}

TEST(IpaCompare, CountsTheSoundsOfTheAccentedLetters)
{
    using Counts = IpaCompare::SoundCounts;
    //                                          j  z  ʒ  ts tʃ dʒ ʃ  h  dz
    EXPECT_EQ(IpaCompare::soundCounts(u16(u"tʃjˈambro")), (Counts{1, 0, 0, 0, 1, 0, 0, 0, 0}));
    EXPECT_EQ(IpaCompare::soundCounts(u16(u"tsdʒˈaʊde")), (Counts{0, 0, 0, 1, 0, 1, 0, 0, 0}));
    EXPECT_EQ(IpaCompare::soundCounts(u16(u"alarmˈeɪaɪ")), (Counts{1, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(IpaCompare::soundCounts(u16(u"xˈoro hˈeɪmo")), (Counts{0, 0, 0, 0, 0, 0, 0, 2, 0}));
    EXPECT_EQ(IpaCompare::soundCounts(u16(u"ʒurnˈalo zˈorɡo dzˈɛro ʃˈipo")), (Counts{0, 1, 1, 0, 0, 0, 1, 0, 1}));
}
