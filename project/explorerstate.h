#pragma once
// What the explorer keeps from one action to the next and the user's settings
// keep between runs: the work path and what was used last.
#include <QString>

struct ExplorerState {
    QString workPath;
    QString lastFileName;
    QString lastProjectName;
    QString lastFileSuffix;
    QString lastOpenDir;
};
