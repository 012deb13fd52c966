#pragma once
// One project on disk: project file, manifest and the scanned content folders.
#include "project/directoryfunctions.h"
#include "project/directorynode.h"
#include "project/projectfunctions.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class CancelGate;
class QStandardItem;
class QStandardItemModel;

// Item data roles of the project explorer.
enum ProjectItemRole {
    ProjectPathRole = Qt::UserRole + 1,    // 257: manifest, folder or file path
    ProjectKindRole = Qt::UserRole + 2,    // 258: 1 project, 2 folder, 3 file
    ProjectExtraRole = Qt::UserRole + 3,   // 259: project file, group number or project folder
    ProjectRawPathRole = Qt::UserRole + 4, // 260: the bytes of a path whose name is not valid UTF-8
};
enum ProjectItemKind { ProjectKindProject = 1, ProjectKindFolder = 2, ProjectKindFile = 3 };
enum ProjectGroup { ProjectGroupSource = 1, ProjectGroupUi = 2, ProjectGroupRes = 3 };

class ManageProject
{
    Q_DECLARE_TR_FUNCTIONS(ManageProject)

public:
    ManageProject();

    QString sourceDirectory() const;
    QString uiDirectory() const;
    QString resDirectory() const;
    QString projectFilePath() const;
    // The base name of the project file (up to its first dot).
    QString projectName() const;

    QString setProjectFile(const QString &projectFile);
    QString rescan();
    QString updateProjectFile();
    QString setProjectFileAndUpdate(const QString &projectFile);

    DirectoryNode reloadSourceFiles();
    DirectoryNode reloadUiFiles();
    DirectoryNode reloadResFiles();

    // The manifest on disk, or the defaults when it is missing or unreadable.
    QVariantMap readManifest() const;
    // The manifest on disk into map (the defaults when there is none or it is
    // empty). Returns an error text naming the file and the problem when it is
    // there but unusable; map is then untouched.
    QString readManifestChecked(QVariantMap &map) const;
    // The same, with the file's bytes as read (empty when there is none).
    QString readManifestChecked(QVariantMap &map, QByteArray &bytes) const;
    // Writes the map as the compact manifest, replacing the old one only on success.
    bool writeManifest(const QVariantMap &map);
    // Makes a new project's folders, project file and manifest (and with templates
    // main.lua and ui.json). Returns an error text, empty on success.
    QString createFiles(const QString &projectFile, bool withTemplates);

    QStandardItem *createFileItem(const QString &filePath) const;
    QStandardItem *createDirectoryItem(const DirectoryNode &node, int group, const QString &text) const;
    void fillProjectItem(QStandardItem *&item) const;
    void appendProjectItem(QStandardItemModel *model) const;
    QStandardItem *buildTree(QStandardItemModel *model);
    // Rescans, rebuilds the model (when given) and rewrites the project file;
    // returns the error of that write, empty on success.
    QString refresh(QStandardItemModel *model);

    // File operations of the explorer; each returns an error text, empty on success
    // (a failed write of the project file included).
    QString addSourceFile(const QString &filePath, QStandardItem *parentItem, QStandardItem **newItem,
                          bool existing);
    QString addUiFile(const QString &filePath, QStandardItem *parentItem, QStandardItem **newItem,
                      bool existing);
    QString addResFile(const QString &filePath, QStandardItem *parentItem, QStandardItem **newItem,
                       bool existing);
    QString deleteEntry(const QString &path, bool deleteFromDisk, QStandardItem *parentItem);
    // True when the entry was renamed on disk (the tree and project file follow);
    // projectFileError is the error of the project file's rewrite, empty on success.
    bool renameEntry(const QString &oldPath, const QString &newPath, int group, bool isFile,
                     QString &projectFileError);
    // projectFileError, when given, receives the error of the project file's rewrite (the
    // project is renamed all the same).
    bool renameProject(const QString &newName, QStandardItemModel *listModel, QStandardItemModel *treeModel,
                       QString *projectFileError = nullptr);
    static void removeItemByPath(const QString &path, QStandardItem *parentItem);

    // Checks every script and UI file, then writes the package (header + zip); an
    // empty path means {projectDir}/{name}.rvn. Runs off the GUI thread (see
    // ThreadJob::exporting): the project's manifest is left as it is (the user may save it meanwhile); the package's own carries
    // the new digest, which goes to binSha1. Once cancel is given up it stops
    // between files and puts nothing in place. notes, when given, receives a line
    // for each text file packed unconverted.
    QString buildPackage(const QString &packagePath, CancelGate *cancel = nullptr, QString *binSha1 = nullptr,
                         QStringList *notes = nullptr);
    // Sets "bin_sha1" in the manifest as it is on disk now, every other key as the
    // user left it. Returns an error text, empty on success.
    QString recordBinSha1(const QString &binSha1);
    // After oldPath (a file or folder of the sources) was renamed to newPath: when it was
    // the entry script the manifest's "main" names, or held it, "main" names it anew
    // (newEntry receives the new name). Returns an error text, empty on success.
    QString followEntryScript(const QString &oldPath, const QString &newPath, QString *newEntry = nullptr);

    DirectoryNode srcTree;
    DirectoryNode resTree;
    DirectoryNode uiTree;
    QString projectFile;
    QString projectDir;
    QVariantMap manifest;

private:
    // The steps of buildPackage, in order; each returns an error text, empty when the next follows.
    struct PackageSteps;
    QString refuseUnspelledNames(PackageSteps &build) const;
    QString checkPackedFiles(PackageSteps &build) const;
    QString refuseWhatCannotGo(PackageSteps &build) const;
    QString zipSources(PackageSteps &build) const;
    QString writePackageFile(PackageSteps &build, const QString &packagePath, QStringList *notes) const;

    enum class TreeKind { Source, Ui, Res };
    QString addFileToTree(TreeKind kind, const QString &filePath, QStandardItem *parentItem,
                          QStandardItem **newItem, bool existing);
    QString invalidProjectText() const;
    // Sets the top-level string key in the manifest as it is on disk now, every other
    // byte as the user left it. Returns an error text, empty on success.
    QString recordManifestString(const QString &key, const QString &value);
    QString manifestPath() const;
    static QString manifestText(const QVariantMap &map);
    // scanned: the node's files were listed from disk a moment ago, so each is
    // known to exist and is not looked up again (a system call per file).
    QStandardItem *fileItem(const QString &filePath, bool exists) const;
    QStandardItem *directoryItem(const DirectoryNode &node, int group, const QString &text,
                                 bool scanned) const;
    void fillProjectItem(QStandardItem *&item, bool scanned) const;
};
