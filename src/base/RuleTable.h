#pragma once

#include <QHash>
#include <QStringView>

#include <array>
#include <string_view>

// The rewriting tables of the Esperanto conversion and their lookup.
namespace rules {

// One row of a rewriting table: the key as written, and what replaces it.
struct Rule {
    std::u16string_view key;
    std::u16string_view value;
};

// True when no two rows share a key; used in static_assert next to each table.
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
    for (const Rule& r : rules)
        if (r.key.size() != length)
            return false;
    return true;
}

// Constant-time lookup of the keys of one length (up to four UTF-16 units), so
// that a longest-match scan over a long word stays linear. Keys compare exactly.
class RuleIndex {
public:
    template <std::size_t N>
    explicit RuleIndex(const std::array<Rule, N>& rules)
    {
        length_ = N == 0 ? 0 : rules[0].key.size();
        map_.reserve(qsizetype(N));
        for (const Rule& r : rules)
            map_.insert(pack(QStringView(r.key.data(), qsizetype(r.key.size()))), r.value);
    }

    qsizetype keyLength() const { return length_; }

    // The value for the keyLength() units of text at `at`, or nullptr when they are
    // no key (or the text is too short).
    const std::u16string_view* find(QStringView text, qsizetype at) const
    {
        if (length_ == 0 || at < 0 || at + length_ > text.size())
            return nullptr;
        const auto it = map_.constFind(pack(text.mid(at, length_)));
        return it == map_.cend() ? nullptr : &it.value();
    }

private:
    static quint64 pack(QStringView key)
    {
        quint64 code = 0;
        for (const QChar c : key)
            code = (code << 16) | c.unicode();
        return code;
    }

    qsizetype length_ = 0;
    QHash<quint64, std::u16string_view> map_;
};

inline QStringView view(std::u16string_view text)
{
    return QStringView(text.data(), qsizetype(text.size()));
}

} // namespace rules
