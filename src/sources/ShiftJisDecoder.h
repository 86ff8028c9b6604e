#pragma once

#include <QByteArrayView>
#include <QString>

// Decodes Shift-JIS as Windows writes it (code page 932, with the NEC and IBM
// extensions), chunk by chunk: a lead byte at the end of one chunk pairs with the
// first byte of the next. Every byte that is no character, and every pair that is
// none, becomes U+FFFD; a byte that cannot be a second byte is read again as a
// character of its own, so a broken pair never swallows a line break.
class ShiftJisDecoder {
public:
    // Appends the characters of the chunk to out.
    void decode(QByteArrayView chunk, QString& out);
    // Ends the text: a lead byte still waiting for its pair becomes U+FFFD.
    void finish(QString& out);

private:
    int pendingLead_ = -1;
};
