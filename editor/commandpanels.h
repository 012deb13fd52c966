#pragma once
// The three panels on the pages of the command strip, each a tree with a search
// box and a filter: the function reference of sys.db (built at once, the panel
// open at start), the functions of the current file and the UI-control snippets
// (each built just before its page first shows). They insert into, or jump in,
// the current document of their holder.
#include "base/language.h"

#include <QModelIndex>
#include <QObject>
#include <QString>

class DocumentHolder;
class FunctionDatabase;
class Instruction;
class MyCommand;
class MyFilterProxyModel;
class MyLineEdit;
class MyTreeView;
class QStandardItemModel;
class QWidget;
class QsciLexer;
class QsciScintilla;

class CommandPanels : public QObject
{
    Q_OBJECT
public:
    // card is the help card of the reference; lua the lexer whose completion list the
    // reference fills; English reads the English table, else the Chinese one.
    // parent also carries the notices.
    CommandPanels(MyCommand *pages, Instruction *card, DocumentHolder *documents, FunctionDatabase *database,
                  QsciLexer *lua, Language language, QWidget *parent);
    ~CommandPanels() override;

    // Fills the function reference panel and the Lua lexer's completion list from sys.db.
    void loadFunctionList(QStandardItemModel *model);
    // Fills the UI-control panel from ":/UICommands.xml".
    void loadUiCommands(QStandardItemModel *model);

    // The current file's functions and the UI controls, built on first use.
    MyTreeView *commandView();
    QStandardItemModel *commandModel();
    MyLineEdit *commandSearch();
    MyTreeView *uiCommandView();
    QStandardItemModel *uiCommandModel();
    MyLineEdit *uiCommandSearch();

signals:
    // A line for the log console.
    void notice(const QString &line);

public slots:
    void filterCommand(QString text);
    void filterUiCommand(QString text);
    void filterRecentCommand(QString text);
    void expandItem(QModelIndex index);
    void enterRecentCommand();
    void insertRecentCommand(QModelIndex index);
    void enterScriptCommand();
    void gotoScriptCommand(QModelIndex index);
    void insertUiCommand(QModelIndex index);
    void enterUiCommand();
    // The help card's "copy the code": the card has copied; the example goes into the
    // document as lines of its own.
    void copyCommand(QString command, QString block);
    void reLoadCurrentFileKeys();

public:
    // The function reference (names as the style sheet knows them).
    MyTreeView *_command_recent_view = nullptr;
    QStandardItemModel *_command_recent_model = nullptr;
    MyLineEdit *_command_recent_search = nullptr;
    MyFilterProxyModel *_command_recent_filter = nullptr;

    // An example inserted as lines of its own at the caret's line: above the
    // line when the caret is in front of its code, below it otherwise, in place
    // of a blank line; indented like the line, the caret after it, one undo step.
    static void insertExampleLines(QsciScintilla *editor, const QString &example);

private:
    MyTreeView *createPanel(QWidget *page, const QString &name, QWidget *popup, QStandardItemModel *&model,
                            MyLineEdit *&search, MyFilterProxyModel *&filter);
    void createScriptFunctionView();
    void createUiCommandView();
    // The card's example in at the caret of the current document, which then
    // has the keys.
    void insertCardExample();
    void hideCard();
    // The reference and the controls are fixed lists: their trees are made
    // wide enough for every name.
    void fitNames(MyTreeView *view, QStandardItemModel *model, bool reference);

    MyCommand *m_pages;
    Instruction *m_card;
    DocumentHolder *m_documents;
    FunctionDatabase *m_database;
    QsciLexer *m_lua;
    Language m_language;
    QWidget *m_dialogParent;
    // The file's functions and the UI controls: null until built.
    MyTreeView *_command_view = nullptr;
    MyTreeView *_ui_command_view = nullptr;
    QStandardItemModel *_command_model = nullptr;
    QStandardItemModel *_ui_command_model = nullptr;
    MyLineEdit *_command_search = nullptr;
    MyLineEdit *_ui_command_search = nullptr;
    MyFilterProxyModel *_command_filter = nullptr;
    MyFilterProxyModel *_ui_command_filter = nullptr;
};
