// The connection dialog against an address where nothing answers: a loopback
// listener whose backlog is full, so a connection to it never completes. The
// local emulator's address takes the whole road: the first attempt, the adb
// steps (a stand-in adb that finds no emulator) and the last attempt, each
// attempt with its real time-out. Measured: the longest the event loop stood
// still meanwhile (a 1 ms timer), as the counter gap_ms.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSpinBox>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "device/connectdevice.h"
#include "device/managesocket.h"
#include "stallmeter.h"

namespace
{

// Listens on 127.0.0.1 and fills the backlog; the port, or 0 on failure.
quint16 silentListener(std::vector<int> *fds)
{
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    fds->push_back(listener);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof at;
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr *>(&at), sizeof at) != 0 ||
        ::listen(listener, 0) != 0 || ::getsockname(listener, reinterpret_cast<sockaddr *>(&at), &size) != 0)
        return 0;
    for (int i = 0; i < 64; ++i) {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        fds->push_back(fd);
        ::connect(fd, reinterpret_cast<sockaddr *>(&at), sizeof at);
        pollfd p{fd, POLLOUT, 0};
        if (::poll(&p, 1, 300) == 0)
            return ntohs(at.sin_port);
    }
    return 0;
}

void ConnectSilentAddress(benchmark::State &state)
{
    QTemporaryDir appDir;
    QDir(appDir.path()).mkpath(QStringLiteral("adb"));
    const QString adb = appDir.filePath(QStringLiteral("adb/adb"));
    QFile::copy(QStringLiteral(FAKE_ADB_PATH), adb);
    QFile(adb).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("LUMORA_APP_DIR", appDir.path().toLocal8Bit());
    qputenv("FAKE_ADB_SCENARIO", "absent");
    std::vector<int> fds;
    const quint16 port = silentListener(&fds);
    if (port == 0) {
        state.SkipWithError("the listener's backlog could not be filled");
        for (int fd : fds)
            ::close(fd);
        return;
    }
    double gapMs = 0;
    for (auto _ : state) {
        ManageSocket link;
        ConnectDevice dialog(nullptr, &link, nullptr, QStringLiteral("0.0.0.0"), 12121);
        dialog.findChild<QLineEdit *>(QStringLiteral("_line_ip"))->setText(QStringLiteral("127.0.0.1"));
        dialog.findChild<QSpinBox *>(QStringLiteral("_spin_port"))->setValue(port);
        dialog.show();
        QCoreApplication::processEvents();

        StallMeter stalls;
        dialog.saveIp();
        while (dialog.isConnecting())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        gapMs = stalls.stopMs();
    }
    for (int fd : fds)
        ::close(fd);
    state.counters["gap_ms"] = gapMs;
}

} // namespace

BENCHMARK(ConnectSilentAddress)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
