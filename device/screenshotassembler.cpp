#include "device/screenshotassembler.h"

#include <QDebug>
#include <QDir>
#include <QFile>

#include "base/platform/platformpaths.h"
#include "device/framesplitter.h"

int ScreenshotAssembler::programCounter = 1;

ScreenshotAssembler::ScreenshotAssembler(int *counter) : m_counter(counter) {}

QString ScreenshotAssembler::folder() const
{
    return m_folder.isEmpty() ? tempDirectory() : m_folder;
}

ScreenshotAssembler::Outcome ScreenshotAssembler::addChunk(qint64 total, const char *chunk, qint64 size,
                                                           QString *path)
{
    path->clear();
    if (total < 0 || total > FrameSplitter::kMaxMessageLength) {
        qDebug() << "screenshot of size" << total << "dropped";
        m_buffer.clear();
        return Dropped;
    }
    const qint64 gathered = m_buffer.size();
    if (gathered + size > total) {
        // Past the total: the chunk starts a new picture.
        m_buffer.resize(0);
    }
    bool ok;
    if (m_buffer.isEmpty() && size == total) {
        // A picture in one chunk goes to the file from where it lies.
        ok = save(chunk, size, path);
    } else {
        if (m_buffer.isEmpty())
            m_buffer.reserve(int(total)); // bounded above; one allocation per picture
        m_buffer.append(chunk, int(size));
        if (m_buffer.size() != total)
            return Incomplete;
        ok = save(m_buffer.constData(), m_buffer.size(), path);
    }
    // The reserved room goes with the picture.
    m_buffer = QByteArray();
    return ok ? Saved : Failed;
}

bool ScreenshotAssembler::save(const char *data, qint64 size, QString *path)
{
    const QString file = QDir(folder()).filePath(QStringLiteral("%1.png").arg(*m_counter));
    // A picture of this run's temp folder, not user data: no sync to disk,
    // but every step of the write is checked.
    QFile out(file);
    bool ok = out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered);
    if (ok) {
        ok = out.write(data, size) == size && out.flush();
        out.close();
        ok = ok && out.error() == QFileDevice::NoError;
        if (!ok)
            out.remove();
    }
    if (!ok) {
        qDebug().noquote() << QStringLiteral("open file(%1) failed!").arg(file);
        return false;
    }
    qDebug().noquote() << QStringLiteral("save file(%1) successed!").arg(file);
    ++*m_counter;
    *path = file;
    return true;
}

void ScreenshotAssembler::clear()
{
    m_buffer.clear();
}
