// The project explorer inside the whole main window, offscreen: the list and
// tree menus, the project cache, creating, removing, renaming and exporting
// projects, the tree's file actions and the work directory.
#include "app/mymainwindow.h"
#include "app/mytotalwindow.h"
#include "app/mywindowtitle.h"
#include "base/recoverystore.h"
#include "device/managesocket.h"
#include "editor/documentmanager.h"
#include "editor/managedocument.h"
#include "editor/mytreeview.h"
#include "editor/textdocument.h"
#include "project/modalwork.h"
#include "project/directoryfunctions.h"
#include "project/inputfilename.h"
#include "project/inputprojectname.h"
#include "project/manageproject.h"
#include "project/movedirectory.h"
#include "project/threadjob.h"
#include "project/projectexplorer.h"
#include "project/setprojectvalue.h"
#include "project/workpath.h"
#include "tests/device/turngapmeter.h"
#include "tests/failureinjection.h"
#include "tests/legacytext.h"
#include "tests/standingprogress.h"
#include "tests/studiotestmain.h"
#include "widgets/filechooser.h"
#include "widgets/managedebuginfo.h"
#include "widgets/mydockwidget.h"
#include "widgets/mymessagebox.h"
#include "widgets/mytabwidget.h"
#include "widgets/projectwidget.h"

#include "explorerfixtures.h"

#include <QAction>
#include <QBuffer>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCryptographicHash>
#include <QCursor>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScreen>
#include <QSemaphore>
#include <QSettings>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>
#include <QUrl>
#include <QtTest>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

using namespace explorer_fixtures;

namespace
{
QAction *actionWithData(QMenu *menu, int data)
{
    for (QAction *action : menu->actions()) {
        if (action->data().toInt() == data)
            return action;
    }
    return nullptr;
}

QStandardItem *findItem(QStandardItem *item, const QString &path)
{
    if (!item)
        return nullptr;
    if (item->data(ProjectPathRole).toString() == path)
        return item;
    for (int row = 0; row < item->rowCount(); ++row) {
        if (QStandardItem *found = findItem(item->child(row), path))
            return found;
    }
    return nullptr;
}

// The desktop's trash of this test alone: $XDG_DATA_HOME points into its folder
// until the object goes.
struct PrivateTrash {
    explicit PrivateTrash(const QString &dataHome) : before(qgetenv("XDG_DATA_HOME"))
    {
        QDir().mkpath(dataHome);
        qputenv("XDG_DATA_HOME", dataHome.toUtf8());
    }
    ~PrivateTrash() { qputenv("XDG_DATA_HOME", before); }
    const QByteArray before;
};

QStandardItem *childWithText(QStandardItem *item, const QString &text)
{
    for (int row = 0; item && row < item->rowCount(); ++row) {
        if (item->child(row)->text() == text)
            return item->child(row);
    }
    return nullptr;
}
} // namespace

class ExplorerActionsTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void treePaneBuiltWhenFirstShown();
    void listMenuStates();
    void fileMenuStates_data();
    void fileMenuStates();
    void currentProjectLookup();
    void noProjectSaysHowToGetOne();
    void createProjectRefusesExistingFolder();
    void createProjectOpensMainLua();
    void createProjectFailureLeavesNothing();
    void removeProjectRemovesEverything();
    void removeProjectGuards_data();
    void removeProjectGuards();
    void listActionsUseClickedRow();
    void exportKeepsTheWindowAnswering_data();
    void exportKeepsTheWindowAnswering();
    void exportCancelledAtTheChooserWritesNothing();
    void exportStopsAtAnUnsavedDocument_data();
    void exportStopsAtAnUnsavedDocument();
    void exportCancelledAtItsLastStep_data();
    void exportCancelledAtItsLastStep();
    void renamedEntryScriptStaysTheEntry_data();
    void renamedEntryScriptStaysTheEntry();
    void renameFromListUsesClickedRow();
    void renameProjectRepointsDocuments();
    void loadProjectFromPath();
    void importChosenStudioProject();
    void importSaysWhatItCouldNotConvert();
    void importKeepsTheWindowAnswering_data();
    void importKeepsTheWindowAnswering();
    void importRunsTheProjectInFront_data();
    void importRunsTheProjectInFront();
    void createFileAndFolder();
    void createDialogsProposeFreeNames();
    void renameFile();
    void renameFileWithoutSuffix();
    void renameFolderFailureKeepsItem();
    void renameFolderMovesChildren();
    void importWithOverwrite();
    void importOverwriteFailureKeepsFile();
    void importOverwriteWritesThrough_data();
    void importOverwriteWritesThrough();
    void importSameFileOtherSpelling();
    void removeFileClosesDocument();
    void removalWithUnsavedEditsSaysSo_data();
    void removalWithUnsavedEditsSaysSo();
    void removalOfSeveralEditedDocumentsAsksOnce_data();
    void removalOfSeveralEditedDocumentsAsksOnce();
    void saveProjectFailureIsNoSuccess();
    void projectFileFailureIsLogged_data();
    void projectFileFailureIsLogged();
    void groupRemoveKeepsFolder();
    void groupRemoveTakesUndecodableNames_data();
    void groupRemoveTakesUndecodableNames();
    void removeKeepsDocumentsOfSurvivingFiles_data();
    void removeKeepsDocumentsOfSurvivingFiles();
    void attributesRoundTripKeepsNumbers();
    void attributesRefuseAnUnreadableManifest();
    void actionsWithoutCurrentItem();
    void workPathCases();
    void moveKeepsOpenDocuments_data();
    void moveKeepsOpenDocuments();
    void moveKeepsTheWindowAnswering_data();
    void moveKeepsTheWindowAnswering();
    void moveThatDidNotHappenKeepsThePath_data();
    void moveThatDidNotHappenKeepsThePath();
    void moveThroughALink();
    void moveThroughALinkFollowsDocuments_data();
    void moveThroughALinkFollowsDocuments();
    void moveWaitingBehindABuildIsGivenUpAtOnce();
    void actionsReturnWhileTheWorkRuns_data();
    void actionsReturnWhileTheWorkRuns();
    void shutDownAwaitsAnExportUnderWay();
    void workEndsUnderAQuestionAskedMeanwhile();
    void quittingDuringAnImportIsAsked_data();
    void quittingDuringAnImportIsAsked();
    void endingTellsAFailureWithoutABox_data();
    void endingTellsAFailureWithoutABox();
    void deviceQuestionWaitsForTheProgress();
    void closeWhileTheShutDownEndsTheWork();
    void undecodableNameShownAndRenamed();
    void undecodableNameRemoved_data();
    void undecodableNameRemoved();
    void keysAtDeleteQuestionsKeepFiles_data();
    void keysAtDeleteQuestionsKeepFiles();
    void removalGoesToTrash_data();
    void removalGoesToTrash();
    void trashRecordIsPercentEncoded_data();
    void trashRecordIsPercentEncoded();
    void removalWithoutTrashAsks_data();
    void removalWithoutTrashAsks();
    void dottedNamesKeepTheirDots();
    void longNamesTheDialogsAcceptAreSaved_data();
    void longNamesTheDialogsAcceptAreSaved();
    void listEnterOpensProject();
    void treeKeys();
    void menuKeys_data();
    void menuKeys();
    void folderMenus_data();
    void folderMenus();
    void treeFollowsCurrentTab();
    void treeFollowsTabOfAnotherProject();
    void startShowsProjectOfReopenedFiles();
    void keysGoToTheNewDocument_data();
    void keysGoToTheNewDocument();
    void renameAsksAboutTheRenamedFile_data();
    void renameAsksAboutTheRenamedFile();
    void keysFollowTheClicks();
    void backToTheListGivesItTheKeys();
    void deletingAnOpenFileKeepsTheTree();

private:
    MyMainWindow *w() const { return m_top->mainWindow(); }
    QString work() const { return m_root->path() + "/work"; }
    void selectListRow(const QString &projectFile);
    void openInTree(const QString &projectFile);
    void trigger(QMenu *menu, int data);
    QStandardItem *treeItem(const QString &path) const
    {
        return findItem(w()->_project_model->invisibleRootItem(), path);
    }
    QStringList openPaths() const;
    // Every question is answered with m_answer, set to answer here, and kept in m_messages.
    void answerWith(int answer);
    QString logText() const { return w()->debugInfo()->editor()->text(); }
    // The import, the export and the move end in a later turn of the event loop.
    static bool workEnded()
    {
        return QTest::qWaitFor([] { return !ModalWork::isAnyRunning(); }, 600000);
    }
    // Installs the Chinese translation until the returned object goes.
    static std::unique_ptr<QTranslator> chinese();

    std::unique_ptr<QTemporaryDir> m_root;
    std::unique_ptr<MyTotalWindow> m_top;
    QStringList m_messages;
    int m_answer = QMessageBox::Yes;
    QList<FileChooser::Request> m_requests;
    QStringList m_chosen;
};

void ExplorerActionsTest::init()
{
    m_root = std::make_unique<QTemporaryDir>();
    QVERIFY(m_root->isValid());
    QDir().mkpath(work());
    QSettings settings("Lumora", "Rirezazodavi");
    settings.clear();
    settings.setValue("FILEPATH/WorkPath", work());
    settings.sync();
    m_messages.clear();
    answerWith(QMessageBox::Yes);
    m_requests.clear();
    m_chosen.clear();
    FileChooser::setOverride([this](const FileChooser::Request &request) {
        m_requests << request;
        return m_chosen;
    });
    m_top = std::make_unique<MyTotalWindow>(new QTranslator);
    QCOMPARE(w()->explorerState().workPath, work());
    m_top->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_top.get()));
}

void ExplorerActionsTest::answerWith(int answer)
{
    m_answer = answer;
    MyMessageBox::setResponder([this](QWidget *, const QString &, const QString &text, int, int) {
        m_messages << text;
        return m_answer;
    });
}

void ExplorerActionsTest::cleanup()
{
    m_top->mainWindow()->shutdown();
    m_top.reset();
    MyMessageBox::setResponder(nullptr);
    FileChooser::setOverride(nullptr);
    m_root.reset();
    // Edits a removal kept belong to this test's files; the next window must not open them.
    QDir(RecoveryStore::defaultFolder()).removeRecursively();
}

std::unique_ptr<QTranslator> ExplorerActionsTest::chinese()
{
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(qEnvironmentVariable("LUMORA_BIN_DIR") + "/rirezazodavi_cn.qm"))
        return nullptr;
    QCoreApplication::installTranslator(translator.get());
    return translator;
}

static bool hasChinese(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x4e00 && c.unicode() <= 0x9fff)
            return true;
    }
    return false;
}

void ExplorerActionsTest::selectListRow(const QString &projectFile)
{
    QStandardItemModel *model = w()->_project_list_model;
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->item(row)->data(ProjectExtraRole).toString() == projectFile) {
            w()->_project_list_view->setCurrentIndex(model->index(row, 0));
            return;
        }
    }
    QFAIL(qPrintable("no list row for " + projectFile));
}

void ExplorerActionsTest::openInTree(const QString &projectFile)
{
    loadProjectList(work(), w()->_project_list_model);
    selectListRow(projectFile);
    w()->selectMyProject(w()->_project_list_view->currentIndex());
    QCOMPARE(w()->_project_model->rowCount(), 1);
    w()->projectView()->setCurrentIndex(w()->_project_model->index(0, 0));
}

void ExplorerActionsTest::trigger(QMenu *menu, int data)
{
    QAction *action = actionWithData(menu, data);
    QVERIFY(action);
    emit menu->triggered(action);
}

QStringList ExplorerActionsTest::openPaths() const
{
    QStringList paths;
    for (ManageFile *document : w()->documentManager()->documents())
        paths << (document ? document->filePath() : QString());
    return paths;
}

// The project tree pane is hidden until a project opens: its widgets are built then,
// and show filled in the same pass; the menus exist from the start.
void ExplorerActionsTest::treePaneBuiltWhenFirstShown()
{
    QVERIFY(!w()->_project_widget->findChild<MyTreeView *>());
    QVERIFY(!w()->_project_widget->findChild<QLabel *>());
    QVERIFY(actionWithData(w()->_file_menu, 8));
    const QString a = makeProject(work(), "alpha");
    loadProjectList(work(), w()->_project_list_model);
    selectListRow(a);
    w()->selectMyProject(w()->_project_list_view->currentIndex());
    auto *view = w()->_project_widget->findChild<MyTreeView *>("_project_view");
    QVERIFY(view);
    QCOMPARE(w()->projectView(), view);
    QVERIFY(view->isVisible());
    QCOMPARE(view->model(), static_cast<QAbstractItemModel *>(w()->_project_model));
    QVERIFY(view->isExpanded(w()->_project_model->index(0, 0)));
    QVERIFY(w()->projectTitleLabel()->isVisible());
    QCOMPARE(w()->projectTitleLabel()->text(), QString("alpha"));
    QVERIFY(w()->_project_list_dock_widget->isHidden());
    // Back to the list and in again: the same widgets.
    auto *back = w()->_project_widget->findChild<QPushButton *>("_button_goback");
    QVERIFY(back);
    QTest::mouseClick(back, Qt::LeftButton);
    QVERIFY(w()->_project_widget->isHidden());
    QVERIFY(!w()->_project_list_dock_widget->isHidden());
    w()->selectMyProject(w()->_project_list_view->currentIndex());
    QCOMPARE(w()->_project_widget->findChildren<MyTreeView *>().size(), 1);
    QVERIFY(view->isVisible());
}

void ExplorerActionsTest::listMenuStates()
{
    const QString a = makeProject(work(), "alpha");
    loadProjectList(work(), w()->_project_list_model);
    QMenu *menu = w()->_project_list_menu;
    auto closePopup = [] {
        QTimer::singleShot(20, [] {
            if (QWidget *popup = QApplication::activePopupWidget())
                popup->close();
        });
    };
    // Empty space: only create and load stay enabled.
    closePopup();
    w()->showProjectMenu(QPoint(5, w()->_project_list_view->viewport()->height() - 5));
    for (QAction *action : menu->actions())
        QCOMPARE(action->isEnabled(), action->data().toInt() < 3);
    // A row under the cursor: everything.
    selectListRow(a);
    closePopup();
    w()->showProjectMenu(
        w()->_project_list_view->visualRect(w()->_project_list_view->currentIndex()).center());
    for (QAction *action : menu->actions())
        QVERIFY(action->isEnabled());
}

void ExplorerActionsTest::fileMenuStates_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QList<int>>("enabled");
    QTest::addColumn<QString>("removeText"); // the entries name what they act on
    QTest::addColumn<QString>("renameText");
    QTest::newRow("project") << 1 << QList<int>{14} << "remove the file"
                             << "rename the file";
    QTest::newRow("group folder") << 2 << QList<int>{8, 9, 10, 12, 14} << "empty the folder"
                                  << "rename the folder";
    QTest::newRow("file") << 3 << QList<int>{8, 10, 12, 13, 14} << "remove the file"
                          << "rename the file";
}

void ExplorerActionsTest::fileMenuStates()
{
    QFETCH(int, kind);
    QFETCH(QList<int>, enabled);
    const QString a = makeProject(work(), "alpha");
    openInTree(a);
    QStandardItem *project = w()->_project_model->item(0);
    QStandardItem *item = kind == 1 ? project : kind == 2 ? project->child(0) : project->child(0)->child(0);
    QCOMPARE(item->data(ProjectKindRole).toInt(), kind);
    w()->projectView()->expandAll();
    QTimer::singleShot(20, [] {
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
    });
    w()->showFileMenu(w()->projectView()->visualRect(item->index()).center());
    QList<int> on;
    for (QAction *action : w()->_file_menu->actions()) {
        if (action->isEnabled())
            on << action->data().toInt();
    }
    QCOMPARE(on, enabled);
    QFETCH(QString, removeText);
    QFETCH(QString, renameText);
    QCOMPARE(actionWithData(w()->_file_menu, 12)->text(), removeText);
    QCOMPARE(actionWithData(w()->_file_menu, 13)->text(), renameText);

    // Empty space of the tree: no menu, the states stay.
    for (QAction *action : w()->_file_menu->actions())
        action->setEnabled(false);
    w()->showFileMenu(QPoint(5, w()->projectView()->viewport()->height() - 2));
    for (QAction *action : w()->_file_menu->actions())
        QVERIFY(!action->isEnabled());
}

void ExplorerActionsTest::currentProjectLookup()
{
    const QString a = makeProject(work(), "alpha");
    const QString b = makeProject(work(), "beta");
    loadProjectList(work(), w()->_project_list_model);

    // Nothing selected: the notice, and null.
    QVERIFY(!w()->currentProject());
    QCOMPARE(m_messages, QStringList{"please select the valid project"});

    selectListRow(b);
    ManageProject *fromList = w()->currentProject();
    QVERIFY(fromList);
    QCOMPARE(fromList->projectFilePath(), b);
    QCOMPARE(w()->currentProject(), fromList);
    QCOMPARE(w()->explorerState().projects.value(b), fromList);

    // The tree's project wins while the tree has a current item.
    openInTree(a);
    selectListRow(b);
    QCOMPARE(w()->currentProject()->projectFilePath(), a);

    // A project file deleted outside: notice and a refilled list.
    QFile::remove(a);
    m_messages.clear();
    QVERIFY(!w()->currentProject());
    QCOMPARE(m_messages, QStringList{"please select the valid project"});
    // The folder is a project folder still; the list takes it back with a new project file.
    QCOMPARE(w()->_project_list_model->rowCount(), 2);
}

// Run, export and the other project actions over an empty list say how to get a
// project, in either language, rather than asking to select one that is not there.
void ExplorerActionsTest::noProjectSaysHowToGetOne()
{
    loadProjectList(work(), w()->_project_list_model);
    QCOMPARE(w()->_project_list_model->rowCount(), 0);
    QVERIFY(!w()->currentProject());
    QCOMPARE(m_messages,
             QStringList{"There is no project yet: create one (create project, Ctrl+P) or load one "
                         "(load project, Ctrl+O) first."});
    {
        const auto translator = chinese();
        QVERIFY(translator);
        m_messages.clear();
        QVERIFY(!w()->currentProject());
        QCOMPARE(m_messages.size(), 1);
        QVERIFY2(hasChinese(m_messages.first()) && m_messages.first().contains("Ctrl+P") &&
                     m_messages.first().contains("Ctrl+O"),
                 qPrintable(m_messages.first()));
        QVERIFY(!m_messages.first().contains(QString::fromUtf8("\xe9\x80\x89\xe6\x8b\xa9"))); // "select"
    }
}

void ExplorerActionsTest::createProjectRefusesExistingFolder()
{
    QDir().mkpath(work() + "/taken");
    QVERIFY(writeFile(work() + "/taken/keep.txt", "mine"));
    const auto before = snapshot(work());
    answerNext<InputProjectName>([](InputProjectName *d) {
        d->_line_project_name->setText("taken");
        d->_button_ok->click();
    });
    w()->createProject();
    QCOMPARE(m_messages, QStringList{"the project file is exist"});
    QCOMPARE(snapshot(work()), before);
    QCOMPARE(w()->_project_list_model->rowCount(), 0);
    QVERIFY(w()->explorerState().projects.isEmpty());
}

void ExplorerActionsTest::createProjectOpensMainLua()
{
    answerNext<InputProjectName>([](InputProjectName *d) {
        d->_line_project_name->setText("game");
        d->_button_ok->click();
    });
    w()->createProject();
    const QString projectFile = work() + "/game/game.rvnproj";
    QVERIFY(QFileInfo(projectFile).isFile());
    for (const char *part : {"src", "ui", "res"})
        QVERIFY(QFileInfo(work() + "/game/rvn/" + part).isDir());
    QCOMPARE(w()->explorerState().lastProjectName, QString("game"));
    QCOMPARE(w()->_project_list_model->rowCount(), 1);
    QCOMPARE(w()->_project_list_model->item(0)->data(ProjectExtraRole).toString(), projectFile);
    QVERIFY(w()->explorerState().projects.value(projectFile));
    QVERIFY(w()->_project_widget->isVisible());
    QVERIFY(w()->_project_list_dock_widget->isHidden());
    QCOMPARE(w()->projectTitleLabel()->text(), QString("game"));
    QCOMPARE(openPaths(), QStringList{work() + "/game/rvn/src/main.lua"});
    QVERIFY(logText().contains("create project successful"));
    // The new project is the current one for what follows.
    QCOMPARE(w()->currentProject()->projectFilePath(), projectFile);

    // The name just taken is not proposed again, and is refused by the dialog itself.
    answerNext<InputProjectName>([](InputProjectName *d) {
        QCOMPARE(d->_line_project_name->text(), QString("game2"));
        QVERIFY(d->_button_ok->isEnabled());
        d->_line_project_name->setText("Game");
        QVERIFY(!d->_button_ok->isEnabled());
        d->_button_cancel->click();
    });
    w()->createProject();
}

void ExplorerActionsTest::createProjectFailureLeavesNothing()
{
    // A work directory so deep that the new folder fits the path limit (4095
    // bytes) but nothing inside it does: the folder is made, its files are not.
    QString deep = work();
    while (4089 - deep.size() > 250)
        deep += "/" + QString(200, 'd');
    deep += "/" + QString(4089 - deep.size() - 1, 'e');
    QCOMPARE(deep.size(), 4089);
    QVERIFY(QDir().mkpath(deep));
    w()->explorerState().workPath = deep;
    const auto before = snapshot(work());
    answerNext<InputProjectName>([](InputProjectName *d) {
        d->_line_project_name->setText("game");
        d->_button_ok->click();
    });
    w()->createProject();
    QVERIFY(!QFileInfo::exists(deep + "/game"));
    QCOMPARE(snapshot(work()), before);
    QCOMPARE(w()->_project_list_model->rowCount(), 0);
    QCOMPARE(w()->_project_model->rowCount(), 0);
    QVERIFY(w()->explorerState().projects.isEmpty());
    QVERIFY(openPaths().isEmpty());
    QVERIFY(logText().contains("save file("));
    QVERIFY(!logText().contains("create project successful"));
}

void ExplorerActionsTest::removeProjectRemovesEverything()
{
    const QString a = makeProject(work(), "alpha");
    const QString b = makeProject(work(), "beta");
    QVERIFY(writeFile(work() + "/beta/rvn/res/pic.png", "png"));
    openInTree(b);
    w()->documentManager()->openDocument(work() + "/beta/rvn/src/main.lua", false);
    w()->documentManager()->openDocument(work() + "/beta/rvn/ui/ui.json", false);
    w()->documentManager()->openDocument(work() + "/beta/rvn/res/pic.png", false);
    w()->documentManager()->openDocument(work() + "/alpha/rvn/src/main.lua", false);
    w()->documentManager()->documents().at(0)->setModified(true);
    QVERIFY(w()->explorerState().projects.value(b));
    selectListRow(b);
    m_messages.clear();
    trigger(w()->_project_list_menu, 3);
    QCOMPARE(m_messages,
             QStringList{"Are you sure you want to delete the project \"beta\" with all its files? Its open "
                         "files are closed.\nthe unsaved edits of " +
                         work() + "/beta/rvn/src/main.lua go too (a recovery copy keeps them)."});
    QVERIFY(!QFileInfo::exists(work() + "/beta"));
    QVERIFY(QFileInfo::exists(a));
    QVERIFY(!w()->explorerState().projects.contains(b));
    // The removed project's tree is gone; the tree follows the tab left in front, alpha's.
    QCOMPARE(w()->_project_model->rowCount(), 1);
    QCOMPARE(w()->_project_model->item(0)->data(ProjectExtraRole).toString(), a);
    QCOMPARE(w()->_project_list_model->rowCount(), 1);
    QCOMPARE(w()->_project_list_model->item(0)->data(ProjectExtraRole).toString(), a);
    QCOMPARE(openPaths(), QStringList{work() + "/alpha/rvn/src/main.lua"});
    QVERIFY(logText().contains("remove project directory success"));

    // Removing a project that the tree does not show keeps the tree.
    const QString c = makeProject(work(), "gamma");
    openInTree(a);
    loadProjectList(work(), w()->_project_list_model);
    selectListRow(c);
    trigger(w()->_project_list_menu, 3);
    QVERIFY(!QFileInfo::exists(work() + "/gamma"));
    QCOMPARE(w()->_project_model->rowCount(), 1);
    QCOMPARE(w()->_project_model->item(0)->data(ProjectExtraRole).toString(), a);

    // "No" keeps everything.
    m_answer = QMessageBox::No;
    selectListRow(a);
    trigger(w()->_project_list_menu, 3);
    QVERIFY(QFileInfo::exists(a));
}

void ExplorerActionsTest::removeProjectGuards_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::newRow("no current row") << "none";
    QTest::newRow("row with an empty path") << "empty";
    QTest::newRow("row outside the work directory") << "outside";
    QTest::newRow("row naming the work directory") << "work";
    QTest::newRow("row deeper than a project folder") << "deep";
    QTest::newRow("row of a plain folder") << "plain";
}

void ExplorerActionsTest::removeProjectGuards()
{
    QFETCH(QString, fixture);
    makeProject(work(), "alpha");
    const QString outside = makeProject(m_root->path() + "/elsewhere", "other");
    QDir().mkpath(work() + "/plain/sub");
    QVERIFY(writeFile(work() + "/plain/sub/keep.txt", "k"));
    loadProjectList(work(), w()->_project_list_model);
    const auto before = snapshot(m_root->path());

    QStandardItemModel *model = w()->_project_list_model;
    if (fixture != "none") {
        QString path;
        if (fixture == "outside")
            path = outside;
        else if (fixture == "work")
            path = work() + "/work.rvnproj";
        else if (fixture == "deep")
            path = work() + "/alpha/rvn/src/x.rvnproj";
        else if (fixture == "plain")
            path = work() + "/plain/sub/sub.rvnproj";
        auto *item = new QStandardItem("stale");
        item->setData(path, ProjectExtraRole);
        item->setData(1, ProjectKindRole);
        model->appendRow(item);
        w()->_project_list_view->setCurrentIndex(item->index());
    } else {
        w()->_project_list_view->setCurrentIndex(QModelIndex());
    }
    const QString cwd = QDir::currentPath();
    QDir::setCurrent(work());
    trigger(w()->_project_list_menu, 3);
    QDir::setCurrent(cwd);
    QCOMPARE(snapshot(m_root->path()), before);
}

void ExplorerActionsTest::listActionsUseClickedRow()
{
    const QString a = makeProject(work(), "alpha");
    const QString b = makeProject(work(), "beta");
    QVERIFY(writeFile(work() + "/beta/rvn/src/main.lua", "print('beta')\n"));
    openInTree(a);
    w()->goBackProjectList();
    QVERIFY(w()->_project_list_dock_widget->isVisible());
    selectListRow(b);
    const QString target = m_root->path() + "/out/beta.rvn";
    QDir().mkpath(m_root->path() + "/out");
    m_chosen = QStringList{target};
    trigger(w()->_project_list_menu, 5);
    QVERIFY(workEnded());
    QCOMPARE(m_requests.size(), 1);
    QCOMPARE(int(m_requests.first().kind), int(FileChooser::SaveFile));
    QCOMPARE(m_requests.first().start, w()->explorerState().workPath + "/beta.rvn");
    QCOMPARE(m_requests.first().filter, QString("RVN (*.rvn)"));
    // The dialog asks for the package file to write.
    QCOMPARE(m_requests.first().caption, QString("export the script to a file"));
    QVERIFY(QFileInfo(target).size() > 8);
    QVERIFY(logText().contains("export script success, the file name is: " + target));
    QCOMPARE(w()->explorerState().lastOpenDir, m_root->path() + "/out");
    // The title bar's export takes the tree's project and proposes the new folder.
    m_chosen.clear();
    w()->exportScript();
    QVERIFY(workEnded());
    QCOMPARE(m_requests.last().start, m_root->path() + "/out/alpha.rvn");
    // A last folder that is gone, or one given relative to wherever the studio started: the project's folder.
    QVERIFY(QDir(m_root->path() + "/out").removeRecursively());
    w()->exportScript();
    QVERIFY(workEnded());
    QCOMPARE(m_requests.last().start, work() + "/alpha/alpha.rvn");
    w()->explorerState().lastOpenDir = ".";
    w()->exportScript();
    QVERIFY(workEnded());
    QCOMPARE(m_requests.last().start, work() + "/alpha/alpha.rvn");
}

void ExplorerActionsTest::exportKeepsTheWindowAnswering_data()
{
    QTest::addColumn<bool>("cancel");
    QTest::newRow("exported") << false;
    QTest::newRow("cancelled") << true;
}

// Tells when a progress dialog is shown and when it goes, as it happens (a probe on a
// timer would see it only once the window answers again).
class ProgressWatch : public QObject
{
public:
    explicit ProgressWatch(std::function<void(bool up)> told) : m_told(std::move(told))
    {
        qApp->installEventFilter(this);
    }
    ~ProgressWatch() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<QProgressDialog *>(watched)) {
            m_told(true);
            connect(watched, &QObject::destroyed, this, [this] { m_told(false); });
        }
        return false;
    }

private:
    std::function<void(bool up)> m_told;
};

// Cancels a copy behind its progress once the copy is under way, by the progress's
// Cancel or by closing it. A busy machine may hold the window back until the copy is
// done: a lease on one of the last files the copy opens holds the copy there until the
// build was told to stop. The lease is taken at once, or once startedWhen exists
// (when a walk before the copy opens every file once). Where the file system gives no
// lease, the cancel follows the first progress the window shows.
class CopyCanceller : public QObject
{
public:
    CopyCanceller(bool cancel, bool close, const QString &leased, const QString &startedWhen,
                  std::function<bool()> copyBegun)
        : m_cancel(cancel), m_close(close), m_copyBegun(std::move(copyBegun))
    {
        m_oldSigio = std::signal(SIGIO, SIG_IGN); // a lease's break is told by SIGIO
        if (cancel) {
            if (startedWhen.isEmpty())
                lease(QFile::encodeName(leased));
            else
                m_holder = std::thread([this, leased, startedWhen] {
                    const QByteArray started = QFile::encodeName(startedWhen);
                    while (::access(started.constData(), F_OK) != 0 && !m_letGo)
                        std::this_thread::sleep_for(std::chrono::microseconds(200));
                    holdLease(openLeased(QFile::encodeName(leased)));
                });
        }
        m_probe.setInterval(5);
        connect(&m_probe, &QTimer::timeout, this, &CopyCanceller::look);
        m_probe.start();
    }
    ~CopyCanceller() override { finish(); }

    // Lets the copy go on and waits for the lease's holder.
    void finish()
    {
        m_probe.stop();
        m_letGo = true;
        if (m_holder.joinable())
            m_holder.join();
        if (m_oldSigio != SIG_ERR) {
            std::signal(SIGIO, m_oldSigio);
            m_oldSigio = SIG_ERR;
        }
    }

    bool sawProgress = false;
    // Something had been copied when the cancel came.
    bool partialCopy = false;
    // A closed progress stood until the copy was taken back.
    bool upWhileTakenBack = true;

private:
    enum Hold { Waiting, Leased, CopyHeld, NoLease };

    int openLeased(const QByteArray &path)
    {
        const int fd = m_letGo ? -1 : ::open(path.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0 || ::fcntl(fd, F_SETLEASE, F_WRLCK) != 0) {
            m_hold = NoLease;
            if (fd >= 0)
                ::close(fd);
            return -1;
        }
        m_hold = Leased;
        return fd;
    }
    void holdLease(int fd)
    {
        if (fd < 0)
            return;
        while (::fcntl(fd, F_GETLEASE) == F_WRLCK && !m_letGo)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        m_hold = CopyHeld;
        while (!m_letGo)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        ::fcntl(fd, F_SETLEASE, F_UNLCK);
        ::close(fd);
    }
    void lease(const QByteArray &path)
    {
        const int fd = openLeased(path);
        if (fd >= 0)
            m_holder = std::thread([this, fd] { holdLease(fd); });
    }
    void look()
    {
        auto *progress = standingProgress();
        if (!progress)
            return;
        sawProgress = true;
        // The copy goes on once the build was told to stop.
        if (m_cancelled) {
            if (progress->labelText() == "cancelling...") {
                m_probe.stop();
                m_letGo = true;
            }
            return;
        }
        const bool underWay = m_hold == CopyHeld || (m_hold == NoLease && progress->value() > 0);
        if (!m_cancel || !underWay)
            return;
        m_cancelled = true;
        partialCopy = m_copyBegun();
        if (m_close) {
            progress->close();
            // Gone only once the copy was taken back.
            QTimer::singleShot(0, this, [this, shown = QPointer<QProgressDialog>(progress)] {
                upWhileTakenBack = !shown || standingProgress() == shown;
            });
        } else {
            progress->findChild<QPushButton *>()->click();
        }
    }

    const bool m_cancel;
    const bool m_close;
    std::function<bool()> m_copyBegun;
    std::atomic<int> m_hold{Waiting};
    std::atomic<bool> m_letGo{false};
    bool m_cancelled = false;
    std::thread m_holder;
    void (*m_oldSigio)(int) = SIG_ERR;
    QTimer m_probe;
};

// A large project's export: the window goes on answering behind its modal
// progress, whose Cancel gives the export up with nothing written.
void ExplorerActionsTest::exportKeepsTheWindowAnswering()
{
    QFETCH(bool, cancel);
    const QString big = makeProject(work(), "big");
    // Random bytes: the package cannot shrink them.
    QByteArray noise(40 * 1024 * 1024, Qt::Uninitialized);
    QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(noise.data()), noise.size() / 4);
    QVERIFY(writeFile(work() + "/big/rvn/res/noise.bin", noise));
    loadProjectList(work(), w()->_project_list_model);
    selectListRow(big);
    const QString target = m_root->path() + "/big.rvn";
    m_chosen = QStringList{target};
    bool sawProgress = false;
    QTimer probe;
    probe.setInterval(20);
    connect(&probe, &QTimer::timeout, this, [&] {
        auto *progress = standingProgress();
        if (!progress || sawProgress)
            return;
        sawProgress = true;
        if (cancel)
            QTimer::singleShot(100, progress, [progress] { progress->findChild<QPushButton *>()->click(); });
    });
    probe.start();
    // The gaps count while the progress is up, the export's own time: not the
    // documents saved (and synced to disk) before it.
    TurnGapMeter gaps;
    gaps.setCounting(false);
    ProgressWatch watch([&gaps](bool up) { gaps.setCounting(up); });
    trigger(w()->_project_list_menu, 5);
    QVERIFY(workEnded());
    gaps.stop();
    probe.stop();
    qInfo() << "longest gap between ticks while the progress was up:" << gaps.longest() << "ms";
    QVERIFY(sawProgress);
    QVERIFY(!QApplication::activeModalWidget());
    if (cancel) {
        ThreadJob::waitForAll();
        QVERIFY(!QFileInfo::exists(target));
        QVERIFY(!logText().contains("export script success"));
    } else {
        QVERIFY(QFileInfo(target).size() > 40 * 1024 * 1024);
        QVERIFY(logText().contains("export script success, the file name is: " + target));
    }
    QVERIFY(m_messages.isEmpty());
    // Packing 40 MB froze the window for about a second; a busy machine stretches gaps a few times.
    QVERIFY2(gaps.longest() < 500, qPrintable(QString::number(gaps.longest())));
}

// Giving the export up at the file chooser leaves the open documents as they were.
void ExplorerActionsTest::exportCancelledAtTheChooserWritesNothing()
{
    const QString a = makeProject(work(), "alpha");
    const QString file = work() + "/alpha/rvn/src/main.lua";
    const QByteArray before = readFile(file);
    loadProjectList(work(), w()->_project_list_model);
    selectListRow(a);
    w()->documentManager()->openDocument(file, false);
    w()->documentManager()->documents().at(0)->editor()->insert("-- not yet saved\n");
    QVERIFY(w()->documentManager()->documents().at(0)->isModified());
    m_chosen.clear();
    trigger(w()->_project_list_menu, 5);
    QVERIFY(workEnded());
    QCOMPARE(m_requests.size(), 1);
    QVERIFY(w()->documentManager()->documents().at(0)->isModified());
    QCOMPARE(readFile(file), before);
    QVERIFY(!logText().contains("export script"));
}

// A document that is not saved before the export (the user keeps it unsaved, or its
// save fails) stops the export with the reason: its old text is not packed.
void ExplorerActionsTest::exportStopsAtAnUnsavedDocument_data()
{
    QTest::addColumn<bool>("saveFails");
    // Esc at "overwrite / reload / leave unsaved" answers Cancel.
    QTest::newRow("changed outside, left unsaved") << false;
    QTest::newRow("the save fails") << true;
}

void ExplorerActionsTest::exportStopsAtAnUnsavedDocument()
{
    QFETCH(bool, saveFails);
    const QString a = makeProject(work(), "alpha");
    const QString file = work() + "/alpha/rvn/src/main.lua";
    openInTree(a);
    w()->documentManager()->openDocument(file, false);
    w()->documentManager()->documents().at(0)->editor()->insert("-- the edit\n");
    if (saveFails) {
        // Nothing can be written over a folder.
        QVERIFY(QFile::remove(file));
        QVERIFY(QDir().mkpath(file));
    } else {
        QVERIFY(writeFile(file, "print('written outside')\n"));
    }
    answerWith(saveFails ? QMessageBox::Yes : QMessageBox::Cancel);
    const QString target = m_root->path() + "/alpha.rvn";
    m_chosen = QStringList{target};
    w()->exportScript();
    QVERIFY(workEnded());
    QVERIFY(w()->documentManager()->documents().at(0)->isModified());
    const QString reason = "export script failed:these files were not saved: " + file;
    QVERIFY2(m_messages.contains(reason), qPrintable(m_messages.join('|')));
    QVERIFY2(logText().contains(reason), qPrintable(logText()));
    QVERIFY(!logText().contains("export script success"));
    QVERIFY(!QFileInfo::exists(target));
}

// Cancel pressed while the export puts its package in place: the package put in place
// is a finished export (its digest recorded, success said); otherwise the export says
// it was cancelled and leaves no package. The window is held while the build thread
// gets there, so that Cancel comes at that very moment.
void ExplorerActionsTest::exportCancelledAtItsLastStep_data()
{
    QTest::addColumn<bool>("inPlace");
    QTest::newRow("while it is written") << false;
    QTest::newRow("once it is in place") << true;
}

void ExplorerActionsTest::exportCancelledAtItsLastStep()
{
    QFETCH(bool, inPlace);
    const QString a = makeProject(work(), "alpha");
    // Random bytes: the package cannot shrink them, and takes a while to write.
    QByteArray noise(48 * 1024 * 1024, Qt::Uninitialized);
    QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(noise.data()), noise.size() / 4);
    QVERIFY(writeFile(work() + "/alpha/rvn/res/noise.bin", noise));
    noise.clear();
    openInTree(a);
    const QString out = m_root->path() + "/out";
    QVERIFY(QDir().mkpath(out));
    const QString target = out + "/alpha.rvn";
    m_chosen = QStringList{target};
    // A file of the out folder open in this process: the package being written aside.
    const auto writing = [&out] {
        const QByteArray folder = QFile::encodeName(out) + '/';
        for (const QString &fd :
             QDir("/proc/self/fd").entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
            char link[4096];
            const ssize_t size =
                readlink(QFile::encodeName("/proc/self/fd/" + fd).constData(), link, sizeof link);
            if (size > 0 && QByteArray(link, int(size)).startsWith(folder))
                return true;
        }
        return false;
    };
    bool pressed = false;
    QTimer probe;
    probe.setInterval(5);
    connect(&probe, &QTimer::timeout, this, [&] {
        auto *progress = standingProgress();
        if (!progress || pressed)
            return;
        pressed = true;
        QElapsedTimer clock;
        clock.start();
        while (!QFileInfo::exists(target) && !(!inPlace && writing()) && clock.elapsed() < 120000)
            QThread::usleep(100);
        progress->findChild<QPushButton *>()->click();
    });
    probe.start();
    w()->exportScript();
    QVERIFY(workEnded());
    probe.stop();
    QVERIFY(pressed);
    ThreadJob::waitForAll();
    QCoreApplication::processEvents();
    const QString manifest = work() + "/alpha/rvn/manifest.json";
    const QString recorded =
        QJsonDocument::fromJson(readFile(manifest)).object().value("bin_sha1").toString();
    qInfo() << (QFileInfo::exists(target) ? "the package was in place" : "the export was cancelled");
    if (!QFileInfo::exists(target)) {
        QVERIFY(!inPlace);
        QVERIFY2(logText().contains("export script cancelled"), qPrintable(logText()));
        QVERIFY(!logText().contains("export script success"));
        QCOMPARE(recorded, QString());
        QCOMPARE(QDir(out).entryList(QDir::Files | QDir::Hidden), QStringList());
        return;
    }
    QVERIFY2(logText().contains("export script success, the file name is: " + target), qPrintable(logText()));
    QVERIFY(!logText().contains("export script cancelled"));
    QFile package(target);
    QVERIFY(package.open(QIODevice::ReadOnly));
    QBuffer zipped;
    zipped.setData(package.readAll().mid(8));
    package.close();
    QuaZip zip(&zipped);
    QVERIFY(zip.open(QuaZip::mdUnzip));
    QVERIFY(zip.setCurrentFile("bin.rvm"));
    QuaZipFile bundle(&zip);
    QVERIFY(bundle.open(QIODevice::ReadOnly));
    const QByteArray digest = QCryptographicHash::hash(bundle.readAll(), QCryptographicHash::Sha1).toHex();
    QCOMPARE(recorded.toLatin1(), digest);
}

// Renaming the script the manifest's "main" names, or a folder holding it: "main"
// follows, the rename says so, and the project still runs. Other renames leave the
// manifest's bytes alone.
void ExplorerActionsTest::renamedEntryScriptStaysTheEntry_data()
{
    QTest::addColumn<QString>("main");
    QTest::addColumn<QString>("renamed");
    QTest::addColumn<QString>("newName");
    QTest::addColumn<QString>("newMain");
    QTest::newRow("the script") << "main.lua"
                                << "main.lua"
                                << "start"
                                << "start.lua";
    QTest::newRow("its folder") << "lib/first.lua"
                                << "lib"
                                << "core"
                                << "core/first.lua";
    QTest::newRow("another script") << "main.lua"
                                    << "lib/first.lua"
                                    << "second" << QString();
}

void ExplorerActionsTest::renamedEntryScriptStaysTheEntry()
{
    QFETCH(QString, main);
    QFETCH(QString, renamed);
    QFETCH(QString, newName);
    QFETCH(QString, newMain);
    const QString a = makeProject(work(), "alpha");
    const QString src = work() + "/alpha/rvn/src";
    QVERIFY(QDir().mkpath(src + "/lib"));
    QVERIFY(writeFile(src + "/lib/first.lua", "return 1\n"));
    // Laid out by hand: only the value of "main" may change.
    const QString manifest = work() + "/alpha/rvn/manifest.json";
    const QByteArray layout = "{\n  \"bin_sha1\": \"\",\n  \"main\": \"%1\",\n  \"tengine\": 100,\n"
                              "  \"version\": \"1.0.0\"\n}\n";
    QVERIFY(writeFile(manifest, QString::fromLatin1(layout).arg(main).toUtf8()));
    openInTree(a);
    QStandardItem *item = treeItem(src + "/" + renamed);
    QVERIFY(item);
    w()->projectView()->setCurrentIndex(item->index());
    const bool folder = !renamed.endsWith(".lua");
    if (folder) {
        answerNext<InputProjectName>([newName](InputProjectName *d) {
            d->_line_project_name->setText(newName);
            d->_button_ok->click();
        });
    } else {
        answerNext<InputFileName>([newName](InputFileName *d) {
            d->_line_file_name->setText(newName);
            d->_button_ok->click();
        });
    }
    trigger(w()->_file_menu, 13);
    QVERIFY(logText().contains(folder ? "rename dir successfully" : "rename file successfully"));
    const QString expected = QString::fromLatin1(layout).arg(newMain.isEmpty() ? main : newMain);
    QCOMPARE(QString::fromUtf8(readFile(manifest)), expected);
    QCOMPARE(logText().contains("the manifest's \"main\" now names " + newMain), !newMain.isEmpty());
    const QString target = m_root->path() + "/alpha.rvn";
    m_chosen = QStringList{target};
    w()->exportScript();
    QVERIFY(workEnded());
    QVERIFY2(logText().contains("export script success, the file name is: " + target), qPrintable(logText()));
}

void ExplorerActionsTest::renameFromListUsesClickedRow()
{
    const QString a = makeProject(work(), "alpha");
    const QString b = makeProject(work(), "beta");
    openInTree(a);
    w()->documentManager()->openDocument(work() + "/alpha/rvn/src/main.lua", false);
    w()->goBackProjectList();
    const auto alphaBefore = snapshot(work() + "/alpha");
    selectListRow(b);
    answerNext<InputProjectName>([](InputProjectName *d) {
        QCOMPARE(d->_line_project_name->text(), QString("beta"));
        d->_line_project_name->setText("gamma");
        d->_button_ok->click();
    });
    trigger(w()->_project_list_menu, 6);
    const QString renamed = work() + "/gamma/gamma.rvnproj";
    QVERIFY(QFileInfo(renamed).isFile());
    QVERIFY(!QFileInfo::exists(work() + "/beta"));
    QCOMPARE(snapshot(work() + "/alpha"), alphaBefore);
    QVERIFY(w()->explorerState().projects.value(a));
    QVERIFY(w()->explorerState().projects.value(renamed));
    QVERIFY(!w()->explorerState().projects.contains(b));
    QStringList listed;
    for (int row = 0; row < w()->_project_list_model->rowCount(); ++row)
        listed << w()->_project_list_model->item(row)->data(ProjectExtraRole).toString();
    listed.sort();
    QCOMPARE(listed, (QStringList{a, renamed}));
    // The tree goes on showing alpha, with its document where it was.
    QCOMPARE(w()->_project_model->item(0)->data(ProjectExtraRole).toString(), a);
    QCOMPARE(w()->projectTitleLabel()->text(), QString("alpha"));
    QCOMPARE(openPaths(), QStringList{work() + "/alpha/rvn/src/main.lua"});
}

void ExplorerActionsTest::renameProjectRepointsDocuments()
{
    const QString a = makeProject(work(), "alpha");
    openInTree(a);
    w()->documentManager()->openDocument(work() + "/alpha/rvn/src/main.lua", false);
    selectListRow(a);
    answerNext<InputProjectName>([](InputProjectName *d) {
        QCOMPARE(d->_line_project_name->text(), QString("alpha"));
        d->_line_project_name->setText("omega");
        d->_button_ok->click();
    });
    trigger(w()->_project_list_menu, 6);
    const QString renamed = work() + "/omega/omega.rvnproj";
    QVERIFY(QFileInfo(renamed).isFile());
    QVERIFY(!QFileInfo::exists(work() + "/alpha"));
    QVERIFY(w()->explorerState().projects.value(renamed));
    QVERIFY(!w()->explorerState().projects.contains(a));
    QCOMPARE(openPaths(), QStringList{work() + "/omega/rvn/src/main.lua"});
    QVERIFY2(logText().contains("the project alpha was renamed to omega"), qPrintable(logText()));
    QCOMPARE(w()->_project_list_model->item(0)->data(ProjectExtraRole).toString(), renamed);
    QCOMPARE(w()->_project_model->item(0)->data(ProjectExtraRole).toString(), renamed);
    // Saving goes to the new place.
    w()->documentManager()->documents().at(0)->editor()->setText("print('moved')\n");
    w()->documentManager()->documents().at(0)->setModified(true);
    QVERIFY(w()->documentManager()->saveDocument(0));
    QCOMPARE(readFile(work() + "/omega/rvn/src/main.lua"), QByteArray("print('moved')\n"));
}

void ExplorerActionsTest::loadProjectFromPath()
{
    // The start-up path goes through the top-level window.
    const QString outsideProject = makeProject(m_root->path() + "/elsewhere", "far");
    m_top->loadProject(outsideProject);
    QVERIFY(workEnded());
    QCOMPARE(w()->_project_model->item(0)->data(ProjectExtraRole).toString(), outsideProject);
    QVERIFY(w()->_project_widget->isVisible());
    QCOMPARE(w()->currentProject()->projectFilePath(), outsideProject);

    w()->goBackProjectList();
    const QString folderProject = makeProject(work(), "near");
    w()->loadProject(work() + "/near");
    QVERIFY(workEnded());
    QCOMPARE(w()->_project_model->item(0)->data(ProjectExtraRole).toString(), folderProject);

    const QString parts = m_root->path() + "/parts/imported";
    for (const char *part : {"src", "ui", "res"})
        QDir().mkpath(parts + "/" + part);
    QVERIFY(writeFile(parts + "/src/main.lua", "x=1\n"));
    w()->loadProject(parts);
    QVERIFY(workEnded());
    QVERIFY(QFileInfo(work() + "/imported/imported.rvnproj").isFile());
    QCOMPARE(readFile(work() + "/imported/rvn/src/main.lua"), QByteArray("x=1\n"));
    QVERIFY(logText().contains("import project imported from " + parts));
    QCOMPARE(w()->_project_model->item(0)->data(ProjectExtraRole).toString(),
             work() + "/imported/imported.rvnproj");

    const QString plain = m_root->path() + "/plain.txt";
    QVERIFY(writeFile(plain, "p"));
    w()->loadProject(plain);
    QVERIFY(workEnded());
    QVERIFY(logText().contains("no project at the path: " + plain));

    // From the menu: a folder is chosen.
    m_chosen.clear();
    w()->loadProject();
    QVERIFY(workEnded());
    QCOMPARE(int(m_requests.last().kind), int(FileChooser::ExistingDirectory));
    QCOMPARE(m_requests.last().start, work());
}

// A script in an encoding there is no codec for arrives as it was, and the log says
// which file and why; the Korean one beside it arrives in UTF-8.
void ExplorerActionsTest::importSaysWhatItCouldNotConvert()
{
    const QString parts = m_root->path() + "/parts/legacy";
    for (const char *part : {"src", "ui", "res"})
        QDir().mkpath(parts + "/" + part);
    const QByteArray traditional = encodedAs(traditionalChineseScript(), "EUC-TW");
    QVERIFY(!traditional.isEmpty());
    QVERIFY(writeFile(parts + "/src/tw.lua", traditional));
    QVERIFY(writeFile(parts + "/src/kr.lua", encodedAs(koreanScript(), "EUC-KR")));
    m_messages.clear();
    w()->loadProject(parts);
    QVERIFY(workEnded());
    QCOMPARE(m_messages, QStringList());
    QCOMPARE(readFile(work() + "/legacy/rvn/src/tw.lua"), traditional);
    QCOMPARE(readFile(work() + "/legacy/rvn/src/kr.lua"), koreanScript().toUtf8());
    QVERIFY2(logText().contains("import project legacy from " + parts), qPrintable(logText()));
    QVERIFY2(logText().contains("the file(" + work() + "/legacy/rvn/src/tw.lua) is in EUC-TW"),
             qPrintable(logText()));
    QVERIFY(!logText().contains("kr.lua"));
}

void ExplorerActionsTest::importKeepsTheWindowAnswering_data()
{
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<bool>("close");
    QTest::newRow("imported") << false << false;
    QTest::newRow("cancelled") << true << false;
    QTest::newRow("progress closed") << true << true;
}

// A large project's import: the window goes on answering behind its progress,
// whose Cancel (or closing it), in the middle of the copy, leaves nothing in the
// work directory, hidden entries included, and asks nothing.
void ExplorerActionsTest::importKeepsTheWindowAnswering()
{
    QFETCH(bool, cancel);
    QFETCH(bool, close);
    const QString outside = m_root->path() + "/outside/big";
    for (const char *part : {"src", "ui", "res"})
        QDir().mkpath(outside + "/" + part);
    QVERIFY(writeFile(outside + "/src/main.lua", "print(1)\n"));
    QVERIFY(writeFile(outside + "/src/.hidden.lua", "h = 1\n"));
    QByteArray noise(10 * 1024 * 1024, Qt::Uninitialized);
    QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(noise.data()), noise.size() / 4);
    for (int i = 0; i < 20; ++i)
        QVERIFY(writeFile(outside + QString("/res/large%1.bin").arg(i), noise));
    QVERIFY(writeFile(outside + "/res/small.bin", noise.left(4 * 1024 * 1024)));
    const auto source = snapshot(outside);
    CopyCanceller canceller(cancel, close, outside + "/res/small.bin", QString(), [this] {
        return !QDir(work()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty();
    });
    TurnGapMeter gaps;
    gaps.setCounting(false);
    ProgressWatch watch([&gaps](bool up) { gaps.setCounting(up); });
    m_chosen = QStringList{outside};
    m_messages.clear();
    w()->loadProject();
    QVERIFY(workEnded());
    gaps.stop();
    canceller.finish();
    qInfo() << "longest gap between ticks while the progress was up:" << gaps.longest() << "ms";
    // A busy machine stretches gaps a few times.
    QVERIFY2(gaps.longest() < 400, qPrintable(QString::number(gaps.longest())));
    QVERIFY(canceller.sawProgress);
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(m_messages, QStringList());
    QCOMPARE(snapshot(outside), source);
    if (cancel) {
        QVERIFY(canceller.partialCopy);
        QVERIFY(canceller.upWhileTakenBack);
        QCOMPARE(QDir(work()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
        QCOMPARE(w()->_project_list_model->rowCount(), 0);
        QVERIFY(logText().contains("the import was cancelled"));
        QVERIFY(!logText().contains("import project big"));
    } else {
        QCOMPARE(QDir(work()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"big"});
        QCOMPARE(readFile(work() + "/big/rvn/res/large19.bin"), noise);
        QCOMPARE(readFile(work() + "/big/rvn/src/.hidden.lua"), QByteArray("h = 1\n"));
        QCOMPARE(w()->_project_list_model->rowCount(), 1);
        QVERIFY(logText().contains("import project big from " + outside));
    }
}

void ExplorerActionsTest::importRunsTheProjectInFront_data()
{
    QTest::addColumn<QString>("main");
    QTest::addColumn<QString>("inFront");
    QTest::newRow("the manifest's script") << "start.lua"
                                           << "src/start.lua";
    QTest::newRow("without a manifest, the first script") << QString() << "src/a.lua";
    QTest::newRow("no script") << QString("-") << QString();
}

// With a file of another project in front, "load project" brings the new project
// with its entry script in front: the tree, the tab and what a run sends agree. A
// project without a script leaves the file in front with its tree and project.
void ExplorerActionsTest::importRunsTheProjectInFront()
{
    QFETCH(QString, main);
    QFETCH(QString, inFront);
    const QString a = makeProject(work(), "alpha");
    openInTree(a);
    w()->documentManager()->openDocument(work() + "/alpha/rvn/src/main.lua", false);
    QCOMPARE(w()->currentProject(), w()->explorerState().projects.value(a));

    const QString outside = m_root->path() + "/outside/game";
    for (const char *part : {"src", "ui", "res"})
        QDir().mkpath(outside + "/" + part);
    if (main != "-") {
        QVERIFY(writeFile(outside + "/src/a.lua", "a = 1\n"));
        QVERIFY(writeFile(outside + "/src/start.lua", "print(1)\n"));
    }
    if (!main.isEmpty() && main != "-")
        QVERIFY(writeFile(outside + "/manifest.json", "{\"main\":\"" + main.toUtf8() + "\"}"));
    m_chosen = QStringList{outside};
    m_messages.clear();
    w()->loadProject();
    QVERIFY(workEnded());
    QCOMPARE(m_messages, QStringList());
    const QString game = work() + "/game/game.rvnproj";
    QVERIFY(QFileInfo(game).isFile());
    QCOMPARE(w()->_project_list_view->currentIndex().data(ProjectExtraRole).toString(), game);
    if (inFront.isEmpty()) {
        QCOMPARE(w()->documentManager()->currentDocumentPath(), work() + "/alpha/rvn/src/main.lua");
        QCOMPARE(w()->_project_model->item(0)->data(ProjectExtraRole).toString(), a);
        QCOMPARE(w()->currentProject(), w()->explorerState().projects.value(a));
        return;
    }
    const QString script = work() + "/game/rvn/" + inFront;
    QCOMPARE(w()->documentManager()->currentDocumentPath(), script);
    QCOMPARE(w()->_project_model->item(0)->data(ProjectExtraRole).toString(), game);
    QCOMPARE(w()->projectView()->currentIndex(), treeItem(script)->index());
    QVERIFY(w()->_project_widget->isVisible());
    QCOMPARE(w()->currentProject(), w()->explorerState().projects.value(game));
    QCOMPARE(openPaths(), (QStringList{work() + "/alpha/rvn/src/main.lua", script}));
}

void ExplorerActionsTest::importChosenStudioProject()
{
    // A project the studio made elsewhere, chosen by its folder: imported under its own name.
    const QString far = makeProject(m_root->path() + "/elsewhere", "far");
    QVERIFY(writeFile(m_root->path() + "/elsewhere/far/rvn/src/util.lua", "u=1\n"));
    m_chosen = QStringList{QFileInfo(far).absolutePath()};
    m_messages.clear();
    w()->loadProject();
    QVERIFY(workEnded());
    QCOMPARE(m_messages, QStringList());
    QVERIFY(QFileInfo(work() + "/far/far.rvnproj").isFile());
    QCOMPARE(readFile(work() + "/far/rvn/src/util.lua"), QByteArray("u=1\n"));
    QVERIFY(QFileInfo(work() + "/far/rvn/manifest.json").isFile());
    // The import says what it did and shows the new project.
    QVERIFY2(logText().contains("import project far from " + QFileInfo(far).absolutePath()),
             qPrintable(logText()));
    QVERIFY(w()->_project_widget->isVisible());
    QCOMPARE(w()->_project_model->item(0)->data(ProjectExtraRole).toString(), work() + "/far/far.rvnproj");
    QCOMPARE(w()->currentProject()->projectFilePath(), work() + "/far/far.rvnproj");
    QCOMPARE(w()->_project_list_view->currentIndex().data(ProjectExtraRole).toString(),
             work() + "/far/far.rvnproj");
    QVERIFY(treeItem(work() + "/far/rvn/src/util.lua"));
    w()->goBackProjectList();

    // Its rvn folder chosen: the project's name, not "rvn".
    const QString deep = makeProject(m_root->path() + "/elsewhere", "deep");
    m_chosen = QStringList{QFileInfo(deep).absolutePath() + "/rvn"};
    w()->loadProject();
    QVERIFY(workEnded());
    QCOMPARE(m_messages, QStringList());
    QVERIFY(QFileInfo(work() + "/deep/deep.rvnproj").isFile());
    QVERIFY(QFileInfo(work() + "/deep/rvn/src/main.lua").isFile());
    QVERIFY(!QFileInfo::exists(work() + "/rvn"));

    QStringList listed;
    for (int row = 0; row < w()->_project_list_model->rowCount(); ++row)
        listed << w()->_project_list_model->item(row)->text();
    listed.sort();
    QCOMPARE(listed, (QStringList{"deep", "far"}));

    // A bare folder of src, ui and res still plays the rvn part under its own name.
    const QString bare = m_root->path() + "/bare";
    for (const char *part : {"src", "ui", "res"})
        QDir().mkpath(bare + "/" + part);
    m_chosen = QStringList{bare};
    w()->loadProject();
    QVERIFY(workEnded());
    QVERIFY(QFileInfo(work() + "/bare/bare.rvnproj").isFile());

    // Chosen again: the project is there already, and nothing is copied.
    const auto before = snapshot(work());
    m_chosen = QStringList{QFileInfo(far).absolutePath()};
    w()->loadProject();
    QVERIFY(workEnded());
    QCOMPARE(m_messages, QStringList{"the project is exist in work path"});
    QCOMPARE(snapshot(work()), before);
}

// What the create dialogs propose can be taken with OK at once: the next free name
// where the usual one is taken; a rename still proposes the current name.
void ExplorerActionsTest::createDialogsProposeFreeNames()
{
    const QString a = makeProject(work(), "alpha");
    openInTree(a);
    const QString src = work() + "/alpha/rvn/src";
    QAction *newFile = m_top->findChild<QAction *>("_action_new_file");
    QAction *newProject = m_top->findChild<QAction *>("_action_new_project");
    QVERIFY(newFile && newProject);
    const auto proposed = [&](QAction *action, auto dialogType) {
        using Dialog = std::remove_pointer_t<decltype(dialogType)>;
        QString text;
        answerNext<Dialog>([&text](Dialog *d) {
            QLineEdit *field = d->template findChild<QLineEdit *>();
            text = field->text();
            QCOMPARE(field->selectedText(), text);
            d->_button_ok->click();
            // A proposal OK refuses leaves the dialog open: closed here, the checks below fail.
            if (d->isVisible())
                d->reject();
        });
        action->trigger();
        return text;
    };

    // Ctrl+N in the source folder, which holds main.lua; then again beside main2.lua.
    w()->projectView()->setCurrentIndex(treeItem(src)->index());
    QCOMPARE(proposed(newFile, (InputFileName *)nullptr), QString("main2"));
    QVERIFY(QFileInfo(src + "/main2.lua").isFile());
    w()->projectView()->setCurrentIndex(treeItem(src)->index());
    QCOMPARE(proposed(newFile, (InputFileName *)nullptr), QString("main3"));
    QVERIFY(QFileInfo(src + "/main3.lua").isFile());
    // The UI folder, which holds ui.json.
    w()->projectView()->setCurrentIndex(treeItem(work() + "/alpha/rvn/ui")->index());
    QCOMPARE(proposed(newFile, (InputFileName *)nullptr), QString("ui2"));
    QVERIFY(QFileInfo(work() + "/alpha/rvn/ui/ui2.json").isFile());
    QVERIFY(m_messages.isEmpty());

    // Ctrl+P twice: the second proposes the next name, past a folder of that name on disk.
    answerNext<InputProjectName>([](InputProjectName *d) {
        d->_line_project_name->setText("Demo");
        d->_button_ok->click();
    });
    newProject->trigger();
    QVERIFY(QFileInfo(work() + "/Demo/Demo.rvnproj").isFile());
    QVERIFY(QDir().mkpath(work() + "/Demo2"));
    QCOMPARE(proposed(newProject, (InputProjectName *)nullptr), QString("Demo3"));
    QVERIFY(QFileInfo(work() + "/Demo3/Demo3.rvnproj").isFile());
    QVERIFY(m_messages.isEmpty());

    // A new folder beside one called newfolder.
    openInTree(work() + "/Demo3/Demo3.rvnproj");
    const QString demoSrc = work() + "/Demo3/rvn/src";
    QVERIFY(QDir().mkpath(demoSrc + "/newfolder"));
    w()->_project_model->clear();
    openInTree(work() + "/Demo3/Demo3.rvnproj");
    w()->projectView()->setCurrentIndex(treeItem(demoSrc)->index());
    QString folderProposal;
    answerNext<InputProjectName>([&folderProposal](InputProjectName *d) {
        folderProposal = d->_line_project_name->text();
        d->_button_ok->click();
        if (d->isVisible())
            d->reject();
    });
    trigger(w()->_file_menu, 9);
    QCOMPARE(folderProposal, QString("newfolder2"));
    QVERIFY(QFileInfo(demoSrc + "/newfolder2").isDir());
    QVERIFY(m_messages.isEmpty());
}

void ExplorerActionsTest::createFileAndFolder()
{
    const QString a = makeProject(work(), "alpha");
    openInTree(a);
    const QString src = work() + "/alpha/rvn/src";
    QStandardItem *mainLua = treeItem(src + "/main.lua");
    QVERIFY(mainLua);
    // "create file" on a file proposes a file beside it with the source suffix.
    w()->projectView()->setCurrentIndex(mainLua->index());
    answerNext<InputFileName>([](InputFileName *d) {
        QCOMPARE(d->_combo_suffix->currentText(), QString(".lua"));
        d->_line_file_name->setText("util");
        d->_button_ok->click();
    });
    trigger(w()->_file_menu, 8);
    QVERIFY(QFileInfo(src + "/util.lua").isFile());
    QStandardItem *util = treeItem(src + "/util.lua");
    QVERIFY(util);
    QCOMPARE(w()->projectView()->currentIndex(), util->index());
    QVERIFY(openPaths().contains(src + "/util.lua"));
    QVERIFY(logText().contains("create file successful"));
    QCOMPARE(w()->explorerState().lastFileSuffix, QString(".lua"));

    // "create file" on a resource does nothing.
    QVERIFY(writeFile(work() + "/alpha/rvn/res/a.png", "p"));
    w()->_project_model->clear();
    openInTree(a);
    w()->projectView()->setCurrentIndex(treeItem(work() + "/alpha/rvn/res/a.png")->index());
    const auto before = snapshot(work());
    trigger(w()->_file_menu, 8);
    QCOMPARE(snapshot(work()), before);

    // "create dir" appends the folder as the last child.
    QStandardItem *sources = treeItem(src);
    w()->projectView()->setCurrentIndex(sources->index());
    // A folder's name is asked for, and a taken one is called taken, not a project's.
    QStringList folderDialog;
    answerNext<InputProjectName>([&folderDialog](InputProjectName *d) {
        folderDialog << d->windowTitle() << d->findChild<QLabel *>("label")->text();
        d->_line_project_name->setText("main.lua");
        folderDialog << d->_label_tip->text();
        d->_line_project_name->setText("newfolder");
        QCOMPARE(d->_line_project_name->text(), QString("newfolder"));
        d->_line_project_name->setText("util.lua");
        QVERIFY(!d->_button_ok->isEnabled());
        d->_line_project_name->setText("lib");
        d->_button_ok->click();
    });
    trigger(w()->_file_menu, 9);
    QCOMPARE(folderDialog,
             (QStringList{"new folder name", "input folder name:", "the name is already taken"}));
    QVERIFY(QFileInfo(src + "/lib").isDir());
    QStandardItem *last = sources->child(sources->rowCount() - 1);
    QCOMPARE(last->text(), QString("lib"));
    QCOMPARE(last->data(ProjectPathRole).toString(), src + "/lib");
    QCOMPARE(last->data(ProjectExtraRole).toInt(), 1);

    // A new file inside the new folder.
    w()->projectView()->setCurrentIndex(last->index());
    answerNext<InputFileName>([](InputFileName *d) {
        d->_line_file_name->setText("deep");
        d->_button_ok->click();
    });
    trigger(w()->_file_menu, 8);
    QVERIFY(QFileInfo(src + "/lib/deep.lua").isFile());
    QVERIFY(childWithText(last, "deep.lua"));
}

void ExplorerActionsTest::renameFile()
{
    const QString a = makeProject(work(), "alpha");
    const QString src = work() + "/alpha/rvn/src";
    QVERIFY(writeFile(src + "/util.lua", "u"));
    openInTree(a);
    w()->documentManager()->openDocument(src + "/main.lua", false);
    QStandardItem *item = treeItem(src + "/main.lua");
    w()->projectView()->setCurrentIndex(item->index());

    // A sibling's name is refused while typing; another suffix typed is part of the
    // name and the file keeps its own behind it.
    answerNext<InputFileName>([](InputFileName *d) {
        QCOMPARE(d->_line_file_name->text(), QString("main"));
        d->_line_file_name->setText("UTIL");
        QVERIFY(!d->_button_ok->isEnabled());
        d->_line_file_name->setText("start.txt");
        d->_button_ok->click();
    });
    trigger(w()->_file_menu, 13);
    const QString renamed = src + "/start.txt.lua";
    QVERIFY(QFileInfo(renamed).isFile());
    QVERIFY(!QFileInfo::exists(src + "/main.lua"));
    QCOMPARE(item->text(), QString("start.txt.lua"));
    QCOMPARE(item->data(ProjectPathRole).toString(), renamed);
    QCOMPARE(openPaths(), QStringList{renamed});
    QCOMPARE(w()->_code_widget->tabText(0), QString("start.txt.lua"));
    QVERIFY(logText().contains("rename file successfully"));
    QStringList filed;
    QSettings projectFile(a, QSettings::IniFormat);
    const int n = projectFile.beginReadArray("SOURCE");
    for (int i = 0; i < n; ++i) {
        projectFile.setArrayIndex(i);
        filed << projectFile.value("SOURCEFILE").toString();
    }
    QVERIFY(filed.contains(renamed));

    // A clash that appears on disk after the dialog: refused, nothing changes.
    answerNext<InputFileName>([src](InputFileName *d) {
        d->_line_file_name->setText("late");
        writeFile(src + "/late.lua", "theirs");
        d->_button_ok->click();
    });
    trigger(w()->_file_menu, 13);
    QCOMPARE(readFile(src + "/late.lua"), QByteArray("theirs"));
    QVERIFY(QFileInfo(renamed).isFile());
    QCOMPARE(item->data(ProjectPathRole).toString(), renamed);
    QCOMPARE(openPaths(), QStringList{renamed});
    QVERIFY(logText().contains("rename file failed"));
}

void ExplorerActionsTest::renameFileWithoutSuffix()
{
    const QString a = makeProject(work(), "alpha");
    const QString res = work() + "/alpha/rvn/res";
    QVERIFY(writeFile(res + "/README", "r"));
    openInTree(a);
    QStandardItem *item = treeItem(res + "/README");
    w()->projectView()->setCurrentIndex(item->index());
    answerNext<InputFileName>([](InputFileName *d) {
        d->_line_file_name->setText("NOTES");
        d->_button_ok->click();
    });
    trigger(w()->_file_menu, 13);
    QVERIFY(QFileInfo(res + "/NOTES").isFile());
    QVERIFY(!QFileInfo::exists(res + "/NOTES."));
    QCOMPARE(item->text(), QString("NOTES"));
}

void ExplorerActionsTest::renameFolderFailureKeepsItem()
{
    const QString a = makeProject(work(), "alpha");
    const QString src = work() + "/alpha/rvn/src";
    QDir().mkpath(src + "/lib");
    QVERIFY(writeFile(src + "/lib/x.lua", "x"));
    openInTree(a);
    QStandardItem *folder = treeItem(src + "/lib");
    w()->projectView()->setCurrentIndex(folder->index());
    answerNext<InputProjectName>([src](InputProjectName *d) {
        d->_line_project_name->setText("core");
        QDir().mkpath(src + "/core");
        d->_button_ok->click();
    });
    trigger(w()->_file_menu, 13);
    QVERIFY(QFileInfo(src + "/lib/x.lua").isFile());
    QCOMPARE(folder->text(), QString("lib"));
    QCOMPARE(folder->data(ProjectPathRole).toString(), src + "/lib");
    QVERIFY(logText().contains("rename dir failed"));

    // A group folder keeps its name.
    w()->projectView()->setCurrentIndex(treeItem(src)->index());
    trigger(w()->_file_menu, 13);
    QVERIFY(QFileInfo(src).isDir());
}

void ExplorerActionsTest::renameFolderMovesChildren()
{
    const QString a = makeProject(work(), "alpha");
    const QString src = work() + "/alpha/rvn/src";
    QDir().mkpath(src + "/lib");
    QVERIFY(writeFile(src + "/lib/x.lua", "x"));
    openInTree(a);
    w()->documentManager()->openDocument(src + "/lib/x.lua", false);
    QStandardItem *folder = treeItem(src + "/lib");
    w()->projectView()->setCurrentIndex(folder->index());
    // The current name is proposed; taken back as it is, it renames nothing.
    QString proposed;
    answerNext<InputProjectName>([&proposed](InputProjectName *d) {
        proposed = d->_line_project_name->text();
        d->_button_ok->click();
    });
    trigger(w()->_file_menu, 13);
    QCOMPARE(proposed, QString("lib"));
    QVERIFY(m_messages.isEmpty());
    QVERIFY(QFileInfo(src + "/lib/x.lua").isFile());
    QVERIFY(!logText().contains("rename dir"));
    answerNext<InputProjectName>([](InputProjectName *d) {
        d->_line_project_name->setText("core");
        d->_button_ok->click();
    });
    trigger(w()->_file_menu, 13);
    QVERIFY(QFileInfo(src + "/core/x.lua").isFile());
    QCOMPARE(folder->text(), QString("core"));
    QCOMPARE(folder->data(ProjectPathRole).toString(), src + "/core");
    QCOMPARE(folder->child(0)->data(ProjectPathRole).toString(), src + "/core/x.lua");
    QCOMPARE(openPaths(), QStringList{src + "/core/x.lua"});
    QVERIFY(logText().contains("rename dir successfully"));
}

void ExplorerActionsTest::importWithOverwrite()
{
    const QString a = makeProject(work(), "alpha");
    const QString ui = work() + "/alpha/rvn/ui";
    const QString outside = m_root->path() + "/outside";
    QDir().mkpath(outside);
    QVERIFY(writeFile(outside + "/ui.json", "{\"new\":1}"));
    QVERIFY(writeFile(outside + "/extra.json", "{}"));
    openInTree(a);
    QStandardItem *group = treeItem(ui);
    const int rows = group->rowCount();
    w()->projectView()->setCurrentIndex(group->index());

    // "No" to the overwrite keeps the old file.
    m_answer = QMessageBox::No;
    m_chosen = QStringList{outside + "/ui.json"};
    trigger(w()->_file_menu, 10);
    QCOMPARE(readFile(ui + "/ui.json"), QByteArray("{}\n"));
    QCOMPARE(m_messages.last(), QString("exist the same name file! do you want to overwrite it"));
    QVERIFY(logText().contains("load files failed"));

    // "Yes" replaces it, adds no second item and leaves no working copy behind.
    m_answer = QMessageBox::Yes;
    m_chosen = QStringList{outside + "/ui.json", outside + "/extra.json"};
    trigger(w()->_file_menu, 10);
    QCOMPARE(readFile(ui + "/ui.json"), QByteArray("{\"new\":1}"));
    QCOMPARE(readFile(outside + "/ui.json"), QByteArray("{\"new\":1}"));
    QCOMPARE(group->rowCount(), rows + 1);
    QVERIFY(childWithText(group, "extra.json"));
    QCOMPARE(QDir(ui).entryList(QDir::Files | QDir::Hidden), (QStringList{"extra.json", "ui.json"}));
    QVERIFY(openPaths().contains(ui + "/extra.json"));
    QVERIFY(logText().contains("load files successfully"));
    QCOMPARE(int(m_requests.last().kind), int(FileChooser::OpenFiles));
    QCOMPARE(m_requests.last().start, ui);

    // A resource is selected, not opened.
    const QString res = work() + "/alpha/rvn/res";
    QVERIFY(writeFile(outside + "/pic.png", "png"));
    w()->projectView()->setCurrentIndex(treeItem(res)->index());
    m_chosen = QStringList{outside + "/pic.png"};
    trigger(w()->_file_menu, 10);
    QVERIFY(QFileInfo(res + "/pic.png").isFile());
    QCOMPARE(w()->projectView()->currentIndex(), treeItem(res + "/pic.png")->index());
    QVERIFY(!openPaths().contains(res + "/pic.png"));
}

// The disk fills while the new content is written (no file may grow past 1 KB, as the
// writer sees it): the old file stays whole, nothing is left beside it, and the
// failure is in the log.
void ExplorerActionsTest::importOverwriteFailureKeepsFile()
{
    const QString a = makeProject(work(), "alpha");
    const QString ui = work() + "/alpha/rvn/ui";
    const QString outside = m_root->path() + "/outside";
    QDir().mkpath(outside);
    const QByteArray large = "{\"new\":\"" + QByteArray(4096, 'n') + "\"}";
    QVERIFY(writeFile(outside + "/ui.json", large));
    openInTree(a);
    QStandardItem *group = treeItem(ui);
    const int rows = group->rowCount();
    m_answer = QMessageBox::Yes;
    const QString answer = FailureInjection::withFileSizeLimit(1024, [&] {
        w()->debugInfo()->editor()->clear();
        const bool imported = w()->importFiles(outside + "/ui.json", w()->currentProject(), group);
        return QString(imported ? "imported|" : "not imported|") + QString::number(group->rowCount()) + "|" +
               logText();
    });
    QVERIFY2(answer.startsWith("not imported|" + QString::number(rows) + "|"), qPrintable(answer));
    QVERIFY2(answer.contains("copy file failed:" + outside + "/ui.json"), qPrintable(answer));
    QCOMPARE(readFile(ui + "/ui.json"), QByteArray("{}\n"));
    QCOMPARE(QDir(ui).entryList(QDir::Files | QDir::Hidden), QStringList{"ui.json"});
    QCOMPARE(readFile(outside + "/ui.json"), large);
}

// Overwriting a file the project holds writes the new content into that file: a
// link stays a link and its target gets the content, a file keeps its mode.
void ExplorerActionsTest::importOverwriteWritesThrough_data()
{
    QTest::addColumn<bool>("link");
    QTest::newRow("through a link") << true;
    QTest::newRow("keeping the mode") << false;
}
void ExplorerActionsTest::importOverwriteWritesThrough()
{
    QFETCH(bool, link);
    const QString a = makeProject(work(), "alpha");
    const QString ui = work() + "/alpha/rvn/ui";
    const QString outside = m_root->path() + "/outside";
    QDir().mkpath(outside);
    QVERIFY(writeFile(outside + "/ui.json", "{\"new\":1}"));
    QVERIFY(QFile::setPermissions(outside + "/ui.json",
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                      QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
    const QString shared = m_root->path() + "/shared/ui.json";
    if (link) {
        QDir().mkpath(m_root->path() + "/shared");
        QVERIFY(writeFile(shared, "{}\n"));
        QVERIFY(QFile::remove(ui + "/ui.json"));
        QVERIFY(FailureInjection::makeLink(shared, ui + "/ui.json"));
    } else {
        QVERIFY(
            QFile::setPermissions(ui + "/ui.json", QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    }
    const QFile::Permissions mode = QFileInfo(link ? shared : ui + "/ui.json").permissions();
    openInTree(a);
    QStandardItem *group = treeItem(ui);
    const int rows = group->rowCount();
    w()->projectView()->setCurrentIndex(group->index());
    m_answer = QMessageBox::Yes;
    m_chosen = QStringList{outside + "/ui.json"};
    trigger(w()->_file_menu, 10);
    QCOMPARE(m_messages.last(), QString("exist the same name file! do you want to overwrite it"));
    QCOMPARE(readFile(ui + "/ui.json"), QByteArray("{\"new\":1}"));
    QCOMPARE(QFileInfo(ui + "/ui.json").isSymLink(), link);
    if (link)
        QCOMPARE(readFile(shared), QByteArray("{\"new\":1}"));
    QCOMPARE(QFileInfo(link ? shared : ui + "/ui.json").permissions(), mode);
    QCOMPARE(QDir(ui).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             QStringList{"ui.json"});
    QCOMPARE(group->rowCount(), rows);
}

void ExplorerActionsTest::importSameFileOtherSpelling()
{
    const QString a = makeProject(work(), "alpha");
    const QString src = work() + "/alpha/rvn/src";
    openInTree(a);
    w()->projectView()->setCurrentIndex(treeItem(src)->index());
    ManageProject *project = w()->currentProject();
    QStandardItem *group = treeItem(src);
    const int rows = group->rowCount();
    for (const QString &spelling : {src + "/../src/main.lua", src + "//main.lua"}) {
        QVERIFY(!w()->importFiles(spelling, project, group));
        QCOMPARE(readFile(src + "/main.lua"), QByteArray("print('hello')\n"));
    }
    // Through a linked folder.
    QVERIFY(QFile::link(src, m_root->path() + "/linked"));
    QVERIFY(!w()->importFiles(m_root->path() + "/linked/main.lua", project, group));
    QCOMPARE(readFile(src + "/main.lua"), QByteArray("print('hello')\n"));
    QCOMPARE(group->rowCount(), rows);
    QVERIFY(!w()->importFiles(QString(), project, group));
    QVERIFY(!w()->importFiles(src + "/main.lua", nullptr, group));
    QVERIFY(!w()->importFiles(src + "/main.lua", project, nullptr));
}

// A full disk while "save project" writes a document: the failure is the last word.
void ExplorerActionsTest::saveProjectFailureIsNoSuccess()
{
    const QString a = makeProject(work(), "alpha");
    const QString main = work() + "/alpha/rvn/src/main.lua";
    openInTree(a);
    w()->documentManager()->openDocument(main, false);
    QCOMPARE(w()->documentManager()->documents().size(), 1);
    w()->documentManager()->documents().first()->editor()->setText(QString("print('edited')\n").repeated(20));
    w()->documentManager()->documents().first()->setModified(true);

    const QString answer = FailureInjection::withFileSizeLimit(16, [&] {
        w()->debugInfo()->editor()->clear();
        w()->titleBar()->_action_save_project->trigger();
        return QString(w()->documentManager()->documents().first()->isModified() ? "kept|" : "dropped|") +
               logText();
    });
    QVERIFY2(answer.startsWith("kept|"), qPrintable(answer));
    QVERIFY2(answer.contains("save file failed"), qPrintable(answer));
    QVERIFY2(answer.contains("save project failed: not every file was saved"), qPrintable(answer));
    QVERIFY2(!answer.contains("save success"), qPrintable(answer));
    QCOMPARE(readFile(main), QByteArray("print('hello')\n"));
}

// The project file cannot be rewritten after a change made through the tree: the
// log names it instead of calling the change a success.
void ExplorerActionsTest::projectFileFailureIsLogged_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("success");
    QTest::newRow("remove a file") << 12 << "src/util.lua"
                                   << "remove successfully";
    QTest::newRow("remove a folder") << 12 << "src/lib"
                                     << "remove successfully";
    QTest::newRow("empty a group") << 12 << "res"
                                   << "remove successfully";
    QTest::newRow("refresh") << 14 << "ui/ui.json" << QString();
}
void ExplorerActionsTest::projectFileFailureIsLogged()
{
    QFETCH(int, action);
    QFETCH(QString, target);
    QFETCH(QString, success);
    const QString a = makeProject(work(), "alpha");
    const QString rvn = work() + "/alpha/rvn/";
    for (int i = 0; i < 40; ++i)
        QVERIFY(writeFile(rvn + QString("src/script%1.lua").arg(i), "x = 1\n"));
    QVERIFY(writeFile(rvn + "src/util.lua", "u"));
    QDir().mkpath(rvn + "src/lib");
    QVERIFY(writeFile(rvn + "src/lib/x.lua", "x"));
    QVERIFY(writeFile(rvn + "res/icon.png", "png"));
    openInTree(a);
    QVERIFY(rewriteProjectFile(a));
    const QByteArray before = readFile(a);
    QVERIFY(before.size() > 2048);
    w()->projectView()->setCurrentIndex(treeItem(QDir::cleanPath(rvn + target))->index());

    const QString answer = FailureInjection::withFileSizeLimit(1024, [&] {
        w()->debugInfo()->editor()->clear();
        trigger(w()->_file_menu, action);
        return logText();
    });
    QVERIFY2(answer.contains("save file(" + a + ") failed"), qPrintable(answer));
    if (!success.isEmpty())
        QVERIFY2(!answer.contains(success), qPrintable(answer));
    QCOMPARE(readFile(a), before);
}

void ExplorerActionsTest::removeFileClosesDocument()
{
    const QString a = makeProject(work(), "alpha");
    const QString src = work() + "/alpha/rvn/src";
    QDir().mkpath(src + "/lib");
    QVERIFY(writeFile(src + "/lib/x.lua", "x"));
    QVERIFY(writeFile(src + "/lib2.lua", "y"));
    openInTree(a);
    w()->documentManager()->openDocument(src + "/main.lua", false);
    w()->documentManager()->openDocument(src + "/lib/x.lua", false);
    w()->documentManager()->openDocument(src + "/lib2.lua", false);

    w()->projectView()->setCurrentIndex(treeItem(src + "/main.lua")->index());
    m_messages.clear();
    trigger(w()->_file_menu, 12);
    QCOMPARE(m_messages, QStringList{"Are you sure you want to delete the file \"main.lua\"?"});
    QVERIFY(!QFileInfo::exists(src + "/main.lua"));
    QVERIFY(!treeItem(src + "/main.lua"));
    QCOMPARE(openPaths(), (QStringList{src + "/lib/x.lua", src + "/lib2.lua"}));

    // A folder: the question names it, in Chinese too; No keeps it.
    w()->projectView()->setCurrentIndex(treeItem(src + "/lib")->index());
    m_messages.clear();
    m_answer = QMessageBox::No;
    {
        const auto translator = chinese();
        QVERIFY(translator);
        trigger(w()->_file_menu, 12);
    }
    QCOMPARE(m_messages.size(), 1);
    QVERIFY2(m_messages.first().contains("lib") && hasChinese(m_messages.first()),
             qPrintable(m_messages.first()));
    QVERIFY(QFileInfo(src + "/lib").isDir());

    // Yes: the documents inside it close; a neighbour with a longer name stays.
    m_answer = QMessageBox::Yes;
    m_messages.clear();
    trigger(w()->_file_menu, 12);
    QCOMPARE(m_messages,
             QStringList{"Are you sure you want to delete the folder \"lib\" and everything in it?"});
    QVERIFY(!QFileInfo::exists(src + "/lib"));
    QCOMPARE(openPaths(), QStringList{src + "/lib2.lua"});
    QVERIFY(logText().contains("remove successfully"));
}

void ExplorerActionsTest::removalWithUnsavedEditsSaysSo_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("file") << "file";
    QTest::newRow("folder") << "folder";
    QTest::newRow("group") << "group";
    QTest::newRow("project") << "project";
}

// A removal that takes a file with unsaved edits in its tab says the edits go too, with
// No the default (which keeps everything); Yes keeps them in a recovery copy.
void ExplorerActionsTest::removalWithUnsavedEditsSaysSo()
{
    QFETCH(QString, kind);
    const QString a = makeProject(work(), "alpha");
    const QString src = work() + "/alpha/rvn/src";
    QDir().mkpath(src + "/lib");
    const QString edited = src + "/lib/x.lua";
    QVERIFY(writeFile(edited, "x = 1\n"));
    openInTree(a);
    w()->documentManager()->openDocument(edited, false);
    w()->documentManager()->currentDocument()->insert("y = 2\n");
    if (kind == "project") {
        loadProjectList(work(), w()->_project_list_model);
        selectListRow(a);
    } else {
        const QString selected = kind == "file" ? edited : kind == "folder" ? src + "/lib" : src;
        w()->projectView()->setCurrentIndex(treeItem(selected)->index());
    }
    const auto remove = [&] {
        if (kind == "project")
            trigger(w()->_project_list_menu, 3);
        else
            trigger(w()->_file_menu, 12);
    };
    QList<int> defaults;
    MyMessageBox::setResponder([&](QWidget *, const QString &, const QString &text, int, int byDefault) {
        m_messages << text;
        defaults << byDefault;
        return byDefault;
    });
    m_messages.clear();
    remove();
    QCOMPARE(m_messages.size(), 1);
    QVERIFY2(m_messages.first().contains("the unsaved edits of " + edited + " go too"),
             qPrintable(m_messages.first()));
    QCOMPARE(defaults.first(), int(QMessageBox::No));
    QVERIFY(QFileInfo(edited).isFile());
    QCOMPARE(openPaths(), QStringList{edited});
    QVERIFY(w()->documentManager()->hasModifiedDocument());

    answerWith(QMessageBox::Yes);
    remove();
    QVERIFY(!QFileInfo::exists(edited));
    QVERIFY(openPaths().isEmpty());
    const QList<RecoveryStore::Copy> copies = RecoveryStore().copies();
    QCOMPARE(copies.size(), 1);
    QCOMPARE(copies.first().filePath, edited);
    QCOMPARE(copies.first().text, QString("y = 2\nx = 1\n"));
    QVERIFY2(logText().contains(copies.first().copyPath), qPrintable(logText()));
}

void ExplorerActionsTest::removalOfSeveralEditedDocumentsAsksOnce_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("currentInside");
    QTest::addColumn<QString>("reply");
    QTest::newRow("folder of two, one current, Enter") << "folder" << true << "Enter";
    QTest::newRow("folder of two, one current, Esc") << "folder" << true << "Esc";
    QTest::newRow("folder of two, another current, Yes") << "folder" << false << "Yes";
    QTest::newRow("group of three, one current, Enter") << "group" << true << "Enter";
    QTest::newRow("group of three, one current, Yes") << "group" << true << "Yes";
    QTest::newRow("group of three, another current, Esc") << "group" << false << "Esc";
}

// A folder or a group taken with several edited documents open: the removal's one
// question stands for all of them. None asks about its missing file afterwards (whose
// default would write it again), nothing removed comes back, and every edit is in a copy.
void ExplorerActionsTest::removalOfSeveralEditedDocumentsAsksOnce()
{
    QFETCH(QString, kind);
    QFETCH(bool, currentInside);
    QFETCH(QString, reply);
    const QString a = makeProject(work(), "alpha");
    const QString src = work() + "/alpha/rvn/src";
    QStringList edited;
    if (kind == "folder") {
        QDir().mkpath(src + "/lib");
        edited = QStringList{src + "/lib/x.lua", src + "/lib/y.lua"};
    } else {
        QDir().mkpath(src + "/lib");
        edited = QStringList{src + "/main.lua", src + "/lib/x.lua", src + "/lib/y.lua"};
    }
    for (const QString &file : qAsConst(edited))
        QVERIFY(QFileInfo(file).isFile() || writeFile(file, "x = 1\n"));
    // Outside what goes: the ui document, which stays open.
    const QString outside = work() + "/alpha/rvn/ui/ui.json";
    QVERIFY(QFileInfo(outside).isFile());
    openInTree(a);
    DocumentManager *documents = w()->documentManager();
    if (!currentInside)
        documents->openDocument(outside, false);
    QMap<QString, QString> texts;
    for (const QString &file : qAsConst(edited)) {
        documents->openDocument(file, false);
        documents->currentDocument()->insert("-- " + QFileInfo(file).fileName() + "\n");
        texts.insert(file, documents->currentDocument()->text());
    }
    if (!currentInside) {
        QVERIFY(documents->makeDocumentCurrent(outside));
    } else {
        documents->openDocument(outside, false);
        // An edited one in front, others behind it on both sides.
        QVERIFY(documents->makeDocumentCurrent(edited.at(edited.size() / 2)));
    }
    w()->projectView()->setCurrentIndex(treeItem(kind == "folder" ? src + "/lib" : src)->index());

    // Yes to the removal; whatever else is asked gets the reply.
    QStringList asked;
    MyMessageBox::setResponder([&](QWidget *, const QString &, const QString &text, int buttons, int byDefault) {
        asked << text;
        if (asked.size() == 1)
            return int(QMessageBox::Yes);
        return reply == "Enter" ? byDefault
               : reply == "Esc" ? MyMessageBox::resultFor(0, buttons)
                                : int(QMessageBox::Yes);
    });
    trigger(w()->_file_menu, 12);
    QCOMPARE(asked.size(), 1);
    for (const QString &file : qAsConst(edited))
        QVERIFY2(asked.first().contains(file), qPrintable(asked.first()));
    for (const QString &file : qAsConst(edited))
        QVERIFY2(!QFileInfo::exists(file), qPrintable(file));
    QCOMPARE(openPaths(), QStringList{outside});
    const QList<RecoveryStore::Copy> copies = RecoveryStore().copies();
    QMap<QString, QString> kept;
    for (const RecoveryStore::Copy &copy : copies)
        kept.insert(copy.filePath, copy.text);
    QCOMPARE(kept, texts);
}

void ExplorerActionsTest::groupRemoveKeepsFolder()
{
    const QString a = makeProject(work(), "alpha");
    const QString src = work() + "/alpha/rvn/src";
    QDir().mkpath(src + "/lib");
    QVERIFY(writeFile(src + "/lib/x.lua", "x"));
    openInTree(a);
    w()->documentManager()->openDocument(src + "/main.lua", false);
    w()->projectView()->setCurrentIndex(treeItem(src)->index());
    m_answer = QMessageBox::No;
    m_messages.clear();
    trigger(w()->_file_menu, 12);
    QCOMPARE(m_messages, QStringList{"Are you sure you want to delete everything in \"source files\"?"});
    QVERIFY(QFileInfo(src + "/main.lua").isFile());
    m_answer = QMessageBox::Yes;
    trigger(w()->_file_menu, 12);
    QVERIFY(QFileInfo(src).isDir());
    QVERIFY(QDir(src).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
    QVERIFY(QFileInfo(work() + "/alpha/rvn/ui/ui.json").isFile());
    QVERIFY(openPaths().isEmpty());
    QStandardItem *group = treeItem(src);
    QVERIFY(group);
    QCOMPARE(group->rowCount(), 0);
    // Still a project: listed and openable.
    loadProjectList(work(), w()->_project_list_model);
    QCOMPARE(w()->_project_list_model->rowCount(), 1);

    // The project item itself offers no removal.
    w()->projectView()->setCurrentIndex(w()->_project_model->index(0, 0));
    const auto before = snapshot(work());
    trigger(w()->_file_menu, 12);
    QCOMPARE(snapshot(work()), before);
}

void ExplorerActionsTest::groupRemoveTakesUndecodableNames_data()
{
    QTest::addColumn<int>("forGood"); // the answer to deleting the odd names for good
    QTest::newRow("deleted for good") << int(QMessageBox::Yes);
    QTest::newRow("kept") << int(QMessageBox::No);
}

// The folder listing skips a name that is not valid UTF-8: emptying a group
// takes it too, or says it was kept, never "remove successfully" with it still there.
void ExplorerActionsTest::groupRemoveTakesUndecodableNames()
{
    QFETCH(int, forGood);
    const QString a = makeProject(work(), "alpha");
    const QString res = work() + "/alpha/rvn/res";
    QVERIFY(FailureInjection::makeRawFile(res, "caf\xe9.png", "latin"));
    QVERIFY(FailureInjection::makeRawFolder(res, "dossier\xe9"));
    QVERIFY(FailureInjection::makeRawFile(res, "dossier\xe9/inner\xff.txt", "in"));
    QVERIFY(writeFile(res + "/plain.txt", "plain"));
    openInTree(a);
    w()->projectView()->setCurrentIndex(treeItem(res)->index());
    MyMessageBox::setResponder([this, forGood](QWidget *, const QString &, const QString &text, int, int) {
        m_messages << text;
        return text.startsWith("Are you sure") ? int(QMessageBox::Yes) : forGood;
    });
    trigger(w()->_file_menu, 12);
    QCOMPARE(m_messages.size(), 2);
    QVERIFY2(m_messages.at(1).contains(res + "/caf\\xE9.png") &&
                 m_messages.at(1).contains(res + "/dossier\\xE9"),
             qPrintable(m_messages.at(1)));
    QVERIFY(!QFileInfo::exists(res + "/plain.txt"));
    const bool gone = forGood == QMessageBox::Yes;
    QCOMPARE(FailureInjection::rawExists(res, "caf\xe9.png"), !gone);
    QCOMPARE(FailureInjection::rawExists(res, "dossier\xe9"), !gone);
    QCOMPARE(logText().contains("remove successfully"), gone);
    QCOMPARE(logText().contains("kept, not deleted: " + res + "/caf\\xE9.png, " + res + "/dossier\\xE9"),
             !gone);
    QStandardItem *group = childWithText(w()->_project_model->item(0), "res files");
    QVERIFY(group);
    QCOMPARE(group->rowCount(), gone ? 0 : 2);
}

void ExplorerActionsTest::removeKeepsDocumentsOfSurvivingFiles_data()
{
    QTest::addColumn<QString>("selected");
    QTest::newRow("group") << "";
    QTest::newRow("folder") << "/lib";
}

void ExplorerActionsTest::removeKeepsDocumentsOfSurvivingFiles()
{
    QFETCH(QString, selected);
    const QString a = makeProject(work(), "alpha");
    const QString src = work() + "/alpha/rvn/src";
    QDir().mkpath(src + "/lib");
    QVERIFY(writeFile(src + "/lib/x.lua", "x"));
    QVERIFY(writeFile(src + "/lib/.kept.lua", "kept"));
    // No trash can take them, and the user keeps them rather than delete them for good.
    PrivateTrash trash(m_root->path() + "/data");
    QVERIFY(writeFile(m_root->path() + "/data/Trash", "not a folder"));
    MyMessageBox::setResponder([this](QWidget *, const QString &, const QString &text, int, int) {
        m_messages << text;
        return text.contains("deleted for good") ? int(QMessageBox::No) : int(QMessageBox::Yes);
    });
    const auto answerAgain = qScopeGuard([this] { answerWith(QMessageBox::Yes); });
    openInTree(a);
    w()->documentManager()->openDocument(src + "/lib/.kept.lua", false);
    w()->documentManager()->openDocument(src + "/lib/x.lua", false);
    w()->documentManager()->documents().at(0)->editor()->setText("edited");
    w()->documentManager()->documents().at(0)->setModified(true);
    w()->projectView()->setCurrentIndex(treeItem(src + selected)->index());
    trigger(w()->_file_menu, 12);
    QVERIFY(QFileInfo(src + "/lib/x.lua").isFile());
    QVERIFY(QFileInfo(src + "/lib/.kept.lua").isFile());
    QCOMPARE(openPaths(), QStringList({src + "/lib/.kept.lua", src + "/lib/x.lua"}));
    QVERIFY(w()->documentManager()->documents().at(0)->isModified());
    QCOMPARE(w()->documentManager()->documents().at(0)->editor()->text(), QString("edited"));
    QVERIFY(logText().contains("delete dir[" + src + selected + "] failed"));
}

void ExplorerActionsTest::attributesRoundTripKeepsNumbers()
{
    const QString a = makeProject(work(), "alpha");
    openInTree(a);
    const QString manifest = work() + "/alpha/rvn/manifest.json";
    answerNext<setProjectValue>([](setProjectValue *d) {
        QCOMPARE(d->_table_widget->rowCount(), 4);
        d->_table_widget->item(3, 1)->setText("2.0.0");
        d->_button_ok->click();
    });
    w()->selectFile(w()->_project_model->index(0, 0));
    const QJsonObject object = QJsonDocument::fromJson(readFile(manifest)).object();
    QVERIFY(object.value("tengine").isDouble());
    QCOMPARE(object.value("tengine").toInt(), 100);
    QCOMPARE(object.value("version").toString(), QString("2.0.0"));

    // Cancel leaves the file untouched.
    const QByteArray before = readFile(manifest);
    answerNext<setProjectValue>([](setProjectValue *d) {
        d->_table_widget->item(0, 1)->setText("changed");
        d->_button_cancel->click();
    });
    w()->selectFile(w()->_project_model->index(0, 0));
    QCOMPARE(readFile(manifest), before);
}

void ExplorerActionsTest::attributesRefuseAnUnreadableManifest()
{
    const QString a = makeProject(work(), "alpha");
    openInTree(a);
    const QString manifest = work() + "/alpha/rvn/manifest.json";
    const QByteArray broken = "{\"main\":\"main.lua\",\"author\":";
    QVERIFY(writeFile(manifest, broken));
    // Were the dialog to open, OK would write what it shows.
    auto opened = std::make_shared<bool>(false);
    answerNext<setProjectValue>([opened](setProjectValue *d) {
        *opened = true;
        d->_button_ok->click();
    });
    w()->selectFile(w()->_project_model->index(0, 0));
    const bool dialogOpened = *opened;
    if (!dialogOpened) {
        // The answer above still waits: it goes to a dialog of this test's own.
        QVariantMap none;
        setProjectValue spare(none, w());
        spare.exec();
    }
    QVERIFY(!dialogOpened);
    QCOMPARE(readFile(manifest), broken);
    QCOMPARE(m_messages.size(), 1);
    QVERIFY2(m_messages.first().startsWith("the manifest(" + manifest + ") is not valid JSON"),
             qPrintable(m_messages.first()));
}

void ExplorerActionsTest::actionsWithoutCurrentItem()
{
    const QString a = makeProject(work(), "alpha");
    openInTree(a);
    w()->projectView()->setCurrentIndex(QModelIndex());
    const auto before = snapshot(m_root->path());
    const QString cwd = QDir::currentPath();
    QDir::setCurrent(work() + "/alpha/rvn/src");
    for (int data : {8, 9, 10, 12, 13, 14})
        trigger(w()->_file_menu, data);
    w()->manageProjectView(nullptr);
    w()->manageProjectListView(nullptr);
    w()->_project_list_view->setCurrentIndex(QModelIndex());
    for (int data : {3, 5, 6})
        trigger(w()->_project_list_menu, data);
    QDir::setCurrent(cwd);
    QCOMPARE(snapshot(m_root->path()), before);
    QVERIFY(m_requests.isEmpty());
}

void ExplorerActionsTest::workPathCases()
{
    const QString old = work();
    makeProject(old, "alpha");
    loadProjectList(old, w()->_project_list_model);
    selectListRow(old + "/alpha/alpha.rvnproj");
    QVERIFY(w()->currentProject());
    QCOMPARE(w()->explorerState().projects.size(), 1);
    // Counts the move questions that come up and declines each; only asked ones are answered.
    int moveQuestions = 0;
    QTimer declineMoves;
    declineMoves.setInterval(5);
    connect(&declineMoves, &QTimer::timeout, [&moveQuestions] {
        if (auto *move = qobject_cast<MoveDirectory *>(QApplication::activeModalWidget())) {
            ++moveQuestions;
            move->_button_no->click();
        }
    });

    // Cancel: nothing changes.
    answerNext<WorkPath>([](WorkPath *d) { d->_button_cancel->click(); });
    w()->setWorkPath();
    QVERIFY(workEnded());
    QCOMPARE(w()->explorerState().workPath, old);
    QCOMPARE(w()->explorerState().projects.size(), 1);

    // OK: the old folder holds a project, so moving it is asked, from there to the new one,
    // as a question whose answers say what they do. "don't move": the path is taken, not
    // yet saved, the cache is emptied.
    const QString fresh = m_root->path() + "/fresh";
    QDir().mkpath(fresh);
    answerNext<WorkPath>([fresh](WorkPath *d) {
        d->_line_edit_path->setText(fresh);
        d->_button_ok->click();
    });
    // Read first, checked after the dialog is answered: a failed check leaves nothing open.
    QStringList asked;
    answerNext<MoveDirectory>([&asked](MoveDirectory *m) {
        asked << m->_line_origin_dir->text() << m->_line_new_dir->text()
              << (m->_label_question->isVisible() ? m->_label_question->text() : QString())
              << m->_button_yes->text() << m->_button_no->text()
              << (m->_button_cancel->isVisible() ? m->_button_cancel->text() : QString());
        m->_button_no->click();
    });
    w()->setWorkPath();
    QVERIFY(workEnded());
    QCOMPARE(asked.size(), 6);
    QCOMPARE(asked.mid(0, 2), (QStringList{old, fresh}));
    QVERIFY2(asked.at(2).contains("? "), qPrintable(asked.at(2)));
    QCOMPARE(asked.mid(3), (QStringList{"move", "don't move", QString()}));
    QCOMPARE(w()->explorerState().workPath, fresh);
    QVERIFY(w()->explorerState().projects.isEmpty());
    QCOMPARE(w()->_project_list_model->rowCount(), 0);
    QCOMPARE(QSettings("Lumora", "Rirezazodavi").value("FILEPATH/WorkPath").toString(), old);
    QVERIFY(logText().contains("set work path successfully"));
    QVERIFY(QFileInfo(old + "/alpha/alpha.rvnproj").isFile());
    // The log says where the content is.
    QVERIFY2(logText().contains(QString("the content stayed in %1: it was not moved to %2").arg(old, fresh)),
             qPrintable(logText()));

    // Apply, cancel, back to the old one: saved at once; the empty folder left has nothing to move.
    declineMoves.start();
    answerNext<WorkPath>([old](WorkPath *d) {
        d->_line_edit_path->setText(old);
        d->_button_apply->click();
        d->_button_cancel->click();
    });
    w()->setWorkPath();
    QVERIFY(workEnded());
    QCOMPARE(QSettings("Lumora", "Rirezazodavi").value("FILEPATH/WorkPath").toString(), old);
    QCOMPARE(w()->explorerState().workPath, old);
    QCOMPARE(moveQuestions, 0);

    // The same folder again: no move is asked.
    answerNext<WorkPath>([old](WorkPath *d) {
        d->_line_edit_path->setText(old);
        d->_button_ok->click();
    });
    w()->setWorkPath();
    QVERIFY(workEnded());
    QCOMPARE(w()->explorerState().workPath, old);
    QCOMPARE(moveQuestions, 0);

    // One inside the old, taken by OK or by Apply: its content could not move there,
    // so it is refused, saying why, and the projects stay listed where they are.
    for (const QString &inside : {old + "/inner", old + "/alpha/rvn"}) {
        for (const bool apply : {false, true}) {
            m_messages.clear();
            answerNext<WorkPath>([inside, apply](WorkPath *d) {
                d->_line_edit_path->setText(inside);
                (apply ? d->_button_apply : d->_button_ok)->click();
                if (apply)
                    d->_button_cancel->click();
            });
            w()->setWorkPath();
            QVERIFY(workEnded());
            QCOMPARE(w()->explorerState().workPath, old);
            QCOMPARE(moveQuestions, 0);
            QCOMPARE(m_messages.size(), 1);
            QVERIFY2(m_messages.at(0).contains(inside) && m_messages.at(0).contains("inside"),
                     qPrintable(m_messages.at(0)));
            QCOMPARE(QSettings("Lumora", "Rirezazodavi").value("FILEPATH/WorkPath").toString(), old);
            QCOMPARE(w()->_project_list_model->rowCount(), 1);
        }
    }
    m_messages.clear();
    declineMoves.stop();

    // "move": the old folder's content goes over and is listed.
    answerNext<WorkPath>([fresh](WorkPath *d) {
        d->_line_edit_path->setText(fresh);
        d->_button_ok->click();
        answerNext<MoveDirectory>([](MoveDirectory *m) { m->_button_yes->click(); });
    });
    w()->setWorkPath();
    QVERIFY(workEnded());
    QVERIFY(QFileInfo(fresh + "/alpha/alpha.rvnproj").isFile());
    QVERIFY(!QFileInfo::exists(old + "/alpha"));
    QCOMPARE(w()->_project_list_model->rowCount(), 1);
    QVERIFY(logText().contains("move directory successfully"));

    // A move into the origin's own subtree, typed into the dialog, is refused and keeps the origin.
    const QString other = m_root->path() + "/other";
    QDir().mkpath(other);
    const auto before = snapshot(fresh);
    answerNext<WorkPath>([fresh, other](WorkPath *d) {
        d->_line_edit_path->setText(other);
        d->_button_ok->click();
        answerNext<MoveDirectory>([fresh](MoveDirectory *m) {
            QCOMPARE(m->_line_origin_dir->text(), fresh);
            m->_line_new_dir->setText(fresh + "/alpha/inner");
            m->_button_yes->click();
        });
    });
    w()->setWorkPath();
    QVERIFY(workEnded());
    QCOMPARE(snapshot(fresh), before);
    QVERIFY(logText().contains("failed to move directory"));
}

void ExplorerActionsTest::moveKeepsOpenDocuments_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("clash");
    QTest::addColumn<bool>("otherWindow");
    QTest::newRow("saved before the move") << int(QMessageBox::Yes) << false << false;
    QTest::newRow("kept unsaved, follows") << int(QMessageBox::No) << false << false;
    QTest::newRow("cancel keeps everything") << int(QMessageBox::Cancel) << false << false;
    QTest::newRow("failed move stays") << int(QMessageBox::Yes) << true << false;
    QTest::newRow("saved, in a second window") << int(QMessageBox::Yes) << false << true;
    QTest::newRow("kept unsaved, in a second window") << int(QMessageBox::No) << false << true;
    QTest::newRow("cancel, in a second window") << int(QMessageBox::Cancel) << false << true;
}

// The user's way: open a file of a project, edit it, set a new work path and
// move, then go on editing and save. The file may be open in a second main
// window rather than in the one whose work path changes.
void ExplorerActionsTest::moveKeepsOpenDocuments()
{
    QFETCH(int, answer);
    QFETCH(bool, clash);
    QFETCH(bool, otherWindow);
    const QString old = work();
    const QString projectFile = makeProject(old, "alpha");
    openInTree(projectFile);
    std::unique_ptr<MyTotalWindow> second;
    if (otherWindow) {
        second = std::make_unique<MyTotalWindow>(new QTranslator);
        second->show();
        QVERIFY(QTest::qWaitForWindowExposed(second.get()));
    }
    MyMainWindow *holder = otherWindow ? second->mainWindow() : w();
    if (otherWindow) {
        loadProjectList(old, holder->_project_list_model);
        holder->_project_list_view->setCurrentIndex(holder->_project_list_model->index(0, 0));
        holder->selectMyProject(holder->_project_list_view->currentIndex());
        QCOMPARE(holder->_project_model->rowCount(), 1);
        QVERIFY(holder->currentProject());
    }
    const auto holderPaths = [holder] {
        QStringList paths;
        for (ManageFile *document : holder->documentManager()->documents())
            paths << (document ? document->filePath() : QString());
        return paths;
    };
    const QString file = old + "/alpha/rvn/src/main.lua";
    holder->documentManager()->openDocument(file, false);
    QCOMPARE(holderPaths(), QStringList{file});
    holder->documentManager()->documents().at(0)->editor()->insert("-- first edit\n");
    QVERIFY(holder->documentManager()->documents().at(0)->isModified());

    const QString fresh = m_root->path() + "/fresh";
    QDir().mkpath(fresh);
    if (clash) {
        QDir().mkpath(fresh + "/alpha");
        QVERIFY(writeFile(fresh + "/alpha/alpha.rvnproj", "theirs"));
    }
    m_answer = answer;
    answerNext<WorkPath>([fresh](WorkPath *d) {
        d->_line_edit_path->setText(fresh);
        d->_button_ok->click();
        answerNext<MoveDirectory>([](MoveDirectory *m) { m->_button_yes->click(); });
    });
    w()->setWorkPath();
    QVERIFY(workEnded());
    // One question: the unsaved edit, before anything moved.
    QCOMPARE(m_messages.size(), 1);
    QVERIFY(m_messages.at(0).contains(file));

    const bool moved = answer != QMessageBox::Cancel && !clash;
    const QString now = moved ? fresh + "/alpha/rvn/src/main.lua" : file;
    QCOMPARE(QFileInfo::exists(file), !moved);
    // A move that did not happen (Cancel, a failure) calls the whole change off: the
    // projects stay listed where they are.
    QCOMPARE(w()->explorerState().workPath, moved ? fresh : old);
    QCOMPARE(w()->_project_list_model->rowCount(), 1);
    QCOMPARE(holderPaths(), QStringList{now});
    QCOMPARE(holder->_code_widget->tabToolTip(0), now);
    for (MyMainWindow *window : {w(), holder}) {
        QCOMPARE(window->_project_model->item(0)->data(ProjectExtraRole).toString(),
                 moved ? fresh + "/alpha/alpha.rvnproj" : projectFile);
        QVERIFY(findItem(window->_project_model->invisibleRootItem(), now));
    }
    QCOMPARE(readFile(now), answer == QMessageBox::Yes ? QByteArray("-- first edit\nprint('hello')\n")
                                                       : QByteArray("print('hello')\n"));
    if (answer == QMessageBox::Cancel)
        QVERIFY(logText().contains("the directory was not moved"));
    // The project the tree shows is found where it is now, in either window.
    for (MyMainWindow *window : {w(), holder}) {
        window->projectView()->setCurrentIndex(window->_project_model->index(0, 0));
        ManageProject *project = window->currentProject();
        QVERIFY(project);
        QCOMPARE(project->projectFilePath(), moved ? fresh + "/alpha/alpha.rvnproj" : projectFile);
    }

    // Editing goes on; Ctrl+S writes where the file is, with no question on the way.
    m_answer = QMessageBox::Cancel;
    holder->documentManager()->documents().at(0)->editor()->insert("-- second edit\n");
    holder->saveFile();
    QCOMPARE(m_messages.size(), 1);
    QVERIFY(!holder->documentManager()->documents().at(0)->isModified());
    QCOMPARE(readFile(now), QByteArray("-- second edit\n-- first edit\nprint('hello')\n"));
    // The outside-change check of a tab switch and of a press in the editor: nothing asks.
    holder->documentManager()->changeDocument(0);
    QTest::mouseClick(holder->documentManager()->documents().at(0)->editor()->viewport(), Qt::LeftButton);
    QCoreApplication::processEvents();
    QCOMPARE(m_messages.size(), 1);
    if (second) {
        second->mainWindow()->shutdown();
        second.reset();
    }
}

void ExplorerActionsTest::moveKeepsTheWindowAnswering_data()
{
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<bool>("close");
    QTest::newRow("moved") << false << false;
    QTest::newRow("cancelled") << true << false;
    QTest::newRow("progress closed") << true << true;
}

// A large work directory's move: the window goes on answering behind a modal
// progress, whose Cancel (or closing it), in the middle of the copy, leaves the
// old folder and path as they were and nothing at the new position. The window
// stays behind the progress while the copy is taken back.
void ExplorerActionsTest::moveKeepsTheWindowAnswering()
{
    QFETCH(bool, cancel);
    QFETCH(bool, close);
    const QString old = work();
    makeProject(old, "big");
    // 300 MB in files of 1 and 10 MB: on the GUI thread, 60 MB stood it still for
    // about 250 ms here, under the bound, 300 MB for 550 to 650 ms.
    QByteArray noise(10 * 1024 * 1024, Qt::Uninitialized);
    QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(noise.data()), noise.size() / 4);
    for (int i = 0; i < 29; ++i)
        QVERIFY(writeFile(old + QString("/big/rvn/res/large%1.bin").arg(i), noise));
    for (int i = 0; i < 10; ++i)
        QVERIFY(writeFile(old + QString("/big/rvn/res/small%1.bin").arg(i), noise.left(1024 * 1024)));
    QMap<QString, qint64> before;
    for (QDirIterator it(old, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
         it.hasNext();) {
        it.next();
        before.insert(it.filePath(), it.fileInfo().size());
    }
    const QString fresh = m_root->path() + "/fresh";
    QDir().mkpath(fresh);
    answerNext<WorkPath>([fresh](WorkPath *d) {
        d->_line_edit_path->setText(fresh);
        d->_button_apply->click();
        d->_button_ok->click();
        answerNext<MoveDirectory>([](MoveDirectory *m) { m->_button_yes->click(); });
    });
    CopyCanceller canceller(cancel, close, old + "/big/rvn/res/small9.bin", fresh + "/big",
                            [fresh] { return QFileInfo::exists(fresh + "/big"); });
    // The gaps count from the progress's showing to its end, the move's own time: not
    // the questions before it, nor the settings saved (and synced to disk) after it.
    TurnGapMeter gaps;
    gaps.setCounting(false);
    ProgressWatch watch([&gaps](bool up) { gaps.setCounting(up); });
    w()->setWorkPath();
    QVERIFY(workEnded());
    gaps.stop();
    canceller.finish();
    qInfo() << "longest gap between ticks while the progress was up:" << gaps.longest() << "ms";
    // A busy machine stretches gaps a few times.
    QVERIFY2(gaps.longest() < 400, qPrintable(QString::number(gaps.longest())));
    QVERIFY(canceller.sawProgress);
    QVERIFY(!QApplication::activeModalWidget());
    if (cancel) {
        QVERIFY(canceller.partialCopy);
        QVERIFY(canceller.upWhileTakenBack);
        QMap<QString, qint64> after;
        for (QDirIterator it(old, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                             QDirIterator::Subdirectories);
             it.hasNext();) {
            it.next();
            after.insert(it.filePath(), it.fileInfo().size());
        }
        QCOMPARE(after, before);
        QCOMPARE(QDir(fresh).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
        QCOMPARE(w()->explorerState().workPath, old);
        QCOMPARE(QSettings("Lumora", "Rirezazodavi").value("FILEPATH/WorkPath").toString(), old);
        QVERIFY(logText().contains("the directory was not moved"));
        QVERIFY(!logText().contains("move directory successfully"));
    } else {
        QVERIFY(!QFileInfo::exists(old + "/big"));
        QCOMPARE(QFileInfo(fresh + "/big/rvn/res/large28.bin").size(), qint64(noise.size()));
        QCOMPARE(w()->explorerState().workPath, fresh);
        QVERIFY(logText().contains("move directory successfully"));
    }
    QCOMPARE(w()->_project_list_model->rowCount(), 1);
    QVERIFY(m_messages.isEmpty());
}

void ExplorerActionsTest::moveThatDidNotHappenKeepsThePath_data()
{
    QTest::addColumn<bool>("apply");
    QTest::addColumn<bool>("fullDisk");
    QTest::newRow("full disk, OK") << false << true;
    QTest::newRow("full disk, Apply") << true << true;
    QTest::newRow("name taken, Apply") << true << false;
}

// The disk fills half way through the move (no file may grow past 1 MB, as the
// writer sees it), or a name is taken at the new position: nothing moved, so the
// work path stays where the projects are, saved or not, and the log says why.
void ExplorerActionsTest::moveThatDidNotHappenKeepsThePath()
{
    QFETCH(bool, apply);
    QFETCH(bool, fullDisk);
    const QString old = work();
    makeProject(old, "alpha");
    QVERIFY(writeFile(old + "/alpha/rvn/res/big.bin", QByteArray(4 * 1024 * 1024, 'b')));
    const auto before = snapshot(old);
    const QString fresh = m_root->path() + "/fresh";
    QDir().mkpath(fresh);
    if (!fullDisk) {
        QDir().mkpath(fresh + "/alpha");
        QVERIFY(writeFile(fresh + "/alpha/alpha.rvnproj", "theirs"));
    }
    loadProjectList(old, w()->_project_list_model);
    answerNext<WorkPath>([fresh, apply](WorkPath *d) {
        d->_line_edit_path->setText(fresh);
        if (apply)
            d->_button_apply->click();
        d->_button_ok->click();
        answerNext<MoveDirectory>([](MoveDirectory *m) { m->_button_yes->click(); });
    });
    struct rlimit saved;
    QVERIFY(getrlimit(RLIMIT_FSIZE, &saved) == 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    if (fullDisk) {
        struct rlimit limit = saved;
        limit.rlim_cur = 1024 * 1024;
        QVERIFY(setrlimit(RLIMIT_FSIZE, &limit) == 0);
    }
    w()->setWorkPath();
    QVERIFY(workEnded());
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    QVERIFY2(logText().contains(fullDisk
                                    ? "failed to move directory: alpha/rvn/res/big.bin (the file is larger "
                                      "than the disk allows)"
                                    : "these already exist at the new position: alpha/alpha.rvnproj"),
             qPrintable(logText()));
    QVERIFY(logText().contains("the work path stays " + old));
    QCOMPARE(w()->explorerState().workPath, old);
    QCOMPARE(QSettings("Lumora", "Rirezazodavi").value("FILEPATH/WorkPath").toString(), old);
    QCOMPARE(w()->_project_list_model->rowCount(), 1);
    QCOMPARE(snapshot(old), before);
    QCOMPARE(QDir(fresh).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             fullDisk ? QStringList() : QStringList{"alpha"});
}

// A work directory reached through a symbolic link moves: the content of the folder
// it leads to goes over; the link and that folder stay, empty.
void ExplorerActionsTest::moveThroughALink()
{
    const QString real = m_root->path() + "/real";
    makeProject(real, "alpha");
    const QString linked = m_root->path() + "/linked";
    QVERIFY(QFile::link(real, linked));
    w()->explorerState().workPath = linked;
    loadProjectList(linked, w()->_project_list_model);
    const QString fresh = m_root->path() + "/fresh";
    QDir().mkpath(fresh);
    answerNext<WorkPath>([fresh](WorkPath *d) {
        d->_line_edit_path->setText(fresh);
        d->_button_apply->click();
        d->_button_ok->click();
        answerNext<MoveDirectory>([](MoveDirectory *m) { m->_button_yes->click(); });
    });
    w()->setWorkPath();
    QVERIFY(workEnded());
    QVERIFY2(logText().contains("move directory successfully"), qPrintable(logText()));
    QVERIFY(QFileInfo(fresh + "/alpha/alpha.rvnproj").isFile());
    QCOMPARE(w()->explorerState().workPath, fresh);
    QCOMPARE(QSettings("Lumora", "Rirezazodavi").value("FILEPATH/WorkPath").toString(), fresh);
    QCOMPARE(w()->_project_list_model->rowCount(), 1);
    QVERIFY(QFileInfo(linked).isSymLink());
    QCOMPARE(QDir(real).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

void ExplorerActionsTest::moveThroughALinkFollowsDocuments_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("byRealPath");
    QTest::newRow("real path, saved before the move") << int(QMessageBox::Yes) << true;
    QTest::newRow("real path, kept unsaved") << int(QMessageBox::No) << true;
    QTest::newRow("real path, cancel keeps everything") << int(QMessageBox::Cancel) << true;
    QTest::newRow("link path, saved before the move") << int(QMessageBox::Yes) << false;
}

// The work directory is reached through a link, the document opened by the real
// path of its file or through the link: either way its edit is asked about before
// the move and it follows its file.
void ExplorerActionsTest::moveThroughALinkFollowsDocuments()
{
    QFETCH(int, answer);
    QFETCH(bool, byRealPath);
    const QString real = m_root->path() + QString::fromUtf8("/real \xe7\x9b\xae");
    makeProject(real, "alpha");
    const QString linked = m_root->path() + "/linked";
    QVERIFY(QFile::link(real, linked));
    w()->explorerState().workPath = linked;
    loadProjectList(linked, w()->_project_list_model);
    const QString file = (byRealPath ? real : linked) + "/alpha/rvn/src/main.lua";
    w()->documentManager()->openDocument(file, false);
    QCOMPARE(w()->documentManager()->documents().size(), 1);
    w()->documentManager()->documents().at(0)->editor()->insert("-- edit\n");
    QVERIFY(w()->documentManager()->documents().at(0)->isModified());

    const QString fresh = m_root->path() + "/fresh";
    QDir().mkpath(fresh);
    m_answer = answer;
    answerNext<WorkPath>([fresh](WorkPath *d) {
        d->_line_edit_path->setText(fresh);
        d->_button_ok->click();
        answerNext<MoveDirectory>([](MoveDirectory *m) { m->_button_yes->click(); });
    });
    w()->setWorkPath();
    QVERIFY(workEnded());
    QCOMPARE(m_messages.size(), 1);
    QVERIFY2(m_messages.at(0).contains(file), qPrintable(m_messages.at(0)));

    const bool moved = answer != QMessageBox::Cancel;
    const QString now = moved ? fresh + "/alpha/rvn/src/main.lua" : file;
    QCOMPARE(w()->explorerState().workPath, moved ? fresh : linked);
    QCOMPARE(QFileInfo::exists(real + "/alpha/rvn/src/main.lua"), !moved);
    QCOMPARE(w()->documentManager()->documents().size(), 1);
    QCOMPARE(w()->documentManager()->documents().at(0)->filePath(), now);
    QCOMPARE(w()->_code_widget->tabToolTip(0), now);
    QCOMPARE(w()->documentManager()->documents().at(0)->isModified(), answer != QMessageBox::Yes);
    QCOMPARE(readFile(now), answer == QMessageBox::Yes ? QByteArray("-- edit\nprint('hello')\n")
                                                       : QByteArray("print('hello')\n"));
    // Saved now, the edit lands in the file at its new place.
    if (answer == QMessageBox::No) {
        QVERIFY(w()->documentManager()->saveDocument(0));
        QCOMPARE(readFile(now), QByteArray("-- edit\nprint('hello')\n"));
        QVERIFY(!QFileInfo::exists(real + "/alpha"));
    }
}

// A move asked for while another build holds the one build thread waits behind it;
// its Cancel gives it up at once (the progress goes while that build still runs),
// and nothing changes.
void ExplorerActionsTest::moveWaitingBehindABuildIsGivenUpAtOnce()
{
    const QString old = work();
    makeProject(old, "alpha");
    const auto before = snapshot(old);
    loadProjectList(old, w()->_project_list_model);
    QSemaphore started;
    QSemaphore release;
    ThreadJob other;
    other.start([&](CancelGate &) {
        started.release();
        release.acquire();
        return ThreadJob::Outcome();
    });
    started.acquire();
    // Ends the other build in any case, so that a wait behind it ends too.
    bool released = false;
    const auto releaseOther = [&] {
        if (!released) {
            released = true;
            release.release();
        }
    };
    QTimer failSafe;
    failSafe.setSingleShot(true);
    connect(&failSafe, &QTimer::timeout, this, releaseOther);
    failSafe.start(30000);
    const QString fresh = m_root->path() + "/fresh";
    QDir().mkpath(fresh);
    answerNext<WorkPath>([fresh](WorkPath *d) {
        d->_line_edit_path->setText(fresh);
        d->_button_apply->click();
        d->_button_ok->click();
        answerNext<MoveDirectory>([](MoveDirectory *m) { m->_button_yes->click(); });
    });
    bool sawProgress = false;
    QTimer probe;
    probe.setInterval(5);
    connect(&probe, &QTimer::timeout, this, [&] {
        auto *progress = standingProgress();
        if (!progress)
            return;
        sawProgress = true;
        probe.stop();
        progress->findChild<QPushButton *>()->click();
    });
    probe.start();
    w()->setWorkPath();
    QVERIFY(workEnded());
    const bool endedBeforeTheOtherBuild = !released;
    probe.stop();
    failSafe.stop();
    releaseOther();
    ThreadJob::waitForAll();
    QVERIFY(sawProgress);
    QVERIFY2(endedBeforeTheOtherBuild, "the cancelled move waited for the build before it");
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(snapshot(old), before);
    QCOMPARE(QDir(fresh).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    QCOMPARE(w()->explorerState().workPath, old);
    QCOMPARE(QSettings("Lumora", "Rirezazodavi").value("FILEPATH/WorkPath").toString(), old);
    QVERIFY(logText().contains("the directory was not moved"));
}

void ExplorerActionsTest::actionsReturnWhileTheWorkRuns_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("shutDown");
    for (const char *action : {"export", "import", "move"}) {
        QTest::newRow(qPrintable(QString("%1 ends").arg(action))) << action << false;
        QTest::newRow(qPrintable(QString("%1, the window shut down").arg(action))) << action << true;
    }
}

// The export, the import and the move return at once behind their progress
// (here they wait behind another build); none of them starts a second work meanwhile,
// and the end is told later: by the work, or by the window's shut-down, which gives
// up what has not begun, with the work path kept where the projects are.
void ExplorerActionsTest::actionsReturnWhileTheWorkRuns()
{
    QFETCH(QString, action);
    QFETCH(bool, shutDown);
    const QString a = makeProject(work(), "alpha");
    openInTree(a);
    const QString outside = m_root->path() + "/outside/game";
    for (const char *part : {"src", "ui", "res"})
        QDir().mkpath(outside + "/" + part);
    QVERIFY(writeFile(outside + "/src/main.lua", "print(1)\n"));
    const QString package = m_root->path() + "/alpha.rvn";
    const QString fresh = m_root->path() + "/fresh";
    QDir().mkpath(fresh);

    QSemaphore started;
    QSemaphore release;
    ThreadJob other;
    other.start([&](CancelGate &) {
        started.release();
        release.acquire();
        return ThreadJob::Outcome();
    });
    started.acquire();
    bool released = false;
    const auto releaseOther = [&] {
        if (!released) {
            released = true;
            release.release();
        }
    };
    // Released at the latest on the way out: the window's end waits for every build.
    const std::shared_ptr<void> releaseAtEnd(nullptr, [&releaseOther](void *) { releaseOther(); });
    // An action that waited for its end would wait for ever without this.
    QTimer failSafe;
    failSafe.setSingleShot(true);
    connect(&failSafe, &QTimer::timeout, this, releaseOther);
    failSafe.start(30000);

    if (action == "export") {
        m_chosen = QStringList{package};
        w()->exportScript();
    } else if (action == "import") {
        m_chosen = QStringList{outside};
        w()->loadProject();
    } else {
        answerNext<WorkPath>([fresh](WorkPath *d) {
            d->_line_edit_path->setText(fresh);
            d->_button_apply->click();
            d->_button_ok->click();
            answerNext<MoveDirectory>([](MoveDirectory *m) { m->_button_yes->click(); });
        });
        w()->setWorkPath();
    }
    QVERIFY2(!released, "the action waited for the work's end");
    QVERIFY(ModalWork::isAnyRunning());
    auto *progress = standingProgress();
    QVERIFY(progress);

    // None of the three starts while the work runs: no chooser, no work path dialog.
    const int requests = m_requests.size();
    bool workPathAsked = false;
    QTimer probe;
    probe.setInterval(5);
    connect(&probe, &QTimer::timeout, this, [&workPathAsked] {
        if (auto *dialog = qobject_cast<WorkPath *>(QApplication::activeModalWidget())) {
            workPathAsked = true;
            dialog->reject();
        }
    });
    probe.start();
    m_chosen = QStringList{m_root->path() + "/second.rvn"};
    w()->exportScript();
    m_chosen = QStringList{outside};
    w()->loadProject();
    w()->setWorkPath();
    probe.stop();
    QCOMPARE(m_requests.size(), requests);
    QVERIFY(!workPathAsked);
    QCOMPARE(standingProgress(), progress);

    if (shutDown)
        w()->shutdown();
    else
        releaseOther();
    QVERIFY(workEnded());
    failSafe.stop();
    releaseOther();
    ThreadJob::waitForAll();
    QTRY_VERIFY(!standingProgress());
    QVERIFY(!QFileInfo::exists(m_root->path() + "/second.rvn"));
    const QString log = logText();
    if (action == "export") {
        QCOMPARE(QFileInfo::exists(package), !shutDown);
        QVERIFY2(log.contains(shutDown ? QString("export script cancelled")
                                       : "export script success, the file name is: " + package),
                 qPrintable(log));
    } else if (action == "import") {
        QCOMPARE(QFileInfo::exists(work() + "/game/game.rvnproj"), !shutDown);
        QVERIFY2(log.contains(shutDown ? QString("the import was cancelled")
                                       : "import project game from " + outside),
                 qPrintable(log));
    } else {
        QCOMPARE(w()->explorerState().workPath, shutDown ? work() : fresh);
        QCOMPARE(QFileInfo::exists(fresh + "/alpha/alpha.rvnproj"), !shutDown);
        QCOMPARE(QFileInfo::exists(a), shutDown);
        QCOMPARE(QSettings("Lumora", "Rirezazodavi").value("FILEPATH/WorkPath").toString(),
                 shutDown ? work() : fresh);
        QVERIFY2(log.contains(shutDown ? "the directory was not moved" : "move directory successfully"),
                 qPrintable(log));
    }
    QCOMPARE(m_messages, QStringList());
}

// The window shut down while the export writes its package: the export is asked to
// stop and its end awaited before the shut-down goes on, so that it leaves the whole
// package or nothing, and says which.
void ExplorerActionsTest::shutDownAwaitsAnExportUnderWay()
{
    const QString a = makeProject(work(), "alpha");
    // Random bytes: the package cannot shrink them, and takes a while to write.
    QByteArray noise(48 * 1024 * 1024, Qt::Uninitialized);
    QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(noise.data()), noise.size() / 4);
    QVERIFY(writeFile(work() + "/alpha/rvn/res/noise.bin", noise));
    noise.clear();
    openInTree(a);
    const QString out = m_root->path() + "/out";
    QVERIFY(QDir().mkpath(out));
    const QString target = out + "/alpha.rvn";
    m_chosen = QStringList{target};
    w()->exportScript();
    QVERIFY(ModalWork::isAnyRunning());
    // Something of the package in the out folder: it is being written.
    QElapsedTimer clock;
    clock.start();
    while (QDir(out).entryList(QDir::Files | QDir::Hidden).isEmpty() && clock.elapsed() < 120000)
        QThread::usleep(100);
    w()->shutdown();
    QVERIFY(!ModalWork::isAnyRunning());
    const QStringList left = QDir(out).entryList(QDir::Files | QDir::Hidden);
    qInfo() << (left.isEmpty() ? "the export was cancelled" : "the package was in place");
    if (left.isEmpty()) {
        QVERIFY2(logText().contains("export script cancelled"), qPrintable(logText()));
        QVERIFY(!logText().contains("export script success"));
    } else {
        QCOMPARE(left, QStringList{"alpha.rvn"});
        QVERIFY(QFileInfo(target).size() > 48 * 1024 * 1024);
        QVERIFY2(logText().contains("export script success, the file name is: " + target),
                 qPrintable(logText()));
    }
}

// A Latin-1 name, which the folder listing skips: the tree shows it, says why it
// is marked, and renames it.
void ExplorerActionsTest::undecodableNameShownAndRenamed()
{
    const QString a = makeProject(work(), "alpha");
    const QString res = work() + "/alpha/rvn/res";
    QVERIFY(FailureInjection::makeRawFile(res, "caf\xe9.txt", "latin"));
    openInTree(a);
    QStandardItem *group = childWithText(w()->_project_model->item(0), "res files");
    QVERIFY(group);
    QStandardItem *odd = childWithText(group, "caf\\xE9.txt");
    QVERIFY(odd);
    QVERIFY(odd->toolTip().contains("UTF-8"));
    w()->projectView()->setCurrentIndex(odd->index());

    answerNext<InputFileName>([](InputFileName *d) {
        QCOMPARE(d->_line_file_name->text(), QString("caf_"));
        d->_line_file_name->setText("cafe");
        d->_button_ok->click();
    });
    trigger(w()->_file_menu, 13);
    QVERIFY(logText().contains("rename file successfully"));
    QCOMPARE(readFile(res + "/cafe.txt"), QByteArray("latin"));
    QVERIFY(!FailureInjection::rawExists(res, "caf\xe9.txt"));
    group = childWithText(w()->_project_model->item(0), "res files");
    QVERIFY(group);
    QVERIFY(childWithText(group, "cafe.txt"));
    QVERIFY(!childWithText(group, "caf\\xE9.txt"));
}

// Such an entry can be removed from the tree as well, a folder with all it holds.
void ExplorerActionsTest::undecodableNameRemoved_data()
{
    QTest::addColumn<bool>("folder");
    QTest::addColumn<QString>("question");
    QTest::newRow("file") << false << "Are you sure you want to delete the file \"caf\\xE9\"?";
    QTest::newRow("folder")
        << true << "Are you sure you want to delete the folder \"caf\\xE9\" and everything in it?";
}

void ExplorerActionsTest::undecodableNameRemoved()
{
    QFETCH(bool, folder);
    QFETCH(QString, question);
    const QString a = makeProject(work(), "alpha");
    const QString res = work() + "/alpha/rvn/res";
    if (folder) {
        QVERIFY(FailureInjection::makeRawFolder(res, "caf\xe9"));
        QVERIFY(FailureInjection::makeRawFile(res, "caf\xe9/inner\xff.txt", "in"));
        QVERIFY(FailureInjection::makeRawFile(res, "caf\xe9/plain.txt", "plain"));
    } else {
        QVERIFY(FailureInjection::makeRawFile(res, "caf\xe9", "latin"));
    }
    QVERIFY(writeFile(res + "/kept.txt", "kept"));
    openInTree(a);
    QStandardItem *group = childWithText(w()->_project_model->item(0), "res files");
    QVERIFY(group);
    QStandardItem *odd = childWithText(group, "caf\\xE9");
    QVERIFY(odd);
    w()->projectView()->setCurrentIndex(odd->index());

    // No: nothing goes.
    m_answer = QMessageBox::No;
    trigger(w()->_file_menu, 12);
    QCOMPARE(m_messages, QStringList{question});
    QVERIFY(FailureInjection::rawExists(res, "caf\xe9"));

    m_answer = QMessageBox::Yes;
    trigger(w()->_file_menu, 12);
    QVERIFY(logText().contains("remove successfully"));
    QVERIFY(!FailureInjection::rawExists(res, "caf\xe9"));
    QCOMPARE(readFile(res + "/kept.txt"), QByteArray("kept"));
    group = childWithText(w()->_project_model->item(0), "res files");
    QVERIFY(group);
    QVERIFY(!childWithText(group, "caf\\xE9"));
    QVERIFY(childWithText(group, "kept.txt"));
}

namespace
{

// Presses key in the message box up now, at its focus widget, as a person does.
void typeInto(QWidget *box, Qt::Key key)
{
    QApplication::setActiveWindow(box);
    QWidget *focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : box, key);
}

QString boxText(QWidget *box)
{
    QLabel *label = box->findChild<QLabel *>("_label_content");
    return label ? label->text().remove(QLatin1Char('\n')) : QString();
}

// What a removal of the given kind takes: the file, a folder, a group's content, or a project.
struct Removal {
    QString selected; // tree path, or the project file for a project
    QStringList gone; // paths that leave the project
    bool project = false;
};
} // namespace

void ExplorerActionsTest::keysAtDeleteQuestionsKeepFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("key");
    for (const char *kind : {"file", "folder", "group", "project"}) {
        QTest::addRow("%s, enter", kind) << kind << int(Qt::Key_Return);
        QTest::addRow("%s, escape", kind) << kind << int(Qt::Key_Escape);
    }
}

// Delete then Enter (or Escape) by habit removes nothing, through the real dialog.
void ExplorerActionsTest::keysAtDeleteQuestionsKeepFiles()
{
    QFETCH(QString, kind);
    QFETCH(int, key);
    PrivateTrash trash(m_root->path() + "/data");
    const QString a = makeProject(work(), "alpha");
    const QString src = work() + "/alpha/rvn/src";
    QDir().mkpath(src + "/lib");
    QVERIFY(writeFile(src + "/lib/x.lua", "x"));
    openInTree(a);
    const QString selected = kind == "file"     ? src + "/main.lua"
                             : kind == "folder" ? src + "/lib"
                             : kind == "group"  ? src
                                                : QString();
    if (kind == "project") {
        loadProjectList(work(), w()->_project_list_model);
        selectListRow(a);
    } else {
        w()->projectView()->setCurrentIndex(treeItem(selected)->index());
    }
    const auto before = snapshot(work());
    MyMessageBox::setResponder(nullptr);
    const auto answerAgain = qScopeGuard([this] { answerWith(QMessageBox::Yes); });
    QString asked;
    answerNext<MyMessageBox>([&asked, key](MyMessageBox *box) {
        asked = boxText(box);
        typeInto(box, Qt::Key(key));
    });
    trigger(kind == "project" ? w()->_project_list_menu : w()->_file_menu, kind == "project" ? 3 : 12);
    QVERIFY2(asked.startsWith("Are you sure you want to delete"), qPrintable(asked));
    QCOMPARE(snapshot(work()), before);
    QVERIFY(!QFileInfo::exists(m_root->path() + "/data/Trash/files"));
}

void ExplorerActionsTest::removalGoesToTrash_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("file") << "file";
    QTest::newRow("folder") << "folder";
    QTest::newRow("group") << "group";
    QTest::newRow("project") << "project";
}

// What the explorer removes can be restored: it is in the desktop's trash, with
// the record of where it was, and the log says where it went.
void ExplorerActionsTest::removalGoesToTrash()
{
    QFETCH(QString, kind);
    const QString dataHome = m_root->path() + "/data";
    PrivateTrash trash(dataHome);
    const QString name = QString::fromUtf8("\xe4\xb8\xbb \xe7\xa8\x8b\xe5\xba\x8f"); // CJK and a space
    const QString a = makeProject(work(), name);
    const QString src = work() + "/" + name + "/rvn/src";
    QDir().mkpath(src + "/lib dir");
    QVERIFY(writeFile(src + "/lib dir/x.lua", "x"));
    QVERIFY(writeFile(src + "/" + name + ".lua", "cjk"));
    openInTree(a);
    QStringList gone;
    if (kind == "project") {
        gone << work() + "/" + name;
        loadProjectList(work(), w()->_project_list_model);
        selectListRow(a);
        trigger(w()->_project_list_menu, 3);
    } else {
        const QString selected = kind == "file"     ? src + "/" + name + ".lua"
                                 : kind == "folder" ? src + "/lib dir"
                                                    : src;
        gone = kind == "group" ? QStringList{src + "/lib dir", src + "/main.lua", src + "/" + name + ".lua"}
                               : QStringList{selected};
        w()->projectView()->setCurrentIndex(treeItem(selected)->index());
        trigger(w()->_file_menu, 12);
    }
    for (const QString &path : qAsConst(gone)) {
        QVERIFY2(!QFileInfo::exists(path), qPrintable(path));
        const QString inTrash = dataHome + "/Trash/files/" + QFileInfo(path).fileName();
        QVERIFY2(QFileInfo::exists(inTrash), qPrintable(inTrash));
        const QByteArray info =
            readFile(dataHome + "/Trash/info/" + QFileInfo(path).fileName() + ".trashinfo");
        // The record says where it came from (spelt out or percent-encoded).
        QVERIFY2(info.startsWith("[Trash Info]") &&
                     (info.contains("\nPath=" + path.toUtf8() + "\n") ||
                      info.contains("\nPath=" + QUrl::toPercentEncoding(path, "/") + "\n")),
                 info.constData());
        QVERIFY2(logText().contains(path + " was moved to the trash: " + inTrash), qPrintable(logText()));
    }
    if (kind == "file")
        QCOMPARE(readFile(dataHome + "/Trash/files/" + name + ".lua"), QByteArray("cjk"));
    if (kind == "folder" || kind == "group")
        QCOMPARE(readFile(dataHome + "/Trash/files/lib dir/x.lua"), QByteArray("x"));
    if (kind == "group")
        QVERIFY(QFileInfo(src).isDir());
    if (kind == "project")
        QVERIFY(logText().contains("remove project directory success"));
    else
        QVERIFY(logText().contains("remove successfully"));
}

void ExplorerActionsTest::trashRecordIsPercentEncoded_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("folder");
    QTest::newRow("percent sign") << "100%.lua" << false;
    QTest::newRow("what reads as an escape") << "a%41b%2.lua" << false;
    QTest::newRow("line feed") << "two\nlines.lua" << false;
    QTest::newRow("carriage return and line feed, folder") << "x\r\nPath=etc" << true;
    QTest::newRow("CJK and spaces") << QString::fromUtf8("\xe4\xb8\xbb \xe7\xa8\x8b\xe5\xba\x8f #1.lua")
                                    << false;
}

// The record of where an entry came from names it as the desktop reads it back:
// percent-encoded, so that "%" is itself and a line break does not split the record.
void ExplorerActionsTest::trashRecordIsPercentEncoded()
{
    QFETCH(QString, name);
    QFETCH(bool, folder);
    const QString dataHome = m_root->path() + "/data";
    PrivateTrash trash(dataHome);
    const QString parent = work() + QString::fromUtf8("/\xe6\x96\x87 folder");
    const QString path = parent + "/" + name;
    QVERIFY(QDir().mkpath(parent));
    if (folder)
        QVERIFY(QDir().mkpath(path + "/inner"));
    else
        QVERIFY(writeFile(path, "kept"));
    const QString trashed = moveToTrash(path);
    QCOMPARE(trashed, dataHome + "/Trash/files/" + name);
    QVERIFY(!QFileInfo::exists(path));
    const QByteArray record = readFile(dataHome + "/Trash/info/" + name + ".trashinfo");
    const QList<QByteArray> lines = record.split('\n');
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines.at(0), QByteArray("[Trash Info]"));
    QCOMPARE(lines.at(1), "Path=" + QUrl::toPercentEncoding(path, "/"));
    QCOMPARE(QString::fromUtf8(QByteArray::fromPercentEncoding(lines.at(1).mid(5))), path);
    QVERIFY2(QRegularExpression("^DeletionDate=\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d$")
                 .match(QString::fromLatin1(lines.at(2)))
                 .hasMatch(),
             lines.at(2).constData());
    QVERIFY(lines.at(3).isEmpty());
    // Nothing else is left in the trash's record folder.
    QCOMPARE(QDir(dataHome + "/Trash/info").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{name + ".trashinfo"});
    if (!folder)
        QCOMPARE(readFile(trashed), QByteArray("kept"));
}

void ExplorerActionsTest::removalWithoutTrashAsks_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("answer"); // a key typed, or "yes" clicked
    for (const char *kind : {"file", "group", "project"}) {
        for (const char *answer : {"enter", "escape", "yes"})
            QTest::addRow("%s, %s", kind, answer) << kind << answer;
    }
}

// Where no trash can take what goes, a second question says it would be deleted
// for good; Enter and Escape keep it, only Yes deletes it.
void ExplorerActionsTest::removalWithoutTrashAsks()
{
    QFETCH(QString, kind);
    QFETCH(QString, answer);
    const QString dataHome = m_root->path() + "/data";
    PrivateTrash trash(dataHome);
    // The home trash cannot be made where a file stands in its place.
    QVERIFY(writeFile(dataHome + "/Trash", "not a folder"));
    // Nothing may land in the current folder instead (as Qt's trash would put it there).
    const QString cwd = m_root->path() + "/current";
    QVERIFY(QDir().mkpath(cwd));
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(cwd));
    const auto back = qScopeGuard([previous] { QDir::setCurrent(previous); });
    const QString a = makeProject(work(), "alpha");
    const QString src = work() + "/alpha/rvn/src";
    openInTree(a);
    const QString gone = kind == "file"    ? src + "/main.lua"
                         : kind == "group" ? src + "/main.lua"
                                           : work() + "/alpha";
    if (kind == "project") {
        loadProjectList(work(), w()->_project_list_model);
        selectListRow(a);
    } else {
        w()->projectView()->setCurrentIndex(treeItem(kind == "file" ? gone : src)->index());
    }
    // What the project holds; its project file may be rewritten as the tree is shown again.
    const auto before = snapshot(work() + "/alpha/rvn");
    MyMessageBox::setResponder(nullptr);
    const auto answerAgain = qScopeGuard([this] { answerWith(QMessageBox::Yes); });
    QStringList asked;
    answerNext<MyMessageBox>([&asked, answer](MyMessageBox *first) {
        asked << boxText(first);
        answerNext<MyMessageBox>([&asked, answer](MyMessageBox *second) {
            asked << boxText(second);
            if (answer == "yes")
                QTest::mouseClick(second->findChild<QPushButton *>("_button_yes"), Qt::LeftButton);
            else
                typeInto(second, answer == "enter" ? Qt::Key_Return : Qt::Key_Escape);
        });
        QTest::mouseClick(first->findChild<QPushButton *>("_button_yes"), Qt::LeftButton);
    });
    trigger(kind == "project" ? w()->_project_list_menu : w()->_file_menu, kind == "project" ? 3 : 12);
    QVERIFY2(asked.size() == 2, qPrintable(asked.join(" | ")));
    QCOMPARE(QDir(cwd).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    QVERIFY2(asked.at(1).contains("deleted for good") && asked.at(1).contains(gone), qPrintable(asked.at(1)));
    if (answer != "yes") {
        QCOMPARE(snapshot(work() + "/alpha/rvn"), before);
        QVERIFY(QFileInfo(a).isFile());
        QVERIFY(logText().contains("kept, not deleted: " + gone));
        if (kind == "project")
            QVERIFY(w()->explorerState().projects.contains(a));
        return;
    }
    QVERIFY(!QFileInfo::exists(gone));
    QVERIFY(logText().contains(gone + " was deleted for good"));
}

// Only the last suffix is a suffix: a file or a project named with dots keeps
// every part of its name when renamed, shown and proposed.
void ExplorerActionsTest::dottedNamesKeepTheirDots()
{
    const QString a = makeProject(work(), "my.game");
    const QString src = work() + "/my.game/rvn/src";
    QVERIFY(writeFile(src + "/my.module.lua", "m"));
    openInTree(a);
    QCOMPARE(w()->projectTitleLabel()->text(), QString("my.game"));
    QCOMPARE(w()->_project_model->item(0)->text(), QString("my.game"));
    QStandardItem *item = treeItem(src + "/my.module.lua");
    QVERIFY(item);
    w()->projectView()->setCurrentIndex(item->index());
    QString proposed;
    answerNext<InputFileName>([&proposed](InputFileName *d) {
        proposed = d->_line_file_name->text();
        d->_line_file_name->setText("my.module2");
        d->_button_ok->click();
    });
    trigger(w()->_file_menu, 13);
    QCOMPARE(proposed, QString("my.module"));
    QVERIFY(QFileInfo(src + "/my.module2.lua").isFile());
    QVERIFY(!QFileInfo::exists(src + "/my.lua"));
    QCOMPARE(item->text(), QString("my.module2.lua"));

    // A new file beside it may be named like its name up to the first dot.
    w()->projectView()->setCurrentIndex(treeItem(src)->index());
    answerNext<InputFileName>([](InputFileName *d) {
        d->_line_file_name->setText("my");
        d->_button_ok->isEnabled() ? d->_button_ok->click() : d->_button_cancel->click();
    });
    trigger(w()->_file_menu, 8);
    QVERIFY(QFileInfo(src + "/my.lua").isFile());

    // Emptying a group shows the tree anew, under the whole name.
    w()->projectView()->setCurrentIndex(treeItem(work() + "/my.game/rvn/ui")->index());
    trigger(w()->_file_menu, 12);
    QVERIFY(logText().contains("remove successfully"));
    QVERIFY(!QFileInfo::exists(work() + "/my.game/rvn/ui/ui.json"));
    QCOMPARE(w()->projectTitleLabel()->text(), QString("my.game"));
    QCOMPARE(w()->_project_model->item(0)->text(), QString("my.game"));

    // The project's rename proposes its whole name.
    loadProjectList(work(), w()->_project_list_model);
    selectListRow(a);
    QCOMPARE(w()->_project_list_model->item(0)->text(), QString("my.game"));
    QString projectProposed;
    answerNext<InputProjectName>([&projectProposed](InputProjectName *d) {
        projectProposed = d->_line_project_name->text();
        d->_button_cancel->click();
    });
    trigger(w()->_project_list_menu, 6);
    QCOMPARE(projectProposed, QString("my.game"));
}

void ExplorerActionsTest::longNamesTheDialogsAcceptAreSaved_data()
{
    QTest::addColumn<bool>("project");
    QTest::addColumn<QString>("name");                     // typed, without the suffix
    const QString han = QString::fromUtf8("\xe6\xb8\xb8"); // three bytes
    // A project's longest entry is its project file, name + ".rvnproj" (8 bytes).
    QTest::newRow("project, 241 bytes") << true << "p" + han.repeated(80);
    QTest::newRow("project, 247 bytes, the longest") << true << "p " + han.repeated(81) + "xy";
    // A file's name with ".lua" (4 bytes).
    QTest::newRow("file, 249 bytes") << false << "f" + han.repeated(81) + "x";
    QTest::newRow("file, 255 bytes, the longest") << false << "f " + han.repeated(83);
}

// What the new-project and new-file dialogs accept can be made, edited and saved.
void ExplorerActionsTest::longNamesTheDialogsAcceptAreSaved()
{
    QFETCH(bool, project);
    QFETCH(QString, name);
    QString created;
    QString refused; // the dialog's tip for the typed name
    if (project) {
        answerNext<InputProjectName>([name, &refused](InputProjectName *d) {
            d->_line_project_name->setText(name);
            refused = d->_label_tip->text();
            d->_button_ok->isEnabled() ? d->_button_ok->click() : d->_button_cancel->click();
        });
        w()->createProject();
        QCOMPARE(refused, QString());
        const QString projectFile = work() + "/" + name + "/" + name + ".rvnproj";
        QVERIFY(QFileInfo(projectFile).isFile());
        QVERIFY(logText().contains("create project successful"));
        created = work() + "/" + name + "/rvn/src/main.lua";
    } else {
        const QString a = makeProject(work(), "alpha");
        openInTree(a);
        const QString src = work() + "/alpha/rvn/src";
        w()->projectView()->setCurrentIndex(treeItem(src)->index());
        answerNext<InputFileName>([name, &refused](InputFileName *d) {
            d->_line_file_name->setText(name);
            refused = d->_label_tip->text();
            d->_button_ok->isEnabled() ? d->_button_ok->click() : d->_button_cancel->click();
        });
        trigger(w()->_file_menu, 8);
        QCOMPARE(refused, QString());
        created = src + "/" + name + ".lua";
        QVERIFY(QFileInfo(created).isFile());
    }
    // One byte more than the longest is refused with the reason.
    if (project && name.toUtf8().size() == 247) {
        bool enabled = true;
        QString tip;
        answerNext<InputProjectName>([name, &enabled, &tip](InputProjectName *d) {
            d->_line_project_name->setText(name + "y");
            enabled = d->_button_ok->isEnabled();
            tip = d->_label_tip->text();
            d->_button_cancel->click();
        });
        w()->createProject();
        QVERIFY(!enabled);
        QCOMPARE(tip, QString("the size of the name beyond the max length"));
    }
    const int index = openPaths().indexOf(created);
    if (index < 0)
        w()->documentManager()->openDocument(created, false);
    const int open = openPaths().indexOf(created);
    QVERIFY(open >= 0);
    auto *document = dynamic_cast<ManageDocument *>(w()->documentManager()->documents().at(open));
    QVERIFY(document);
    document->editor()->setText("print('saved')\n");
    document->setModified(true);
    QVERIFY(w()->documentManager()->saveDocument(open));
    QCOMPARE(readFile(created), QByteArray("print('saved')\n"));
}

int main(int argc, char **argv)
{
    return runStudioTest<ExplorerActionsTest>(argc, argv);
}

// In the list, Enter opens the project of the keyboard's row.
void ExplorerActionsTest::listEnterOpensProject()
{
    const QString a = makeProject(work(), "alpha");
    makeProject(work(), "beta");
    loadProjectList(work(), w()->_project_list_model);
    // No row yet: nothing opens, and the hidden tree pane is not built for it.
    QTest::keyClick(w()->_project_list_view, Qt::Key_Return);
    QVERIFY(!w()->_project_list_dock_widget->isHidden());
    QVERIFY(!w()->_project_widget->findChild<MyTreeView *>());
    selectListRow(a);
    QTest::keyClick(w()->_project_list_view, Qt::Key_Return);
    QVERIFY(w()->_project_list_dock_widget->isHidden());
    QVERIFY(w()->projectView()->isVisible());
    QCOMPARE(w()->projectTitleLabel()->text(), QString("alpha"));
    QCOMPARE(w()->_project_model->item(0)->data(ProjectExtraRole).toString(), a);
    // The keyboard goes on in the tree.
    QCOMPARE(m_top->focusWidget(), static_cast<QWidget *>(w()->projectView()));
}

// In the tree: Enter opens a file, folds and unfolds a folder and opens the
// project's attributes; F2 renames; Delete asks before it removes. Keys the
// item's menu would not offer do nothing.
void ExplorerActionsTest::treeKeys()
{
    const QString a = makeProject(work(), "alpha");
    const QString src = work() + "/alpha/rvn/src";
    const QString second = src + "/second.lua";
    QVERIFY(writeFile(second, "print(2)\n"));
    openInTree(a);
    MyTreeView *tree = w()->projectView();

    tree->setCurrentIndex(treeItem(src + "/main.lua")->index());
    QTest::keyClick(tree, Qt::Key_Return);
    QCOMPARE(openPaths(), QStringList{src + "/main.lua"});
    // The keys go on in the file opened.
    QCOMPARE(m_top->focusWidget(), w()->_code_widget->currentWidget());
    // So does a double click, on a file already open and on one newly opened.
    for (const QString &path : {second, src + "/main.lua"}) {
        tree->setFocus();
        const QModelIndex file = treeItem(path)->index();
        tree->setCurrentIndex(file);
        const QPoint at = tree->visualRect(file).center();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(w()->documentManager()->documents().at(w()->_code_widget->currentIndex())->filePath(), path);
        QCOMPARE(m_top->focusWidget(), w()->_code_widget->currentWidget());
    }
    w()->documentManager()->closeDocumentsByPath(second);
    tree->setFocus();

    const QModelIndex group = treeItem(src)->index();
    tree->setCurrentIndex(group);
    QVERIFY(tree->isExpanded(group));
    QTest::keyClick(tree, Qt::Key_Enter, Qt::KeypadModifier);
    QVERIFY(!tree->isExpanded(group));
    QTest::keyClick(tree, Qt::Key_Enter, Qt::KeypadModifier);
    QVERIFY(tree->isExpanded(group));

    bool attributes = false;
    answerNext<setProjectValue>([&attributes](setProjectValue *d) {
        attributes = true;
        d->reject();
    });
    tree->setCurrentIndex(w()->_project_model->index(0, 0));
    QTest::keyClick(tree, Qt::Key_Return);
    QVERIFY(attributes);

    tree->setCurrentIndex(treeItem(src + "/main.lua")->index());
    answerNext<InputFileName>([](InputFileName *d) {
        QCOMPARE(d->_line_file_name->text(), QString("main"));
        d->_line_file_name->setText("start");
        d->_button_ok->click();
    });
    QTest::keyClick(tree, Qt::Key_F2);
    QVERIFY(QFileInfo(src + "/start.lua").isFile());
    QCOMPARE(openPaths(), QStringList{src + "/start.lua"});

    tree->setCurrentIndex(treeItem(src + "/start.lua")->index());
    m_messages.clear();
    m_answer = QMessageBox::No;
    QTest::keyClick(tree, Qt::Key_Delete);
    QCOMPARE(m_messages.size(), 1);
    QVERIFY2(m_messages.first().contains("start.lua"), qPrintable(m_messages.first()));
    QVERIFY(QFileInfo(src + "/start.lua").isFile());
    m_answer = QMessageBox::Yes;
    QTest::keyClick(tree, Qt::Key_Delete);
    QCOMPARE(m_messages.size(), 2);
    QVERIFY(!QFileInfo::exists(src + "/start.lua"));
    QVERIFY(openPaths().isEmpty());

    // The project item: neither removed nor renamed from the keyboard.
    tree->setCurrentIndex(w()->_project_model->index(0, 0));
    m_messages.clear();
    QTest::keyClick(tree, Qt::Key_Delete);
    QTest::keyClick(tree, Qt::Key_F2);
    QVERIFY(m_messages.isEmpty());
    QVERIFY(QFileInfo(a).isFile());
    QCOMPARE(w()->_project_model->rowCount(), 1);
}

void ExplorerActionsTest::menuKeys_data()
{
    QTest::addColumn<bool>("inTree");
    // The Menu key reaches the view as the window system's context menu
    // request at the current row; Shift+F10 as a key.
    QTest::addColumn<bool>("menuKey");
    QTest::newRow("tree, Shift+F10") << true << false;
    QTest::newRow("tree, Menu key") << true << true;
    QTest::newRow("list, Shift+F10") << false << false;
    QTest::newRow("list, Menu key") << false << true;
}

// The menu keys open the current item's menu beside that item, whatever the
// pointer is over.
void ExplorerActionsTest::menuKeys()
{
    QFETCH(bool, inTree);
    QFETCH(bool, menuKey);
    const QString a = makeProject(work(), "alpha");
    const QString src = work() + "/alpha/rvn/src";
    loadProjectList(work(), w()->_project_list_model);
    selectListRow(a);
    if (inTree)
        openInTree(a);
    MyTreeView *view = inTree ? w()->projectView() : w()->_project_list_view;
    if (inTree)
        view->setCurrentIndex(treeItem(src + "/main.lua")->index());
    QMenu *expected = inTree ? w()->_file_menu : w()->_project_list_menu;
    const QRect row = view->visualRect(view->currentIndex());
    const QPoint place = view->viewport()->mapToGlobal(QPoint(row.left() + 10, row.bottom()));
    QCursor::setPos(m_top->mapToGlobal(QPoint(m_top->width() - 20, m_top->height() - 20)));

    QMenu *seen = nullptr;
    QPoint at;
    QList<int> enabled;
    QTimer::singleShot(20, [&] {
        seen = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!seen)
            return;
        at = seen->pos();
        for (QAction *action : seen->actions()) {
            if (action->isEnabled())
                enabled << action->data().toInt();
        }
        seen->close();
    });
    if (menuKey) {
        const QPoint centre = view->viewport()->mapTo(view, row.center());
        QContextMenuEvent request(QContextMenuEvent::Keyboard, centre, view->mapToGlobal(centre));
        QApplication::sendEvent(view, &request);
    } else {
        QTest::keyClick(view, Qt::Key_F10, Qt::ShiftModifier);
    }
    QCOMPARE(seen, expected);
    // Where it fits on the screen, the menu's corner is at the row.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    if (screen.contains(QRect(place, expected->sizeHint())))
        QCOMPARE(at, place);
    QCOMPARE(enabled, inTree ? QList<int>({8, 10, 12, 13, 14}) : QList<int>({1, 2, 3, 5, 6, 7}));
}

void ExplorerActionsTest::folderMenus_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QList<int>>("enabled");
    // The group folders carry the project's layout: they cannot be renamed.
    QTest::newRow("source files") << "src" << QList<int>({8, 9, 10, 12, 14});
    QTest::newRow("ui files") << "ui" << QList<int>({8, 9, 10, 12, 14});
    QTest::newRow("res files") << "res" << QList<int>({8, 9, 10, 12, 14});
    QTest::newRow("folder in a group") << "src/lib" << QList<int>({8, 9, 10, 12, 13, 14});
}

// What a folder's menu offers, opened from the keyboard.
void ExplorerActionsTest::folderMenus()
{
    QFETCH(QString, folder);
    QFETCH(QList<int>, enabled);
    const QString a = makeProject(work(), "alpha");
    QVERIFY(QDir().mkpath(work() + "/alpha/rvn/src/lib"));
    openInTree(a);
    MyTreeView *tree = w()->projectView();
    tree->setCurrentIndex(treeItem(work() + "/alpha/rvn/" + folder)->index());
    QList<int> seen;
    QTimer::singleShot(20, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction *action : menu->actions()) {
            if (action->isEnabled())
                seen << action->data().toInt();
        }
        menu->close();
    });
    QTest::keyClick(tree, Qt::Key_F10, Qt::ShiftModifier);
    QCOMPARE(seen, enabled);
}

// The tree's current item follows the current tab when the tree shows its file.
void ExplorerActionsTest::treeFollowsCurrentTab()
{
    const QString a = makeProject(work(), "alpha");
    const QString src = work() + "/alpha/rvn/src";
    QVERIFY(writeFile(src + "/util.lua", "u"));
    const QString outside = m_root->path() + "/outside.lua";
    QVERIFY(writeFile(outside, "o"));
    openInTree(a);
    MyTreeView *tree = w()->projectView();
    w()->documentManager()->openDocument(src + "/main.lua", false);
    w()->documentManager()->openDocument(work() + "/alpha/rvn/ui/ui.json", false);
    QCOMPARE(tree->currentIndex(), treeItem(work() + "/alpha/rvn/ui/ui.json")->index());
    w()->documentManager()->openDocument(src + "/util.lua", false);
    QCOMPARE(tree->currentIndex(), treeItem(src + "/util.lua")->index());
    w()->_code_widget->setCurrentIndex(0);
    QCOMPARE(tree->currentIndex(), treeItem(src + "/main.lua")->index());
    QVERIFY(tree->selectionModel()->isSelected(tree->currentIndex()));
    // A file the tree does not show leaves its current item where it was.
    w()->documentManager()->openDocument(outside, false);
    QCOMPARE(tree->currentIndex(), treeItem(src + "/main.lua")->index());
    // Closing a tab: the tree follows the tab that comes to the front.
    QCOMPARE(w()->_code_widget->currentIndex(), 3);
    w()->documentManager()->closeDocument(3, true);
    QCOMPARE(w()->_code_widget->currentIndex(), 2);
    QCOMPARE(tree->currentIndex(), treeItem(src + "/util.lua")->index());
}

// A tab of another project takes the tree along, and with it the project that
// run, preview and export use.
void ExplorerActionsTest::treeFollowsTabOfAnotherProject()
{
    const QString a = makeProject(work(), "alpha");
    const QString b = makeProject(work(), "beta");
    openInTree(a);
    w()->documentManager()->openDocument(work() + "/alpha/rvn/src/main.lua", false);
    // Opened without the tree, as a dropped file is.
    w()->documentManager()->openDocument(work() + "/beta/rvn/ui/ui.json", false);
    QCOMPARE(w()->_project_model->rowCount(), 1);
    QCOMPARE(w()->_project_model->item(0)->data(ProjectExtraRole).toString(), b);
    QCOMPARE(w()->projectTitleLabel()->text(), QString("beta"));
    QCOMPARE(w()->projectView()->currentIndex(), treeItem(work() + "/beta/rvn/ui/ui.json")->index());
    QCOMPARE(w()->currentProject(), w()->explorerState().projects.value(b));
    QVERIFY(!w()->_project_widget->isHidden());

    w()->_code_widget->setCurrentIndex(0);
    QCOMPARE(w()->_project_model->item(0)->data(ProjectExtraRole).toString(), a);
    QCOMPARE(w()->projectTitleLabel()->text(), QString("alpha"));
    QCOMPARE(w()->projectView()->currentIndex(), treeItem(work() + "/alpha/rvn/src/main.lua")->index());
    QCOMPARE(w()->currentProject(), w()->explorerState().projects.value(a));
    QVERIFY(m_messages.isEmpty());
}

// The files open at the last exit come back with their project in the tree, not
// the project a stale setting names.
void ExplorerActionsTest::startShowsProjectOfReopenedFiles()
{
    makeProject(work(), "alpha");
    const QString b = makeProject(work(), "beta");
    QVERIFY(writeFile(work() + "/beta/rvn/src/util.lua", "u\n"));
    m_top->mainWindow()->shutdown();
    m_top.reset();
    {
        QSettings settings("Lumora", "Rirezazodavi");
        settings.setValue("FILEPATH/LastProjectName", "alpha");
        const QStringList files{work() + "/beta/rvn/src/util.lua", work() + "/beta/rvn/src/main.lua",
                                work() + "/beta/rvn/src/util.lua"};
        settings.beginWriteArray("LASTOPENFILES");
        for (int i = 0; i < files.size(); ++i) {
            settings.setArrayIndex(i);
            settings.setValue("FILENAME", files.at(i));
        }
        settings.endArray();
        settings.sync();
    }
    m_top = std::make_unique<MyTotalWindow>(new QTranslator);
    m_top->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_top.get()));
    QCOMPARE(w()->documentManager()->documents().size(), 2);
    QCOMPARE(w()->_project_model->rowCount(), 1);
    QCOMPARE(w()->_project_model->item(0)->data(ProjectExtraRole).toString(), b);
    QVERIFY(!w()->_project_widget->isHidden());
    QVERIFY(w()->_project_list_dock_widget->isHidden());
    QCOMPARE(w()->projectTitleLabel()->text(), QString("beta"));
    QCOMPARE(w()->projectView()->currentIndex(), treeItem(work() + "/beta/rvn/src/util.lua")->index());
    QCOMPARE(w()->currentProject(), w()->explorerState().projects.value(b));
    QCOMPARE(w()->explorerState().lastProjectName, QString("beta"));
    QVERIFY(m_messages.isEmpty());
}

// What the user made to write in has the keys: the main.lua of a new project,
// a new file; not the tree or the title bar.
void ExplorerActionsTest::keysGoToTheNewDocument_data()
{
    QTest::addColumn<bool>("project");
    QTest::newRow("create project") << true;
    QTest::newRow("create file") << false;
}

void ExplorerActionsTest::keysGoToTheNewDocument()
{
    QFETCH(bool, project);
    QApplication::setActiveWindow(m_top.get());
    QVERIFY(QTest::qWaitForWindowActive(m_top.get()));
    if (project) {
        m_top->titleBar()->setFocus();
        answerNext<InputProjectName>([](InputProjectName *d) {
            d->_line_project_name->setText("game");
            d->_button_ok->click();
        });
        w()->createProject();
    } else {
        openInTree(makeProject(work(), "alpha"));
        w()->projectView()->setCurrentIndex(treeItem(work() + "/alpha/rvn/src")->index());
        w()->projectView()->setFocus();
        answerNext<InputFileName>([](InputFileName *d) {
            d->_line_file_name->setText("util");
            d->_button_ok->click();
        });
        trigger(w()->_file_menu, 8);
    }
    const QString opened = project ? work() + "/game/rvn/src/main.lua" : work() + "/alpha/rvn/src/util.lua";
    QCOMPARE(openPaths().value(w()->_code_widget->currentIndex()), opened);
    QWidget *editor = w()->_code_widget->currentWidget();
    // The window manager gives the window back its activation once the dialog is gone.
    QApplication::setActiveWindow(m_top.get());
    QTRY_COMPARE(QApplication::focusWidget(), editor);
    QTest::keyClicks(QApplication::focusWidget(), "x");
    QVERIFY(static_cast<TextDocument *>(editor)->text().startsWith("x"));
    w()->documentManager()->documents().at(w()->_code_widget->currentIndex())->setModified(false);
}

// Renaming asks about the file renamed (not the tab in front), names it, and
// Esc gives the rename up.
void ExplorerActionsTest::renameAsksAboutTheRenamedFile_data()
{
    QTest::addColumn<bool>("renamedModified");
    QTest::addColumn<bool>("frontModified");
    QTest::addColumn<QString>("answer"); // "esc", "yes" or "no"
    QTest::addColumn<bool>("renamed");
    QTest::addColumn<QByteArray>("onDisk");
    QTest::newRow("modified, Esc") << true << false << "esc" << false << QByteArray("u");
    QTest::newRow("modified, yes") << true << false << "yes" << true << QByteArray("edited u");
    QTest::newRow("modified, no") << true << false << "no" << true << QByteArray("u");
    QTest::newRow("only the tab in front modified") << false << true << "" << true << QByteArray("u");
}

void ExplorerActionsTest::renameAsksAboutTheRenamedFile()
{
    QFETCH(bool, renamedModified);
    QFETCH(bool, frontModified);
    QFETCH(QString, answer);
    QFETCH(bool, renamed);
    QFETCH(QByteArray, onDisk);
    auto doc = [this](int i) {
        return dynamic_cast<ManageDocument *>(w()->documentManager()->documents().at(i));
    };
    const QString a = makeProject(work(), "alpha");
    const QString src = work() + "/alpha/rvn/src";
    const QString util = src + QString::fromUtf8("/工具 util.lua");
    QVERIFY(writeFile(util, "u"));
    openInTree(a);
    w()->documentManager()->openDocument(util, false);
    QCOMPARE(w()->documentManager()->documents().size(), 1);
    if (renamedModified)
        doc(0)->editor()->insertAt("edited ", 0, 0);
    w()->documentManager()->openDocument(src + "/main.lua", false);
    if (frontModified)
        doc(1)->editor()->insertAt("-- more\n", 0, 0);
    QCOMPARE(w()->_code_widget->currentIndex(), 1);

    QStringList questions;
    MyMessageBox::setResponder([&](QWidget *, const QString &, const QString &text, int buttons, int) {
        questions << text;
        if (answer == "yes")
            return int(QMessageBox::Yes);
        if (answer == "no")
            return int(QMessageBox::No);
        // Esc on the box: the answer of a box closed without a button.
        return MyMessageBox::resultFor(0, buttons);
    });
    // The name is asked for only when the rename goes on.
    int nameAsked = 0;
    QTimer namer;
    connect(&namer, &QTimer::timeout, this, [&] {
        if (auto *d = qobject_cast<InputFileName *>(QApplication::activeModalWidget())) {
            ++nameAsked;
            d->_line_file_name->setText("tool");
            d->_button_ok->click();
        }
    });
    namer.start(5);
    w()->projectView()->setCurrentIndex(treeItem(util)->index());
    trigger(w()->_file_menu, 13);
    namer.stop();

    if (renamedModified) {
        QCOMPARE(questions.size(), 1);
        QVERIFY2(questions.first().contains(QString::fromUtf8("工具 util.lua")),
                 qPrintable(questions.first()));
        // It says what No does.
        QVERIFY2(questions.first().contains("No: it is renamed with its edits still unsaved"),
                 qPrintable(questions.first()));
    } else {
        QVERIFY2(questions.isEmpty(), qPrintable(questions.join('|')));
    }
    QCOMPARE(nameAsked, renamed ? 1 : 0);
    const QString target = renamed ? src + "/tool.lua" : util;
    QVERIFY(QFileInfo(target).isFile());
    QCOMPARE(QFileInfo::exists(util), !renamed);
    QCOMPARE(readFile(target), onDisk);
    QCOMPARE(openPaths().first(), target);
    // The edits not saved stay in the tab.
    QCOMPARE(doc(0)->isModified(), renamedModified && answer != "yes");
    for (int i = 0; i < w()->documentManager()->documents().size(); ++i)
        doc(i)->setModified(false);
}

// "<" hides the tree, which had the keys: the list takes them, so Down and
// Enter open the next project.
void ExplorerActionsTest::backToTheListGivesItTheKeys()
{
    const QString a = makeProject(work(), "alpha");
    const QString b = makeProject(work(), "beta");
    loadProjectList(work(), w()->_project_list_model);
    QApplication::setActiveWindow(m_top.get());
    QVERIFY(QTest::qWaitForWindowActive(m_top.get()));
    selectListRow(a);
    w()->_project_list_view->setFocus();
    QTest::keyClick(w()->_project_list_view, Qt::Key_Return);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w()->projectView()));
    QTest::mouseClick(w()->_button_goback, Qt::LeftButton);
    QVERIFY(!w()->_project_list_dock_widget->isHidden());
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w()->_project_list_view));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(w()->_project_list_dock_widget->isHidden());
    QCOMPARE(w()->projectTitleLabel()->text(), QString("beta"));
    QCOMPARE(w()->_project_model->item(0)->data(ProjectExtraRole).toString(), b);
    QVERIFY(openPaths().isEmpty());
}

// Deleting a file whose tab is in front brings another tab forward; the tree
// stays on the project the user deleted in, even when that tab is another's.
void ExplorerActionsTest::deletingAnOpenFileKeepsTheTree()
{
    const QString a = makeProject(work(), "alpha");
    const QString b = makeProject(work(), "beta");
    const QString util = work() + "/beta/rvn/src/util.lua";
    QVERIFY(writeFile(util, "u\n"));
    w()->documentManager()->openDocument(work() + "/alpha/rvn/src/main.lua", false);
    openInTree(b);
    w()->documentManager()->openDocument(util, false);
    QCOMPARE(w()->_project_model->item(0)->data(ProjectExtraRole).toString(), b);
    w()->projectView()->setCurrentIndex(treeItem(util)->index());
    m_answer = QMessageBox::Yes;
    trigger(w()->_file_menu, 12);
    QVERIFY(!QFileInfo::exists(util));
    QCOMPARE(openPaths(), QStringList{work() + "/alpha/rvn/src/main.lua"});
    QCOMPARE(w()->_project_model->item(0)->data(ProjectExtraRole).toString(), b);
    QCOMPARE(w()->projectTitleLabel()->text(), QString("beta"));
    QVERIFY(treeItem(work() + "/beta/rvn/src/main.lua"));
    QCOMPARE(w()->currentProject(), w()->explorerState().projects.value(b));

    // With a tab of the project left, that tab comes forward, not another project's.
    const QString other = work() + "/beta/rvn/src/other.lua";
    QVERIFY(writeFile(other, "o\n"));
    QVERIFY(writeFile(util, "u\n"));
    w()->documentManager()->openDocument(work() + "/beta/rvn/src/main.lua", false);
    w()->documentManager()->openDocument(work() + "/alpha/rvn/src/main.lua", false);
    w()->documentManager()->openDocument(util, false);
    openInTree(b);
    w()->projectView()->setCurrentIndex(treeItem(util)->index());
    trigger(w()->_file_menu, 12);
    QVERIFY(!QFileInfo::exists(util));
    QCOMPARE(w()->documentManager()->currentDocumentPath(), work() + "/beta/rvn/src/main.lua");
    QCOMPARE(w()->_project_model->item(0)->data(ProjectExtraRole).toString(), b);
    Q_UNUSED(a);
}

// A project opened from the list with the mouse has the keys in its tree; a
// click on a document's tab (the one in front or another) hands them to that
// document, where Delete deletes text and asks about no file.
void ExplorerActionsTest::keysFollowTheClicks()
{
    const QString project = makeProject(work(), "alpha");
    loadProjectList(work(), w()->_project_list_model);
    QApplication::setActiveWindow(m_top.get());
    QVERIFY(QTest::qWaitForWindowActive(m_top.get()));
    selectListRow(project);
    QTreeView *list = w()->_project_list_view;
    const QPoint row = list->visualRect(list->currentIndex()).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, row);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, row);
    QVERIFY(!w()->_project_widget->isHidden());
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w()->projectView()));

    const QString main = work() + "/alpha/rvn/src/main.lua";
    const QString ui = work() + "/alpha/rvn/ui/ui.json";
    w()->documentManager()->openDocument(main, false);
    w()->documentManager()->openDocument(ui, false);
    QCOMPARE(w()->_code_widget->count(), 2);
    QTabBar *tabs = w()->_code_widget->tabBar();
    for (const int tab : {w()->_code_widget->currentIndex(), 0}) {
        w()->projectView()->setCurrentIndex(treeItem(main)->index());
        w()->projectView()->setFocus();
        QTRY_VERIFY(w()->projectView()->hasFocus());
        QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(tab).center());
        QCOMPARE(w()->_code_widget->currentIndex(), tab);
        auto *editor = static_cast<TextDocument *>(w()->_code_widget->widget(tab));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(editor));
        editor->setCursorPosition(0, 0);
        const QString before = editor->text();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
        QCOMPARE(editor->text(), before.mid(1));
        QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join('|')));
    }
    QVERIFY(QFile::exists(main));
    QVERIFY(QFile::exists(ui));
    for (int i = 0; i < w()->documentManager()->documents().size(); ++i)
        w()->documentManager()->documents().at(i)->setModified(false);
}

// A work behind the progress held until released: it waits behind another build,
// whatever the machine's speed. Released at the latest when the object goes.
class HeldWork
{
public:
    HeldWork()
    {
        // Shared with the build thread, which may still wake from it after this object went.
        const auto gates = m_gates;
        m_other.start([gates](CancelGate &) {
            gates->started.release();
            gates->release.acquire();
            return ThreadJob::Outcome();
        });
        m_gates->started.acquire();
    }
    ~HeldWork() { release(); }
    void release()
    {
        if (!m_released) {
            m_released = true;
            m_gates->release.release();
        }
    }

private:
    struct Gates {
        QSemaphore started;
        QSemaphore release;
    };
    std::shared_ptr<Gates> m_gates = std::make_shared<Gates>();
    bool m_released = false;
    ThreadJob m_other;
};

// The window closed while a large import's progress updates, with an unsaved edit: the
// question it asks is answered only once the import has ended under it. Nothing runs
// inside the progress's update, so the import's end is told once, from the main loop,
// and nothing touches the gone progress; the question is whether to cancel the import
// and quit, and the save question comes only with a close after the import has ended.
void ExplorerActionsTest::workEndsUnderAQuestionAskedMeanwhile()
{
    const QString a = makeProject(work(), "alpha");
    openInTree(a);
    const QString file = work() + "/alpha/rvn/src/main.lua";
    w()->documentManager()->openDocument(file, false);
    w()->documentManager()->documents().at(0)->editor()->insert("-- unsaved\n");
    const QString outside = m_root->path() + "/outside/game";
    for (const char *part : {"src", "ui", "res"})
        QDir().mkpath(outside + "/" + part);
    QVERIFY(writeFile(outside + "/src/main.lua", "print(1)\n"));
    QByteArray noise(10 * 1024 * 1024, Qt::Uninitialized);
    QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(noise.data()), noise.size() / 4);
    for (int i = 0; i < 60; ++i)
        QVERIFY(writeFile(outside + QString("/res/large%1.bin").arg(i), noise));

    // The question is answered once the import has ended under it.
    bool endedUnderTheQuestion = false;
    MyMessageBox::setResponder([&](QWidget *, const QString &, const QString &text, int, int) {
        m_messages << text;
        if (m_messages.size() == 1)
            endedUnderTheQuestion = QTest::qWaitFor([] { return !ModalWork::isAnyRunning(); }, 600000);
        return int(QMessageBox::Cancel);
    });
    // The close comes as soon as the progress has painted an amount: a progress that
    // runs the event loop in its update takes it there. The import is large enough to
    // outlast the first update on a fast disk.
    int updates = 0;
    QMetaObject::Connection watch;
    QTimer probe;
    probe.setInterval(1);
    connect(&probe, &QTimer::timeout, this, [&] {
        QProgressDialog *progress = standingProgress();
        QProgressBar *bar = progress ? progress->findChild<QProgressBar *>() : nullptr;
        if (!bar)
            return;
        probe.stop();
        watch = connect(bar, &QProgressBar::valueChanged, this, [&](int value) {
            if (value > 0 && ++updates == 1)
                QTimer::singleShot(0, m_top.get(), [this] { m_top->close(); });
        });
    });
    probe.start();
    m_chosen = QStringList{outside};
    w()->loadProject();
    QVERIFY(workEnded());
    probe.stop();
    disconnect(watch);
    QTRY_VERIFY(!m_messages.isEmpty());
    QVERIFY(endedUnderTheQuestion);
    QCOMPARE(m_messages.size(), 1);
    QVERIFY2(m_messages.first().contains("is still under way (No lets it go on). Cancel it and quit?"),
             qPrintable(m_messages.first()));
    // Kept going and told once: the project is there, the studio still up with the edit.
    QVERIFY(m_top->isVisible());
    QVERIFY(!w()->isShutDown());
    QCOMPARE(logText().count("import project game from"), 1);
    QVERIFY(QFileInfo(work() + "/game/rvn/res/large29.bin").size() == noise.size());
    QVERIFY(w()->documentManager()->isDocumentModified(file));

    // With the import ended, a close asks about the edit.
    m_messages.clear();
    answerWith(QMessageBox::Cancel);
    m_top->close();
    QCOMPARE(m_messages.size(), 1);
    QVERIFY2(!m_messages.first().contains("under way"), qPrintable(m_messages.first()));
    QVERIFY(m_top->isVisible());
    QVERIFY(w()->documentManager()->isDocumentModified(file));
}

void ExplorerActionsTest::quittingDuringAnImportIsAsked_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("answer");
    for (const char *how : {"Ctrl+Q on the progress", "Ctrl+Q on the window", "the window's close"}) {
        QTest::newRow(qPrintable(QString("%1, kept going").arg(how))) << how << int(QMessageBox::No);
        QTest::newRow(qPrintable(QString("%1, cancelled").arg(how))) << how << int(QMessageBox::Yes);
    }
}

// Ctrl+Q (on the progress or on the window) and the window's close from outside while
// an import runs ask whether to cancel it and quit. No, the default, lets it go on and
// keeps the studio; Yes ends it, and only then the edit left unsaved is asked about.
void ExplorerActionsTest::quittingDuringAnImportIsAsked()
{
    QFETCH(QString, how);
    QFETCH(int, answer);
    const QString a = makeProject(work(), "alpha");
    openInTree(a);
    const QString file = work() + "/alpha/rvn/src/main.lua";
    w()->documentManager()->openDocument(file, false);
    w()->documentManager()->documents().at(0)->editor()->insert("-- unsaved\n");
    const QString outside = m_root->path() + "/outside/game";
    for (const char *part : {"src", "ui", "res"})
        QDir().mkpath(outside + "/" + part);
    QVERIFY(writeFile(outside + "/src/main.lua", "print(1)\n"));

    QList<int> defaults;
    bool runningWhenAsked = false;
    MyMessageBox::setResponder([&](QWidget *, const QString &, const QString &text, int, int defaultButton) {
        m_messages << text;
        defaults << defaultButton;
        if (m_messages.size() == 1) {
            runningWhenAsked = ModalWork::isAnyRunning();
            return answer;
        }
        // The save question: the edit stays, the studio too.
        return int(QMessageBox::Cancel);
    });
    HeldWork held;
    m_chosen = QStringList{outside};
    w()->loadProject();
    QProgressDialog *progress = standingProgress();
    QVERIFY(progress);
    if (how == "the window's close") {
        // As the window manager does it.
        m_top->windowHandle()->close();
    } else {
        QWidget *target = progress;
        if (how == "Ctrl+Q on the window") {
            w()->documentManager()->documents().at(0)->editor()->setFocus();
            target = w()->documentManager()->documents().at(0)->editor();
        }
        target->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(target->window()));
        QTest::keyClick(target, Qt::Key_Q, Qt::ControlModifier);
    }
    QTRY_VERIFY(!m_messages.isEmpty());
    QVERIFY(runningWhenAsked);
    QVERIFY2(m_messages.first().contains(
                 "load project is still under way (No lets it go on). Cancel it and quit?"),
             qPrintable(m_messages.join('|')));
    QCOMPARE(defaults.first(), int(QMessageBox::No));
    if (answer == QMessageBox::No) {
        QCOMPARE(m_messages.size(), 1);
        QVERIFY(ModalWork::isAnyRunning());
        QCOMPARE(standingProgress(), progress);
        held.release();
        QVERIFY(workEnded());
        QVERIFY(QFileInfo(work() + "/game/game.rvnproj").isFile());
        QVERIFY(logText().contains("import project game from"));
    } else {
        // Cancelled before the save question came; the edit is still there to save.
        QVERIFY(!ModalWork::isAnyRunning());
        QVERIFY(logText().contains("the import was cancelled"));
        QVERIFY(!QFileInfo::exists(work() + "/game"));
        QTRY_COMPARE(m_messages.size(), 2);
        QVERIFY2(!m_messages.at(1).contains("under way"), qPrintable(m_messages.at(1)));
    }
    QCOMPARE(m_messages.size(), answer == QMessageBox::No ? 1 : 2);
    QVERIFY(m_top->isVisible());
    QVERIFY(!w()->isShutDown());
    QVERIFY(w()->documentManager()->isDocumentModified(file));
}

void ExplorerActionsTest::endingTellsAFailureWithoutABox_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("import") << "import";
    QTest::newRow("export") << "export";
}

// The studio ends (a termination) just as an import or an export has failed, before its
// end was told: the ending tells it without a box, the log keeps the reason, and the
// ending goes on at once.
void ExplorerActionsTest::endingTellsAFailureWithoutABox()
{
    QFETCH(QString, action);
    const QString a = makeProject(work(), "alpha");
    openInTree(a);
    // The import fails: a project of that name is in the work path already.
    const QString outside = m_root->path() + "/outside/alpha";
    for (const char *part : {"src", "ui", "res"})
        QDir().mkpath(outside + "/" + part);
    QVERIFY(writeFile(outside + "/src/main.lua", "print(1)\n"));
    static QStringList debugLines;
    debugLines.clear();
    const QtMessageHandler before = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &, const QString &text) { debugLines << text; });
    const auto restore = qScopeGuard([before] { qInstallMessageHandler(before); });
    if (action == "import") {
        m_chosen = QStringList{outside};
        w()->loadProject();
    } else {
        // The export fails: its folder does not exist.
        m_chosen = QStringList{m_root->path() + "/missing/alpha.rvn"};
        w()->exportScript();
    }
    QVERIFY(ModalWork::isAnyRunning());
    // Failed on the build thread; its end waits for the main loop, which does not run again.
    ThreadJob::waitForAll();
    QElapsedTimer clock;
    clock.start();
    w()->shutdownUnattended();
    const qint64 took = clock.elapsed();
    qInfo() << "the ending took" << took << "ms";
    // About a millisecond here; a box would hold it until answered. Generous for a busy machine.
    QVERIFY2(took < 10000, qPrintable(QString::number(took)));
    QVERIFY(!ModalWork::isAnyRunning());
    QCOMPARE(m_messages, QStringList());
    const QString reason =
        action == "import" ? QString("the project is exist in work path") : QString("export script failed:");
    QVERIFY2(logText().contains(reason), qPrintable(logText()));
    QVERIFY2(debugLines.filter(reason).size() == 1, qPrintable(debugLines.join('|')));
}

// A device question (its data could not be read) that comes while an import's progress
// stands waits until the import has ended; then it is asked, once.
void ExplorerActionsTest::deviceQuestionWaitsForTheProgress()
{
    const QString outside = m_root->path() + "/outside/game";
    for (const char *part : {"src", "ui", "res"})
        QDir().mkpath(outside + "/" + part);
    QVERIFY(writeFile(outside + "/src/main.lua", "print(1)\n"));
    answerWith(QMessageBox::No);
    HeldWork held;
    m_chosen = QStringList{outside};
    w()->loadProject();
    QVERIFY(standingProgress());
    emit w()->socket()->sockError();
    emit w()->socket()->sockError();
    QTest::qWait(50);
    QCOMPARE(m_messages, QStringList());
    held.release();
    QVERIFY(workEnded());
    QTRY_COMPARE(m_messages.size(), 1);
    QVERIFY2(m_messages.first().contains("restart"), qPrintable(m_messages.first()));
    QVERIFY(logText().contains("import project game from"));
    QTest::qWait(50);
    QCOMPARE(m_messages.size(), 1);
}

// What the shut-down tells while it ends the work sees the window shut down already:
// a close that comes then starts no second shut-down, and the edit is asked about once.
void ExplorerActionsTest::closeWhileTheShutDownEndsTheWork()
{
    const QString a = makeProject(work(), "alpha");
    openInTree(a);
    const QString file = work() + "/alpha/rvn/src/main.lua";
    w()->documentManager()->openDocument(file, false);
    w()->documentManager()->documents().at(0)->editor()->insert("-- unsaved\n");
    HeldWork held;
    int told = 0;
    bool shutDownWhenTold = false;
    auto *progress = new ModalWork(w(), "work", "working...");
    progress->start([](CancelGate &) { return ThreadJob::Outcome(); },
                    [&](bool, const QString &) {
                        ++told;
                        shutDownWhenTold = w()->isShutDown();
                        m_top->close();
                    });
    w()->shutdown();
    QCOMPARE(told, 1);
    QVERIFY(shutDownWhenTold);
    // The shut-down's own question about the edit, once.
    QCOMPARE(m_messages.size(), 1);
    QVERIFY(!ModalWork::isAnyRunning());
}

#include "test_explorer_actions.moc"
