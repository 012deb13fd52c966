#include "project/projectexplorer.h"

#include "base/endingwatch.h"
#include "base/commonfunctions.h"
#include "base/platform/platformpaths.h"
#include "base/savefile.h"
#include "editor/documentmanager.h"
#include "editor/mytreeview.h"
#include "project/modalwork.h"
#include "project/directoryfunctions.h"
#include "project/explorerkeys.h"
#include "project/explorerwindow.h"
#include "project/inputfilename.h"
#include "project/inputprojectname.h"
#include "project/manageproject.h"
#include "project/movedirectory.h"
#include "project/threadjob.h"
#include "project/projectfunctions.h"
#include "project/setprojectvalue.h"
#include "project/workpath.h"
#include "widgets/filechooser.h"
#include "widgets/managedebuginfo.h"
#include "widgets/mymessagebox.h"
#include "widgets/projectwidget.h"

#include <QAction>
#include <QCursor>
#include <QDataStream>
#include <QDebug>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLoggingCategory>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSplitter>
#include <QStandardItem>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

// Each slot names itself on this category (off unless enabled), which shows
// which slot an action or a view reached.
Q_LOGGING_CATEGORY(lcExplorerSlots, "lumora.explorer.slots", QtInfoMsg)
#define TRACE_SLOT() qCDebug(lcExplorerSlots, "%s", __func__)

namespace
{

QList<ProjectExplorer *> &registry()
{
    static QList<ProjectExplorer *> explorers;
    return explorers;
}

// The project list and the project tree: one look, rows in two shades, the menu asked for by the explorer.
MyTreeView *createExplorerView(QWidget *parent, const QString &name, QStandardItemModel *model)
{
    auto *view = new MyTreeView(parent);
    view->setObjectName(name);
    view->setStyleSheet(
        QString("QTreeView#%1{background:transparent; border-image:url(:/images/images/tree_back.png);} "
                "QTreeView#%1::item{border:transparent;color:#b0b2b3;font:12px;} "
                "QTreeView#%1::item:selected{background:#0090ff;color:white;} "
                "QTreeView#%1::item:hover{color:white;}")
            .arg(name));
    view->setMouseTracking(true);
    QPalette palette;
    palette.setBrush(QPalette::All, QPalette::AlternateBase, QBrush(QColor("#2c2d31")));
    view->setPalette(palette);
    view->setAlternatingRowColors(true);
    view->setModel(model);
    view->header()->hide();
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    return view;
}

// The path with its links resolved as far as it exists; the rest kept as written.
QString resolvedPath(const QString &path)
{
    QFileInfo info(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    QStringList tail;
    while (!info.exists() && !info.isSymLink() && !info.isRoot()) {
        tail.prepend(info.fileName());
        const QString parent = info.absolutePath();
        if (samePath(parent, info.absoluteFilePath()))
            break;
        info = QFileInfo(parent);
    }
    QString base = info.canonicalFilePath();
    if (base.isEmpty())
        base = info.absoluteFilePath();
    for (const QString &part : tail)
        base += QLatin1Char('/') + part;
    return QDir::cleanPath(base);
}

// The folder path lies in, as written or as the links lead (a document opened by
// its real path inside a folder reached through a link); empty when in neither.
QString holdingFolder(const QString &path, const QString &folder, const QString &realFolder)
{
    if (isSameOrInside(path, folder))
        return folder;
    if (!path.isEmpty() && isSameOrInside(resolvedPath(path), realFolder))
        return realFolder;
    return QString();
}

// Every entry name of a folder, hidden ones included: what a new name may not take.
QStringList entryNames(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

bool pathPresent(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// The files of the open documents at or below path that are on disk now.
QStringList presentDocumentFiles(DocumentManager *documents, const QString &path)
{
    QStringList files;
    for (const QString &file : documents->documentPaths()) {
        if (ProjectExplorer::isSameOrBelow(file, path) && pathPresent(file))
            files.append(file);
    }
    return files;
}

// Closes the documents of those files that a removal really took away; the
// others keep their tabs and edits.
void closeRemovedDocuments(DocumentManager *documents, const QStringList &files)
{
    QStringList removed;
    for (const QString &file : files) {
        if (!pathPresent(file))
            removed.append(file);
    }
    // All at once: a tab closed one by one would bring the next removed one forward,
    // which would then ask about its missing file.
    documents->closeDocumentsByPaths(removed);
}

// What a removal question adds when open documents of path have unsaved edits: they go too.
QString unsavedEditsNote(DocumentManager *documents, const QString &path)
{
    const QStringList modified = path.isEmpty() ? QStringList() : documents->modifiedDocumentsByPath(path);
    if (modified.isEmpty())
        return QString();
    return QLatin1Char('\n') +
           ProjectExplorer::tr("the unsaved edits of %1 go too (a recovery copy keeps them).")
               .arg(modified.join(QStringLiteral(", ")));
}

int kindOf(const QStandardItem *item)
{
    return item ? item->data(ProjectKindRole).toInt() : 0;
}

// The item of the file at path below item, itself included; null when there is none.
QStandardItem *fileItemOf(QStandardItem *item, const QString &path)
{
    if (kindOf(item) == ProjectKindFile && samePath(item->data(ProjectPathRole).toString(), path))
        return item;
    for (int row = 0; row < item->rowCount(); ++row) {
        if (QStandardItem *found = fileItemOf(item->child(row), path))
            return found;
    }
    return nullptr;
}

bool hasChildAt(const QStandardItem *item, const QString &path)
{
    for (int row = 0; row < item->rowCount(); ++row) {
        if (item->child(row) && samePath(item->child(row)->data(ProjectPathRole).toString(), path))
            return true;
    }
    return false;
}

bool isGroupItem(const QStandardItem *item)
{
    return kindOf(item) == ProjectKindFolder && item->parent() &&
           kindOf(item->parent()) == ProjectKindProject;
}

// The project list and the tree share a place: the pane that appears takes the width of the one that goes.
void swapPaneWidths(QSplitter *split)
{
    QList<int> sizes = split->sizes();
    if (!split->isVisible()) {
        // Not laid out yet (a project opened at start): its panes have no sizes
        // of their own, but the ones it was given, which its state holds.
        QByteArray state = split->saveState();
        QDataStream in(&state, QIODevice::ReadOnly);
        qint32 marker = 0;
        qint32 version = 0;
        in >> marker >> version >> sizes;
    }
    if (sizes.size() >= 2) {
        sizes.swapItemsAt(0, 1);
        split->setSizes(sizes);
    }
}

} // namespace

// =====================================================================
// Construction: panes, views, models and menus
// =====================================================================

ProjectExplorer::ProjectExplorer(ExplorerWindow *window, QSplitter *split, QDockWidget *listPane,
                                 QObject *parent)
    : QObject(parent), m_window(window), m_split(split), m_listPane(listPane)
{
    registry().append(this);
    m_treePane = new ProjectWidget(split);
    m_treePane->setObjectName("_project_widget");
    m_treePane->setStyleSheet("border: 0px;");
    m_treePane->setMinimumSize(120, 0);
    split->insertWidget(0, m_treePane);
    // The project tree pane stays empty until a project opens (createProjectView()).
    m_treeModel = new QStandardItemModel(this);
    createContextMenus();
    createListView(listPane);
}

ProjectExplorer::~ProjectExplorer()
{
    registry().removeAll(this);
}

const QList<ProjectExplorer *> &ProjectExplorer::explorers()
{
    return registry();
}

ManageProject *ProjectExplorer::loadedProject(const QString &projectFile) const
{
    const auto it = m_projects.find(projectFile);
    return it == m_projects.end() ? nullptr : it->second.get();
}

QStringList ProjectExplorer::loadedProjectFiles() const
{
    QStringList files;
    for (const auto &entry : m_projects)
        files.append(entry.first);
    return files;
}

void ProjectExplorer::createListView(QDockWidget *listPane)
{
    auto *listWidget = new ProjectWidget(nullptr);
    listWidget->setObjectName("_project_list_widget");
    listWidget->setStyleSheet("border-top: 0px solid black;");
    listPane->setWidget(listWidget);
    m_listModel = new QStandardItemModel(this);
    m_listView = createExplorerView(listWidget, "_project_list_view", m_listModel);
    QVBoxLayout *listLayout = new QVBoxLayout(listWidget);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->setSpacing(0);
    listLayout->addWidget(m_listView);
    connect(m_listView, &QAbstractItemView::doubleClicked, this, &ProjectExplorer::selectMyProject);
    connect(m_listView, &QWidget::customContextMenuRequested, this, &ProjectExplorer::showProjectMenu);
    m_keys = new ExplorerKeys(this, this);
    m_keys->watchList(m_listView);
}

void ProjectExplorer::createContextMenus()
{
    m_listMenu = std::make_unique<QMenu>();
    m_listMenu->setObjectName("_project_list_menu");
    setMenuStyle(m_listMenu.get(), "_project_list_menu");
    m_fileMenu = std::make_unique<QMenu>();
    m_fileMenu->setObjectName("_file_menu");
    setMenuStyle(m_fileMenu.get(), "_file_menu");

    struct Entry {
        QMenu *menu;
        int data;
        const char *text;
    };
    const Entry entries[] = {
        {m_listMenu.get(), CreateProject, QT_TR_NOOP("create project")},
        {m_listMenu.get(), LoadProject, QT_TR_NOOP("load project")},
        {m_listMenu.get(), RemoveProject, QT_TR_NOOP("remove project")},
        {m_listMenu.get(), ExportProject, QT_TR_NOOP("export project")},
        {m_listMenu.get(), RenameProject, QT_TR_NOOP("rename project")},
        {m_listMenu.get(), RefreshProjectList, QT_TR_NOOP("action_refresh_project_list")},
        {m_fileMenu.get(), CreateFile, QT_TR_NOOP("create file")},
        {m_fileMenu.get(), CreateDir, QT_TR_NOOP("create dir")},
        {m_fileMenu.get(), LoadFile, QT_TR_NOOP("load file")},
        {m_fileMenu.get(), RemoveFile, QT_TR_NOOP("remove the file")},
        {m_fileMenu.get(), RenameFile, QT_TR_NOOP("rename the file")},
        {m_fileMenu.get(), RefreshProject, QT_TR_NOOP("refresh project")},
    };
    for (const Entry &entry : entries) {
        QAction *action = new QAction(tr(entry.text), this);
        action->setData(entry.data);
        entry.menu->addAction(action);
    }
    connect(m_listMenu.get(), &QMenu::triggered, this, &ProjectExplorer::manageProjectListView);
    connect(m_fileMenu.get(), &QMenu::triggered, this, &ProjectExplorer::manageProjectView);
}

void ProjectExplorer::createProjectView()
{
    if (m_treeView)
        return;
    auto *titleBar = new QWidget(m_treePane);
    titleBar->setMouseTracking(true);
    titleBar->setStyleSheet("background:#333333; height:30px;");
    auto *treeFrame = new ProjectWidget(m_treePane);
    treeFrame->setMouseTracking(true);

    m_treeView = createExplorerView(treeFrame, "_project_view", m_treeModel);
    m_treeView->setRootIsDecorated(false);
    m_treeView->setExpandsOnDoubleClick(false);

    m_goBack = new QPushButton(titleBar);
    m_goBack->setStyleSheet(
        "image:url(:/images/images/goback_icon.png); border:0px solid black; height:30px;");
    m_goBack->setObjectName("_button_goback");
    m_goBack->setMaximumWidth(40);
    m_titleLabel = new QLabel(titleBar);
    m_titleLabel->setStyleSheet("color:#b0b2b3;border:0px solid black; height:30px;");

    QVBoxLayout *frameLayout = new QVBoxLayout(treeFrame);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    frameLayout->setSpacing(0);
    frameLayout->addWidget(m_treeView);
    QHBoxLayout *titleLayout = new QHBoxLayout(titleBar);
    titleLayout->setContentsMargins(1, 1, 1, 1);
    titleLayout->setSpacing(10);
    titleLayout->addWidget(m_goBack);
    titleLayout->addWidget(m_titleLabel);
    QVBoxLayout *paneLayout = new QVBoxLayout(m_treePane);
    paneLayout->setContentsMargins(0, 0, 0, 0);
    paneLayout->setSpacing(0);
    paneLayout->addWidget(titleBar);
    paneLayout->addWidget(treeFrame);
    // A pane shown before its first use (only the tests do that) shows its content too.
    if (m_treePane->isVisible()) {
        titleBar->show();
        treeFrame->show();
    }

    connect(m_treeView, &QAbstractItemView::doubleClicked, this, &ProjectExplorer::selectFile);
    connect(m_treeView, &QWidget::customContextMenuRequested, this, &ProjectExplorer::showFileMenu);
    m_keys->watchTree(m_treeView);
    connect(m_goBack, &QPushButton::clicked, this, &ProjectExplorer::goBackProjectList);
}

MyTreeView *ProjectExplorer::projectView()
{
    createProjectView();
    return m_treeView;
}

QLabel *ProjectExplorer::projectTitleLabel()
{
    createProjectView();
    return m_titleLabel;
}

QPushButton *ProjectExplorer::goBackButton()
{
    createProjectView();
    return m_goBack;
}

QWidget *ProjectExplorer::projectListPane() const
{
    return m_listPane;
}

QWidget *ProjectExplorer::projectTreePane() const
{
    return m_treePane;
}

// =====================================================================
// Small helpers
// =====================================================================

void ProjectExplorer::listProjects()
{
    for (const QString &line : loadProjectList(m_state.workPath, m_listModel))
        log(line);
}

void ProjectExplorer::log(const QString &text)
{
    if (m_window->debugInfo())
        m_window->debugInfo()->inputString(text);
}

void ProjectExplorer::notice(const QString &title, const QString &text)
{
    MyMessageBox::showMessage(m_window->dialogParent(), title, text, QMessageBox::Ok, 0);
}

bool ProjectExplorer::isSameOrBelow(const QString &path, const QString &folder)
{
    if (path.isEmpty() || folder.isEmpty())
        return false;
    return isSameOrInside(resolvedPath(path), resolvedPath(folder));
}

namespace
{
// A work directory with something in it to move.
bool holdsContent(const QString &workPath)
{
    return !workPath.trimmed().isEmpty() && QFileInfo(workPath).isDir() && !entryNames(workPath).isEmpty();
}
} // namespace

bool ProjectExplorer::offersMove(const QString &oldWorkPath, const QString &newWorkPath)
{
    // Nothing moves onto itself or into its own subtree.
    return !isSameOrBelow(newWorkPath, oldWorkPath) && holdsContent(oldWorkPath);
}

bool ProjectExplorer::isRemovableProjectFolder(const QString &folder, const QString &workPath)
{
    if (folder.trimmed().isEmpty() || workPath.trimmed().isEmpty())
        return false;
    const QFileInfo info(folder);
    if (!info.isDir() || info.isSymLink())
        return false;
    const QString name = info.fileName();
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    const QString work = resolvedPath(workPath);
    const QString parent = resolvedPath(info.absolutePath());
    if (!samePath(parent, work))
        return false;
    return isProjectDirectory(info.absoluteFilePath());
}

QStandardItem *ProjectExplorer::currentTreeItem()
{
    const QModelIndex index = projectView()->currentIndex();
    if (!index.isValid())
        return nullptr;
    return m_treeModel->itemFromIndex(index);
}

bool ProjectExplorer::settleDocumentsBeforeMove(const QString &origin)
{
    // What is on disk is what moves: an edit is saved first, or the user keeps it
    // unsaved (it follows its file), or calls the move off. Every window's
    // documents count: a file open in another one moves just the same.
    const QString realOrigin = resolvedPath(origin);
    for (ProjectExplorer *holder : explorers()) {
        DocumentManager *documents = holder->m_window->documentManager();
        for (const QString &file : documents->documentPaths()) {
            if (holdingFolder(file, origin, realOrigin).isEmpty())
                continue;
            // Cancel, or a save that failed, keeps the edit and stops the move.
            if (documents->askSaveDocumentByPath(file, m_window->dialogParent(),
                                                 DocumentManager::NoKeepsEditsUnsaved) ==
                DocumentManager::TabStays)
                return false;
        }
    }
    return true;
}

void ProjectExplorer::followMovedFiles(const QString &origin, const QString &target)
{
    // Whatever went over follows it, documents and trees alike, in every window;
    // what stayed (a move that failed, in part or whole) keeps its place.
    // A linked origin stays, leading to its emptied folder: what was opened by its
    // real path is found by that folder.
    const QString realOrigin = resolvedPath(origin);
    auto movedFrom = [&](const QString &path) {
        const QString from = holdingFolder(path, origin, realOrigin);
        return !from.isEmpty() && !pathPresent(path) && pathPresent(rebased(path, from, target)) ? from
                                                                                                 : QString();
    };
    auto movedAway = [&](const QString &path) { return !movedFrom(path).isEmpty(); };
    for (ProjectExplorer *holder : explorers()) {
        DocumentManager *documents = holder->m_window->documentManager();
        for (const QString &file : documents->documentPaths()) {
            const QString from = movedFrom(file);
            if (!from.isEmpty())
                documents->moveDocumentPaths(file, rebased(file, from, target));
        }
        QStandardItem *root = holder->m_treeModel->invisibleRootItem();
        for (int row = 0; row < root->rowCount(); ++row) {
            QStandardItem *project = root->child(row);
            const QString projectFile = project->data(ProjectExtraRole).toString();
            const QString from = movedFrom(projectFile);
            if (from.isEmpty())
                continue;
            project->setData(rebased(projectFile, from, target), ProjectExtraRole);
            rebaseItems(project, from, target);
        }
        if (holder == this)
            continue;
        // The other windows' objects of moved projects still name the old place.
        for (auto it = holder->m_projects.begin(); it != holder->m_projects.end();) {
            if (movedAway(it->first))
                it = holder->m_projects.erase(it);
            else
                ++it;
        }
        holder->listProjects();
    }
}

void ProjectExplorer::rebaseItems(QStandardItem *item, const QString &oldPrefix, const QString &newPrefix)
{
    if (!item)
        return;
    const QString path = item->data(ProjectPathRole).toString();
    const QString moved = rebased(path, oldPrefix, newPrefix);
    if (moved != path) {
        item->setData(moved, ProjectPathRole);
        if (kindOf(item) == ProjectKindFile)
            item->setToolTip(moved);
    }
    for (int row = 0; row < item->rowCount(); ++row)
        rebaseItems(item->child(row), oldPrefix, newPrefix);
}

// =====================================================================
// Project cache and the current project
// =====================================================================

ManageProject *ProjectExplorer::projectFor(const QString &projectFile)
{
    std::unique_ptr<ManageProject> &project = m_projects[projectFile];
    if (!project) {
        project = std::make_unique<ManageProject>();
        project->setProjectFile(projectFile);
    }
    return project.get();
}

ManageProject *ProjectExplorer::currentProject()
{
    QString path;
    QModelIndex index = projectView()->currentIndex();
    if (index.isValid()) {
        while (index.parent().isValid())
            index = index.parent();
        path = index.data(ProjectExtraRole).toString();
    } else {
        path = m_listView->currentIndex().data(ProjectExtraRole).toString();
    }
    if (!path.isEmpty() && QFile::exists(path))
        return projectFor(path);
    listProjects();
    // Over an empty list there is nothing to select: say how to get a project.
    if (m_listModel->rowCount() == 0)
        notice(tr("select project"),
               tr("There is no project yet: create one (create project, Ctrl+P) or load one (load project, "
                  "Ctrl+O) first."));
    else
        notice(tr("select project"), tr("please select the valid project"));
    return nullptr;
}

ManageProject *ProjectExplorer::listRowProject()
{
    // The list's own menu acts on the row that was clicked, never on the tree's project.
    const QString path = m_listView->currentIndex().data(ProjectExtraRole).toString();
    if (!path.isEmpty() && QFile::exists(path))
        return projectFor(path);
    notice(tr("select project"), tr("please select the valid project"));
    listProjects();
    return nullptr;
}

// =====================================================================
// Panes and menus
// =====================================================================

void ProjectExplorer::showProjectPane()
{
    MyTreeView *view = projectView();
    if (m_treePane->isHidden())
        swapPaneWidths(m_split);
    m_listPane->hide();
    m_treePane->show();
    view->expandAll();
}

void ProjectExplorer::goBackProjectList()
{
    TRACE_SLOT();
    if (m_listPane->isHidden())
        swapPaneWidths(m_split);
    m_listPane->show();
    m_treePane->hide();
    // The tree had the keys: they go to the list, not to whatever comes next.
    m_listView->setFocus(Qt::OtherFocusReason);
}

void ProjectExplorer::selectMyProject(const QModelIndex &index)
{
    TRACE_SLOT();
    if (!index.isValid())
        return;
    QStandardItem *item = m_listModel->itemFromIndex(index);
    const QString path = item ? item->data(ProjectExtraRole).toString() : QString();
    if (!path.isEmpty() && QFile::exists(path)) {
        showTreeOf(path);
    }
    showProjectPane();
    // The keys go on in the tree that took the list's place.
    projectView()->setFocus(Qt::OtherFocusReason);
}

void ProjectExplorer::openProjectFile(const QString &projectFile)
{
    showTreeOf(projectFile);
    showProjectPane();
}

void ProjectExplorer::showTreeOf(const QString &projectFile)
{
    ManageProject *project = projectFor(projectFile);
    QStandardItem *root = project->buildTree(m_treeModel);
    const QString name = QFileInfo(projectFile).completeBaseName();
    projectTitleLabel()->setText(name);
    m_state.lastProjectName = name;
    // The tree's current item names the project for every later action.
    if (root)
        projectView()->setCurrentIndex(root->index());
    projectView()->expandAll();
}

void ProjectExplorer::enableProjectListMenu(QMenu *menu, bool itemUnderCursor)
{
    for (QAction *action : menu->actions()) {
        if (action->data().toInt() >= RemoveProject)
            action->setEnabled(itemUnderCursor);
    }
}

void ProjectExplorer::enableFileMenu(QMenu *menu, const QModelIndex &index)
{
    const int kind = index.data(ProjectKindRole).toInt();
    const bool group = kind == ProjectKindFolder && index.parent().isValid() &&
                       index.parent().data(ProjectKindRole).toInt() == ProjectKindProject;
    for (QAction *action : menu->actions()) {
        const int data = action->data().toInt();
        if (kind == ProjectKindProject)
            action->setEnabled(data >= RefreshProject);
        else if (kind == ProjectKindFolder)
            action->setEnabled(data >= CreateFile && !(group && data == RenameFile));
        else
            action->setEnabled(data != CreateDir);
        // The entries name what they act on.
        // A group's folder stays: its entry says that it is emptied.
        if (data == RemoveFile)
            action->setText(group                       ? tr("empty the folder")
                            : kind == ProjectKindFolder ? tr("remove the folder")
                                                        : tr("remove the file"));
        else if (data == RenameFile)
            action->setText(kind == ProjectKindFolder ? tr("rename the folder") : tr("rename the file"));
    }
}

void ProjectExplorer::showProjectMenu(const QPoint &pos)
{
    TRACE_SLOT();
    showProjectMenuFor(m_listView->indexAt(pos), QCursor::pos());
}

void ProjectExplorer::showProjectMenuFor(const QModelIndex &index, const QPoint &globalPos)
{
    enableProjectListMenu(m_listMenu.get(), index.data(ProjectKindRole).isValid());
    m_listMenu.get()->exec(globalPos);
}

void ProjectExplorer::showFileMenu(const QPoint &pos)
{
    TRACE_SLOT();
    showFileMenuFor(projectView()->indexAt(pos), QCursor::pos());
}

void ProjectExplorer::showFileMenuFor(const QModelIndex &index, const QPoint &globalPos)
{
    const QVariant kind = index.data(ProjectKindRole);
    if (!kind.isValid())
        return;
    enableFileMenu(m_fileMenu.get(), index);
    m_fileMenu.get()->exec(globalPos);
}

// =====================================================================
// Project list actions
// =====================================================================

void ProjectExplorer::manageProjectListView(QAction *action)
{
    TRACE_SLOT();
    if (!action)
        return;
    switch (action->data().toInt()) {
    case CreateProject:
        createProject();
        break;
    case LoadProject:
        loadProject(QString());
        break;
    case RemoveProject:
        removeProject();
        break;
    case ExportProject:
        if (!m_listView->currentIndex().isValid())
            return;
        if (ManageProject *project = listRowProject())
            exportProject(project);
        break;
    case RenameProject:
        renameProject();
        break;
    case RefreshProjectList:
        listProjects();
        break;
    default:
        break;
    }
}

void ProjectExplorer::removeProject()
{
    const QModelIndex index = m_listView->currentIndex();
    if (!index.isValid())
        return;
    const QString projectFile = index.data(ProjectExtraRole).toString();
    if (projectFile.trimmed().isEmpty())
        return;
    const int answer = MyMessageBox::showMessage(
        m_window->dialogParent(), tr("remove project"),
        tr("Are you sure you want to delete the project \"%1\" with "
           "all its files? Its open files are closed.")
                .arg(QFileInfo(projectFile).completeBaseName()) +
            unsavedEditsNote(m_window->documentManager(), QFileInfo(projectFile).absolutePath()),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;

    // Only a project folder directly inside the work directory is ever removed:
    // a stale or foreign row must not take anything else with it.
    const QString folder = QFileInfo(projectFile).absolutePath();
    if (!isRemovableProjectFolder(folder, m_state.workPath)) {
        log(tr("remove project directory failed"));
        listProjects();
        return;
    }

    // Into the trash first: what stays (no trash and the user kept it) stays listed and open.
    if (!discardEntries({QFileInfo(folder).absoluteFilePath()})) {
        log(tr("remove project directory failed"));
        return;
    }
    m_window->documentManager()->closeDocumentsByPath(folder);
    for (auto it = m_projects.begin(); it != m_projects.end();) {
        if (samePath(it->first, projectFile) || isSameOrInside(it->first, folder))
            it = m_projects.erase(it);
        else
            ++it;
    }
    // The tree loses its row only when it shows this project.
    if (m_treeModel->rowCount() > 0) {
        const QString shown = m_treeModel->item(0)->data(ProjectExtraRole).toString();
        if (samePath(shown, projectFile) || isSameOrInside(shown, folder)) {
            m_treeModel->removeRow(0);
            projectTitleLabel()->clear();
        }
    }
    m_listModel->removeRow(index.row(), index.parent());
    log(tr("remove project directory success"));
}

void ProjectExplorer::renameProject()
{
    if (!m_listView->currentIndex().isValid())
        return;
    ManageProject *project = listRowProject();
    if (!project)
        return;
    const QString oldFile = project->projectFilePath();
    const QString oldFolder = QFileInfo(oldFile).absolutePath();
    QStringList names;
    for (const QString &key : loadedProjectFiles())
        names.append(QFileInfo(key).completeBaseName());
    // The new folder lands beside the others: none of their names is free.
    names += entryNames(QFileInfo(oldFolder).absolutePath());
    QString initial = project->projectName();
    InputProjectName dialog(initial, names, m_window->dialogParent());
    if (dialog.exec() != QDialog::Accepted)
        return;

    bool showsThis = false;
    if (m_treeModel->rowCount() > 0)
        showsThis = samePath(m_treeModel->item(0)->data(ProjectExtraRole).toString(), oldFile);

    std::unique_ptr<ManageProject> owned = std::move(m_projects[oldFile]);
    m_projects.erase(oldFile);
    QString projectFileError;
    const bool renamed = project->renameProject(dialog.resultName(), m_listModel,
                                                showsThis ? m_treeModel : nullptr, &projectFileError);
    m_projects[project->projectFilePath()] = std::move(owned);
    if (!renamed) {
        log(tr("rename project failed"));
        return;
    }
    m_window->documentManager()->moveDocumentPaths(oldFolder,
                                                   QFileInfo(project->projectFilePath()).absolutePath());
    log(tr("the project %1 was renamed to %2").arg(initial, project->projectName()));
    if (!projectFileError.isEmpty())
        log(projectFileError);
    if (showsThis) {
        projectTitleLabel()->setText(project->projectName());
        if (m_treeModel->rowCount() > 0)
            projectView()->setCurrentIndex(m_treeModel->item(0)->index());
    }
    projectView()->expandAll();
}

void ProjectExplorer::createProject()
{
    TRACE_SLOT();
    QStringList names;
    for (const QString &key : loadedProjectFiles())
        names.append(QFileInfo(key).completeBaseName());
    InputProjectName dialog(m_state.lastProjectName, names, m_window->dialogParent());
    dialog.proposeFreeName(
        [this](const QString &name) { return pathPresent(m_state.workPath + "/" + name); });
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString name = dialog.resultName();
    m_state.lastProjectName = name;

    const QString folder = QString("%1/%2").arg(m_state.workPath, name);
    QDir dir(folder);
    if (pathPresent(folder)) {
        notice(tr("create project"), tr("the project file is exist"));
        return;
    }
    if (!QDir().mkpath(dir.absolutePath())) {
        notice(tr("create project"), tr("create dir failed"));
        return;
    }
    const QString projectFile = QString("%1/%2.rvnproj").arg(dir.absolutePath(), name);
    if (loadedProject(projectFile)) {
        notice(tr("create project"), tr("project [") + projectFile + tr("]is exist"));
        return;
    }

    auto made = std::make_unique<ManageProject>();
    const QString error = made->createFiles(projectFile, true);
    if (!error.isEmpty()) {
        // A half-made project is neither listed nor opened. The folder was absent
        // before (checked above), so it is this call's own and goes as a whole.
        log(error);
        if (!removeDirectory(dir.absolutePath()))
            log(tr("remove project directory failed"));
        return;
    }
    made->appendProjectItem(m_listModel);
    QStandardItem *root = made->buildTree(m_treeModel);
    m_projects[projectFile] = std::move(made);

    showProjectPane();
    projectTitleLabel()->setText(QFileInfo(projectFile).completeBaseName());

    QStandardItem *first = nullptr;
    for (int row = 0; root && row < root->rowCount(); ++row) {
        QStandardItem *group = root->child(row);
        if (group && group->data(ProjectExtraRole).toInt() == ProjectGroupSource && group->rowCount() > 0) {
            first = group->child(0);
            break;
        }
    }
    if (first) {
        projectView()->setCurrentIndex(first->index());
        selectFile(first->index());
    } else if (root) {
        projectView()->setCurrentIndex(root->index());
    }
    log(tr("create project successful"));
}

void ProjectExplorer::loadProject(const QString &fileName)
{
    TRACE_SLOT();
    // One work behind the progress at a time: an import may still run.
    if (ModalWork::isAnyRunning())
        return;
    if (!fileName.isEmpty()) {
        const QFileInfo info(fileName);
        if (info.isFile() && info.suffix() == QLatin1String("rvnproj")) {
            openProjectFile(info.absoluteFilePath());
            return;
        }
        if (info.isDir()) {
            const QDir dir(info.absoluteFilePath());
            if (isProjectDirectory(dir.absolutePath())) {
                openProjectFile(QString("%1/%2.rvnproj").arg(dir.absolutePath(), dir.dirName()));
                return;
            }
            bool holdsParts = true;
            for (const char *part : {"src", "ui", "res"})
                holdsParts = holdsParts && QFileInfo(dir.absoluteFilePath(QLatin1String(part))).isDir();
            if (holdsParts) {
                importAndShow(dir.absolutePath());
                return;
            }
        }
        log(tr("no project at the path: ") + fileName);
        return;
    }

    const QString folder = FileChooser::existingDirectory(
        m_window->dialogParent(), tr("select the directory you want to load"), m_state.workPath);
    if (folder.isEmpty())
        return;
    importAndShow(folder);
}

void ProjectExplorer::importAndShow(const QString &folder)
{
    // A large project takes long to copy: the window goes on painting, and Cancel
    // (or the studio's end) waits while what was copied is taken back.
    const QString workPath = m_state.workPath;
    const auto notConverted = std::make_shared<QStringList>();
    const auto progress = std::make_shared<MoveProgress>();
    const auto cancelled = std::make_shared<std::atomic<bool>>(false);
    auto *wait =
        new ModalWork(m_window->dialogParent(), tr("load project"), tr("importing the project..."));
    wait->setStoppable(true);
    wait->setAmounts([progress] { return qMakePair(progress->done.load(), progress->total.load()); });
    wait->start(
        [folder, workPath, notConverted, progress, cancelled](CancelGate &cancel) {
            const QString error =
                importProject(folder, workPath, notConverted.get(), progress.get(), &cancel);
            *cancelled = !error.isEmpty() && cancel.isCancelled();
            return ThreadJob::Outcome(error);
        },
        [this, folder, workPath, notConverted, cancelled](bool ended, const QString &errorText) {
            if (!ended || *cancelled) {
                log(QCoreApplication::translate("ManageProject", "the import was cancelled"));
                return;
            }
            if (!errorText.isEmpty()) {
                // At the studio's end no box holds it up: the log keeps the reason.
                if (ModalWork::isEndingAll()) {
                    log(errorText);
                    qInfo().noquote() << tr("load project") + ": " + errorText;
                } else {
                    notice(tr("load project"), errorText);
                }
                return;
            }
            const QString name = importSourceOf(folder).name;
            log(tr("import project %1 from %2")
                    .arg(name, QDir::toNativeSeparators(QDir(folder).absolutePath())));
            for (const QString &line : qAsConst(*notConverted))
                log(line);
            listProjects();
            const QString projectFile = QString("%1/%2/%2.rvnproj").arg(workPath, name);
            for (int row = 0; row < m_listModel->rowCount(); ++row) {
                QStandardItem *item = m_listModel->item(row);
                if (samePath(item->data(ProjectExtraRole).toString(), projectFile)) {
                    m_listView->setCurrentIndex(item->index());
                    break;
                }
            }
            showImported(projectFile);
        });
}

void ProjectExplorer::showImported(const QString &projectFile)
{
    // The tree, the document in front and what a run sends agree: the new project
    // comes with its entry script in front. Without a script to open, a document
    // of another project stays in front with its tree, and the list shows the new row.
    ManageProject *project = projectFor(projectFile);
    QString script = QStringLiteral("%1/%2").arg(project->sourceDirectory(),
                                                 project->readManifest().value("main").toString());
    if (!QFileInfo(script).isFile()) {
        const QStringList sources = project->reloadSourceFiles().allFiles();
        script = sources.isEmpty() ? QString() : sources.first();
    }
    if (script.isEmpty() && !m_window->documentManager()->documentPaths().isEmpty()) {
        goBackProjectList();
        return;
    }
    openProjectFile(projectFile);
    if (script.isEmpty())
        return;
    if (QStandardItem *item = fileItemOf(m_treeModel->invisibleRootItem(), script)) {
        projectView()->setCurrentIndex(item->index());
        selectFile(item->index());
    }
}

void ProjectExplorer::saveProject()
{
    TRACE_SLOT();
    ManageProject *project = currentProject();
    if (!project) {
        log(tr("save failed:unavailable project"));
        return;
    }
    QStringList paths = project->reloadSourceFiles().allFiles();
    paths += project->reloadResFiles().allFiles();
    paths += project->reloadUiFiles().allFiles();
    bool saved = true;
    DocumentManager *documents = m_window->documentManager();
    for (const QString &file : documents->documentPaths()) {
        for (const QString &path : qAsConst(paths)) {
            if (samePath(path, file)) {
                // Still modified afterwards: not written (a failure, or left as it was when asked).
                if (!documents->saveDocumentByPath(file) && documents->isDocumentModified(file))
                    saved = false;
                break;
            }
        }
    }
    log(saved ? tr("save success") : tr("save project failed: not every file was saved"));
}

void ProjectExplorer::exportScript()
{
    TRACE_SLOT();
    if (ManageProject *project = currentProject())
        exportProject(project);
}

void ProjectExplorer::exportProject(ManageProject *project)
{
    // The folder last exported to; without one that still exists, the project's own folder. A relative
    // path would be taken from wherever the studio was started.
    const QFileInfo projectFile(project->projectFilePath());
    const QString folder = QDir::isAbsolutePath(m_state.lastOpenDir) && QFileInfo(m_state.lastOpenDir).isDir()
                               ? m_state.lastOpenDir
                               : projectFile.absolutePath();
    // One work behind the progress at a time.
    if (ModalWork::isAnyRunning())
        return;
    const QString proposed = QString("%1/%2.rvn").arg(folder, projectFile.completeBaseName());
    const QString file = FileChooser::saveFile(m_window->dialogParent(), tr("export the script to a file"),
                                               proposed, "RVN (*.rvn)");
    if (file.isEmpty())
        return;
    // Only an export that goes ahead writes the open documents; an edit left unsaved
    // would leave the old text in the package.
    const QStringList unsaved = m_window->documentManager()->saveDocumentsOnDisk();
    m_state.lastOpenDir = QFileInfo(file).absolutePath();
    if (!unsaved.isEmpty()) {
        const QString text = tr("export script failed:") +
                             tr("these files were not saved: %1").arg(unsaved.join(QStringLiteral(", ")));
        log(text);
        notice(tr("export script"), text);
        return;
    }
    // A large project takes long to pack. Its Cancel calls the export off and waits for
    // its end: a package put in place meanwhile is finished (its digest recorded).
    const auto notes = std::make_shared<QStringList>();
    const auto cancelled = std::make_shared<bool>(false);
    ThreadJob::Work exporting = ThreadJob::exporting(*project, file, notes);
    auto *progress =
        new ModalWork(m_window->dialogParent(), tr("export script"), tr("packing the project..."));
    progress->setStoppable(true);
    progress->start(
        [exporting, cancelled](CancelGate &cancel) {
            ThreadJob::Outcome outcome = exporting(cancel);
            *cancelled = cancel.isCancelled() && !outcome.error.isEmpty();
            return outcome;
        },
        [this, file, notes, cancelled](bool ended, const QString &errorText) {
            if (!ended || *cancelled) {
                log(tr("export script cancelled"));
                return;
            }
            for (const QString &note : qAsConst(*notes))
                log(note);
            if (!errorText.isEmpty()) {
                log(tr("export script failed:") + errorText);
                // At the studio's end no box holds it up: the log keeps the reason.
                if (ModalWork::isEndingAll())
                    qInfo().noquote() << tr("export script failed:") + errorText;
                else
                    notice(tr("export script"), tr("export script failed:") + errorText);
                return;
            }
            log(tr("export script success, the file name is: %1").arg(file));
        });
}

bool ProjectExplorer::strandsContent(const QString &oldWorkPath, const QString &newWorkPath)
{
    return isSameOrBelow(newWorkPath, oldWorkPath) && !isSameOrBelow(oldWorkPath, newWorkPath) &&
           holdsContent(oldWorkPath);
}

void ProjectExplorer::moveInBackground(QWidget *parent, const QString &origin, const QString &target,
                                       MoveEnded ended)
{
    // A large work directory takes long to copy: the window goes on painting, and
    // Cancel waits while the copy made so far is taken back.
    auto progress = std::make_shared<MoveProgress>();
    auto *wait = new ModalWork(parent, tr("move directory"), tr("moving the directory..."));
    wait->setStoppable(true);
    wait->setAmounts([progress] { return qMakePair(progress->done.load(), progress->total.load()); });
    wait->start(
        [progress, origin, target](CancelGate &cancel) {
            return ThreadJob::Outcome(moveDirectory(origin, target, progress.get(), &cancel));
        },
        [progress, ended](bool workEnded, const QString &errorText) {
            // Given up before it began: nothing was touched.
            if (!workEnded)
                ended(QCoreApplication::translate("ManageProject", "the move was cancelled"), false);
            else
                ended(errorText, progress->carried);
        });
}

void ProjectExplorer::setWorkPath()
{
    TRACE_SLOT();
    // One work behind the progress at a time: the move may still run.
    if (ModalWork::isAnyRunning())
        return;
    const QString oldPath = m_state.workPath;
    // A question the ending cut short has no answer: the work path stays as it was.
    const EndingWatch ending;
    WorkPath dialog(m_state.workPath, m_window->dialogParent());
    const bool accepted = dialog.exec() == QDialog::Accepted;
    if (ending.ended() || (!accepted && !dialog.isApplied()))
        return;
    // Inside the old work directory, its content could neither move there nor be listed.
    if (strandsContent(oldPath, dialog.path())) {
        notice(tr("set work path"),
               tr("the work path was not changed: %1 lies inside the current work path %2, whose content "
                  "cannot move into a folder of its own. choose a folder outside it.")
                   .arg(dialog.path(), oldPath));
        return;
    }
    m_state.workPath = dialog.path();
    listProjects();
    log(tr("set work path successfully"));
    const bool applied = dialog.isApplied();
    // Moving is offered only when there is something to move, from where it was.
    if (offersMove(oldPath, m_state.workPath) && moveOldContent(oldPath, applied, ending))
        return;
    settleWorkPath(applied && !ending.ended());
}

bool ProjectExplorer::moveOldContent(const QString &oldPath, bool applied, const EndingWatch &ending)
{
    MoveDirectory move(m_state.workPath, m_window->dialogParent());
    move.setOriginPath(oldPath);
    const bool moveAccepted = move.exec() == QDialog::Accepted;
    if (ending.ended()) {
        m_state.workPath = oldPath;
        log(tr("the work path stays %1").arg(oldPath));
        return false;
    }
    if (!moveAccepted) {
        log(tr("the content stayed in %1: it was not moved to %2").arg(oldPath, m_state.workPath));
        return false;
    }
    const QString origin = QDir::cleanPath(QFileInfo(move.originPath()).absoluteFilePath());
    const QString target = QDir::cleanPath(QFileInfo(move.newPath()).absoluteFilePath());
    if (!settleDocumentsBeforeMove(origin)) {
        takeWorkPathBack(oldPath);
        return false;
    }
    // The rest follows once the move has ended.
    moveInBackground(m_window->dialogParent(), move.originPath(), move.newPath(),
                     [this, origin, target, oldPath, applied](const QString &error, bool moved) {
                         log(error.isEmpty() ? tr("move directory successfully") : error);
                         followMovedFiles(origin, target);
                         if (!moved)
                             takeWorkPathBack(oldPath);
                         settleWorkPath(applied);
                     });
    return true;
}

void ProjectExplorer::takeWorkPathBack(const QString &oldPath)
{
    log(tr("the directory was not moved"));
    m_state.workPath = oldPath;
    log(tr("the work path stays %1").arg(oldPath));
}

void ProjectExplorer::settleWorkPath(bool save)
{
    // Saved only once it is settled where the projects are: a studio ended meanwhile
    // starts again with the path that holds them, and a question the ending cut
    // short saves nothing.
    if (save)
        m_window->saveSettings();
    m_projects.clear();
    listProjects();
}

// =====================================================================
// Project tree actions
// =====================================================================

void ProjectExplorer::selectFile(const QModelIndex &index)
{
    TRACE_SLOT();
    if (!index.isValid())
        return;
    QStandardItem *item = m_treeModel->itemFromIndex(index);
    if (!item)
        return;
    const QString path = item->data(ProjectPathRole).toString();
    if (kindOf(item) == ProjectKindProject) {
        // The clicked project item names its own project file.
        const QString projectFile = item->data(ProjectExtraRole).toString();
        if (projectFile.isEmpty() || !QFile::exists(projectFile)) {
            notice(tr("select project"), tr("please select the valid project"));
            return;
        }
        ManageProject *project = projectFor(projectFile);
        QVariantMap map;
        // A manifest that cannot be read is not replaced by the defaults.
        const QString unreadable = project->readManifestChecked(map);
        if (!unreadable.isEmpty()) {
            notice(tr("project attribute setting"), unreadable);
            return;
        }
        setProjectValue dialog(map, m_window->dialogParent());
        if (dialog.exec() == QDialog::Accepted && !project->writeManifest(dialog.values()))
            log(tr("save file(") + path + tr(") failed"));
        return;
    }
    if (!QFileInfo(path).isFile())
        return;
    const int group = index.parent().isValid() ? index.parent().data(ProjectExtraRole).toInt() : 0;
    if (!m_window->documentManager()->makeDocumentCurrent(path))
        m_window->documentManager()->openDocument(path, true);
    // A file of the source group is written as Lua, one of the UI group as JSON.
    if (group == ProjectGroupSource)
        emit documentPanelWanted(DocumentKind::Lua);
    else if (group == ProjectGroupUi)
        emit documentPanelWanted(DocumentKind::Json);
    // Opened by Enter or a double click, the file is what the user writes in next.
    if (samePath(m_window->documentManager()->currentDocumentPath(), path))
        focusCurrentDocument();
}

void ProjectExplorer::manageProjectView(QAction *action)
{
    TRACE_SLOT();
    if (!action)
        return;
    QStandardItem *item = currentTreeItem();
    // Every tree action works on the current item; without one there is nothing to act on.
    if (!item)
        return;
    const int data = action->data().toInt();
    ManageProject *project = currentProject();
    if (!project)
        return;

    switch (data) {
    case CreateFile: {
        QStandardItem *folder = kindOf(item) == ProjectKindFile ? item->parent() : item;
        const int group = folder ? folder->data(ProjectExtraRole).toInt() : 0;
        if (kindOf(folder) == ProjectKindFolder && (group == ProjectGroupSource || group == ProjectGroupUi))
            newFile(project, folder);
        break;
    }
    case CreateDir:
        if (kindOf(item) == ProjectKindFolder)
            createFolder(project, item);
        break;
    case LoadFile: {
        if (kindOf(item) == ProjectKindProject)
            break;
        const QString start = item->data(ProjectPathRole).toString();
        const QStringList files = FileChooser::openFiles(m_window->dialogParent(), tr("open file"), start);
        if (files.isEmpty())
            break;
        bool any = false;
        bool failed = false;
        for (const QString &file : files) {
            if (importFiles(file, project, item, &failed))
                any = true;
        }
        log(any && !failed ? tr("load files successfully") : tr("load files failed"));
        break;
    }
    case RemoveFile:
        removeTreeEntry(project, item);
        break;
    case RenameFile:
        if (kindOf(item) == ProjectKindFile)
            renameFile(project, item);
        else if (kindOf(item) == ProjectKindFolder)
            renameFolder(project, item);
        break;
    default: {
        const QString error = showRefreshedTree(project);
        if (!error.isEmpty())
            log(error);
        break;
    }
    }
}

void ProjectExplorer::createFolder(ManageProject *project, QStandardItem *item)
{
    const QString folder = item->data(ProjectPathRole).toString();
    QStringList names = entryNames(folder);
    QString initial = tr("newfolder");
    InputProjectName dialog(initial, names, m_window->dialogParent(), InputProjectName::Folder);
    dialog.proposeFreeName();
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString name = dialog.resultName();
    QDir dir(folder);
    if (pathPresent(dir.absoluteFilePath(name)) || !dir.mkdir(name)) {
        log(tr("create dir failed"));
        return;
    }
    DirectoryNode node;
    node.path = dir.absolutePath() + QString("/%1").arg(name);
    item->appendRow(project->createDirectoryItem(node, item->data(ProjectExtraRole).toInt(), name));
}

void ProjectExplorer::removeTreeEntry(ManageProject *project, QStandardItem *item)
{
    // The project item stands for the manifest: removing it is not offered.
    if (kindOf(item) == ProjectKindProject || !item->parent())
        return;
    // A folder whose name is not valid UTF-8 is listed as a file: asked about as the folder it is.
    const QByteArray raw = item->data(ProjectRawPathRole).toByteArray();
    const bool isFile = kindOf(item) == ProjectKindFile && !isRawFolder(raw);
    if (!confirmRemoval(item, isFile))
        return;
    const QString path = item->data(ProjectPathRole).toString();
    // Nothing outside the project's own folder is removed through its tree.
    const QString projectFolder = QFileInfo(project->projectFilePath()).absolutePath();
    const QString failed = (isFile ? tr("delete file[") : tr("delete dir[")) + path + tr("] failed");
    if (path.isEmpty() || !isSameOrBelow(path, projectFolder + "/rvn") ||
        isSameOrBelow(projectFolder + "/rvn", path)) {
        log(failed);
        return;
    }

    if (!raw.isEmpty()) {
        removeUndecodable(project, raw, failed);
        return;
    }
    const QStringList openFiles = presentDocumentFiles(m_window->documentManager(), path);
    if (isGroupItem(item)) {
        emptyGroup(project, path, openFiles, failed);
        return;
    }

    // The trees learn of the entry before it leaves the disk, so that it leaves them too.
    project->rescan();
    if (!discardEntries({path})) {
        log(failed);
        return;
    }
    const QString error = project->deleteEntry(path, true, item->parent());
    // Open documents go only with their file: a failed removal keeps the edits.
    closeRemovedKeepingTree(openFiles);
    log(error.isEmpty() ? tr("remove successfully") : error);
}

bool ProjectExplorer::confirmRemoval(QStandardItem *item, bool isFile)
{
    // The question names what goes: a group loses its content, a folder goes whole.
    const QString name = QFileInfo(item->data(ProjectPathRole).toString()).fileName();
    const QString question =
        isFile ? tr("Are you sure you want to delete the file \"%1\"?").arg(name)
        : isGroupItem(item)
            ? tr("Are you sure you want to delete everything in \"%1\"?").arg(item->text())
            : tr("Are you sure you want to delete the folder \"%1\" and everything in it?").arg(name);
    const int answer = MyMessageBox::showMessage(
        m_window->dialogParent(),
        isFile              ? tr("remove the file")
        : isGroupItem(item) ? tr("empty the folder")
                            : tr("remove the folder"),
        question + unsavedEditsNote(m_window->documentManager(), item->data(ProjectPathRole).toString()),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    return answer == QMessageBox::Yes;
}

void ProjectExplorer::removeUndecodable(ManageProject *project, const QByteArray &raw, const QString &failed)
{
    // Removed by its bytes: no document can be open on it. The trash takes names as
    // text only, so such an entry is deleted for good, once the user says so.
    if (!confirmDeleteForGood({readableName(raw)}))
        return;
    const bool removed = removeRawEntry(raw);
    if (removed)
        log(tr("%1 was deleted for good").arg(readableName(raw)));
    const QString error = showRefreshedTree(project);
    log(!removed ? failed : error.isEmpty() ? tr("remove successfully") : error);
}

void ProjectExplorer::emptyGroup(ManageProject *project, const QString &path, const QStringList &openFiles,
                                 const QString &failed)
{
    // A group is emptied, never removed: the project keeps its three folders.
    QStringList entries;
    for (const QFileInfo &entry :
         QDir(path).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        entries.append(entry.absoluteFilePath());
    // The listing above leaves out names that are not valid UTF-8.
    QList<QByteArray> undecodable;
    for (const QByteArray &name : undecodableNames(path))
        undecodable.append(QFile::encodeName(path) + '/' + name);
    const bool done = discardEntries(entries, undecodable);
    // The tree first: a closed tab in front brings the next one's project
    // forward, which a refresh after it would hide again.
    const QString error = showRefreshedTree(project);
    closeRemovedKeepingTree(openFiles);
    log(!done ? failed : error.isEmpty() ? tr("remove successfully") : error);
}

bool ProjectExplorer::discardEntries(const QStringList &paths, const QList<QByteArray> &rawPaths)
{
    QStringList untrashed;
    for (const QString &path : paths) {
        const QString trashed = moveToTrash(path);
        if (!trashed.isEmpty())
            log(tr("%1 was moved to the trash: %2").arg(path, trashed));
        else if (pathPresent(path))
            untrashed.append(path);
    }
    QStringList named = untrashed;
    for (const QByteArray &raw : rawPaths)
        named.append(readableName(raw));
    if (named.isEmpty())
        return true;
    if (!confirmDeleteForGood(named)) {
        log(tr("kept, not deleted: %1").arg(named.join(QStringLiteral(", "))));
        return false;
    }
    bool gone = true;
    for (const QString &path : qAsConst(untrashed)) {
        const QFileInfo entry(path);
        const bool removed =
            entry.isDir() && !entry.isSymLink() ? removeDirectory(path) : QFile::remove(path);
        if (removed)
            log(tr("%1 was deleted for good").arg(path));
        gone = gone && removed;
    }
    for (const QByteArray &raw : rawPaths) {
        const bool removed = removeRawEntry(raw);
        if (removed)
            log(tr("%1 was deleted for good").arg(readableName(raw)));
        gone = gone && removed;
    }
    return gone;
}

bool ProjectExplorer::confirmDeleteForGood(const QStringList &names)
{
    // Deleting for good is never what Enter or Escape answers.
    const int answer = MyMessageBox::showMessage(
        m_window->dialogParent(), tr("delete for good"),
        tr("no trash can take these, they would be deleted for good: %1\ndelete them for good?")
            .arg(names.join(QLatin1Char('\n'))),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    return answer == QMessageBox::Yes;
}

QString ProjectExplorer::showRefreshedTree(ManageProject *project)
{
    const QString error = project->refresh(m_treeModel);
    // The name above the tree is the tree's.
    projectTitleLabel()->setText(project->projectName());
    if (m_treeModel->rowCount() > 0)
        projectView()->setCurrentIndex(m_treeModel->item(0)->index());
    projectView()->expandAll();
    return error;
}

void ProjectExplorer::renameFile(ManageProject *project, QStandardItem *item)
{
    const QByteArray raw = item->data(ProjectRawPathRole).toByteArray();
    if (!raw.isEmpty()) {
        renameUndecodable(project, item, raw);
        return;
    }
    const QString oldPath = item->data(ProjectPathRole).toString();
    // The question is about the file renamed, wherever its tab is; Cancel
    // (and Esc) give the rename up.
    if (m_window->documentManager()->isDocumentModified(oldPath)) {
        const int answer = MyMessageBox::showMessage(m_window->dialogParent(), tr("rename the file"),
                                                     tr("the file (%1) is modified, do you want to save it "
                                                        "before renaming it (No: it is renamed with its "
                                                        "edits still unsaved)?")
                                                         .arg(QDir::toNativeSeparators(oldPath)),
                                                     QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                                     QMessageBox::Yes);
        if (answer == QMessageBox::Cancel)
            return;
        // A save that failed keeps the old name: the edits are still only in the tab.
        if (answer == QMessageBox::Yes && !m_window->documentManager()->saveDocumentByPath(oldPath) &&
            m_window->documentManager()->isDocumentModified(oldPath))
            return;
    }
    const QFileInfo file(oldPath);
    const QString newPath = askRenamedPath(file, file.completeBaseName());
    if (newPath.isEmpty())
        return;
    const int group = item->parent() ? item->parent()->data(ProjectExtraRole).toInt() : 0;
    project->rescan();
    QString projectFileError;
    if (!project->renameEntry(oldPath, newPath, group, true, projectFileError)) {
        log(tr("rename file failed"));
        return;
    }
    m_window->documentManager()->moveDocumentPaths(oldPath, newPath);
    item->setText(QFileInfo(newPath).fileName());
    item->setData(newPath, ProjectPathRole);
    item->setToolTip(newPath);
    log(projectFileError.isEmpty() ? tr("rename file successfully") : projectFileError);
    followEntryScript(project, group, oldPath, newPath);
}

void ProjectExplorer::followEntryScript(ManageProject *project, int group, const QString &oldPath,
                                        const QString &newPath)
{
    if (group != ProjectGroupSource)
        return;
    QString entry;
    const QString error = project->followEntryScript(oldPath, newPath, &entry);
    if (!error.isEmpty())
        log(tr("the manifest's \"main\" still names the old script: %1").arg(error));
    else if (!entry.isEmpty())
        log(tr("the manifest's \"main\" now names %1").arg(entry));
}

QString ProjectExplorer::askRenamedPath(const QFileInfo &file, QString initial)
{
    // Taken are the names beside the file, with their suffixes.
    QStringList names = entryNames(file.absolutePath());
    // A file without a suffix keeps having none.
    QString suffix = file.suffix().isEmpty() ? QString() : QString(".%1").arg(file.suffix());
    InputFileName dialog(suffix, initial, names, m_window->dialogParent());
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    // The dialog puts a suffix behind every name; only that one goes: dots before it belong to the name.
    const QString base = QFileInfo(dialog.resultName()).completeBaseName();
    const QString newPath = QString("%1/%2%3").arg(file.absolutePath(), base, suffix);
    if (samePath(newPath, file.absoluteFilePath()))
        return QString();
    if (base.isEmpty() || pathPresent(newPath)) {
        log(tr("rename file failed"));
        return QString();
    }
    return newPath;
}

void ProjectExplorer::renameUndecodable(ManageProject *project, QStandardItem *item, const QByteArray &raw)
{
    // The item shows the name with its odd bytes as \xHH; the bytes themselves are renamed.
    const QFileInfo shown(item->data(ProjectPathRole).toString());
    const int suffixSize = shown.suffix().isEmpty() ? 0 : shown.suffix().size() + 1;
    QString initial = shown.fileName().left(shown.fileName().size() - suffixSize);
    initial.replace(QRegularExpression(QStringLiteral("\\\\x[0-9A-F]{2}")), QStringLiteral("_"));
    const QString newPath = askRenamedPath(shown, initial);
    if (newPath.isEmpty())
        return;
    if (::rename(raw.constData(), QFile::encodeName(newPath).constData()) != 0) {
        log(tr("rename file failed"));
        return;
    }
    const QString error = showRefreshedTree(project);
    log(error.isEmpty() ? tr("rename file successfully") : error);
}

void ProjectExplorer::renameFolder(ManageProject *project, QStandardItem *item)
{
    // The three group folders carry the project's layout; their names are fixed.
    if (isGroupItem(item))
        return;
    const QString folder = item->data(ProjectPathRole).toString();
    const QFileInfo info(folder);
    // The current name is proposed, and taken back unchanged it renames nothing.
    QString initial = info.fileName();
    QStringList names = entryNames(info.absolutePath());
    names.removeAll(initial);
    InputProjectName dialog(initial, names, m_window->dialogParent(), InputProjectName::Folder);
    if (dialog.exec() != QDialog::Accepted || dialog.resultName() == initial)
        return;
    const QString newPath = QString("%1/%2").arg(info.absolutePath(), dialog.resultName());
    const int group = item->data(ProjectExtraRole).toInt();
    project->rescan();
    QString projectFileError;
    if (pathPresent(newPath) ||
        !project->renameEntry(info.absoluteFilePath(), newPath, group, false, projectFileError)) {
        log(tr("rename dir failed"));
        return;
    }
    m_window->documentManager()->moveDocumentPaths(info.absoluteFilePath(), newPath);
    rebaseItems(item, info.absoluteFilePath(), newPath);
    if (!samePath(info.absoluteFilePath(), folder))
        rebaseItems(item, folder, newPath);
    item->setText(dialog.resultName());
    item->setData(newPath, ProjectPathRole);
    log(projectFileError.isEmpty() ? tr("rename dir successfully") : projectFileError);
    followEntryScript(project, group, info.absoluteFilePath(), newPath);
}

void ProjectExplorer::newFile(ManageProject *project, QStandardItem *parentItem)
{
    TRACE_SLOT();
    if (!project)
        project = currentProject();
    if (!project)
        return;
    if (!parentItem) {
        parentItem = currentTreeItem();
        if (kindOf(parentItem) == ProjectKindFile)
            parentItem = parentItem->parent();
    }
    // Only a folder can take a new file (the project item names the manifest).
    if (kindOf(parentItem) != ProjectKindFolder) {
        notice(tr("create file"), tr("please select the directory you want to create"));
        return;
    }
    const QString folder = parentItem->data(ProjectPathRole).toString();
    const int group = parentItem->data(ProjectExtraRole).toInt();
    if (group == ProjectGroupUi)
        m_state.lastFileSuffix = ".json";
    else if (group == ProjectGroupSource)
        m_state.lastFileSuffix = ".lua";

    QStringList names;
    for (const QString &entry : entryNames(folder))
        names.append(QFileInfo(entry).completeBaseName());
    InputFileName dialog(m_state.lastFileSuffix, m_state.lastFileName, names, m_window->dialogParent());
    dialog.proposeFreeName();
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString path = QString("%1/%2").arg(folder, dialog.resultName());
    QStandardItem *newItem = nullptr;
    project->rescan();
    const QString error = path.endsWith(".lua", Qt::CaseInsensitive)
                              ? project->addSourceFile(path, parentItem, &newItem, false)
                              : project->addUiFile(path, parentItem, &newItem, false);
    if (!newItem) {
        log(error.isEmpty() ? tr("create file failed") : error);
        return;
    }
    // Made, but the project file may not list it: said instead of the success.
    selectFile(newItem->index());
    projectView()->setCurrentIndex(newItem->index());
    log(error.isEmpty() ? tr("create file successful") : error);
}

QStandardItem *ProjectExplorer::importFiles(const QString &path, ManageProject *project, QStandardItem *item,
                                            bool *failed)
{
    const auto fail = [this, failed](const QString &error) {
        log(error);
        if (failed)
            *failed = true;
    };
    if (path.isEmpty() || !project || !item)
        return nullptr;
    QStandardItem *folderItem = kindOf(item) == ProjectKindFile ? item->parent() : item;
    if (kindOf(folderItem) != ProjectKindFolder)
        return nullptr;
    const QFileInfo source(path);
    if (!source.isFile())
        return nullptr;
    const QString destination =
        QDir(folderItem->data(ProjectPathRole).toString() + "/").absoluteFilePath(source.fileName());

    // The same file reached by another spelling (a link, "..") is already in place.
    const QString destinationReal = QFileInfo(destination).canonicalFilePath();
    if (!destinationReal.isEmpty() && samePath(source.canonicalFilePath(), destinationReal))
        return nullptr;
    const bool replacing = pathPresent(destination);
    QString error;
    const bool copied = copyForImport(path, destination, &error);
    if (!error.isEmpty())
        fail(error);
    // Replaced on disk; a file the project lists already gets no second item.
    if (!copied || (replacing && hasChildAt(folderItem, destination)))
        return nullptr;
    return fileImported(project, folderItem, destination, fail);
}

bool ProjectExplorer::copyForImport(const QString &path, const QString &destination, QString *error)
{
    if (!pathPresent(destination)) {
        if (QFile::copy(path, destination))
            return true;
        *error = tr("copy file failed:") + path;
        return false;
    }
    const int answer = MyMessageBox::showMessage(m_window->dialogParent(), tr("load file"),
                                                 tr("exist the same name file! do you want to overwrite it"),
                                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return false;
    // The old file is replaced in one step once the new content is whole on the
    // disk; a link is written through, and the file keeps its mode.
    const QString saveError = saveFileWith(destination, [&path](QIODevice &out) {
        QFile in(path);
        if (!in.open(QIODevice::ReadOnly))
            return false;
        QByteArray buffer;
        while (!(buffer = in.read(1 << 20)).isEmpty()) {
            if (out.write(buffer) != buffer.size())
                return false;
        }
        return in.error() == QFileDevice::NoError;
    });
    if (saveError.isEmpty())
        return true;
    *error = tr("copy file failed:") + path + QStringLiteral(" (") + saveError + QLatin1Char(')');
    return false;
}

QStandardItem *ProjectExplorer::fileImported(ManageProject *project, QStandardItem *folderItem,
                                             const QString &destination,
                                             const std::function<void(const QString &)> &fail)
{
    const int group = folderItem->data(ProjectExtraRole).toInt();
    QStandardItem *newItem = nullptr;
    project->rescan();
    const QString error =
        group == ProjectGroupSource ? project->addSourceFile(destination, folderItem, &newItem, true)
        : group == ProjectGroupRes  ? project->addResFile(destination, folderItem, &newItem, true)
                                    : project->addUiFile(destination, folderItem, &newItem, true);
    if (!error.isEmpty())
        fail(error);
    if (!newItem)
        return nullptr;
    projectView()->setCurrentIndex(newItem->index());
    if (group != ProjectGroupRes)
        selectFile(newItem->index());
    return newItem;
}

QString ProjectExplorer::projectFileHolding(const QString &path) const
{
    auto holds = [&path](const QString &projectFile) {
        return !projectFile.isEmpty() && isSameOrBelow(path, QFileInfo(projectFile).absolutePath());
    };
    if (m_treeModel->rowCount() > 0) {
        const QString shown = m_treeModel->item(0)->data(ProjectExtraRole).toString();
        if (holds(shown))
            return shown;
    }
    for (int row = 0; row < m_listModel->rowCount(); ++row) {
        const QString listed = m_listModel->item(row)->data(ProjectExtraRole).toString();
        if (holds(listed) && QFileInfo(listed).isFile())
            return listed;
    }
    return QString();
}

void ProjectExplorer::closeRemovedKeepingTree(const QStringList &files)
{
    // A closed tab brings the next one forward, whose project the tree would
    // follow: the user deleted in this project and stays on it.
    QStandardItemModel *tree = m_treeModel;
    const QString shown = tree->rowCount() > 0 ? tree->item(0)->data(ProjectExtraRole).toString() : QString();
    closeRemovedDocuments(m_window->documentManager(), files);
    if (shown.isEmpty() || !QFileInfo(shown).isFile())
        return;
    // A tab of the project comes forward rather than another project's.
    DocumentManager *documents = m_window->documentManager();
    const QString folder = QFileInfo(shown).absolutePath();
    if (!isSameOrBelow(documents->currentDocumentPath(), folder)) {
        for (const QString &path : documents->documentPaths()) {
            if (isSameOrBelow(path, folder) && documents->makeDocumentCurrent(path))
                break;
        }
    }
    if (tree->rowCount() == 0 || !samePath(tree->item(0)->data(ProjectExtraRole).toString(), shown))
        showTreeOf(shown);
}

void ProjectExplorer::focusCurrentDocument()
{
    m_window->documentManager()->focusCurrentDocument();
}

void ProjectExplorer::showProjectOf(const QString &path)
{
    followDocument(path);
    if (!projectFileHolding(path).isEmpty() && m_treeModel->rowCount() > 0)
        showProjectPane();
}

void ProjectExplorer::followDocument(const QString &path)
{
    if (path.isEmpty())
        return;
    // A tab of another project takes the tree along, and with it the current
    // project that run, preview and export use.
    const QString owner = projectFileHolding(path);
    const bool shown = m_treeModel->rowCount() > 0 &&
                       samePath(m_treeModel->item(0)->data(ProjectExtraRole).toString(), owner);
    if (!owner.isEmpty() && !shown)
        showTreeOf(owner);
    // No project shown: nothing to follow, and the pane is not built for it.
    if (m_treeModel->rowCount() == 0)
        return;
    QStandardItem *item = fileItemOf(m_treeModel->invisibleRootItem(), path);
    if (!item)
        return;
    MyTreeView *view = projectView();
    if (view->currentIndex() != item->index())
        view->setCurrentIndex(item->index());
    view->scrollTo(item->index());
}
