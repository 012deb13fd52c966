#pragma once
// The open documents, one to a tab of the document tabs: opening, naming the
// tabs, saving, reloading, closing and the questions all of these ask. What it
// needs of the window around it goes out as signals, or comes in as a function
// (the name of the project holding a file).
#include "base/recoverystore.h"
#include "editor/documentholder.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPoint>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

class ManageDebugInfo;
class ManageDocument;
class ManageFile;
class MyTabWidget;
class QAction;
class QMenu;
class QTextCodec;
class QTimer;
class QWidget;
class QsciLexer;

class DocumentManager : public QObject, public DocumentHolder
{
    Q_OBJECT
public:
    // The data of the tab menu's entries.
    enum MenuEntry {
        CloseDocument = 1,
        CloseOtherDocuments = 2,
        CloseAllDocuments = 3,
        OpenLocalDirectory = 4,
    };
    // A document's kind, by its suffix: it picks the lexer and the panel for it
    // (the values are those of MyCommand::showPanelForDocument).
    enum DocumentKind {
        LuaDocument = 1,
        JsonDocument = 2,
    };
    Q_ENUM(DocumentKind)
    // A panel of the command strip (the values are MyCommand's page numbers).
    enum Panel {
        NoPanel = 0,
        ReferencePanel = 2,
        UiControlsPanel = 3,
    };
    Q_ENUM(Panel)
    // What the save question before a close left behind.
    enum SaveAnswer {
        // Nothing to keep: the document was saved before, unmodified, or the user dropped its edits.
        NothingToKeep,
        Saved,
        // Cancel, or a save that failed: the tab stays with its edits.
        TabStays,
    };

    // tabs show the documents; dialogParent is the parent of the questions; popup
    // is the help card the editors show; lexers by DocumentKind.
    DocumentManager(MyTabWidget *tabs, QWidget *dialogParent, ManageDebugInfo *log, QWidget *popup,
                    const QMap<int, QsciLexer *> &lexers, QTextCodec *codec, QObject *parent = nullptr);
    ~DocumentManager() override;

    // The project file holding a path, empty when none: the tabs of two files of
    // one name say whose they are by it.
    void setProjectFileOf(std::function<QString(const QString &)> projectFileOf);

    // The open documents, in tab order. Outside the editor and the window, the
    // documents are reached by path through the calls below.
    const QList<ManageFile *> &documents() const { return m_documents; }
    ManageDocument *documentAt(int index) const;
    // The document of the current tab; null when there is none.
    ManageDocument *current() const;
    TextDocument *currentDocument() const override;
    // Path of the document in the current tab; empty when there is none.
    QString currentDocumentPath() const;
    QMenu *menu() const { return m_menu; }

    void openDocument(const QString &path, bool offerUtf8);
    bool saveDocument(int index);
    // The question about a modified document, Save, Don't save or Cancel; nothing is
    // asked when it is not modified. dialogParent, when given, is the question's
    // parent instead of the manager's own.
    // What No does, as the question says it: closing drops the edits, before a move
    // they stay unsaved and follow the file.
    enum AfterNo { NoDropsEdits, NoKeepsEditsUnsaved };
    SaveAnswer askSaveDocument(int index, bool allowCancel = true, QWidget *dialogParent = nullptr,
                               AfterNo afterNo = NoDropsEdits);

    // ---- by path ----
    // The files of the open documents, in tab order.
    QStringList documentPaths() const;
    // The document of the file has unsaved edits.
    bool isDocumentModified(const QString &path) const;
    // saveDocument for the tab of the file; false when none shows it.
    bool saveDocumentByPath(const QString &path);
    // askSaveDocument for the tab of the file; NothingToKeep when none shows it.
    SaveAnswer askSaveDocumentByPath(const QString &path, QWidget *dialogParent = nullptr,
                                     AfterNo afterNo = NoDropsEdits);
    // The documents at or inside oldPath now show the files at the same place under
    // newPath (after a rename or a move); their tabs are named again.
    void moveDocumentPaths(const QString &oldPath, const QString &newPath);
    // Makes the tab of the file current; the current one is checked for a change
    // on disk again. False when no tab shows the file.
    bool makeDocumentCurrent(const QString &path);
    // The keys go to the current document.
    void focusCurrentDocument();
    // Closes without a question every document of the path, or inside it when it is a
    // folder; unsaved edits go to recovery copies.
    void closeDocumentsByPath(const QString &path);
    // The same for several paths at once (the files a removal took).
    void closeDocumentsByPaths(const QStringList &paths);
    // The files of the documents at or inside path that have unsaved edits.
    QStringList modifiedDocumentsByPath(const QString &path) const;

    // Before the program ends (close or restart): one question about every modified
    // document, Save, Don't save or Cancel. False when the program should stay:
    // Cancel, or a save that failed. After true nothing is left to ask.
    bool settleModifiedDocuments();
    // The shut-down of a termination signal: the modified documents that can be
    // written are; the edits of the others are kept in recovery copies, named in the
    // log and the console, never in a question. When the studio goes on after it (a
    // logout that may still be called off), those stay modified, their copies theirs.
    void saveModifiedUnattended(bool studioEnds = true);
    // At start: the edits kept in recovery copies when the studio last ended open
    // again as unsaved documents of their files, and a notice says which; copies no
    // tab can show (their files are gone) stay unless the user drops them.
    void restoreKeptEdits();
    // The recovery copy that holds the document's edits; empty when none does.
    QString recoveryCopyOf(const ManageFile *document) const { return m_copies.value(document); }
    void markDocumentTitle(int index, bool modified);
    // Gives every document tab its name again, after the paths of documents changed.
    void nameDocumentTabs();
    bool hasModifiedDocument() const;
    // Saves every open document whose file exists: a run or export of one project
    // may use a file kept elsewhere, and an edit left unsaved would not go with it.
    // Returns the paths of those still modified (refused or failed).
    QStringList saveDocumentsOnDisk();
    // The shut-down closes every tab, the last first; from now on a tab change reloads
    // nothing, and edits no save could take are kept in recovery copies.
    void closeAllForShutdown();
    bool isShuttingDown() const { return m_shuttingDown; }

    // Opens the files of lastOpenFiles (lastOpenFilesFor's order) and makes the
    // one that was current so again.
    void reopenLastFiles(const QStringList &lastOpenFiles);
    // The open tabs as reopenLastFiles takes them.
    QStringList lastOpenFiles() const;
    // Last-open-files list for tabs (in tab order) with the given current index.
    static QStringList lastOpenFilesFor(const QStringList &tabPaths, int currentIndex);

public slots:
    // The tab at index (the current one when -1) became the current document: a
    // change on disk is asked about.
    void changeDocument(int index = -1);
    // The text of the current document changed.
    void modifyDocument();
    // Returns true when the tab stays.
    bool closeDocument(int index = -1, bool is_force = false);
    // Ctrl+W: the current tab, after its own question.
    void closeCurrentPage();
    void showDocumentTitleMenu(QPoint pos);
    void manageDocumentMenuView(QAction *action);

signals:
    // The current tab shows another document (path), or none (empty).
    void currentDocumentChanged(const QString &path);
    // Typing in the current document paused for a moment.
    void editingPaused();
    // Undo and redo follow what the current editor can still do.
    void undoRedoAvailable(bool undo, bool redo);
    // The command strip should show panel.
    void panelWanted(DocumentManager::Panel panel);
    // The command strip should show the panel for a document of the kind.
    void documentPanelWanted(DocumentManager::DocumentKind kind);
    // The files of the last session are open again; path is the current one.
    void lastFilesReopened(const QString &path);

private:
    // Tab of the file's document, -1 when none shows it.
    int indexOfPath(const QString &path) const;
    // The one question about saving a modified document's file: Save, Don't save
    // or Cancel; returns the button.
    int askToSave(const QString &path, QWidget *dialogParent = nullptr, AfterNo afterNo = NoDropsEdits);
    // Reads the document's file again; its edits are dropped.
    void reloadDocument(int index);
    // Says in the log that a file not in UTF-8 was decoded as charset (nothing when empty)
    // and where the first byte is that the document could not read.
    void logReadAs(const ManageDocument *document, const QString &charset);
    void log(const QString &text) const;
    void emitUndoRedo(ManageDocument *document);
    // Writes the document's edits to a new recovery copy (replacing one it came from)
    // and says where, in the log and the console; the copy, empty when not even that could be written.
    QString keepInRecovery(ManageDocument *document, const QString &reason);
    // The document's text is in its file, or the user dropped it: its copy goes.
    void dropRecoveryCopy(const ManageFile *document);

    MyTabWidget *m_tabs;
    QWidget *m_dialogParent;
    ManageDebugInfo *m_log;
    QWidget *m_popup;
    QMap<int, QsciLexer *> m_lexers;
    QTextCodec *m_codec;
    std::function<QString(const QString &)> m_projectFileOf;
    QList<ManageFile *> m_documents;
    QMenu *m_menu = nullptr;
    QTimer *m_rescanTimer = nullptr;
    bool m_shuttingDown = false;
    RecoveryStore m_recovery;
    // The documents opened again from recovery copies, with their copies.
    QHash<const ManageFile *, QString> m_copies;
    // Restored documents whose files changed after the edits were made: a save asks first.
    QSet<const ManageFile *> m_restoredOverChange;
    // Their file's time the restored edits were made against (invalid when unknown).
    QHash<const ManageFile *, QDateTime> m_editsAgainst;
    // Documents of removed files are being closed: none asks about its file.
    bool m_closingRemoved = false;
};
