#pragma once
// The open documents, one to a tab of the document tabs: opening, saving,
// reloading, closing and the questions all of these ask. The checks before a write
// are SaveChecks', the recovery copies DocumentRecovery's, the tabs' names
// DocumentTabNames' and their menu DocumentTabMenu's. What it needs of the window
// around it goes out as signals, or comes in as a function (the name of the
// project holding a file).
#include "editor/commandpanel.h"
#include "editor/documentholder.h"
#include "editor/documentkind.h"
#include "editor/documentrecovery.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class ManageDebugInfo;
class DocumentTabMenu;
class ManageDocument;
class MyTabWidget;
class QTextCodec;
class QTimer;
class QWidget;
class QsciLexer;

class DocumentManager : public QObject, public DocumentHolder
{
    Q_OBJECT
public:
    // What the save question before a close left behind.
    enum SaveAnswer {
        // Nothing to keep: the document was saved before, unmodified, or the user dropped its edits.
        NothingToKeep,
        Saved,
        // Cancel, or a save that failed: the tab stays with its edits.
        TabStays,
    };

    // tabs show the documents; dialogParent is the parent of the questions; popup
    // is the help card the editors show; the lexers of the kinds that have one.
    DocumentManager(MyTabWidget *tabs, QWidget *dialogParent, ManageDebugInfo *log, QWidget *popup,
                    const QMap<DocumentKind, QsciLexer *> &lexers, QTextCodec *codec,
                    QObject *parent = nullptr);
    ~DocumentManager() override;

    // The project file holding a path, empty when none: the tabs of two files of
    // one name say whose they are by it.
    void setProjectFileOf(std::function<QString(const QString &)> projectFileOf);

    // The document of the tab at index; null when there is none.
    ManageDocument *documentAt(int index) const;
    // The document of the current tab; null when there is none.
    ManageDocument *current() const;
    TextDocument *currentDocument() const override;
    // Path of the document in the current tab; empty when there is none.
    QString currentDocumentPath() const;
    // The menu of the tabs.
    DocumentTabMenu *tabMenu() const { return m_tabMenu; }

    void openDocument(const QString &path, bool offerUtf8);
    bool saveDocument(int index);
    // What No does in the save question, as the question says it: closing drops the
    // edits, before a move they stay unsaved and follow the file.
    enum AfterNo { NoDropsEdits, NoKeepsEditsUnsaved };

    // ---- by path ----
    // The files of the open documents, in tab order.
    QStringList documentPaths() const;
    // The document of the file; null when no tab shows it.
    ManageDocument *documentOf(const QString &path) const;
    // The document of the file has unsaved edits.
    bool isDocumentModified(const QString &path) const;
    // saveDocument for the tab of the file; false when none shows it.
    bool saveDocumentByPath(const QString &path);
    // The question about the modified document of the file, Save, Don't save or
    // Cancel; nothing is asked when it is not modified, NothingToKeep when no tab
    // shows it. dialogParent, when given, is the question's parent instead of the
    // manager's own.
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
    // The recovery copy that holds the edits of the file's document; empty when none does.
    QString recoveryCopyOf(const QString &path) const;
    bool hasModifiedDocument() const;
    // Saves every open document whose file exists: a run or export of one project
    // may use a file kept elsewhere, and an edit left unsaved would not go with it.
    // Returns the paths of those still modified (refused or failed).
    QStringList saveDocumentsOnDisk();
    // The shut-down closes every tab, the last first; from now on a tab change reloads
    // nothing, and edits no save could take are kept in recovery copies.
    void closeAllForShutdown();
    bool isShuttingDown() const { return m_shuttingDown; }

    // Opens the files of lastOpenFiles (in the order of LastOpenFiles) and makes
    // the one that was current so again.
    void reopenLastFiles(const QStringList &lastOpenFiles);
    // The open tabs as reopenLastFiles takes them.
    QStringList lastOpenFiles() const;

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

signals:
    // The current tab shows another document (path), or none (empty).
    void currentDocumentChanged(const QString &path);
    // Typing in the current document paused for a moment.
    void editingPaused();
    // Undo and redo follow what the current editor can still do.
    void undoRedoAvailable(bool undo, bool redo);
    // The command strip should show panel.
    void panelWanted(CommandPanel panel);
    // The command strip should show the panel for a document of the kind.
    void documentPanelWanted(DocumentKind kind);
    // The files of the last session are open again; path is the current one.
    void lastFilesReopened(const QString &path);

private:
    // Tab of the file's document, -1 when none shows it.
    int indexOfPath(const QString &path) const;
    // The save question about the modified document of the tab at index; allowCancel
    // false: the forced close of the shut-down, which cannot be called off.
    SaveAnswer askSaveDocument(int index, bool allowCancel = true, QWidget *dialogParent = nullptr,
                               AfterNo afterNo = NoDropsEdits);
    void markDocumentTitle(int index, bool modified);
    // Gives every document tab its name again, after the paths of documents changed.
    void nameDocumentTabs();
    // Puts text into the document as the tab's text, not as typing of the user's.
    void putText(ManageDocument *document, const QString &text);
    // The one question about saving a modified document's file: Save, Don't save
    // or Cancel; returns the button.
    int askToSave(const QString &path, QWidget *dialogParent = nullptr, AfterNo afterNo = NoDropsEdits);
    // Reads the document's file again; its edits are dropped.
    void reloadDocument(int index);
    // Reads the document's file into text and its record of the file, after the
    // UTF-8 question when offered. False, after a notice titled title, when it
    // could not be read.
    bool readInto(ManageDocument *document, bool offerUtf8, const QString &title, QString &text);
    // Says in the log that a file not in UTF-8 was decoded as charset (nothing when empty)
    // and where the first byte is that the document could not read.
    void logReadAs(const ManageDocument *document, const QString &charset);
    void log(const QString &text) const;
    void emitUndoRedo(ManageDocument *document);

    MyTabWidget *m_tabs;
    QWidget *m_dialogParent;
    ManageDebugInfo *m_log;
    QWidget *m_popup;
    QMap<DocumentKind, QsciLexer *> m_lexers;
    QTextCodec *m_codec;
    std::function<QString(const QString &)> m_projectFileOf;
    QList<ManageDocument *> m_documents;
    DocumentTabMenu *m_tabMenu = nullptr;
    QTimer *m_rescanTimer = nullptr;
    bool m_shuttingDown = false;
    DocumentRecovery m_recovery;
    // Documents of removed files are being closed: none asks about its file.
    bool m_closingRemoved = false;
};
