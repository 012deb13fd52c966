#pragma once
// Program-wide constants, created at load and never changed.
#include <QMutex>
#include <QString>

class QTextCodec;

extern const QString appVersion;
extern const QString supportContactLine;
extern const QString updateUrl;
extern const QString baseApiUrl;
extern const QString packageFolderName;
extern const QString uiFolderName;
extern const QString sourceFolderName;
extern const QString resFolderName;
extern QTextCodec *const utf8Codec;
// Guards the log console's append.
extern QMutex logMutex;
