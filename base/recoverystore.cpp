#include "base/recoverystore.h"

#include "base/commonfunctions.h"
#include "base/platform/platformpaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegExp>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>

namespace
{
const char kSuffix[] = ".recovered.txt";
const char kMark[] = "lumora-recovery";
} // namespace

RecoveryStore::RecoveryStore(const QString &folder) : m_folder(folder.isEmpty() ? defaultFolder() : folder) {}

QString RecoveryStore::defaultFolder()
{
    QString data = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    if (data.isEmpty())
        data = QDir::homePath() + "/.local/share/lumora";
    return data + "/recovery";
}

QString RecoveryStore::keep(const QString &filePath, const QString &text, const QDateTime &fileTime,
                            QString *error) const
{
    const auto fail = [&](const QString &reason) {
        if (error)
            *error = reason;
        return QString();
    };
    if (!QDir().mkpath(m_folder))
        return fail(
            QCoreApplication::translate("RecoveryStore", "the folder %1 cannot be made").arg(m_folder));
    const QDateTime now = QDateTime::currentDateTime();
    QJsonObject header;
    header.insert("kind", QString::fromLatin1(kMark));
    header.insert("path", filePath);
    header.insert("keptAt", now.toString(Qt::ISODateWithMs));
    if (fileTime.isValid())
        header.insert("fileTime", fileTime.toMSecsSinceEpoch());
    const QByteArray bytes = QJsonDocument(header).toJson(QJsonDocument::Compact) + '\n' + text.toUtf8();

    // A name of its own: the file's name for the reader, the time and a count against clashes.
    QString name = QFileInfo(filePath).fileName();
    name.replace(QRegExp(QStringLiteral("[^\\w.-]")), QStringLiteral("_"));
    name = name.left(80);
    const QString stem = QStringLiteral("%1/%2-%3-%4")
                             .arg(m_folder, now.toString("yyyyMMdd-HHmmss-zzz"))
                             .arg(QCoreApplication::applicationPid())
                             .arg(name);
    for (int n = 0; n < 1000; ++n) {
        const QString path = stem + (n ? QStringLiteral("-%1").arg(n) : QString()) + kSuffix;
        QFileInfo info(path);
        if (info.exists() || info.isSymLink())
            continue;
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return fail(file.errorString());
        if (file.write(bytes) != bytes.size() || !file.commit())
            return fail(file.errorString());
        return path;
    }
    return fail(QCoreApplication::translate("RecoveryStore", "no free name in %1").arg(m_folder));
}

QList<RecoveryStore::Copy> RecoveryStore::copies(QStringList *unreadable) const
{
    QList<Copy> found;
    const QDir dir(m_folder);
    const QStringList names =
        dir.entryList({QStringLiteral("*") + kSuffix}, QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString &name : names) {
        const QString path = dir.filePath(name);
        QByteArray bytes;
        Copy copy;
        bool good = readFileBytes(path, bytes).isEmpty();
        const int end = bytes.indexOf('\n');
        if (good && end > 0) {
            const QJsonObject header = QJsonDocument::fromJson(bytes.left(end)).object();
            copy.copyPath = path;
            copy.filePath = header.value("path").toString();
            copy.keptAt = QDateTime::fromString(header.value("keptAt").toString(), Qt::ISODateWithMs);
            if (header.contains("fileTime"))
                copy.fileTime = QDateTime::fromMSecsSinceEpoch(qint64(header.value("fileTime").toDouble()));
            copy.text = QString::fromUtf8(bytes.constData() + end + 1, bytes.size() - end - 1);
            good = header.value("kind").toString() == QLatin1String(kMark) && !copy.filePath.isEmpty();
        } else {
            good = false;
        }
        if (good)
            found.append(copy);
        else if (unreadable)
            unreadable->append(path);
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const Copy &a, const Copy &b) { return a.keptAt < b.keptAt; });
    return found;
}

bool RecoveryStore::drop(const QString &copyPath) const
{
    if (copyPath.isEmpty() ||
        !samePath(QFileInfo(copyPath).absolutePath(), QFileInfo(m_folder).absoluteFilePath()))
        return false;
    return QFile::remove(copyPath) || !QFileInfo(copyPath).exists();
}
