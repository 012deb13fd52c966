// Importing a generated 5,000-file project ("load project", its folder chosen) with the
// whole main window: the longest the GUI thread stood still, from the menu entry to
// the new project's tree with its script in front. Each run removes what the one
// before imported.
#include "app/mymainwindow.h"
#include "app/mytotalwindow.h"
#include "editor/documentmanager.h"
#include "project/modalwork.h"
#include "project/directoryfunctions.h"
#include "widgets/filechooser.h"
#include "widgets/mymessagebox.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QTranslator>

#include <benchmark/benchmark.h>

#include <memory>

#include "../device/stallmeter.h"
#include "studiobenchmain.h"

namespace
{

// An outside project of 5,000 small files: scripts, UI files and resources, ten
// folders of each kind, some one level further down.
bool makeSource(const QString &folder)
{
    const struct {
        const char *part, *suffix, *content;
        int count;
    } kinds[] = {{"src", "lua", "local x = 1\nprint(x)\n", 3000},
                 {"ui", "json", "{\"views\":[]}\n", 1000},
                 {"res", "png", "\x89PNG\r\n\x1a\n", 1000}};
    for (const auto &kind : kinds) {
        for (int i = 0; i < kind.count; ++i) {
            QString sub = QStringLiteral("%1/%2/group%3").arg(folder, kind.part).arg(i % 10);
            if (i % 3 == 0)
                sub += QStringLiteral("/inner%1").arg(i % 4);
            if (!QDir().mkpath(sub))
                return false;
            QFile file(QStringLiteral("%1/file%2.%3").arg(sub).arg(i).arg(kind.suffix));
            const QByteArray content(kind.content);
            if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
                return false;
        }
    }
    return true;
}

void Import5000(benchmark::State &state)
{
    QTemporaryDir root;
    const QString work = root.path() + "/work";
    const QString source = root.path() + "/outside/Import";
    if (!QDir().mkpath(work) || !makeSource(source)) {
        state.SkipWithError("the outside project could not be written");
        return;
    }
    {
        QSettings settings("Lumora", "Rirezazodavi");
        settings.clear();
        settings.setValue("FILEPATH/WorkPath", work);
    }
    // A notice would wait for an answer: it ends the run as an error instead.
    QString notice;
    MyMessageBox::setResponder([&](QWidget *, const QString &, const QString &text, int, int) {
        notice = text;
        return int(QMessageBox::Ok);
    });
    FileChooser::setOverride([source](const FileChooser::Request &) { return QStringList{source}; });
    auto top = std::make_unique<MyTotalWindow>(new QTranslator);
    top->show();
    MyMainWindow *w = top->mainWindow();
    const QString imported = work + "/Import";
    double gapMs = 0;
    for (auto _ : state) {
        StallMeter stalls;
        w->loadProject();
        // The import returns at once; its end is told in a later turn of the event loop.
        while (ModalWork::isAnyRunning())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        gapMs = stalls.stopMs();
        state.PauseTiming();
        const bool whole = QFile::exists(imported + "/Import.rvnproj") &&
                           QFile::exists(imported + "/rvn/src/group9/file2999.lua");
        if (!whole || !notice.isEmpty()) {
            state.SkipWithError(qPrintable("the project was not imported: " + notice));
            break;
        }
        // Ready for the next run: its documents closed, its folder gone.
        w->documentManager()->closeDocumentsByPath(imported);
        removeRawEntry(QFile::encodeName(imported));
        state.ResumeTiming();
    }
    w->shutdown();
    top.reset();
    FileChooser::setOverride(nullptr);
    MyMessageBox::setResponder(nullptr);
    state.counters["gap_ms"] = gapMs;
}

BENCHMARK(Import5000)->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return runStudioBenchmarks(argc, argv);
}
