#include "app/savefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QTemporaryFile>

#include <cstdio>

namespace
{

QString tr(const char *text)
{
    return QCoreApplication::translate("CommonFunctions", text);
}

// Where a write to path lands: a link is followed, so the link itself stays.
QString writeTarget(const QString &path)
{
    const QFileInfo info(path);
    if (info.isSymLink() && info.exists())
        return info.canonicalFilePath();
    return path;
}

bool sameValue(const QVariant &written, const QVariant &read)
{
    if (written.type() == QVariant::ByteArray)
        return written.toByteArray() == read.toByteArray();
    if (written.type() == QVariant::StringList)
        return written.toStringList() == read.toStringList();
    return written.toString() == read.toString();
}

} // namespace

QString saveFailedText(const QString &path)
{
    return tr("save file(") + path + tr(") failed");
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
    const QString target = writeTarget(path);
    const QFileInfo info(target);
    if (!QDir().mkpath(info.absolutePath()))
        return saveFailedText(path);
    // The settings class writes through its own save file, which checks no flush:
    // it works on a copy here, and the copy is read back before it replaces the file.
    QTemporaryFile copy(info.absolutePath() + QStringLiteral("/.") + info.fileName() +
                        QStringLiteral(".XXXXXX"));
    if (!copy.open())
        return saveFailedText(path);
    if (info.exists()) {
        QFile old(target);
        if (!old.open(QIODevice::ReadOnly))
            return saveFailedText(path);
        const QByteArray bytes = old.readAll();
        if (old.error() != QFileDevice::NoError || copy.write(bytes) != bytes.size() || !copy.flush())
            return saveFailedText(path);
        copy.setPermissions(old.permissions());
    } else {
        copy.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                            QFileDevice::ReadOther);
    }
    copy.close();

    QStringList keys;
    QVariantList values;
    {
        QSettings settings(copy.fileName(), QSettings::IniFormat);
        fill(settings);
        settings.sync();
        if (settings.status() != QSettings::NoError)
            return saveFailedText(path);
        keys = settings.allKeys();
        for (const QString &key : qAsConst(keys))
            values.append(settings.value(key));
    }
    // The settings class caches a file by name and would answer from memory: the
    // written file is read back under a name it has not seen.
    QTemporaryFile written(copy.fileTemplate());
    if (!written.open())
        return saveFailedText(path);
    written.close();
    if (std::rename(QFile::encodeName(copy.fileName()).constData(),
                    QFile::encodeName(written.fileName()).constData()) != 0)
        return saveFailedText(path);
    {
        QSettings check(written.fileName(), QSettings::IniFormat);
        if (check.status() != QSettings::NoError || check.allKeys().size() != keys.size())
            return saveFailedText(path);
        for (int i = 0; i < keys.size(); ++i) {
            if (!sameValue(values.at(i), check.value(keys.at(i))))
                return saveFailedText(path);
        }
    }
    // rename() replaces the old file in one step; on failure the copy goes with the QTemporaryFile.
    if (std::rename(QFile::encodeName(written.fileName()).constData(),
                    QFile::encodeName(target).constData()) != 0)
        return saveFailedText(path);
    written.setAutoRemove(false);
    return QString();
}
