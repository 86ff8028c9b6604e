/*
 * Formats a request as one trace line: the id after '#', then the kind and its text; speech also
 * carries its language id, with the text quoted.
 */
#include "character/CharacterRequest.h"

QString CharacterRequest::toString() const
{
    const QString head = QStringLiteral("#%1 ").arg(id);
    switch (kind) {
    case Kind::Speak:
        return head + QStringLiteral("speak %1 \"%2\"").arg(languageId).arg(text);
    case Kind::Play:
        return head + QStringLiteral("play ") + text;
    case Kind::Show:
        return head + QStringLiteral("show");
    case Kind::Hide:
        return head + QStringLiteral("hide");
    }
    return head;
}
