// The Japanese voice's adapter (folding, signs, numbers and counters, MeCab, KANJIDIC,
// misread kana) over text made of the pieces its tables hold. The first byte chooses
// how the rest becomes text: even, each byte picks a piece (kanji numerals, counters,
// signs in both widths, kana with their marks, digits and separators, unknown kanji, a
// Latin word, line breaks); odd, every two bytes are one UTF-16 code unit.
//
// Checked on every run: the voice is never left a kanji to spell, and what goes to it as
// phonemes opens and closes each [[ ]] it holds.

#include "FuzzText.h"

#include "base/Text.h"
#include "character/espeak/JapaneseNumbers.h"
#include "character/espeak/JapaneseVoiceText.h"

#include <cstdio>
#include <cstdlib>

namespace {

QStringList pieces()
{
    QStringList list = QString::fromUtf16(
                           u"一 二 三 四 五 六 七 八 九 十 百 千 万 億 兆 何 〇 0 1 2 3 4 5 7 8 9 , . : - ~ 〜 "
                           u"＊ ＋ ／ ＝ ＃ ％ ＆ ＠ ￥ $ € ※ 〒 ℃ ° → ⇔ ・ ･ 「 」 『 』 【 】 （ ） 〈 》 [ ] [[ ]] "
                           u"ッ っ ｯ パ ジ ジャ ピャ ヒ ズ イ ｲ ﾞ ﾟ ゛ エ ヴ ァ ょ ゃ ー ｰ ゝ ゞ ヽ 々 ン "
                           u"閾 値 𠮟 橋 日 月 時 人 分 本 歳 今日 東京 の は を 。 、 ！ ？ Linux A UTF-8 ● ■")
                           .split(u' ');
    for (const QString& counter : JapaneseNumbers::counters())
        list.append(counter);
    list << QStringLiteral(" ") << QStringLiteral("\n") << QStringLiteral("\r\n") << QString(QChar(0x3000));
    return list;
}

QString pieceText(const std::uint8_t* data, std::size_t size)
{
    static const QStringList all = pieces();
    QString text;
    for (std::size_t i = 0; i < size; ++i)
        text += all.at(data[i] % all.size());
    return text;
}

void check(const VoiceRun& run)
{
    if (run.latin)
        return;
    for (char32_t c : run.text.toUcs4()) {
        if (isKanji(c)) {
            std::fprintf(stderr, "a kanji left for the voice to spell: %s\n", qPrintable(run.text));
            std::abort();
        }
    }
    if (run.phonemeInput && run.text.count(QStringLiteral("[[")) != run.text.count(QStringLiteral("]]"))) {
        std::fprintf(stderr, "phoneme input that the voice would read past its end: %s\n", qPrintable(run.text));
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static JapaneseVoiceText adapter;
    if (size < 1 || !adapter.errorText().isEmpty())
        return 0;
    const QString text = data[0] % 2 == 0 ? pieceText(data + 1, size - 1) : fuzzText(data + 1, size - 1);
    for (const VoiceRun& run : adapter.prepare(text))
        check(run);
    return 0;
}
