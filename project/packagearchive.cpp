#include "project/packagearchive.h"

#include "app/commonfunctions.h"
#include "app/platform/platformpaths.h"
#include "app/savefile.h"
#include "project/directoryfunctions.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

namespace
{

const qint64 chunkSize = 256 * 1024;
const int deflateWindowBits = 13;
const int deflateMemLevel = 7;

QString compressFailed()
{
    return QStringLiteral("compress failed");
}

bool needsNoConversion(const QString &charset)
{
    const QString name = charset.simplified();
    return name.compare(QLatin1String("utf-8"), Qt::CaseInsensitive) == 0 ||
           name.compare(QLatin1String("ASCII"), Qt::CaseInsensitive) == 0;
}

// Streams in to out through one buffer (allocating per file costs more than the copy).
bool copyStream(QIODevice &in, QIODevice &out)
{
    static thread_local QByteArray buffer(int(chunkSize), Qt::Uninitialized);
    while (true) {
        const qint64 got = in.read(buffer.data(), chunkSize);
        if (got < 0)
            return false;
        if (got == 0)
            return in.atEnd();
        if (out.write(buffer.constData(), got) != got)
            return false;
    }
}

// One entry: the content of file (or a folder entry when file is empty), dated like dateSource.
bool writeEntry(QuaZip &zip, const QString &name, const QString &file, const QString &dateSource, bool store)
{
    QuaZipFile out(&zip);
    const QuaZipNewInfo info(name, dateSource);
    // An 8 KiB window keeps each entry's deflate state small enough that the allocator
    // does not hand it back to the system after every file, which cost more than the
    // compression itself on projects of many small files.
    if (!out.open(QIODevice::WriteOnly, info, nullptr, 0, store ? 0 : Z_DEFLATED,
                  store ? 0 : Z_DEFAULT_COMPRESSION, false, -deflateWindowBits, deflateMemLevel))
        return false;
    bool ok = true;
    if (!file.isEmpty()) {
        QFile in(file);
        ok = in.open(QIODevice::ReadOnly) && copyStream(in, out);
    }
    out.close();
    return ok && out.getZipError() == ZIP_OK;
}

QString addFolder(QuaZip &zip, const QString &folder, const QString &prefix, const ZipOptions &options,
                  int &count)
{
    const QFileInfoList entries = QDir(folder).entryInfoList();
    for (const QFileInfo &entry : entries) {
        const QString name = entry.fileName();
        if (name == QLatin1String(".") || name == QLatin1String(".."))
            continue;
        if (prefix.isEmpty() && options.skipTopLevel.contains(name))
            continue;
        const QString path = entry.absoluteFilePath();
        if (!options.skipPath.isEmpty() && samePath(path, options.skipPath))
            continue;
        if (entry.isDir()) {
            if (entry.isSymLink())
                continue;
            const QString dirName = prefix + name + QLatin1Char('/');
            if (!writeEntry(zip, dirName, QString(), path, false))
                return compressFailed();
            ++count;
            const QString error = addFolder(zip, path, dirName, options, count);
            if (!error.isEmpty())
                return error;
        } else if (entry.isFile()) {
            if (!options.linkRoot.isEmpty() && entry.isSymLink() && linkLeadsOutOf(entry, options.linkRoot)) {
                qDebug().noquote() << QCoreApplication::translate("ManageProject",
                                                                  "skipped the link(%1): it leads out of %2")
                                          .arg(path, options.linkRoot);
                continue;
            }
            QString source = path;
            if (options.convertTextToUtf8 && isEditableFile(name)) {
                const QString charset = detectTextCodec(path);
                if (!needsNoConversion(charset)) {
                    source = QDir(options.workFolder).filePath(QStringLiteral("converted.tmp"));
                    QFile::remove(source);
                    if (!QFile::copy(path, source))
                        return compressFailed();
                    const QString error = convertFileToUtf8(source, charset);
                    if (!error.isEmpty())
                        return error;
                }
            }
            if (!writeEntry(zip, prefix + name, source, path, false))
                return compressFailed();
            ++count;
        }
    }
    return QString();
}

// Reads the finished archive's directory back: a write cut short shows here.
bool holdsEntries(const QString &zipPath, int count)
{
    QuaZip zip(zipPath);
    if (!zip.open(QuaZip::mdUnzip))
        return false;
    const bool ok = zip.getEntriesCount() == count;
    zip.close();
    return ok;
}

} // namespace

QString zipFolder(const QString &zipPath, const QString &folder, const ZipOptions &options)
{
    if (!QFileInfo(folder).isDir())
        return compressFailed();
    QFile::remove(zipPath);
    QuaZip zip(zipPath);
    zip.setUtf8Enabled(true);
    if (!zip.open(QuaZip::mdCreate))
        return compressFailed();
    QString error;
    int count = 0;
    for (const auto &extra : options.extraStored) {
        if (!writeEntry(zip, extra.first, extra.second, extra.second, true)) {
            error = compressFailed();
            break;
        }
        ++count;
    }
    if (error.isEmpty())
        error = addFolder(zip, QFileInfo(folder).absoluteFilePath(), QString(), options, count);
    zip.close();
    if (error.isEmpty() && (zip.getZipError() != ZIP_OK || !holdsEntries(zipPath, count)))
        error = compressFailed();
    if (!error.isEmpty())
        QFile::remove(zipPath);
    return error;
}

QByteArray packageHeader()
{
    return QByteArray("rvn\0"
                      "000\0",
                      8);
}

QString writePackageFile(const QString &packagePath, const QString &zipPath)
{
    QFile in(zipPath);
    if (!in.open(QIODevice::ReadOnly))
        return compressFailed();
    const QByteArray header = packageHeader();
    return saveFileWith(packagePath, [&](QIODevice &out) {
        return out.write(header) == header.size() && copyStream(in, out);
    });
}
