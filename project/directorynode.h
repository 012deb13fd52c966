#pragma once
// The scanned content of one folder of a project (sources, UI files or resources).
#include <QList>
#include <QString>
#include <QStringList>

class DirectoryNode
{
public:
    DirectoryNode() = default;
    // A node for the folder of one file, holding that file alone.
    explicit DirectoryNode(const QString &filePath);

    void clear();
    // The node's own files, then those of each subdirectory, depth first.
    QStringList allFiles() const;

    // Files the path in the tree: in this node, in a direct subdirectory,
    // or in a new subdirectory node for the file's folder.
    void addFile(const QString &filePath);
    // A file: drops its entry (and deletes it from disk when asked). A folder:
    // deletes it from disk and drops its node. False when nothing was found or
    // the deletion failed; the tree is changed only when the deletion succeeded.
    bool removeEntry(const QString &path, bool isFile, bool deleteFromDisk);
    // Renames on disk first; the tree follows only when that succeeded.
    bool renameEntry(const QString &oldPath, const QString &newPath, bool isFile);

    QString path;
    QList<DirectoryNode> subdirectories;
    QStringList files;

private:
    void rebase(const QString &oldPrefix, const QString &newPrefix);
};
