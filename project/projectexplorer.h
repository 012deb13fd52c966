#pragma once
// What the main window does with the project list and the project tree: the
// bodies of its explorer slots, kept apart from the window's construction.
#include <QCoreApplication>
#include <QModelIndex>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <functional>

class ManageProject;
class MyMainWindow;
class QAction;
class QMenu;
class QStandardItem;

class ProjectExplorer
{
    Q_DECLARE_TR_FUNCTIONS(MyMainWindow)

public:
    // ---- project list and panes ----
    static ManageProject *currentProject(MyMainWindow *w);
    static void selectMyProject(MyMainWindow *w, const QModelIndex &index);
    static void goBackProjectList(MyMainWindow *w);
    static void showProjectMenu(MyMainWindow *w, const QPoint &pos);
    static void showFileMenu(MyMainWindow *w, const QPoint &pos);
    static void manageProjectListView(MyMainWindow *w, QAction *action);
    static void createProject(MyMainWindow *w);
    static void loadProject(MyMainWindow *w, const QString &fileName);
    static void saveProject(MyMainWindow *w);
    static void exportScript(MyMainWindow *w);
    static void setWorkPath(MyMainWindow *w);

    // ---- project tree ----
    static void selectFile(MyMainWindow *w, const QModelIndex &index);
    static void manageProjectView(MyMainWindow *w, QAction *action);
    static void newFile(MyMainWindow *w, ManageProject *project, QStandardItem *parentItem);
    static QStandardItem *importFiles(MyMainWindow *w, const QString &path, ManageProject *project,
                                      QStandardItem *item);

    // ---- rules kept as plain functions ----
    // List menu: entries with data 3 and above follow whether an item is under the cursor.
    static void enableProjectListMenu(QMenu *menu, bool itemUnderCursor);
    // Tree menu by the kind of the item under the cursor (1 project, 2 folder, else file).
    static void enableFileMenu(QMenu *menu, int kind);
    // True when folder may be removed as a project: a direct child of the work
    // directory (links resolved) that holds a project's rvn folders.
    static bool isRemovableProjectFolder(const QString &folder, const QString &workPath);
    // True when changing the work directory should offer to move the old one's
    // content: it holds something and the new one is not inside it.
    static bool offersMove(const QString &oldWorkPath, const QString &newWorkPath);
    // path itself or anything below it (links resolved as far as they exist).
    static bool isSameOrBelow(const QString &path, const QString &folder);

    // Puts source in the place of destination in one step; 0 or an errno value.
    // Tests set their own to reach the failure path; null restores rename(2).
    using FileReplacer = std::function<int(const QString &source, const QString &destination)>;
    static void setFileReplacer(FileReplacer replacer);

private:
    static ManageProject *projectFor(MyMainWindow *w, const QString &projectFile);
    static ManageProject *listRowProject(MyMainWindow *w);
    static void openProjectFile(MyMainWindow *w, const QString &projectFile);
    static void showProjectPane(MyMainWindow *w);
    static void exportProject(MyMainWindow *w, ManageProject *project);
    static void removeProject(MyMainWindow *w);
    static void renameProject(MyMainWindow *w);
    static void removeTreeEntry(MyMainWindow *w, ManageProject *project, QStandardItem *item);
    static void renameFile(MyMainWindow *w, ManageProject *project, QStandardItem *item);
    static void renameFolder(MyMainWindow *w, ManageProject *project, QStandardItem *item);
    static void createFolder(MyMainWindow *w, ManageProject *project, QStandardItem *item);
    // Re-points the documents of oldPath (or below it) at the same place under newPath.
    static void movePathOfDocuments(MyMainWindow *w, const QString &oldPath, const QString &newPath);
    static void rebaseItems(QStandardItem *item, const QString &oldPrefix, const QString &newPrefix);
    static QStandardItem *currentTreeItem(MyMainWindow *w);
    static void log(MyMainWindow *w, const QString &text);
    // Reloads the project list; a folder it cannot read is named in the console.
    static void listProjects(MyMainWindow *w);
    static void notice(MyMainWindow *w, const QString &text);
};
