#pragma once
// What the window does with the project list and the project tree: the
// bodies of its explorer slots, kept apart from the window's construction.
#include <QCoreApplication>
#include <QModelIndex>
#include <QPair>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <functional>

#include "project/threadjob.h"

class ExplorerWindow;
class ManageProject;
class QAction;
class QFileInfo;
class QMenu;
class QStandardItem;

class ProjectExplorer
{
    Q_DECLARE_TR_FUNCTIONS(ProjectExplorer)

public:
    // The data of the list's and the tree's menu entries: what each entry does.
    enum MenuEntry {
        CreateProject = 1,
        LoadProject = 2,
        RemoveProject = 3,
        ExportProject = 5,
        RenameProject = 6,
        RefreshProjectList = 7,
        CreateFile = 8,
        CreateDir = 9,
        LoadFile = 10,
        RemoveFile = 12,
        RenameFile = 13,
        RefreshProject = 14,
    };

    // ---- project list and panes ----
    static ManageProject *currentProject(ExplorerWindow *w);
    static void selectMyProject(ExplorerWindow *w, const QModelIndex &index);
    static void goBackProjectList(ExplorerWindow *w);
    static void showProjectMenu(ExplorerWindow *w, const QPoint &pos);
    static void showFileMenu(ExplorerWindow *w, const QPoint &pos);
    // The menus of an item (or, for the list, of no row) at a given screen point.
    static void showProjectMenuFor(ExplorerWindow *w, const QModelIndex &index, const QPoint &globalPos);
    static void showFileMenuFor(ExplorerWindow *w, const QModelIndex &index, const QPoint &globalPos);
    static void manageProjectListView(ExplorerWindow *w, QAction *action);
    static void createProject(ExplorerWindow *w);
    static void loadProject(ExplorerWindow *w, const QString &fileName);
    static void saveProject(ExplorerWindow *w);
    static void exportScript(ExplorerWindow *w);
    static void setWorkPath(ExplorerWindow *w);

    // ---- project tree ----
    static void selectFile(ExplorerWindow *w, const QModelIndex &index);
    static void manageProjectView(ExplorerWindow *w, QAction *action);
    static void newFile(ExplorerWindow *w, ManageProject *project, QStandardItem *parentItem);
    // failed, when given, is set when a copy or the project file's rewrite failed (each is logged).
    static QStandardItem *importFiles(ExplorerWindow *w, const QString &path, ManageProject *project,
                                      QStandardItem *item, bool *failed = nullptr);
    // The tree follows the file of the active tab: to the file's project when it
    // belongs to another listed project, then to the file's item.
    static void followDocument(ExplorerWindow *w, const QString &path);
    // followDocument, and the tree's pane shown when the file belongs to a project.
    static void showProjectOf(ExplorerWindow *w, const QString &path);
    // The keys go to the document in front, when there is one.
    static void focusCurrentDocument(ExplorerWindow *w);

    // ---- rules kept as plain functions ----
    // List menu: entries with data 3 and above follow whether an item is under the cursor.
    static void enableProjectListMenu(QMenu *menu, bool itemUnderCursor);
    // Tree menu by the kind of the item under the cursor (1 project, 2 folder, else file);
    // the three group folders keep their names.
    static void enableFileMenu(QMenu *menu, const QModelIndex &index);
    // True when folder may be removed as a project: a direct child of the work
    // directory (links resolved) that holds a project's rvn folders.
    static bool isRemovableProjectFolder(const QString &folder, const QString &workPath);
    // True when changing the work directory should offer to move the old one's
    // content: it holds something and the new one is not inside it.
    static bool offersMove(const QString &oldWorkPath, const QString &newWorkPath);
    // True when the new work directory lies inside the old one, which holds something:
    // that content could neither move there nor be listed from there.
    static bool strandsContent(const QString &oldWorkPath, const QString &newWorkPath);
    // path itself or anything below it (links resolved as far as they exist).
    static bool isSameOrBelow(const QString &path, const QString &folder);

    // The project file of the project shown or listed that holds path, "" for none.
    static QString projectFileHolding(ExplorerWindow *w, const QString &path);

    // Told once the move has ended: an error text, empty on success; moved: everything
    // is at target (the origin may not be removed fully), otherwise the origin is as it was.
    using MoveEnded = std::function<void(const QString &errorText, bool moved)>;
    // Moves origin's content into target off the GUI thread behind a progress with
    // Cancel and returns; ended is told on the GUI thread. parent is the progress's.
    static void moveInBackground(QWidget *parent, const QString &origin, const QString &target,
                                 MoveEnded ended);

private:
    static ManageProject *projectFor(ExplorerWindow *w, const QString &projectFile);
    static ManageProject *listRowProject(ExplorerWindow *w);
    static void openProjectFile(ExplorerWindow *w, const QString &projectFile);
    // Builds the tree of the project, its item current, without touching the panes.
    static void showTreeOf(ExplorerWindow *w, const QString &projectFile);
    // Closes the documents a removal took away, the tree staying on its project.
    static void closeRemovedKeepingTree(ExplorerWindow *w, const QStringList &files);
    // Imports an outside project on the build thread behind a progress with Cancel, logs
    // it and shows it; a refusal is shown as a notice.
    static void importAndShow(ExplorerWindow *w, const QString &folder);
    // Shows a project just imported, with its entry script in front (see there).
    static void showImported(ExplorerWindow *w, const QString &projectFile);
    static void showProjectPane(ExplorerWindow *w);
    static void exportProject(ExplorerWindow *w, ManageProject *project);
    static void removeProject(ExplorerWindow *w);
    static void renameProject(ExplorerWindow *w);
    static void removeTreeEntry(ExplorerWindow *w, ManageProject *project, QStandardItem *item);
    // Moves paths to the trash, or deletes for good what no trash takes once the
    // user said so; logs where each went. True when every one of them is gone.
    // Names that are not valid UTF-8 come as bytes: no trash takes them.
    static bool discardEntries(ExplorerWindow *w, const QStringList &paths,
                               const QList<QByteArray> &rawPaths = {});
    // Asks whether the named entries, which no trash takes, go for good; No is the default.
    static bool confirmDeleteForGood(ExplorerWindow *w, const QStringList &names);
    // The tree built anew from the disk, expanded, with the project item current.
    // Returns the error of the project file's rewrite, empty on success.
    static QString showRefreshedTree(ExplorerWindow *w, ManageProject *project);
    // After a rename in the sources: the manifest's "main" follows its script, and the log says so.
    static void followEntryScript(ExplorerWindow *w, ManageProject *project, int group,
                                  const QString &oldPath, const QString &newPath);
    static void renameFile(ExplorerWindow *w, ManageProject *project, QStandardItem *item);
    static void renameFolder(ExplorerWindow *w, ManageProject *project, QStandardItem *item);
    // Asks for file's new name beside it, its suffix kept, initial proposed. Empty when
    // there is nothing to rename: cancelled, unchanged, or refused (logged).
    static QString askRenamedPath(ExplorerWindow *w, const QFileInfo &file, QString initial);
    // Renames an entry whose name is not valid UTF-8 (raw: its path's bytes).
    static void renameUndecodable(ExplorerWindow *w, ManageProject *project, QStandardItem *item,
                                  const QByteArray &raw);
    static void createFolder(ExplorerWindow *w, ManageProject *project, QStandardItem *item);
    static void rebaseItems(QStandardItem *item, const QString &oldPrefix, const QString &newPrefix);
    // Before origin moves: each modified document in it, in any window, is saved, kept unsaved, or
    // (Cancel, a failed save) the move is called off; false then.
    static bool settleDocumentsBeforeMove(ExplorerWindow *w, const QString &origin);
    // After a move from origin into target: the documents and project trees of
    // every window follow each file that went over.
    static void followMovedFiles(ExplorerWindow *w, const QString &origin, const QString &target);
    static QStandardItem *currentTreeItem(ExplorerWindow *w);
    static void log(ExplorerWindow *w, const QString &text);
    // Reloads the project list; a folder it cannot read is named in the console.
    static void listProjects(ExplorerWindow *w);
    static void notice(ExplorerWindow *w, const QString &title, const QString &text);
};
