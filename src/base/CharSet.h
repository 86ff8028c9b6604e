#pragma once

#include <QChar>

#include <array>
#include <cstdint>
#include <string_view>

// A small set of characters, built at compile time from the text that lists them, for
// the readers' character tests: an ASCII character is one bit test, any other one of a
// few comparisons. The readers test every character of a chunk against several sets.
class CharSet {
public:
    static constexpr std::size_t maxWide = 24;

    template <std::size_t N>
    constexpr CharSet(const char16_t (&chars)[N]) // NOLINT: built from literals
        : CharSet(std::u16string_view(chars, N - 1))
    {
    }

    constexpr explicit CharSet(std::u16string_view chars)
    {
        for (const char16_t c : chars) {
            if (c < 128)
                ascii_[c >> 6] |= std::uint64_t(1) << (c & 63);
            else if (!containsWide(c))
                wide_[wideCount_++] = c; // a set of more wide characters fails to compile
        }
    }

    constexpr bool contains(char16_t c) const
    {
        if (c < 128)
            return (ascii_[c >> 6] >> (c & 63)) & 1;
        return containsWide(c);
    }
    bool contains(QChar c) const { return contains(c.unicode()); }

private:
    constexpr bool containsWide(char16_t c) const
    {
        for (std::size_t i = 0; i < wideCount_; ++i)
            if (wide_[i] == c)
                return true;
        return false;
    }

    std::array<std::uint64_t, 2> ascii_{};
    std::array<char16_t, maxWide> wide_{};
    std::size_t wideCount_ = 0;
};
