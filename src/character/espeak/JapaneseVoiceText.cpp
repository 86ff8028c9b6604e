#include "character/espeak/JapaneseVoiceText.h"

#include "base/Text.h"
#include "character/espeak/JapaneseNumbers.h"
#include "character/espeak/JapaneseSymbols.h"

#include <QRegularExpression>
#include <mecab.h>

#include <array>

namespace {

// Feature fields of the IPA dictionary (0-based): part of speech, its first subdivision,
// the reading and the pronunciation.
constexpr int posField = 0;
constexpr int posDetailField = 1;
constexpr int readingField = 7;
constexpr int pronunciationField = 8;

// Morphemes that lean on the word before them and so start no new word.
constexpr std::array<const char16_t*, 3> dependentPos = {u"助詞", u"助動詞", u"記号"};
constexpr std::array<const char16_t*, 2> dependentDetail = {u"接尾", u"非自立"};

constexpr char16_t voicedMark = 0x3099;     // combining katakana-hiragana voiced sound mark
constexpr char16_t semiVoicedMark = 0x309A; // combining semi-voiced sound mark

// MeCab's time grows with the square of a run of characters of one kind (a line of
// "=" groups into ever longer unknown words), and it gives up on a few hundred thousand.
// It reads the text in pieces of at most this many characters, cut where a sentence,
// phrase or word ends when one does in the piece's second half.
constexpr qsizetype pieceLength = 256;
constexpr QStringView pieceBreaks = u" \u3000。、．，！？.,!?";
// Characters that belong to the one before them: a piece never starts with one.
constexpr QStringView joiners = u"ァィゥェォャュョッヮーｧｨｩｪｫｬｭｮｯｰ゛゜ﾞﾟ";

// A small kana that begins a word is said as the big one ("ょう" of a cut きょう as ヨウ).
constexpr QStringView smallKana = u"ァィゥェォャュョヮヵヶぁぃぅぇぉゃゅょゎゕゖ";
constexpr QStringView bigKana = u"アイウエオヤユヨワカカあいうえおやゆよわかか";
constexpr QStringView iterationMarks = u"ゝゞヽヾ";
constexpr QStringView voicedIterationMarks = u"ゞヾ";
constexpr QStringView smallTsu = u"ッっ";

bool isKana(QChar c)
{
    return c.unicode() >= 0x3041 && c.unicode() <= 0x30FF && c != u'・';
}

// The kana an iteration mark stands for: the one before it, voiced for ゞ and ヾ when it
// has a voiced form.
QChar repeated(QChar kana, bool voiced)
{
    const QString composed = (QString(kana) + QChar(voicedMark)).normalized(QString::NormalizationForm_C);
    return voiced && composed.size() == 1 ? composed.at(0) : kana;
}

constexpr char32_t iterationKanji = U'々';

bool endsInSmallTsu(const QString& text)
{
    return !text.isEmpty() && smallTsu.contains(text.back());
}

bool isAnyOf(const QString& field, const auto& table)
{
    for (const char16_t* entry : table) {
        if (field == QStringView(entry))
            return true;
    }
    return false;
}

} // namespace

JapaneseVoiceText::JapaneseVoiceText(const QString& dictionaryDir, const KanjiDictionary& kanji)
    : kanji_(kanji)
{
    const QByteArray arg = "-d " + dictionaryDir.toUtf8();
    tagger_ = mecab_new2(arg.constData());
    if (!tagger_)
        error_ = QStringLiteral("MeCab could not open the dictionary %1: %2")
                     .arg(dictionaryDir, QString::fromUtf8(mecab_strerror(nullptr)));
    else if (!kanji_.errorText().isEmpty())
        error_ = kanji_.errorText() + QStringLiteral(": kanji that MeCab does not know will not be read");
}

JapaneseVoiceText::~JapaneseVoiceText()
{
    if (tagger_)
        mecab_destroy(tagger_);
}

QList<VoiceRun> JapaneseVoiceText::prepare(const QString& text, const KanaPhonemes::VoiceMnemonics& voiceMnemonics)
{
    QList<VoiceRun> runs = splitLatin(JapaneseSymbols::bulletsAndDegrees(fold(text)));
    for (VoiceRun& run : runs) {
        if (!run.latin)
            run.text = KanaPhonemes::replace(wordStartKana(readings(JapaneseSymbols::name(run.text))), run.phonemeInput,
                                             voiceMnemonics);
    }
    return runs;
}

// NFKC joins a half-width kana with its voicing mark (ｶﾞ -> ガ) and folds full-width letters
// and digits; a mark left over has no kana to join, but イ with one stands for [ji].
QString JapaneseVoiceText::fold(const QString& text)
{
    QString folded = text.normalized(QString::NormalizationForm_KC);
    folded.replace(QStringLiteral(u"イ\u3099"), QStringLiteral(u"イ゛"));
    folded.remove(QChar(voicedMark));
    folded.remove(QChar(semiVoicedMark));
    return folded;
}

QList<VoiceRun> JapaneseVoiceText::splitLatin(const QString& folded)
{
    static const QRegularExpression latinWords(
        QStringLiteral(R"(\p{Latin}[\p{Latin}\d'’]*(?:[ .\-]+\p{Latin}[\p{Latin}\d'’]*|-\d+)*)"));
    QList<VoiceRun> runs;
    qsizetype done = 0;
    auto it = latinWords.globalMatch(folded);
    while (it.hasNext()) {
        const auto match = it.next();
        if (match.capturedStart() > done)
            runs.append({false, folded.mid(done, match.capturedStart() - done)});
        runs.append({true, match.captured()});
        done = match.capturedEnd();
    }
    if (done < folded.size())
        runs.append({false, folded.mid(done)});
    return runs;
}

QString JapaneseVoiceText::readings(const QString& japanese)
{
    if (!tagger_)
        return japanese;
    // MeCab would take a line break for a morpheme of its own.
    QString line = japanese;
    line.replace(u'\r', u' ').replace(u'\n', u' ');
    QString out;
    for (qsizetype start = 0; start < line.size();) {
        const qsizetype end = pieceEnd(line, start);
        appendReadings(QStringView(line).mid(start, end - start), out);
        start = end;
    }
    return out;
}

qsizetype JapaneseVoiceText::pieceEnd(const QString& line, qsizetype start)
{
    const qsizetype limit = start + pieceLength;
    if (line.size() <= limit)
        return line.size();
    for (qsizetype end = limit; end > start + pieceLength / 2; --end) {
        if (pieceBreaks.contains(line.at(end - 1)))
            return end;
    }
    qsizetype end = limit;
    while (end > start + 1 && (joiners.contains(line.at(end)) || line.at(end).isLowSurrogate()))
        --end;
    return end;
}

// A piece that MeCab cannot read is said as it stands: the voice reads kana itself.
void JapaneseVoiceText::appendReadings(QStringView piece, QString& out)
{
    const QByteArray utf8 = piece.toUtf8();
    const mecab_node_t* node = mecab_sparse_tonode2(tagger_, utf8.constData(), std::size_t(utf8.size()));
    if (!node) {
        out += piece;
        return;
    }
    QList<Morpheme> morphemes;
    for (; node; node = node->next) {
        if (node->stat != MECAB_BOS_NODE && node->stat != MECAB_EOS_NODE)
            morphemes.append({QString::fromUtf8(node->surface, node->length), QString::fromUtf8(node->feature).split(u','),
                              node->rlength > node->length});
    }
    bool afterMonth = false;
    for (qsizetype i = 0; i < morphemes.size();) {
        qsizetype next = i + 1;
        QString reading;
        if (!numberAt(morphemes, i, next, afterMonth, reading) && !countedWord(morphemes, i, reading)) {
            const QString before = i > 0 ? morphemes.at(i - 1).surface : QString();
            reading = readingOf(morphemes.at(i).features, morphemes.at(i).surface, before);
            afterMonth = false;
        }
        appendWord(morphemes.at(i), reading, out);
        i = next;
    }
}

// A blank goes before each independent word. MeCab may cut a small kana or a ー off an
// unknown word; it belongs to the kana before. It may also cut a word after a ッ
// (アッ|チェア), whose consonant then would not be doubled.
void JapaneseVoiceText::appendWord(const Morpheme& morpheme, const QString& reading, QString& out)
{
    const QString& surface = morpheme.surface;
    const bool joins = !surface.isEmpty() && joiners.contains(surface.at(0));
    if ((morpheme.blankBefore || startsWord(morpheme.features)) && !joins && !out.isEmpty() && !out.endsWith(u' ')
        && !endsInSmallTsu(out))
        out += u' ';
    out += reading;
}

// The morphemes from `first` on that MeCab marks as numerals make one number, with a ","
// or "." between two digits (10,000 and 3.14 come in three morphemes), and a counter
// right after it is said with it. `afterMonth` tells a 日 that it follows a month.
bool JapaneseVoiceText::numberAt(const QList<Morpheme>& morphemes, qsizetype first, qsizetype& next, bool& afterMonth,
                                 QString& reading)
{
    if (!isNumeral(morphemes.at(first)) && !isCountedWhat(morphemes, first))
        return false;
    qsizetype end = first + 1;
    while (end < morphemes.size() && !morphemes.at(end).blankBefore) {
        if (isNumeral(morphemes.at(end)))
            ++end;
        else if (separatesDigits(morphemes, end))
            end += 2;
        else
            break;
    }
    // The longest run that is one number ("112兆5,717億" whole; "1,2" as 1).
    std::optional<SpokenNumber> number;
    for (; end > first && !number; --end) {
        QString written;
        for (qsizetype i = first; i < end; ++i)
            written += morphemes.at(i).surface;
        number = JapaneseNumbers::read(written);
    }
    if (!number)
        return false;
    ++end;
    const bool counted = end < morphemes.size() && !morphemes.at(end).blankBefore
                         && JapaneseNumbers::isCounter(morphemes.at(end).surface);
    reading = counted ? JapaneseNumbers::withCounter(*number, morphemes.at(end).surface, afterMonth) : number->kana;
    afterMonth = counted && morphemes.at(end).surface == u"月";
    next = counted ? end + 1 : end;
    return true;
}

// A word of the dictionary written as a numeral and a counter keeps its own reading (二分
// ニブン "halving", 九分 クブ, 何分 ナニブン, 千歳 チトセ, 百足 ムカデ), unless what follows shows a
// count: 後 and 半 (二分後 ニフンゴ, 九分半), the verbs of time passing (十分かかる, 何分経った);
// and a numeral and a counter that MeCab takes for an organisation's name (八頭 ヤツガシラ)
// is a count wherever it stands.
bool JapaneseVoiceText::countedWord(const QList<Morpheme>& morphemes, qsizetype i, QString& reading)
{
    const Morpheme& word = morphemes.at(i);
    const QStringList& features = word.features;
    if (features.size() <= posDetailField + 1)
        return false;
    const bool organisation = features.at(posDetailField) == u"固有名詞" && features.at(posDetailField + 1) == u"組織";
    if (!organisation && !countFollows(morphemes, i + 1))
        return false;
    for (qsizetype cut = 1; cut < word.surface.size(); ++cut) {
        const QString counter = word.surface.mid(cut);
        if (!JapaneseNumbers::isCounter(counter) || !isKanjiNumeral(word.surface.left(cut)))
            continue;
        if (const std::optional<SpokenNumber> number = JapaneseNumbers::read(word.surface.left(cut))) {
            reading = JapaneseNumbers::withCounter(*number, counter);
            return true;
        }
    }
    return false;
}

bool JapaneseVoiceText::isKanjiNumeral(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return QStringView(u"一二三四五六七八九十百千何").contains(c); });
}

bool JapaneseVoiceText::countFollows(const QList<Morpheme>& morphemes, qsizetype i)
{
    if (i >= morphemes.size() || morphemes.at(i).blankBefore)
        return false;
    const Morpheme& next = morphemes.at(i);
    if (next.surface == u"後" || next.surface == u"半")
        return true;
    constexpr qsizetype baseFormField = 6;
    return next.features.size() > baseFormField && next.features.at(posField) == u"動詞"
           && QStringList({QStringLiteral(u"かかる"), QStringLiteral(u"掛かる"), QStringLiteral(u"経つ"), QStringLiteral(u"たつ")})
                  .contains(next.features.at(baseFormField));
}

bool JapaneseVoiceText::isNumeral(const Morpheme& morpheme)
{
    const QStringList& features = morpheme.features;
    return features.size() > posDetailField && features.at(posField) == u"名詞" && features.at(posDetailField) == u"数";
}

// 何 before a counter asks for a number (何月 ナンガツ), where MeCab may take it for the
// pronoun ナニ and the counter for a word of its own (ナニ ツキ).
bool JapaneseVoiceText::isCountedWhat(const QList<Morpheme>& morphemes, qsizetype i)
{
    return morphemes.at(i).surface == u"何" && i + 1 < morphemes.size() && !morphemes.at(i + 1).blankBefore
           && JapaneseNumbers::isCounter(morphemes.at(i + 1).surface);
}

bool JapaneseVoiceText::separatesDigits(const QList<Morpheme>& morphemes, qsizetype i)
{
    const QString& separator = morphemes.at(i).surface;
    if ((separator != u"," && separator != u".") || i + 1 >= morphemes.size() || morphemes.at(i + 1).blankBefore)
        return false;
    const QString& before = morphemes.at(i - 1).surface;
    const QString& after = morphemes.at(i + 1).surface;
    return isNumeral(morphemes.at(i + 1)) && !before.isEmpty() && isAsciiDigit(before.back()) && !after.isEmpty()
           && isAsciiDigit(after.front());
}

// Read as written: a word with ヴ, which the dictionary respells with the b row (ヴァイ as
// バイ, so that the katakana of Esperanto "novaj", ノーヴァイ, was heard "nobai"), while the
// voice says ヴ as v; and a small kana that MeCab cut off an unknown word (アツ|ァ), which
// would get the reading of a big one. A reading that still holds a kanji or 々 (the
// dictionary gives 仝 as 仝, and a 々 cut off its word as 々) is read as an unknown word.
QString JapaneseVoiceText::readingOf(const QStringList& features, const QString& surface, const QString& before) const
{
    if (surface.contains(u'ヴ') || (!surface.isEmpty() && joiners.contains(surface.at(0))))
        return surface;
    for (int field : {pronunciationField, readingField}) {
        if (features.size() > field && features.at(field) != u"*" && !features.at(field).isEmpty())
            return hasKanji(features.at(field)) ? kanjiReadings(features.at(field), before) : features.at(field);
    }
    return kanjiReadings(surface, before);
}

bool JapaneseVoiceText::hasKanji(const QString& text)
{
    const QList<uint> chars = text.toUcs4();
    return std::any_of(chars.begin(), chars.end(), [](uint c) { return c == iterationKanji || isKanji(c); });
}

// A word MeCab does not know: each kanji by its first reading, 々 repeating the one before
// (also the last kanji of the word before, as in 修正|々).
// A kanji that KANJIDIC does not hold either is left out rather than named in English.
QString JapaneseVoiceText::kanjiReadings(const QString& surface, const QString& before) const
{
    QString out;
    QString previous;
    const QList<uint> last = before.right(2).toUcs4();
    if (!last.isEmpty() && isKanji(last.back()))
        previous = kanji_.spokenReading(last.back());
    for (const char32_t c : surface.toUcs4()) {
        if (c == iterationKanji) {
            out += previous;
        } else if (isKanji(c)) {
            previous = kanji_.errorText().isEmpty() ? kanji_.spokenReading(c) : QString::fromUcs4(&c, 1);
            out += previous;
        } else {
            out += QString::fromUcs4(&c, 1);
            previous.clear();
        }
    }
    return out;
}

// The voice names a small kana or an iteration mark that no kana stands before ("Japanese
// letter"), as at the start of a line that begins inside a word, or in a word MeCab could
// not place: a small kana there is read as the big one, a ッ is dropped, and ゝ ヽ repeat
// the kana before them (ゞ ヾ voiced).
QString JapaneseVoiceText::wordStartKana(const QString& kana)
{
    QString out;
    out.reserve(kana.size());
    for (const QChar c : kana) {
        const bool wordStart = out.isEmpty() || !isKana(out.back());
        if (iterationMarks.contains(c)) {
            if (!wordStart)
                out += repeated(out.back(), voicedIterationMarks.contains(c));
        } else if (wordStart && smallTsu.contains(c)) {
            continue;
        } else if (wordStart && smallKana.contains(c)) {
            out += bigKana.at(smallKana.indexOf(c));
        } else {
            out += c;
        }
    }
    return out;
}

bool JapaneseVoiceText::startsWord(const QStringList& features)
{
    if (features.size() <= posDetailField)
        return true;
    return !isAnyOf(features.at(posField), dependentPos) && !isAnyOf(features.at(posDetailField), dependentDetail);
}
