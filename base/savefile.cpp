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

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

SaveFile::SaveFile(const QString &path) : m_target(path) {}

SaveFile::~SaveFile()
{
    cancelWriting();
}

bool SaveFile::open(OpenMode mode)
{
    if (isOpen() || !(mode & WriteOnly))
        return false;
    // A link is written through: the file it names gets the new content.
    QFileInfo existing(m_target);
    int depth = 128;
    while (--depth > 0 && existing.isSymLink())
        existing.setFile(existing.symLinkTarget());
    if (depth > 0)
        m_target = existing.filePath();
    const QString folder = QFileInfo(m_target).absolutePath();
    struct stat old;
    const bool replaces = ::stat(QFile::encodeName(m_target).constData(), &old) == 0;
    if (replaces && !S_ISREG(old.st_mode))
        return false;
    // A file its owner made read-only stays as it is: the rename would replace it all the same.
    if (replaces && ::access(QFile::encodeName(m_target).constData(), W_OK) != 0)
        return false;
    // Eight bytes, whatever the target's name; hidden, so that a file left by a
    // crash shows in no project tree.
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 64; ++attempt) {
        QString name = QStringLiteral("/.save");
        for (int i = 0; i < 3; ++i)
            name += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)]);
        setFileName(folder + name);
        // Created new with the mode a new file gets (the umask applied).
        if (QFile::open(mode | WriteOnly | NewOnly)) {
            m_writing = true;
            if (replaces && ::fchmod(handle(), old.st_mode & 07777) != 0) {
                cancelWriting();
                return false;
            }
            return true;
        }
        if (!exists())
            return false;
    }
    return false;
}

bool SaveFile::commit()
{
    if (!m_writing || !isOpen())
        return false;
    const bool written = flush() && error() == NoError && ::fsync(handle()) == 0;
    const QString temporary = fileName();
    close();
    if (!written || error() != NoError ||
        ::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(m_target).constData()) != 0) {
        ::unlink(QFile::encodeName(temporary).constData());
        m_writing = false;
        return false;
    }
    m_writing = false;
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

QString saveFailedText(const QString &path)
{
    return QCoreApplication::translate("CommonFunctions", "save file(") + path +
           QCoreApplication::translate("CommonFunctions", ") failed");
}

QString saveFileContent(const QString &path, const QByteArray &bytes)
{
    return saveFileWith(path, [&bytes](QIODevice &out) { return out.write(bytes) == bytes.size(); });
}

QString saveFileWith(const QString &path, const std::function<bool(QIODevice &)> &write)
{
    SaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return saveFailedText(path);
    // Small writes sit in the device's buffer; a full disk shows only when it is flushed.
    if (!write(file) || !file.flush() || file.error() != QFileDevice::NoError) {
        file.cancelWriting();
        return saveFailedText(path);
    }
    if (!file.commit())
        return saveFailedText(path);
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
