#pragma once

#include <QStringView>

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

// The rewriting tables of the conversions (syllables for the Italian voice, katakana,
// romaji) and the one lookup they share.

// One row of a rewriting table: the key as written, and what replaces it.
struct Rule {
    std::u16string_view key;
    std::u16string_view value;
};

inline QStringView toView(std::u16string_view text)
{
    return QStringView(text.data(), qsizetype(text.size()));
}

// True when no two rows share a key; for tables that are searched row by row.
template <std::size_t N>
constexpr bool keysAreUnique(const std::array<Rule, N>& rules)
{
    for (std::size_t i = 0; i < N; ++i)
        for (std::size_t j = i + 1; j < N; ++j)
            if (rules[i].key == rules[j].key)
                return false;
    return true;
}

template <std::size_t N>
constexpr bool keysHaveLength(const std::array<Rule, N>& rules, std::size_t length)
{
    return std::all_of(rules.begin(), rules.end(), [length](const Rule& r) { return r.key.size() == length; });
}

// A table whose keys all have one length. The literal rows stay in the order of the
// charts they copy; the table keeps a copy sorted at compile time, so that a lookup
// is a binary search whatever the table's size and a scan over a long word stays
// linear. Keys compare exactly, case and all.
template <std::size_t N>
class RuleTable {
public:
    consteval explicit RuleTable(const std::array<Rule, N>& rows)
        : rules_(rows)
    {
        std::sort(rules_.begin(), rules_.end(), [](const Rule& a, const Rule& b) { return a.key < b.key; });
    }

    constexpr std::size_t keyLength() const { return rules_[0].key.size(); }

    // Every row, sorted by key: for checks that go through a whole table.
    constexpr const std::array<Rule, N>& rows() const { return rules_; }

    // A table is sound when every key has the table's length, no key repeats and no
    // row replaces its key by nothing.
    constexpr bool isSound() const
    {
        for (std::size_t i = 0; i < N; ++i) {
            if (rules_[i].key.size() != keyLength() || rules_[i].value.empty())
                return false;
            if (i > 0 && rules_[i - 1].key == rules_[i].key)
                return false;
        }
        return true;
    }

    // The rule whose key is the beginning of `rest`, or nullptr when `rest` is shorter
    // than the keys or begins with no key.
    const Rule* match(QStringView rest) const
    {
        const auto length = qsizetype(keyLength());
        if (rest.size() < length)
            return nullptr;
        const std::u16string_view key(rest.utf16(), std::size_t(length));
        const auto it = std::lower_bound(rules_.begin(), rules_.end(), key,
                                         [](const Rule& rule, std::u16string_view k) { return rule.key < k; });
        return it != rules_.end() && it->key == key ? &*it : nullptr;
    }

private:
    std::array<Rule, N> rules_;
};

// Longest match first: the rule of the first table, tables given from the longest
// keys down, whose key begins `rest`; nullptr when none does.
template <typename... Tables>
const Rule* longestMatch(QStringView rest, const Tables&... tables)
{
    const Rule* found = nullptr;
    ((found = tables.match(rest)) || ...);
    return found;
}
