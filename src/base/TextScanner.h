#pragma once

#include "base/CharSet.h"
#include "base/Context.h"

#include <QString>
#include <QStringView>

// How a sentence-end mark (. ? !) stood in the text, as TextScanner::takeSentenceEnd
// found it.
enum class SentenceEnd {
    beforeBlank,     // a blank or a quote mark followed (or the text ended): both are behind the cursor
    beforeLineBreak, // a line break followed: it is behind the cursor too
    inWord,          // a dot inside 3.14 or k.t.p: the mark is in the piece, the cursor still on it
};

// What the readers' chunk cutters share: a cursor over the chunk, the piece collected
// so far, the line break and the marks every reader reads alike, and the walk to the
// chunk's end. Each cutter keeps its own step rules and says its pieces its own way.
class TextScanner {
public:
    static constexpr CharSet quoteMarks = u"\"”“";
    static constexpr CharSet sentenceEnds = u".?!";
    static constexpr CharSet digits = u"1234567890";

    TextScanner(Context& ctx, QString text)
        : ctx_(ctx)
        , t_(std::move(text))
    {
    }
    virtual ~TextScanner() = default;

protected:

    // Steps until the chunk ends or a Stop arrives, then says what is left.
    void walk()
    {
        while (i_ < t_.size() && !ctx_.state.stopFlag)
            step();
        speak();
    }

    // The walk of a cutter that tells short lines from wrapped text by their width
    // (ReaderState::lineWidth): the width starts at zero.
    void walkMeasuringLines()
    {
        ctx_.reader.lineWidth = 0;
        walk();
    }

    // One step from the cursor; it moves the cursor on.
    virtual void step() = 0;
    // Says the piece collected so far and empties it.
    virtual void speak() = 0;

    QChar at(qsizetype i) const { return i < t_.size() ? t_.at(i) : QChar(); }
    bool lineBreakAt(qsizetype i) const { return QStringView(t_).mid(i, 2) == u"\r\n"; }
    bool textAt(qsizetype i, QStringView text) const { return QStringView(t_).mid(i, text.size()) == text; }
    bool digitAt(qsizetype i) const { return i < t_.size() && digits.contains(t_.at(i)); }

    // The sentence-end mark at the cursor joins the piece. Before a blank or a quote mark
    // (or at the chunk's end, where `textEndCuts`) or a line break the piece is said and
    // the cursor moves past the mark and what followed it; inside a word it stays on the
    // mark.
    SentenceEnd takeSentenceEnd(bool textEndCuts)
    {
        acc_ += t_.at(i_);
        const QChar next = at(i_ + 1);
        if ((textEndCuts && i_ + 1 >= t_.size()) || next == u' ' || (!next.isNull() && quoteMarks.contains(next))) {
            speak();
            i_ += 2;
            return SentenceEnd::beforeBlank;
        }
        if (lineBreakAt(i_ + 1)) {
            speak();
            i_ += 3;
            return SentenceEnd::beforeLineBreak;
        }
        return SentenceEnd::inWord;
    }

    // A character no other rule of the cutter took: word by word, a word end ends the
    // piece and is dropped; any other character joins the piece.
    void takePlain(QChar c, const CharSet& wordEnds)
    {
        if (ctx_.state.wordByWord && wordEnds.contains(c))
            speak();
        else
            acc_ += c;
    }

    Context& ctx_;
    const QString t_;
    qsizetype i_ = 0;
    QString acc_;
};
