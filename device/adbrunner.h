#pragma once
// Runs the adb executable as a child with an argument list and time-outs,
// without waiting for it on the calling thread.
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>

class QProcess;

struct AdbResult {
    bool started = false;
    bool finished = false;
    QString output;
    QString error;
};

class AdbRunner : public QObject
{
    Q_OBJECT
public:
    using Done = std::function<void(const AdbResult &)>;

    // timeoutMs < 0: the environment variable LUMORA_ADB_TIMEOUT_MS, else 30000
    // (each for starting and for finishing).
    explicit AdbRunner(int timeoutMs = -1, QObject *parent = nullptr);
    ~AdbRunner() override;

    // "adb" in the folder "adb" beside the studio when present, else the one on PATH.
    QString program() const;
    int timeout() const { return m_timeoutMs; }

    // Starts the command and returns at once. `done` runs from the event loop
    // once the child ended, could not start, or was killed after a time-out;
    // output is decoded as GB18030. One command at a time: starting another
    // cancels the one running.
    void start(const QStringList &arguments, Done done);
    // Kills the running command at once; its `done` never runs.
    void cancel();
    bool running() const { return m_process != nullptr; }

private:
    void timedOut();
    void finish();
    void release();

    QProcess *m_process = nullptr;
    QTimer m_clock;
    Done m_done;
    AdbResult m_result;
    bool m_killed = false;
    int m_timeoutMs;
};
