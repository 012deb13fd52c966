/*
 * Carries process signals into the event loop through a socket pair: the handler sends a byte, the
 * notifier wakes on the other end, and onReadable drains it before emitting. The pair is shared by
 * the whole process and outlives the object, whose destructor restores the default signal actions.
 */
#include "base/platform/terminationsignals.h"

#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int g_pipe[2] = {-1, -1};

void onSignal(int)
{
    const char byte = 1;
    // Only async-signal-safe work here: wake the event loop.
    ssize_t ignored = ::send(g_pipe[1], &byte, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
    (void)ignored;
}
} // namespace

TerminationSignals::TerminationSignals(QObject *parent) : QObject(parent)
{
    // An existing pair is reused, and its non-blocking ends let the drain loop stop once empty.
    if (g_pipe[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_pipe) != 0)
        return;
    m_notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::onReadable);
    struct sigaction action {};
    action.sa_handler = onSignal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (int signo : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signo, &action, nullptr);
}

TerminationSignals::~TerminationSignals()
{
    for (int signo : {SIGTERM, SIGINT, SIGHUP})
        ::signal(signo, SIG_DFL);
}

void TerminationSignals::onReadable()
{
    char buffer[16];
    // Signals that arrived together are merged into one emission.
    while (::read(g_pipe[0], buffer, sizeof(buffer)) > 0) {
    }
    emit terminationRequested();
}
