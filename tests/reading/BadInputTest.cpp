/*
 * Puts malformed or extreme texts through every language setting, reading each one as a user
 * would: one Read, then Continue until the end. Each run checks that continuePos reaches the text
 * length, that no dialog message appears, that every reading closes with exactly one rest-pose
 * play, and that the exit code stays -1. The texts are built once and shared by all runs.
 */
#include "reading/ReadCommand.h"
#include "base/Languages.h"
#include "support/TestText.h"
#include "support/Utterances.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

struct BadText {
    const char* name;
    QString text;
};

QString garbage()
{
    // The fixed seed makes the same garbage on every run, so a failure can be reproduced.
    QRandomGenerator random(7);
    QByteArray bytes(64 * 1024, '\0');
    for (char& b : bytes)
        b = char(random.bounded(256));
    // Decoding the same 65536 bytes two ways gives invalid UTF-8 replacements followed by
    // characters from the Latin-1 range.
    return QString::fromUtf8(bytes) + QString::fromLatin1(bytes);
}

QString loneSurrogates()
{
    QString t = QStringLiteral(u"Saluton ");
    t += QChar(0xD800);
    t += QStringLiteral(u" 今日は");
    t += QChar(0xDC00);
    t += QStringLiteral(u"。amiko");
    t += QChar(0xDBFF);
    return t.repeated(200);
}

QString repeatedTo(const QString& unit, int size)
{
    // The one extra repeat covers the remainder before trimming: a five-character unit with size
    // 12 repeats 3 times, giving 15 characters, and left keeps 12.
    return unit.repeated(size / int(unit.size()) + 1).left(size);
}

const std::vector<BadText>& badTexts()
{
    // Static, so the 64 KB garbage and the large texts are built once for every language.
    static const std::vector<BadText> texts = {
        {"binary garbage", garbage()},
        {"NUL characters", QStringLiteral(u"Sal\0uton. 今日\0は。\0\0 http://a\0b.c x@\0y").repeated(100)},
        {"lone surrogates", loneSurrogates()},
        {"CR without LF", QStringLiteral(u"Unu.\rDu\r今日は\r\rhttp://a.b\r").repeated(500)},
        {"a 1 MB line", repeatedTo(QStringLiteral(u"saluton kara amiko 今日は "), 1 << 20)},
        {"100,000 blank lines", QStringLiteral("\r\n").repeated(100000)},
        {"only punctuation", repeatedTo(QStringLiteral(u".,;:!?。、「」()[]\"'\r\n"), 100000)},
        {"only symbols", repeatedTo(QStringLiteral(u"=+*#$%@&^~<>|\\/_-－＝￣・①―"), 100000)},
    };
    return texts;
}

} // namespace

// Read, then Continue to the end of the text, as a user would: every reading ends
// normally (closed with the gestures), and nothing but the end message is shown.
TEST(BadInput, EveryReaderReadsToTheEndWithoutAFault)
{
    for (const BadText& bad : badTexts()) {
        for (int language = 0; language < lang::count; ++language) {
            FakeWorld w;
            AppState& st = w.ctx.state;
            st.characterShown = 1;
            st.languageSetting = language;
            w.textBox.setText(bad.text);
            hen_Click(w.ctx);
            int readings = 1;
            // Stops when Continue has reset continuePos to 0 or reached the end of the text. The
            // cap of 1000 readings keeps a reading that never advances from looping forever.
            while (st.continuePos > 0 && st.continuePos < w.textBox.length() && readings < 1000) {
                modosu_Click(w.ctx);
                ++readings;
            }
            EXPECT_EQ(st.continuePos, w.textBox.length()) << bad.name << ", language " << language;
            EXPECT_EQ(w.dialogs.messages, QStringList()) << bad.name << ", language " << language;
            // Each reading closes with one rest-pose play, so this count must equal the number of
            // readings.
            EXPECT_EQ(w.character.calls.count(QStringLiteral("play:restpose")), readings)
                << bad.name << ", language " << language;
            EXPECT_EQ(w.events.exitCode, -1);
        }
    }
}
