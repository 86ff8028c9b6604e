#pragma once

#include <QString>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdint>
#include <memory>
#include <vector>

struct Context;
class DocumentReading;
class OggVorbisJoin;
struct ReadOptions;
class SoundFileSink;

// A whole text saved with --out, by --jobs N processes at once.
//
// 1. The plan: this process reads the whole text as Read and Continue would, through
//    the readers, with a character that only writes down what makes sound (the
//    language choices and the utterances, see CommandRecorder). The readers' state
//    thus goes on from chunk to chunk exactly as in one reading, start and end
//    messages included. The stream is cut between chunks into runs of about the same
//    length (set by the text's length alone), each a file of command lines.
// 2. The workers: up to N copies of liravo-read each say one run
//    (liravo-read --commands RUN --wav -) into a WAV stream in a spool file; for an
//    Ogg Vorbis file each also codes its run (--out RUN.ogg), so that the coding, which
//    takes longer than the saying, is shared by the cores too. A run that another
//    follows ends in silence on a whole number of samples that the Vorbis blocks can
//    meet (--join-end), whatever the format. A worker starts only a few runs ahead of
//    the join, so the spool stays small.
// 3. The join: this process takes the runs' samples in order, as they come, into the
//    sound file; or, for Ogg Vorbis, joins the runs' packets into one stream
//    (OggVorbisJoin), each run as its worker finishes it.
//
// espeak-ng carries state from one utterance to the next (an utterance's length can
// change by a few samples, or by tens of milliseconds, with what was said before), and
// it cannot be restarted within a process. Every run is therefore said by a process
// of its own, from espeak-ng's first state, whatever N is: the sound is the same
// sample for sample with one job or eight, and nothing is lost or added where runs
// meet.
//
// An interruption, a worker that fails or a file that cannot take more ends the save:
// the workers are stopped, the spool and the temporary sound file removed, and the
// target stays as it was.
class SoundFileSave {
public:
    SoundFileSave(QTextStream& out, QTextStream& err);
    ~SoundFileSave();

    // Saves the document (the context's state set for the first Read); returns the exit
    // code. With --progress, a failure ends with "failed KIND" on standard output.
    int run(Context& ctx, const ReadOptions& options, DocumentReading& document);

private:
    struct Run;
    struct Worker;

    bool plan(Context& ctx, const ReadOptions& options, DocumentReading& document);
    bool closeRun(QString lines, qint64 end);
    bool join(const ReadOptions& options, SoundFileSink& sink);
    bool startWorker(std::size_t index);
    qint64 take(Worker& worker, SoundFileSink& sink);
    bool finishRun(std::size_t index);
    qint64 estimateWithin(std::size_t head) const;
    int runningWorkers() const;
    void stopWorkers();
    void reportProgress(qint64 done, bool force = false);
    int fail(const QString& message, const QString& kind = QStringLiteral("other"));

    QTextStream& out_;
    QTextStream& err_;
    QTemporaryDir spool_;
    std::unique_ptr<OggVorbisJoin> ogg_; // for an Ogg Vorbis file: joins the runs' own files
    QString title_;
    SoundFileSink* sink_ = nullptr; // the target, while run() goes on
    std::vector<Run> runs_;
    std::vector<std::unique_ptr<Worker>> workers_; // by run; empty before it starts and after it is joined
    qint64 total_ = 0;    // characters of the text
    int reported_ = -1;   // the last progress line, in tenths of a percent
    bool progress_ = false;
    qint64 joinedBytes_ = 0; // sound bytes (coded for Ogg Vorbis) of the runs joined so far
    QByteArray readBuffer_;  // what one look at a spool takes
    std::vector<int16_t> samples_;
};
