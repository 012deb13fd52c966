#include "editor/documentmanager.h"

#include "base/applicationending.h"
#include "base/commonfunctions.h"
#include "base/platform/platformpaths.h"
#include "editor/managedocument.h"
#include "editor/textdocument.h"
#include "editor/utf8conversion.h"
#include "widgets/managedebuginfo.h"
#include "widgets/mymessagebox.h"
#include "widgets/mytabwidget.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLoggingCategory>
#include <QMenu>
#include <QMessageBox>
#include <QTabBar>
#include <QTimer>
#include <QUrl>
#include <QtDebug>

#include <algorithm>
#include <cstdio>
#include <utility>

// Each slot names itself on this category (off unless enabled), which shows
// which slot an action or a tab reached.
Q_LOGGING_CATEGORY(lcDocumentSlots, "lumora.documents.slots", QtInfoMsg)
#define TRACE_SLOT() qCDebug(lcDocumentSlots, "%s", __func__)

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

DocumentManager::DocumentManager(MyTabWidget *tabs, QWidget *dialogParent, ManageDebugInfo *log,
                                 QWidget *popup, const QMap<int, QsciLexer *> &lexers, QTextCodec *codec,
                                 QObject *parent)
    : QObject(parent), m_tabs(tabs), m_dialogParent(dialogParent), m_log(log), m_popup(popup),
      m_lexers(lexers), m_codec(codec)
{
    // Known by name to queued connections and spies of the signals that carry them.
    qRegisterMetaType<Panel>();
    qRegisterMetaType<DocumentKind>();
    m_menu = new QMenu();
    m_menu->setObjectName("_document_menu");
    setMenuStyle(m_menu, "_document_menu");
    const QList<QPair<int, QString>> entries = {
        {CloseDocument, tr("close document")},
        {CloseOtherDocuments, tr("close other document")},
        {CloseAllDocuments, tr("close all document")},
        {OpenLocalDirectory, tr("open local directory")},
    };
    for (const auto &entry : entries) {
        QAction *action = new QAction(entry.second, m_menu);
        action->setData(entry.first);
        m_menu->addAction(action);
    }
    // The function list of the current file is rebuilt once typing pauses, not on every key.
    m_rescanTimer = new QTimer(this);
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
    connect(m_tabs->tabBar(), &QWidget::customContextMenuRequested, this,
            &DocumentManager::showDocumentTitleMenu);
    connect(m_menu, &QMenu::triggered, this, &DocumentManager::manageDocumentMenuView);
}

DocumentManager::~DocumentManager()
{
    // Each tab that goes makes another current: nothing is asked or told any more,
    // and the list no longer holds what is being freed.
    m_shuttingDown = true;
    const QList<ManageFile *> documents = std::exchange(m_documents, {});
    qDeleteAll(documents);
    delete m_menu;
}

void DocumentManager::setProjectFileOf(std::function<QString(const QString &)> projectFileOf)
{
    m_projectFileOf = std::move(projectFileOf);
}

ManageDocument *DocumentManager::documentAt(int index) const
{
    if (index < 0 || index >= m_documents.size())
        return nullptr;
    return dynamic_cast<ManageDocument *>(m_documents.at(index));
}

ManageDocument *DocumentManager::current() const
{
    return m_tabs ? documentAt(m_tabs->currentIndex()) : nullptr;
}

TextDocument *DocumentManager::currentDocument() const
{
    const int index = m_tabs ? m_tabs->currentIndex() : -1;
    if (m_documents.isEmpty() || index < 0 || index >= m_documents.size() || !m_documents.at(index))
        return nullptr;
    return m_documents.at(index)->editor();
}

QString DocumentManager::currentDocumentPath() const
{
    const int tab = m_tabs ? m_tabs->currentIndex() : -1;
    if (tab >= 0 && tab < m_documents.size() && m_documents.at(tab))
        return m_documents.at(tab)->filePath();
    return QString();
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
    QsciLexer *lexer = nullptr;
    if (suffix == "json") {
        lexer = m_lexers.value(JsonDocument);
    } else if (suffix == "lua") {
        lexer = m_lexers.value(LuaDocument);
    } else if (suffix == "jpg" || suffix == "bmp" || suffix == "png") {
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
        return;
    }
    // Read once: the question, the reading and the record of the file all take these
    // bytes. The time is taken before them: the question may stay open a long while,
    // and what another program writes meanwhile is not this read.
    const QDateTime readAt = QDateTime::currentDateTime();
    QByteArray bytes;
    const QString readError = readFileBytes(path, bytes);
    if (!readError.isEmpty()) {
        MyMessageBox::showMessage(m_dialogParent, tr("open file"), readError, QMessageBox::Ok, 0);
        return;
    }
    CharsetDetection detected;
    const bool offered = offerUtf8 && isEditableFile(path);
    if (offered)
        detected = Utf8Conversion::offer(m_dialogParent, path, bytes);
    ManageDocument *document = new ManageDocument(m_tabs, path, lexer, m_popup, nullptr);
    QString text;
    QString charset;
    const QString error =
        document->load(m_codec, text, &charset, &bytes, readAt, offered ? &detected : nullptr);
    bytes = QByteArray();
    if (!error.isEmpty()) {
        MyMessageBox::showMessage(m_dialogParent, tr("open file"), error, QMessageBox::Ok, 0);
        delete document;
        return;
    }
    logReadAs(document, charset);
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
    for (int i = 0; i < m_documents.size() && i < m_tabs->count(); ++i) {
        if (!m_documents.at(i))
            continue;
        const QString path = m_documents.at(i)->filePath();
        QString text = names.at(i);
        if (pathsByName.value(text).size() > 1) {
            const QString project = m_projectFileOf ? m_projectFileOf(path) : QString();
            text = QStringLiteral("%1 - %2").arg(
                text, project.isEmpty() ? folderOwning(path) : QFileInfo(project).completeBaseName());
        }
        if (m_documents.at(i)->isModified())
            text.prepend(QLatin1Char('*'));
        m_tabs->setTabText(i, text);
        m_tabs->setTabToolTip(i, path);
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
    if (document->changedOnDisk() || m_restoredOverChange.contains(document)) {
        const int answer = MyMessageBox::showMessage(
            m_dialogParent, tr("save file"),
            tr("the file(%1) was changed outside the studio. overwrite it (yes), reload it (no) or leave it "
               "unsaved (cancel)?")
                .arg(document->filePath()),
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel);
        if (answer == QMessageBox::No)
            reloadDocument(index);
        if (answer != QMessageBox::Yes) {
            log(tr("the file was not saved"));
            return false;
        }
    }
    if (document->unreadableLine() > 0 && !document->unreadableBytesLossAccepted()) {
        const int answer = MyMessageBox::showMessage(m_dialogParent, tr("save file"),
                                                     tr("the file(%1) holds bytes that cannot be read as %2 "
                                                        "(the first on line %3); saving writes U+FFFD in "
                                                        "their place. do you want to save it?")
                                                         .arg(document->filePath(), document->readAs())
                                                         .arg(document->unreadableLine()),
                                                     QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer != QMessageBox::Yes) {
            log(tr("the file was not saved"));
            return false;
        }
        document->acceptUnreadableBytesLoss();
    }
    // What the user typed that the file's own set cannot hold: the whole file changes
    // its set only with the user's word.
    const int unwritable = document->unwritableLine();
    if (unwritable > 0) {
        // After a guess the old text is kept for good as it shows: the user sees it first.
        const QString guess =
            document->readingGuessed()
                ? QStringLiteral("\n") + tr("%1 is only a guess. in utf-8 the file would read:\n%2")
                                             .arg(document->readAs(), document->lineAsSaved(0, true))
                : QString();
        const int answer = MyMessageBox::showMessage(
            m_dialogParent, tr("save file"),
            tr("the file(%1) is in %2, which cannot hold the text on line %3. do you want to save the whole "
               "file as utf-8 instead?")
                    .arg(document->filePath(), document->readAs())
                    .arg(unwritable) +
                guess,
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer != QMessageBox::Yes) {
            log(tr("the file was not saved"));
            return false;
        }
        document->acceptUtf8();
    }
    // New text written in a set that is a guess may never read back as typed.
    const int newText = document->newTextLine();
    if (newText > 0) {
        const int answer = MyMessageBox::showMessage(
            m_dialogParent, tr("save file"),
            tr("the text code of the file(%1) is only a guess (%2). the new text would be saved in it "
               "as:\n%3\n"
               "do you want to save it in %2?")
                .arg(document->filePath(), document->readAs(), document->lineAsSaved(newText)),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer != QMessageBox::Yes) {
            log(tr("the file was not saved"));
            return false;
        }
        document->acceptGuess();
    }
    const QString error = document->save();
    if (!error.isEmpty()) {
        MyMessageBox::showMessage(m_dialogParent, tr("save file"), error, QMessageBox::Ok, 0);
        log(tr("save file failed"));
        return false;
    }
    document->setModified(false);
    dropRecoveryCopy(document);
    log(tr("save file successful"));
    markDocumentTitle(index, false);
    return true;
}

bool DocumentManager::hasModifiedDocument() const
{
    for (int i = m_documents.size() - 1; i >= 0; --i)
        if (m_documents.at(i) && m_documents.at(i)->isModified())
            return true;
    return false;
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
        const bool overChange = m_restoredOverChange.contains(document);
        const QString error = document->changedOnDisk() || overChange ? tr("it was changed outside")
                                                                       : document->save();
        if (error.isEmpty()) {
            dropRecoveryCopy(document);
            document->setModified(false);
            markDocumentTitle(i, false);
            continue;
        }
        const QString copy = keepInRecovery(document, error);
        if (studioEnds) {
            // Settled: the close of its tab asks nothing.
            document->setModified(false);
        } else if (!copy.isEmpty()) {
            // The studio goes on: the edits stay unsaved, and the copy goes with their save.
            m_copies.insert(document, copy);
            if (overChange)
                m_restoredOverChange.insert(document);
        }
    }
}

QString DocumentManager::keepInRecovery(ManageDocument *document, const QString &reason)
{
    const QString path = document->filePath();
    const QString text = document->editor() ? document->editor()->text() : QString();
    QString error;
    QStringList passedOver;
    // Restored edits were made against the file's time their copy names, not the
    // time of the file they were opened over: that change stays one to ask about.
    const QDateTime fileTime =
        m_editsAgainst.contains(document) ? m_editsAgainst.value(document) : document->lastModified();
    const QString copy = m_recovery.keep(path, text, fileTime, &error, &passedOver);
    QStringList lines;
    for (const QString &place : qAsConst(passedOver))
        lines << tr("a recovery copy could not be written in %1").arg(place);
    lines << (copy.isEmpty()
                  ? tr("the file(%1) was not saved: %2; its edits could not be kept either: %3")
                        .arg(path, reason, error)
                  : tr("the file(%1) was not saved: %2; its edits are kept in %3").arg(path, reason, copy));
    for (const QString &line : qAsConst(lines)) {
        log(line);
        qInfo().noquote() << line;
        std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    }
    std::fflush(stderr);
    if (copy.isEmpty())
        return copy;
    // The new copy holds all the old one did, and what came since; the document
    // stays restored over a change.
    const QString old = m_copies.take(document);
    if (!old.isEmpty() && old != copy)
        m_recovery.drop(old);
    return copy;
}

void DocumentManager::dropRecoveryCopy(const ManageFile *document)
{
    m_restoredOverChange.remove(document);
    m_editsAgainst.remove(document);
    const QString copy = m_copies.take(document);
    if (!copy.isEmpty())
        m_recovery.drop(copy);
}

void DocumentManager::restoreKeptEdits()
{
    QList<RecoveryStore::Unreadable> unreadable;
    // The newest copy of a file is the one its tab shows. Copies may lie beside the
    // files the studio reopened.
    QList<RecoveryStore::Copy> copies = m_recovery.copies(&unreadable, documentPaths());
    std::reverse(copies.begin(), copies.end());
    QStringList opened;
    QStringList kept;
    QStringList keptCopies;
    for (const RecoveryStore::Copy &copy : copies) {
        ManageDocument *document = nullptr;
        if (QFileInfo(copy.filePath).isFile()) {
            document = documentAt(indexOfPath(copy.filePath));
            if (!document) {
                openDocument(copy.filePath, false);
                document = documentAt(indexOfPath(copy.filePath));
            }
        }
        // A file that is gone, cannot be opened, or whose tab holds a newer copy
        // already: the copy stays where it is.
        if (!document || m_copies.contains(document)) {
            kept << QStringLiteral("%1 (%2)").arg(copy.filePath, copy.copyPath);
            keptCopies << copy.copyPath;
            continue;
        }
        // Put in as the tab's text, not typed: the edits are the copy's.
        disconnect(document->editor(), &QsciScintilla::textChanged, this, &DocumentManager::modifyDocument);
        document->editor()->setText(copy.text);
        connect(document->editor(), &QsciScintilla::textChanged, this, &DocumentManager::modifyDocument);
        document->setModified(true);
        markDocumentTitle(m_documents.indexOf(document), true);
        m_copies.insert(document, copy.copyPath);
        if (!copy.fileTime.isValid() || QFileInfo(copy.filePath).lastModified() != copy.fileTime) {
            m_restoredOverChange.insert(document);
            m_editsAgainst.insert(document, copy.fileTime);
        }
        opened << copy.filePath;
    }
    QStringList damaged;
    for (const RecoveryStore::Unreadable &copy : qAsConst(unreadable))
        damaged << QStringLiteral("%1 (%2)").arg(copy.copyPath, copy.reason);
    if (opened.isEmpty() && kept.isEmpty() && damaged.isEmpty())
        return;
    QStringList lines{tr("edits that were not saved when the studio last ended were kept.")};
    if (!opened.isEmpty())
        lines << tr("they are open again, unsaved: %1").arg(opened.join(QStringLiteral(", ")));
    // Left where they are whatever the answer: the user may look at them.
    if (!damaged.isEmpty())
        lines << tr("these copies cannot be read and stay where they are: %1")
                     .arg(damaged.join(QStringLiteral(", ")));
    if (!kept.isEmpty())
        lines << tr("these could not be opened and stay kept: %1").arg(kept.join(QStringLiteral(", ")));
    for (const QString &line : qAsConst(lines)) {
        log(line);
        qInfo().noquote() << line;
    }
    if (keptCopies.isEmpty()) {
        MyMessageBox::showMessage(m_dialogParent, tr("kept edits"), lines.join(QLatin1Char('\n')),
                                  QMessageBox::Ok, 0);
        return;
    }
    // The only way the user can let go of a copy no tab shows; keeping it is the default.
    lines << tr("no drops them. keep them for the next start?");
    // Only No drops them: Esc, closing the box (Cancel) and an ending keep them.
    bool ending = false;
    const QMetaObject::Connection watch = connect(ApplicationEnding::instance(), &ApplicationEnding::ending,
                                                  this, [&ending] { ending = true; });
    const int answer =
        MyMessageBox::showMessage(m_dialogParent, tr("kept edits"), lines.join(QLatin1Char('\n')),
                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    disconnect(watch);
    if (answer != QMessageBox::No || ending)
        return;
    for (const QString &copy : qAsConst(keptCopies)) {
        if (m_recovery.drop(copy))
            log(tr("the kept edits %1 were dropped").arg(copy));
    }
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

QStringList DocumentManager::documentPaths() const
{
    QStringList paths;
    for (ManageFile *document : m_documents)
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
    for (ManageFile *file : qAsConst(m_documents)) {
        auto *document = dynamic_cast<ManageDocument *>(file);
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
    const auto removed = [&paths](const ManageFile *document) {
        for (const QString &path : paths)
            if (!path.isEmpty() && document && isSameOrInside(document->filePath(), path))
                return true;
        return false;
    };
    // Each closed tab makes another current, whose file may be gone too: the one
    // question of the removal stands for every document in it, none asks its own.
    const bool closing = std::exchange(m_closingRemoved, true);
    const ManageFile *front = documentAt(m_tabs->currentIndex());
    const QString frontPath = front ? front->filePath() : QString();
    for (int i = m_documents.size() - 1; i >= 0; --i) {
        ManageFile *document = m_documents.at(i);
        if (!removed(document))
            continue;
        // What it showed is gone (or going): closed without the save question, and
        // what was typed in it kept all the same. Edits no copy took keep their tab.
        if (document->isModified() && dynamic_cast<ManageDocument *>(document) &&
            keepInRecovery(static_cast<ManageDocument *>(document), tr("it was deleted")).isEmpty())
            continue;
        document->setModified(false);
        closeDocument(i, true);
    }
    m_closingRemoved = closing;
    // The document now in front gets the check it missed, unless its file went too.
    ManageFile *now = documentAt(m_tabs->currentIndex());
    if (!closing && now && (!front || now->filePath() != frontPath) && !removed(now))
        changeDocument(m_tabs->currentIndex());
}

QStringList DocumentManager::modifiedDocumentsByPath(const QString &path) const
{
    QStringList paths;
    for (ManageFile *document : m_documents)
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
    ManageFile *document = m_documents.takeAt(index);
    // Saved, or dropped by the user.
    dropRecoveryCopy(document);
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
            keepInRecovery(documentAt(i), tr("the save failed"));
            documentAt(i)->setModified(false);
        }
    }
}

QStringList DocumentManager::lastOpenFilesFor(const QStringList &tabPaths, int currentIndex)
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

QStringList DocumentManager::lastOpenFiles() const
{
    QStringList paths;
    for (ManageFile *document : qAsConst(m_documents))
        paths.append(document ? document->filePath() : QString());
    return lastOpenFilesFor(paths, m_tabs->currentIndex());
}

void DocumentManager::reopenLastFiles(const QStringList &list)
{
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
            m_tabs->setCurrentIndex(found);
        } else if (!QFileInfo::exists(list.at(k))) {
            if (!missing.contains(list.at(k)))
                missing.append(list.at(k));
        } else {
            openDocument(list.at(k), false);
        }
    }
    for (const QString &path : qAsConst(missing))
        log(tr("the file (%1) of the last session is missing").arg(path));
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
        m_tabs->setCurrentIndex(current);
    // The tree shows the project of the reopened files.
    const QString shown = currentDocumentPath();
    if (!shown.isEmpty())
        emit lastFilesReopened(shown);
    const QString last = list.last();
    if (last.endsWith(".lua", Qt::CaseInsensitive))
        emit panelWanted(ReferencePanel);
    else if (last.endsWith(".json", Qt::CaseInsensitive))
        emit panelWanted(UiControlsPanel);
    else
        emit panelWanted(NoPanel);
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
    // The time before the read: a write made while the question is open is a change.
    const QDateTime readAt = QDateTime::currentDateTime();
    QByteArray bytes;
    QString error = readFileBytes(path, bytes);
    if (!error.isEmpty()) {
        MyMessageBox::showMessage(m_dialogParent, tr("reload file"), error, QMessageBox::Ok, 0);
        return;
    }
    const CharsetDetection detected = Utf8Conversion::offer(m_dialogParent, path, bytes);
    QString text;
    QString charset;
    error = document->load(m_codec, text, &charset, &bytes, readAt, &detected);
    if (!error.isEmpty()) {
        MyMessageBox::showMessage(m_dialogParent, tr("reload file"), error, QMessageBox::Ok, 0);
        return;
    }
    logReadAs(document, charset);
    // The reload is not an edit of the user's.
    disconnect(document->editor(), &QsciScintilla::textChanged, this, &DocumentManager::modifyDocument);
    document->editor()->setText(text);
    connect(document->editor(), &QsciScintilla::textChanged, this, &DocumentManager::modifyDocument);
    document->setModified(false);
    // The edits were dropped for the file's text.
    dropRecoveryCopy(document);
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
    if (path.endsWith(".lua", Qt::CaseInsensitive))
        emit documentPanelWanted(LuaDocument);
    else if (path.endsWith(".json", Qt::CaseInsensitive))
        emit documentPanelWanted(JsonDocument);
}

void DocumentManager::modifyDocument()
{
    TRACE_SLOT();
    const int index = m_tabs->currentIndex();
    if (index < 0 || index >= m_documents.size() || !m_documents.at(index))
        return;
    m_documents.at(index)->setModified(true);
    emitUndoRedo(documentAt(index));
    markDocumentTitle(index, true);
    m_rescanTimer->start();
}

// =====================================================================
// The tab menu
// =====================================================================

void DocumentManager::showDocumentTitleMenu(QPoint pos)
{
    TRACE_SLOT();
    m_menu->setProperty("POS_X", pos.x());
    m_menu->setProperty("POS_Y", pos.y());
    m_menu->exec(m_tabs->tabBar()->mapToGlobal(pos));
}

void DocumentManager::manageDocumentMenuView(QAction *action)
{
    TRACE_SLOT();
    if (!action)
        return;
    const QPoint pos(m_menu->property("POS_X").toInt(), m_menu->property("POS_Y").toInt());
    const int index = m_tabs->tabBar()->tabAt(pos);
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
