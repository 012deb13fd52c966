#include "editor/savechecks.h"

#include "editor/managedocument.h"
#include "widgets/mymessagebox.h"

#include <QMessageBox>

SaveChecks::Verdict SaveChecks::beforeWrite(ManageDocument *document, bool restoredOverChange,
                                            QWidget *dialogParent)
{
    const Verdict outside = changedOutside(document, restoredOverChange, dialogParent);
    if (outside != Write)
        return outside;
    if (!unreadableBytes(document, dialogParent) || !unwritableText(document, dialogParent) ||
        !newTextInGuess(document, dialogParent))
        return LeaveUnsaved;
    return Write;
}

SaveChecks::Verdict SaveChecks::changedOutside(const ManageDocument *document, bool restoredOverChange,
                                               QWidget *dialogParent)
{
    // Every write of a document comes here: what another program (or another window)
    // wrote since this one loaded or saved the file is never written over unasked.
    if (!document->changedOnDisk() && !restoredOverChange)
        return Write;
    const int answer = MyMessageBox::showMessage(
        dialogParent, tr("save file"),
        tr("the file(%1) was changed outside the studio. overwrite it (yes), reload it (no) or leave it "
           "unsaved (cancel)?")
            .arg(document->filePath()),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel);
    if (answer == QMessageBox::Yes)
        return Write;
    return answer == QMessageBox::No ? ReloadInstead : LeaveUnsaved;
}

bool SaveChecks::agrees(QWidget *dialogParent, const QString &question)
{
    return MyMessageBox::showMessage(dialogParent, tr("save file"), question,
                                     QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

bool SaveChecks::unreadableBytes(ManageDocument *document, QWidget *dialogParent)
{
    if (document->unreadableLine() <= 0 || document->unreadableBytesLossAccepted())
        return true;
    if (!agrees(dialogParent, tr("the file(%1) holds bytes that cannot be read as %2 (the first on line %3); "
                                 "saving writes U+FFFD in their place. do you want to save it?")
                                  .arg(document->filePath(), document->readAs())
                                  .arg(document->unreadableLine())))
        return false;
    document->acceptUnreadableBytesLoss();
    return true;
}

bool SaveChecks::unwritableText(ManageDocument *document, QWidget *dialogParent)
{
    // What the user typed that the file's own set cannot hold: the whole file changes
    // its set only with the user's word.
    const int unwritable = document->unwritableLine();
    if (unwritable <= 0)
        return true;
    // After a guess the old text is kept for good as it shows: the user sees it first.
    const QString guess =
        document->readingGuessed()
            ? QStringLiteral("\n") + tr("%1 is only a guess. in utf-8 the file would read:\n%2")
                                         .arg(document->readAs(), document->lineAsSaved(0, true))
            : QString();
    if (!agrees(dialogParent,
                tr("the file(%1) is in %2, which cannot hold the text on line %3. do you want to "
                   "save the whole file as utf-8 instead?")
                        .arg(document->filePath(), document->readAs())
                        .arg(unwritable) +
                    guess))
        return false;
    document->acceptUtf8();
    return true;
}

bool SaveChecks::newTextInGuess(ManageDocument *document, QWidget *dialogParent)
{
    // New text written in a set that is a guess may never read back as typed.
    const int newText = document->newTextLine();
    if (newText <= 0)
        return true;
    if (!agrees(dialogParent,
                tr("the text code of the file(%1) is only a guess (%2). the new text would be "
                   "saved in it as:\n%3\ndo you want to save it in %2?")
                    .arg(document->filePath(), document->readAs(), document->lineAsSaved(newText))))
        return false;
    document->acceptGuess();
    return true;
}
