#include "device/adbrunner.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTextCodec>

#include "base/platform/platformpaths.h"

AdbRunner::AdbRunner(int timeoutMs) : m_timeoutMs(timeoutMs)
{
    if (m_timeoutMs < 0) {
        bool ok = false;
        const int fromEnv = qEnvironmentVariableIntValue("LUMORA_ADB_TIMEOUT_MS", &ok);
        m_timeoutMs = ok && fromEnv > 0 ? fromEnv : 30000;
    }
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

AdbResult AdbRunner::run(const QStringList &arguments) const
{
    AdbResult result;
    QProcess process;
    process.start(program(), arguments, QIODevice::ReadOnly);
    result.started = process.waitForStarted(m_timeoutMs);
    if (result.started) {
        result.finished = process.waitForFinished(m_timeoutMs);
        if (!result.finished) {
            process.kill();
            process.waitForFinished(1000);
        }
    }
    QTextCodec *codec = QTextCodec::codecForName("GB18030");
    const QByteArray out = process.readAllStandardOutput();
    const QByteArray err = process.readAllStandardError();
    result.output = codec ? codec->toUnicode(out) : QString::fromLocal8Bit(out);
    result.error = codec ? codec->toUnicode(err) : QString::fromLocal8Bit(err);
    return result;
}
