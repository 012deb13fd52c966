#include "app/mymainwindow.h"

#include "app/afterfirstpaint.h"
#include "app/docktitlebar.h"
#include "app/maindevicewindow.h"
#include "app/mytoolbar.h"
#include "app/mytotalwindow.h"
#include "app/mywindowtitle.h"
#include "app/windowsettings.h"
#include "base/applicationending.h"
#include "base/commonfunctions.h"
#include "base/constants.h"
#include "base/language.h"
#include "base/platform/platformpaths.h"
#include "capture/pictureedit.h"
#include "device/deviceactions.h"
#include "device/managesocket.h"
#include "editor/commandpanels.h"
#include "editor/documentmanager.h"
#include "editor/editorcommands.h"
#include "editor/editorindex.h"
#include "editor/functiondatabase.h"
#include "editor/instruction.h"
#include "editor/managedocument.h"
#include "editor/mycommand.h"
#include "editor/mylexerlua.h"
#include "editor/mytreeview.h"
#include "editor/searchreplacedialog.h"
#include "editor/textdocument.h"
#include "editor/utf8conversion.h"
#include "online/checkupdateversion.h"
#include "online/feedbackinformation.h"
#include "project/modalwork.h"
#include "project/explorerkeys.h"
#include "project/manageproject.h"
#include "project/projectexplorer.h"
#include "project/projectfunctions.h"
#include "widgets/managedebuginfo.h"
#include "widgets/mydockwidget.h"
#include "widgets/mymessagebox.h"
#include "widgets/mytabwidget.h"
#include "widgets/projectwidget.h"

#include <Qsci/qsciapis.h>
#include <Qsci/qscilexerjavascript.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QCursor>
#include <QDesktopServices>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLoggingCategory>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QStandardItemModel>
#include <QStyle>
#include <QTabBar>
#include <QTextCodec>
#include <QTimer>
#include <QTranslator>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <memory>

// Each slot names itself on this category (off unless enabled), which shows
// which slot an action or button reached.
Q_LOGGING_CATEGORY(lcMainWindowSlots, "lumora.mainwindow.slots", QtInfoMsg)
#define TRACE_SLOT() qCDebug(lcMainWindowSlots, "%s", __func__)

bool MyMainWindow::s_restartRequested = false;

namespace
{
const char *const kHelpHostCn = "http://open.lumora.invalid";
const char *const kHelpHostEn = "http://en.lumora.invalid";
const char *const kHelpDocumentCn = "http://notes.lumora.invalid/help/cn";
const char *const kHelpDocumentEn = "http://notes.lumora.invalid/help/en";

QString splitterStyle(const QString &name, bool vertical)
{
    return QString("QSplitter#%1::handle{background:qlineargradient(x1:0, y1:0, x2:%2, y2:%3, stop:0 black, "
                   "stop:0.5 "
                   "#1f2022, stop:1.0 #222222);}")
        .arg(name, vertical ? "0" : "1", vertical ? "1" : "0");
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

QStringList keywordWords(QsciLexer *lexer)
{
    QStringList words;
    if (!lexer)
        return words;
    for (int set = 1; set <= 8; ++set) {
        const char *text = lexer->keywords(set);
        if (text)
            words += QString::fromLatin1(text).split(' ', Qt::SkipEmptyParts);
    }
    return words;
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
    setAcceptDrops(true);
    resize(1494, 786);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setWindowOpacity(1.0);
    setMouseTracking(true);
    // The application font and the content background come before any child exists;
    // set afterwards, each of them restyles every widget built so far.
    QApplication::setFont(QFont("Microsoft YaHei", 10));
    setStyleSheet("background:transparent;border-image:url(:/images/images/content_back.png);");
    m_functionDatabase = new FunctionDatabase();
    documentFont = QFont("Microsoft YaHei", 10);
    documentColor = QColor(Qt::white);
    MyLexerLua *lua = new MyLexerLua(this);
    m_lexers.insert(DocumentManager::LuaDocument, lua);
    m_keywords.insert(DocumentManager::LuaDocument, keywordWords(lua));
    QsciLexerJavaScript *json = new QsciLexerJavaScript(this);
    m_lexers.insert(DocumentManager::JsonDocument, json);
    m_keywords.insert(DocumentManager::JsonDocument, keywordWords(json));
    m_language = getLanguageVersion();
    m_codec = QTextCodec::codecForName("utf-8");
    if (!m_codec)
        m_codec = QTextCodec::codecForLocale();
    createLayout();
    m_documentManager =
        new DocumentManager(_code_widget, this, m_debugInfo, _tip_widget, m_lexers, m_codec, this);
    m_documentManager->setProjectFileOf(
        [this](const QString &path) { return ProjectExplorer::projectFileHolding(this, path); });
    m_editorCommands = new EditorCommands(m_documentManager, this, this);
    m_commandPanels = new CommandPanels(_command_tab_widget, _tip_widget, m_documentManager,
                                        m_functionDatabase, m_lexers.value(DocumentManager::LuaDocument), m_language, this);
    // The completion list is prepared on a thread of its own, which at start would take
    // CPU from the first picture; nothing on it completes before the user types.
    QsciLexer *luaLexer = m_lexers.value(DocumentManager::LuaDocument);
    QPointer<QsciAbstractAPIs> completion(luaLexer ? luaLexer->apis() : nullptr);
    AfterFirstPaint::run(this, [completion] {
        if (auto *apis = qobject_cast<QsciAPIs *>(completion.data()))
            apis->prepare();
    });
    loadSettings();
    m_socket = new ManageSocket(this);
    m_deviceWindow->setSocket(m_socket);
    m_deviceActions = new DeviceActions(m_deviceWindow.get(), m_socket, this);
    // A saved split whose second pane has no width is swapped so that pane shows.
    QList<int> sizes = _main_split->sizes();
    if (sizes.size() >= 2 && sizes.at(1) < 1) {
        sizes.swapItemsAt(0, 1);
        _main_split->setSizes(sizes);
    }
    _project_list_dock_widget->show();
    _project_widget->hide();
    for (QSplitter *splitter : {_main_split, _vert_split, _horiz_split}) {
        splitter->setChildrenCollapsible(false);
        splitter->setOpaqueResize(false);
    }
    initConnections();
    // A preview left over from the last run lives in its private folder.
    QDir(previewDirectory()).removeRecursively();
    for (const QString &line : loadProjectList(m_explorerState.workPath, _project_list_model))
        m_debugInfo->inputString(line);
    m_documentManager->reopenLastFiles(lastOpenFiles);
    // The silent update check (and its dialog) waits for the window's first picture,
    // as does the notice of edits kept when the studio last ended.
    AfterFirstPaint::run(this, [this] {
        if (m_shutDown)
            return;
        m_documentManager->restoreKeptEdits();
        if (!m_shutDown)
            updateDialog()->checkVersion(false);
    });
    // The find dialog is built when first asked for (searchDialog()).
}

CheckUpdateVersion *MyMainWindow::updateDialog()
{
    if (!m_updateDialog) {
        m_updateDialog = new CheckUpdateVersion(m_debugInfo, this);
        m_updateDialog->setModal(true);
    }
    return m_updateDialog;
}

SearchReplaceDialog *MyMainWindow::searchDialog()
{
    return m_editorCommands->searchDialog();
}

MyMainWindow::~MyMainWindow()
{
    // A package still being built is given up, and its working files gone, before anything it used.
    m_deviceActions->cancelPacking();
    ThreadJob::waitForAll();
    // The shut-down ran from the top-level window while every child was alive;
    // here only what the window owns is freed.
    delete m_pictureEdit;
    m_pictureEdit = nullptr;
    delete m_functionDatabase;
    m_functionDatabase = nullptr;
    qDeleteAll(m_explorerState.projects);
    m_explorerState.projects.clear();
    delete _tip_widget;
    _tip_widget = nullptr;
    delete m_documentManager;
    m_documentManager = nullptr;
    delete m_debugInfo;
    m_debugInfo = nullptr;
    delete _project_model;
    delete _project_list_model;
    delete m_commandPanels;
    m_commandPanels = nullptr;
    delete _project_list_menu;
    delete _file_menu;
    delete m_translator;
    m_translator = nullptr;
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

    auto makeSplitter = [this](const char *name, Qt::Orientation orientation) {
        QSplitter *splitter = new QSplitter(this);
        splitter->setObjectName(QString::fromLatin1(name));
        splitter->setOrientation(orientation);
        splitter->setHandleWidth(1);
        splitter->setMouseTracking(true);
        splitter->setStyleSheet(splitterStyle(QString::fromLatin1(name), orientation == Qt::Vertical));
        return splitter;
    };
    _main_split = makeSplitter("_main_split", Qt::Horizontal);
    _vert_split = makeSplitter("_vert_split", Qt::Vertical);
    _horiz_split = makeSplitter("_horiz_split", Qt::Horizontal);

    _project_widget = new ProjectWidget(_main_split);
    _project_widget->setObjectName("_project_widget");
    _project_widget->setStyleSheet("border: 0px;");
    _project_widget->setMinimumSize(120, 0);
    _main_split->addWidget(_project_widget);

    _project_list_dock_widget = new MyDockWidget(_main_split);
    _project_list_dock_widget->setObjectName("_project_list_dock_widget");
    _project_list_dock_widget->setFeatures(QDockWidget::NoDockWidgetFeatures);
    _project_list_dock_widget->setWindowFlags(_project_list_dock_widget->windowFlags() |
                                              Qt::FramelessWindowHint);
    _project_list_dock_widget->setMouseTracking(true);
    _project_list_dock_widget->setAttribute(Qt::WA_TranslucentBackground, true);
    _project_list_dock_widget->setAllowedAreas(Qt::AllDockWidgetAreas);
    _project_list_title = new DockTitleBar(tr("project list"), _project_list_dock_widget);
    _project_list_title->setTitleColors(QColor("#333333"), 40, QColor(255, 255, 255, 100));
    _project_list_title->setMinimumHeight(40);
    _project_list_title->setMaximumHeight(40);
    _project_list_dock_widget->setTitleBarWidget(_project_list_title);
    _project_list_dock_widget->setMinimumSize(120, 0);
    _main_split->addWidget(_project_list_dock_widget);
    // Nested while still empty: moving a filled splitter into another restyles all it holds.
    _main_split->addWidget(_vert_split);
    _vert_split->addWidget(_horiz_split);

    _project_list_widget = new ProjectWidget(nullptr);
    _project_list_widget->setObjectName("_project_list_widget");
    _project_list_widget->setStyleSheet("border-top: 0px solid black;");
    _project_list_dock_widget->setWidget(_project_list_widget);

    // The project tree pane stays empty until a project opens (createProjectView()).
    _project_model = new QStandardItemModel();
    createContextMenus();
    createProjectListView();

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

    _tip_widget = new Instruction(nullptr);
    _tip_widget->setObjectName("_tip_widget");
    _tip_widget->hide();

    _debug_dock_widget = new MyDockWidget(_vert_split);
    _debug_dock_widget->setObjectName("_debug_dock_widget");
    _debug_dock_widget->setFeatures(QDockWidget::NoDockWidgetFeatures);
    _debug_title = new DockTitleBar(tr("debug information"), _debug_dock_widget);
    _debug_title->setTitleColors(QColor("#27282a"), 30, QColor(255, 255, 255, 100));
    _debug_title->setMinimumHeight(30);
    _debug_title->setMaximumHeight(30);
    _debug_dock_widget->setTitleBarWidget(_debug_title);
    _debug_dock_widget->setAllowedAreas(Qt::AllDockWidgetAreas);
    _debug_dock_widget->setMinimumSize(100, 100);
    _vert_split->addWidget(_debug_dock_widget);

    createDebugView();
    m_debugInfo->inputString(tr("welcome to kiv assist"));

    _main_split->setStretchFactor(0, 0);
    _main_split->setStretchFactor(1, 20);
    _main_split->setStretchFactor(2, 80);

    layout->addWidget(_main_split, 0, 0, 1, 1);
    setLayout(layout);
}

void MyMainWindow::createProjectView()
{
    if (_project_view)
        return;
    _project_title_bar = new QWidget(_project_widget);
    _project_title_bar->setMouseTracking(true);
    _project_title_bar->setStyleSheet("background:#333333; height:30px;");
    _project_tree_frame = new ProjectWidget(_project_widget);
    _project_tree_frame->setMouseTracking(true);

    _project_view = createExplorerView(_project_tree_frame, "_project_view", _project_model);
    _project_view->setRootIsDecorated(false);
    _project_view->setExpandsOnDoubleClick(false);

    _button_goback = new QPushButton(_project_title_bar);
    _button_goback->setStyleSheet(
        "image:url(:/images/images/goback_icon.png); border:0px solid black; height:30px;");
    _button_goback->setObjectName("_button_goback");
    _button_goback->setMaximumWidth(40);
    _project_title_label = new QLabel(_project_title_bar);
    _project_title_label->setStyleSheet("color:#b0b2b3;border:0px solid black; height:30px;");

    QVBoxLayout *frameLayout = new QVBoxLayout(_project_tree_frame);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    frameLayout->setSpacing(0);
    frameLayout->addWidget(_project_view);
    QHBoxLayout *titleLayout = new QHBoxLayout(_project_title_bar);
    titleLayout->setContentsMargins(1, 1, 1, 1);
    titleLayout->setSpacing(10);
    titleLayout->addWidget(_button_goback);
    titleLayout->addWidget(_project_title_label);
    QVBoxLayout *paneLayout = new QVBoxLayout(_project_widget);
    paneLayout->setContentsMargins(0, 0, 0, 0);
    paneLayout->setSpacing(0);
    paneLayout->addWidget(_project_title_bar);
    paneLayout->addWidget(_project_tree_frame);
    // A pane shown before its first use (only the tests do that) shows its content too.
    if (_project_widget->isVisible()) {
        _project_title_bar->show();
        _project_tree_frame->show();
    }

    connect(_project_view, &QAbstractItemView::doubleClicked, this, &MyMainWindow::selectFile);
    connect(_project_view, &QWidget::customContextMenuRequested, this, &MyMainWindow::showFileMenu);
    if (!m_explorerKeys)
        m_explorerKeys = new ExplorerKeys(this, this);
    m_explorerKeys->watchTree(_project_view);
    connect(_button_goback, &QPushButton::clicked, this, &MyMainWindow::goBackProjectList);
}

MyTreeView *MyMainWindow::projectView()
{
    createProjectView();
    return _project_view;
}

QLabel *MyMainWindow::projectTitleLabel()
{
    createProjectView();
    return _project_title_label;
}

QWidget *MyMainWindow::projectListPane()
{
    return _project_list_dock_widget;
}

QWidget *MyMainWindow::projectTreePane()
{
    return _project_widget;
}

void MyMainWindow::showPanelForDocument(int group)
{
    _command_tab_widget->showPanelForDocument(group);
}

void MyMainWindow::createProjectListView()
{
    _project_list_model = new QStandardItemModel();
    _project_list_view = createExplorerView(_project_list_widget, "_project_list_view", _project_list_model);
    QVBoxLayout *listLayout = new QVBoxLayout(_project_list_widget);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->setSpacing(0);
    listLayout->addWidget(_project_list_view);
    if (!m_explorerKeys)
        m_explorerKeys = new ExplorerKeys(this, this);
    m_explorerKeys->watchList(_project_list_view);
}

void MyMainWindow::createContextMenus()
{
    _project_list_menu = new QMenu();
    _project_list_menu->setObjectName(tr("_project_list_menu"));
    setMenuStyle(_project_list_menu, "_project_list_menu");
    _file_menu = new QMenu();
    _file_menu->setObjectName(tr("_file_menu"));
    setMenuStyle(_file_menu, "_file_menu");

    struct Entry {
        QMenu *menu;
        int data;
        const char *text;
    };
    const Entry entries[] = {
        {_project_list_menu, ProjectExplorer::CreateProject, QT_TR_NOOP("create project")},
        {_project_list_menu, ProjectExplorer::LoadProject, QT_TR_NOOP("load project")},
        {_project_list_menu, ProjectExplorer::RemoveProject, QT_TR_NOOP("remove project")},
        {_project_list_menu, ProjectExplorer::ExportProject, QT_TR_NOOP("export project")},
        {_project_list_menu, ProjectExplorer::RenameProject, QT_TR_NOOP("rename project")},
        {_project_list_menu, ProjectExplorer::RefreshProjectList, QT_TR_NOOP("action_refresh_project_list")},
        {_file_menu, ProjectExplorer::CreateFile, QT_TR_NOOP("create file")},
        {_file_menu, ProjectExplorer::CreateDir, QT_TR_NOOP("create dir")},
        {_file_menu, ProjectExplorer::LoadFile, QT_TR_NOOP("load file")},
        {_file_menu, ProjectExplorer::RemoveFile, QT_TR_NOOP("remove the file")},
        {_file_menu, ProjectExplorer::RenameFile, QT_TR_NOOP("rename the file")},
        {_file_menu, ProjectExplorer::RefreshProject, QT_TR_NOOP("refresh project")},
    };
    for (const Entry &entry : entries) {
        QAction *action = new QAction(tr(entry.text), this);
        action->setData(entry.data);
        entry.menu->addAction(action);
    }
}

void MyMainWindow::createDebugView()
{
    _debug_editor = new TextDocument(_tip_widget, _debug_dock_widget);
    _debug_editor->setObjectName("_debug_editor");
    _debug_editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _debug_editor->verticalScrollBar()->setStyleSheet("border: 1px solid black;");
    _debug_editor->verticalScrollBar()->setMouseTracking(true);
    _debug_editor->setMarginsBackgroundColor(QColor("#1f2022"));
    _debug_editor->setWrapMode(QsciScintilla::WrapWord);
    m_debugInfo = new ManageDebugInfo(_debug_editor, nullptr);
    m_debugInfo->inputString(tr("start ide studio"));
    _debug_dock_widget->setWidget(_debug_editor);

    _debug_menu = new QMenu(_debug_editor);
    _debug_menu->setObjectName("_debug_menu");
    setMenuStyle(_debug_menu, "_debug_menu");
    QAction *clearAction = _debug_menu->addAction(tr("clear list"));
    clearAction->setData(ClearLog);
    QAction *copyAction = _debug_menu->addAction(tr("copy"));
    copyAction->setData(CopyLog);
    _debug_editor->setContextMenuPolicy(Qt::CustomContextMenu);

    _debug_dock_widget->setAttribute(Qt::WA_TranslucentBackground, true);
    _debug_dock_widget->setMouseTracking(true);
    _debug_editor->setAttribute(Qt::WA_TranslucentBackground, true);
    _debug_editor->setMouseTracking(true);
    _debug_editor->setStyleSheet("background:transparent;border:0px;");
}

// =====================================================================
// Wiring
// =====================================================================

void MyMainWindow::initConnections()
{
    MyWindowTitle *t = m_title;
    MyToolBar *b = m_toolBar;
    connect(t->_action_new_file, &QAction::triggered, this, [this] { newFile(); });
    connect(t->_action_new_project, &QAction::triggered, this, &MyMainWindow::createProject);
    connect(t->_action_save_project, &QAction::triggered, this, &MyMainWindow::saveProject);
    connect(t->_action_load_project, &QAction::triggered, this, [this] { loadProject(); });
    connect(t->_action_close_current_page, &QAction::triggered, m_documentManager,
            &DocumentManager::closeCurrentPage);
    connect(t->_action_set_work_path, &QAction::triggered, this, &MyMainWindow::setWorkPath);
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
    connect(b->_button_run, &QPushButton::clicked, m_deviceActions, &DeviceActions::run);
    connect(b->_button_check, &QPushButton::clicked, m_editorCommands, &EditorCommands::checkCode);
    connect(b->_button_sort_code, &QPushButton::clicked, m_editorCommands, &EditorCommands::sortCode);
    connect(b->_button_preview_ui, &QPushButton::clicked, m_deviceActions, &DeviceActions::previewUi);
    connect(t->_action_preview_ui, &QAction::triggered, m_deviceActions, &DeviceActions::previewUi);
    connect(t->_action_stop, &QAction::triggered, m_deviceActions, &DeviceActions::stop);
    connect(t->_action_connect_device, &QAction::triggered, m_deviceActions,
            &DeviceActions::connectOrDisconnect);
    connect(t->_action_disconnect_device, &QAction::triggered, m_deviceActions,
            &DeviceActions::connectOrDisconnect);
    connect(t->_action_catch_screen, &QAction::triggered, this, &MyMainWindow::catchScreen);
    connect(t->_action_check_code, &QAction::triggered, m_editorCommands, &EditorCommands::checkCode);
    connect(t->_action_sort_code, &QAction::triggered, m_editorCommands, &EditorCommands::sortCode);
    connect(t->_action_export_script, &QAction::triggered, this, &MyMainWindow::exportScript);
    connect(t->_action_develop_plat, &QAction::triggered, this, &MyMainWindow::developPlat);
    connect(t->_action_assist, &QAction::triggered, this, &MyMainWindow::assist);
    connect(t->_action_about, &QAction::triggered, this, &MyMainWindow::about);
    connect(t->_action_save_file, &QAction::triggered, this, &MyMainWindow::saveFile);
    connect(t->_action_download, &QAction::triggered, this, &MyMainWindow::downApp);
    connect(t->_action_feed_back, &QAction::triggered, this, &MyMainWindow::feedBack);
    connect(t->_action_update, &QAction::triggered, this, &MyMainWindow::checkToUpdate);
    connect(t->_action_language, &QAction::triggered, this, &MyMainWindow::changeLanguage);
    connect(t->_action_style, &QAction::triggered, m_editorCommands, &EditorCommands::setFont);
    connect(b->_button_add_device, &QPushButton::clicked, m_deviceActions, &DeviceActions::connectOrDisconnect);
    connect(m_documentManager, &DocumentManager::currentDocumentChanged, this, [this](const QString &path) {
        if (!path.isEmpty())
            ProjectExplorer::followDocument(this, path);
        if (_command_tab_widget->currentPanel() == 1)
            reLoadCurrentFileKeys();
    });
    connect(m_documentManager, &DocumentManager::editingPaused, this, [this] {
        if (_command_tab_widget && _command_tab_widget->currentPanel() == 1)
            reLoadCurrentFileKeys();
    });
    connect(m_editorCommands, &EditorCommands::notice, m_debugInfo, &ManageDebugInfo::inputString);
    connect(m_editorCommands, &EditorCommands::undoAvailable, m_title->_action_undo, &QAction::setEnabled);
    connect(m_editorCommands, &EditorCommands::redoAvailable, m_title->_action_redo, &QAction::setEnabled);
    connect(m_documentManager, &DocumentManager::undoRedoAvailable, this, [this](bool undo, bool redo) {
        m_title->_action_undo->setEnabled(undo);
        m_title->_action_redo->setEnabled(redo);
    });
    connect(m_documentManager, &DocumentManager::panelWanted, _command_tab_widget, &MyCommand::showPanel);
    connect(m_documentManager, &DocumentManager::documentPanelWanted, _command_tab_widget,
            &MyCommand::showPanelForDocument);
    connect(m_documentManager, &DocumentManager::lastFilesReopened, this,
            [this](const QString &path) { ProjectExplorer::showProjectOf(this, path); });
    connect(b->_button_catch_screen, &QPushButton::clicked, this, &MyMainWindow::catchScreen);
    connect(_project_list_view, &QAbstractItemView::doubleClicked, this, &MyMainWindow::selectMyProject);
    connect(_project_list_view, &QWidget::customContextMenuRequested, this, &MyMainWindow::showProjectMenu);
    connect(m_commandPanels, &CommandPanels::notice, m_debugInfo, &ManageDebugInfo::inputString);
    connect(_debug_editor, &QWidget::customContextMenuRequested, this, &MyMainWindow::showDebugMenu);
    connect(_project_list_menu, &QMenu::triggered, this, &MyMainWindow::manageProjectListView);
    connect(_file_menu, &QMenu::triggered, this, &MyMainWindow::manageProjectView);
    connect(_debug_menu, &QMenu::triggered, this, &MyMainWindow::manageDebugMenu);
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

QList<QList<int>> MyMainWindow::paneSizes() const
{
    return {_main_split->sizes(), _vert_split->sizes(), _horiz_split->sizes()};
}

void MyMainWindow::setPaneSizes(const QList<QList<int>> &sizes)
{
    if (sizes.size() != 3)
        return;
    QList<int> content = sizes.at(0);
    if (content.size() >= 2) {
        // The list and the tree take turns in one place (a project may have
        // opened meanwhile): the place's width goes to the one shown.
        const int side = content.at(0) + content.at(1);
        const bool tree = !_project_widget->isHidden();
        content[0] = tree ? side : 0;
        content[1] = tree ? 0 : side;
    }
    _main_split->setSizes(content);
    _vert_split->setSizes(sizes.at(1));
    _horiz_split->setSizes(sizes.at(2));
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
                                  QMessageBox::Ok, 0);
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

bool MyMainWindow::restartRequested()
{
    return s_restartRequested;
}

void MyMainWindow::setRestartRequested(bool requested)
{
    s_restartRequested = requested;
}

void MyMainWindow::setLanguage(int value)
{
    if (value == m_language)
        return;
    // Says which language comes, and when: Yes restarts now, No at the next start;
    // Esc or Cancel (here or at the save question) leaves the language as it is.
    const int answer = MyMessageBox::showMessage(
        this, tr("language settings"),
        tr("The language will be %1 after a restart. Restart now? (No: it changes at the next start)")
            .arg(languageName(value)),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    if (answer != QMessageBox::Yes && answer != QMessageBox::No)
        return;
    if (answer == QMessageBox::Yes && !m_documentManager->settleModifiedDocuments()) {
        m_debugInfo->inputString(tr("the language change was called off: the language stays %1")
                                     .arg(languageName(m_language)));
        return;
    }
    m_language = value;
    setLanguageVersion(value);
    if (answer == QMessageBox::Yes)
        restartSettled();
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

void MyMainWindow::changeLanguage()
{
    TRACE_SLOT();
    setLanguage(m_language == 1 ? 2 : 1);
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
// Dropped files
// =====================================================================

void MyMainWindow::dropEvent(QDropEvent *event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty())
        return;
    const QString path = urls.first().toLocalFile();
    if (!path.isEmpty())
        m_documentManager->openDocument(path, false);
}

void MyMainWindow::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasFormat("text/uri-list"))
        event->acceptProposedAction();
    else
        event->ignore();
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
// Help, about, update, feedback
// =====================================================================

void MyMainWindow::openHelpPage(const QString &chinese, const QString &english)
{
    const QString address = m_language == 1 ? chinese : english;
    if (QDesktopServices::openUrl(QUrl(address)))
        return;
    // Without a browser the page is still reachable: its address can be copied from the log.
    m_debugInfo->inputString(tr("no browser could be opened, the address is: ") + address);
    MyMessageBox::showMessage(
        this, tr("open web page"),
        tr("no browser could be opened; the address of the page is in the debug information"),
        QMessageBox::Ok, 0);
}

void MyMainWindow::developPlat()
{
    TRACE_SLOT();
    openHelpPage(QString(kHelpHostCn) + "/open/dist/login.html", QString(kHelpHostEn) + "/");
}

void MyMainWindow::assist()
{
    TRACE_SLOT();
    openHelpPage(kHelpDocumentCn, kHelpDocumentEn);
}

void MyMainWindow::downApp()
{
    TRACE_SLOT();
    openHelpPage(QString(kHelpHostCn) + "/open/dist/toolList.html", QString(kHelpHostEn) + "/toolList.html");
}

void MyMainWindow::about()
{
    TRACE_SLOT();
    MyMessageBox::showMessage(
        this, tr("about"),
        tr("current version: %1").arg(appVersion) + "\n" +
            tr("help and support: %1")
                .arg(QCoreApplication::translate("Constants", supportContactLine.toUtf8().constData())),
        QMessageBox::Ok, 0);
}

void MyMainWindow::feedBack()
{
    TRACE_SLOT();
    FeedBackInformation dialog(m_debugInfo, this);
    dialog.exec();
}

void MyMainWindow::checkToUpdate()
{
    TRACE_SLOT();
    updateDialog()->checkVersion(true);
}

// =====================================================================
// Log console menu
// =====================================================================

void MyMainWindow::showDebugMenu(QPoint)
{
    TRACE_SLOT();
    if (m_debugInfo->isEmpty()) {
        _debug_menu->setEnabled(false);
    } else {
        _debug_menu->setEnabled(true);
        for (QAction *action : _debug_menu->actions())
            if (action->data().toInt() == CopyLog)
                action->setEnabled(_debug_editor->hasSelectedText());
    }
    _debug_menu->exec(QCursor::pos());
}

void MyMainWindow::manageDebugMenu(QAction *action)
{
    TRACE_SLOT();
    if (!action)
        return;
    switch (action->data().toInt()) {
    case ClearLog:
        m_debugInfo->clear();
        break;
    case CopyLog:
        QApplication::clipboard()->setText(_debug_editor->selectedText());
        break;
    default:
        break;
    }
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
        m_pictureEdit = new PictureEdit(m_socket, nullptr);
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

void MyMainWindow::newFile(ManageProject *project, QStandardItem *parent_item)
{
    TRACE_SLOT();
    ProjectExplorer::newFile(this, project, parent_item);
}

void MyMainWindow::createProject()
{
    TRACE_SLOT();
    ProjectExplorer::createProject(this);
}

void MyMainWindow::saveProject()
{
    TRACE_SLOT();
    ProjectExplorer::saveProject(this);
}

void MyMainWindow::loadProject(QString file_name)
{
    TRACE_SLOT();
    ProjectExplorer::loadProject(this, file_name);
}

void MyMainWindow::setWorkPath()
{
    TRACE_SLOT();
    ProjectExplorer::setWorkPath(this);
}

void MyMainWindow::exportScript()
{
    TRACE_SLOT();
    ProjectExplorer::exportScript(this);
}

void MyMainWindow::selectMyProject(QModelIndex index)
{
    TRACE_SLOT();
    ProjectExplorer::selectMyProject(this, index);
}

void MyMainWindow::goBackProjectList()
{
    TRACE_SLOT();
    ProjectExplorer::goBackProjectList(this);
}

void MyMainWindow::showProjectMenu(QPoint pos)
{
    TRACE_SLOT();
    ProjectExplorer::showProjectMenu(this, pos);
}

void MyMainWindow::manageProjectListView(QAction *action)
{
    TRACE_SLOT();
    ProjectExplorer::manageProjectListView(this, action);
}

void MyMainWindow::selectFile(QModelIndex index)
{
    TRACE_SLOT();
    ProjectExplorer::selectFile(this, index);
}

void MyMainWindow::showFileMenu(QPoint pos)
{
    TRACE_SLOT();
    ProjectExplorer::showFileMenu(this, pos);
}

void MyMainWindow::manageProjectView(QAction *action)
{
    TRACE_SLOT();
    ProjectExplorer::manageProjectView(this, action);
}

ManageProject *MyMainWindow::currentProject()
{
    return ProjectExplorer::currentProject(this);
}

QStandardItem *MyMainWindow::importFiles(QString path, ManageProject *project, QStandardItem *item)
{
    return ProjectExplorer::importFiles(this, path, project, item);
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
