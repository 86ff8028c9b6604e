#pragma once

#include <QString>

#include <functional>

// How the conversions (henkan, the romaji reader) split a piece into words and join
// the converted words again.

// Calls `word` for each word of the text: the word is what stands before the first
// blank; the rest, trimmed of blanks, is split the same way, and a rest without a
// blank is the last word. A text that ends with blanks thus ends with an empty word.
void forEachWord(const QString& text, const std::function<void(const QString&)>& word);

// Japanese voice: words separated by ", ", a full stop becomes "。", and punctuation
// attaches to the word before it. An empty word takes away the final separator.
void appendForJapaneseVoice(QString& result, QString word);

// Italian voice: words separated by a blank, with a pause (", ") where a word starts
// with the letter the one before it ended with.
void appendForItalianVoice(QString& result, const QString& word);
