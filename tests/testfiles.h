#pragma once
// A file's bytes, and bytes written as a file, for tests that look past the
// code under test at what is on disk.
#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

// Empty when the file cannot be read.
inline QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// What lua5.1 makes of the script at path: its exit code and everything it printed.
inline QByteArray runLua(const QString &path)
{
    const QString lua = QStandardPaths::findExecutable("lua5.1");
    if (lua.isEmpty())
        return "lua5.1 is not installed (scripts/install-deps installs it)";
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(lua, {path});
    if (!process.waitForFinished(30000))
        return "lua5.1 did not finish";
    return QByteArray::number(process.exitCode()) + ": " + process.readAll();
}
