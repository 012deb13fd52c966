#include "editor/documentmanager.h"

#include "base/commonfunctions.h"
#include "base/platform/platformpaths.h"
#include "editor/documenttabmenu.h"
#include "editor/documenttabnames.h"
#include "editor/lastopenfiles.h"
#include "editor/managedocument.h"
#include "editor/savechecks.h"
#include "editor/textdocument.h"
#include "editor/utf8conversion.h"
#include "widgets/managedebuginfo.h"
#include "widgets/mymessagebox.h"
#include "widgets/mytabwidget.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QTabBar>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <utility>

// Each slot names itself on this category (off unless enabled), which shows
// which slot an action or a tab reached.
Q_LOGGING_CATEGORY(lcDocumentSlots, "lumora.documents.slots", QtInfoMsg)
#define TRACE_SLOT() qCDebug(lcDocumentSlots, "%s", __func__)

DocumentManager::DocumentManager(MyTabWidget *tabs, QWidget *dialogParent, ManageDebugInfo *log,
                                 QWidget *popup, const QMap<DocumentKind, QsciLexer *> &lexers,
                                 QTextCodec *codec, QObject *parent)
    : QObject(parent), m_tabs(tabs), m_dialogParent(dialogParent), m_log(log), m_popup(popup),
      m_lexers(lexers), m_codec(codec), m_recovery(log, dialogParent)
{
    // Known by name to queued connections and spies of the signals that carry them.
    qRegisterMetaType<CommandPanel>();
    qRegisterMetaType<DocumentKind>();
    m_tabMenu = new DocumentTabMenu(m_tabs, this);
    // The function list of the current file is rebuilt once typing pauses, not on every key.
    m_rescanTimer = new QTimer(this);
    m_rescanTimer->setObjectName(QStringLiteral("typingPause"));
    m_rescanTimer->setSingleShot(true);
    m_rescanTimer->setInterval(300);
    connect(m_rescanTimer, &QTimer::timeout, this, &DocumentManager::editingPaused);

    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) {
        changeDocument(index);
        if (m_shuttingDown)
            return;
        // What shows the current file follows it, also when the last tab went.
        emit currentDocumentChanged(currentDocumentPath());
    });
    connect(m_tabs, &QTabWidget::tabCloseRequested, this, [this](int index) { closeDocument(index); });
    // The tab bar takes no keys of its own: a click on a tab hands them to its
    // document (queued, when the click has made that tab current).
    connect(
        m_tabs->tabBar(), &QTabBar::tabBarClicked, this,
        [this](int index) {
            if (index < 0 || index != m_tabs->currentIndex())
                return;
            if (TextDocument *editor = currentDocument())
                editor->setFocus(Qt::MouseFocusReason);
        },
        Qt::QueuedConnection);
}

DocumentManager::~DocumentManager()
{
    // Each tab that goes makes another current: nothing is asked or told any more,
    // and the list no longer holds what is being freed.
    m_shuttingDown = true;
    const QList<ManageDocument *> documents = std::exchange(m_documents, {});
    qDeleteAll(documents);
}

void DocumentManager::setProjectFileOf(std::function<QString(const QString &)> projectFileOf)
{
    m_projectFileOf = std::move(projectFileOf);
}

ManageDocument *DocumentManager::documentAt(int index) const
{
    return m_documents.value(index, nullptr);
}

ManageDocument *DocumentManager::current() const
{
    return m_tabs ? documentAt(m_tabs->currentIndex()) : nullptr;
}

TextDocument *DocumentManager::currentDocument() const
{
    const ManageDocument *document = current();
    return document ? document->editor() : nullptr;
}

QString DocumentManager::currentDocumentPath() const
{
    const ManageDocument *document = current();
    return document ? document->filePath() : QString();
}

void DocumentManager::log(const QString &text) const
{
    if (m_log)
        m_log->inputString(text);
}

void DocumentManager::emitUndoRedo(ManageDocument *document)
{
    if (!document || !document->editor())
        return;
    emit undoRedoAvailable(document->editor()->isUndoAvailable(), document->editor()->isRedoAvailable());
}

// =====================================================================
// Opening and naming
// =====================================================================

void DocumentManager::openDocument(const QString &path, bool offerUtf8)
{
    if (path.isEmpty() || !QFileInfo::exists(path))
        return;
    // A FIFO would block the reading, a file beyond the bound would come back empty.
    const QString unreadable = checkTextFile(path);
    if (!unreadable.isEmpty() &&
        !QStringList{"jpg", "bmp", "png"}.contains(QFileInfo(path).suffix().toLower())) {
        MyMessageBox::showMessage(m_dialogParent, tr("open file"), unreadable, QMessageBox::Ok, 0);
        return;
    }
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == "jpg" || suffix == "bmp" || suffix == "png") {
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
        return;
    }
    auto *document = new ManageDocument(m_tabs, path, m_lexers.value(kindOf(path)), m_popup, nullptr);
    QString text;
    if (!readInto(document, offerUtf8 && isEditableFile(path), tr("open file"), text)) {
        delete document;
        return;
    }
    ManageDocument::setWholeText(document->editor(), std::move(text));
    connect(document->editor(), &QsciScintilla::textChanged, this, &DocumentManager::modifyDocument);
    // Undo and redo that reach the saved text take the mark away again.
    connect(document->editor(), &QsciScintilla::modificationChanged, this,
            [this, document](bool modified) { markDocumentTitle(m_documents.indexOf(document), modified); });
    // Queued: the question is modal and must not run inside the editor's mouse press.
    connect(
        document, &ManageDocument::changedOutside, this, [this] { changeDocument(); }, Qt::QueuedConnection);
    m_documents.append(document);
    const int index = m_tabs->addTab(document->editor(), QString());
    nameDocumentTabs();
    m_tabs->setCurrentIndex(index);
}

bool DocumentManager::readInto(ManageDocument *document, bool offerUtf8, const QString &title, QString &text)
{
    const QString path = document->filePath();
    // Read once: the question, the reading and the record of the file all take these
    // bytes. The time is taken before them: the question may stay open a long while,
    // and what another program writes meanwhile is not this read.
    const QDateTime readAt = QDateTime::currentDateTime();
    QByteArray bytes;
    QString error = readFileBytes(path, bytes);
    CharsetDetection detected;
    if (error.isEmpty() && offerUtf8)
        detected = Utf8Conversion::offer(m_dialogParent, path, bytes);
    QString charset;
    if (error.isEmpty())
        error = document->load(m_codec, text, &charset, &bytes, readAt, offerUtf8 ? &detected : nullptr);
    if (!error.isEmpty()) {
        MyMessageBox::showMessage(m_dialogParent, title, error, QMessageBox::Ok, 0);
        return false;
    }
    logReadAs(document, charset);
    return true;
}

void DocumentManager::logReadAs(const ManageDocument *document, const QString &charset)
{
    const QString path = document->filePath();
    if (!charset.isEmpty())
        log(tr("the file(%1) was read as %2 and will be saved as %2 again").arg(path, charset));
    if (document->unreadableLine() > 0)
        log(tr("the file(%1) holds bytes that cannot be read as %2; they show as U+FFFD, "
               "the first on line %3")
                .arg(path, document->readAs())
                .arg(document->unreadableLine()));
}

void DocumentManager::nameDocumentTabs()
{
    QList<DocumentTabNames::Tab> tabs;
    for (const ManageDocument *document : qAsConst(m_documents))
        tabs.append({document ? document->filePath() : QString(), document && document->isModified()});
    const QStringList names = DocumentTabNames::names(tabs, m_projectFileOf);
    for (int i = 0; i < m_documents.size() && i < m_tabs->count(); ++i) {
        if (!m_documents.at(i))
            continue;
        m_tabs->setTabText(i, names.at(i));
        m_tabs->setTabToolTip(i, m_documents.at(i)->filePath());
    }
}

void DocumentManager::markDocumentTitle(int index, bool modified)
{
    if (index < 0 || index >= m_tabs->count())
        return;
    const QString text = m_tabs->tabText(index);
    if (modified && !text.startsWith("*"))
        m_tabs->setTabText(index, "*" + text);
    else if (!modified && text.startsWith("*"))
        m_tabs->setTabText(index, text.mid(1));
}

// =====================================================================
// Saving
// =====================================================================

int DocumentManager::askToSave(const QString &path, QWidget *dialogParent, AfterNo afterNo)
{
    const QString question =
        afterNo == NoDropsEdits
            ? tr("do you want to save the modified file(%1)?").arg(path)
            : tr("do you want to save the modified file(%1) first (No: its edits stay unsaved)?").arg(path);
    return MyMessageBox::showMessage(dialogParent ? dialogParent : m_dialogParent, tr("save file"), question,
                                     QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                     QMessageBox::Yes);
}

DocumentManager::SaveAnswer DocumentManager::askSaveDocument(int index, bool allowCancel,
                                                             QWidget *dialogParent, AfterNo afterNo)
{
    if (index < 0 || index >= m_documents.size() || !m_documents.at(index) ||
        !m_documents.at(index)->isModified())
        return NothingToKeep;
    // The forced closes of the shut-down cannot be called off: there Cancel, and
    // Escape with it, keeps the edits the only way left, by saving them; only No drops them.
    const int answer = askToSave(m_documents.at(index)->filePath(), dialogParent, afterNo);
    if (answer == QMessageBox::Yes || (answer == QMessageBox::Cancel && !allowCancel)) {
        // A save that failed is no save: the caller keeps the tab and its edits.
        if (!saveDocument(index) && m_documents.at(index)->isModified())
            return TabStays;
        return Saved;
    }
    if (answer == QMessageBox::Cancel && allowCancel)
        return TabStays;
    return NothingToKeep;
}

bool DocumentManager::saveDocument(int index)
{
    ManageDocument *document = documentAt(index);
    if (!document)
        return false;
    if (!document->isModified()) {
        markDocumentTitle(index, false);
        return false;
    }
    const SaveChecks::Verdict verdict =
        SaveChecks::beforeWrite(document, m_recovery.restoredOverChange(document), m_dialogParent);
    if (verdict == SaveChecks::ReloadInstead)
        reloadDocument(index);
    if (verdict != SaveChecks::Write) {
        log(tr("the file was not saved"));
        return false;
    }
    const QString error = document->save();
    if (!error.isEmpty()) {
        MyMessageBox::showMessage(m_dialogParent, tr("save file"), error, QMessageBox::Ok, 0);
        log(tr("save file failed"));
        return false;
    }
    document->setModified(false);
    m_recovery.drop(document);
    log(tr("save file successful"));
    markDocumentTitle(index, false);
    return true;
}

bool DocumentManager::hasModifiedDocument() const
{
    return std::any_of(m_documents.cbegin(), m_documents.cend(),
                       [](const ManageDocument *document) { return document && document->isModified(); });
}

QStringList DocumentManager::saveDocumentsOnDisk()
{
    QStringList unsaved;
    for (int i = 0; i < m_documents.size(); ++i) {
        if (m_documents.at(i) && QFileInfo::exists(m_documents.at(i)->filePath()) && !saveDocument(i) &&
            m_documents.at(i) && m_documents.at(i)->isModified())
            unsaved << m_documents.at(i)->filePath();
    }
    return unsaved;
}

bool DocumentManager::settleModifiedDocuments()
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
    // The answers of the save question, for all of them at once.
    const QString question =
        paths.size() == 1
            ? tr("do you want to save the edits to %1 (No: they are dropped)?").arg(paths.first())
            : tr("do you want to save the edits to these files (No: they are dropped)?") + "\n" +
                  paths.join(QLatin1Char('\n'));
    const int answer =
        MyMessageBox::showMessage(m_dialogParent, tr("save modify"), question,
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

void DocumentManager::saveModifiedUnattended(bool studioEnds)
{
    for (int i = 0; i < m_documents.size(); ++i) {
        ManageDocument *document = documentAt(i);
        if (!document || !document->isModified())
            continue;
        // What another program wrote meanwhile is not written over unasked.
        const QString error = document->changedOnDisk() || m_recovery.restoredOverChange(document)
                                  ? tr("it was changed outside")
                                  : document->save();
        if (error.isEmpty()) {
            m_recovery.drop(document);
            document->setModified(false);
            markDocumentTitle(i, false);
            continue;
        }
        const QString copy = m_recovery.keep(document, error);
        if (studioEnds) {
            // Settled: the close of its tab asks nothing.
            document->setModified(false);
        } else if (!copy.isEmpty()) {
            // The studio goes on: the edits stay unsaved, and the copy goes with their save.
            m_recovery.holdUntilSaved(document, copy);
        }
    }
}

void DocumentManager::restoreKeptEdits()
{
    const auto documentFor = [this](const QString &path) {
        if (!documentOf(path))
            openDocument(path, false);
        return documentOf(path);
    };
    m_recovery.restore(documentPaths(), documentFor, [this](ManageDocument *document, const QString &text) {
        putText(document, text);
        document->setModified(true);
        markDocumentTitle(m_documents.indexOf(document), true);
    });
}

void DocumentManager::putText(ManageDocument *document, const QString &text)
{
    disconnect(document->editor(), &QsciScintilla::textChanged, this, &DocumentManager::modifyDocument);
    document->editor()->setText(text);
    connect(document->editor(), &QsciScintilla::textChanged, this, &DocumentManager::modifyDocument);
}

QString DocumentManager::recoveryCopyOf(const QString &path) const
{
    const ManageDocument *document = documentOf(path);
    return document ? m_recovery.copyOf(document) : QString();
}

// =====================================================================
// By path
// =====================================================================

int DocumentManager::indexOfPath(const QString &path) const
{
    for (int i = 0; i < m_documents.size(); ++i)
        if (m_documents.at(i) && samePath(m_documents.at(i)->filePath(), path))
            return i;
    return -1;
}

ManageDocument *DocumentManager::documentOf(const QString &path) const
{
    return documentAt(indexOfPath(path));
}

QStringList DocumentManager::documentPaths() const
{
    QStringList paths;
    for (ManageDocument *document : m_documents)
        if (document)
            paths << document->filePath();
    return paths;
}

bool DocumentManager::isDocumentModified(const QString &path) const
{
    const int index = indexOfPath(path);
    return index >= 0 && m_documents.at(index)->isModified();
}

bool DocumentManager::saveDocumentByPath(const QString &path)
{
    return saveDocument(indexOfPath(path));
}

DocumentManager::SaveAnswer DocumentManager::askSaveDocumentByPath(const QString &path, QWidget *dialogParent,
                                                                   AfterNo afterNo)
{
    return askSaveDocument(indexOfPath(path), true, dialogParent, afterNo);
}

void DocumentManager::moveDocumentPaths(const QString &oldPath, const QString &newPath)
{
    for (ManageDocument *document : qAsConst(m_documents)) {
        if (!document || !isSameOrInside(document->filePath(), oldPath))
            continue;
        document->setFilePath(rebased(document->filePath(), oldPath, newPath));
    }
    nameDocumentTabs();
}

bool DocumentManager::makeDocumentCurrent(const QString &path)
{
    const int index = indexOfPath(path);
    if (index < 0 || index >= m_tabs->count())
        return false;
    if (m_tabs->currentIndex() != index) {
        // Making the tab current runs the document's own check for outside changes.
        m_tabs->setCurrentIndex(index);
    } else {
        ManageDocument *document = documentAt(index);
        if (document && document->changedOnDisk())
            changeDocument(index);
    }
    return true;
}

void DocumentManager::focusCurrentDocument()
{
    if (QWidget *editor = m_tabs->currentWidget())
        editor->setFocus(Qt::OtherFocusReason);
}

// =====================================================================
// Closing and reopening
// =====================================================================

void DocumentManager::closeDocumentsByPath(const QString &path)
{
    closeDocumentsByPaths({path});
}

void DocumentManager::closeDocumentsByPaths(const QStringList &paths)
{
    const auto removed = [&paths](const ManageDocument *document) {
        for (const QString &path : paths)
            if (!path.isEmpty() && document && isSameOrInside(document->filePath(), path))
                return true;
        return false;
    };
    // Each closed tab makes another current, whose file may be gone too: the one
    // question of the removal stands for every document in it, none asks its own.
    const bool closing = std::exchange(m_closingRemoved, true);
    const ManageDocument *front = documentAt(m_tabs->currentIndex());
    const QString frontPath = front ? front->filePath() : QString();
    for (int i = m_documents.size() - 1; i >= 0; --i) {
        ManageDocument *document = m_documents.at(i);
        if (!removed(document))
            continue;
        // What it showed is gone (or going): closed without the save question, and
        // what was typed in it kept all the same. Edits no copy took keep their tab.
        if (document->isModified() && m_recovery.keep(document, tr("it was deleted")).isEmpty())
            continue;
        document->setModified(false);
        closeDocument(i, true);
    }
    m_closingRemoved = closing;
    // The document now in front gets the check it missed, unless its file went too.
    ManageDocument *now = documentAt(m_tabs->currentIndex());
    if (!closing && now && (!front || now->filePath() != frontPath) && !removed(now))
        changeDocument(m_tabs->currentIndex());
}

QStringList DocumentManager::modifiedDocumentsByPath(const QString &path) const
{
    QStringList paths;
    for (ManageDocument *document : m_documents)
        if (document && document->isModified() && isSameOrInside(document->filePath(), path))
            paths << document->filePath();
    return paths;
}

bool DocumentManager::closeDocument(int index, bool is_force)
{
    TRACE_SLOT();
    if (index < 0 || index >= m_documents.size() || !m_documents.at(index))
        return false;
    const SaveAnswer answer = askSaveDocument(index, !is_force);
    if (answer == TabStays && (!is_force || m_documents.at(index)->isModified()))
        return true;
    ManageDocument *document = m_documents.takeAt(index);
    // Saved, or dropped by the user.
    m_recovery.drop(document);
    m_tabs->removeTab(index);
    delete document;
    nameDocumentTabs();
    return false;
}

void DocumentManager::closeCurrentPage()
{
    TRACE_SLOT();
    // A document's tab only: the same question and close as its tab's own button.
    if (documentAt(m_tabs->currentIndex()))
        closeDocument(m_tabs->currentIndex());
}

void DocumentManager::closeAllForShutdown()
{
    m_shuttingDown = true;
    for (int i = m_tabs->count() - 1; i >= 0; --i) {
        // A tab that stays (its save failed) ends with the program: its edits go to a copy.
        if (closeDocument(i, true) && documentAt(i) && documentAt(i)->isModified()) {
            m_recovery.keep(documentAt(i), tr("the save failed"));
            documentAt(i)->setModified(false);
        }
    }
}

QStringList DocumentManager::lastOpenFiles() const
{
    QStringList paths;
    for (ManageDocument *document : qAsConst(m_documents))
        paths.append(document ? document->filePath() : QString());
    return LastOpenFiles::stored(paths, m_tabs->currentIndex());
}

void DocumentManager::reopenLastFiles(const QStringList &list)
{
    if (list.isEmpty())
        return;
    QStringList missing;
    for (const QString &path : LastOpenFiles::tabOrder(list)) {
        const int found = indexOfPath(path);
        if (found >= 0) {
            m_tabs->setCurrentIndex(found);
        } else if (!QFileInfo::exists(path)) {
            if (!missing.contains(path))
                missing.append(path);
        } else {
            openDocument(path, false);
        }
    }
    for (const QString &path : qAsConst(missing))
        log(tr("the file (%1) of the last session is missing").arg(path));
    // The current tab is found by its path: a file that is gone shifts the
    // positions of those after it.
    const int current = indexOfPath(LastOpenFiles::current(list));
    if (current >= 0)
        m_tabs->setCurrentIndex(current);
    // The tree shows the project of the reopened files.
    const QString shown = currentDocumentPath();
    if (!shown.isEmpty())
        emit lastFilesReopened(shown);
    switch (kindOf(LastOpenFiles::current(list))) {
    case DocumentKind::Lua:
        emit panelWanted(CommandPanel::Reference);
        break;
    case DocumentKind::Json:
        emit panelWanted(CommandPanel::UiControls);
        break;
    case DocumentKind::Other:
        emit panelWanted(CommandPanel::None);
        break;
    }
    log(tr("the last file is open now"));
    // The keys go where the user left off writing.
    if (QWidget *editor = m_tabs->currentWidget())
        editor->setFocus(Qt::OtherFocusReason);
}

// =====================================================================
// Reload and change tracking
// =====================================================================

void DocumentManager::reloadDocument(int index)
{
    ManageDocument *document = documentAt(index);
    if (!document)
        return;
    const QString path = document->filePath();
    // A folder or nothing in the file's place has no text code to ask about.
    const QFileInfo info(path);
    if (!info.isFile()) {
        MyMessageBox::showMessage(m_dialogParent, tr("reload file"),
                                  info.exists()
                                      ? tr("the file(%1) is a folder now; nothing was reloaded").arg(path)
                                      : tr("the file(%1) is gone; nothing was reloaded").arg(path),
                                  QMessageBox::Ok, 0);
        return;
    }
    QString text;
    if (!readInto(document, true, tr("reload file"), text))
        return;
    // The reload is not an edit of the user's.
    putText(document, text);
    document->setModified(false);
    // The edits were dropped for the file's text.
    m_recovery.drop(document);
    markDocumentTitle(index, false);
}

void DocumentManager::changeDocument(int index)
{
    TRACE_SLOT();
    // The tabs change as the shut-down closes them: nothing is reloaded any more,
    // and a modified document gets its save question, which looks at the disk itself.
    if (m_shuttingDown || m_closingRemoved)
        return;
    if (index < 0)
        index = m_tabs->currentIndex();
    ManageDocument *document = documentAt(index);
    if (!document)
        return;
    const QString path = document->filePath();
    const QFileInfo info(path);
    if (info.exists() && document->changedOnDiskSinceOverruled()) {
        const QString question =
            document->isModified()
                ? tr("the file(%1) was changed outside the studio, and it has unsaved edits here: reloading "
                     "it drops them. do you want to reload it?")
                : tr("the file(%1) was changed outside the studio. do you want to reload it?");
        // A reload that drops edits is never the answer Enter gives.
        const int answer = MyMessageBox::showMessage(
            m_dialogParent, tr("reload file"), question.arg(path), QMessageBox::Yes | QMessageBox::No,
            document->isModified() ? QMessageBox::No : QMessageBox::Yes);
        if (answer == QMessageBox::Yes)
            reloadDocument(index);
        else
            document->overruleDiskVersion();
    } else if (!info.exists()) {
        // The tab may hold the only copy left: Escape keeps it open, unsaved.
        const int answer = MyMessageBox::showMessage(
            m_dialogParent, tr("save file"),
            tr("the file(%1) was removed outside the studio. save it again (yes), close it (no) or keep it "
               "open unsaved (cancel)?")
                .arg(path),
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
        if (answer == QMessageBox::No) {
            closeDocument(index, false);
            return;
        }
        // The text is no longer on disk: the tab says so until a save succeeds.
        document->setModified(true);
        markDocumentTitle(index, true);
        if (answer == QMessageBox::Yes)
            saveDocument(index);
    }
    emitUndoRedo(current());
    if (kindOf(path) != DocumentKind::Other)
        emit documentPanelWanted(kindOf(path));
}

void DocumentManager::modifyDocument()
{
    TRACE_SLOT();
    ManageDocument *document = current();
    if (!document)
        return;
    document->setModified(true);
    emitUndoRedo(document);
    markDocumentTitle(m_tabs->currentIndex(), true);
    m_rescanTimer->start();
}
