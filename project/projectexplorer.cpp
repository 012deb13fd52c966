#include "project/projectexplorer.h"

#include "base/applicationending.h"
#include "base/platform/platformpaths.h"
#include "base/savefile.h"
#include "editor/documentmanager.h"
#include "editor/mycommand.h"
#include "editor/mytreeview.h"
#include "project/modalwork.h"
#include "project/directoryfunctions.h"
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
#include "widgets/mydockwidget.h"
#include "widgets/mymessagebox.h"
#include "widgets/projectwidget.h"

#include <QAction>
#include <QCursor>
#include <QDataStream>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSplitter>
#include <QStandardItem>
#include <QStandardItemModel>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace
{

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
QStringList presentDocumentFiles(ExplorerWindow *w, const QString &path)
{
    QStringList files;
    for (const QString &file : w->documentManager()->documentPaths()) {
        if (ProjectExplorer::isSameOrBelow(file, path) && pathPresent(file))
            files.append(file);
    }
    return files;
}

// Closes the documents of those files that a removal really took away; the
// others keep their tabs and edits.
void closeRemovedDocuments(ExplorerWindow *w, const QStringList &files)
{
    QStringList removed;
    for (const QString &file : files) {
        if (!pathPresent(file))
            removed.append(file);
    }
    // All at once: a tab closed one by one would bring the next removed one forward,
    // which would then ask about its missing file.
    w->documentManager()->closeDocumentsByPaths(removed);
}

// What a removal question adds when open documents of path have unsaved edits: they go too.
QString unsavedEditsNote(ExplorerWindow *w, const QString &path)
{
    const QStringList modified =
        path.isEmpty() ? QStringList() : w->documentManager()->modifiedDocumentsByPath(path);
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
// Small helpers
// =====================================================================

void ProjectExplorer::listProjects(ExplorerWindow *w)
{
    for (const QString &line : loadProjectList(w->explorerState().workPath, w->projectListModel()))
        log(w, line);
}

void ProjectExplorer::log(ExplorerWindow *w, const QString &text)
{
    if (w->debugInfo())
        w->debugInfo()->inputString(text);
}

void ProjectExplorer::notice(ExplorerWindow *w, const QString &title, const QString &text)
{
    MyMessageBox::showMessage(w->dialogParent(), title, text, QMessageBox::Ok, 0);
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

QStandardItem *ProjectExplorer::currentTreeItem(ExplorerWindow *w)
{
    const QModelIndex index = w->projectView()->currentIndex();
    if (!index.isValid())
        return nullptr;
    return w->projectTreeModel()->itemFromIndex(index);
}

bool ProjectExplorer::settleDocumentsBeforeMove(ExplorerWindow *w, const QString &origin)
{
    // What is on disk is what moves: an edit is saved first, or the user keeps it
    // unsaved (it follows its file), or calls the move off. Every window's
    // documents count: a file open in another one moves just the same.
    const QString realOrigin = resolvedPath(origin);
    for (ExplorerWindow *holder : ExplorerWindow::windows()) {
        DocumentManager *documents = holder->documentManager();
        for (const QString &file : documents->documentPaths()) {
            if (holdingFolder(file, origin, realOrigin).isEmpty())
                continue;
            // Cancel, or a save that failed, keeps the edit and stops the move.
            if (documents->askSaveDocumentByPath(file, w->dialogParent(), DocumentManager::NoKeepsEditsUnsaved) ==
                DocumentManager::TabStays)
                return false;
        }
    }
    return true;
}

void ProjectExplorer::followMovedFiles(ExplorerWindow *w, const QString &origin, const QString &target)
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
    for (ExplorerWindow *holder : ExplorerWindow::windows()) {
        for (const QString &file : holder->documentManager()->documentPaths()) {
            const QString from = movedFrom(file);
            if (!from.isEmpty())
                holder->documentManager()->moveDocumentPaths(file, rebased(file, from, target));
        }
        QStandardItem *root = holder->projectTreeModel()->invisibleRootItem();
        for (int row = 0; row < root->rowCount(); ++row) {
            QStandardItem *project = root->child(row);
            const QString projectFile = project->data(ProjectExtraRole).toString();
            const QString from = movedFrom(projectFile);
            if (from.isEmpty())
                continue;
            project->setData(rebased(projectFile, from, target), ProjectExtraRole);
            rebaseItems(project, from, target);
        }
        if (holder == w)
            continue;
        // The other windows' objects of moved projects still name the old place.
        for (auto it = holder->explorerState().projects.begin();
             it != holder->explorerState().projects.end();) {
            if (movedAway(it.key())) {
                delete it.value();
                it = holder->explorerState().projects.erase(it);
            } else {
                ++it;
            }
        }
        listProjects(holder);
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

ManageProject *ProjectExplorer::projectFor(ExplorerWindow *w, const QString &projectFile)
{
    ManageProject *project = w->explorerState().projects.value(projectFile);
    if (!project) {
        project = new ManageProject;
        project->setProjectFile(projectFile);
        w->explorerState().projects.insert(projectFile, project);
    }
    return project;
}

ManageProject *ProjectExplorer::currentProject(ExplorerWindow *w)
{
    QString path;
    QModelIndex index = w->projectView()->currentIndex();
    if (index.isValid()) {
        while (index.parent().isValid())
            index = index.parent();
        path = index.data(ProjectExtraRole).toString();
    } else {
        path = w->projectListView()->currentIndex().data(ProjectExtraRole).toString();
    }
    if (!path.isEmpty() && QFile::exists(path))
        return projectFor(w, path);
    listProjects(w);
    // Over an empty list there is nothing to select: say how to get a project.
    if (w->projectListModel()->rowCount() == 0)
        notice(w, tr("select project"),
               tr("There is no project yet: create one (create project, Ctrl+P) or load one (load project, "
                  "Ctrl+O) first."));
    else
        notice(w, tr("select project"), tr("please select the valid project"));
    return nullptr;
}

ManageProject *ProjectExplorer::listRowProject(ExplorerWindow *w)
{
    // The list's own menu acts on the row that was clicked, never on the tree's project.
    const QString path = w->projectListView()->currentIndex().data(ProjectExtraRole).toString();
    if (!path.isEmpty() && QFile::exists(path))
        return projectFor(w, path);
    notice(w, tr("select project"), tr("please select the valid project"));
    listProjects(w);
    return nullptr;
}

// =====================================================================
// Panes and menus
// =====================================================================

void ProjectExplorer::showProjectPane(ExplorerWindow *w)
{
    MyTreeView *view = w->projectView();
    if (w->projectTreePane()->isHidden())
        swapPaneWidths(w->explorerSplit());
    w->projectListPane()->hide();
    w->projectTreePane()->show();
    view->expandAll();
}

void ProjectExplorer::goBackProjectList(ExplorerWindow *w)
{
    if (w->projectListPane()->isHidden())
        swapPaneWidths(w->explorerSplit());
    w->projectListPane()->show();
    w->projectTreePane()->hide();
    // The tree had the keys: they go to the list, not to whatever comes next.
    w->projectListView()->setFocus(Qt::OtherFocusReason);
}

void ProjectExplorer::selectMyProject(ExplorerWindow *w, const QModelIndex &index)
{
    if (!index.isValid())
        return;
    QStandardItem *item = w->projectListModel()->itemFromIndex(index);
    const QString path = item ? item->data(ProjectExtraRole).toString() : QString();
    if (!path.isEmpty() && QFile::exists(path)) {
        showTreeOf(w, path);
    }
    showProjectPane(w);
    // The keys go on in the tree that took the list's place.
    w->projectView()->setFocus(Qt::OtherFocusReason);
}

void ProjectExplorer::openProjectFile(ExplorerWindow *w, const QString &projectFile)
{
    showTreeOf(w, projectFile);
    showProjectPane(w);
}

void ProjectExplorer::showTreeOf(ExplorerWindow *w, const QString &projectFile)
{
    ManageProject *project = projectFor(w, projectFile);
    QStandardItem *root = project->buildTree(w->projectTreeModel());
    const QString name = QFileInfo(projectFile).completeBaseName();
    w->projectTitleLabel()->setText(name);
    w->explorerState().lastProjectName = name;
    // The tree's current item names the project for every later action.
    if (root)
        w->projectView()->setCurrentIndex(root->index());
    w->projectView()->expandAll();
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

void ProjectExplorer::showProjectMenu(ExplorerWindow *w, const QPoint &pos)
{
    showProjectMenuFor(w, w->projectListView()->indexAt(pos), QCursor::pos());
}

void ProjectExplorer::showProjectMenuFor(ExplorerWindow *w, const QModelIndex &index, const QPoint &globalPos)
{
    enableProjectListMenu(w->projectListMenu(), index.data(ProjectKindRole).isValid());
    w->projectListMenu()->exec(globalPos);
}

void ProjectExplorer::showFileMenu(ExplorerWindow *w, const QPoint &pos)
{
    showFileMenuFor(w, w->projectView()->indexAt(pos), QCursor::pos());
}

void ProjectExplorer::showFileMenuFor(ExplorerWindow *w, const QModelIndex &index, const QPoint &globalPos)
{
    const QVariant kind = index.data(ProjectKindRole);
    if (!kind.isValid())
        return;
    enableFileMenu(w->fileMenu(), index);
    w->fileMenu()->exec(globalPos);
}

// =====================================================================
// Project list actions
// =====================================================================

void ProjectExplorer::manageProjectListView(ExplorerWindow *w, QAction *action)
{
    if (!action)
        return;
    switch (action->data().toInt()) {
    case CreateProject:
        createProject(w);
        break;
    case LoadProject:
        loadProject(w, QString());
        break;
    case RemoveProject:
        removeProject(w);
        break;
    case ExportProject:
        if (!w->projectListView()->currentIndex().isValid())
            return;
        if (ManageProject *project = listRowProject(w))
            exportProject(w, project);
        break;
    case RenameProject:
        renameProject(w);
        break;
    case RefreshProjectList:
        listProjects(w);
        break;
    default:
        break;
    }
}

void ProjectExplorer::removeProject(ExplorerWindow *w)
{
    const QModelIndex index = w->projectListView()->currentIndex();
    if (!index.isValid())
        return;
    const QString projectFile = index.data(ProjectExtraRole).toString();
    if (projectFile.trimmed().isEmpty())
        return;
    const int answer =
        MyMessageBox::showMessage(w->dialogParent(), tr("remove project"),
                                  tr("Are you sure you want to delete the project \"%1\" with "
                                     "all its files? Its open files are closed.")
                                          .arg(QFileInfo(projectFile).completeBaseName()) +
                                      unsavedEditsNote(w, QFileInfo(projectFile).absolutePath()),
                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;

    // Only a project folder directly inside the work directory is ever removed:
    // a stale or foreign row must not take anything else with it.
    const QString folder = QFileInfo(projectFile).absolutePath();
    if (!isRemovableProjectFolder(folder, w->explorerState().workPath)) {
        log(w, tr("remove project directory failed"));
        listProjects(w);
        return;
    }

    // Into the trash first: what stays (no trash and the user kept it) stays listed and open.
    if (!discardEntries(w, {QFileInfo(folder).absoluteFilePath()})) {
        log(w, tr("remove project directory failed"));
        return;
    }
    w->documentManager()->closeDocumentsByPath(folder);
    for (const QString &key : w->explorerState().projects.keys()) {
        if (samePath(key, projectFile) || isSameOrInside(key, folder))
            delete w->explorerState().projects.take(key);
    }
    // The tree loses its row only when it shows this project.
    if (w->projectTreeModel()->rowCount() > 0) {
        const QString shown = w->projectTreeModel()->item(0)->data(ProjectExtraRole).toString();
        if (samePath(shown, projectFile) || isSameOrInside(shown, folder)) {
            w->projectTreeModel()->removeRow(0);
            w->projectTitleLabel()->clear();
        }
    }
    w->projectListModel()->removeRow(index.row(), index.parent());
    log(w, tr("remove project directory success"));
}

void ProjectExplorer::renameProject(ExplorerWindow *w)
{
    if (!w->projectListView()->currentIndex().isValid())
        return;
    ManageProject *project = listRowProject(w);
    if (!project)
        return;
    const QString oldFile = project->projectFilePath();
    const QString oldFolder = QFileInfo(oldFile).absolutePath();
    QStringList names;
    for (const QString &key : w->explorerState().projects.keys())
        names.append(QFileInfo(key).completeBaseName());
    // The new folder lands beside the others: none of their names is free.
    names += entryNames(QFileInfo(oldFolder).absolutePath());
    QString initial = project->projectName();
    InputProjectName dialog(initial, names, w->dialogParent());
    if (dialog.exec() != QDialog::Accepted)
        return;

    bool showsThis = false;
    if (w->projectTreeModel()->rowCount() > 0)
        showsThis = samePath(w->projectTreeModel()->item(0)->data(ProjectExtraRole).toString(), oldFile);

    w->explorerState().projects.remove(oldFile);
    QString projectFileError;
    const bool renamed =
        project->renameProject(dialog.resultName(), w->projectListModel(),
                               showsThis ? w->projectTreeModel() : nullptr, &projectFileError);
    w->explorerState().projects.insert(project->projectFilePath(), project);
    if (!renamed) {
        log(w, tr("rename project failed"));
        return;
    }
    w->documentManager()->moveDocumentPaths(oldFolder, QFileInfo(project->projectFilePath()).absolutePath());
    log(w, tr("the project %1 was renamed to %2").arg(initial, project->projectName()));
    if (!projectFileError.isEmpty())
        log(w, projectFileError);
    if (showsThis) {
        w->projectTitleLabel()->setText(project->projectName());
        if (w->projectTreeModel()->rowCount() > 0)
            w->projectView()->setCurrentIndex(w->projectTreeModel()->item(0)->index());
    }
    w->projectView()->expandAll();
}

void ProjectExplorer::createProject(ExplorerWindow *w)
{
    QStringList names;
    for (const QString &key : w->explorerState().projects.keys())
        names.append(QFileInfo(key).completeBaseName());
    InputProjectName dialog(w->explorerState().lastProjectName, names, w->dialogParent());
    dialog.proposeFreeName(
        [w](const QString &name) { return pathPresent(w->explorerState().workPath + "/" + name); });
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString name = dialog.resultName();
    w->explorerState().lastProjectName = name;

    const QString folder = QString("%1/%2").arg(w->explorerState().workPath, name);
    QDir dir(folder);
    if (pathPresent(folder)) {
        notice(w, tr("create project"), tr("the project file is exist"));
        return;
    }
    if (!QDir().mkpath(dir.absolutePath())) {
        notice(w, tr("create project"), tr("create dir failed"));
        return;
    }
    const QString projectFile = QString("%1/%2.rvnproj").arg(dir.absolutePath(), name);
    if (w->explorerState().projects.value(projectFile)) {
        notice(w, tr("create project"), tr("project [") + projectFile + tr("]is exist"));
        return;
    }

    auto *project = new ManageProject;
    const QString error = project->createFiles(projectFile, true);
    if (!error.isEmpty()) {
        // A half-made project is neither listed nor opened. The folder was absent
        // before (checked above), so it is this call's own and goes as a whole.
        delete project;
        log(w, error);
        if (!removeDirectory(dir.absolutePath()))
            log(w, tr("remove project directory failed"));
        return;
    }
    project->appendProjectItem(w->projectListModel());
    QStandardItem *root = project->buildTree(w->projectTreeModel());
    w->explorerState().projects.insert(projectFile, project);

    showProjectPane(w);
    w->projectTitleLabel()->setText(QFileInfo(projectFile).completeBaseName());

    QStandardItem *first = nullptr;
    for (int row = 0; root && row < root->rowCount(); ++row) {
        QStandardItem *group = root->child(row);
        if (group && group->data(ProjectExtraRole).toInt() == ProjectGroupSource && group->rowCount() > 0) {
            first = group->child(0);
            break;
        }
    }
    if (first) {
        w->projectView()->setCurrentIndex(first->index());
        selectFile(w, first->index());
    } else if (root) {
        w->projectView()->setCurrentIndex(root->index());
    }
    log(w, tr("create project successful"));
}

void ProjectExplorer::loadProject(ExplorerWindow *w, const QString &fileName)
{
    // One work behind the progress at a time: an import may still run.
    if (ModalWork::isAnyRunning())
        return;
    if (!fileName.isEmpty()) {
        const QFileInfo info(fileName);
        if (info.isFile() && info.suffix() == QLatin1String("rvnproj")) {
            openProjectFile(w, info.absoluteFilePath());
            return;
        }
        if (info.isDir()) {
            const QDir dir(info.absoluteFilePath());
            if (isProjectDirectory(dir.absolutePath())) {
                openProjectFile(w, QString("%1/%2.rvnproj").arg(dir.absolutePath(), dir.dirName()));
                return;
            }
            bool holdsParts = true;
            for (const char *part : {"src", "ui", "res"})
                holdsParts = holdsParts && QFileInfo(dir.absoluteFilePath(QLatin1String(part))).isDir();
            if (holdsParts) {
                importAndShow(w, dir.absolutePath());
                return;
            }
        }
        log(w, tr("no project at the path: ") + fileName);
        return;
    }

    const QString folder = FileChooser::existingDirectory(
        w->dialogParent(), tr("select the directory you want to load"), w->explorerState().workPath);
    if (folder.isEmpty())
        return;
    importAndShow(w, folder);
}

void ProjectExplorer::importAndShow(ExplorerWindow *w, const QString &folder)
{
    // A large project takes long to copy: the window goes on painting, and Cancel
    // (or the studio's end) waits while what was copied is taken back.
    const QString workPath = w->explorerState().workPath;
    const auto notConverted = std::make_shared<QStringList>();
    const auto progress = std::make_shared<MoveProgress>();
    const auto cancelled = std::make_shared<std::atomic<bool>>(false);
    auto *wait = new ModalWork(w->dialogParent(), tr("load project"), tr("importing the project..."));
    wait->setStoppable(true);
    wait->setAmounts([progress] { return qMakePair(progress->done.load(), progress->total.load()); });
    wait->start(
        [folder, workPath, notConverted, progress, cancelled](CancelGate &cancel) {
            const QString error =
                importProject(folder, workPath, notConverted.get(), progress.get(), &cancel);
            *cancelled = !error.isEmpty() && cancel.isCancelled();
            return ThreadJob::Outcome(error);
        },
        [w, folder, workPath, notConverted, cancelled](bool ended, const QString &errorText) {
            if (!ended || *cancelled) {
                log(w, QCoreApplication::translate("ManageProject", "the import was cancelled"));
                return;
            }
            if (!errorText.isEmpty()) {
                // At the studio's end no box holds it up: the log keeps the reason.
                if (ModalWork::isEndingAll()) {
                    log(w, errorText);
                    qInfo().noquote() << tr("load project") + ": " + errorText;
                } else {
                    notice(w, tr("load project"), errorText);
                }
                return;
            }
            const QString name = importSourceOf(folder).name;
            log(w, tr("import project %1 from %2")
                       .arg(name, QDir::toNativeSeparators(QDir(folder).absolutePath())));
            for (const QString &line : qAsConst(*notConverted))
                log(w, line);
            listProjects(w);
            const QString projectFile = QString("%1/%2/%2.rvnproj").arg(workPath, name);
            for (int row = 0; row < w->projectListModel()->rowCount(); ++row) {
                QStandardItem *item = w->projectListModel()->item(row);
                if (samePath(item->data(ProjectExtraRole).toString(), projectFile)) {
                    w->projectListView()->setCurrentIndex(item->index());
                    break;
                }
            }
            showImported(w, projectFile);
        });
}

void ProjectExplorer::showImported(ExplorerWindow *w, const QString &projectFile)
{
    // The tree, the document in front and what a run sends agree: the new project
    // comes with its entry script in front. Without a script to open, a document
    // of another project stays in front with its tree, and the list shows the new row.
    ManageProject *project = projectFor(w, projectFile);
    QString script = QStringLiteral("%1/%2").arg(project->sourceDirectory(),
                                                 project->readManifest().value("main").toString());
    if (!QFileInfo(script).isFile()) {
        const QStringList sources = project->reloadSourceFiles().allFiles();
        script = sources.isEmpty() ? QString() : sources.first();
    }
    if (script.isEmpty() && !w->documentManager()->documentPaths().isEmpty()) {
        goBackProjectList(w);
        return;
    }
    openProjectFile(w, projectFile);
    if (script.isEmpty())
        return;
    std::function<QStandardItem *(QStandardItem *)> find = [&](QStandardItem *item) -> QStandardItem * {
        if (kindOf(item) == ProjectKindFile && samePath(item->data(ProjectPathRole).toString(), script))
            return item;
        for (int row = 0; row < item->rowCount(); ++row) {
            if (QStandardItem *found = find(item->child(row)))
                return found;
        }
        return nullptr;
    };
    if (QStandardItem *item = find(w->projectTreeModel()->invisibleRootItem())) {
        w->projectView()->setCurrentIndex(item->index());
        selectFile(w, item->index());
    }
}

void ProjectExplorer::saveProject(ExplorerWindow *w)
{
    ManageProject *project = currentProject(w);
    if (!project) {
        log(w, tr("save failed:unavailable project"));
        return;
    }
    QStringList paths = project->reloadSourceFiles().allFiles();
    paths += project->reloadResFiles().allFiles();
    paths += project->reloadUiFiles().allFiles();
    bool saved = true;
    DocumentManager *documents = w->documentManager();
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
    log(w, saved ? tr("save success") : tr("save project failed: not every file was saved"));
}

void ProjectExplorer::exportScript(ExplorerWindow *w)
{
    if (ManageProject *project = currentProject(w))
        exportProject(w, project);
}

void ProjectExplorer::exportProject(ExplorerWindow *w, ManageProject *project)
{
    // The folder last exported to; without one that still exists, the project's own folder. A relative
    // path would be taken from wherever the studio was started.
    const QFileInfo projectFile(project->projectFilePath());
    const QString folder = QDir::isAbsolutePath(w->explorerState().lastOpenDir) &&
                                   QFileInfo(w->explorerState().lastOpenDir).isDir()
                               ? w->explorerState().lastOpenDir
                               : projectFile.absolutePath();
    // One work behind the progress at a time.
    if (ModalWork::isAnyRunning())
        return;
    const QString proposed = QString("%1/%2.rvn").arg(folder, projectFile.completeBaseName());
    const QString file =
        FileChooser::saveFile(w->dialogParent(), tr("export the script to a file"), proposed, "RVN (*.rvn)");
    if (file.isEmpty())
        return;
    // Only an export that goes ahead writes the open documents; an edit left unsaved
    // would leave the old text in the package.
    const QStringList unsaved = w->documentManager()->saveDocumentsOnDisk();
    w->explorerState().lastOpenDir = QFileInfo(file).absolutePath();
    if (!unsaved.isEmpty()) {
        const QString text = tr("export script failed:") +
                             tr("these files were not saved: %1").arg(unsaved.join(QStringLiteral(", ")));
        log(w, text);
        notice(w, tr("export script"), text);
        return;
    }
    // A large project takes long to pack. Its Cancel calls the export off and waits for
    // its end: a package put in place meanwhile is finished (its digest recorded).
    const auto notes = std::make_shared<QStringList>();
    const auto cancelled = std::make_shared<bool>(false);
    ThreadJob::Work exporting = ThreadJob::exporting(*project, file, notes);
    auto *progress = new ModalWork(w->dialogParent(), tr("export script"), tr("packing the project..."));
    progress->setStoppable(true);
    progress->start(
        [exporting, cancelled](CancelGate &cancel) {
            ThreadJob::Outcome outcome = exporting(cancel);
            *cancelled = cancel.isCancelled() && !outcome.error.isEmpty();
            return outcome;
        },
        [w, file, notes, cancelled](bool ended, const QString &errorText) {
            if (!ended || *cancelled) {
                log(w, tr("export script cancelled"));
                return;
            }
            for (const QString &note : qAsConst(*notes))
                log(w, note);
            if (!errorText.isEmpty()) {
                log(w, tr("export script failed:") + errorText);
                // At the studio's end no box holds it up: the log keeps the reason.
                if (ModalWork::isEndingAll())
                    qInfo().noquote() << tr("export script failed:") + errorText;
                else
                    notice(w, tr("export script"), tr("export script failed:") + errorText);
                return;
            }
            log(w, tr("export script success, the file name is: %1").arg(file));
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

void ProjectExplorer::setWorkPath(ExplorerWindow *w)
{
    // One work behind the progress at a time: the move may still run.
    if (ModalWork::isAnyRunning())
        return;
    const QString oldPath = w->explorerState().workPath;
    // A question the ending cut short has no answer: the work path stays as it was.
    bool ending = false;
    const QMetaObject::Connection watch = QObject::connect(
        ApplicationEnding::instance(), &ApplicationEnding::ending, [&ending] { ending = true; });
    const auto unwatch = qScopeGuard([&watch] { QObject::disconnect(watch); });
    WorkPath dialog(w->explorerState().workPath, w->dialogParent());
    const bool accepted = dialog.exec() == QDialog::Accepted;
    if (ending || (!accepted && !dialog.isApplied()))
        return;
    // Inside the old work directory, its content could neither move there nor be listed.
    if (strandsContent(oldPath, dialog.path())) {
        notice(w, tr("set work path"),
               tr("the work path was not changed: %1 lies inside the current work path %2, whose content "
                  "cannot move into a folder of its own. choose a folder outside it.")
                   .arg(dialog.path(), oldPath));
        return;
    }
    w->explorerState().workPath = dialog.path();
    listProjects(w);
    log(w, tr("set work path successfully"));

    const bool applied = dialog.isApplied();
    const auto settle = [w, applied](bool questionCutShort) {
        // Saved only once it is settled where the projects are: a studio ended meanwhile
        // starts again with the path that holds them, and a question the ending cut
        // short saves nothing.
        if (applied && !questionCutShort)
            w->saveSettings();
        qDeleteAll(w->explorerState().projects);
        w->explorerState().projects.clear();
        listProjects(w);
    };
    // A move that did not happen (called off, failed, or the studio ending)
    // takes the whole change back: the projects are still where they were.
    const auto takeBack = [w, oldPath] {
        log(w, tr("the directory was not moved"));
        w->explorerState().workPath = oldPath;
        log(w, tr("the work path stays %1").arg(oldPath));
    };
    // Moving is offered only when there is something to move, from where it was.
    if (offersMove(oldPath, w->explorerState().workPath)) {
        MoveDirectory move(w->explorerState().workPath, w->dialogParent());
        move.setOriginPath(oldPath);
        const bool moveAccepted = move.exec() == QDialog::Accepted;
        if (ending) {
            w->explorerState().workPath = oldPath;
            log(w, tr("the work path stays %1").arg(oldPath));
        } else if (moveAccepted) {
            const QString origin = QDir::cleanPath(QFileInfo(move.originPath()).absoluteFilePath());
            const QString target = QDir::cleanPath(QFileInfo(move.newPath()).absoluteFilePath());
            if (!settleDocumentsBeforeMove(w, origin)) {
                takeBack();
                settle(ending);
                return;
            }
            // The rest follows once the move has ended.
            moveInBackground(w->dialogParent(), move.originPath(), move.newPath(),
                             [w, origin, target, takeBack, settle](const QString &error, bool moved) {
                                 log(w, error.isEmpty() ? tr("move directory successfully") : error);
                                 followMovedFiles(w, origin, target);
                                 if (!moved)
                                     takeBack();
                                 settle(false);
                             });
            return;
        } else {
            log(w, tr("the content stayed in %1: it was not moved to %2").arg(oldPath, w->explorerState().workPath));
        }
    }
    settle(ending);
}

// =====================================================================
// Project tree actions
// =====================================================================

void ProjectExplorer::selectFile(ExplorerWindow *w, const QModelIndex &index)
{
    if (!index.isValid())
        return;
    QStandardItem *item = w->projectTreeModel()->itemFromIndex(index);
    if (!item)
        return;
    const QString path = item->data(ProjectPathRole).toString();
    if (kindOf(item) == ProjectKindProject) {
        // The clicked project item names its own project file.
        const QString projectFile = item->data(ProjectExtraRole).toString();
        if (projectFile.isEmpty() || !QFile::exists(projectFile)) {
            notice(w, tr("select project"), tr("please select the valid project"));
            return;
        }
        ManageProject *project = projectFor(w, projectFile);
        QVariantMap map;
        // A manifest that cannot be read is not replaced by the defaults.
        const QString unreadable = project->readManifestChecked(map);
        if (!unreadable.isEmpty()) {
            notice(w, tr("project attribute setting"), unreadable);
            return;
        }
        setProjectValue dialog(map, w->dialogParent());
        if (dialog.exec() == QDialog::Accepted && !project->writeManifest(dialog.values()))
            log(w, tr("save file(") + path + tr(") failed"));
        return;
    }
    if (!QFileInfo(path).isFile())
        return;
    const int group = index.parent().isValid() ? index.parent().data(ProjectExtraRole).toInt() : 0;
    if (!w->documentManager()->makeDocumentCurrent(path))
        w->documentManager()->openDocument(path, true);
    if (group == ProjectGroupSource || group == ProjectGroupUi)
        w->showPanelForDocument(group);
    // Opened by Enter or a double click, the file is what the user writes in next.
    if (samePath(w->documentManager()->currentDocumentPath(), path))
        focusCurrentDocument(w);
}

void ProjectExplorer::manageProjectView(ExplorerWindow *w, QAction *action)
{
    if (!action)
        return;
    QStandardItem *item = currentTreeItem(w);
    // Every tree action works on the current item; without one there is nothing to act on.
    if (!item)
        return;
    const int data = action->data().toInt();
    ManageProject *project = currentProject(w);
    if (!project)
        return;

    switch (data) {
    case CreateFile: {
        QStandardItem *folder = kindOf(item) == ProjectKindFile ? item->parent() : item;
        const int group = folder ? folder->data(ProjectExtraRole).toInt() : 0;
        if (kindOf(folder) == ProjectKindFolder && (group == ProjectGroupSource || group == ProjectGroupUi))
            newFile(w, project, folder);
        break;
    }
    case CreateDir:
        if (kindOf(item) == ProjectKindFolder)
            createFolder(w, project, item);
        break;
    case LoadFile: {
        if (kindOf(item) == ProjectKindProject)
            break;
        const QString start = item->data(ProjectPathRole).toString();
        const QStringList files = FileChooser::openFiles(w->dialogParent(), tr("open file"), start);
        if (files.isEmpty())
            break;
        bool any = false;
        bool failed = false;
        for (const QString &file : files) {
            if (importFiles(w, file, project, item, &failed))
                any = true;
        }
        log(w, any && !failed ? tr("load files successfully") : tr("load files failed"));
        break;
    }
    case RemoveFile:
        removeTreeEntry(w, project, item);
        break;
    case RenameFile:
        if (kindOf(item) == ProjectKindFile)
            renameFile(w, project, item);
        else if (kindOf(item) == ProjectKindFolder)
            renameFolder(w, project, item);
        break;
    default: {
        const QString error = showRefreshedTree(w, project);
        if (!error.isEmpty())
            log(w, error);
        break;
    }
    }
}

void ProjectExplorer::createFolder(ExplorerWindow *w, ManageProject *project, QStandardItem *item)
{
    const QString folder = item->data(ProjectPathRole).toString();
    QStringList names = entryNames(folder);
    QString initial = tr("newfolder");
    InputProjectName dialog(initial, names, w->dialogParent(), InputProjectName::Folder);
    dialog.proposeFreeName();
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString name = dialog.resultName();
    QDir dir(folder);
    if (pathPresent(dir.absoluteFilePath(name)) || !dir.mkdir(name)) {
        log(w, tr("create dir failed"));
        return;
    }
    DirectoryNode node;
    node.path = dir.absolutePath() + QString("/%1").arg(name);
    item->appendRow(project->createDirectoryItem(node, item->data(ProjectExtraRole).toInt(), name));
}

void ProjectExplorer::removeTreeEntry(ExplorerWindow *w, ManageProject *project, QStandardItem *item)
{
    // The project item stands for the manifest: removing it is not offered.
    if (kindOf(item) == ProjectKindProject || !item->parent())
        return;
    // A folder whose name is not valid UTF-8 is listed as a file: asked about as the folder it is.
    const QByteArray raw = item->data(ProjectRawPathRole).toByteArray();
    const bool isFile = kindOf(item) == ProjectKindFile && !isRawFolder(raw);
    // The question names what goes: a group loses its content, a folder goes whole.
    const QString name = QFileInfo(item->data(ProjectPathRole).toString()).fileName();
    const QString question =
        isFile ? tr("Are you sure you want to delete the file \"%1\"?").arg(name)
        : isGroupItem(item)
            ? tr("Are you sure you want to delete everything in \"%1\"?").arg(item->text())
            : tr("Are you sure you want to delete the folder \"%1\" and everything in it?").arg(name);
    const int answer =
        MyMessageBox::showMessage(w->dialogParent(),
                                  isFile              ? tr("remove the file")
                                  : isGroupItem(item) ? tr("empty the folder")
                                                      : tr("remove the folder"),
                                  question + unsavedEditsNote(w, item->data(ProjectPathRole).toString()),
                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;
    const QString path = item->data(ProjectPathRole).toString();
    // Nothing outside the project's own folder is removed through its tree.
    const QString projectFolder = QFileInfo(project->projectFilePath()).absolutePath();
    const QString failed = (isFile ? tr("delete file[") : tr("delete dir[")) + path + tr("] failed");
    if (path.isEmpty() || !isSameOrBelow(path, projectFolder + "/rvn") ||
        isSameOrBelow(projectFolder + "/rvn", path)) {
        log(w, failed);
        return;
    }

    // A name that is not valid UTF-8 is removed by its bytes: no document can be open on it.
    // The trash takes names as text only, so such an entry is deleted for good, once the user says so.
    if (!raw.isEmpty()) {
        if (!confirmDeleteForGood(w, {readableName(raw)}))
            return;
        const bool removed = removeRawEntry(raw);
        if (removed)
            log(w, tr("%1 was deleted for good").arg(readableName(raw)));
        const QString error = showRefreshedTree(w, project);
        log(w, !removed ? failed : error.isEmpty() ? tr("remove successfully") : error);
        return;
    }

    const QStringList openFiles = presentDocumentFiles(w, path);
    if (isGroupItem(item)) {
        // A group is emptied, never removed: the project keeps its three folders.
        QStringList entries;
        for (const QFileInfo &entry :
             QDir(path).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
            entries.append(entry.absoluteFilePath());
        // The listing above leaves out names that are not valid UTF-8.
        QList<QByteArray> undecodable;
        for (const QByteArray &name : undecodableNames(path))
            undecodable.append(QFile::encodeName(path) + '/' + name);
        const bool done = discardEntries(w, entries, undecodable);
        // The tree first: a closed tab in front brings the next one's project
        // forward, which a refresh after it would hide again.
        const QString error = showRefreshedTree(w, project);
        closeRemovedKeepingTree(w, openFiles);
        log(w, !done ? failed : error.isEmpty() ? tr("remove successfully") : error);
        return;
    }

    // The trees learn of the entry before it leaves the disk, so that it leaves them too.
    project->rescan();
    if (!discardEntries(w, {path})) {
        log(w, failed);
        return;
    }
    const QString error = project->deleteEntry(path, true, item->parent());
    // Open documents go only with their file: a failed removal keeps the edits.
    closeRemovedKeepingTree(w, openFiles);
    log(w, error.isEmpty() ? tr("remove successfully") : error);
}

bool ProjectExplorer::discardEntries(ExplorerWindow *w, const QStringList &paths,
                                     const QList<QByteArray> &rawPaths)
{
    QStringList untrashed;
    for (const QString &path : paths) {
        const QString trashed = moveToTrash(path);
        if (!trashed.isEmpty())
            log(w, tr("%1 was moved to the trash: %2").arg(path, trashed));
        else if (pathPresent(path))
            untrashed.append(path);
    }
    QStringList named = untrashed;
    for (const QByteArray &raw : rawPaths)
        named.append(readableName(raw));
    if (named.isEmpty())
        return true;
    if (!confirmDeleteForGood(w, named)) {
        log(w, tr("kept, not deleted: %1").arg(named.join(QStringLiteral(", "))));
        return false;
    }
    bool gone = true;
    for (const QString &path : qAsConst(untrashed)) {
        const QFileInfo entry(path);
        const bool removed =
            entry.isDir() && !entry.isSymLink() ? removeDirectory(path) : QFile::remove(path);
        if (removed)
            log(w, tr("%1 was deleted for good").arg(path));
        gone = gone && removed;
    }
    for (const QByteArray &raw : rawPaths) {
        const bool removed = removeRawEntry(raw);
        if (removed)
            log(w, tr("%1 was deleted for good").arg(readableName(raw)));
        gone = gone && removed;
    }
    return gone;
}

bool ProjectExplorer::confirmDeleteForGood(ExplorerWindow *w, const QStringList &names)
{
    // Deleting for good is never what Enter or Escape answers.
    const int answer = MyMessageBox::showMessage(
        w->dialogParent(), tr("delete for good"),
        tr("no trash can take these, they would be deleted for good: %1\ndelete them for good?")
            .arg(names.join(QLatin1Char('\n'))),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    return answer == QMessageBox::Yes;
}

QString ProjectExplorer::showRefreshedTree(ExplorerWindow *w, ManageProject *project)
{
    const QString error = project->refresh(w->projectTreeModel());
    // The name above the tree is the tree's.
    w->projectTitleLabel()->setText(project->projectName());
    if (w->projectTreeModel()->rowCount() > 0)
        w->projectView()->setCurrentIndex(w->projectTreeModel()->item(0)->index());
    w->projectView()->expandAll();
    return error;
}

void ProjectExplorer::renameFile(ExplorerWindow *w, ManageProject *project, QStandardItem *item)
{
    const QByteArray raw = item->data(ProjectRawPathRole).toByteArray();
    if (!raw.isEmpty()) {
        renameUndecodable(w, project, item, raw);
        return;
    }
    const QString oldPath = item->data(ProjectPathRole).toString();
    // The question is about the file renamed, wherever its tab is; Cancel
    // (and Esc) give the rename up.
    if (w->documentManager()->isDocumentModified(oldPath)) {
        const int answer = MyMessageBox::showMessage(
            w->dialogParent(), tr("rename the file"),
            tr("the file (%1) is modified, do you want to save it before renaming it (No: it is renamed with its "
               "edits still unsaved)?")
                .arg(QDir::toNativeSeparators(oldPath)),
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
        if (answer == QMessageBox::Cancel)
            return;
        // A save that failed keeps the old name: the edits are still only in the tab.
        if (answer == QMessageBox::Yes && !w->documentManager()->saveDocumentByPath(oldPath) &&
            w->documentManager()->isDocumentModified(oldPath))
            return;
    }
    const QFileInfo file(oldPath);
    const QString newPath = askRenamedPath(w, file, file.completeBaseName());
    if (newPath.isEmpty())
        return;
    const int group = item->parent() ? item->parent()->data(ProjectExtraRole).toInt() : 0;
    project->rescan();
    QString projectFileError;
    if (!project->renameEntry(oldPath, newPath, group, true, projectFileError)) {
        log(w, tr("rename file failed"));
        return;
    }
    w->documentManager()->moveDocumentPaths(oldPath, newPath);
    item->setText(QFileInfo(newPath).fileName());
    item->setData(newPath, ProjectPathRole);
    item->setToolTip(newPath);
    log(w, projectFileError.isEmpty() ? tr("rename file successfully") : projectFileError);
    followEntryScript(w, project, group, oldPath, newPath);
}

void ProjectExplorer::followEntryScript(ExplorerWindow *w, ManageProject *project, int group,
                                        const QString &oldPath, const QString &newPath)
{
    if (group != ProjectGroupSource)
        return;
    QString entry;
    const QString error = project->followEntryScript(oldPath, newPath, &entry);
    if (!error.isEmpty())
        log(w, tr("the manifest's \"main\" still names the old script: %1").arg(error));
    else if (!entry.isEmpty())
        log(w, tr("the manifest's \"main\" now names %1").arg(entry));
}

QString ProjectExplorer::askRenamedPath(ExplorerWindow *w, const QFileInfo &file, QString initial)
{
    // Taken are the names beside the file, with their suffixes.
    QStringList names = entryNames(file.absolutePath());
    // A file without a suffix keeps having none.
    QString suffix = file.suffix().isEmpty() ? QString() : QString(".%1").arg(file.suffix());
    InputFileName dialog(suffix, initial, names, w->dialogParent());
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    // The dialog puts a suffix behind every name; only that one goes: dots before it belong to the name.
    const QString base = QFileInfo(dialog.resultName()).completeBaseName();
    const QString newPath = QString("%1/%2%3").arg(file.absolutePath(), base, suffix);
    if (samePath(newPath, file.absoluteFilePath()))
        return QString();
    if (base.isEmpty() || pathPresent(newPath)) {
        log(w, tr("rename file failed"));
        return QString();
    }
    return newPath;
}

void ProjectExplorer::renameUndecodable(ExplorerWindow *w, ManageProject *project, QStandardItem *item,
                                        const QByteArray &raw)
{
    // The item shows the name with its odd bytes as \xHH; the bytes themselves are renamed.
    const QFileInfo shown(item->data(ProjectPathRole).toString());
    const int suffixSize = shown.suffix().isEmpty() ? 0 : shown.suffix().size() + 1;
    QString initial = shown.fileName().left(shown.fileName().size() - suffixSize);
    initial.replace(QRegularExpression(QStringLiteral("\\\\x[0-9A-F]{2}")), QStringLiteral("_"));
    const QString newPath = askRenamedPath(w, shown, initial);
    if (newPath.isEmpty())
        return;
    if (::rename(raw.constData(), QFile::encodeName(newPath).constData()) != 0) {
        log(w, tr("rename file failed"));
        return;
    }
    const QString error = showRefreshedTree(w, project);
    log(w, error.isEmpty() ? tr("rename file successfully") : error);
}

void ProjectExplorer::renameFolder(ExplorerWindow *w, ManageProject *project, QStandardItem *item)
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
    InputProjectName dialog(initial, names, w->dialogParent(), InputProjectName::Folder);
    if (dialog.exec() != QDialog::Accepted || dialog.resultName() == initial)
        return;
    const QString newPath = QString("%1/%2").arg(info.absolutePath(), dialog.resultName());
    const int group = item->data(ProjectExtraRole).toInt();
    project->rescan();
    QString projectFileError;
    if (pathPresent(newPath) ||
        !project->renameEntry(info.absoluteFilePath(), newPath, group, false, projectFileError)) {
        log(w, tr("rename dir failed"));
        return;
    }
    w->documentManager()->moveDocumentPaths(info.absoluteFilePath(), newPath);
    rebaseItems(item, info.absoluteFilePath(), newPath);
    if (!samePath(info.absoluteFilePath(), folder))
        rebaseItems(item, folder, newPath);
    item->setText(dialog.resultName());
    item->setData(newPath, ProjectPathRole);
    log(w, projectFileError.isEmpty() ? tr("rename dir successfully") : projectFileError);
    followEntryScript(w, project, group, info.absoluteFilePath(), newPath);
}

void ProjectExplorer::newFile(ExplorerWindow *w, ManageProject *project, QStandardItem *parentItem)
{
    if (!project)
        project = currentProject(w);
    if (!project)
        return;
    if (!parentItem) {
        parentItem = currentTreeItem(w);
        if (kindOf(parentItem) == ProjectKindFile)
            parentItem = parentItem->parent();
    }
    // Only a folder can take a new file (the project item names the manifest).
    if (kindOf(parentItem) != ProjectKindFolder) {
        notice(w, tr("create file"), tr("please select the directory you want to create"));
        return;
    }
    const QString folder = parentItem->data(ProjectPathRole).toString();
    const int group = parentItem->data(ProjectExtraRole).toInt();
    if (group == ProjectGroupUi)
        w->explorerState().lastFileSuffix = ".json";
    else if (group == ProjectGroupSource)
        w->explorerState().lastFileSuffix = ".lua";

    QStringList names;
    for (const QString &entry : entryNames(folder))
        names.append(QFileInfo(entry).completeBaseName());
    InputFileName dialog(w->explorerState().lastFileSuffix, w->explorerState().lastFileName, names,
                         w->dialogParent());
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
        log(w, error.isEmpty() ? tr("create file failed") : error);
        return;
    }
    // Made, but the project file may not list it: said instead of the success.
    selectFile(w, newItem->index());
    w->projectView()->setCurrentIndex(newItem->index());
    log(w, error.isEmpty() ? tr("create file successful") : error);
}

QStandardItem *ProjectExplorer::importFiles(ExplorerWindow *w, const QString &path, ManageProject *project,
                                            QStandardItem *item, bool *failed)
{
    const auto fail = [w, failed](const QString &error) {
        log(w, error);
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
    const QDir target(folderItem->data(ProjectPathRole).toString() + "/");
    const QString name = source.fileName();
    const QString destination = target.absoluteFilePath(name);

    // The same file reached by another spelling (a link, "..") is already in place.
    const QString sourceReal = source.canonicalFilePath();
    const QString destinationReal = QFileInfo(destination).canonicalFilePath();
    if (!destinationReal.isEmpty() && samePath(sourceReal, destinationReal))
        return nullptr;

    const bool listed = [&] {
        for (int row = 0; row < folderItem->rowCount(); ++row) {
            if (folderItem->child(row) &&
                samePath(folderItem->child(row)->data(ProjectPathRole).toString(), destination))
                return true;
        }
        return false;
    }();

    if (pathPresent(destination)) {
        const int answer = MyMessageBox::showMessage(
            w->dialogParent(), tr("load file"), tr("exist the same name file! do you want to overwrite it"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer != QMessageBox::Yes)
            return nullptr;
        // The old file is replaced in one step once the new content is whole on the
        // disk; a link is written through, and the file keeps its mode.
        const QString error = saveFileWith(destination, [&path](QIODevice &out) {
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
        if (!error.isEmpty()) {
            fail(tr("copy file failed:") + path + QStringLiteral(" (") + error + QLatin1Char(')'));
            return nullptr;
        }
        // Replaced on disk; a file the project lists already gets no second item.
        if (listed)
            return nullptr;
    } else if (!QFile::copy(path, destination)) {
        fail(tr("copy file failed:") + path);
        return nullptr;
    }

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
    w->projectView()->setCurrentIndex(newItem->index());
    if (group != ProjectGroupRes)
        selectFile(w, newItem->index());
    return newItem;
}

QString ProjectExplorer::projectFileHolding(ExplorerWindow *w, const QString &path)
{
    auto holds = [&path](const QString &projectFile) {
        return !projectFile.isEmpty() && isSameOrBelow(path, QFileInfo(projectFile).absolutePath());
    };
    if (w->projectTreeModel()->rowCount() > 0) {
        const QString shown = w->projectTreeModel()->item(0)->data(ProjectExtraRole).toString();
        if (holds(shown))
            return shown;
    }
    for (int row = 0; row < w->projectListModel()->rowCount(); ++row) {
        const QString listed = w->projectListModel()->item(row)->data(ProjectExtraRole).toString();
        if (holds(listed) && QFileInfo(listed).isFile())
            return listed;
    }
    return QString();
}

void ProjectExplorer::closeRemovedKeepingTree(ExplorerWindow *w, const QStringList &files)
{
    // A closed tab brings the next one forward, whose project the tree would
    // follow: the user deleted in this project and stays on it.
    QStandardItemModel *tree = w->projectTreeModel();
    const QString shown = tree->rowCount() > 0 ? tree->item(0)->data(ProjectExtraRole).toString() : QString();
    closeRemovedDocuments(w, files);
    if (shown.isEmpty() || !QFileInfo(shown).isFile())
        return;
    // A tab of the project comes forward rather than another project's.
    DocumentManager *documents = w->documentManager();
    const QString folder = QFileInfo(shown).absolutePath();
    if (!isSameOrBelow(documents->currentDocumentPath(), folder)) {
        for (const QString &path : documents->documentPaths()) {
            if (isSameOrBelow(path, folder) && documents->makeDocumentCurrent(path))
                break;
        }
    }
    if (tree->rowCount() == 0 || !samePath(tree->item(0)->data(ProjectExtraRole).toString(), shown))
        showTreeOf(w, shown);
}

void ProjectExplorer::focusCurrentDocument(ExplorerWindow *w)
{
    w->documentManager()->focusCurrentDocument();
}

void ProjectExplorer::showProjectOf(ExplorerWindow *w, const QString &path)
{
    followDocument(w, path);
    if (!projectFileHolding(w, path).isEmpty() && w->projectTreeModel()->rowCount() > 0)
        showProjectPane(w);
}

void ProjectExplorer::followDocument(ExplorerWindow *w, const QString &path)
{
    if (path.isEmpty())
        return;
    // A tab of another project takes the tree along, and with it the current
    // project that run, preview and export use.
    const QString owner = projectFileHolding(w, path);
    const bool shown = w->projectTreeModel()->rowCount() > 0 &&
                       samePath(w->projectTreeModel()->item(0)->data(ProjectExtraRole).toString(), owner);
    if (!owner.isEmpty() && !shown)
        showTreeOf(w, owner);
    // No project shown: nothing to follow, and the pane is not built for it.
    if (w->projectTreeModel()->rowCount() == 0)
        return;
    std::function<QStandardItem *(QStandardItem *)> find = [&](QStandardItem *item) -> QStandardItem * {
        if (kindOf(item) == ProjectKindFile && samePath(item->data(ProjectPathRole).toString(), path))
            return item;
        for (int row = 0; row < item->rowCount(); ++row) {
            if (QStandardItem *found = find(item->child(row)))
                return found;
        }
        return nullptr;
    };
    QStandardItem *item = find(w->projectTreeModel()->invisibleRootItem());
    if (!item)
        return;
    MyTreeView *view = w->projectView();
    if (view->currentIndex() != item->index())
        view->setCurrentIndex(item->index());
    view->scrollTo(item->index());
}
