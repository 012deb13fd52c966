#pragma once
// The folder a fuzz target writes its inputs into: in memory where the machine has
// it, since a file is written for every input.
#include <QDir>
#include <QString>

inline QString memoryFolderTemplate(const QString &target)
{
    const QString base = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    return base + QLatin1Char('/') + target + QStringLiteral("-XXXXXX");
}
