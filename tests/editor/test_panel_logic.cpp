// Pure logic of the code assistance: the function scan of a Lua text, control
// numbering and placement, the reference record string and completion entry,
// library members and their call tips, and reading
// function tables from SQLite files in a temporary folder.
#include "base/luajsontools.h"
#include "editor/documentkind.h"
#include "editor/functiondatabase.h"
#include "editor/luaapis.h"
#include "editor/luafunctionentry.h"
#include "editor/uicontrolsnippets.h"

#include <QCoreApplication>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

// Runs table-driven checks on free functions and on FunctionDatabase, with no window involved. Qt
// Test calls a slot ending in _data first and then runs the slot of the same name once per row, so
// QFETCH names and types must match the columns added there. The database tests share one piece of
// process-wide state, the environment variable LUMORA_APP_DIR: a folder is prepared and the
// variable set before a FunctionDatabase is constructed. Text cases keep the expected result in
// the row, and the caret cases carry a "|" that the test takes out before calling the function.
class TestPanelLogic : public QObject
{
    Q_OBJECT
private slots:
    void scanLuaFunctions_data();
    void scanLuaFunctions();
    void controlTypeWord_data();
    void controlTypeWord();
    void nextControlNumber_data();
    void nextControlNumber();
    void completionEntry_data();
    void completionEntry();
    void recordString();
    void readTableGroupsByFirstRow();
    void readTableColumnCount_data();
    void readTableColumnCount();
    void readTableEmptyAndMissing();
    void missingFileIsNotCreated();
    void damagedFile_data();
    void damagedFile();
    void placeUiControl_data();
    void placeUiControl();
    void placeUiControlKeepsTheDocument_data();
    void placeUiControlKeepsTheDocument();
    void libraryMembersAndTips();
    void kindBySuffix_data();
    void kindBySuffix();

private:
    // Writes "sys.db" with the given statements into a new folder and points the studio at it.
    QString makeDatabase(const QStringList &statements);

    // QTemporaryDir deletes its folder when destroyed, so the folders are held here until the test
    // object goes and sys.db still exists while a test reads it. The shared pointer is needed
    // because QTemporaryDir cannot be copied into a list.
    QList<std::shared_ptr<QTemporaryDir>> m_dirs;
};

// Returns the new folder's path, or an empty string if the database cannot be opened. A statement
// that fails is only warned about, and the test then fails at its own comparisons. Call it before
// constructing the FunctionDatabase, since the variable that names the folder is set at the end.
QString TestPanelLogic::makeDatabase(const QStringList &statements)
{
    auto dir = std::make_shared<QTemporaryDir>();
    m_dirs << dir;
    {
        // The connection has a name of its own, so it stays apart from the default connection. The
        // inner block exists so that db and query are gone before removeDatabase; Qt warns of a
        // connection still in use otherwise.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "fixture");
        db.setDatabaseName(dir->filePath("sys.db"));
        if (!db.open())
            return QString();
        QSqlQuery query(db);
        for (const QString &statement : statements) {
            if (!query.exec(statement))
                qWarning() << "fixture statement failed:" << statement;
        }
        // Releases the last statement first, so that nothing holds the file when the connection
        // closes.
        query.clear();
        db.close();
    }
    // Frees the name "fixture" so that the next call can add a connection under it again.
    QSqlDatabase::removeDatabase("fixture");
    qputenv("LUMORA_APP_DIR", dir->path().toUtf8());
    return dir->path();
}

// Expected entries read "line:name" with lines counted from zero, so "2:M.h" is a function on the
// third line.
void TestPanelLogic::scanLuaFunctions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("forms") << "function f(a)\nlocal function g()\nfunction M.h(x)\nfunction M:i(self)\n"
                           << QStringList{"0:f", "1:g", "2:M.h", "3:M:i"};
    // A function without a name gives no entry.
    QTest::newRow("anonymous") << "x = function(a)\nend" << QStringList{};
    // Two words between the keyword and the bracket are not a name, so the line is passed over.
    QTest::newRow("two words") << "function a b(" << QStringList{};
    QTest::newRow("extra blanks") << "\n\nfunction  f  (" << QStringList{"2:f"};
    // The scan reads plain text and does not know Lua comments or strings, so g in the comment and
    // h in the string are both listed.
    QTest::newRow("comment counts") << "-- function g(x)\nprint('function h(')" << QStringList{"0:g", "1:h"};
    // A line yields at most one entry: b, defined within a on the same line, is left out.
    QTest::newRow("first only") << "function a() return function b() end end" << QStringList{"0:a"};
    // The bracket has to stand on the keyword's own line; one on the next line does not complete
    // it.
    QTest::newRow("no bracket") << "function\n(" << QStringList{};
    QTest::newRow("crlf lines") << "function a()\r\nfunction b()\r\n" << QStringList{"0:a", "1:b"};
    QTest::newRow("case sensitive") << "Function a()" << QStringList{};
}

void TestPanelLogic::scanLuaFunctions()
{
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    QStringList got;
    // The leading :: is needed because the slot of the same name hides the free function inside
    // the class. The same holds for the other slots named after what they test.
    for (const LuaFunctionEntry &entry : ::scanLuaFunctions(text))
        got << QString("%1:%2").arg(entry.line).arg(entry.name);
    QCOMPARE(got, expected);
}

// The word is what precedes the number in a control's id. An empty word is expected for the label,
// image and page, while the other names give their leading Latin word, except the layout.
void TestPanelLogic::controlTypeWord_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("word");
    QTest::newRow("label") << QString::fromUtf8("Label 标签") << QString();
    QTest::newRow("radio") << QString::fromUtf8("RadioGroup 单选框") << "RadioGroup";
    QTest::newRow("edit") << QString::fromUtf8("Edit 编辑框") << "Edit";
    QTest::newRow("check") << QString::fromUtf8("CheckBoxGroup 多选框") << "CheckBoxGroup";
    QTest::newRow("combo") << QString::fromUtf8("ComboBox 下拉框") << "ComboBox";
    QTest::newRow("image") << QString::fromUtf8("Image 图片") << QString();
    QTest::newRow("page") << QString::fromUtf8("Page 页面") << QString();
    // Its template numbers "group%d", so the ids group1, group2 are counted.
    QTest::newRow("layout") << QString::fromUtf8("LinearLayout 水平布局") << "group";
}

void TestPanelLogic::controlTypeWord()
{
    QFETCH(QString, name);
    QFETCH(QString, word);
    QCOMPARE(::controlTypeWord(name), word);
}

// The result is one above the highest number found behind the word in an id, and 1 when none is
// found.
void TestPanelLogic::nextControlNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("next");
    QTest::newRow("none") << "{\"views\":[]}"
                          << "Edit" << 1;
    // The highest number counts, not the first free one: Edit1 and Edit7 give 8, although 2 to 6
    // are unused.
    QTest::newRow("gaps not reused") << "\"id\" : \"Edit1\", \"id\":\"Edit7\""
                                     << "Edit" << 8;
    // Blanks inside the quotes, around both the key and the value, do not hide the id.
    QTest::newRow("blanks inside") << "\" id \" : \" Edit3 \""
                                   << "Edit" << 4;
    QTest::newRow("case sensitive") << "\"id\":\"edit5\""
                                    << "Edit" << 1;
    QTest::newRow("other kind") << "\"id\":\"ComboBox4\""
                                << "Edit" << 1;
    QTest::newRow("layout groups") << "\"id\":\"group1\",\"id\":\"group2\""
                                   << "group" << 3;
    // An id that is the bare word has no number and does not count as one.
    QTest::newRow("no digits") << "\"id\":\"Edit\""
                               << "Edit" << 1;
    // 99999999999 does not fit an int, so that id is skipped and Edit3 leads to 4.
    QTest::newRow("too large ignored") << "\"id\":\"Edit99999999999\",\"id\":\"Edit3\""
                                       << "Edit" << 4;
    // 2147483647 does fit an int, but one more would overflow, so it is skipped as well and the
    // count begins at 1.
    QTest::newRow("largest int ignored") << "\"id\":\"Edit2147483647\""
                                         << "Edit" << 1;
    // The word may hold characters that mean something in a regular expression. Here the dot
    // matches itself, and E.it2 leads to 3.
    QTest::newRow("word is literal") << "\"id\":\"E.it2\""
                                     << "E.it" << 3;
    // The counterpart: were the dot a wildcard, Edit2 would match and the result would be 3
    // instead of 1.
    QTest::newRow("dot not a wildcard") << "\"id\":\"Edit2\""
                                        << "E.it" << 1;
}

void TestPanelLogic::nextControlNumber()
{
    QFETCH(QString, text);
    QFETCH(QString, word);
    QFETCH(int, next);
    QCOMPARE(::nextControlNumber(text, word), next);
}

// The entry is the text behind the first equals sign, up to a second one if there is one, with
// outer blanks removed.
void TestPanelLogic::completionEntry_data()
{
    QTest::addColumn<QString>("lexer");
    QTest::addColumn<QString>("entry");
    QTest::newRow("results and call") << "n  =  string.len( s )"
                                      << "string.len( s )";
    // Of "a = b = c(x)" only the middle part remains, because the second equals sign ends the
    // entry.
    QTest::newRow("two equals") << "a = b = c(x)"
                                << "b";
    // Without an equals sign the text comes back unchanged, outer blanks included.
    QTest::newRow("no equals kept as stored") << "  print(...) "
                                              << "  print(...) ";
    QTest::newRow("nothing after") << "x ="
                                   << "";
}

void TestPanelLogic::completionEntry()
{
    QFETCH(QString, lexer);
    QFETCH(QString, entry);
    FunctionRecord record;
    record.lexer = lexer;
    QCOMPARE(functionCompletionEntry(record), entry);
}

// The record becomes five parts joined by "$$$$": name, description, lexer, instruction and
// example. The category "String" is left out.
void TestPanelLogic::recordString()
{
    // The "%1" in two fields must come through literally. Joining the fields with chained
    // QString::arg calls could take such a marker in an inserted field for a place to fill.
    FunctionRecord record{"gsub",         "replace",   "String", "s = string.gsub(s, p, r)",
                          "|%1|capture|", "x = \"%1\""};
    const QString joined = formatFunctionRecord(record);
    QCOMPARE(joined, QString("gsub$$$$replace$$$$s = string.gsub(s, p, r)$$$$|%1|capture|$$$$x = \"%1\""));
    const QStringList parts = joined.split("$$$$", Qt::KeepEmptyParts);
    QCOMPARE(parts.size(), 5);
    QCOMPARE(parts.at(3), record.instruction);
    QCOMPARE(parts.at(4), record.example);

    // The separator is not escaped in a field. The example "x$$$$y" therefore splits once more,
    // giving a, three empty parts, x and y: six parts, not five.
    record = FunctionRecord{"a", "", "c", "", "", "x$$$$y"};
    QCOMPARE(formatFunctionRecord(record).split("$$$$", Qt::KeepEmptyParts).size(), 6);
}

// Rows are taken in the order of the key column, and a category gets its place in the list when
// its first row is met. Here key 1 opens Touch, key 2 Colour pick, key 4 touch and key 6 the empty
// category.
void TestPanelLogic::readTableGroupsByFirstRow()
{
    // The row with key 5 is inserted first, so insertion order and key order differ. The columns
    // behind the key have no type, so SQLite keeps 42, 1.5 and 2.0 as numbers and the reader has
    // to turn them into text.
    makeDatabase({
        "CREATE TABLE sys_function_en ([sort key] INTEGER, name, description, category, lexer, instruction, "
        "example)",
        "INSERT INTO sys_function_en VALUES (5, 'late', 'd5', 'Touch', 'l5', 'i5', 'e5')",
        "INSERT INTO sys_function_en VALUES (1, '  tap  now ', ' press   once ', 'Touch', ' n = tap(x) ', "
        "'i1', 'e1\n\ne1')",
        "INSERT INTO sys_function_en VALUES (2, 'find', 'd2', ' Colour  pick', 'l2', 'i2', 'e2')",
        "INSERT INTO sys_function_en VALUES (3, 'seek', 'd3', 'Colour pick', 'l3', 'i3', 'e3')",
        "INSERT INTO sys_function_en VALUES (4, 'other', 'd4', 'touch', 'l4', 'i4', 42)",
        "INSERT INTO sys_function_en VALUES (6, 'blank', 'd6', '   ', 'l6', 'i6', 'e6')",
        "INSERT INTO sys_function_en VALUES (7, 'real', 1.5, 'touch', 2.0, NULL, 'e7')",
    });
    FunctionDatabase db;
    QVERIFY(db.isOpen());
    QStringList categories;
    QList<QList<FunctionRecord>> groups;
    QVERIFY(db.readTable("sys_function_en", categories, groups));
    // "Touch" and "touch" stay two categories, as case matters, while " Colour  pick" and "Colour
    // pick" become one once their blanks are reduced. A category of blanks alone is kept as an
    // empty name.
    QCOMPARE(categories, (QStringList{"Touch", "Colour pick", "touch", ""}));
    QCOMPARE(groups.size(), 4);
    // Touch holds the rows with keys 1 and 5, although three other categories begin between them.
    QCOMPARE(groups.at(0).size(), 2);
    const FunctionRecord &tap = groups.at(0).at(0);
    // Outer blanks go and inner runs shrink to one, in the name as in the description and
    // category.
    QCOMPARE(tap.name, QString("tap now"));
    QCOMPARE(tap.description, QString("press once"));
    QCOMPARE(tap.category, QString("Touch"));
    // The lexer text and the example keep their blanks and line breaks, since layout is part of
    // their content.
    QCOMPARE(tap.lexer, QString(" n = tap(x) "));
    QCOMPARE(tap.example, QString("e1\n\ne1"));
    QCOMPARE(groups.at(0).at(1).name, QString("late"));
    QCOMPARE(groups.at(1).size(), 2);
    QCOMPARE(groups.at(2).at(0).example, QString("42"));
    // Cells as their text the way the toolkit's variants give it: decimal numbers, NULL empty.
    const FunctionRecord &real = groups.at(2).at(1);
    QCOMPARE(real.description, QString("1.5"));
    QCOMPARE(real.lexer, QString("2"));
    QCOMPARE(real.instruction, QString());
    QCOMPARE(groups.at(3).at(0).name, QString("blank"));
}

// Seven columns are the least that is accepted: the key and the six fields of a record. Further
// columns do no harm.
void TestPanelLogic::readTableColumnCount_data()
{
    QTest::addColumn<QString>("columns");
    QTest::addColumn<bool>("read");
    QTest::newRow("six refused") << "k, a, b, c, d, e" << false;
    QTest::newRow("seven read") << "k, a, b, c, d, e, f" << true;
    QTest::newRow("eight read") << "k, a, b, c, d, e, f, g" << true;
}

void TestPanelLogic::readTableColumnCount()
{
    QFETCH(QString, columns);
    QFETCH(bool, read);
    const int count = columns.split(',').size();
    QStringList values;
    // The values carry their column's position, so a field read from the wrong column shows at
    // once. Seven columns give v0 to v6, with v0 as the key.
    for (int i = 0; i < count; ++i)
        values << QString("'v%1'").arg(i);
    makeDatabase({QString("CREATE TABLE t (%1)").arg(columns),
                  QString("INSERT INTO t VALUES (%1)").arg(values.join(','))});
    FunctionDatabase db;
    QStringList categories;
    QList<QList<FunctionRecord>> groups;
    // Has to be registered before the call that logs the line. Qt Test also fails the test if an
    // announced message does not arrive, so this checks the report too.
    if (!read)
        QTest::ignoreMessage(QtDebugMsg, "table[t] column is less than 7");
    QCOMPARE(db.readTable("t", categories, groups), read);
    // The single row makes one category, and a refused table leaves the list empty.
    QCOMPARE(categories.size(), read ? 1 : 0);
    if (read) {
        // The name comes from the second column and the example from the seventh. With eight
        // columns v7 is not used.
        QCOMPARE(groups.at(0).at(0).name, QString("v1"));
        QCOMPARE(groups.at(0).at(0).example, QString("v6"));
    }
}

// Tells an empty table from a missing one: the first is read successfully with no groups, the
// second is refused.
void TestPanelLogic::readTableEmptyAndMissing()
{
    makeDatabase({"CREATE TABLE sys_function_cn (k, a, b, c, d, e, f)"});
    FunctionDatabase db;
    QStringList categories;
    QList<QList<FunctionRecord>> groups;
    QVERIFY(db.readTable("sys_function_cn", categories, groups));
    QVERIFY(categories.isEmpty());
    QVERIFY(groups.isEmpty());
    // A table that does not exist has no columns, so it is reported with the same line as one that
    // is too narrow.
    QTest::ignoreMessage(QtDebugMsg, "table[sys_function_en] column is less than 7");
    QVERIFY(!db.readTable("sys_function_en", categories, groups));
}

// SQLite normally creates a database file when it opens a path that does not exist. Looking up the
// reference must not leave such a file behind.
void TestPanelLogic::missingFileIsNotCreated()
{
    // Declared before the database object, so the folder is removed after that object has been
    // destroyed.
    QTemporaryDir dir;
    qputenv("LUMORA_APP_DIR", dir.path().toUtf8());
    // The constructor already tries to open the file and reports the failure. Its wording may
    // vary, so any text that is not empty is accepted.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(".+"));
    FunctionDatabase db;
    QVERIFY(!db.isOpen());
    QStringList categories;
    QList<QList<FunctionRecord>> groups;
    // The second open attempt and the missing table each report a line.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(".+"));
    QTest::ignoreMessage(QtDebugMsg, "table[sys_function_cn] column is less than 7");
    QVERIFY(!db.readTable("sys_function_cn", categories, groups));
    QVERIFY(!QFileInfo::exists(dir.filePath("sys.db")));
    // Looks at the whole folder, so a side file under another name would be noticed too.
    QVERIFY(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

// A file that is no database (or an empty one) reads as a reference without the table.
void TestPanelLogic::damagedFile_data()
{
    QTest::addColumn<QByteArray>("content");
    // 23 characters repeated 200 times make 4600 bytes, well beyond the length of an SQLite
    // header, so the content is what gets refused and not the size.
    QTest::newRow("text") << QByteArray("this is not a database\n").repeated(200);
    QTest::newRow("empty") << QByteArray();
    // The length 16 is given so that the closing zero byte belongs to the array. With 80 more
    // bytes the file has 96, short of the 100 bytes of a full SQLite header.
    QTest::newRow("cut header") << QByteArray("SQLite format 3\0", 16) + QByteArray(80, '\x7f');
}

void TestPanelLogic::damagedFile()
{
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    QFile file(dir.filePath("sys.db"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), qint64(content.size()));
    // Closing writes the buffered content out before the database opens the same path.
    file.close();
    qputenv("LUMORA_APP_DIR", dir.path().toUtf8());
    FunctionDatabase db;
    QStringList categories;
    QList<QList<FunctionRecord>> groups;
    QTest::ignoreMessage(QtDebugMsg, "table[sys_function_cn] column is less than 7");
    QVERIFY(!db.readTable("sys_function_cn", categories, groups));
    QVERIFY(categories.isEmpty());
    // Read only: the file is left as it was.
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), content);
}

// Where a control goes; "|" marks the caret.
void TestPanelLogic::placeUiControl_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // With no element to follow, the control is indented by one tab. The test's template puts that
    // indent where its two %s stand.
    QTest::newRow("empty array on one line") << "{\"views\":[|]}"
                                             << "{\"views\":[\n\t{\n\t\tx\n\t}\n]}";
    // The caret before the first element puts the control in front, with a comma behind it. The
    // indent of two blanks is taken over from the element.
    QTest::newRow("before the only element") << "[\n  |{\"a\":1}\n]"
                                             << "[\n  {\n\t  x\n  },\n  {\"a\":1}\n]";
    // A caret within an element does not split it: the control goes behind that element.
    QTest::newRow("inside an element") << "[\n  {\"a\":|1},\n  {\"b\":2}\n]"
                                       << "[\n  {\"a\":1},\n  {\n\t  x\n  },\n  {\"b\":2}\n]";
    // The two elements lack a comma between them. Both commas are added, one in front of the
    // control and one behind it.
    QTest::newRow("missing comma mended") << "[\n  {\"a\":1}\n  |\n  {\"b\":2}\n]"
                                          << "[\n  {\"a\":1},\n  {\n\t  x\n  },\n  {\"b\":2}\n]";
    // Brackets in a string are text and neither open nor close an array, so the control goes
    // behind the whole element.
    QTest::newRow("bracket inside a string") << "[\n  {\"t\":\"]|[\"}\n]"
                                             << "[\n  {\"t\":\"][\"},\n  {\n\t  x\n  }\n]";
    // The caret is in a line comment, where a control would be lost. It goes ahead of the comment
    // instead.
    QTest::newRow("comment in the array") << "[\n  // note |\n]"
                                          << "[\n\t{\n\t\tx\n\t}\n  // note \n]";
    // The break added in front of the control is CR LF like the document's own, while the breaks
    // inside the template stay as they are.
    QTest::newRow("CR LF blank line") << "[\r\n  {\"a\":1}\r\n  |\r\n]"
                                      << "[\r\n  {\"a\":1},\r\n  {\n\t  x\n  }\r\n]";
    // In a document of blanks the control itself becomes the root, indented by the blank already
    // there.
    QTest::newRow("blank document") << " |"
                                    << " {\n\t x\n }";
}

// The caret where a click puts it, or in a string: the control goes into the
// document's structure, which then still reads, or nowhere.
void TestPanelLogic::placeUiControlKeepsTheDocument_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // One page and the two outcomes expected from it: the control behind the existing element, or
    // in front of it.
    const QString page = "{\n\t\"type\" : \"Page\",\n\t\"views\" : [\n\t\t{\"id\" : \"a\"}\n\t]\n}";
    const QString last =
        "{\n\t\"type\" : \"Page\",\n\t\"views\" : [\n\t\t{\"id\" : \"a\"},\n\t\t{\n\t\t\tx\n\t\t}\n\t]\n}";
    const QString first =
        "{\n\t\"type\" : \"Page\",\n\t\"views\" : [\n\t\t{\n\t\t\tx\n\t\t},\n\t\t{\"id\" : \"a\"}\n\t]\n}";
    QTest::newRow("behind the root") << page + "|" << last;
    QTest::newRow("on the line below the root") << page + "\n|" << last + "\n";
    // Ahead of the root the control becomes the first element, whereas behind the root it becomes
    // the last.
    QTest::newRow("in front of the root") << "|" + page << first;
    // Position 14 falls between the P and the a of "Page", so the caret is in a string outside the
    // array.
    QTest::newRow("in the root's type string") << QString(page).insert(14, '|') << last;
    // The style object around the caret has no array, so the control goes to the views array
    // further out. The line has no indent, hence none for the control.
    QTest::newRow("in an object without an array, below one with")
        << "{\"views\":[1],\"style\":{\"color\":\"r|ed\"}}"
        << "{\"views\":[1,\n{\n\tx\n}],\"style\":{\"color\":\"red\"}}";
    QTest::newRow("behind a root array") << "[1]|"
                                         << "[1,\n{\n\tx\n}]";
    // Without an array there is no place for a control. No edit is returned and the text stays as
    // it is, as in the rows below.
    QTest::newRow("no array: in a string") << "{\"title\":\"a|b\"}"
                                           << "{\"title\":\"ab\"}";
    QTest::newRow("no array: behind the root") << "{\"title\":\"ab\"}\n|"
                                               << "{\"title\":\"ab\"}\n";
    QTest::newRow("no array: a number") << "|12"
                                        << "12";
}

void TestPanelLogic::placeUiControlKeepsTheDocument()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    const int caret = text.indexOf('|');
    text.remove(caret, 1);
    QString result = text;
    // The edits refer to positions in the text as passed in. They are applied in the order given,
    // which works because they run from the end of the text to its start.
    const QList<TextEdit> edits = ::placeUiControl(text, caret, "{\n\t%sx\n%s}");
    for (const TextEdit &edit : edits)
        result.replace(edit.position, edit.removed, edit.text);
    QCOMPARE(result, expected);
    // An empty list has to mean an unchanged text and the other way round, so an edit that changes
    // nothing would fail here.
    QVERIFY(edits.isEmpty() == (result == text));
    // Filled with a real value in place of the marker, the result still reads.
    QCOMPARE(checkJsonSyntax("ui.json", result.replace("\tx\n", "\t\"id\" : \"b\"\n")), QString());
}

void TestPanelLogic::placeUiControl()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    const int caret = text.indexOf('|');
    text.remove(caret, 1);
    QString result = text;
    const QList<TextEdit> edits = ::placeUiControl(text, caret, "{\n\t%sx\n%s}");
    // Positions must fall strictly. An edit then never shifts the place of one still to be
    // applied, for instance the comma in front of a control inserted further on.
    for (int i = 1; i < edits.size(); ++i)
        QVERIFY(edits.at(i).position < edits.at(i - 1).position);
    for (const TextEdit &edit : edits)
        result.replace(edit.position, edit.removed, edit.text);
    QCOMPARE(result, expected);
}

// Members of a library and their call tips, from the completion entries.
void TestPanelLogic::libraryMembersAndTips()
{
    // Holds the same name with and without a call, a bare library name and a member that is no
    // function, so that the lookups have something to leave out.
    const QStringList entries{"string.format(format, ...)",
                              "string.len(s)",
                              "string.format",
                              "math.floor(x)",
                              "print(...)",
                              "string",
                              "io.stdout"};
    // string.format is stored twice but listed once, and the bare entry "string" adds no member.
    QCOMPARE(libraryMembers(entries, "string", ""), (QStringList{"format", "len"}));
    // The typed beginning is compared without regard to case: F finds format.
    QCOMPARE(libraryMembers(entries, "string", "F"), QStringList{"format"});
    QCOMPARE(libraryMembers(entries, "os", ""), QStringList());
    // A tip needs the brackets, so the bare "string.format" entry gives none.
    QCOMPARE(qualifiedCallTips(entries, "string.format"), QStringList{"string.format(format, ...)"});
    QCOMPARE(qualifiedCallTips(entries, "math.floor"), QStringList{"math.floor(x)"});
    QCOMPARE(qualifiedCallTips(entries, "io.stdout"), QStringList());
    // The name is what remains without the results in front of the equals sign and the arguments
    // behind the bracket.
    QCOMPARE(apiEntryName("s = string.format(format, ...)"), QString("string.format"));
    QCOMPARE(apiEntryName("first, last = string.find(s, p)"), QString("string.find"));
    // The colon of a method call becomes a dot, so both ways of writing share one form of name.
    QCOMPARE(apiEntryName("obj:method(a)"), QString("obj.method"));
}

// The suffix alone decides, in any case; a suffix behind another is not the kind.
void TestPanelLogic::kindBySuffix_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<DocumentKind>("kind");
    QTest::newRow("lua") << "/w/p/rvn/src/main.lua" << DocumentKind::Lua;
    QTest::newRow("upper case lua") << "/w/MAIN.LUA" << DocumentKind::Lua;
    QTest::newRow("json") << "/w/p/rvn/ui/ui.json" << DocumentKind::Json;
    QTest::newRow("mixed case json") << QString::fromUtf8("/w/界面 a.Json") << DocumentKind::Json;
    // A name that consists of the suffix alone still counts as having it.
    QTest::newRow("hidden lua") << "/w/.lua" << DocumentKind::Lua;
    QTest::newRow("backup of a lua") << "/w/main.lua.bak" << DocumentKind::Other;
    // The dot belongs to the folder; the file itself has no suffix.
    QTest::newRow("lua in a folder's name") << "/w/a.lua/readme" << DocumentKind::Other;
    QTest::newRow("text") << "/w/notes.txt" << DocumentKind::Other;
    QTest::newRow("no suffix") << "/w/lua" << DocumentKind::Other;
}

void TestPanelLogic::kindBySuffix()
{
    QFETCH(QString, path);
    QFETCH(DocumentKind, kind);
    QCOMPARE(kindOf(path), kind);
}

// Runs with a QCoreApplication, so no display is needed, while Qt can still load its SQLite
// driver.
QTEST_GUILESS_MAIN(TestPanelLogic)
#include "test_panel_logic.moc"
