/*
 * Runs the edit and check commands on whichever document the manager calls current at that moment;
 * no document is remembered between calls. Clipboard and undo commands go straight to its editor,
 * while comment and fold first look at the file's kind. Checking and formatting pass the editor's
 * text through one CodeCheck and report by the notice signal. Find and replace share a single
 * dialog. Without a document the commands do nothing, except that copy still serves a focused
 * editor widget and setStyle shows a message.
 */
#include "editor/editorcommands.h"

#include "editor/documentkind.h"
#include "editor/documentmanager.h"
#include "editor/managedocument.h"
#include "editor/searchreplacedialog.h"
#include "editor/setlexerdialog.h"
#include "editor/textdocument.h"
#include "widgets/mymessagebox.h"

#include <Qsci/qscilexercpp.h>

#include <QApplication>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QWidget>

#include <memory>

// Each command names itself on this category (off unless enabled), which shows
// which command an action or button reached.
Q_LOGGING_CATEGORY(lcEditorCommandSlots, "lumora.editorcommands.slots", QtInfoMsg)
#define TRACE_SLOT() qCDebug(lcEditorCommandSlots, "%s", __func__)

EditorCommands::EditorCommands(DocumentManager *documents, QWidget *dialogParent, QObject *parent)
    : QObject(parent), m_documents(documents), m_dialogParent(dialogParent)
{
}

SearchReplaceDialog *EditorCommands::searchDialog()
{
    // Both searches reuse this instance, and searchDialogIfBuilt() stays null until the first call
    // here.
    if (!m_searchDialog)
        m_searchDialog = new SearchReplaceDialog(m_dialogParent);
    return m_searchDialog;
}

TextDocument *EditorCommands::currentEditor() const
{
    // The manager may have no current document, so callers test the result before each use.
    ManageDocument *document = m_documents->current();
    return document ? document->editor() : nullptr;
}

void EditorCommands::cut()
{
    TRACE_SLOT();
    if (TextDocument *editor = currentEditor())
        editor->cut();
}

void EditorCommands::copy()
{
    TRACE_SLOT();
    // The log console, for one, copies its own selection when it has the focus.
    if (auto *focused = qobject_cast<QsciScintilla *>(QApplication::focusWidget())) {
        // Returning here matters: going on would let the document's selection overwrite on the
        // clipboard what was just copied.
        focused->copy();
        return;
    }
    if (TextDocument *editor = currentEditor())
        editor->copy();
}

void EditorCommands::paste()
{
    TRACE_SLOT();
    if (TextDocument *editor = currentEditor())
        editor->paste();
}

void EditorCommands::selectAll()
{
    TRACE_SLOT();
    // In QScintilla true selects the text and false would clear the selection.
    if (TextDocument *editor = currentEditor())
        editor->selectAll(true);
}

void EditorCommands::undo()
{
    TRACE_SLOT();
    if (TextDocument *editor = currentEditor())
        editor->undo();
}

void EditorCommands::redo()
{
    TRACE_SLOT();
    if (TextDocument *editor = currentEditor())
        editor->redo();
}

void EditorCommands::comment()
{
    TRACE_SLOT();
    ManageDocument *document = m_documents->current();
    if (!document)
        return;
    // JSON has no comments: a Lua marker would make the file invalid.
    if (kindOf(document->filePath()) == DocumentKind::Json)
        emit notice(tr("JSON files have no comments"));
    else
        document->toggleComment();
}

void EditorCommands::fold()
{
    TRACE_SLOT();
    ManageDocument *document = m_documents->current();
    if (!document)
        return;
    if (kindOf(document->filePath()) == DocumentKind::Lua)
        document->foldAll();
    else
        emit notice(tr("Only support the Lua files"));
}

void EditorCommands::search()
{
    TRACE_SLOT();
    showSearch(false);
}

void EditorCommands::replace()
{
    TRACE_SLOT();
    showSearch(true);
}

void EditorCommands::showSearch(bool replace)
{
    if (!m_documents->current())
        return;
    // The dialog is bound to the manager and switched between find and replace before it is shown,
    // also when it is already open from the other command.
    searchDialog()->prepareForEditor(m_documents, replace);
    searchDialog()->show();
    // Called again while open: it comes forward, with the keys in "find what".
    searchDialog()->raise();
    searchDialog()->activateWindow();
}

ManageDocument *EditorCommands::checkableDocument(const QString &title) const
{
    ManageDocument *document = m_documents->current();
    // A missing document skips this test and comes out as null without a message, so callers need
    // one null check for both refusals.
    if (document && !CodeCheck::supports(document->filePath())) {
        MyMessageBox::showMessage(m_dialogParent, title, tr("the file is not supported!"), QMessageBox::Ok, 0);
        return nullptr;
    }
    return document;
}

void EditorCommands::checkCode()
{
    TRACE_SLOT();
    ManageDocument *document = checkableDocument(tr("code check"));
    if (!document)
        return;
    // The text comes from the editor, not from disk, so unsaved edits are checked too; the path
    // goes along with it. An empty result stands for success and is given words below, so that the
    // console still gets a line.
    QString result = m_codeCheck.check(document->filePath(), document->editor()->text());
    if (result.isEmpty())
        result = tr("no error");
    emit notice(result);
}

void EditorCommands::sortCode()
{
    TRACE_SLOT();
    ManageDocument *document = checkableDocument(tr("code sort"));
    if (!document)
        return;
    QString formatted;
    // The outcome comes back in two ways: an error text as the result, the new code in formatted.
    // The document is touched only when the error is empty, so a failed format leaves the text as
    // it was.
    const QString error = m_codeCheck.format(document->filePath(), document->editor()->text(), formatted);
    if (!error.isEmpty()) {
        emit notice(error);
        return;
    }
    // Selecting everything first makes the replacement cover the whole text, and it goes in as an
    // ordinary edit that undo can take back.
    document->editor()->selectAll(true);
    document->editor()->replaceSelectedText(formatted);
}

void EditorCommands::setStyle()
{
    TRACE_SLOT();
    ManageDocument *document = m_documents->current();
    if (!document) {
        MyMessageBox::showMessage(m_dialogParent, tr("set style"),
                                  tr("Set style works on an open document: open or create a file first."),
                                  QMessageBox::Ok, 0);
        return;
    }
    TextDocument *editor = document->editor();
    QsciLexer *lexer = editor->lexer();
    // A document without a lexer is edited through a temporary one, freed
    // however the dialog ends. Its "Default" style starts from the editor's
    // own font and colour, and that style is what the editor takes back.
    std::unique_ptr<QsciLexerCPP> temporary;
    if (!lexer) {
        // No parent is given, so the unique_ptr is the sole owner and the lexer is not freed
        // twice.
        temporary.reset(new QsciLexerCPP(nullptr, false));
        temporary->setDefaultFont(editor->font());
        temporary->setDefaultColor(editor->color());
        temporary->setFont(editor->font(), QsciLexerCPP::Default);
        temporary->setColor(editor->color(), QsciLexerCPP::Default);
        lexer = temporary.get();
    }
    // Declared after the temporary lexer, the dialog is destroyed before it and never outlives the
    // object it edits.
    SetLexerDialog dialog(lexer, m_dialogParent);
    // Only the temporary lexer needs copying back. With a lexer of the document's own, the dialog
    // was given that very object, so there is nothing to transfer.
    if (dialog.exec() == QDialog::Accepted && temporary) {
        editor->setFont(temporary->font(QsciLexerCPP::Default));
        editor->setColor(temporary->color(QsciLexerCPP::Default));
    }
}
