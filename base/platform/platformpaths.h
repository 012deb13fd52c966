#pragma once
// Where the studio finds the files that ship beside it and where it may write.
#include <QString>

// Folder of the running executable, from /proc/self/exe (usable before the
// application object exists). The environment variable LUMORA_APP_DIR, when
// set, names another folder (tests point it at a temporary copy).
QString executableDirectory();

// Folder for what the studio writes beside itself (debug log, temp/ screenshots):
// the executable's folder when writable, else the per-user application data folder.
QString writableDataDirectory();

// Folder of what the studio writes at run time and empties at exit (screenshots),
// under writableDataDirectory().
QString tempDirectory();

// The private folder where a UI preview is built (never in the work directory).
QString previewDirectory();

// The one comparison of two paths: case-sensitive, after cleaning ("a/./b" == "a/b").
bool samePath(const QString &a, const QString &b);

// True when path is folder itself or lies inside it (by the text of the cleaned paths).
bool isSameOrInside(const QString &path, const QString &folder);

// path with oldPrefix (itself or a folder above it) replaced by newPrefix; path as it
// is when it lies elsewhere.
QString rebased(const QString &path, const QString &oldPrefix, const QString &newPrefix);
