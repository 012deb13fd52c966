#pragma once
// The recovery copies of the open documents: edits that an ending or a failed
// save could not put in their files are kept in a copy of their own and said
// where; a save or a reload drops the copy; at start the copies open again as
// unsaved documents, and the user may let go of those no tab can show.
#include "base/recoverystore.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

class ManageDebugInfo;
class ManageDocument;
class QWidget;

class DocumentRecovery
{
    Q_DECLARE_TR_FUNCTIONS(DocumentRecovery)
public:
    // log takes the lines that say where edits went; dialogParent is the parent of
    // the kept-edits question.
    DocumentRecovery(ManageDebugInfo *log, QWidget *dialogParent);

    // Writes the document's edits to a new recovery copy (replacing one it came from)
    // and says where, in the log and the console; the copy, empty when not even that
    // could be written.
    QString keep(const ManageDocument *document, const QString &reason);
    // The studio goes on with the document's edits unsaved: copy, which holds them,
    // goes with their save.
    void holdUntilSaved(const ManageDocument *document, const QString &copy);
    // The document's text is in its file, or the user dropped it: its copy goes.
    void drop(const ManageDocument *document);
    // The recovery copy that holds the document's edits; empty when none does.
    QString copyOf(const ManageDocument *document) const { return m_copies.value(document); }
    // The document's edits were restored over a change of its file: a save asks first.
    bool restoredOverChange(const ManageDocument *document) const
    {
        return m_restoredOverChange.contains(document);
    }

    // The document that shows the file, opened when none does; null when it cannot be.
    using DocumentFor = std::function<ManageDocument *(const QString &path)>;
    // Puts text into the document as its unsaved edits.
    using PutIn = std::function<void(ManageDocument *document, const QString &text)>;
    // At start: the copies open again as unsaved documents of their files (the
    // newest of a file wins), and a notice says which; copies no tab can show stay
    // unless the user drops them. openPaths are the files open already, beside
    // which copies may lie.
    void restore(const QStringList &openPaths, const DocumentFor &documentFor, const PutIn &putIn);

private:
    // What a restore found, for the notice.
    struct Restored {
        QStringList opened;
        QStringList kept;
        QStringList keptCopies;
        QStringList damaged;
    };
    // The copy's text in the tab of its file; false when the copy stays where it is.
    bool restoreCopy(const RecoveryStore::Copy &copy, const DocumentFor &documentFor, const PutIn &putIn);
    // The lines that tell what the restore did; none when it found nothing.
    QStringList restoredLines(const Restored &restored) const;
    // The notice, and the question whether the copies no tab shows stay.
    void tellRestored(QStringList lines, const QStringList &keptCopies);
    void log(const QString &text) const;

    ManageDebugInfo *m_log;
    QWidget *m_dialogParent;
    RecoveryStore m_store;
    // The documents whose edits a copy holds, with their copies.
    QHash<const ManageDocument *, QString> m_copies;
    // Restored documents whose files changed after the edits were made.
    QSet<const ManageDocument *> m_restoredOverChange;
    // Their file's time the restored edits were made against (invalid when unknown).
    QHash<const ManageDocument *, QDateTime> m_editsAgainst;
};
