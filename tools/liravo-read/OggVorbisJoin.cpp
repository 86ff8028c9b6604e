#include "OggVorbisJoin.h"

#include <QFile>
#include <ogg/ogg.h>
#include <vorbis/codec.h>

namespace {

// How much of a run's file one read takes.
constexpr int readAtOnce = 1 << 16;

// Vorbis's own three header packets come first in every stream.
constexpr std::size_t headerPackets = 3;

ogg_packet packetOf(const QByteArray& bytes)
{
    ogg_packet p{};
    p.packet = reinterpret_cast<unsigned char*>(const_cast<char*>(bytes.constData()));
    p.bytes = long(bytes.size());
    return p;
}

// The header packets set up a decoder's description of the stream, enough to tell
// each packet's block size.
struct Description {
    vorbis_info info;
    vorbis_comment comment;
    Description()
    {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~Description()
    {
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
    Description(const Description&) = delete;
    Description& operator=(const Description&) = delete;
};

// A block of silence: an audio packet of the block size's mode (whose number is one
// bit, as libvorbis's streams have two modes), for a long block the sizes of the
// blocks on either side, and a floor that says the channel is silent, after which a
// decoder reads nothing more. Empty when the description has no mode of that size.
QByteArray silentBlock(vorbis_info& info, int size, bool longBefore, bool longAfter, int longSize)
{
    for (int mode = 0; mode < 2; ++mode) {
        oggpack_buffer bits;
        oggpack_writeinit(&bits);
        oggpack_write(&bits, 0, 1);
        oggpack_write(&bits, unsigned(mode), 1);
        if (size == longSize) {
            oggpack_write(&bits, longBefore ? 1 : 0, 1);
            oggpack_write(&bits, longAfter ? 1 : 0, 1);
        }
        oggpack_write(&bits, 0, 1);
        const QByteArray bytes(reinterpret_cast<const char*>(oggpack_get_buffer(&bits)), oggpack_bytes(&bits));
        oggpack_writeclear(&bits);
        ogg_packet p = packetOf(bytes);
        if (vorbis_packet_blocksize(&info, &p) == size)
            return bytes;
    }
    return {};
}

} // namespace

// One run's stream: its packets in memory (a run's coded sound is a few megabytes).
struct OggVorbisJoin::Run {
    QString name;
    long serial = 0;
    std::vector<QByteArray> headers;
    std::vector<QByteArray> packets;
    std::vector<int> blocks;       // each packet's block size
    std::vector<qint64> granules;  // frames decoded up to each packet, from the run's start
    qint64 length = 0;             // the run's frames, as its last page says
};

// The joined stream and the first run's description, by which the silent blocks are
// made.
struct OggVorbisJoin::Stream {
    ogg_stream_state state{};
    Description description;
    std::vector<QByteArray> headers;
    qint64 packetNumber = 0;
    ~Stream() { ogg_stream_clear(&state); }
};

OggVorbisJoin::OggVorbisJoin(Write write)
    : write_(std::move(write))
{
}

OggVorbisJoin::~OggVorbisJoin() = default;

qint64 OggVorbisJoin::frames() const
{
    return frames_;
}

QString OggVorbisJoin::errorString() const
{
    return error_;
}

bool OggVorbisJoin::add(const QString& path)
{
    auto run = std::make_unique<Run>();
    if (!read(path, *run) || !takeHeaders(*run))
        return false;
    if (run->packets.empty())
        return true; // a run that says nothing adds nothing
    if (held_) {
        const Run& from = *held_;
        if (from.length % (shortBlock_ / 2) != 0)
            return fail(QStringLiteral("%1 is %2 frames long, not a whole number of %3").arg(from.name).arg(from.length).arg(shortBlock_ / 2));
        // The last block whose second half, and the next run's first half, fit before
        // the next run's start.
        std::size_t last = from.packets.size();
        while (last > 0 && from.granules[last - 1] + from.blocks[last - 1] / 4 + run->blocks.front() / 4 > from.length)
            --last;
        if (last == 0)
            return fail(QStringLiteral("%1 is too short to be joined").arg(from.name));
        if (!emitUpTo(from, last - 1, false) || !bridge(from, *run))
            return false;
        origin_ += from.length;
    }
    held_ = std::move(run);
    return true;
}

bool OggVorbisJoin::finish()
{
    if (!out_)
        return fail(QStringLiteral("there is no run to join"));
    if (held_) {
        if (!emitUpTo(*held_, held_->packets.size() - 1, true))
            return false;
        frames_ = origin_ + held_->length;
        held_.reset();
    } else {
        // No run said anything: the stream ends with one silent block, of which a
        // decoder gives nothing, as of every stream's first.
        const QByteArray block = silentBlock(out_->description.info, shortBlock_, false, false, longBlock_);
        if (block.isEmpty() || !emitPacket(block, shortBlock_, -1, 0, 0))
            return fail(QStringLiteral("cannot end a stream without sound"));
    }
    return writePages(true);
}

// Reads a run's packets and works out each one's block size and place.
bool OggVorbisJoin::read(const QString& path, Run& run)
{
    run.name = path;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    ogg_stream_state stream{};
    bool started = false;
    Description description;
    QString why;
    bool ended = false;
    for (bool more = true; more && why.isEmpty();) {
        char* buffer = ogg_sync_buffer(&sync, readAtOnce);
        const qint64 got = file.read(buffer, readAtOnce);
        if (got < 0) {
            why = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
            break;
        }
        ogg_sync_wrote(&sync, long(got));
        more = got > 0;
        ogg_page page;
        while (why.isEmpty() && ogg_sync_pageout(&sync, &page) == 1) {
            if (!started) {
                ogg_stream_init(&stream, ogg_page_serialno(&page));
                run.serial = ogg_page_serialno(&page);
                started = true;
            }
            if (ogg_page_serialno(&page) != run.serial || ended || ogg_stream_pagein(&stream, &page) != 0) {
                why = QStringLiteral("%1 is not one Ogg stream").arg(path);
                break;
            }
            if (ogg_page_granulepos(&page) >= 0)
                run.length = ogg_page_granulepos(&page);
            ended = ogg_page_eos(&page) != 0;
            ogg_packet packet;
            for (int out; why.isEmpty() && (out = ogg_stream_packetout(&stream, &packet)) != 0;) {
                const QByteArray bytes(reinterpret_cast<const char*>(packet.packet), packet.bytes);
                if (out < 0) {
                    why = QStringLiteral("%1 has a gap").arg(path);
                } else if (run.headers.size() < headerPackets) {
                    if (vorbis_synthesis_headerin(&description.info, &description.comment, &packet) != 0)
                        why = QStringLiteral("%1 is no Ogg Vorbis stream").arg(path);
                    run.headers.push_back(bytes);
                } else {
                    const long size = vorbis_packet_blocksize(&description.info, &packet);
                    if (size <= 0)
                        why = QStringLiteral("%1 holds a packet that is not Vorbis sound").arg(path);
                    run.packets.push_back(bytes);
                    run.blocks.push_back(int(size));
                }
            }
        }
    }
    if (started)
        ogg_stream_clear(&stream);
    ogg_sync_clear(&sync);
    if (why.isEmpty() && (!ended || run.headers.size() < headerPackets))
        why = QStringLiteral("%1 ends before its stream does").arg(path);
    if (!why.isEmpty())
        return fail(why);
    // A decoder gives nothing for the first packet, then from each block's middle to
    // the next one's: a quarter of each of the two blocks.
    for (std::size_t i = 0; i < run.packets.size(); ++i)
        run.granules.push_back(i == 0 ? 0 : run.granules.back() + run.blocks[i - 1] / 4 + run.blocks[i] / 4);
    const qint64 decodable = run.granules.empty() ? 0 : run.granules.back();
    if (run.length < 0 || run.length > decodable || (run.packets.size() > 1 && run.length <= run.granules[run.packets.size() - 2]))
        return fail(QStringLiteral("%1 says it is %2 frames long, which its packets do not give").arg(path).arg(run.length));
    return true;
}

// The first run's headers start the joined stream; every other run must have been
// coded alike.
bool OggVorbisJoin::takeHeaders(const Run& run)
{
    if (out_) {
        if (run.headers[0] != out_->headers[0] || run.headers[2] != out_->headers[2])
            return fail(QStringLiteral("%1 was coded otherwise than the first run").arg(run.name));
        return true;
    }
    out_ = std::make_unique<Stream>();
    out_->headers = run.headers;
    ogg_stream_init(&out_->state, int(run.serial));
    for (std::size_t i = 0; i < headerPackets; ++i) {
        ogg_packet p = packetOf(run.headers[i]);
        p.b_o_s = i == 0;
        if (vorbis_synthesis_headerin(&out_->description.info, &out_->description.comment, &p) != 0)
            return fail(QStringLiteral("%1 is no Ogg Vorbis stream").arg(run.name));
    }
    shortBlock_ = vorbis_info_blocksize(&out_->description.info, 0);
    longBlock_ = vorbis_info_blocksize(&out_->description.info, 1);
    if (shortBlock_ <= 0 || longBlock_ % shortBlock_ != 0)
        return fail(QStringLiteral("%1 has blocks of %2 and %3 frames, which cannot be joined").arg(run.name).arg(shortBlock_).arg(longBlock_));
    for (std::size_t i = 0; i < headerPackets; ++i) {
        ogg_packet p = packetOf(run.headers[i]);
        p.b_o_s = i == 0;
        p.packetno = out_->packetNumber++;
        ogg_stream_packetin(&out_->state, &p);
    }
    // The sound starts on a page of its own.
    return writePages(true);
}

// The run's packets up to `last`; with `endOfStream` the last one ends the stream at
// the run's length.
bool OggVorbisJoin::emitUpTo(const Run& run, std::size_t last, bool endOfStream)
{
    for (std::size_t i = 0; i <= last; ++i) {
        const qint64 end = endOfStream && i == last ? origin_ + run.length : -1;
        if (!emitPacket(run.packets[i], run.blocks[i], run.granules[i], origin_, end))
            return false;
    }
    return true;
}

// Silent blocks after `from`'s packet `last`, so that `to`'s sound starts right where
// `from` ends: long ones first, then short ones.
bool OggVorbisJoin::bridge(const Run& from, const Run& to)
{
    const qint64 gap = origin_ + from.length - granule_ - lastBlock_ / 4 - to.blocks.front() / 4;
    if (gap < 0 || gap % (shortBlock_ / 2) != 0)
        return fail(QStringLiteral("%1 cannot follow %2: the blocks leave %3 frames").arg(to.name, from.name).arg(gap));
    std::vector<int> sizes(std::size_t(gap / (longBlock_ / 2)), longBlock_);
    sizes.resize(sizes.size() + std::size_t(gap % (longBlock_ / 2) / (shortBlock_ / 2)), shortBlock_);
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const int after = i + 1 < sizes.size() ? sizes[i + 1] : to.blocks.front();
        const QByteArray block = silentBlock(out_->description.info, sizes[i], lastBlock_ == longBlock_, after == longBlock_, longBlock_);
        if (block.isEmpty())
            return fail(QStringLiteral("the stream has no mode for blocks of %1 frames").arg(sizes[i]));
        if (!emitPacket(block, sizes[i], -1, 0, -1))
            return false;
    }
    return true;
}

// Writes a packet, at `runGranule` frames from its run's start at `origin` (-1: a
// silent block between runs); a packet with an `end` (not -1) ends the stream there.
bool OggVorbisJoin::emitPacket(const QByteArray& packet, int blockSize, qint64 runGranule, qint64 origin, qint64 end)
{
    granule_ = lastBlock_ == 0 ? 0 : granule_ + lastBlock_ / 4 + blockSize / 4;
    lastBlock_ = blockSize;
    if (runGranule >= 0 && granule_ != origin + runGranule)
        return fail(QStringLiteral("the join lost its place: frame %1 where %2 was due").arg(granule_).arg(origin + runGranule));
    ogg_packet p = packetOf(packet);
    p.packetno = out_->packetNumber++;
    p.granulepos = end >= 0 ? end : granule_;
    p.e_o_s = end >= 0 ? 1 : 0;
    ogg_stream_packetin(&out_->state, &p);
    return writePages(false);
}

// Hands over the pages that are full (all of them when `flush`).
bool OggVorbisJoin::writePages(bool flush)
{
    ogg_page page;
    while (flush ? ogg_stream_flush(&out_->state, &page) : ogg_stream_pageout(&out_->state, &page)) {
        if (!write_(reinterpret_cast<const char*>(page.header), page.header_len)
            || !write_(reinterpret_cast<const char*>(page.body), page.body_len))
            return fail(QStringLiteral("cannot write the joined stream"));
    }
    return true;
}

bool OggVorbisJoin::fail(const QString& why)
{
    if (error_.isEmpty())
        error_ = why;
    return false;
}
