#pragma once

#include "base/UnicodeLetters.h"

#include <QString>
#include <deque>

// Where in the text box the utterance being said comes from. A reading tells which part
// of the text box it reads (the chunk, the selection, the line or the word of a key);
// each utterance sent to the character is found in it by the text its balloon shows,
// from where the utterance before it was found, so that the same words further on are
// not taken for it. The character tells when it begins to say an utterance and when it
// has nothing more to say; the place of the utterance being said is then known, and the
// place where a stop came is kept for "中止した所".
class SpokenPlaces {
public:
    struct Range {
        int start = -1; // 0-based offset in the text box; -1 for none
        int length = 0;
        QString text;   // what the text box held there, to tell whether it still does
        bool valid() const { return start >= 0; }
        friend bool operator==(const Range&, const Range&) = default;
    };

    // The text a reading reads, as the text box holds it, and where it starts there.
    void readFrom(int offset, const QString& text);
    // The same, when the readers get the text with its Esperanto letters in notation
    // (readText, which has the units `added` more than the text box): utterances are
    // found in readText, and their places counted in the text box's characters.
    void readFrom(int offset, const QString& boxText, const QString& readText, AddedUnits added);
    // An utterance was queued (its text as given to the character, tags and all).
    void sent(const QString& utterance);
    // The character began to say this utterance; empty when it has nothing more to say.
    // Returns the place of what is said now.
    Range heard(const QString& utterance);
    // The voice was stopped: what was being said is where the stop came (kept when
    // nothing was), and nothing queued will be said. The reading's text stays: a reader
    // stops the voice once more as it opens, after it has told what it reads.
    void stopped();

    Range now() const { return now_; }
    Range stoppedAt() const { return stoppedAt_; }

private:
    struct Sent {
        QString utterance;
        Range place;
    };
    Range placeOf(qsizetype at, qsizetype length) const;

    int offset_ = 0;
    QString text_;    // as the readers got it
    QString boxText_; // as the text box holds it
    AddedUnits added_;
    int from_ = 0; // where the next utterance is looked for, in text_
    std::deque<Sent> queue_;
    Range now_;
    Range stoppedAt_;
};

// The text a tagged utterance shows in the balloon: the shown part of a map tag, or the
// text without its speed and pitch tags.
QString shownText(const QString& utterance);
