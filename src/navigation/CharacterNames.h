#pragma once

#include <QString>

struct Context;

// Names one character in Japanese, whatever the language setting, so that the user
// hears the same names in every language: punctuation and symbols by name ("!" and
// "！" are "感嘆符"), a line break as "改行", a capital A to Z as "大文字 " and the
// letter; with "漢字の読みを添える" on, a kanji with its readings from the kanji
// dictionary; anything else is said as it stands, with a blank after it. The balloon
// shows the character (BalloonMode::source) or its name (converted). Caret and selection are
// left alone. An empty text only requests the Japanese voice.
void mojiyomiJ(Context& ctx, const QString& text);

// The name of a character in its half-width form, or "" when it has none.
QString characterName(const QString& narrowed);
