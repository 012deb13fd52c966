#pragma once
// Bytes this process has read through read(2) and its kind so far, by every thread;
// -1 when unknown.
#include <QByteArray>
#include <QFile>
#include <QString>

inline qint64 bytesReadByThisProcess()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : io.readAll().split('\n')) {
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    }
    return -1;
}
