// Cancel while a 300 MB package is put in place: how long the cancel waits. The
// package's disk sync takes a few hundred ms; a cancel that waited for it would stall
// whoever cancels (Stop, a lost link, closing the window) as long. The cancel comes
// once the writer is seen in the sync (the kernel shows its system call).
#include "base/cancelgate.h"
#include "project/packagearchive.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <atomic>
#include <thread>

#include <sys/syscall.h>
#include <unistd.h>

namespace
{

bool inSync(long thread)
{
    QFile status(QStringLiteral("/proc/self/task/%1/syscall").arg(thread));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    const long call = status.readAll().split(' ').value(0).toLong();
    return call == SYS_fdatasync || call == SYS_fsync;
}

void CancelPutInPlace(benchmark::State &state)
{
    QTemporaryDir root;
    const QString stored = root.path() + "/noise.bin";
    {
        QByteArray noise(int(state.range(0)) * 1024 * 1024, Qt::Uninitialized);
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(noise.data()), noise.size() / 4);
        QFile file(stored);
        if (!file.open(QIODevice::WriteOnly) || file.write(noise) != noise.size() || !file.flush() ||
            ::fdatasync(file.handle()) != 0) {
            state.SkipWithError("the input could not be written");
            return;
        }
    }
    const QString folder = root.path() + "/folder";
    QDir().mkpath(folder);
    QFile small(folder + "/a.txt");
    if (!small.open(QIODevice::WriteOnly) || small.write("a") != 1) {
        state.SkipWithError("the input could not be written");
        return;
    }
    small.close();
    double cancelMs = 0;
    for (auto _ : state) {
        const QString package = root.path() + "/out.rvn";
        QFile::remove(package);
        CancelGate cancel;
        ZipOptions options;
        options.cancel = &cancel;
        options.extraStored.append(qMakePair(QStringLiteral("noise.bin"), stored));
        std::atomic<long> writer{0};
        std::thread thread([&] {
            writer = long(::syscall(SYS_gettid));
            writePackage(package, folder, options);
        });
        QElapsedTimer clock;
        clock.start();
        bool seen = false;
        while (!(seen = writer && inSync(writer)) && !QFile::exists(package) && clock.elapsed() < 120000)
            QThread::usleep(100);
        clock.restart();
        cancel.cancel();
        cancelMs = double(clock.nsecsElapsed()) / 1e6;
        thread.join();
        if (!seen) {
            state.SkipWithError("the sync was not seen");
            break;
        }
        state.SetIterationTime(cancelMs / 1000);
    }
    state.counters["cancel_ms"] = cancelMs;
}

} // namespace

BENCHMARK(CancelPutInPlace)
    ->Arg(300)
    ->Iterations(1)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
