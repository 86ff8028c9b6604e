/*
 * Tests spellAddress, which rewrites a piece in place. A URL whose scheme opens the piece is
 * spelled name by name up to the first blank, and a mail address is spelled between its marks. The
 * Italian mode separates names with ", " and the Japanese mode with a blank.
 */
#include "esperanto/AddressSpelling.h"

#include "support/TestText.h"

#include <gtest/gtest.h>

namespace {

// Works on a copy because spellAddress changes its argument, so each check can compare the input
// against the result.
QString spelled(const QString& text, ConvMode convMode = ConvMode::italian)
{
    QString t = text;
    spellAddress(convMode, t);
    return t;
}

} // namespace

TEST(AddressSpelling, UrlAtTheStartIsSpelledUpToTheFirstBlank)
{
    // Each spelled character is followed by ", ", and the blank that ends the URL stays, so two
    // blanks stand before "vidu".
    EXPECT_EQ(u8(spelled(QStringLiteral("http://a.b vidu"))), u8(QStringLiteral("ho, to, to, po, dupunkto, oblikvo, oblikvo, a, punkto, bo,  vidu")));
    // A five-letter scheme; unknown characters pass unchanged but still get a pause.
    EXPECT_EQ(u8(spelled(QStringLiteral("https://x!"))), u8(QStringLiteral("ho, to, to, po, so, dupunkto, oblikvo, oblikvo, ikso, !, ")));
    EXPECT_EQ(u8(spelled(QStringLiteral("ftp://a"), ConvMode::japanese)), u8(QStringLiteral("fo to po dupunkto oblikvo oblikvo a ")));
}

TEST(AddressSpelling, SchemeMustBeThreeToFiveCharactersAtTheStart)
{
    // Each piece must come back as it was: a scheme of two or six characters, a scheme not at the
    // start, an empty scheme, or a blank before the colon.
    for (const char* piece : {"ab://c", "abcdef://c", "vidu http://a", "://abc", "x ://a"})
        EXPECT_EQ(u8(spelled(QString::fromLatin1(piece))), u8(QString::fromLatin1(piece))) << piece;
}

TEST(AddressSpelling, MailAddressIsSpelledBetweenItsMarks)
{
    EXPECT_EQ(u8(spelled(QStringLiteral("a@b.c"))), u8(QStringLiteral(" a, heliko, bo, punkto, co, ")));
    EXPECT_EQ(u8(spelled(QStringLiteral("al ab@c estas"))), u8(QStringLiteral("al  a, bo, heliko, co,  estas")));
    // The header form: "<" and ">" stay, for the symbol names to read.
    EXPECT_EQ(u8(spelled(QStringLiteral("de:<x_1@y-z>"))), u8(QStringLiteral("de:< ikso, substreko, unu, heliko, ipsilono, streketo, zo, >")));
    EXPECT_EQ(u8(spelled(QStringLiteral("a@b"), ConvMode::japanese)), u8(QStringLiteral(" a heliko bo ")));
}

TEST(AddressSpelling, NoAddressLeavesThePieceUnchanged)
{
    // None of these is taken for an address: a lone mark, nothing before the @, a plus or percent
    // sign, capitals, a comma, unpaired surrogates, or an empty piece.
    for (const char16_t* piece : {u"@", u"@abc", u"saluton", u"a+b@c", u"ab@c%d", u"A@b", u"ab@cD e",
                                  u"x,y@z", u"\xdc00@\xd800", u""}) {
        const QString p = QString::fromUtf16(piece);
        EXPECT_EQ(u8(spelled(p)), u8(p)) << p.toStdString();
    }
}

TEST(AddressSpelling, UrlThenAddressInTheRest)
{
    // Both rules run: after the URL, an address later in the piece is spelled too.
    EXPECT_EQ(u8(spelled(QStringLiteral("http://a b@c"), ConvMode::japanese)), u8(QStringLiteral("ho to to po dupunkto oblikvo oblikvo a   bo heliko co ")));
}
