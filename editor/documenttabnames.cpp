#include "editor/documenttabnames.h"

#include "base/platform/platformpaths.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <algorithm>

namespace
{
QString tabFileName(const QString &path)
{
    const QFileInfo info(path);
    return info.suffix().isEmpty() ? info.fileName() : info.completeBaseName() + "." + info.suffix();
}

// A file outside the listed projects: the nearest folder above it that holds its
// own project file, else the folder it lies in.
QString folderOwning(const QString &path)
{
    QDir dir = QFileInfo(path).absoluteDir();
    const QString folder = dir.dirName();
    do {
        if (QFileInfo(dir.filePath(dir.dirName() + ".rvnproj")).isFile())
            return dir.dirName();
    } while (dir.cdUp());
    return folder;
}
} // namespace

QStringList DocumentTabNames::names(const QList<Tab> &tabs, const ProjectFileOf &projectFileOf)
{
    QStringList names;
    // Paths by name: the tabs of two files of one name say whose they are.
    QHash<QString, QStringList> pathsByName;
    for (const Tab &tab : tabs) {
        names << (tab.path.isEmpty() ? QString() : tabFileName(tab.path));
        if (tab.path.isEmpty())
            continue;
        QStringList &paths = pathsByName[names.last()];
        if (std::none_of(paths.cbegin(), paths.cend(),
                         [&](const QString &p) { return samePath(p, tab.path); }))
            paths << tab.path;
    }
    for (int i = 0; i < tabs.size(); ++i) {
        const QString &path = tabs.at(i).path;
        if (path.isEmpty())
            continue;
        if (pathsByName.value(names.at(i)).size() > 1) {
            const QString project = projectFileOf ? projectFileOf(path) : QString();
            names[i] = QStringLiteral("%1 - %2").arg(
                names.at(i), project.isEmpty() ? folderOwning(path) : QFileInfo(project).completeBaseName());
        }
        if (tabs.at(i).modified)
            names[i].prepend(QLatin1Char('*'));
    }
    return names;
}
