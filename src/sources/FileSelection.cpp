/*
 * Supplies the file-selection window with what to list and what to say: text file names, a
 * folder's ancestors and subfolders, the drives, the folder to start in, and the texts spoken on
 * focus and folder changes. Every announcement goes through sendClip, which picks the screen
 * reader, the clipboard or the character according to listSpeechMode. Paths use "/" throughout,
 * and addBackslash adds the trailing slash that names are joined onto. Choosing a file opens it
 * through openFile and stores its path as lastFolder, which splitLastFolder later splits back into
 * a folder and a file.
 */
#include "sources/FileSelection.h"

#include "base/Context.h"
#include "platform/MainView.h"
#include "base/Ini.h"
#include "base/Languages.h"
#include "base/Text.h"
#include "platform/Clipboard.h"
#include "sources/TextFile.h"
#include "speech/Genie.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace {

const QString slash = QStringLiteral("/");

bool isTextFileName(const QString& name)
{
    // Only the last four characters are compared, lower-cased, so "Notes.TXT" passes and "a.text"
    // does not.
    const QString end = name.right(4).toLower();
    return end == u".txt" || end == u".csv";
}

// The folder's own name; the root keeps its whole path.
QString ownName(const QString& path)
{
    QString p = path;
    // Trailing slashes are cut first, so "/srv/data/" gives "data" rather than an empty string.
    // The root "/" stays as it is.
    while (p.size() > 1 && p.endsWith(slash))
        p.chop(1);
    const qsizetype cut = p.lastIndexOf(slash);
    return cut < 0 || p == slash ? p : p.mid(cut + 1);
}

} // namespace

QString addBackslash(const QString& path)
{
    return path.endsWith(slash) ? path : path + slash;
}

void sendClip(Context& ctx, const QString& text)
{
    if (text.isEmpty())
        return;
    // The text is converted before any branch, so the screen reader and the clipboard get the same
    // text the character would say.
    const QString said = backslashToYen(text);
    // Beside a screen reader its voice says it, not the parrot's, and the clipboard stays
    // the user's own.
    if (ctx.state.screenReader && ctx.state.listSpeechMode != ListSpeechMode::none) {
        ctx.view->announce(said);
        return;
    }
    switch (ctx.state.listSpeechMode) {
    case ListSpeechMode::clipboard:
        ctx.clipboard->setText(said);
        break;
    case ListSpeechMode::character:
        genieSUB(ctx, QStringLiteral("stop"), QString(), QStringLiteral("sendCclip"));
        // The Japanese voice is requested only when sentLanguageId differs from the Japanese id,
        // so an ID command is not sent before every announcement.
        if (ctx.state.sentLanguageId != numText(languageId::japanese))
            genieSUB(ctx, QStringLiteral("ID"), QStringLiteral("&H411 "), QStringLiteral("sendClip"));
        genieSUB(ctx, QStringLiteral("speak"), said, QStringLiteral("sendClip"));
        break;
    // Mode none, and any other value, delivers nothing.
    default:
        break;
    }
}

void SendClipF(Context& ctx, const QString& text)
{
    sendClip(ctx, text);
}

QString folderAnnouncement(const QString& path, int fileCount)
{
    return ownName(path) + QStringLiteral(u"ﾃｷｽﾄﾌｧｲﾙの数は") + numText(fileCount);
}

void ClipMesDiR(Context& ctx, const QString& path, int fileCount)
{
    if (path.isEmpty())
        return;
    ctx.files.curFolder = path;
    sendClip(ctx, folderAnnouncement(path, fileCount));
}

QStringList textFileNames(const QString& folder)
{
    const QDir dir(folder);
    QStringList names;
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase))
        if (isTextFileName(name))
            names << name;
    return names;
}

FolderEntries folderEntries(const QString& folder)
{
    FolderEntries entries;
    // The path is cleaned and made absolute, so the climb below ends at "/" rather than at a
    // relative stem.
    const QString path = QDir::cleanPath(QDir(folder).absolutePath());
    QStringList ancestors;
    // The loop climbs with QFileInfo::path and prepends each step: "/a/b" yields "/", "/a",
    // "/a/b", and current becomes 2.
    for (QString p = path; !p.isEmpty(); p = p == slash ? QString() : QFileInfo(p).path())
        ancestors.prepend(p);
    entries.paths = ancestors;
    entries.current = int(ancestors.size()) - 1;
    const QDir dir(path);
    for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase))
        entries.paths << addBackslash(path) + name;
    return entries;
}

QList<Drive> drives()
{
    // The root is always entry 0, which is what driveOf falls back to.
    QList<Drive> list{{slash, slash}};
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QString device = QString::fromLocal8Bit(volume.device());
        // The root itself is skipped because it is already listed, and so are volumes that are not
        // ready or whose root is not a directory.
        if (!volume.isValid() || !volume.isReady() || volume.rootPath() == slash || !QFileInfo(volume.rootPath()).isDir())
            continue;
        // The disks of the machine; not the system's own file systems, nor the loop
        // devices that packages are mounted from.
        if (!device.startsWith(u"/dev/") || device.startsWith(u"/dev/loop"))
            continue;
        list.append({volume.rootPath(), volume.displayName()});
    }
    return list;
}

int driveOf(const QList<Drive>& list, const QString& path)
{
    int best = 0;
    qsizetype length = 0;
    // Both sides get a trailing slash, so "/media/usb" does not match "/media/usb2/x". The longest
    // root wins: for "/media/usb/a.txt", "/media/usb/" beats "/".
    for (int i = 0; i < list.size(); ++i) {
        const QString root = addBackslash(list.at(i).root);
        if (addBackslash(path).startsWith(root) && root.size() > length) {
            best = i;
            length = root.size();
        }
    }
    return best;
}

LastFile splitLastFolder(const QString& lastFolder)
{
    LastFile last;
    // An existing directory given without a trailing slash opens as itself, with no file chosen.
    if (!lastFolder.endsWith(slash) && QFileInfo(lastFolder).isDir()) {
        // A folder, as the first start stores the program's: it opens as itself.
        last.folder = addBackslash(lastFolder);
        last.found = true;
        return last;
    }
    if (lastFolder.endsWith(slash))
        return last;
    const qsizetype cut = lastFolder.lastIndexOf(slash);
    if (cut < 0)
        return last;
    // Everything before the last slash is the folder, with the slash added back: "/srv/t/b.txt"
    // gives "/srv/t/" and "b.txt".
    last.folder = addBackslash(lastFolder.left(cut));
    last.file = lastFolder.mid(cut + 1);
    last.found = true;
    return last;
}

QString existingFolder(const QString& folder)
{
    QString p = QDir::cleanPath(folder);
    // The loop climbs until a directory exists. When path() no longer shortens the string, the
    // result is emptied and the climb ends.
    while (!p.isEmpty() && !QFileInfo(p).isDir()) {
        const QString up = QFileInfo(p).path();
        p = up == p ? QString() : up;
    }
    // A relative result would depend on the working directory, so it also falls back to the home
    // folder.
    return p.isEmpty() || !QDir::isAbsolutePath(p) ? QDir::homePath() : p;
}

QString fileListFocusText(const QString& selectedFile)
{
    return QStringLiteral(u"ﾌｫｰｶｽはﾌｧｲﾙﾘｽﾄです.選択されているﾌｧｲﾙは")
           + (selectedFile.isEmpty() ? QStringLiteral(u"ありません") : selectedFile);
}

QString folderListFocusText(const QString& selectedFolder, int fileCount)
{
    QString text = QStringLiteral(u"ﾌｫｰｶｽはﾌｫﾙﾀﾞﾘｽﾄです。");
    // The selected folder is named only when fileCount is at least one.
    if (fileCount >= 1)
        text += QStringLiteral(u"選択されているのは　") + selectedFolder;
    return text;
}

QString driveListFocusText(const QString& selectedDrive, bool isFirst)
{
    QString text = QStringLiteral(u"ﾌｫｰｶｽはﾄﾞﾗｲﾌﾞﾘｽﾄです。");
    // When isFirst is set, no drive is named.
    if (!isFirst)
        text += QStringLiteral(u"選択されているﾄﾞﾗｲﾌﾞは") + driveAnnouncement(selectedDrive);
    return text;
}

QString driveAnnouncement(const QString& driveName)
{
    return driveName + QStringLiteral(u"ﾄﾞﾗｲﾌﾞ");
}

void mesflgM_Click(Context& ctx, int index)
{
    // An unchanged choice writes nothing to the ini file.
    if (index == int(ctx.state.listSpeechMode))
        return;
    // The menu index is cast straight to the mode, so the menu order must match ListSpeechMode's
    // values.
    ctx.state.listSpeechMode = static_cast<ListSpeechMode>(index);
    writeIniNum(ctx, QStringLiteral("mesflg"), index);
}

bool List1_DblClick(Context& ctx, const QString& folder, const QString& name)
{
    if (name.isEmpty())
        return false;
    const QString path = addBackslash(folder) + name;
    // The path is stored as the last file below even when openFile fails.
    const bool opened = openFile(ctx, path);
    AppState& s = ctx.state;
    // The ini entry is written only when the path differs from the one stored.
    if (path != s.lastFolder) {
        writeIni(ctx, QString::fromUtf16(lastFolderKey.data(), qsizetype(lastFolderKey.size())), path);
        s.lastFolder = path;
    }
    return opened;
}
