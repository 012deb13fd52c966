/*
 * Looks for the by-uuid link that resolves to the root device and returns its name, falling back
 * to the machine id when none does. Both routes go through dashedUuid, so a result is either in
 * the dashed lower-case form or empty.
 */
#include "base/platform/volumeid.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStorageInfo>

#include <sys/stat.h>

VolumeIdSources systemVolumeIdSources()
{
    VolumeIdSources sources;
    sources.rootDevice = QString::fromLocal8Bit(QStorageInfo::root().device());
    struct stat st;
    if (::stat("/", &st) == 0)
        sources.rootDeviceNumber = quint64(st.st_dev);
    return sources;
}

QString dashedUuid(const QString &text)
{
    QString hex = text.trimmed().toLower();
    static const QRegularExpression dashed(
        QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"));
    static const QRegularExpression bare(QStringLiteral("^[0-9a-f]{32}$"));
    if (dashed.match(hex).hasMatch())
        return hex;
    if (!bare.match(hex).hasMatch())
        return QString();
    // Cuts the 32 digits at 8, 12, 16 and 20, which leaves 12 for the last group.
    return hex.left(8) + QLatin1Char('-') + hex.mid(8, 4) + QLatin1Char('-') + hex.mid(12, 4) +
           QLatin1Char('-') + hex.mid(16, 4) + QLatin1Char('-') + hex.mid(20);
}

namespace
{

bool leadsToRoot(const QFileInfo &link, const VolumeIdSources &sources)
{
    // Empty for a link whose target is gone.
    const QString target = link.canonicalFilePath();
    if (target.isEmpty())
        return false;
    if (!sources.rootDevice.isEmpty()) {
        const QString root = QFileInfo(sources.rootDevice).canonicalFilePath();
        if (!root.isEmpty() && root == target)
            return true;
    }
    // The mount table may name the device by another path ("/dev/root"): its number still matches.
    struct stat st;
    // A device node carries its own number in st_rdev, while st_dev would name the filesystem that
    // holds the node; hence the check for a device first.
    return sources.rootDeviceNumber != 0 && ::stat(QFile::encodeName(target).constData(), &st) == 0 &&
           (S_ISBLK(st.st_mode) || S_ISCHR(st.st_mode)) && quint64(st.st_rdev) == sources.rootDeviceNumber;
}

} // namespace

QString rootVolumeId(const VolumeIdSources &sources)
{
    const QFileInfoList links =
        QDir(sources.byUuidFolder).entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &link : links) {
        const QString id = dashedUuid(link.fileName());
        // Names in another form, such as the short ids of FAT volumes, drop out before any device
        // is examined.
        if (!id.isEmpty() && leadsToRoot(link, sources))
            return id;
    }
    QFile machineId(sources.machineIdFile);
    if (machineId.open(QIODevice::ReadOnly))
        return dashedUuid(QString::fromLatin1(machineId.read(64)));
    return QString();
}
