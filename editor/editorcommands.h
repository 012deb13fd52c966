#pragma once
// The edit menu's and the check buttons' commands on the current document: the
// clipboard, undo and redo, comment, fold, find and replace, check, format and
// the document's style. The find and style dialogs and the refusals show on the
// dialog parent; the lines for the log console go out as notices. The undo and
// redo state follows the document manager, whose text changes an undo makes.
#include <QObject>
#include <QString>

#include "editor/codecheck.h"

class DocumentManager;
class ManageDocument;
class SearchReplaceDialog;
class TextDocument;
class QWidget;

class EditorCommands : public QObject
{
    Q_OBJECT
public:
    // dialogParent holds the find dialog, the style dialog and the notices.
    EditorCommands(DocumentManager *documents, QWidget *dialogParent, QObject *parent = nullptr);

    // Built on first use.
    SearchReplaceDialog *searchDialog();
    // The find dialog when it was built, else null.
    SearchReplaceDialog *searchDialogIfBuilt() const { return m_searchDialog; }

public slots:
    void cut();
    void copy();
    void paste();
    void selectAll();
    void undo();
    void redo();
    void comment();
    void fold();
    void search();
    void replace();
    void checkCode();
    void sortCode();
    // The style of the current document's kind, or of the document alone when its
    // kind has no lexer.
    void setStyle();

signals:
    // A line for the log console.
    void notice(const QString &text);

private:
    // The editor of the current document; null when there is none.
    TextDocument *currentEditor() const;
    // The current document when the check and the reformatting take its kind; else
    // null, after a notice titled title when there is a document.
    ManageDocument *checkableDocument(const QString &title) const;
    void showSearch(bool replace);

    DocumentManager *m_documents;
    QWidget *m_dialogParent;
    SearchReplaceDialog *m_searchDialog = nullptr;
    CodeCheck m_codeCheck;
};
