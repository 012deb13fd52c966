// Moving a work directory of 60 MB (a project of incompressible resources) with the
// whole main window, answering its dialogs as a user would: the longest the GUI
// thread stood still, from the work path dialog to the refilled project list.
// Each run moves the folder back to where the run before took it from.
#include "app/mymainwindow.h"
#include "app/mytotalwindow.h"
#include "project/modalwork.h"
#include "project/movedirectory.h"
#include "project/projectexplorer.h"
#include "project/workpath.h"
#include "widgets/mymessagebox.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

#include "../device/stallmeter.h"
#include "studiobenchmain.h"

namespace
{

// Runs answer on the next modal dialog of type T once it is up.
template <typename T> void answerNext(std::function<void(T *)> answer)
{
    auto *timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, answer] {
        if (T *dialog = qobject_cast<T *>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            answer(dialog);
        }
    });
    timer->start();
}

// {root}/a/Big: a project whose resources are random bytes in files of 10 MB.
bool makeWork(const QString &work, int megabytes)
{
    const QString rvn = work + "/Big/rvn";
    for (const char *part : {"src", "ui", "res"}) {
        if (!QDir().mkpath(rvn + "/" + part))
            return false;
    }
    QFile(work + "/Big/Big.rvnproj").open(QIODevice::WriteOnly);
    quint32 seed = 7;
    for (int i = 0; i * 10 < megabytes; ++i) {
        QByteArray bytes(10 * 1000 * 1000, Qt::Uninitialized);
        for (char &c : bytes) {
            seed = seed * 1664525u + 1013904223u;
            c = char(seed >> 24);
        }
        QFile file(rvn + QStringLiteral("/res/noise%1.bin").arg(i));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return false;
    }
    return true;
}

void MoveGap(benchmark::State &state)
{
    QTemporaryDir root;
    const QString a = root.path() + "/a";
    const QString b = root.path() + "/b";
    if (!makeWork(a, int(state.range(0))) || !QDir().mkpath(b)) {
        state.SkipWithError("the work directory could not be written");
        return;
    }
    {
        QSettings settings("Lumora", "Rirezazodavi");
        settings.clear();
        settings.setValue("FILEPATH/WorkPath", a);
    }
    // A notice would wait for an answer: it ends the run as an error instead.
    QString notice;
    MyMessageBox::setResponder([&](QWidget *, const QString &, const QString &text, int, int) {
        notice = text;
        return int(QMessageBox::Ok);
    });
    auto top = std::make_unique<MyTotalWindow>(new QTranslator);
    top->show();
    MyMainWindow *w = top->mainWindow();
    double gapMs = 0;
    for (auto _ : state) {
        const QString to = w->explorer()->state().workPath == a ? b : a;
        answerNext<WorkPath>([to](WorkPath *d) {
            d->_line_edit_path->setText(to);
            d->_button_ok->click();
            answerNext<MoveDirectory>([](MoveDirectory *m) { m->_button_yes->click(); });
        });
        StallMeter stalls;
        w->explorer()->setWorkPath();
        // The move goes on after the dialogs: the gap counts until it has ended.
        // A timer wakes the wait now and then; it does not spin between events.
        const QDeadlineTimer patience(120000);
        QTimer tick;
        tick.start(20);
        while ((ModalWork::isAnyRunning() || !QFile::exists(to + "/Big/Big.rvnproj")) && !patience.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        gapMs = stalls.stopMs();
        if (!QFile::exists(to + "/Big/Big.rvnproj") || !notice.isEmpty()) {
            state.SkipWithError(qPrintable("the directory did not move: " + notice));
            break;
        }
    }
    w->shutdown();
    top.reset();
    MyMessageBox::setResponder(nullptr);
    state.counters["gap_ms"] = gapMs;
}

BENCHMARK(MoveGap)->Arg(60)->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return runStudioBenchmarks(argc, argv);
}
