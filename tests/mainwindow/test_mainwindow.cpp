// The whole main window built offscreen: wiring of every action and button,
// the settings store, the close rules, layout rules and the shut-down.
#include "app/languageswitch.h"
#include "app/mymainwindow.h"
#include "app/mytoolbar.h"
#include "app/mytotalwindow.h"
#include "app/mywindowtitle.h"
#include "app/windowsettings.h"
#include "base/constants.h"
#include "base/platform/platformpaths.h"
#include "capture/pictureedit.h"
#include "device/connectdevice.h"
#include "device/deviceactions.h"
#include "device/managesocket.h"
#include "editor/commandpanels.h"
#include "editor/documentmanager.h"
#include "editor/documenttabmenu.h"
#include "editor/editorstyle.h"
#include "editor/functiondatabase.h"
#include "editor/instruction.h"
#include "editor/lastopenfiles.h"
#include "editor/managedocument.h"
#include "editor/mycommand.h"
#include "editor/mylineedit.h"
#include "editor/mytreeview.h"
#include "editor/searchreplacedialog.h"
#include "editor/textdocument.h"
#include "online/checkupdateversion.h"
#include "online/helppages.h"
#include "project/projectexplorer.h"
#include "tests/studiotestmain.h"
#include "widgets/logconsole.h"
#include "widgets/managedebuginfo.h"
#include "widgets/mydockwidget.h"
#include "widgets/mymessagebox.h"
#include "widgets/mytabwidget.h"
#include "widgets/projectwidget.h"
#include "widgets/windowgeometry.h"

#include <Qsci/qscilexer.h>
#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QLoggingCategory>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QSplitter>
#include <QStandardItemModel>
#include <QStyle>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>
#include <QWindow>
#include <QtTest>
#include <functional>
#include <memory>

namespace
{
// Slot names in the order they were reached, filled by collectSlots. It stands at file level
// because a Qt message handler is a plain function that carries no data of its own. init() empties
// it before a case and wiringTable() before each row, so a name left from earlier cannot be taken
// for a new one.
QStringList g_slots;
// The handler that was in place before initTestCase() installed collectSlots. Messages that are
// not slot names are passed on to it, so that the test framework's own reporting of warnings goes
// on working.
QtMessageHandler g_previous = nullptr;

// Sorts messages by category: the name must both begin with "lumora." and end with ".slots", so a
// message on "lumora.editor.slots" is collected while one on "lumora.editor" goes on to the former
// handler. A null category is tested first, since QByteArray would make an empty name of it.
void collectSlots(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // The slots of the window and of every part it wires (each part names its own on a
    // category "lumora.<part>.slots").
    if (context.category && QByteArray(context.category).startsWith("lumora.") &&
        QByteArray(context.category).endsWith(".slots")) {
        // Only the message text is kept, and wiringTable() compares it with the bare slot name.
        // The return keeps these messages out of the test output.
        g_slots << message;
        return;
    }
    if (g_previous)
        g_previous(type, context, message);
}

// Reads one field of a stored array through a QSettings of its own. Within one process QSettings
// objects for the same organisation and application see each other's changes at once, so a value a
// window has just written is found here without a sync. An absent array has the count 0 and gives
// an empty list.
QStringList settingsArray(const char *name, const char *field)
{
    QSettings settings("Lumora", "Rirezazodavi");
    QStringList values;
    const int n = settings.beginReadArray(name);
    for (int i = 0; i < n; ++i) {
        settings.setArrayIndex(i);
        values << settings.value(field).toString();
    }
    settings.endArray();
    return values;
}

// Creates the file or replaces what it held, and closes it when the QFile goes out of scope, so
// the content is on disk before the caller goes on. A QVERIFY that fails in here marks the case as
// failed but returns only from this helper; the caller runs on.
void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}
} // namespace

// Event filter that counts the mouse presses arriving at the object it is installed on.
// edgePressReachesParent() puts it on the outer window to see whether a press sent to the inner
// one was passed up.
class PressCounter : public QObject
{
public:
    int presses = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress)
            ++presses;
        // False lets the event go on to the watched object, so counting does not change how the
        // press is handled.
        return false;
    }
};

// Takes the place of a browser and keeps the addresses in the order they were opened. It needs
// Q_OBJECT and a real slot, because QDesktopServices::setUrlHandler calls the method by its name,
// "open", through the meta-object.
class UrlSpy : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls << url; }
};

// Each private slot is one case, and a slot ending in _data supplies the rows for the case of the
// same name. init() and cleanup() run around each row, not once per case, so a row starts with
// empty message lists and without the settings of the row before. The temporary folder m_root is
// not renewed between them.
class MainWindowTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void firstStartDefaults();
    void wholeWindowBuiltAndClosed();
    void wiringTable();
    void settingsRoundTrip();
    void deletedWorkDirectoryIsRecreated();
    void invalidValuesKeepDefaults();
    void damagedValuesDroppedAndTold_data();
    void damagedValuesDroppedAndTold();
    void arrayCountsBoundedByEntries();
    void lexerColourResource();
    void lastOpenFilesRule_data();
    void lastOpenFilesRule();
    void closeStoresThreeTabsSecondCurrent();
    void startupKeysInTheCurrentDocument();
    void closeWithoutTabsStoresEmptyList();
    void closeAsksOneQuestion();
    void saveKeepsLivePanes();
    void resizeRule_data();
    void resizeRule();
    void edgePressReachesParent_data();
    void edgePressReachesParent();
    void uriListDragsAccepted();
    void languageSwitch();
    void helpLinksWithoutBrowser();
    void languageSwitchCalledOffAtSaveQuestion();
    void deviceRestartSettlesDocuments();
    void logoutSettlesDocuments();
    void languageKeptOnEscapeOrCancel();
    void dragBelowMinimumDoesNotMove();
    void maximiseAndRestore();
    void windowTitle_data();
    void windowTitle();
    void restoreGivesBackPanes_data();
    void restoreGivesBackPanes();
    void maximisedKeptAcrossRestart();
    void paneWidthsKeptAcrossRestart_data();
    void paneWidthsKeptAcrossRestart();
    void tempDirectoryCleared();
    void closeEndsWithPictureEditorOpen();
    void pictureEditorOpensOnTheScreen();
    void copiedExampleHidesCard();
    void connectNoticeShownOnce();
    void startupKeepsUsersTempProject();

private:
    // The caller owns the window, and resetting or leaving the pointer destroys it. Cases that
    // look at a second start depend on this: the first window has to be gone, with its settings
    // written, before the next one is built.
    std::unique_ptr<MyTotalWindow> makeWindow();
    void removeSettings();

    // One folder for the whole run. Files stay in it from case to case, and some names are used
    // twice, such as "edited.lua" and "other.lua", so each case writes the content it needs before
    // opening a file.
    QTemporaryDir m_root;
    // Text of the message boxes, in the order they were asked for. The responder set in init()
    // fills this list, m_titles and m_messageButtons together, so the same index means the same
    // box in all three. Cases that set a responder of their own may fill only some of them.
    QStringList m_messages;
    QStringList m_titles;
    QList<int> m_messageButtons;
    // What the responder of init() answers. It is read when a box comes up, not when the responder
    // is set, so a case can change it between two steps.
    int m_answer = QMessageBox::No;
};

void MainWindowTest::initTestCase()
{
    QVERIFY(m_root.isValid());
    // wiringTable() learns what was reached from debug messages alone, so debug output has to be
    // on for the ".slots" categories. The star stands for the part's name in between.
    QLoggingCategory::setFilterRules("*.slots.debug=true");
    g_previous = qInstallMessageHandler(collectSlots);
}

// Gives each row the same start: no recorded boxes, the answer No, no restart asked for and no
// slot names.
void MainWindowTest::init()
{
    m_messages.clear();
    m_titles.clear();
    m_messageButtons.clear();
    m_answer = QMessageBox::No;
    // With a responder set, a message box is answered by this function and nobody has to click.
    // The lambda holds this, and cleanup() takes it away again after the case, whatever responder
    // is set by then.
    MyMessageBox::setResponder(
        [this](QWidget *, const QString &title, const QString &text, int buttons, int) {
            m_titles << title;
            m_messages << text;
            m_messageButtons << buttons;
            return m_answer;
        });
    // The restart flag is static and would outlive the window that set it, so a case that ended
    // early could otherwise hand a requested restart on to the next one.
    MyMainWindow::setRestartRequested(false);
    g_slots.clear();
}

// Runs after the test function has returned, also when a check in it failed. The windows held in
// local variables are destroyed by then, so what they stored while closing is removed here as well
// and does not reach the next case.
void MainWindowTest::cleanup()
{
    MyMessageBox::setResponder(nullptr);
    removeSettings();
}

// Empties the same store the window uses, named by organisation and application. sync() writes the
// emptied state out at once instead of leaving it to a later return to the event loop.
void MainWindowTest::removeSettings()
{
    QSettings settings("Lumora", "Rirezazodavi");
    settings.clear();
    settings.sync();
}

// Builds the complete window with a translator that has loaded nothing. Stored settings are read
// while the window is built, so a case that wants certain values has to write them before this
// call; later ones need loadSettings().
std::unique_ptr<MyTotalWindow> MainWindowTest::makeWindow()
{
    return std::make_unique<MyTotalWindow>(new QTranslator);
}

void MainWindowTest::firstStartDefaults()
{
    removeSettings();
    const QString defaultWork = QDir::homePath() + "/Documents/rvnworkspace";
    // The folder is taken away first. Otherwise the check that it exists would also pass with one
    // left by an earlier case, and would not show that the start creates it.
    QDir(defaultWork).removeRecursively();
    auto top = makeWindow();
    MyMainWindow *w = top->mainWindow();
    QCOMPARE(WindowSettings::defaultWorkPath(), defaultWork);
    QCOMPARE(w->explorer()->state().workPath, defaultWork);
    QVERIFY(QFileInfo(defaultWork).isDir());
    QCOMPARE(w->explorer()->state().lastOpenDir, defaultWork);
    QCOMPARE(w->deviceAddress, QString("0.0.0.0"));
    QCOMPARE(w->devicePort, 12121);
    QVERIFY(w->lastOpenFiles.isEmpty());
    // isHidden() is asked here because the window has not been shown: isVisible() would be false
    // for both panes, whichever of them was chosen to show.
    QVERIFY(w->explorer()->projectTreePane()->isHidden());
    QVERIFY(!w->_project_list_dock_widget->isHidden());
    QVERIFY(QFileInfo(tempDirectory()).isDir());
    const QString log = w->debugInfo()->editor()->text();
    const QStringList lines = log.split('\n', Qt::SkipEmptyParts);
    // Checked before lines.at(0) and lines.at(1) are read, since at() must not be called beyond
    // the end. Further start-up lines may follow these two.
    QVERIFY(lines.size() >= 2);
    QVERIFY(
        QRegularExpression("^\\[\\d\\d:\\d\\d:\\d\\d\\] start ide studio$").match(lines.at(0)).hasMatch());
    QVERIFY(QRegularExpression("^\\[\\d\\d:\\d\\d:\\d\\d\\] welcome to kiv assist$")
                .match(lines.at(1))
                .hasMatch());
    // The window stays at its own size and is centred on the available area.
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QCOMPARE(top->geometry(), WindowGeometry::fitAndCentre(top->size(), available));
}

void MainWindowTest::wholeWindowBuiltAndClosed()
{
    auto top = makeWindow();
    MyMainWindow *w = top->mainWindow();
    QVERIFY(w->socket());
    // QCOMPARE wants both sides to have the same type, hence the casts to QObject and QWidget
    // pointers in this case.
    QCOMPARE(w->socket()->parent(), static_cast<QObject *>(w));
    QVERIFY(w->deviceActions()->connectDialog());
    QVERIFY(w->helpPages()->updateDialog());
    QVERIFY(w->helpPages()->updateDialog()->isModal());
    QVERIFY(w->searchDialog());
    QVERIFY(w->functionDatabase());
    QVERIFY(w->lexer(DocumentKind::Lua));
    QVERIFY(w->lexer(DocumentKind::Json));
    // Lua's own words, as the language has them.
    const QStringList luaWords = QString::fromLatin1(w->lexer(DocumentKind::Lua)->keywords(1)).split(' ');
    // The key words are split at the blanks and compared whole. A plain text search would find
    // "end" inside a longer word and pass even if the word itself were not in the set.
    for (const char *word : {"function", "local", "end", "repeat", "until", "nil"})
        QVERIFY2(luaWords.contains(QLatin1String(word)), word);
    QVERIFY(w->_tip_widget && w->_tip_widget->isHidden());
    QCOMPARE(w->_tip_widget->objectName(), QString("_tip_widget"));
    // The order of the panes matters beyond looks: the stored splitter states and the pane rules
    // address them by index. In the main splitter 0 is the project tree, 1 the project list and 2
    // the centre with editor, command panel and console.
    QCOMPARE(w->_main_split->count(), 3);
    QCOMPARE(w->_main_split->widget(0), static_cast<QWidget *>(w->explorer()->projectTreePane()));
    QCOMPARE(w->_main_split->widget(1), static_cast<QWidget *>(w->_project_list_dock_widget));
    QCOMPARE(w->_main_split->widget(2), static_cast<QWidget *>(w->_vert_split));
    QCOMPARE(w->_vert_split->widget(0), static_cast<QWidget *>(w->_horiz_split));
    QCOMPARE(w->_vert_split->widget(1), static_cast<QWidget *>(w->_debug_dock_widget));
    QCOMPARE(w->_horiz_split->widget(0), static_cast<QWidget *>(w->_code_widget));
    QCOMPARE(w->_horiz_split->widget(1), static_cast<QWidget *>(w->_command_tab_widget));
    for (QSplitter *s : {w->_main_split, w->_vert_split, w->_horiz_split}) {
        // No pane can be dragged shut, so a width of 0 in these splitters belongs to a hidden
        // pane. With opaque resizing off, the panes change when the handle is let go and not
        // during the drag.
        QVERIFY(!s->childrenCollapsible());
        QVERIFY(!s->opaqueResize());
    }
    QVERIFY(w->_code_widget->tabsClosable());
    QCOMPARE(w->_debug_dock_widget->widget(), static_cast<QWidget *>(w->debugInfo()->editor()));
    top->show();
    QVERIFY(QTest::qWaitForWindowExposed(top.get()));
    w->catchScreen();
    QVERIFY(w->pictureEdit() && w->pictureEdit()->isVisible());
    // Having no parent, the picture editor is a window of its own and is not closed or deleted as
    // a child of the main window. The shut-down has to see to it, which
    // closeEndsWithPictureEditorOpen() checks.
    QVERIFY(!w->pictureEdit()->parent());
    top->close();
    // An accepted close runs the shut-down at once, while the object still exists. The reset after
    // it takes the window down when its shut-down is already done.
    QVERIFY(w->isShutDown());
    top.reset();
}

// Fires each action, button and signal in turn and compares the first slot name logged with the
// one its row expects. The names come from collectSlots through g_slots, so this checks the
// connections as they really are in a finished window, including those made inside its parts.
void MainWindowTest::wiringTable()
{
    auto top = makeWindow();
    MyMainWindow *w = top->mainWindow();
    MyWindowTitle *t = top->titleBar();
    MyToolBar *b = top->toolBar();
    CommandPanels *panels = w->commandPanels();
    UrlSpy spy;
    // Links opened by the rows land in the spy, and no browser is started. Both schemes are taken,
    // as a handler serves one scheme only.
    QDesktopServices::setUrlHandler("http", &spy, "open");
    QDesktopServices::setUrlHandler("https", &spy, "open");
    m_answer = QMessageBox::No;

    // One line of the table: a label for the failure text, the code that sets the control off, and
    // the name of the slot that must be reached first.
    struct Row {
        const char *what;
        std::function<void()> fire;
        const char *slot;
    };
    const QList<Row> rows = {
        {"_action_new_file", [&] { t->_action_new_file->trigger(); }, "newFile"},
        {"_action_new_project", [&] { t->_action_new_project->trigger(); }, "createProject"},
        {"_action_save_project", [&] { t->_action_save_project->trigger(); }, "saveProject"},
        {"_action_load_project", [&] { t->_action_load_project->trigger(); }, "loadProject"},
        {"_action_close_current_page", [&] { t->_action_close_current_page->trigger(); }, "closeCurrentPage"},
        {"_action_set_work_path", [&] { t->_action_set_work_path->trigger(); }, "setWorkPath"},
        {"_action_save_file", [&] { t->_action_save_file->trigger(); }, "saveFile"},
        {"_action_cut", [&] { t->_action_cut->trigger(); }, "cut"},
        {"_action_copy", [&] { t->_action_copy->trigger(); }, "copy"},
        {"_action_paste", [&] { t->_action_paste->trigger(); }, "paste"},
        {"_action_select_all", [&] { t->_action_select_all->trigger(); }, "selectAll"},
        {"_action_undo",
         [&] {
             // QAction::trigger() does nothing while the action is disabled, and then no slot
             // would be logged. The rows for undo, redo, stop and disconnect therefore enable
             // their action first, whatever state the window has it in.
             t->_action_undo->setEnabled(true);
             t->_action_undo->trigger();
         },
         "undo"},
        {"_action_redo",
         [&] {
             t->_action_redo->setEnabled(true);
             t->_action_redo->trigger();
         },
         "redo"},
        {"_action_comment", [&] { t->_action_comment->trigger(); }, "comment"},
        {"_action_fold", [&] { t->_action_fold->trigger(); }, "fold"},
        {"_action_search", [&] { t->_action_search->trigger(); }, "search"},
        {"_action_replace", [&] { t->_action_replace->trigger(); }, "replace"},
        {"_action_run", [&] { t->_action_run->trigger(); }, "run"},
        {"_button_run", [&] { b->_button_run->click(); }, "run"},
        {"_button_check", [&] { b->_button_check->click(); }, "checkCode"},
        {"_button_sort_code", [&] { b->_button_sort_code->click(); }, "sortCode"},
        {"_button_preview_ui", [&] { b->_button_preview_ui->click(); }, "previewUi"},
        {"_action_preview_ui", [&] { t->_action_preview_ui->trigger(); }, "previewUi"},
        {"_action_stop",
         [&] {
             t->_action_stop->setEnabled(true);
             t->_action_stop->trigger();
         },
         "stop"},
        {"_action_connect_device", [&] { t->_action_connect_device->trigger(); }, "connectOrDisconnect"},
        {"_action_disconnect_device",
         [&] {
             // Connecting and disconnecting share one slot, so this row expects the same name as
             // the one for _action_connect_device.
             t->_action_disconnect_device->setEnabled(true);
             t->_action_disconnect_device->trigger();
         },
         "connectOrDisconnect"},
        {"_action_check_code", [&] { t->_action_check_code->trigger(); }, "checkCode"},
        {"_action_sort_code", [&] { t->_action_sort_code->trigger(); }, "sortCode"},
        {"_action_export_script", [&] { t->_action_export_script->trigger(); }, "exportScript"},
        {"_action_develop_plat", [&] { t->_action_develop_plat->trigger(); }, "developPlat"},
        {"_action_assist", [&] { t->_action_assist->trigger(); }, "assist"},
        {"_action_about", [&] { t->_action_about->trigger(); }, "about"},
        {"_action_download", [&] { t->_action_download->trigger(); }, "downApp"},
        {"_action_feed_back", [&] { t->_action_feed_back->trigger(); }, "feedBack"},
        {"_action_update", [&] { t->_action_update->trigger(); }, "checkToUpdate"},
        {"_action_language", [&] { t->_action_language->trigger(); }, "changeLanguage"},
        {"_action_style", [&] { t->_action_style->trigger(); }, "setStyle"},
        {"_button_add_device", [&] { b->_button_add_device->click(); }, "connectOrDisconnect"},
        {"socket connected", [&] { emit w->socket()->connected(false); }, "isConnected"},
        {"_code_widget currentChanged", [&] { emit w->_code_widget->currentChanged(0); }, "changeDocument"},
        {"_code_widget tabCloseRequested", [&] { emit w->_code_widget->tabCloseRequested(0); },
         "closeDocument"},
        {"tab bar menu", [&] { emit w->_code_widget->tabBar()->customContextMenuRequested(QPoint()); },
         "showDocumentTitleMenu"},
        {"_button_catch_screen", [&] { b->_button_catch_screen->click(); }, "catchScreen"},
        {"_action_catch_screen", [&] { t->_action_catch_screen->trigger(); }, "catchScreen"},
        {"_project_list_view double click",
         [&] { emit w->explorer()->projectListView()->doubleClicked(QModelIndex()); }, "selectMyProject"},
        {"_project_list_view menu",
         [&] { emit w->explorer()->projectListView()->customContextMenuRequested(QPoint()); },
         "showProjectMenu"},
        {"_project_view double click",
         [&] { emit w->explorer()->projectView()->doubleClicked(QModelIndex()); }, "selectFile"},
        {"_project_view menu",
         [&] { emit w->explorer()->projectView()->customContextMenuRequested(QPoint()); }, "showFileMenu"},
        {"_button_goback", [&] { w->explorer()->goBackButton()->click(); }, "goBackProjectList"},
        {"_command_view search", [&] { panels->commandSearch()->setText("a"); }, "filterCommand"},
        {"_command_recent_view search", [&] { panels->_command_recent_search->setText("a"); },
         "filterRecentCommand"},
        {"_ui_command_view search", [&] { panels->uiCommandSearch()->setText("a"); }, "filterUiCommand"},
        {"_command_view click", [&] { emit panels->commandView()->clicked(QModelIndex()); },
         "gotoScriptCommand"},
        {"_command_view enter", [&] { emit panels->commandView()->enterPress(); }, "enterScriptCommand"},
        {"_command_recent_view double click",
         [&] { emit panels->_command_recent_view->doubleClicked(QModelIndex()); }, "insertRecentCommand"},
        {"_command_recent_view click", [&] { emit panels->_command_recent_view->clicked(QModelIndex()); },
         "expandItem"},
        {"_command_recent_view enter", [&] { emit panels->_command_recent_view->enterPress(); },
         "enterRecentCommand"},
        {"_ui_command_view double click", [&] { emit panels->uiCommandView()->doubleClicked(QModelIndex()); },
         "insertUiCommand"},
        {"_ui_command_view enter", [&] { emit panels->uiCommandView()->enterPress(); }, "enterUiCommand"},
        {"_command_tab_widget reload", [&] { emit w->_command_tab_widget->reLoadFileFunctions(); },
         "reLoadCurrentFileKeys"},
        {"_tip_widget copy", [&] { emit w->_tip_widget->copyCommand("a", "b"); }, "copyCommand"},
        {"log console menu", [&] { emit w->_debug_editor->customContextMenuRequested(QPoint()); },
         "showDebugMenu"},
        {"_project_list_menu",
         [&] {
             // The menu's signal is sent with its first entry, without opening the menu. The menu
             // must already have entries, because first() may not be called on an empty list.
             emit w->explorer()->projectListMenu()->triggered(
                 w->explorer()->projectListMenu()->actions().first());
         },
         "manageProjectListView"},
        {"_file_menu",
         [&] { emit w->explorer()->fileMenu()->triggered(w->explorer()->fileMenu()->actions().first()); },
         "manageProjectView"},
        {"_document_menu",
         [&] {
             emit w->documentManager()->tabMenu()->menu()->triggered(
                 w->documentManager()->tabMenu()->menu()->actions().first());
         },
         "manageDocumentMenuView"},
        {"_debug_menu", [&] { emit w->logConsole()->menu()->triggered(nullptr); }, "manageDebugMenu"},
        {"socket stopRunning", [&] { emit w->socket()->stopRunning(1); }, "acceptSignal"},
        {"socket changeDeviceName", [&] { emit w->socket()->changeDeviceName("phone", "1.0"); },
         "setDeviceName"},
        {"socket sockError", [&] { emit w->socket()->sockError(); }, "readDataError"},
    };
    // Slot bodies may open dialogs, menus or further slots; they are closed as
    // they come up, and the first slot reached is the one the row names.
    QTimer closer;
    // A dialog or menu opened by a slot runs an event loop of its own, and row.fire() does not
    // return until that ends. The timer keeps firing inside such a loop and closes what is on top;
    // if another dialog lies beneath, the next tick 10 ms later takes that one.
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
    });
    closer.start();
    // Panels 1 and 3 are built on first use (which reloads panel 1): built before
    // the rows, so that building is not taken for a row's slot.
    QVERIFY(panels->commandView() && panels->uiCommandView());
    for (const Row &row : rows) {
        // Emptied per row, so that names logged late by the row before are not read as this row's
        // result.
        g_slots.clear();
        row.fire();
        // Slots reached through queued connections or posted events run here, before the result is
        // judged.
        QApplication::processEvents();
        // Just the first name counts, because a slot may go on to call others: a list such as
        // "run, saveFile" would still satisfy a row expecting "run". The empty list is tested
        // first, since first() needs an element, and the failure text lists all names reached.
        QVERIFY2(
            !g_slots.isEmpty() && g_slots.first() == row.slot,
            qPrintable(QString("%1 reached [%2], expected %3").arg(row.what, g_slots.join(", "), row.slot)));
    }
    closer.stop();
    // The exit action belongs to the title bar: it reaches the window's close question, not a main-window
    // slot.
    QSignalSpy closeSpy(t, &MyWindowTitle::closeWindow);
    // Cleared after the closer has stopped, so that the emptiness checked below speaks of the exit
    // action alone.
    g_slots.clear();
    t->_action_exit->trigger();
    QCOMPARE(closeSpy.count(), 1);
    QVERIFY(g_slots.isEmpty());

    // Three rows open an address, and they fire in the order _action_develop_plat, _action_assist,
    // _action_download. So index 0 is the developer page and index 2 the download page.
    QCOMPARE(spy.urls.size(), 3);
    QVERIFY(spy.urls.at(0).path() == "/open/dist/login.html" || spy.urls.at(0).path() == "/");
    QVERIFY(spy.urls.at(2).path().endsWith("toolList.html"));
    // The about box: the version, then where to find help, each on a line of its own.
    const int about = m_messages.indexOf("current version: 1.0.8\nhelp and support: " + supportContactLine);
    QVERIFY(about >= 0);
    // Its own title, not the one of every notice.
    QCOMPARE(m_titles.value(about), QString("about"));
    // The spy lives on this function's stack and must not be called after it. Besides,
    // helpLinksWithoutBrowser() depends on links for which no handler is set.
    QDesktopServices::unsetUrlHandler("http");
    QDesktopServices::unsetUrlHandler("https");
}

// Gives the window values unlike its defaults, saves, looks at the stored keys directly, puts
// other values in the window and loads. Looking at the keys in between catches a save and a load
// that agree with each other but use the wrong key.
void MainWindowTest::settingsRoundTrip()
{
    const QString work = m_root.path() + "/work";
    QVERIFY(QDir().mkpath(work));
    auto top = makeWindow();
    MyMainWindow *w = top->mainWindow();
    // A value the studio does not use stays in the file as it was.
    QSettings("Lumora", "Rirezazodavi").setValue("DEFAULT/FontName", "DejaVu Sans Mono");
    w->explorer()->state().workPath = work;
    w->explorer()->state().lastFileName = "main";
    w->explorer()->state().lastProjectName = "demo";
    w->explorer()->state().lastFileSuffix = "lua";
    w->explorer()->state().lastOpenDir = m_root.path();
    w->deviceAddress = "192.168.1.7";
    w->devicePort = 23456;
    // The double entry is intended: the stored list ends with the current document, which also
    // stands among the tabs. Saving and loading must therefore neither drop duplicates nor change
    // the order.
    w->lastOpenFiles = QStringList{"/a/b.lua", "/c/d.json", "/a/b.lua"};
    w->lexer(DocumentKind::Lua)->setColor(QColor("#010203"), 5);
    w->lexer(DocumentKind::Json)->setColor(QColor("#040506"), 11);
    w->saveSettings();

    {
        QSettings settings("Lumora", "Rirezazodavi");
        // Still there after saveSettings(), so a save may write its own keys but must not clear
        // the store first.
        QCOMPARE(settings.value("DEFAULT/FontName").toString(), QString("DejaVu Sans Mono"));
        QCOMPARE(settings.value("DEFAULT/LanguageVersion").toInt(), int(w->currentLanguage()));
        for (const char *key : {"TOTAL/GeometryTotal", "TOTAL/GeometryContent", "TOTAL/GeometryVertical",
                                "TOTAL/GeometryHorizon"})
            QVERIFY2(!settings.value(key).toByteArray().isEmpty(), key);
        QCOMPARE(settings.value("TOTAL/CONNECTIPADDRESS").toString(), QString("192.168.1.7"));
        QCOMPARE(settings.value("TOTAL/CONNECTIPPORT").toInt(), 23456);
        QCOMPARE(settings.value("FILEPATH/WorkPath").toString(), work);
    }
    QCOMPARE(settingsArray("LASTOPENFILES", "FILENAME"), (QStringList{"/a/b.lua", "/c/d.json", "/a/b.lua"}));

    // Read back into a window that holds other values.
    w->explorer()->state().workPath.clear();
    w->explorer()->state().lastFileName.clear();
    w->explorer()->state().lastProjectName.clear();
    w->explorer()->state().lastFileSuffix.clear();
    w->explorer()->state().lastOpenDir.clear();
    w->deviceAddress.clear();
    w->devicePort = 0;
    w->lastOpenFiles.clear();
    // Red is neither the stored colour nor the one just set, so the comparison after
    // loadSettings() can only hold if the colours really were read back.
    w->lexer(DocumentKind::Lua)->setColor(Qt::red, 5);
    w->lexer(DocumentKind::Json)->setColor(Qt::red, 11);
    w->loadSettings();
    QCOMPARE(w->explorer()->state().workPath, work);
    QCOMPARE(w->explorer()->state().lastFileName, QString("main"));
    QCOMPARE(w->explorer()->state().lastProjectName, QString("demo"));
    QCOMPARE(w->explorer()->state().lastFileSuffix, QString("lua"));
    QCOMPARE(w->explorer()->state().lastOpenDir, m_root.path());
    QCOMPARE(w->deviceAddress, QString("192.168.1.7"));
    QCOMPARE(w->devicePort, 23456);
    QCOMPARE(w->lastOpenFiles, (QStringList{"/a/b.lua", "/c/d.json", "/a/b.lua"}));
    QCOMPARE(w->lexer(DocumentKind::Lua)->color(5), QColor("#010203"));
    QCOMPARE(w->lexer(DocumentKind::Json)->color(11), QColor("#040506"));

    // Blanks in the address collapse on reading.
    QSettings("Lumora", "Rirezazodavi").setValue("TOTAL/CONNECTIPADDRESS", "  my    phone ");
    // Blanks at both ends go and a run of them inside becomes one: "  my    phone " is read as "my
    // phone".
    w->loadSettings();
    QCOMPARE(w->deviceAddress, QString("my phone"));
}

// The stored work folder does not exist. The start falls back to the default folder and creates
// that one; the stored path itself is not created again, as the last check shows.
void MainWindowTest::deletedWorkDirectoryIsRecreated()
{
    const QString gone = m_root.path() + "/deleted-work";
    QSettings("Lumora", "Rirezazodavi").setValue("FILEPATH/WorkPath", gone);
    // Removed so that its presence after the start proves it was made then. The folder named by
    // the stored path needs no removal, since nothing creates it.
    QDir(WindowSettings::defaultWorkPath()).removeRecursively();
    auto top = makeWindow();
    QCOMPARE(top->mainWindow()->explorer()->state().workPath, WindowSettings::defaultWorkPath());
    QVERIFY(QFileInfo(WindowSettings::defaultWorkPath()).isDir());
    QVERIFY(!QFileInfo::exists(gone));
}

// Stores values of the wrong kind under several keys and expects the start to succeed with the
// defaults for what cannot be used.
void MainWindowTest::invalidValuesKeepDefaults()
{
    {
        QSettings settings("Lumora", "Rirezazodavi");
        settings.setValue("DEFAULT/Color", "not a colour");
        settings.setValue("DEFAULT/FontSize", -3);
        settings.setValue("TOTAL/GeometryContent", QByteArray("garbage"));
        settings.setValue("TOTAL/CONNECTIPPORT", "x");
    }
    auto top = makeWindow();
    MyMainWindow *w = top->mainWindow();
    QCOMPARE(w->devicePort, 12121);
    // The main splitter must still give the project list, pane 1, some width although its stored
    // state was no splitter state.
    QVERIFY(w->_main_split->sizes().at(1) > 0);
    // A closing window writes its own settings. It has to be gone before the loop stores the next
    // port, or its valid port would replace the bad one. In the loop, each window ends with its
    // round for the same reason.
    top.reset();

    // A stored port outside 1-65535 is not used either.
    for (const QVariant &port : {QVariant(0), QVariant(70000), QVariant(-1)}) {
        // The three values miss the range 1 to 65535 in different ways: 0 lies just below it,
        // 70000 above it, and -1 is negative. Each must give the default port 12121.
        QSettings("Lumora", "Rirezazodavi").setValue("TOTAL/CONNECTIPPORT", port);
        auto again = makeWindow();
        QCOMPARE(again->mainWindow()->devicePort, 12121);
    }
}

namespace
{
// A splitter state as the toolkit writes it, with each field given.
QByteArray splitterBytes(qint32 marker, qint32 version, quint32 count, const QList<qint32> &sizes,
                         qint32 handleWidth, qint32 orientation, bool withTail = true)
{
    // Written in the order of QSplitter::saveState(): marker, version, number of sizes, the sizes,
    // children collapsible, handle width, opaque resize, orientation, and whether opaque resize
    // was set. QDataStream fixes the byte order, so the bytes are the same on each machine.
    QByteArray state;
    QDataStream out(&state, QIODevice::WriteOnly);
    // The count is passed separately from the list, so a row can announce a number the sizes do
    // not bear out, such as 1000 with three sizes following. Streaming a QList would always write
    // the matching count.
    out << marker << version << count;
    for (qint32 size : sizes)
        out << size;
    // Without the tail the state ends after the last size, as a file cut short would leave it.
    if (withTail)
        out << false << handleWidth << false << orientation << true;
    return state;
}
} // namespace

// Apart from the first splitter row, each splitter state is well formed except for one field, so a
// row shows that this very field is checked. The literal byte arrays are given with their length,
// because they may contain zero bytes, at which a plain C string would end.
void MainWindowTest::damagedValuesDroppedAndTold_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");
    const QList<qint32> three{100, 200, 700};
    // The file that stopped every start: 12 bytes announcing 2^28 sizes.
    QTest::newRow("2^28 sizes announced")
        << "TOTAL/GeometryContent" << QVariant(QByteArray("\0\0\0\xff\0\0\0\0\x10\0\0\0", 12));
    // Three sizes take 12 bytes, but 1000 are announced: a reader has to compare the count with
    // the bytes left before it trusts it.
    QTest::newRow("more sizes than bytes")
        << "TOTAL/GeometryContent" << QVariant(splitterBytes(0xff, 1, 1000, three, 7, Qt::Horizontal));
    // A sound state in itself, 300 and 700, but the main splitter has three panes. The count has
    // to fit the splitter, not only the bytes.
    QTest::newRow("two sizes for three panes")
        << "TOTAL/GeometryContent" << QVariant(splitterBytes(0xff, 1, 2, {300, 700}, 7, Qt::Horizontal));
    QTest::newRow("negative size") << "TOTAL/GeometryVertical"
                                   << QVariant(splitterBytes(0xff, 1, 2, {-5, 700}, 7, Qt::Vertical));
    // 1 << 30 is over a thousand million pixels for the handle. The state can be read without
    // error, so only a check of the range finds it.
    QTest::newRow("huge handle") << "TOTAL/GeometryHorizon"
                                 << QVariant(splitterBytes(0xff, 1, 2, {300, 700}, 1 << 30, Qt::Horizontal));
    // Restoring a splitter state also sets the orientation. Taken over, this one would stack the
    // three main panes on top of each other.
    QTest::newRow("other orientation")
        << "TOTAL/GeometryContent" << QVariant(splitterBytes(0xff, 1, 3, three, 7, Qt::Vertical));
    QTest::newRow("cut after the sizes")
        << "TOTAL/GeometryContent" << QVariant(splitterBytes(0xff, 1, 3, three, 7, Qt::Horizontal, false));
    QTest::newRow("window geometry") << "TOTAL/GeometryTotal" << QVariant(QByteArray("\x01\xd9\xd0\xcb", 4));
    QTest::newRow("port") << "TOTAL/CONNECTIPPORT" << QVariant(70000);
}

// A value of the settings file that does not fit is not used, the studio starts
// all the same, and the console names the value.
void MainWindowTest::damagedValuesDroppedAndTold()
{
    // One stored value is damaged per row and the rest are left out, so each remaining setting has
    // to come up with its default.
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    QSettings("Lumora", "Rirezazodavi").setValue(key, value);
    auto top = makeWindow();
    MyMainWindow *w = top->mainWindow();
    const QString log = w->debugInfo()->editor()->text();
    // Both the key and the word "damaged" must be in the console, so the user learns which value
    // was dropped. The whole log is the failure text.
    QVERIFY2(log.contains(key) && log.contains("damaged"), qPrintable(log));
    QCOMPARE(w->devicePort, 12121);
    for (QSplitter *splitter : {w->_main_split, w->_vert_split, w->_horiz_split}) {
        // Wide bounds, not exact sizes: they tell a usable layout from a damaged value that
        // slipped through, such as the size -5 or the handle of 1 << 30 pixels, and leave room for
        // whatever default the style gives.
        QVERIFY(splitter->handleWidth() < 100);
        for (int size : splitter->sizes())
            QVERIFY(size >= 0 && size < 100000);
    }
    QCOMPARE(w->_vert_split->orientation(), Qt::Vertical);
    QCOMPARE(w->_main_split->orientation(), Qt::Horizontal);
    top->show();
    QVERIFY(QTest::qWaitForWindowExposed(top.get()));
    // Checked after showing, when the splitters have been laid out for real and the upper pane
    // must have got some height.
    QVERIFY(w->_vert_split->sizes().at(0) > 0);
}

// A stored count is believed only as far as entries are there: a damaged one
// neither makes up empty entries nor runs for ever; a smaller one still decides.
void MainWindowTest::arrayCountsBoundedByEntries()
{
    {
        // The arrays are written as plain keys, since beginWriteArray() would store a matching
        // count. In the store the entries are numbered from 1, while setArrayIndex() counts from
        // 0, so "LASTOPENFILES/1/FILENAME" is index 0.
        QSettings settings("Lumora", "Rirezazodavi");
        settings.setValue("LASTOPENFILES/size", 5);
        settings.setValue("LASTOPENFILES/1/FILENAME", "/nowhere/a.lua");
        settings.setValue("LASTOPENFILES/2/FILENAME", "/nowhere/b.lua");
        settings.setValue("LASTOPENFILES/3/FILENAME", "/nowhere/a.lua");
        // The greatest value of a 32-bit int, with a single entry behind it. A loop that trusted
        // the count would look up over two thousand million missing entries; the one that exists
        // must still be used, as the colour check below shows.
        settings.setValue("LEXERLUA/size", 2147483647);
        settings.setValue("LEXERLUA/1/DESCRIPTION", "Comment");
        settings.setValue("LEXERLUA/1/ID", 1);
        settings.setValue("LEXERLUA/1/FONTNAME", "DejaVu Sans Mono");
        settings.setValue("LEXERLUA/1/FONTSIZE", 13);
        settings.setValue("LEXERLUA/1/COLOR", "#010203");
    }
    auto top = makeWindow();
    MyMainWindow *w = top->mainWindow();
    // Five were announced and three are there: three come back, with no empty strings for entries
    // 4 and 5, and the repeated path is kept.
    QCOMPARE(w->lastOpenFiles, (QStringList{"/nowhere/a.lua", "/nowhere/b.lua", "/nowhere/a.lua"}));
    QCOMPARE(w->lexer(DocumentKind::Lua)->color(1), QColor("#010203"));

    // The other direction: three entries exist but the count says 2, so the third is left out.
    QSettings("Lumora", "Rirezazodavi").setValue("LASTOPENFILES/size", 2);
    w->loadSettings();
    QCOMPARE(w->lastOpenFiles, (QStringList{"/nowhere/a.lua", "/nowhere/b.lua"}));
}

// Checks the built-in colour table on its own, then that a window without stored colours uses it.
void MainWindowTest::lexerColourResource()
{
    QSettings defaults(":/lexerColor.txt", QSettings::IniFormat);
    QCOMPARE(defaults.status(), QSettings::NoError);
    const EditorStyleMap lua = readEditorStyleArray(defaults, "LEXERLUA");
    const EditorStyleMap json = readEditorStyleArray(defaults, "LEXERJSON");
    QCOMPARE(lua.size(), 20);
    QCOMPARE(json.size(), 28);
    QList<int> luaIds;
    for (const EditorStyle &s : lua) {
        luaIds << s.style;
        QCOMPARE(s.font.family(), QString("Consolas"));
        QCOMPARE(s.font.pointSize(), 13);
    }
    // The map is ordered by description, not by style number, so the numbers are sorted before
    // they are compared with the expected run.
    std::sort(luaIds.begin(), luaIds.end());
    QList<int> expectedLua;
    // 0 to 20 are 21 numbers; without 3 there remain the 20 entries counted above. A missing or
    // doubled number shows here even where the count is right.
    for (int i = 0; i <= 20; ++i)
        if (i != 3)
            expectedLua << i;
    QCOMPARE(luaIds, expectedLua);
    QList<int> jsonIds;
    for (const EditorStyle &s : json)
        jsonIds << s.style;
    std::sort(jsonIds.begin(), jsonIds.end());
    QList<int> expectedJson;
    for (int i = 0; i <= 27; ++i)
        expectedJson << i;
    QCOMPARE(jsonIds, expectedJson);
    // The descriptions looked up here hold commas, slashes and a hash sign, which an INI file
    // treats specially: an unquoted comma, for one, splits a value into a list. Finding them by
    // their full text shows that they are read whole.
    QCOMPARE(lua.value("Coroutines, i/o and system facilities").style, 15);
    QCOMPARE(lua.value("String, table and maths functions").color, QColor("#aaffff"));
    QCOMPARE(lua.value("Keyword").color, QColor("#93c763"));
    QCOMPARE(lua.firstKey(), QString("Basic functions"));
    QCOMPARE(json.value("C# verbatim string").style, 13);
    QCOMPARE(json.value("Task marker").color, QColor("#be07ff"));
    QCOMPARE(json.value("Vala triple-quoted verbatim string").style, 21);

    // A new window applies them to its lexers.
    removeSettings();
    auto top = makeWindow();
    // Style 5 must have the colour of "Keyword" and style 26 that of "Task marker", the two values
    // read from the table above.
    QCOMPARE(top->mainWindow()->lexer(DocumentKind::Lua)->color(5), QColor("#93c763"));
    QCOMPARE(top->mainWindow()->lexer(DocumentKind::Json)->color(26), QColor("#be07ff"));
}

// The stored form is the tabs from last to first, followed by the current one once more. Tabs 1,
// 2, 3 with index 1 current give 3, 2, 1 and then 2. Without a current tab (-1) the first is
// added, so 1, 2 gives 2, 1, 1. No tabs give an empty list.
void MainWindowTest::lastOpenFilesRule_data()
{
    QTest::addColumn<QStringList>("tabs");
    QTest::addColumn<int>("current");
    QTest::addColumn<QStringList>("stored");
    QTest::newRow("three, second current")
        << QStringList{"1", "2", "3"} << 1 << QStringList{"3", "2", "1", "2"};
    QTest::newRow("three, first current")
        << QStringList{"1", "2", "3"} << 0 << QStringList{"3", "2", "1", "1"};
    QTest::newRow("three, last current")
        << QStringList{"1", "2", "3"} << 2 << QStringList{"3", "2", "1", "3"};
    QTest::newRow("no current") << QStringList{"1", "2"} << -1 << QStringList{"2", "1", "1"};
    QTest::newRow("none") << QStringList{} << -1 << QStringList{};
}

void MainWindowTest::lastOpenFilesRule()
{
    QFETCH(QStringList, tabs);
    QFETCH(int, current);
    QFETCH(QStringList, stored);
    // The expected list serves as input for the way back, so both directions are held to one
    // format: from 3, 2, 1, 2 the last entry is dropped and the rest turned round, giving 1, 2, 3.
    QCOMPARE(LastOpenFiles::stored(tabs, current), stored);
    // Read back in tab order.
    QCOMPARE(LastOpenFiles::tabOrder(stored), tabs);
}

void MainWindowTest::closeStoresThreeTabsSecondCurrent()
{
    QStringList files;
    for (const char *name : {"one.lua", "two.json", "three.txt"}) {
        files << m_root.path() + "/" + name;
        writeFile(files.last(), "x = 1\n");
    }
    auto top = makeWindow();
    MyMainWindow *w = top->mainWindow();
    for (const QString &f : files)
        w->documentManager()->openDocument(f, false);
    QCOMPARE(w->_code_widget->count(), 3);
    // The middle tab is made current, since the first or the last could also come out right by
    // accident, for instance because the tab opened last is the current one.
    w->_code_widget->setCurrentIndex(1);
    // Closing the documents empties the tab list, so the paths and the current tab have to be
    // taken down before that. The checks below see both sides: no tab is left, yet four entries
    // are stored.
    w->shutdown();
    QCOMPARE(w->_code_widget->count(), 0);
    QVERIFY(w->documentManager()->documentPaths().isEmpty());
    QCOMPARE(settingsArray("LASTOPENFILES", "FILENAME"),
             (QStringList{files[2], files[1], files[0], files[1]}));

    // The next start reopens them in the former order with the second current.
    top.reset();
    auto again = makeWindow();
    MyMainWindow *w2 = again->mainWindow();
    QCOMPARE(w2->_code_widget->count(), 3);
    QCOMPARE(w2->documentManager()->documentPaths().at(0), files[0]);
    QCOMPARE(w2->documentManager()->documentPaths().at(2), files[2]);
    QCOMPARE(w2->_code_widget->currentIndex(), 1);
}

// At start-up the keys are in the document that was current, not on the
// title bar's first button: what is typed goes into it.
void MainWindowTest::startupKeysInTheCurrentDocument()
{
    QStringList files;
    for (const char *name : {"one.lua", "two.lua", "three.json"}) {
        files << m_root.path() + "/" + name;
        writeFile(files.last(), "x = 1\n");
    }
    {
        QSettings settings("Lumora", "Rirezazodavi");
        settings.beginWriteArray("LASTOPENFILES");
        // The tabs from the last, then the current one, the second.
        const QStringList stored{files[2], files[1], files[0], files[1]};
        for (int i = 0; i < stored.size(); ++i) {
            settings.setArrayIndex(i);
            settings.setValue("FILENAME", stored.at(i));
        }
        settings.endArray();
        settings.sync();
    }
    auto top = makeWindow();
    MyMainWindow *w = top->mainWindow();
    QCOMPARE(w->_code_widget->currentIndex(), 1);
    top->show();
    // Asks for activation explicitly, because keyboard focus is given only inside an active window
    // and offscreen no user clicks on it.
    QApplication::setActiveWindow(top.get());
    QVERIFY(QTest::qWaitForWindowActive(top.get()));
    QWidget *editor = w->_code_widget->currentWidget();
    // The focus may arrive with events still on their way, so the comparison is repeated for a
    // while before it fails.
    QTRY_COMPARE(QApplication::focusWidget(), editor);
    // The key goes to whatever has the focus, not to the editor by name. The "y" at the start of
    // the text thus proves that typing reaches the document.
    QTest::keyClicks(QApplication::focusWidget(), "y");
    QVERIFY(static_cast<TextDocument *>(editor)->text().startsWith("y"));
    // Marked unmodified so that the close asks no save question and the test file keeps its
    // content.
    w->documentManager()->documentOf(files[1])->setModified(false);
    top->close();
}

void MainWindowTest::closeWithoutTabsStoresEmptyList()
{
    QSettings settings("Lumora", "Rirezazodavi");
    settings.beginWriteArray("LASTOPENFILES");
    settings.setArrayIndex(0);
    // The file does not exist, so the start opens no tab for it. The shut-down must then replace
    // the old list with an empty one and not leave this path in place.
    settings.setValue("FILENAME", "/no/such/file.lua");
    settings.endArray();
    settings.sync();
    auto top = makeWindow();
    top->mainWindow()->shutdown();
    QVERIFY(settingsArray("LASTOPENFILES", "FILENAME").isEmpty());
    QSettings after("Lumora", "Rirezazodavi");
    // With no documents the array's count is not stored as 0 but is missing altogether, which
    // beginReadArray() also reads as an empty array.
    QVERIFY(!after.contains("LASTOPENFILES/size"));
}

// Takes one edited file through Cancel and Yes, then two edited files through No. After each step
// both the number of questions and the file on disk are checked, so that a second question or an
// unwanted write would show.
void MainWindowTest::closeAsksOneQuestion()
{
    const QString path = m_root.path() + "/edited.lua";
    writeFile(path, "a = 1\n");
    auto top = makeWindow();
    MyMainWindow *w = top->mainWindow();
    w->documentManager()->openDocument(path, false);
    // Changes the text in the editor alone; the file still holds "a = 1" until the answer Yes
    // writes it.
    w->documentManager()->documentOf(path)->editor()->setText("a = 2\n");
    QVERIFY(w->documentManager()->hasModifiedDocument());
    top->show();
    QVERIFY(QTest::qWaitForWindowExposed(top.get()));

    // One question, Ctrl+W's: save, don't save or cancel. Cancel keeps everything open.
    const QString question = "do you want to save the edits to " + path + " (No: they are dropped)?";
    const int threeButtons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    m_answer = QMessageBox::Cancel;
    top->closeWindow();
    QVERIFY(top->isVisible());
    QVERIFY(!w->isShutDown());
    QCOMPARE(m_messages, QStringList{question});
    // The buttons are compared as a whole set, so a box that lost its Cancel, or gained another
    // button, fails.
    QCOMPARE(m_messageButtons, QList<int>{threeButtons});

    // Save: written, closed, and nothing more is asked.
    m_messages.clear();
    m_messageButtons.clear();
    m_answer = QMessageBox::Yes;
    top->closeWindow();
    QVERIFY(w->isShutDown());
    QCOMPARE(m_messages, QStringList{question});
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), QByteArray("a = 2\n"));
    // With one tab the path appears twice: once as the tab and once more as the current document.
    QCOMPARE(settingsArray("LASTOPENFILES", "FILENAME"), (QStringList{path, path}));

    // Neither a second call nor the destructors run it again.
    QSettings("Lumora", "Rirezazodavi").setValue("FILEPATH/LastFileName", "marker");
    w->shutdown();
    top.reset();
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(QSettings("Lumora", "Rirezazodavi").value("FILEPATH/LastFileName").toString(),
             QString("marker"));

    // Two modified files, closed by the window system: one question names both;
    // don't save leaves the files as they were and asks nothing more.
    const QString other = m_root.path() + "/other.lua";
    writeFile(other, "b = 1\n");
    auto second = makeWindow();
    MyMainWindow *w2 = second->mainWindow();
    w2->documentManager()->openDocument(path, false);
    w2->documentManager()->openDocument(other, false);
    // Both documents are edited, so the single question has to cover the one in the background as
    // well as the current one.
    for (const QString &file : {path, other}) {
        w2->documentManager()->makeDocumentCurrent(file);
        w2->documentManager()->documentOf(file)->editor()->setText("changed\n");
    }
    QVERIFY(w2->documentManager()->isDocumentModified(path) &&
            w2->documentManager()->isDocumentModified(other));
    second->show();
    QVERIFY(QTest::qWaitForWindowExposed(second.get()));
    m_messages.clear();
    m_messageButtons.clear();
    m_answer = QMessageBox::No;
    // close() sends the same close event as the window system and returns true only if the window
    // accepted it. closeWindow(), used above, is the studio's own way in.
    QVERIFY(second->close());
    QVERIFY(w2->isShutDown());
    QCOMPARE(m_messages.size(), 1);
    QVERIFY(m_messages.first().contains(path) && m_messages.first().contains(other));
    QCOMPARE(m_messageButtons, QList<int>{threeButtons});
    second.reset();
    QCOMPARE(m_messages.size(), 1);
    QFile kept(other);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("b = 1\n"));
}

// A save may rearrange the sizes it stores but must not touch the panes on screen. The live sizes
// are compared before and after, and then the stored bytes are taken apart.
void MainWindowTest::saveKeepsLivePanes()
{
    auto top = makeWindow();
    MyMainWindow *w = top->mainWindow();
    top->show();
    QVERIFY(QTest::qWaitForWindowExposed(top.get()));
    // Show the tree pane the way opening a project does.
    w->_project_list_dock_widget->hide();
    w->explorer()->projectTreePane()->show();
    const int total = w->_main_split->width();
    w->_main_split->setSizes({300, 0, total - 300});
    // Read back and not assumed to be 300, since the splitter adjusts the wanted sizes to the
    // handle and to the minimum widths of the panes.
    const QList<int> live = w->_main_split->sizes();
    QVERIFY(live.at(0) > 0);
    w->saveSettings();
    QCOMPARE(w->_main_split->sizes(), live);
    // The stored state gives the tree's width to the list pane.
    QByteArray state = QSettings("Lumora", "Rirezazodavi").value("TOTAL/GeometryContent").toByteArray();
    // A stream state begins with marker, version and the list of sizes; the fields after those are
    // not needed here and stay unread.
    QDataStream stream(&state, QIODevice::ReadOnly);
    qint32 marker = 0;
    qint32 version = -1;
    QList<int> stored;
    stream >> marker >> version >> stored;
    QCOMPARE(stored.size(), 3);
    // Live, the tree has about 300 pixels and the hidden list 0; stored, it is 0 for the tree and
    // that width for the list. A fresh window shows the list, so the width has to wait in the
    // list's place.
    QCOMPARE(stored.at(0), 0);
    QCOMPARE(stored.at(1), live.at(0));
}

// The shown side pane is set to 200 and the third takes the rest of the width: 0, 300, 1000 at
// 1300 becomes 0, 200, 1100, and at 1250 the tree row gives 200, 0, 1050. The command panel,
// second in horiz, also goes to 200. Nearly equal panes are left alone unless the third is too
// narrow: 3, 3, 3 at 900 becomes 200, 3, 700, while 10, 10 stays.
void MainWindowTest::resizeRule_data()
{
    QTest::addColumn<QList<int>>("main");
    QTest::addColumn<QList<int>>("horiz");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QList<int>>("mainAfter");
    QTest::addColumn<QList<int>>("horizAfter");
    QTest::newRow("list pane shown") << QList<int>{0, 300, 1000} << QList<int>{700, 300} << 1300 << true
                                     << QList<int>{0, 200, 1100} << QList<int>{700, 200};
    QTest::newRow("tree pane shown") << QList<int>{250, 0, 1000} << QList<int>{600, 400} << 1250 << true
                                     << QList<int>{200, 0, 1050} << QList<int>{600, 200};
    QTest::newRow("equal panes left alone") << QList<int>{100, 102, 104} << QList<int>{50, 60} << 1000
                                            << false << QList<int>{100, 102, 104} << QList<int>{50, 60};
    QTest::newRow("equal but third too narrow") << QList<int>{3, 3, 3} << QList<int>{10, 10} << 900 << true
                                                << QList<int>{200, 3, 700} << QList<int>{10, 10};
}

void MainWindowTest::resizeRule()
{
    QFETCH(QList<int>, main);
    QFETCH(QList<int>, horiz);
    QFETCH(int, width);
    QFETCH(bool, changed);
    QFETCH(QList<int>, mainAfter);
    QFETCH(QList<int>, horizAfter);
    // The function works on the lists passed in and returns whether it changed them. Both the
    // result and the lists are compared, so a row with false also shows that nothing was touched.
    QCOMPARE(MyTotalWindow::resizePanes(main, horiz, width), changed);
    QCOMPARE(main, mainAfter);
    QCOMPARE(horiz, horizAfter);
}

// Presses near the left, right and bottom border belong to the outer window, which resizes by
// them. At 800 x 600 the point 797 is 3 pixels from the right and 595 is 5 from the bottom, so
// both pass. The top border does not count, and 10 pixels from an edge is already too far in.
void MainWindowTest::edgePressReachesParent_data()
{
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<bool>("reaches");
    // Frame 800 x 600.
    QTest::newRow("3 px from the right") << QPoint(797, 300) << true;
    QTest::newRow("left edge") << QPoint(5, 300) << true;
    QTest::newRow("bottom edge") << QPoint(400, 595) << true;
    QTest::newRow("near the top stays") << QPoint(400, 2) << false;
    QTest::newRow("10 px from every edge") << QPoint(10, 10) << false;
}

void MainWindowTest::edgePressReachesParent()
{
    QFETCH(QPoint, pos);
    QFETCH(bool, reaches);
    QCOMPARE(MyTotalWindow::pressReachesParent(pos, QSize(800, 600)), reaches);

    // The same with a real press on the frame.
    auto top = makeWindow();
    MyMainWindow *w = top->mainWindow();
    // The inner window is given the size used in the calculation above, so each position means the
    // same distance from its edges.
    w->resize(800, 600);
    PressCounter counter;
    top->installEventFilter(&counter);
    // Sent straight to the inner window. Qt offers a mouse press that a widget ignores to its
    // parent, and there the counter on the outer window sees it; a press the inner window keeps
    // leaves the count at 0.
    QMouseEvent press(QEvent::MouseButtonPress, pos, w->mapToGlobal(pos), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QCOMPARE(counter.presses, reaches ? 1 : 0);
}

void MainWindowTest::uriListDragsAccepted()
{
    auto top = makeWindow();
    MyMainWindow *w = top->mainWindow();
    QVERIFY(w->acceptDrops());
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(m_root.path() + "/x.lua")});
    QDragEnterEvent fileDrag(QPoint(50, 50), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    // The event is marked as refused beforehand, so a later "accepted" can only come from the
    // window's own handler.
    fileDrag.setAccepted(false);
    QApplication::sendEvent(w, &fileDrag);
    QVERIFY(fileDrag.isAccepted());
    // Plain text is no list of addresses, so this drag must stay refused; the window would
    // otherwise also take drags it cannot open.
    QMimeData text;
    text.setText("plain");
    QDragEnterEvent textDrag(QPoint(50, 50), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    textDrag.setAccepted(false);
    QApplication::sendEvent(w, &textDrag);
    QVERIFY(!textDrag.isAccepted());

    // Dropping opens the first file only.
    const QString a = m_root.path() + "/dropped.lua";
    const QString b = m_root.path() + "/other.lua";
    writeFile(a, "b = 2\n");
    writeFile(b, "c = 3\n");
    QMimeData two;
    two.setUrls({QUrl::fromLocalFile(a), QUrl::fromLocalFile(b)});
    QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &two, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &drop);
    // Two files were dropped and the list holds exactly the first, so the comparison also rules
    // out the second one having been opened.
    QCOMPARE(w->documentManager()->documentPaths(), QStringList{a});
}

// Here 2 stands for English and 1 for Chinese in the stored setting. The answer No still changes
// and stores the language but asks for no restart; Yes also sets the restart flag. Cancel is
// tested in languageKeptOnEscapeOrCancel().
void MainWindowTest::languageSwitch()
{
    QSettings("Lumora", "Rirezazodavi").setValue("DEFAULT/LanguageVersion", 2);
    auto top = makeWindow();
    MyMainWindow *w = top->mainWindow();
    QCOMPARE(w->currentLanguage(), Language::English);
    // Choosing the language already in use must not bring up the restart question.
    w->languageSwitch()->setLanguage(Language::English);
    QVERIFY(m_messages.isEmpty());
    m_answer = QMessageBox::No;
    w->languageSwitch()->changeLanguage();
    QCOMPARE(w->currentLanguage(), Language::Chinese);
    QCOMPARE(QSettings("Lumora", "Rirezazodavi").value("DEFAULT/LanguageVersion").toInt(), 1);
    // The question names the language it switches to, in either language.
    const QString chineseName = QString::fromUtf8("\xe4\xb8\xad\xe6\x96\x87");
    QCOMPARE(m_messages.size(), 1);
    QVERIFY2(m_messages.first().contains(chineseName), qPrintable(m_messages.first()));
    QVERIFY(!MyMainWindow::restartRequested());
    m_answer = QMessageBox::Yes;
    {
        // The running window stays in its first language until a restart, so the translator is
        // installed by hand to get the question in Chinese. It is removed before the block ends
        // and destroys it.
        QTranslator chinese;
        QVERIFY(chinese.load(qEnvironmentVariable("LUMORA_BIN_DIR") + "/rirezazodavi_cn.qm"));
        QCoreApplication::installTranslator(&chinese);
        m_messages.clear();
        w->languageSwitch()->changeLanguage();
        QCoreApplication::removeTranslator(&chinese);
    }
    QCOMPARE(m_messages.size(), 1);
    QVERIFY2(m_messages.first().contains("English") && !m_messages.first().contains(chineseName),
             qPrintable(m_messages.first()));
    // Shows that the text was translated: a plain ASCII text has as many bytes in UTF-8 as
    // characters, whereas a Chinese character takes three bytes, so more bytes than characters
    // means it is not the English text.
    QVERIFY2(m_messages.first().toUtf8().size() > m_messages.first().size(), qPrintable(m_messages.first()));
    QCOMPARE(QSettings("Lumora", "Rirezazodavi").value("DEFAULT/LanguageVersion").toInt(), 2);
    QVERIFY(MyMainWindow::restartRequested());
    MyMainWindow::setRestartRequested(false);
}

// Without a browser (none can be opened offscreen) each help link says so and
// leaves its address in the log console, where it can be copied.
void MainWindowTest::helpLinksWithoutBrowser()
{
    auto top = makeWindow();
    MyMainWindow *w = top->mainWindow();
    MyWindowTitle *t = top->titleBar();
    // The addresses, as a browser would have received them.
    UrlSpy spy;
    QDesktopServices::setUrlHandler("http", &spy, "open");
    QDesktopServices::setUrlHandler("https", &spy, "open");
    const QList<QAction *> links = {t->_action_assist, t->_action_download, t->_action_develop_plat};
    for (QAction *action : links)
        action->trigger();
    QDesktopServices::unsetUrlHandler("http");
    QDesktopServices::unsetUrlHandler("https");
    // One address per action, in the same order, is what lets the loop below pair links.at(i) with
    // spy.urls.at(i).
    QCOMPARE(spy.urls.size(), links.size());
    QVERIFY(m_messages.isEmpty());

    for (int i = 0; i < links.size(); ++i) {
        m_messages.clear();
        links.at(i)->trigger();
        QCOMPARE(m_messages.size(), 1);
        QVERIFY2(m_messages.first().contains("no browser"), qPrintable(m_messages.first()));
        // It sends the user to the pane by the name the window gives it.
        QVERIFY2(m_messages.first().contains("debug information"), qPrintable(m_messages.first()));
        const QString log = w->debugInfo()->editor()->text();
        QVERIFY2(log.contains(spy.urls.at(i).toString()), qPrintable(log));
    }
}

// The unsaved-file question of a language switch has Cancel, which calls the
// restart off and keeps the edits; answered No, the shut-down asks no more.
void MainWindowTest::languageSwitchCalledOffAtSaveQuestion()
{
    QSettings("Lumora", "Rirezazodavi").setValue("DEFAULT/LanguageVersion", 2);
    auto top = makeWindow();
    MyMainWindow *w = top->mainWindow();
    const QString path = m_root.filePath("edited.lua");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("x = 1\n");
    file.close();
    w->documentManager()->openDocument(path, false);
    ManageDocument *document = w->documentManager()->documentOf(path);
    // Inserted at the start of the text, the line makes the document differ from the file. All
    // later steps work with this one unsaved edit.
    document->editor()->insert("y = 2\n");
    QVERIFY(document->isModified());

    // Static: the questions of the shut-down may come after this function.
    static QList<int> answers;
    // Answers are taken from the front, one per box: Yes to the restart, then Cancel to saving.
    // Once the list is empty, each further box gets No.
    answers = {QMessageBox::Yes, QMessageBox::Cancel};
    MyMessageBox::setResponder([&](QWidget *, const QString &, const QString &text, int buttons, int) {
        m_messages << text;
        m_messageButtons << buttons;
        return answers.isEmpty() ? int(QMessageBox::No) : answers.takeFirst();
    });
    w->languageSwitch()->changeLanguage();
    QCOMPARE(m_messages.size(), 2);
    QVERIFY(m_messages.at(1).contains(path));
    // The question says what No does.
    QVERIFY2(m_messages.at(1).contains("No: they are dropped"), qPrintable(m_messages.at(1)));
    QVERIFY(m_messageButtons.at(1) & QMessageBox::Cancel);
    QVERIFY(!MyMainWindow::restartRequested());
    QVERIFY(document->isModified());
    // The log says the change was called off, not only that a file was not saved.
    QVERIFY2(w->_debug_editor->text().contains("the language change was called off"),
             qPrintable(w->_debug_editor->text()));

    // The default at the overwrite question the save asks: called off all the same.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("x = 3\n");
    file.close();
    // Emptied so that the message looked for afterwards comes from this attempt and not from the
    // one before.
    w->_debug_editor->clear();
    m_messages.clear();
    // Three boxes this time: restart Yes, save Yes, overwrite Cancel. A refusal at the last step
    // must call off the restart just as one at the second does.
    answers = {QMessageBox::Yes, QMessageBox::Yes, QMessageBox::Cancel};
    w->languageSwitch()->changeLanguage();
    QCOMPARE(m_messages.size(), 3);
    QVERIFY2(m_messages.at(2).contains("changed outside"), qPrintable(m_messages.at(2)));
    QVERIFY(!MyMainWindow::restartRequested());
    QVERIFY2(w->_debug_editor->text().contains("the language change was called off"),
             qPrintable(w->_debug_editor->text()));
    // Two attempts were called off after the restart had been agreed to, and the language must not
    // have changed in either.
    QCOMPARE(w->currentLanguage(), Language::English);

    // The same in Chinese.
    {
        QTranslator chinese;
        QVERIFY(chinese.load(qEnvironmentVariable("LUMORA_BIN_DIR") + "/rirezazodavi_cn.qm"));
        QCoreApplication::installTranslator(&chinese);
        w->_debug_editor->clear();
        m_messages.clear();
        answers = {QMessageBox::Yes, QMessageBox::Cancel};
        w->languageSwitch()->changeLanguage();
        QCoreApplication::removeTranslator(&chinese);
    }
    QCOMPARE(m_messages.size(), 2);
    QVERIFY2(m_messages.at(1).contains(QString::fromUtf8("选“否”则丢弃修改")), qPrintable(m_messages.at(1)));
    QVERIFY2(w->_debug_editor->text().contains(QString::fromUtf8("语言切换已取消")),
             qPrintable(w->_debug_editor->text()));

    // No drops the edits: the file keeps what another program wrote.
    m_messages.clear();
    // Restart Yes, save No: with the edits given up nothing stands in the way, and the restart is
    // requested.
    answers = {QMessageBox::Yes, QMessageBox::No};
    w->languageSwitch()->changeLanguage();
    QCOMPARE(m_messages.size(), 2);
    QVERIFY(MyMainWindow::restartRequested());
    m_messages.clear();
    // Destroying the window runs its shut-down. The document was settled by the answer No, so the
    // responder, which is still in place, must not be asked again.
    top.reset();
    QVERIFY(m_messages.isEmpty());
    QFile again(path);
    QVERIFY(again.open(QIODevice::ReadOnly));
    QCOMPARE(again.readAll(), QByteArray("x = 3\n"));
    MyMainWindow::setRestartRequested(false);
}

// The device's "restart the studio" answer settles the open documents as the language
// restart does: Cancel at the save question, or at "changed outside", keeps the studio
// and the edit.
void MainWindowTest::deviceRestartSettlesDocuments()
{
    auto top = makeWindow();
    MyMainWindow *w = top->mainWindow();
    const QString path = m_root.filePath("restarted.lua");
    // Returns success and leaves the check to the caller, so a failed write ends the case itself.
    // A QVERIFY inside a helper would only leave the helper.
    const auto write = [&path](const QByteArray &bytes) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
    QVERIFY(write("x = 1\n"));
    w->documentManager()->openDocument(path, false);
    ManageDocument *document = w->documentManager()->documentOf(path);
    document->editor()->insert("y = 2\n");

    // Static for the sake of the end of the function: locals are destroyed in reverse order, so
    // the window, made first, goes last and may still ask a question when an ordinary list would
    // already be gone.
    static QList<int> answers;
    MyMessageBox::setResponder([&](QWidget *, const QString &, const QString &text, int, int) {
        m_messages << text;
        return answers.isEmpty() ? int(QMessageBox::No) : answers.takeFirst();
    });
    // Restart: yes; save: cancel.
    answers = {QMessageBox::Yes, QMessageBox::Cancel};
    // The slots connected to the signal run within the emit, so both questions have been asked and
    // answered when the next line counts them.
    emit w->socket()->sockError();
    QCOMPARE(m_messages.size(), 2);
    QVERIFY(m_messages.at(1).contains(path));
    QVERIFY(!MyMainWindow::restartRequested());
    QVERIFY(document->isModified());

    // Restart: yes; save: yes; changed outside: cancel.
    QVERIFY(write("z = 3\n"));
    m_messages.clear();
    answers = {QMessageBox::Yes, QMessageBox::Yes, QMessageBox::Cancel};
    emit w->socket()->sockError();
    QCOMPARE(m_messages.size(), 3);
    QVERIFY2(m_messages.at(2).contains("changed outside"), qPrintable(m_messages.at(2)));
    QVERIFY(!MyMainWindow::restartRequested());
    QVERIFY(document->isModified());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Cancel at the overwrite question leaves the other program's text untouched, although saving
    // had been agreed to.
    QCOMPARE(file.readAll(), QByteArray("z = 3\n"));
    // From here the responder answers No, so if the closing window asks about the edit, it is
    // dropped and not written over the file.
    answers.clear();
    MyMainWindow::setRestartRequested(false);
}

// A logout the session announces: with leave to ask, Cancel at the save question keeps
// the studio (the logout is called off); without it, an edit the file cannot take
// (another program rewrote it) goes to a recovery copy, never over the other text, and
// stays in its tab as well.
void MainWindowTest::logoutSettlesDocuments()
{
    auto top = makeWindow();
    MyMainWindow *w = top->mainWindow();
    const QString path = m_root.filePath("loggedout.lua");
    const auto write = [&path](const QByteArray &bytes) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
    QVERIFY(write("x = 1\n"));
    DocumentManager *documents = w->documentManager();
    documents->openDocument(path, false);
    documents->currentDocument()->insert("y = 2\n");
    // Answers Cancel to each box. In the second half this also serves as a watch: any question
    // asked there would show in m_messages.
    MyMessageBox::setResponder([&](QWidget *, const QString &, const QString &text, int, int) {
        m_messages << text;
        return int(QMessageBox::Cancel);
    });
    // True means the user may be asked. The result false says that the logout has to be called
    // off.
    QVERIFY(!w->settleForLogout(true));
    QCOMPARE(m_messages.size(), 1);
    QVERIFY(documents->isDocumentModified(path));

    // The file now differs from what the document was loaded from, so the edit cannot simply be
    // saved over it in the silent run.
    QVERIFY(write("-- written by another program\n"));
    m_messages.clear();
    // False means no box may appear. The result is true although the edit could not go to its
    // file, because a recovery copy keeps it.
    QVERIFY(w->settleForLogout(false));
    QVERIFY(m_messages.isEmpty());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("-- written by another program\n"));
    const QDir recovery(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + "/recovery");
    // The copy's name ends with the name of the file and ".recovered.txt"; what stands before that
    // is left open by the star. Exactly one must be there, so the case removes its copy at the
    // end.
    const QStringList copies = recovery.entryList({"*loggedout.lua.recovered.txt"}, QDir::Files);
    QCOMPARE(copies.size(), 1);
    const QString copy = recovery.filePath(copies.first());
    QFile kept(copy);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    // The insertion went in front of the loaded line, so the copy holds the full text of the tab,
    // not just the edit.
    QVERIFY(kept.readAll().contains("y = 2\nx = 1\n"));
    kept.close();
    // The logout may still be called off: the edits stay in their tab, the copy theirs.
    QVERIFY(documents->isDocumentModified(path));
    QCOMPARE(documents->recoveryCopyOf(path), copy);
    // The next window of this test program opens no copy of this one.
    QVERIFY(QFile::remove(copy));
}

// Esc at the restart question (the real box) or Cancel leaves the language,
// the stored setting and the running studio as they were.
void MainWindowTest::languageKeptOnEscapeOrCancel()
{
    QSettings("Lumora", "Rirezazodavi").setValue("DEFAULT/LanguageVersion", 2);
    auto top = makeWindow();
    MyMainWindow *w = top->mainWindow();
    // Without a responder the real message box opens, which is needed to test the Esc key.
    MyMessageBox::setResponder(nullptr);
    int escapes = 0;
    QTimer escape;
    escape.setInterval(20);
    QObject::connect(&escape, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        // The box runs its own event loop inside changeLanguage(), where this timer still fires.
        // Esc is sent to a MyMessageBox only, so no other dialog is closed by mistake.
        if (modal && modal->inherits("MyMessageBox")) {
            ++escapes;
            QTest::keyClick(modal, Qt::Key_Escape);
        }
    });
    escape.start();
    w->languageSwitch()->changeLanguage();
    escape.stop();
    // Closed by Esc here, or by a closer an earlier case left running: the same unanswered close.
    QVERIFY(escapes <= 1);
    QCOMPARE(w->currentLanguage(), Language::English);
    QCOMPARE(QSettings("Lumora", "Rirezazodavi").value("DEFAULT/LanguageVersion").toInt(), 2);
    QVERIFY(!MyMainWindow::restartRequested());

    // The second half answers Cancel through a responder and notes the buttons offered, so the
    // result is tied to a Cancel button that is really shown.
    int buttons = 0;
    MyMessageBox::setResponder([&](QWidget *, const QString &, const QString &, int shown, int) {
        buttons = shown;
        return int(QMessageBox::Cancel);
    });
    w->languageSwitch()->changeLanguage();
    QVERIFY(buttons & QMessageBox::Cancel);
    QCOMPARE(w->currentLanguage(), Language::English);
    QCOMPARE(QSettings("Lumora", "Rirezazodavi").value("DEFAULT/LanguageVersion").toInt(), 2);
    QVERIFY(!MyMainWindow::restartRequested());
    // The settings the window writes as it closes keep the language too.
    top.reset();
    QCOMPARE(QSettings("Lumora", "Rirezazodavi").value("DEFAULT/LanguageVersion").toInt(), 2);
}

void MainWindowTest::dragBelowMinimumDoesNotMove()
{
    auto top = makeWindow();
    top->setMinimumSize(600, 400);
    top->setGeometry(100, 100, 800, 600);
    top->show();
    QVERIFY(QTest::qWaitForWindowExposed(top.get()));
    const QRect start = top->geometry();
    // Press on the right edge band, then drag it far inward.
    const QPoint edge(top->width() - 3, 300);
    QTest::mousePress(top.get(), Qt::LeftButton, Qt::NoModifier, edge);
    // Built by hand to look like a drag: no button changes with the move, but the left one is
    // held. 300 pixels inward would make the width 500, below the minimum of 600, so neither size
    // nor position may change.
    QMouseEvent move(QEvent::MouseMove, edge - QPoint(300, 0), top->mapToGlobal(edge - QPoint(300, 0)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(top.get(), &move);
    QCOMPARE(top->geometry(), start);
    // A later outward movement makes the edge follow again.
    QMouseEvent back(QEvent::MouseMove, edge - QPoint(250, 0), top->mapToGlobal(edge - QPoint(250, 0)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(top.get(), &back);
    // Movement counts from the last mouse position, also when that step was refused. From -300 to
    // -250 the mouse went 50 pixels outward, so the width grows from 800 to 850, while the left
    // border stays.
    QCOMPARE(top->geometry().width(), start.width() + 50);
    QCOMPARE(top->geometry().left(), start.left());
    QTest::mouseRelease(top.get(), Qt::LeftButton);
}

void MainWindowTest::maximiseAndRestore()
{
    auto top = makeWindow();
    top->setGeometry(120, 80, 900, 700);
    top->show();
    QVERIFY(QTest::qWaitForWindowExposed(top.get()));
    const QRect normal = top->geometry();
    // By hand means larger than the available area by 5 pixels on each side, which puts the
    // window's border out of sight.
    const QRect full = QGuiApplication::primaryScreen()->availableGeometry().adjusted(-5, -5, 5, 5);
    top->maxWindow();
    QCOMPARE(top->geometry(), full);
    // The button's picture tells which way the next click goes. The two file names do not contain
    // each other, so each check can only match its own state.
    QVERIFY(top->titleBar()->_button_max->styleSheet().contains("max_window_restore_icon.png"));
    top->maxWindow();
    QCOMPARE(top->geometry(), normal);
    QVERIFY(top->titleBar()->_button_max->styleSheet().contains("max_window_icon.png"));
    // Already covering the full rectangle without the flag: restores to the centred normal size.
    top->setGeometry(full);
    top->maxWindow();
    // No earlier geometry is known in this case, so the window falls back on its fixed normal size
    // in the middle of the rectangle.
    QCOMPARE(top->geometry(), WindowGeometry::centred(
                                  full, QSize(MyTotalWindow::normalWidth, MyTotalWindow::normalHeight)));
}

void MainWindowTest::windowTitle_data()
{
    QTest::addColumn<QString>("translation");
    QTest::newRow("english") << "rirezazodavi_en.qm";
    QTest::newRow("chinese") << "rirezazodavi_cn.qm";
}

// The task bar and window switchers show the title bar's own text.
void MainWindowTest::windowTitle()
{
    QFETCH(QString, translation);
    QTranslator translator;
    QVERIFY(translator.load(qEnvironmentVariable("LUMORA_BIN_DIR") + "/" + translation));
    QCoreApplication::installTranslator(&translator);
    auto top = makeWindow();
    QCoreApplication::removeTranslator(&translator);
    // Title and label are compared with each other and not with a fixed text, so one body serves
    // both languages. The check for an empty label keeps two empty texts from passing as equal.
    const QString label = top->titleBar()->label_title->text();
    QVERIFY(!label.isEmpty());
    QCOMPARE(top->windowTitle(), label);
    top->show();
    QVERIFY(QTest::qWaitForWindowExposed(top.get()));
    // The native window, which the task bar reads, exists only once the window has been shown;
    // before that windowHandle() may be null.
    QCOMPARE(top->windowHandle()->title(), label);
}

namespace
{
// The console's view is filled down to its last line, as a new line leaves it.
bool lastLineShown(QsciScintilla *console)
{
    // Compares the first line on screen with the one that puts the last line at the bottom. With
    // 61 lines the last has index 60; if 10 fit, the view must start at 60 + 1 - 10 = 51. When all
    // lines fit, the difference is negative and qMax gives 0. The last document line is converted
    // to a display line, because wrapped or folded lines shift the two.
    const long first = console->SendScintilla(QsciScintilla::SCI_GETFIRSTVISIBLELINE);
    const long onScreen = console->SendScintilla(QsciScintilla::SCI_LINESONSCREEN);
    const long last =
        console->SendScintilla(QsciScintilla::SCI_VISIBLEFROMDOCLINE, long(console->lines() - 1));
    return first == qMax(0L, last + 1 - onScreen);
}
} // namespace

void MainWindowTest::restoreGivesBackPanes_data()
{
    QTest::addColumn<bool>("doubleClick");
    QTest::addColumn<bool>("openProjectMaximised");
    QTest::newRow("maximise button") << false << false;
    QTest::newRow("title bar double-click") << true << false;
    QTest::newRow("project opened while maximised") << false << true;
}

// Maximise, then restore: the panes come back at the sizes they had, and the
// console still shows its newest line.
void MainWindowTest::restoreGivesBackPanes()
{
    QFETCH(bool, doubleClick);
    QFETCH(bool, openProjectMaximised);
    auto top = makeWindow();
    MyMainWindow *w = top->mainWindow();
    // Well inside the offscreen screen, so that maximising makes it larger.
    top->setGeometry(60, 60, 561, 401);
    top->show();
    QVERIFY(QTest::qWaitForWindowExposed(top.get()));
    const int width = w->_main_split->width();
    const int height = w->_vert_split->height();
    w->_main_split->setSizes({0, 260, width - 261});
    w->_vert_split->setSizes({height - 181, 180});
    const int centre = w->_horiz_split->width();
    w->_horiz_split->setSizes({centre - 241, 240});
    // Sixty lines are more than a console of 180 pixels can show, so it has to scroll and the
    // check of the last line means something.
    for (int i = 0; i < 60; ++i)
        w->debugInfo()->inputString(QString("line %1").arg(i));
    QCoreApplication::processEvents();
    // One list of sizes per splitter, the main splitter first. Taken after the events have run, so
    // these are the sizes really in force.
    const QList<QList<int>> before = top->paneSizes();
    QsciScintilla *console = w->debugInfo()->editor();
    QVERIFY(lastLineShown(console));

    // Maximises on the first call and restores on the second, either through the method behind the
    // button or through a double-click on the title bar, 20 pixels from the top.
    auto toggle = [&] {
        if (doubleClick)
            QTest::mouseDClick(top.get(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 20));
        else
            top->maxWindow();
        QCoreApplication::processEvents();
    };
    toggle();
    QVERIFY(top->isMaximisedByHand());
    // Makes sure that maximising did change the panes; if it had not, finding the old sizes after
    // the restore would prove nothing.
    QVERIFY(top->paneSizes() != before);
    // A line logged while maximised is placed at the bottom of the taller console.
    w->debugInfo()->inputString("while maximised");
    if (openProjectMaximised) {
        // The tree takes the list's place the way opening a project does.
        QList<int> sizes = w->_main_split->sizes();
        // The tree gets the width the list had and the list gets 0, so the centre keeps its width.
        sizes.swapItemsAt(0, 1);
        w->_main_split->setSizes(sizes);
        w->_project_list_dock_widget->hide();
        w->explorer()->projectTreePane()->show();
    }
    toggle();
    QVERIFY(!top->isMaximisedByHand());
    QList<QList<int>> expected = before;
    // The restore must give the remembered width to the pane now shown: a main splitter of 0, 260,
    // rest before is expected as 260, 0, rest.
    if (openProjectMaximised)
        expected[0].swapItemsAt(0, 1);
    QCOMPARE(top->paneSizes(), expected);
    // Tried repeatedly, since the console may scroll only after the restored layout has been
    // worked off.
    QTRY_VERIFY(lastLineShown(console));
}

// Left maximised, the studio starts maximised, and its restore gives back the
// size and panes from before.
void MainWindowTest::maximisedKeptAcrossRestart()
{
    QList<QList<int>> panes;
    QSize normal;
    {
        auto top = makeWindow();
        MyMainWindow *w = top->mainWindow();
        // Inside the offscreen screen and odd, so that the start's centring keeps the size as it is.
        top->setGeometry(20, 20, 761, 561);
        top->show();
        QVERIFY(QTest::qWaitForWindowExposed(top.get()));
        const int width = w->_main_split->width();
        w->_main_split->setSizes({0, 280, width - 281});
        QCoreApplication::processEvents();
        // Size and panes are noted before maximising, because the next start has to bring back
        // these and not the maximised ones.
        panes = top->paneSizes();
        normal = top->size();
        top->maxWindow();
        QVERIFY(w->saveSettings().isEmpty());
    }
    QCOMPARE(QSettings("Lumora", "Rirezazodavi").value("TOTAL/Maximized").toBool(), true);
    const QRect full = QGuiApplication::primaryScreen()->availableGeometry().adjusted(-5, -5, 5, 5);
    {
        auto top = makeWindow();
        QVERIFY(top->isMaximisedByHand());
        // The rectangle is right before the window is shown and again after it, so showing does
        // not put the normal size back.
        QCOMPARE(top->geometry(), full);
        QVERIFY(top->titleBar()->_button_max->styleSheet().contains("max_window_restore_icon.png"));
        top->show();
        QVERIFY(QTest::qWaitForWindowExposed(top.get()));
        QCOMPARE(top->geometry(), full);
        top->maxWindow();
        QCoreApplication::processEvents();
        // Size and panes are compared but not the position, as a start centres the window anew.
        QCOMPARE(top->size(), normal);
        QCOMPARE(top->paneSizes(), panes);
        // Left restored: the next start is not maximised.
        QVERIFY(top->mainWindow()->saveSettings().isEmpty());
    }
    // The first window is gone and the flag has been stored as false, so the last window built
    // here starts at the normal size.
    QCOMPARE(QSettings("Lumora", "Rirezazodavi").value("TOTAL/Maximized").toBool(), false);
    auto top = makeWindow();
    QVERIFY(!top->isMaximisedByHand());
    QCOMPARE(top->size(), normal);
}

void MainWindowTest::paneWidthsKeptAcrossRestart_data()
{
    QTest::addColumn<bool>("treeShown");
    QTest::addColumn<bool>("fileOpen");
    QTest::newRow("project tree shown, file open") << true << true;
    QTest::newRow("project list shown, file open") << false << true;
    QTest::newRow("project list shown, nothing open") << false << false;
}

// A plain quit and start: the explorer, the editor, the panel and the console come
// back at the widths and heights they had, whichever of the project tree and list shows.
void MainWindowTest::paneWidthsKeptAcrossRestart()
{
    QFETCH(bool, treeShown);
    QFETCH(bool, fileOpen);
    // The smallest project the explorer accepts here: Demo/Demo.rvnproj, which may be empty, and
    // Demo/rvn with src, ui and res. The rows share the folder; mkpath() also succeeds for one
    // that exists, and the files are written anew.
    const QString work = m_root.path() + "/work-panes";
    const QString main = work + "/Demo/rvn/src/main.lua";
    for (const char *part : {"src", "ui", "res"})
        QVERIFY(QDir().mkpath(work + "/Demo/rvn/" + part));
    writeFile(work + "/Demo/Demo.rvnproj", "");
    writeFile(main, "print(1)\n");
    QSettings("Lumora", "Rirezazodavi").setValue("FILEPATH/WorkPath", work);
    // Declared outside the block so that the measurements outlive the first window, which must be
    // destroyed before the second is built.
    int side = 0;
    QList<int> vertical;
    QList<int> horizon;
    QSize size;
    {
        auto top = makeWindow();
        MyMainWindow *w = top->mainWindow();
        // Inside the offscreen screen and odd, so that the start's centring keeps the size as it is.
        top->setGeometry(20, 20, 761, 561);
        top->show();
        QVERIFY(QTest::qWaitForWindowExposed(top.get()));
        if (fileOpen) {
            w->documentManager()->openDocument(main, false);
            w->explorer()->showProjectOf(main);
            QVERIFY(!w->explorer()->projectTreePane()->isHidden());
        }
        // Going back to the list covers the row where a file is open while the list shows, so the
        // stored width belongs to the list although a project is open.
        if (!treeShown)
            w->explorer()->goBackProjectList();
        QCOMPARE(w->explorer()->projectTreePane()->isHidden(), !treeShown);
        const int width = w->_main_split->width();
        side = 187;
        w->_main_split->setSizes(treeShown ? QList<int>{side, 0, width - side}
                                           : QList<int>{0, side, width - side});
        w->_vert_split->setSizes({355, 120});
        w->_horiz_split->setSizes({350, 160});
        QCoreApplication::processEvents();
        // Makes sure the width of 187 was really taken and not corrected by the splitter; the
        // comparison after the restart builds on it. The cast gives both branches the same pointer
        // type.
        QCOMPARE((treeShown ? static_cast<QWidget *>(w->explorer()->projectTreePane())
                            : w->_project_list_dock_widget)
                     ->width(),
                 side);
        // The heights and widths are read back, because the splitters spread the wanted sizes over
        // the space they have.
        vertical = w->_vert_split->sizes();
        horizon = w->_horiz_split->sizes();
        size = top->size();
        QVERIFY(w->saveSettings().isEmpty());
    }
    auto top = makeWindow();
    MyMainWindow *w = top->mainWindow();
    top->show();
    QVERIFY(QTest::qWaitForWindowExposed(top.get()));
    QCoreApplication::processEvents();
    QCOMPARE(top->size(), size);
    // Reopened, the file's project shows in the tree; else the list shows.
    QCOMPARE(w->explorer()->projectTreePane()->isHidden(), !fileOpen);
    QWidget *shown =
        fileOpen ? static_cast<QWidget *>(w->explorer()->projectTreePane()) : w->_project_list_dock_widget;
    QCOMPARE(shown->width(), side);
    QCOMPARE(w->_vert_split->sizes(), vertical);
    QCOMPARE(w->_horiz_split->sizes(), horizon);
    // And the other one takes the same place when it is shown instead.
    if (fileOpen)
        w->explorer()->goBackProjectList();
    else
        w->explorer()->showProjectOf(main);
    QCoreApplication::processEvents();
    QWidget *other =
        fileOpen ? w->_project_list_dock_widget : static_cast<QWidget *>(w->explorer()->projectTreePane());
    // The width is compared only when the other pane did come up; a hidden pane has no width in
    // the layout.
    if (!other->isHidden())
        QCOMPARE(other->width(), side);
}

// Clearing removes the files lying directly in the temporary folder. Subfolders stay, together
// with what is in them.
void MainWindowTest::tempDirectoryCleared()
{
    auto top = makeWindow();
    const QString temp = tempDirectory();
    writeFile(temp + "/1.png", "png");
    QVERIFY(QDir().mkpath(temp + "/keep"));
    writeFile(temp + "/keep/inner.png", "png");
    top->mainWindow()->clearTempDirectory();
    QVERIFY(!QFileInfo::exists(temp + "/1.png"));
    QVERIFY(QFileInfo::exists(temp + "/keep/inner.png"));
}

void MainWindowTest::closeEndsWithPictureEditorOpen()
{
    auto top = makeWindow();
    top->show();
    QVERIFY(QTest::qWaitForWindowExposed(top.get()));
    top->mainWindow()->catchScreen();
    // Fetched before the close and used after it: closing only hides the editor, so the pointer
    // stays valid while the window exists.
    PictureEdit *editor = top->mainWindow()->pictureEdit();
    QVERIFY(editor->isVisible());
    top->closeWindow();
    // The editor has no parent and would stay open by itself. The loop below looks for what keeps
    // Qt from ending after the last close: a visible window without a parent that has
    // WA_QuitOnClose set.
    QVERIFY(!editor->isVisible());
    // Nothing left that would keep the event loop running.
    for (QWidget *widget : QApplication::topLevelWidgets())
        QVERIFY2(
            !(widget->isVisible() && !widget->parentWidget() && widget->testAttribute(Qt::WA_QuitOnClose)),
            qPrintable(widget->objectName()));
}

void MainWindowTest::pictureEditorOpensOnTheScreen()
{
    auto top = makeWindow();
    top->show();
    QVERIFY(QTest::qWaitForWindowExposed(top.get()));
    // The area without panels, taken from the screen the main window is on, since that is where
    // the editor is expected.
    const QRect available = top->screen()->availableGeometry();
    top->mainWindow()->catchScreen();
    PictureEdit *editor = top->mainWindow()->pictureEdit();
    QVERIFY(QTest::qWaitForWindowExposed(editor));
    // The editor's own size is larger than a small screen: it is made to fit, title bar room included.
    QVERIFY2(available.contains(editor->geometry()), qPrintable(QString("%1,%2 %3x%4")
                                                                    .arg(editor->x())
                                                                    .arg(editor->y())
                                                                    .arg(editor->width())
                                                                    .arg(editor->height())));
    // geometry() leaves out the frame, so lying inside the area is not enough: above the content
    // there must be room for a title bar, or it would be off the screen and the window could not
    // be moved by it.
    QVERIFY(editor->y() - available.top() >= editor->style()->pixelMetric(QStyle::PM_TitleBarHeight));
    top->closeWindow();
}

void MainWindowTest::copiedExampleHidesCard()
{
    auto top = makeWindow();
    MyMainWindow *w = top->mainWindow();
    // isVisible() is true only if all parents are shown too. Without this line the last check
    // would pass even if the card had never been hidden.
    top->show();
    // Without an open tab the card is hidden all the same.
    w->_tip_widget->show();
    QApplication::clipboard()->setText("print(1)");
    w->commandPanels()->copyCommand("print", "Basic");
    QVERIFY(!w->_tip_widget->isVisible());
}

void MainWindowTest::connectNoticeShownOnce()
{
    auto top = makeWindow();
    MyMainWindow *w = top->mainWindow();
    // Allows the notice, which is then expected once although the device reports its name twice.
    w->toolBar()->setShowConnectTip(true);
    m_messages.clear();
    emit w->socket()->connected(true);
    // The device reports the studio's own version, so the two do not differ. The report is sent
    // twice to show that a repeated one does not bring the notice up again.
    emit w->socket()->changeDeviceName("phone", "android:" + appVersion);
    emit w->socket()->changeDeviceName("phone", "android:" + appVersion);
    QCOMPARE(m_messages.count("connect success"), 1);
    QVERIFY(w->toolBar()->_button_add_device->property("ISCONNECT").toBool());
}

void MainWindowTest::startupKeepsUsersTempProject()
{
    // A user's project of that name in the work directory is not the preview's folder.
    const QString work = m_root.path() + "/work-with-temp";
    const QString user = work + "/tempProject/tempProject.rvnproj";
    QVERIFY(QDir().mkpath(work + "/tempProject/rvn/src"));
    writeFile(user, "");
    writeFile(work + "/tempProject/rvn/src/main.lua", "print(1)\n");
    QSettings("Lumora", "Rirezazodavi").setValue("FILEPATH/WorkPath", work);
    // The preview's own folder is made beforehand, so that its absence after the start proves it
    // was removed, while the user's folder with the same project name stays.
    QVERIFY(QDir().mkpath(previewDirectory() + "/rvn"));
    auto top = makeWindow();
    QCOMPARE(top->mainWindow()->explorer()->state().workPath, work);
    QVERIFY(QFileInfo::exists(user));
    QVERIFY(QFileInfo::exists(work + "/tempProject/rvn/src/main.lua"));
    QVERIFY(!QFileInfo::exists(previewDirectory()));
}

// The shared runner creates what the tests need around them and runs the class given as its
// template argument. The include at the end brings in the generated code for the Q_OBJECT classes
// defined in this source file.
int main(int argc, char **argv)
{
    return runStudioTest<MainWindowTest>(argc, argv);
}

#include "test_mainwindow.moc"
