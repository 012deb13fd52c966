/*
 * Runs the Lua configuration script beside the executable, either to list the names in its
 * config_names table or to have its exeConfig function generate text. Both requests fill a Run and
 * pass through execute, which reads the script afresh and runs it in a forked helper or, for
 * generate, in this process if asked. The reply is a status byte followed by the payload, in the
 * same form on both roads; the helper sends it through a pipe. Memory is limited on both roads,
 * time only in the helper. Failures come back as a text, and an empty string means success.
 */
#include "capture/configscript.h"

#include "base/commonfunctions.h"
#include "base/language.h"
#include "base/luajsontools.h"
#include "base/platform/platformpaths.h"

#include <QCoreApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTextCodec>

#include <lua.hpp>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

// Parts the two halves of a generated text; splitResult cuts at it.
const char *const ConfigScript::resultSeparator = "@@@@@@";

namespace
{

// What one run may allocate, reached from the allocator through its user data.
struct Budget {
    size_t used = 0;
    size_t limit = ConfigScript::memoryLimit;
    // Stays set once a request was refused, even if the script caught the error and went on;
    // runScript therefore checks the message as well.
    bool refused = false;
};

// Lua's allocator contract: size 0 frees, anything else allocates or resizes. The limit is tested
// on the total after the change: with 100 bytes in use, growing a block from 40 to 64 counts as
// 100 - 40 + 64 = 124.
void *budgetAlloc(void *ud, void *ptr, size_t osize, size_t nsize)
{
    Budget *budget = static_cast<Budget *>(ud);
    if (nsize == 0) {
        std::free(ptr);
        budget->used -= osize;
        return nullptr;
    }
    // Lua relies on shrinking never failing; only growth is refused.
    if (nsize > osize && budget->used - osize + nsize > budget->limit) {
        budget->refused = true;
        return nullptr;
    }
    void *block = std::realloc(ptr, nsize);
    // A failed realloc leaves the old block in place, so the count must stay as it was.
    if (!block)
        return nullptr;
    budget->used = budget->used - osize + nsize;
    return block;
}

enum class Mode { Names, Generate };

// Everything handed into and out of the protected run. Lua errors unwind with
// longjmp, so the protected functions keep no C++ objects of their own alive
// across a Lua call.
struct Run {
    // The pointers are borrowed. What they point to belongs to execute, runScript or generate and
    // has to live until the run is over. The format, points and area are set for Generate only.
    Mode mode = Mode::Names;
    const QByteArray *script = nullptr;
    const char *chunkName = nullptr;
    const char *packageDir = nullptr;
    // studio_language for the script: "cn" or "en".
    const char *language = "en";
    const QByteArray *format = nullptr;
    const QByteArray *points = nullptr;
    const QByteArray *area = nullptr;
    double similarity = 0;
    // Filled in the helper process: the reply sent back to the studio.
    QByteArray *reply = nullptr;
    int names = 0;
    bool namesCut = false;
};

// Writes a size in the machine's byte order, then the bytes; "ab" takes 4 + 2 bytes. The size
// 0xFFFFFFFF with no bytes marks an entry that is no text, which keeps it apart from an empty name
// of size 0. loadNames reads this form back.
void appendChunk(QByteArray &reply, const char *text, size_t length)
{
    const quint32 size = text ? quint32(length) : 0xFFFFFFFFu;
    reply.append(reinterpret_cast<const char *>(&size), sizeof size);
    if (text)
        reply.append(text, int(length));
}

// Names come in the order lua_next yields them. An entry that is neither string nor number still
// takes a place, as a marker, and counts towards maxNames.
void collectNames(lua_State *state, Run *run)
{
    lua_getfield(state, LUA_GLOBALSINDEX, "config_names");
    if (!lua_istable(state, -1))
        luaL_error(state, "config_names is not a table");
    lua_pushnil(state);
    while (lua_next(state, -2) != 0) {
        if (run->names >= ConfigScript::maxNames) {
            run->namesCut = true;
            // Leaving early, both the key and the value are still on the stack.
            lua_pop(state, 2);
            break;
        }
        size_t length = 0;
        // Only the value is converted; the key stays as lua_next needs it.
        const int type = lua_type(state, -1);
        const char *text =
            (type == LUA_TSTRING || type == LUA_TNUMBER) ? lua_tolstring(state, -1, &length) : nullptr;
        if (text && length > size_t(ConfigScript::maxResultBytes))
            luaL_error(state, "a name of config_names is longer than %d bytes", ConfigScript::maxResultBytes);
        // The size so far includes the status byte and the size fields, so the limit covers the
        // framing of the earlier names too.
        if (run->reply->size() + qint64(length) > qint64(ConfigScript::maxResultBytes))
            luaL_error(state, "config_names holds more than %d bytes", ConfigScript::maxResultBytes);
        appendChunk(*run->reply, text, length);
        ++run->names;
        // Drops the value and leaves the key, from which lua_next finds the next entry.
        lua_pop(state, 1);
    }
}

void callExeConfig(lua_State *state, Run *run)
{
    lua_getfield(state, LUA_GLOBALSINDEX, "exeConfig");
    // Only a missing exeConfig gets this message; another value that can't be called fails in
    // lua_call. The + 1 skips the '@' that execute puts before the file name.
    if (lua_isnil(state, -1))
        luaL_error(state, "%s defines no function exeConfig", run->chunkName + 1);
    // Passed with their lengths, so that a zero byte inside does not cut the text short.
    lua_pushlstring(state, run->format->constData(), size_t(run->format->size()));
    lua_pushlstring(state, run->points->constData(), size_t(run->points->size()));
    lua_pushlstring(state, run->area->constData(), size_t(run->area->size()));
    lua_pushnumber(state, run->similarity);
    lua_call(state, 4, 1);
    const int type = lua_type(state, -1);
    // A function that returns nothing yields nil here, as lua_call pads to one result. The reply
    // then holds just its status byte, and generate succeeds with an empty text.
    if (type != LUA_TSTRING && type != LUA_TNUMBER)
        return;
    size_t length = 0;
    const char *text = lua_tolstring(state, -1, &length);
    if (length > size_t(ConfigScript::maxResultBytes))
        luaL_error(state, "exeConfig returned more than %d bytes", ConfigScript::maxResultBytes);
    run->reply->append(text, int(length));
}

// The standard libraries without debug: its hooks and its access to other
// functions' locals are nothing a code generator needs.
void openLibraries(lua_State *state)
{
    const luaL_Reg libraries[] = {{"", luaopen_base},
                                  {LUA_LOADLIBNAME, luaopen_package},
                                  {LUA_TABLIBNAME, luaopen_table},
                                  {LUA_IOLIBNAME, luaopen_io},
                                  {LUA_OSLIBNAME, luaopen_os},
                                  {LUA_STRLIBNAME, luaopen_string},
                                  {LUA_MATHLIBNAME, luaopen_math}};
    // The openers are called through Lua, not as plain C functions: in Lua 5.1 some of them need
    // the environment that such a call sets up.
    for (const luaL_Reg &library : libraries) {
        lua_pushcfunction(state, library.func);
        lua_pushstring(state, library.name);
        lua_call(state, 1, 0);
    }
}

// Entered through lua_cpcall, so an error raised anywhere below ends up in runScript. The
// libraries must be open before package.path is extended, and the script's body must have run
// before its globals are looked up.
int protectedRun(lua_State *state)
{
    Run *run = static_cast<Run *>(lua_touserdata(state, 1));
    lua_settop(state, 0);
    openLibraries(state);
    // Scripts beside the executable can be required.
    lua_getglobal(state, "package");
    lua_getfield(state, -1, "path");
    const char *oldPath = lua_tostring(state, -1);
    // The old path stays on the stack while it is copied, so its pointer remains valid. "./?.lua"
    // with the directory "/opt/app" becomes "./?.lua;/opt/app/?.lua".
    lua_pushfstring(state, "%s;%s/?.lua", oldPath ? oldPath : "", run->packageDir);
    lua_setfield(state, -3, "path");
    lua_settop(state, 0);
    // The script writes its names, comments and messages in the studio's language.
    lua_pushstring(state, run->language);
    lua_setglobal(state, "studio_language");
    // This only compiles the script. On failure the message is on top of the stack, where
    // lua_error takes it.
    if (luaL_loadbuffer(state, run->script->constData(), size_t(run->script->size()), run->chunkName) != 0)
        lua_error(state);
    // Running the body is what defines config_names and exeConfig; values it returns are dropped.
    lua_call(state, 0, LUA_MULTRET);
    lua_settop(state, 0);
    if (run->mode == Mode::Names)
        collectNames(state, run);
    else
        callExeConfig(state, run);
    return 0;
}

// Reads the script with a size limit; an error text on failure.
QString readScript(QByteArray &bytes)
{
    const QString path = ConfigScript::scriptPath();
    QFileInfo info(path);
    // Checked before reading, so that an oversized file is not loaded. A path that is no existing
    // file is left to readFileText.
    if (info.exists() && info.isFile() && info.size() > ConfigScript::maxScriptBytes)
        return QCoreApplication::translate("ConfigScript", "the script %1 is larger than %2 MiB")
            .arg(path)
            .arg(ConfigScript::maxScriptBytes >> 20);
    QString text;
    const QString error = readFileText(path, text, QTextCodec::codecForName("UTF-8"));
    if (!error.isEmpty())
        return error;
    bytes = text.toUtf8();
    return QString();
}

// Runs the script in this process: its reply, a status byte ('0' done, '1'
// error, '2' names cut) and the result or the error text.
QByteArray runScript(Run &run)
{
    QByteArray reply;
    run.reply = &reply;
    // The status goes in first because the collecting functions append the payload behind it.
    reply.append('0');
    Budget budget;
    lua_State *state = lua_newstate(budgetAlloc, &budget);
    if (!state) {
        reply = QByteArray("1not enough memory to run the script");
        return reply;
    }
    if (lua_cpcall(state, protectedRun, &run) != 0) {
        size_t length = 0;
        const char *message = lua_tolstring(state, -1, &length);
        // The error replaces whatever payload had been gathered. The one-byte texts 1 and 2 are
        // codes that execute turns into translated messages.
        QByteArray error("1");
        if (!message)
            error.append("\x01");
        else if (budget.refused && qstrcmp(message, "not enough memory") == 0)
            error.append("\x02");
        else
            error.append(message, int(length));
        reply = error;
    } else if (run.namesCut) {
        reply[0] = '2';
    }
    // Comes after the message was copied, as closing frees Lua's strings. It also calls
    // budgetAlloc, so the budget must still exist here.
    lua_close(state);
    run.reply = nullptr;
    return reply;
}

// The helper process: runs the script and writes its reply. Never returns.
[[noreturn]] void runInHelper(Run &run, int out)
{
    // The studio's crash handling is not the helper's; a crash is seen by the studio.
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGPIPE})
        signal(sig, SIG_DFL);
    // A process group of its own lets the studio end programs the script has started along with
    // the helper.
    setpgid(0, 0);
    const QByteArray reply = runScript(run);
    qint64 sent = 0;
    // A pipe may accept only part of a large reply, so writing goes on from where it stopped.
    while (sent < reply.size()) {
        const ssize_t n = write(out, reply.constData() + sent, size_t(reply.size() - sent));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            _exit(1);
        sent += n;
    }
    // _exit skips the exit handlers and static destructors that the fork copied from the studio.
    _exit(0);
}

// Runs the script in a helper process that is ended at the time limit, so that
// no script, not even one stuck inside a library function, can hold the studio.
// bytes receives the helper's reply; an error text when there is none.
QString runHelperProcess(Run &run, QByteArray &bytes)
{
    int fds[2];
    // With O_CLOEXEC, programs the script starts do not inherit the write end; holding it open,
    // they would delay the end of the reply.
    if (pipe2(fds, O_CLOEXEC) != 0)
        return QCoreApplication::translate("ConfigScript", "the script could not be started");
    const qint64 limitMs = ConfigScript::timeLimitMs();
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return QCoreApplication::translate("ConfigScript", "the script could not be started");
    }
    if (pid == 0) {
        close(fds[0]);
        runInHelper(run, fds[1]);
    }
    // The parent's copy of the write end must go, or read would never report the end of the data.
    close(fds[1]);
    bool timedOut = false;
    bool tooLarge = false;
    QElapsedTimer timer;
    timer.start();
    char buffer[65536];
    while (true) {
        // Worked out anew on each pass, so that neither signals nor a slow trickle of data extend
        // the limit: with 5000 ms allowed and 1200 gone, poll waits at most 3800.
        const qint64 left = limitMs - timer.elapsed();
        if (left <= 0) {
            timedOut = true;
            break;
        }
        pollfd wait{fds[0], POLLIN, 0};
        const int ready = poll(&wait, 1, int(left));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready == 0) {
            timedOut = true;
            break;
        }
        const ssize_t n = ready < 0 ? -1 : read(fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        // 0 is the end of the reply and a negative value a failure; in both cases the exit status
        // below helps to decide what is reported.
        if (n <= 0)
            break;
        bytes.append(buffer, int(n));
        // The reply is the result and its framing; anything beyond is not one.
        if (bytes.size() > 2 * ConfigScript::maxResultBytes + 16) {
            tooLarge = true;
            break;
        }
    }
    close(fds[0]);
    if (timedOut || tooLarge) {
        // The group exists only once the helper has reached setpgid. Until then the first kill
        // finds nothing, and the second one reaches the helper itself.
        kill(-pid, SIGKILL);
        kill(pid, SIGKILL);
    }
    int exitStatus = 0;
    // Collects the helper so that no zombie is left behind, again after an interrupting signal.
    while (waitpid(pid, &exitStatus, 0) < 0 && errno == EINTR) {
    }
    // Tested before the exit status, because the SIGKILL sent above would otherwise be reported as
    // the script ending with a signal.
    if (timedOut)
        return QCoreApplication::translate("ConfigScript", "the script was stopped after %1 ms").arg(limitMs);
    if (tooLarge)
        return QCoreApplication::translate("ConfigScript", "the script returned more than %1 bytes")
            .arg(ConfigScript::maxResultBytes);
    if (WIFSIGNALED(exitStatus))
        return QCoreApplication::translate("ConfigScript", "the script ended with signal %1")
            .arg(WTERMSIG(exitStatus));
    if (!WIFEXITED(exitStatus) || WEXITSTATUS(exitStatus) != 0)
        return QCoreApplication::translate("ConfigScript", "the script ended without a result");
    return QString();
}

// The script, chunk name and directory live in this call, so run's pointers to them are not to be
// used after it returns. A status of '2' counts as success and is left to the caller.
QString execute(Run &run, QByteArray &reply, char &status, ConfigScript::Road road)
{
    QByteArray script;
    const QString readError = readScript(script);
    if (!readError.isEmpty())
        return readError;
    // The leading '@' tells Lua that the name is a file name, so messages start with the file and
    // line.
    const QByteArray chunkName = '@' + QFileInfo(ConfigScript::scriptPath()).fileName().toUtf8();
    const QByteArray packageDir = executableDirectory().toUtf8();
    run.script = &script;
    run.chunkName = chunkName.constData();
    run.packageDir = packageDir.constData();
    run.language = getLanguageVersion() == Language::Chinese ? "cn" : "en";

    QByteArray bytes;
    if (road == ConfigScript::Road::InProcess) {
        bytes = runScript(run);
    } else {
        const QString error = runHelperProcess(run, bytes);
        if (!error.isEmpty())
            return error;
    }
    // Even an empty result has its status byte. No bytes at all means the script ended the helper
    // itself, for instance with os.exit(0).
    if (bytes.isEmpty())
        return QCoreApplication::translate("ConfigScript", "the script ended without a result");
    status = bytes.at(0);
    reply = bytes.mid(1);
    if (status == '1') {
        if (reply == "\x01")
            return QCoreApplication::translate("ConfigScript",
                                               "the script raised an error that is not a text");
        if (reply == "\x02")
            return QCoreApplication::translate("ConfigScript", "the script needed more than %1 MiB of memory")
                .arg(ConfigScript::memoryLimit >> 20);
        return reply.isEmpty()
                   ? QCoreApplication::translate("ConfigScript", "the script raised an empty error")
                   : QString::fromUtf8(reply);
    }
    return QString();
}

} // namespace

// An unset variable, one that is no number, zero and negative values all give 5000 ms.
int ConfigScript::timeLimitMs()
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue("LUMORA_SCRIPT_TIMEOUT_MS", &ok);
    return ok && value > 0 ? value : 5000;
}

QString ConfigScript::scriptPath()
{
    return executableDirectory() + "/" + luaConfigScriptName;
}

// names is assigned only after the whole reply was read, so on an error the caller's list stays
// unchanged.
QString ConfigScript::loadNames(QStringList &names)
{
    Run run;
    run.mode = Mode::Names;
    QByteArray reply;
    char status = 0;
    const QString error = execute(run, reply, status, Road::HelperProcess);
    if (!error.isEmpty())
        return error;
    QStringList found;
    int at = 0;
    while (at + 4 <= reply.size()) {
        quint32 size = 0;
        // Copied rather than cast, as the sizes lie at unaligned offsets behind names of any
        // length.
        std::memcpy(&size, reply.constData() + at, sizeof size);
        at += 4;
        if (size == 0xFFFFFFFFu) {
            // A null string keeps the place of an entry that was not a text, so later names keep
            // their index.
            found.append(QString());
            continue;
        }
        // A chunk that claims more bytes than are left rejects the whole reply.
        if (qint64(size) > reply.size() - at)
            return QCoreApplication::translate("ConfigScript", "the script ended without a result");
        found.append(QString::fromUtf8(reply.constData() + at, int(size)));
        at += int(size);
    }
    if (status == '2')
        qDebug().noquote() << QStringLiteral("config_names: only the first %1 names are used").arg(maxNames);
    names = found;
    return QString();
}

QString ConfigScript::generate(const QString &format, const QString &points, const QString &area,
                               int similarity, QString &result, Road road)
{
    // Named arrays, because run keeps their addresses until execute returns.
    const QByteArray formatBytes = format.toUtf8();
    const QByteArray pointBytes = points.toUtf8();
    const QByteArray areaBytes = area.toUtf8();
    Run run;
    run.mode = Mode::Generate;
    run.format = &formatBytes;
    run.points = &pointBytes;
    run.area = &areaBytes;
    run.similarity = similarity;
    QByteArray reply;
    char status = 0;
    const QString error = execute(run, reply, status, road);
    if (!error.isEmpty())
        return error;
    result = QTextCodec::codecForName("UTF-8")->toUnicode(reply);
    return QString();
}

// Rows that are switched off, empty or have fewer than three parts are left out; parts after the
// third are ignored. The rows "1,2,0xff" and "3,4,0xaa" give
// "x=1,y=2,color=0xff},{x=3,y=4,color=0xaa", without the outermost braces.
QString ConfigScript::buildPointList(const QList<QPair<bool, QString>> &rows)
{
    QString list;
    for (const auto &row : rows) {
        if (!row.first || row.second.isEmpty())
            continue;
        QString text = row.second;
        // U+FF0C is the full-width comma that Chinese input methods type.
        text.replace(QChar(0xFF0C), QChar(','));
        const QStringList parts = text.split(QChar(','), Qt::KeepEmptyParts, Qt::CaseSensitive);
        if (parts.size() < 3)
            continue;
        list += QStringLiteral("{x=%1,y=%2,color=%3},").arg(parts.at(0), parts.at(1), parts.at(2));
    }
    if (list.endsWith(QLatin1String("},")))
        list.chop(2);
    if (list.startsWith(QChar('{')))
        list.remove(0, 1);
    return list;
}

// An empty text means the whole picture, with inclusive corners: 1920 by 1080 becomes
// "0,0,1919,1079" and then "x=0,y=0},{x=1919,y=1079". Fewer than four parts give a null string.
QString ConfigScript::areaArgument(const QString &areaText, int width, int height)
{
    QString text = areaText;
    if (text.isEmpty())
        text = QStringLiteral("0,0,%1,%2").arg(width - 1).arg(height - 1);
    const QStringList parts = text.split(QChar(','), Qt::KeepEmptyParts, Qt::CaseSensitive);
    if (parts.size() < 4)
        return QString();
    return QStringLiteral("x=%1,y=%2},{x=%3,y=%4").arg(parts.at(0), parts.at(1), parts.at(2), parts.at(3));
}

void ConfigScript::splitResult(const QString &result, QString &left, QString &right)
{
    const QStringList parts =
        result.split(QLatin1String(resultSeparator), Qt::KeepEmptyParts, Qt::CaseSensitive);
    // value() gives an empty string for a part that is not there, so without a separator the whole
    // text goes left and right is empty. Anything after a second separator is dropped.
    left = parts.value(0);
    right = parts.value(1);
}
