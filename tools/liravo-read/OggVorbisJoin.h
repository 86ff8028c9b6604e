#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

// Joins the Ogg Vorbis files of a save's runs, each said and coded by a process of its
// own, into one continuous Ogg Vorbis stream, as if one encoder had coded the whole
// sound: the packets are taken as they are, so the cores that coded the runs did all
// the coding.
//
// Vorbis codes overlapping blocks: what a decoder gives out of a packet is the second
// half of the block before it added to the first half of its own. Where a run ends,
// its last packets are cut after the last block whose second half lies in the run's
// closing silence, and the next run's first packet, whose first half its encoder took
// as silence, follows after silent blocks that fill the gap exactly. A Vorbis block of
// silence needs no coding: it is one byte of our own. Both halves that meet at a join
// are silence, so nothing is heard there.
//
// Block boundaries fall on whole quarters of the short block (128 samples at the
// voice's 22,050 Hz) from a run's start, and the silent blocks fill gaps in halves of
// it: so a run that is followed by another must be a whole number of half short
// blocks long (256 samples at that rate) and end in silence at least a long block
// long (liravo-read --commands with its join option gives its sound that end). The
// join checks both, and every other assumption, and refuses a run that breaks one.
class OggVorbisJoin {
public:
    // Takes the bytes of the joined stream in order; false when they could not be
    // written (the join then ends).
    using Write = std::function<bool(const char* bytes, qint64 size)>;

    explicit OggVorbisJoin(Write write);
    ~OggVorbisJoin();

    // The next run's file, complete.
    bool add(const QString& path);
    // Ends the stream after the last run.
    bool finish();

    // The frames of the joined sound; whole once finish has succeeded.
    qint64 frames() const;
    QString errorString() const;

private:
    struct Run;
    struct Stream;

    bool read(const QString& path, Run& run);
    bool takeHeaders(const Run& run);
    bool emitUpTo(const Run& run, std::size_t last, bool endOfStream);
    bool bridge(const Run& from, const Run& to);
    bool emitPacket(const QByteArray& packet, int blockSize, qint64 runGranule, qint64 origin, qint64 end);
    bool writePages(bool flush);
    bool fail(const QString& why);

    Write write_;
    std::unique_ptr<Stream> out_;
    std::unique_ptr<Run> held_; // the last run added, until the next one's first block is known
    QByteArray identification_; // the first run's headers, which every run must share
    QByteArray setup_;
    qint64 origin_ = 0;   // where the held run's sound starts in the joined sound
    qint64 granule_ = 0;  // frames decoded up to the last packet written
    int lastBlock_ = 0;   // the size of the last block written; 0 before the first
    int shortBlock_ = 0;
    int longBlock_ = 0;
    qint64 frames_ = 0;
    QString error_;
};
