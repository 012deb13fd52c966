#pragma once
// Zipping a project folder and writing the package file (header + zip).
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class CancelGate;

// A file read whole, with the date and permission bits it had then.
struct FileContent {
    QByteArray bytes;
    // Seconds since the epoch and the mode bits, when stamped.
    qint64 modified = 0;
    quint32 mode = 0;
    bool stamped = false;
};

struct ZipOptions {
    // Names left out at the top level of the folder.
    QStringList skipTopLevel;
    // An absolute path never zipped (the package being written may lie inside).
    QString skipPath;
    // Editable text files go in as UTF-8, converted through copies in workFolder.
    bool convertTextToUtf8 = false;
    QString workFolder;
    // When set, a linked file that leads out of this folder is skipped with a log line.
    QString linkRoot;
    // Entry name and file, stored without compression ahead of the folder's entries.
    QList<QPair<QString, QString>> extraStored;
    // Contents already read (by the checks), by absolute path: packed as they were
    // checked instead of read again.
    const QHash<QString, FileContent> *readAlready = nullptr;
    // Scripts and UI files (".lua", ".json") go in as the checks read them: without a
    // leading UTF-8 byte-order mark, which the decoder drops and Lua refuses.
    bool dropCheckedBom = false;
    // When set and given up, zipping stops at the next file and fails, and the
    // package is not put in place.
    CancelGate *cancel = nullptr;
    // When set, receives a line for each text file packed as it is because it
    // could not be converted.
    QStringList *notes = nullptr;
};

// The packing's failure, followed by what failed when given.
QString compressFailed(const QString &what = QString());

// The CPUs this process may run on (its affinity, not the machine's), at least one.
int usableCpuCount();

// Reads a regular file (a link is followed) of at most limit bytes whole into content.
// False for anything else, a larger file or a failed read; a FIFO is never waited on.
bool readRegularFile(const QString &path, qint64 limit, FileContent &content);

// Zips the visible content of folder (relative paths, folders as "name/" entries,
// linked folders left out) into zipPath, and into content when given. Returns an
// error text, empty on success.
QString zipFolder(const QString &zipPath, const QString &folder, const ZipOptions &options,
                  QByteArray *content = nullptr);

// Zips folder like zipFolder and writes the package: the 8-byte header followed by
// the zip. The reason (naming the file where one is to blame) when the zip cannot
// be made; the old package stays as it was unless the new one is complete.
QString writePackage(const QString &packagePath, const QString &folder, const ZipOptions &options);

// The package header: "rvn", 0, "000", 0.
QByteArray packageHeader();
