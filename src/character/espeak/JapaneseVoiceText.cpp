#include "character/espeak/JapaneseVoiceText.h"

#include <QRegularExpression>
#include <mecab.h>

#include <array>

namespace {

// Feature fields of the IPA dictionary (0-based): part of speech, its first subdivision,
// the reading and the pronunciation.
constexpr int posField = 0;
constexpr int posDetailField = 1;
constexpr int readingField = 7;
constexpr int pronunciationField = 8;

// Morphemes that lean on the word before them and so start no new word.
constexpr std::array<const char16_t*, 3> dependentPos = {u"助詞", u"助動詞", u"記号"};
constexpr std::array<const char16_t*, 2> dependentDetail = {u"接尾", u"非自立"};

constexpr char16_t voicedMark = 0x3099;     // combining katakana-hiragana voiced sound mark
constexpr char16_t semiVoicedMark = 0x309A; // combining semi-voiced sound mark

bool isAnyOf(const QString& field, const auto& table)
{
    for (const char16_t* entry : table) {
        if (field == QStringView(entry))
            return true;
    }
    return false;
}

} // namespace

JapaneseVoiceText::JapaneseVoiceText(const QString& dictionaryDir)
{
    const QByteArray arg = "-d " + dictionaryDir.toUtf8();
    tagger_ = mecab_new2(arg.constData());
    if (!tagger_)
        error_ = QStringLiteral("MeCab could not open the dictionary %1: %2")
                     .arg(dictionaryDir, QString::fromUtf8(mecab_strerror(nullptr)));
}

JapaneseVoiceText::~JapaneseVoiceText()
{
    if (tagger_)
        mecab_destroy(tagger_);
}

QList<VoiceRun> JapaneseVoiceText::prepare(const QString& text)
{
    QList<VoiceRun> runs = splitLatin(fold(text));
    for (VoiceRun& run : runs) {
        if (!run.latin)
            run.text = readings(run.text);
    }
    return runs;
}

// NFKC joins a half-width kana with its voicing mark (ｶﾞ -> ガ) and folds full-width letters
// and digits; a mark left over has no kana to join.
QString JapaneseVoiceText::fold(const QString& text)
{
    QString folded = text.normalized(QString::NormalizationForm_KC);
    folded.remove(QChar(voicedMark));
    folded.remove(QChar(semiVoicedMark));
    return folded;
}

QList<VoiceRun> JapaneseVoiceText::splitLatin(const QString& folded)
{
    static const QRegularExpression latinWords(
        QStringLiteral(R"(\p{Latin}[\p{Latin}\d'’]*(?:[ .\-]+\p{Latin}[\p{Latin}\d'’]*)*)"));
    QList<VoiceRun> runs;
    qsizetype done = 0;
    auto it = latinWords.globalMatch(folded);
    while (it.hasNext()) {
        const auto match = it.next();
        if (match.capturedStart() > done)
            runs.append({false, folded.mid(done, match.capturedStart() - done)});
        runs.append({true, match.captured()});
        done = match.capturedEnd();
    }
    if (done < folded.size())
        runs.append({false, folded.mid(done)});
    return runs;
}

QString JapaneseVoiceText::readings(const QString& japanese)
{
    if (!tagger_)
        return japanese;
    // MeCab would take a line break for a morpheme of its own.
    QString line = japanese;
    line.replace(u'\r', u' ').replace(u'\n', u' ');
    const QByteArray utf8 = line.toUtf8();
    QString out;
    for (const mecab_node_t* node = mecab_sparse_tonode(tagger_, utf8.constData()); node; node = node->next) {
        if (node->stat == MECAB_BOS_NODE || node->stat == MECAB_EOS_NODE)
            continue;
        const QString surface = QString::fromUtf8(node->surface, node->length);
        const QStringList features = QString::fromUtf8(node->feature).split(u',');
        const bool blankBefore = node->rlength > node->length;
        if ((blankBefore || startsWord(features)) && !out.isEmpty() && !out.endsWith(u' '))
            out += u' ';
        out += readingOf(features, surface);
    }
    return out;
}

QString JapaneseVoiceText::readingOf(const QStringList& features, const QString& surface)
{
    for (int field : {pronunciationField, readingField}) {
        if (features.size() > field && features.at(field) != u"*" && !features.at(field).isEmpty())
            return features.at(field);
    }
    return surface;
}

bool JapaneseVoiceText::startsWord(const QStringList& features)
{
    if (features.size() <= posDetailField)
        return true;
    return !isAnyOf(features.at(posField), dependentPos) && !isAnyOf(features.at(posDetailField), dependentDetail);
}
