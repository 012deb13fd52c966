#include "device/adbrunner.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTextCodec>

#include "base/platform/platformpaths.h"

#include <csignal>
#include <unistd.h>

namespace
{

// After a kill the child's end is awaited this long before its output is taken as it is.
const int kKillGraceMs = 1000;

// adb (or a script standing in for it) starts processes of its own: each
// command gets a process group, so that ending it ends all of them.
class GroupedProcess : public QProcess
{
public:
    using QProcess::QProcess;

protected:
    void setupChildProcess() override { ::setpgid(0, 0); }
};

void killGroup(QProcess *process)
{
    const qint64 pid = process->processId();
    if (pid > 0)
        ::kill(-pid_t(pid), SIGKILL);
    process->kill();
}

} // namespace

AdbRunner::AdbRunner(int timeoutMs, QObject *parent) : QObject(parent), m_timeoutMs(timeoutMs)
{
    if (m_timeoutMs < 0) {
        bool ok = false;
        const int fromEnv = qEnvironmentVariableIntValue("LUMORA_ADB_TIMEOUT_MS", &ok);
        m_timeoutMs = ok && fromEnv > 0 ? fromEnv : 30000;
    }
    m_clock.setSingleShot(true);
    m_clock.setTimerType(Qt::PreciseTimer);
    connect(&m_clock, &QTimer::timeout, this, &AdbRunner::timedOut);
}

AdbRunner::~AdbRunner()
{
    cancel();
}

QString AdbRunner::program() const
{
    const QString beside = executableDirectory() + QStringLiteral("/adb/adb");
    const QFileInfo info(beside);
    if (info.isFile() && info.isExecutable())
        return beside;
    const QString onPath = QStandardPaths::findExecutable(QStringLiteral("adb"));
    return onPath.isEmpty() ? beside : onPath;
}

void AdbRunner::start(const QStringList &arguments, Done done)
{
    cancel();
    m_result = AdbResult();
    m_killed = false;
    m_done = std::move(done);
    m_process = new GroupedProcess(this);
    connect(m_process, &QProcess::started, this, [this] {
        m_result.started = true;
        m_clock.start(m_timeoutMs);
    });
    connect(m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            finish();
    });
    connect(m_process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), this, [this] {
        m_result.finished = m_result.started && !m_killed;
        finish();
    });
    m_clock.start(m_timeoutMs);
    m_process->start(program(), arguments, QIODevice::ReadOnly);
}

void AdbRunner::timedOut()
{
    if (!m_process)
        return;
    if (m_killed || !m_result.started) {
        // Killed and still not gone, or never started: what there is counts.
        finish();
        return;
    }
    m_killed = true;
    killGroup(m_process);
    m_clock.start(kKillGraceMs);
}

void AdbRunner::finish()
{
    if (!m_process)
        return;
    QTextCodec *codec = QTextCodec::codecForName("GB18030");
    const QByteArray out = m_process->readAllStandardOutput();
    const QByteArray err = m_process->readAllStandardError();
    m_result.output = codec ? codec->toUnicode(out) : QString::fromLocal8Bit(out);
    m_result.error = codec ? codec->toUnicode(err) : QString::fromLocal8Bit(err);
    release();
    // Taken first: the callback may start the next command.
    const Done done = std::move(m_done);
    m_done = nullptr;
    if (done)
        done(m_result);
}

void AdbRunner::cancel()
{
    m_done = nullptr;
    release();
}

void AdbRunner::release()
{
    m_clock.stop();
    if (!m_process)
        return;
    QProcess *process = m_process;
    m_process = nullptr;
    process->disconnect(this);
    if (process->state() != QProcess::NotRunning) {
        killGroup(process);
        // Reaped once it has gone, without anyone waiting for it.
        connect(process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), process,
                &QObject::deleteLater);
        process->setParent(nullptr);
        return;
    }
    process->deleteLater();
}
