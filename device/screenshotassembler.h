#pragma once
// Gathers the chunks of one screenshot from the device and saves the picture
// as "<folder>/N.png" once the chunks add up exactly to the announced size.
#include <QByteArray>
#include <QString>

class ScreenshotAssembler
{
public:
    enum Outcome { Incomplete, Saved, Failed, Dropped };

    // Program-wide number of the next screenshot file, from 1.
    static int programCounter;

    explicit ScreenshotAssembler(int *counter = &programCounter);

    // Folder of the files; empty (the default) means "temp" in the writable data folder.
    void setFolder(const QString &folder) { m_folder = folder; }
    QString folder() const;

    // One chunk of a picture of `total` bytes. On Saved, *path is the file
    // written and the counter has advanced; on Failed and Dropped it is empty.
    Outcome addChunk(qint64 total, const char *chunk, qint64 size, QString *path);
    Outcome addChunk(qint64 total, const QByteArray &chunk, QString *path)
    {
        return addChunk(total, chunk.constData(), chunk.size(), path);
    }

    void clear();
    qint64 pendingBytes() const { return m_buffer.size(); }

private:
    bool save(const char *data, qint64 size, QString *path);

    int *m_counter;
    QString m_folder;
    QByteArray m_buffer;
};
