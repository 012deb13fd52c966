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
class ConnectDevice;
class DockTitleBar;
class DocumentManager;
class EditorCommands;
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
class ProjectExplorer;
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

class MyMainWindow : public QFrame, public DeviceWindow, public ExplorerWindow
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
    // The project list and tree, their panes and menus, and the projects loaded.
    ProjectExplorer *explorer() const { return m_explorer; }
    // The explorer's current project, for the device actions; null (after a notice) when none.
    ManageProject *currentProject() override;

    // ---- accessors for the parts that read the main window's state ----
    MyWindowTitle *titleBar() const { return m_title; }
    MyToolBar *toolBar() const { return m_toolBar; }
    ManageDebugInfo *debugInfo() const override { return m_debugInfo; }
    ManageSocket *socket() const override { return m_socket; }
    // Built on first use with the device address and port of that moment (the settings').
    ConnectDevice *connectDevice() override;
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

    // ---- what the device actions need (DeviceWindow) ----
    QWidget *dialogParent() override { return this; }
    DeviceActionsState &actionsState() override { return m_deviceActions; }
    const DeviceActionsState &actionsState() const override { return m_deviceActions; }
    // Run and preview buttons, run/preview/stop and connect actions follow the state.
    void showRunState(DeviceRunState state, int percent = 0) override;
    DeviceRunState runState() const override { return m_runState; }
    void showDeviceName(const QString &name) override;
    void requestRestart() override;
    bool showsLink() const override;
    void showLink(bool linked, const QString &deviceName = QString()) override;
    void quietLinkEnd() override;
    void keepDeviceAddress(const QString &address, int port) override;

signals:
    // The window's size changed; its panes are not yet given their share of it.
    void resized();

public slots:
    void exit();
    void saveFile();
    // device
    void run();
    void stop();
    void addDeviceIp() override;
    void acceptSignal(int type);
    void setDeviceName(QString device_name, QString app_version);
    void isConnected(bool is_connected);
    void readDataError();
    // help
    void developPlat();
    void assist();
    void about();
    void feedBack();
    void checkToUpdate();
    void changeLanguage();
    // log console
    void showDebugMenu(QPoint pos);
    void downApp();
    void manageDebugMenu(QAction *action);
    void catchScreen();
    // Refills the panel of the current file's functions.
    void reLoadCurrentFileKeys();
    void PreviewUi();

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
    Instruction *_tip_widget = nullptr;
    MyDockWidget *_debug_dock_widget = nullptr;
    DockTitleBar *_debug_title = nullptr;
    TextDocument *_debug_editor = nullptr;
    // The project list's place; the explorer fills it.
    MyDockWidget *_project_list_dock_widget = nullptr;
    MyCommand *_command_tab_widget = nullptr;

    QMenu *_debug_menu = nullptr;

    // Values of the settings store between load and save (the explorer's in its state).
    QFont documentFont;
    QColor documentColor;
    QString deviceAddress;
    int devicePort = 12121;
    QStringList lastOpenFiles;

private:
    // Starts the new process once this one has shut down; the documents are settled.
    void restartSettled();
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
    ConnectDevice *m_connectDevice = nullptr;
    CheckUpdateVersion *m_updateDialog = nullptr;
    EditorCommands *m_editorCommands = nullptr;
    PictureEdit *m_pictureEdit = nullptr;
    ManageDebugInfo *m_debugInfo = nullptr;
    ProjectExplorer *m_explorer = nullptr;
    std::unique_ptr<WindowSettings> m_settings;
    bool m_shutDown = false;
    DeviceActionsState m_deviceActions;
    bool m_unattended = false;
    // The window starts without a device link.
    DeviceRunState m_runState = DeviceRunState::Disconnected;

    static bool s_restartRequested;
};
