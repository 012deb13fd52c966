// Editing commands on text outside ASCII: characters outside the basic plane
// (emoji, CJK extensions), CJK, combining marks and tabs. The editor counts a
// line's index in characters, QString in UTF-16 units; every command must land
// where the text says, and its caret with it.
#include "app/mymainwindow.h"
#include "app/mytotalwindow.h"
#include "editor/commandpanels.h"
#include "editor/editorcommands.h"
#include "editor/editorindex.h"
#include "editor/managedocument.h"
#include "editor/mycombobox.h"
#include "editor/mylexerlua.h"
#include "editor/mytreeview.h"
#include "editor/searchreplacedialog.h"
#include "editor/textdocument.h"
#include "tests/editor/editorfixtures.h"
#include "tests/studiotestmain.h"
#include "widgets/managedebuginfo.h"
#include "widgets/mymessagebox.h"

#include <QCheckBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTranslator>
#include <Qsci/qsciapis.h>
#include <QtTest>
#include <memory>

// Drives editing commands through a real main window and compares the text together with its
// selection. Cases are written as strings with marks: unmark turns them into offsets, bytesTo into
// Scintilla's byte positions, and markedState reads the editor back into the same notation.
// Setting up and reading therefore bypass the index conversion that the commands rely on. The
// window and a temporary folder are made anew for each test and data row by init and taken down by
// cleanup, and w is valid only between the two. The completion test builds its own editor instead
// of using the one in the window.
class TestUnicodeEditing : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void indexAsTheEditorCounts_data();
    void indexAsTheEditorCounts();
    void commands_data();
    void commands();
    void functionJumpStaysOnItsLine();
    void jsonIsNotCommented();
    void returnAfterTypedWord_data();
    void returnAfterTypedWord();

private:
    TextDocument *openText(const QString &name, const QString &text);
    QModelIndex uiIndex(const QString &prefix);

    // Declared ahead of the window, so that the folder also outlives it when the members are
    // destroyed.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<MyTotalWindow> m_top;
    // Borrowed from m_top, which must stay alive while this is used; init sets it again for the
    // next test.
    MyMainWindow *w = nullptr;
};

namespace
{
// Two UTF-16 units in a QString, one character for the editor and four bytes in UTF-8. This is
// where the three ways of counting part.
const QString emoji = QString::fromUtf8("😀");
const QString cjk = QString::fromUtf8("中文");
const QString cjkExt = QString::fromUtf8("𠮷"); // outside the basic plane
// An e and a separate accent: drawn as one sign but counted as two characters.
const QString combining = QString::fromUtf8("e\u0301");

// A text with its selection marked: « the anchor, » the caret, or ‸ the
// caret without a selection.
struct Marked {
    // The text without its marks. Both offsets below count UTF-16 units in it and are equal when
    // nothing is selected.
    QString text;
    int anchor = 0;
    int caret = 0;
};

// The string needs either ‸ or both other marks, with « first. The anchor's mark is removed before
// the caret is looked for, so both offsets fit the unmarked text: "a«b»" gives anchor 1 and caret
// 2.
Marked unmark(QString s)
{
    Marked m;
    const int bare = s.indexOf(QString::fromUtf8("‸"));
    if (bare >= 0) {
        s.remove(bare, 1);
        m.anchor = m.caret = bare;
    } else {
        m.anchor = s.indexOf(QString::fromUtf8("«"));
        s.remove(m.anchor, 1);
        m.caret = s.indexOf(QString::fromUtf8("»"));
        s.remove(m.caret, 1);
    }
    m.text = s;
    return m;
}

// Scintilla's own positions are UTF-8 bytes: the test places and reads the
// selection through them, apart from the conversion under test.
long bytesTo(const QString &text, int offset)
{
    // For one emoji, offset 2 becomes 4. The offset must not fall between the two halves of a
    // surrogate pair, which have no UTF-8 form of their own.
    return text.left(offset).toUtf8().size();
}

// The reverse of unmark. Decoding the bytes in front of a position and taking the length gives its
// UTF-16 offset.
QString withMarks(const QString &text, long anchorBytes, long caretBytes)
{
    const QByteArray bytes = text.toUtf8();
    const int anchor = QString::fromUtf8(bytes.left(int(anchorBytes))).size();
    const int caret = QString::fromUtf8(bytes.left(int(caretBytes))).size();
    QString marked = text;
    if (anchor == caret)
        return marked.insert(caret, QString::fromUtf8("‸"));
    // The caret's mark goes in first: it stands behind the anchor, so the anchor's offset still
    // holds afterwards.
    marked.insert(caret, QString::fromUtf8("»"));
    return marked.insert(anchor, QString::fromUtf8("«"));
}

QString markedState(TextDocument *e)
{
    return withMarks(e->text(), e->SendScintilla(QsciScintilla::SCI_GETANCHOR),
                     e->SendScintilla(QsciScintilla::SCI_GETCURRENTPOS));
}
} // namespace

// The responder is set before the window is made, so a message box is answered with Ok at once and
// cannot stop the run waiting for a click.
void TestUnicodeEditing::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    MyMessageBox::setResponder(
        [](QWidget *, const QString &, const QString &, int, int) { return int(QMessageBox::Ok); });
    m_top = std::make_unique<MyTotalWindow>(new QTranslator);
    w = m_top->mainWindow();
}

// The order matters: the window goes first, while boxes raised on closing are still answered, and
// the folder with the opened files goes last.
void TestUnicodeEditing::cleanup()
{
    m_top.reset();
    MyMessageBox::setResponder(nullptr);
    m_dir.reset();
}

TextDocument *TestUnicodeEditing::openText(const QString &name, const QString &text)
{
    return openTextIn(w, *m_dir, name, text);
}

QModelIndex TestUnicodeEditing::uiIndex(const QString &prefix)
{
    return uiControlIndex(w, prefix);
}

// The conversion agrees with the editor at every character boundary, line
// ends included.
void TestUnicodeEditing::indexAsTheEditorCounts_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("ascii") << "abc\nde";
    QTest::newRow("emoji") << "a" + emoji + emoji + "b\n" + emoji;
    QTest::newRow("cjk and extension") << cjk + cjkExt + "x\n" + cjkExt;
    QTest::newRow("combining marks and tabs") << "\t" + combining + "\t" + combining + "\n\tz";
    QTest::newRow("crlf") << emoji + "\r\n" + cjkExt + "\r\n";
    // A CR without LF ends a line of its own, also in a text that has LF elsewhere.
    QTest::newRow("cr alone") << emoji + "\r" + emoji + "\n" + emoji;
}

// Takes the editor's answer as the reference and checks textLineIndex against it, then the way
// back. In "a😀😀b", the place behind the first emoji is offset 3, byte 5 and index 2.
void TestUnicodeEditing::indexAsTheEditorCounts()
{
    QFETCH(QString, text);
    QsciScintilla e;
    e.setUtf8(true);
    e.setText(text);
    for (int offset = 0; offset <= text.size(); ++offset) {
        // Between the halves of a surrogate pair there is no character boundary, so there is
        // nothing to compare.
        if (offset < text.size() && text.at(offset).isLowSurrogate())
            continue;
        // CR LF is one line end, and the place between its two characters is skipped.
        if (offset > 0 && offset < text.size() && text.at(offset - 1) == '\r' && text.at(offset) == '\n')
            continue;
        int line = -1;
        int index = -1;
        e.lineIndexFromPosition(int(bytesTo(text, offset)), &line, &index);
        int gotLine = -1;
        int gotIndex = -1;
        textLineIndex(text, offset, &gotLine, &gotIndex);
        const QByteArray where = QByteArray::number(offset);
        QVERIFY2(gotLine == line && gotIndex == index, where);
        // The way back must give the same offset, so neither direction can be wrong unnoticed.
        QVERIFY2(textOffset(text, line, index) == offset, where);
        // Within the line, as the commands use it.
        const QString lineText = e.text(line);
        // The same conversion confined to one line's text: index to offset, back to the index, and
        // added to the start of the line to give the offset in the whole text.
        const int inLine = stringOffset(lineText, index);
        QVERIFY2(editorIndex(lineText, inLine) == index, where);
        QVERIFY2(textOffset(text, line, 0) + inLine == offset, where);
    }
}

// Every command on texts outside ASCII: the result, the caret (and
// selection) after it, and for the comment toggle that one undo restores the
// text.
void TestUnicodeEditing::commands_data()
{
    // The command picks the branch in commands(). The column "what" is the text to search or the
    // control to insert, "with" the replacement and "up" the search direction; rows that do not
    // need them leave them empty or false.
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("with");
    QTest::addColumn<bool>("up");
    QTest::addColumn<QString>("after");

    // A toggle keeps the same whole lines selected.
    QTest::newRow("comment two lines, emoji on the last")
        << "comment"
        << "«x\ny" + emoji + emoji + emoji + "»\nzzz"
        << ""
        << "" << false << "«--x\n--y" + emoji + emoji + emoji + "»\nzzz";
    // Without a selection the caret's line is toggled, and the caret moves from the line's end to
    // its start.
    QTest::newRow("comment one line of emoji above another") << "comment" << emoji + " = 1‸\nnext"
                                                             << ""
                                                             << "" << false << "‸--" + emoji + " = 1\nnext";
    // The dashes stand behind the tab in the second line. Only they go; the tab stays.
    QTest::newRow("uncomment cjk extension, tab and combining mark")
        << "comment"
        << "«--a" + cjkExt + "\n\t--b " + combining + "»\nc"
        << ""
        << "" << false << "«a" + cjkExt + "\n\tb " + combining + "»\nc";
    // The line ends stay CR LF, and the empty last line is not commented.
    QTest::newRow("comment cjk crlf") << "comment"
                                      << "«" + cjk + "\r\n" + cjkExt + cjkExt + "»\r\n"
                                      << ""
                                      << "" << false << "«--" + cjk + "\r\n--" + cjkExt + cjkExt + "»\r\n";

    // The new object is indented like the line it was placed from, by four blanks, and the caret
    // ends right behind it. The comma that the first object now needs is added.
    QTest::newRow("snippet after an object with emoji")
        << "snippet"
        << "{\n    \"views\" : [ { \"text\" : \"" + emoji + emoji + emoji + emoji + "\" }‸ ]\n}\n"
        << "Image"
        << "" << false
        << "{\n    \"views\" : [ { \"text\" : \"" + emoji + emoji + emoji + emoji +
               "\" },\n"
               "    {\n"
               "\t    \"src\" : \"a.png\", \n"
               "\t    \"type\" : \"Image\"\n"
               "    }‸ ]\n}\n";
    // The caret is already behind a comma. It serves the first object, and another is added behind
    // the new one.
    QTest::newRow("snippet between objects, cjk extension and tab")
        << "snippet"
        << "{\n\t\"views\" : [\n\t\t{ \"text\" : \"" + cjkExt + cjk + "\" },‸ { \"text\" : \"" + combining +
               "\" }\n\t]\n}\n"
        << "Image"
        << "" << false
        << "{\n\t\"views\" : [\n\t\t{ \"text\" : \"" + cjkExt + cjk +
               "\" },\n"
               "\t\t{\n"
               "\t\t\t\"src\" : \"a.png\", \n"
               "\t\t\t\"type\" : \"Image\"\n"
               "\t\t}‸, { \"text\" : \"" +
               combining + "\" }\n\t]\n}\n";

    QTest::newRow("find forward") << "find" << emoji + "a‸" + emoji + "a" << emoji + "a"
                                  << "" << false << emoji + "a«" + emoji + "a»";
    // Searching up starts from the beginning of the selected match, so it reaches the emoji
    // directly in front and not the same one again.
    QTest::newRow("find up from the selected match")
        << "find"
        << "a" + emoji + "b" + emoji + "«" + emoji + "»" << emoji << "" << true
        << "a" + emoji + "b«" + emoji + "»" + emoji;
    QTest::newRow("find up past cjk extension and combining mark")
        << "find" << combining + cjkExt + "\t" + cjkExt + "«" + cjkExt + "»" << cjkExt << "" << true
        << combining + cjkExt + "\t«" + cjkExt + "»" + cjkExt;
    // Nothing is selected that could be replaced, so the first replace just selects a match and
    // leaves the text alone.
    QTest::newRow("replace with none on show finds")
        << "replace" << cjk + "‸" + emoji + "x" << emoji << cjkExt << false << cjk + "«" + emoji + "»x";
    // The selected match is replaced, and the search then goes on upwards to the one before it.
    QTest::newRow("replace the selected match, up to the next")
        << "replace"
        << "a" + emoji + "b" + emoji + "«" + emoji + "»" << emoji << cjkExt << true
        << "a" + emoji + "b«" + emoji + "»" + cjkExt;
    // The caret keeps its line and its index, not its neighbours: index 3 was behind 𠮷a𠮷 and is
    // now behind "xya", in the middle of the text as it reads after the change.
    QTest::newRow("replace all, caret back at its line and index")
        << "replaceAll" << cjkExt + "a" + cjkExt + "‸b\n\t" + cjkExt << cjkExt << "xy" << false
        << "xya‸xyb\n\txy";
    // One character becomes two here, but index 0 of the second line stays where it is.
    QTest::newRow("replace all, emoji by combining marks")
        << "replaceAll" << emoji + emoji + "\n‸" + emoji << emoji << combining << false
        << combining + combining + "\n‸" + combining;
}

// Sets up the marked state, runs one command and compares the marked state again. Comment and
// snippet go on to check that a single undo brings the text back.
void TestUnicodeEditing::commands()
{
    QFETCH(QString, command);
    QFETCH(QString, before);
    QFETCH(QString, what);
    QFETCH(QString, with);
    QFETCH(bool, up);
    QFETCH(QString, after);

    const Marked start = unmark(before);
    // Set in the editor: a file read from disk would have its line ends made one.
    TextDocument *e = openText(command == "snippet" ? "ui.json" : "code.lua", "");
    QVERIFY(e);
    e->setText(start.text);
    // Scintilla takes the anchor first and the caret second, both as byte positions.
    e->SendScintilla(QsciScintilla::SCI_SETSEL, static_cast<unsigned long>(bytesTo(start.text, start.anchor)),
                     bytesTo(start.text, start.caret));
    // Makes sure that the starting state is the one the row describes, so a later mismatch comes
    // from the command.
    QCOMPARE(markedState(e), before);

    SearchReplaceDialog *d = w->searchDialog();
    if (command == "comment") {
        w->editorCommands()->comment();
        QCOMPARE(markedState(e), after);
        // A comment over several lines has to be one undo step; with a step per line, some dashes
        // would remain.
        e->undo();
        QCOMPARE(e->text(), start.text);
    } else if (command == "snippet") {
        w->commandPanels()->insertUiCommand(uiIndex(what));
        QCOMPARE(markedState(e), after);
        QJsonParseError error;
        const QJsonDocument json = QJsonDocument::fromJson(e->text().toUtf8(), &error);
        QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
        const QJsonArray views = json.object().value("views").toArray();
        // The existing objects have one "text" each, and the new one has none, so their count plus
        // one is the size of the array: two in the first snippet row, three in the second.
        QCOMPARE(views.size(), after.count("\"text\"") + 1);
        // In both snippet rows the control goes behind the first object, which makes it element 1.
        QCOMPARE(views.at(1).toObject().value("type").toString(), what);
        e->undo();
        QCOMPARE(e->text(), start.text);
    } else {
        if (command == "find")
            w->editorCommands()->search();
        else
            w->editorCommands()->replace();
        d->_combo_search->setCurrentText(what);
        d->_combo_replace->setCurrentText(with);
        d->_check_up->setChecked(up);
        // searchNext reports whether there was a match, and the rows for find all expect one.
        if (command == "find")
            QVERIFY(d->searchNext());
        else if (command == "replace")
            d->replace();
        else
            d->replaceAll();
        QCOMPARE(markedState(e), after);
        d->close();
    }
}

// A function's line that got shorter since the list was built: the jump ends
// on that line, not on the next one.
void TestUnicodeEditing::functionJumpStaysOnItsLine()
{
    TextDocument *e = openText("f.lua", "function f()\nend\nx = 1");
    QVERIFY(e);
    // Builds the function list from the text as it is now. The change below is made without
    // building it again.
    w->commandPanels()->reLoadCurrentFileKeys();
    const QModelIndex index = w->commandPanels()->commandView()->model()->index(0, 0);
    QCOMPARE(index.data().toString(), QString("f"));
    // Selects the 12 characters of "function f()", the whole first line without its end. The
    // replacement has just four characters, so a place remembered from the old line may lie behind
    // the new end.
    e->setSelection(0, 0, 0, 12);
    e->replaceSelectedText(emoji + emoji + "()");
    w->commandPanels()->gotoScriptCommand(index);
    // The caret stops at the end of the shortened line instead of running on into "end".
    QCOMPARE(markedState(e), emoji + emoji + "()‸\nend\nx = 1");
}

// JSON has no comments: the toggle leaves a JSON document alone and says why.
void TestUnicodeEditing::jsonIsNotCommented()
{
    const QString text = "{\n    \"views\" : [ ]\n}\n";
    TextDocument *e = openText("ui.json", text);
    QVERIFY(e);
    // With the whole text selected, a toggle would have put dashes on its lines.
    e->selectAll(true);
    w->editorCommands()->comment();
    QCOMPARE(e->text(), text);
    // An equal text is not enough: a change that was made and taken back would have left an undo
    // step.
    QVERIFY(!e->isUndoAvailable());
    QVERIFY(w->debugInfo()->editor()->text().contains("JSON files have no comments"));
    // A Lua document is still toggled.
    TextDocument *lua = openText("a.lua", "x = 1");
    lua->setFocus();
    w->editorCommands()->comment();
    QCOMPARE(lua->text(), QString("--x = 1"));
}

// Return with the completion list open: a word typed out whole ends the line
// (and the list closes); a word still being typed is completed.
void TestUnicodeEditing::returnAfterTypedWord_data()
{
    // The column "downs" says how often the Down key is pressed in the open list before Return.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("downs");
    QTest::addColumn<QString>("expected");
    // "endings" also begins with the typed word, but "end" is complete, so Return breaks the line.
    QTest::newRow("end typed whole") << "end" << 0 << "end\nx";
    QTest::newRow("only entry typed whole") << "endings" << 0 << "endings\nx";
    // "en" is completed to "end" and Return is used up by that, so the x follows on the same line.
    QTest::newRow("word completed") << "en" << 0 << "endx";
    // "end" is complete, yet moving to another entry is a choice, and Return then takes that
    // entry.
    QTest::newRow("other entry chosen") << "end" << 1 << "endingsx";
    // A snippet name is expanded even when typed out whole, and the x shows that the caret is on
    // the empty line inside the block.
    QTest::newRow("snippet name still expands") << "ifi" << 0 << "if true then\nx\nend";
}

void TestUnicodeEditing::returnAfterTypedWord()
{
    QFETCH(QString, typed);
    QFETCH(int, downs);
    QFETCH(QString, expected);

    QWidget tabs;
    tabs.resize(400, 300);
    MyLexerLua lexer;
    // Created with the lexer as its parent, which deletes it, so nothing is deleted here.
    auto *apis = new QsciAPIs(&lexer);
    apis->add("end");
    apis->add("endings");
    apis->add("print");
    // Set up before prepare(), so the signal cannot be missed. QsciAPIs prepares in a thread of
    // its own, and completion has no entries until that is done.
    QSignalSpy prepared(apis, &QsciAPIs::apiPreparationFinished);
    apis->prepare();
    QVERIFY(prepared.wait(60000));
    ManageDocument doc(&tabs, m_dir->filePath("r.lua"), &lexer, nullptr);
    // The snippet names join the list, which is then prepared again.
    QTRY_COMPARE_WITH_TIMEOUT(prepared.count(), 2, 60000);
    // Fetched after the second preparation, so the list offered below holds the snippet names too.
    TextDocument *e = doc.editor();
    e->resize(400, 300);
    tabs.show();
    // The keys are sent to a window that is really on screen, and the list can open there.
    QVERIFY(QTest::qWaitForWindowExposed(&tabs));
    e->setFocus();
    QTest::keyClicks(e, typed);
    // The list must be open before Return is pressed, or a plain line break would pass for the
    // behaviour under test.
    QTRY_VERIFY(e->SendScintilla(QsciScintilla::SCI_AUTOCACTIVE));
    for (int i = 0; i < downs; ++i)
        QTest::keyClick(e, Qt::Key_Down);
    QTest::keyClick(e, Qt::Key_Return);
    QVERIFY(!e->SendScintilla(QsciScintilla::SCI_AUTOCACTIVE));
    e->SendScintilla(QsciScintilla::SCI_AUTOCCANCEL);
    // The x marks where the caret ended up: "end" with a line break before the x means that Return
    // ended the line, "endx" that it completed the word.
    QTest::keyClick(e, Qt::Key_X);
    // Typing the x may open the list once more, so it is closed before the text is compared.
    e->SendScintilla(QsciScintilla::SCI_AUTOCCANCEL);
    QCOMPARE(e->text(), expected);
}

int main(int argc, char **argv)
{
    return runStudioTest<TestUnicodeEditing>(argc, argv);
}

#include "test_unicode_editing.moc"
