/*
 * Keeps unsaved text as files that describe themselves, and finds them again later. keep joins a
 * one-line JSON header to the UTF-8 text and offers the result to three folders in turn through
 * writeIn; copies searches those places, follows the notes left for copies beside their files, and
 * passes each candidate through readCopy and parse. The object holds only its main folder, so the
 * disk is the sole record of what exists. Header keys, name prefix and suffixes are shared by
 * writing, searching and dropping, and have to change together.
 */
#include "base/recoverystore.h"

#include "base/commonfunctions.h"
#include "base/luajsontools.h"
#include "base/platform/platformpaths.h"
#include "base/savefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegExp>
#include <QSet>
#include <QStandardPaths>
#include <QTextCodec>

#include <algorithm>
#include <cmath>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Written by writeIn and searched for by copies; with another suffix, copies already on disk would
// no longer be found.
const char kSuffix[] = ".recovered.txt";
const char kMark[] = "lumora-recovery";
// A copy beside its file is hidden, and known as the studio's by this start.
const char kBesidePrefix[] = ".lumora-";
// A note in the data and temporary folders of where a copy beside its file went.
const char kPointerSuffix[] = ".elsewhere";
// The first line says whose text it is; a longer one is no header the store wrote.
const int kLongestHeader = 64 * 1024;

// A folder that is the user's alone: made with no access for others, and taken
// only when it is a real folder of this user's (not a link another user put there).
// A folder of the user's own that nobody else may write into (or read).
bool ownedPrivately(const QString &path)
{
    // lstat looks at the link itself, so a link to a folder fails the S_ISDIR test. The mask 077
    // demands that group and others have no rights: mode 0700 passes, 0750 does not.
    struct stat info;
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::getuid() && (info.st_mode & 077) == 0;
}

bool privateFolder(const QString &path)
{
    ::mkdir(QFile::encodeName(path).constData(), 0700);
    // The result of mkdir is not needed: the folder may exist from an earlier run, and this check
    // decides in either case.
    return ownedPrivately(path);
}

// The copy's bytes from its file, or false with the reason.
bool readCopy(const QString &path, RecoveryStore::Copy &copy, QString &reason)
{
    const QFileInfo info(path);
    if (!info.isFile()) {
        reason = QCoreApplication::translate("RecoveryStore", "not a regular file");
        return false;
    }
    if (info.size() == 0) {
        reason = QCoreApplication::translate("RecoveryStore", "empty");
        return false;
    }
    // Size is judged before the file is opened, so an oversized one is never loaded into memory.
    if (info.size() > RecoveryStore::kLargestCopy) {
        reason = QCoreApplication::translate("RecoveryStore", "too large (%1 bytes)").arg(info.size());
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        reason = QCoreApplication::translate("RecoveryStore", "cannot be read: %1").arg(file.errorString());
        return false;
    }
    const QByteArray bytes = file.readAll();
    // A length other than the one seen above means the file changed or was read only in part.
    if (file.error() != QFileDevice::NoError || bytes.size() != info.size()) {
        reason = QCoreApplication::translate("RecoveryStore", "cannot be read: %1").arg(file.errorString());
        return false;
    }
    if (!RecoveryStore::parse(bytes, copy, &reason))
        return false;
    copy.copyPath = path;
    return true;
}
} // namespace

RecoveryStore::RecoveryStore(const QString &folder) : m_folder(folder.isEmpty() ? defaultFolder() : folder) {}

QString RecoveryStore::defaultFolder()
{
    QString data = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    if (data.isEmpty())
        data = QDir::homePath() + "/.local/share/lumora";
    return data + "/recovery";
}

// The user id in the name gives each user a separate folder where the temporary folder is shared.
QString RecoveryStore::temporaryFolder()
{
    return QDir::tempPath() + QStringLiteral("/lumora-recovery-%1").arg(::getuid());
}

// Works on bytes alone and checks the header before the text. copy is assigned only after the last
// check has passed, so a failure leaves the caller's value as it was.
bool RecoveryStore::parse(const QByteArray &bytes, Copy &copy, QString *reason)
{
    const auto fail = [reason](const QString &why) {
        if (reason)
            *reason = why;
        return false;
    };
    if (bytes.isEmpty())
        return fail(QCoreApplication::translate("RecoveryStore", "empty"));
    const int end = bytes.indexOf('\n');
    // Covers both a missing line break (-1) and an empty first line (0).
    if (end <= 0 || end > kLongestHeader)
        return fail(QCoreApplication::translate("RecoveryStore", "damaged: no header line"));
    // The reader that drops a repeated key's earlier value without leaking it.
    QJsonParseError error;
    const QJsonDocument document = parseJsonKeepingMarks(bytes.left(end), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return fail(QCoreApplication::translate("RecoveryStore", "damaged: the header cannot be read"));
    const QJsonObject header = document.object();
    if (header.value("kind").toString() != QLatin1String(kMark))
        return fail(QCoreApplication::translate("RecoveryStore", "damaged: no recovery copy's header"));
    const QString path = header.value("path").toString();
    if (path.isEmpty())
        return fail(QCoreApplication::translate("RecoveryStore", "damaged: the header names no file"));
    // With the line break at index 100 of 151 bytes, the text has 50. A header without "size" is
    // accepted, while a "size" that is no number reads as -1 and can never match.
    const qint64 size = bytes.size() - end - 1;
    // A copy cut short (written before its size was checked) never passes for the edits.
    if (header.contains("size") && header.value("size").toDouble(-1) != double(size))
        return fail(QCoreApplication::translate("RecoveryStore", "damaged: %1 of %2 bytes").arg(size).arg(header.value("size").toDouble(-1), 0, 'f', 0));
    // IgnoreHeader keeps a leading byte-order mark as part of the text instead of swallowing it.
    // The state also counts invalid sequences and bytes left over from a character cut off at the
    // end.
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    const QString text = QTextCodec::codecForName("UTF-8")->toUnicode(bytes.constData() + end + 1, int(size), &state);
    if (state.invalidChars > 0 || state.remainingChars > 0)
        return fail(QCoreApplication::translate("RecoveryStore", "damaged: not UTF-8 text"));
    copy = Copy();
    copy.filePath = path;
    copy.keptAt = QDateTime::fromString(header.value("keptAt").toString(), Qt::ISODateWithMs);
    // A time out of every calendar is an unknown one: a save then asks.
    const double fileTime = header.value("fileTime").toDouble(std::nan(""));
    // The bound also keeps the cast to qint64 within range. A missing "fileTime" arrives here as
    // NaN and leaves the time invalid.
    if (std::isfinite(fileTime) && std::fabs(fileTime) < 8.64e15)
        copy.fileTime = QDateTime::fromMSecsSinceEpoch(qint64(fileTime));
    copy.text = text;
    return true;
}

// Tries the plain stem, then "-1" to "-999", and takes the first free name. A failed write ends
// the attempt in this folder rather than moving to the next number, since keep then goes on to
// another place.
QString RecoveryStore::writeIn(const QString &folder, const QString &prefix, const QByteArray &bytes,
                               const QString &stem, QString *error) const
{
    for (int n = 0; n < 1000; ++n) {
        const QString path = folder + QLatin1Char('/') + prefix + stem +
                             (n ? QStringLiteral("-%1").arg(n) : QString()) + kSuffix;
        QFileInfo info(path);
        // exists() follows links and is false for a dangling one, so links are tested separately;
        // otherwise the write could go through to the link's target.
        if (info.exists() || info.isSymLink())
            continue;
        const QString failed = saveFileContent(path, bytes);
        if (!failed.isEmpty()) {
            *error = failed;
            return QString();
        }
        // Whole, or not a copy at all.
        info.refresh();
        // QFileInfo caches what it saw before the write, so without the refresh this would compare
        // a stale size.
        if (info.size() != bytes.size()) {
            QFile::remove(path);
            *error = QCoreApplication::translate("RecoveryStore", "%1 holds %2 of %3 bytes").arg(path).arg(info.size()).arg(bytes.size());
            return QString();
        }
        return path;
    }
    *error = QCoreApplication::translate("RecoveryStore", "no free name in %1").arg(folder);
    return QString();
}

// Returns the path of the first copy written whole. passedOver is filled on success too, so a
// caller can tell that a preferred place failed; error is set only when no copy was made.
QString RecoveryStore::keep(const QString &filePath, const QString &text, const QDateTime &fileTime,
                            QString *error, QStringList *passedOver) const
{
    const QByteArray body = text.toUtf8();
    // Leaves 64 KiB for the header, so that the finished file stays within the limit readCopy
    // enforces.
    if (body.size() > kLargestCopy - kLongestHeader) {
        if (error)
            *error = QCoreApplication::translate("RecoveryStore", "the text is too large for a copy (%1 bytes)").arg(body.size());
        return QString();
    }
    const QDateTime now = QDateTime::currentDateTime();
    QJsonObject header;
    header.insert("kind", QString::fromLatin1(kMark));
    header.insert("path", filePath);
    header.insert("keptAt", now.toString(Qt::ISODateWithMs));
    // When the time is unknown the key is left out, and parse then returns an invalid time.
    if (fileTime.isValid())
        header.insert("fileTime", fileTime.toMSecsSinceEpoch());
    header.insert("size", double(body.size()));
    // Compact output is a single line and JSON escapes line breaks inside strings, so even a path
    // containing one cannot end the header early. parse relies on this when it cuts at the first
    // line break.
    const QByteArray bytes = QJsonDocument(header).toJson(QJsonDocument::Compact) + '\n' + body;

    // A name of its own: the file's name for the reader, the time and a count against clashes.
    QString name = QFileInfo(filePath).fileName();
    // Anything but letters, digits, underscore, dot and hyphen becomes "_": "my file.txt" turns
    // into "my_file.txt". The true path is kept in the header, so nothing is lost.
    name.replace(QRegExp(QStringLiteral("[^\\w.-]")), QStringLiteral("_"));
    name = name.left(80);
    // The time comes first, so listing by name also lists by age; the process id separates two
    // instances that save in the same millisecond.
    const QString stem = QStringLiteral("%1-%2-%3")
                             .arg(now.toString("yyyyMMdd-HHmmss-zzz"))
                             .arg(QCoreApplication::applicationPid())
                             .arg(name);

    const QString beside = QFileInfo(filePath).absolutePath();
    const QString temporary = temporaryFolder();
    struct Place {
        QString folder;
        QString prefix;
    };
    // The order is the order of preference. Only the copy beside the file gets the hidden prefix,
    // by which copies and isOwnPlace recognise it outside the store's own folders.
    const QList<Place> places{{m_folder, QString()},
                              {beside, QString::fromLatin1(kBesidePrefix)},
                              {temporary, QString()}};
    QStringList reasons;
    for (const Place &place : places) {
        QString why;
        QString copy;
        // Each place has its own condition: the file's folder must already exist and is never
        // created, the data folder is created when needed, and the temporary one must belong to
        // the user alone.
        if (place.folder == beside && (filePath.isEmpty() || !QFileInfo(beside).isDir()))
            why = QCoreApplication::translate("RecoveryStore", "the folder %1 is not there").arg(beside);
        else if (place.folder == m_folder && !QDir().mkpath(m_folder))
            why = QCoreApplication::translate("RecoveryStore", "the folder %1 cannot be made").arg(m_folder);
        else if (place.folder == temporary && !privateFolder(temporary))
            why = QCoreApplication::translate("RecoveryStore", "the folder %1 cannot be made the user's own").arg(temporary);
        else
            copy = writeIn(place.folder, place.prefix, bytes, stem, &why);
        if (copy.isEmpty()) {
            reasons << QStringLiteral("%1: %2").arg(place.folder, why);
            continue;
        }
        if (passedOver)
            *passedOver = reasons;
        // Beside its file, the copy is found through a note where the next start looks.
        if (place.folder == beside) {
            // The note holds the copy's path in the file system's own encoding and is put in both
            // folders where possible, so one of them is enough. A note that cannot be written does
            // not undo the copy, which can still be found through nearFiles.
            for (const QString &folder : {m_folder, temporary}) {
                if (folder == temporary ? privateFolder(folder) : QDir().mkpath(folder))
                    saveFileContent(folder + QLatin1Char('/') + stem + kPointerSuffix, QFile::encodeName(copy));
            }
        }
        return copy;
    }
    if (passedOver)
        *passedOver = reasons;
    if (error)
        *error = reasons.join(QStringLiteral("; "));
    return QString();
}

QList<RecoveryStore::Copy> RecoveryStore::copies(QList<Unreadable> *unreadable, const QStringList &nearFiles) const
{
    QStringList candidates;
    QSet<QString> seen;
    // The absolute path is the key, so a copy reached by two notes and by nearFiles is listed
    // once.
    const auto add = [&](const QString &path) {
        const QString key = QFileInfo(path).absoluteFilePath();
        if (!seen.contains(key)) {
            seen.insert(key);
            candidates << key;
        }
    };
    QStringList folders{m_folder};
    // A temporary folder another user could have made first holds nothing of ours.
    const QString temporary = temporaryFolder();
    if (!samePath(temporary, m_folder) && ownedPrivately(temporary))
        folders << temporary;
    for (const QString &folder : qAsConst(folders)) {
        const QDir dir(folder);
        for (const QString &name :
             dir.entryList({QStringLiteral("*") + kSuffix}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name))
            add(dir.filePath(name));
        for (const QString &name :
             dir.entryList({QStringLiteral("*") + kPointerSuffix}, QDir::Files | QDir::Hidden, QDir::Name)) {
            QFile pointer(dir.filePath(name));
            if (!pointer.open(QIODevice::ReadOnly))
                continue;
            const QString copy = QFile::decodeName(pointer.read(8192));
            pointer.close();
            const QFileInfo info(copy);
            // A note is followed only to a name that has the store's prefix and suffix. A dangling
            // link counts as present, so it is reported as unreadable instead of losing its note.
            if (info.fileName().startsWith(QLatin1String(kBesidePrefix)) && info.fileName().endsWith(kSuffix) &&
                (info.exists() || info.isSymLink()))
                add(copy);
            else
                pointer.remove(); // its copy was dropped
        }
    }
    // Finds copies beside the given files even where no note points to them.
    for (const QString &file : nearFiles) {
        const QDir dir(QFileInfo(file).absolutePath());
        for (const QString &name : dir.entryList({QLatin1String(kBesidePrefix) + QStringLiteral("*") + kSuffix},
                                                 QDir::Files | QDir::Hidden | QDir::System, QDir::Name))
            add(dir.filePath(name));
    }

    QList<Copy> found;
    for (const QString &path : qAsConst(candidates)) {
        Copy copy;
        QString reason;
        const bool read = readCopy(path, copy, reason);
        // A copy beside a file holds that folder's edits only: one come with a project
        // from elsewhere may not claim a file of another.
        const QString folder = QFileInfo(path).absolutePath();
        // Copies in the data and temporary folders may name a file anywhere. One found in "/p/a"
        // is accepted only if its header names a file directly in "/p/a".
        if (read && !samePath(folder, QFileInfo(m_folder).absoluteFilePath()) && !samePath(folder, temporary) &&
            !samePath(QFileInfo(copy.filePath).absolutePath(), folder)) {
            if (unreadable)
                unreadable->append({path, QCoreApplication::translate("RecoveryStore", "it names a file of another folder (%1)")
                                              .arg(copy.filePath)});
        } else if (read)
            found.append(copy);
        else if (unreadable)
            unreadable->append({path, reason});
    }
    // Copies with equal times stay in the order in which they were found.
    std::stable_sort(found.begin(), found.end(),
                     [](const Copy &a, const Copy &b) { return a.keptAt < b.keptAt; });
    return found;
}

// Accepts a copy by its folder or, elsewhere, by its name's prefix and suffix. drop depends on
// this to refuse paths that are not the store's; the file's content is not consulted.
bool RecoveryStore::isOwnPlace(const QString &copyPath) const
{
    const QFileInfo info(copyPath);
    const QString folder = info.absolutePath();
    if (samePath(folder, QFileInfo(m_folder).absoluteFilePath()) || samePath(folder, temporaryFolder()))
        return true;
    return info.fileName().startsWith(QLatin1String(kBesidePrefix)) && info.fileName().endsWith(kSuffix);
}

bool RecoveryStore::drop(const QString &copyPath) const
{
    if (copyPath.isEmpty() || !isOwnPlace(copyPath))
        return false;
    // A copy that is already gone counts as dropped, so repeating the call does no harm. Its note
    // stays until copies finds that it leads nowhere.
    return QFile::remove(copyPath) || !QFileInfo(copyPath).exists();
}
