#pragma once

#include <QString>

struct Context;

// One word of romanised Japanese (Hepburn or Kunrei) in katakana for the
// Japanese voice: konnichiwa → コンニチワ. The word is not changed; `result` is
// overwritten. Never fails: letters without a reading pass through.
void vortR(Context& ctx, const QString& word, QString& result);
