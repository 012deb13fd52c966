/*
 * Turns folders on disk into the projects the explorer shows and writes the project files that
 * describe them. A folder counts as a project when it holds rvn/src, rvn/ui and rvn/res;
 * loadProjectList puts the subfolders of the work directory to this test and brings the list model
 * in line with the result. importProject lets importSourceOf work out what the user picked, builds
 * the copy in a hidden staging folder and renames it into place as its last step that can fail.
 * rewriteProjectFile scans the three folders into trees, which saveProjectFile flattens into the
 * arrays of the .rvnproj file. Apart from the icon caches nothing is kept between calls.
 */
#include "project/projectfunctions.h"

#include "base/cancelgate.h"
#include "base/platform/platformpaths.h"
#include "base/savefile.h"
#include "project/directoryfunctions.h"
#include "project/manageproject.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QIcon>
#include <QPixmap>
#include <QRandomGenerator>
#include <QSettings>
#include <QStandardItem>
#include <QStandardItemModel>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// The array's size is not passed in: endArray derives it from the highest index set. Two paths
// under SOURCE become SOURCE/1/SOURCEFILE, SOURCE/2/SOURCEFILE and SOURCE/size=2, as QSettings
// stores entries counted from 1 although setArrayIndex counts from 0.
void writeArray(QSettings &settings, const QString &array, const QString &key, const QStringList &paths)
{
    settings.beginWriteArray(array);
    for (int i = 0; i < paths.size(); ++i) {
        settings.setArrayIndex(i);
        settings.setValue(key, paths.at(i));
    }
    settings.endArray();
}

} // namespace

// Clears the editable flag alone, so that a view offers no in-place editing; the item's other
// flags stay as they were.
void setProjectItemLook(QStandardItem *item)
{
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    QFont font = item->font();
    font.setPointSize(11);
    item->setFont(font);
    item->setSizeHint(QSize(205, 28));
}

// An icon made per item would read and decode its image from the resources every
// time, which was most of the cost of opening a big project. The caches live as
// long as the process (no icon may outlive the application object's teardown).
QIcon explorerIcon(const QString &resource)
{
    // The hash has no lock of its own, so calls belong on the GUI thread, as they do for pixmaps
    // in general.
    static auto *icons = new QHash<QString, QIcon>;
    auto found = icons->constFind(resource);
    if (found == icons->constEnd())
        found = icons->insert(resource, QIcon(resource));
    return *found;
}

// A plain red square, built on the first call and not at program start, because a QPixmap needs
// the application object to exist already.
QIcon missingFileIcon()
{
    static QIcon *icon = nullptr;
    if (!icon) {
        QPixmap missing(50, 50);
        missing.fill(Qt::red);
        icon = new QIcon(missing);
    }
    return *icon;
}

// Works depth first: each folder becomes a node with its own files and one child node per
// subfolder. Hidden entries are not listed by default, and a missing or unreadable folder gives a
// node with a path and nothing in it.
DirectoryNode scanDirectory(const QString &folder)
{
    DirectoryNode node;
    node.path = folder;
    const QFileInfoList entries = QDir(folder).entryInfoList();
    for (const QFileInfo &entry : entries) {
        const QString name = entry.fileName();
        if (name == QLatin1String(".") || name == QLatin1String(".."))
            continue;
        if (entry.isDir()) {
            // isDir follows links, so a link to a folder gets here too. It is left out: one that
            // points to a parent folder would make the recursion endless.
            if (!entry.isSymLink())
                node.subdirectories.append(scanDirectory(entry.absoluteFilePath()));
        } else if (entry.isFile()) {
            // A link to a file is kept, under the link's own path and not its target's.
            node.files.append(entry.absoluteFilePath());
        }
    }
    return node;
}

// The result includes "." and "..", which callers have to skip as loadProjectList does. Hidden
// folders are missing from it, and that keeps an import's staging folder out of the project list.
QStringList listSubdirectories(const QString &folder)
{
    return QDir(folder).entryList(QDir::Dirs);
}

QStringList listFiles(const QString &folder)
{
    QStringList result;
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files);
    for (const QFileInfo &entry : entries)
        result.append(entry.absoluteFilePath());
    return result;
}

// This test can write to the disk: a folder with all three parts but no project file gets an empty
// one named after itself, so /work/demo gets /work/demo/demo.rvnproj. An existing project file is
// left untouched.
bool isProjectDirectory(const QString &folder)
{
    for (const char *part : {"src", "ui", "res"}) {
        if (!QFileInfo(QStringLiteral("%1/%2/%3").arg(folder, QStringLiteral("rvn"), QLatin1String(part)))
                 .isDir())
            return false;
    }
    const QDir dir(folder);
    const QString projectFile = QStringLiteral("%1/%2.rvnproj").arg(dir.absolutePath(), dir.dirName());
    if (!QFileInfo::exists(projectFile))
        saveFileContent(projectFile, QByteArray());
    // A folder whose project file cannot be made would be listed yet never open.
    return QFileInfo::exists(projectFile);
}

// Updates the model by difference instead of clearing it, so the rows of projects that are still
// there keep their items. Returns one message per folder that could not be read; without a model
// it returns at once and leaves the disk alone.
QStringList loadProjectList(const QString &workDir, QStandardItemModel *model)
{
    QStringList unreadable;
    if (!model)
        return unreadable;
    QStringList projectFiles;
    for (const QString &name : listSubdirectories(workDir)) {
        if (name == QLatin1String(".") || name == QLatin1String(".."))
            continue;
        const QString folder = QStringLiteral("%1/%2").arg(workDir, name);
        if (!isProjectDirectory(folder)) {
            // Left out without a word, a project the user cannot read would look lost.
            const QString rvn = folder + QStringLiteral("/rvn");
            // Only a folder or an rvn folder that cannot be read is reported. A readable folder
            // that lacks one of the three parts is simply no project and is passed over.
            if (!isReadableFolder(folder) || (QFileInfo(rvn).isDir() && !isReadableFolder(rvn)))
                unreadable << QCoreApplication::translate("ManageProject",
                                                          "the folder(%1) cannot be read: it is not listed")
                                  .arg(folder);
            continue;
        }
        projectFiles.append(QStringLiteral("%1/%2/%2.rvnproj").arg(workDir, name));
    }

    auto listed = [&projectFiles](const QString &path) {
        for (const QString &file : projectFiles) {
            if (samePath(file, path))
                return true;
        }
        return false;
    };
    // Goes from the last row up, because removeRow shifts the rows below it: going down, removing
    // row 1 would turn row 2 into row 1 and the loop would step past it.
    for (int row = model->rowCount() - 1; row >= 0; --row) {
        QStandardItem *item = model->item(row);
        if (!item || !listed(item->data(ProjectExtraRole).toString()))
            model->removeRow(row);
    }
    // New projects are appended after the rows that stayed, whatever their names. Running this
    // again on an unchanged disk adds nothing.
    for (const QString &file : projectFiles) {
        bool present = false;
        for (int row = 0; row < model->rowCount() && !present; ++row) {
            QStandardItem *item = model->item(row);
            present = item && samePath(item->data(ProjectExtraRole).toString(), file);
        }
        if (!present)
            model->appendRow(createProjectItem(file));
    }
    return unreadable;
}

// Gives null for an empty path. The item has no owner until a model takes it, as appendRow does in
// loadProjectList.
QStandardItem *createProjectItem(const QString &projectFile)
{
    if (projectFile.isEmpty())
        return nullptr;
    const QFileInfo info(projectFile);
    // For /work/demo/demo.rvnproj this is /work/demo/rvn/manifest.json, and the item's text is
    // "demo". ProjectPathRole holds the manifest, while ProjectExtraRole holds the project file,
    // by which loadProjectList recognises a row.
    const QString manifestPath =
        QStringLiteral("%1/%2/manifest.json").arg(info.absolutePath(), QStringLiteral("rvn"));
    auto *item = new QStandardItem(explorerIcon(QStringLiteral(":/images/images/project_icon.png")),
                                   info.completeBaseName());
    item->setData(manifestPath, ProjectPathRole);
    item->setData(int(ProjectKindProject), ProjectKindRole);
    item->setData(projectFile, ProjectExtraRole);
    item->setToolTip(manifestPath);
    setProjectItemLook(item);
    return item;
}

namespace
{
// The project file of a project folder: the one named after the folder, else the first.
QString projectFileIn(const QString &folder)
{
    const QDir dir(folder);
    if (!QFileInfo(dir.absoluteFilePath(QStringLiteral("rvn"))).isDir())
        return QString();
    const QString own = dir.absoluteFilePath(dir.dirName() + QStringLiteral(".rvnproj"));
    if (QFileInfo(own).isFile())
        return own;
    // QDir::Hidden is needed for a project file called just ".rvnproj", which begins with a dot
    // and would otherwise not be found. Sorting by name makes the choice among several files
    // predictable.
    const QFileInfoList files =
        dir.entryInfoList({QStringLiteral("*.rvnproj")}, QDir::Files | QDir::Hidden, QDir::Name);
    return files.isEmpty() ? QString() : files.first().absoluteFilePath();
}

// The studio names a project after its project file (a nameless one after its folder).
QString projectNameOf(const QString &projectFile)
{
    // The base name reaches to the last dot: "my.game.rvnproj" gives "my.game", and ".rvnproj"
    // gives an empty name, for which the folder's name stands in.
    const QFileInfo info(projectFile);
    return info.completeBaseName().isEmpty() ? info.absoluteDir().dirName() : info.completeBaseName();
}
} // namespace

// Accepts a project folder, the rvn folder inside one, or a bare folder, tried in that order. With
// a demo.rvnproj in /a/demo, choosing /a/demo or /a/demo/rvn gives the same source, /a/demo/rvn,
// and the name "demo". Whether src, ui and res exist is not checked here but in importProject.
ImportSource importSourceOf(const QString &chosenFolder)
{
    const QDir chosen(chosenFolder);
    const QString projectFile = projectFileIn(chosen.absolutePath());
    if (!projectFile.isEmpty())
        return {chosen.absoluteFilePath(QStringLiteral("rvn")), projectNameOf(projectFile)};
    if (chosen.dirName() == QLatin1String("rvn")) {
        const QString parentFile = projectFileIn(QFileInfo(chosen.absolutePath()).absolutePath());
        if (!parentFile.isEmpty())
            return {chosen.absolutePath(), projectNameOf(parentFile)};
    }
    return {chosenFolder, chosen.dirName()};
}

namespace
{
// A folder of its own beside the projects, hidden so that no list shows it.
QString makeStagingFolder(const QString &workDir)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 64; ++attempt) {
        QString name = QStringLiteral("/.import");
        // The array's size counts the closing zero byte, hence the minus one: 37 - 1 = 36, and
        // bounded(36) gives the indexes 0 to 35.
        for (int i = 0; i < 6; ++i)
            name += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)]);
        const QString folder = QFileInfo(workDir + name).absoluteFilePath();
        // mkdir is both the test and the claim: it fails with EEXIST when the name is taken, so
        // two imports cannot end up in one folder. Another error would come back with a different
        // name too, so it ends the loop.
        if (::mkdir(QFile::encodeName(folder).constData(), 0777) == 0)
            return folder;
        if (errno != EEXIST)
            break;
    }
    return QString();
}

// Renames from to to unless something is at to already; 0 or the errno of the failure.
int renameNoReplace(const QString &from, const QString &to)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    // EINVAL and ENOSYS mean that the flag is not supported; other errors, such as EEXIST for a
    // taken target, are the real answer.
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // A file system without the flag: a folder renamed over an empty one would replace it.
    struct stat info;
    // lstat does not follow links, so a link whose target is gone still counts as something in the
    // way.
    if (::lstat(target.constData(), &info) == 0)
        return EEXIST;
    return ::rename(source.constData(), target.constData()) == 0 ? 0 : errno;
}

// Flushes the folder's own entries, so that a rename in it outlasts a power loss. This is best
// effort: a folder that cannot be opened or synced is passed over.
void syncFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}
} // namespace

// Returns an empty string on success, otherwise a text for the user. The checks that write nothing
// come first, so a refused import leaves the work directory as it was. cancel and notConverted may
// be null.
QString importProject(const QString &chosenFolder, const QString &workDir, QStringList *notConverted,
                      MoveProgress *progress, CancelGate *cancel)
{
    const ImportSource source = importSourceOf(chosenFolder);
    const QString &sourceFolder = source.rvnFolder;
    for (const char *part : {"src", "ui", "res"}) {
        if (!QFileInfo(QStringLiteral("%1/%2").arg(sourceFolder, QLatin1String(part))).isDir())
            return ManageProject::tr("some directory is not exists,the project need directory(ui,res,src)");
    }
    // The folder listing cannot spell these names: a copy would leave them out unseen.
    const QStringList undecodable = undecodableEntries(sourceFolder, true);
    if (!undecodable.isEmpty())
        return ManageProject::tr(
                   "these names are not valid UTF-8 and cannot be imported; rename them first: ") +
               undecodable.join(QStringLiteral(", "));
    const QString &name = source.name;
    const QString target = QStringLiteral("%1/%2").arg(workDir, name);
    const QFileInfo targetInfo(target);
    // exists follows links and is false for a link whose target is gone, so isSymLink is asked as
    // well.
    if (targetInfo.exists() || targetInfo.isSymLink())
        return ManageProject::tr("the project is exist in work path");
    const QString cancelled = ManageProject::tr("the import was cancelled");
    if (cancel && cancel->isCancelled())
        return cancelled;

    // Made aside and put in place in one step once whole: no list ever shows half a
    // project, and a failure, a cancel or the studio's end leaves nothing behind.
    if (!QDir().mkpath(workDir))
        return ManageProject::tr("create dir failed");
    // Staging sits inside the work directory because a rename cannot cross file systems.
    const QString staging = makeStagingFolder(workDir);
    if (staging.isEmpty())
        return ManageProject::tr("create dir failed");
    QStringList notes;
    // The file bears the project's name, not the staging folder's, so that after the rename to
    // /work/demo it is /work/demo/demo.rvnproj, the path isProjectDirectory looks for. It starts
    // empty; its file lists are not written here.
    QString error = saveFileContent(QStringLiteral("%1/%2.rvnproj").arg(staging, name), QByteArray());
    if (error.isEmpty())
        error = copyWholeDirectory(sourceFolder, QStringLiteral("%1/%2").arg(staging, QStringLiteral("rvn")),
                                   &notes, progress, cancel);
    int failure = 0;
    if (error.isEmpty()) {
        const auto putInPlace = [&] {
            failure = renameNoReplace(staging, targetInfo.absoluteFilePath());
            return failure == 0;
        };
        // failure tells the two reasons for a false result apart: it stays 0 when the rename was
        // never tried because of a cancel, and holds the errno when the rename itself failed.
        if (!(cancel ? cancel->runUnlessCancelled(putInPlace) : putInPlace()))
            error = failure != 0 ? QString::fromLocal8Bit(std::strerror(failure)) : cancelled;
    }
    if (!error.isEmpty()) {
        removeRawEntry(QFile::encodeName(staging));
        // Asked before the error is looked at, so a copy broken off by a cancel is reported as
        // cancelled and not as a failed import.
        if (cancel && cancel->isCancelled())
            return cancelled;
        // Another import of the same name came first.
        if (failure == EEXIST || failure == ENOTEMPTY)
            return ManageProject::tr("the project is exist in work path");
        // Named where the user looks for them.
        return ManageProject::tr("import project failed") + QStringLiteral(": ") +
               error.replace(staging, targetInfo.absoluteFilePath());
    }
    // The rename changed the entries of the work directory, so that folder is synced and not the
    // project's own.
    syncFolder(QFileInfo(targetInfo.absoluteFilePath()).absolutePath());
    // The notes name the files where they are now.
    for (QString &note : notes)
        note.replace(staging, targetInfo.absoluteFilePath());
    // Notes are added to what the caller's list already holds, and only on success; a failed
    // import leaves that list unchanged.
    if (notConverted)
        *notConverted += notes;
    return QString();
}

// The trees come in the order src, res, ui and share one type, so the compiler does not notice two
// swapped arguments. True means that the file was saved.
bool saveProjectFile(const QString &projectFile, const DirectoryNode &srcTree, const DirectoryNode &resTree,
                     const DirectoryNode &uiTree)
{
    // Entries an earlier, longer list left behind would name files that are gone.
    return saveSettingsFile(
               projectFile,
               [&](QSettings &settings) {
                   // Removing a group takes its numbered entries along: when five files become
                   // three, entries 4 and 5 would otherwise stay in the file. Keys outside these
                   // three groups are not touched.
                   for (const char *array : {"SOURCE", "UI", "RES"})
                       settings.remove(QLatin1String(array));
                   writeArray(settings, QStringLiteral("SOURCE"), QStringLiteral("SOURCEFILE"),
                              srcTree.allFiles());
                   writeArray(settings, QStringLiteral("UI"), QStringLiteral("UIFILE"), uiTree.allFiles());
                   writeArray(settings, QStringLiteral("RES"), QStringLiteral("RESFILE"), resTree.allFiles());
               })
        .isEmpty();
}

// The lists come from the disk as it is now, not from a tree model. What scanDirectory skips,
// hidden entries and linked folders, is therefore absent from the project file, and a missing
// folder gives an empty array.
bool rewriteProjectFile(const QString &projectFile)
{
    const QString folder = QFileInfo(projectFile).absolutePath();
    const QString rvn = QStringLiteral("%1/%2").arg(folder, QStringLiteral("rvn"));
    return saveProjectFile(projectFile, scanDirectory(rvn + QStringLiteral("/src")),
                           scanDirectory(rvn + QStringLiteral("/res")),
                           scanDirectory(rvn + QStringLiteral("/ui")));
}
