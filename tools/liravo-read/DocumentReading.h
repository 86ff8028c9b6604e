#pragma once

#include <QString>
#include <functional>

struct Context;
struct TextOptions;

// What liravo-read reads through: a text in the text box, read from its top as Read and
// then Continue would to its end; or, with --blocks, a text file shown in blocks as the
// window shows it, every block read from its top in turn, "続きを表示" between them.
class DocumentReading {
public:
    explicit DocumentReading(Context& ctx) : ctx_(ctx) {}

    // Puts the text into the text box, or opens the file and shows its first block (the
    // context's character is told to stop, as the window's opening does). False with why
    // when the text or file cannot be read.
    bool open(const TextOptions& options, QString& why);

    // Reads to the end. `heard`, when given, runs before each Continue and before each
    // next block, as a listener waits for the chunk to end before pressing on; it
    // returns false to stop reading.
    void readAll(const std::function<bool()>& heard = {});

    // Characters read so far (up to the end of the last chunk read), and in all. For
    // blocks, the blocks as the file's tables count them.
    qint64 position() const;
    qint64 length() const { return length_; }

private:
    void readShownText(const std::function<bool()>& heard);

    Context& ctx_;
    bool blocks_ = false;
    qint64 length_ = 0;
    qint64 before_ = 0; // characters of the blocks before the one shown
};
