// Package export of a generated 1,000-file project against `zip -r` of the same tree.
#include "project/manageproject.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace
{

QTemporaryDir *workDir = nullptr;
ManageProject *project = nullptr;
double exportSeconds = 0;
double zipSeconds = 0;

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
        const QString folder =
            i < 300 ? QStringLiteral("/src/") : QStringLiteral("/src/module%1/").arg(i % 10);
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
        writeFile(rvn + QStringLiteral("/ui/page%1.json").arg(i), json);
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

void BM_ExportPackage(benchmark::State &state)
{
    QElapsedTimer timer;
    qint64 total = 0;
    for (auto _ : state) {
        timer.start();
        const QString error = project->exportPackage(QString());
        total += timer.nsecsElapsed();
        if (!error.isEmpty()) {
            state.SkipWithError(qPrintable(error));
            return;
        }
    }
    exportSeconds = double(total) / 1e9 / double(state.iterations());
}

void BM_ZipR(benchmark::State &state)
{
    const QString out = workDir->path() + "/plain.zip";
    QElapsedTimer timer;
    qint64 total = 0;
    for (auto _ : state) {
        QFile::remove(out);
        timer.start();
        QProcess zip;
        zip.setWorkingDirectory(project->projectDir);
        zip.start("zip", {"-q", "-r", out, "rvn"});
        if (!zip.waitForFinished(-1) || zip.exitCode() != 0) {
            state.SkipWithError("zip -r failed");
            return;
        }
        total += timer.nsecsElapsed();
    }
    zipSeconds = double(total) / 1e9 / double(state.iterations());
}

BENCHMARK(BM_ExportPackage)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ZipR)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    generateProject();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (exportSeconds > 0 && zipSeconds > 0)
        std::printf("export / zip -r = %.2f\n", exportSeconds / zipSeconds);
    delete project;
    delete workDir;
    return 0;
}
