/*
 * Tests the Lua and JSON syntax checks, the two formatters and the JSON reader, mostly as tables
 * of input and exact output. The Lua formatter takes its indent rules from a script in the
 * application folder, which initTestCase() points at dir_, so a formatting test must install a
 * script with useScript() or useShippedScript() before it calls formatLuaCode(). That file stays
 * between tests, while state_ serves the syntax and package path tests. The checks and formatters
 * return an empty string for success and an error text otherwise, and a failed format must leave
 * its output argument alone.
 */
#include "base/luajsontools.h"
#include "tests/testfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>

#include <json/json.h>
#include <lua.hpp>

namespace {

// Marks each line with its answers: "d1i0 ..." closes, "d0i1 ..." opens.
const char *const fixtureScript = R"lua(
function isdecindent(line)
    if line:find("failDec") then error("dec failed") end
    return tonumber(line:match("^d(%-?%d+)")) or 0
end
function isincindent(line)
    if line:find("failInc") then error("inc failed") end
    return tonumber(line:match("i(%-?%d+)")) or line:match("^notanumber") and "x" or 0
end
)lua";

// The variable has to be set by whoever starts the test. Unset, it gives an empty string, and the
// copy of the shipped script then fails its check.
QString sourceDir() { return qEnvironmentVariable("LUMORA_SOURCE_DIR"); }

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
// The values the reader takes from text (null when it cannot read it).
Json::Value readJson(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    Json::Reader reader;
    Json::Value root;
    // Comments are not collected, since only values are compared. A failed parse gives a null
    // value, which the caller must rule out before comparing two results.
    if (!reader.parse(bytes.constData(), bytes.constData() + bytes.size(), root, false))
        return Json::Value();
    return root;
}
#pragma GCC diagnostic pop

} // namespace

class TestLuaJsonTools : public QObject
{
    Q_OBJECT
    QTemporaryDir dir_;
    // One state for the whole run, opened in initTestCase() and closed in cleanupTestCase(). Tests
    // that use it must leave its stack as they found it, and any global they set stays visible to
    // later tests.
    lua_State *state_ = nullptr;

    // A failed QVERIFY in here marks the test as failed but returns only from this helper, so the
    // calling test goes on to its next line.
    void useScript(const QByteArray &script)
    {
        QFile::remove(dir_.filePath(luaConfigScriptName));
        QVERIFY(writeBytes(dir_.filePath(luaConfigScriptName), script));
    }

    void useShippedScript()
    {
        // QFile::copy() does not overwrite, so the script of an earlier test must go first or the
        // copy fails.
        QFile::remove(dir_.filePath(luaConfigScriptName));
        QVERIFY(QFile::copy(sourceDir() + "/resources/configCatchColor.lua", dir_.filePath(luaConfigScriptName)));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        // Set before any formatting call, so that the script is looked for in the temporary
        // folder, where each test can replace it.
        qputenv("LUMORA_APP_DIR", QFile::encodeName(dir_.path()));
        state_ = luaL_newstate();
        luaL_openlibs(state_);
    }

    void cleanupTestCase() { lua_close(state_); }

    // ---- Lua syntax ----

    void checkLuaSyntax_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("error");
        QTest::newRow("valid") << "a.lua" << "local x = 1\nreturn x" << "";
        QTest::newRow("error names chunk and line") << "main.lua"
                                                    << "local x = 1\nlocal y = = 2"
                                                    << "main.lua:2: unexpected symbol near '='";
        QTest::newRow("any suffix with a source") << "notes.txt"
                                                  << "if then"
                                                  << "notes.txt:1: unexpected symbol near 'then'";
        QTest::newRow("unfinished block")
            << "b.lua"
            << "function f()\n"
            << "b.lua:2: 'end' expected (to close 'function' at line 1) near '<eof>'";
        // Lua's loader skips a first line starting with '#'; the lines keep their numbers.
        QTest::newRow("#! line") << "s.lua"
                                 << "#!/usr/bin/lua\nlocal x = 1\nreturn x"
                                 << "";
        QTest::newRow("#! line, error below") << "s.lua"
                                              << "#!/usr/bin/env lua\n\nx = = 1"
                                              << "s.lua:3: unexpected symbol near '='";
        QTest::newRow("# line ended by CR LF") << "s.lua"
                                               << "# anything ( [[\r\nx = = 1"
                                               << "s.lua:2: unexpected symbol near '='";
        QTest::newRow("# line ended by a lone CR") << "s.lua"
                                                   << "#!lua\rx = = 1"
                                                   << "s.lua:2: unexpected symbol near '='";
        QTest::newRow("# line alone") << "s.lua"
                                      << "#!/usr/bin/lua"
                                      << "";
        QTest::newRow("# below the first line") << "s.lua"
                                                << "x = 1\n#!y"
                                                << "s.lua:2: unexpected symbol near '#'";
        QTest::newRow("# after a blank") << "s.lua"
                                         << " #!/usr/bin/lua"
                                         << "s.lua:1: unexpected symbol near '#'";
        // A lone CR ends a line as in Lua's lexer.
        QTest::newRow("lone CR") << "s.lua"
                                 << "local a = 1 -- one\rx = = 2\r"
                                 << "s.lua:2: unexpected symbol near '='";
        QTest::newRow("no source, .txt name") << "missing.txt" << "" << "";
        QTest::newRow("no source, no name") << "" << "" << "";
        // A file that cannot be read gives no error: the check reports on syntax and leaves read
        // failures to others.
        QTest::newRow("unreadable file passes") << "/nonexistent/x.lua" << "" << "";
    }
    void checkLuaSyntax()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, source);
        QFETCH(QString, error);
        const int top = lua_gettop(state_);
        // The leading :: is needed because the slot has the same name as the function under test
        // and would otherwise hide it.
        QCOMPARE(::checkLuaSyntax(fileName, state_, source), error);
        QCOMPARE(lua_gettop(state_), top);
    }

    void checkLuaSyntaxReadsFile()
    {
        const QString path = dir_.filePath("Broken.LUA");
        QVERIFY(writeBytes(path, "print('ok')\r\nx = = 1\r\n"));
        // With no source argument the text comes from the file. The upper-case suffix must still
        // count as Lua, and the CR LF in the file is one line end, so the bad line is number 2.
        const QString error = ::checkLuaSyntax(path, state_);
        QCOMPARE(error, path + ":2: unexpected symbol near '='");
        // The file is compiled, never run.
        const QString runs = dir_.filePath("runs.lua");
        QVERIFY(writeBytes(runs, "ranIt = true"));
        QCOMPARE(::checkLuaSyntax(runs, state_), QString());
        // The chunk would set this global if it ran. Compiling alone leaves it nil, which matters
        // because checking a file must have no effects.
        lua_getglobal(state_, "ranIt");
        QVERIFY(lua_isnil(state_, -1));
        lua_pop(state_, 1);
    }

    void makeIndent_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("indent");
        // A level below zero gives no indent; each level above zero adds two spaces.
        QTest::newRow("negative") << -3 << "";
        QTest::newRow("zero") << 0 << "";
        QTest::newRow("one") << 1 << "  ";
        QTest::newRow("three") << 3 << "      ";
    }
    void makeIndent()
    {
        QFETCH(int, level);
        QFETCH(QString, indent);
        QCOMPARE(::makeIndent(level), indent);
    }

    void setLuaPackagePath()
    {
        QVERIFY(writeBytes(dir_.filePath("besidemodule.lua"), "return { answer = 42 }"));
        const int top = lua_gettop(state_);
        ::setLuaPackagePath(state_, QTextCodec::codecForName("UTF-8"));
        QCOMPARE(lua_gettop(state_), top);
        lua_getglobal(state_, "package");
        lua_getfield(state_, -1, "path");
        // The folder goes to the end of the search path, so modules found through the earlier
        // entries still win over files beside the application.
        QVERIFY(QString::fromUtf8(lua_tostring(state_, -1)).endsWith(";" + dir_.path() + "/?.lua"));
        lua_pop(state_, 2);
        QCOMPARE(luaL_dostring(state_, "return require('besidemodule').answer"), 0);
        QCOMPARE(int(lua_tointeger(state_, -1)), 42);
        // Drops the result that luaL_dostring() left on the stack, giving the shared state back at
        // its old height.
        lua_settop(state_, top);
    }

    void queryIndentChange_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("stripped");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("decrease");
        QTest::addColumn<int>("increase");
        // 7 marks a value the call did not touch.
        QTest::newRow("opens") << "    d0i1" << "d0i1" << true << 0 << 1;
        QTest::newRow("spaces then tabs") << "  \t\td1i0" << "d1i0" << true << 1 << 0;
        QTest::newRow("tab then spaces") << "\t  d1i1"
                                         << "d1i1" << true << 1 << 1;
        QTest::newRow("mixed") << " \t \t  d0i1"
                               << "d0i1" << true << 0 << 1;
        // A line of blanks does not reach the script, so both counts keep their 7. The CR is not
        // stripped, since it belongs to the line end.
        QTest::newRow("blank") << " \t \r"
                               << "\r" << true << 7 << 7;
        // The fixture's isincindent() returns the string "x" for this line. An answer that is no
        // number is read as 0 and is not an error.
        QTest::newRow("not a number reads 0") << "notanumber" << "notanumber" << true << 0 << 0;
        QTest::newRow("dec fails") << "failDec d1i1" << "failDec d1i1" << false << 7 << 7;
        // The decrease is asked first and is stored as 1 before the increase call fails, so a
        // false result can still leave one count changed. In the row above, the first call fails
        // and both counts stay at 7.
        QTest::newRow("inc fails") << "d1 failInc" << "d1 failInc" << false << 1 << 7;
    }
    void queryIndentChange()
    {
        QFETCH(QString, line);
        QFETCH(QString, stripped);
        QFETCH(bool, ok);
        QFETCH(int, decrease);
        QFETCH(int, increase);
        // A state of its own, so the fixture's global functions do not stay behind in the shared
        // one.
        lua_State *state = luaL_newstate();
        luaL_openlibs(state);
        QCOMPARE(luaL_dostring(state, fixtureScript), 0);
        const int top = lua_gettop(state);
        // 7 is an answer that no row's script gives, so it shows which counts were written.
        int dec = 7, inc = 7;
        QCOMPARE(::queryIndentChange(line, state, dec, inc), ok);
        QCOMPARE(line, stripped);
        QCOMPARE(dec, decrease);
        QCOMPARE(inc, increase);
        QCOMPARE(lua_gettop(state), top);
        lua_close(state);
    }

    void queryIndentChangeKeepsStack()
    {
        // The long-lived state must not grow however many lines fail; each
        // failure goes to the debug log.
        static QStringList logged;
        logged.clear();
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext &, const QString &message) {
                if (type == QtDebugMsg)
                    logged << message;
            });
        lua_State *state = luaL_newstate();
        luaL_openlibs(state);
        QCOMPARE(luaL_dostring(state, fixtureScript), 0);
        // Even numbers fail in the increase call and odd ones in the decrease call, so both error
        // paths run 5000 times. A single value left on the stack per failure would show in the
        // height checked afterwards.
        for (int i = 0; i < 10000; ++i) {
            QString line = i % 2 ? "failDec" : "d0 failInc";
            int dec = 0, inc = 0;
            QVERIFY(!::queryIndentChange(line, state, dec, inc));
        }
        qInstallMessageHandler(previous);
        QCOMPARE(lua_gettop(state), 0);
        lua_close(state);
        QCOMPARE(logged.size(), 10000);
        QVERIFY2(logged.first().contains(":7: inc failed"), qPrintable(logged.first()));
        QVERIFY2(logged.last().contains(":3: dec failed"), qPrintable(logged.last()));
    }

    // ---- Lua re-indenting: the decision table with a fixture script ----

    void formatLuaCodeTable_data()
    {
        // Each row states a line's answers in the line itself. A decrease of 1 lowers the level
        // before the line is written, and an increase of 1 raises it for the lines after. So
        // "d0i1, x, d1i0, y" is written at levels 0, 1, 0, 0.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("open and close") << "d0i1\nx\nd1i0\ny" << "d0i1\n  x\nd1i0\ny";
        // The second line closes and opens at once: it is written at level 0, one below the first
        // block's content, and x after it is back at level 1. This is the shape of "else".
        QTest::newRow("close and open") << "d0i1\nd1i1\nx\nd1i0" << "d0i1\nd1i1\n  x\nd1i0";
        // The level is held at 0 before the increase is added: 0 stays 0, then becomes 1 for x.
        // Subtracting without the limit would give -1 and then 0, leaving x unindented.
        QTest::newRow("close and open at 0") << "d1i1\nx" << "d1i1\n  x";
        QTest::newRow("close at 0 stays 0") << "d1i0\nx" << "d1i0\nx";
        QTest::newRow("increase -1 as 0") << "d0i1\nd1i-1\nx" << "d0i1\nd1i-1\nx";
        // Answers outside the handled pairs change nothing: the line and x are both written at
        // level 1, the level the first line opened. The next two rows hold the same rule for a
        // decrease of 2 and an increase of 2.
        QTest::newRow("other: d1i2") << "d0i1\nd1i2\nx" << "d0i1\n  d1i2\n  x";
        QTest::newRow("other: d2i1") << "d0i1\nd2i1\nx" << "d0i1\n  d2i1\n  x";
        QTest::newRow("other: d0i2") << "d0i2\nx" << "d0i2\nx";
        QTest::newRow("final break at 0") << "x\n" << "x\n";
        // The empty piece after a final line break is a line like any other and gets the current
        // indent, so output can end in two spaces when a block is still open.
        QTest::newRow("final break at 1") << "d0i1\n" << "d0i1\n  ";
        // Blank lines are filled to the current level, whatever blanks they held, and do not
        // change it.
        QTest::newRow("blank keeps level") << "d0i1\n\nx\n   \ny" << "d0i1\n  \n  x\n  \n  y";
        QTest::newRow("tab and two spaces") << "d0i1\n\t  \nx"
                                            << "d0i1\n  \n  x";
        QTest::newRow("tab then spaces") << "d0i1\n\t  x\n \t d1i0"
                                         << "d0i1\n  x\nd1i0";
        // Lua's loader skips it: no code, and so not the script's to judge.
        QTest::newRow("#! line as it is") << "#!/usr/bin/lua i1\nx"
                                          << "#!/usr/bin/lua i1\nx";
        // From the second line on, a "#" is ordinary text: its blanks are replaced, and only the
        // script's answers could move the level.
        QTest::newRow("# only on the first line") << "x\n  # i1"
                                                  << "x\n# i1";
        // A first line whose first non-blank character is "#" is copied whole, with its leading
        // blanks, and its "i1" opens nothing.
        QTest::newRow("blanks before a first #") << " \t#!x i1\ny" << " \t#!x i1\ny";
        QTest::newRow("carriage returns kept") << "d0i1\r\nx\r\nd1i0\r\n" << "d0i1\r\n  x\r\nd1i0\r\n";
        QTest::newRow("leading blanks replaced") << "      x\n\t\ty" << "x\ny";
        QTest::newRow("empty text") << "" << "";
        // A failure does not stop the format. "d1 failInc" still counts its decrease of 1, read
        // before the failure, so it and x stand at level 0. "failDec" gives no counts and leaves
        // the level as it is.
        QTest::newRow("failing line goes on") << "d0i1\nd1 failInc\nx\nfailDec\ny" << "d0i1\nd1 failInc\nx\nfailDec\ny";
    }
    void formatLuaCodeTable()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        useScript(fixtureScript);
        QString output;
        QCOMPARE(formatLuaCode(text, output), QString());
        QCOMPARE(output, expected);
    }

    void formatLuaCodeAppends()
    {
        useScript(fixtureScript);
        QString output = "kept|";
        // The result is added to what the string already holds, so a caller who wants only the new
        // text must pass an empty string.
        QCOMPARE(formatLuaCode("d0i1\nx", output), QString());
        QCOMPARE(output, QString("kept|d0i1\n  x"));
    }

    void formatLuaCodeScriptFailures_data()
    {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<QString>("message");
        // The first script does not compile and the second fails while it is being loaded. Both
        // must stop the format before any line is handled, unlike a failure inside one of the
        // script's functions.
        QTest::newRow("syntax error") << QByteArray("function isdecindent(") << "expected near '<eof>'";
        QTest::newRow("runtime error") << QByteArray("error('boom at load')") << "boom at load";
    }
    void formatLuaCodeScriptFailures()
    {
        QFETCH(QByteArray, script);
        QFETCH(QString, message);
        useScript(script);
        QString output = "untouched";
        const QString error = formatLuaCode("x", output);
        // Lua names a chunk this way when it is loaded from text in memory and not by file name.
        QVERIFY2(error.startsWith("sort code failed! [string \""), qPrintable(error));
        QVERIFY2(error.endsWith(message), qPrintable(error));
        QCOMPARE(output, QString("untouched"));
    }

    void formatLuaCodeMissingScript()
    {
        // An earlier test may have left a script in the folder, which would make this call
        // succeed.
        QFile::remove(dir_.filePath(luaConfigScriptName));
        QString output = "untouched";
        QCOMPARE(formatLuaCode("x", output), "open file(" + dir_.path() + "/configCatchColor.lua) failed");
        QCOMPARE(output, QString("untouched"));
    }

    // ---- Lua re-indenting with the shipped script ----

    void shippedScriptIsBesideExecutable()
    {
        QFile shipped(qEnvironmentVariable("LUMORA_BIN_DIR") + "/configCatchColor.lua");
        QFile source(sourceDir() + "/resources/configCatchColor.lua");
        QVERIFY(shipped.open(QIODevice::ReadOnly));
        QVERIFY(source.open(QIODevice::ReadOnly));
        // The copy beside the executable must match the source byte for byte, or the program would
        // indent by other rules than those tested here.
        QCOMPARE(shipped.readAll(), source.readAll());
    }

    void shippedScript_data()
    {
        // Each row gives only the wanted layout; shippedScript() makes the badly indented input
        // from it.
        QTest::addColumn<QString>("expected");
        QTest::newRow("nested functions") << "local M = {}\n"
                                             "function M.outer(a)\n"
                                             "  local function inner(b)\n"
                                             "    return b * 2\n"
                                             "  end\n"
                                             "  return inner(a)\n"
                                             "end\n"
                                             "return M";
        QTest::newRow("if elseif else") << "if a then\n"
                                           "  x = 1\n"
                                           "elseif b then\n"
                                           "  x = 2\n"
                                           "else\n"
                                           "  if c then x = 3 end\n"
                                           "  x = 4\n"
                                           "end";
        QTest::newRow("loops") << "for i = 1, 10 do\n"
                                  "  while i > 5 do\n"
                                  "    i = i - 1\n"
                                  "  end\n"
                                  "end\n"
                                  "do\n"
                                  "  local scoped = true\n"
                                  "end\n"
                                  "repeat\n"
                                  "  n = n + 1\n"
                                  "until n > 3";
        QTest::newRow("tables") << "local t = {\n"
                                   "  name = \"x\",\n"
                                   "  list = { 1, 2, 3 },\n"
                                   "  nested = {\n"
                                   "    deep = {},\n"
                                   "  },\n"
                                   "}, {\n"
                                   "  second = 1,\n"
                                   "}";
        QTest::newRow("callbacks") << "run(function(x)\n"
                                      "  print(x)\n"
                                      "end)\n"
                                      "call(\n"
                                      "  1,\n"
                                      "  2\n"
                                      ")";
        // Keywords and brackets inside quotes, line comments, block comments and long strings must
        // not count. Only the "if" and the last "end" move the level here; the text within the
        // long brackets is copied as it stands.
        QTest::newRow("keywords in strings and comments") << "print(\"if then do function\") -- end end end\n"
                                                             "local s = 'repeat { ('\n"
                                                             "local e = \"escaped \\\" end\"\n"
                                                             "if a then -- function\n"
                                                             "  --[[ end\n"
                                                             "  end ]] b = 1\n"
                                                             "  local long = [==[\n"
                                                             "  function end }\n"
                                                             "  ]==]\n"
                                                             "end";
        // Names such as endpoint, done_ and dofile hold a keyword as part of a longer word and
        // must not open or close a block.
        QTest::newRow("identifiers holding keywords") << "local endpoint, done_, functions = 1, 2, 3\n"
                                                         "if endpoint then\n"
                                                         "  ends = t.until_ or dofile\n"
                                                         "end";
        QTest::newRow("windows line ends") << "if a then\r\n  b()\r\nend\r\n";
    }
    void shippedScript()
    {
        QFETCH(QString, expected);
        useShippedScript();
        // Strip the indentation and scramble it, then ask for it back; lines
        // that begin inside a long string or comment stay as they are.
        QStringList lines = expected.split('\n');
        bool inLongBracket = false;
        for (int i = 0; i < lines.size(); ++i) {
            // Taken before the line is looked at, so the line that opens a long bracket is still
            // scrambled while the line that closes it is kept. The formatter treats these two the
            // same way, going by where a line begins.
            const bool kept = inLongBracket;
            if (lines[i].contains("[[") || lines[i].contains("[==["))
                inLongBracket = true;
            if (lines[i].contains("]]") || lines[i].contains("]==]"))
                inLongBracket = false;
            if (!kept)
                lines[i] = QString(i % 3, i % 2 ? '\t' : ' ') + lines[i].trimmed() +
                           (lines[i].endsWith('\r') ? "\r" : "");
        }
        QString output;
        QCOMPARE(formatLuaCode(lines.join('\n'), output), QString());
        QCOMPARE(output, expected);
    }

    // One state takes text after text as a new state would: a text left inside a
    // long comment, or inside a block, leaves nothing for the next one.
    void shippedScriptStateTakesTextAfterText()
    {
        useShippedScript();
        QString error;
        lua_State *state = openLuaFormatState(error);
        QVERIFY2(state, qPrintable(error));
        // The order matters. The first text ends inside an open "if" and an open long comment, and
        // the second holds the "]==]" that would close that comment if it were remembered. The
        // third leaves two blocks open, and the fourth starts at a level that must be 0 again.
        const QStringList texts = {"if a then\n--[==[ open\n  still", "x = 1\n  y = 2\n]==]\nz = 3",
                                   "function f()\n  do", "  g()\n    end"};
        for (const QString &text : texts) {
            QString fresh;
            // formatLuaCode() gives the reference result for the text on its own; the reused state
            // must match it exactly.
            QCOMPARE(formatLuaCode(text, fresh), QString());
            QString reused;
            QCOMPARE(formatLuaCodeIn(state, text, reused), QString());
            QCOMPARE(reused, fresh);
        }
        QCOMPARE(lua_gettop(state), 0);
        lua_close(state);
    }

    // Formatting what was formatted changes nothing, whatever blanks a line began with.
    void formatLuaTwiceIsOnce_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("tab then spaces") << "if a then\n\t  b()\n\t    c()\nend"
                                         << "if a then\n  b()\n  c()\nend";
        QTest::newRow("spaces, tab, spaces") << "function f()\n  \t  return 1\n \tend"
                                             << "function f()\n  return 1\nend";
        QTest::newRow("blank line of tab and spaces") << "do\n\t  \nx = 1\nend"
                                                      << "do\n  \n  x = 1\nend";
        QTest::newRow("CR LF") << "while x do\r\n\t  x = f(x)\r\n\t end\r\n"
                               << "while x do\r\n  x = f(x)\r\nend\r\n";
        QTest::newRow("#! line") << "#!/usr/bin/lua\nif a then\n\t b()\nend"
                                 << "#!/usr/bin/lua\nif a then\n  b()\nend";
        // The tab and spaces before the x belong to the string's value and stay, while those
        // before s are replaced. Changing the former would alter the program.
        QTest::newRow("long string kept") << "if a then\n\t s = [[\n\t  x\n]]\nend"
                                          << "if a then\n  s = [[\n\t  x\n]]\nend";
    }
    void formatLuaTwiceIsOnce()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        useShippedScript();
        QString once;
        QCOMPARE(formatLuaCode(text, once), QString());
        QCOMPARE(once, expected);
        QString twice;
        // The first result goes in as the next input. Both strings start empty because the
        // formatter appends.
        QCOMPARE(formatLuaCode(once, twice), QString());
        QCOMPARE(twice, once);
    }

    // Only blanks outside strings and comments change: lines that begin inside
    // a long string or comment, or a quoted string continued by a backslash,
    // are written back as they are.
    void formatLuaKeepsLongBrackets_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("level 0 string") << "if a then\nlocal s = [[\n   a\n\tb\n   ]]\nx = 1\nend"
                                        << "if a then\n  local s = [[\n   a\n\tb\n   ]]\n  x = 1\nend";
        // A long bracket closes only with the same number of "=" signs, so "]]" inside "[=[" is
        // plain text and the line after it is still copied.
        QTest::newRow("level 1 string holding ]]") << "if a then\ns = [=[\n x ]] y\n     ]=]\nend"
                                                   << "if a then\n  s = [=[\n x ]] y\n     ]=]\nend";
        // The string opened with two "=" signs passes over "]=]" with one, "]]" with none and
        // "]===]" with three, and ends at "]==]". The line holding that end began inside the
        // string, so its six leading blanks stay although code follows.
        QTest::newRow("level 2 string, brackets that do not close")
            << "do\n   s = [==[ a\n [[ b ]=] ]] ]===]\n      ]==] t = 1\n  u = 2\nend"
            << "do\n  s = [==[ a\n [[ b ]=] ]] ]===]\n      ]==] t = 1\n  u = 2\nend";
        QTest::newRow("string opened and closed beside code")
            << "if a then\nf([[ one\n   two ]], 1) g()\n    h()\nend"
            << "if a then\n  f([[ one\n   two ]], 1) g()\n  h()\nend";
        QTest::newRow("level 0 comment") << "if a then\n--[[ c\n      d ]] x = 1\nend"
                                         << "if a then\n  --[[ c\n      d ]] x = 1\nend";
        // The "do" before the comment still opens a block, so y is indented by one level after the
        // comment ends. The comment's lines keep even their trailing blank.
        QTest::newRow("level 1 comment after code") << "do x = 1 --[=[\n   ]] \n]=]\ny = 2\nend"
                                                    << "do x = 1 --[=[\n   ]] \n]=]\n  y = 2\nend";
        QTest::newRow("level 2 comment holding ]]") << "do\n--[==[ a\n   ]]  ]==]\nz = 3\nend"
                                                    << "do\n  --[==[ a\n   ]]  ]==]\n  z = 3\nend";
        QTest::newRow("line comment holding [[") << "do\n-- not long [[\n   z = 1\nend"
                                                 << "do\n  -- not long [[\n  z = 1\nend";
        // "--[=" without a second "[" starts a comment that ends with its line, so the next line
        // is code and is indented.
        QTest::newRow("line comment --[= without [") << "do\n--[= not long\n   z = 1\nend"
                                                     << "do\n  --[= not long\n  z = 1\nend";
        QTest::newRow("quoted [[") << "do\ns = \"[[\" .. '[==['\n   z = 1\nend"
                                   << "do\n  s = \"[[\" .. '[==['\n  z = 1\nend";
        // The backslash carries the quoted string over the line break, which puts the four blanks
        // before b inside the string's value.
        QTest::newRow("quoted string continued") << "do\ns = \"a\\\n    b\"\n   z = 1\nend"
                                                 << "do\n  s = \"a\\\n    b\"\n  z = 1\nend";
        QTest::newRow("CRLF inside a long string") << "do\r\nx = [[\r\n   a\r\n]]\r\nend\r\n"
                                                   << "do\r\n  x = [[\r\n   a\r\n]]\r\nend\r\n";
        // Only LF splits lines here. The lone CR stays inside its line, and the blanks after it,
        // which belong to the long string, are left alone.
        QTest::newRow("lone CR before a long string line") << "do\nx = [[\r   a\n   b]]\nend"
                                                           << "do\n  x = [[\r   a\n   b]]\nend";
    }
    void formatLuaKeepsLongBrackets()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        useShippedScript();
        QString output;
        QCOMPARE(formatLuaCode(text, output), QString());
        QCOMPARE(output, expected);
    }

    // Every Lua file of an installed library compiles to the same program
    // (debug information left out) before and after formatting, and a second
    // formatting changes nothing.
    void formatLuaKeepsInstalledLibraryPrograms()
    {
        const QString luac = QStandardPaths::findExecutable("luac5.1");
        if (luac.isEmpty())
            QSKIP("luac5.1 is not installed (scripts/install-deps)");
        QProcess list;
        list.start("dpkg", {"-L", "lua-penlight"});
        QVERIFY(list.waitForFinished(30000));
        QStringList files;
        for (const QString &line : QString::fromUtf8(list.readAllStandardOutput()).split('\n')) {
            // Links are resolved so that a file listed under several names is compared once.
            const QString canonical = QFileInfo(line).canonicalFilePath();
            if (line.endsWith(".lua") && QFileInfo(line).isFile() && !files.contains(canonical))
                files << canonical;
        }
        if (files.isEmpty())
            QSKIP("lua-penlight is not installed (scripts/install-deps)");
        useShippedScript();
        // The -s option strips debug information. Without it line data would be part of the
        // output, and the test is about the program itself. A crash or a timeout counts as a
        // failed compile just like an error code.
        auto compile = [&](const QString &source, const QString &target) {
            QProcess process;
            process.start(luac, {"-s", "-o", target, source});
            return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit &&
                   process.exitCode() == 0;
        };
        const QString before = dir_.filePath("before.luac");
        const QString after = dir_.filePath("after.luac");
        const QString formatted = dir_.filePath("formatted.lua");
        int compared = 0;
        for (const QString &file : files) {
            QFile in(file);
            QVERIFY(in.open(QIODevice::ReadOnly));
            const QByteArray bytes = in.readAll();
            const QString text = QString::fromUtf8(bytes);
            // Files whose bytes do not survive decoding and encoding as UTF-8 are passed over, as
            // are files luac5.1 rejects, since neither gives a fair comparison. compile() also
            // writes the "before" program, so it must run ahead of the format.
            if (text.toUtf8() != bytes || !compile(file, before))
                continue;
            QString output;
            QCOMPARE(formatLuaCode(text, output), QString());
            QVERIFY(writeBytes(formatted, output.toUtf8()));
            QVERIFY2(compile(formatted, after), qPrintable(file + " no longer compiles"));
            QFile a(before);
            QFile b(after);
            QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
            QVERIFY2(a.readAll() == b.readAll(), qPrintable(file + " compiles to another program"));
            QString again;
            QCOMPARE(formatLuaCode(output, again), QString());
            QVERIFY2(again == output, qPrintable(file + " changes when formatted again"));
            ++compared;
        }
        // Guards against a run that passes because nearly everything was skipped. The division
        // rounds down: of 5 files at least 2 must have been compared.
        QVERIFY2(compared >= files.size() / 2, qPrintable(QString::number(compared)));
    }

    // However deep the file lies, its name and the line show; a project's
    // files go by their path from the project folder.
    void checkNamesTheFileAndLine()
    {
        const QString deep = "/home/someone/a rather long folder name/work/projects/demo/rvn/ui/helpers.lua";
        // The name is cut to start at the folder that holds "rvn". A path with no such folder, as
        // in the next check, stays whole.
        QCOMPARE(checkedFileName(deep), QString("demo/rvn/ui/helpers.lua"));
        QCOMPARE(checkedFileName("/tmp/loose/x.lua"), QString("/tmp/loose/x.lua"));
        QCOMPARE(::checkLuaSyntax(checkedFileName(deep), state_, "local a = 1\n\n\nx = = 4"),
                 QString("demo/rvn/ui/helpers.lua:4: unexpected symbol near '='"));
        // Lua shortens long chunk names in its messages, so for the full path only its end and the
        // line number can be relied on. That is the reason for passing the short name above.
        const QString full = ::checkLuaSyntax(deep, state_, "local a = 1\n\n\nx = = 4");
        QVERIFY2(full.contains("/ui/helpers.lua:4: unexpected symbol near '='"), qPrintable(full));
        QCOMPARE(
            ::checkJsonSyntax(checkedFileName(deep.chopped(4) + ".json"), "{\n  \"a\" : 1\n  \"b\" : 2\n}"),
            QString("demo/rvn/ui/helpers.json:3:3: Missing ',' or '}' in object declaration"));
    }

    // ---- JSON ----

    void checkJsonSyntax_data()
    {
        // Positions are line:column, counted from 1. For extra text behind the root the column
        // lies just past the first extra token: in "{}{}" the second "{" is column 3, so 4 is
        // reported. The reader's own errors, as in "[1 2]", give the column where the token
        // starts.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("errors");
        QTest::newRow("object") << "{\"a\": [1, 2, {\"b\": null}]}" << "";
        QTest::newRow("array") << "[]" << "";
        QTest::newRow("number root") << "42" << "";
        QTest::newRow("string root") << "\"text\"" << "";
        QTest::newRow("true root") << "true" << "";
        QTest::newRow("trailing white space") << "{}\n\t \r\n" << "";
        QTest::newRow("trailing comments") << "{} // done\n/* and\nthis */ " << "";
        QTest::newRow("leading comment") << "/* c */ [1]" << "";
        QTest::newRow("two objects") << "{}{}"
                                     << "1:4: The document root must not follow by other values.";
        QTest::newRow("number after object") << "{\"a\":1}\n  17"
                                             << "2:5: The document root must not follow by other values.";
        QTest::newRow("string after number") << "1 /* c */ \"abc\" 2"
                                             << "1:16: The document root must not follow by other values.";
        QTest::newRow("bad comment after root") << "[1] /x"
                                                << "1:7: The document root must not follow by other values.";
        // The reader would take these as comments; written back they would not read.
        QTest::newRow("comment left open up to a final /")
            << "1/* x *)/ [true] /"
            << "1:19: The document root must not follow by other values.";
        QTest::newRow("comment /*/") << "{} /*/"
                                     << "1:7: The document root must not follow by other values.";
        QTest::newRow("shortest comment") << "{} /**/" << "";
        // The reader stops at a NUL byte; the check does not.
        QTest::newRow("text behind a NUL behind the root")
            << QString::fromLatin1("{\"a\":1}\0 x", 10)
            << "1:9: The document root must not follow by other values.";
        QTest::newRow("a NUL behind the root")
            << QString::fromLatin1("[1]\n\0", 5) << "2:2: The document root must not follow by other values.";
        QTest::newRow("white space only") << "   "
                                          << "1:4: Syntax error: value, object or array expected.";
        QTest::newRow("missing separator") << "[1 2]"
                                           << "1:4: Missing ',' or ']' in array declaration";
    }
    void checkJsonSyntax()
    {
        QFETCH(QString, text);
        QFETCH(QString, errors);
        const QString result = ::checkJsonSyntax(checkedFileName("/home/u/work/demo/rvn/ui/main.json"), text);
        QCOMPARE(result, errors.isEmpty() ? QString() : "demo/rvn/ui/main.json:" + errors);
    }

    void checkJsonSyntaxFiles()
    {
        const QString path = dir_.filePath("two.JSON");
        QVERIFY(writeBytes(path, "{}\r\n[]"));
        QCOMPARE(::checkJsonSyntax(path), path + ":2:2: The document root must not follow by other values.");
        QCOMPARE(::checkJsonSyntax(dir_.filePath("two.txt")), QString());
        QCOMPARE(::checkJsonSyntax(dir_.filePath("missing.json")), QString());
        QCOMPARE(::checkJsonSyntax(QString()), QString());
    }

    void formatJsonRejects_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("errors");
        QTest::newRow("two roots") << "{\"a\":1} {\"b\":2}"
                                   << "* Line 1, Column 10\n  The document root must not follow by other values.\n";
        // The formatter words its errors differently from the check: a "* Line, Column" heading,
        // then an indented message, each ended by a line break.
        QTest::newRow("white space only")
            << " \n " << "* Line 2, Column 2\n  Syntax error: value, object or array expected.\n";
        // Found by fuzzing: taken as a comment, it was written back unreadable.
        QTest::newRow("comment left open") << QString::fromLatin1("1/* x *)/ [true, false] \0\0/", 27)
                                           << "* Line 1, Column 28\n  The document root must not follow by other values.\n";
    }
    void formatJsonRejects()
    {
        QFETCH(QString, text);
        QFETCH(QString, errors);
        QString output = "untouched";
        QCOMPARE(formatJson(text, output), errors);
        QCOMPARE(output, QString("untouched"));
        // Empty text is neither an error nor something to format: no message, and the output is
        // not written.
        QCOMPARE(formatJson(QString(), output), QString());
        QCOMPARE(output, QString("untouched"));
    }

    // A member named twice in one object would lose the first one's text: the
    // format refuses it, naming it and saying where, and leaves the text alone.
    // The check lets it pass, as the reader does.
    void formatJsonRefusesDuplicateMembers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("errors");
        const QString named =
            "  The member name \"view\" is given twice in one object; the text is left as it is.\n";
        QTest::newRow("a block twice") << "{\"api\": {\n  \"view\": {\"a\": 1},\n  \"view\": {\"b\": 2}\n}}"
                                       << "* Line 3, Column 3\n" + named;
        QTest::newRow("escaped the second time") << "[{\"view\": 1, \"vi\\u0065w\": 2}]"
                                                 << "* Line 1, Column 14\n" + named;
        // The name inside the comment and the one in the nested object do not count against the
        // outer object. The first real repeat is the last "view", whose quote is in column 44.
        QTest::newRow("after a comment") << "{\"view\": 1, /* \"view\" */ \"x\": {\"view\": 1}, \"view\": 3}"
                                         << "* Line 1, Column 44\n" + named;
    }
    void formatJsonRefusesDuplicateMembers()
    {
        QFETCH(QString, text);
        QFETCH(QString, errors);
        QString output = "untouched";
        QCOMPARE(formatJson(text, output), errors);
        QCOMPARE(output, QString("untouched"));
        // The check has to stay more lenient than the formatter here, so text that passes it can
        // still be refused for formatting.
        QCOMPARE(::checkJsonSyntax("ui.json", text), QString());
        // The same name in other objects is no duplicate.
        QCOMPARE(formatJson("[{\"view\": 1}, {\"view\": 2, \"v\": {\"view\": 3}}]", output), QString());
    }

    // Whole numbers beyond 64 bits keep their digits; fractions keep their value.
    void formatJsonKeepsLongIntegers_data()
    {
        QTest::addColumn<QString>("number");
        QTest::newRow("23 digits") << "12345678901234567890123";
        // The largest unsigned 64-bit number ends in 615 and the lowest signed one ends in 808, so
        // this row and the next each lie one step outside. Turned into a double they would lose
        // digits.
        QTest::newRow("one past 64 bits") << "18446744073709551616";
        QTest::newRow("negative, below 64 bits") << "-9223372036854775809";
        QTest::newRow("60 digits") << QString("123456789012").repeated(5);
    }
    void formatJsonKeepsLongIntegers()
    {
        QFETCH(QString, number);
        QString output;
        QCOMPARE(formatJson("{\"n\": " + number + ", \"a\": [" + number + "]}", output), QString());
        // Members are written in name order, so "a" comes before "n" although the input has them
        // the other way round.
        QCOMPARE(output, "{\n   \"a\" : [ " + number + " ],\n   \"n\" : " + number + "\n}\n");
        QString again;
        QCOMPARE(formatJson(output, again), QString());
        QCOMPARE(again, output);
    }

    void deepNestingIsAnError_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("5000 [") << QString(5000, '[');
        // Well-formed but too deep: the depth itself must be refused with a message, and not only
        // because brackets are left open as in the first row.
        QTest::newRow("5000 balanced") << QString(5000, '[') + QString(5000, ']');
        QTest::newRow("5000 objects") << QString("{\"a\":").repeated(5000) + "1" + QString(5000, '}');
    }
    void deepNestingIsAnError()
    {
        QFETCH(QString, text);
        const QString error = ::checkJsonSyntax("deep.json", text);
        QVERIFY(error.startsWith("deep.json:"));
        // The wording is left open; what counts is that some message follows the file name.
        QVERIFY(error.size() > QString("deep.json:").size());
        QString output = "untouched";
        QVERIFY(!formatJson(text, output).isEmpty());
        QCOMPARE(output, QString("untouched"));
    }

    // A key named twice with an object or an array among its values: read as the
    // toolkit reads it (the same value; the same error at the same byte), and,
    // under the leak check, without losing the dropped values' memory.
    void readsKeyNamedTwice_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("json"); // compact; empty for an error
        QTest::addColumn<int>("error");
        QTest::addColumn<int>("offset");
        const int none = QJsonParseError::NoError;
        QTest::newRow("object, then a number") << QByteArray(R"({"n":{"a":[1,2.5e3,null,true]},"n":1})")
                                               << QByteArray(R"({"n":1})") << none << 0;
        QTest::newRow("three values")
            << QByteArray(R"({"n":[1],"n":[2],"n":{"x":3}})") << QByteArray(R"({"n":{"x":3}})") << none << 0;
        QTest::newRow("named by an escape")
            << QByteArray(R"({"n":[1],"\u006e":[2]})") << QByteArray(R"({"n":[2]})") << none << 0;
        // The inner repeats are settled as well as the outer one: the second outer "n" replaces
        // the first, and within it 4 replaces [3].
        QTest::newRow("inside each other") << QByteArray(R"({"n":{"n":{"a":1},"n":2},"n":{"n":[3],"n":4}})")
                                           << QByteArray(R"({"n":{"n":4}})") << none << 0;
        QTest::newRow("in arrays") << QByteArray(R"([[[{"k":{"a":{"b":[1]}},"k":"v"}]]])")
                                   << QByteArray(R"([[[{"k":"v"}]]])") << none << 0;
        QTest::newRow("spaces and lines")
            << QByteArray("{\"n\":[1] ,\n \"n\":2, \"m\":{\"k\":[1],\"k\":[2]}}")
            << QByteArray(R"({"m":{"k":[2]},"n":2})") << none << 0;
        // The three bytes before the n are the UTF-8 byte order mark. They stay part of the key,
        // so the two names differ and both members survive.
        QTest::newRow("a mark makes another key")
            << QByteArray("{\"\xef\xbb\xbfn\":[1],\"n\":2}") << QByteArray("{\"n\":2,\"\xef\xbb\xbfn\":[1]}")
            << none << 0;
        // The two NUL bytes belong to the key and make it a different one, so only the first and
        // last members collide. The explicit length of 31 keeps the literal from ending at the
        // first NUL.
        QTest::newRow("a NUL byte makes another key")
            << QByteArray("{\"n\":[1],\"n\0\0\":[2],\"n\":{\"x\":3}}", 31)
            << QByteArray(R"({"n":{"x":3},"n\u0000\u0000":[2]})") << none << 0;
        // Offsets count bytes from 0, and the stray x is byte 22. Dropping the earlier value of
        // "n" must not shift the position reported for a later error.
        QTest::newRow("an error behind") << QByteArray(R"([{"n":{"a":1},"n":1}, x])") << QByteArray()
                                         << int(QJsonParseError::IllegalNumber) << 22;
        QTest::newRow("an error inside the earlier value")
            << QByteArray(R"({"n":{"a":x},"n":1})") << QByteArray() << int(QJsonParseError::IllegalNumber)
            << 10;
        QTest::newRow("an escape the reader lets through")
            << QByteArray(R"({"n":{"a":"\q"},"n":1})") << QByteArray(R"({"n":1})") << none << 0;
        // Deeper than the reader goes inside the earlier value, alone or only where it stands.
        QTest::newRow("too deep alone")
            << "{\"n\":" + QByteArray(1030, '[') + QByteArray(1030, ']') + ",\"n\":1}" << QByteArray()
            << int(QJsonParseError::DeepNesting) << 1029;
        // The inner value is 1010 deep, which the reader would take alone. Here 20 arrays and one
        // object stand around it, so 1004 more brackets reach depth 1025, one past the limit of
        // 1024. The offset lies right after that bracket: 20 + 5 + 1004 = 1029.
        QTest::newRow("too deep where it stands")
            << QByteArray(20, '[') + "{\"n\":" + QByteArray(1010, '[') + QByteArray(1010, ']') + ",\"n\":1}" +
                   QByteArray(20, ']')
            << QByteArray() << int(QJsonParseError::DeepNesting) << 1029;
        // The greatest depth is 20 + 1 + 990 = 1011, within the limit, so the earlier value is
        // read and then dropped.
        QTest::newRow("deep but read")
            << QByteArray(20, '[') + "{\"n\":" + QByteArray(990, '[') + QByteArray(990, ']') + ",\"n\":1}" +
                   QByteArray(20, ']')
            << QByteArray(20, '[') + "{\"n\":1}" + QByteArray(20, ']') << none << 0;
    }
    // Of a key named many times the reader keeps one value, not always the last.
    void readsKeyNamedManyTimes()
    {
        QByteArray numbers = "{";
        QByteArray arrays = "{";
        for (int i = 0; i < 40; ++i) {
            const QByteArray comma = i > 0 ? "," : "";
            numbers += comma + "\"\":" + QByteArray::number(i);
            arrays += comma + "\"\":[" + QByteArray::number(i) + "]";
        }
        // Plain numbers let Qt's own reader show which of the 40 values it keeps: the number is
        // its index. The same index must then be kept when the values are arrays. -1 stands for no
        // value found.
        const int kept = QJsonDocument::fromJson(numbers + "}").object().value("").toInt(-1);
        QVERIFY(kept >= 0);
        QJsonParseError error;
        const QJsonDocument document = parseJsonKeepingMarks(arrays + "}", &error);
        QCOMPARE(error.error, QJsonParseError::NoError);
        QCOMPARE(document.toJson(QJsonDocument::Compact), "{\"\":[" + QByteArray::number(kept) + "]}");
    }

    void readsKeyNamedTwice()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, json);
        QFETCH(int, error);
        QFETCH(int, offset);
        QJsonParseError parseError;
        const QJsonDocument document = parseJsonKeepingMarks(text, &parseError);
        QCOMPARE(int(parseError.error), error);
        QCOMPARE(parseError.offset, offset);
        // After an error the document is null and its compact text empty, so the error rows expect
        // an empty byte array.
        QCOMPARE(document.toJson(QJsonDocument::Compact), json);
    }

    void formatJsonKeepsTextAndNumbers()
    {
        const QString text = QString::fromUtf8(
            "{\"名称\": \"中文文本 ✓ 😀\", \"n\": [0.1, 2.0, 1e20, -0.0, 1.5e300, 5e-324, 100, -7, "
            "18446744073709551615, 3.14159, 1e-5]}");
        // Numbers may change their spelling but not their value or kind: 1e20 becomes 1e+20 and
        // 1e-5 becomes 1e-05, while 2.0 keeps its fraction and -0.0 its sign. Members are sorted,
        // which puts "n" first.
        const QString expected = QString::fromUtf8("{\n"
                                                   "   \"n\" : [\n"
                                                   "      0.1,\n"
                                                   "      2.0,\n"
                                                   "      1e+20,\n"
                                                   "      -0.0,\n"
                                                   "      1.5e+300,\n"
                                                   "      5e-324,\n"
                                                   "      100,\n"
                                                   "      -7,\n"
                                                   "      18446744073709551615,\n"
                                                   "      3.14159,\n"
                                                   "      1e-05\n"
                                                   "   ],\n"
                                                   "   \"名称\" : \"中文文本 ✓ 😀\"\n"
                                                   "}\n");
        QString output;
        QCOMPARE(formatJson(text, output), QString());
        QCOMPARE(output, expected);
        // And it reads back to the same values.
        QString again;
        QCOMPARE(formatJson(output, again), QString());
        QCOMPARE(again, expected);
    }

    void formatJsonCommentWithTrailingBlanks()
    {
        // Found by fuzzing: the blanks at the end of a line comment once kept
        // the closing bracket on the comment's line.
        const QString expected = "[\n   1,\n   {\n      \"a\" : [ 1 ]\n   }, // c\n   2 // d\n]\n";
        QString output;
        // The blanks and the tab at the end of each comment are cut, and the final bracket gets
        // its own line. Kept behind "// d", it would be part of the comment and the array would
        // stay open.
        QCOMPARE(formatJson("[1,{\"a\":[1]}, // c \t \n2 // d   \n]", output), QString());
        QCOMPARE(output, expected);
        QString again;
        QCOMPARE(formatJson(output, again), QString());
        QCOMPARE(again, expected);
    }

    // What the check accepts formats to text that checks again and reads back
    // to the same values; what the reader takes only by its leniency (a token
    // after a comment passing for a separator, a closing brace after a
    // separator behind an empty key) is refused by the check.
    void formatJsonRoundTrip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        // Found by fuzzing: the "{}" after the comment was dropped, the output did not read.
        QTest::newRow("brace after a lone-CR comment") << "{\"\":{}//\r{}/*/" << false;
        QTest::newRow("brace after a CRLF comment") << "{\"\":{}//\r\n{}" << false;
        QTest::newRow("brace after a LF comment") << "{\"\":{}//\n{}" << false;
        QTest::newRow("brace after a block comment") << "{\"\":{} /* c */ {}" << false;
        // The 5 stands where a comma belongs. Accepting it would mean dropping it silently on
        // formatting, so the text is refused.
        QTest::newRow("number as separator") << "{\"a\":1 /*c*/ 5 \"b\":2}" << false;
        QTest::newRow("word as separator") << "{\"a\":1 /*c*/ x \"b\":2}" << false;
        QTest::newRow("close after separator, empty key") << "{\"\":1,}" << false;
        QTest::newRow("line comment ending in CR") << "{\"a\":1 //c\r}" << true;
        QTest::newRow("line comment ending in CRLF") << "{\"a\":1 //c\r\n}" << true;
        // A lone CR ends a line comment, so the value or comma after it is code. Comments stand
        // here in front of the root, a value, a name and a separator, and behind the root.
        QTest::newRow("CR comments before values")
            << "//a\r//b\r{\"a\"://c\r1,\r//d\r\"b\":[2 //e\r,3]}\r//f\r" << true;
        QTest::newRow("CRLF comments before values")
            << "//a\r\n{\"a\"://c\r\n1,//d\r\n\"\":[2 //e\r\n,3]}//f" << true;
        QTest::newRow("block comments with CR") << "/* a\r b */ [1, /* x\r*/ 2 /*\r\n*/]" << true;
        QTest::newRow("comment then separator") << "{\"\":{}//\r,\"b\":{}}" << true;
    }
    void formatJsonRoundTrip()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        const QString checked = ::checkJsonSyntax("t.json", text);
        QVERIFY2(checked.isEmpty() == accepted, qPrintable(checked));
        QString output;
        // The check and the formatter must agree on every row: what one refuses, the other refuses
        // too.
        QCOMPARE(formatJson(text, output).isEmpty(), accepted);
        if (!accepted)
            return;
        QCOMPARE(::checkJsonSyntax("t.json", output), QString());
        const Json::Value before = readJson(text);
        const Json::Value after = readJson(output);
        // readJson() gives null for text it cannot read, so two unreadable texts would compare as
        // equal without this.
        QVERIFY(!before.isNull());
        QVERIFY2(after == before, (before.toStyledString() + " became " + after.toStyledString()).c_str());
    }

    void formatJsonEscapes()
    {
        QString output;
        QCOMPARE(formatJson("[\"a\\\"b\\\\c\\n\\t\\u0001/\", \"\\udc00\"]", output), QString());
        QCOMPARE(output, QString("[ \"a\\\"b\\\\c\\n\\t\\u0001/\", \"\\udc00\" ]\n"));
    }

    // Where text and numbers need nothing special, the layout is the
    // library's own styled writer, comments included.
    void formatJsonMatchesStyledLayout_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("object") << "{\"b\": 1, \"a\": [1, 2], \"c\": {\"d\": true, \"e\": null}}";
        QTest::newRow("empty containers") << "{\"a\": [], \"b\": {}, \"c\": [[], {}]}";
        QTest::newRow("long array") << "[\"aaaaaaaaaaaaaaaaaaaa\", \"bbbbbbbbbbbbbbbbbbbbbbbb\", \"cccccccccccccccccccccccccc\"]";
        QTest::newRow("many numbers") << "[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26]";
        QTest::newRow("nested arrays") << "[[1, 2], [3, [4, 5]], {\"x\": [6]}]";
        QTest::newRow("comments") << "// head\n{\n  // before a\n  \"a\": 1, // after a\n  \"b\": [1, /* in */ 2]\n} // tail\n";
        QTest::newRow("scalar root") << "/* c */ 5 /* d */";
        // These fractions are exact in binary, so both writers print them in the same short form;
        // a number such as 0.1 could differ.
        QTest::newRow("halves") << "[0.5, 0.25, 2.5, 1024.0]";
    }
    void formatJsonMatchesStyledLayout()
    {
        QFETCH(QString, text);
        const QByteArray bytes = text.toUtf8();
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
        Json::Reader reader;
        Json::Value root;
        // Comments are collected this time, because the library's writer must print them for the
        // two layouts to be compared.
        QVERIFY(reader.parse(bytes.constData(), bytes.constData() + bytes.size(), root, true));
        const std::string styled = Json::StyledWriter().write(root);
#pragma GCC diagnostic pop
        QString output;
        QCOMPARE(formatJson(text, output), QString());
        QCOMPARE(output, QString::fromStdString(styled));
    }
};

// Supplies main(), which runs initTestCase() first, then the slots in the order they are declared,
// and cleanupTestCase() last.
QTEST_MAIN(TestLuaJsonTools)
#include "test_luajsontools.moc"
