#pragma once
// Runs the adb executable as a child with an argument list and time-outs.
#include <QString>
#include <QStringList>

struct AdbResult {
    bool started = false;
    bool finished = false;
    QString output;
    QString error;
};

class AdbRunner
{
public:
    // timeoutMs < 0: the environment variable LUMORA_ADB_TIMEOUT_MS, else 30000
    // (each for starting and for finishing).
    explicit AdbRunner(int timeoutMs = -1);

    // "adb" in the folder "adb" beside the studio when present, else the one on PATH.
    QString program() const;
    int timeout() const { return m_timeoutMs; }

    // Output is decoded as GB18030. A child that does not finish in time is killed.
    AdbResult run(const QStringList &arguments) const;

private:
    int m_timeoutMs;
};
