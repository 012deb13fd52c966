/*
 * Keeps an in-memory tree of folders and their files, and carries deletions and renames through to
 * disk. Lookups start at the node called and go down through its subdirectories, comparing paths
 * with samePath throughout. Disk work comes first and the lists change only after it succeeds, so
 * a false result leaves the tree as it was. Paths are stored in full in each node, which is why
 * renaming a folder has to rewrite everything below it.
 */
#include "project/directorynode.h"

#include "base/platform/platformpaths.h"
#include "project/directoryfunctions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace
{

bool containsPath(const QStringList &list, const QString &path)
{
    for (const QString &entry : list) {
        if (samePath(entry, path))
            return true;
    }
    return false;
}

int indexOfPath(const QStringList &list, const QString &path)
{
    for (int i = 0; i < list.size(); ++i) {
        if (samePath(list.at(i), path))
            return i;
    }
    return -1;
}

// newPrefix + the part of path below oldPrefix, or path itself when it is not below.
QString rebasedPath(const QString &path, const QString &oldPrefix, const QString &newPrefix)
{
    const QString cleanPath = QDir::cleanPath(path);
    const QString cleanOld = QDir::cleanPath(oldPrefix);
    if (samePath(cleanPath, cleanOld))
        return newPrefix;
    // The added slash keeps a sibling with a longer name out: with /a/src renamed to /a/lib,
    // /a/src/x.cpp keeps its tail /x.cpp and becomes /a/lib/x.cpp, while /a/src2/x.cpp stays
    // unchanged.
    if (cleanPath.startsWith(cleanOld + QLatin1Char('/')))
        return QDir::cleanPath(newPrefix) + cleanPath.mid(cleanOld.size());
    return path;
}

} // namespace

DirectoryNode::DirectoryNode(const QString &filePath)
    : path(QFileInfo(filePath).absolutePath()), files{filePath}
{
}

void DirectoryNode::clear()
{
    path.clear();
    subdirectories.clear();
    files.clear();
}

QStringList DirectoryNode::allFiles() const
{
    QStringList result = files;
    for (const DirectoryNode &child : subdirectories)
        result += child.allFiles();
    return result;
}

void DirectoryNode::addFile(const QString &filePath)
{
    const QString folder = QFileInfo(filePath).absolutePath();
    if (samePath(folder, path)) {
        if (!containsPath(files, filePath))
            files.append(filePath);
        return;
    }
    for (DirectoryNode &child : subdirectories) {
        if (samePath(folder, child.path)) {
            if (!containsPath(child.files, filePath))
                child.files.append(filePath);
            return;
        }
    }
    // A deeper folder: kept beside the others until the next scan puts it in place.
    subdirectories.append(DirectoryNode(filePath));
}

bool DirectoryNode::removeEntry(const QString &entryPath, bool isFile, bool deleteFromDisk)
{
    if (isFile) {
        const int index = indexOfPath(files, entryPath);
        if (index >= 0) {
            // A file already gone from disk counts as deleted, so its stale entry can still be
            // dropped.
            if (deleteFromDisk && QFileInfo::exists(entryPath) && !QFile::remove(entryPath))
                return false;
            files.removeAt(index);
            return true;
        }
        for (DirectoryNode &child : subdirectories) {
            if (child.removeEntry(entryPath, isFile, deleteFromDisk))
                return true;
        }
        return false;
    }

    // A folder is always removed from disk: an explorer folder is the folder on disk.
    if (samePath(path, entryPath)) {
        if (!removeDirectory(entryPath))
            return false;
        // This node has no parent at hand to drop it from a list, so it stays, emptied, with its
        // path kept.
        subdirectories.clear();
        files.clear();
        return true;
    }
    for (int i = 0; i < subdirectories.size(); ++i) {
        // Checked before descending, because only the parent can take a child out of its list.
        if (samePath(subdirectories.at(i).path, entryPath)) {
            if (!removeDirectory(entryPath))
                return false;
            subdirectories.removeAt(i);
            return true;
        }
        if (subdirectories[i].removeEntry(entryPath, isFile, deleteFromDisk))
            return true;
    }
    return false;
}

bool DirectoryNode::renameEntry(const QString &oldPath, const QString &newPath, bool isFile)
{
    if (isFile) {
        const int index = indexOfPath(files, oldPath);
        if (index >= 0) {
            // QFile::rename refuses a name that already exists, so no other file is overwritten.
            if (!QFile::rename(oldPath, newPath))
                return false;
            files[index] = newPath;
            return true;
        }
    } else if (samePath(path, oldPath)) {
        // rename(2) would replace an empty folder of the new name; refuse instead.
        if (QFileInfo(newPath).exists() || QFileInfo(newPath).isSymLink())
            return false;
        if (!QDir().rename(oldPath, newPath))
            return false;
        // A copy is needed: rebase takes its prefixes by reference and assigns path first, so
        // passing path itself would change the old prefix before the files and subdirectories were
        // compared with it.
        const QString oldFolder = path;
        rebase(oldFolder, newPath);
        return true;
    }
    // A rename that fails in a child returns false just like a miss, so the search goes on to the
    // next one.
    for (DirectoryNode &child : subdirectories) {
        if (child.renameEntry(oldPath, newPath, isFile))
            return true;
    }
    return false;
}

void DirectoryNode::rebase(const QString &oldPrefix, const QString &newPrefix)
{
    path = rebasedPath(path, oldPrefix, newPrefix);
    for (QString &file : files)
        file = rebasedPath(file, oldPrefix, newPrefix);
    for (DirectoryNode &child : subdirectories)
        child.rebase(oldPrefix, newPrefix);
}
