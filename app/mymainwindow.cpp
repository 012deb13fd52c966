#include "app/mymainwindow.h"

#include "app/afterfirstpaint.h"
#include "app/docktitlebar.h"
#include "app/mytoolbar.h"
#include "app/mytotalwindow.h"
#include "app/mywindowtitle.h"
#include "app/windowsettings.h"
#include "base/commonfunctions.h"
#include "base/constants.h"
#include "base/language.h"
#include "base/platform/platformpaths.h"
#include "capture/pictureedit.h"
#include "device/connectdevice.h"
#include "device/deviceactions.h"
#include "device/managesocket.h"
#include "editor/codecheck.h"
#include "editor/commandpanels.h"
#include "editor/functiondatabase.h"
#include "editor/instruction.h"
#include "editor/managedocument.h"
#include "editor/mycommand.h"
#include "editor/mylexerlua.h"
#include "editor/mytreeview.h"
#include "editor/searchreplacedialog.h"
#include "editor/setlexerdialog.h"
#include "editor/textdocument.h"
#include "editor/utf8conversion.h"
#include "online/checkupdateversion.h"
#include "online/feedbackinformation.h"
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
#include <Qsci/qscilexercpp.h>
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
    m_lexers.insert(1, lua);
    m_keywords.insert(1, keywordWords(lua));
    QsciLexerJavaScript *json = new QsciLexerJavaScript(this);
    m_lexers.insert(2, json);
    m_keywords.insert(2, keywordWords(json));
    m_language = getLanguageVersion();
    m_codec = QTextCodec::codecForName("utf-8");
    if (!m_codec)
        m_codec = QTextCodec::codecForLocale();
    createLayout();
    loadSettings();
    m_socket = new ManageSocket(this);
    connect(m_socket, &ManageSocket::logMessage, m_debugInfo, &ManageDebugInfo::inputString);
    // The connection dialog is built when first asked for (connectDevice()).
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
    for (const QString &line : loadProjectList(workPath, _project_list_model))
        m_debugInfo->inputString(line);
    reopenLastFiles();
    // The silent update check (and its dialog) waits for the window's first picture.
    AfterFirstPaint::run(this, [this] {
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

ConnectDevice *MyMainWindow::connectDevice()
{
    if (!m_connectDevice)
        m_connectDevice = new ConnectDevice(this, m_socket, m_debugInfo, deviceAddress, devicePort);
    return m_connectDevice;
}

SearchReplaceDialog *MyMainWindow::searchDialog()
{
    if (!m_searchDialog)
        m_searchDialog = new SearchReplaceDialog(this);
    return m_searchDialog;
}

MyMainWindow::~MyMainWindow()
{
    // A package still being built is given up, and its working files gone, before anything it used.
    packing.cancel();
    PackageBuild::waitForAll();
    // The shut-down ran from the top-level window while every child was alive;
    // here only what the window owns is freed.
    delete m_pictureEdit;
    m_pictureEdit = nullptr;
    delete m_functionDatabase;
    m_functionDatabase = nullptr;
    qDeleteAll(projects);
    projects.clear();
    delete _tip_widget;
    _tip_widget = nullptr;
    qDeleteAll(m_documents);
    m_documents.clear();
    delete m_debugInfo;
    m_debugInfo = nullptr;
    delete _project_model;
    delete _project_list_model;
    delete m_commandPanels;
    m_commandPanels = nullptr;
    delete _project_list_menu;
    delete _file_menu;
    delete _document_menu;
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

    m_commandPanels = new CommandPanels(_command_tab_widget, _tip_widget, this, m_functionDatabase,
                                        m_lexers.value(1), m_language, this);
    // The completion list is prepared on a thread of its own, which at start would take
    // CPU from the first picture; nothing on it completes before the user types.
    QPointer<QsciAbstractAPIs> completion(m_lexers.value(1) ? m_lexers.value(1)->apis() : nullptr);
    AfterFirstPaint::run(this, [completion] {
        if (auto *apis = qobject_cast<QsciAPIs *>(completion.data()))
            apis->prepare();
    });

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

QPalette MyMainWindow::alternateRowPalette() const
{
    QPalette palette;
    palette.setBrush(QPalette::All, QPalette::AlternateBase, QBrush(QColor("#2c2d31")));
    return palette;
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

    _project_view = new MyTreeView(_project_tree_frame);
    _project_view->setObjectName("_project_view");
    _project_view->setStyleSheet(
        "QTreeView#_project_view{background:transparent; border-image:url(:/images/images/tree_back.png);} "
        "QTreeView#_project_view::item{border:transparent;color:#b0b2b3;font:12px;} "
        "QTreeView#_project_view::item:selected{background:#0090ff;color:white;} "
        "QTreeView#_project_view::item:hover{color:white;}");
    _project_view->setMouseTracking(true);
    _project_view->setPalette(alternateRowPalette());
    _project_view->setAlternatingRowColors(true);
    _project_view->setModel(_project_model);
    _project_view->header()->hide();
    _project_view->setContextMenuPolicy(Qt::CustomContextMenu);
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

void MyMainWindow::createProjectListView()
{
    _project_list_view = new MyTreeView(_project_list_widget);
    _project_list_view->setObjectName("_project_list_view");
    _project_list_view->setStyleSheet(
        "QTreeView#_project_list_view{background:transparent; "
        "border-image:url(:/images/images/tree_back.png);} "
        "QTreeView#_project_list_view::item{border:transparent;color:#b0b2b3;font:12px;} "
        "QTreeView#_project_list_view::item:selected{background:#0090ff;color:white;} "
        "QTreeView#_project_list_view::item:hover{color:white;}");
    _project_list_view->setPalette(alternateRowPalette());
    _project_list_view->setAlternatingRowColors(true);
    _project_list_view->setMouseTracking(true);
    _project_list_model = new QStandardItemModel();
    _project_list_view->setModel(_project_list_model);
    _project_list_view->header()->hide();
    _project_list_view->setContextMenuPolicy(Qt::CustomContextMenu);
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
    _document_menu = new QMenu();
    _document_menu->setObjectName(tr("_document_menu"));
    setMenuStyle(_document_menu, "_document_menu");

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
        {_document_menu, CloseDocument, QT_TR_NOOP("close document")},
        {_document_menu, CloseOtherDocuments, QT_TR_NOOP("close other document")},
        {_document_menu, CloseAllDocuments, QT_TR_NOOP("close all document")},
        {_document_menu, OpenLocalDirectory, QT_TR_NOOP("open local directory")},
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
    connect(t->_action_close_current_page, &QAction::triggered, this, &MyMainWindow::closeCurrentPage);
    connect(t->_action_set_work_path, &QAction::triggered, this, &MyMainWindow::setWorkPath);
    connect(t->_action_cut, &QAction::triggered, this, &MyMainWindow::cut);
    connect(t->_action_copy, &QAction::triggered, this, &MyMainWindow::copy);
    connect(t->_action_paste, &QAction::triggered, this, &MyMainWindow::paste);
    connect(t->_action_select_all, &QAction::triggered, this, &MyMainWindow::selectAll);
    connect(t->_action_undo, &QAction::triggered, this, &MyMainWindow::undo);
    connect(t->_action_redo, &QAction::triggered, this, &MyMainWindow::redo);
    connect(t->_action_comment, &QAction::triggered, this, &MyMainWindow::comment);
    connect(t->_action_fold, &QAction::triggered, this, &MyMainWindow::fold);
    connect(t->_action_search, &QAction::triggered, this, &MyMainWindow::search);
    connect(t->_action_replace, &QAction::triggered, this, &MyMainWindow::replace);
    connect(t->_action_run, &QAction::triggered, this, &MyMainWindow::run);
    connect(b->_button_run, &QPushButton::clicked, this, &MyMainWindow::run);
    connect(b->_button_check, &QPushButton::clicked, this, &MyMainWindow::checkCode);
    connect(b->_button_sort_code, &QPushButton::clicked, this, &MyMainWindow::sortCode);
    connect(b->_button_preview_ui, &QPushButton::clicked, this, &MyMainWindow::PreviewUi);
    connect(t->_action_preview_ui, &QAction::triggered, this, &MyMainWindow::PreviewUi);
    connect(t->_action_stop, &QAction::triggered, this, &MyMainWindow::stop);
    connect(t->_action_connect_device, &QAction::triggered, this, &MyMainWindow::addDeviceIp);
    connect(t->_action_disconnect_device, &QAction::triggered, this, &MyMainWindow::addDeviceIp);
    connect(t->_action_catch_screen, &QAction::triggered, this, &MyMainWindow::catchScreen);
    connect(t->_action_check_code, &QAction::triggered, this, &MyMainWindow::checkCode);
    connect(t->_action_sort_code, &QAction::triggered, this, &MyMainWindow::sortCode);
    connect(t->_action_export_script, &QAction::triggered, this, &MyMainWindow::exportScript);
    connect(t->_action_develop_plat, &QAction::triggered, this, &MyMainWindow::developPlat);
    connect(t->_action_assist, &QAction::triggered, this, &MyMainWindow::assist);
    connect(t->_action_about, &QAction::triggered, this, &MyMainWindow::about);
    connect(t->_action_save_file, &QAction::triggered, this, &MyMainWindow::saveFile);
    connect(t->_action_download, &QAction::triggered, this, &MyMainWindow::downApp);
    connect(t->_action_feed_back, &QAction::triggered, this, &MyMainWindow::feedBack);
    connect(t->_action_update, &QAction::triggered, this, &MyMainWindow::checkToUpdate);
    connect(t->_action_language, &QAction::triggered, this, &MyMainWindow::changeLanguage);
    connect(t->_action_style, &QAction::triggered, this, qOverload<>(&MyMainWindow::setFont));
    connect(b->_button_add_device, &QPushButton::clicked, this, &MyMainWindow::addDeviceIp);
    // Only here: the main window passes it on to the toolbar, so each notice shows once.
    connect(m_socket, &ManageSocket::connected, this, &MyMainWindow::isConnected);
    connect(_code_widget, &QTabWidget::currentChanged, this, [this](int index) {
        changeDocument(index);
        if (m_shutDown)
            return;
        // What shows the current file follows it, also when the last tab went.
        const int current = _code_widget->currentIndex();
        if (current >= 0 && current < m_documents.size() && m_documents.at(current))
            ProjectExplorer::followDocument(this, m_documents.at(current)->filePath());
        if (m_commandPanels && _command_tab_widget->currentPanel() == 1)
            m_commandPanels->reLoadCurrentFileKeys();
    });
    connect(_code_widget, &QTabWidget::tabCloseRequested, this, [this](int index) { closeDocument(index); });
    connect(_code_widget->tabBar(), &QWidget::customContextMenuRequested, this,
            &MyMainWindow::showDocumentTitleMenu);
    connect(b->_button_catch_screen, &QPushButton::clicked, this, &MyMainWindow::catchScreen);
    connect(_project_list_view, &QAbstractItemView::doubleClicked, this, &MyMainWindow::selectMyProject);
    connect(_project_list_view, &QWidget::customContextMenuRequested, this, &MyMainWindow::showProjectMenu);
    connect(m_commandPanels, &CommandPanels::notice, m_debugInfo, &ManageDebugInfo::inputString);
    connect(_debug_editor, &QWidget::customContextMenuRequested, this, &MyMainWindow::showDebugMenu);
    connect(_project_list_menu, &QMenu::triggered, this, &MyMainWindow::manageProjectListView);
    connect(_file_menu, &QMenu::triggered, this, &MyMainWindow::manageProjectView);
    connect(_document_menu, &QMenu::triggered, this, &MyMainWindow::manageDocumentMenuView);
    connect(_debug_menu, &QMenu::triggered, this, &MyMainWindow::manageDebugMenu);
    connect(m_socket, &ManageSocket::stopRunning, this, &MyMainWindow::acceptSignal);
    connect(m_socket, &ManageSocket::changeDeviceName, this, &MyMainWindow::setDeviceName);
    connect(m_socket, &ManageSocket::sockError, this, &MyMainWindow::readDataError);
    connect(m_socket, &ManageSocket::notDeviceApp, this, [this](const QString &text) {
        MyMessageBox::showMessage(this, tr("connect to device"), text, QMessageBox::Ok, 0);
    });
    connect(m_socket, &ManageSocket::sendProgress, this,
            [this](qint64 written, qint64 total) { DeviceActions::sendProgress(this, written, total); });
    connect(m_socket, &ManageSocket::runSent, this,
            [this](bool sent) { DeviceActions::runSent(this, sent); });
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

QStringList MyMainWindow::lastOpenFilesFor(const QStringList &tabPaths, int currentIndex)
{
    QStringList list;
    int k = tabPaths.size() - 1 - currentIndex;
    for (int i = tabPaths.size() - 1; i >= 0; --i)
        list.append(tabPaths.at(i));
    if (!list.isEmpty()) {
        if (k < 0 || k > list.size() - 1)
            k = list.size() - 1;
        list.append(list.at(k));
    }
    return list;
}

void MyMainWindow::closeHandling()
{
    QStringList paths;
    for (ManageFile *document : qAsConst(m_documents))
        paths.append(document ? document->filePath() : QString());
    lastOpenFiles = lastOpenFilesFor(paths, _code_widget->currentIndex());
    for (int i = _code_widget->count() - 1; i >= 0; --i)
        closeDocument(i, true);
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
    m_unattended = true;
    for (ManageFile *file : qAsConst(m_documents)) {
        auto *document = dynamic_cast<ManageDocument *>(file);
        if (!document || !document->isModified())
            continue;
        // What another program wrote meanwhile is not written over unasked.
        const QString error =
            document->changedOnDisk() ? tr("it was changed outside") : document->save(m_codec);
        if (!error.isEmpty()) {
            const QString line = tr("the file(%1) was not saved: %2").arg(document->filePath(), error);
            m_debugInfo->inputString(line);
            qInfo().noquote() << line;
        }
        // Settled either way: the close of its tab asks nothing.
        document->setModified(false);
    }
    shutdown();
}

void MyMainWindow::shutdown()
{
    if (m_shutDown)
        return;
    m_shutDown = true;
    // The picture editor has no parent; it must not keep the program alive.
    if (m_pictureEdit) {
        m_pictureEdit->setAttribute(Qt::WA_QuitOnClose, false);
        m_pictureEdit->close();
    }
    if (m_searchDialog)
        m_searchDialog->hide();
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
    m_language = value;
    setLanguageVersion(value);
    // Says which language comes, and when: Yes restarts now, No at the next start.
    const int answer = MyMessageBox::showMessage(
        this, tr("language settings"),
        tr("The language will be %1 after a restart. Restart now? (No: it changes at the next start)")
            .arg(languageName(value)),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    if (answer == QMessageBox::Yes && settleModifiedDocuments()) {
        // The new process starts after this one has shut down and saved.
        s_restartRequested = true;
        QCoreApplication::quit();
    }
}

bool MyMainWindow::settleModifiedDocuments()
{
    // Asked here, with Cancel, while ending can still be called off; the
    // shut-down then has nothing left to ask.
    QList<int> modified;
    QStringList paths;
    for (int i = 0; i < m_documents.size(); ++i) {
        if (m_documents.at(i) && m_documents.at(i)->isModified()) {
            modified << i;
            paths << m_documents.at(i)->filePath();
        }
    }
    if (modified.isEmpty())
        return true;
    // The answers of Ctrl+W's question, for all of them at once.
    const QString question = paths.size() == 1 ? tr("do you want to save to %1?").arg(paths.first())
                                               : tr("do you want to save the changes to these files?") +
                                                     "\n" + paths.join(QLatin1Char('\n'));
    const int answer =
        MyMessageBox::showMessage(this, tr("save modify"), question,
                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    if (answer == QMessageBox::No) {
        for (int i : qAsConst(modified))
            m_documents.at(i)->setModified(false);
        return true;
    }
    if (answer != QMessageBox::Yes)
        return false;
    bool saved = true;
    for (int i : qAsConst(modified)) {
        // A failed save keeps the program and the edits.
        if (!saveDocument(i) && m_documents.at(i)->isModified())
            saved = false;
    }
    return saved;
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
// Documents (tabs of _code_widget)
// =====================================================================

void MyMainWindow::openDocument(const QString &path, bool offerUtf8)
{
    if (path.isEmpty() || !QFileInfo::exists(path))
        return;
    // A FIFO would block the reading, a file beyond the bound would come back empty.
    const QString unreadable = checkTextFile(path);
    if (!unreadable.isEmpty() &&
        !QStringList{"jpg", "bmp", "png"}.contains(QFileInfo(path).suffix().toLower())) {
        MyMessageBox::showMessage(this, tr("open file"), unreadable, QMessageBox::Ok, 0);
        return;
    }
    const QString suffix = QFileInfo(path).suffix().toLower();
    QsciLexer *lexer = nullptr;
    if (suffix == "json") {
        lexer = m_lexers.value(2);
    } else if (suffix == "lua") {
        lexer = m_lexers.value(1);
    } else if (suffix == "jpg" || suffix == "bmp" || suffix == "png") {
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
        return;
    }
    // Read once: the question, the reading and the record of the file all take these bytes.
    QByteArray bytes;
    const QString readError = readFileBytes(path, bytes);
    if (!readError.isEmpty()) {
        MyMessageBox::showMessage(this, tr("open file"), readError, QMessageBox::Ok, 0);
        return;
    }
    if (offerUtf8 && isEditableFile(path))
        Utf8Conversion::offer(this, path, bytes);
    ManageDocument *document = new ManageDocument(_code_widget, path, lexer, _tip_widget, nullptr);
    QString text;
    QString charset;
    const QString error = document->load(m_codec, text, &charset, &bytes);
    bytes = QByteArray();
    if (!error.isEmpty()) {
        MyMessageBox::showMessage(this, tr("open file"), error, QMessageBox::Ok, 0);
        delete document;
        return;
    }
    logReadAs(document, charset);
    ManageDocument::setWholeText(document->editor(), std::move(text));
    connect(document->editor(), &QsciScintilla::textChanged, this, &MyMainWindow::modifyDocument);
    // Undo and redo that reach the saved text take the mark away again.
    connect(document->editor(), &QsciScintilla::modificationChanged, this,
            [this, document](bool modified) { markDocumentTitle(m_documents.indexOf(document), modified); });
    // Queued: the question is modal and must not run inside the editor's mouse press.
    connect(
        document, &ManageDocument::changedOutside, this, [this] { changeDocument(); }, Qt::QueuedConnection);
    m_documents.append(document);
    const int index = _code_widget->addTab(document->editor(), QString());
    nameDocumentTabs();
    _code_widget->setCurrentIndex(index);
}

void MyMainWindow::logReadAs(const ManageDocument *document, const QString &charset)
{
    const QString path = document->filePath();
    if (!charset.isEmpty())
        m_debugInfo->inputString(
            tr("the file(%1) was read as %2 and will be saved as %2 again").arg(path, charset));
    if (document->unreadableLine() > 0)
        m_debugInfo->inputString(
            tr("the file(%1) holds bytes that cannot be read as %2; they show as U+FFFD, "
               "the first on line %3")
                .arg(path, document->readAs())
                .arg(document->unreadableLine()));
}

namespace
{
QString tabFileName(const QString &path)
{
    const QFileInfo info(path);
    return info.suffix().isEmpty() ? info.fileName() : info.completeBaseName() + "." + info.suffix();
}

// A file outside the listed projects: the nearest folder above it that holds its
// own project file, else the folder it lies in.
QString folderOwning(const QString &path)
{
    QDir dir = QFileInfo(path).absoluteDir();
    const QString folder = dir.dirName();
    do {
        if (QFileInfo(dir.filePath(dir.dirName() + ".rvnproj")).isFile())
            return dir.dirName();
    } while (dir.cdUp());
    return folder;
}
} // namespace

void MyMainWindow::nameDocumentTabs()
{
    QStringList names;
    // Paths by name: the tabs of two files of one name say whose they are.
    QHash<QString, QStringList> pathsByName;
    for (int i = 0; i < m_documents.size(); ++i) {
        names << (m_documents.at(i) ? tabFileName(m_documents.at(i)->filePath()) : QString());
        if (m_documents.at(i)) {
            QStringList &paths = pathsByName[names.last()];
            const QString path = m_documents.at(i)->filePath();
            if (std::none_of(paths.cbegin(), paths.cend(),
                             [&](const QString &p) { return samePath(p, path); }))
                paths << path;
        }
    }
    for (int i = 0; i < m_documents.size() && i < _code_widget->count(); ++i) {
        if (!m_documents.at(i))
            continue;
        const QString path = m_documents.at(i)->filePath();
        QString text = names.at(i);
        if (pathsByName.value(text).size() > 1) {
            const QString project = ProjectExplorer::projectFileHolding(this, path);
            text = QStringLiteral("%1 - %2").arg(
                text, project.isEmpty() ? folderOwning(path) : QFileInfo(project).completeBaseName());
        }
        if (m_documents.at(i)->isModified())
            text.prepend(QLatin1Char('*'));
        _code_widget->setTabText(i, text);
        _code_widget->setTabToolTip(i, path);
    }
}

void MyMainWindow::markDocumentTitle(int index, bool modified)
{
    if (index < 0 || index >= _code_widget->count())
        return;
    const QString text = _code_widget->tabText(index);
    if (modified && !text.startsWith("*"))
        _code_widget->setTabText(index, "*" + text);
    else if (!modified && text.startsWith("*"))
        _code_widget->setTabText(index, text.mid(1));
}

int MyMainWindow::askSaveDocument(int index, bool allowCancel)
{
    if (index < 0 || index >= m_documents.size() || !m_documents.at(index) ||
        !m_documents.at(index)->isModified())
        return 0;
    // The forced closes of the shut-down cannot be called off: there Cancel, and
    // Escape with it, keeps the edits the only way left, by saving them; only No drops them.
    const int answer = MyMessageBox::showMessage(
        this, tr("save file"),
        tr("do you want to save the modified file(%1)?").arg(m_documents.at(index)->filePath()),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    if (answer == QMessageBox::Yes || (answer == QMessageBox::Cancel && !allowCancel)) {
        // A save that failed is no save: the caller keeps the tab and its edits.
        if (!saveDocument(index) && m_documents.at(index)->isModified())
            return 2;
        return 1;
    }
    if (answer == QMessageBox::Cancel && allowCancel)
        return 2;
    return 0;
}

bool MyMainWindow::saveDocument(int index)
{
    if (index < 0 || index >= m_documents.size() || !m_documents.at(index))
        return false;
    ManageDocument *document = dynamic_cast<ManageDocument *>(m_documents.at(index));
    if (!document)
        return false;
    if (!document->isModified()) {
        markDocumentTitle(index, false);
        return false;
    }
    // Every write of a document comes here: what another program (or another window)
    // wrote since this one loaded or saved the file is never written over unasked.
    if (document->changedOnDisk()) {
        const int answer = MyMessageBox::showMessage(
            this, tr("save file"),
            tr("the file(%1) was changed outside the studio. overwrite it (yes), reload it (no) or leave it "
               "unsaved (cancel)?")
                .arg(document->filePath()),
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel);
        if (answer == QMessageBox::No)
            reloadDocument(index);
        if (answer != QMessageBox::Yes) {
            m_debugInfo->inputString(tr("the file was not saved"));
            return false;
        }
    }
    if (document->unreadableLine() > 0 && !document->lossAccepted()) {
        const int answer = MyMessageBox::showMessage(this, tr("save file"),
                                                     tr("the file(%1) holds bytes that cannot be read as %2 "
                                                        "(the first on line %3); saving writes U+FFFD in "
                                                        "their place. do you want to save it?")
                                                         .arg(document->filePath(), document->readAs())
                                                         .arg(document->unreadableLine()),
                                                     QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer != QMessageBox::Yes) {
            m_debugInfo->inputString(tr("the file was not saved"));
            return false;
        }
        document->acceptLoss();
    }
    // What the user typed that the file's own set cannot hold: the whole file changes
    // its set only with the user's word.
    const int unwritable = document->unwritableLine();
    if (unwritable > 0) {
        const int answer = MyMessageBox::showMessage(
            this, tr("save file"),
            tr("the file(%1) is in %2, which cannot hold the text on line %3. do you want to save the whole "
               "file as utf-8 instead?")
                .arg(document->filePath(), document->readAs())
                .arg(unwritable),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer != QMessageBox::Yes) {
            m_debugInfo->inputString(tr("the file was not saved"));
            return false;
        }
        document->acceptUtf8();
    }
    const QString error = document->save(m_codec);
    if (!error.isEmpty()) {
        MyMessageBox::showMessage(this, tr("save file"), error, QMessageBox::Ok, 0);
        m_debugInfo->inputString(tr("save file failed"));
        return false;
    }
    document->setModified(false);
    m_debugInfo->inputString(tr("save file successful"));
    markDocumentTitle(index, false);
    return true;
}

bool MyMainWindow::hasModifiedDocument() const
{
    for (int i = m_documents.size() - 1; i >= 0; --i)
        if (m_documents.at(i) && m_documents.at(i)->isModified())
            return true;
    return false;
}

void MyMainWindow::saveProjectDocuments(ManageProject *project)
{
    if (!project)
        return;
    // Every open document whose file exists: a run or export of one project may
    // use a file kept elsewhere, and an edit left unsaved would not go with it.
    for (int i = 0; i < m_documents.size(); ++i) {
        if (m_documents.at(i) && QFileInfo::exists(m_documents.at(i)->filePath()))
            saveDocument(i);
    }
}

void MyMainWindow::closeDocumentsByPath(const QString &path)
{
    if (path.isEmpty())
        return;
    for (int i = m_documents.size() - 1; i >= 0; --i) {
        ManageFile *document = m_documents.at(i);
        if (!document || !isSameOrInside(document->filePath(), path))
            continue;
        // What it showed is gone (or going): closed without the save question.
        document->setModified(false);
        closeDocument(i, true);
    }
}

TextDocument *MyMainWindow::currentDocument() const
{
    const int index = _code_widget ? _code_widget->currentIndex() : -1;
    if (m_documents.isEmpty() || index < 0 || index >= m_documents.size() || !m_documents.at(index))
        return nullptr;
    return m_documents.at(index)->editor();
}

bool MyMainWindow::closeDocument(int index, bool is_force)
{
    TRACE_SLOT();
    if (index < 0 || index >= m_documents.size() || !m_documents.at(index))
        return false;
    const int answer = askSaveDocument(index, !is_force);
    if (answer == 2 && (!is_force || m_documents.at(index)->isModified()))
        return true;
    ManageFile *document = m_documents.takeAt(index);
    _code_widget->removeTab(index);
    delete document;
    nameDocumentTabs();
    return false;
}

void MyMainWindow::reopenLastFiles()
{
    const QStringList list = lastOpenFiles;
    if (list.isEmpty())
        return;
    const int n = list.size();
    QStringList missing;
    for (int k = n - 2; k >= 0; --k) {
        int found = -1;
        for (int i = 0; i < m_documents.size(); ++i) {
            if (m_documents.at(i) && samePath(m_documents.at(i)->filePath(), list.at(k))) {
                found = i;
                break;
            }
        }
        if (found >= 0) {
            _code_widget->setCurrentIndex(found);
        } else if (!QFileInfo::exists(list.at(k))) {
            if (!missing.contains(list.at(k)))
                missing.append(list.at(k));
        } else {
            openDocument(list.at(k), false);
        }
    }
    for (const QString &path : qAsConst(missing))
        m_debugInfo->inputString(tr("the file (%1) of the last session is missing").arg(path));
    // The current tab is found by its path: a file that is gone shifts the
    // positions of those after it.
    int current = -1;
    for (int i = 0; i < m_documents.size(); ++i) {
        if (m_documents.at(i) && samePath(m_documents.at(i)->filePath(), list.last())) {
            current = i;
            break;
        }
    }
    if (current >= 0)
        _code_widget->setCurrentIndex(current);
    // The tree shows the project of the reopened files.
    const int shown = _code_widget->currentIndex();
    if (shown >= 0 && shown < m_documents.size() && m_documents.at(shown))
        ProjectExplorer::showProjectOf(this, m_documents.at(shown)->filePath());
    const QString last = list.last();
    if (last.endsWith(".lua", Qt::CaseInsensitive))
        _command_tab_widget->showPanel(2);
    else if (last.endsWith(".json", Qt::CaseInsensitive))
        _command_tab_widget->showPanel(3);
    else
        _command_tab_widget->showPanel(0);
    m_debugInfo->inputString(tr("the last file is open now"));
    // The keys go where the user left off writing.
    if (QWidget *editor = _code_widget->currentWidget())
        editor->setFocus(Qt::OtherFocusReason);
}

void MyMainWindow::dropEvent(QDropEvent *event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty())
        return;
    const QString path = urls.first().toLocalFile();
    if (!path.isEmpty())
        openDocument(path, false);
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

void MyMainWindow::addDeviceIp()
{
    TRACE_SLOT();
    if (m_toolBar->isLinked()) {
        // The user's own disconnect; the stop may end the link already, by
        // cutting a package short: then the link is not ended a second time.
        m_toolBar->setShowConnectTip(false);
        stop();
        m_toolBar->hideLinkedDevice();
        if (m_toolBar->isLinked())
            m_socket->disconnectDevice();
        m_title->showLinked(false);
        return;
    }
    if (connectDevice()->exec() == QDialog::Accepted) {
        deviceAddress = m_connectDevice->ip();
        devicePort = m_connectDevice->port();
        // The link may be gone again already: a peer that is not the device app.
        if (m_socket->isConnected()) {
            m_toolBar->showLinkedDevice(m_socket->deviceName());
            m_title->showLinked(true);
        }
        saveSettings();
    }
}

QString MyMainWindow::currentDocumentPath() const
{
    const int tab = _code_widget ? _code_widget->currentIndex() : -1;
    if (tab >= 0 && tab < m_documents.size() && m_documents.at(tab))
        return m_documents.at(tab)->filePath();
    return QString();
}

void MyMainWindow::showRunState(DeviceRunState state, int percent)
{
    const DeviceRunState was = m_runState;
    m_runState = state;
    if (!m_toolBar->showRunState(state, was, percent))
        return;
    // Connecting is offered while there is no link, whatever ran before it went.
    m_title->showRunState(state,
                          state != DeviceRunState::Disconnected && m_socket && m_socket->isConnected());
}

void MyMainWindow::showDeviceName(const QString &name)
{
    m_toolBar->_label_device->setText(name);
}

void MyMainWindow::isConnected(bool is_connected)
{
    TRACE_SLOT();
    // The user's own stop or disconnect, or a peer that gets a notice of its own: no "connect failed".
    if (!is_connected && m_socket && m_socket->droppingOnPurpose())
        m_toolBar->setShowConnectTip(false);
    m_toolBar->isConnected(is_connected, m_socket && !is_connected ? m_socket->connectFailure() : QString());
    DeviceActions::connectionChanged(this, is_connected);
}

void MyMainWindow::catchScreen()
{
    TRACE_SLOT();
    if (!m_pictureEdit) {
        m_pictureEdit = new PictureEdit(m_socket, nullptr);
        // Its own size may not fit a small screen: keep it, title bar included,
        // inside the screen's free area, centred on the studio's screen.
        QScreen *screen = window()->screen() ? window()->screen() : QGuiApplication::primaryScreen();
        if (screen) {
            const int titleBar = m_pictureEdit->style()->pixelMetric(QStyle::PM_TitleBarHeight) + 8;
            const QRect available = screen->availableGeometry().adjusted(4, titleBar, -4, -4);
            m_pictureEdit->setGeometry(MyTotalWindow::clampAndCentre(m_pictureEdit->size(), available));
        }
    }
    m_pictureEdit->show();
    m_pictureEdit->raise();
}

void MyMainWindow::run()
{
    TRACE_SLOT();
    DeviceActions::run(this);
}

void MyMainWindow::stop()
{
    TRACE_SLOT();
    DeviceActions::stop(this);
}

void MyMainWindow::PreviewUi()
{
    TRACE_SLOT();
    DeviceActions::previewUi(this);
}

void MyMainWindow::acceptSignal(int type)
{
    TRACE_SLOT();
    DeviceActions::acceptSignal(this, type);
}

void MyMainWindow::setDeviceName(QString device_name, QString app_version)
{
    TRACE_SLOT();
    m_toolBar->deviceIdentified();
    DeviceActions::setDeviceName(this, device_name, app_version);
}

void MyMainWindow::readDataError()
{
    TRACE_SLOT();
    DeviceActions::readDataError(this);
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
// Document slots and edit actions
// =====================================================================

namespace
{
ManageDocument *documentAt(const QList<ManageFile *> &documents, int index)
{
    if (index < 0 || index >= documents.size())
        return nullptr;
    return dynamic_cast<ManageDocument *>(documents.at(index));
}

// Undo and redo follow what the current editor can still do.
void updateUndoRedoActions(MyWindowTitle *title, ManageDocument *document)
{
    if (!title || !document || !document->editor())
        return;
    title->_action_undo->setEnabled(document->editor()->isUndoAvailable());
    title->_action_redo->setEnabled(document->editor()->isRedoAvailable());
}
} // namespace

void MyMainWindow::closeCurrentPage()
{
    TRACE_SLOT();
    const int index = _code_widget->currentIndex();
    ManageDocument *document = documentAt(m_documents, index);
    if (!document)
        return;
    if (document->isModified()) {
        const int answer = MyMessageBox::showMessage(
            this, tr("save modify"), tr("do you want to save to %1?").arg(document->filePath()),
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
        if (answer == QMessageBox::Cancel)
            return;
        // A failed save keeps the tab and its edits.
        if (answer == QMessageBox::Yes && !saveDocument(index))
            return;
    }
    m_documents.removeAt(index);
    _code_widget->removeTab(index);
    delete document;
    nameDocumentTabs();
}

void MyMainWindow::saveFile()
{
    TRACE_SLOT();
    saveDocument(_code_widget->currentIndex());
}

void MyMainWindow::cut()
{
    TRACE_SLOT();
    if (ManageDocument *document = documentAt(m_documents, _code_widget->currentIndex()))
        document->editor()->cut();
}

void MyMainWindow::copy()
{
    TRACE_SLOT();
    // The log console, for one, copies its own selection when it has the focus.
    if (auto *focused = qobject_cast<QsciScintilla *>(QApplication::focusWidget())) {
        focused->copy();
        return;
    }
    if (ManageDocument *document = documentAt(m_documents, _code_widget->currentIndex()))
        document->editor()->copy();
}

void MyMainWindow::paste()
{
    TRACE_SLOT();
    if (ManageDocument *document = documentAt(m_documents, _code_widget->currentIndex()))
        document->editor()->paste();
}

void MyMainWindow::selectAll()
{
    TRACE_SLOT();
    if (ManageDocument *document = documentAt(m_documents, _code_widget->currentIndex()))
        document->editor()->selectAll(true);
}

void MyMainWindow::undo()
{
    TRACE_SLOT();
    const int index = _code_widget->currentIndex();
    ManageDocument *document = documentAt(m_documents, index);
    if (!document)
        return;
    document->editor()->undo();
    m_title->_action_undo->setEnabled(document->editor()->isUndoAvailable());
}

void MyMainWindow::redo()
{
    TRACE_SLOT();
    ManageDocument *document = documentAt(m_documents, _code_widget->currentIndex());
    if (!document)
        return;
    document->editor()->redo();
    m_title->_action_redo->setEnabled(document->editor()->isRedoAvailable());
}

void MyMainWindow::comment()
{
    TRACE_SLOT();
    ManageDocument *document = documentAt(m_documents, _code_widget->currentIndex());
    if (!document)
        return;
    // JSON has no comments: a Lua marker would make the file invalid.
    if (document->filePath().endsWith(".json", Qt::CaseInsensitive))
        m_debugInfo->inputString(tr("JSON files have no comments"));
    else
        document->toggleComment();
}

void MyMainWindow::fold()
{
    TRACE_SLOT();
    ManageDocument *document = documentAt(m_documents, _code_widget->currentIndex());
    if (!document)
        return;
    if (document->filePath().endsWith(".lua", Qt::CaseInsensitive))
        document->foldAll();
    else
        m_debugInfo->inputString(tr("Only support the Lua files"));
}

void MyMainWindow::search()
{
    TRACE_SLOT();
    if (!documentAt(m_documents, _code_widget->currentIndex()))
        return;
    searchDialog()->prepareForEditor(this, false);
    searchDialog()->show();
    // Called again while open: it comes forward, with the keys in "find what".
    searchDialog()->raise();
    searchDialog()->activateWindow();
}

void MyMainWindow::replace()
{
    TRACE_SLOT();
    if (!documentAt(m_documents, _code_widget->currentIndex()))
        return;
    searchDialog()->prepareForEditor(this, true);
    searchDialog()->show();
    searchDialog()->raise();
    searchDialog()->activateWindow();
}

void MyMainWindow::checkCode()
{
    TRACE_SLOT();
    ManageDocument *document = documentAt(m_documents, _code_widget->currentIndex());
    if (!document)
        return;
    const QString path = document->filePath();
    if (!CodeCheck::supports(path)) {
        MyMessageBox::showMessage(this, tr("code check"), tr("the file is not supported!"), QMessageBox::Ok,
                                  0);
        return;
    }
    QString result = m_codeCheck.check(path, document->editor()->text());
    if (result.isEmpty())
        result = tr("no error");
    m_debugInfo->inputString(result);
}

void MyMainWindow::sortCode()
{
    TRACE_SLOT();
    ManageDocument *document = documentAt(m_documents, _code_widget->currentIndex());
    if (!document)
        return;
    const QString path = document->filePath();
    if (!CodeCheck::supports(path)) {
        MyMessageBox::showMessage(this, tr("code sort"), tr("the file is not supported!"), QMessageBox::Ok,
                                  0);
        return;
    }
    QString formatted;
    const QString error = m_codeCheck.format(path, document->editor()->text(), formatted);
    if (!error.isEmpty()) {
        m_debugInfo->inputString(error);
        return;
    }
    document->editor()->selectAll(true);
    document->editor()->replaceSelectedText(formatted);
}

void MyMainWindow::setFont()
{
    TRACE_SLOT();
    ManageDocument *document = documentAt(m_documents, _code_widget->currentIndex());
    if (!document)
        return;
    TextDocument *editor = document->editor();
    QsciLexer *lexer = editor->lexer();
    // A document without a lexer is edited through a temporary one, freed
    // however the dialog ends. Its "Default" style starts from the editor's
    // own font and colour, and that style is what the editor takes back.
    std::unique_ptr<QsciLexerCPP> temporary;
    if (!lexer) {
        temporary.reset(new QsciLexerCPP(nullptr, false));
        temporary->setDefaultFont(editor->font());
        temporary->setDefaultColor(editor->color());
        temporary->setFont(editor->font(), QsciLexerCPP::Default);
        temporary->setColor(editor->color(), QsciLexerCPP::Default);
        lexer = temporary.get();
    }
    SetLexerDialog dialog(lexer, this);
    if (dialog.exec() == QDialog::Accepted && temporary) {
        editor->setFont(temporary->font(QsciLexerCPP::Default));
        editor->setColor(temporary->color(QsciLexerCPP::Default));
    }
}

void MyMainWindow::reloadDocument(int index)
{
    ManageDocument *document = documentAt(m_documents, index);
    if (!document)
        return;
    const QString path = document->filePath();
    // A folder or nothing in the file's place has no text code to ask about.
    const QFileInfo info(path);
    if (!info.isFile()) {
        MyMessageBox::showMessage(this, tr("reload file"),
                                  info.exists()
                                      ? tr("the file(%1) is a folder now; nothing was reloaded").arg(path)
                                      : tr("the file(%1) is gone; nothing was reloaded").arg(path),
                                  QMessageBox::Ok, 0);
        return;
    }
    QByteArray bytes;
    QString error = readFileBytes(path, bytes);
    if (!error.isEmpty()) {
        MyMessageBox::showMessage(this, tr("reload file"), error, QMessageBox::Ok, 0);
        return;
    }
    Utf8Conversion::offer(this, path, bytes);
    QString text;
    QString charset;
    error = document->load(m_codec, text, &charset, &bytes);
    if (!error.isEmpty()) {
        MyMessageBox::showMessage(this, tr("reload file"), error, QMessageBox::Ok, 0);
        return;
    }
    logReadAs(document, charset);
    // The reload is not an edit of the user's.
    disconnect(document->editor(), &QsciScintilla::textChanged, this, &MyMainWindow::modifyDocument);
    document->editor()->setText(text);
    connect(document->editor(), &QsciScintilla::textChanged, this, &MyMainWindow::modifyDocument);
    document->setModified(false);
    markDocumentTitle(index, false);
}

void MyMainWindow::changeDocument(int index)
{
    TRACE_SLOT();
    // The tabs change as the shut-down closes them: nothing is reloaded any more,
    // and a modified document gets its save question, which looks at the disk itself.
    if (m_shutDown)
        return;
    if (index < 0)
        index = _code_widget->currentIndex();
    ManageDocument *document = documentAt(m_documents, index);
    if (!document)
        return;
    const QString path = document->filePath();
    const QFileInfo info(path);
    if (info.exists() && document->changedSinceKept()) {
        const QString question =
            document->isModified()
                ? tr("the file(%1) was changed outside the studio, and it has unsaved edits here: reloading "
                     "it drops them. do you want to reload it?")
                : tr("the file(%1) was changed outside the studio. do you want to reload it?");
        // A reload that drops edits is never the answer Enter gives.
        const int answer =
            MyMessageBox::showMessage(this, tr("reload file"), question.arg(path), QMessageBox::Yes | QMessageBox::No,
                                      document->isModified() ? QMessageBox::No : QMessageBox::Yes);
        if (answer == QMessageBox::Yes)
            reloadDocument(index);
        else
            document->keepAgainstDisk();
    } else if (!info.exists()) {
        // The tab may hold the only copy left: Escape keeps it open, unsaved.
        const int answer = MyMessageBox::showMessage(
            this, tr("save file"),
            tr("the file(%1) was removed outside the studio. save it again (yes), close it (no) or keep it "
               "open unsaved (cancel)?")
                .arg(path),
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
        if (answer == QMessageBox::No) {
            closeDocument(index, false);
            return;
        }
        document->setModified(true);
        if (answer == QMessageBox::Yes)
            saveDocument(index);
    }
    updateUndoRedoActions(m_title, documentAt(m_documents, _code_widget->currentIndex()));
    if (path.endsWith(".lua", Qt::CaseInsensitive))
        _command_tab_widget->showPanelForDocument(1);
    else if (path.endsWith(".json", Qt::CaseInsensitive))
        _command_tab_widget->showPanelForDocument(2);
}

void MyMainWindow::modifyDocument()
{
    TRACE_SLOT();
    const int index = _code_widget->currentIndex();
    if (index < 0 || index >= m_documents.size() || !m_documents.at(index))
        return;
    m_documents.at(index)->setModified(true);
    updateUndoRedoActions(m_title, documentAt(m_documents, index));
    markDocumentTitle(index, true);
    if (_command_tab_widget && _command_tab_widget->currentPanel() == 1) {
        // The function list of the current file is rebuilt once typing pauses,
        // not on every key.
        auto *timer = findChild<QTimer *>("_rescan_timer");
        if (!timer) {
            timer = new QTimer(this);
            timer->setObjectName("_rescan_timer");
            timer->setSingleShot(true);
            timer->setInterval(300);
            connect(timer, &QTimer::timeout, this, [this] {
                if (_command_tab_widget->currentPanel() == 1)
                    reLoadCurrentFileKeys();
            });
        }
        timer->start();
    }
}

void MyMainWindow::showDocumentTitleMenu(QPoint pos)
{
    TRACE_SLOT();
    _document_menu->setProperty("POS_X", pos.x());
    _document_menu->setProperty("POS_Y", pos.y());
    _document_menu->exec(_code_widget->tabBar()->mapToGlobal(pos));
}

void MyMainWindow::manageDocumentMenuView(QAction *action)
{
    TRACE_SLOT();
    if (!action)
        return;
    const QPoint pos(_document_menu->property("POS_X").toInt(), _document_menu->property("POS_Y").toInt());
    const int index = _code_widget->tabBar()->tabAt(pos);
    if (index < 0 || index >= m_documents.size() || !m_documents.at(index))
        return;
    const QString path = m_documents.at(index)->filePath();
    switch (action->data().toInt()) {
    case CloseDocument:
        closeDocument(index, false);
        break;
    case CloseOtherDocuments:
        for (int i = 0; i < m_documents.size();) {
            // A closed document's place is taken by the next one.
            if (!samePath(m_documents.at(i)->filePath(), path) && !closeDocument(i, false))
                continue;
            ++i;
        }
        break;
    case CloseAllDocuments:
        for (int i = 0; i < m_documents.size();) {
            if (!closeDocument(i, false))
                continue;
            ++i;
        }
        break;
    case OpenLocalDirectory:
        QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
        break;
    default:
        break;
    }
}

void MyMainWindow::reLoadCurrentFileKeys()
{
    if (m_commandPanels)
        m_commandPanels->reLoadCurrentFileKeys();
}
