#pragma once

#include <QString>

struct Context;

// Spells a URL or e-mail address as one utterance, character by character with a
// pause after each, while the balloon shows the address as written. For the Japanese
// voice ":", "/", "-" and "_" are said by their Japanese names; every capital letter
// is announced as one. Used by the foreign-language and the Japanese-voice readers.
// Empties the address. After a Stop it sends nothing.
void parpliURL(Context& ctx, QString& address);
