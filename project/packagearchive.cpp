#include "project/packagearchive.h"

#include "base/cancelgate.h"
#include "base/commonfunctions.h"
#include "base/platform/platformpaths.h"
#include "base/savefile.h"
#include "project/directoryfunctions.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRunnable>
#include <QThread>
#include <QThreadPool>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>
#include <zlib.h>

#include <qplatformdefs.h>

#include <cerrno>
#include <ctime>

#include <deque>
#include <future>
#include <memory>

#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

const qint64 chunkSize = 256 * 1024;
const int deflateWindowBits = 13;
const int deflateMemLevel = 7;
// Files up to this size are read whole and deflated on a worker thread while the
// archive is written in order; larger ones are streamed as before.
const qint64 wholeFileLimit = 1024 * 1024;

// Streams in to out through one buffer (allocating per file costs more than the copy).
bool copyStream(QIODevice &in, QIODevice &out, const CancelGate *cancel)
{
    static thread_local QByteArray buffer(int(chunkSize), Qt::Uninitialized);
    while (true) {
        if (cancel && cancel->isCancelled())
            return false;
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
// With content the file's bytes are already known and not read again.
bool writeEntry(QuaZip &zip, const QString &name, const QString &file, const QString &dateSource, bool store,
                const QByteArray *content = nullptr, const CancelGate *cancel = nullptr)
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
    if (content) {
        ok = out.write(*content) == content->size();
    } else if (!file.isEmpty()) {
        QFile in(file);
        ok = in.open(QIODevice::ReadOnly) && copyStream(in, out, cancel);
    }
    out.close();
    return ok && out.getZipError() == ZIP_OK;
}

// One deflated file: the same bytes the archive's own deflate would write.
struct Deflated {
    QByteArray data;
    quint32 crc = 0;
    // zlib's guess, text or binary: the archive records it in each entry's attributes.
    int dataType = Z_BINARY;
    bool ok = false;
};

// A deflate state per worker thread, reset between files instead of built anew.
class DeflateState
{
public:
    DeflateState()
    {
        m_ready = deflateInit2(&m_stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -deflateWindowBits,
                               deflateMemLevel, Z_DEFAULT_STRATEGY) == Z_OK;
    }
    ~DeflateState()
    {
        if (m_ready)
            deflateEnd(&m_stream);
    }
    DeflateState(const DeflateState &) = delete;
    DeflateState &operator=(const DeflateState &) = delete;

    Deflated deflateWhole(const QByteArray &input)
    {
        Deflated out;
        out.crc = quint32(crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef *>(input.constData()),
                                uInt(input.size())));
        if (!m_ready || deflateReset(&m_stream) != Z_OK)
            return out;
        out.data.resize(int(deflateBound(&m_stream, uLong(input.size()))));
        m_stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(input.constData()));
        m_stream.avail_in = uInt(input.size());
        m_stream.next_out = reinterpret_cast<Bytef *>(out.data.data());
        m_stream.avail_out = uInt(out.data.size());
        out.ok = deflate(&m_stream, Z_FINISH) == Z_STREAM_END;
        out.dataType = m_stream.data_type;
        out.data.resize(int(m_stream.total_out));
        return out;
    }

private:
    z_stream m_stream{};
    bool m_ready = false;
};

DeflateState &threadDeflateState()
{
    thread_local DeflateState state;
    return state;
}

QThreadPool &deflatePool()
{
    static QThreadPool pool;
    return pool;
}

std::future<Deflated> deflateLater(const QByteArray &input)
{
    auto promise = std::make_shared<std::promise<Deflated>>();
    std::future<Deflated> result = promise->get_future();
    deflatePool().start(QRunnable::create(
        [promise, input] { promise->set_value(threadDeflateState().deflateWhole(input)); }));
    return result;
}

// An entry made by the constructor that takes only a name reads the clock in local
// time, which re-reads the time zone file every time; every field it sets is
// replaced anyway.
QuaZipNewInfo namedInfo(const QString &name)
{
    static const QuaZipNewInfo blank{QString()};
    QuaZipNewInfo info = blank;
    info.name = name;
    return info;
}

// The permission bits the archive records (owner, group, others).
QFile::Permissions recordedPermissions(mode_t mode)
{
    const std::pair<mode_t, QFile::Permission> bits[] = {
        {S_IRUSR, QFile::ReadOwner}, {S_IWUSR, QFile::WriteOwner}, {S_IXUSR, QFile::ExeOwner},
        {S_IRGRP, QFile::ReadGroup}, {S_IWGRP, QFile::WriteGroup}, {S_IXGRP, QFile::ExeGroup},
        {S_IROTH, QFile::ReadOther}, {S_IWOTH, QFile::WriteOther}, {S_IXOTH, QFile::ExeOther}};
    QFile::Permissions result;
    for (const auto &bit : bits) {
        if (mode & bit.first)
            result |= bit.second;
    }
    return result;
}

// The entry's date and permissions as QuaZipNewInfo(name, file) takes them, from the
// stat made when the file was read, or else one stat. The archive keeps only the date
// and time fields, so the local wall-clock time is built from them without a time
// zone: each local-time value the toolkit makes re-reads the zone file and converts twice.
QuaZipNewInfo entryInfo(const QString &name, const QFileInfo &source, const FileContent &stamp)
{
    QuaZipNewInfo info = namedInfo(name);
    time_t modified = time_t(stamp.modified);
    mode_t mode = mode_t(stamp.mode);
    if (!stamp.stamped) {
        QT_STATBUF status;
        if (QT_STAT(QFile::encodeName(source.absoluteFilePath()).constData(), &status) != 0)
            return QuaZipNewInfo(name, source.absoluteFilePath());
        modified = status.st_mtime;
        mode = status.st_mode;
    }
    tm local{};
    if (!localtime_r(&modified, &local))
        return QuaZipNewInfo(name, source.absoluteFilePath());
    info.dateTime = QDateTime(QDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday),
                              QTime(local.tm_hour, local.tm_min, local.tm_sec), Qt::UTC);
    info.setPermissions(recordedPermissions(mode));
    return info;
}

// Entries wait here until they are written, in the order of the listing.
class EntryQueue
{
public:
    // On one CPU a worker thread only adds two thread switches per file: the files
    // are deflated in turn on the calling thread and written at once.
    explicit EntryQueue(QuaZip &zip) : m_zip(zip), m_threads(usableCpuCount())
    {
        if (m_threads > 1)
            deflatePool().setMaxThreadCount(m_threads);
    }

    // False when an entry written to make room failed.
    bool addDeflated(const QString &name, const QFileInfo &source, const FileContent &content)
    {
        FileContent stamp = content;
        stamp.bytes.clear();
        const QByteArray &bytes = content.bytes;
        if (m_threads > 1) {
            m_entries.push_back({name, source, stamp, bytes.size(), deflateLater(bytes), {}, false});
        } else {
            m_entries.push_back({name, source, stamp, bytes.size(), std::future<Deflated>(),
                                 threadDeflateState().deflateWhole(bytes), false});
        }
        return m_entries.size() <= queueLength() || writeFirst();
    }

    bool addFolder(const QString &name, const QFileInfo &source)
    {
        m_entries.push_back({name, source, FileContent(), 0, std::future<Deflated>(), {}, true});
        return m_entries.size() <= queueLength() || writeFirst();
    }

    bool drain()
    {
        bool ok = true;
        while (!m_entries.empty())
            ok = writeFirst() && ok;
        return ok;
    }

    ~EntryQueue()
    {
        for (Entry &entry : m_entries)
            if (entry.result.valid())
                entry.result.wait();
    }

private:
    struct Entry {
        QString name;
        QFileInfo source;
        FileContent stamp;
        qint64 size;
        std::future<Deflated> result;
        Deflated done;
        bool folder;
    };

    std::size_t queueLength() const { return m_threads > 1 ? std::size_t(m_threads * 4) : 0; }

    bool writeFirst()
    {
        Entry entry = std::move(m_entries.front());
        m_entries.pop_front();
        QuaZipFile out(&m_zip);
        QuaZipNewInfo info = entryInfo(entry.name, entry.source, entry.stamp);
        if (entry.folder) {
            if (!out.open(QIODevice::WriteOnly, info, nullptr, 0, Z_DEFLATED, Z_DEFAULT_COMPRESSION, false,
                          -deflateWindowBits, deflateMemLevel))
                return false;
            out.close();
            return out.getZipError() == ZIP_OK;
        }
        const Deflated deflated = entry.result.valid() ? entry.result.get() : std::move(entry.done);
        info.uncompressedSize = ulong(entry.size);
        info.internalAttr = quint16(deflated.dataType);
        if (!deflated.ok || !out.open(QIODevice::WriteOnly, info, nullptr, deflated.crc, Z_DEFLATED,
                                      Z_DEFAULT_COMPRESSION, true, -deflateWindowBits, deflateMemLevel))
            return false;
        const bool ok = out.write(deflated.data) == deflated.data.size();
        out.close();
        return ok && out.getZipError() == ZIP_OK;
    }

    QuaZip &m_zip;
    const int m_threads;
    std::deque<Entry> m_entries;
};

// Reads a file whole when it is small enough to be deflated aside.
bool readWhole(const QString &path, const QFileInfo &info, FileContent &content)
{
    return !info.isSymLink() && readRegularFile(path, wholeFileLimit, content);
}

// Text that goes in as it is: no charset to detect and nothing to convert.
bool isPlainUtf8(const QByteArray &bytes)
{
    return !bytes.contains('\0') && isValidUtf8(bytes);
}

const char utf8Bom[] = "\xEF\xBB\xBF";

// The files the export checks: scripts and UI descriptions.
bool isCheckedFile(const QString &name)
{
    return name.endsWith(QLatin1String(".lua"), Qt::CaseInsensitive) ||
           name.endsWith(QLatin1String(".json"), Qt::CaseInsensitive);
}

bool startsWithBom(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(3) == utf8Bom;
}

// What the caller has read of path already, or null.
const FileContent *alreadyRead(const ZipOptions &options, const QString &path)
{
    if (!options.readAlready)
        return nullptr;
    const auto known = options.readAlready->constFind(path);
    return known != options.readAlready->constEnd() ? &*known : nullptr;
}

// A file on its way into the package: where its content is read from (the file or
// its converted copy) and, when whole, the content itself.
struct PackedFile {
    QString source;
    QFileInfo sourceInfo;
    FileContent content;
    bool whole = false;
};

// A text file in another set than UTF-8 goes in converted: a copy in the work folder is
// converted and read instead. False when that copy could not be made.
bool convertForPackage(const ZipOptions &options, const QString &path, PackedFile &file)
{
    const CharsetDetection detected = file.whole ? detectReading(file.content.bytes) : detectTextCodec(path);
    if (detected.isUtf8())
        return true;
    const QString converted = QDir(options.workFolder).filePath(QStringLiteral("converted.tmp"));
    QFile::remove(converted);
    if (!QFile::copy(path, converted))
        return false;
    // A set that is only a guess is not named: the conversion then leaves the
    // file as it is and says why, as an import does.
    QString error = convertFileToUtf8(converted, detected.inDoubt ? QString() : detected.charset);
    if (error.isEmpty()) {
        file.source = converted;
        file.sourceInfo = QFileInfo(converted);
        // Dated like the file in the project.
        FileContent read;
        file.whole = readWhole(file.source, file.sourceInfo, read);
        file.content.bytes = read.bytes;
    } else {
        // A text the conversion cannot read goes in as it is, as an import
        // leaves it; the notes name the user's file, not the copy.
        error.replace(converted, path);
        qDebug().noquote() << error;
        if (options.notes)
            options.notes->append(error);
    }
    return true;
}

// One file of the folder into the package under prefix. Returns an error text, empty on success.
QString addFile(QuaZip &zip, EntryQueue &queue, const QFileInfo &entry, const QString &prefix,
                const ZipOptions &options)
{
    const QString name = entry.fileName();
    const QString path = entry.absoluteFilePath();
    PackedFile file{path, entry, FileContent(), false};
    // Read once: the content decides whether it needs converting and is deflated as read.
    const FileContent *known = entry.isSymLink() ? nullptr : alreadyRead(options, path);
    file.whole = known != nullptr;
    if (known)
        file.content = *known;
    else
        file.whole = readWhole(file.source, file.sourceInfo, file.content);
    if (options.convertTextToUtf8 && isEditableFile(name) &&
        !(file.whole && isPlainUtf8(file.content.bytes)) && !convertForPackage(options, path, file)) {
        queue.drain();
        return compressFailed(path);
    }
    if (options.dropCheckedBom && isCheckedFile(name) && (file.whole || startsWithBom(file.source))) {
        // Read whole however large: the check has read it whole too.
        if (!file.whole)
            file.whole = readRegularFile(file.source, maxTextFileBytes, file.content);
        if (file.whole && file.content.bytes.startsWith(utf8Bom))
            file.content.bytes.remove(0, int(sizeof utf8Bom) - 1);
    }
    if (file.whole) {
        // Dated like the file in the project, as the streamed entries are.
        if (!queue.addDeflated(prefix + name, entry, file.content))
            return compressFailed();
    } else if (!queue.drain() ||
               !writeEntry(zip, prefix + name, file.source, path, false, nullptr, options.cancel)) {
        return compressFailed(path);
    }
    return QString();
}

QString addFolder(QuaZip &zip, EntryQueue &queue, const QString &folder, const QString &prefix,
                  const ZipOptions &options, int &count)
{
    const QFileInfoList entries = QDir(folder).entryInfoList();
    for (const QFileInfo &entry : entries) {
        if (options.cancel && options.cancel->isCancelled())
            return compressFailed();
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
            if (!queue.addFolder(dirName, entry))
                return compressFailed();
            ++count;
            const QString error = addFolder(zip, queue, path, dirName, options, count);
            if (!error.isEmpty())
                return error;
        } else if (entry.isFile()) {
            if (!options.linkRoot.isEmpty() && entry.isSymLink() && linkLeadsOutOf(entry, options.linkRoot)) {
                qDebug().noquote() << QCoreApplication::translate("ManageProject",
                                                                  "skipped the link(%1): it leads out of %2")
                                          .arg(path, options.linkRoot);
                continue;
            }
            const QString error = addFile(zip, queue, entry, prefix, options);
            if (!error.isEmpty())
                return error;
            ++count;
        }
    }
    return QString();
}

// Reads the finished archive's directory back: a write cut short shows here.
bool holdsEntries(QuaZip &zip, int count)
{
    if (!zip.open(QuaZip::mdUnzip))
        return false;
    const bool ok = zip.getEntriesCount() == count;
    zip.close();
    return ok;
}

// Writes the stored extras and then the folder's content into zip, which is not open yet.
QString zipInto(QuaZip &zip, const QString &folder, const ZipOptions &options, int &count)
{
    zip.setUtf8Enabled(true);
    if (!zip.open(QuaZip::mdCreate))
        return compressFailed();
    QString error;
    for (const auto &extra : options.extraStored) {
        const FileContent *known = alreadyRead(options, extra.second);
        if (!writeEntry(zip, extra.first, extra.second, extra.second, true,
                        known ? &known->bytes : nullptr)) {
            error = compressFailed();
            break;
        }
        ++count;
    }
    if (error.isEmpty()) {
        EntryQueue queue(zip);
        error = addFolder(zip, queue, QFileInfo(folder).absoluteFilePath(), QString(), options, count);
        if (!queue.drain() && error.isEmpty())
            error = compressFailed();
    }
    zip.close();
    if (error.isEmpty() && zip.getZipError() != ZIP_OK)
        error = compressFailed();
    return error;
}

} // namespace

QString compressFailed(const QString &what)
{
    const QString text = QCoreApplication::translate("ManageProject", "compress failed");
    return what.isEmpty() ? text : text + QStringLiteral(": ") + what;
}

QString zipFolder(const QString &zipPath, const QString &folder, const ZipOptions &options,
                  QByteArray *content)
{
    if (!QFileInfo(folder).isDir())
        return compressFailed(folder);
    QFile::remove(zipPath);
    // Built in memory and written once: on a file the archive flushes and seeks back
    // for every entry's header.
    QByteArray zipped;
    QString error;
    {
        QBuffer device(&zipped);
        QuaZip zip(&device);
        int count = 0;
        error = zipInto(zip, folder, options, count);
        QBuffer readBack(&zipped);
        QuaZip written(&readBack);
        if (error.isEmpty() && !holdsEntries(written, count))
            error = compressFailed();
    }
    if (error.isEmpty()) {
        QFile out(zipPath);
        if (!out.open(QIODevice::WriteOnly) || out.write(zipped) != zipped.size() || !out.flush())
            error = compressFailed();
        out.close();
        if (error.isEmpty() && out.error() != QFileDevice::NoError)
            error = compressFailed();
    }
    if (!error.isEmpty())
        QFile::remove(zipPath);
    else if (content)
        *content = std::move(zipped);
    return error;
}

int usableCpuCount()
{
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0)
        return qMax(1, QThread::idealThreadCount());
    return qMax(1, CPU_COUNT(&allowed));
}

bool readRegularFile(const QString &path, qint64 limit, FileContent &content)
{
    // Not blocking: a FIFO opens at once and is turned away by its type.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    QT_STATBUF status;
    bool ok = QT_FSTAT(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size <= limit;
    if (ok) {
        // Sized by the file, one byte more to see its end (or that it has grown since).
        QByteArray read(int(status.st_size) + 1, Qt::Uninitialized);
        qint64 size = 0;
        while (ok) {
            if (size == read.size()) {
                if (size > limit) {
                    ok = false;
                    break;
                }
                read.resize(int(qMin(limit + 1, size * 2)));
            }
            const ssize_t got = ::read(fd, read.data() + size, size_t(read.size() - size));
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0) {
                ok = got == 0;
                break;
            }
            size += got;
        }
        if (ok) {
            read.resize(int(size));
            content.bytes = std::move(read);
            content.modified = qint64(status.st_mtime);
            content.mode = quint32(status.st_mode);
            content.stamped = true;
        }
    }
    ::close(fd);
    return ok;
}

QByteArray packageHeader()
{
    return QByteArray("rvn\0"
                      "000\0",
                      8);
}

QString writePackage(const QString &packagePath, const QString &folder, const ZipOptions &options)
{
    if (!QFileInfo(folder).isDir())
        return compressFailed(folder);
    // The zip is built in memory and written once, behind the header.
    QByteArray zipped;
    {
        QBuffer device(&zipped);
        QuaZip zip(&device);
        int count = 0;
        const QString error = zipInto(zip, folder, options, count);
        if (!error.isEmpty())
            return error;
        QBuffer readBack(&zipped);
        QuaZip written(&readBack);
        if (!holdsEntries(written, count))
            return compressFailed();
    }
    if (options.cancel && options.cancel->isCancelled())
        return compressFailed();
    const QByteArray header = packageHeader();
    // Written aside and put in place in one step, which a build given up never takes.
    SaveFile file(packagePath);
    if (!file.open(QIODevice::WriteOnly))
        return saveFailedText(packagePath, file.failureReason());
    if (file.write(header) != header.size() || file.write(zipped) != zipped.size() || !file.flush() ||
        file.error() != QFileDevice::NoError) {
        const QString reason = file.failureReason();
        file.cancelWriting();
        return saveFailedText(packagePath, reason);
    }
    // The sync takes long for a large package: done before the step a cancel waits for,
    // whose own sync then has nothing left to write. Its failure is the commit's to tell
    // (a file system without sync commits all the same).
    (void)::fdatasync(file.handle());
    const auto commit = [&file] { return file.commit(); };
    if (options.cancel && !options.cancel->runUnlessCancelled(commit)) {
        if (!options.cancel->isCancelled())
            return saveFailedText(packagePath, file.failureReason());
        file.cancelWriting();
        return compressFailed();
    }
    if (!options.cancel && !commit())
        return saveFailedText(packagePath, file.failureReason());
    return QString();
}
