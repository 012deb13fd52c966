#pragma once
// The project list and the project tree: their panes, views, models and menus,
// the projects loaded from the work directory, and what the user does with them.
#include <QModelIndex>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>

#include "editor/documentkind.h"
#include "project/explorerstate.h"
#include "project/manageproject.h"

class EndingWatch;
class ExplorerKeys;
class ExplorerWindow;
class ManageProject;
class MyTreeView;
class QAction;
class QDockWidget;
class QFileInfo;
class QLabel;
class QMenu;
class QPushButton;
class QSplitter;
class QStandardItem;
class QStandardItemModel;
class QWidget;
class ProjectWidget;

class ProjectExplorer : public QObject
{
    Q_OBJECT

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

    // Puts the tree's pane at the front of split and the list into listPane, which
    // takes turns with it there; the tree's own widgets wait for the first project.
    ProjectExplorer(ExplorerWindow *window, QSplitter *split, QDockWidget *listPane,
                    QObject *parent = nullptr);
    ~ProjectExplorer() override;

    // Every explorer alive: a folder moved from one window takes the documents of
    // all of them along.
    static const QList<ProjectExplorer *> &explorers();

    // What it keeps between its actions; the window's settings read and write it.
    ExplorerState &state() { return m_state; }
    const ExplorerState &state() const { return m_state; }
    // The project loaded from projectFile, null when none is; and the files of all loaded.
    ManageProject *loadedProject(const QString &projectFile) const;
    QStringList loadedProjectFiles() const;

    // The open project's tree and the list of projects, their views and menus.
    QStandardItemModel *projectTreeModel() const { return m_treeModel; }
    QStandardItemModel *projectListModel() const { return m_listModel; }
    MyTreeView *projectListView() const { return m_listView; }
    // The tree, its title and its way back to the list are built on first need.
    MyTreeView *projectView();
    QLabel *projectTitleLabel();
    QPushButton *goBackButton();
    QMenu *projectListMenu() const { return m_listMenu.get(); }
    QMenu *fileMenu() const { return m_fileMenu.get(); }
    // The list and the tree take turns in one place of the splitter; the pane that
    // shows keeps the width of the one it replaces.
    QWidget *projectListPane() const;
    QWidget *projectTreePane() const;

    // The project of the tree's current item, else of the list's; null (after a notice) when none.
    ManageProject *currentProject();
    // Fills the list from the work directory; a folder it cannot read is named in the console.
    void listProjects();
    // The menus of an item (or, for the list, of no row) at a given screen point.
    void showProjectMenuFor(const QModelIndex &index, const QPoint &globalPos);
    void showFileMenuFor(const QModelIndex &index, const QPoint &globalPos);
    // failed, when given, is set when a copy or the project file's rewrite failed (each is logged).
    QStandardItem *importFiles(const QString &path, ManageProject *project, QStandardItem *item,
                               bool *failed = nullptr);
    // The tree follows the file of the active tab: to the file's project when it
    // belongs to another listed project, then to the file's item.
    void followDocument(const QString &path);
    // followDocument, and the tree's pane shown when the file belongs to a project.
    void showProjectOf(const QString &path);
    // The project file of the project shown or listed that holds path, "" for none.
    QString projectFileHolding(const QString &path) const;

public slots:
    // ---- project list and panes ----
    void selectMyProject(const QModelIndex &index);
    void goBackProjectList();
    void showProjectMenu(const QPoint &pos);
    void showFileMenu(const QPoint &pos);
    void manageProjectListView(QAction *action);
    void createProject();
    void loadProject(const QString &fileName = QString());
    void saveProject();
    void exportScript();
    void setWorkPath();

    // ---- project tree ----
    void selectFile(const QModelIndex &index);
    void manageProjectView(QAction *action);
    void newFile(ManageProject *project = nullptr, QStandardItem *parentItem = nullptr);

signals:
    // A Lua or JSON file was opened from the tree: the panel that serves its kind may show.
    void documentPanelWanted(DocumentKind kind);

public:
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

    // Told once the move has ended: an error text, empty on success; moved: everything
    // is at target (the origin may not be removed fully), otherwise the origin is as it was.
    using MoveEnded = std::function<void(const QString &errorText, bool moved)>;
    // Moves origin's content into target off the GUI thread behind a progress with
    // Cancel and returns; ended is told on the GUI thread. parent is the progress's.
    static void moveInBackground(QWidget *parent, const QString &origin, const QString &target,
                                 MoveEnded ended);

private:
    ManageProject *projectFor(const QString &projectFile);
    ManageProject *listRowProject();
    void openProjectFile(const QString &projectFile);
    // Builds the tree of the project, its item current, without touching the panes.
    void showTreeOf(const QString &projectFile);
    // Closes the documents a removal took away, the tree staying on its project.
    void closeRemovedKeepingTree(const QStringList &files);
    // Imports an outside project on the build thread behind a progress with Cancel, logs
    // it and shows it; a refusal is shown as a notice.
    void importAndShow(const QString &folder);
    // Shows a project just imported, with its entry script in front (see there).
    void showImported(const QString &projectFile);
    void showProjectPane();
    void exportProject(ManageProject *project);
    void removeProject();
    void renameProject();
    void removeTreeEntry(ManageProject *project, QStandardItem *item);
    // The removal question about item, which says what goes; No is the default.
    bool confirmRemoval(QStandardItem *item, bool isFile);
    // Removes an entry whose name is not valid UTF-8 (raw: its path's bytes) for good, once asked.
    void removeUndecodable(ManageProject *project, const QByteArray &raw, const QString &failed);
    // Sends a group folder's content away; openFiles are the documents that may go with it.
    void emptyGroup(ManageProject *project, const QString &path, const QStringList &openFiles,
                    const QString &failed);
    // Moves paths to the trash, or deletes for good what no trash takes once the
    // user said so; logs where each went. True when every one of them is gone.
    // Names that are not valid UTF-8 come as bytes: no trash takes them.
    bool discardEntries(const QStringList &paths, const QList<QByteArray> &rawPaths = {});
    // Asks whether the named entries, which no trash takes, go for good; No is the default.
    bool confirmDeleteForGood(const QStringList &names);
    // The tree built anew from the disk, expanded, with the project item current.
    // Returns the error of the project file's rewrite, empty on success.
    QString showRefreshedTree(ManageProject *project);
    // After a rename in the sources: the manifest's "main" follows its script, and the log says so.
    void followEntryScript(ManageProject *project, int group, const QString &oldPath, const QString &newPath);
    void renameFile(ManageProject *project, QStandardItem *item);
    void renameFolder(ManageProject *project, QStandardItem *item);
    // Asks for file's new name beside it, its suffix kept, initial proposed. Empty when
    // there is nothing to rename: cancelled, unchanged, or refused (logged).
    QString askRenamedPath(const QFileInfo &file, QString initial);
    // Renames an entry whose name is not valid UTF-8 (raw: its path's bytes).
    void renameUndecodable(ManageProject *project, QStandardItem *item, const QByteArray &raw);
    void createFolder(ManageProject *project, QStandardItem *item);
    // Puts a copy of path at destination; a file already there is replaced once the user
    // says so. False when nothing was copied: refused, or failed (error says why).
    bool copyForImport(const QString &path, const QString &destination, QString *error);
    // Files the copy at destination in the project, under folderItem, and opens it unless a resource.
    QStandardItem *fileImported(ManageProject *project, QStandardItem *folderItem, const QString &destination,
                                const std::function<void(const QString &)> &fail);
    static void rebaseItems(QStandardItem *item, const QString &oldPrefix, const QString &newPrefix);
    // Before origin moves: each modified document in it, in any window, is saved, kept unsaved, or
    // (Cancel, a failed save) the move is called off; false then.
    bool settleDocumentsBeforeMove(const QString &origin);
    // After a move from origin into target: the documents and project trees of
    // every window follow each file that went over.
    void followMovedFiles(const QString &origin, const QString &target);
    // Offers to move the old work directory's content to the new one. True when the move
    // goes on (it settles the work path once it has ended); ending: the studio is ending.
    bool moveOldContent(const QString &oldPath, bool applied, const EndingWatch &ending);
    // A move that did not happen (called off, failed, or the studio ending) takes the
    // whole change back: the projects are still where they were.
    void takeWorkPathBack(const QString &oldPath);
    // The projects are listed from where they are now; save: the settings keep the path.
    void settleWorkPath(bool save);
    QStandardItem *currentTreeItem();
    void log(const QString &text);
    void notice(const QString &title, const QString &text);
    void createListView(QDockWidget *listPane);
    void createContextMenus();
    void createProjectView();
    // The keys go to the document in front, when there is one.
    void focusCurrentDocument();

    ExplorerWindow *m_window;
    ExplorerState m_state;
    // The projects loaded, by project file; the explorer is their one owner.
    std::map<QString, std::unique_ptr<ManageProject>> m_projects;
    QSplitter *m_split;
    QDockWidget *m_listPane;
    ProjectWidget *m_treePane = nullptr;
    QStandardItemModel *m_treeModel = nullptr;
    QStandardItemModel *m_listModel = nullptr;
    MyTreeView *m_listView = nullptr;
    MyTreeView *m_treeView = nullptr;
    QLabel *m_titleLabel = nullptr;
    QPushButton *m_goBack = nullptr;
    // Menus are top-level popups: a parent would hand them its style sheet.
    std::unique_ptr<QMenu> m_listMenu;
    std::unique_ptr<QMenu> m_fileMenu;
    ExplorerKeys *m_keys = nullptr;
};
