#pragma once

#include <QChar>
#include <QString>

// What the readers keep between their routines and from one reading to the next.
// The Esperanto reader owns it; the foreign, Japanese and romaji readers share it,
// since they speak through the Esperanto reader's utterance builder.
struct ReaderState {
    // Display width of the source line being read: 2 for a character above "~",
    // 1 for any other. A line narrower than the wrap width ends an utterance.
    int lineWidth = 0;
    // The piece being spoken, as it stood in the text (case kept): the balloon shows it.
    QString sourcePiece;
    // The last character of the last spoken piece (trimmed), or empty before the first.
    // The mixed reader reads a unit after a number ("3km") as it stands.
    QString lastSourceChar;
    // How many readings are running, one inside another: a Read or an arrow key
    // pressed while a reading is still being prepared starts a reading of its own
    // inside the first one's event turn.
    int readingDepth = 0;
};

// Lines at least this wide are taken to be wrapped text that goes on in the next line.
inline constexpr int wrapWidth = 50;

// The width a character adds to lineWidth.
inline int widthOf(QChar c)
{
    return c.unicode() > u'~' ? 2 : 1;
}
