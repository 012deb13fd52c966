#include "editor/documentrecovery.h"

#include "base/endingwatch.h"
#include "editor/managedocument.h"
#include "editor/textdocument.h"
#include "widgets/managedebuginfo.h"
#include "widgets/mymessagebox.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QtDebug>

#include <algorithm>
#include <cstdio>

DocumentRecovery::DocumentRecovery(ManageDebugInfo *log, QWidget *dialogParent)
    : m_log(log), m_dialogParent(dialogParent)
{
}

void DocumentRecovery::log(const QString &text) const
{
    if (m_log)
        m_log->inputString(text);
}

QString DocumentRecovery::keep(const ManageDocument *document, const QString &reason)
{
    const QString path = document->filePath();
    TextDocument *editor = document->editor();
    const QString text = editor ? editor->text() : QString();
    QString error;
    QStringList passedOver;
    // Restored edits were made against the file's time their copy names, not the
    // time of the file they were opened over: that change stays one to ask about.
    const QDateTime fileTime =
        m_editsAgainst.contains(document) ? m_editsAgainst.value(document) : document->lastModified();
    const QString copy = m_store.keep(path, text, fileTime, &error, &passedOver);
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
        m_store.drop(old);
    return copy;
}

void DocumentRecovery::holdUntilSaved(const ManageDocument *document, const QString &copy)
{
    m_copies.insert(document, copy);
}

void DocumentRecovery::drop(const ManageDocument *document)
{
    m_restoredOverChange.remove(document);
    m_editsAgainst.remove(document);
    const QString copy = m_copies.take(document);
    if (!copy.isEmpty())
        m_store.drop(copy);
}

void DocumentRecovery::restore(const QStringList &openPaths, const DocumentFor &documentFor,
                               const PutIn &putIn)
{
    QList<RecoveryStore::Unreadable> unreadable;
    // The newest copy of a file is the one its tab shows. Copies may lie beside the
    // files the studio reopened.
    QList<RecoveryStore::Copy> copies = m_store.copies(&unreadable, openPaths);
    std::reverse(copies.begin(), copies.end());
    Restored restored;
    for (const RecoveryStore::Copy &copy : qAsConst(copies)) {
        if (restoreCopy(copy, documentFor, putIn)) {
            restored.opened << copy.filePath;
        } else {
            restored.kept << QStringLiteral("%1 (%2)").arg(copy.filePath, copy.copyPath);
            restored.keptCopies << copy.copyPath;
        }
    }
    for (const RecoveryStore::Unreadable &copy : qAsConst(unreadable))
        restored.damaged << QStringLiteral("%1 (%2)").arg(copy.copyPath, copy.reason);
    const QStringList lines = restoredLines(restored);
    if (!lines.isEmpty())
        tellRestored(lines, restored.keptCopies);
}

bool DocumentRecovery::restoreCopy(const RecoveryStore::Copy &copy, const DocumentFor &documentFor,
                                   const PutIn &putIn)
{
    ManageDocument *document = QFileInfo(copy.filePath).isFile() ? documentFor(copy.filePath) : nullptr;
    // A file that is gone, cannot be opened, or whose tab holds a newer copy
    // already: the copy stays where it is.
    if (!document || m_copies.contains(document))
        return false;
    putIn(document, copy.text);
    m_copies.insert(document, copy.copyPath);
    if (!copy.fileTime.isValid() || QFileInfo(copy.filePath).lastModified() != copy.fileTime) {
        m_restoredOverChange.insert(document);
        m_editsAgainst.insert(document, copy.fileTime);
    }
    return true;
}

QStringList DocumentRecovery::restoredLines(const Restored &restored) const
{
    if (restored.opened.isEmpty() && restored.kept.isEmpty() && restored.damaged.isEmpty())
        return {};
    QStringList lines{tr("edits that were not saved when the studio last ended were kept.")};
    if (!restored.opened.isEmpty())
        lines << tr("they are open again, unsaved: %1").arg(restored.opened.join(QStringLiteral(", ")));
    // Left where they are whatever the answer: the user may look at them.
    if (!restored.damaged.isEmpty())
        lines << tr("these copies cannot be read and stay where they are: %1")
                     .arg(restored.damaged.join(QStringLiteral(", ")));
    if (!restored.kept.isEmpty())
        lines << tr("these could not be opened and stay kept: %1")
                     .arg(restored.kept.join(QStringLiteral(", ")));
    return lines;
}

void DocumentRecovery::tellRestored(QStringList lines, const QStringList &keptCopies)
{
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
    const EndingWatch watch;
    const int answer =
        MyMessageBox::showMessage(m_dialogParent, tr("kept edits"), lines.join(QLatin1Char('\n')),
                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    if (answer != QMessageBox::No || watch.ended())
        return;
    for (const QString &copy : keptCopies) {
        if (m_store.drop(copy))
            log(tr("the kept edits %1 were dropped").arg(copy));
    }
}
