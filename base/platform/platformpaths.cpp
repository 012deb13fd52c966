/*
 * Takes folders from the environment, /proc/self/exe and Qt's standard locations, and compares
 * paths purely as text. tempDirectory builds on writableDataDirectory, which first tries
 * executableDirectory, so an override in the environment can move all three. The comparing helpers
 * reduce both sides to one cleaned form without looking at the disk, so symbolic links are not
 * resolved.
 */
#include "base/platform/platformpaths.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <climits>
#include <cstdlib>
#include <unistd.h>

QString executableDirectory()
{
    const char *over = std::getenv("LUMORA_APP_DIR");
    if (over && *over)
        return QDir::cleanPath(QString::fromLocal8Bit(over));
    char buf[PATH_MAX];
    // readlink adds no terminator, so one byte of the buffer is held back for it.
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof(buf) - 1);
    if (n <= 0)
        return QDir::currentPath();
    buf[n] = '\0';
    return QFileInfo(QString::fromLocal8Bit(buf, int(n))).absolutePath();
}

QString writableDataDirectory()
{
    const QString dir = executableDirectory();
    if (::access(QFile::encodeName(dir).constData(), W_OK) == 0)
        return dir;
    QString data = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    if (data.isEmpty())
        data = QDir::homePath() + "/.local/share/lumora";
    QDir().mkpath(data);
    return data;
}

QString tempDirectory()
{
    return QString("%1/temp/").arg(writableDataDirectory());
}

QString previewDirectory()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (base.isEmpty())
        base = QDir::tempPath() + "/lumora-" + QDir::home().dirName();
    return base + "/tempProject";
}

bool samePath(const QString &a, const QString &b)
{
    return QDir::cleanPath(QDir::fromNativeSeparators(a)) == QDir::cleanPath(QDir::fromNativeSeparators(b));
}

bool isSameOrInside(const QString &path, const QString &folder)
{
    const QString clean = QDir::cleanPath(QDir::fromNativeSeparators(path));
    const QString root = QDir::cleanPath(QDir::fromNativeSeparators(folder));
    if (clean == root)
        return true;
    // The added separator keeps "/a/bc" from counting as inside "/a/b"; the root "/" already ends
    // in one.
    return clean.startsWith(root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/'));
}

QString rebased(const QString &path, const QString &oldPrefix, const QString &newPrefix)
{
    if (!isSameOrInside(path, oldPrefix))
        return path;
    const QString clean = QDir::cleanPath(QDir::fromNativeSeparators(path));
    const QString old = QDir::cleanPath(QDir::fromNativeSeparators(oldPrefix));
    // What follows the prefix, its separator included ("/" is a prefix that ends in one).
    const QString rest = clean.mid(old.endsWith(QLatin1Char('/')) ? old.size() - 1 : old.size());
    // "/a/b/c" with the prefix "/a/b" leaves "/c", and "/x" in its place gives "/x/c". The outer
    // cleaning removes the double slash when newPrefix is "/".
    return QDir::cleanPath(QDir::cleanPath(newPrefix) + rest);
}
