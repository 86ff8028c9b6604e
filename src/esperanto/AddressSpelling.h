#pragma once

#include "base/AppState.h"

#include <QString>

// Spells a URL at the start of the piece, and an e-mail address, character by
// character with the Esperanto names, each followed by a pause (", "; a single
// blank for the Japanese voice). Rewrites the piece in place; a piece with no
// address, or an address with a character no address may hold, is left as it is.
void spellAddress(ConvMode convMode, QString& text);
