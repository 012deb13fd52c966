#pragma once
// The debug log beside the executable: every toolkit message but warnings, one record a line.
#include <QString>
#include <QtGlobal>

QString debugLogPath();
// Empties the log at start; a log that cannot be opened is left alone.
void resetDebugLog();
// "%1[%2]:%3 (%4:%5,%6)\n": level word, hh:mm:ss, message, file, line, function.
QString formatLogRecord(QtMsgType type, const QString &time, const QString &message, const char *file, int line,
                        const char *function);
void debugLogHandler(QtMsgType type, const QMessageLogContext &context, const QString &message);
