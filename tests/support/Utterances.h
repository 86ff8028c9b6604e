#pragma once

#include "support/Fakes.h"
#include "support/TestText.h"

#include <QStringList>
#include <string>
#include <vector>

// The texts sent to the character with "speak", in order.
inline QStringList spokenTexts(const RecordingCharacter& character)
{
    QStringList texts;
    const QString prefix = QStringLiteral("speak:");
    for (const QString& call : character.calls)
        if (call.startsWith(prefix))
            texts << call.mid(prefix.size());
    return texts;
}

// One row of a reader table: a chunk and the exact utterances it gives.
struct Reading {
    const char16_t* chunk;
    std::initializer_list<const char16_t*> utterances;
};

inline QStringList textsOf(std::initializer_list<const char16_t*> texts)
{
    QStringList list;
    for (const char16_t* t : texts)
        list << QString::fromUtf16(t);
    return list;
}

// Lists compared as UTF-8 strings, so that a failure shows the texts readably.
inline std::vector<std::string> u8s(const QStringList& texts)
{
    std::vector<std::string> out;
    for (const QString& t : texts)
        out.push_back(u8(t));
    return out;
}
