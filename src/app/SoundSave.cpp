/*
 * Prepares and reports the saving of a reading to a sound file, which the liravo-read program
 * makes. soundSaveRun turns the current settings and the text source into that program's arguments
 * and standard input. parseSaveReport reads its output lines. timeLeftText and saveEndMessage turn
 * those lines into Japanese messages, and saySaveEnd speaks the end message in the Japanese voice.
 */
#include "app/SoundSave.h"

#include "base/Context.h"
#include "base/Languages.h"
#include "base/Text.h"
#include "platform/TextBox.h"
#include "speech/Genie.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The settings that shape what a reading says, as liravo-read's options.
QStringList readingOptions(const AppState& s)
{
    // The six numeric settings always go out; the switches that follow are added only when they
    // are on.
    QStringList options = {QStringLiteral("--lang"), QString::number(s.languageSetting),
                           QStringLiteral("--chars-per-read"), QString::number(s.charsPerRead),
                           QStringLiteral("--speed"), QString::number(s.foreignSpeed),
                           QStringLiteral("--pitch"), QString::number(s.foreignPitch),
                           QStringLiteral("--speedj"), QString::number(s.japaneseSpeed),
                           QStringLiteral("--pitchj"), QString::number(s.japanesePitch)};
    const auto flag = [&options](bool on, const char* option) {
        if (on)
            options << QString::fromLatin1(option);
    };
    flag(s.wordByWord, "--word-by-word");
    flag(s.balloonMode == BalloonMode::converted, "--balloon-converted");
    flag(s.ignoreQuoteMark, "--ignore-quote");
    flag(s.startMessage, "--start-message");
    // The end message is passed the other way round: --no-end-message is added only when it is
    // off.
    if (!s.endMessage)
        options << QStringLiteral("--no-end-message");
    return options;
}

bool fileIsOpen(const AppState& s)
{
    // A path alone is not enough; a file counts as open only once it has at least one block.
    return !s.filePath.isEmpty() && s.blockCount > 0;
}

QString notWritten()
{
    return QStringLiteral(u"ファイルは作られていません。");
}

} // namespace

QString defaultSoundFile(const Context& ctx)
{
    const AppState& s = ctx.state;
    if (fileIsOpen(s)) {
        const QFileInfo file(s.filePath);
        return file.dir().filePath(file.completeBaseName() + QStringLiteral(".ogg"));
    }
    const QFileInfo last(s.lastFolder);
    // lastFolder may name a folder or a file inside one; either way that folder is used, and the
    // home folder is used when the name is empty.
    const QString folder = last.isDir() ? last.filePath() : last.path();
    return QDir(folder.isEmpty() ? QDir::homePath() : folder).filePath(QStringLiteral("liravo.ogg"));
}

bool hasTextToSave(const Context& ctx)
{
    return fileIsOpen(ctx.state) || ctx.textBox->length() > 0;
}

QString nothingToSaveMessage()
{
    return QStringLiteral(u"保存する文章がありません。");
}

SoundSaveRun soundSaveRun(const Context& ctx, const QString& target)
{
    const AppState& s = ctx.state;
    SoundSaveRun run;
    run.arguments = readingOptions(s) << QStringLiteral("--progress") << QStringLiteral("--out") << target;
    if (!s.filePath.isEmpty())
        run.arguments << QStringLiteral("--title") << QFileInfo(s.filePath).completeBaseName();
    // A selection wins over an open file. Only without a selection is the whole file read by
    // blocks from its path. Otherwise the selection, or the box's whole text, goes in as UTF-8 on
    // standard input, named by "-".
    const bool selection = ctx.textBox->selLength() > 0;
    if (!selection && fileIsOpen(s)) {
        run.arguments << QStringLiteral("--blocks");
        if (ctx.files.fileSplitOnDashes)
            run.arguments << QStringLiteral("--split-on-dashes");
        run.arguments << s.filePath;
        return run;
    }
    run.arguments << QStringLiteral("-");
    run.input = (selection ? ctx.textBox->selectedText() : ctx.textBox->text()).toUtf8();
    return run;
}

SaveReport parseSaveReport(const QString& line)
{
    // A line is either "progress <done> <total>" or "failed <reason>". Anything else, negative or
    // non-numeric counts included, keeps the kind that SaveReport starts with.
    const QStringList words = line.trimmed().split(u' ', Qt::SkipEmptyParts);
    SaveReport report;
    if (words.size() == 3 && words.at(0) == QLatin1StringView("progress")) {
        bool doneOk = false;
        bool totalOk = false;
        report.done = words.at(1).toLongLong(&doneOk);
        report.total = words.at(2).toLongLong(&totalOk);
        if (doneOk && totalOk && report.done >= 0 && report.total >= 0)
            report.kind = SaveReport::Kind::progress;
    } else if (words.size() == 2 && words.at(0) == QLatin1StringView("failed")) {
        report.kind = SaveReport::Kind::failed;
        report.failure = words.at(1);
    }
    return report;
}

QString timeLeftText(qint64 done, qint64 total, qint64 elapsedMs)
{
    // Below a hundredth of the text, or in the first two seconds, the pace is not known yet.
    if (total <= 0 || done * 100 < total || elapsedMs < 2000)
        return QStringLiteral(u"残り時間を計算しています");
    // The time left scales the elapsed time by the part still to do and rounds up to whole
    // seconds: 10000 ms for 250 of 1000 gives 10000*750/250 = 30000 ms, that is 30 s. done is
    // above zero here, because done*100 >= total > 0.
    const qint64 seconds = (elapsedMs * (total - done) / done + 999) / 1000;
    if (seconds < 60)
        return QStringLiteral(u"残り約%1秒").arg(seconds);
    if (seconds < 3600)
        return QStringLiteral(u"残り約%1分%2秒").arg(seconds / 60).arg(seconds % 60);
    // Past an hour the seconds are dropped: 3725 s shows 1 hour 2 minutes.
    return QStringLiteral(u"残り約%1時間%2分").arg(seconds / 3600).arg(seconds / 60 % 60);
}

QString saveEndMessage(const QString& target, bool saved, const QString& failure, const QString& details)
{
    if (saved)
        return QStringLiteral(u"音声ファイルに保存しました。\n") + target;
    // These words are the reasons of parseSaveReport's "failed" line. An unknown word, or none,
    // falls back to the details, or to a general message when there are none.
    if (failure == QLatin1StringView("interrupted"))
        return QStringLiteral(u"保存を中止しました。") + notWritten();
    QString why;
    if (failure == QLatin1StringView("disk-full"))
        why = QStringLiteral(u"ディスクがいっぱいです。");
    else if (failure == QLatin1StringView("folder-gone"))
        why = QStringLiteral(u"保存先のフォルダがありません。");
    else if (failure == QLatin1StringView("not-writable"))
        why = QStringLiteral(u"保存先のフォルダに書き込めません。");
    else
        why = details.isEmpty() ? QStringLiteral(u"読み上げプログラムが止まりました。") : details;
    return QStringLiteral(u"音声ファイルを保存できませんでした。") + why + notWritten() + u'\n' + target;
}

void saySaveEnd(Context& ctx, const QString& message)
{
    AppState& s = ctx.state;
    // Beside a screen reader the message box is said by the screen reader: one voice.
    if (s.screenReader)
        return;
    // requestedLanguageId is saved before the Japanese voice is requested and written back after
    // the message, so the record of the requested voice is the same as before the message was
    // spoken.
    const QString reading = s.requestedLanguageId;
    genieSUB(ctx, QStringLiteral("ID"), numText(languageId::japanese), QStringLiteral("hozonEnd"));
    genieSUB(ctx, QStringLiteral("speak"), backslashToYen(message), QStringLiteral("hozonEnd"));
    s.requestedLanguageId = reading;
}
