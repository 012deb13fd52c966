#pragma once
// What the project explorer needs of the window that holds it: the panes and
// models it fills, the settings it keeps, and the documents it follows when
// files move (by path, through the DocumentManager). The window builds, lays
// out and owns everything named here.
#include <QList>
#include <QMap>
#include <QString>

class DocumentManager;
class ManageDebugInfo;
class ManageProject;
class MyCommand;
class MyDockWidget;
class MyTreeView;
class ProjectWidget;
class QLabel;
class QMenu;
class QSplitter;
class QStandardItemModel;
class QWidget;

class ExplorerWindow
{
public:
    // Panes (names as the style sheet and the other parts know them).
    QSplitter *_main_split = nullptr;
    ProjectWidget *_project_widget = nullptr;
    MyDockWidget *_project_list_dock_widget = nullptr;
    MyCommand *_command_tab_widget = nullptr;
    QStandardItemModel *_project_model = nullptr;
    MyTreeView *_project_list_view = nullptr;
    QStandardItemModel *_project_list_model = nullptr;
    QMenu *_project_list_menu = nullptr;
    QMenu *_file_menu = nullptr;

    // The project tree and its title: the pane is hidden until a project opens, so
    // the window builds them on first need.
    virtual MyTreeView *projectView() = 0;
    virtual QLabel *projectTitleLabel() = 0;

    // Values of the settings store the explorer reads and changes.
    QString workPath;
    QString lastFileName;
    QString lastProjectName;
    QString lastFileSuffix;
    QString lastOpenDir;
    QMap<QString, ManageProject *> projects;

    // Parent of the dialogs, notices and menus.
    virtual QWidget *dialogParent() = 0;
    virtual ManageDebugInfo *debugInfo() const = 0;
    // The open documents and their tabs.
    virtual DocumentManager *documentManager() const = 0;
    // Returns an error text, empty on success.
    virtual QString saveSettings() = 0;

    // Every window alive: a folder moved from one of them takes the documents of
    // all of them along.
    static const QList<ExplorerWindow *> &windows();

protected:
    ExplorerWindow();
    ~ExplorerWindow();
    ExplorerWindow(const ExplorerWindow &) = delete;
    ExplorerWindow &operator=(const ExplorerWindow &) = delete;
};
