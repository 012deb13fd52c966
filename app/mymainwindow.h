#pragma once
// The studio's central frame: creates each working part once (the explorer, the
// document tabs and their manager, the command panels, the log console, the device
// link and its actions), lays them out, connects them, and keeps the settings
// between load and save.
#include <QFrame>
#include <QList>
#include <QMap>
#include <QStringList>

#include <memory>

#include "base/language.h"
#include "device/devicewindow.h"
#include "editor/documentkind.h"
#include "project/explorerwindow.h"

class CommandPanels;
class DeviceActions;
class MainDeviceWindow;
class DockTitleBar;
class DocumentManager;
class EditorCommands;
class FunctionDatabase;
class HelpPages;
class Instruction;
class LanguageSwitch;
class LogConsole;
class ManageDebugInfo;
class ManageProject;
class ManageSocket;
class MyCommand;
class MyDockWidget;
class MyTabWidget;
class MyToolBar;
class MyWindowTitle;
class PictureEdit;
class ProjectExplorer;
class QColor;
class QSplitter;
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
    // True after the user agreed to restart for a new language; the program's
    // entry point starts the new process once this one has shut down.
    static bool restartRequested();
    static void setRestartRequested(bool requested);

    // ---- documents ----
    // The open documents, their tabs and their questions.
    DocumentManager *documentManager() const override { return m_documentManager; }
    // The editor of the current tab; null when none is open.
    TextDocument *currentDocument() const;

    // ---- project explorer ----
    // The project list and tree, their panes and menus, and the projects loaded.
    ProjectExplorer *explorer() const { return m_explorer; }
    // The explorer's current project, for the device actions; null (after a notice) when none.
    ManageProject *currentProject();

    // ---- accessors for the parts that read the main window's state ----
    MyWindowTitle *titleBar() const { return m_title; }
    MyToolBar *toolBar() const { return m_toolBar; }
    ManageDebugInfo *debugInfo() const override { return m_debugInfo; }
    ManageSocket *socket() const { return m_socket; }
    // Run, stop, preview, connecting, and what the device link reports.
    DeviceActions *deviceActions() const { return m_deviceActions; }
    // Built on first use; the first picture of the window does not need it.
    SearchReplaceDialog *searchDialog();
    PictureEdit *pictureEdit() const { return m_pictureEdit.get(); }
    FunctionDatabase *functionDatabase() const { return m_functionDatabase.get(); }
    // The lexer of the kind; null for a kind without one.
    QsciLexer *lexer(DocumentKind kind) const { return m_lexers.value(kind); }
    Language currentLanguage() const;
    LanguageSwitch *languageSwitch() const { return m_languageSwitch; }
    // The help menu's pages, the about box, feedback and the update check.
    HelpPages *helpPages() const { return m_helpPages; }
    LogConsole *logConsole() const { return m_logConsole; }
    CommandPanels *commandPanels() const { return m_commandPanels; }
    // The edit menu's and the check buttons' commands.
    EditorCommands *editorCommands() const { return m_editorCommands; }

    // ---- what the explorer and the device actions need ----
    QWidget *dialogParent() override { return this; }
    // What runs on the device, as the toolbar and the title bar show it.
    DeviceRunState runState() const;
    // The program starts again once this one has shut down, after the open documents are
    // settled as for any restart; it stays when the user keeps it (Cancel, a failed save).
    void requestRestart();

signals:
    // The window's size changed; its panes are not yet given their share of it.
    void resized();

public slots:
    void exit();
    void saveFile();
    void catchScreen();
    // Refills the panel of the current file's functions.
    void reLoadCurrentFileKeys();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

public:
    // Widgets (names as the style sheet and the other parts know them).
    QSplitter *_main_split = nullptr;
    QSplitter *_vert_split = nullptr;
    QSplitter *_horiz_split = nullptr;
    // The document tabs; the DocumentManager shows the documents on them.
    MyTabWidget *_code_widget = nullptr;
    DockTitleBar *_project_list_title = nullptr;
    // A window of its own (a tool tip), held here.
    std::unique_ptr<Instruction> _tip_widget;
    MyDockWidget *_debug_dock_widget = nullptr;
    DockTitleBar *_debug_title = nullptr;
    TextDocument *_debug_editor = nullptr;
    // The project list's place; the explorer fills it.
    MyDockWidget *_project_list_dock_widget = nullptr;
    MyCommand *_command_tab_widget = nullptr;

    // Values of the settings store between load and save (the explorer's in its state).
    QString deviceAddress;
    int devicePort = 12121;
    QStringList lastOpenFiles;

private:
    // Layout and wiring, each once, from the constructor.
    void createLayout();
    void initConnections();
    // Starts the new process once this one has shut down; the documents are settled.
    void restartSettled();
    // The steps of createLayout.
    QSplitter *createSplitter(const char *name, Qt::Orientation orientation);
    MyDockWidget *createDock(QSplitter *split, const char *name);
    DockTitleBar *createDockTitle(MyDockWidget *dock, const QString &title, const QColor &colour, int height);
    void createProjectListPane();
    void createDocumentArea();
    // The steps of initConnections.
    void connectMenuActions();
    void connectToolBar();
    void connectDocuments();
    void createDebugView();
    void closeHandling();

    MyWindowTitle *m_title;
    MyToolBar *m_toolBar;
    // Installed in the application by the start-up; it goes with the window.
    std::unique_ptr<QTranslator> m_translator;
    QTextCodec *m_codec = nullptr;
    CommandPanels *m_commandPanels = nullptr;
    QMap<DocumentKind, QsciLexer *> m_lexers;
    std::unique_ptr<FunctionDatabase> m_functionDatabase;
    DocumentManager *m_documentManager = nullptr;
    ManageSocket *m_socket = nullptr;
    std::unique_ptr<MainDeviceWindow> m_deviceWindow;
    DeviceActions *m_deviceActions = nullptr;
    EditorCommands *m_editorCommands = nullptr;
    // A top-level window of its own, so that it can stand beside the studio.
    std::unique_ptr<PictureEdit> m_pictureEdit;
    LogConsole *m_logConsole = nullptr;
    // The log console's lines (owned by it).
    ManageDebugInfo *m_debugInfo = nullptr;
    LanguageSwitch *m_languageSwitch = nullptr;
    HelpPages *m_helpPages = nullptr;
    ProjectExplorer *m_explorer = nullptr;
    std::unique_ptr<WindowSettings> m_settings;
    bool m_shutDown = false;
    bool m_unattended = false;

    static bool s_restartRequested;
};
