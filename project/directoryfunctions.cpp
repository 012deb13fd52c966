#include "project/directoryfunctions.h"

#include "app/commonfunctions.h"
#include "app/platform/platformpaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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

bool copyTree(const QString &source, const QString &target, bool overwrite)
{
    QDir targetDir(target);
    if (!targetDir.exists() && !QDir().mkdir(targetDir.absolutePath()))
        return false;

    const QFileInfoList entries = QDir(source).entryInfoList();
    for (const QFileInfo &entry : entries) {
        const QString name = entry.fileName();
        if (name == QLatin1String(".") || name == QLatin1String(".."))
            continue;
        const QString targetPath = targetDir.absoluteFilePath(name);
        if (entry.isDir()) {
            // A linked folder may point anywhere, an ancestor included: not copied.
            if (entry.isSymLink())
                continue;
            if (!copyTree(entry.absoluteFilePath(), targetPath, overwrite))
                return false;
        } else if (entry.isFile()) {
            if (overwrite && (QFileInfo::exists(targetPath) || QFileInfo(targetPath).isSymLink()))
                targetDir.remove(name);
            if (!QFile::copy(entry.absoluteFilePath(), targetPath))
                return false;
            if (isEditableFile(name))
                convertFileToUtf8(targetPath, QString());
        }
        // Anything else (a dangling link, a device) is skipped, as the scan skips it.
    }
    return true;
}

} // namespace

bool copyDirectory(const QString &source, const QString &target, bool overwrite)
{
    if (source.isEmpty() || target.isEmpty() || !QFileInfo(source).isDir())
        return false;
    // Copying a folder into itself would nest until the path length fails.
    if (isSameOrInside(resolvedPath(target), resolvedPath(source)))
        return false;
    return copyTree(source, target, overwrite);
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
