#pragma once
// The studio's central frame: creates, owns, lays out and connects every
// working part (project views, document tabs, command panels, log console,
// device link, dialogs) and keeps the settings between load and save.
#include <QColor>
#include <QFont>
#include <QFrame>
#include <QList>
#include <QMap>
#include <QModelIndex>
#include <QPoint>
#include <QStringList>

#include <memory>

#include "device/devicewindow.h"
#include "project/explorerwindow.h"

class CheckUpdateVersion;
class CommandPanels;
class DeviceActions;
class MainDeviceWindow;
class DockTitleBar;
class DocumentManager;
class EditorCommands;
class ExplorerKeys;
class FunctionDatabase;
class Instruction;
class ManageDebugInfo;
class ManageProject;
class ManageSocket;
class MyCommand;
class MyDockWidget;
class MyTabWidget;
class MyToolBar;
class MyTreeView;
class MyWindowTitle;
class PictureEdit;
class ProjectWidget;
class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QSplitter;
class QStandardItem;
class QStandardItemModel;
class QTextCodec;
class QTranslator;
class QsciLexer;
class SearchReplaceDialog;
class TextDocument;
class WindowSettings;

class MyMainWindow : public QFrame, public ExplorerWindow
{
    Q_OBJECT
public:
    MyMainWindow(QTranslator *translator, MyWindowTitle *title, QWidget *parent, MyToolBar *toolBar);
    ~MyMainWindow() override;

    // The data of the log console menu's entries.
    enum DebugMenuEntry {
        ClearLog = 1,
        CopyLog = 2,
    };

    // ---- settings store (WindowSettings) ----
    void loadSettings();
    // Returns an error text, empty on success; a failure is also logged.
    QString saveSettings() override;
    const WindowSettings &windowSettings() const { return *m_settings; }

    // ---- life cycle ----
    // Temp files, the close handling of the open tabs and the settings save;
    // runs once, while the title bar and toolbar still exist.
    void shutdown();
    // The shut-down of a termination signal, with nobody to answer: the modified
    // documents that can be written are, the settings are saved, and what failed
    // goes to the console and the debug log instead of a question or a message.
    void shutdownUnattended();
    // A logout is coming: with leave to ask, the one question about the modified
    // documents (false: the user keeps the studio, and the logout is called off);
    // without it, what can be written is, and the rest goes to recovery copies.
    bool settleForLogout(bool mayAsk);
    bool isShutDown() const { return m_shutDown; }
    void clearTempDirectory();
    void setLanguage(int value);
    // True after the user agreed to restart for a new language; the program's
    // entry point starts the new process once this one has shut down.
    static bool restartRequested();
    static void setRestartRequested(bool requested);

    // ---- layout and wiring ----
    void createLayout();
    void initConnections();
    // Sizes of the panes of the three splitters: main, vertical, horizontal.
    QList<QList<int>> paneSizes() const;
    // Gives the panes sizes that paneSizes gave; the width of the project list
    // or tree goes to whichever of the two shows now.
    void setPaneSizes(const QList<QList<int>> &sizes);

    // ---- documents ----
    // The open documents, their tabs and their questions.
    DocumentManager *documentManager() const override { return m_documentManager; }
    // The editor of the current tab; null when none is open.
    TextDocument *currentDocument() const;

    // ---- project explorer ----
    // The project of the tree's current item, else of the list's; null (after a notice) when none.
    ManageProject *currentProject();
    // Copies path into the item's folder and files it in the project; the new item or null.
    QStandardItem *importFiles(QString path, ManageProject *project, QStandardItem *item);

    // ---- accessors for the parts that read the main window's state ----
    MyWindowTitle *titleBar() const { return m_title; }
    MyToolBar *toolBar() const { return m_toolBar; }
    ManageDebugInfo *debugInfo() const override { return m_debugInfo; }
    ManageSocket *socket() const { return m_socket; }
    // Run, stop, preview, connecting, and what the device link reports.
    DeviceActions *deviceActions() const { return m_deviceActions; }
    // Both dialogs are built on first use; the first picture of the window does not need them.
    CheckUpdateVersion *updateDialog();
    SearchReplaceDialog *searchDialog();
    PictureEdit *pictureEdit() const { return m_pictureEdit; }
    FunctionDatabase *functionDatabase() const { return m_functionDatabase; }
    // The lexer of a DocumentManager::DocumentKind.
    QsciLexer *lexer(int id) const { return m_lexers.value(id); }
    QStringList lexerKeywords(int id) const { return m_keywords.value(id); }
    int currentLanguage() const { return m_language; }
    CommandPanels *commandPanels() const { return m_commandPanels; }
    // The edit menu's and the check buttons' commands.
    EditorCommands *editorCommands() const { return m_editorCommands; }

    // ---- what the explorer and the device actions need ----
    QWidget *dialogParent() override { return this; }
    ExplorerState &explorerState() override { return m_explorerState; }
    const ExplorerState &explorerState() const { return m_explorerState; }
    // What runs on the device, as the toolbar and the title bar show it.
    DeviceRunState runState() const;
    // The program starts again once this one has shut down, after the open documents are
    // settled as for any restart; it stays when the user keeps it (Cancel, a failed save).
    void requestRestart();

signals:
    // The window's size changed; its panes are not yet given their share of it.
    void resized();

public slots:
    // file and project (project explorer)
    void newFile(ManageProject *project = nullptr, QStandardItem *parent_item = nullptr);
    void createProject();
    void saveProject();
    void loadProject(QString file_name = QString());
    void setWorkPath();
    void exit();
    void saveFile();
    void exportScript();
    // help
    void developPlat();
    void assist();
    void about();
    void feedBack();
    void checkToUpdate();
    void changeLanguage();
    // project explorer
    void selectMyProject(QModelIndex index);
    void goBackProjectList();
    void showProjectMenu(QPoint pos);
    void manageProjectListView(QAction *action);
    void selectFile(QModelIndex index);
    void showFileMenu(QPoint pos);
    void manageProjectView(QAction *action);
    // log console
    void showDebugMenu(QPoint pos);
    void downApp();
    void manageDebugMenu(QAction *action);
    void catchScreen();
    // Refills the panel of the current file's functions.
    void reLoadCurrentFileKeys();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

public:
    // Widgets (names as the style sheet and the other parts know them).
    QSplitter *_main_split = nullptr;
    QSplitter *_vert_split = nullptr;
    QSplitter *_horiz_split = nullptr;
    // The document tabs; the DocumentManager shows the documents on them.
    MyTabWidget *_code_widget = nullptr;
    DockTitleBar *_project_list_title = nullptr;
    ProjectWidget *_project_list_widget = nullptr;
    Instruction *_tip_widget = nullptr;
    MyDockWidget *_debug_dock_widget = nullptr;
    DockTitleBar *_debug_title = nullptr;
    TextDocument *_debug_editor = nullptr;
    ProjectWidget *_project_widget = nullptr;
    MyDockWidget *_project_list_dock_widget = nullptr;
    MyCommand *_command_tab_widget = nullptr;
    QStandardItemModel *_project_model = nullptr;
    MyTreeView *_project_list_view = nullptr;
    QStandardItemModel *_project_list_model = nullptr;
    QMenu *_project_list_menu = nullptr;
    QMenu *_file_menu = nullptr;

    QWidget *_project_title_bar = nullptr;
    QPushButton *_button_goback = nullptr;
    ProjectWidget *_project_tree_frame = nullptr;
    MyTreeView *_project_view = nullptr;
    QLabel *_project_title_label = nullptr;

    QMenu *_debug_menu = nullptr;

    // Values of the settings store between load and save (the explorer's in ExplorerWindow).
    QFont documentFont;
    QColor documentColor;
    QString deviceAddress;
    int devicePort = 12121;
    QStringList lastOpenFiles;

    // What the explorer works on (ExplorerWindow); the project tree pane's widgets are
    // built on first need.
    QStandardItemModel *projectTreeModel() override { return _project_model; }
    QStandardItemModel *projectListModel() override { return _project_list_model; }
    MyTreeView *projectListView() override { return _project_list_view; }
    MyTreeView *projectView() override;
    QLabel *projectTitleLabel() override;
    QMenu *projectListMenu() override { return _project_list_menu; }
    QMenu *fileMenu() override { return _file_menu; }
    QSplitter *explorerSplit() override { return _main_split; }
    QWidget *projectListPane() override;
    QWidget *projectTreePane() override;
    void showPanelForDocument(int group) override;

private:
    // Starts the new process once this one has shut down; the documents are settled.
    void restartSettled();
    void createProjectView();
    void createProjectListView();
    void createContextMenus();
    void createDebugView();
    void closeHandling();
    void openHelpPage(const QString &chinese, const QString &english);

    MyWindowTitle *m_title;
    MyToolBar *m_toolBar;
    QTranslator *m_translator;
    int m_language = 2;
    QTextCodec *m_codec = nullptr;
    CommandPanels *m_commandPanels = nullptr;
    QMap<int, QsciLexer *> m_lexers;
    QMap<int, QStringList> m_keywords;
    FunctionDatabase *m_functionDatabase = nullptr;
    DocumentManager *m_documentManager = nullptr;
    ManageSocket *m_socket = nullptr;
    std::unique_ptr<MainDeviceWindow> m_deviceWindow;
    DeviceActions *m_deviceActions = nullptr;
    CheckUpdateVersion *m_updateDialog = nullptr;
    EditorCommands *m_editorCommands = nullptr;
    PictureEdit *m_pictureEdit = nullptr;
    ManageDebugInfo *m_debugInfo = nullptr;
    ExplorerKeys *m_explorerKeys = nullptr;
    std::unique_ptr<WindowSettings> m_settings;
    bool m_shutDown = false;
    ExplorerState m_explorerState;
    bool m_unattended = false;

    static bool s_restartRequested;
};
