#pragma once
// Small helpers shared by the project tests: real files in temporary folders.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QTextCodec>
#include <functional>
#include <memory>

#include "base/cancelgate.h"
#include "project/manageproject.h"
#include "project/threadjob.h"

inline bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    return file.write(bytes) == bytes.size();
}

inline QByteArray readBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

inline QByteArray gbk(const QString &text)
{
    return QTextCodec::codecForName("GBK")->fromUnicode(text);
}

// Makes {work}/{name} with rvn/src, rvn/ui, rvn/res; returns the project folder.
inline QString makeProjectFolders(const QString &work, const QString &name, bool withProjectFile = true)
{
    const QString folder = work + QLatin1Char('/') + name;
    for (const char *part : {"src", "ui", "res"})
        QDir().mkpath(folder + QStringLiteral("/rvn/") + QLatin1String(part));
    if (withProjectFile)
        writeBytes(folder + QLatin1Char('/') + name + QStringLiteral(".rvnproj"), QByteArray());
    return folder;
}

// Every entry below folder (hidden ones included), relative, sorted.
inline QStringList treeListing(const QString &folder)
{
    QStringList result;
    QDir root(folder);
    std::function<void(const QString &)> walk = [&](const QString &dir) {
        const QFileInfoList entries =
            QDir(dir).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QFileInfo &entry : entries) {
            result.append(root.relativeFilePath(entry.absoluteFilePath()) + (entry.isDir() ? "/" : ""));
            if (entry.isDir() && !entry.isSymLink())
                walk(entry.absoluteFilePath());
        }
    };
    walk(folder);
    result.sort();
    return result;
}

// The export the studio hands to its build thread, run on this one (forked children
// have no build thread): the package from a copy of the project, then the digest
// recorded as on the GUI thread. An error text, empty on success.
inline QString exportPackage(const ManageProject &project, const QString &packagePath,
                             QStringList *notes = nullptr)
{
    auto told = std::make_shared<QStringList>();
    CancelGate never;
    ThreadJob::Outcome outcome = ThreadJob::exporting(project, packagePath, told)(never);
    if (notes)
        *notes = *told;
    if (outcome.error.isEmpty() && outcome.finishOnGuiThread)
        return outcome.finishOnGuiThread();
    return outcome.error;
}
