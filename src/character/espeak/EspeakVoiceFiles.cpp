#include "character/espeak/EspeakVoiceFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <espeak-ng/speak_lib.h>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

QString underEnvironmentFolder(const char* variable, const QString& sub)
{
    const QString base = qEnvironmentVariable(variable);
    return QDir::isAbsolutePath(base) ? QDir(base).filePath(sub) : QString();
}

} // namespace

EspeakVoiceFiles::EspeakVoiceFiles(QByteArray extraLine, QStringList folders)
    : extraLine_(std::move(extraLine))
    , candidates_(std::move(folders))
{
}

QStringList EspeakVoiceFiles::defaultFolders()
{
    QStringList folders;
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (!cache.isEmpty())
        folders << QDir(cache).filePath(QStringLiteral("liravo"));
    // Not QStandardPaths' runtime location: without XDG_RUNTIME_DIR it makes one in /tmp.
    const QString runtime = underEnvironmentFolder("XDG_RUNTIME_DIR", QStringLiteral("liravo"));
    if (!runtime.isEmpty())
        folders << runtime;
    folders << QDir(QDir::tempPath()).filePath(QStringLiteral("liravo-voices-%1").arg(::getuid()));
    if (QDir::tempPath() != QStringLiteral("/tmp"))
        folders << QStringLiteral("/tmp/liravo-voices-%1").arg(::getuid());
    folders.removeAll(QString());
    return folders;
}

EspeakVoiceFiles::~EspeakVoiceFiles()
{
    for (const int fd : std::as_const(openFiles_))
        ::close(fd);
}

bool EspeakVoiceFiles::shortAndLowerCase(const QString& folder)
{
    return folder == folder.toLower() && QFile::encodeName(folder).size() + 1 + longestFileName <= longestVoicePath;
}

QByteArray EspeakVoiceFiles::fileFor(const char* language)
{
    auto found = files_.constFind(language);
    if (found != files_.constEnd())
        return *found;
    QByteArray path = chooseFolder() ? writeFile(language) : QByteArray();
    if (!path.isEmpty() && !shortAndLowerCase(folder_))
        path = openedPath(path);
    files_.insert(language, path);
    return path;
}

// A path espeak-ng cannot take as it is (capitals, too long) reaches the file through a
// descriptor kept open for the program's life: /proc/self/fd/<n> is short and in lower case.
QByteArray EspeakVoiceFiles::openedPath(const QByteArray& path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    const QByteArray opened = "/proc/self/fd/" + QByteArray::number(fd);
    if (!QFileInfo::exists(QFile::decodeName(opened))) { // no /proc
        ::close(fd);
        return {};
    }
    openFiles_.append(fd);
    return opened;
}

bool EspeakVoiceFiles::chooseFolder()
{
    if (folderTried_)
        return !folder_.isEmpty();
    folderTried_ = true;
    const QString temp = QDir::tempPath();
    for (const QString& candidate : candidates_) {
        const QString path = QDir::cleanPath(candidate);
        // Another user can make our name in a shared folder first: there only a folder
        // that is ours and closed to others will do.
        const bool shared = path.startsWith(temp + u'/') || path.startsWith(QStringLiteral("/tmp/"));
        if (privateFolder(path, shared)) {
            folder_ = path;
            return true;
        }
    }
    return false;
}

// Makes the folder (mode 0700) when it is missing. In a shared folder an existing one must
// be a real folder of ours that nobody else can write to.
bool EspeakVoiceFiles::privateFolder(const QString& path, bool shared)
{
    const QByteArray native = QFile::encodeName(path);
    if (!shared) {
        if (!QDir().mkpath(path))
            return false;
        return QFileInfo(path).isDir() && QFileInfo(path).isWritable();
    }
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat info {};
    if (::lstat(native.constData(), &info) != 0)
        return false;
    return S_ISDIR(info.st_mode) && info.st_uid == ::getuid() && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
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
    if (!stock.open(QIODevice::ReadOnly))
        return {};
    const QByteArray content = stock.readAll() + '\n' + extraLine_ + '\n';
    const QString path = QDir(folder_).filePath(QStringLiteral("liravo-") + QString::fromLatin1(language).toLower());

    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == content)
        return QFile::encodeName(path);
    existing.close();
    QSaveFile own(path);
    if (!own.open(QIODevice::WriteOnly) || own.write(content) != content.size() || !own.commit())
        return {};
    return QFile::encodeName(path);
}
