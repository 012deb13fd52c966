#include "device/screenshotassembler.h"

#include <QDebug>
#include <QFile>

#include "app/platform/platformpaths.h"
#include "device/framesplitter.h"

int ScreenshotAssembler::programCounter = 1;

ScreenshotAssembler::ScreenshotAssembler(int *counter) : m_counter(counter) {}

QString ScreenshotAssembler::folder() const
{
    return m_folder.isEmpty() ? writableDataDirectory() + QStringLiteral("/temp") : m_folder;
}

ScreenshotAssembler::Outcome ScreenshotAssembler::addChunk(qint64 total, const QByteArray &chunk,
                                                           QString *path)
{
    path->clear();
    if (total < 0 || total > FrameSplitter::kMaxMessageLength) {
        qDebug() << "screenshot of size" << total << "dropped";
        m_buffer.clear();
        return Dropped;
    }
    m_buffer.append(chunk);
    if (m_buffer.size() > total) {
        // Past the total: the chunk starts a new picture (a deep copy: the
        // chunk may only borrow the message's bytes).
        m_buffer = QByteArray(chunk.constData(), chunk.size());
    }
    if (m_buffer.size() != total)
        return Incomplete;

    const QString file = QStringLiteral("%1/%2.png").arg(folder()).arg(*m_counter);
    // A picture of this run's temp folder, not user data: no sync to disk,
    // but every step of the write is checked.
    QFile out(file);
    bool ok = out.open(QIODevice::WriteOnly | QIODevice::Truncate);
    if (ok) {
        ok = out.write(m_buffer) == m_buffer.size() && out.flush();
        out.close();
        ok = ok && out.error() == QFileDevice::NoError;
        if (!ok)
            out.remove();
    }
    m_buffer.clear();
    if (!ok) {
        qDebug().noquote() << QStringLiteral("open file(%1) failed!").arg(file);
        return Failed;
    }
    qDebug().noquote() << QStringLiteral("save file(%1) successed!").arg(file);
    ++*m_counter;
    *path = file;
    return Saved;
}

void ScreenshotAssembler::clear()
{
    m_buffer.clear();
}
