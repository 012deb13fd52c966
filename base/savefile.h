#pragma once
// Every write of user data: into a temporary file beside the target, checked to
// the last byte, then put in place in one step. On any failure the old file stays
// whole and the error text names the file.
#include <QString>

#include <functional>

class QIODevice;
class QSettings;

// The error text of a failed save: "save file(" path ") failed".
QString saveFailedText(const QString &path);

// Writes bytes as the whole new content of path. Returns an error text, empty on success.
QString saveFileContent(const QString &path, const QByteArray &bytes);

// The same with the content produced by write, which returns false when it fails.
QString saveFileWith(const QString &path, const std::function<bool(QIODevice &)> &write);

// Changes the INI settings file at path through fill and writes it as a whole
// with saveFileContent. Keys that fill leaves alone keep their values. Returns
// an error text, empty on success.
QString saveSettingsFile(const QString &path, const std::function<void(QSettings &)> &fill);
