/*
 * Reads the text box through one cached piece of pieceLength characters: at loads a new piece only
 * when the offset falls outside the current one, and charAt, mid, indexOf and beforeLeftStep all
 * read through at.
 */
#include "navigation/TextWindow.h"

#include "platform/TextBox.h"

#include <algorithm>

TextWindow::TextWindow(const TextBox& box) : box_(box), length_(box.length())
{
}

QChar TextWindow::at(int offset)
{
    if (offset < 0 || offset >= length_)
        return {};
    if (offset < pieceStart_ || offset >= pieceStart_ + piece_.size()) {
        // Pieces are aligned, so offset 2500 loads the piece that starts at 2048.
        pieceStart_ = offset - offset % pieceLength;
        piece_ = box_.mid(pieceStart_, pieceLength);
    }
    return piece_.at(offset - pieceStart_);
}

QString TextWindow::charAt(int offset)
{
    return offset >= 0 && offset < length_ ? QString(at(offset)) : QString();
}

QString TextWindow::mid(int offset, int n)
{
    QString out;
    for (int i = std::max(offset, 0); i < offset + n && i < length_; ++i)
        out += at(i);
    return out;
}

int TextWindow::indexOf(QStringView what, int from)
{
    if (what.isEmpty())
        return -1;
    for (int i = std::max(from, 0); i + what.size() <= length_; ++i) {
        // Only the first character is compared before mid builds the whole candidate.
        if (at(i) != what.front())
            continue;
        if (what.size() == 1 || mid(i, int(what.size())) == what)
            return i;
    }
    return -1;
}

int TextWindow::beforeLeftStep(int offset)
{
    return at(offset - 1) == u'\r' && at(offset) == u'\n' ? offset + 1 : offset;
}
