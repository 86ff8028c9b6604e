#pragma once

#include <QString>

struct Context;

// The reader of Japanese and of mixed Japanese and Esperanto text, with the Japanese
// voice.

// Reads a chunk: converts Esperanto for the Japanese voice from now on (ConvMode::japanese),
// requests the Japanese voice and cuts the chunk into runs. Ends early after a Stop.
void nihongo(Context& ctx, const QString& text);

// Cuts a chunk into runs at sentence ends, short lines, Japanese punctuation, quotes
// and " - ", and spells "http://" and "https://" URLs and e-mail addresses.
void JAPsub1(Context& ctx, const QString& text);

// One run. Japanese: spoken as written. Mixed: cut further into pieces at
// punctuation, blank lines, closing quotes and the phrase boundaries of long pieces,
// each split into its Japanese and Esperanto parts. Empties the run.
void JAPsub2(Context& ctx, QString& run);
