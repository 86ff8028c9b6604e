#pragma once

#include <QString>

#include <optional>
#include <string_view>

struct Context;

// The paste: the text box is emptied and the clipboard's text put in, its Esperanto
// letters in the notations the readers know (Unicode letters into x-notation, Latin-3
// letters into ^-notation). The text is converted on its way in: the clipboard stays
// exactly as the other program left it.

// "クリア＆貼り付け" (F1): stops any reading, empties the text box, forgets the open
// file and the reading positions, and pastes the clipboard's converted text with the
// caret at the top. The paste goes straight into the text box, whichever control has
// the focus. When the clipboard holds no text (an image, nothing at all) the text box,
// the open file and the positions stay as they were and the voice says noTextMessage.
void F1_Click(Context& ctx);

inline constexpr std::u16string_view noTextMessage = u"クリップボードに文字がありません。";

// The button "消去(&D)・貼付" clicked with the mouse or pressed with Space: as F1.
void pst_Click(Context& ctx);

// The button's access key Alt+D: as F1 without the paste, which the held Alt key
// keeps back. The guide tells users that Alt+D only clears.
void pst_AccessKey(Context& ctx);

// The clipboard's text as a paste puts it into the text box: the Unicode text with its
// letters converted; when there is nothing to convert there, the 8-bit text with its
// Latin-3 letters converted; else the Unicode text as it is. Nothing when the clipboard
// holds no text. The clipboard is never changed.
std::optional<QString> convClip(Context& ctx);

// Each gives the converted text, or nothing when there was nothing to convert. The
// whole text is converted, however long.
std::optional<QString> convClipUni(Context& ctx);
std::optional<QString> convClipAnsi(Context& ctx);

// The notation of one UTF-16 unit given as its two bytes, high byte first, or the
// empty text: the rows of the Unicode letter table.
QString uniEspConv(unsigned char high, unsigned char low);
