#pragma once

#include <QString>

// The shared reading state and the settings held in memory. One instance lives in
// the Context; every routine reads and writes it there. Integers are flags or small
// indexes: 0 is false, any other value true, unless the comment says otherwise.
struct AppState {
    // Reading state.
    int languageSetting = 0;     // language index ("言語"), see base/Languages.h
    int readingLanguage = 0;     // language index in force for the reading in progress
    int readStart = 0;           // 0-based offset in the text box where the chunk starts
    int readLength = 0;          // characters in the current chunk
    int charsPerRead = 2000;     // "文字数"
    int readUnit = 0;            // 0 chunk (Read, Continue); 1 character, 2 word, 3 sentence (arrow keys)
    int stopFlag = 0;
    int helpMode = 0;            // 1 while the text box shows a guide section or the report
    int convMode = 1;            // 3 = Japanese voice (katakana), other = Italian voice
    int noNotationMarks = 0;     // 1 when the chunk holds none of "^", "x", "X"
    int ignoreQuoteMark = 0;     // ">無視(&Q)": drop the quote marks of quoted mail
    int wordByWord = 0;          // "単語単位(&V)"
    int balloonMode = 0;         // 0 balloon shows the source, 1 the converted text
    int continuePos = 0;         // where Continue resumes
    int lastReadCaret = 0;       // the caret when Read or Continue was last pressed
    int askTopAtEnd = 0;         // 1 once a key has reached the text box: Read at the end asks
    int lineSegmentEnd = 0;      // the line segment read last by F2/F3
    int lineSegmentStart = 0;
    int lineSegmentFromTop = 0;  // 1 after a paste: the next F2 or F3 starts at the top
    int characterShown = 0;
    int paused = 0;              // 1 while "一時停止(&P)" holds the voice; any stop ends it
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
    int characterVisibility = 0; // "PEEDY": 0 always shown, 1 only while reading
    int startMessage = 0;        // "KAISI"
    int endMessage = 1;          // "gxis"
    int sendEsc = 0;             // "ESC"
    int foreignSpeed = 0;        // "speed": index into speedTable
    int foreignPitch = 0;        // "pit": index into pitchTable
    int japaneseSpeed = 0;       // "speedj"
    int japanesePitch = 0;       // "pitj"
    int splitOnDashes = 0;       // "区切"
    int listSpeechMode = 1;      // "mesflg": 0 none, 1 clipboard, 2 character
    int showReadingPlace = 1;    // "hyouji": 1 = the words being said are marked in the text box
    int kanjiReadings = 0;       // "kanjiyomi": 1 = a kanji named by the arrow keys is said with its readings
    QString lastFolder;          // "zenkai"
};
