#pragma once
// The main of a benchmark that drives the real window: headless, with settings and
// data of its own, and no reachable update service.
#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

inline int runStudioBenchmarks(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        qputenv(name, (home.path() + "/" + name).toUtf8());
    qputenv("LUMORA_UPDATE_URL", "http://127.0.0.1:9/update.php");
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
