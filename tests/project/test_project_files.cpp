// File operations of a project: add, delete, rename, copy and remove folders, rename projects.
#include "project/directoryfunctions.h"
#include "project/manageproject.h"
#include "projectfixtures.h"
#include "tests/failureinjection.h"

#include <QScopeGuard>
#include <QSettings>
#include <QStandardItem>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <thread>

// Runs project operations on real folders under a temporary directory, then compares views that
// have to agree: bytes on disk, path lists saved in the project file, and the in-memory tree or
// item models. Slots that touch the disk call newWork() first, so none relies on files left by
// another. The project comes from newProject() or makeProjectFolders(), while the plain folder
// functions need none. A slot ending in _data supplies rows to the slot of the same name. Failure
// cases check the return value and also what was left untouched.
class TestProjectFiles : public QObject
{
    Q_OBJECT

private:
    // Kept as a member so that the folder outlives newWork(); QTemporaryDir deletes its folder
    // when it is destroyed.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString newWork()
    {
        // The new folder is created before the old one is deleted, so the two never share a path.
        // A path from an earlier call is dead after this line, so call it once per test.
        m_dir.reset(new QTemporaryDir);
        return m_dir->path();
    }

    // A new project Demo made as the studio makes one.
    std::unique_ptr<ManageProject> newProject(const QString &work, const QString &name = "Demo")
    {
        // The folder is made first, so that createFiles() has somewhere to write. With the default
        // name the project file is work/Demo/Demo.rvnproj.
        QDir().mkpath(work + "/" + name);
        std::unique_ptr<ManageProject> project(new ManageProject);
        project->createFiles(work + "/" + name + "/" + name + ".rvnproj", true);
        return project;
    }

    // Reads a saved list through a QSettings of its own, so a test sees what reached the disk and
    // not what the project holds in memory. Entries keep their saved order, and a missing array
    // gives an empty list.
    static QStringList projectFileArray(const QString &projectFile, const QString &array, const QString &key)
    {
        QSettings settings(projectFile, QSettings::IniFormat);
        QStringList result;
        const int size = settings.beginReadArray(array);
        for (int i = 0; i < size; ++i) {
            // Has to come before value(), which is looked up under the current index. QSettings
            // counts from 1 in the file, so i = 0 reads SOURCE/1/SOURCEFILE.
            settings.setArrayIndex(i);
            result << settings.value(key).toString();
        }
        settings.endArray();
        return result;
    }

private slots:
    void addFiles()
    {
        const QString work = newWork();
        auto project = newProject(work);
        const QString src = project->sourceDirectory();
        // Stands in for a folder row of the explorer and owns the items added to it, so item must
        // not be deleted here.
        QStandardItem parent;
        QStandardItem *item = nullptr;

        QVERIFY(project->addSourceFile(src + "/a.lua", &parent, &item, false).isEmpty());
        QVERIFY(item && parent.rowCount() == 1 && parent.child(0) == item);
        // Role 257 is Qt::UserRole + 1 and carries the full path of a file item.
        QCOMPARE(item->data(257).toString(), src + "/a.lua");
        QVERIFY(QFileInfo(src + "/a.lua").isFile());
        QCOMPARE(QFileInfo(src + "/a.lua").size(), 0);
        QVERIFY(writeBytes(src + "/a.lua", "keep me"));

        // Cleared so that the check below can tell a refused add from the pointer left by the
        // first one.
        item = nullptr;
        // The message is matched to the letter, spacing included, so rewording it in
        // addSourceFile() fails here.
        QCOMPARE(project->addSourceFile(src + "/a.lua", &parent, &item, false),
                 "[" + src + "/a.lua]is exist");
        QVERIFY(item == nullptr);
        QCOMPARE(parent.rowCount(), 1);
        QCOMPARE(readBytes(src + "/a.lua"), QByteArray("keep me"));
        // Another case is another file on this system.
        QVERIFY(project->addSourceFile(src + "/A.lua", nullptr, nullptr, false).isEmpty());

        const QString ui = project->uiDirectory();
        QVERIFY(project->addUiFile(ui + "/second.json", nullptr, nullptr, false).isEmpty());
        // A new UI file is not empty like a source or resource: it starts from content that has
        // the project name filled in, here Demo.
        QVERIFY(readBytes(ui + "/second.json").contains("\"save_Demo.dat\""));
        QVERIFY(!readBytes(ui + "/second.json").contains('\r'));

        const QString res = project->resDirectory();
        QVERIFY(project->addResFile(res + "/pic.png", nullptr, nullptr, false).isEmpty());
        QCOMPARE(QFileInfo(res + "/pic.png").size(), 0);

        // Existing files are only filed: no duplicate test, no write.
        QVERIFY(writeBytes(ui + "/mine.json", "mine"));
        QVERIFY(project->addUiFile(ui + "/mine.json", &parent, &item, true).isEmpty());
        QCOMPARE(readBytes(ui + "/mine.json"), QByteArray("mine"));
        QCOMPARE(parent.rowCount(), 2);

        // The order is that of adding, not of the alphabet: main.lua came with the new project.
        // The refused second a.lua must not show up as a duplicate.
        QCOMPARE(projectFileArray(project->projectFile, "SOURCE", "SOURCEFILE"),
                 QStringList({src + "/main.lua", src + "/a.lua", src + "/A.lua"}));
        QCOMPARE(projectFileArray(project->projectFile, "UI", "UIFILE"),
                 QStringList({ui + "/ui.json", ui + "/second.json", ui + "/mine.json"}));
        QCOMPARE(projectFileArray(project->projectFile, "RES", "RESFILE"), QStringList{res + "/pic.png"});
    }

    void addNeverOverwritesOrFilesAFailure()
    {
        const QString work = newWork();
        auto project = newProject(work);
        const QString ui = project->uiDirectory();
        QVERIFY(writeBytes(ui + "/old.json", "{\"user\":1}"));
        project->reloadUiFiles();
        // Leaves old.json on disk but unknown to the tree. The duplicate test goes by the tree, so
        // the add gets past it and reaches the step that could overwrite the user's file.
        project->uiTree.files.removeAll(ui + "/old.json");
        QVERIFY(project->addUiFile(ui + "/old.json", nullptr, nullptr, false).isEmpty());
        QCOMPARE(readBytes(ui + "/old.json"), QByteArray("{\"user\":1}"));

        // The parent folder does not exist, so the file cannot be created. A path filed before
        // that failure would stay in the project with nothing behind it.
        const QString bad = project->sourceDirectory() + "/missing-folder/x.lua";
        QVERIFY(!project->addSourceFile(bad, nullptr, nullptr, false).isEmpty());
        QVERIFY(!project->srcTree.allFiles().contains(bad));
    }

    void deleteEntries()
    {
        const QString work = newWork();
        auto project = newProject(work);
        const QString src = project->sourceDirectory();
        QVERIFY(writeBytes(src + "/a.lua", "a"));
        QVERIFY(writeBytes(src + "/b.lua", "b"));
        QVERIFY(writeBytes(src + "/lib/c.lua", "c"));
        QStandardItemModel model;
        // Picks up the three files written after the project was made, with no reload call. The
        // items belong to the model, so root and sources are valid only while it lives.
        QStandardItem *root = project->buildTree(&model);
        QStandardItem *sources = root->child(0);
        QCOMPARE(sources->rowCount(), 4); // lib, a.lua, b.lua, main.lua

        // Kept on disk when not asked to delete it.
        QVERIFY(project->deleteEntry(src + "/a.lua", false, sources).isEmpty());
        QVERIFY(QFileInfo::exists(src + "/a.lua"));
        QVERIFY(!project->srcTree.allFiles().contains(src + "/a.lua"));
        QVERIFY(project->srcTree.allFiles().contains(src + "/b.lua"));
        QCOMPARE(sources->rowCount(), 3);

        QVERIFY(project->deleteEntry(src + "/b.lua", true, sources).isEmpty());
        QVERIFY(!QFileInfo::exists(src + "/b.lua"));
        QCOMPARE(sources->rowCount(), 2);

        // A folder goes from disk whatever the flag says.
        QVERIFY(project->deleteEntry(src + "/lib", false, sources).isEmpty());
        QVERIFY(!QFileInfo::exists(src + "/lib"));
        QCOMPARE(sources->rowCount(), 1);
        // The saved list follows the tree and not the folder: a.lua is still on disk but no longer
        // listed.
        QCOMPARE(projectFileArray(project->projectFile, "SOURCE", "SOURCEFILE"),
                 QStringList{src + "/main.lua"});

        // Not in the tree: reported; the item of a file still on disk stays.
        QStandardItem *stray = project->createFileItem(src + "/a.lua");
        // Puts back a row for a.lua, which the tree has already dropped, so explorer and tree
        // disagree on purpose. The row count goes from 1 to 2.
        sources->appendRow(stray);
        QCOMPARE(project->deleteEntry(src + "/a.lua", true, sources),
                 "delete file[" + src + "/a.lua] failed");
        // The flag asked for deletion from disk, yet a path the tree does not know is refused
        // before the file is touched.
        QVERIFY(QFileInfo::exists(src + "/a.lua"));
        QCOMPARE(sources->rowCount(), 2);
        // A path that is neither filed nor on disk gets the folder wording of the message.
        QCOMPARE(project->deleteEntry(src + "/none", true, sources), "delete dir[" + src + "/none] failed");

        // A filed file deleted behind the project's back leaves the tree and the explorer.
        QVERIFY(QFile::remove(src + "/main.lua"));
        // The file is already gone, which is what was wanted, so this counts as success and not as
        // a failed delete.
        QVERIFY(project->deleteEntry(src + "/main.lua", true, sources).isEmpty());
        QVERIFY(project->srcTree.allFiles().isEmpty());
    }

    void renameEntries()
    {
        const QString work = newWork();
        auto project = newProject(work);
        const QString src = project->sourceDirectory();
        QVERIFY(writeBytes(src + "/a.lua", "a"));
        QVERIFY(writeBytes(src + "/taken.lua", "t"));
        QVERIFY(writeBytes(src + "/lib/c.lua", "c"));
        // The files were written behind the project's back; renameEntry() needs them in the tree.
        project->reloadSourceFiles();

        QString error;
        // The fourth argument is true for a file and false for a folder. The third goes with the
        // source tree when it is 1.
        QVERIFY(project->renameEntry(src + "/a.lua", src + "/b.lua", 1, true, error));
        QCOMPARE(error, QString());
        QVERIFY(QFileInfo::exists(src + "/b.lua"));
        QVERIFY(project->srcTree.allFiles().contains(src + "/b.lua"));
        QVERIFY(projectFileArray(project->projectFile, "SOURCE", "SOURCEFILE").contains(src + "/b.lua"));

        // A failed rename on disk leaves the tree as it was.
        QVERIFY(!project->renameEntry(src + "/b.lua", src + "/taken.lua", 1, true, error));
        QCOMPARE(readBytes(src + "/taken.lua"), QByteArray("t"));
        QVERIFY(project->srcTree.allFiles().contains(src + "/b.lua"));
        QVERIFY(!project->renameEntry(src + "/none.lua", src + "/x.lua", 1, true, error));
        // Here b.lua exists and x.lua is free, so the unknown number 7 is the only reason to
        // refuse.
        QVERIFY(!project->renameEntry(src + "/b.lua", src + "/x.lua", 7, true, error));

        QVERIFY(project->renameEntry(src + "/lib", src + "/util", 1, false, error));
        QCOMPARE(error, QString());
        QVERIFY(QFileInfo(src + "/util/c.lua").isFile());
        // Renaming a folder has to rewrite the path of each file below it: lib/c.lua becomes
        // util/c.lua.
        QVERIFY(project->srcTree.allFiles().contains(src + "/util/c.lua"));
        QVERIFY(!project->srcTree.allFiles().contains(src + "/lib/c.lua"));
        // An empty target is the hard case: a plain POSIX rename() replaces an empty folder
        // without an error, so the refusal cannot be left to that call.
        QDir().mkpath(src + "/empty");
        QVERIFY(!project->renameEntry(src + "/util", src + "/empty", 1, false, error));
        QVERIFY(QFileInfo(src + "/util/c.lua").isFile());
    }

    void removeItemByPath()
    {
        QStandardItem parent;
        for (const char *path : {"/p/a", "/p/B", "/p/b"}) {
            auto *child = new QStandardItem(path);
            child->setData(QString(path), 257);
            parent.appendRow(child);
        }
        // The rows are a, B, b. A match that ignored case would take row 1 and leave /p/b there,
        // which the text check below would catch.
        ManageProject::removeItemByPath("/p/b", &parent);
        QCOMPARE(parent.rowCount(), 2);
        QCOMPARE(parent.child(1)->text(), QString("/p/B"));
        // An unknown path and a null parent are both accepted and change nothing.
        ManageProject::removeItemByPath("/p/none", &parent);
        ManageProject::removeItemByPath("/p/a", nullptr);
        QCOMPARE(parent.rowCount(), 2);
    }

    void copyConvertsTextAndKeepsBinaries()
    {
        const QString work = newWork();
        const QString text = QString::fromUtf8("-- 你好，世界，这是一段足够长的中文注释，用来认出它的编码\n"
                                               "print(\"中文字符集的转换不能丢失任何一个字符\")\n");
        QVERIFY(writeBytes(work + "/from/main.lua", gbk(text)));
        // One short line is only a guess: copied as it is, and listed.
        const QByteArray guess = gbk(QString::fromUtf8("-- 你好，世界\n"));
        QVERIFY(writeBytes(work + "/from/short.lua", guess));
        QByteArray png;
        // Steps of 131 modulo 251 give 0, 131, 11 and so on through the values 0 to 250, so the
        // data has zero bytes and bytes above 127, unlike plain text.
        for (int i = 0; i < 4096; ++i)
            png.append(char((i * 131) % 251));
        // The PNG signature holds both a CR LF pair and a lone LF, so any line-end conversion
        // would show as a difference.
        png.prepend("\x89PNG\r\n\x1a\n");
        QVERIFY(writeBytes(work + "/from/img/a.png", png));
        QVERIFY(writeBytes(work + "/from/.hidden", "h"));

        QStringList notConverted;
        QVERIFY(copyDirectory(work + "/from", work + "/to", false, &notConverted));
        QCOMPARE(readBytes(work + "/to/main.lua"), text.toUtf8());
        QCOMPARE(readBytes(work + "/to/short.lua"), guess);
        // The image is not listed: the list is for text left unconverted, not for binaries.
        QCOMPARE(notConverted.size(), 1);
        QVERIFY2(notConverted.at(0).contains(work + "/to/short.lua") &&
                     notConverted.at(0).contains("only a guess"),
                 qPrintable(notConverted.at(0)));
        QCOMPARE(readBytes(work + "/to/img/a.png"), png);
        QVERIFY(!QFileInfo::exists(work + "/to/.hidden"));
        QCOMPARE(readBytes(work + "/from/main.lua"), gbk(text));

        // Overwrite off stops at the first existing file; on replaces it.
        QVERIFY(writeBytes(work + "/to/main.lua", "old"));
        QVERIFY(!copyDirectory(work + "/from", work + "/to", false));
        QCOMPARE(readBytes(work + "/to/main.lua"), QByteArray("old"));
        QVERIFY(copyDirectory(work + "/from", work + "/to", true));
        QCOMPARE(readBytes(work + "/to/main.lua"), text.toUtf8());

        // The target folder itself is created when needed, but not missing parents above it.
        QVERIFY(!copyDirectory(work + "/from", work + "/missing/parent/to", false));
        QVERIFY(!copyDirectory(work + "/nothing", work + "/to2", false));
    }

    // Called off while it runs, a copy begins no file afterwards but the one under
    // way, and leaves none cut off.
    void copyStopsAtACancel()
    {
        const QString work = newWork();
        // Sorts before the b files, so its arrival in the target is the sign that copying has
        // begun.
        QVERIFY(writeBytes(work + "/from/a.txt", "first"));
        // 200 files of 128 KiB make 25 MiB, enough work for the cancel to land in the middle.
        const QByteArray block(128 * 1024, 'b');
        for (int i = 0; i < 200; ++i)
            QVERIFY(writeBytes(QStringLiteral("%1/from/b%2.bin").arg(work).arg(i, 3, 10, QLatin1Char('0')),
                               block));
        CancelGate cancel;
        // Ends the wait below if the copy fails before a.txt appears; without it the loop would
        // spin forever. It is atomic because both threads use it.
        std::atomic<bool> finished{false};
        // A plain bool is enough, as it is read only after join(). It starts as true so that only
        // a real refusal can turn it false.
        bool copied = true;
        std::thread copying([&] {
            copied = copyDirectory(work + "/from", work + "/to", false, nullptr, &cancel);
            finished = true;
        });
        while (!QFileInfo::exists(work + "/to/a.txt") && !finished)
            std::this_thread::yield();
        // Cancel comes before the listing. The other way round, files finished between the two
        // steps would be missing from atCancel and break the limit of one more file.
        cancel.cancel();
        const QStringList atCancel = QDir(work + "/to").entryList(QDir::Files);
        // Joined before any QVERIFY, because a failing check returns from the slot and destroying
        // a running std::thread ends the program.
        copying.join();
        const QStringList after = QDir(work + "/to").entryList(QDir::Files);
        qInfo() << "copied when called off:" << atCancel.size() << "at the end:" << after.size();
        QVERIFY(!copied);
        QVERIFY2(after.size() <= atCancel.size() + 1, qPrintable(after.join(", ")));
        // A full copy would hold 201 files, a.txt and the 200 blocks, so fewer proves that the
        // cancel cut it short.
        QVERIFY(after.size() < 201);
        for (const QString &name : after)
            QCOMPARE(readBytes(work + "/to/" + name), readBytes(work + "/from/" + name));
    }

    void copyRefusesItsOwnInside_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("child") << "/from/inner";
        QTest::newRow("grandchild") << "/from/a/b";
        QTest::newRow("itself") << "/from";
        // Cleans up to /from although no folder sub exists, so comparing the raw text would miss
        // it.
        QTest::newRow("itself, unclean") << "/from/./sub/..";
        // Shares no leading text with /from; only resolving the link shows that the target lies
        // inside the source.
        QTest::newRow("through a link") << "/link/inner";
    }

    void copyRefusesItsOwnInside()
    {
        QFETCH(QString, target);
        const QString work = newWork();
        QVERIFY(writeBytes(work + "/from/a/x.lua", "x"));
        QVERIFY(QFile::link(work + "/from", work + "/link"));
        const QStringList before = treeListing(work);
        // Overwriting is on, so the refusal cannot come from a file being in the way.
        QVERIFY(!copyDirectory(work + "/from", work + target, true));
        // Not even an empty target folder may be left behind by the refusal.
        QCOMPARE(treeListing(work), before);
        // A sibling whose name starts like the source is not inside it.
        QVERIFY(copyDirectory(work + "/from", work + "/from2", false));
    }

    void linksAreNeitherFollowedNorDeletedThrough()
    {
        const QString work = newWork();
        QVERIFY(writeBytes(work + "/keep/precious.txt", "precious"));
        QVERIFY(writeBytes(work + "/project/rvn/res/a.txt", "a"));
        QVERIFY(QFile::link(work + "/keep", work + "/project/rvn/res/linked"));
        // Points back to a folder above itself, so a walk that followed links would never end.
        QVERIFY(QFile::link(work + "/project", work + "/project/rvn/res/loop"));
        QVERIFY(QFile::link(work + "/keep/precious.txt", work + "/project/rvn/res/file-link.txt"));
        // Its target does not exist, so QFileInfo::exists() is false for it. A removal that relied
        // on that would leave the link and then fail on a folder that is not empty.
        QVERIFY(QFile::link(work + "/gone", work + "/project/rvn/res/dangling"));

        QVERIFY(copyDirectory(work + "/project", work + "/copy", false));
        // The linked file lies outside what is copied: it is not fetched in.
        QCOMPARE(treeListing(work + "/copy"), QStringList({"rvn/", "rvn/res/", "rvn/res/a.txt"}));

        QVERIFY(removeDirectory(work + "/project"));
        QVERIFY(!QFileInfo::exists(work + "/project"));
        QCOMPARE(readBytes(work + "/keep/precious.txt"), QByteArray("precious"));

        // A link named as the folder is removed as a link.
        QVERIFY(QFile::link(work + "/keep", work + "/alias"));
        QVERIFY(removeDirectory(work + "/alias"));
        // Asks about the link itself, since exists() would follow it and report on the target
        // instead.
        QVERIFY(!QFileInfo(work + "/alias").isSymLink());
        QCOMPARE(readBytes(work + "/keep/precious.txt"), QByteArray("precious"));
    }

    void removeDirectoryLeavesTheParent()
    {
        const QString work = newWork();
        // Only is the sole entry of projects, so a removal that also cleared empty parents would
        // take projects with it.
        QVERIFY(writeBytes(work + "/projects/Only/rvn/src/main.lua", "x"));
        QVERIFY(removeDirectory(work + "/projects/Only"));
        QVERIFY(!QFileInfo::exists(work + "/projects/Only"));
        QVERIFY(QFileInfo(work + "/projects").isDir());
        // A folder that is already missing counts as removed. An empty path is refused, because
        // QDir reads it as the current directory.
        QVERIFY(removeDirectory(work + "/projects/none"));
        QVERIFY(!removeDirectory(QString()));

        // Hidden entries are kept, so the folder stays and that is reported.
        QVERIFY(writeBytes(work + "/projects/Hid/.keep", "k"));
        QVERIFY(writeBytes(work + "/projects/Hid/visible", "v"));
        // False does not mean untouched: the visible file is gone and only the hidden one remains.
        QVERIFY(!removeDirectory(work + "/projects/Hid"));
        QCOMPARE(treeListing(work + "/projects/Hid"), QStringList{".keep"});
    }

    // One walk serves the tree (a folder's own visible names, as bytes) and the
    // refusals of a move or a package (everything below, shown as text).
    void undecodableNamesAtEachDepth()
    {
        const QString work = newWork();
        // The temporary folder's own removal cannot spell these names.
        const auto cleanup = qScopeGuard([&] { removeRawEntry(QFile::encodeName(work)); });
        QVERIFY(writeBytes(work + "/plain.txt", "p"));
        QVERIFY(writeBytes(work + "/sub/fine.lua", "f"));
        QVERIFY(writeBytes(work + "/.hidden/fine.txt", "f"));
        // The byte E9 followed by a dot is not valid UTF-8, so the name is handed over as raw
        // bytes instead of a QString.
        QVERIFY(FailureInjection::makeRawFile(work, "caf\xe9.txt", "top"));
        QVERIFY(FailureInjection::makeRawFile(work, "sub/inner\xff.lua", "nested"));
        QVERIFY(FailureInjection::makeRawFolder(work, "dossier\xe9"));
        // Appears in none of the lists below: a folder whose own name cannot be decoded is
        // reported once and not entered.
        QVERIFY(FailureInjection::makeRawFile(work, "dossier\xe9/deep\xfe.txt", "not entered"));
        QVERIFY(FailureInjection::makeRawFile(work, ".cach\xe9", "hidden"));
        QVERIFY(FailureInjection::makeRawFile(work, ".hidden/x\xe9", "in hidden"));

        QCOMPARE(undecodableNames(work), QList<QByteArray>({"caf\xe9.txt", "dossier\xe9"}));
        QCOMPARE(undecodableNames(work + "/sub"), QList<QByteArray>{"inner\xff.lua"});
        // In the text form each undecodable byte is written as \x and two hex digits. The flag
        // decides whether hidden entries, and what lies below hidden folders, are included.
        QCOMPARE(undecodableEntries(work, false),
                 QStringList({"caf\\xE9.txt", "dossier\\xE9", "sub/inner\\xFF.lua"}));
        QCOMPARE(undecodableEntries(work, true), QStringList({".cach\\xE9", ".hidden/x\\xE9", "caf\\xE9.txt",
                                                              "dossier\\xE9", "sub/inner\\xFF.lua"}));
        QVERIFY(undecodableNames(work + "/none").isEmpty());
    }

    void renameProjectUsesTheFolderName()
    {
        const QString work = newWork();
        // "a.b" is shown as "a": its rename must not touch the project "a".
        const QString dotted = makeProjectFolders(work, "a.b");
        const QString plain = makeProjectFolders(work, "a");
        QVERIFY(writeBytes(plain + "/rvn/src/main.lua", "plain"));
        QVERIFY(writeBytes(dotted + "/rvn/src/main.lua", "dotted"));

        QStandardItemModel list;
        loadProjectList(work, &list);
        QCOMPARE(list.rowCount(), 2);
        ManageProject project;
        QVERIFY(project.setProjectFile(dotted + "/a.b.rvnproj").isEmpty());
        QStandardItemModel tree;
        project.buildTree(&tree);

        // One call has to move the folder, rename the project file inside it and update the list
        // row, the tree's root and the saved paths.
        QVERIFY(project.renameProject("c", &list, &tree));
        QCOMPARE(readBytes(plain + "/rvn/src/main.lua"), QByteArray("plain"));
        QVERIFY(QFileInfo(plain + "/a.rvnproj").isFile());
        QVERIFY(!QFileInfo::exists(dotted));
        QCOMPARE(project.projectFile, work + "/c/c.rvnproj");
        QCOMPARE(project.projectDir, work + "/c");
        QVERIFY(QFileInfo(work + "/c/c.rvnproj").isFile());
        QCOMPARE(readBytes(work + "/c/rvn/src/main.lua"), QByteArray("dotted"));

        QStandardItem *row = nullptr;
        for (int i = 0; i < list.rowCount(); ++i) {
            // Role 259 holds the project file's path. The row is searched for by it because its
            // position after the rename is not promised.
            if (list.item(i)->data(259).toString() == work + "/c/c.rvnproj")
                row = list.item(i);
        }
        QVERIFY(row);
        QCOMPARE(row->text(), QString("c"));
        // In the project list role 257 holds the manifest path, which has to follow the folder as
        // well.
        QCOMPARE(row->data(257).toString(), work + "/c/rvn/manifest.json");
        QCOMPARE(tree.item(0)->text(), QString("c"));
        // Saved paths are absolute, so they would point into the vanished a.b folder if they were
        // not rewritten.
        QCOMPARE(projectFileArray(project.projectFile, "SOURCE", "SOURCEFILE"),
                 QStringList{work + "/c/rvn/src/main.lua"});
    }

    void renameProjectFailuresChangeNothing_data()
    {
        QTest::addColumn<QString>("newName");
        QTest::addColumn<bool>("blockProjectFile");
        QTest::newRow("folder taken") << "Other" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("slash") << "x/y" << false;
        QTest::newRow("dot dot") << ".." << false;
        // The folder name Fresh is free and only the project file's new name is blocked, so a
        // folder already renamed must not stay that way.
        QTest::newRow("project file taken") << "Fresh" << true;
    }

    void renameProjectFailuresChangeNothing()
    {
        QFETCH(QString, newName);
        QFETCH(bool, blockProjectFile);
        const QString work = newWork();
        const QString folder = makeProjectFolders(work, "Demo");
        makeProjectFolders(work, "Other");
        // A folder in the way of the project file's new name.
        if (blockProjectFile)
            QDir().mkpath(folder + "/Fresh.rvnproj");
        ManageProject project;
        project.setProjectFile(folder + "/Demo.rvnproj");
        QStandardItemModel list;
        loadProjectList(work, &list);
        // Taken after the blocking folder is made, so that the setup does not count as a change.
        const QStringList beforeWithFiles = treeListing(work);
        QVERIFY(!project.renameProject(newName, &list, nullptr));
        QCOMPARE(treeListing(work), beforeWithFiles);
        QCOMPARE(project.projectFile, folder + "/Demo.rvnproj");
        // Demo sorts before Other, so it is row 0 of the list.
        QCOMPARE(list.item(0)->text(), QString("Demo"));
    }

    void caseMattersInPaths()
    {
        const QString work = newWork();
        // Needs a file system that tells Demo from demo; otherwise both calls would land in one
        // folder.
        makeProjectFolders(work, "Demo");
        makeProjectFolders(work, "demo");
        ManageProject project;
        project.setProjectFile(work + "/demo/demo.rvnproj");
        QStandardItemModel list;
        loadProjectList(work, &list);
        QVERIFY(project.renameProject("other", &list, nullptr));
        QVERIFY(QFileInfo(work + "/Demo/Demo.rvnproj").isFile());
        QStringList texts;
        for (int i = 0; i < list.rowCount(); ++i)
            texts << list.item(i)->text();
        // Sorted so that the check does not depend on where the renamed row ends up.
        texts.sort();
        QCOMPARE(texts, QStringList({"Demo", "other"}));
    }
};

// The .moc file has to be included after the class, since moc's code for a Q_OBJECT class in a
// .cpp needs its full definition.
QTEST_MAIN(TestProjectFiles)
#include "test_project_files.moc"
