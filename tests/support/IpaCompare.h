#pragma once

#include <QString>

#include <array>

// Compares what two voices say, on espeak-ng's IPA, for the pronunciation benchmark and
// the voice tests.
class IpaCompare {
public:
    // The sounds of Esperanto j, z, ĵ, c, ĉ, ĝ, ŝ and h or ĥ, in this order, and [dz], which
    // none of them is.
    static constexpr std::array<const char16_t*, 9> markedSounds = {u"j", u"z", u"ʒ", u"ts", u"tʃ", u"dʒ", u"ʃ", u"h", u"dz"};
    using SoundCounts = std::array<int, markedSounds.size()>;

    // The phonemes alone: stress and length marks, blanks and hyphens dropped, and the
    // sounds that the Esperanto and the Italian voice write differently folded together:
    // ʊ into u, ɛ into e, ɔ into o, ɾ into r, ŋ into n, ɡ into g, and j and ɪ into i (the
    // two voices write each other's diphthongs differently).
    static QString folded(const QString& ipa);

    // Levenshtein distance of the folded phonemes over the longer of them: 0 when they
    // are the same, 1 when nothing is.
    static double distance(const QString& a, const QString& b);

    // How often each marked sound is said. A ɪ before a vowel counts as [j] (the Esperanto
    // voice writes "ej" before a vowel so), an [x] as [h] (h serves for ĥ).
    static SoundCounts soundCounts(const QString& ipa);
};
