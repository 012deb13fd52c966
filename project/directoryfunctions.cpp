#include "project/directoryfunctions.h"

#include "base/cancelgate.h"
#include "base/commonfunctions.h"
#include "base/platform/platformpaths.h"
#include "base/savefile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// The path with every link resolved as far as it exists; the missing tail is kept as written.
QString resolvedPath(const QString &path)
{
    QFileInfo info(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    QStringList tail;
    while (!info.exists() && !info.isRoot()) {
        tail.prepend(info.fileName());
        const QString parent = info.absolutePath();
        if (samePath(parent, info.absoluteFilePath()))
            break;
        info = QFileInfo(parent);
    }
    QString base = info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
    for (const QString &part : tail)
        base += QLatin1Char('/') + part;
    return QDir::cleanPath(base);
}

const QDir::Filters everything = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
const QDir::Filters visible = QDir::AllEntries | QDir::NoDotAndDotDot;

enum class EntryKind { Folder, File, Link, Other };

EntryKind kindOf(const QString &path)
{
    struct stat info;
    if (lstat(QFile::encodeName(path).constData(), &info) != 0)
        return EntryKind::Other;
    if (S_ISLNK(info.st_mode))
        return EntryKind::Link;
    if (S_ISDIR(info.st_mode))
        return EntryKind::Folder;
    return S_ISREG(info.st_mode) ? EntryKind::File : EntryKind::Other;
}

bool exists(const QString &path)
{
    struct stat info;
    return lstat(QFile::encodeName(path).constData(), &info) == 0;
}

QByteArray linkText(const QString &path)
{
    QByteArray buffer(4096, '\0');
    const ssize_t size = readlink(QFile::encodeName(path).constData(), buffer.data(), size_t(buffer.size()));
    return size <= 0 || size >= buffer.size() ? QByteArray() : buffer.left(int(size));
}

bool canOpenFile(const QString &path)
{
    // Non-blocking: a FIFO behind a link must not stop the walk.
    const int fd = open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    close(fd);
    return true;
}

// Relative paths of everything below folder, each folder before its content.
// Folders that cannot be listed and files that cannot be opened for reading go
// to unreadable (relative, folder itself as given), as an unlisted folder would
// pass for an empty one.
QStringList allEntries(const QString &folder, QStringList &unreadable)
{
    QStringList result;
    const QDir root(folder);
    QStringList pending{folder};
    while (!pending.isEmpty()) {
        const QString dir = pending.takeFirst();
        if (!isReadableFolder(dir)) {
            unreadable.append(dir == folder ? folder : root.relativeFilePath(dir));
            continue;
        }
        for (const QFileInfo &entry : QDir(dir).entryInfoList(everything, QDir::Name)) {
            const QString path = entry.absoluteFilePath();
            result.append(root.relativeFilePath(path));
            const EntryKind kind = kindOf(path);
            if (kind == EntryKind::Folder)
                pending.append(path);
            else if (kind == EntryKind::File && !canOpenFile(path))
                unreadable.append(root.relativeFilePath(path));
        }
    }
    return result;
}

// Paths (relative, as bytes) of the entries below folder whose names are not valid
// UTF-8; deep enters the folders with valid names, a folder so named is not entered.
void collectUndecodable(const QByteArray &folder, const QByteArray &relative, bool hidden, bool deep,
                        QList<QByteArray> &found)
{
    DIR *dir = opendir(folder.constData());
    if (!dir)
        return;
    while (const dirent *entry = readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        if (!hidden && name.startsWith('.'))
            continue;
        const QByteArray path = folder + '/' + name;
        const QByteArray inside = relative.isEmpty() ? name : relative + '/' + name;
        if (QFile::encodeName(QFile::decodeName(name)) != name) {
            found.append(inside);
            continue;
        }
        struct stat info;
        if (deep && lstat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode))
            collectUndecodable(path, inside, hidden, deep, found);
    }
    closedir(dir);
}

// A move keeps each file's times: a document open on it still sees its own file.
void keepTimes(const QString &source, const QString &copy)
{
    struct stat info;
    if (lstat(QFile::encodeName(source).constData(), &info) != 0)
        return;
    const struct timespec times[2] = {info.st_atim, info.st_mtim};
    utimensat(AT_FDCWD, QFile::encodeName(copy).constData(), times, AT_SYMLINK_NOFOLLOW);
}

// Why a write failed, in words a user can act on.
QString writeFailure(int error)
{
    if (error == ENOSPC || error == EDQUOT)
        return QCoreApplication::translate("ManageProject", "no space left on the disk");
    if (error == EFBIG)
        return QCoreApplication::translate("ManageProject", "the file is larger than the disk allows");
    return QString::fromLocal8Bit(std::strerror(error));
}

// Copies a file's bytes into copy, which must not exist yet, in pieces, so that
// the progress moves and a cancel is seen within one piece. made is set once copy
// exists. Returns 0 or the errno of the failure (ECANCELED when called off);
// readFailed, when given, tells whether it was source that could not be read.
int copyFileContent(const QString &source, const QString &copy, MoveProgress *progress,
                    const CancelGate *cancel, bool &made, bool *readFailed = nullptr)
{
    made = false;
    if (readFailed)
        *readFailed = true;
    const int in = open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return errno;
    struct stat info;
    if (fstat(in, &info) != 0) {
        const int failure = errno;
        close(in);
        return failure;
    }
    if (readFailed)
        *readFailed = false;
    const int out = open(QFile::encodeName(copy).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (out < 0) {
        const int failure = errno;
        close(in);
        return failure;
    }
    made = true;
    int failure = fchmod(out, info.st_mode & 07777) == 0 ? 0 : errno;
    std::vector<char> buffer(1 << 20);
    while (failure == 0) {
        if (cancel && cancel->isCancelled()) {
            failure = ECANCELED;
            break;
        }
        const ssize_t got = read(in, buffer.data(), buffer.size());
        if (got < 0) {
            if (errno != EINTR) {
                failure = errno;
                if (readFailed)
                    *readFailed = true;
            }
            continue;
        }
        if (got == 0)
            break;
        for (ssize_t put = 0; put < got && failure == 0;) {
            const ssize_t written = write(out, buffer.data() + put, size_t(got - put));
            if (written < 0) {
                if (errno != EINTR)
                    failure = errno;
                continue;
            }
            put += written;
            if (progress)
                progress->done += written;
        }
    }
    // Some file systems report a full disk only when the file is closed.
    if (close(out) != 0 && failure == 0)
        failure = errno;
    close(in);
    return failure;
}

// What a folder copy takes along, and how it is watched.
struct CopyWalk {
    // The folder copied: a link that leads out of it is not followed.
    QString root;
    bool overwrite = false;
    // Hidden entries too (a leading dot).
    bool hidden = false;
    QStringList *notConverted = nullptr;
    MoveProgress *progress = nullptr;
    const CancelGate *cancel = nullptr;
};

// Said where the caller tells the user what was not taken as it is.
void leftOut(const CopyWalk &walk, const QString &note)
{
    if (walk.notConverted)
        walk.notConverted->append(note);
    else
        qDebug().noquote() << note;
}

// Why an entry that is neither a folder nor a file (links followed) is not copied.
QString leftOutReason(const QFileInfo &entry)
{
    const QString path = entry.absoluteFilePath();
    if (entry.isSymLink())
        return entry.exists()
                   ? QCoreApplication::translate("ManageProject",
                                                 "skipped the link(%1): what it names is no regular file")
                         .arg(path)
                   : QCoreApplication::translate("ManageProject",
                                                 "skipped the link(%1): what it names does not exist")
                         .arg(path);
    struct stat info;
    const bool known = lstat(QFile::encodeName(path).constData(), &info) == 0;
    if (known && S_ISFIFO(info.st_mode))
        return QCoreApplication::translate("ManageProject", "skipped %1: it is a FIFO").arg(path);
    if (known && (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)))
        return QCoreApplication::translate("ManageProject", "skipped %1: it is a device").arg(path);
    if (known && S_ISSOCK(info.st_mode))
        return QCoreApplication::translate("ManageProject", "skipped %1: it is a socket").arg(path);
    return QCoreApplication::translate("ManageProject", "skipped %1: it is no regular file").arg(path);
}

QString cancelledCopy()
{
    return QCoreApplication::translate("ManageProject", "the copy was cancelled");
}

// Copies source into target (made one level when missing). An error text naming
// the entry that failed, empty on success; what was copied so far stays.
QString copyTree(const CopyWalk &walk, const QString &source, const QString &target)
{
    // A folder that cannot be listed would arrive empty, as if it were.
    if (!isReadableFolder(source))
        return source + QStringLiteral(" (") + writeFailure(EACCES) + QLatin1Char(')');
    QDir targetDir(target);
    if (!targetDir.exists() && !QDir().mkdir(targetDir.absolutePath()))
        return targetDir.absolutePath();

    // System too: a FIFO, a device or a dangling link is listed, to be named as left out.
    const QDir::Filters filters = QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot |
                                  (walk.hidden ? QDir::Hidden : QDir::Filters());
    const QFileInfoList entries = QDir(source).entryInfoList(filters);
    for (const QFileInfo &entry : entries) {
        if (walk.cancel && walk.cancel->isCancelled())
            return cancelledCopy();
        const QString name = entry.fileName();
        const QString targetPath = targetDir.absoluteFilePath(name);
        if (entry.isDir()) {
            // A linked folder may point anywhere, an ancestor included: not copied.
            if (entry.isSymLink()) {
                leftOut(walk, QCoreApplication::translate("ManageProject",
                                                          "skipped the link(%1): it leads to a folder, and "
                                                          "linked folders are not copied")
                                  .arg(entry.absoluteFilePath()));
                continue;
            }
            const QString error = copyTree(walk, entry.absoluteFilePath(), targetPath);
            if (!error.isEmpty())
                return error;
        } else if (entry.isFile()) {
            if (entry.isSymLink() && linkLeadsOutOf(entry, walk.root)) {
                leftOut(walk, QCoreApplication::translate("ManageProject",
                                                          "skipped the link(%1): it leads out of %2")
                                  .arg(entry.absoluteFilePath(), walk.root));
                continue;
            }
            if (walk.overwrite && exists(targetPath))
                targetDir.remove(name);
            bool made = false;
            bool readFailed = false;
            const int failure = copyFileContent(entry.absoluteFilePath(), targetPath, walk.progress,
                                                walk.cancel, made, &readFailed);
            // A cut-off copy would pass for the file.
            if (failure != 0 && made)
                unlink(QFile::encodeName(targetPath).constData());
            if (failure == ECANCELED)
                return cancelledCopy();
            // The file that failed: the one that could not be read, or the copy that could not be written.
            if (failure != 0)
                return (readFailed ? entry.absoluteFilePath() : targetPath) + QStringLiteral(" (") +
                       writeFailure(failure) + QLatin1Char(')');
            if (isEditableFile(name)) {
                // A file that cannot be converted is kept as it is, and said so.
                const QString error = convertFileToUtf8(targetPath, QString());
                if (!error.isEmpty() && walk.notConverted)
                    walk.notConverted->append(error);
            }
        } else {
            // Anything else is skipped, as the scan skips it, and said.
            leftOut(walk, leftOutReason(entry));
        }
    }
    return QString();
}

// Bytes of the files a copy of folder with hidden entries takes (linked folders not entered).
qint64 contentBytes(const QString &folder)
{
    qint64 total = 0;
    for (const QFileInfo &entry :
         QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (entry.isDir()) {
            if (!entry.isSymLink())
                total += contentBytes(entry.absoluteFilePath());
        } else if (entry.isFile()) {
            total += entry.size();
        }
    }
    return total;
}

// Removes path with everything in it, hidden entries included; links are removed, not followed.
bool removeAll(const QString &path)
{
    if (kindOf(path) != EntryKind::Folder)
        return !exists(path) || unlink(QFile::encodeName(path).constData()) == 0;
    bool ok = true;
    for (const QFileInfo &entry : QDir(path).entryInfoList(everything))
        ok = removeAll(entry.absoluteFilePath()) && ok;
    return QDir().rmdir(path) && ok;
}

} // namespace

bool isReadableFolder(const QString &folder)
{
    return access(QFile::encodeName(folder).constData(), R_OK | X_OK) == 0;
}

QStringList unreadableEntries(const QString &folder, const QSet<QString> &readable)
{
    QStringList result;
    QStringList pending{folder};
    while (!pending.isEmpty()) {
        const QString dir = pending.takeFirst();
        if (!isReadableFolder(dir)) {
            result.append(dir);
            continue;
        }
        for (const QFileInfo &entry : QDir(dir).entryInfoList(visible, QDir::Name)) {
            const QString path = entry.absoluteFilePath();
            // The listing knows each entry's own type: no second look at every file.
            const EntryKind kind = entry.isSymLink() ? EntryKind::Link
                                   : entry.isDir()   ? EntryKind::Folder
                                   : entry.isFile()  ? EntryKind::File
                                                     : EntryKind::Other;
            if (kind == EntryKind::Folder)
                pending.append(path);
            else if ((kind == EntryKind::File ||
                      (kind == EntryKind::Link && entry.isFile() && !linkLeadsOutOf(entry, folder))) &&
                     !readable.contains(path) && !canOpenFile(path))
                result.append(path);
        }
    }
    return result;
}

QStringList undecodableEntries(const QString &folder, bool hidden)
{
    QList<QByteArray> paths;
    collectUndecodable(QFile::encodeName(folder), QByteArray(), hidden, true, paths);
    QStringList found;
    for (const QByteArray &path : qAsConst(paths))
        found.append(readableName(path));
    found.sort();
    return found;
}

QList<QByteArray> undecodableNames(const QString &folder)
{
    QList<QByteArray> names;
    collectUndecodable(QFile::encodeName(folder), QByteArray(), false, false, names);
    std::sort(names.begin(), names.end());
    return names;
}

QString readableName(const QByteArray &name)
{
    QString result;
    for (int i = 0; i < name.size();) {
        const uchar lead = uchar(name.at(i));
        const int length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        const QByteArray piece = name.mid(i, length);
        if (piece.size() == length && isValidUtf8(piece)) {
            result += QString::fromUtf8(piece);
            i += length;
        } else {
            result += QStringLiteral("\\x") +
                      QString::number(lead, 16).toUpper().rightJustified(2, QLatin1Char('0'));
            ++i;
        }
    }
    return result;
}

bool linkLeadsOutOf(const QFileInfo &link, const QString &root)
{
    const QString resolved = link.canonicalFilePath();
    return !resolved.isEmpty() && !isSameOrInside(resolved, resolvedPath(root));
}

namespace
{

QString moveFailedText()
{
    return QCoreApplication::translate("ManageProject", "failed to move directory");
}

// Why the move cannot begin at all, empty when it can; linked says whether the origin
// is a link to a folder.
QString refuseMove(const QString &origin, const QString &target, bool &linked)
{
    const QString failed = moveFailedText();
    if (origin.trimmed().isEmpty() || target.trimmed().isEmpty())
        return failed;
    // A work directory reached through a link: the content of the folder it leads to
    // moves; the link and that folder stay, empty.
    linked = kindOf(origin) == EntryKind::Link && QFileInfo(origin).isDir();
    if (kindOf(origin) != EntryKind::Folder && !linked)
        return failed + QStringLiteral(": ") +
               QCoreApplication::translate("ManageProject", "the original position is no folder: %1")
                   .arg(origin);
    const QString from = resolvedPath(origin);
    const QString to = resolvedPath(target);
    // Copying into itself never ends; copying into an ancestor and then removing
    // the origin would remove what was just copied.
    if (isSameOrInside(to, from) || isSameOrInside(from, to))
        return failed + QCoreApplication::translate("ManageProject", ": one folder lies inside the other");
    return QString();
}

// The entries that move and the bytes of their files; an error text, empty when
// every entry can go.
QString surveyMove(const QString &origin, const QString &target, QStringList &entries, qint64 &total)
{
    const QString failed = moveFailedText();
    // Whatever cannot be read is named before anything is copied: a folder that
    // cannot be listed would arrive empty, and the origin lose what was in it.
    // A name the listing cannot spell would be left behind, and lost with the origin.
    const QStringList undecodable = undecodableEntries(origin, true);
    if (!undecodable.isEmpty())
        return failed +
               QCoreApplication::translate(
                   "ManageProject",
                   ": these names are not valid UTF-8 and cannot be moved; rename them first: ") +
               undecodable.join(QStringLiteral(", "));
    QStringList unreadable;
    entries = allEntries(origin, unreadable);
    if (!unreadable.isEmpty())
        return failed + QStringLiteral(": ") +
               QCoreApplication::translate("ManageProject", "these cannot be read: ") +
               unreadable.join(QStringLiteral(", "));
    QStringList odd;
    QStringList taken;
    total = 0;
    for (const QString &entry : qAsConst(entries)) {
        const QString source = origin + QLatin1Char('/') + entry;
        const EntryKind kind = kindOf(source);
        if (kind == EntryKind::Other)
            odd.append(entry);
        else if (kind != EntryKind::Folder && exists(target + QLatin1Char('/') + entry))
            taken.append(entry);
        else if (kind == EntryKind::File)
            total += QFileInfo(source).size();
    }
    if (!odd.isEmpty())
        return failed +
               QCoreApplication::translate("ManageProject",
                                           ": these cannot be moved (not a file, folder or link): ") +
               odd.join(QStringLiteral(", "));
    if (!taken.isEmpty())
        return failed +
               QCoreApplication::translate("ManageProject", ": these already exist at the new position: ") +
               taken.join(QStringLiteral(", "));
    return QString();
}

// A file's size and time of change: a file written again since it was copied no longer
// has the ones its copy was made from.
using FileStamp = QPair<qint64, qint64>;
FileStamp stampOf(const QString &path)
{
    struct stat info;
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return FileStamp(-1, -1);
    return FileStamp(qint64(info.st_size), qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec);
}

// Copies one entry; what it made goes to made, for a failure to take back, and the
// stamp of a file copied to copied.
QString copyEntry(const QString &source, const QString &copy, const QString &entry, MoveProgress *progress,
                  const CancelGate *cancel, QStringList &made, QHash<QString, FileStamp> &copied)
{
    const QString failed = moveFailedText();
    switch (kindOf(source)) {
    case EntryKind::Folder:
        if (kindOf(copy) == EntryKind::Folder)
            return QString();
        if (!QDir().mkdir(copy))
            return failed + QStringLiteral(": ") + entry;
        made.append(copy);
        return QString();
    case EntryKind::Link: {
        const QByteArray text = linkText(source);
        if (text.isEmpty() || symlink(text.constData(), QFile::encodeName(copy).constData()) != 0)
            return failed + QStringLiteral(": ") + entry;
        made.append(copy);
        return QString();
    }
    case EntryKind::File: {
        copied.insert(source, stampOf(source));
        bool created = false;
        const int failure = copyFileContent(source, copy, progress, cancel, created);
        if (created)
            made.append(copy);
        if (failure == ECANCELED)
            return QCoreApplication::translate("ManageProject", "the move was cancelled");
        if (failure != 0)
            return failed + QStringLiteral(": ") + entry + QStringLiteral(" (") + writeFailure(failure) +
                   QLatin1Char(')');
        if (QFileInfo(copy).size() != QFileInfo(source).size())
            return failed + QStringLiteral(": ") + entry;
        keepTimes(source, copy);
        return QString();
    }
    case EntryKind::Other:
        break;
    }
    return failed + QStringLiteral(": ") + entry;
}

// Copies every entry to target; a failure or a cancel takes back all it made.
QString copyEntries(const QString &origin, const QString &target, const QStringList &entries,
                    MoveProgress *progress, const CancelGate *cancel, QHash<QString, FileStamp> &copied)
{
    // Everything made here, so that a failure takes back exactly that.
    QStringList made;
    auto undo = [&made](const QString &error) {
        for (int i = made.size() - 1; i >= 0; --i)
            removeAll(made.at(i));
        return error;
    };
    if (!exists(target)) {
        if (!QDir().mkpath(target))
            return moveFailedText() + QStringLiteral(": ") + target;
        made.append(target);
    }
    for (const QString &entry : entries) {
        if (cancel && cancel->isCancelled())
            return undo(QCoreApplication::translate("ManageProject", "the move was cancelled"));
        const QString error = copyEntry(origin + QLatin1Char('/') + entry, target + QLatin1Char('/') + entry,
                                        entry, progress, cancel, made, copied);
        if (!error.isEmpty())
            return undo(error);
    }
    return QString();
}

// Removes what was moved from the origin, the deepest first: a linked origin keeps the
// link and its folder. What was written there since it was copied (a file changed, one
// that came new) is not moved: it stays, and the move says so.
QString removeMovedOrigin(const QString &origin, const QStringList &entries, bool linked,
                          const QHash<QString, FileStamp> &copied)
{
    bool removed = true;
    for (int i = entries.size() - 1; i >= 0; --i) {
        const QString path = origin + QLatin1Char('/') + entries.at(i);
        const QByteArray name = QFile::encodeName(path);
        switch (kindOf(path)) {
        case EntryKind::Folder:
            removed = ::rmdir(name.constData()) == 0 && removed;
            break;
        case EntryKind::File:
            if (!copied.contains(path) || copied.value(path) != stampOf(path))
                removed = false;
            else
                removed = ::unlink(name.constData()) == 0 && removed;
            break;
        default:
            removed = ::unlink(name.constData()) == 0 && removed;
            break;
        }
    }
    if (!linked)
        removed = ::rmdir(QFile::encodeName(origin).constData()) == 0 && removed;
    if (!removed)
        return QCoreApplication::translate(
            "ManageProject",
            "the directory was copied, but the original position could not be removed fully");
    return QString();
}

} // namespace

QString moveDirectory(const QString &origin, const QString &target, MoveProgress *progress,
                      const CancelGate *cancel)
{
    bool linked = false;
    QString error = refuseMove(origin, target, linked);
    if (!error.isEmpty())
        return error;
    QStringList entries;
    qint64 total = 0;
    error = surveyMove(origin, target, entries, total);
    if (!error.isEmpty())
        return error;
    if (progress)
        progress->total = total;
    QHash<QString, FileStamp> copied;
    error = copyEntries(origin, target, entries, progress, cancel, copied);
    if (!error.isEmpty())
        return error;
    // Every entry is at the new position: only now does the origin go, and a
    // cancel that comes now is too late.
    if (progress)
        progress->carried = true;
    return removeMovedOrigin(origin, entries, linked, copied);
}

bool copyDirectory(const QString &source, const QString &target, bool overwrite, QStringList *notConverted,
                   const CancelGate *cancel)
{
    if (source.isEmpty() || target.isEmpty() || !QFileInfo(source).isDir())
        return false;
    // Copying a folder into itself would nest until the path length fails.
    if (isSameOrInside(resolvedPath(target), resolvedPath(source)))
        return false;
    CopyWalk walk;
    walk.root = source;
    walk.overwrite = overwrite;
    walk.notConverted = notConverted;
    walk.cancel = cancel;
    return copyTree(walk, source, target).isEmpty();
}

QString copyWholeDirectory(const QString &source, const QString &target, QStringList *notConverted,
                           MoveProgress *progress, const CancelGate *cancel)
{
    const QString failed = QCoreApplication::translate("ManageProject", "copy failed: ");
    if (source.isEmpty() || target.isEmpty() || !QFileInfo(source).isDir())
        return failed + source;
    if (isSameOrInside(resolvedPath(target), resolvedPath(source)))
        return failed + QCoreApplication::translate("ManageProject", "one folder lies inside the other");
    if (exists(target))
        return failed + QCoreApplication::translate("ManageProject", "%1 exists already").arg(target);
    if (progress)
        progress->total = contentBytes(source);
    CopyWalk walk;
    walk.root = source;
    walk.hidden = true;
    walk.notConverted = notConverted;
    walk.progress = progress;
    walk.cancel = cancel;
    const QString error = copyTree(walk, source, target);
    if (error.isEmpty() || error == cancelledCopy())
        return error;
    return failed + error;
}

bool removeDirectory(const QString &folder)
{
    if (folder.isEmpty())
        return false;
    const QFileInfo info(folder);
    // A link named as the folder: remove the link, never what it points to.
    if (info.isSymLink())
        return QFile::remove(info.absoluteFilePath());
    if (!info.exists())
        return true;
    if (!info.isDir())
        return false;

    QDir dir(info.absoluteFilePath());
    const QFileInfoList entries =
        dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::Drives | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        if (entry.isDir() && !entry.isSymLink())
            removeDirectory(entry.absoluteFilePath());
        else
            dir.remove(entry.fileName());
    }
    // rmdir, not rmpath: the parents (the work directory) are not ours to remove.
    return QDir().rmdir(dir.absolutePath());
}

namespace
{
// The record the toolkit writes spells Path= out as it stands: a '%' in the name
// reads as an escape, a line feed splits the record. It is written again with the
// path percent-encoded, the date and the form of the path (whole, or below the
// volume's top) kept.
void rewriteTrashRecord(const QString &record, const QString &source)
{
    QFile old(record);
    if (!old.open(QIODevice::ReadOnly))
        return;
    const QByteArray written = old.read(64 * 1024);
    old.close();
    QByteArray date;
    const int dateAt = written.lastIndexOf("\nDeletionDate=");
    if (dateAt >= 0) {
        date = written.mid(dateAt + 14);
        date = date.left(date.indexOf('\n'));
    }
    if (date.isEmpty())
        date = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddThh:mm:ss")).toUtf8();
    QString named = source;
    const int pathAt = written.indexOf("\nPath=");
    if (pathAt >= 0 && written.mid(pathAt + 6, 1) != "/") {
        // Below the top of the volume whose trash took it: $top/.Trash-uid or $top/.Trash/uid.
        QString top = QDir::cleanPath(QFileInfo(record).absolutePath() + QStringLiteral("/../.."));
        if (QFileInfo(top).fileName() == QLatin1String(".Trash"))
            top = QDir::cleanPath(top + QStringLiteral("/.."));
        named = QDir(top).relativeFilePath(source);
    }
    const QByteArray text =
        "[Trash Info]\nPath=" + QFile::encodeName(named).toPercentEncoding("/") + "\nDeletionDate=" + date + '\n';
    const QString error = saveFileContent(record, text);
    if (!error.isEmpty())
        qInfo("trash record not rewritten: %s", qPrintable(error));
}
} // namespace

QString moveToTrash(const QString &path)
{
    if (path.isEmpty())
        return QString();
    // Where no trash folder can be made, QFile::moveToTrash still moves the entry,
    // into "files" below the current folder: that is no trash, and it is taken back.
    // The home trash is made inside the data folder, which a new account may lack.
    QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    const QDir current = QDir::current();
    const bool hadFiles = current.exists(QStringLiteral("files"));
    const bool hadInfo = current.exists(QStringLiteral("info"));
    const QString source = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QFile entry(path);
    if (!entry.moveToTrash())
        return QString();
    const QString trashed = entry.fileName();
    const QFileInfo at(trashed);
    const QString record =
        at.absolutePath() + QStringLiteral("/../info/") + at.fileName() + QStringLiteral(".trashinfo");
    if (QDir::isAbsolutePath(trashed) && at.absoluteDir().dirName() == QLatin1String("files") &&
        QFileInfo(record).isFile()) {
        rewriteTrashRecord(record, source);
        return trashed;
    }
    if (::rename(QFile::encodeName(at.absoluteFilePath()).constData(), QFile::encodeName(path).constData()) !=
        0)
        return at.absoluteFilePath();
    QFile::remove(record);
    if (!hadFiles)
        current.rmdir(QStringLiteral("files"));
    if (!hadInfo)
        current.rmdir(QStringLiteral("info"));
    return QString();
}

bool removeRawEntry(const QByteArray &path)
{
    if (path.isEmpty())
        return false;
    struct stat info;
    if (lstat(path.constData(), &info) != 0)
        return errno == ENOENT;
    if (!S_ISDIR(info.st_mode))
        return ::unlink(path.constData()) == 0;
    // Depth first, links not followed, never leaving the file system.
    const auto removeOne = [](const char *entry, const struct stat *, int, struct FTW *) {
        return ::remove(entry) == 0 ? 0 : -1;
    };
    return nftw(path.constData(), removeOne, 16, FTW_DEPTH | FTW_PHYS | FTW_MOUNT) == 0;
}

bool isRawFolder(const QByteArray &path)
{
    struct stat info;
    return !path.isEmpty() && lstat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode);
}
