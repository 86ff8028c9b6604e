#pragma once

#include "base/AppState.h"
#include "base/FileState.h"
#include "base/ReaderState.h"
#include "base/SearchState.h"
#include "base/SpokenPlaces.h"
#include "base/TraceLog.h"
#include "platform/NullPorts.h"

class KanjiDictionary;
class PlaceFile;

// Everything a routine may touch: the shared state, the trace, and the ports to
// the outside world. The ports are owned by whoever builds the context (the main
// window, a command-line tool, a test) and outlive it; a port nobody gave is a
// stand-in that does nothing, so no routine asks whether a port is there.
struct Context {
    AppState state;
    ReaderState reader;
    FileState files;
    SearchState search;
    SpokenPlaces places;
    TraceLog trace;

    PortRef<Character, NullCharacter> character;
    PortRef<TextBox, NullTextBox> textBox;
    PortRef<Clipboard, NullClipboard> clipboard;
    PortRef<KeySender, NullKeySender> keys;
    PortRef<Dialogs, NullDialogs> dialogs;
    PortRef<SettingsFile, NullSettingsFile> settings;
    PortRef<EventPump, NullEventPump> events;
    PortRef<MainView, NullMainView> view;
    // Where each text file was last read; none stored when null.
    PlaceFile* placeFile = nullptr;
    // The readings of single kanji, for the character unit of the arrow keys; none when null.
    const KanjiDictionary* kanji = nullptr;

    void writeTrace(const QString& tag, const QString& text) { trace.writeTrace(tag, text); }
};
