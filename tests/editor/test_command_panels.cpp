// The three command panels of the main window against the function reference
// the build ships: the reference by category and its completion list, the
// search filters, inserting an example, the functions of the current file,
// the UI-control snippets, and a studio without sys.db.
#include "app/mymainwindow.h"
#include "app/mytotalwindow.h"
#include "base/language.h"
#include "base/luajsontools.h"
#include "editor/commandpanels.h"
#include "editor/documentmanager.h"
#include "editor/instruction.h"
#include "editor/managedocument.h"
#include "editor/mycommand.h"
#include "editor/myfilterproxymodel.h"
#include "editor/mylineedit.h"
#include "editor/mytreeview.h"
#include "editor/textdocument.h"
#include "tests/editor/editorfixtures.h"
#include "tests/studiostyle.h"
#include "tests/studiotestmain.h"
#include "widgets/managedebuginfo.h"
#include "widgets/mymessagebox.h"
#include "widgets/mytabwidget.h"

#include <Qsci/qsciapis.h>
#include <Qsci/qscilexer.h>

#include <QApplication>
#include <QClipboard>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>
#include <memory>

// Runs against a real main window rather than mocks. A test first calls makeWindow, then opens
// documents in the temporary directory and either calls the panels directly or sends keys and
// clicks to the widgets. Qt Test calls init and cleanup around each test and also around each data
// row, so no window, file or message-box responder passes from one row to the next.
class TestCommandPanels : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    // A slot ending in _data is not a test. It fills the table for the slot of the same name
    // without the ending, which then runs once per row and reads its values with QFETCH.
    void referenceByCategory_data();
    void referenceByCategory();
    void completionListFromReference();
    void missingDatabase();
    void libraryMembersAndCallTips();
    void returnAfterWholeWord_data();
    void returnAfterWholeWord();
    void declaredNameOpensNoList_data();
    void declaredNameOpensNoList();
    void filters();
    void insertExample();
    void insertGivesDocumentTheKeys();
    void insertedExampleIsCodeOfItsOwn_data();
    void insertedExampleIsCodeOfItsOwn();
    void cardCopyInsertsLinesOfItsOwn();
    void controlsComeInInsertionOrder();
    void inFileNamesWhole();
    void completionListGoesWithTheKeys();
    void functionPanelKeepsItsWidth_data();
    void functionPanelKeepsItsWidth();
    void currentFileFunctions();
    void functionListFollowsCurrentFile();
    void hiddenPanelsOnFirstShow();
    void uiControlItems();
    void uiSnippet_data();
    void uiSnippet();
    void uiSnippetNumbersAgain();
    void uiSnippetWithoutPlaceRefused();
    void uiSnippetStaysValid_data();
    void uiSnippetStaysValid();
    void uiSnippetNeedsDocument();

private:
    void makeWindow(int language, bool withDatabase);
    TextDocument *openText(const QString &name, const QString &text);
    QModelIndex uiIndex(const QString &prefix);

    // Holds the app directory with its copy of sys.db and is handed to openTextIn for the
    // documents. It is declared before m_top, so it also outlives the window when the members are
    // destroyed in reverse order.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<MyTotalWindow> m_top;
    // Borrowed from m_top and set by makeWindow. Both pointers are valid only as long as that
    // window lives, so code that builds a second window must fetch again whatever it took from the
    // first, models included.
    MyMainWindow *w = nullptr;
    CommandPanels *panels = nullptr;
};

// Builds a fresh window over a private copy of the shipped database. The tests pass 2 for the
// English studio and 1 for the Chinese one. Without withDatabase the app directory stays empty,
// which is how missingDatabase gets its case.
void TestCommandPanels::makeWindow(int language, bool withDatabase)
{
    // An earlier window goes first, because a test may call this twice, as uiControlItems does,
    // and the database file below is about to be replaced.
    m_top.reset();
    const QString app = m_dir->filePath("app");
    QDir().mkpath(app);
    // QFile::copy refuses to overwrite an existing file, so a copy left by an earlier call has to
    // go first. The removal also makes sure that withDatabase false really means no file.
    QFile::remove(app + "/sys.db");
    if (withDatabase)
        QVERIFY(QFile::copy(qEnvironmentVariable("LUMORA_BIN_DIR") + "/sys.db", app + "/sys.db"));
    // The directory and the language are both set before the constructor runs, so the window is
    // built under them from the start.
    qputenv("LUMORA_APP_DIR", app.toUtf8());
    setLanguageVersion(Language(language));
    m_top = std::make_unique<MyTotalWindow>(new QTranslator);
    w = m_top->mainWindow();
    panels = w->commandPanels();
}

TextDocument *TestCommandPanels::openText(const QString &name, const QString &text)
{
    return openTextIn(w, *m_dir, name, text);
}

QModelIndex TestCommandPanels::uiIndex(const QString &prefix)
{
    return uiControlIndex(w, prefix);
}

// Gives the test an empty directory and a responder that answers message boxes with 0, so that no
// box waits for a click nobody will make. The window is left to makeWindow, since its language and
// database differ between tests.
void TestCommandPanels::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    MyMessageBox::setResponder([](QWidget *, const QString &, const QString &, int, int) { return 0; });
}

void TestCommandPanels::cleanup()
{
    // The window is destroyed while the responder and the directory are still there, so a message
    // or a file access during its teardown still finds both.
    m_top.reset();
    MyMessageBox::setResponder(nullptr);
    m_dir.reset();
}

void TestCommandPanels::referenceByCategory_data()
{
    // The order within categories matters: the test collects the top rows of the model from first
    // to last and compares the two lists as a whole.
    QTest::addColumn<int>("language");
    QTest::addColumn<QStringList>("categories");
    QTest::addColumn<QString>("firstFunction");
    QTest::newRow("english") << 2 << QStringList{"Basic", "String", "Table",     "Math",
                                                 "IO",    "OS",     "Coroutine", "Package", "Debug"}
                             << "print write values to the log";
    QTest::newRow("chinese") << 1 << QStringList{QString::fromUtf8("基础函数"), QString::fromUtf8("字符串"),
                                                 QString::fromUtf8("表"),       QString::fromUtf8("数学"),
                                                 QString::fromUtf8("输入输出"), QString::fromUtf8("系统"),
                                                 QString::fromUtf8("协程"),     QString::fromUtf8("模块"),
                                                 QString::fromUtf8("调试")}
                             << QString::fromUtf8("print 输出到日志");
}

// Walks the two-level model, where a top row is a category and its children are functions, and
// counts the functions on the way. The count is then held against the database table, so a row
// dropped while loading fails the test even if the categories look right.
void TestCommandPanels::referenceByCategory()
{
    QFETCH(int, language);
    QFETCH(QStringList, categories);
    QFETCH(QString, firstFunction);
    makeWindow(language, true);
    QStandardItemModel *model = panels->_command_recent_model;
    QStringList got;
    int functions = 0;
    for (int r = 0; r < model->rowCount(); ++r) {
        QStandardItem *category = model->item(r);
        got << category->text();
        QVERIFY(!(category->flags() & Qt::ItemIsEditable));
        QCOMPARE(category->sizeHint(), QSize(126, 28));
        QCOMPARE(category->font().pointSize(), 10);
        QCOMPARE(category->foreground().color(), QColor("#b0b2b3"));
        for (int c = 0; c < category->rowCount(); ++c) {
            QStandardItem *function = category->child(c);
            QVERIFY(!function->hasChildren());
            // A function item carries its category's text in UserRole + 1 and its record in
            // UserRole + 2. The record is five fields joined by "$$$$". Empty parts are kept in
            // the split, so a function with a blank field still counts five.
            QCOMPARE(function->data(Qt::UserRole + 1).toString(), category->text());
            QCOMPARE(function->data(Qt::UserRole + 2).toString().split("$$$$", Qt::KeepEmptyParts).size(), 5);
            QVERIFY(!(function->flags() & Qt::ItemIsEditable));
            QVERIFY(!function->icon().isNull());
            ++functions;
        }
    }
    QCOMPARE(got, categories);
    // Every row of the table becomes a function item.
    {
        // A second connection under its own name reads the same file independently of the window.
        // The block ends the lives of db and rows before removeDatabase is called, since Qt warns
        // about a connection still in use when either of them is alive.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "count");
        db.setDatabaseName(m_dir->filePath("app/sys.db"));
        QVERIFY(db.open());
        // Each language has a table of its own, so the expected count must come from the one the
        // window was built for.
        QSqlQuery rows(
            QString("SELECT COUNT(*) FROM %1").arg(language == 2 ? "sys_function_en" : "sys_function_cn"),
            db);
        QVERIFY(rows.next());
        QCOMPARE(functions, rows.value(0).toInt());
    }
    QSqlDatabase::removeDatabase("count");
    QCOMPARE(model->item(0)->child(0)->text(), firstFunction);
    // Spot checks three of the five fields on the first function: field 0 is the bare name, field
    // 2 the call form and field 4 the example that gets inserted.
    const QStringList parts = model->item(0)->child(0)->data(Qt::UserRole + 2).toString().split("$$$$");
    QCOMPARE(parts.at(0), QString("print"));
    QCOMPARE(parts.at(2), QString("print(...)"));
    QCOMPARE(parts.at(4), QString("print(\"score\", 10)"));
    // The reference is the panel open at start, shown through its filter.
    QCOMPARE(w->_command_tab_widget->currentPanel(), CommandPanel::Reference);
    // The cast is there for QCOMPARE, which takes two arguments of one type, while sourceModel
    // returns the base class pointer.
    QCOMPARE(panels->_command_recent_filter->sourceModel(), static_cast<QAbstractItemModel *>(model));
    QCOMPARE(panels->_command_recent_view->popup(), static_cast<QWidget *>(w->_tip_widget.get()));
    // In the reference tree a double click may expand a category. The other two panels hold flat
    // lists, so the setting is off for them.
    QVERIFY(panels->_command_recent_view->expandsOnDoubleClick());
    QVERIFY(!panels->commandView()->expandsOnDoubleClick());
    QVERIFY(!panels->uiCommandView()->expandsOnDoubleClick());
    QCOMPARE(panels->_command_recent_search->placeholderText(), QString("search..."));
    QCOMPARE(panels->_command_recent_search->height(), 27);
}

// Checks the word list behind completion without typing: it asks the QsciAPIs object directly once
// its background preparation is done.
void TestCommandPanels::completionListFromReference()
{
    makeWindow(2, true);
    auto *apis = qobject_cast<QsciAPIs *>(w->lexer(DocumentKind::Lua)->apis());
    QVERIFY(apis);
    // Completion words belong to the Lua lexer alone; JSON documents must not offer Lua functions.
    QVERIFY(!w->lexer(DocumentKind::Json)->apis());
    // The spy must exist before the event loop runs again, since the preparation works in the
    // background and reports its end through events. Opening the documents comes after it, so a
    // preparation they set off would be counted too.
    QSignalSpy prepared(apis, &QsciAPIs::apiPreparationFinished);
    // Lua documents opened while the list is being prepared leave it alone.
    QVERIFY(openText("a.lua", "x = 1\n"));
    QVERIFY(openText("b.lua", "y = 2\n"));
    // Waits only if the end has not been seen yet. Calling wait after the one signal has already
    // come would sit out the full 60 seconds and fail.
    if (!apis->isPrepared() && prepared.isEmpty())
        QVERIFY(prepared.wait(60000));
    // The pause gives a second preparation, set off by one of the two documents, time to report.
    // The count must still be exactly one afterwards.
    QTest::qWait(200);
    QCOMPARE(prepared.count(), 1);
    // Completes a single partial word with nothing in front of it and joins the offers with
    // blanks. Tests for one exact entry split the result again, because contains would also accept
    // the word inside a longer entry.
    auto complete = [apis](const QString &word) {
        QStringList list;
        apis->updateAutoCompletionList(QStringList{word}, list);
        return list.join(' ');
    };
    // Call forms give their call: "n = tonumber(e, base)" offers tonumber.
    QVERIFY(complete("tonum").contains("tonumber"));
    QVERIFY(complete("pcal").contains("pcall"));
    QVERIFY(complete("ipai").contains("ipairs"));
    {
        // A library function completes after its library's name.
        QStringList list;
        // The context is a path of words whose last one is still being typed: "debug" is the
        // finished library name and "trac" the beginning looked up inside it.
        apis->updateAutoCompletionList(QStringList{"debug", "trac"}, list);
        QVERIFY2(list.join(' ').contains("traceback"), qPrintable(list.join(' ')));
    }
    // The snippet names are offered once each.
    QCOMPARE(complete("ifi").split(' ').count("ifi"), 1);
    QCOMPARE(complete("forp").split(' ').count("forpa"), 1);
}

namespace
{
QListWidget *completionList(QWidget *editor)
{
    // Scintilla makes a list for each completion; the one on show is the last.
    QListWidget *shown = nullptr;
    // Lists of earlier completions can still be children of the editor, so hidden and empty ones
    // are passed over and the last match wins. The result is null when no list is open, which lets
    // callers poll it with QTRY_VERIFY.
    for (QListWidget *list : editor->findChildren<QListWidget *>())
        if (list->isVisible() && list->count() > 0)
            shown = list;
    return shown;
}

QStringList rows(QListWidget *list)
{
    QStringList items;
    // A null list gives an empty result, because the loop condition tests the pointer before it
    // asks for the count.
    for (int i = 0; list && i < list->count(); ++i)
        items << list->item(i)->text();
    return items;
}
} // namespace

// Typed as a user types: after "string." the list holds the library's members
// only, five rows show without a scroll bar over them, Return completes to a
// real member, and "(" after it (or after math.floor, os.date, table.insert)
// shows its call tip.
void TestCommandPanels::libraryMembersAndCallTips()
{
    // Set up before the window, since the row heights and scroll bars measured below depend on the
    // style sheet.
    const StudioStyleSheet style;
    QVERIFY(style.applied());
    makeWindow(2, true);
    auto *apis = qobject_cast<QsciAPIs *>(w->lexer(DocumentKind::Lua)->apis());
    QVERIFY(apis);
    QSignalSpy prepared(apis, &QsciAPIs::apiPreparationFinished);
    TextDocument *e = openText("a.lua", "local zebra = 1\n");
    QVERIFY(e);
    // Typing before the preparation has finished would open a list without the library functions,
    // so the keys wait for it.
    if (prepared.isEmpty())
        QVERIFY(prepared.wait(60000));
    m_top->show();
    // The completion list closes when the editor loses the keys, so the window has to be active
    // and the editor focused before anything is typed.
    QApplication::setActiveWindow(m_top.get());
    QVERIFY(QTest::qWaitForWindowActive(m_top.get()));
    e->setFocus();
    QTRY_VERIFY(e->hasFocus());
    e->setCursorPosition(1, 0);

    // A long list: five whole rows, no scroll bar across them.
    QTest::keyClicks(e, "s");
    QListWidget *names = nullptr;
    // The assignment sits inside the condition on purpose: the macro evaluates it again until a
    // list shows up, and names then holds the one found.
    QTRY_VERIFY((names = completionList(e)) != nullptr);
    // With five entries or fewer the height check below would prove nothing about a list that has
    // to scroll.
    QVERIFY(names->count() > 5);
    QVERIFY(!names->horizontalScrollBar()->isVisible());
    // Measures the viewport and not the widget, because the frame and a scroll bar would count
    // towards the widget's height without showing any row.
    QVERIFY2(
        names->viewport()->height() >= 5 * names->sizeHintForRow(0),
        qPrintable(
            QString("%1 px for rows of %2").arg(names->viewport()->height()).arg(names->sizeHintForRow(0))));
    // Escape closes the list before Backspace removes the "s", so that the next text starts on an
    // empty line with no list open.
    QTest::keyClick(e, Qt::Key_Escape);
    QTest::keyClick(e, Qt::Key_Backspace);

    QTest::keyClicks(e, "string.");
    QVERIFY(e->SendScintilla(QsciScintilla::SCI_AUTOCACTIVE));
    QListWidget *list = nullptr;
    QTRY_VERIFY((list = completionList(e)) != nullptr);
    const QStringList members = rows(list);
    QVERIFY2(members.contains("format") && members.contains("gsub"), qPrintable(members.join(' ')));
    // Each of these words could come from another source of completions: "zebra" stands in this
    // document, "ifi" is a snippet name, "while" is a keyword, "print" is a global function and
    // "string" is the library's own name. None is a member of the library.
    for (const char *wrong : {"foreach", "ifi", "while", "string", "print", "zebra"})
        QVERIFY2(!members.contains(wrong), qPrintable(QString(wrong) + " in " + members.join(' ')));
    QVERIFY(!list->horizontalScrollBar()->isVisible());
    QVERIFY2(
        list->viewport()->height() >= 5 * list->sizeHintForRow(0),
        qPrintable(
            QString("%1 px for rows of %2").arg(list->viewport()->height()).arg(list->sizeHintForRow(0))));

    // Four more letters narrow the list to "format", and Return takes it. The expected text has no
    // newline at its end, which shows that Return went to the list and not to the document.
    QTest::keyClicks(e, "form");
    QTest::keyClick(e, Qt::Key_Return);
    QCOMPARE(e->text(), QString("local zebra = 1\nstring.format"));
    QTest::keyClicks(e, "(");
    QTRY_VERIFY(e->SendScintilla(QsciScintilla::SCI_CALLTIPACTIVE));

    for (const char *call : {"math.floor", "os.date", "table.insert"}) {
        // Closes the call tip of the step before; otherwise a tip still open from there could
        // satisfy the check for the next function.
        QTest::keyClick(e, Qt::Key_Escape);
        e->setText("");
        QTest::keyClicks(e, QString(call) + "(");
        QTRY_VERIFY2(e->SendScintilla(QsciScintilla::SCI_CALLTIPACTIVE), call);
        QList<int> shifts;
        // Asks for the same tips directly, to see their text. The path ends in an empty word that
        // stands for the place behind the parenthesis, so "math.floor" becomes "math", "floor" and
        // "". The tip has to begin with "math.floor(", library name included.
        const QStringList tips =
            apis->callTips(QString(call).split('.') << QString(), 0, QsciScintilla::CallTipsContext, shifts);
        QVERIFY2(!tips.isEmpty() && tips.first().startsWith(QString(call) + "("), qPrintable(tips.join('|')));
    }
    e->setText("");
    // Leaves no unsaved change behind for the teardown of the window to deal with.
    w->documentManager()->documentAt(0)->setModified(false);
}

// Typed at speed: Return after a whole word (a keyword, or a word of the list)
// ends the line; after part of a word it takes the entry chosen.
void TestCommandPanels::returnAfterWholeWord_data()
{
    // The two columns also encode the outcome. Where firstLine equals typed, Return is expected to
    // end the line; where it is longer, Return is expected to have completed the word.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("firstLine");
    QTest::newRow("for ... do") << "for i = 1, 3 do"
                                << "for i = 1, 3 do";
    QTest::newRow("while ... do") << "while zebra do"
                                  << "while zebra do";
    // "else" is a whole keyword and at the same time the beginning of "elseif", so the list has a
    // longer entry to offer at the moment Return is pressed.
    QTest::newRow("else, not elseif") << "else"
                                      << "else";
    // The document reads "local zebras = zebra", so the typed word is complete in itself although
    // "zebras" could still follow from it.
    QTest::newRow("word of the document") << "zebra"
                                          << "zebra";
    QTest::newRow("part of a word completes") << "dofi"
                                              << "dofile";
}

void TestCommandPanels::returnAfterWholeWord()
{
    QFETCH(QString, typed);
    QFETCH(QString, firstLine);
    makeWindow(2, true);
    auto *apis = qobject_cast<QsciAPIs *>(w->lexer(DocumentKind::Lua)->apis());
    QVERIFY(apis);
    QSignalSpy prepared(apis, &QsciAPIs::apiPreparationFinished);
    TextDocument *e = openText("a.lua", "local zebras = zebra\n");
    QVERIFY(e);
    if (prepared.isEmpty())
        QVERIFY(prepared.wait(60000));
    m_top->show();
    QApplication::setActiveWindow(m_top.get());
    QVERIFY(QTest::qWaitForWindowActive(m_top.get()));
    e->setFocus();
    QTRY_VERIFY(e->hasFocus());
    e->setCursorPosition(1, 0);
    QTest::keyClicks(e, typed);
    // The list must be open when Return is pressed. Without this check the rows that expect a new
    // line would pass even if no list had ever appeared.
    QTRY_VERIFY(e->SendScintilla(QsciScintilla::SCI_AUTOCACTIVE));
    QTest::keyClick(e, Qt::Key_Return);
    QCOMPARE(e->text(1), firstLine + (firstLine == typed ? QStringLiteral("\n") : QString()));
    int line = 0, index = 0;
    e->getCursorPosition(&line, &index);
    QCOMPARE(line, firstLine == typed ? 2 : 1);
    w->documentManager()->documentAt(0)->setModified(false);
}

// A name being declared is new: no list opens on it and Return ends the line
// there; the same letters elsewhere open the list as before.
void TestCommandPanels::declaredNameOpensNoList_data()
{
    // Each row ends in the first letter of a name. The flag tells whether the code in front of
    // that letter makes it a declaration, in which case no list may open.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("declared");
    QTest::newRow("local") << "local s" << true;
    QTest::newRow("local, a word of the document") << "local z" << true;
    QTest::newRow("local, second name") << "local a, s" << true;
    QTest::newRow("local function") << "local function s" << true;
    QTest::newRow("function") << "function s" << true;
    QTest::newRow("for variable") << "for s" << true;
    QTest::newRow("for, second variable") << "for k, s" << true;
    QTest::newRow("parameter") << "function f(s" << true;
    QTest::newRow("second parameter") << "local function f(a, s" << true;
    QTest::newRow("method parameter") << "function t:m(s" << true;
    QTest::newRow("anonymous function") << "local f = function(s" << true;
    QTest::newRow("after a statement") << "x = 1 local s" << true;
    // From here on come the counterparts that look much like a declaration: the value behind "=",
    // the range of a loop, a plain assignment, and a name that merely ends in "local". A rule that
    // only searched for the keyword would get them wrong.
    QTest::newRow("assigned value") << "local a = s" << false;
    QTest::newRow("loop range") << "for i = 1, s" << false;
    QTest::newRow("assignment") << "x = s" << false;
    QTest::newRow("name ending in local") << "mylocal s" << false;
}

void TestCommandPanels::declaredNameOpensNoList()
{
    QFETCH(QString, typed);
    QFETCH(bool, declared);
    makeWindow(2, true);
    auto *apis = qobject_cast<QsciAPIs *>(w->lexer(DocumentKind::Lua)->apis());
    QVERIFY(apis);
    QSignalSpy prepared(apis, &QsciAPIs::apiPreparationFinished);
    TextDocument *e = openText("a.lua", "local zebras = zebra\n");
    QVERIFY(e);
    if (prepared.isEmpty())
        QVERIFY(prepared.wait(60000));
    m_top->show();
    QApplication::setActiveWindow(m_top.get());
    QVERIFY(QTest::qWaitForWindowActive(m_top.get()));
    e->setFocus();
    QTRY_VERIFY(e->hasFocus());
    e->setCursorPosition(1, 0);
    QTest::keyClicks(e, typed);
    // Checked straight after the last key, without waiting, because keyClicks has delivered all
    // keys by the time it returns. Return must be pressed while this state still holds.
    QCOMPARE(bool(e->SendScintilla(QsciScintilla::SCI_AUTOCACTIVE)), !declared);
    QTest::keyClick(e, Qt::Key_Return);
    if (declared) {
        QCOMPARE(e->text(1), typed + "\n");
        // The next line's text starts a line of its own.
        QTest::keyClicks(e, "end");
        QCOMPARE(e->text(2), QString("end"));
    } else {
        // The line has to grow by more than one character. For "x = s", which has five, a plain
        // line end would give six and fail, so only an entry taken from the list passes.
        QVERIFY2(e->text(1).startsWith(typed) && e->text(1).size() > typed.size() + 1,
                 qPrintable(e->text(1)));
    }
    w->documentManager()->documentAt(0)->setModified(false);
}

// Without a database the window still has to come up: the reference is empty, Lua gets no
// completion words, and the debug output says what went wrong.
void TestCommandPanels::missingDatabase()
{
    makeWindow(2, false);
    QCOMPARE(panels->_command_recent_model->rowCount(), 0);
    QVERIFY(!w->lexer(DocumentKind::Lua)->apis());
    // Polled, since the message need not have reached the output by the time the window is built.
    QTRY_VERIFY(w->debugInfo()->editor()->text().contains("could not be read"));
    // Read only: no empty database is left behind.
    QVERIFY(!QFileInfo::exists(m_dir->filePath("app/sys.db")));
}

// Goes through the filters of all three panels. The reference filter works on a tree, where a
// category survives through its matching functions; the other two work on flat lists.
void TestCommandPanels::filters()
{
    makeWindow(2, true);
    m_top->show();
    MyTreeView *view = panels->_command_recent_view;
    QAbstractItemModel *proxy = view->model();
    // The help card is put on show only so that the change of the search text can be seen to hide
    // it.
    w->_tip_widget->show();
    panels->_command_recent_search->setText("TONUM");
    QVERIFY(!w->_tip_widget->isVisible());
    // "TONUM" matches tonumber regardless of case. One category with one function is left, and it
    // is expanded with that function current, so Return can insert it straight from the search.
    QCOMPARE(proxy->rowCount(), 1);
    const QModelIndex basic = proxy->index(0, 0);
    QCOMPARE(basic.data().toString(), QString("Basic"));
    QCOMPARE(proxy->rowCount(basic), 1);
    QVERIFY(view->isExpanded(basic));
    QCOMPARE(view->currentIndex(), proxy->index(0, 0, basic));
    // A category whose own name matches but none of its functions does is hidden
    // ("Math" would not do: its functions are named math.*).
    panels->_command_recent_search->setText("Basic");
    QCOMPARE(proxy->rowCount(), 0);
    // An empty search brings back all categories and folds up the one the search had opened.
    panels->_command_recent_search->setText("");
    QCOMPARE(proxy->rowCount(), panels->_command_recent_model->rowCount());
    QVERIFY(!view->isExpanded(proxy->index(0, 0)));

    // A click toggles a category.
    panels->expandItem(proxy->index(1, 0));
    QVERIFY(view->isExpanded(proxy->index(1, 0)));
    panels->expandItem(proxy->index(1, 0));
    QVERIFY(!view->isExpanded(proxy->index(1, 0)));
    // No check follows: an invalid index only has to be accepted without harm.
    panels->expandItem(QModelIndex());

    // The flat panels make their first row current.
    openText("m.lua", "function alpha()\nend\nfunction beta()\nend\n");
    // The function panel has not been opened in this test, so its list is filled by hand before
    // the filter is tried on it.
    panels->reLoadCurrentFileKeys();
    panels->commandSearch()->setText("BET");
    QCOMPARE(panels->commandView()->model()->rowCount(), 1);
    QCOMPARE(panels->commandView()->currentIndex().data().toString(), QString("beta"));
    panels->uiCommandSearch()->setText("combo");
    QCOMPARE(panels->uiCommandView()->model()->rowCount(), 1);
    QVERIFY(panels->uiCommandView()->currentIndex().data().toString().startsWith("ComboBox"));
    // With no match the list is empty, so there is no first row to make current; the change of the
    // text has to cope with that.
    panels->uiCommandSearch()->setText("nothing like it");
    QCOMPARE(panels->uiCommandView()->model()->rowCount(), 0);
}

// Calls the insert functions directly and follows the text, the clipboard and the help card. The
// keyboard route and the focus are left to insertGivesDocumentTheKeys.
void TestCommandPanels::insertExample()
{
    makeWindow(2, true);
    QAbstractItemModel *proxy = panels->_command_recent_view->model();
    const QModelIndex category = proxy->index(0, 0);
    const QModelIndex type = proxy->index(1, 0, category);
    // Pins down which function sits in this row, so that a change of the reference fails here and
    // not later with a puzzling difference in the inserted text.
    QCOMPARE(type.data().toString(), QString("type name of a value's type"));
    // Nothing without a document.
    QApplication::clipboard()->setText("before");
    panels->insertRecentCommand(type);
    QCOMPARE(QApplication::clipboard()->text(), QString("before"));

    TextDocument *e = openText("a.lua", "x = 1\n");
    // The caret goes to the empty last line, where the example can stand without a line break
    // being added in front of it.
    e->setCursorPosition(1, 0);
    // A category is not inserted.
    panels->insertRecentCommand(category);
    QCOMPARE(e->text(), QString("x = 1\n"));
    panels->insertRecentCommand(type);
    const QString example = "if type(x) == \"number\" then\n    print(x + 1)\nend";
    // The insert does not take the clipboard the user keeps.
    QCOMPARE(QApplication::clipboard()->text(), QString("before"));
    QCOMPARE(e->text(), "x = 1\n" + example);
    // The insert also loads the help card with the function and its category, so the card
    // describes what has just been inserted.
    QCOMPARE(w->_tip_widget->command(), QString("type"));
    QCOMPARE(w->_tip_widget->block(), QString("Basic"));

    // Return on the current row does the same.
    panels->_command_recent_view->setCurrentIndex(proxy->index(0, 0, category));
    // The text is emptied so that only the second insert shows. enterRecentCommand takes no index:
    // it works on the view's current row, which now is print.
    e->setText("");
    panels->enterRecentCommand();
    QCOMPARE(e->text(), QString("print(\"score\", 10)"));
}

// Inserting from a panel with the keyboard: the keys are then in the document,
// at the insert, and what the clipboard holds stays.
void TestCommandPanels::insertGivesDocumentTheKeys()
{
    makeWindow(2, true);
    m_top->show();
    QApplication::setActiveWindow(m_top.get());
    QVERIFY(QTest::qWaitForWindowActive(m_top.get()));
    // A marker text: an insert that went by way of the clipboard would overwrite it and show up in
    // the comparison below.
    QApplication::clipboard()->setText("kept");

    TextDocument *e = openText("a.lua", "x = 1\n");
    e->setCursorPosition(1, 0);
    MyTreeView *reference = panels->_command_recent_view;
    QAbstractItemModel *proxy = reference->model();
    // The row has to be visible to be made current and receive keys as it would for a user, so its
    // category is opened first.
    reference->expandAll();
    reference->setCurrentIndex(proxy->index(0, 0, proxy->index(0, 0)));
    reference->setFocus();
    QTRY_VERIFY(reference->hasFocus());
    QTest::keyClick(reference, Qt::Key_Return);
    QCOMPARE(e->text(), QString("x = 1\nprint(\"score\", 10)"));
    QTRY_VERIFY(e->hasFocus());
    // The caret is behind the insert: what is typed follows it.
    QTest::keyClicks(QApplication::focusWidget(), " --");
    // Those keys went to whatever widget had the focus and not to the editor by name, so this text
    // shows both that the focus moved and that the caret stood behind the insert.
    QCOMPARE(e->text(), QString("x = 1\nprint(\"score\", 10) --"));
    QCOMPARE(QApplication::clipboard()->text(), QString("kept"));
    // The card's own button copies, inserts below the line, and leaves the keys in the document.
    w->_tip_widget->copy();
    QCOMPARE(QApplication::clipboard()->text(), QString("print(\"score\", 10)"));
    // The caret stood at the end of a line with code, so this time the example gets a line below
    // it. The first insert met an empty line and filled that one instead.
    QCOMPARE(e->text(), QString("x = 1\nprint(\"score\", 10) --\nprint(\"score\", 10)"));
    QTRY_VERIFY(e->hasFocus());
    w->documentManager()->documentAt(0)->setModified(false);

    TextDocument *ui = openText("ui.json", "{\"views\":[{\"id\":\"Edit1\"}]}\n");
    QVERIFY(ui);
    ui->setCursorPosition(1, 0);
    MyTreeView *controls = panels->uiCommandView();
    // The panel is opened before its tree is asked to take the focus, since a hidden widget does
    // not get it.
    w->_command_tab_widget->showPanel(CommandPanel::UiControls);
    controls->setCurrentIndex(uiIndex("Edit"));
    controls->setFocus();
    QTRY_VERIFY(controls->hasFocus());
    QTest::keyClick(controls, Qt::Key_Return);
    // "Edit1" is already in use in the document, so the new control has to come out as "Edit2".
    QVERIFY(ui->text().contains("\"id\" : \"Edit2\""));
    QTRY_VERIFY(ui->hasFocus());
    w->documentManager()->documentAt(1)->setModified(false);
}

namespace
{
// The reference's row of a function, through the view's filter.
QModelIndex referenceRow(CommandPanels *panels, const QString &function)
{
    QAbstractItemModel *proxy = panels->_command_recent_view->model();
    for (int category = 0; category < proxy->rowCount(); ++category) {
        const QModelIndex parent = proxy->index(category, 0);
        for (int row = 0; row < proxy->rowCount(parent); ++row) {
            const QModelIndex index = proxy->index(row, 0, parent);
            // The text of an item is the name, a blank and a description. Only the part before the
            // first blank is compared, and as a whole, so a name that merely begins with the
            // wanted one is not taken.
            if (index.data().toString().section(' ', 0, 0) == function)
                return index;
        }
    }
    // An unknown function gives an invalid index, which the caller checks before it inserts.
    return QModelIndex();
}
} // namespace

// An inserted example is whole lines of its own at the caret's line, never
// glued to the code there, and the caret ends behind it.
void TestCommandPanels::insertedExampleIsCodeOfItsOwn_data()
{
    // The two lines of the example for string.gsub exactly as the reference holds them. The
    // expected texts are built around it, and its second line is where the caret must end up.
    const QString ex = "local s, n = string.gsub(\"a b c\", \" \", \"_\")\nprint(s, n) -- a_b_c 2";
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("caretLine");
    QTest::newRow("start of the line") << "local points = 0\n" << 0 << 0 << ex + "\nlocal points = 0\n" << 1;
    QTest::newRow("middle of the line") << "local points = 0\n" << 0 << 8 << "local points = 0\n" + ex + "\n" << 2;
    QTest::newRow("end of the line") << "local points = 0\n" << 0 << 16 << "local points = 0\n" + ex + "\n" << 2;
    // The document has no line end at its last line. One is added between the code and the
    // example, but none behind the example.
    QTest::newRow("last line without an end") << "local points = 0" << 0 << 16 << "local points = 0\n" + ex << 2;
    // Column 2 is where the code begins, behind its indentation, so it counts as in front of the
    // line. Both lines of the example take over the two blanks.
    QTest::newRow("in front of indented code")
        << "if a then\n  local points = 0\nend\n" << 1 << 2
        << "if a then\n  local s, n = string.gsub(\"a b c\", \" \", \"_\")\n  print(s, n) -- a_b_c 2\n"
           "  local points = 0\nend\n"
        << 2;
    // A blank line is used up by the example: no empty line is left above or below it.
    QTest::newRow("blank line") << "a = 1\n\nb = 2\n" << 1 << 0 << "a = 1\n" + ex + "\nb = 2\n" << 2;
}

void TestCommandPanels::insertedExampleIsCodeOfItsOwn()
{
    QFETCH(QString, text);
    QFETCH(int, line);
    QFETCH(int, index);
    QFETCH(QString, expected);
    QFETCH(int, caretLine);
    makeWindow(2, true);
    TextDocument *e = openText("p.lua", text);
    e->setCursorPosition(line, index);
    const QModelIndex gsub = referenceRow(panels, "string.gsub");
    QVERIFY(gsub.isValid());
    panels->insertRecentCommand(gsub);
    QCOMPARE(e->text(), expected);
    int atLine = 0;
    int atIndex = 0;
    e->getCursorPosition(&atLine, &atIndex);
    QCOMPARE(atLine, caretLine);
    // The second line of the example is 22 characters long. Its start is looked up because it may
    // be indented: the caret is at column 22 in most rows and at column 24 behind an indentation
    // of two blanks.
    QCOMPARE(atIndex, e->text(caretLine).indexOf("print(s, n) -- a_b_c 2") + 22);
    // The code line stays code: the check finds it and no error.
    QVERIFY(!e->text(caretLine).contains("local points"));
    // One undo takes it all back.
    e->undo();
    // Line breaks, indentation and the example itself must form a single undo step, or part of the
    // insert would still be there after one undo.
    QCOMPARE(e->text(), text);
    e->setModified(false);
}

// "Copy the code" on the help card copies the example and inserts it as lines of its own.
void TestCommandPanels::cardCopyInsertsLinesOfItsOwn()
{
    makeWindow(2, true);
    TextDocument *e = openText("c.lua", "local points = 0\n");
    e->setCursorPosition(0, 0);
    // A made-up function fills the card directly, so this test does not rest on the reference. The
    // five fields are in the order of the database record, with the example last; the fourth is
    // left empty.
    w->_tip_widget->setInstruction("tap", "touch", {"tap", "taps", "tap(x, y)", "", "tap(1, 2)"});
    w->_tip_widget->show();
    w->_tip_widget->copy();
    QCOMPARE(QApplication::clipboard()->text(), QString("tap(1, 2)"));
    // Never glued to the code the caret stood in front of.
    QCOMPARE(e->text(), QString("tap(1, 2)\nlocal points = 0\n"));
    int line = -1;
    int index = -1;
    e->getCursorPosition(&line, &index);
    QCOMPARE(line, 0);
    // "tap(1, 2)" has nine characters, so column 9 is the end of the example, with the old code
    // safely on the next line.
    QCOMPARE(index, 9);
    QVERIFY(!w->_tip_widget->isVisible());
}

// Controls inserted one after another come out in the order they went in.
void TestCommandPanels::controlsComeInInsertionOrder()
{
    makeWindow(2, true);
    TextDocument *ui = openText("order.json", "{\n\t\"views\" : [\n\t]\n}\n");
    // Column 12 is right behind the opening bracket: one tab, seven characters for the quoted
    // name, three for the colon with its blanks, and the bracket.
    ui->setCursorPosition(1, 12);
    w->_command_tab_widget->showPanel(CommandPanel::UiControls);
    const QModelIndex edit = uiIndex("Edit");
    QVERIFY(edit.isValid());
    // The caret is not moved between the three inserts. Each one depends on where the one before
    // left it, which is what decides the order.
    panels->insertUiCommand(edit);
    panels->insertUiCommand(edit);
    const QModelIndex label = uiIndex("Label");
    QVERIFY(label.isValid());
    panels->insertUiCommand(label);
    const QString text = ui->text();
    const int first = text.indexOf("\"Edit1\"");
    const int second = text.indexOf("\"Edit2\"");
    const int third = text.indexOf("\"type\" : \"Label\"");
    // Had each control gone to the start of the array, "Edit2" would stand before "Edit1". The
    // check on first also covers the case that nothing was inserted, where indexOf gives -1.
    QVERIFY2(first >= 0 && first < second && second < third, qPrintable(text));
    QJsonParseError error;
    // Qt's strict parser can read the text as it is, because neither of these two templates brings
    // a comment line with it.
    QJsonDocument::fromJson(text.toUtf8(), &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    ui->setModified(false);
}

// A menu that takes the keys while the completion list is open ends the list:
// no box of it stays above the menu.
void TestCommandPanels::completionListGoesWithTheKeys()
{
    makeWindow(2, true);
    m_top->show();
    QApplication::setActiveWindow(m_top.get());
    QVERIFY(QTest::qWaitForWindowActive(m_top.get()));
    TextDocument *e = openText("list.lua", "local points = 0\n");
    e->setCursorPosition(1, 0);
    e->setFocus();
    QTRY_VERIFY(e->hasFocus());
    QTest::keyClicks(e, "pri");
    QListWidget *list = e->findChild<QListWidget *>();
    QTRY_VERIFY(list && list->isVisible());
    // popup returns at once, unlike exec, so the test can go on while the menu is open and holds
    // the keys.
    QMenu menu;
    menu.addAction("item");
    menu.popup(m_top->mapToGlobal(QPoint(10, 10)));
    QTRY_VERIFY(menu.isVisible());
    // Looked up again, because the list may have been deleted in the meantime and the old pointer
    // must not be used. No list and a hidden list both pass.
    list = e->findChild<QListWidget *>();
    QVERIFY2(!list || !list->isVisible(), list ? qPrintable(QString::number(list->count())) : "");
    menu.hide();
    // The list has to close without taking an entry: the line holds the three typed letters and
    // nothing more.
    QCOMPARE(e->text(), QString("local points = 0\npri"));
    e->setModified(false);
}

// The "In file" panel fits its names whole, as the other two panels do.
void TestCommandPanels::inFileNamesWhole()
{
    makeWindow(2, true);
    m_top->resize(1000, 700);
    m_top->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_top.get()));
    openText("long.lua", "function computeTheAverageOfAllValuesInTable(t)\nend\n");
    w->_command_tab_widget->selectScriptWidget();
    QCoreApplication::processEvents();
    MyTreeView *view = panels->commandView();
    QTRY_COMPARE(view->model()->rowCount(), 1);
    const QModelIndex index = view->model()->index(0, 0);
    const QString name = index.data().toString();
    QCOMPARE(name, QString("computeTheAverageOfAllValuesInTable"));
    QFont font = view->font();
    font.setPointSize(10);
    // The name is measured in the 10 point font of the items and in the view's own font, and the
    // wider result counts, so the check does not depend on which of them paints the row.
    const int text = qMax(QFontMetrics(font).horizontalAdvance(name), view->fontMetrics().horizontalAdvance(name));
    // Adds four pixels of room behind the text. The check is repeated until it holds, since the
    // splitter and the tree may settle their widths a little after the panel has opened.
    QTRY_VERIFY2(view->visualRect(index).left() + text + 4 <= view->viewport()->width(),
                 qPrintable(QString("ends at %1 of %2")
                                .arg(view->visualRect(index).left() + text + 4)
                                .arg(view->viewport()->width())));
}

// The function reference shows every name whole, keeps its width when the left
// pane grows, and collapses to its buttons with their labels whole.
void TestCommandPanels::functionPanelKeepsItsWidth_data()
{
    QTest::addColumn<int>("language");
    QTest::newRow("Chinese") << 1;
    QTest::newRow("English") << 2;
}

void TestCommandPanels::functionPanelKeepsItsWidth()
{
    QFETCH(int, language);
    makeWindow(language, true);
    m_top->resize(1200, 700);
    m_top->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_top.get()));
    QCoreApplication::processEvents();
    MyCommand *strip = w->_command_tab_widget;
    strip->showPanel(CommandPanel::Reference);
    QCoreApplication::processEvents();
    MyTreeView *view = panels->_command_recent_view;
    // A function inside a folded category has an empty rectangle, and its measured end would then
    // mean nothing.
    view->expandAll();
    QCoreApplication::processEvents();
    QFont font = view->font();
    font.setPixelSize(11);
    const QFontMetrics metrics(font);
    QAbstractItemModel *model = view->model();
    int functions = 0;
    for (int category = 0; category < model->rowCount(); ++category) {
        const QModelIndex parent = model->index(category, 0);
        for (int row = 0; row < model->rowCount(parent); ++row) {
            const QModelIndex index = model->index(row, 0, parent);
            // Only the name has to fit. The description behind the first blank may be cut off at
            // the edge of the panel.
            const QString name = index.data().toString().section(' ', 0, 0);
            const int text =
                qMax(metrics.horizontalAdvance(name), view->fontMetrics().horizontalAdvance(name));
            // The text starts behind the icon and the room the style keeps
            // beside it (11 px in a screenshot), and needs a little room after.
            const int end = view->visualRect(index).left() + view->iconSize().width() + 11 + text + 4;
            QVERIFY2(
                end <= view->viewport()->width(),
                qPrintable(QString("%1 ends at %2 of %3").arg(name).arg(end).arg(view->viewport()->width())));
            ++functions;
        }
    }
    // Guards against an empty reference, with which the loop above would pass without measuring
    // anything.
    QVERIFY(functions > 50);

    // A wider left pane: the editor gives the width, the panel keeps its own.
    const int width = strip->width();
    const int editorWidth = w->_code_widget->width();
    QList<int> panes = w->_main_split->sizes();
    // A hidden pane of a splitter has size 0, so the pane to widen is the first one if it is open
    // and the second one otherwise.
    const int left = panes.at(0) > 0 ? 0 : 1;
    // What one pane gains the other loses. The sum stays the same, so the splitter need not scale
    // the sizes and can be expected to keep them to the pixel.
    panes[left] += 150;
    panes[2] -= 150;
    w->_main_split->setSizes(panes);
    QCoreApplication::processEvents();
    QCOMPARE(w->_main_split->sizes().at(left), panes.at(left));
    QCOMPARE(strip->width(), width);
    // The editor alone has to pay for the 150 pixels; together with the unchanged strip this rules
    // out that the two shared the loss.
    QCOMPARE(w->_code_widget->width(), editorWidth - 150);

    // The selected side tab again: the strip keeps its buttons whole and the
    // editor takes the rest.
    const QList<int> open = w->_horiz_split->sizes();
    QTest::mouseClick(strip->_button_recent_command, Qt::LeftButton);
    QCOMPARE(strip->currentPanel(), CommandPanel::None);
    QCoreApplication::processEvents();
    const int buttons = strip->_button_recent_command->width();
    // The strip shrinks to the width of a button and the editor's side gets the rest. With 700 and
    // 250 open and buttons 30 wide, the result has to be 920 and 30.
    QCOMPARE(w->_horiz_split->sizes(), (QList<int>{open.at(0) + open.at(1) - buttons, buttons}));
    QCOMPARE(w->_code_widget->width(), open.at(0) + open.at(1) - buttons);
    for (QPushButton *button :
         {strip->_button_recent_command, strip->_button_script_function, strip->_button_ui_control})
        QVERIFY(strip->rect().contains(button->geometry()));
    QTest::mouseClick(strip->_button_recent_command, Qt::LeftButton);
    QCOMPARE(strip->currentPanel(), CommandPanel::Reference);
    QCoreApplication::processEvents();
    // Opening again has to bring back the width from before the collapse and not some default.
    QCOMPARE(strip->width(), width);
}

// Panels 1 and 3 are hidden at start; the first time one opens it shows its search
// box and its filled tree at once, panel 1 with the functions of the document
// that was open before.
void TestCommandPanels::hiddenPanelsOnFirstShow()
{
    makeWindow(2, true);
    m_top->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_top.get()));
    // The trees do not exist yet: the two panels are filled when they are first opened. If they
    // were built at start, this test would no longer cover that first opening.
    QVERIFY(!w->_command_tab_widget->scriptWidget()->findChild<MyTreeView *>());
    QVERIFY(!w->_command_tab_widget->uiWidget()->findChild<MyTreeView *>());
    openText("s.lua", "function first()\nend\nfunction second()\nend\n");
    // Ties a panel to the button that opens it, the page it appears on and the object name of its
    // tree. The search box goes by the same name with "_search" added.
    struct Case {
        CommandPanel panel;
        QPushButton *button;
        QWidget *page;
        const char *view;
    };
    MyCommand *strip = w->_command_tab_widget;
    const Case cases[] = {
        {CommandPanel::FileFunctions, strip->_button_script_function, strip->scriptWidget(), "_command_view"},
        {CommandPanel::UiControls, strip->_button_ui_control, strip->uiWidget(), "_ui_command_view"}};
    for (const Case &c : cases) {
        QTest::mouseClick(c.button, Qt::LeftButton);
        QCOMPARE(strip->currentPanel(), c.panel);
        auto *view = c.page->findChild<MyTreeView *>(c.view);
        QVERIFY2(view, c.view);
        auto *search = c.page->findChild<MyLineEdit *>(QString(c.view) + "_search");
        QVERIFY(search);
        // Visible in the same pass, not a moment later.
        QVERIFY(view->isVisible());
        QVERIFY(search->isVisible());
        QCOMPARE(search->placeholderText(), QString("search..."));
        // A tree can count as visible and still have no area before its layout has run, so the
        // size is checked as well.
        QVERIFY(view->width() > 0 && view->height() > 0);
        QVERIFY(view->model()->rowCount() > 0);
    }
    // The document was opened before the panel existed, so these two rows show that the first
    // opening reads the current document and does not wait for a later change.
    QCOMPARE(panels->commandModel()->rowCount(), 2);
    QCOMPARE(panels->commandModel()->item(1)->text(), QString("second"));
}

// Follows the list from filling it through jumping to a function to refilling it after an edit.
// Lines are counted from 0 throughout.
void TestCommandPanels::currentFileFunctions()
{
    makeWindow(2, true);
    QSignalSpy reload(w->_command_tab_widget, &MyCommand::reLoadFileFunctions);
    TextDocument *e =
        openText("s.lua", "local a = 1\nfunction first(x)\n  return x\nend\nfunction M:second()\nend\n"
                          "ab\n");
    w->_command_tab_widget->selectScriptWidget();
    QCOMPARE(w->_command_tab_widget->currentPanel(), CommandPanel::FileFunctions);
    QVERIFY(reload.count() >= 1);
    QStandardItemModel *model = panels->commandModel();
    QCOMPARE(model->rowCount(), 2);
    QCOMPARE(model->item(0)->text(), QString("first"));
    QCOMPARE(model->item(0)->data(Qt::UserRole + 1).toInt(), 1);
    QCOMPARE(model->item(1)->text(), QString("M:second"));
    QCOMPARE(model->item(1)->data(Qt::UserRole + 1).toInt(), 4);
    QCOMPARE(model->item(0)->font().pointSize(), 10);

    QAbstractItemModel *proxy = panels->commandView()->model();
    panels->gotoScriptCommand(proxy->index(1, 0));
    int line, index;
    e->getCursorPosition(&line, &index);
    QCOMPARE(line, 4);
    // Column 9 lies behind "function " with its blank, so the caret lands on the name and not at
    // the start of the line.
    QCOMPARE(index, 9);
    panels->commandView()->setCurrentIndex(proxy->index(0, 0));
    panels->enterScriptCommand();
    e->getCursorPosition(&line, &index);
    QCOMPARE(line, 1);
    QCOMPARE(index, 9);

    // A line that became shorter than the jump column keeps the caret on it.
    QStandardItem *stale = new QStandardItem("gone");
    stale->setData(6, Qt::UserRole + 1);
    model->appendRow(stale);
    panels->gotoScriptCommand(proxy->index(2, 0));
    e->getCursorPosition(&line, &index);
    QCOMPARE(line, 6);
    QCOMPARE(index, 2);

    // Edits refill the list once typing pauses.
    e->setCursorPosition(0, 0);
    e->insert("function zero()\n");
    QTRY_COMPARE(model->item(0)->text(), QString("zero"));
    // The new function and the two old ones make three. The row appended by hand is gone, which
    // shows that the list is rebuilt and not merely added to.
    QCOMPARE(model->rowCount(), 3);
}

// The "In file" list shows the functions of the current tab's file: it
// follows a switch to any tab and is empty once the last tab closed.
void TestCommandPanels::functionListFollowsCurrentFile()
{
    makeWindow(2, true);
    openText("a.lua", "function alpha()\nend\n");
    openText("notes.txt", "plain words\n");
    openText("b.lua", "function beta()\nend\n");
    w->_command_tab_widget->selectScriptWidget();
    QStandardItemModel *model = panels->commandModel();
    // Reads the model anew on each call, so the same helper serves after each switch or close.
    auto names = [model] {
        QStringList list;
        for (int row = 0; row < model->rowCount(); ++row)
            list << model->item(row)->text();
        return list;
    };
    // The tabs are a.lua, notes.txt and b.lua at 0, 1 and 2. The one opened last is current.
    QCOMPARE(names(), QStringList{"beta"});

    // A file that is neither Lua nor JSON leaves the panels open, and the list follows it.
    w->_code_widget->setCurrentIndex(1);
    QCOMPARE(w->_command_tab_widget->currentPanel(), CommandPanel::FileFunctions);
    QCOMPARE(names(), QStringList());
    w->_code_widget->setCurrentIndex(0);
    QCOMPARE(names(), QStringList{"alpha"});

    // Closing the current tab shows the next one's functions; closing the last empties the list.
    w->documentManager()->closeDocument(0, true);
    // notes.txt has moved up to index 0 and b.lua to index 1. The current tab is the text file, so
    // the list is empty although a Lua file is still open.
    QCOMPARE(w->_code_widget->currentIndex(), 0);
    QCOMPARE(names(), QStringList());
    w->_code_widget->setCurrentIndex(1);
    QCOMPARE(names(), QStringList{"beta"});
    // The higher index is closed first, so that index 0 still means the remaining tab in the next
    // call.
    w->documentManager()->closeDocument(1, true);
    w->documentManager()->closeDocument(0, true);
    QCOMPARE(w->_code_widget->count(), 0);
    QCOMPARE(w->_command_tab_widget->currentPanel(), CommandPanel::FileFunctions);
    QCOMPARE(names(), QStringList());
}

// Checks the control list and its templates in both languages. The order of the names is fixed,
// and the later checks rely on it when they pick items by number.
void TestCommandPanels::uiControlItems()
{
    makeWindow(2, true);
    QStandardItemModel *model = panels->uiCommandModel();
    QStringList names;
    for (int r = 0; r < model->rowCount(); ++r) {
        names << model->item(r)->text().section(' ', 0, 0);
        // The template is kept in UserRole + 1. It is a whole object with a "%s" before the
        // closing brace, the place where the insert fills in what depends on the document.
        const QString snippet = model->item(r)->data(Qt::UserRole + 1).toString();
        QVERIFY(snippet.startsWith("{"));
        QVERIFY(snippet.endsWith("%s}"));
        QVERIFY(!(model->item(r)->flags() & Qt::ItemIsEditable));
    }
    QCOMPARE(names, (QStringList{"Label", "RadioGroup", "Edit", "CheckBoxGroup", "ComboBox", "Image", "Page",
                                 "LinearLayout"}));
    // The English studio names the controls in English; the Chinese one adds their Chinese names.
    QCOMPARE(model->item(0)->text(), QString("Label"));
    const QString layout = model->item(7)->data(Qt::UserRole + 1).toString();
    QVERIFY(layout.contains("\t%s//every control inside a LinearLayout needs a width property"));
    QVERIFY(model->item(5)->data(Qt::UserRole + 1).toString().contains("\"src\" : \"a.png\", "));
    QVERIFY(model->item(0)->data(Qt::UserRole + 1).toString().contains("\"text\" : \"Label\""));
    // The English studio's names and sample texts are English through and through.
    for (int r = 0; r < model->rowCount(); ++r) {
        // The byte count in UTF-8 equals the count of UTF-16 units only for pure ASCII. "标签" has
        // two units but six bytes, so a single Chinese character left in an English name fails the
        // check.
        QVERIFY2(model->item(r)->text().toUtf8().size() == model->item(r)->text().size(),
                 qPrintable(model->item(r)->text()));
        const QString snippet = model->item(r)->data(Qt::UserRole + 1).toString();
        QVERIFY2(snippet.toUtf8().size() == snippet.size(), qPrintable(snippet));
    }

    makeWindow(1, true);
    // Fetched again, because the second window has a model of its own and the first one was
    // destroyed with its window.
    model = panels->uiCommandModel();
    QCOMPARE(model->rowCount(), names.size());
    QCOMPARE(model->item(0)->text(), QString::fromUtf8("Label 标签"));
    QCOMPARE(model->item(7)->text().section(' ', 0, 0), QString("LinearLayout"));
    // The Chinese studio keeps the templates' own sample texts.
    QVERIFY(model->item(7)->data(Qt::UserRole + 1).toString().contains(
        QString::fromUtf8("\t%s//LinearLayout 控件内的所有子控件都需要加入width属性指定宽度")));
    QVERIFY(model->item(0)->data(Qt::UserRole + 1).toString().contains(QString::fromUtf8("\"text\" : \"标签\"")));
    QVERIFY(model->item(2)->data(Qt::UserRole + 1).toString().contains(QString::fromUtf8("这是提示文本")));
}

void TestCommandPanels::uiSnippet_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("document");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("expected");

    // With nothing in the document the control itself becomes the whole text, and it gets neither
    // an array around it nor a line end behind it.
    QTest::newRow("empty document") << "Image"
                                    << "" << 0 << 0
                                    << "{\n\t\"src\" : \"a.png\", \n\t\"type\" : \"Image\"\n}";

    const QString views = "{\n"
                          "    \"views\" : [\n"
                          "        {\n"
                          "            \"type\" : \"Label\"\n"
                          "        }\n"
                          "        \n"
                          "        {\n"
                          "            \"id\" : \"Edit1\"\n"
                          "        }\n"
                          "    ]\n"
                          "}\n";
    QTest::newRow("between controls") << "Image" << views << 5 << 8
                                      << "{\n"
                                         "    \"views\" : [\n"
                                         "        {\n"
                                         "            \"type\" : \"Label\"\n"
                                         "        },\n"
                                         "        {\n"
                                         "\t        \"src\" : \"a.png\", \n"
                                         "\t        \"type\" : \"Image\"\n"
                                         "        },\n"
                                         "        {\n"
                                         "            \"id\" : \"Edit1\"\n"
                                         "        }\n"
                                         "    ]\n"
                                         "}\n";

    // Here the control above already ends in a comma and nothing follows before the bracket. A
    // second comma above, or one behind the new control, would break the JSON.
    const QString lastInViews = "{\n"
                                "    \"views\" : [\n"
                                "        {\n"
                                "            \"id\" : \"Edit7\"\n"
                                "        },\n"
                                "        \n"
                                "    ]\n"
                                "}\n";
    // "Edit7" is in the document, so the new id is "Edit8". The properties take the indentation of
    // the caret's line with the template's own tab in front of it.
    QTest::newRow("last in views, comma kept") << "Edit" << lastInViews << 5 << 8
                                               << "{\n"
                                                  "    \"views\" : [\n"
                                                  "        {\n"
                                                  "            \"id\" : \"Edit7\"\n"
                                                  "        },\n"
                                                  "        {\n"
                                                  "\t        \"id\" : \"Edit8\",\n"
                                                  "\t        \"align\" : \"left\",\n"
                                                  "\t        \"color\" : \"0,0,0\",\n"
                                                  "\t        \"kbtype\" : \"number\",\n"
                                                  "\t        \"prompt\" : \"This is the prompt\",\n"
                                                  "\t        \"size\" : \"25\",\n"
                                                  "\t        \"text\" : \"This is the preset text\",\n"
                                                  "\t        \"type\" : \"Edit\"\n"
                                                  "        }\n"
                                                  "    ]\n"
                                                  "}\n";

    const QString layout = "{\n"
                           "    \"views\" : [\n"
                           "        {\n"
                           "            \"id\" : \"group1\",\n"
                           "            \"type\" : \"LinearLayout\",\n"
                           "            \"views\" : [\n"
                           "                \n"
                           "            ]\n"
                           "        }\n"
                           "    ]\n"
                           "}\n";
    QTest::newRow("inside a layout") << "Image" << layout << 6 << 16
                                     << "{\n"
                                        "    \"views\" : [\n"
                                        "        {\n"
                                        "            \"id\" : \"group1\",\n"
                                        "            \"type\" : \"LinearLayout\",\n"
                                        "            \"views\" : [\n"
                                        "                {\n"
                                        "\t                \"src\" : \"a.png\", \n"
                                        "\t                \"type\" : \"Image\",\n"
                                        "\t                \"width\" : 100\n"
                                        "                }\n"
                                        "            ]\n"
                                        "        }\n"
                                        "    ]\n"
                                        "}\n";
    // The Page template ends in an array of its own. The width has to follow behind that array's
    // bracket with a comma between them, and must not slip into the array.
    QTest::newRow("page inside a layout stays valid") << "Page" << layout << 6 << 16
                                                      << "{\n"
                                                         "    \"views\" : [\n"
                                                         "        {\n"
                                                         "            \"id\" : \"group1\",\n"
                                                         "            \"type\" : \"LinearLayout\",\n"
                                                         "            \"views\" : [\n"
                                                         "                {\n"
                                                         "\t                \"text\" : \"Basic settings\",\n"
                                                         "\t                \"type\" : \"Page\",\n"
                                                         "\t                \"views\" : [\n"
                                                         "\t                ],\n"
                                                         "\t                \"width\" : 100\n"
                                                         "                }\n"
                                                         "            ]\n"
                                                         "        }\n"
                                                         "    ]\n"
                                                         "}\n";
    // Behind the root: the root's own array takes it, at its end.
    QTest::newRow("layouts numbered") << "LinearLayout"
                                      << "{\"id\" : \"group1\", \"views\" : [ {\"id\" : \"group2\"} ]}\n"
                                      << 1 << 0
                                      << "{\"id\" : \"group1\", \"views\" : [ {\"id\" : \"group2\"},\n"
                                         "{\n"
                                         "\t\"id\" : \"group3\",\n"
                                         "\t\"width\" : 400,\n"
                                         "\t\"height\" : 300,\n"
                                         "\t\"type\" : \"LinearLayout\",\n"
                                         "\t//every control inside a LinearLayout needs a width property\n"
                                         "\t\"views\" : [\n"
                                         "\t]\n"
                                         "} ]}\n";
    // No array to take it: nothing is inserted.
    QTest::newRow("no place for it") << "Image"
                                     << "abc" << 0 << 3 << "abc";
}

// Compares the complete text after the insert, so commas, indentation and line ends are all held
// to the character.
void TestCommandPanels::uiSnippet()
{
    QFETCH(QString, control);
    QFETCH(QString, document);
    QFETCH(int, line);
    QFETCH(int, column);
    QFETCH(QString, expected);
    makeWindow(2, true);
    TextDocument *e = openText("ui.json", document);
    QVERIFY(e);
    e->setCursorPosition(line, column);
    const QModelIndex index = uiIndex(control);
    QVERIFY(index.isValid());
    panels->insertUiCommand(index);
    QCOMPARE(e->text(), expected);
}

// Inserts the same control twice, to show that the numbers are read from the document at each
// insert.
void TestCommandPanels::uiSnippetNumbersAgain()
{
    makeWindow(2, true);
    TextDocument *e = openText("ui.json", "{\"views\":[{\"id\":\"Edit1\"},{\"id\":\"Edit7\"}]}\n");
    e->setCursorPosition(1, 0);
    panels->uiCommandView()->setCurrentIndex(uiIndex("Edit"));
    panels->enterUiCommand();
    // The new number is one above the highest in use: with "Edit1" and "Edit7" it is 8, and the
    // gap from 2 to 6 is not filled.
    QVERIFY(e->text().contains("\"id\" : \"Edit8\""));
    // Puts the caret at the very end of the document, behind the root, where the second control
    // still has to find the root's array.
    e->setCursorPosition(e->lines() - 1, e->text(e->lines() - 1).size());
    panels->enterUiCommand();
    QVERIFY(e->text().contains("\"id\" : \"Edit9\""));
    // The ids in the original text are written without blanks around the colon, so this pattern
    // counts the inserted controls only.
    QCOMPARE(e->text().count("\"id\" : \"Edit"), 2);
}

// A document with no array for a control: the caret in a string or behind the
// root leaves it as it is, and a tip says why.
void TestCommandPanels::uiSnippetWithoutPlaceRefused()
{
    QStringList tips;
    MyMessageBox::setResponder([&tips](QWidget *, const QString &, const QString &text, int, int) {
        tips << text;
        return 0;
    });
    makeWindow(2, true);
    const QString document = "{\"title\" : \"ab\"}\n";
    TextDocument *e = openText("ui.json", document);
    for (const QPair<int, int> &caret : {qMakePair(0, 13), qMakePair(1, 0), qMakePair(0, 0)}) {
        e->setCursorPosition(caret.first, caret.second);
        panels->insertUiCommand(uiIndex("Image"));
        QCOMPARE(e->text(), document);
    }
    // One message for each refused insert, so none of the three places is passed over in silence.
    QCOMPARE(tips.size(), 3);
    QVERIFY2(tips.first().contains("\"views\""), qPrintable(tips.first()));
    // The other responder holds a reference to the local list, so it is replaced before that list
    // goes out of scope.
    MyMessageBox::setResponder([](QWidget *, const QString &, const QString &, int, int) { return 0; });
}

// Wherever the caret is in a valid UI document, the result is valid JSON with
// the control in the array the caret is in, at the place after the control
// the caret was in; a LinearLayout inside a LinearLayout keeps its one width.
void TestCommandPanels::uiSnippetStaysValid_data()
{
    // array is the path from the root to the list that should take the control, position its place
    // there, and width the expected width property, where an empty text means that there must be
    // none.
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("array");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("width");

    QTest::newRow("start of the first control's line") << "Image" << 2 << 0 << "views" << 0 << "";
    QTest::newRow("start of a property line") << "Image" << 3 << 0 << "views" << 1 << "";
    QTest::newRow("inside a property name") << "Label" << 3 << 15 << "views" << 1 << "";
    QTest::newRow("inside a property value") << "Edit" << 3 << 24 << "views" << 1 << "";
    QTest::newRow("after the last control's brace") << "Image" << 10 << 9 << "views" << 2 << "";
    // Column 4 is in front of the name "views" and so outside the array. The place is treated like
    // the root line in the last row: the control goes to the end, at position 2.
    QTest::newRow("on the array's bracket line") << "Image" << 1 << 4 << "views" << 2 << "";
    QTest::newRow("before the closing bracket") << "Image" << 12 << 4 << "views" << 2 << "";
    QTest::newRow("layout's id line") << "Image" << 7 << 10 << "views" << 2 << "";
    QTest::newRow("blank line before the closing bracket") << "Image" << 11 << 0 << "views" << 2 << "";
    // Column 23 is right behind the bracket of the inner array and in front of its Label, so the
    // control goes to position 0. In the next row column 30 is inside that Label, which gives
    // position 1.
    QTest::newRow("into a layout") << "Image" << 9 << 23 << "views/1/views" << 0 << "100";
    // The LinearLayout template has a width of 400 already. It must stay the only one, and no
    // second width of 100 may be added for being inside a layout.
    QTest::newRow("layout into a layout") << "LinearLayout" << 9 << 30 << "views/1/views" << 1 << "400";
    QTest::newRow("page into a layout") << "Page" << 9 << 23 << "views/1/views" << 0 << "100";
    QTest::newRow("root object line") << "Image" << 0 << 1 << "views" << 2 << "";
}

void TestCommandPanels::uiSnippetStaysValid()
{
    QFETCH(QString, control);
    QFETCH(int, line);
    QFETCH(int, column);
    QFETCH(QString, array);
    QFETCH(int, position);
    QFETCH(QString, width);
    const QString document = "{\n"
                             "    \"views\" : [\n"
                             "        {\n"
                             "            \"type\" : \"Label\"\n"
                             "        },\n"
                             "        {\n"
                             "            \"type\" : \"LinearLayout\",\n"
                             "            \"id\" : \"group1\",\n"
                             "            \"width\" : 400,\n"
                             "            \"views\" : [ { \"type\" : \"Label\" } ]\n"
                             "        }\n"
                             "\n"
                             "    ]\n"
                             "}\n";
    makeWindow(2, true);
    TextDocument *e = openText("ui.json", document);
    QVERIFY(e);
    e->setCursorPosition(line, column);
    panels->insertUiCommand(uiIndex(control));

    // The studio's own check, which takes comments, passes it as it passed the document.
    QCOMPARE(checkJsonSyntax("ui.json", document), QString());
    // An empty result means that the check found no error.
    QCOMPARE(checkJsonSyntax("ui.json", e->text()), QString());
    // The LinearLayout template carries a comment line, which JSON itself has not.
    QString text = e->text();
    text.remove(QRegularExpression("\\s*//[^\n]*"));
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(text.toUtf8(), &error);
    QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString() + "\n" + e->text()));
    QJsonValue at = json.object();
    // Walks down the path: a step that reads as a number picks an array element, the others pick a
    // property. For "views/1/views" that is the array inside the second control. A step that finds
    // nothing gives an undefined value, so a wrong structure ends in a failed comparison and not
    // in a crash.
    for (const QString &step : array.split('/')) {
        bool isIndex = false;
        const int i = step.toInt(&isIndex);
        at = isIndex ? at.toArray().at(i) : at.toObject().value(step);
    }
    const QJsonArray list = at.toArray();
    const QJsonObject added = list.at(position).toObject();
    QCOMPARE(added.value("type").toString(), control);
    // The outer array starts with two controls and the inner one with one, so one more makes three
    // or two. This catches a control inserted twice or one replaced by the new one.
    QCOMPARE(list.size(), array == "views" ? 3 : 2);
    // A missing width turns into an empty text on this way and matches the empty column; a number
    // such as 400 turns into "400".
    QCOMPARE(added.value("width").toVariant().toString(), width);
    // One undo takes the whole insertion back.
    e->undo();
    QCOMPARE(e->text(), document);
}

// The commands have to do nothing when they have nothing to work on. The first five calls run with
// no document open, and the last insert has a document but no valid index.
void TestCommandPanels::uiSnippetNeedsDocument()
{
    makeWindow(2, true);
    panels->insertUiCommand(uiIndex("Label"));
    panels->enterUiCommand();
    panels->enterScriptCommand();
    panels->enterRecentCommand();
    panels->reLoadCurrentFileKeys();
    TextDocument *e = openText("ui.json", "x");
    panels->insertUiCommand(QModelIndex());
    // The text "x" has no array for a control, and the index is invalid as well. Either way the
    // document must stay as it was.
    QCOMPARE(e->text(), QString("x"));
}

int main(int argc, char **argv)
{
    return runStudioTest<TestCommandPanels>(argc, argv, false);
}

#include "test_command_panels.moc"
