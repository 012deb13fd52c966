#pragma once
// The questions before a document's text is written over its file, in turn: a
// change on disk since the document read it (or edits restored over one), bytes
// the save would replace, text the file's set cannot hold, new text in a set
// that is only a guess. What the user agrees to is recorded on the document.
#include <QCoreApplication>

class ManageDocument;
class QWidget;

class SaveChecks
{
    Q_DECLARE_TR_FUNCTIONS(SaveChecks)
public:
    enum Verdict {
        // Every check allows the write.
        Write,
        // The user takes the file's version on disk instead of the edits.
        ReloadInstead,
        // The edits stay unsaved.
        LeaveUnsaved,
    };

    // restoredOverChange: the document's edits were restored over a change of its file.
    static Verdict beforeWrite(ManageDocument *document, bool restoredOverChange, QWidget *dialogParent);

private:
    static Verdict changedOutside(const ManageDocument *document, bool restoredOverChange,
                                  QWidget *dialogParent);
    static bool unreadableBytes(ManageDocument *document, QWidget *dialogParent);
    static bool unwritableText(ManageDocument *document, QWidget *dialogParent);
    static bool newTextInGuess(ManageDocument *document, QWidget *dialogParent);
    // The question's Yes; No, the default, leaves the document unsaved.
    static bool agrees(QWidget *dialogParent, const QString &question);
};
