#pragma once

#include <QString>

// Which unit Read and the arrow keys read: the chunk (Read, Continue), or what an arrow
// key passes, as the option buttons "文字(&M)", "単語(&T)", "文(&B)" set it.
enum class ReadUnit { chunk, character, word, sentence };

// The voice the Esperanto of a reading is converted for: the Italian voice (respelled)
// until a Japanese reading, the Japanese voice (katakana) from then on.
enum class ConvMode { italian, japanese };

// What the balloon shows while the voice speaks: the text as written, or as converted.
enum class BalloonMode { source, converted };

// When the parrot is on screen ("PEEDY").
enum class CharacterVisibility { always, whileReading };

// Whether LIRAVO works beside a screen reader ("screenreader"): by itself when one runs,
// or forced on or off.
enum class ScreenReaderSetting { automatic, on, off };

// How the file-selection window says where it is ("mesflg").
enum class ListSpeechMode { none, clipboard, character };

// The shared reading state and the settings held in memory. One instance lives in
// the Context; every routine reads and writes it there. The settings are written to
// and read from the settings file as numbers (the settings table converts them).
struct AppState {
    // Reading state.
    int languageSetting = 0;     // language index ("言語"), see base/Languages.h
    int readingLanguage = 0;     // language index in force for the reading in progress
    int readStart = 0;           // 0-based offset in the text box where the chunk starts
    int readLength = 0;          // characters in the current chunk
    int charsPerRead = 2000;     // "文字数"
    ReadUnit readUnit = ReadUnit::chunk;
    bool stopFlag = false;
    bool helpMode = false;       // while the text box shows a guide section or the report
    ConvMode convMode = ConvMode::italian;
    bool noNotationMarks = false; // the chunk holds none of "^", "x", "X"
    bool ignoreQuoteMark = false; // ">無視(&Q)": drop the quote marks of quoted mail
    bool wordByWord = false;      // "単語単位(&V)"
    BalloonMode balloonMode = BalloonMode::source;
    int continuePos = 0;         // where Continue resumes
    int lastReadCaret = 0;       // the caret when Read or Continue was last pressed
    bool askTopAtEnd = false;    // once a key has reached the text box: Read at the end asks
    int lineSegmentEnd = 0;      // the line segment read last by F2/F3
    int lineSegmentStart = 0;
    bool lineSegmentFromTop = false; // after a paste: the next F2 or F3 starts at the top
    bool characterShown = false;
    bool paused = false;         // while "一時停止(&P)" holds the voice; any stop ends it
    // Beside a screen reader: a screen reader runs on the desktop, and the mode in force
    // (the keys leave the focus where it is, spans are marked rather than selected, and
    // announcements go to the screen reader, never to the clipboard).
    bool screenReaderRunning = false;
    bool screenReader = false;
    QString sentLanguageId;      // language ID last applied to the engine, as text
    QString requestedLanguageId; // language ID last requested with "id", as text
    QString filePath;            // "" for pasted text
    int blockCount = 0;
    int blockIndex = 0;
    qint64 fileSize = -1;        // the file shown as it was opened: its size (-1 for none)
    qint64 fileModified = 0;     // and its modification time, ms since 1970
    int placeBlock = 0;          // where the file shown was read: the block (0-based)
    int placeStart = 0;          // and the start of the sentence last said in it
    // The text box's size in twips as last set; a window made too small to fit it
    // leaves that side as it was.
    int textBoxWidth = 0;
    int textBoxHeight = 0;

    // Settings held in memory (read at start-up, written when changed).
    CharacterVisibility characterVisibility = CharacterVisibility::always; // "PEEDY"
    bool startMessage = false;   // "KAISI"
    bool endMessage = true;      // "gxis"
    bool sendEsc = false;        // "ESC"
    int foreignSpeed = 0;        // "speed": index into speedTable
    int foreignPitch = 0;        // "pit": index into pitchTable
    int japaneseSpeed = 0;       // "speedj"
    int japanesePitch = 0;       // "pitj"
    bool splitOnDashes = false;  // "区切"
    ListSpeechMode listSpeechMode = ListSpeechMode::clipboard; // "mesflg"
    bool kanjiReadings = false;  // "kanjiyomi": a kanji named by the arrow keys is said with its readings
    bool showReadingPlace = true; // "hyouji": the words being said are marked in the text box
    bool nextBlockAtEnd = false; // "区切次": Read and Continue at the end of a file's block go on into the next
    ScreenReaderSetting screenReaderSetting = ScreenReaderSetting::automatic; // "screenreader"
    QString lastFolder;          // "zenkai"
};
