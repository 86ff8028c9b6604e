#include "EspeakTestSupport.h"
#include "base/KanjiDictionary.h"
#include "base/Languages.h"
#include "character/espeak/JapaneseVoiceText.h"
#include "character/espeak/KanaPhonemes.h"
#include "japanese/KatakanaTables.h"
#include "japanese/RomajiTables.h"

#include <gtest/gtest.h>

#include <map>

// Readable failures: [L]Linux|[J]ヲ ツカウ
void PrintTo(const VoiceRun& run, std::ostream* os)
{
    *os << (run.latin ? "[L]" : "[J]") << run.text.toStdString();
}

namespace {

struct PreparedCase {
    const char16_t* text;
    QList<VoiceRun> expected;
};

QString u16(const char16_t* s)
{
    return QString::fromUtf16(s);
}

VoiceRun kana(const char16_t* s)
{
    return {false, u16(s)};
}

VoiceRun latin(const char16_t* s)
{
    return {true, u16(s)};
}

VoiceRun phonemeInput(const char16_t* s)
{
    return {false, u16(s), true};
}

JapaneseVoiceText& tagger()
{
    static JapaneseVoiceText text;
    return text;
}

} // namespace

TEST(JapaneseVoiceText, PreparesTextForTheJapaneseVoice)
{
    const PreparedCase cases[] = {
        // kanji: the pronunciation, particle は as ワ, a blank before each independent word
        {u"今日は良い天気です。", {kana(u"キョーワ ヨイ テンキデス。")}},
        {u"東京都に行った", {kana(u"トーキョートニ イッタ")}},
        // half-width katakana with voicing marks, and a mark with no kana to join
        {u"ｶﾞｽとﾊﾟﾝ", {kana(u"ガスト パン")}},
        {u"ｳﾞｧｲｵﾘﾝ", {phonemeInput(u"[[va]]イオリン")}}, // as written, not the dictionary's バイオリン
        {u"ｱﾞ", {kana(u"ア")}},
        // full-width digits and letters; numbers as Japanese says them
        {u"１２３円", {kana(u"ヒャクニジュウサンエン")}},
        {u"ＬＩＮＵＸ", {latin(u"LINUX")}},
        // Latin words go to the Latin voice, with what joins them
        {u"Linuxを使う", {latin(u"Linux"), kana(u"ヲ ツカウ")}},
        {u"Aガ", {latin(u"A"), kana(u"ガ")}},
        {u"e-mail と Mr. Smith です", {latin(u"e-mail"), kana(u"ト"), latin(u"Mr. Smith"), kana(u"デス")}},
        {u"UTF-8で", {latin(u"UTF-8"), kana(u"デ")}},
        {u"", {}},
    };
    for (const PreparedCase& c : cases)
        EXPECT_EQ(tagger().prepare(u16(c.text)), c.expected) << qPrintable(u16(c.text));
}

// A word MeCab's dictionary does not know: each kanji by its first reading in KANJIDIC,
// on'yomi first; a kanji in neither dictionary is left out rather than named in English.
TEST(JapaneseVoiceText, AKanjiMeCabDoesNotKnowIsReadFromTheKanjiDictionary)
{
    const KanjiDictionary sample(QStringLiteral(LIRAVO_TEST_DATA "/kanjidic-sample"));
    JapaneseVoiceText text(QString::fromLatin1(JapaneseVoiceText::defaultDictionary), sample);
    const PreparedCase cases[] = {
        {u"閾値", {kana(u"シキチ")}},
        {u"閾値を超える", {kana(u"シキチヲ コエル")}},
        {u"閾\U00020B9F", {kana(u"シキ")}},
        // 々 that MeCab cuts off the word before it repeats that word's last kanji
        {u"橋々", {kana(u"ハシキョー")}},
    };
    for (const PreparedCase& c : cases)
        EXPECT_EQ(text.prepare(u16(c.text)), c.expected) << qPrintable(u16(c.text));

    EspeakEngine& engine = sharedEspeak();
    for (const char16_t* word : {u"閾値", u"閾", u"𠮟る"}) {
        const QString said = engine.phonemes(languageId::japanese, u16(word));
        EXPECT_FALSE(said.contains(QStringLiteral("(en)"))) << qPrintable(u16(word) + QStringLiteral(": ") + said);
    }
    EXPECT_EQ(soundsOf(engine.phonemes(languageId::japanese, u16(u"閾値"))),
              soundsOf(engine.phonemes(languageId::japanese, u16(u"シキチ"))));
}

TEST(JapaneseVoiceText, WithoutItsDictionaryStillFoldsTheText)
{
    JapaneseVoiceText missing(QStringLiteral("/nonexistent/mecab-dictionary"));
    EXPECT_FALSE(missing.errorText().isEmpty());
    EXPECT_EQ(missing.prepare(u16(u"ｶﾞｽ漢字ｳﾞｧ")), (QList<VoiceRun>{phonemeInput(u"ガス漢字[[va]]")}));
}

// What the voice then says, on espeak-ng's own phonemes.
TEST(JapaneseVoiceText, TheVoiceReadsWhatItWasGiven)
{
    EspeakEngine& engine = sharedEspeak();
    const QString chineseLetter = QStringLiteral("tʃˈaɪniːz");

    const QString kanji = engine.phonemes(1041, u16(u"今日は良い天気です。東京都に行った。"));
    EXPECT_FALSE(kanji.contains(chineseLetter)) << qPrintable(kanji);
    EXPECT_TRUE(engine.phonemesAsIs("ja", u16(u"今日")).contains(chineseLetter));
    EXPECT_TRUE(kanji.startsWith(QStringLiteral("kʲˈo̞o̞wä"))) << qPrintable(kanji);

    const QString halfWidth = engine.phonemes(1041, u16(u"ｶﾞｽﾊﾟﾝ"));
    EXPECT_EQ(halfWidth, engine.phonemes(1041, u16(u"ガスパン")));
    EXPECT_TRUE(halfWidth.startsWith(QStringLiteral("ɡ"))) << qPrintable(halfWidth);

    EXPECT_EQ(engine.phonemesAsIs("ja", u16(u"１２３")), QString());
    EXPECT_EQ(engine.phonemes(1041, u16(u"１２３")), engine.phonemes(1041, u16(u"123")));
    EXPECT_FALSE(engine.phonemes(1041, u16(u"１２３")).isEmpty());

    // Not spelled "el ai en ju eks", and the A before ガ is not lost.
    EXPECT_EQ(engine.phonemes(1041, u16(u"Linux")), QStringLiteral("lˈɪnʌks"));
    const QString afterLatin = engine.phonemes(1041, u16(u"Aガ"));
    EXPECT_EQ(engine.phonemesAsIs("ja", u16(u"Aガ")), QStringLiteral("ɡˈä"));
    EXPECT_TRUE(afterLatin.contains(QStringLiteral("eɪ")) && afterLatin.contains(QStringLiteral("ɡˈä")))
        << qPrintable(afterLatin);
}

// Japanese text without signs, numbers, unknown kanji or misread kana: the phonemes the
// voice gave it before any of these were read.
TEST(JapaneseVoiceText, PlainJapaneseIsSaidAsBefore)
{
    const QString plain = u16(u"今日は良い天気です。公園の梅はすでに満開で、散歩をする人々が足を止めています。");
    EXPECT_EQ(sharedEspeak().phonemes(languageId::japanese, plain),
              u16(u"kʲˈo̞o̞wä jˈo̞i tˌe̞ŋkidˈe̞sɯᵝ ko̞o̞ˈe̞nno̞ ɯᵝmˈe̞wä sɯᵝdˈe̞ni mˌäŋkäˈide̞ sˌäũpˈo̞o̞ sˈɯᵝɽɯᵝ "
                  u"çˌito̞bitˈo̞ɡä äɕˈio̞ tˌo̞me̞tˌe̞imˈäsɯᵝ"));
}

TEST(JapaneseVoiceText, MixedUtteranceIsSpokenWhole)
{
    const SpokenAudio mixed = speak(1041, u16(u"LIRAVOでNHKのニュースを読む"));
    const SpokenAudio kanaOnly = speak(1041, u16(u"ニュースを読む"));
    EXPECT_TRUE(mixed.ok);
    EXPECT_GT(mixed.seconds(), kanaOnly.seconds() + 0.8);
}

namespace {

// The consonant and vowel that each kana sequence of the katakana and romaji tables
// stands for, as the Japanese voice writes them (after the voicing marks are folded in
// and without a leading ッ, which doubles the consonant).
const std::map<QString, QString>& soundsOfKana()
{
    static const std::map<QString, QString> sounds = [] {
        const std::pair<const char16_t*, const char16_t*> rows[] = {
            {u"イ", u"i"}, {u"ウィ", u"wi"}, {u"ウゥ", u"wɯᵝ"}, {u"ウェ", u"we̞"}, {u"ウォ", u"wo̞"}, {u"カ", u"kä"},
            {u"ガ", u"ɡä"}, {u"キ", u"ki"}, {u"キェ", u"kʲe̞"}, {u"キャ", u"kʲä"}, {u"キュ", u"kʲɯᵝ"}, {u"キョ", u"kʲo̞"},
            {u"ギ", u"ɡi"}, {u"ギェ", u"ɡʲe̞"}, {u"ギャ", u"ɡʲä"}, {u"ギュ", u"ɡʲɯᵝ"}, {u"ギョ", u"ɡʲo̞"}, {u"ク", u"kɯᵝ"},
            {u"クォ", u"kwo̞"}, {u"グ", u"ɡɯᵝ"}, {u"ケ", u"ke̞"}, {u"ゲ", u"ɡe̞"}, {u"コ", u"ko̞"}, {u"ゴ", u"ɡo̞"},
            {u"サ", u"sä"}, {u"ザ", u"zä"}, {u"シ", u"ɕi"}, {u"シィ", u"ɕi"}, {u"シェ", u"ɕe̞"}, {u"シャ", u"ɕä"},
            {u"シュ", u"ɕɯᵝ"}, {u"ショ", u"ɕo̞"}, {u"ジ", u"dʑi"}, {u"ジェ", u"dʑe̞"}, {u"ジャ", u"dʑä"}, {u"ジュ", u"dʑɯᵝ"},
            {u"ジョ", u"dʑo̞"}, {u"ス", u"sɯᵝ"}, {u"ズ", u"zɯᵝ"}, {u"セ", u"se̞"}, {u"ゼ", u"ze̞"}, {u"ソ", u"so̞"},
            {u"ゾ", u"zo̞"}, {u"タ", u"tä"}, {u"ダ", u"dä"}, {u"チ", u"tɕi"}, {u"チェ", u"tɕe̞"}, {u"チャ", u"tɕä"},
            {u"チュ", u"tɕɯᵝ"}, {u"チョ", u"tɕo̞"}, {u"ヂェ", u"dʑe̞"}, {u"ヂャ", u"dʑä"}, {u"ヂュ", u"dʑɯᵝ"}, {u"ヂョ", u"dʑo̞"},
            {u"ツ", u"tsɯᵝ"}, {u"ツァ", u"tsä"}, {u"ツィ", u"tsi"}, {u"ツェ", u"tse̞"}, {u"ツォ", u"tso̞"}, {u"テ", u"te̞"},
            {u"ティ", u"ti"}, {u"デ", u"de̞"}, {u"ディ", u"di"}, {u"ト", u"to̞"}, {u"トゥ", u"tɯᵝ"}, {u"ド", u"do̞"},
            {u"ドゥ", u"dɯᵝ"}, {u"ニェ", u"nʲe̞"}, {u"ニャ", u"nʲä"}, {u"ニュ", u"nʲɯᵝ"}, {u"ニョ", u"nʲo̞"}, {u"バ", u"bä"},
            {u"パ", u"pä"}, {u"ヒェ", u"çe̞"}, {u"ヒャ", u"çä"}, {u"ヒュ", u"çɯᵝ"}, {u"ヒョ", u"ço̞"}, {u"ビ", u"bi"},
            {u"ビェ", u"bʲe̞"}, {u"ビャ", u"bʲä"}, {u"ビュ", u"bʲɯᵝ"}, {u"ビョ", u"bʲo̞"}, {u"ピ", u"pi"}, {u"ピェ", u"pʲe̞"},
            {u"ピャ", u"pʲä"}, {u"ピュ", u"pʲɯᵝ"}, {u"ピョ", u"pʲo̞"}, {u"ファ", u"ɸä"}, {u"フィ", u"ɸi"}, {u"フェ", u"ɸe̞"},
            {u"フォ", u"ɸo̞"}, {u"ブ", u"bɯᵝ"}, {u"プ", u"pɯᵝ"}, {u"ベ", u"be̞"}, {u"ペ", u"pe̞"}, {u"ボ", u"bo̞"},
            {u"ポ", u"po̞"}, {u"ミェ", u"mʲe̞"}, {u"ミャ", u"mʲä"}, {u"ミュ", u"mʲɯᵝ"}, {u"ミョ", u"mʲo̞"}, {u"リェ", u"ɽʲe̞"},
            {u"リャ", u"ɽʲä"}, {u"リュ", u"ɽʲɯᵝ"}, {u"リョ", u"ɽʲo̞"}, {u"ヴ", u"vɯᵝ"}, {u"ヴァ", u"vä"}, {u"ヴィ", u"vi"},
            {u"ヴェ", u"ve̞"}, {u"ヴォ", u"vo̞"}, {u"ヴョ", u"vʲo̞"}, {u"イ゛", u"ji"},
        };
        std::map<QString, QString> map;
        for (const auto& [kana, ipa] : rows)
            map.emplace(u16(kana), u16(ipa));
        return map;
    }();
    return sounds;
}

// The outputs of the tables that hold a small kana, ヴ or a half-width voicing mark.
QStringList kanaWithMarks()
{
    static const QString marks = QString::fromUtf16(u"ァィゥェォャュョッヮヴﾞﾟ");
    QStringList outputs;
    auto collect = [&](const auto& table) {
        for (const Rule& rule : table.rows()) {
            const QString kana = toView(rule.value).toString();
            if (std::any_of(kana.begin(), kana.end(), [](QChar c) { return marks.contains(c); }) && !outputs.contains(kana))
                outputs.append(kana);
        }
    };
    collect(katakanaThree);
    collect(katakanaTwo);
    collect(katakanaOne);
    collect(romajiFour);
    collect(romajiThree);
    collect(romajiTwo);
    return outputs;
}

QString withoutStressAndLength(QString ipa)
{
    for (QChar mark : {u'ˈ', u'ˌ', u'ː'})
        ipa.remove(mark);
    return ipa;
}

// A small ッ doubles the consonant: [pp], [ddʑ], [ɕɕ]; a z after it is [ddz], as in グッズ.
QString doubledConsonant(const QString& sound)
{
    return sound.startsWith(u'z') ? QStringLiteral("dd") + sound : sound.at(0) + sound;
}

} // namespace

// Between vowels, after another kana (one ending in u swallows a ヴ or ウ after it), after
// ン and before ー: never a character named one by one, always the sound it stands for, and
// after a small ッ that sound with its consonant doubled.
TEST(JapaneseVoiceText, EveryTableOutputIsSaidInEveryContext)
{
    EspeakEngine& engine = sharedEspeak();
    const QStringList outputs = kanaWithMarks();
    EXPECT_GE(outputs.size(), 100);
    const QString contexts[] = {QStringLiteral("ア%1ア"), QStringLiteral("ル%1"), QStringLiteral("キ%1"),
                                QStringLiteral("ン%1"),  QStringLiteral("%1ー"), QStringLiteral("%1")};
    for (const QString& output : outputs) {
        QString bare = JapaneseVoiceText::fold(output);
        const bool geminate = bare.startsWith(u'ッ');
        while (bare.startsWith(u'ッ'))
            bare.remove(0, 1);
        const auto sound = soundsOfKana().find(bare);
        ASSERT_NE(sound, soundsOfKana().end()) << "no sound known for " << qPrintable(output);
        for (const QString& context : contexts) {
            const QString text = context.arg(output);
            // No word starts with a doubled consonant: a ッ there is dropped.
            const QString expected = geminate && !text.startsWith(u'ッ') ? doubledConsonant(sound->second) : sound->second;
            const QString said = engine.phonemes(languageId::japanese, text);
            EXPECT_FALSE(said.contains(QStringLiteral("(en)"))) << qPrintable(text + QStringLiteral(": ") + said);
            EXPECT_TRUE(withoutStressAndLength(said).contains(expected))
                << qPrintable(text + QStringLiteral(": ") + said + QStringLiteral(", not ") + expected);
        }
    }
}

TEST(JapaneseVoiceText, MisreadKanaBecomePhonemesAndJapaneseStaysKana)
{
    const PreparedCase cases[] = {
        // the word conversion's katakana, with the long vowel as length and stress
        {u"マルヴェンカンタン", {phonemeInput(u"マル[[ve]]ンカンタン")}},
        {u"フルグトゥシィートン", {phonemeInput(u"フルグトゥ[['s\\i:]]トン")}},
        {u"マンヂェ", {phonemeInput(u"マン[[d_z\\e]]")}},
        {u"プレミイータイン", {phonemeInput(u"プレミ[['i:]]タイン")}},
        // Japanese: kana the voice reads right stay kana; its own brackets open nothing
        {u"旅行に行く", {phonemeInput(u"[[r`_jo]]コーニ イク")}},
        {u"ヴァイオリンを[[弾く", {phonemeInput(u"[[va]]イオリンヲ、、 ヒク")}},
        {u"ノーヴァイ", {phonemeInput(u"ノー [[va]]イ")}}, // novaj: not the dictionary's バイ
        {u"ゲームをする", {kana(u"ゲームヲ スル")}},
        {u"[[ア]]", {kana(u"、、 ア、、")}},
    };
    for (const PreparedCase& c : cases)
        EXPECT_EQ(tagger().prepare(u16(c.text)), c.expected) << qPrintable(u16(c.text));
}

// MeCab's cost grows with the square of a run of one kind of character, and it gives up
// on a few hundred thousand: the adapter reads in pieces and loses nothing.
TEST(JapaneseVoiceText, ALongLineOfSymbolsIsReadWhole)
{
    const QString symbols(200000, u'=');
    EXPECT_EQ(tagger().readings(symbols).count(u'='), symbols.size());
    const QString sentence = QString::fromUtf16(u"今日は良い天気です。").repeated(3000);
    const QString read = tagger().readings(sentence);
    EXPECT_EQ(read.count(QString::fromUtf16(u"キョーワ")), 3000);
    EXPECT_FALSE(read.contains(QString::fromUtf16(u"今日")));
}

TEST(JapaneseVoiceText, GeminatesAndTheVoicedIAreSaidAsWritten)
{
    EspeakEngine& engine = sharedEspeak();
    const std::pair<const char16_t*, const char*> cases[] = {
        {u"ハッパ", "hˈäppä"}, {u"カップ", "kˈäppɯᵝ"},  {u"ヨーロッパ", "ppä"}, {u"ポッジョ", "ddʑo̞"},
        {u"グッズ", "ddzɯᵝ"},  {u"ハッピョウ", "ppʲo̞"}, {u"ヤッジャ", "ddʑä"}, {u"アッツ", "ttsɯᵝ"},
        {u"イﾞア", "jiä"},     {u"イエ", "ie̞"},
    };
    for (const auto& [text, sound] : cases) {
        const QString said = engine.phonemes(languageId::japanese, u16(text));
        EXPECT_TRUE(soundsOf(said).contains(soundsOf(QString::fromUtf8(sound))))
            << qPrintable(u16(text) + QStringLiteral(": ") + said);
        for (const char* misread : {"hp", "ɕdʑ", "sz", "vi"})
            EXPECT_FALSE(said.contains(QString::fromUtf8(misread))) << qPrintable(u16(text) + QStringLiteral(": ") + said);
    }
}

// The voice takes phoneme input as a word of its own: a word with a misread geminate is
// handed over whole, in the voice's own mnemonics with the consonant doubled, so that
// 失敗 keeps one stress and is not heard as シ, ッパ, イ.
TEST(JapaneseVoiceText, AWordWithAGeminateStaysOneWord)
{
    const std::pair<const char*, const char*> mnemonics[] = {
        {"s\\ihp'ai", "s\\ipp'ai"}, {"h'ah'pa", "h'ap'pa"}, {"r`ohp_j'aku", "r`opp_j'aku"}, {"j'as\\d_z\\a", "j'add_z\\a"},
        {"g'uszu", "g'uddzu"},       {"hahC'ou", "haCC'ou"},
        {"k'appu", ""}, // said right as it is
        {"_:(en)tS'aIni:z(ja)l'et@", ""},
    };
    for (const auto& [said, doubled] : mnemonics)
        EXPECT_EQ(KanaPhonemes::doubledConsonants(QString::fromLatin1(said)), QString::fromLatin1(doubled)) << said;

    EspeakEngine& engine = sharedEspeak();
    const std::pair<const char16_t*, const char*> words[] = {
        {u"失敗", "pp"}, {u"六百", "ppʲ"}, {u"ヤッジャ", "ddʑ"}, {u"グッズ", "ddz"}, {u"一歩", "pp"},
    };
    for (const auto& [word, doubled] : words) {
        const QString said = engine.phonemes(languageId::japanese, u16(word));
        EXPECT_FALSE(said.contains(u' ')) << qPrintable(u16(word) + QStringLiteral(": ") + said);
        EXPECT_EQ(said.count(u'ˈ'), 1) << qPrintable(u16(word) + QStringLiteral(": ") + said);
        EXPECT_TRUE(said.contains(QString::fromUtf8(doubled))) << qPrintable(u16(word) + QStringLiteral(": ") + said);
    }
}

TEST(JapaneseVoiceText, KanaThatBeginAWordAreReadAsKana)
{
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"ょう ァイル ゃ", u"よう アイル や"},
        {u"ッパ っと", u"パ と"},
        {u"いすゞ ヽ ハヽ", u"いすず  ハハ"},
        {u"キャッ、ヶ月", u"キャッ、カ月"},
        {u"ア・ァ", u"ア・ア"},
    };
    for (const auto& [text, read] : cases)
        EXPECT_EQ(JapaneseVoiceText::wordStartKana(u16(text)), u16(read)) << qPrintable(u16(text));

    // Said as kana, never spelled as a "Japanese letter".
    EspeakEngine& engine = sharedEspeak();
    for (const char16_t* text : {u"ょうは晴れ", u"ァイルを開く", u"ッパの話", u"ゝ", u"ゃ"}) {
        const QString said = engine.phonemes(languageId::japanese, u16(text));
        EXPECT_FALSE(said.contains(QStringLiteral("(en)"))) << qPrintable(u16(text) + QStringLiteral(": ") + said);
    }
}
