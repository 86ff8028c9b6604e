#pragma once

#include "base/KanjiDictionary.h"
#include "character/espeak/KanaPhonemes.h"
#include "character/espeak/VoiceRun.h"

#include <QList>
#include <QString>

struct mecab_t;

// Prepares text for the Japanese voice, which reads kana but says "Chinese letter" for every
// kanji, spells Latin words with English letter names, is silent on full-width digits and
// drops a Latin letter that comes right before a voiced kana ("Aガ" is heard as "ga").
//
// - Full-width letters and digits and half-width katakana are folded by NFKC; a voicing mark
//   that cannot join its kana ("ｱﾞ") is dropped rather than read as a v.
// - Latin words (with the digits, blanks, hyphens and dots inside them, and a number joined
//   by a hyphen, as in UTF-8) become runs of their own for the English voice: it says "Linux" as a word and "NHK" letter by letter, as a
//   Japanese reader would. This also keeps every Latin letter away from the kana after it.
// - The rest goes through MeCab, in pieces of a bounded length so that its cost stays
//   linear on any line: each morpheme is replaced by its pronunciation (キョーワ for 今日は,
//   so the particle は is heard as wa), or its reading; a word the dictionary does not know
//   is read one kanji at a time by the first reading KANJIDIC gives (on'yomi first), so
//   that no kanji is named "Chinese letter". A blank goes before each independent word so that the voice phrases the
//   sentence by words rather than as one long word. A number, with the counter after it,
//   is said as Japanese says it (JapaneseNumbers).
// - Signs are said by their Japanese names, punctuation and brackets as pauses
//   (JapaneseSymbols); a small kana or iteration mark that begins a word is read as kana.
// - Kana sequences that the voice misreads become phoneme input (KanaPhonemes).
//
// MeCab keeps state per tagger: one object per thread.
class JapaneseVoiceText {
public:
    static constexpr const char* defaultDictionary = "/var/lib/mecab/dic/ipadic-utf8";

    explicit JapaneseVoiceText(const QString& dictionaryDir = QString::fromLatin1(defaultDictionary),
                               const KanjiDictionary& kanji = KanjiDictionary::installed());
    ~JapaneseVoiceText();
    JapaneseVoiceText(const JapaneseVoiceText&) = delete;
    JapaneseVoiceText& operator=(const JapaneseVoiceText&) = delete;

    // Empty when MeCab and the kanji dictionary are ready; otherwise why kanji will not be read.
    QString errorText() const { return error_; }

    // `voiceMnemonics` gives the voice's own reading of a kana word (KanaPhonemes).
    QList<VoiceRun> prepare(const QString& text, const KanaPhonemes::VoiceMnemonics& voiceMnemonics = {});

    static QString fold(const QString& text);
    static QList<VoiceRun> splitLatin(const QString& folded);
    QString readings(const QString& japanese);
    static QString wordStartKana(const QString& kana);

private:
    struct Morpheme {
        QString surface;
        QStringList features;
        bool blankBefore = false;
    };

    static qsizetype pieceEnd(const QString& line, qsizetype start);
    void appendReadings(QStringView piece, QString& out);
    static void appendWord(const Morpheme& morpheme, const QString& reading, QString& out);
    static bool numberAt(const QList<Morpheme>& morphemes, qsizetype first, qsizetype& next, bool& afterMonth,
                         QString& reading);
    static bool countedWord(const QList<Morpheme>& morphemes, qsizetype i, QString& reading);
    static bool isKanjiNumeral(const QString& text);
    static bool countFollows(const QList<Morpheme>& morphemes, qsizetype i);
    static bool isNumeral(const Morpheme& morpheme);
    static bool isCountedWhat(const QList<Morpheme>& morphemes, qsizetype i);
    static bool separatesDigits(const QList<Morpheme>& morphemes, qsizetype i);
    QString readingOf(const QStringList& features, const QString& surface, const QString& before) const;
    static bool hasKanji(const QString& text);
    QString kanjiReadings(const QString& surface, const QString& before) const;
    static bool startsWord(const QStringList& features);

    const KanjiDictionary& kanji_;
    mecab_t* tagger_ = nullptr;
    QString error_;
};
