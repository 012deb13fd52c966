#pragma once
// What the project explorer needs of the window that holds it: the panes and
// models it fills, the settings it keeps, and the documents it follows when
// files move. The window builds, lays out and owns everything named here.
#include <QList>
#include <QMap>
#include <QString>

#include "editor/documentkind.h"
#include "project/explorerstate.h"

class DocumentManager;
class ManageDebugInfo;
class ManageProject;
class MyTreeView;
class QLabel;
class QMenu;
class QSplitter;
class QStandardItemModel;
class QWidget;

class ExplorerWindow
{
public:
    // The models the explorer fills: the open project's tree and the list of projects.
    virtual QStandardItemModel *projectTreeModel() = 0;
    virtual QStandardItemModel *projectListModel() = 0;
    // The project list; the project tree and its title: that pane is hidden until a
    // project opens, so the window builds them on first need.
    virtual MyTreeView *projectListView() = 0;
    virtual MyTreeView *projectView() = 0;
    virtual QLabel *projectTitleLabel() = 0;
    // The context menus of the project list and of the tree's entries.
    virtual QMenu *projectListMenu() = 0;
    virtual QMenu *fileMenu() = 0;
    // The list and the tree take turns in one pane of this splitter; the pane that
    // shows keeps the width of the one it replaces.
    virtual QSplitter *explorerSplit() = 0;
    virtual QWidget *projectListPane() = 0;
    virtual QWidget *projectTreePane() = 0;
    // Shows the command panel that serves a document of the kind.
    virtual void showPanelForDocument(DocumentKind kind) = 0;

    // What the explorer keeps between its actions; the window reads it from the
    // settings and writes it back.
    virtual ExplorerState &explorerState() = 0;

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
