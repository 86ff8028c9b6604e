#include "character/espeak/EspeakVoiceFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <espeak-ng/speak_lib.h>

namespace {

// espeak-ng copies a voice path into a 60-byte buffer.
constexpr int longestVoicePath = 59;
constexpr int longestFileName = 16; // "liravo-" and the language name

// The language's own voice among espeak-ng's matches, which also list MBROLA voices and
// variants ("mb/mb-jp1", "!v/Storm"), sometimes first.
const espeak_VOICE* languageVoice(const char* language)
{
    espeak_VOICE wanted{};
    wanted.languages = language;
    const espeak_VOICE** voices = espeak_ListVoices(&wanted);
    for (int i = 0; voices && voices[i]; ++i) {
        const QByteArray identifier(voices[i]->identifier);
        if (!identifier.startsWith("mb/") && !identifier.startsWith("!v/"))
            return voices[i];
    }
    return nullptr;
}

bool usableFolder(const QString& path)
{
    return path == path.toLower() && QFile::encodeName(path).size() + 1 + longestFileName <= longestVoicePath;
}

} // namespace

EspeakVoiceFiles::EspeakVoiceFiles(QByteArray extraLine)
    : extraLine_(std::move(extraLine))
{
}

EspeakVoiceFiles::~EspeakVoiceFiles()
{
    if (!folder_.isEmpty())
        QDir(folder_).removeRecursively();
}

QByteArray EspeakVoiceFiles::fileFor(const char* language)
{
    auto found = files_.constFind(language);
    if (found != files_.constEnd())
        return *found;
    const QByteArray path = makeFolder() ? writeFile(language) : QByteArray();
    files_.insert(language, path);
    return path;
}

bool EspeakVoiceFiles::makeFolder()
{
    if (folderTried_)
        return !folder_.isEmpty();
    folderTried_ = true;
    for (const QString& base : {QDir::tempPath(), QStringLiteral("/tmp"), QStringLiteral("/dev/shm")}) {
        const QString name = QStringLiteral("liravo-voices-%1-%2")
                                 .arg(QCoreApplication::applicationPid())
                                 .arg(QRandomGenerator::global()->generate(), 0, 16);
        const QString path = QDir(base).filePath(name);
        if (usableFolder(path) && QDir().mkdir(path)) {
            folder_ = path;
            return true;
        }
    }
    return false;
}

// The language's own voice file (lang/<identifier> in espeak-ng's data) plus our line.
QByteArray EspeakVoiceFiles::writeFile(const char* language)
{
    const espeak_VOICE* voice = languageVoice(language);
    const char* dataPath = nullptr;
    espeak_Info(&dataPath);
    if (!voice || !dataPath)
        return {};
    QFile stock(QDir(QString::fromLocal8Bit(dataPath))
                    .filePath(QStringLiteral("lang/") + QString::fromLatin1(voice->identifier)));
    QFile own(QDir(folder_).filePath(QStringLiteral("liravo-") + QString::fromLatin1(language).toLower()));
    if (!stock.open(QIODevice::ReadOnly) || !own.open(QIODevice::WriteOnly))
        return {};
    if (own.write(stock.readAll() + '\n' + extraLine_ + '\n') <= 0)
        return {};
    return QFile::encodeName(own.fileName());
}
