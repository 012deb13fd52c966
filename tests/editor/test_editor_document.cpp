// Open documents on the editor widget: configuration, comment toggle, snippets,
// saving and the outside-change check.
#include "base/commonfunctions.h"
#include "editor/managedocument.h"
#include "editor/mylexerlua.h"
#include "editor/textdocument.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextCodec>
#include <Qsci/qsciapis.h>
#include <Qsci/qscilexerjavascript.h>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>

// Runs the document code against real files in a temporary folder and real editor widgets, and
// compares text, selection, caret, margins, undo history and signals with the values expected. Qt
// Test calls init before and cleanup after each test function, and again for each data row, so no
// row sees the files or widgets of another. A slot ending in _data fills the table that the slot
// of the same name reads with QFETCH. Tests that need a document write a file first, build a
// ManageDocument on it as a local variable, and then act through its editor. That local is gone
// before cleanup deletes the parent widget.
class TestEditorDocument : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void plainFileLooks();
    void luaLexerKeywordSets();
    void customKeywordFile();
    void customKeywordParse_data();
    void customKeywordParse();
    void toggleComment_data();
    void toggleComment();
    void toggleCommentUndoSteps();
    void toggleCommentKeepsLines_data();
    void toggleCommentKeepsLines();
    void snippetExpansion_data();
    void snippetExpansion();
    void snippetTypedAndAccepted();
    void outsideChange();
    void failedSaveKeepsTime();
    void nulTextRefused();
    void wholeTextAsSetText();
    void popupHiddenOnMouseMove();
    void numberMarginFitsLastLine_data();
    void numberMarginFitsLastLine();

private:
    QString writeFile(const QString &name, const QByteArray &bytes);
    // Removes the folder and its files when deleted, so paths from writeFile are valid only within
    // one test run.
    QTemporaryDir *m_dir = nullptr;
    // Parent widget handed to each document, and the window that tests show when they need focus,
    // a completion list or mouse events.
    QWidget *m_tabs = nullptr;
};

namespace
{
// Reads the snippet file from the source tree named by the environment. If it can't be opened the
// map is empty, and customKeywordFile then fails on its count of seven instead of passing
// unnoticed.
CustomKeywordMap sourceKeywords()
{
    QFile file(qEnvironmentVariable("LUMORA_SOURCE_DIR") + "/resources/luaCustomKeywords.xml");
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return parseCustomKeywords(file.readAll());
}
} // namespace

void TestEditorDocument::init()
{
    m_dir = new QTemporaryDir;
    m_tabs = new QWidget;
}

void TestEditorDocument::cleanup()
{
    // Documents are locals of the test functions, so by now they are destroyed and the parent
    // widget can go.
    delete m_tabs;
    delete m_dir;
}

// Gives back the full path, or an empty string if the file can't be opened. An existing file of
// that name is truncated. The QFile closes on return, so the bytes are written out before a
// document opens the path.
QString TestEditorDocument::writeFile(const QString &name, const QByteArray &bytes)
{
    const QString path = m_dir->filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return QString();
    f.write(bytes);
    return path;
}

void TestEditorDocument::plainFileLooks()
{
    const QString path = writeFile("notes.txt", "hello\n");
    ManageDocument doc(m_tabs, path, nullptr, nullptr);
    TextDocument *e = doc.editor();
    QVERIFY(e);
    QCOMPARE(e->parentWidget(), m_tabs);
    QVERIFY(!doc.lexer());
    QCOMPARE(e->paper(), QColor("#1f2022"));
    QCOMPARE(e->color(), QColor("#c0c1c2"));
    QCOMPARE(doc.filePath(), path);
    QVERIFY(!doc.isModified());
    QVERIFY(doc.lastModified().isValid());
    // A text document: its file reads back as the text written to it.
    QString text;
    // load reports failure through its return value and hands the text out by reference. An empty
    // string means success, and a null QString compares equal to an empty one.
    QCOMPARE(doc.load(QTextCodec::codecForName("UTF-8"), text), QString());
    QCOMPARE(text, QString("hello\n"));
    QVERIFY(e->isUtf8());
    QCOMPARE(e->indentationWidth(), 2);
    QCOMPARE(e->tabWidth(), 2);
    QVERIFY(e->indentationsUseTabs());
    QCOMPARE(e->marginWidth(1), 40);
    QCOMPARE(e->marginWidth(3), 10);
    QCOMPARE(e->autoCompletionSource(), QsciScintilla::AcsAll);
    // A list after one typed character; snippetTypedAndAccepted relies on this when it types a
    // name and waits for the list.
    QCOMPARE(e->autoCompletionThreshold(), 1);
    QVERIFY(!e->autoCompletionCaseSensitivity());
    QVERIFY(e->hasMouseTracking());
    doc.setModified(true);
    QVERIFY(doc.isModified());
    doc.setFilePath(m_dir->filePath("renamed.txt"));
    QCOMPARE(doc.filePath(), m_dir->filePath("renamed.txt"));
}

void TestEditorDocument::luaLexerKeywordSets()
{
    MyLexerLua lexer;
    QCOMPARE(QByteArray(lexer.lexer()), QByteArray("lua"));
    QVERIFY(QByteArray(lexer.keywords(1)).startsWith("and break do else elseif end"));
    QVERIFY(QByteArray(lexer.keywords(2)).contains(" rawegal "));
    QVERIFY(QByteArray(lexer.keywords(3)).endsWith("math.sqrt math.tan"));
    QVERIFY(QByteArray(lexer.keywords(4)).endsWith("os.time os.tmpname"));
    // These are the same seven names that customKeywordFile expects in the snippet file, so a
    // snippet added or renamed there has to be changed here as well.
    QCOMPARE(QByteArray(lexer.keywords(5)), QByteArray("ifi ife whilet fori forip forpa repeatun"));
    // Sets 1 to 5 are filled; a null pointer on either side of that range tells that there is no
    // such set.
    QVERIFY(lexer.keywords(6) == nullptr);
    QVERIFY(lexer.keywords(0) == nullptr);
    QCOMPARE(lexer.description(16), QString("User defined 1"));

    // A word without a template comes back as it is. Callers can therefore tell a snippet from a
    // plain word by comparing the result with the input: "ifi" is unchanged until the map is set,
    // "print" also after it.
    QCOMPARE(lexer.expandKeyword("ifi"), std::string("ifi"));
    lexer.setCustomKeywords({{"ifi", "if true then\n\nend"}});
    QCOMPARE(lexer.expandKeyword("ifi"), std::string("if true then\n\nend"));
    QCOMPARE(lexer.expandKeyword("print"), std::string("print"));

    // A Lua document hands the lexer a fresh copy of the snippet file and paints its paper.
    QsciLexerJavaScript json;
    ManageDocument doc(m_tabs, writeFile("a.json", "{}"), &json, nullptr);
    QCOMPARE(doc.lexer(), &json);
    QCOMPARE(json.paper(3), QColor("#1f2022"));
}

void TestEditorDocument::customKeywordFile()
{
    // The compiled-in copy is the file of the source tree.
    QCOMPARE(loadCustomKeywords(), sourceKeywords());
    const CustomKeywordMap map = sourceKeywords();
    QCOMPARE(int(map.size()), 7);
    // The blank lines inside the templates matter: the caret lands on the first of them after
    // expansion. In "fori" that line holds eight spaces instead of being empty.
    const std::map<std::string, std::string> expected{
        {"ifi", "if true then\n\nend"},
        {"ife", "if true then\n\nelse\n\nend"},
        {"whilet", "while true do\n\nend"},
        {"fori", "for tmpi=1,10 do\n        \nend"},
        {"forip", "for i,v in ipairs(t) do\n\nend"},
        {"forpa", "for k,v in pairs(t) do\n\nend"},
        {"repeatun", "repeat\n\nuntil true"},
    };
    QCOMPARE(map, expected);
}

// Bad input gives an empty map, not an error. That holds for XML that doesn't parse, for a root
// element other than customKeywords and for an entry lacking its detail.
void TestEditorDocument::customKeywordParse_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<int>("count");
    QTest::addColumn<QByteArray>("ifiTemplate");
    QTest::newRow("malformed") << QByteArray("<customKeywords><customKeyword>") << 0 << QByteArray();
    QTest::newRow("other root") << QByteArray("<keys><customKeyword><name>ifi</name><detail>x</detail>"
                                              "</customKeyword></keys>")
                                << 0 << QByteArray();
    QTest::newRow("entry without detail skipped")
        << QByteArray("<customKeywords><customKeyword><name>ifi</name></customKeyword></customKeywords>") << 0
        << QByteArray();
    // The second entry sits in an element called "other" and still counts, so the parser goes by
    // the name and detail children and not by the tag around them. Both names trim to "ifi", which
    // leaves one entry, with "two" replacing "one".
    QTest::newRow("later entry wins, text trimmed")
        << QByteArray("<customKeywords><customKeyword a='1'><name> ifi </name><detail> one </detail>"
                      "</customKeyword><other><name>ifi</name><detail>two</detail></other></customKeywords>")
        << 1 << QByteArray("two");
}

void TestEditorDocument::customKeywordParse()
{
    QFETCH(QByteArray, xml);
    QFETCH(int, count);
    QFETCH(QByteArray, ifiTemplate);
    const CustomKeywordMap map = parseCustomKeywords(xml);
    QCOMPARE(int(map.size()), count);
    // Rows that expect entries must include "ifi", because at() throws for a missing key; rows
    // with a count of 0 never reach it.
    if (count)
        QCOMPARE(QByteArray::fromStdString(map.at("ifi")), ifiTemplate);
}

void TestEditorDocument::toggleComment_data()
{
    QTest::addColumn<QString>("text");
    // Selection as line from, index from, line to, index to; -1 for none (caret at the line given second).
    QTest::addColumn<QList<int>>("selection");
    QTest::addColumn<QString>("expected");

    // Without a selection even an empty line gets a marker, unlike the empty lines inside a
    // selected range further down.
    QTest::newRow("empty line, no selection") << "a\n\nb" << QList<int>{-1, 1} << "a\n--\nb";
    QTest::newRow("code line gets marker") << "x = 1" << QList<int>{-1, 0} << "--x = 1";
    QTest::newRow("indented comment keeps indentation") << "    --x = 1" << QList<int>{-1, 0} << "    x = 1";
    QTest::newRow("indented code: marker before indentation")
        << "    x = 1" << QList<int>{-1, 0} << "--    x = 1";
    // On a single line only a marker at the start, after any indentation, makes it a comment. The
    // one behind the code doesn't count, so the line gains a marker.
    QTest::newRow("trailing comment on one line")
        << "x = 1 -- note" << QList<int>{-1, 0} << "--x = 1 -- note";
    QTest::newRow("code range, blank kept") << "a\n\n  b\nc" << QList<int>{0, 1, 2, 1} << "--a\n\n--  b\nc";
    // The first line begins with a marker, so the whole range is uncommented. Each line then loses
    // its first "--" wherever it stands: "b -- c" becomes "b  c", with both spaces left.
    QTest::newRow("comment range loses first marker")
        << "--a\nb -- c\nd" << QList<int>{0, 0, 1, 2} << "a\nb  c\nd";
    QTest::newRow("selection ending at column 0 leaves that line out")
        << "a\nb\nc" << QList<int>{0, 0, 2, 0} << "--a\n--b\nc";
    QTest::newRow("one line and the next line's start") << "a\nb" << QList<int>{0, 0, 1, 0} << "--a\nb";
    QTest::newRow("uncomment up to column 0") << "--a\n--b\n--c" << QList<int>{0, 1, 2, 0} << "a\nb\n--c";
    QTest::newRow("first non-empty line decides") << "\n--a\nb" << QList<int>{0, 0, 2, 1} << "\na\nb";
    // With no non-empty line to decide by, nothing is inserted, although a lone empty line without
    // a selection would get a marker.
    QTest::newRow("all empty lines unchanged") << "\n\n" << QList<int>{0, 0, 2, 0} << "\n\n";
    QTest::newRow("CRLF endings kept") << "a\r\nb\r\nc\r\n"
                                       << QList<int>{0, 0, 1, 1} << "--a\r\n--b\r\nc\r\n";
    QTest::newRow("CRLF uncomment") << "--a\r\n--b\r\n" << QList<int>{0, 0, 1, 3} << "a\r\nb\r\n";
}

void TestEditorDocument::toggleComment()
{
    QFETCH(QString, text);
    QFETCH(QList<int>, selection);
    QFETCH(QString, expected);

    MyLexerLua lexer;
    ManageDocument doc(m_tabs, writeFile("t.lua", ""), &lexer, nullptr);
    TextDocument *e = doc.editor();
    e->setText(text);
    if (selection.at(0) < 0)
        e->setCursorPosition(selection.at(1), 0);
    else
        e->setSelection(selection.at(0), selection.at(1), selection.at(2), selection.at(3));
    doc.toggleComment();
    QCOMPARE(e->text(), expected);
}

void TestEditorDocument::toggleCommentUndoSteps()
{
    ManageDocument doc(m_tabs, writeFile("t.lua", ""), nullptr, nullptr);
    TextDocument *e = doc.editor();
    e->setText("    --x = 1");
    // Starts from an empty history, so the undo calls below can only take back the toggles.
    e->SendScintilla(QsciScintilla::SCI_EMPTYUNDOBUFFER);
    e->setCursorPosition(0, 3);
    doc.toggleComment();
    QCOMPARE(e->text(), QString("    x = 1"));
    // The marker goes to column 0, not back behind the indentation. Two toggles of an indented
    // comment therefore don't restore it: "    --x = 1" ends as "--    x = 1".
    doc.toggleComment();
    QCOMPARE(e->text(), QString("--    x = 1"));
    // Each toggle is one step: one undo takes it back whole.
    e->undo();
    QCOMPARE(e->text(), QString("    x = 1"));
    e->undo();
    QCOMPARE(e->text(), QString("    --x = 1"));
}

void TestEditorDocument::toggleCommentKeepsLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("selection");
    QTest::addColumn<QString>("commented");
    // The whole lines expected selected after each toggle: line from, line to.
    QTest::addColumn<QList<int>>("lines");

    QTest::newRow("four lines, LF") << "a\n  b\nc\nd\ne" << QList<int>{0, 1, 3, 1}
                                    << "--a\n--  b\n--c\n--d\ne" << QList<int>{0, 3};
    QTest::newRow("four lines, CRLF") << "a\r\nb\r\nc\r\nd\r\n"
                                      << QList<int>{0, 0, 3, 1} << "--a\r\n--b\r\n--c\r\n--d\r\n"
                                      << QList<int>{0, 3};
    QTest::newRow("four lines, CR") << "a\rb\rc\rd" << QList<int>{0, 0, 3, 1} << "--a\r--b\r--c\r--d"
                                    << QList<int>{0, 3};
    QTest::newRow("ending at column 0")
        << "x\na\nb\nc" << QList<int>{1, 0, 3, 0} << "x\n--a\n--b\nc" << QList<int>{1, 2};
    // The editor counts a selection index in characters, while QString counts UTF-16 units, in
    // which this last character takes two. After the first toggle the last line is 5 characters
    // long but 6 units.
    QTest::newRow("CJK and a wide character last")
        << "甲\n乙 = 1\n丙\n\U0001F600 x" << QList<int>{0, 0, 3, 2} << "--甲\n--乙 = 1\n--丙\n--\U0001F600 x"
        << QList<int>{0, 3};
    QTest::newRow("part of one line")
        << "abc\ndef" << QList<int>{1, 1, 1, 2} << "abc\n--def" << QList<int>{1, 1};
}

// Ctrl+/ twice on a selection gives the text back: the same whole lines stay
// selected after each toggle, and each toggle is one undo step.
void TestEditorDocument::toggleCommentKeepsLines()
{
    QFETCH(QString, text);
    QFETCH(QList<int>, selection);
    QFETCH(QString, commented);
    QFETCH(QList<int>, lines);

    ManageDocument doc(m_tabs, writeFile("t.lua", ""), nullptr, nullptr);
    TextDocument *e = doc.editor();
    e->setText(text);
    e->SendScintilla(QsciScintilla::SCI_EMPTYUNDOBUFFER);
    e->setSelection(selection.at(0), selection.at(1), selection.at(2), selection.at(3));

    // A failed QCOMPARE in here leaves only the lambda. The failure is recorded, but the test
    // function carries on with its next step.
    auto checkSelection = [&] {
        int lineFrom, indexFrom, lineTo, indexTo;
        e->getSelection(&lineFrom, &indexFrom, &lineTo, &indexTo);
        QString last = e->text(lines.at(1));
        // The text of a line includes its line break, which may be one or two characters, so both
        // kinds are stripped before the length is taken.
        while (last.endsWith('\n') || last.endsWith('\r'))
            last.chop(1);
        QCOMPARE(QList<int>({lineFrom, indexFrom, lineTo}), QList<int>({lines.at(0), 0, lines.at(1)}));
        // The last line is selected up to its end, not into its line break.
        QCOMPARE(indexTo, int(last.toUcs4().size()));
    };

    doc.toggleComment();
    QCOMPARE(e->text(), commented);
    checkSelection();
    doc.toggleComment();
    QCOMPARE(e->text(), text);
    checkSelection();

    // The steps come back in reverse: the first undo restores the commented text, the second the
    // original. Nothing may be left after that, or a toggle would have been more than one step.
    e->undo();
    QCOMPARE(e->text(), commented);
    e->undo();
    QCOMPARE(e->text(), text);
    QVERIFY(!e->isUndoAvailable());
}

namespace
{
// Shows the completion list holding one entry and accepts it, as Return does.
void acceptCompletion(TextDocument *e, const QByteArray &entry, int typed)
{
    // The number tells the editor how many characters before the caret are already typed.
    // Accepting the entry replaces them, so a wrong count would leave part of the word behind or
    // eat text in front of it.
    e->SendScintilla(QsciScintilla::SCI_AUTOCSHOW, static_cast<unsigned long>(typed), entry.constData());
    QVERIFY(e->SendScintilla(QsciScintilla::SCI_AUTOCACTIVE));
    e->SendScintilla(QsciScintilla::SCI_AUTOCCOMPLETE);
}
} // namespace

void TestEditorDocument::snippetExpansion_data()
{
    QTest::addColumn<bool>("withLexer");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("caretLine");
    QTest::addColumn<int>("caretIndex");

    QTest::newRow("ifi at four spaces")
        << true << "    ifi" << QByteArray("ifi") << "    if true then\n    \n    end" << 1 << 4;
    QTest::newRow("repeatun at column 0")
        << true << "rep" << QByteArray("repeatun") << "repeat\n\nuntil true" << 1 << 0;
    QTest::newRow("ife below code") << true << "x = 1\n  ife" << QByteArray("ife")
                                    << "x = 1\n  if true then\n  \n  else\n  \n  end" << 2 << 2;
    QTest::newRow("ordinary word") << true << "  pri" << QByteArray("print") << "  print" << 0 << 7;
    QTest::newRow("no lexer: word unchanged") << false << "ifi" << QByteArray("ifi") << "ifi" << 0 << 3;
}

void TestEditorDocument::snippetExpansion()
{
    QFETCH(bool, withLexer);
    QFETCH(QString, before);
    QFETCH(QByteArray, entry);
    QFETCH(QString, after);
    QFETCH(int, caretLine);
    QFETCH(int, caretIndex);

    MyLexerLua lexer;
    ManageDocument doc(m_tabs, writeFile("s.lua", ""), withLexer ? &lexer : nullptr, nullptr);
    // Set after the document is built, because building a Lua document gives the lexer its own
    // snippet map, which would replace this one. In the row without a lexer the document can't
    // reach the map, so "ifi" stays a plain word.
    lexer.setCustomKeywords(sourceKeywords());
    TextDocument *e = doc.editor();
    m_tabs->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_tabs));
    e->setText(before);
    const int lastLine = e->lines() - 1;
    e->setCursorPosition(lastLine, e->text(lastLine).size());
    // Length of the last word. For "    ifi" the last space is at 3, so 7 - 3 - 1 = 3. With no
    // space or line break the search gives -1, and "rep" comes to 3 + 1 - 1 = 3.
    const int typed = before.size() - before.lastIndexOf(QRegExp("[ \\n]")) - 1;
    acceptCompletion(e, entry, typed);

    QCOMPARE(e->text(), after);
    int line, index;
    e->getCursorPosition(&line, &index);
    QCOMPARE(line, caretLine);
    QCOMPARE(index, caretIndex);
    QVERIFY(!e->hasSelectedText());
    // One undo step takes the whole expansion back.
    e->undo();
    QCOMPARE(e->text(), before);
}

void TestEditorDocument::snippetTypedAndAccepted()
{
    // The snippet names reach the completion list of a lexer whose API list
    // knows nothing of them, so typing one and pressing Return expands it.
    MyLexerLua lexer;
    // The API list attaches itself to the lexer and is its child, so it isn't deleted here.
    auto *apis = new QsciAPIs(&lexer);
    apis->add("print");
    apis->add("ipairs");
    // Preparation runs in the background and ends with this signal. The spy has to exist before
    // prepare is called, and the waits below keep the event loop running so that the signal
    // arrives.
    QSignalSpy prepared(apis, &QsciAPIs::apiPreparationFinished);
    apis->prepare();
    QVERIFY(prepared.wait(60000));

    ManageDocument doc(m_tabs, writeFile("k.lua", ""), &lexer, nullptr);
    // Shows that the constructor has already handed the templates to the lexer; no test code set
    // them here.
    QVERIFY(lexer.expandKeyword("ifi") != "ifi");
    // The names were missing from the list, so it is being prepared again.
    QTRY_COMPARE_WITH_TIMEOUT(prepared.count(), 2, 60000);
    QStringList found;
    apis->updateAutoCompletionList(QStringList{"if"}, found);
    for (QString &entry : found)
        entry = entry.trimmed();
    QVERIFY(found.contains("ifi"));
    QVERIFY(found.contains("ife"));
    // A second document finds them there and leaves the list alone.
    ManageDocument second(m_tabs, writeFile("k2.lua", ""), &lexer, nullptr);
    // A needless second preparation would report only later, through the event loop. Checking the
    // count at once would miss it.
    QTest::qWait(100);
    QCOMPARE(prepared.count(), 2);

    m_tabs->resize(400, 300);
    doc.editor()->resize(400, 300);
    m_tabs->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_tabs));
    TextDocument *e = doc.editor();
    e->setFocus();
    QTest::keyClicks(e, "ifi");
    // The list may open some time after the last key, and Return pressed before that would insert
    // a line break instead of accepting the entry.
    QTRY_VERIFY(e->SendScintilla(QsciScintilla::SCI_AUTOCACTIVE));
    QTest::keyClick(e, Qt::Key_Return);
    QCOMPARE(e->text(), QString("if true then\n\nend"));
    int line, index;
    e->getCursorPosition(&line, &index);
    QCOMPARE(line, 1);
}

void TestEditorDocument::outsideChange()
{
    const QString path = writeFile("main.lua", "print(1)\n");
    ManageDocument doc(m_tabs, path, nullptr, nullptr);
    TextDocument *e = doc.editor();
    e->setText("print(2)\n");
    QSignalSpy spy(&doc, &ManageDocument::changedOutside);

    // Saving changes the file's time, and the document has to remember the new one. Otherwise its
    // own save would count as an outside change at the next press.
    QCOMPARE(doc.save(), QString());
    QTest::mousePress(e->viewport(), Qt::LeftButton);
    QTest::mouseRelease(e->viewport(), Qt::LeftButton);
    QCOMPARE(spy.count(), 0);

    // Touched by another program.
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        // Five seconds past the remembered time is a clear difference even where file times are
        // coarse. The block closes the file before the click that checks it.
        QVERIFY(f.setFileTime(doc.lastModified().addSecs(5), QFileDevice::FileModificationTime));
    }
    QTest::mouseClick(e->viewport(), Qt::LeftButton);
    QCOMPARE(spy.count(), 1);
    QTest::mouseClick(e->viewport(), Qt::LeftButton);
    // Reporting a change doesn't accept it: the signal comes again with each press until
    // updateLastModified takes over the file's present time.
    QCOMPARE(spy.count(), 2);
    doc.updateLastModified();
    QTest::mouseClick(e->viewport(), Qt::LeftButton);
    QCOMPARE(spy.count(), 2);

    // Removed: every press says so.
    QVERIFY(QFile::remove(path));
    QTest::mouseClick(e->viewport(), Qt::LeftButton);
    QTest::mouseClick(e->viewport(), Qt::LeftButton);
    QCOMPARE(spy.count(), 4);
}

void TestEditorDocument::failedSaveKeepsTime()
{
    const QString path = writeFile("gone.lua", "a = 1\n");
    ManageDocument doc(m_tabs, path, nullptr, nullptr);
    doc.editor()->setText("a = 2\n");
    const QDateTime before = doc.lastModified();
    // A folder where the file was: the write cannot open it.
    QVERIFY(QFile::remove(path));
    QVERIFY(QDir().mkdir(path));
    // Its time differs from the file's, as a change made outside would.
    struct timespec times[2];
    // Entry 0 is the access time and entry 1 the modification time. A new folder could get nearly
    // the same time as the file just removed; ten seconds more make sure that a save which wrongly
    // took over the folder's time would show.
    times[0].tv_sec = times[1].tv_sec = before.toSecsSinceEpoch() + 10;
    times[0].tv_nsec = times[1].tv_nsec = 0;
    QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
    const QString error = doc.save();
    QVERIFY(!error.isEmpty());
    QVERIFY(error.contains(path));
    // Keeping the old time after a failed save is what lets the press below still report the
    // change.
    QCOMPARE(doc.lastModified(), before);
    QSignalSpy spy(&doc, &ManageDocument::changedOutside);
    doc.mousePress();
    QCOMPARE(spy.count(), 1);
}

void TestEditorDocument::nulTextRefused()
{
    QVERIFY(ManageDocument::checkLoadableText("a.lua", "print(1)\n").isEmpty());
    // The NUL is joined on as a QChar because a string literal would end at it when turned into a
    // QString. The message must name the path, so the user can tell which file was refused.
    const QString error = ManageDocument::checkLoadableText("/tmp/a.lua", QString("ab") + QChar(0) + "cd");
    QVERIFY(!error.isEmpty());
    QVERIFY(error.contains("/tmp/a.lua"));
}

// The text reaches the editor as setText would put it: characters outside the
// basic plane across the pieces it is built from, an empty undo history, the
// read-only state kept.
void TestEditorDocument::wholeTextAsSetText()
{
    QString text;
    const QString grin = QString::fromUcs4(U"\U0001F600");
    // Pads so that the first half of each wide character is the last unit before a multiple of
    // 65536 and the second half comes after it. The first pass puts it at 65535 and ends at 65541
    // units, the second at 131071, and four passes give 262149. A piece cut at such a multiple
    // would split the pair.
    while (text.size() < 200000)
        text +=
            QString("x").repeated(65535 - text.size() % 65536) + grin + QString::fromUtf8("\u00e9\u4e2d\r\n");
    // Half of a pair at the very end, with nothing following. It must come out just as setText
    // converts it.
    text += grin.left(1);
    ManageDocument doc(m_tabs, writeFile("w.lua", ""), nullptr, nullptr);
    QsciScintilla reference;
    reference.setText("old");
    reference.setText(text);
    doc.editor()->setText("old");
    // Set before the call, so the text has to get into a read-only editor and the flag has to be
    // back afterwards.
    doc.editor()->setReadOnly(true);
    ManageDocument::setWholeText(doc.editor(), text);
    QCOMPARE(doc.editor()->text(), reference.text());
    QCOMPARE(doc.editor()->length(), reference.length());
    QCOMPARE(doc.editor()->lines(), reference.lines());
    // The starting values differ between the two editors, so positions that were never filled in
    // can't compare as equal.
    int line = -1, index = -1, referenceLine = -2, referenceIndex = -2;
    doc.editor()->getCursorPosition(&line, &index);
    reference.getCursorPosition(&referenceLine, &referenceIndex);
    QCOMPARE(line, referenceLine);
    QCOMPARE(index, referenceIndex);
    QVERIFY(doc.editor()->isReadOnly());
    QVERIFY(!doc.editor()->isUndoAvailable());
    QCOMPARE(doc.editor()->isModified(), reference.isModified());
    doc.editor()->setReadOnly(false);
    // An empty history would also result if undo recording had been left switched off. One edit
    // that can be undone shows that it is on again.
    doc.editor()->insert("y");
    QVERIFY(doc.editor()->isUndoAvailable());
}

void TestEditorDocument::numberMarginFitsLastLine_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("plain text") << "long.txt";
    QTest::newRow("Lua") << "long.lua";
}

// Line 10071 shows all five digits; a short text keeps the margin's 40 pixels.
void TestEditorDocument::numberMarginFitsLastLine()
{
    QFETCH(QString, name);
    QByteArray bytes;
    for (int i = 1; i < 10071; ++i)
        bytes += "x = " + QByteArray::number(i) + "\n";
    MyLexerLua lexer;
    ManageDocument doc(m_tabs, writeFile(name, bytes), name.endsWith(".lua") ? &lexer : nullptr, nullptr);
    TextDocument *e = doc.editor();
    QString text;
    QCOMPARE(doc.load(nullptr, text), QString());
    ManageDocument::setWholeText(e, text);
    QCOMPARE(e->lines(), 10071);
    const auto textWidth = [e](const char *digits) {
        // Measured in the style the line numbers are drawn in, so the check follows whatever font
        // the plain text or the lexer sets.
        return int(e->SendScintilla(QsciScintilla::SCI_TEXTWIDTH, QsciScintilla::STYLE_LINENUMBER, digits));
    };
    QVERIFY2(e->marginWidth(1) >= textWidth("10071"),
             qPrintable(QString("%1 < %2").arg(e->marginWidth(1)).arg(textWidth("10071"))));
    // Only the number margin shows numbers.
    for (int margin : {0, 2, 3})
        QVERIFY(e->marginWidth(margin) < textWidth("10071"));
    // Zooming enlarges the digits, so a margin sized only when the text was set would now cut them
    // off.
    e->zoomIn(4);
    QVERIFY(e->marginWidth(1) >= textWidth("10071"));
    e->zoomOut(4);
    // The margin must shrink again too: two lines need one digit, and the width falls back to its
    // minimum.
    e->setText("a\nb");
    QCOMPARE(e->marginWidth(1), 40);
}

void TestEditorDocument::popupHiddenOnMouseMove()
{
    // Declared before the document so that it is destroyed after it; the editor holds a pointer to
    // this widget.
    QWidget card;
    ManageDocument doc(m_tabs, writeFile("p.lua", ""), nullptr, &card);
    QCOMPARE(doc.editor()->popup(), &card);
    m_tabs->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_tabs));
    m_tabs->activateWindow();
    QTRY_VERIFY(m_tabs->isActiveWindow());
    card.show();
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // sendEvent delivers at once and doesn't take ownership, so the event can live on the stack
    // and the result is checked without waiting.
    QCoreApplication::sendEvent(doc.editor()->viewport(), &move);
    QVERIFY(!card.isVisible());
}

// Supplies main with a QApplication, which the widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestEditorDocument)
#include "test_editor_document.moc"
