#pragma once
// Every write of user data: into a temporary file beside the target, checked to
// the last byte, then put in place in one step. On any failure the old file stays
// whole and the error text names the file.
#include <QFile>
#include <QString>

#include <functional>

class QIODevice;
class QSettings;

// A file written aside and put in place by commit() in one step, as QSaveFile
// does, but written under a short name of its own beside the target: a
// temporary name made longer than the target's would not fit a target name
// near the file system's limit. Links are followed to the file they name (links
// in a loop are refused); an existing file's permissions, ACLs and user
// attributes are kept. A file with other hard links, whose owner or group a new
// file would not get, or whose attributes cannot be carried over, is written
// through instead, its old content copied aside until the new one is whole. Not
// committed, the target stays as it was and the temporary file goes.
class SaveFile : public QFile
{
public:
    explicit SaveFile(const QString &path);
    ~SaveFile() override;

    bool open(OpenMode mode) override;
    // Writes what is buffered, syncs it to the disk and renames it over the target.
    bool commit();
    void cancelWriting();
    // Why open(), a write or commit() failed, in the system's words: ": " and the reason.
    QString failureReason() const { return m_reason; }

protected:
    // Unbuffered, so that a failed write keeps the system's reason.
    qint64 writeData(const char *data, qint64 size) override;

private:
    bool fail(const QString &reason);
    bool writeThrough(const QString &temporary);

    // The path given; once open, the file it leads to (links followed).
    QString m_target;
    bool m_writing = false;
    // The target keeps its inode: its links and owner stay.
    bool m_inPlace = false;
    bool m_writeFailed = false;
    QString m_reason;
};

// The error text of a failed save: "save file(" path ") failed", then the reason if one is given.
QString saveFailedText(const QString &path, const QString &reason = QString());

// Writes bytes as the whole new content of path. Returns an error text, empty on success.
QString saveFileContent(const QString &path, const QByteArray &bytes);

// The same with the content produced by write, which returns false when it fails.
QString saveFileWith(const QString &path, const std::function<bool(QIODevice &)> &write);

// Changes the INI settings file at path through fill and writes it as a whole
// with saveFileContent. Keys that fill leaves alone keep their values. Returns
// an error text, empty on success.
QString saveSettingsFile(const QString &path, const std::function<void(QSettings &)> &fill);
