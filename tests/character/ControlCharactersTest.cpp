/*
 * Checks that C0 controls, DEL and C1 controls become spoken pauses: each run of them is replaced
 * by a single ", ", while CR, LF and the no-break space are kept. It also checks that the tone
 * engine applies the same replacement before synthesising and before giving phonemes.
 */
#include "character/ControlCharacters.h"
#include "character/ToneEngine.h"

#include <gtest/gtest.h>

namespace {

struct PauseCase {
    const char* label;
    std::u16string_view text;
    std::u16string_view spoken;
};

// The views hold embedded NULs, so the length is passed explicitly instead of relying on a
// terminator.
QString qs(std::u16string_view s)
{
    return QString::fromUtf16(s.data(), qsizetype(s.size()));
}

using namespace std::string_view_literals;

// clang-format off
const PauseCase pauseCases[] = {
    {"no controls",            u"saluton amiko"sv,          u"saluton amiko"sv},
    {"NUL inside",             u"salu\0ton amiko"sv,        u"salu, ton amiko"sv},
    {"a run is one pause",     u"salu\0\x1b\x7fton"sv,      u"salu, ton"sv},
    {"tab",                    u"nomo\tvaloro"sv,           u"nomo, valoro"sv},
    {"C1 next line",           u"unu\x85" u"du"sv,          u"unu, du"sv},
    {"last C1",                u"unu\x9f" u"du"sv,          u"unu, du"sv},
    {"first C0 and DEL",       u"\x01unu\x7f"sv,            u", unu, "sv},
    {"only controls",          u"\0\0"sv,                   u", "sv},
    {"line breaks stay",       u"unu\r\ndu\nTri"sv,         u"unu\r\ndu\nTri"sv},
    {"no-break space stays",   u"unu\u00a0du"sv,            u"unu\u00a0du"sv},
    {"Japanese",               u"こんにちは\0さようなら"sv,  u"こんにちは, さようなら"sv},
};
// clang-format on

} // namespace

TEST(ControlCharacters, EachRunOfControlsBecomesOnePause)
{
    for (const PauseCase& c : pauseCases)
        EXPECT_EQ(ControlCharacters::spokenAsPauses(qs(c.text)), qs(c.spoken)) << c.label;
}

TEST(ControlCharacters, NoEngineSeesAControlForSpeechOrPhonemes)
{
    ToneEngine engine;
    const QString text = qs(u"salu\0ton amiko"sv);
    // Returning true from the sample callback lets synthesis run to the end; the recorded call
    // shows the text exactly as the engine received it.
    engine.synthesize(1040, text, {}, [](const int16_t*, int) { return true; });
    ASSERT_EQ(engine.callsSoFar().size(), 1u);
    EXPECT_EQ(engine.callsSoFar().at(0).text, QStringLiteral("salu, ton amiko"));
    EXPECT_EQ(engine.phonemes(1040, text), QStringLiteral("salu, ton amiko"));
}
