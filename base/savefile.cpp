#include "base/savefile.h"

#include <QCoreApplication>
#include <QFile>
#include <QPair>
#include <QSaveFile>
#include <QSettings>

#include <sys/stat.h>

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
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return saveFailedText(path);
    // Small writes sit in the device's buffer; a full disk shows only when it is
    // flushed, and commit() would put the short file in place regardless.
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
// The file's identity; a committed save file is a new file in the old one's place.
QPair<qint64, qint64> fileIdentity(const QString &path)
{
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return qMakePair(qint64(-1), qint64(-1));
    return qMakePair(qint64(info.st_dev), qint64(info.st_ino));
}
} // namespace

QString saveSettingsFile(const QString &path, const std::function<void(QSettings &)> &fill)
{
    QSettings settings(path, QSettings::IniFormat);
    const QPair<qint64, qint64> before = fileIdentity(path);
    fill(settings);
    // The settings class writes through a save file of its own, which keeps the
    // old file on a failed write; the failure shows only in the status.
    settings.sync();
    if (settings.status() == QSettings::NoError)
        return QString();
    // The status keeps its first trouble: a part of the old file that did not parse
    // (found while reading it or while merging it into the new one) hides whether the
    // write went well. A new file in the old one's place says it did.
    const QPair<qint64, qint64> after = fileIdentity(path);
    if (settings.status() == QSettings::FormatError && after.first >= 0 && after != before)
        return QString();
    return saveFailedText(path);
}
