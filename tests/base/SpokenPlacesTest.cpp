#include "base/SpokenPlaces.h"

#include <gtest/gtest.h>

TEST(ShownText, TheBalloonsTextOfEachFormOfUtterance)
{
    const std::pair<const char*, const char*> cases[] = {
        {"\\Pit=150\\ \\Spd=130\\ \\map=\"saluu'ton\"=\"Saluton!\"\\", "Saluton!"},
        {"\\Map=\"eikso\"=\"x\"\\ ", "x"},
        {"\\Spd=100\\ plain words", "plain words"},
        {"\\map=\"broken", ""}, // a tag without its shown part shows nothing of it
    };
    for (const auto& [utterance, shown] : cases)
        EXPECT_EQ(shownText(QString::fromUtf8(utterance)), QString::fromUtf8(shown)) << utterance;
}

// The same words twice are found in turn; an utterance that is not in the text has no place
// and does not move the search on; the character saying something else clears the place.
TEST(SpokenPlaces, RepeatedWordsAreFoundInTurnAndStrangersHaveNoPlace)
{
    SpokenPlaces places;
    places.readFrom(100, QStringLiteral("Jes. Ne. Jes."));
    for (const char* u : {"\\map=\"jes\"=\"Jes.\"\\", "unknown", "\\map=\"ne\"=\"Ne.\"\\", "\\map=\"jes\"=\"Jes.\"\\"})
        places.sent(QString::fromUtf8(u));
    EXPECT_EQ(places.heard(QStringLiteral("\\map=\"jes\"=\"Jes.\"\\")).start, 100);
    EXPECT_FALSE(places.heard(QStringLiteral("unknown")).valid());
    EXPECT_EQ(places.heard(QStringLiteral("\\map=\"ne\"=\"Ne.\"\\")).start, 105);
    const SpokenPlaces::Range second = places.heard(QStringLiteral("\\map=\"jes\"=\"Jes.\"\\"));
    EXPECT_EQ(second.start, 109);
    EXPECT_EQ(second.text, QStringLiteral("Jes."));
    EXPECT_FALSE(places.heard(QStringLiteral("最後です。")).valid());

    // A stop keeps the place of what was being said; a later stop with nothing said keeps it.
    places.readFrom(0, QStringLiteral("Ne."));
    places.sent(QStringLiteral("\\map=\"ne\"=\"Ne.\"\\"));
    places.heard(QStringLiteral("\\map=\"ne\"=\"Ne.\"\\"));
    places.stopped();
    EXPECT_EQ(places.stoppedAt().start, 0);
    places.stopped();
    EXPECT_EQ(places.stoppedAt().text, QStringLiteral("Ne."));
}
