#include "base/constants.h"

#include <QCoreApplication>
#include <QTextCodec>

const QString appVersion = QStringLiteral("1.0.8");
// Translated before any translator exists, so it always holds its source text.
const QString supportContactLine =
    QCoreApplication::translate("Constants", "the Lumora support group in the studio's community");
// The web service's hosts; the update check lets tests and packagers point elsewhere.
const QString updateUrl = QStringLiteral("http://update.lumora.invalid/update.php");
const QString baseApiUrl = QStringLiteral("http://api.lumora.invalid/KivBaseAPI.php");
const QString packageFolderName = QStringLiteral("rvn");
const QString uiFolderName = QStringLiteral("ui");
const QString sourceFolderName = QStringLiteral("src");
const QString resFolderName = QStringLiteral("res");
QTextCodec *const utf8Codec = QTextCodec::codecForName("UTF-8");
QMutex logMutex;
