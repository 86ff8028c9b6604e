#pragma once

#include "base/Settings.h"

#include <QString>
#include <array>
#include <string_view>

struct Context;

// The stored text of the key, or the default when it is missing. The whole value
// comes back, however long: a folder path of any length survives a restart.
QString readIni(Context& ctx, const QString& key, const QString& defaultValue);

// The value of a stored setting of the settings table, or its default. A stored value that
// cannot be used (not a number, out of range) says so in one line on standard error
// that names the key and the value, so whoever edited the file learns why it was
// not taken.
int readIniNumber(Context& ctx, std::u16string_view key);

// Store the text, or numText(number) (" 2"), as the key's value. False when the
// file could not be written; the caller keeps the value in memory and goes on.
bool writeIni(Context& ctx, const QString& key, const QString& text);
bool writeIniNum(Context& ctx, const QString& key, int number);
