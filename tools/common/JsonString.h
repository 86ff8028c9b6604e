#pragma once

#include <QString>

#include <string>

// The text as one JSON string literal in UTF-8, quotes included. Control
// characters and unpaired surrogates are written as \u escapes, so any text gives
// valid JSON; other non-ASCII characters stay as they are.
std::string jsonString(const QString& text);
