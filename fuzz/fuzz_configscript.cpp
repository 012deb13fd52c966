// Code generation with the shipped configuration script on any picks: every
// run ends with a result or an error text, well inside the time limit, within
// the memory budget, and never crashes. The runs are made in this process,
// where a crash is the fuzzer's finding and a hang its timeout, rather than in
// a helper process for each input.
#include "capture/configscript.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace
{

struct Fixture {
    QTemporaryDir dir;
    QStringList names;

    Fixture()
    {
        qputenv("LUMORA_APP_DIR", QFile::encodeName(dir.path()));
        qputenv("LUMORA_SCRIPT_TIMEOUT_MS", "3000");
        if (!QFile::copy(QStringLiteral(LUMORA_SOURCE_DIR "/resources/configCatchColor.lua"),
                         ConfigScript::scriptPath()) ||
            !ConfigScript::loadNames(names).isEmpty() || names.isEmpty())
            std::abort();
    }
};

} // namespace

// Input: a byte choosing the format (a shipped one or the text itself), a byte
// for the similarity, then the point rows, a NUL, and the area text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static Fixture fixture;
    if (size < 2)
        return 0;
    const QByteArray rest(reinterpret_cast<const char *>(data + 2), int(size - 2));
    const int cut = rest.indexOf('\0');
    const QString picks = QString::fromUtf8(cut < 0 ? rest : rest.left(cut));
    const QString areaText = cut < 0 ? QString() : QString::fromUtf8(rest.mid(cut + 1));
    const int choice = data[0] % (fixture.names.size() + 1);
    const QString format = choice < fixture.names.size() ? fixture.names.at(choice) : picks.left(16);

    QList<QPair<bool, QString>> rows;
    for (const QString &line : picks.split(QLatin1Char('\n')))
        rows.append(qMakePair(!line.startsWith(QLatin1Char('!')), line));
    const QString points = ConfigScript::buildPointList(rows);
    const QString area = ConfigScript::areaArgument(areaText, 720, 1280);
    QString result;
    QElapsedTimer timer;
    timer.start();
    const QString error =
        ConfigScript::generate(format, points, area, data[1] % 101, result, ConfigScript::Road::InProcess);
    if (timer.elapsed() > ConfigScript::timeLimitMs() || error.contains(QLatin1String("without a result")) ||
        error.contains(QLatin1String("MiB of memory")))
        std::abort();
    return 0;
}
