// The JSON check and format on a 5 MB document read from a file.
#include "base/luajsontools.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <random>

namespace {

// About 5 MB of UI-like JSON: objects, arrays, numbers, ASCII and Chinese text.
QString makeDocument()
{
    // The fixed seed gives the same document on every run, so timings can be compared.
    std::mt19937 gen(7);
    QString out = "{\n  \"controls\": [\n";
    int i = 0;
    // Counts UTF-16 units, not bytes: the UTF-8 file comes out larger, as each Chinese character
    // takes three bytes there.
    while (out.size() < 5 * 1000 * 1000) {
        if (i)
            out += ",\n";
        // Each arg fills the lowest marker left, in all its places: i = 3 gives both "id": 3 and
        // "item_3". A draw of 1234 becomes the ratio 12.34.
        out += QString("    {\"id\": %1, \"type\": \"button\", \"text\": \"确定 %2\", \"x\": %3, \"y\": %4, "
                       "\"ratio\": %5, \"visible\": %6, \"children\": [%7, %8, {\"name\": \"item_%1\"}]}")
                   .arg(i)
                   .arg(gen() % 1000)
                   .arg(gen() % 1920)
                   .arg(gen() % 1080)
                   .arg(double(gen() % 10000) / 100.0)
                   .arg(i % 2 ? "true" : "false")
                   .arg(gen() % 100)
                   .arg(gen() % 100);
        ++i;
    }
    out += "\n  ]\n}\n";
    return out;
}

struct Fixture {
    QTemporaryDir dir;
    QString path;
    QString text;
    // The file is closed when the constructor ends, so its bytes are written out before a
    // benchmark reads them.
    Fixture()
    {
        text = makeDocument();
        path = dir.filePath("big.json");
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(text.toUtf8());
    }
};

Fixture &fixture()
{
    // Built on the first call and shared by both benchmarks; each calls this before its loop,
    // which keeps generation out of the timing.
    static Fixture f;
    return f;
}

void checkJsonFile(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        const QString error = checkJsonSyntax(f.path);
        if (!error.isEmpty())
            state.SkipWithError("unexpected JSON error");
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * QFile(f.path).size());
}
BENCHMARK(checkJsonFile)->Unit(benchmark::kMillisecond);

void formatJsonText(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        QString output;
        if (!formatJson(f.text, output).isEmpty())
            state.SkipWithError("unexpected JSON error");
        benchmark::DoNotOptimize(output);
    }
    // The input is text in memory, but the rate counts its UTF-8 size on disk, as in
    // checkJsonFile.
    state.SetBytesProcessed(std::int64_t(state.iterations()) * QFile(f.path).size());
}
BENCHMARK(formatJsonText)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
