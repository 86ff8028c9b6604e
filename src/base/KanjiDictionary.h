#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <mutex>

// The readings of single kanji from KANJIDIC (Debian's kanjidic package: one line per
// kanji, EUC-JP): the on'yomi in katakana and the kun'yomi in hiragana, in the order the
// dictionary gives them, with its marks kept ("つ.ぐ": the kana after the dot are the
// inflection; "-" marks a reading used as a prefix or suffix). The readings used for names
// only and the meanings are left out.
//
// It gives a reading to a kanji that MeCab's dictionary does not know, so that the
// Japanese voice never names one "Chinese letter", and it names a kanji by its readings in
// the character unit of the arrow keys. The file is read at the first look-up, so that a
// program that never needs it does not wait for it; after that the dictionary does not
// change, and one serves every thread.
class KanjiDictionary {
public:
    static constexpr const char* installedPath = "/usr/share/edict/kanjidic";

    struct Readings {
        QStringList on;
        QStringList kun;
        bool isEmpty() const { return on.isEmpty() && kun.isEmpty(); }
    };

    // An empty dictionary when the file cannot be read; errorText() says why.
    explicit KanjiDictionary(const QString& path);
    KanjiDictionary(const KanjiDictionary&) = delete;
    KanjiDictionary& operator=(const KanjiDictionary&) = delete;

    // The installed dictionary.
    static const KanjiDictionary& installed();

    QString errorText() const { return error_; }
    qsizetype size() const { return entries().size(); }

    // Empty readings for a character that is not in the dictionary.
    Readings readingsOf(char32_t kanji) const;

    // The reading to say for a kanji read on its own: the first on'yomi, else the first
    // kun'yomi without its inflection; "" when the dictionary has none.
    QString spokenReading(char32_t kanji) const;

    // The readings as said: the marks removed, each once ("つ.ぐ" as つぐ), an on'yomi's
    // long o written ー (キョウ as キョー).
    static QStringList spoken(const QStringList& readings);

private:
    const QHash<char32_t, Readings>& entries() const;
    void load() const;
    void parseLine(QStringView line) const;

    QString path_;
    QString error_;
    mutable std::once_flag loaded_;
    mutable QHash<char32_t, Readings> entries_;
};
