#pragma once

// The sample texts of the reader benchmarks (bench/data, written for them) and a
// world in which a whole text is read as a user reads it: Read, then Continue to the end.

#include "reading/ReadCommand.h"
#include "support/Fakes.h"

#include <QFile>

namespace readerBench {

inline QString sampleFile(const char* name)
{
    const QString path = QStringLiteral(LIRAVO_BENCH_DATA "/") + QString::fromLatin1(name);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
}

// The sample repeated until it holds at least `bytes` bytes of UTF-8.
inline QString sampleOfSize(const char* name, qsizetype bytes)
{
    const QString unit = sampleFile(name) + QStringLiteral("\r\n");
    const qsizetype unitBytes = unit.toUtf8().size();
    if (unitBytes <= 2)
        return {};
    return unit.repeated((bytes + unitBytes - 1) / unitBytes);
}

// A text box holding the text, a recording character, the first-start state.
struct ReadingWorld : FakeWorld {
    explicit ReadingWorld(int language)
    {
        ctx.state.languageSetting = ctx.state.readingLanguage = language;
        ctx.state.characterShown = 1;
        ctx.state.charsPerRead = 2000;
    }

    // Reads the whole text from the top; returns the number of utterances.
    qsizetype readAll(const QString& text)
    {
        character.calls.clear();
        textBox.setText(text);
        AppState& s = ctx.state;
        s.readLength = s.readStart = s.continuePos = 0;
        hen_Click(ctx);
        while (s.continuePos > 0 && s.continuePos < textBox.length())
            modosu_Click(ctx);
        return character.calls.size();
    }
};

} // namespace readerBench
