#pragma once
// The user's settings file: where it is, and whether it can be read without harm.
// A FIFO, a device or a huge file in its place would stop the studio at start for
// good; such a file is moved aside, never deleted, and the defaults are used.
#include <QList>
#include <QPair>
#include <QString>

#include <memory>

class QSettings;

// Beyond this the file is not a settings file of ours.
const qint64 maxUserSettingsBytes = qint64(4) << 20;

// The file of the store "Lumora"/"Rirezazodavi", found without opening it.
QString userSettingsPath();

// Checks the file before it is read or written: an absent file or a regular file of
// sane size passes. Anything else is renamed aside; true when the path may be opened
// afterwards (which is also the case once the file was moved away).
bool checkUserSettingsFile();

// The store to read from: the user's file once it passed the check, else an empty
// store (the file could not be moved out of the way and is not opened).
std::unique_ptr<QSettings> openUserSettings();

// The files set aside since the last call, as (file, new name); the new name is
// empty when the file could not be moved. Emptied by the call.
QList<QPair<QString, QString>> takeSetAsideSettingsFiles();
