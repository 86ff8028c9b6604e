#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

// One run of liravo-read, from its command line to its exit code:
//   liravo-read --say TEXT --id LANGID [--wav FILE]   speak, wait until heard, exit 0
//   liravo-read --say TEXT --id LANGID --phonemes     print the IPA phonemes instead
// With "--say -" the utterances are the lines of standard input. Speech tags are
// allowed in the text. Bad options and unknown language IDs end with a message on
// standard error and exit code 2; a voice that cannot start ends with exit code 1.
class ReadCommand {
public:
    ReadCommand(QTextStream& in, QTextStream& out, QTextStream& err);

    int run(const QStringList& arguments);

private:
    int fail(int code, const QString& message);
    QStringList utterances(const QString& say);
    int printPhonemes(const QStringList& lines, int languageId);
    int speakAll(const QStringList& lines, int languageId, const QString& wavPath);

    QTextStream& in_;
    QTextStream& out_;
    QTextStream& err_;
};
