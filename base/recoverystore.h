#pragma once
// Edits the studio could not put in their files when it ended, each kept as a copy
// of its own in the user's data folder: one UTF-8 file whose first line says whose
// text it is (the file's path, when it was kept, the file's time the edits were
// made against) and whose remaining lines are the text itself.
#include <QDateTime>
#include <QList>
#include <QString>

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

    // folder empty: defaultFolder().
    explicit RecoveryStore(const QString &folder = QString());

    // "recovery" in the per-user application data folder.
    static QString defaultFolder();
    QString folder() const { return m_folder; }

    // Writes a new copy (never over another file); its path, empty on failure with
    // the reason in error.
    QString keep(const QString &filePath, const QString &text, const QDateTime &fileTime,
                 QString *error = nullptr) const;
    // The copies in the folder, oldest first; those that cannot be read are named in
    // unreadable and left where they are.
    QList<Copy> copies(QStringList *unreadable = nullptr) const;
    // Removes a copy of this store; false when it is still there.
    bool drop(const QString &copyPath) const;

private:
    QString m_folder;
};
