#include "device/screenshotassembler.h"

#include <QDebug>
#include <QSaveFile>

#include "app/platform/platformpaths.h"
#include "device/framesplitter.h"

int ScreenshotAssembler::programCounter = 1;

ScreenshotAssembler::ScreenshotAssembler(int *counter) : m_counter(counter) {}

QString ScreenshotAssembler::folder() const
{
    return m_folder.isEmpty() ? writableDataDirectory() + QStringLiteral("/temp") : m_folder;
}

ScreenshotAssembler::Outcome ScreenshotAssembler::addChunk(qint64 total, const QByteArray &chunk, QString *path)
{
    path->clear();
    if (total < 0 || total > FrameSplitter::kMaxMessageLength) {
        qDebug() << "screenshot of size" << total << "dropped";
        m_buffer.clear();
        return Dropped;
    }
    m_buffer.append(chunk);
    if (m_buffer.size() > total) {
        // Past the total: the chunk starts a new picture.
        m_buffer = chunk;
    }
    if (m_buffer.size() != total)
        return Incomplete;

    const QString file = QStringLiteral("%1/%2.png").arg(folder()).arg(*m_counter);
    QSaveFile out(file);
    bool ok = out.open(QIODevice::WriteOnly);
    if (ok)
        ok = out.write(m_buffer) == m_buffer.size() && out.commit();
    else
        out.cancelWriting();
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
