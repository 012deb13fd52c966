// The function reference the build ships as "sys.db": read the way the studio
// reads it, in both languages, against the list of the Lua 5.1 standard library.
#include "editor/functiondatabase.h"

#include <QDir>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace
{

// One library: its category title in both languages, as UTF-8, and the names that belong to it.
struct Library {
    const char *english;
    const char *chinese;
    QStringList names;
};

// Every name of the Lua 5.1 standard library, by library; the file methods
// are listed the way the reference names them.
const QList<Library> &standardLibrary()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The order of the entries matters too, since the categories of each table are compared
    // with it.
    static const QList<Library> libraries = {
        {"Basic",
         "基础函数",
         {"assert",   "collectgarbage", "dofile",     "error",  "getfenv", "getmetatable", "ipairs",
          "load",     "loadfile",       "loadstring", "next",   "pairs",   "pcall",        "print",
          "rawequal", "rawget",         "rawset",     "select", "setfenv", "setmetatable", "tonumber",
          "tostring", "type",           "unpack",     "xpcall", "_G",      "_VERSION"}},
        {"String",
         "字符串",
         {"string.byte", "string.char", "string.dump", "string.find", "string.format", "string.gmatch",
          "string.gsub", "string.len", "string.lower", "string.match", "string.rep", "string.reverse",
          "string.sub", "string.upper"}},
        {"Table", "表", {"table.concat", "table.insert", "table.maxn", "table.remove", "table.sort"}},
        {"Math", "数学", {"math.abs",   "math.acos",  "math.asin",  "math.atan",   "math.atan2",
                          "math.ceil",  "math.cos",   "math.cosh",  "math.deg",    "math.exp",
                          "math.floor", "math.fmod",  "math.frexp", "math.huge",   "math.ldexp",
                          "math.log",   "math.log10", "math.max",   "math.min",    "math.modf",
                          "math.pi",    "math.pow",   "math.rad",   "math.random", "math.randomseed",
                          "math.sin",   "math.sinh",  "math.sqrt",  "math.tan",    "math.tanh"}},
        {"IO",
         "输入输出",
         {"io.close",   "io.flush",   "io.input",   "io.lines",  "io.open",    "io.output",    "io.popen",
          "io.read",    "io.stderr",  "io.stdin",   "io.stdout", "io.tmpfile", "io.type",      "io.write",
          "file:close", "file:flush", "file:lines", "file:read", "file:seek",  "file:setvbuf", "file:write"}},
        {"OS",
         "系统",
         {"os.clock", "os.date", "os.difftime", "os.execute", "os.exit", "os.getenv", "os.remove",
          "os.rename", "os.setlocale", "os.time", "os.tmpname"}},
        {"Coroutine",
         "协程",
         {"coroutine.create", "coroutine.resume", "coroutine.running", "coroutine.status", "coroutine.wrap",
          "coroutine.yield"}},
        {"Package",
         "模块",
         {"module", "require", "package.cpath", "package.loaded", "package.loaders", "package.loadlib",
          "package.path", "package.preload", "package.seeall"}},
        {"Debug",
         "调试",
         {"debug.debug", "debug.getfenv", "debug.gethook", "debug.getinfo", "debug.getlocal",
          "debug.getmetatable", "debug.getregistry", "debug.getupvalue", "debug.setfenv", "debug.sethook",
          "debug.setlocal", "debug.setmetatable", "debug.setupvalue", "debug.traceback"}},
    };
    return libraries;
}

// Any table name other than "sys_function_en" gets the Chinese title.
QString categoryOf(const Library &library, const QString &table)
{
    return table == "sys_function_en" ? QString::fromUtf8(library.english)
                                      : QString::fromUtf8(library.chinese);
}

} // namespace

// QtTest runs the private slots in turn and calls a test's _data function first to get its rows.
// The helpers stand outside the slots section so that they are not run as tests.
class TestSysDb : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void readAsTheStudioDoes_data();
    void readAsTheStudioDoes();
    void wholeStandardLibrary_data();
    void wholeStandardLibrary();
    void sameFunctionsInBothLanguages();
    void parameterTablesAsTheCardShowsThem_data();
    void parameterTablesAsTheCardShowsThem();
    void callFormsNameTheirFunction_data();
    void callFormsNameTheirFunction();
    void examplesCompile_data();
    void examplesCompile();

private:
    void addTables();
    // name -> record, and the category order, of one table.
    QMap<QString, FunctionRecord> records(const QString &table, QStringList *categories = nullptr);
};

// Runs before the tests, and a failure here stops them all. With LUMORA_BIN_DIR unset, bin is
// empty and the check looks for "/sys.db".
void TestSysDb::initTestCase()
{
    const QString bin = qEnvironmentVariable("LUMORA_BIN_DIR");
    QVERIFY2(QFileInfo::exists(bin + "/sys.db"), qPrintable("no sys.db in " + bin));
    // Set at this point so that it is in place before any test opens a FunctionDatabase.
    qputenv("LUMORA_APP_DIR", bin.toUtf8());
}

// Shared by the _data functions: each test that calls this runs once per language, with the table
// name as its only column.
void TestSysDb::addTables()
{
    QTest::addColumn<QString>("table");
    QTest::newRow("english") << "sys_function_en";
    QTest::newRow("chinese") << "sys_function_cn";
}

// Flattens the groups of a table into one map. If the read fails, the map is empty and *categories
// is left untouched, so callers have to treat an empty map as a failure. The map sorts by name, so
// the order of the table is lost; a test that needs the order has to read the groups itself.
QMap<QString, FunctionRecord> TestSysDb::records(const QString &table, QStringList *categories)
{
    FunctionDatabase db;
    QStringList names;
    QList<QList<FunctionRecord>> groups;
    QMap<QString, FunctionRecord> byName;
    if (!db.readTable(table, names, groups))
        return byName;
    for (const QList<FunctionRecord> &group : groups) {
        for (const FunctionRecord &record : group) {
            if (byName.contains(record.name))
                qWarning().noquote() << table << "holds" << record.name << "twice";
            // A repeated name replaces the earlier record, so without the warning above the
            // duplicate would vanish unnoticed.
            byName.insert(record.name, record);
        }
    }
    if (categories)
        *categories = names;
    return byName;
}

void TestSysDb::readAsTheStudioDoes_data()
{
    addTables();
}

// Seven columns, and every field the panel, the card and the completion list show is filled.
void TestSysDb::readAsTheStudioDoes()
{
    QFETCH(QString, table);
    FunctionDatabase db;
    QStringList categories;
    QList<QList<FunctionRecord>> groups;
    QVERIFY(db.readTable(table, categories, groups));
    // Also guards the groups.first() calls at the end.
    QVERIFY(!groups.isEmpty());
    QSet<QString> seen;
    for (const QList<FunctionRecord> &group : groups) {
        for (const FunctionRecord &r : group) {
            // Labels the failure messages with the table and the function, since many records
            // share one test row.
            const QString what = table + " " + r.name;
            QVERIFY2(!r.name.isEmpty() && !r.name.contains(' '), qPrintable(what));
            QVERIFY2(!seen.contains(r.name), qPrintable(what + " twice"));
            seen.insert(r.name);
            QVERIFY2(!r.description.isEmpty(), qPrintable(what));
            QVERIFY2(!r.category.isEmpty(), qPrintable(what));
            // These three texts are trimmed first, so one made only of blanks counts as empty.
            QVERIFY2(!r.lexer.trimmed().isEmpty(), qPrintable(what));
            QVERIFY2(!r.instruction.trimmed().isEmpty(), qPrintable(what));
            QVERIFY2(!r.example.trimmed().isEmpty(), qPrintable(what));
            // The record string is split at "$$$$" into exactly five parts.
            QVERIFY2(formatFunctionRecord(r).split("$$$$", Qt::KeepEmptyParts).size() == 5, qPrintable(what));
        }
    }
    // The rows the studio shows first.
    QCOMPARE(groups.first().first().name, QString("print"));
    QCOMPARE(groups.first().at(1).name, QString("type"));
}

void TestSysDb::wholeStandardLibrary_data()
{
    addTables();
}

// Each library is one category, in the language of the table, holding exactly its functions.
void TestSysDb::wholeStandardLibrary()
{
    QFETCH(QString, table);
    QStringList categories;
    const QMap<QString, FunctionRecord> byName = records(table, &categories);
    // The loops only collect, so that a failure can list all offenders of its kind at once. A name
    // lands in missing when the table has no record of it, and in misplaced when its record sits
    // in another category.
    QStringList expectedCategories;
    QStringList missing;
    QStringList misplaced;
    QSet<QString> listed;
    for (const Library &library : standardLibrary()) {
        const QString category = categoryOf(library, table);
        expectedCategories << category;
        for (const QString &name : library.names) {
            // Recorded even when the table lacks the name: listed is the full reference against
            // which strays are found.
            listed.insert(name);
            if (!byName.contains(name))
                missing << name;
            else if (byName.value(name).category != category)
                misplaced << name + " in " + byName.value(name).category;
        }
    }
    QStringList strays;
    // The reverse direction: names in the table that no library claims.
    for (const QString &name : byName.keys()) {
        if (!listed.contains(name))
            strays << name;
    }
    QVERIFY2(missing.isEmpty(), qPrintable("missing: " + missing.join(", ")));
    QVERIFY2(misplaced.isEmpty(), qPrintable("misplaced: " + misplaced.join(", ")));
    QVERIFY2(strays.isEmpty(), qPrintable("not in the standard library: " + strays.join(", ")));
    // Compares order as well as content, so swapped, extra or repeated categories fail too.
    QCOMPARE(categories, expectedCategories);
}

void TestSysDb::sameFunctionsInBothLanguages()
{
    // Plain lists filled in reading order. The map from records() would sort the names and hide a
    // difference in order between the tables.
    QStringList en;
    QStringList cn;
    QList<QList<FunctionRecord>> groups;
    {
        FunctionDatabase db;
        QStringList categories;
        QVERIFY(db.readTable("sys_function_en", categories, groups));
        for (const auto &group : groups)
            for (const FunctionRecord &r : group)
                en << r.name;
        // The lists are only appended to: both start empty.
        categories.clear();
        groups.clear();
        QVERIFY(db.readTable("sys_function_cn", categories, groups));
        for (const auto &group : groups)
            for (const FunctionRecord &r : group)
                cn << r.name;
    }
    // Same names in the same order, so both panels list them alike.
    QCOMPARE(cn, en);
    // The Chinese table is written in Chinese, not copied from the English one.
    const QMap<QString, FunctionRecord> english = records("sys_function_en");
    const QMap<QString, FunctionRecord> chinese = records("sys_function_cn");
    // Matches one character of the CJK Unified Ideographs block; finding a single one is enough to
    // count a text as Chinese.
    const QRegularExpression han("[\\x{4e00}-\\x{9fff}]");
    // Chinese prose takes full-width commas and semicolons.
    const QRegularExpression halfWidth("[\\x{4e00}-\\x{9fff}][,;]");
    // The half-width pattern hits only a comma or semicolon directly after a Chinese character, so
    // "a, b" inside a Chinese text is accepted. Going through en covers both tables, as the name
    // lists were just found equal.
    for (const QString &name : en) {
        QVERIFY2(chinese.value(name).description.contains(han), qPrintable(name));
        QVERIFY2(chinese.value(name).instruction.contains(han), qPrintable(name));
        QVERIFY2(!chinese.value(name).description.contains(halfWidth), qPrintable(name));
        QVERIFY2(!chinese.value(name).instruction.contains(halfWidth), qPrintable(name));
        QVERIFY2(!english.value(name).description.contains(han), qPrintable(name));
        QVERIFY2(!english.value(name).instruction.contains(han), qPrintable(name));
    }
}

void TestSysDb::parameterTablesAsTheCardShowsThem_data()
{
    addTables();
}

// The card turns a three-column table with its alignment row into one line per
// row; a stray bar or colon in a cell would tear a line apart.
void TestSysDb::parameterTablesAsTheCardShowsThem()
{
    QFETCH(QString, table);
    // Exactly three cells of at least one character each, closed by bars on both sides.
    // "|s|string|the text|" matches; "|s|string|" and a line with a fourth cell do not.
    const QRegularExpression row("^\\|([^|:]+)\\|([^|:]+)\\|([^|:]+)\\|$");
    const QMap<QString, FunctionRecord> byName = records(table);
    QVERIFY(!byName.isEmpty());
    for (const FunctionRecord &r : byName) {
        const QStringList lines = r.instruction.split('\n');
        // Heading, alignment row and at least one parameter row. This also makes at(0) and at(1)
        // below valid.
        QVERIFY2(lines.size() >= 3, qPrintable(r.name));
        QVERIFY2(row.match(lines.at(0)).hasMatch(), qPrintable(r.name + ": " + lines.at(0)));
        // Compared as text because the colons of the alignment row would fail the row pattern.
        QVERIFY2(lines.at(1) == "|:-:|:-:|:-:|", qPrintable(r.name + ": " + lines.at(1)));
        for (int i = 2; i < lines.size(); ++i) {
            // A line break at the end of the instruction fails here as well: split keeps the empty
            // last line, and that matches no row.
            const QRegularExpressionMatch m = row.match(lines.at(i));
            QVERIFY2(m.hasMatch(), qPrintable(r.name + ": " + lines.at(i)));
            // A blank satisfies the pattern, so "| |number|x|" gets this far and is rejected for
            // its empty first cell.
            for (int c = 1; c <= 3; ++c)
                QVERIFY2(!m.captured(c).trimmed().isEmpty(), qPrintable(r.name + ": " + lines.at(i)));
        }
    }
}

void TestSysDb::callFormsNameTheirFunction_data()
{
    addTables();
}

// The completion list offers what the call form names: its own function.
void TestSysDb::callFormsNameTheirFunction()
{
    QFETCH(QString, table);
    const QMap<QString, FunctionRecord> byName = records(table);
    // Without this check a table that could not be read would pass, as the loop would have nothing
    // to look at.
    QVERIFY(!byName.isEmpty());
    for (const FunctionRecord &r : byName) {
        // One equals sign is allowed, as in a result assigned from a call; a second one is not.
        QVERIFY2(r.lexer.count('=') <= 1, qPrintable(r.name + ": " + r.lexer));
        const QString entry = functionCompletionEntry(r);
        // The bracket has to follow the name directly: for type, "type(v)" passes and "typeof(v)"
        // does not. Entries that are not called, such as a constant, have to equal the bare name.
        const bool call = entry.startsWith(r.name + "(");
        QVERIFY2(call || entry == r.name, qPrintable(r.name + ": " + r.lexer));
    }
}

void TestSysDb::examplesCompile_data()
{
    addTables();
}

// Each example compiles as Lua 5.1.
void TestSysDb::examplesCompile()
{
    QFETCH(QString, table);
    // The versioned name is tried first because plain luac may belong to another Lua release with
    // a different syntax.
    QString luac = QStandardPaths::findExecutable("luac5.1");
    if (luac.isEmpty())
        luac = QStandardPaths::findExecutable("luac");
    QVERIFY2(!luac.isEmpty(), "luac5.1 is not installed (scripts/install-deps installs it)");
    // Removes itself and the written scripts when the test returns.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QMap<QString, FunctionRecord> byName = records(table);
    QVERIFY(!byName.isEmpty());
    // Gathers the compiler messages of all examples, so that one run shows every broken one.
    QStringList failures;
    for (const FunctionRecord &r : byName) {
        QString file = r.name;
        // Dots and colons become underscores, so "file:close" is written to file_close.lua. Two
        // names that mapped to one file would do no harm, since each script is compiled before the
        // next is written.
        file.replace(QRegularExpression("[^A-Za-z0-9_]"), "_");
        const QString path = dir.filePath(file + ".lua");
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(r.example.toUtf8());
        // Closing flushes the text to disk; out is still in scope when luac starts and would
        // otherwise hold back buffered data.
        out.close();
        QProcess p;
        // With -p luac only parses the script and writes no bytecode file.
        p.start(luac, {"-p", path});
        // False if luac could not be started or has not ended within 10 seconds.
        QVERIFY(p.waitForFinished(10000));
        // The exit code means something only after a normal exit, so a crash is tested for first.
        if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            failures << r.name + ": " + QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
    }
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
}

// No widgets are used, so a QCoreApplication is enough and the test runs without a display.
QTEST_GUILESS_MAIN(TestSysDb)
#include "test_sysdb.moc"
