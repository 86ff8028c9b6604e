#include "character/espeak/EspeakProsody.h"

#include <array>
#include <cmath>

namespace {

struct SpeedRow {
    int wordsPerMinute;
    int rate;
    int wordGap;
    int kanaWordGap;
};

// Speed tag -> espeak-ng rate and word gaps. espeak-ng will not speak slower than 80 words
// a minute, so 60 is spoken at 80 with a word gap that stretches the audio by about 80/60.
// Measured on whole utterances (sentence pause included) against rate 80 without a gap:
// gap 6 stretches plain Italian, English and German sentences by 1.30-1.33 (less when
// commas already pause); the Japanese voice, whose prepared words are whole phrases,
// needs gap 13 for the same.
constexpr std::array<SpeedRow, 11> speedRows = {{
    // tag wpm  rate  gap  kana gap
    {60,        80,   6,   13},
    {80,        80,   0,   0},
    {100,       100,  0,   0},
    {130,       130,  0,   0},
    {160,       160,  0,   0},
    {180,       180,  0,   0},
    {200,       200,  0,   0},
    {230,       230,  0,   0},
    {280,       280,  0,   0},
    {350,       350,  0,   0},
    {450,       450,  0,   0},
}};

struct PitchRow {
    int pitchHz;
    int pitch;
    int range;
};

// Pitch tag -> espeak-ng pitch and range, for our voices whose pitch span is raised to
// "pitch 118 165" (EspeakEngine). Measured as the median fundamental of whole
// sentences of the Italian and Japanese voices (they agree within 5%): pitch 0 gives
// 88 Hz, 50 gives 142 Hz, 100 gives 248 Hz. The range stays at the voice's own.
constexpr std::array<PitchRow, 7> pitchRows = {{
    // tag Hz  pitch  range
    {100,      13,    50},
    {120,      32,    50},
    {150,      55,    50},
    {180,      71,    50},
    {200,      80,    50},
    {230,      92,    50},
    {250,      100,   50},
}};

int between(int x, int x0, int x1, int y0, int y1)
{
    if (x1 == x0)
        return y0;
    return y0 + static_cast<int>(std::lround(double(y1 - y0) * (x - x0) / (x1 - x0)));
}

// Finds the two rows around `value` (keyed by `key`) and interpolates `field`.
template <typename Row, std::size_t N, typename Key, typename Field>
int lookUp(const std::array<Row, N>& rows, int value, Key key, Field field)
{
    if (value <= key(rows.front()))
        return field(rows.front());
    for (std::size_t i = 1; i < N; ++i) {
        if (value <= key(rows[i]))
            return between(value, key(rows[i - 1]), key(rows[i]), field(rows[i - 1]), field(rows[i]));
    }
    return field(rows.back());
}

} // namespace

void EspeakProsody::rateFor(int wordsPerMinute, EspeakSettings& settings)
{
    if (wordsPerMinute <= 0)
        return;
    auto key = [](const SpeedRow& r) { return r.wordsPerMinute; };
    settings.rate = lookUp(speedRows, wordsPerMinute, key, [](const SpeedRow& r) { return r.rate; });
    settings.wordGap = lookUp(speedRows, wordsPerMinute, key, [](const SpeedRow& r) { return r.wordGap; });
    settings.kanaWordGap = lookUp(speedRows, wordsPerMinute, key, [](const SpeedRow& r) { return r.kanaWordGap; });
}

void EspeakProsody::pitchFor(int pitchHz, EspeakSettings& settings)
{
    if (pitchHz <= 0)
        return;
    auto key = [](const PitchRow& r) { return r.pitchHz; };
    settings.pitch = lookUp(pitchRows, pitchHz, key, [](const PitchRow& r) { return r.pitch; });
    settings.range = lookUp(pitchRows, pitchHz, key, [](const PitchRow& r) { return r.range; });
}

EspeakSettings EspeakProsody::settingsFor(const Prosody& prosody)
{
    EspeakSettings settings;
    rateFor(prosody.wordsPerMinute, settings);
    pitchFor(prosody.pitchHz, settings);
    return settings;
}
