#include "base/savefile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSaveFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QVariant>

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
