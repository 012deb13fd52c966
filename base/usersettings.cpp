#include "base/usersettings.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>

namespace
{
QList<QPair<QString, QString>> &setAside()
{
    static QList<QPair<QString, QString>> files;
    return files;
}

bool pathTaken(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}
} // namespace

QString userSettingsPath()
{
    // The settings class puts a user's store of organization O and application A
    // at the generic configuration folder, "/O/A.conf".
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Lumora/Rirezazodavi.conf");
}

bool checkUserSettingsFile()
{
    const QString path = userSettingsPath();
    const QFileInfo info(path);
    if (!info.exists() || (info.isFile() && info.size() <= maxUserSettingsBytes))
        return true;
    QString aside;
    for (int n = 1; n <= 100 && aside.isEmpty(); ++n) {
        const QString candidate =
            path + (n == 1 ? QStringLiteral(".damaged") : QStringLiteral(".damaged-%1").arg(n));
        if (pathTaken(candidate))
            continue;
        // A plain rename: the file API would fall back to copying, which opens it.
        if (std::rename(QFile::encodeName(path).constData(), QFile::encodeName(candidate).constData()) != 0)
            break;
        aside = candidate;
    }
    setAside().append(qMakePair(path, aside));
    qInfo("settings file unusable (%s), moved to: %s", info.isFile() ? "too large" : "not a regular file",
          aside.isEmpty() ? "(not moved)" : qPrintable(aside));
    return !aside.isEmpty();
}

std::unique_ptr<QSettings> openUserSettings()
{
    // Only the file that was checked (and that the saves write): the settings class
    // would also open fallback files beside and above it, unchecked.
    if (checkUserSettingsFile())
        return std::make_unique<QSettings>(userSettingsPath(), QSettings::IniFormat);
    // The settings class reads its file when it is made and writes only what is
    // changed, so a file in a folder that is gone at once is an empty store.
    QTemporaryDir nowhere;
    return std::make_unique<QSettings>(nowhere.filePath(QStringLiteral("empty.conf")), QSettings::IniFormat);
}

QList<QPair<QString, QString>> takeSetAsideSettingsFiles()
{
    QList<QPair<QString, QString>> files;
    files.swap(setAside());
    return files;
}
