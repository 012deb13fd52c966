#pragma once
// What the explorer keeps from one action to the next: the work path, what was
// used last (read from and written to the user's settings), and the projects it
// has loaded, by project file.
#include <QMap>
#include <QString>

class ManageProject;

struct ExplorerState {
    QString workPath;
    QString lastFileName;
    QString lastProjectName;
    QString lastFileSuffix;
    QString lastOpenDir;
    QMap<QString, ManageProject *> projects;
};
