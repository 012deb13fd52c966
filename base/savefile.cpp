#include "base/savefile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRandomGenerator>
#include <QSettings>
#include <QTemporaryDir>
#include <QVariant>

#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace
{
// The system's own words for an error number.
QString because(int error)
{
    return QStringLiteral(": ") + qt_error_string(error);
}

// A short hidden name beside the target, free at the moment it is tried.
QString asideName(const QString &folder)
{
    // Eight bytes, whatever the target's name; hidden, so that a file left by a
    // crash shows in no project tree.
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString name = folder + QStringLiteral("/.save");
    for (int i = 0; i < 3; ++i)
        name += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)]);
    return name;
}

const char accessAcl[] = "system.posix_acl_access";
const char defaultAcl[] = "system.posix_acl_default";

using Attributes = std::vector<std::pair<QByteArray, QByteArray>>;

// The value of one extended attribute of path: false with errno set when it has none or cannot be read.
bool readAttribute(const QByteArray &path, const char *name, QByteArray &value)
{
    for (int attempt = 0; attempt < 4; ++attempt) {
        const ssize_t size = ::getxattr(path.constData(), name, nullptr, 0);
        if (size < 0)
            return false;
        value.resize(int(size));
        const ssize_t got = ::getxattr(path.constData(), name, value.data(), size_t(size));
        if (got >= 0) {
            value.resize(int(got));
            return true;
        }
        if (errno != ERANGE) // grown meanwhile: asked again
            return false;
    }
    return false;
}

// What says who may read and write path (its ACLs) and the user's own attributes:
// what a new file put in its place must carry. 0, or the error number.
int carriedAttributes(const QByteArray &path, Attributes &attributes)
{
    for (const char *name : {accessAcl, defaultAcl}) {
        QByteArray value;
        if (readAttribute(path, name, value))
            attributes.emplace_back(name, value);
        else if (errno != ENODATA && errno != ENOTSUP)
            return errno;
    }
    QByteArray names;
    for (int attempt = 0;; ++attempt) {
        const ssize_t size = ::listxattr(path.constData(), nullptr, 0);
        if (size < 0)
            return errno == ENOTSUP ? 0 : errno;
        names.resize(int(size));
        const ssize_t got = ::listxattr(path.constData(), names.data(), size_t(size));
        if (got >= 0) {
            names.resize(int(got));
            break;
        }
        if (errno != ERANGE || attempt == 3)
            return errno;
    }
    for (const QByteArray &name : names.split('\0')) {
        if (!name.startsWith("user."))
            continue;
        QByteArray value;
        if (readAttribute(path, name.constData(), value))
            attributes.emplace_back(name, value);
        else if (errno != ENODATA) // gone meanwhile: nothing to keep
            return errno;
    }
    return 0;
}

// Gives the new file at handle exactly the ACL of the old one, and its user attributes.
// A folder's default ACL gives a new file an ACL of its own: one the old file lacked
// would let others in, so it goes. 0, or the error number.
int carryAttributes(int handle, const Attributes &attributes)
{
    bool hasAcl = false;
    for (const auto &attribute : attributes)
        hasAcl = hasAcl || attribute.first == accessAcl;
    if (!hasAcl && ::fremovexattr(handle, accessAcl) != 0 && errno != ENODATA && errno != ENOTSUP)
        return errno;
    for (const auto &attribute : attributes) {
        if (::fsetxattr(handle, attribute.first.constData(), attribute.second.constData(),
                        size_t(attribute.second.size()), 0) != 0)
            return errno;
    }
    return 0;
}

// Copies the whole of from over the start of to. 0, or the error number.
int copyContent(int from, int to)
{
    char buffer[65536];
    off_t at = 0;
    for (;;) {
        const ssize_t got = ::pread(from, buffer, sizeof buffer, at);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return errno;
        if (got == 0)
            return 0;
        ssize_t put = 0;
        while (put < got) {
            const ssize_t n = ::pwrite(to, buffer + put, size_t(got - put), at + put);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return n < 0 ? errno : EIO;
            put += n;
        }
        at += got;
    }
}

// to holds exactly what from holds, on the disk. 0, or the error number.
int replaceContent(int from, int to)
{
    struct stat info;
    if (::fstat(from, &info) != 0)
        return errno;
    if (const int failed = copyContent(from, to))
        return failed;
    if (::ftruncate(to, info.st_size) != 0 || ::fsync(to) != 0)
        return errno;
    return 0;
}
} // namespace

SaveFile::SaveFile(const QString &path) : m_target(path) {}

SaveFile::~SaveFile()
{
    cancelWriting();
}

bool SaveFile::fail(const QString &reason)
{
    m_reason = reason;
    return false;
}

bool SaveFile::open(OpenMode mode)
{
    if (isOpen() || !(mode & WriteOnly))
        return false;
    m_reason.clear();
    m_inPlace = false;
    m_writeFailed = false;
    // A link is written through: the file it names gets the new content. Links that
    // lead round in a loop name no file: the link is not replaced by one.
    struct stat followed;
    if (::stat(QFile::encodeName(m_target).constData(), &followed) != 0 && errno == ELOOP)
        return fail(because(ELOOP));
    QFileInfo existing(m_target);
    int depth = 128;
    while (--depth > 0 && existing.isSymLink())
        existing.setFile(existing.symLinkTarget());
    if (depth == 0)
        return fail(because(ELOOP));
    m_target = existing.filePath();
    const QString folder = QFileInfo(m_target).absolutePath();
    struct stat old;
    const bool replaces = ::stat(QFile::encodeName(m_target).constData(), &old) == 0;
    if (replaces && !S_ISREG(old.st_mode))
        return fail(QCoreApplication::translate("CommonFunctions", ": not a regular file"));
    // A file its owner made read-only stays as it is: the rename would replace it all the same.
    if (replaces && ::access(QFile::encodeName(m_target).constData(), W_OK) != 0)
        return fail(because(errno));
    for (int attempt = 0; attempt < 64; ++attempt) {
        setFileName(asideName(folder));
        // Created new with the mode a new file gets (the umask applied).
        if (QFile::open(mode | WriteOnly | NewOnly)) {
            m_writing = true;
            // A rename would give the name a new file: the other links would keep
            // the old text, and the file its owner or group would be ours.
            struct stat made;
            if (replaces && (old.st_nlink > 1 || ::fstat(handle(), &made) != 0 || made.st_uid != old.st_uid ||
                             made.st_gid != old.st_gid))
                m_inPlace = true;
            // The new file lets in whom the old one did, before it holds a byte; what
            // cannot be carried over stays where it is, the file written through.
            Attributes attributes;
            if (replaces && !m_inPlace &&
                (carriedAttributes(QFile::encodeName(m_target), attributes) != 0 ||
                 carryAttributes(handle(), attributes) != 0))
                m_inPlace = true;
            if (replaces && ::fchmod(handle(), old.st_mode & 07777) != 0) {
                const int error = errno;
                cancelWriting();
                return fail(because(error));
            }
            return true;
        }
        if (!exists())
            return fail(QCoreApplication::translate("CommonFunctions", ": the folder %1 takes no new file")
                            .arg(folder) +
                        QStringLiteral(" (") + errorString() + QLatin1Char(')'));
    }
    return fail(
        QCoreApplication::translate("CommonFunctions", ": the folder %1 takes no new file").arg(folder));
}

qint64 SaveFile::writeData(const char *data, qint64 size)
{
    if (!m_writing)
        return QFile::writeData(data, size);
    qint64 put = 0;
    while (put < size) {
        const ssize_t n = ::write(handle(), data + put, size_t(size - put));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            m_writeFailed = true;
            fail(because(n < 0 ? errno : EIO));
            setErrorString(m_reason.mid(2));
            return put > 0 ? put : -1;
        }
        put += n;
    }
    return size;
}

bool SaveFile::writeThrough(const QString &temporary)
{
    const QString folder = QFileInfo(m_target).absolutePath();
    const int source = ::open(QFile::encodeName(temporary).constData(), O_RDONLY | O_CLOEXEC);
    if (source < 0)
        return fail(because(errno));
    const int target = ::open(QFile::encodeName(m_target).constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (target < 0) {
        const int error = errno;
        ::close(source);
        return fail(because(error));
    }
    // The old content goes aside first: a write cut off halfway is undone from it.
    QString asidePath;
    int aside = -1;
    for (int attempt = 0; attempt < 64 && aside < 0; ++attempt) {
        asidePath = asideName(folder);
        aside = ::open(QFile::encodeName(asidePath).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (aside < 0 && errno != EEXIST)
            break;
    }
    int error = aside < 0 ? errno : replaceContent(target, aside);
    if (error != 0) {
        if (aside >= 0) {
            ::close(aside);
            ::unlink(QFile::encodeName(asidePath).constData());
        }
        ::close(source);
        ::close(target);
        return fail(because(error));
    }
    error = replaceContent(source, target);
    ::close(source);
    bool kept = true;
    if (error != 0)
        kept = replaceContent(aside, target) == 0;
    ::close(target);
    ::close(aside);
    if (kept)
        ::unlink(QFile::encodeName(asidePath).constData());
    if (error == 0)
        return true;
    QString reason = because(error);
    if (!kept)
        reason +=
            QCoreApplication::translate("CommonFunctions", "; the old content is kept in %1").arg(asidePath);
    return fail(reason);
}

bool SaveFile::commit()
{
    if (!m_writing || !isOpen())
        return false;
    // A write that fell short is never put in place, whatever its caller made of it.
    bool written = !m_writeFailed && flush() && error() == NoError;
    if (!written) {
        // A short write keeps its own reason; the file is not synced, it goes.
        if (!m_writeFailed)
            m_reason = QStringLiteral(": ") + errorString();
    } else if (::fsync(handle()) != 0) {
        written = fail(because(errno));
    }
    const QString temporary = fileName();
    close();
    if (written && error() != NoError)
        written = fail(QStringLiteral(": ") + errorString());
    m_writing = false;
    if (!written) {
        ::unlink(QFile::encodeName(temporary).constData());
        return false;
    }
    if (m_inPlace) {
        const bool through = writeThrough(temporary);
        ::unlink(QFile::encodeName(temporary).constData());
        if (!through)
            return false;
    } else if (::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(m_target).constData()) !=
               0) {
        const int error = errno;
        ::unlink(QFile::encodeName(temporary).constData());
        return fail(because(error));
    }
    // The new name itself lasts only once the folder is on the disk too.
    const int dir = ::open(QFile::encodeName(QFileInfo(m_target).absolutePath()).constData(),
                           O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

void SaveFile::cancelWriting()
{
    if (!m_writing)
        return;
    m_writing = false;
    const QString temporary = fileName();
    close();
    ::unlink(QFile::encodeName(temporary).constData());
}

QString saveFailedText(const QString &path, const QString &reason)
{
    return QCoreApplication::translate("CommonFunctions", "save file(") + path +
           QCoreApplication::translate("CommonFunctions", ") failed") + reason;
}

QString saveFileContent(const QString &path, const QByteArray &bytes)
{
    return saveFileWith(path, [&bytes](QIODevice &out) { return out.write(bytes) == bytes.size(); });
}

QString saveFileWith(const QString &path, const std::function<bool(QIODevice &)> &write)
{
    SaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return saveFailedText(path, file.failureReason());
    // Small writes sit in the device's buffer; a full disk shows only when it is flushed.
    if (!write(file) || !file.flush() || file.error() != QFileDevice::NoError) {
        // What the writer met, when the device knows it.
        QString reason = file.failureReason();
        if (reason.isEmpty() && file.error() != QFileDevice::NoError)
            reason = QStringLiteral(": ") + file.errorString();
        file.cancelWriting();
        return saveFailedText(path, reason);
    }
    if (!file.commit())
        return saveFailedText(path, file.failureReason());
    return QString();
}

namespace
{
// What the settings class reads back for a value may differ in type from what
// was set (numbers and truth values come back as text, a list of one as its
// value, an empty list as nothing); the value itself must not.
bool sameSetting(const QVariant &meant, const QVariant &back)
{
    if (meant == back)
        return true;
    if (back.userType() == QMetaType::QString && meant.canConvert<QString>())
        return meant.toString() == back.toString();
    if (meant.userType() == QMetaType::QStringList || meant.userType() == QMetaType::QVariantList) {
        const QVariantList items = meant.toList();
        return (items.isEmpty() && !back.isValid()) ||
               (items.size() == 1 && sameSetting(items.first(), back));
    }
    return false;
}

QMap<QString, QVariant> settingsValues(const QSettings &settings)
{
    QMap<QString, QVariant> values;
    for (const QString &key : settings.allKeys())
        values.insert(key, settings.value(key));
    return values;
}
} // namespace

QString saveSettingsFile(const QString &path, const std::function<void(QSettings &)> &fill)
{
    // The settings class would write the file in place, with a lock file beside it,
    // and call a cut-off write success: it writes into a private file instead, which
    // is read back, and its bytes go through the checked save.
    const QTemporaryDir scratch;
    if (!scratch.isValid())
        return saveFailedText(path);
    const QString written = scratch.filePath(QStringLiteral("written.conf"));
    QMap<QString, QVariant> meant;
    qint64 sizeBefore = -1;
    QDateTime timeBefore;
    {
        const QFileInfo before(path);
        if (before.exists()) {
            sizeBefore = before.size();
            timeBefore = before.lastModified();
        }
        QSettings store(written, QSettings::IniFormat);
        const QSettings old(path, QSettings::IniFormat);
        for (const QString &key : old.allKeys())
            store.setValue(key, old.value(key));
        fill(store);
        meant = settingsValues(store);
        store.sync();
        if (store.status() != QSettings::NoError)
            return saveFailedText(path);
    }
    // Read under a name the settings class has never seen, so that it parses the
    // bytes instead of answering from what it keeps of the file it wrote.
    const QString check = scratch.filePath(QStringLiteral("check.conf"));
    QFile file(written);
    if (!file.rename(check) || !file.open(QIODevice::ReadOnly))
        return saveFailedText(path);
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return saveFailedText(path);
    file.close();
    const QMap<QString, QVariant> back = settingsValues(QSettings(check, QSettings::IniFormat));
    if (back.keys() != meant.keys())
        return saveFailedText(path);
    for (auto it = meant.constBegin(); it != meant.constEnd(); ++it) {
        if (!sameSetting(it.value(), back.value(it.key())))
            return saveFailedText(path);
    }

    const QString folder = QFileInfo(path).absolutePath();
    if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder))
        return saveFailedText(path);
    const QString error = saveFileContent(path, bytes);
    if (!error.isEmpty())
        return error;
    // The settings class keeps the file it just read, known by its size and time:
    // a new text of the same size within the same clock tick would pass for it.
    const QFileInfo after(path);
    if (after.size() == sizeBefore && after.lastModified() == timeBefore) {
        QFile replaced(path);
        if (!replaced.open(QIODevice::ReadWrite) ||
            !replaced.setFileTime(timeBefore.addMSecs(1), QFileDevice::FileModificationTime))
            qInfo("settings file time not changed: %s", qPrintable(path));
    }
    return QString();
}
