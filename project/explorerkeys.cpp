#include "project/explorerkeys.h"

#include "base/platform/platformpaths.h"
#include "editor/mytreeview.h"
#include "project/manageproject.h"
#include "project/projectexplorer.h"
#include "widgets/mytabwidget.h"
#include "widgets/projectwidget.h"

#include <QAbstractItemView>
#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QTreeView>

namespace
{

bool isEnter(const QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    return modifiers == Qt::NoModifier && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter);
}

// The Menu key is not among them: the window system turns it into a context
// menu request of its own (below), and handled twice it would open two menus.
bool isMenuKey(const QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    return event->key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier;
}

// Where a menu opened from the keyboard goes: below the current row's start,
// or the view's top corner without one.
QPoint menuPlace(QAbstractItemView *view)
{
    const QModelIndex index = view->currentIndex();
    if (!index.isValid())
        return view->viewport()->mapToGlobal(QPoint(0, 0));
    view->scrollTo(index);
    const QRect rect = view->visualRect(index);
    return view->viewport()->mapToGlobal(QPoint(rect.left() + 10, rect.bottom()));
}

} // namespace

ExplorerKeys::ExplorerKeys(ProjectExplorer *explorer, QObject *parent) : QObject(parent), m_explorer(explorer)
{
}

void ExplorerKeys::watchTree(QAbstractItemView *view)
{
    m_tree = view;
    view->installEventFilter(this);
}

void ExplorerKeys::watchList(QAbstractItemView *view)
{
    m_list = view;
    view->installEventFilter(this);
}

bool ExplorerKeys::eventFilter(QObject *watched, QEvent *event)
{
    const bool tree = m_tree && watched == m_tree;
    const bool list = m_list && watched == m_list;
    if (!tree && !list)
        return false;
    if (event->type() == QEvent::ContextMenu) {
        // The Menu key comes from the window system as a context menu request;
        // the mouse's reaches the viewport and goes on as before.
        if (static_cast<QContextMenuEvent *>(event)->reason() != QContextMenuEvent::Keyboard)
            return false;
        tree ? treeMenu() : listMenu();
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    return tree ? treeKey(key) : listKey(key);
}

bool ExplorerKeys::treeKey(QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (isEnter(event)) {
        const QModelIndex index = m_tree->currentIndex();
        if (!index.isValid())
            return true;
        auto *tree = qobject_cast<QTreeView *>(m_tree);
        const int kind = index.data(ProjectKindRole).toInt();
        if (kind == ProjectKindFolder && tree) {
            tree->setExpanded(index, !tree->isExpanded(index));
        } else {
            // The keys go on in a file just opened.
            m_explorer->selectFile(index);
        }
        return true;
    }
    if (isMenuKey(event)) {
        treeMenu();
        return true;
    }
    if (modifiers == Qt::NoModifier && event->key() == Qt::Key_F2) {
        treeAction(ProjectExplorer::RenameFile);
        return true;
    }
    if (modifiers == Qt::NoModifier && event->key() == Qt::Key_Delete) {
        treeAction(ProjectExplorer::RemoveFile);
        return true;
    }
    return false;
}

bool ExplorerKeys::listKey(QKeyEvent *event)
{
    if (isEnter(event)) {
        m_explorer->selectMyProject(m_list->currentIndex());
        // The keys go on in the tree that took the list's place (built by then;
        // asking for it otherwise would build the hidden pane).
        if (m_explorer->projectTreePane()->isVisible())
            m_explorer->projectView()->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (isMenuKey(event)) {
        listMenu();
        return true;
    }
    return false;
}

void ExplorerKeys::treeMenu()
{
    m_explorer->showFileMenuFor(m_tree->currentIndex(), menuPlace(m_tree));
}

void ExplorerKeys::listMenu()
{
    m_explorer->showProjectMenuFor(m_list->currentIndex(), menuPlace(m_list));
}

void ExplorerKeys::treeAction(int data)
{
    const QModelIndex index = m_tree->currentIndex();
    const QVariant kind = index.data(ProjectKindRole);
    if (!kind.isValid())
        return;
    // The same rules as the menu's: what the menu would not offer, the key does not do.
    ProjectExplorer::enableFileMenu(m_explorer->fileMenu(), index);
    for (QAction *action : m_explorer->fileMenu()->actions()) {
        if (action->data().toInt() == data) {
            if (action->isEnabled())
                m_explorer->manageProjectView(action);
            return;
        }
    }
}
