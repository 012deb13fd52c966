#pragma once
// A file's bytes, and bytes written as a file, for tests that look past the
// code under test at what is on disk.
#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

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

// What a tool of the system prints for args (stdout and stderr), after its exit
// code: the real getfacl, setfacl, getfattr and setfattr look at a file as its
// user would.
inline QByteArray runTool(const QString &program, const QStringList &args)
{
    const QString tool = QStandardPaths::findExecutable(program);
    if (tool.isEmpty())
        return program.toUtf8() + " is not installed (scripts/install-deps installs it)";
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(tool, args);
    if (!process.waitForFinished(30000))
        return program.toUtf8() + " did not finish";
    return QByteArray::number(process.exitCode()) + ": " + process.readAll();
}

// Who may read and write path, and its extended attributes, as the system's tools show them.
inline QByteArray accessOf(const QString &path)
{
    return runTool("getfacl", {"--absolute-names", path}) +
           runTool("getfattr", {"--absolute-names", "--dump", "--match=-", path});
}

// Empty unless the file system of folder truly takes no POSIX ACLs or no user
// attributes: then why not. A tool that is missing is no reason to skip.
inline QString accessListsMissing(const QString &folder)
{
    const QString probe = folder + "/.acl-probe";
    if (!writeBytes(probe, "probe"))
        return QString();
    const QByteArray acl = runTool("setfacl", {"-m", "u:nobody:r", probe});
    const QByteArray attribute = runTool("setfattr", {"-n", "user.probe", "-v", "1", probe});
    QFile::remove(probe);
    if (acl.contains("Operation not supported"))
        return "no ACL on the file system of " + folder + ": " + QString::fromUtf8(acl);
    if (attribute.contains("Operation not supported"))
        return "no user attributes on the file system of " + folder + ": " + QString::fromUtf8(attribute);
    return QString();
}
