#include "app/mymainwindow.h"

#include "app/afterfirstpaint.h"
#include "app/docktitlebar.h"
#include "app/languageswitch.h"
#include "app/maindevicewindow.h"
#include "app/mytoolbar.h"
#include "app/mytotalwindow.h"
#include "app/mywindowtitle.h"
#include "app/windowsettings.h"
#include "base/applicationending.h"
#include "base/language.h"
#include "base/platform/platformpaths.h"
#include "capture/pictureedit.h"
#include "device/deviceactions.h"
#include "device/managesocket.h"
#include "editor/commandpanels.h"
#include "editor/documentdrop.h"
#include "editor/documentmanager.h"
#include "editor/editorcommands.h"
#include "editor/functiondatabase.h"
#include "editor/instruction.h"
#include "editor/mycommand.h"
#include "editor/mylexerlua.h"
#include "editor/searchreplacedialog.h"
#include "editor/textdocument.h"
#include "online/checkupdateversion.h"
#include "online/helppages.h"
#include "project/modalwork.h"
#include "project/manageproject.h"
#include "project/projectexplorer.h"
#include "widgets/logconsole.h"
#include "widgets/managedebuginfo.h"
#include "widgets/mydockwidget.h"
#include "widgets/mymessagebox.h"
#include "widgets/mytabwidget.h"

#include <Qsci/qsciapis.h>
#include <Qsci/qscilexerjavascript.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTabBar>
#include <QTextCodec>
#include <QTranslator>

#include <memory>

// Each slot names itself on this category (off unless enabled), which shows
// which slot an action or button reached.
Q_LOGGING_CATEGORY(lcMainWindowSlots, "lumora.mainwindow.slots", QtInfoMsg)
#define TRACE_SLOT() qCDebug(lcMainWindowSlots, "%s", __func__)

bool MyMainWindow::s_restartRequested = false;

namespace
{
QString splitterStyle(const QString &name, bool vertical)
{
    return QString("QSplitter#%1::handle{background:qlineargradient(x1:0, y1:0, x2:%2, y2:%3, stop:0 black, "
                   "stop:0.5 "
                   "#1f2022, stop:1.0 #222222);}")
        .arg(name, vertical ? "0" : "1", vertical ? "1" : "0");
}
} // namespace

// =====================================================================
// Construction
// =====================================================================

MyMainWindow::MyMainWindow(QTranslator *translator, MyWindowTitle *title, QWidget *parent, MyToolBar *toolBar)
    : QFrame(parent), m_title(title), m_toolBar(toolBar), m_translator(translator),
      m_deviceWindow(std::make_unique<MainDeviceWindow>(this, toolBar, title)),
      m_settings(std::make_unique<WindowSettings>(this))
{
    resize(1494, 786);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setWindowOpacity(1.0);
    setMouseTracking(true);
    // The application font and the content background come before any child exists;
    // set afterwards, each of them restyles every widget built so far.
    QApplication::setFont(QFont("Microsoft YaHei", 10));
    setStyleSheet("background:transparent;border-image:url(:/images/images/content_back.png);");
    m_functionDatabase = std::make_unique<FunctionDatabase>();
    MyLexerLua *lua = new MyLexerLua(this);
    m_lexers.insert(DocumentKind::Lua, lua);
    QsciLexerJavaScript *json = new QsciLexerJavaScript(this);
    m_lexers.insert(DocumentKind::Json, json);
    m_codec = QTextCodec::codecForName("utf-8");
    if (!m_codec)
        m_codec = QTextCodec::codecForLocale();
    createLayout();
    m_documentManager =
        new DocumentManager(_code_widget, this, m_debugInfo, _tip_widget.get(), m_lexers, m_codec, this);
    new DocumentDrop(this, m_documentManager);
    m_languageSwitch = new LanguageSwitch(getLanguageVersion(), this, m_documentManager, m_debugInfo, this);
    const auto language = [this] { return currentLanguage(); };
    m_helpPages = new HelpPages(this, m_debugInfo, language, this);
    m_documentManager->setProjectFileOf(
        [this](const QString &path) { return m_explorer->projectFileHolding(path); });
    m_editorCommands = new EditorCommands(m_documentManager, this, this);
    m_commandPanels =
        new CommandPanels(_command_tab_widget, _tip_widget.get(), m_documentManager, m_functionDatabase.get(),
                          m_lexers.value(DocumentKind::Lua), currentLanguage(), this);
    // The completion list is prepared on a thread of its own, which at start would take
    // CPU from the first picture; nothing on it completes before the user types.
    QsciLexer *luaLexer = m_lexers.value(DocumentKind::Lua);
    QPointer<QsciAbstractAPIs> completion(luaLexer ? luaLexer->apis() : nullptr);
    AfterFirstPaint::run(this, [completion] {
        if (auto *apis = qobject_cast<QsciAPIs *>(completion.data()))
            apis->prepare();
    });
    loadSettings();
    m_socket = new ManageSocket(this);
    m_deviceActions = new DeviceActions(m_deviceWindow.get(), m_socket, this);
    MyTotalWindow::showSecondPane(_main_split);
    _project_list_dock_widget->show();
    m_explorer->projectTreePane()->hide();
    for (QSplitter *splitter : {_main_split, _vert_split, _horiz_split}) {
        splitter->setChildrenCollapsible(false);
        splitter->setOpaqueResize(false);
    }
    initConnections();
    // A preview left over from the last run lives in its private folder.
    QDir(previewDirectory()).removeRecursively();
    m_explorer->listProjects();
    m_documentManager->reopenLastFiles(lastOpenFiles);
    // The silent update check (and its dialog) waits for the window's first picture,
    // as does the notice of edits kept when the studio last ended.
    AfterFirstPaint::run(this, [this] {
        if (m_shutDown)
            return;
        m_documentManager->restoreKeptEdits();
        if (!m_shutDown)
            m_helpPages->updateDialog()->checkVersion(false);
    });
    // The find dialog is built when first asked for (searchDialog()).
}

SearchReplaceDialog *MyMainWindow::searchDialog()
{
    return m_editorCommands->searchDialog();
}

MyMainWindow::~MyMainWindow()
{
    // A package still being built is given up, and its working files gone, before anything it used.
    m_deviceActions->cancelPacking();
    // The device actions (with a connection attempt's freeing of the adb port) and the link
    // (with a run request it builds) give their jobs up here, so the wait below is short.
    delete m_deviceActions;
    m_deviceActions = nullptr;
    m_pictureEdit.reset();
    delete m_socket;
    m_socket = nullptr;
    ThreadJob::waitForAll();
    // The shut-down ran from the top-level window while every child was alive;
    // here only what the window owns is freed.
    // The documents and the panels go before the tabs and pages they are shown on.
    delete m_documentManager;
    m_documentManager = nullptr;
    delete m_commandPanels;
    m_commandPanels = nullptr;
}

// =====================================================================
// Layout
// =====================================================================

void MyMainWindow::createLayout()
{
    QGridLayout *layout = new QGridLayout();
    layout->setObjectName("layout");
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    _main_split = createSplitter("_main_split", Qt::Horizontal);
    _vert_split = createSplitter("_vert_split", Qt::Vertical);
    _horiz_split = createSplitter("_horiz_split", Qt::Horizontal);

    createProjectListPane();
    createDocumentArea();
    createDebugView();
    m_debugInfo->inputString(tr("welcome to kiv assist"));

    _main_split->setStretchFactor(0, 0);
    _main_split->setStretchFactor(1, 20);
    _main_split->setStretchFactor(2, 80);

    layout->addWidget(_main_split, 0, 0, 1, 1);
    setLayout(layout);
}

QSplitter *MyMainWindow::createSplitter(const char *name, Qt::Orientation orientation)
{
    QSplitter *splitter = new QSplitter(this);
    splitter->setObjectName(QString::fromLatin1(name));
    splitter->setOrientation(orientation);
    splitter->setHandleWidth(1);
    splitter->setMouseTracking(true);
    splitter->setStyleSheet(splitterStyle(QString::fromLatin1(name), orientation == Qt::Vertical));
    return splitter;
}

// A pane of the window's docks: fixed in its place.
MyDockWidget *MyMainWindow::createDock(QSplitter *split, const char *name)
{
    auto *dock = new MyDockWidget(split);
    dock->setObjectName(QString::fromLatin1(name));
    dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    return dock;
}

// A dock's title bar of the given colour and height.
DockTitleBar *MyMainWindow::createDockTitle(MyDockWidget *dock, const QString &title, const QColor &colour,
                                            int height)
{
    auto *bar = new DockTitleBar(title, dock);
    bar->setTitleColors(colour, height, QColor(255, 255, 255, 100));
    bar->setMinimumHeight(height);
    bar->setMaximumHeight(height);
    dock->setTitleBarWidget(bar);
    return bar;
}

// The project list's dock; the explorer fills it and puts the tree's pane before it.
void MyMainWindow::createProjectListPane()
{
    _project_list_dock_widget = createDock(_main_split, "_project_list_dock_widget");
    _project_list_dock_widget->setWindowFlags(_project_list_dock_widget->windowFlags() |
                                              Qt::FramelessWindowHint);
    _project_list_dock_widget->setMouseTracking(true);
    _project_list_dock_widget->setAttribute(Qt::WA_TranslucentBackground, true);
    _project_list_dock_widget->setAllowedAreas(Qt::AllDockWidgetAreas);
    _project_list_title =
        createDockTitle(_project_list_dock_widget, tr("project list"), QColor("#333333"), 40);
    _project_list_dock_widget->setMinimumSize(120, 0);
    _main_split->addWidget(_project_list_dock_widget);
    // Nested while still empty: moving a filled splitter into another restyles all it holds.
    _main_split->addWidget(_vert_split);
    _vert_split->addWidget(_horiz_split);

    // The explorer puts the tree's pane before the list's and fills the list's.
    m_explorer = new ProjectExplorer(this, _main_split, _project_list_dock_widget, this);
}

// The document tabs, the command panels beside them and the card the panels fill.
void MyMainWindow::createDocumentArea()
{
    _code_widget = new MyTabWidget(_horiz_split);
    _code_widget->setObjectName("_code_widget");
    _code_widget->setTabsClosable(true);
    _code_widget->tabBar()->setContextMenuPolicy(Qt::CustomContextMenu);
    // The tabs' height as a style, which the tab widget lays its pages out by
    // (a fixed bar height would overlap the page's first line).
    _code_widget->setStyleSheet("QTabBar::tab{height:28px;}");
    _code_widget->setMinimumSize(200, 200);
    _code_widget->setMouseTracking(true);
    _horiz_split->addWidget(_code_widget);

    _command_tab_widget = new MyCommand(_horiz_split, _horiz_split);
    _command_tab_widget->setObjectName("_command_tab_widget");
    _command_tab_widget->setMinimumSize(50, 0);
    _horiz_split->addWidget(_command_tab_widget);

    _tip_widget = std::make_unique<Instruction>(nullptr);
    _tip_widget->setObjectName("_tip_widget");
    _tip_widget->hide();
}

void MyMainWindow::createDebugView()
{
    _debug_dock_widget = createDock(_vert_split, "_debug_dock_widget");
    _debug_title = createDockTitle(_debug_dock_widget, tr("debug information"), QColor("#27282a"), 30);
    _debug_dock_widget->setAllowedAreas(Qt::AllDockWidgetAreas);
    _debug_dock_widget->setMinimumSize(100, 100);
    _vert_split->addWidget(_debug_dock_widget);

    // The studio's own editor, for its look; the console makes it the log's.
    _debug_editor = new TextDocument(_tip_widget.get(), _debug_dock_widget);
    m_logConsole = new LogConsole(_debug_editor, this);
    m_debugInfo = m_logConsole->log();
    m_debugInfo->inputString(tr("start ide studio"));
    _debug_dock_widget->setWidget(_debug_editor);
    _debug_dock_widget->setAttribute(Qt::WA_TranslucentBackground, true);
    _debug_dock_widget->setMouseTracking(true);
}

// =====================================================================
// Wiring
// =====================================================================

void MyMainWindow::initConnections()
{
    connectMenuActions();
    connectToolBar();
    connectDocuments();
}

// The title bar's menu entries reach the parts that do the work.
void MyMainWindow::connectMenuActions()
{
    MyWindowTitle *t = m_title;
    connect(t->_action_new_file, &QAction::triggered, m_explorer, [this] { m_explorer->newFile(); });
    connect(t->_action_new_project, &QAction::triggered, m_explorer, &ProjectExplorer::createProject);
    connect(t->_action_save_project, &QAction::triggered, m_explorer, &ProjectExplorer::saveProject);
    connect(t->_action_load_project, &QAction::triggered, m_explorer, [this] { m_explorer->loadProject(); });
    connect(t->_action_close_current_page, &QAction::triggered, m_documentManager,
            &DocumentManager::closeCurrentPage);
    connect(t->_action_set_work_path, &QAction::triggered, m_explorer, &ProjectExplorer::setWorkPath);
    connect(t->_action_cut, &QAction::triggered, m_editorCommands, &EditorCommands::cut);
    connect(t->_action_copy, &QAction::triggered, m_editorCommands, &EditorCommands::copy);
    connect(t->_action_paste, &QAction::triggered, m_editorCommands, &EditorCommands::paste);
    connect(t->_action_select_all, &QAction::triggered, m_editorCommands, &EditorCommands::selectAll);
    connect(t->_action_undo, &QAction::triggered, m_editorCommands, &EditorCommands::undo);
    connect(t->_action_redo, &QAction::triggered, m_editorCommands, &EditorCommands::redo);
    connect(t->_action_comment, &QAction::triggered, m_editorCommands, &EditorCommands::comment);
    connect(t->_action_fold, &QAction::triggered, m_editorCommands, &EditorCommands::fold);
    connect(t->_action_search, &QAction::triggered, m_editorCommands, &EditorCommands::search);
    connect(t->_action_replace, &QAction::triggered, m_editorCommands, &EditorCommands::replace);
    connect(t->_action_run, &QAction::triggered, m_deviceActions, &DeviceActions::run);
    connect(t->_action_preview_ui, &QAction::triggered, m_deviceActions, &DeviceActions::previewUi);
    connect(t->_action_stop, &QAction::triggered, m_deviceActions, &DeviceActions::stop);
    connect(t->_action_connect_device, &QAction::triggered, m_deviceActions,
            &DeviceActions::connectOrDisconnect);
    connect(t->_action_disconnect_device, &QAction::triggered, m_deviceActions,
            &DeviceActions::connectOrDisconnect);
    connect(t->_action_catch_screen, &QAction::triggered, this, &MyMainWindow::catchScreen);
    connect(t->_action_check_code, &QAction::triggered, m_editorCommands, &EditorCommands::checkCode);
    connect(t->_action_sort_code, &QAction::triggered, m_editorCommands, &EditorCommands::sortCode);
    connect(t->_action_export_script, &QAction::triggered, m_explorer, &ProjectExplorer::exportScript);
    connect(t->_action_develop_plat, &QAction::triggered, m_helpPages, &HelpPages::developPlat);
    connect(t->_action_assist, &QAction::triggered, m_helpPages, &HelpPages::assist);
    connect(t->_action_about, &QAction::triggered, m_helpPages, &HelpPages::about);
    connect(t->_action_save_file, &QAction::triggered, this, &MyMainWindow::saveFile);
    connect(t->_action_download, &QAction::triggered, m_helpPages, &HelpPages::downApp);
    connect(t->_action_feed_back, &QAction::triggered, m_helpPages, &HelpPages::feedBack);
    connect(t->_action_update, &QAction::triggered, m_helpPages, &HelpPages::checkToUpdate);
    connect(t->_action_language, &QAction::triggered, m_languageSwitch, &LanguageSwitch::changeLanguage);
    connect(t->_action_style, &QAction::triggered, m_editorCommands, &EditorCommands::setStyle);
}

void MyMainWindow::connectToolBar()
{
    MyToolBar *b = m_toolBar;
    connect(b->_button_run, &QPushButton::clicked, m_deviceActions, &DeviceActions::run);
    connect(b->_button_check, &QPushButton::clicked, m_editorCommands, &EditorCommands::checkCode);
    connect(b->_button_sort_code, &QPushButton::clicked, m_editorCommands, &EditorCommands::sortCode);
    connect(b->_button_preview_ui, &QPushButton::clicked, m_deviceActions, &DeviceActions::previewUi);
    connect(b->_button_add_device, &QPushButton::clicked, m_deviceActions, &DeviceActions::connectOrDisconnect);
    connect(b->_button_catch_screen, &QPushButton::clicked, this, &MyMainWindow::catchScreen);
}

// What the parts tell one another: the documents, the explorer, the panels, the language.
void MyMainWindow::connectDocuments()
{
    connect(m_languageSwitch, &LanguageSwitch::restartAgreed, this, &MyMainWindow::restartSettled);
    connect(m_documentManager, &DocumentManager::currentDocumentChanged, this, [this](const QString &path) {
        if (!path.isEmpty())
            m_explorer->followDocument(path);
        if (_command_tab_widget->currentPanel() == CommandPanel::FileFunctions)
            reLoadCurrentFileKeys();
    });
    connect(m_documentManager, &DocumentManager::editingPaused, this, [this] {
        if (_command_tab_widget && _command_tab_widget->currentPanel() == CommandPanel::FileFunctions)
            reLoadCurrentFileKeys();
    });
    connect(m_editorCommands, &EditorCommands::notice, m_debugInfo, &ManageDebugInfo::inputString);
    connect(m_documentManager, &DocumentManager::undoRedoAvailable, this, [this](bool undo, bool redo) {
        m_title->_action_undo->setEnabled(undo);
        m_title->_action_redo->setEnabled(redo);
    });
    connect(m_documentManager, &DocumentManager::panelWanted, _command_tab_widget, &MyCommand::showPanel);
    connect(m_documentManager, &DocumentManager::documentPanelWanted, _command_tab_widget,
            &MyCommand::showPanelForDocument);
    connect(m_documentManager, &DocumentManager::lastFilesReopened, this,
            [this](const QString &path) { m_explorer->showProjectOf(path); });
    connect(m_explorer, &ProjectExplorer::documentPanelWanted, _command_tab_widget,
            &MyCommand::showPanelForDocument);
    connect(m_commandPanels, &CommandPanels::notice, m_debugInfo, &ManageDebugInfo::inputString);
}

// =====================================================================
// Settings store, panes, folders
// =====================================================================

void MyMainWindow::loadSettings()
{
    m_settings->load();
    QDir().mkpath(tempDirectory());
}

QString MyMainWindow::saveSettings()
{
    return m_settings->save();
}

// =====================================================================
// Life cycle: temp files, close handling, shut-down, language
// =====================================================================

void MyMainWindow::clearTempDirectory()
{
    const QString directory = tempDirectory();
    const QStringList files = QDir(directory).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : files)
        QFile::remove(QString("%1/%2").arg(directory, name));
}

void MyMainWindow::closeHandling()
{
    lastOpenFiles = m_documentManager->lastOpenFiles();
    m_documentManager->closeAllForShutdown();
    const QString error = saveSettings();
    if (error.isEmpty())
        return;
    if (m_unattended)
        qInfo().noquote() << tr("the settings were not saved: ") + error;
    else
        MyMessageBox::showMessage(this, tr("save settings"), tr("the settings were not saved: ") + error,
                                  MyMessageBox::Ok);
}

void MyMainWindow::shutdownUnattended()
{
    if (m_shutDown)
        return;
    // An import, export or move still under way ends first, and tells its end.
    ModalWork::endAll();
    m_unattended = true;
    m_documentManager->saveModifiedUnattended();
    shutdown();
}

bool MyMainWindow::settleForLogout(bool mayAsk)
{
    // A move still under way would remove what is saved into its old folder now: it is
    // taken back first, as at a termination.
    ModalWork::endAll();
    if (mayAsk)
        return m_documentManager->settleModifiedDocuments();
    // The logout may still be called off: the edits stay in their tabs too.
    m_documentManager->saveModifiedUnattended(false);
    return true;
}

void MyMainWindow::shutdown()
{
    if (m_shutDown)
        return;
    // Marked first: what endAll tells (or a close meanwhile) cannot start it again.
    m_shutDown = true;
    // A move still under way is taken back, and the work path with it, before the settings are saved.
    ModalWork::endAll();
    // The picture editor has no parent; it must not keep the program alive.
    if (m_pictureEdit) {
        m_pictureEdit->setAttribute(Qt::WA_QuitOnClose, false);
        m_pictureEdit->close();
    }
    if (SearchReplaceDialog *dialog = m_editorCommands->searchDialogIfBuilt())
        dialog->hide();
    if (_tip_widget)
        _tip_widget->hide();
    clearTempDirectory();
    closeHandling();
}

Language MyMainWindow::currentLanguage() const
{
    return m_languageSwitch->current();
}

bool MyMainWindow::restartRequested()
{
    return s_restartRequested;
}

void MyMainWindow::setRestartRequested(bool requested)
{
    s_restartRequested = requested;
}

void MyMainWindow::requestRestart()
{
    // Every restart settles the open documents first; Cancel, or a save that failed, keeps the studio.
    if (m_documentManager->settleModifiedDocuments())
        restartSettled();
}

void MyMainWindow::restartSettled()
{
    // The new process starts after this one has shut down and saved.
    s_restartRequested = true;
    ApplicationEnding::request(0);
}

void MyMainWindow::exit()
{
    TRACE_SLOT();
    close();
}

void MyMainWindow::closeEvent(QCloseEvent *event)
{
    shutdown();
    event->accept();
}

// =====================================================================
// Mouse, resize
// =====================================================================

void MyMainWindow::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && MyTotalWindow::pressReachesParent(event->pos(), size())) {
        event->ignore();
        return;
    }
    event->accept();
}

void MyMainWindow::mouseMoveEvent(QMouseEvent *event)
{
    event->ignore();
}

void MyMainWindow::resizeEvent(QResizeEvent *event)
{
    // The frame shares the new width out among the panes.
    emit resized();
    QFrame::resizeEvent(event);
}

// =====================================================================
// Device link and capture
// =====================================================================

DeviceRunState MyMainWindow::runState() const
{
    return m_deviceWindow->runState();
}

void MyMainWindow::catchScreen()
{
    TRACE_SLOT();
    if (!m_pictureEdit) {
        m_pictureEdit = std::make_unique<PictureEdit>(m_socket, nullptr);
        // On the studio's screen.
        m_pictureEdit->placeOnScreen(window()->screen() ? window()->screen()
                                                        : QGuiApplication::primaryScreen());
    }
    m_pictureEdit->show();
    m_pictureEdit->raise();
}

// =====================================================================
// Project explorer
// =====================================================================

ManageProject *MyMainWindow::currentProject()
{
    return m_explorer->currentProject();
}

// =====================================================================
// Document slots
// =====================================================================

TextDocument *MyMainWindow::currentDocument() const
{
    return m_documentManager ? m_documentManager->currentDocument() : nullptr;
}

void MyMainWindow::saveFile()
{
    TRACE_SLOT();
    m_documentManager->saveDocument(_code_widget->currentIndex());
}

void MyMainWindow::reLoadCurrentFileKeys()
{
    if (m_commandPanels)
        m_commandPanels->reLoadCurrentFileKeys();
}
