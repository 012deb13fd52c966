#pragma once
// Free functions over the work directory and project folders.
#include "project/directorynode.h"

#include <QString>
#include <QStringList>

class CancelGate;
struct MoveProgress;
class QIcon;
class QStandardItem;
class QStandardItemModel;

// Scans a folder: visible files and folders, sorted by name ignoring case.
// Linked folders are not entered (a link to an ancestor would never end).
DirectoryNode scanDirectory(const QString &folder);
// Names of the folder entries of a folder, "." and ".." included.
QStringList listSubdirectories(const QString &folder);
// Absolute paths of the folder's own files.
QStringList listFiles(const QString &folder);
// True when folder/rvn holds src, ui and res; creates a missing project file.
bool isProjectDirectory(const QString &folder);
// Brings the model's rows in line with the projects of the work directory.
// Returns a line for the console for each folder that cannot be read, which
// may hold a project the list cannot show.
QStringList loadProjectList(const QString &workDir, QStandardItemModel *model);
// A new project item (the caller owns it), null for an empty path.
QStandardItem *createProjectItem(const QString &projectFile);
// What importing the chosen folder takes: the folder holding src, ui and res,
// and the name of the new project.
struct ImportSource {
    QString rvnFolder;
    QString name;
};
// A project folder (a project file beside its rvn folder) gives its rvn folder
// and the project's name; the rvn folder of such a project gives itself and the
// project's name; any other folder plays the rvn part under its own name.
ImportSource importSourceOf(const QString &chosenFolder);
// Copies an outside project, or an rvn-like folder (src, ui, res), as a new
// project of the work directory (see importSourceOf), hidden entries included. Text
// files are converted to UTF-8; notConverted gets why a file was copied as it is.
// Runs on any thread: progress counts the bytes copied, and once cancel is called
// off it stops. Returns an error text, empty on success; on failure or a cancel
// nothing is left.
QString importProject(const QString &sourceFolder, const QString &workDir,
                      QStringList *notConverted = nullptr, MoveProgress *progress = nullptr,
                      CancelGate *cancel = nullptr);
// Writes the three arrays of the project file. False when the file could not be written.
bool saveProjectFile(const QString &projectFile, const DirectoryNode &srcTree, const DirectoryNode &resTree,
                     const DirectoryNode &uiTree);
// Rescans rvn/src, rvn/res and rvn/ui beside the project file and writes them.
bool rewriteProjectFile(const QString &projectFile);

// The look shared by every explorer item: not editable, 11 point, 205 x 28.
void setProjectItemLook(QStandardItem *item);
// The explorer's icon of an image resource, read once and shared by every item.
QIcon explorerIcon(const QString &resource);
// The red mark of an item whose file is missing, shared like explorerIcon.
QIcon missingFileIcon();
