#pragma once
// The explorer from the keyboard. In the project tree: Enter opens the file, or
// expands (and folds) a folder, or opens the project's attributes; F2 renames;
// Delete asks the deletion question; Shift+F10 and the Menu key open the
// current item's menu beside it. In the project list: Enter opens the project,
// and the menu keys open the list's menu beside the current row.
#include <QObject>

class ProjectExplorer;
class QAbstractItemView;
class QKeyEvent;

class ExplorerKeys : public QObject
{
    Q_OBJECT
public:
    explicit ExplorerKeys(ProjectExplorer *explorer, QObject *parent = nullptr);

    void watchTree(QAbstractItemView *view);
    void watchList(QAbstractItemView *view);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool treeKey(QKeyEvent *event);
    bool listKey(QKeyEvent *event);
    void treeMenu();
    void listMenu();
    // Runs the tree menu's entry of data as its click would, when the current item allows it.
    void treeAction(int data);

    ProjectExplorer *m_explorer;
    QAbstractItemView *m_tree = nullptr;
    QAbstractItemView *m_list = nullptr;
};
