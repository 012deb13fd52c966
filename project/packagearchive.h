#pragma once
// Zipping a project folder and writing the package file (header + zip).
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

struct ZipOptions {
    // Names left out at the top level of the folder.
    QStringList skipTopLevel;
    // An absolute path never zipped (the package being written may lie inside).
    QString skipPath;
    // Editable text files go in as UTF-8, converted through copies in workFolder.
    bool convertTextToUtf8 = false;
    QString workFolder;
    // When set, a linked file that leads out of this folder is skipped with a log line.
    QString linkRoot;
    // Entry name and file, stored without compression ahead of the folder's entries.
    QList<QPair<QString, QString>> extraStored;
};

// Zips the visible content of folder (relative paths, folders as "name/" entries,
// linked folders left out) into zipPath. Returns an error text, empty on success.
QString zipFolder(const QString &zipPath, const QString &folder, const ZipOptions &options);

// Zips folder like zipFolder and writes the package: the 8-byte header followed by
// the zip. "compress failed" when the zip cannot be made; the old package stays as
// it was unless the new one is complete.
QString writePackage(const QString &packagePath, const QString &folder, const ZipOptions &options);

// The package header: "rvn", 0, "000", 0.
QByteArray packageHeader();
