#pragma once

#include <QString>

// One word of romanised Japanese (Hepburn or Kunrei) in katakana for the
// Japanese voice: konnichiwa → コンニチワ. Never fails: letters without a reading
// pass through.
QString vortR(const QString& word);
