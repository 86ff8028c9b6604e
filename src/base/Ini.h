#pragma once

#include "base/Languages.h"
#include "base/Tables.h"

#include <QString>
#include <array>
#include <string_view>

struct Context;

// The numeric keys of the settings file with their defaults and the values they
// may hold. A value that is missing, not a number or outside the range gives the
// default, so a damaged file can never put the program into a state no menu offers.
struct NumberKey {
    std::u16string_view key;
    int defaultValue;
    int low;
    int high;
};

inline constexpr std::array<NumberKey, 12> numberKeys = {{
    {u"言語",   lang::mixed, 0,   lang::count - 1},            // language index
    {u"文字数", 2000,        500, 5000},                       // characters per read
    {u"speed",  0,           0,   tables::lastSpeedIndex},     // foreign speed, index into the speed table
    {u"pit",    0,           0,   tables::lastPitchMenuIndex}, // foreign pitch, index into the pitch table
    {u"speedj", 0,           0,   tables::lastSpeedIndex},     // Japanese speed
    {u"pitj",   0,           0,   tables::lastPitchMenuIndex}, // Japanese pitch
    {u"PEEDY",  0,           0,   1},                          // 1 = the character is shown only while reading
    {u"KAISI",  0,           0,   1},                          // start message
    {u"gxis",   1,           0,   1},                          // end message
    {u"ESC",    0,           0,   1},                          // send Esc when a reading opens
    {u"区切",   0,           0,   1},                          // split text files at dash lines
    {u"mesflg", 1,           0,   2},                          // file selection: 0 silent, 1 clipboard, 2 character
}};

// The one text key: the folder (or file) last used in the file selection.
inline constexpr std::u16string_view lastFolderKey = u"zenkai";

// The row of a numeric key of the table above, or nullptr.
const NumberKey* numberKeyOf(std::u16string_view key);

// The stored text of the key, or the default when it is missing. The whole value
// comes back, however long: a folder path of any length survives a restart.
QString readIni(Context& ctx, const QString& key, const QString& defaultValue);

// The value of a numeric key of the table above, or its default. A stored value that
// cannot be used (not a number, out of range) says so in one line on standard error
// that names the key and the value, so whoever edited the file learns why it was
// not taken.
int readIniNumber(Context& ctx, std::u16string_view key);

// Store the text, or numText(number) (" 2"), as the key's value. False when the
// file could not be written; the caller keeps the value in memory and goes on.
bool writeIni(Context& ctx, const QString& key, const QString& text);
bool writeIniNum(Context& ctx, const QString& key, int number);
