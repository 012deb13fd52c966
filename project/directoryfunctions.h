#pragma once
// Copy and removal of whole folder trees. Linked folders are never followed.
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <atomic>

class QFileInfo;

class CancelGate;

// Lets a move or a copy that runs on another thread be watched; it is called off through its CancelGate.
struct MoveProgress {
    // Set once everything is at the new position (before the origin is removed).
    std::atomic<bool> carried{false};
    // Bytes of file content copied so far, of total (known once the origin was walked).
    std::atomic<qint64> done{0};
    std::atomic<qint64> total{0};
};

// Copies the visible content of source into target (created one level when
// missing); editable text files are converted to UTF-8 in the copy, and those
// that cannot be are copied as they are, with the reason in notConverted. Refuses
// a target that lies inside the source. True when every entry was copied.
// Links that lead out of source, linked folders and entries that are no file
// (a FIFO, a device, a dangling link) are skipped, never followed, each named
// in notConverted. Stops between entries and within a file once cancel is called
// off, and is then false.
bool copyDirectory(const QString &source, const QString &target, bool overwrite,
                   QStringList *notConverted = nullptr, const CancelGate *cancel = nullptr);
// Copies everything in source, hidden entries included, into target, which must
// not exist yet; text files are converted as copyDirectory converts them, links
// and other entries treated alike. A file that cannot be read is named as it is in
// source. Counts the bytes copied in progress (its total set first) and
// stops between entries and within a file once cancel is called off. Returns an
// error text, empty on success; what was copied so far is left to the caller.
QString copyWholeDirectory(const QString &source, const QString &target, QStringList *notConverted = nullptr,
                           MoveProgress *progress = nullptr, const CancelGate *cancel = nullptr);
// True when folder can be listed and entered.
bool isReadableFolder(const QString &folder);
// Paths of what cannot be read among the visible content of folder, as a zip
// of it would take it (linked folders and links out of folder left out):
// folders that cannot be listed, files that cannot be opened for reading, and
// folder itself when it cannot be listed. The files in readable (absolute paths,
// just read whole) are not opened again.
QStringList unreadableEntries(const QString &folder, const QSet<QString> &readable = QSet<QString>());
// Entries below folder whose names are not valid in the file name encoding: the
// folder listings skip them, so a copy or a zip would leave them out silently.
// Relative paths, shown with their odd bytes as \xHH; a folder so named is not
// entered. Hidden entries only when hidden is set.
QStringList undecodableEntries(const QString &folder, bool hidden);
// The names (bytes) of folder's own visible entries that are not valid UTF-8.
QList<QByteArray> undecodableNames(const QString &folder);
// The name as a user can read it: valid UTF-8 as text, every other byte as \xHH.
QString readableName(const QByteArray &name);
// True when link is a link whose target, resolved, lies outside root.
bool linkLeadsOutOf(const QFileInfo &link, const QString &root);
// Moves everything in origin, hidden entries and links included, into target
// (made when missing; files there are never replaced), byte for byte with their
// times, then removes origin. Anything that cannot be carried (a FIFO, a socket, a
// device), cannot be read or has a name that is not valid UTF-8 is named and nothing happens; any failure of
// the copy removes what was copied and leaves origin whole, and so does a cancel
// seen (through cancel) before everything was copied. Returns an error text, empty
// on success; a write that failed says why (a full disk, say).
QString moveDirectory(const QString &origin, const QString &target, MoveProgress *progress = nullptr,
                      const CancelGate *cancel = nullptr);
// Removes exactly the named folder with its visible content (links are removed,
// never what they point to); its parents are left alone. True when it is gone.
bool removeDirectory(const QString &folder);
// Moves the file, link or whole folder at path into the desktop's trash (the
// freedesktop.org trash of its volume, or the user's own), where it can be
// restored. Returns where it went, empty when no trash took it.
QString moveToTrash(const QString &path);
// Removes the file, link or whole folder at path, given as bytes because its name
// cannot be spelt as text (links are removed, never followed). True when it is gone.
bool removeRawEntry(const QByteArray &path);
// True when path (bytes) is a folder itself, not a link to one.
bool isRawFolder(const QByteArray &path);
