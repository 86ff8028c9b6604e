/*
 * Loads a seven-character sample file from the test data folder and checks KanjiDictionary against
 * it. Only the on and kun readings are kept, in file order, with their marks. spokenReading picks
 * the first on reading, else the first kun up to its ".", dropping "-". A missing file gives an
 * empty dictionary whose errorText names the path. The installed dictionary must hold more than
 * 6000 characters.
 */
#include "base/KanjiDictionary.h"

#include <gtest/gtest.h>

namespace {

const QString sample = QStringLiteral(LIRAVO_TEST_DATA "/kanjidic-sample");

QStringList u16s(std::initializer_list<const char16_t*> texts)
{
    QStringList list;
    for (const char16_t* text : texts)
        list << QString::fromUtf16(text);
    return list;
}

} // namespace

TEST(KanjiDictionary, ReadsTheOnAndKunReadingsButNotNamesOrMeanings)
{
    const KanjiDictionary dictionary(sample);
    EXPECT_EQ(dictionary.errorText(), QString());
    EXPECT_EQ(dictionary.size(), 7);
    const KanjiDictionary::Readings bridge = dictionary.readingsOf(U'橋');
    EXPECT_EQ(bridge.on, u16s({u"キョウ"}));
    EXPECT_EQ(bridge.kun, u16s({u"はし"}));
    const KanjiDictionary::Readings threshold = dictionary.readingsOf(U'閾');
    EXPECT_EQ(threshold.on, u16s({u"シキ", u"イキ", u"キョク", u"ヨク"}));
    EXPECT_EQ(threshold.kun, u16s({u"くぎり", u"しきい"}));
    // Kun readings keep their "-" and "." marks and their file order.
    EXPECT_EQ(dictionary.readingsOf(U'込').kun, u16s({u"-こ.む", u"こ.む", u"こ.み", u"-こ.み"}));
    // 語 is not in the sample, so it has no readings.
    EXPECT_TRUE(dictionary.readingsOf(U'語').isEmpty());
}

TEST(KanjiDictionary, SaysTheFirstOnReadingElseTheStemOfTheFirstKun)
{
    const KanjiDictionary dictionary(sample);
    const std::pair<char32_t, const char16_t*> cases[] = {
        {U'閾', u"シキ"}, {U'値', u"チ"}, {U'込', u"こ"}, {U'語', u""},
    };
    for (const auto& [kanji, reading] : cases)
        EXPECT_EQ(dictionary.spokenReading(kanji), QString::fromUtf16(reading)) << qPrintable(QString::fromUcs4(&kanji, 1));
    // spoken drops "-" and "." and merges duplicates: "-こ.む" and "こ.む" both become こむ.
    EXPECT_EQ(KanjiDictionary::spoken(dictionary.readingsOf(U'込').kun), u16s({u"こむ", u"こみ"}));
    EXPECT_EQ(KanjiDictionary::spoken(dictionary.readingsOf(U'継').kun), u16s({u"つぐ", u"まま"}));
    // An on reading's ウ after a オ-sound becomes the long mark: キョウ gives キョー.
    EXPECT_EQ(KanjiDictionary::spoken(dictionary.readingsOf(U'橋').on), u16s({u"キョー"}));
}

TEST(KanjiDictionary, AMissingFileGivesAnEmptyDictionaryAndSaysWhy)
{
    const KanjiDictionary missing(QStringLiteral("/nonexistent/kanjidic"));
    EXPECT_EQ(missing.size(), 0);
    EXPECT_TRUE(missing.errorText().contains(QStringLiteral("/nonexistent/kanjidic"))) << qPrintable(missing.errorText());
    EXPECT_TRUE(missing.readingsOf(U'橋').isEmpty());
    EXPECT_EQ(missing.spokenReading(U'橋'), QString());
}

TEST(KanjiDictionary, TheInstalledDictionaryHoldsTheJisKanji)
{
    // A shared dictionary, returned by reference and read from the system's installed file.
    const KanjiDictionary& installed = KanjiDictionary::installed();
    ASSERT_EQ(installed.errorText(), QString()) << "scripts/setup installs the kanjidic package";
    EXPECT_GT(installed.size(), 6000);
    EXPECT_EQ(installed.spokenReading(U'閾'), QString::fromUtf16(u"シキ"));
}
