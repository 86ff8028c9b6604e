#pragma once

#include "base/AppState.h"
#include "base/FileState.h"
#include "base/ReaderState.h"
#include "base/SearchState.h"
#include "base/SpokenPlaces.h"
#include "base/TraceLog.h"

class Character;
class KanjiDictionary;
class Clipboard;
class Dialogs;
class EventPump;
class KeySender;
class MainView;
class PlaceFile;
class SettingsFile;
class TextBox;

// Everything a routine may touch: the shared state, the trace, and the ports to
// the outside world. The ports are owned by whoever builds the context (the main
// window, a command-line tool, a test) and outlive it.
struct Context {
    AppState state;
    ReaderState reader;
    FileState files;
    SearchState search;
    SpokenPlaces places;
    TraceLog trace;

    Character* character = nullptr;
    TextBox* textBox = nullptr;
    Clipboard* clipboard = nullptr;
    KeySender* keys = nullptr;
    Dialogs* dialogs = nullptr;
    SettingsFile* settings = nullptr;
    EventPump* events = nullptr;
    MainView* view = nullptr;
    // Where each text file was last read; none stored when null.
    PlaceFile* placeFile = nullptr;
    // The readings of single kanji, for the character unit of the arrow keys; none when null.
    const KanjiDictionary* kanji = nullptr;

    void writeTrace(const QString& tag, const QString& text) { trace.writeTrace(tag, text); }
};
