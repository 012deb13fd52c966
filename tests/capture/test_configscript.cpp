// The code generator's side of the configuration script: the arguments built
// from the dialog's texts, and running the script in a bounded Lua state.
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <lua.hpp>

#include "base/language.h"
#include "capture/configscript.h"

namespace {

// Gives an empty string when the variable is unset; useShippedScript() then looks for
// /resources/configCatchColor.lua and its QVERIFY fails.
QString sourceDir() { return qEnvironmentVariable("LUMORA_SOURCE_DIR"); }

using Rows = QList<QPair<bool, QString>>;

// A run meant to end has a time limit no busy machine reaches; only a run meant to be
// stopped gets the short one. So no outcome depends on which comes first on a given machine.
const char *const kAmpleLimitMs = "30000";
// Holds the short limit for one scope. The destructor puts back kAmpleLimitMs, not the value found
// before, so it relies on initTestCase() having set that same limit. The 1000 here also appears in
// the expected messages "stopped after 1000 ms", so both must change together.
struct ShortLimit {
    ShortLimit() { qputenv("LUMORA_SCRIPT_TIMEOUT_MS", "1000"); }
    ~ShortLimit() { qputenv("LUMORA_SCRIPT_TIMEOUT_MS", kAmpleLimitMs); }
};

} // namespace

// The tests of argument building and splitting call ConfigScript directly on texts. The others
// first put a script at ConfigScript::scriptPath(), inside a temporary directory, then call
// generate() or loadNames(). Both return an error text that is empty on success and hand their
// real result back through the last argument. Script file, environment and language are shared by
// all tests, so each test writes the script it needs and restores what else it changes.
class TestConfigScript : public QObject
{
    Q_OBJECT
    QTemporaryDir appDir;

    // Replaces whatever script the test before left. A second call within one test is enough to
    // change what the next generate() or loadNames() runs.
    void writeScript(const QByteArray &text)
    {
        QFile file(ConfigScript::scriptPath());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(text), qint64(text.size()));
    }

    void useShippedScript()
    {
        // QFile::copy() refuses to overwrite an existing file, so the script of an earlier test
        // has to go first. Whether there was one does not matter, hence the unchecked result.
        QFile::remove(ConfigScript::scriptPath());
        QVERIFY(QFile::copy(sourceDir() + "/resources/configCatchColor.lua", ConfigScript::scriptPath()));
    }

    // Compiles a generated text as Lua, so the generated code is usable as it stands.
    static QString compileError(const QString &code)
    {
        // A bare state without libraries is enough, because the text is only compiled and never
        // run.
        lua_State *state = luaL_newstate();
        const QByteArray bytes = code.toUtf8();
        QString error;
        // On failure Lua leaves its message on top of the stack. That text belongs to the state,
        // so it is copied into a QString before lua_close() frees it.
        if (luaL_loadbuffer(state, bytes.constData(), size_t(bytes.size()), "generated") != 0)
            error = QString::fromUtf8(lua_tostring(state, -1));
        lua_close(state);
        return error;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(appDir.isValid());
        // Set before any call to ConfigScript, so that scripts are written to and read from the
        // temporary directory.
        qputenv("LUMORA_APP_DIR", QFile::encodeName(appDir.path()));
        // The studio's language comes from the settings: a private store, English unless a test says
        // otherwise.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(appDir.path() + "/config"));
        // Comes after XDG_CONFIG_HOME is redirected, so that the language chosen here does not end
        // up in the settings of the user running the tests.
        setLanguageVersion(Language::English);
        qputenv("LUMORA_SCRIPT_TIMEOUT_MS", kAmpleLimitMs);
        // Guards every later test: if the path pointed elsewhere, writeScript() would overwrite a
        // script outside the temporary directory. QtTest runs no test function once initTestCase()
        // has failed.
        QCOMPARE(ConfigScript::scriptPath(), appDir.path() + "/configCatchColor.lua");
    }

    void pointList_data()
    {
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<QString>("expected");
        // The rows are joined with "},{" and the outermost braces are left off, so the result is
        // the inside of a Lua list and not valid Lua by itself.
        QTest::newRow("two rows") << Rows{{true, "10,20,0xff0000"}, {true, "30,40,0x00ff00"}}
                                  << "x=10,y=20,color=0xff0000},{x=30,y=40,color=0x00ff00";
        // U+FF0C is the comma a Chinese input method types; it has to separate fields just as the
        // ASCII one does.
        QTest::newRow("full-width commas") << Rows{{true, QStringLiteral("10\uFF0C20\uFF0C0xff0000")}}
                                           << "x=10,y=20,color=0xff0000";
        // A row with fewer than three fields is dropped whole, while the "four fields" row below
        // keeps its first three and loses only the rest.
        QTest::newRow("two fields only") << Rows{{true, "10,20"}} << "";
        QTest::newRow("unchecked row") << Rows{{false, "10,20,0xff0000"}} << "";
        QTest::newRow("empty checked row") << Rows{{true, ""}} << "";
        QTest::newRow("four fields") << Rows{{true, "1,2,0x000000,9"}} << "x=1,y=2,color=0x000000";
        // Spaces and odd values pass through unchecked; judging them is left to the script. The
        // "%1" would be replaced if the text were put together by chained QString::arg() calls.
        QTest::newRow("kept as typed") << Rows{{true, " 1, 2,%1"}} << "x= 1,y= 2,color=%1";
        // Of four rows, the unchecked second and the short third vanish without leaving an empty
        // "},{" between the first and the last.
        QTest::newRow("skips between") << Rows{{true, "1,2,3"}, {false, "4,5,6"}, {true, "7,8"}, {true, "9,9,9"}}
                                       << "x=1,y=2,color=3},{x=9,y=9,color=9";
    }
    void pointList()
    {
        QFETCH(Rows, rows);
        QFETCH(QString, expected);
        QCOMPARE(ConfigScript::buildPointList(rows), expected);
    }

    // areaArgument() takes "x1,y1,x2,y2" and gives two corner points. The test passes a picture of
    // 720 by 1280, so the empty text becomes 0,0 to 719,1279: the last pixel is the size less one.
    void areaArgument_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty is the whole picture") << "" << "x=0,y=0},{x=719,y=1279";
        // Too few fields give an empty argument, which is not the same as an empty text: that one
        // means the whole picture.
        QTest::newRow("three fields") << "5,5,50" << "";
        QTest::newRow("spaces kept") << "5, 6, 7, 8" << "x=5,y= 6},{x= 7,y= 8";
        QTest::newRow("five fields") << "1,2,3,4,5" << "x=1,y=2},{x=3,y=4";
    }
    void areaArgument()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(ConfigScript::areaArgument(text, 720, 1280), expected);
    }

    void splitting_data()
    {
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        // The separator is six @ signs. Only the first two parts are kept, so "c" is lost.
        QTest::newRow("three parts") << "a@@@@@@b@@@@@@c" << "a" << "b";
        QTest::newRow("no separator") << "only" << "only" << "";
        QTest::newRow("empty left") << "@@@@@@b" << "" << "b";
        QTest::newRow("empty") << "" << "" << "";
    }
    void splitting()
    {
        QFETCH(QString, result);
        QFETCH(QString, left);
        QFETCH(QString, right);
        // Both start with old text to show that splitResult() overwrites them even when a part is
        // empty.
        QString l = "old", r = "old";
        ConfigScript::splitResult(result, l, r);
        QCOMPARE(l, left);
        QCOMPARE(r, right);
    }

    void argumentsReachTheScript()
    {
        // The script returns its four arguments and the type of the last, so one comparison shows
        // their order, their encoding and that the similarity arrives as a number. The fourth
        // argument of find() turns patterns off; otherwise a "-" or "." in the directory name
        // would be read as a pattern character.
        writeScript("config_names = {'a', 'b'}\n"
                    "function exeConfig(f, p, a, s)\n"
                    "  return f .. '|' .. p .. '|' .. a .. '|' .. type(s) .. ':' .. s .. '@@@@@@' .. "
                    "(package.path:find(os.getenv('LUMORA_APP_DIR'), 1, true) and 'path' or 'nopath')\n"
                    "end\n");
        QString result;
        QCOMPARE(ConfigScript::generate(QStringLiteral("fmt ä"), "x=1,y=2,color=0x010203", "x=0,y=0},{x=9,y=9", 95,
                                        result),
                 QString());
        QCOMPARE(result, QStringLiteral("fmt ä|x=1,y=2,color=0x010203|x=0,y=0},{x=9,y=9|number:95@@@@@@path"));
    }

    void modulesBesideTheExecutable()
    {
        // require() finds the module only because package.path covers the directory given in
        // LUMORA_APP_DIR.
        QFile module(appDir.filePath("pickhelper.lua"));
        QVERIFY(module.open(QIODevice::WriteOnly));
        module.write("return { word = 'from module' }\n");
        module.close();
        writeScript("local h = require('pickhelper')\nfunction exeConfig() return h.word end\n");
        QString result;
        QCOMPARE(ConfigScript::generate("f", "p", "a", 1, result), QString());
        QCOMPARE(result, QStringLiteral("from module"));
    }

    void results_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected");
        // Lua turns numbers into text, so 42 is a valid result. Nil, no value, a table and a
        // boolean all count as success with an empty result, not as errors.
        QTest::newRow("number") << QByteArray("return 42") << "42";
        QTest::newRow("nil") << QByteArray("return nil") << "";
        QTest::newRow("nothing") << QByteArray("") << "";
        QTest::newRow("table") << QByteArray("return {}") << "";
        QTest::newRow("boolean") << QByteArray("return true") << "";
        QTest::newRow("utf-8") << QByteArray("return '\xe4\xbd\xa0\xe5\xa5\xbd@@@@@@r'") << QStringLiteral("你好@@@@@@r");
        // The doubled backslash leaves \0 for Lua to read, so the string is three bytes long. Its
        // length has to come from Lua; reading up to the first zero byte would give just "a".
        QTest::newRow("embedded nul") << QByteArray("return 'a\\0b'") << QStringLiteral("a") + QChar(0) + "b";
    }
    void results()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        writeScript("function exeConfig() " + body + " end\n");
        // Starts with old text so that the rows expecting an empty result prove that generate()
        // cleared it.
        QString result = "stale";
        QCOMPARE(ConfigScript::generate("f", "p", "a", 1, result), QString());
        QCOMPARE(result, expected);
    }

    // Every way a script can fail gives a message naming the cause.
    void failures_data()
    {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<QString>("message");
        QTest::newRow("syntax error") << QByteArray("function exeConfig(\n") << "configCatchColor.lua:";
        QTest::newRow("runtime error in chunk") << QByteArray("error('chunk broke')") << "chunk broke";
        // A missing exeConfig gets its own message, whereas the value 5 in the next row is found
        // and fails only when Lua tries to call it.
        QTest::newRow("no exeConfig") << QByteArray("x = 1") << "configCatchColor.lua defines no function exeConfig";
        QTest::newRow("exeConfig not a function") << QByteArray("exeConfig = 5") << "attempt to call";
        // Level 0 keeps Lua from putting file and line before the message.
        QTest::newRow("exeConfig raises") << QByteArray("function exeConfig() error('bad pick', 0) end")
                                          << "bad pick";
        // lua_tostring() gives null for a table, so such an error needs a message of its own.
        QTest::newRow("error object a table") << QByteArray("function exeConfig() error({}) end")
                                              << "error that is not a text";
        QTest::newRow("endless loop") << QByteArray("function exeConfig() while true do end end")
                                      << "the script was stopped after 1000 ms";
        QTest::newRow("loop swallowing its stop")
            << QByteArray("function exeConfig() while true do pcall(function() while true do end end) end end")
            << "the script was stopped after 1000 ms";
        QTest::newRow("endless loop at load") << QByteArray("repeat until false")
                                              << "the script was stopped after 1000 ms";
        // The table keeps every string reachable, so the collector can free none. The lengths 2,
        // 4, 8 and so on add up to about 256 MiB by the 27th doubling.
        QTest::newRow("memory hog")
            << QByteArray("function exeConfig() local t, s = {}, 'x' while true do s = s .. s t[#t + 1] = s end end")
            << "more than 256 MiB of memory";
        // Asked for at once: one concatenation of 150 pieces of 2 MiB is a single request
        // over the budget, refused before any of it is touched. Built char by char
        // (string.rep) or by doubling, reaching the budget would take a machine-dependent time.
        QByteArray huge = "function exeConfig() local s = 'x' for i = 1, 21 do s = s .. s end return s";
        // One s already stands after "return", so the loop adds 149 to make 150. After 21
        // doublings s is 2^21 bytes, or 2 MiB, and the whole would be 300 MiB.
        for (int i = 1; i < 150; ++i)
            huge += " .. s";
        QTest::newRow("one huge string") << huge + " end"
                                         << "more than 256 MiB of memory";
        // 5 MiB is far below the memory budget, so this row reaches the separate limit on the
        // length of the returned text.
        QTest::newRow("huge result") << QByteArray("function exeConfig() return string.rep('x', 5 * 2^20) end")
                                     << "exeConfig returned more than";
        // Stuck inside a library function, where no instruction hook reaches.
        QTest::newRow("backtracking find")
            << QByteArray("function exeConfig() return string.find(('a'):rep(40), ('a*'):rep(40) .. 'b') end")
            << "the script was stopped after 1000 ms";
        // The same search in the body of the script, which runs before exeConfig is looked up.
        // With no b in the text, the matcher tries every way to share 40 letters among 40 "a*"
        // items, some 10^23 from the first position alone.
        QTest::newRow("backtracking find at load")
            << QByteArray("string.find(('a'):rep(40), ('a*'):rep(40) .. 'b')")
            << "the script was stopped after 1000 ms";
        // The debug table is absent, so the call fails at once and the loop after it is never
        // reached. This row therefore runs under the ample limit.
        QTest::newRow("hook cleared")
            << QByteArray("function exeConfig() debug.sethook() while true do end end")
            << "attempt to index global 'debug'";
        // newproxy(true) makes a userdata with its own metatable, whose __gc runs inside
        // collectgarbage(). The pcall hides the error about the missing debug table, so loading
        // succeeds and the limit still has to end the loop in exeConfig.
        QTest::newRow("hook cleared by a finaliser")
            << QByteArray("local p = newproxy(true)\n"
                          "getmetatable(p).__gc = function() pcall(function() debug.sethook() end) end\n"
                          "p = nil collectgarbage()\n"
                          "function exeConfig() while true do end end")
            << "the script was stopped after 1000 ms";
        // Looking up exeConfig runs the script's __index, which raises an error. The lookup thus
        // has to happen in a protected call; an unprotected error makes Lua abort the process.
        QTest::newRow("hostile globals")
            << QByteArray("setmetatable(_G, {__index = function(t, k) error('no global ' .. k, 0) end})")
            << "no global exeConfig";
    }
    void failures()
    {
        QFETCH(QByteArray, script);
        QFETCH(QString, message);
        writeScript(script);
        QString result = "untouched";
        QElapsedTimer timer;
        timer.start();
        // The expected message decides the limit. The object has to exist before generate() is
        // called and lives to the end of the test, where it restores the ample limit.
        std::unique_ptr<ShortLimit> stop(message.contains("was stopped after") ? new ShortLimit : nullptr);
        const QString error = ConfigScript::generate("f", "p", "a", 1, result);
        QVERIFY2(error.contains(message), qPrintable(error));
        // A failed run leaves the caller's result as it was, unlike a successful run without a
        // text, which empties it.
        QCOMPARE(result, QStringLiteral("untouched"));
        // Twice the ample limit, so it fails only when a run did not end on its own or by its
        // limit.
        QVERIFY(timer.elapsed() < 60000);
    }

    void noDebugLibrary()
    {
        // Checks string.find as well, so that the missing debug library is not merely the effect
        // of having no libraries at all.
        writeScript("function exeConfig() return type(debug) .. ' ' .. type(string.find) end");
        QString result;
        QCOMPARE(ConfigScript::generate("f", "p", "a", 1, result), QString());
        QCOMPARE(result, QStringLiteral("nil function"));
    }

    void missingAndOversizedScripts()
    {
        QFile::remove(ConfigScript::scriptPath());
        QString result;
        QStringList names = {"old"};
        const QString missing = "open file(" + ConfigScript::scriptPath() + ") failed";
        QCOMPARE(ConfigScript::generate("f", "p", "a", 1, result), missing);
        QCOMPARE(ConfigScript::loadNames(names), missing);
        // On failure loadNames() keeps the names the caller already had.
        QCOMPARE(names, QStringList{"old"});

        QFile big(ConfigScript::scriptPath());
        QVERIFY(big.open(QIODevice::WriteOnly));
        // One byte past the limit is the smallest size that must be refused. The content does not
        // matter, since the size alone decides the message.
        QVERIFY(big.resize(ConfigScript::maxScriptBytes + 1));
        big.close();
        QVERIFY(ConfigScript::generate("f", "p", "a", 1, result).contains("larger than 16 MiB"));
    }

    void names_data()
    {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<bool>("stopped");
        QTest::newRow("sequence") << QByteArray("config_names = {'one', 'two', 'three'}")
                                  << QStringList{"one", "two", "three"} << true << false;
        // A number becomes its text, and an entry that is neither number nor string becomes an
        // empty name instead of being skipped, so "b" stays the fourth.
        QTest::newRow("numbers and others") << QByteArray("config_names = {'a', 7, true, 'b'}")
                                            << QStringList{"a", "7", "", "b"} << true << false;
        // An empty table is a valid answer with no names, while a missing config_names or one that
        // is not a table is an error.
        QTest::newRow("empty table") << QByteArray("config_names = {}") << QStringList{} << true << false;
        QTest::newRow("undefined") << QByteArray("x = 1") << QStringList{} << false << false;
        QTest::newRow("a string") << QByteArray("config_names = 'abc'") << QStringList{} << false << false;
        QTest::newRow("script error") << QByteArray("error('no')") << QStringList{} << false << false;
        QTest::newRow("endless") << QByteArray("while true do end") << QStringList{} << false << true;
    }
    void names()
    {
        QFETCH(QByteArray, script);
        QFETCH(QStringList, names);
        QFETCH(bool, ok);
        QFETCH(bool, stopped);
        writeScript(script);
        std::unique_ptr<ShortLimit> stop(stopped ? new ShortLimit : nullptr);
        QStringList found;
        // loadNames() returns its error text, so an empty return means success and is compared
        // with ok.
        QCOMPARE(ConfigScript::loadNames(found).isEmpty(), ok);
        QCOMPARE(found, names);
    }

    void namesAreBounded()
    {
        // More entries than maxNames are no error: the list is cut and its beginning kept.
        writeScript("config_names = {} for i = 1, 100000 do config_names[i] = 'n' .. i end");
        QStringList found;
        QCOMPARE(ConfigScript::loadNames(found), QString());
        QCOMPARE(found.size(), ConfigScript::maxNames);
        QCOMPARE(found.first(), QStringLiteral("n1"));
    }

    // The script shipped beside the studio.
    void shippedFormats()
    {
        useShippedScript();
        QStringList names;
        QCOMPARE(ConfigScript::loadNames(names), QString());
        QCOMPARE(names, (QStringList{"Point table", "Offset table", "Colour check"}));
        const QString points = "x=10,y=20,color=0xff0000},{x=30,y=40,color=0x00ff00";
        // The names as earlier versions wrote them still choose their formats.
        for (const QString &name : names + QStringList{"point table", "offset table", "colour check"}) {
            // Runs for six names, the three listed by the script and their lower-case forms. For
            // each, both halves of the result have to be non-empty and compile separately.
            QString result;
            QCOMPARE(ConfigScript::generate(name, points, "x=0,y=0},{x=719,y=1279", 95, result), QString());
            QString left, right;
            ConfigScript::splitResult(result, left, right);
            QVERIFY2(!left.isEmpty() && !right.isEmpty(), qPrintable(name));
            QCOMPARE(compileError(left), QString());
            QCOMPARE(compileError(right), QString());
        }
    }

    // The studio's language reaches the script, which names its formats and comments its code in it;
    // a format chosen under the other language's name still works.
    void shippedScriptSpeaksTheStudiosLanguage()
    {
        useShippedScript();
        // config_names is evaluated while the script loads, so studio_language has to be set
        // before the script runs and not just before exeConfig is called.
        writeScript("config_names = { studio_language }\nfunction exeConfig() return studio_language end\n");
        QStringList names;
        QString result;
        QCOMPARE(ConfigScript::loadNames(names), QString());
        QCOMPARE(names, QStringList{"en"});
        // Changes the language between two runs of the same file; the next loadNames() and
        // generate() have to pick up the new value.
        setLanguageVersion(Language::Chinese);
        QCOMPARE(ConfigScript::loadNames(names), QString());
        QCOMPARE(names, QStringList{"cn"});
        QCOMPARE(ConfigScript::generate(QString(), QString(), QString(), 95, result), QString());
        QCOMPARE(result, QStringLiteral("cn"));

        useShippedScript();
        QCOMPARE(ConfigScript::loadNames(names), QString());
        QCOMPARE(names, (QStringList{QString::fromUtf8("点表"), QString::fromUtf8("偏移表"),
                                     QString::fromUtf8("颜色检查")}));
        const QString points = "x=10,y=20,color=0xff0000";
        // With Chinese set, both the Chinese name and the old English one select the point table,
        // and the comments in the code are Chinese either way.
        for (const QString &name : {names.first(), QStringLiteral("point table")}) {
            QCOMPARE(ConfigScript::generate(name, points, "", 95, result), QString());
            QVERIFY2(result.contains(QString::fromUtf8("-- 整个屏幕")), qPrintable(result));
            QVERIFY2(result.contains(QString::fromUtf8("-- 每个颜色通道最多相差 13")), qPrintable(result));
        }
        QString error = ConfigScript::generate(names.first(), "x=a,y=2,color=0x000000", "", 95, result);
        QVERIFY2(error.contains(QString::fromUtf8("不是数字")), qPrintable(error));
        // Back to English for the tests that follow. The names still hold the Chinese texts, so
        // the next call also tries a Chinese name under English.
        setLanguageVersion(Language::English);
        QCOMPARE(ConfigScript::generate(names.first(), points, "", 95, result), QString());
        QVERIFY2(result.contains("-- per channel up to 13 apart"), qPrintable(result));
    }

    void shippedPointTable()
    {
        useShippedScript();
        QString result;
        QCOMPARE(ConfigScript::generate("point table", "x=10,y=20,color=0xff0000},{x=30,y=40,color=0x00ff00",
                                        "x=0,y=0},{x=719,y=1279", 95, result),
                 QString());
        // Pins the exact text on both sides of the separator. The 13 follows from the similarity:
        // 95 leaves 5 percent of 255, which is 12.75, given as 13.
        QCOMPARE(result, QStringLiteral("local points = {\n"
                                        "    {x = 10, y = 20, color = 0xff0000},\n"
                                        "    {x = 30, y = 40, color = 0x00ff00},\n"
                                        "}@@@@@@"
                                        "local area = {x1 = 0, y1 = 0, x2 = 719, y2 = 1279}\n"
                                        "local similarity = 95 -- per channel up to 13 apart"));
    }

    void shippedOffsetsAndCheck()
    {
        useShippedScript();
        QString result;
        QCOMPARE(ConfigScript::generate("offset table", "x=10,y=20,color=0xff0000},{x=30,y=5,color=0x00ff00", "",
                                        100, result),
                 QString());
        QVERIFY2(result.contains("local firstColor = 0xff0000 -- at 10,20"), qPrintable(result));
        // Offsets count from the first point: 30 - 10 = 20 and 5 - 20 = -15.
        QVERIFY2(result.contains("{dx = 20, dy = -15, color = 0x00ff00},"), qPrintable(result));
        QVERIFY2(result.contains("local area = nil -- the whole screen"), qPrintable(result));

        // The generated check accepts the picked colours within the tolerance and rejects others.
        QCOMPARE(ConfigScript::generate("colour check", "x=1,y=2,color=0x102030", "x=0,y=0},{x=9,y=9", 90, result),
                 QString());
        QString left, right;
        ConfigScript::splitResult(result, left, right);
        // A plain state of the test's own, apart from the bounded one, with the standard libraries
        // open for the generated code to use.
        lua_State *state = luaL_newstate();
        luaL_openlibs(state);
        // The line break keeps "return" out of a comment that might end the generated text. The
        // getter ignores x and y and returns the global pixel, which the loop sets for each case.
        const QByteArray program = (left + "\nreturn matchesPicks(function(x, y) return pixel end)").toUtf8();
        QCOMPARE(luaL_loadbuffer(state, program.constData(), size_t(program.size()), "generated"), 0);
        const int chunk = lua_gettop(state);
        const struct {
            double pixel;
            bool match;
        } cases[] = {{0x102030, true}, {0x2a3a4a, true}, {0x2b2030, false}, {0x000000, false}};
        for (const auto &c : cases) {
            lua_pushnumber(state, c.pixel);
            lua_setglobal(state, "pixel");
            // lua_pcall() removes the function it calls, so a copy is pushed and the compiled
            // chunk stays at its index for the next case.
            lua_pushvalue(state, chunk);
            QCOMPARE(lua_pcall(state, 0, 1, 0), 0);
            QCOMPARE(bool(lua_toboolean(state, -1)), c.match);
            lua_pop(state, 1);
        }
        lua_close(state);
    }

    void shippedRejectsBadPicks_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("points");
        QTest::addColumn<QString>("area");
        QTest::addColumn<QString>("message");
        QTest::newRow("letters for x") << "point table" << "x=a,y=2,color=0x000000" << "" << "point 1: x \"a\"";
        // 0x1000000 is one more than the largest colour, 0xffffff.
        QTest::newRow("colour too large") << "point table" << "x=1,y=2,color=0x1000000" << ""
                                          << "is not a colour 0xrrggbb";
        // areaArgument() never builds this half-finished area, so it is passed directly to test
        // the script's own check.
        QTest::newRow("short area") << "point table" << "x=1,y=2,color=0" << "x=5,y=5},{x=50" << "the area";
        QTest::newRow("unknown format") << "nope" << "x=1,y=2,color=0" << "" << "unknown format \"nope\"";
        // The value has to be refused as text. Evaluating it as Lua could end the test process
        // through os.exit().
        QTest::newRow("code in a value") << "point table" << "x=os.exit(),y=2,color=0" << ""
                                         << "is not a number";
    }
    void shippedRejectsBadPicks()
    {
        QFETCH(QString, format);
        QFETCH(QString, points);
        QFETCH(QString, area);
        QFETCH(QString, message);
        useShippedScript();
        QString result;
        const QString error = ConfigScript::generate(format, points, area, 95, result);
        QVERIFY2(error.contains(message), qPrintable(error));
    }

    void shippedEmptyFormatIsTheFirst()
    {
        useShippedScript();
        QString result;
        // An empty format name selects the first one, the point table, recognised here by how its
        // left half begins.
        QCOMPARE(ConfigScript::generate("", "x=1,y=2,color=0x0a0b0c", "", 95, result), QString());
        QVERIFY(result.startsWith("local points = {"));
    }
};

// Needs no display: this main creates a QCoreApplication, which is enough for files, settings and
// Lua.
QTEST_GUILESS_MAIN(TestConfigScript)
#include "test_configscript.moc"
