#pragma once

#include <QStringView>

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

// One rule of a transcription table: a key of written letters and the katakana
// (or other text) that replaces it.
struct KanaRule {
    std::u16string_view key;
    std::u16string_view kana;
};

// A transcription table whose keys all have the same length. The literal rows
// stay in the order of the charts they copy; the table keeps a copy sorted at
// compile time, so that a lookup is a binary search whatever the table's size.
template <std::size_t N>
class KanaTable {
public:
    consteval explicit KanaTable(const std::array<KanaRule, N>& rows) : rules_(rows)
    {
        std::sort(rules_.begin(), rules_.end(),
                  [](const KanaRule& a, const KanaRule& b) { return a.key < b.key; });
    }

    static constexpr std::size_t size() { return N; }

    constexpr std::size_t keyLength() const { return rules_[0].key.size(); }

    // A table is sound when every key has the table's length and no key repeats.
    constexpr bool isSound() const
    {
        for (std::size_t i = 0; i < N; ++i) {
            if (rules_[i].key.size() != keyLength() || rules_[i].kana.empty())
                return false;
            if (i > 0 && rules_[i - 1].key == rules_[i].key)
                return false;
        }
        return true;
    }

    // The rule whose key is exactly `key`, or nullptr.
    constexpr const KanaRule* find(std::u16string_view key) const
    {
        const auto it = std::lower_bound(
            rules_.begin(), rules_.end(), key,
            [](const KanaRule& rule, std::u16string_view k) { return rule.key < k; });
        return it != rules_.end() && it->key == key ? &*it : nullptr;
    }

private:
    std::array<KanaRule, N> rules_;
};

// The lookup shared by the transcriptions: the rule whose key is the beginning
// of `rest`, or nullptr when `rest` is shorter than the table's keys or its
// beginning is no key. Keys are compared exactly, case and all.
template <std::size_t N>
const KanaRule* matchKana(const KanaTable<N>& table, QStringView rest)
{
    const auto length = static_cast<qsizetype>(table.keyLength());
    if (rest.size() < length)
        return nullptr;
    return table.find(std::u16string_view(rest.utf16(), static_cast<std::size_t>(length)));
}

inline QStringView toView(std::u16string_view text)
{
    return QStringView(text.data(), static_cast<qsizetype>(text.size()));
}
