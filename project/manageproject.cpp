#include "project/manageproject.h"

#include "base/cancelgate.h"
#include "base/commonfunctions.h"
#include "base/language.h"
#include "base/luajsontools.h"
#include "base/platform/platformpaths.h"
#include "base/savefile.h"
#include "editor/uicontrolsnippets.h"
#include "project/packagearchive.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPixmap>
#include <QSet>
#include <QStandardItem>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTextCodec>

#include <lua.hpp>

#include <atomic>
#include <functional>
#include <iterator>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

namespace
{

const char *const packageWord = "rvn";
// A manifest is a few keys; anything bigger is not one.
const qint64 maxManifestSize = 1024 * 1024;

QTextCodec *utf8Codec()
{
    return QTextCodec::codecForName("UTF-8");
}

// A manifest saved with the UTF-8 mark in front is read as without it.
QByteArray withoutUtf8Mark(const QByteArray &bytes)
{
    return bytes.startsWith("\xef\xbb\xbf") ? bytes.mid(3) : bytes;
}

// Why entry, a name relative to the source folder src, is no script the bundle
// holds; empty when it is one: a file inside src, reached through no hidden or
// linked folder, not hidden itself, and no link out of root (which the package
// leaves out, as it leaves out linked folders).
QString unpackedScript(const QString &root, const QString &src, const QString &entry)
{
    const QString none =
        QCoreApplication::translate("ManageProject", "the manifest's \"main\" (%1) names no script in %2")
            .arg(entry, src);
    if (entry.isEmpty() || QDir::isAbsolutePath(entry))
        return none;
    const QString relative = QDir::cleanPath(entry);
    if (relative == QLatin1String("..") || relative.startsWith(QLatin1String("../")))
        return none;
    const QStringList parts = relative.split(QLatin1Char('/'));
    QString path = src;
    for (int i = 0; i < parts.size(); ++i) {
        if (parts.at(i).startsWith(QLatin1Char('.')))
            return none;
        path += QLatin1Char('/') + parts.at(i);
        const QFileInfo folder(path);
        if (i + 1 < parts.size() && folder.isSymLink() && folder.isDir())
            return QCoreApplication::translate("ManageProject",
                                               "the manifest's \"main\" (%1) lies in the linked folder %2, "
                                               "which the package leaves out")
                .arg(entry, path);
    }
    const QFileInfo script(path);
    if (!script.isFile())
        return none;
    if (script.isSymLink() && linkLeadsOutOf(script, root))
        return QCoreApplication::translate(
                   "ManageProject", "the manifest's \"main\" (%1) is a link out of the project (to %2), "
                                    "which the package leaves out")
            .arg(entry, script.canonicalFilePath());
    return QString();
}

// The text of a JSON string without its quotes, for substitution inside one.
QString jsonStringContent(const QString &text)
{
    QString json = QString::fromUtf8(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact));
    return json.mid(2, json.size() - 4);
}

bool createEmptyFile(const QString &path)
{
    return saveFileContent(path, QByteArray()).isEmpty();
}

bool pathExists(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

bool holdsFile(const DirectoryNode &tree, const QString &path)
{
    for (const QString &file : tree.allFiles()) {
        if (samePath(file, path))
            return true;
    }
    return false;
}

void dropFolder(DirectoryNode &node, const QString &folder)
{
    for (int i = node.subdirectories.size() - 1; i >= 0; --i) {
        if (samePath(node.subdirectories.at(i).path, folder))
            node.subdirectories.removeAt(i);
        else
            dropFolder(node.subdirectories[i], folder);
    }
}

// Every path at or below from, moved to below to.
void rebaseFolder(DirectoryNode &node, const QString &from, const QString &to)
{
    const QString base = QDir::cleanPath(from);
    auto rebase = [&](QString &path) {
        const QString clean = QDir::cleanPath(path);
        if (isSameOrInside(clean, base))
            path = QDir::cleanPath(to) + clean.mid(base.size());
    };
    rebase(node.path);
    for (QString &file : node.files)
        rebase(file);
    for (DirectoryNode &child : node.subdirectories)
        rebaseFolder(child, from, to);
}

// Checked contents kept for the package, so that a file is read once: up to this size
// each, and this much in all.
const qint64 keptFileLimit = 1024 * 1024;
const qint64 keptTotalLimit = 64 * 1024 * 1024;

using LuaState = std::unique_ptr<lua_State, void (*)(lua_State *)>;

// What the threads of one check of a package's files share.
struct CheckRun {
    CheckRun(const QStringList &lua, const QStringList &json, const CancelGate &gate)
        : luaFiles(lua), jsonFiles(json), cancel(gate), total(lua.size() + json.size()),
          errors(std::size_t(total)), contents(std::size_t(total)), read(std::size_t(total), 0),
          firstFailed(total)
    {
    }
    const QString &pathAt(int index) const
    {
        return index < luaFiles.size() ? luaFiles.at(index) : jsonFiles.at(index - luaFiles.size());
    }

    const QStringList &luaFiles;
    const QStringList &jsonFiles;
    const CancelGate &cancel;
    const int total;
    std::vector<QString> errors;
    std::vector<FileContent> contents;
    // 1: read, 2: read and its content kept.
    std::vector<char> read;
    std::atomic<qint64> keptBudget{keptTotalLimit};
    std::atomic<int> next{0};
    std::atomic<int> firstFailed;
};

// One Lua state for each of threads; none when one of them cannot be made.
std::vector<LuaState> checkStates(int threads)
{
    std::vector<LuaState> states;
    for (int i = 0; i < threads; ++i) {
        states.emplace_back(luaL_newstate(), lua_close);
        if (!states.back())
            return {};
        luaL_openlibs(states.back().get());
    }
    return states;
}

// The error of the file at index, empty when it is sound; what was read is recorded in run.
QString checkFileAt(CheckRun &run, int index, lua_State *state)
{
    const bool lua = index < run.luaFiles.size();
    const QString &path = run.pathAt(index);
    // The text the checks read themselves: UTF-8, line ends unified; a file
    // that cannot be read is left to them.
    FileContent content;
    QString text;
    if (readRegularFile(path, maxTextFileBytes, content)) {
        run.read[std::size_t(index)] = 1;
        text = unifyLineEnds(utf8Codec()->toUnicode(content.bytes));
        const qint64 size = content.bytes.size();
        if (size <= keptFileLimit && (run.keptBudget -= size) >= 0) {
            run.contents[std::size_t(index)] = std::move(content);
            run.read[std::size_t(index)] = 2;
        }
    }
    // Named within the project, as the code check names them; a text not
    // read here is read by the check itself, from the full path.
    const QString name = text.isEmpty() ? path : checkedFileName(path);
    return lua ? checkLuaSyntax(name, state, text) : checkJsonSyntax(name, text);
}

// One thread's share: the next file not taken, until a file before it has failed.
void checkInTurn(CheckRun &run, lua_State *state)
{
    for (int index = run.next++; index < run.total && index < run.firstFailed; index = run.next++) {
        if (run.cancel.isCancelled())
            return;
        QString error = checkFileAt(run, index, state);
        if (error.isEmpty())
            continue;
        run.errors[std::size_t(index)] = std::move(error);
        int seen = run.firstFailed;
        while (index < seen && !run.firstFailed.compare_exchange_weak(seen, index)) {
        }
    }
}

// The check result of the first file in list order that fails, empty when none does.
// Files are checked on several threads (as many as the process may run on), each with a
// Lua state of its own; a thread takes the next file in order and stops once a file
// before it has failed, so every file ahead of the first failure is checked and the
// answer is the one a check in order gives. noState tells that a Lua state could not be
// made; nothing is checked then. The contents read go to kept, by path (when no file
// failed), and the paths of all files read to readable.
QString firstCheckError(const QStringList &luaFiles, const QStringList &jsonFiles, bool &noState,
                        QHash<QString, FileContent> &kept, QSet<QString> &readable, const CancelGate &cancel)
{
    CheckRun run(luaFiles, jsonFiles, cancel);
    // A few files are not worth a thread.
    const std::vector<LuaState> states = checkStates(qBound(1, run.total / 16, usableCpuCount()));
    noState = states.empty();
    if (noState)
        return QString();
    std::vector<std::thread> helpers;
    try {
        for (std::size_t i = 1; i < states.size(); ++i)
            helpers.emplace_back(checkInTurn, std::ref(run), states[i].get());
    } catch (const std::system_error &) {
        // Fewer threads check the same files.
    }
    checkInTurn(run, states.front().get());
    for (std::thread &helper : helpers)
        helper.join();
    const bool allSound = run.firstFailed == run.total;
    for (int index = 0; index < run.total; ++index) {
        if (run.read[std::size_t(index)])
            readable.insert(run.pathAt(index));
        if (run.read[std::size_t(index)] == 2 && allSound)
            kept.insert(run.pathAt(index), run.contents[std::size_t(index)]);
    }
    return allSound ? QString() : run.errors[std::size_t(run.firstFailed.load())];
}

// Every file at any depth in the order of scanDirectory(folder).allFiles(), a folder's
// own files before those of its folders, with the listing's own information: whether
// an entry is a link is known without asking the system once more.
void collectFiles(const QString &folder, QFileInfoList &files)
{
    QFileInfoList folders;
    for (const QFileInfo &entry : QDir(folder).entryInfoList()) {
        const QString name = entry.fileName();
        if (name == QLatin1String(".") || name == QLatin1String(".."))
            continue;
        if (entry.isDir()) {
            if (!entry.isSymLink())
                folders.append(entry);
        } else if (entry.isFile()) {
            files.append(entry);
        }
    }
    for (const QFileInfo &below : qAsConst(folders))
        collectFiles(below.absoluteFilePath(), files);
}


// The UI template filled for a project; the English studio's has English OK and Cancel names.
QString uiTemplateFor(QString templ, const QString &projectName)
{
    templ.replace(QStringLiteral("%s"), jsonStringContent(projectName));
    return getLanguageVersion() == Language::English ? englishSampleTexts(templ) : templ;
}
} // namespace

ManageProject::ManageProject()
{
    manifest.insert(QStringLiteral("bin_sha1"), QString());
    manifest.insert(QStringLiteral("main"), QStringLiteral("main.lua"));
    manifest.insert(QStringLiteral("tengine"), 100);
    manifest.insert(QStringLiteral("version"), QStringLiteral("1.0.0"));
}

QString ManageProject::sourceDirectory() const
{
    return QStringLiteral("%1/%2/%3").arg(projectDir, QLatin1String(packageWord), QStringLiteral("src"));
}

QString ManageProject::uiDirectory() const
{
    return QStringLiteral("%1/%2/%3").arg(projectDir, QLatin1String(packageWord), QStringLiteral("ui"));
}

QString ManageProject::resDirectory() const
{
    return QStringLiteral("%1/%2/%3").arg(projectDir, QLatin1String(packageWord), QStringLiteral("res"));
}

QString ManageProject::projectFilePath() const
{
    return projectFile;
}

QString ManageProject::projectName() const
{
    return QFileInfo(projectFile).completeBaseName();
}

QString ManageProject::manifestPath() const
{
    return QStringLiteral("%1/%2/manifest.json").arg(projectDir, QLatin1String(packageWord));
}

QString ManageProject::invalidProjectText() const
{
    return QStringLiteral("[%1]").arg(projectFile) + tr(" is unvalid");
}

QString ManageProject::setProjectFile(const QString &file)
{
    projectFile = file;
    projectDir = QFileInfo(file).absolutePath();
    return rescan();
}

QString ManageProject::rescan()
{
    srcTree.clear();
    uiTree.clear();
    resTree.clear();
    if (projectFile.isEmpty() || !QFileInfo::exists(projectFile))
        return invalidProjectText();
    srcTree = scanDirectory(sourceDirectory());
    uiTree = scanDirectory(uiDirectory());
    resTree = scanDirectory(resDirectory());
    return QString();
}

QString ManageProject::updateProjectFile()
{
    if (projectFile.isEmpty() || !QFileInfo::exists(projectFile))
        return invalidProjectText();
    if (!saveProjectFile(projectFile, srcTree, resTree, uiTree))
        return tr("save file(") + projectFile + tr(") failed");
    return QString();
}

QString ManageProject::setProjectFileAndUpdate(const QString &file)
{
    projectFile = file;
    projectDir = QFileInfo(file).absolutePath();
    return updateProjectFile();
}

DirectoryNode ManageProject::reloadSourceFiles()
{
    srcTree = scanDirectory(sourceDirectory());
    return srcTree;
}

DirectoryNode ManageProject::reloadUiFiles()
{
    uiTree = scanDirectory(uiDirectory());
    return uiTree;
}

DirectoryNode ManageProject::reloadResFiles()
{
    resTree = scanDirectory(resDirectory());
    return resTree;
}

QVariantMap ManageProject::readManifest() const
{
    const QString path = manifestPath();
    QString text;
    if (QFileInfo(path).size() <= maxManifestSize)
        readFileText(path, text, utf8Codec());
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    const QVariantList list =
        parseJsonKeepingMarks((QLatin1Char('[') + text + QLatin1Char(']')).toUtf8()).toVariant().toList();
    if (list.isEmpty())
        return manifest;
    return list.first().toMap();
}

QString ManageProject::readManifestChecked(QVariantMap &map) const
{
    QByteArray bytes;
    return readManifestChecked(map, bytes);
}

QString ManageProject::readManifestChecked(QVariantMap &map, QByteArray &bytes) const
{
    bytes.clear();
    const QString path = manifestPath();
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink()) {
        map = manifest;
        return QString();
    }
    const QString prefix = tr("the manifest(") + path + QStringLiteral(") ");
    if (!info.isFile())
        return prefix + tr("is not a regular file");
    if (info.size() > maxManifestSize)
        return prefix + tr("is larger than %1 KiB").arg(maxManifestSize >> 10);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return prefix + tr("cannot be read");
    // Sized by the file: a read with the bound as its size would allocate the whole
    // bound for every read. A file grown since is still read only to the bound.
    const qint64 expected = qBound(qint64(0), file.size(), maxManifestSize);
    bytes = file.read(expected + 1);
    if (file.error() == QFileDevice::NoError && bytes.size() > expected)
        bytes += file.read(maxManifestSize + 1 - bytes.size());
    if (file.error() != QFileDevice::NoError || bytes.size() > maxManifestSize) {
        bytes.clear();
        return prefix + tr("cannot be read");
    }
    const QByteArray text = withoutUtf8Mark(bytes);
    if (text.trimmed().isEmpty()) {
        map = manifest;
        return QString();
    }
    if (!isValidUtf8(text))
        return prefix + tr("is not UTF-8 text");
    QJsonParseError parseError;
    const QJsonDocument document = parseJsonKeepingMarks(text, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return prefix +
               tr("is not valid JSON: %1 at byte %2").arg(parseError.errorString()).arg(parseError.offset);
    if (!document.isObject())
        return prefix + tr("does not hold one JSON object");
    map = document.object().toVariantMap();
    return QString();
}

QString ManageProject::manifestText(const QVariantMap &map)
{
    QString text =
        QString::fromUtf8(QJsonDocument::fromVariant(QVariantList{map}).toJson(QJsonDocument::Compact));
    text.chop(1);
    text.remove(0, 1);
    return text;
}

bool ManageProject::writeManifest(const QVariantMap &map)
{
    if (!QFileInfo(QStringLiteral("%1/%2").arg(projectDir, QLatin1String(packageWord))).isDir())
        return false;
    return writeFileText(manifestPath(), manifestText(map)).isEmpty();
}

QString ManageProject::recordBinSha1(const QString &binSha1)
{
    return recordManifestString(QStringLiteral("bin_sha1"), binSha1);
}

QString ManageProject::followEntryScript(const QString &oldPath, const QString &newPath, QString *newEntry)
{
    QVariantMap map;
    const QString unreadable = readManifestChecked(map);
    if (!unreadable.isEmpty())
        return unreadable;
    const QString entry = map.value(QStringLiteral("main")).toString();
    if (entry.isEmpty())
        return QString();
    const QDir src(sourceDirectory());
    const QString entryPath = QDir::cleanPath(src.absoluteFilePath(entry));
    const QString from = QDir::cleanPath(QFileInfo(oldPath).absoluteFilePath());
    // The script itself, or a folder holding it.
    QString moved;
    if (samePath(entryPath, from))
        moved = newPath;
    else if (entryPath.startsWith(from + QLatin1Char('/')))
        moved = QDir(newPath).filePath(QDir(from).relativeFilePath(entryPath));
    else
        return QString();
    const QString renamed = src.relativeFilePath(QDir::cleanPath(QFileInfo(moved).absoluteFilePath()));
    const QString error = recordManifestString(QStringLiteral("main"), renamed);
    if (error.isEmpty() && newEntry)
        *newEntry = renamed;
    return error;
}

QString ManageProject::recordManifestString(const QString &key, const QString &value)
{
    QVariantMap map;
    QByteArray bytes;
    // What the user saved since the build read it stays; a manifest that cannot be
    // read is not replaced by the defaults.
    const QString unreadable = readManifestChecked(map, bytes);
    if (!unreadable.isEmpty())
        return unreadable;
    // Unchanged: the file is not touched, so an editor showing it has nothing to reload.
    if (pathExists(manifestPath()) && map.contains(key) && map.value(key).toString() == value)
        return QString();
    if (withoutUtf8Mark(bytes).trimmed().isEmpty()) {
        map.insert(key, value);
        if (!writeManifest(map))
            return tr("save file(") + manifestPath() + tr(") failed");
        return QString();
    }
    // Only the value's text changes: a number read and written back through
    // doubles would lose digits, and the user's layout would be lost.
    QByteArray edited;
    if (!withTopLevelString(bytes, key, value, edited))
        return tr("the manifest(") + manifestPath() +
               tr(") cannot be edited: it is not one JSON object that names each key once");
    const QString unsaved = saveFileContent(manifestPath(), edited);
    if (!unsaved.isEmpty())
        return unsaved;
    return QString();
}

QString ManageProject::createFiles(const QString &file, bool withTemplates)
{
    projectFile = file;
    projectDir = QFileInfo(file).absolutePath();
    QString error;
    auto note = [&error](const QString &text) {
        if (error.isEmpty())
            error = text;
    };

    if (!createEmptyFile(projectFile))
        note(tr("save file(") + projectFile + tr(") failed"));
    QDir dir(projectDir);
    const QString rvn = dir.absolutePath() + QStringLiteral("/%1").arg(QLatin1String(packageWord));
    dir.mkpath(rvn);
    for (const char *part : {"src", "ui", "res"}) {
        const QString folder = rvn + QStringLiteral("/%1").arg(QLatin1String(part));
        if (!QDir().mkpath(folder))
            note(tr("create dir failed") + QStringLiteral(": ") + folder);
    }
    if (!writeManifest(manifest))
        note(tr("save file(") + manifestPath() + tr(") failed"));
    if (!withTemplates)
        return error;

    const QString mainLua = rvn + QStringLiteral("/src/main.lua");
    if (createEmptyFile(mainLua))
        srcTree = DirectoryNode(mainLua);
    else
        note(tr("save file(") + mainLua + tr(") failed"));

    QString templ;
    const QString readError = readFileText(QStringLiteral(":/ui.json"), templ, utf8Codec());
    if (!readError.isEmpty()) {
        note(readError);
    } else if (!templ.isEmpty()) {
        templ = uiTemplateFor(templ, projectName());
        const QString uiJson = rvn + QStringLiteral("/ui/ui.json");
        const QString writeError = writeFileText(uiJson, templ);
        if (writeError.isEmpty())
            uiTree = DirectoryNode(uiJson);
        else
            note(writeError);
    }
    const QString updateError = updateProjectFile();
    if (!updateError.isEmpty())
        note(updateError);
    return error;
}

QStandardItem *ManageProject::createFileItem(const QString &filePath) const
{
    return fileItem(filePath, QFileInfo::exists(filePath));
}

QStandardItem *ManageProject::fileItem(const QString &filePath, bool exists) const
{
    auto *item = new QStandardItem(explorerIcon(QStringLiteral(":/images/images/project_item_icon.png")),
                                   QFileInfo(filePath).fileName());
    item->setData(filePath, ProjectPathRole);
    item->setData(int(ProjectKindFile), ProjectKindRole);
    item->setData(projectDir, ProjectExtraRole);
    item->setToolTip(filePath);
    setProjectItemLook(item);
    if (!exists)
        item->setIcon(missingFileIcon());
    return item;
}

QStandardItem *ManageProject::createDirectoryItem(const DirectoryNode &node, int group,
                                                  const QString &text) const
{
    return directoryItem(node, group, text, false);
}

QStandardItem *ManageProject::directoryItem(const DirectoryNode &node, int group, const QString &text,
                                            bool scanned) const
{
    auto *item =
        new QStandardItem(explorerIcon(QStringLiteral(":/images/images/project_dir_item.png")), text);
    item->setData(node.path, ProjectPathRole);
    item->setData(int(ProjectKindFolder), ProjectKindRole);
    item->setData(group, ProjectExtraRole);
    setProjectItemLook(item);
    for (const DirectoryNode &child : node.subdirectories)
        item->appendRow(directoryItem(child, group, QDir(child.path).dirName(), scanned));
    for (const QString &file : node.files)
        item->appendRow(fileItem(file, scanned || QFileInfo::exists(file)));
    // The listing skips a name that is not valid UTF-8: shown here, so that the
    // user sees it and can rename it.
    for (const QByteArray &name : undecodableNames(node.path)) {
        const QString shown = readableName(name);
        auto *odd = new QStandardItem(missingFileIcon(), shown);
        odd->setData(node.path + QLatin1Char('/') + shown, ProjectPathRole);
        odd->setData(int(ProjectKindFile), ProjectKindRole);
        odd->setData(projectDir, ProjectExtraRole);
        odd->setData(QFile::encodeName(node.path) + '/' + name, ProjectRawPathRole);
        odd->setToolTip(tr("this name is not valid UTF-8: it cannot be moved or packed until it is renamed"));
        setProjectItemLook(odd);
        item->appendRow(odd);
    }
    return item;
}

void ManageProject::fillProjectItem(QStandardItem *&item) const
{
    fillProjectItem(item, false);
}

void ManageProject::fillProjectItem(QStandardItem *&item, bool scanned) const
{
    if (item)
        item->removeRows(0, item->rowCount());
    else
        item = createProjectItem(projectFile);
    if (!item)
        return;
    item->appendRow(directoryItem(srcTree, ProjectGroupSource, tr("source files"), scanned));
    item->appendRow(directoryItem(uiTree, ProjectGroupUi, tr("ui files"), scanned));
    item->appendRow(directoryItem(resTree, ProjectGroupRes, tr("res files"), scanned));
}

void ManageProject::appendProjectItem(QStandardItemModel *model) const
{
    if (!model)
        return;
    if (QStandardItem *item = createProjectItem(projectFile))
        model->appendRow(item);
}

QStandardItem *ManageProject::buildTree(QStandardItemModel *model)
{
    if (!model)
        return nullptr;
    srcTree = scanDirectory(sourceDirectory());
    uiTree = scanDirectory(uiDirectory());
    resTree = scanDirectory(resDirectory());
    model->clear();
    QStandardItem *item = nullptr;
    fillProjectItem(item, true);
    if (item)
        model->appendRow(item);
    return item;
}

QString ManageProject::refresh(QStandardItemModel *model)
{
    if (model)
        buildTree(model);
    else
        rescan();
    return setProjectFileAndUpdate(projectFile);
}

QString ManageProject::addFileToTree(ProjectGroup group, const QString &filePath, QStandardItem *parentItem,
                                     QStandardItem **newItem, bool existing)
{
    // The folder the file lies in decides its group; the group asked for decides only what a new file holds.
    DirectoryNode &tree = isSameOrInside(filePath, sourceDirectory()) ? srcTree
                          : isSameOrInside(filePath, uiDirectory())   ? uiTree
                          : isSameOrInside(filePath, resDirectory())  ? resTree
                          : group == ProjectGroupSource               ? srcTree
                          : group == ProjectGroupUi                   ? uiTree
                                                                      : resTree;
    if (!existing) {
        if (holdsFile(tree, filePath))
            return QStringLiteral("[%1]").arg(filePath) + tr("is exist");
        // A file already on disk is filed as it is, never overwritten.
        if (!pathExists(filePath)) {
            QString error;
            if (group == ProjectGroupUi) {
                QString templ;
                error = readFileText(QStringLiteral(":/ui.json"), templ, utf8Codec());
                if (error.isEmpty()) {
                    templ = uiTemplateFor(templ, projectName());
                    error = writeFileText(filePath, templ);
                }
            } else if (!createEmptyFile(filePath)) {
                error = tr("save file(") + filePath + tr(") failed");
            }
            if (!error.isEmpty())
                return error;
        }
    }
    tree.addFile(filePath);
    // The file is there and shown whatever becomes of the project file.
    const QString error = updateProjectFile();
    if (parentItem) {
        QStandardItem *item = createFileItem(filePath);
        if (newItem)
            *newItem = item;
        parentItem->appendRow(item);
    }
    return error;
}

QString ManageProject::addSourceFile(const QString &filePath, QStandardItem *parentItem,
                                     QStandardItem **newItem, bool existing)
{
    return addFileToTree(ProjectGroupSource, filePath, parentItem, newItem, existing);
}

QString ManageProject::addUiFile(const QString &filePath, QStandardItem *parentItem, QStandardItem **newItem,
                                 bool existing)
{
    return addFileToTree(ProjectGroupUi, filePath, parentItem, newItem, existing);
}

QString ManageProject::addResFile(const QString &filePath, QStandardItem *parentItem, QStandardItem **newItem,
                                  bool existing)
{
    return addFileToTree(ProjectGroupRes, filePath, parentItem, newItem, existing);
}

QString ManageProject::deleteEntry(const QString &path, bool deleteFromDisk, QStandardItem *parentItem)
{
    // A filed path already gone from disk is still a file of the tree.
    const bool isFile = QFileInfo(path).isFile() ||
                        (!pathExists(path) &&
                         (holdsFile(srcTree, path) || holdsFile(uiTree, path) || holdsFile(resTree, path)));
    bool done = false;
    if (parentItem) {
        const int group = parentItem->data(ProjectExtraRole).toInt();
        DirectoryNode &tree = group == ProjectGroupSource ? srcTree
                              : group == ProjectGroupUi   ? uiTree
                                                          : resTree;
        done = tree.removeEntry(path, isFile, deleteFromDisk);
    } else {
        done = srcTree.removeEntry(path, isFile, deleteFromDisk) ||
               uiTree.removeEntry(path, isFile, deleteFromDisk) ||
               resTree.removeEntry(path, isFile, deleteFromDisk);
    }

    QString error;
    if (!done)
        error = (QFileInfo(path).isFile() ? tr("delete file[") : tr("delete dir[")) + path + tr("] failed");
    // The item stays while what it shows is still on disk and still in the project.
    if (done || !pathExists(path))
        removeItemByPath(path, parentItem);
    // A removed folder would stay in the tree and the project file until the next scan.
    if (done && !isFile) {
        for (DirectoryNode *tree : {&srcTree, &uiTree, &resTree})
            dropFolder(*tree, path);
    }
    const QString updateError = updateProjectFile();
    if (error.isEmpty())
        return updateError;
    if (!updateError.isEmpty())
        error += QLatin1Char('\n') + updateError;
    return error;
}

bool ManageProject::renameEntry(const QString &oldPath, const QString &newPath, int group, bool isFile,
                                QString &projectFileError)
{
    projectFileError.clear();
    DirectoryNode *tree = group == ProjectGroupSource ? &srcTree
                          : group == ProjectGroupUi   ? &uiTree
                          : group == ProjectGroupRes  ? &resTree
                                                      : nullptr;
    if (!tree)
        return false;
    const bool renamed = tree->renameEntry(oldPath, newPath, isFile);
    // A renamed folder's files would keep their old paths in the tree and the project file.
    if (renamed && !isFile)
        rebaseFolder(*tree, oldPath, newPath);
    if (renamed)
        projectFileError = updateProjectFile();
    return renamed;
}

bool ManageProject::renameProject(const QString &newName, QStandardItemModel *listModel,
                                  QStandardItemModel *treeModel, QString *projectFileError)
{
    const QString oldProjectFile = projectFile;
    const QFileInfo oldFileInfo(oldProjectFile);
    // The folder's own name: the file's base name stops at the first dot and may name another folder.
    QDir workDir(projectDir);
    const QString oldFolderName = workDir.dirName();
    if (!workDir.cdUp() || newName.isEmpty() || newName.contains(QLatin1Char('/')) ||
        newName == QLatin1String(".") || newName == QLatin1String("..") ||
        pathExists(workDir.absoluteFilePath(newName)) || !workDir.rename(oldFolderName, newName)) {
        qDebug().noquote() << tr("the project rename failed");
        return false;
    }

    const QString newFolder = workDir.absoluteFilePath(newName);
    const QString newFileName = newName + QStringLiteral(".%1").arg(oldFileInfo.suffix());
    QDir projectFolder(newFolder);
    if (pathExists(projectFolder.absoluteFilePath(newFileName)) ||
        !projectFolder.rename(oldFileInfo.fileName(), newFileName)) {
        // Put the folder back so that the project stays as it was.
        workDir.rename(newName, oldFolderName);
        qDebug().noquote() << tr("the project config rename failed");
        return false;
    }

    const QString newProjectFile = QStringLiteral("%1/%2").arg(projectFolder.absolutePath(), newFileName);
    if (listModel) {
        const QString newManifest =
            QStringLiteral("%1/%2/manifest.json").arg(newFolder, QLatin1String(packageWord));
        for (int row = 0; row < listModel->rowCount(); ++row) {
            QStandardItem *item = listModel->item(row);
            if (!item || !samePath(item->data(ProjectExtraRole).toString(), oldProjectFile))
                continue;
            item->setText(newName);
            item->setData(newProjectFile, ProjectExtraRole);
            item->setData(newManifest, ProjectPathRole);
            item->setToolTip(newManifest);
        }
    }
    projectFile = newProjectFile;
    projectDir = QFileInfo(newProjectFile).absolutePath();
    // The project has its new name either way; a stale project file is only told.
    const QString error = refresh(treeModel);
    if (projectFileError)
        *projectFileError = error;
    return true;
}

void ManageProject::removeItemByPath(const QString &path, QStandardItem *parentItem)
{
    if (!parentItem)
        return;
    for (int row = 0; row < parentItem->rowCount(); ++row) {
        QStandardItem *child = parentItem->child(row);
        if (child && samePath(child->data(ProjectPathRole).toString(), path)) {
            parentItem->removeRow(row);
            return;
        }
    }
}

// What the steps of one package build hand on to the next.
struct ManageProject::PackageSteps {
    CancelGate *giveUp = nullptr;
    QString rvn;
    QString src;
    QVariantMap map;
    QByteArray manifestBytes;
    bool noState = false;
    QHash<QString, FileContent> checked;
    QSet<QString> readable;
    QString checkError;
    std::unique_ptr<QTemporaryDir> work;
    QString bundle;
    QString packedManifest;
    QString digest;
};

QString ManageProject::buildPackage(const QString &packagePath, CancelGate *cancel, QString *binSha1,
                                    QStringList *notes)
{
    // Without one, nothing gives the build up.
    CancelGate never;
    PackageSteps build;
    build.giveUp = cancel ? cancel : &never;
    // Without a project every path below would be relative to wherever the process runs.
    if (projectFile.isEmpty() || !QFileInfo::exists(projectFile) || !QFileInfo(projectDir).isAbsolute())
        return invalidProjectText();
    build.rvn = QStringLiteral("%1/%2").arg(QFileInfo(projectDir).absoluteFilePath(), QLatin1String(packageWord));
    build.src = sourceDirectory();

    // Each step ends with an error text, empty when the next one is to follow.
    const std::function<QString()> steps[] = {
        // The user's keys are never traded for the defaults.
        [&] { return readManifestChecked(build.map, build.manifestBytes); },
        [&] { return refuseUnspelledNames(build); },
        [&] { return checkPackedFiles(build); },
        [&] { return refuseWhatCannotGo(build); },
        [&] { return zipSources(build); },
        [&] { return writePackageFile(build, packagePath, notes); },
    };
    // A build given up stops before its next step; whatever failed meanwhile failed because of it.
    for (const std::function<QString()> &step : steps) {
        if (build.giveUp->isCancelled())
            return QStringLiteral("cancelled");
        const QString error = step();
        if (!error.isEmpty())
            return build.giveUp->isCancelled() ? QStringLiteral("cancelled") : error;
    }
    if (binSha1)
        *binSha1 = build.digest;
    return QString();
}

QString ManageProject::refuseUnspelledNames(PackageSteps &build) const
{
    // A name the folder listing cannot spell would be left out of the package unseen.
    const QStringList undecodable = undecodableEntries(build.rvn, false);
    if (undecodable.isEmpty())
        return QString();
    return tr("these names are not valid UTF-8 and cannot be packed; rename them first: ") +
           undecodable.join(QStringLiteral(", "));
}

QString ManageProject::checkPackedFiles(PackageSteps &build) const
{
    // Everything that is packed is checked, at any depth, in the bundle or beside it:
    // every script first, then every UI file. The scan enters no linked folder, so only
    // a linked file can lead out of the folder.
    QFileInfoList files;
    collectFiles(build.rvn, files);
    QStringList luaFiles;
    QStringList jsonFiles;
    for (const QFileInfo &info : qAsConst(files)) {
        const QString file = info.absoluteFilePath();
        if (info.isSymLink() && linkLeadsOutOf(info, build.rvn))
            continue;
        if (file.endsWith(QLatin1String(".lua"), Qt::CaseInsensitive))
            luaFiles.append(file);
        else if (file.endsWith(QLatin1String(".json"), Qt::CaseInsensitive))
            jsonFiles.append(file);
    }
    build.checkError =
        firstCheckError(luaFiles, jsonFiles, build.noState, build.checked, build.readable, *build.giveUp);
    return QString();
}

QString ManageProject::refuseWhatCannotGo(PackageSteps &build) const
{
    // A folder that cannot be listed would go in empty, a file that cannot be read
    // stop the zip half way: either is named before anything is written, and before
    // any check's failure. What the checks have just read is not opened again.
    const QStringList cannotRead = unreadableEntries(build.rvn, build.readable);
    if (!cannotRead.isEmpty())
        return tr("these cannot be read: ") + cannotRead.join(QStringLiteral(", "));
    if (build.noState)
        return compressFailed();
    if (!build.checkError.isEmpty())
        return build.checkError;
    // A bundle without a script would be sent and fail on the device, unexplained.
    const QString &src = build.src;
    if (!QFileInfo(src).isDir())
        return tr("the folder of source files(%1) is missing").arg(src);
    if (QDir(src).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty())
        return tr("the folder of source files(%1) is empty: there is no script to run").arg(src);
    // The device starts the script "main" names: a package without it runs nothing.
    // Without the key, the default name holds.
    const QString entry =
        build.map.value(QStringLiteral("main"), manifest.value(QStringLiteral("main"))).toString();
    // Judged as the package's zip takes the files.
    return unpackedScript(build.rvn, src, entry);
}

QString ManageProject::zipSources(PackageSteps &build) const
{
    // Working files live in a private folder: nothing of the user's can be hit by their removal.
    build.work = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/lumora-export-XXXXXX"));
    if (!build.work->isValid())
        return compressFailed(build.work->errorString());
    build.bundle = build.work->filePath(QStringLiteral("bin.rvm"));
    build.packedManifest = build.work->filePath(QStringLiteral("manifest.json"));
    ZipOptions options;
    options.linkRoot = build.rvn;
    options.readAlready = &build.checked;
    options.dropCheckedBom = true;
    options.cancel = build.giveUp;
    QByteArray bytes;
    const QString zipped = zipFolder(build.bundle, build.src, options, &bytes);
    if (!zipped.isEmpty())
        return zipped;
    // Hashed and packed as made, not read back.
    build.digest = QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
    FileContent made;
    made.bytes = bytes;
    build.checked.insert(build.bundle, made);
    // The package's manifest is made here; the project's is not written from this
    // copy, which the user may have saved over since it was read.
    // Written like the project's: the user's text with the digest changed.
    build.map.insert(QStringLiteral("bin_sha1"), build.digest);
    QByteArray packed;
    if (!withTopLevelString(withoutUtf8Mark(build.manifestBytes), QStringLiteral("bin_sha1"), build.digest,
                            packed))
        packed = manifestText(build.map).toUtf8();
    const QString saved = saveFileContent(build.packedManifest, packed);
    if (!saved.isEmpty())
        return compressFailed(saved);
    return QString();
}

QString ManageProject::writePackageFile(PackageSteps &build, const QString &packagePath,
                                        QStringList *notes) const
{
    QString target = packagePath;
    if (target.isEmpty())
        target = QStringLiteral("%1/%2.%3").arg(projectDir, projectName(), QLatin1String(packageWord));
    target = QFileInfo(target).absoluteFilePath();

    ZipOptions options;
    options.linkRoot = build.rvn;
    options.skipTopLevel =
        QStringList{QStringLiteral("src"), QStringLiteral("bin.rvm"), QStringLiteral("manifest.json")};
    options.skipPath = target;
    options.convertTextToUtf8 = true;
    options.workFolder = build.work->path();
    options.notes = notes;
    options.extraStored.append(qMakePair(QStringLiteral("bin.rvm"), build.bundle));
    options.extraStored.append(qMakePair(QStringLiteral("manifest.json"), build.packedManifest));
    options.readAlready = &build.checked;
    options.dropCheckedBom = true;
    // Once given up, the package is not put in place.
    options.cancel = build.giveUp;
    return writePackage(target, build.rvn, options);
}
