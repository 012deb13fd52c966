// Package export of a generated 1,000-file project against `zip -r` of the same tree.
// Scripts and UI files sit at several depths, so that whatever the export checks of
// subfolders is measured too. The export deflates on a pool of threads and zip on
// one: with LUMORA_BENCH_ONE_CPU set the whole process (and zip, its child) runs on
// one CPU and the rows are named "..._onecpu". Each row reports the bytes it wrote
// (compressed_bytes), so that a ratio is never bought by a weaker compression.
// Two floors run beside them, on one thread with nothing written: every packed file
// read with its CRC and the same deflate calls as the package's ("floor"), and the
// checks zip does not do, a Lua compile of every script and a parse of every UI file
// ("checks").
#include "base/luajsontools.h"
#include "project/manageproject.h"
#include "projectfixtures.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <lua.hpp>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <sched.h>

namespace
{

QTemporaryDir *workDir = nullptr;
ManageProject *project = nullptr;
// Every file the package holds, sources included.
QStringList packedFiles;

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(path.left(path.lastIndexOf('/')));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

// 600 scripts, 300 UI files, 100 resources of about 30 KB each (about 3 MB).
void generateProject()
{
    workDir = new QTemporaryDir;
    QDir().mkpath(workDir->path() + "/Bench");
    project = new ManageProject;
    project->createFiles(workDir->path() + "/Bench/Bench.rvnproj", true);
    const QString rvn = project->projectDir + "/rvn";
    QRandomGenerator random(42);
    for (int i = 0; i < 600; ++i) {
        QByteArray lua;
        for (int line = 0; line < 60; ++line)
            lua += QStringLiteral("local value%1 = tap(%2, %3) -- step %1\n")
                       .arg(line)
                       .arg(i)
                       .arg(line * 7)
                       .toUtf8();
        // A quarter each at the top, one, two and three folders down.
        QString folder = QStringLiteral("/src/");
        const QString below[] = {QStringLiteral("module%1/").arg(i % 10),
                                 QStringLiteral("part%1/").arg(i % 3), QStringLiteral("deep/")};
        for (int depth = 0; depth < i % 4; ++depth)
            folder += below[depth];
        writeFile(rvn + folder + QStringLiteral("script%1.lua").arg(i), lua);
    }
    for (int i = 0; i < 300; ++i) {
        QByteArray json = "{\n\t\"style\" : \"default\",\n\t\"views\" : [\n";
        for (int view = 0; view < 12; ++view)
            json +=
                QStringLiteral("\t\t{ \"type\" : \"Label\", \"id\" : \"v%1\", \"text\" : \"item %2\" },\n")
                    .arg(view)
                    .arg(i)
                    .toUtf8();
        json += "\t\t{}\n\t]\n}\n";
        const QString folder = i % 2 ? QStringLiteral("/ui/") : QStringLiteral("/ui/screen%1/").arg(i % 5);
        writeFile(rvn + folder + QStringLiteral("page%1.json").arg(i), json);
    }
    for (int i = 0; i < 99; ++i) {
        QByteArray blob(30 * 1024, Qt::Uninitialized);
        for (int k = 0; k < blob.size(); k += 4) {
            const quint32 value = random.generate();
            memcpy(blob.data() + k, &value, 4);
        }
        writeFile(rvn + QStringLiteral("/res/images/pic%1.png").arg(i), blob);
    }
}

void listPackedFiles()
{
    QDirIterator it(project->projectDir + "/rvn", QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        packedFiles.append(it.next());
    packedFiles.sort();
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The package's deflate settings (project/packagearchive.cpp): level 6, an 8 KiB window.
void deflateFloor(benchmark::State &state)
{
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -13, 7, Z_DEFAULT_STRATEGY) != Z_OK) {
        state.SkipWithError("deflateInit2 failed");
        return;
    }
    QByteArray out;
    double total = 0;
    for (auto _ : state) {
        total = 0;
        for (const QString &path : packedFiles) {
            const QByteArray in = readAll(path);
            benchmark::DoNotOptimize(
                crc32(0, reinterpret_cast<const Bytef *>(in.constData()), uInt(in.size())));
            deflateReset(&stream);
            out.resize(int(deflateBound(&stream, uLong(in.size()))));
            stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(in.constData()));
            stream.avail_in = uInt(in.size());
            stream.next_out = reinterpret_cast<Bytef *>(out.data());
            stream.avail_out = uInt(out.size());
            deflate(&stream, Z_FINISH);
            total += double(stream.total_out);
        }
    }
    deflateEnd(&stream);
    state.counters["compressed_bytes"] = total;
}

void checksFloor(benchmark::State &state)
{
    lua_State *lua = luaL_newstate();
    for (auto _ : state) {
        for (const QString &path : packedFiles) {
            const bool script = path.endsWith(".lua");
            if (!script && !path.endsWith(".json"))
                continue;
            QString text = QString::fromUtf8(readAll(path));
            const QString error = script ? checkLuaSyntax(path, lua, text) : checkJsonSyntax(path, text);
            if (!error.isEmpty()) {
                state.SkipWithError(qPrintable(error));
                break;
            }
        }
    }
    lua_close(lua);
}

void exportPackage(benchmark::State &state)
{
    for (auto _ : state) {
        const QString error = exportPackage(*project, QString());
        if (!error.isEmpty()) {
            state.SkipWithError(qPrintable(error));
            return;
        }
    }
    state.counters["compressed_bytes"] =
        double(QFileInfo(project->projectDir + "/" + project->projectName() + ".rvn").size());
}

// The plain archiver over the same folder, sources included, into the same file system.
void zipR(benchmark::State &state)
{
    const QString out = workDir->path() + "/plain.zip";
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(out);
        state.ResumeTiming();
        QProcess zip;
        zip.setWorkingDirectory(project->projectDir);
        zip.start("zip", {"-q", "-r", out, "rvn"});
        if (!zip.waitForFinished(-1) || zip.exitCode() != 0) {
            state.SkipWithError("zip -r failed");
            return;
        }
    }
    state.counters["compressed_bytes"] = double(QFileInfo(out).size());
}

// Before any thread exists, so that every later one (the deflate pool, the checkers) inherits it.
bool pinToOneCpu()
{
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0)
        return false;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (CPU_ISSET(cpu, &allowed)) {
            cpu_set_t one;
            CPU_ZERO(&one);
            CPU_SET(cpu, &one);
            return sched_setaffinity(0, sizeof one, &one) == 0;
        }
    }
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    const bool oneCpu = std::getenv("LUMORA_BENCH_ONE_CPU") != nullptr;
    if (oneCpu && !pinToOneCpu()) {
        std::fprintf(stderr, "cannot pin to one CPU\n");
        return 1;
    }
    QCoreApplication app(argc, argv);
    generateProject();
    listPackedFiles();
    const std::string suffix = oneCpu ? "_onecpu" : "";
    benchmark::RegisterBenchmark(("Export1000/ours" + suffix).c_str(), exportPackage)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark(("Export1000/base" + suffix).c_str(), zipR)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark(("Export1000/floor" + suffix).c_str(), deflateFloor)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark(("Export1000/checks" + suffix).c_str(), checksFloor)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    delete project;
    delete workDir;
    return 0;
}
