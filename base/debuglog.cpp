/*
 * Appends toolkit messages to a text file as formatted records, opening and closing the file for
 * each one so that no handle is held between calls.
 */
#include "base/debuglog.h"

#include "base/platform/platformpaths.h"

#include <QFile>
#include <QTime>

QString debugLogPath() { return writableDataDirectory() + "/debuglog.txt"; }

void resetDebugLog()
{
    QFile file(debugLogPath());
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.close();
}

QString formatLogRecord(QtMsgType type, const QString &time, const QString &message, const char *file, int line,
                        const char *function)
{
    // Stays empty for a type without a case, such as a warning, so that record would begin with
    // "[".
    QString level;
    switch (type) {
    case QtDebugMsg:
        level = "Debug";
        break;
    case QtCriticalMsg:
        level = "Critical";
        break;
    case QtFatalMsg:
        level = "Fatal";
        break;
    case QtInfoMsg:
        level = "Info";
        break;
    default:
        break;
    }
    // One arg call fills all the places in a single pass, so a "%1" inside the message or a path
    // is kept as text and not replaced.
    return QStringLiteral("%1[%2]:%3 (%4:%5,%6)\n")
        .arg(level, time, message, QString::fromUtf8(file ? file : ""), QString::number(line),
             QString::fromUtf8(function ? function : ""));
}

void debugLogHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg)
        return;
    const QString record = formatLogRecord(type, QTime::currentTime().toString("hh:mm:ss"), message, context.file,
                                           context.line, context.function);
    QFile file(debugLogPath());
    if (file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        file.write(record.toUtf8());
        file.close();
    }
}
