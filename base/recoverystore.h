#pragma once
// Edits the studio could not put in their files when it ended, each kept as a copy
// of its own: one UTF-8 file whose first line says whose text it is (the file's
// path, when it was kept, the file's time the edits were made against, the text's
// size) and whose remaining lines are the text itself. A copy goes to the user's
// data folder; when that cannot take it whole, beside the file (hidden), then to
// the temporary folder.
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

class RecoveryStore
{
public:
    struct Copy {
        QString copyPath; // the copy itself
        QString filePath; // the file whose edits it holds
        QDateTime keptAt;
        // The file's time as the edits knew it; invalid when unknown.
        QDateTime fileTime;
        QString text;
    };
    // A copy that cannot be read back, and why (damaged, empty, too large, ...).
    struct Unreadable {
        QString copyPath;
        QString reason;
    };

    // The largest copy kept and read back.
    static const qint64 kLargestCopy = qint64(1) << 30;

    // folder empty: defaultFolder().
    explicit RecoveryStore(const QString &folder = QString());

    // "recovery" in the per-user application data folder.
    static QString defaultFolder();
    // The last place a copy goes: a folder of the user's own in the temporary folder.
    static QString temporaryFolder();
    QString folder() const { return m_folder; }

    // Writes a new copy (never over another file), checked to its last byte: its
    // path, empty when no place took it whole, with the reason in error. The places
    // that could not take it are named with their reasons in passedOver.
    QString keep(const QString &filePath, const QString &text, const QDateTime &fileTime,
                 QString *error = nullptr, QStringList *passedOver = nullptr) const;
    // The copies in every place one may be (the folders of nearFiles too), oldest
    // first; those that cannot be read are named in unreadable and left where they are.
    QList<Copy> copies(QList<Unreadable> *unreadable = nullptr, const QStringList &nearFiles = {}) const;
    // Removes a copy of this store; false when it is still there.
    bool drop(const QString &copyPath) const;

    // Reads a copy from its bytes; false with the reason when they are none.
    static bool parse(const QByteArray &bytes, Copy &copy, QString *reason = nullptr);

private:
    QString writeIn(const QString &folder, const QString &prefix, const QByteArray &bytes,
                    const QString &stem, QString *error) const;
    bool isOwnPlace(const QString &copyPath) const;

    QString m_folder;
};
