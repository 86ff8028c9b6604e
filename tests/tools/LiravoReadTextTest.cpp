// liravo-read reading whole texts through the readers: the command stream it prints,
// the speech it writes, and its answers to bad files and options.

#include "support/LiravoReadRun.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Splits printed output into its non-empty lines as std::string, so EXPECT_EQ against a vector of
// expected JSON lines shows any difference line by line.
std::vector<std::string> lines(const QString& out)
{
    std::vector<std::string> list;
    for (const QString& line : out.split(u'\n', Qt::SkipEmptyParts))
        list.push_back(line.toStdString());
    return list;
}

// Expected command lines are compared as text, so the exact key spacing and the trailing space
// inside each tag matter.
const char* const stop = R"({"tag": "*Stop ", "text": ""})";
const char* const greet = R"({"tag": "*Play ", "text": "Greet"})";
const char* const rest = R"({"tag": "*Play ", "text": "restpose"})";
const char* const japaneseEnd = R"({"tag": "*Speak ", "text": "\\pit=200\\読み上げ終了"})";

// One expected run: the value given to --lang, the text on standard input, and every printed line
// in order.
struct Printed {
    const char* lang;
    const char* text;
    std::vector<std::string> stream;
};

} // namespace

// Each stream is expected to open with a Stop, then an ID, then the utterances, and to close with
// the Greet and restpose plays. The it, en, de, fr, 7, pt and nl readers print a second Stop. eo
// ends with its own "gis baldau" line. mixed and ja and romaji end with the Japanese end phrase.
// "0" has no end phrase. A number such as "7" also selects a language, here the one with ID 3082.
TEST(LiravoReadText, PrintsWhatReachesTheCharacterInEveryLanguage)
{
    const Printed cases[] = {
        {"eo", "Saluton! Ĉu vi fartas bone?\n",
         {stop, R"({"tag": "*ID ", "text": " 1040"})",
          R"({"tag": "*Speak ", "text": "\\map=\"saluu'ton ! \"=\"Saluton!\"\\"})",
          R"({"tag": "*Speak ", "text": "\\map=\"cyu vi far'tas boo'ne? \"=\"Cxu vi fartas bone?\"\\"})",
          R"({"tag": "*Speak ", "text": "\\map=\"gis baldau\"=\"** G^is baldau~ **\"\\"})", greet, rest}},
        // mixed, plain Esperanto: the Esperanto reader, then the Japanese phrase in the Japanese voice
        {"mixed", "Saluton.\n",
         {stop, R"({"tag": "*ID ", "text": " 1040"})",
          R"({"tag": "*Speak ", "text": "\\map=\"saluu'ton . \"=\"Saluton.\"\\"})",
          R"({"tag": "*ID ", "text": " 1041"})", japaneseEnd, greet, rest}},
        // mixed with Japanese: the mixed reader, Esperanto in katakana, no end phrase
        {"0", "今日は。Bonan tagon!\n",
         {stop, R"({"tag": "*ID ", "text": " 1041"})", R"({"tag": "*Speak ", "text": "今日は。　"})",
          R"({"tag": "*Speak ", "text": "\\map=\"ボーナン, ターゴン! \"=\"Bonan tagon!\"\\"})", greet, rest}},
        {"ja", "今日はEsperantoの日です。\n",
         {stop, R"({"tag": "*ID ", "text": " 1041"})", R"({"tag": "*Speak ", "text": "今日はEsperantoの日です。"})",
          japaneseEnd, greet, rest}},
        {"romaji", "Konnichiwa. Ogenki desu ka?\n",
         {stop, R"({"tag": "*ID ", "text": " 1041"})",
          R"({"tag": "*Speak ", "text": "\\map=\"コンニチワ 。        \"=\"Konnichiwa.\"\\"})",
          R"({"tag": "*Speak ", "text": "\\map=\"オゲンキ デス カ? \"=\"Ogenki desu ka?\"\\"})", japaneseEnd, greet,
          rest}},
        // the foreign reader opens the reading a second time
        {"it", "Ciao. Come stai?\n",
         {stop, stop, R"({"tag": "*ID ", "text": " 1040"})", R"({"tag": "*Speak ", "text": "Ciao."})",
          R"({"tag": "*Speak ", "text": "Come stai?"})", greet, rest}},
        {"en", "Hello. See http://ex.com now.\n",
         {stop, stop, R"({"tag": "*ID ", "text": " 1033"})", R"({"tag": "*Speak ", "text": "Hello."})",
          R"({"tag": "*Speak ", "text": "See"})",
          R"({"tag": "*Speak ", "text": "\\Map=\"h, t, t, p, :, /, /, e, x, ., c, o, m, \"=\"http://ex.com\"\\ "})",
          R"({"tag": "*Speak ", "text": "now."})", greet, rest}},
        {"de", "Guten Tag. 50% fertig.\n",
         {stop, stop, R"({"tag": "*ID ", "text": " 1031"})", R"({"tag": "*Speak ", "text": "Guten Tag."})",
          R"({"tag": "*Speak ", "text": "\\Map=\"50,Prozent, fertig.\"=\"50% fertig.\"\\ "})", greet, rest}},
        {"fr", "Bonjour. Ça va?\n",
         {stop, stop, R"({"tag": "*ID ", "text": " 1036"})", R"({"tag": "*Speak ", "text": "Bonjour."})",
          R"({"tag": "*Speak ", "text": "Ça va?"})", greet, rest}},
        {"7", "Hola. ¿Qué tal?\n",
         {stop, stop, R"({"tag": "*ID ", "text": " 3082"})", R"({"tag": "*Speak ", "text": "Hola."})",
          R"({"tag": "*Speak ", "text": "¿Qué tal?"})", greet, rest}},
        {"pt", "Olá. Tudo bem?\n",
         {stop, stop, R"({"tag": "*ID ", "text": " 1046"})", R"({"tag": "*Speak ", "text": "Olá."})",
          R"({"tag": "*Speak ", "text": "Tudo bem?"})", greet, rest}},
        {"nl", "Hallo. Hoe gaat het?\n",
         {stop, stop, R"({"tag": "*ID ", "text": " 1043"})", R"({"tag": "*Speak ", "text": "Hallo."})",
          R"({"tag": "*Speak ", "text": "Hoe gaat het?"})", greet, rest}},
    };
    for (const Printed& c : cases) {
        // --print writes the command stream as JSON lines without speaking, so the stream can be
        // compared as text.
        const ReadRun r = liravoRead({"--print", "--lang", c.lang}, c.text);
        EXPECT_EQ(r.exitCode, 0) << c.lang << r.err.toStdString();
        EXPECT_EQ(lines(r.out), c.stream) << c.lang;
    }
}

// Each European voice says the symbols of a reading in its own language: it never switches
// to another language, never spells a character code, and says its own word for "%".
TEST(LiravoReadText, EachForeignVoiceSaysSymbolsInItsOwnLanguage)
{
    struct Voice {
        const char* lang;
        const char* id;
        const char* percent;
    };
    const Voice voices[] = {
        {"en", "1033", "percent"},   {"de", "1031", "Prozent"},    {"fr", "1036", "pour cent"}, {"es", "3082", "por ciento"},
        {"it", "1040", "per cento"}, {"pt", "1046", "por cento"}, {"nl", "1043", "procent"},
    };
    // One line mixes a currency amount, a fraction, a percent sign, plus, equals and an asterisk,
    // so that each voice has symbols to say.
    const QByteArray text = "Anna paid $12 on 3/4, 50% + 3 = 53 *\n";
    for (const Voice& v : voices) {
        // --no-end-message leaves only the reading's own utterances around the Speak lines.
        const ReadRun printed = liravoRead({"--print", "--no-end-message", "--lang", v.lang}, text);
        ASSERT_EQ(printed.exitCode, 0) << v.lang << printed.err.toStdString();
        QByteArray utterances;
        for (const QString& line : printed.out.split(u'\n', Qt::SkipEmptyParts)) {
            // Only the text of each Speak line is kept, one per line, to be said again as separate
            // utterances with --say.
            if (line.contains(QStringLiteral("*Speak ")))
                utterances += QJsonDocument::fromJson(line.toUtf8()).object().value(QStringLiteral("text")).toString().toUtf8() + '\n';
        }
        // The voice's own word for the percent sign goes last, so the last phoneme line shows how
        // that voice says it.
        const ReadRun said = liravoRead({"--say", "-", "--id", v.id, "--phonemes"}, utterances + v.percent + '\n');
        ASSERT_EQ(said.exitCode, 0) << v.lang << said.err.toStdString();
        QStringList phonemes = said.out.split(u'\n', Qt::SkipEmptyParts);
        ASSERT_GE(phonemes.size(), 2) << v.lang;
        // Stress marks are removed from both sides, so that a stress placed differently inside the
        // sentence still matches.
        const QString percent = phonemes.takeLast().remove(u'ˈ').remove(u'ˌ');
        const QString reading = phonemes.join(u' ');
        // The utterances are joined into one line before checking, so a '(' from any one of them
        // fails the voice.
        EXPECT_FALSE(reading.contains(u'(')) << v.lang << ": " << reading.toStdString();
        EXPECT_TRUE(QString(reading).remove(u'ˈ').remove(u'ˌ').contains(percent)) << v.lang << ": " << reading.toStdString();
    }
}

TEST(LiravoReadText, ReadsChunkByChunkWithTheOptionsApplied)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("text.txt"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A byte-order mark, LF line ends; two chunks of at least 500 characters.
    f.write("\xEF\xBB\xBF" + QByteArray("Mi.\n").repeated(130) + QByteArray("Vi.\n").repeated(10));
    f.close();
    const ReadRun r = liravoRead({"--print", "--lang", "eo", "--no-end-message", "--start-message", "--speed", "2",
                              "--chars-per-read", "500", file});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList out = r.out.split(u'\n', Qt::SkipEmptyParts);
    // Each chunk opens with the start message, says its lines one by one, and closes
    // without the end phrase.
    EXPECT_EQ(out.filter(QStringLiteral("LIRAVO")).size(), 2);
    EXPECT_EQ(out.filter(QStringLiteral(R"(=\"Mi.\")")).size(), 130);
    EXPECT_EQ(out.filter(QStringLiteral(R"(=\"Vi.\")")).size(), 10);
    EXPECT_EQ(out.filter(QStringLiteral(R"(\\Spd=80\\ \\map=)")).size(), 140);
    EXPECT_EQ(out.filter(QStringLiteral("restpose")).size(), 2);
    // --no-end-message keeps the Esperanto end phrase out of every chunk.
    EXPECT_EQ(out.filter(QStringLiteral("gis baldau")).size(), 0);
    // The byte-order mark must not reach any printed line.
    EXPECT_EQ(out.filter(QChar(0xFEFF)).size(), 0);
}

TEST(LiravoReadText, BlocksAreReadAsTheWindowShowsThemOneAfterTheOther)
{
    // 45,000 characters: three blocks, the first two ending in the Esperanto marker.
    QTemporaryDir dir;
    QByteArray text;
    for (int line = 1; line <= 900; ++line) {
        text += "Linio " + QByteArray::number(line) + " de la libro pri la maro kaj la sxipoj.\n";
        if (line == 100)
            text += "---------\n";
    }
    const QString file = dir.filePath(QStringLiteral("libro.txt"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
    f.close();
    // Runs --print --lang eo --blocks with any extra options on the file, expects exit 0, and
    // returns the non-empty printed lines.
    const auto read = [&file](const QStringList& more) {
        const ReadRun r = liravoRead(QStringList{"--print", "--lang", "eo", "--blocks"} + more + QStringList{file});
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        return r.out.split(u'\n', Qt::SkipEmptyParts);
    };
    // Returns the index of the first line holding text, or -1 when none does.
    const auto firstLineWith = [](const QStringList& lines, const char* text) {
        for (qsizetype i = 0; i < lines.size(); ++i)
            if (lines.at(i).contains(QLatin1StringView(text)))
                return i;
        return qsizetype(-1);
    };
    const QStringList blocks = read({});
    EXPECT_EQ(blocks.filter(QStringLiteral("daurigota")).size(), 2);
    // Linio 1 and Linio 900 each appear exactly once, so no line is lost or said twice across the
    // block boundaries.
    EXPECT_EQ(blocks.filter(QStringLiteral("=\\\"Linio 1 de")).size(), 1);
    EXPECT_EQ(blocks.filter(QStringLiteral("=\\\"Linio 900 de")).size(), 1);
    // Without --split-on-dashes, the dash line does not end a block: the first block's end comes
    // more than 100 lines after it.
    EXPECT_GT(firstLineWith(blocks, "daurigota"), firstLineWith(blocks, "=\\\"---") + 100);
    // Split at the dash line, the first block ends right after it.
    const QStringList split = read({"--split-on-dashes"});
    EXPECT_EQ(firstLineWith(split, "daurigota"), firstLineWith(split, "=\\\"---") + 1);
    // --blocks on a file that does not exist is a usage error with exit code 2.
    const ReadRun missing = liravoRead({"--print", "--blocks", dir.filePath(QStringLiteral("nenio.txt"))});
    EXPECT_EQ(missing.exitCode, 2);
}

TEST(LiravoReadText, AnEmptyTextSaysItIsTheEnd)
{
    // Without a file argument, the only printed line is a message box.
    const ReadRun r = liravoRead({"--print"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(lines(r.out), std::vector<std::string>{R"({"tag": "msgbox", "text": "終わりです"})"});
}

TEST(LiravoReadText, WritesSpeechForEveryLanguage)
{
    QTemporaryDir dir;
    const struct {
        const char* lang;
        const char* text;
    } cases[] = {
        {"mixed", "今日は。Bonan tagon!"}, {"ja", "今日は良い天気です。"}, {"eo", "Saluton, kara amiko."},
        {"it", "Buon giorno."},          {"en", "Good morning."},     {"de", "Guten Morgen."},
        {"fr", "Bonjour."},              {"es", "Buenos días."},      {"pt", "Bom dia."},
        {"nl", "Goedemorgen."},          {"romaji", "Ohayou gozaimasu."},
    };
    for (const auto& c : cases) {
        const QString wav = dir.filePath(QStringLiteral("%1.wav").arg(QLatin1StringView(c.lang)));
        const ReadRun r = liravoRead({"--lang", c.lang, "--no-end-message", "--wav", wav}, c.text);
        ASSERT_EQ(r.exitCode, 0) << c.lang << r.err.toStdString();
        QFile f(wav);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << c.lang;
        const QByteArray bytes = f.readAll();
        ASSERT_GT(bytes.size(), 44 + 2 * 22050 / 4) << c.lang; // more than a quarter of a second
        int loudest = 0;
        // Samples start after the 44-byte header and are read as signed 16-bit little-endian. at +
        // 1 < size keeps the last read whole. A peak above 1000 rules out a file of the right
        // length that is silent.
        for (qsizetype at = 44; at + 1 < bytes.size(); at += 2)
            loudest = std::max(loudest, std::abs(int(qFromLittleEndian<qint16>(bytes.constData() + at))));
        EXPECT_GT(loudest, 1000) << c.lang << ": silent";
    }
}

TEST(LiravoReadText, BadFilesAndOptionsEndWithAMessageAndExitCodeTwo)
{
    QTemporaryDir dir;
    const struct {
        const char* label;
        QStringList arguments;
        const char* message;
    } cases[] = {
        {"missing file", {"--print", "/nonexistent/text.txt"}, "/nonexistent/text.txt"},
        {"no text", {"--print", "/proc/self/exe"}, "テキストファイルではありません"},
        {"a folder", {"--print", dir.path()}, "folder"},
        {"unknown language", {"--lang", "klingon"}, "klingon"},
        {"language out of range", {"--lang", "11"}, "--lang"},
        {"chunk too small", {"--chars-per-read", "10"}, "500"},
        {"speed out of range", {"--speed", "12"}, "--speed"},
        {"print and wav", {"--print", "--wav", "a.wav"}, "exclude"},
        {"print and out", {"--print", "--out", "a.ogg"}, "exclude"},
        {"out and wav", {"--out", "a.ogg", "--wav", "a.wav"}, "exclude"},
        {"out not a sound file", {"--out", "a.txt"}, ".opus"},
        {"title without out", {"--title", "Fabelo"}, "--out"},
        {"dashes without blocks", {"--split-on-dashes", "a.txt"}, "--blocks"},
        {"blocks of standard input", {"--blocks", "--print"}, "standard input"},
        {"jobs without out", {"--jobs", "2", "a.txt"}, "--out"},
        {"jobs out of range", {"--jobs", "0", "--out", "a.ogg", "a.txt"}, "--jobs"},
        {"id without say", {"--id", "1040", "x.txt"}, "--say"},
        {"lang with say", {"--say", "x", "--id", "1040", "--lang", "eo"}, "--lang"},
        {"two files", {"a.txt", "b.txt"}, "one text"},
    };
    // Each case must exit with 2, put its message on standard error, and leave standard output
    // empty.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const ReadRun r = liravoRead(c.arguments);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.message))) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    }
}

// liravo-read decodes a text as the window decodes a file: Shift-JIS and Latin-3 from a
// file or standard input, and says how many bytes of a UTF-8 text were no character.
TEST(LiravoReadText, ReadsTextsInTheEncodingsTheWindowReads)
{
    QTemporaryDir dir;
    QFile sjis(dir.filePath(QStringLiteral("sjis.txt")));
    ASSERT_TRUE(sjis.open(QIODevice::WriteOnly));
    // The Japanese text is written in Shift_JIS with a CRLF line end, and must be printed back as
    // the same characters.
    sjis.write(QStringEncoder("Shift_JIS")(QStringLiteral(u"今日は。\r\n")));
    sjis.close();
    const ReadRun japanese = liravoRead({"--print", "--lang", "ja", sjis.fileName()});
    EXPECT_EQ(japanese.exitCode, 0) << japanese.err.toStdString();
    EXPECT_TRUE(japanese.out.contains(QStringLiteral(u"今日は。"))) << japanese.out.toStdString();

    // Latin-3 bytes come in on standard input; the Esperanto letters are expected back in the x
    // spelling inside the map.
    const ReadRun latin3 = liravoRead({"--print", "--lang", "eo", "-"}, QStringEncoder("ISO-8859-3")(QStringLiteral(u"Ĉu vi ŝatas ĝin?\n")));
    EXPECT_EQ(latin3.exitCode, 0) << latin3.err.toStdString();
    EXPECT_TRUE(latin3.out.contains(QStringLiteral(u"=\\\"Cxu vi sxatas gxin?\\\""))) << latin3.out.toStdString();

    const ReadRun stray = liravoRead({"--no-end-message", "--lang", "eo", "--wav", dir.filePath(QStringLiteral("a.wav")), "-"},
                                     QStringLiteral(u"Ĉu vi ŝatas ĝin? Jes, ĉiam ").toUtf8() + "caf\xE9.\n");
    EXPECT_EQ(stray.exitCode, 0) << stray.err.toStdString();
    EXPECT_TRUE(stray.err.contains(QStringLiteral(u"バイトが 1 個"))) << stray.err.toStdString();
}

TEST(LiravoReadText, HelpDescribesTheWholeTextMode)
{
    const ReadRun r = liravoRead({"--help"});
    EXPECT_EQ(r.exitCode, 0);
    // Besides options, the help must name the Ogg Vorbis format, the FILE argument and romaji
    // input.
    for (const char* option : {"--lang", "--word-by-word", "--balloon-converted", "--ignore-quote", "--chars-per-read",
                               "--speed", "--pitch", "--speedj", "--pitchj", "--start-message", "--no-end-message",
                               "--print", "--out", "Ogg Vorbis", "--title", "--jobs", "--progress", "--blocks",
                               "--split-on-dashes", "--commands", "FILE", "romaji"})
        EXPECT_TRUE(r.out.contains(QLatin1StringView(option))) << option;
}
