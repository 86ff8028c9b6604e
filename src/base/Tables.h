#pragma once

#include <QChar>
#include <QString>
#include <array>

// Start-up tables shared by the whole program.
namespace tables {

inline constexpr int languageCount = 11;
inline constexpr int japaneseId = 1041;
inline constexpr int italianId = 1040;

// Display names (caption, settings report), by language index.
inline const std::array<const char16_t*, languageCount> languageNameTable = {
    u"日本語･ｴｽﾍﾟﾗﾝﾄ", u"日本語", u"エスペラント語", u"イタリア語", u"英語", u"ドイツ語",
    u"フランス語", u"スペイン語", u"ポルトガル語", u"オランダ語", u"ローマ字"};

// Windows language IDs choosing the character's engine, by language index.
inline constexpr std::array<int, languageCount> languageIdTable = {
    1041, 1041, 1040, 1040, 1033, 1031, 1036, 3082, 1046, 1043, 1041};

// Speech speed (words per minute) and pitch (Hz); index 0 = the engine's default.
inline constexpr std::array<int, 9> speedTable = {0, 60, 80, 100, 130, 160, 180, 200, 230};
inline constexpr std::array<int, 8> pitchTable = {0, 100, 120, 150, 180, 200, 230, 250};

inline const QString lineBreak = QStringLiteral("\r\n");
inline constexpr QChar closeQuote = QChar(0x201D);
inline constexpr QChar openQuote = QChar(0x201C);
inline constexpr QChar openQuote2 = QChar(0x201C);
inline constexpr QChar ellipsisMark = QChar(0x2026);
inline const QString jpStops = QStringLiteral(u"、。");

inline QString languageName(int index) { return QString::fromUtf16(languageNameTable.at(index)); }

} // namespace tables
