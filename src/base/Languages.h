#pragma once

#include <QString>

#include <array>
#include <cstddef>
#include <string_view>

// The languages of the program and the voices that speak them. Every language index,
// language ID and table size elsewhere is looked up here.

// Windows language IDs: each chooses one voice of the speech character.
namespace languageId {
inline constexpr int italian = 1040;
inline constexpr int english = 1033;
inline constexpr int german = 1031;
inline constexpr int french = 1036;
inline constexpr int spanish = 3082;
inline constexpr int portuguese = 1046; // Brazil
inline constexpr int dutch = 1043;
inline constexpr int japanese = 1041;
} // namespace languageId

// The voices of the speech character, one per language ID, with the language tag of
// what each speaks.
struct Voice {
    int languageId;
    std::string_view tag;
};

inline constexpr std::array<Voice, 8> voiceTable = {{
    {languageId::italian, "it"},
    {languageId::english, "en-us"},
    {languageId::german, "de"},
    {languageId::french, "fr"},
    {languageId::spanish, "es"},
    {languageId::portuguese, "pt-br"},
    {languageId::dutch, "nl"},
    {languageId::japanese, "ja"},
}};

// The voice of a language ID, or nullptr.
constexpr const Voice* voiceOf(int id)
{
    for (const Voice& v : voiceTable)
        if (v.languageId == id)
            return &v;
    return nullptr;
}

// Which reader reads a chunk in the language.
enum class Reader { Mixed, Japanese, Esperanto, Foreign, Romaji };

// The language indexes of the language menu: the value of the setting "言語".
namespace lang {
enum : int { mixed, japanese, esperanto, italian, english, german, french, spanish, portuguese, dutch, romaji, count };
} // namespace lang

struct Language {
    std::u16string_view name; // shown in the caption and the settings report
    int languageId;           // the voice that reads it
    Reader reader;
};

// Esperanto has no voice of its own: the Italian voice reads it respelled, the Japanese
// voice in katakana.
inline constexpr std::array<Language, lang::count> languageTable = {{
    {u"日本語･ｴｽﾍﾟﾗﾝﾄ", languageId::japanese, Reader::Mixed},
    {u"日本語", languageId::japanese, Reader::Japanese},
    {u"エスペラント語", languageId::italian, Reader::Esperanto},
    {u"イタリア語", languageId::italian, Reader::Foreign},
    {u"英語", languageId::english, Reader::Foreign},
    {u"ドイツ語", languageId::german, Reader::Foreign},
    {u"フランス語", languageId::french, Reader::Foreign},
    {u"スペイン語", languageId::spanish, Reader::Foreign},
    {u"ポルトガル語", languageId::portuguese, Reader::Foreign},
    {u"オランダ語", languageId::dutch, Reader::Foreign},
    {u"ローマ字", languageId::japanese, Reader::Romaji},
}};

constexpr bool isLanguageIndex(int index)
{
    return index >= 0 && index < lang::count;
}

// The language ID of a language index (languageIdTable).
constexpr int languageIdOf(int index)
{
    return languageTable.at(std::size_t(index)).languageId;
}

// The display name of a language index (languageNameTable).
inline QString languageName(int index)
{
    const std::u16string_view name = languageTable.at(std::size_t(index)).name;
    return QString::fromUtf16(name.data(), qsizetype(name.size()));
}

constexpr bool everyLanguageHasAVoice()
{
    for (const Language& l : languageTable)
        if (!voiceOf(l.languageId))
            return false;
    return true;
}
static_assert(everyLanguageHasAVoice());

// The language IDs of the voice table, for whoever lists the voices.
template <typename Set>
Set voiceIds()
{
    Set ids;
    for (const Voice& v : voiceTable)
        ids.insert(v.languageId);
    return ids;
}
