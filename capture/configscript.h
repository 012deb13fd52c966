#pragma once
// Runs the configuration script beside the executable for the colour-picking
// dialog: the names of its output formats and the code it builds from picks.
// The script finds the studio's language in its global studio_language ("cn"
// or "en"). Every run gets a fresh Lua state, without the debug library, in a helper
// process with a memory budget; the process is ended at the time limit, so a
// script that errors, loops or hoards memory ends with a message, never a hang.
#include <QPair>
#include <QString>
#include <QStringList>

class ConfigScript
{
public:
    // The separator between the left and the right code text.
    static const char *const resultSeparator;

    // Limits of one run; LUMORA_SCRIPT_TIMEOUT_MS overrides the time limit.
    static int timeLimitMs();
    static const size_t memoryLimit = size_t(256) << 20;
    static const qint64 maxScriptBytes = qint64(16) << 20;
    static const int maxResultBytes = 4 << 20;
    static const int maxNames = 1000;

    // Path of the script: the executable's folder and "/configCatchColor.lua".
    static QString scriptPath();

    // The strings of the script's table config_names; an error text (empty on
    // success) when the script could not be read or run.
    static QString loadNames(QStringList &names);

    // Where a run happens: in a helper process, or in this one, which a script
    // that loops holds and one that crashes takes down (for a caller that is
    // itself a process to lose, such as a fuzz target, and watches the time).
    enum class Road { HelperProcess, InProcess };

    // Calls exeConfig(format, points, area, similarity); result is the text it
    // returned (empty when it returned no string or number). Returns an error
    // text, empty on success.
    static QString generate(const QString &format, const QString &points, const QString &area, int similarity,
                            QString &result, Road road = Road::HelperProcess);

    // The point list from (checked, row text) pairs in display order:
    // x=..,y=..,color=..},{x=..,... without the outer braces.
    static QString buildPointList(const QList<QPair<bool, QString>> &rows);

    // The area argument from the area edit's text; an empty text stands for
    // the whole picture of width x height.
    static QString areaArgument(const QString &areaText, int width, int height);

    // Splits a result at the separator into the left and the right text.
    static void splitResult(const QString &result, QString &left, QString &right);
};
