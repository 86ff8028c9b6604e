#pragma once

#include "support/Fakes.h"
#include "support/TestText.h"
#include "support/Utterances.h"

#include <gtest/gtest.h>

// A reader's table tests: `reader` reads a chunk in a fake world whose state the fixture
// sets up; read() gives the utterances that reached the character, expectReadings()
// checks a table of chunks against theirs.
template <void (*reader)(Context&, const QString&)>
struct ReaderTest : ::testing::Test {
    FakeWorld w;
    AppState& st = w.ctx.state;

    QStringList read(const QString& chunk)
    {
        w.character.calls.clear();
        reader(w.ctx, chunk);
        return spokenTexts(w.character);
    }
    QStringList read(const char16_t* chunk) { return read(s(chunk)); }

    void expectReadings(std::initializer_list<Reading> rows)
    {
        for (const Reading& row : rows)
            EXPECT_EQ(u8s(read(row.chunk)), u8s(textsOf(row.utterances))) << u8(s(row.chunk));
    }
};
