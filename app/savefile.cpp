#include "app/savefile.h"

#include <QCoreApplication>
#include <QSaveFile>
#include <QSettings>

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

QString saveSettingsFile(const QString &path, const std::function<void(QSettings &)> &fill)
{
    QSettings settings(path, QSettings::IniFormat);
    fill(settings);
    // The settings class writes through a save file of its own, which keeps the
    // old file on a failed write; the failure shows only in the status.
    settings.sync();
    return settings.status() == QSettings::NoError ? QString() : saveFailedText(path);
}
