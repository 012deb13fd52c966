#include "capture/configscript.h"

#include "app/commonfunctions.h"
#include "app/luajsontools.h"
#include "app/platform/platformpaths.h"

#include <QCoreApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTextCodec>

#include <lua.hpp>

#include <cstdlib>

const char *const ConfigScript::resultSeparator = "@@@@@@";

namespace {

// What one run may use, reached from the allocator and the hook through the
// allocator's user data.
struct Budget {
    size_t used = 0;
    size_t limit = ConfigScript::memoryLimit;
    bool refused = false;
    QElapsedTimer timer;
    qint64 timeLimitMs = 0;
    bool timedOut = false;
};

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
    if (!block)
        return nullptr;
    budget->used = budget->used - osize + nsize;
    return block;
}

const int hookInterval = 1000;

void timeHook(lua_State *state, lua_Debug *)
{
    void *ud = nullptr;
    lua_getallocf(state, &ud);
    Budget *budget = static_cast<Budget *>(ud);
    if (!budget->timedOut && budget->timer.elapsed() <= budget->timeLimitMs)
        return;
    // From now on every instruction fails, so a pcall loop in the script
    // cannot swallow the stop.
    if (!budget->timedOut) {
        budget->timedOut = true;
        lua_sethook(state, timeHook, LUA_MASKCOUNT, 1);
    }
    luaL_error(state, "the script was stopped after %d ms", int(budget->timeLimitMs));
}

enum class Mode { Names, Generate };

// Everything handed into and out of the protected run. Lua errors unwind with
// longjmp, so the protected functions keep no C++ objects of their own alive
// across a Lua call.
struct Run {
    Mode mode = Mode::Names;
    const QByteArray *script = nullptr;
    const char *chunkName = nullptr;
    const QByteArray *format = nullptr;
    const QByteArray *points = nullptr;
    const QByteArray *area = nullptr;
    double similarity = 0;
    QStringList *names = nullptr;
    QByteArray *result = nullptr;
    bool namesCut = false;
};

void collectNames(lua_State *state, Run *run)
{
    lua_getfield(state, LUA_GLOBALSINDEX, "config_names");
    if (!lua_istable(state, -1))
        luaL_error(state, "config_names is not a table");
    lua_pushnil(state);
    while (lua_next(state, -2) != 0) {
        if (run->names->size() >= ConfigScript::maxNames) {
            run->namesCut = true;
            lua_pop(state, 2);
            break;
        }
        size_t length = 0;
        // Only the value is converted; the key stays as lua_next needs it.
        const int type = lua_type(state, -1);
        const char *text = (type == LUA_TSTRING || type == LUA_TNUMBER) ? lua_tolstring(state, -1, &length) : nullptr;
        run->names->append(text ? QString::fromUtf8(text, int(length)) : QString());
        lua_pop(state, 1);
    }
}

void callExeConfig(lua_State *state, Run *run)
{
    lua_getfield(state, LUA_GLOBALSINDEX, "exeConfig");
    if (lua_isnil(state, -1))
        luaL_error(state, "%s defines no function exeConfig", run->chunkName + 1);
    lua_pushlstring(state, run->format->constData(), size_t(run->format->size()));
    lua_pushlstring(state, run->points->constData(), size_t(run->points->size()));
    lua_pushlstring(state, run->area->constData(), size_t(run->area->size()));
    lua_pushnumber(state, run->similarity);
    lua_call(state, 4, 1);
    const int type = lua_type(state, -1);
    if (type != LUA_TSTRING && type != LUA_TNUMBER)
        return;
    size_t length = 0;
    const char *text = lua_tolstring(state, -1, &length);
    if (length > size_t(ConfigScript::maxResultBytes))
        luaL_error(state, "exeConfig returned more than %d bytes", ConfigScript::maxResultBytes);
    *run->result = QByteArray(text, int(length));
}

int protectedRun(lua_State *state)
{
    Run *run = static_cast<Run *>(lua_touserdata(state, 1));
    lua_settop(state, 0);
    luaL_openlibs(state);
    setLuaPackagePath(state, QTextCodec::codecForName("UTF-8"));
    if (luaL_loadbuffer(state, run->script->constData(), size_t(run->script->size()), run->chunkName) != 0)
        lua_error(state);
    lua_call(state, 0, LUA_MULTRET);
    lua_settop(state, 0);
    if (run->mode == Mode::Names)
        collectNames(state, run);
    else
        callExeConfig(state, run);
    return 0;
}

QString errorText(lua_State *state, const Budget &budget)
{
    size_t length = 0;
    const char *message = lua_tolstring(state, -1, &length);
    if (!message)
        return QCoreApplication::translate("QObject", "the script raised an error that is not a text");
    const QString text = QString::fromUtf8(message, int(length));
    if (budget.refused && text == QLatin1String("not enough memory"))
        return QCoreApplication::translate("QObject", "the script needed more than %1 MiB of memory")
            .arg(budget.limit >> 20);
    return text;
}

// Reads the script with a size limit; an error text on failure.
QString readScript(QByteArray &bytes)
{
    const QString path = ConfigScript::scriptPath();
    QFileInfo info(path);
    if (info.exists() && info.isFile() && info.size() > ConfigScript::maxScriptBytes)
        return QCoreApplication::translate("QObject", "the script %1 is larger than %2 MiB")
            .arg(path)
            .arg(ConfigScript::maxScriptBytes >> 20);
    QString text;
    const QString error = readFileText(path, text, QTextCodec::codecForName("UTF-8"));
    if (!error.isEmpty())
        return error;
    bytes = text.toUtf8();
    return QString();
}

QString execute(Run &run)
{
    QByteArray script;
    const QString readError = readScript(script);
    if (!readError.isEmpty())
        return readError;
    const QByteArray chunkName = '@' + QFileInfo(ConfigScript::scriptPath()).fileName().toUtf8();
    run.script = &script;
    run.chunkName = chunkName.constData();

    Budget budget;
    budget.timeLimitMs = ConfigScript::timeLimitMs();
    lua_State *state = lua_newstate(budgetAlloc, &budget);
    if (!state)
        return QCoreApplication::translate("QObject", "not enough memory to run the script");
    lua_sethook(state, timeHook, LUA_MASKCOUNT, hookInterval);
    budget.timer.start();
    QString error;
    if (lua_cpcall(state, protectedRun, &run) != 0)
        error = errorText(state, budget);
    lua_close(state);
    return error;
}

} // namespace

int ConfigScript::timeLimitMs()
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue("LUMORA_SCRIPT_TIMEOUT_MS", &ok);
    return ok && value > 0 ? value : 5000;
}

QString ConfigScript::scriptPath() { return executableDirectory() + "/" + luaConfigScriptName; }

QString ConfigScript::loadNames(QStringList &names)
{
    QStringList found;
    Run run;
    run.mode = Mode::Names;
    run.names = &found;
    const QString error = execute(run);
    if (!error.isEmpty())
        return error;
    if (run.namesCut)
        qDebug().noquote() << QStringLiteral("config_names: only the first %1 names are used").arg(maxNames);
    names = found;
    return QString();
}

QString ConfigScript::generate(const QString &format, const QString &points, const QString &area, int similarity,
                               QString &result)
{
    const QByteArray formatBytes = format.toUtf8();
    const QByteArray pointBytes = points.toUtf8();
    const QByteArray areaBytes = area.toUtf8();
    QByteArray bytes;
    Run run;
    run.mode = Mode::Generate;
    run.format = &formatBytes;
    run.points = &pointBytes;
    run.area = &areaBytes;
    run.similarity = similarity;
    run.result = &bytes;
    const QString error = execute(run);
    if (!error.isEmpty())
        return error;
    result = QTextCodec::codecForName("UTF-8")->toUnicode(bytes);
    return QString();
}

QString ConfigScript::buildPointList(const QList<QPair<bool, QString>> &rows)
{
    QString list;
    for (const auto &row : rows) {
        if (!row.first || row.second.isEmpty())
            continue;
        QString text = row.second;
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
    left = parts.value(0);
    right = parts.value(1);
}
