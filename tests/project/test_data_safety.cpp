// What the user wrote survives: failed writes, unreadable manifests, links,
// moves of the work directory and files filed under the wrong group.
#include "project/directoryfunctions.h"
#include "project/manageproject.h"
#include "projectfixtures.h"
#include "tests/failureinjection.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

// Runs project operations on real files in a fresh temporary folder and compares file bytes and
// folder listings taken beforehand with what is left afterwards. Where a failure is needed, the
// operation runs in a child process under a size limit, a small mounted disk or another user. The
// child hands back one string, so changes it makes to objects in memory are lost here while its
// changes on disk stay. Error texts are empty on success, which is why many checks compare with an
// empty QString. Slots ending in _data fill the table of rows for the slot of the same name.
class TestDataSafety : public QObject
{
    Q_OBJECT

private:
    // Owns the folder on disk: destroying or resetting the pointer deletes the folder and what is
    // in it.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_work;

    // Creates {work}/{name}/{name}.rvnproj and the files that go with it. The name is also the
    // folder, so a second call with the same name in one test would land in the same place.
    std::unique_ptr<ManageProject> newProject(const QString &name = "Demo")
    {
        QDir().mkpath(m_work + "/" + name);
        std::unique_ptr<ManageProject> project(new ManageProject);
        project->createFiles(m_work + "/" + name + "/" + name + ".rvnproj", true);
        return project;
    }

    QString manifestPath(const ManageProject &project) { return project.projectDir + "/rvn/manifest.json"; }

    // Has to follow unshare(CLONE_NEWNS). A new namespace starts with the propagation of the old
    // one, and where "/" is shared a mount made in the child would otherwise show up in the parent
    // as well.
    static bool mountPrivate() { return ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0; }

private slots:
    // QtTest calls this before each row, not just before each slot, so no row sees files of
    // another. The new folder is made before reset deletes the previous one.
    void init()
    {
        m_dir.reset(new QTemporaryDir);
        m_work = m_dir->path();
    }

    // The disk fills while the project file, the manifest or the package is written.
    void fullDiskKeepsTheOldFile_data()
    {
        QTest::addColumn<QString>("what");
        // The largest size in bytes that a file written by the child may reach.
        QTest::addColumn<int>("limit");
        // Room for any lock file beside the project file (its text is longer on a
        // machine with a machine id), not for the project file itself.
        QTest::newRow("project file") << "project file" << 1024;
        QTest::newRow("manifest") << "manifest" << 64;
        // Room for the bundle, not for the manifest (small enough to sit in the write buffer).
        QTest::newRow("manifest of an export") << "export" << 6000;
    }
    void fullDiskKeepsTheOldFile()
    {
        QFETCH(QString, what);
        QFETCH(int, limit);
        auto project = newProject();
        if (what == "export") {
            // The 12000 characters of notes alone take the manifest past the limit of 6000, so the
            // export has to fail at that file.
            QVariantMap map = project->readManifest();
            map.insert("notes", QString(12000, QLatin1Char('n')));
            QVERIFY(project->writeManifest(map));
        }
        // Each script adds entries to the project file; 40 of them take it past the 2048 bytes
        // asked for below.
        for (int i = 0, scripts = what == "project file" ? 40 : 20; i < scripts; ++i)
            QVERIFY(
                writeBytes(project->sourceDirectory() + QStringLiteral("/script%1.lua").arg(i), "x = 1\n"));
        project->refresh(nullptr);
        const QString file = what == "project file" ? project->projectFile : manifestPath(*project);
        const QByteArray before = readBytes(file);
        QVERIFY(before.size() > 64);
        // With the old file at twice the limit, the new one, which lists one script more, cannot
        // fit either.
        if (what == "project file")
            QVERIFY(before.size() > 2 * limit);
        // Taken to catch leftovers such as a half-written temporary file beside the real one.
        const QStringList listing = treeListing(project->projectDir);

        // The lambda runs in the child: the project changed there is a copy, and the checks below
        // go by the answer and the disk.
        const QString answer = FailureInjection::withFileSizeLimit(limit, [&]() -> QString {
            if (what == "project file") {
                // The new script is empty, so the size limit cannot stop it and the project file
                // is the first write that can fail.
                if (!writeBytes(project->sourceDirectory() + "/new.lua", ""))
                    return QString("child: no new file");
                // Changes the tree in memory alone; updateProjectFile then has to write it out,
                // and its error is the answer.
                project->srcTree.addFile(project->sourceDirectory() + "/new.lua");
                return project->updateProjectFile();
            }
            if (what == "manifest") {
                QVariantMap map = project->readManifest();
                // 200 characters are more than the 64 bytes allowed, whatever else the manifest
                // holds.
                map.insert("author", QString(200, QLatin1Char('a')));
                return project->writeManifest(map) ? QString() : QString("write refused");
            }
            return exportPackage(*project, m_work + "/out.rvn");
        });
        // An empty answer would mean success. One starting with "child" means the preparation
        // failed, so the write under test was never reached.
        QVERIFY2(!answer.isEmpty(), "the failure was called success");
        QVERIFY2(!answer.startsWith("child"), qPrintable(answer));
        QCOMPARE(readBytes(file), before);
        QVERIFY(!QFileInfo::exists(m_work + "/out.rvn"));
        // The project file row is left out because its child adds new.lua to the source folder,
        // which changes the listing rightly.
        if (what != "project file")
            QCOMPARE(treeListing(project->projectDir), listing);
    }

    // The disk fills while an operation of the tree rewrites the project file: the
    // operation is done on disk, its failure to file it is told, the old file stays.
    void projectFileFailureIsTold_data()
    {
        QTest::addColumn<QString>("operation");
        // Paths in "gone" and "made" are relative to rvn/; an empty one means the operation
        // removes or makes nothing to look for.
        QTest::addColumn<QString>("gone");
        QTest::addColumn<QString>("made");
        QTest::newRow("refresh") << "refresh" << QString() << QString();
        QTest::newRow("add a new file") << "add" << QString() << "src/new.lua";
        QTest::newRow("add a file already there") << "add existing" << QString() << "res/icon.png";
        QTest::newRow("delete a file") << "delete file"
                                       << "src/script0.lua" << QString();
        QTest::newRow("delete a folder") << "delete folder"
                                         << "src/lib" << QString();
        QTest::newRow("rename a file") << "rename file"
                                       << "src/script1.lua"
                                       << "src/first.lua";
        // Here "gone" is the folder and "made" a file inside the renamed one: src/lib/util.lua has
        // to turn up as src/tools/util.lua. The target folder itself is spelled out in the call
        // below.
        QTest::newRow("rename a folder") << "rename folder"
                                         << "src/lib"
                                         << "src/tools/util.lua";
        QTest::newRow("rename the project") << "rename project" << QString() << QString();
    }
    void projectFileFailureIsTold()
    {
        QFETCH(QString, operation);
        QFETCH(QString, gone);
        QFETCH(QString, made);
        auto project = newProject();
        const QString rvn = project->projectDir + "/rvn/";
        for (int i = 0; i < 40; ++i)
            QVERIFY(writeBytes(rvn + QStringLiteral("src/script%1.lua").arg(i), "x = 1\n"));
        QVERIFY(writeBytes(rvn + "src/lib/util.lua", "return 1\n"));
        QVERIFY(writeBytes(rvn + "res/icon.png", "png"));
        // Files the 40 scripts, the library and the icon while there is still room, so the old
        // project file is complete and large.
        QCOMPARE(project->refresh(nullptr), QString());
        const QByteArray before = readBytes(project->projectFile);
        // Room for the operation's own files, not for the project file.
        QVERIFY(before.size() > 2 * 1024);

        const QString answer = FailureInjection::withFileSizeLimit(1024, [&]() -> QString {
            QString renameError;
            if (operation == "refresh")
                return project->refresh(nullptr);
            // The last argument is false here, where the file is yet to be made, and true for the
            // icon, which is already on disk.
            if (operation == "add")
                return project->addSourceFile(rvn + made, nullptr, nullptr, false);
            if (operation == "add existing")
                return project->addResFile(rvn + made, nullptr, nullptr, true);
            // Covers both "delete file" and "delete folder"; the path alone tells them apart.
            if (operation.startsWith("delete"))
                return project->deleteEntry(rvn + gone, true, nullptr);
            // Two results are kept apart: the return value says whether the rename was done,
            // renameError whether the project file could be saved. The test wants true together
            // with an error, so "not renamed" fails the comparison below.
            if (operation == "rename project")
                return project->renameProject("Renamed", nullptr, nullptr, &renameError)
                           ? renameError
                           : QString("not renamed");
            if (operation == "rename file")
                return project->renameEntry(rvn + gone, rvn + made, ProjectGroupSource, true, renameError)
                           ? renameError
                           : QString("not renamed");
            return project->renameEntry(rvn + gone, rvn + "src/tools", ProjectGroupSource, false, renameError)
                       ? renameError
                       : QString("not renamed");
        });
        // The rename ran in the child: the project file is at its new place here.
        const QString projectFile =
            operation == "rename project"
                ? QFileInfo(project->projectDir).absolutePath() + "/Renamed/Renamed.rvnproj"
                : project->projectFile;
        QCOMPARE(answer, "save file(" + projectFile + ") failed");
        // For the renamed project this reads the new path: the file moved along with its folder,
        // but its text is still the old one.
        QCOMPARE(readBytes(projectFile), before);
        // The operation itself is not rolled back when filing it fails, so the disk shows the new
        // state.
        if (!gone.isEmpty())
            QVERIFY(!QFileInfo::exists(rvn + gone));
        if (!made.isEmpty())
            QVERIFY(QFileInfo(rvn + made).isFile());
    }

    // An unreadable manifest stops the export; the user's keys are not traded for the defaults.
    void unreadableManifestStopsTheExport_data()
    {
        QTest::addColumn<QByteArray>("content");
        // The text expected right after the manifest's path. For the marked key, the brace and
        // quote are bytes 1 and 2, the mark 3 to 5, a":1, runs to byte 10 and "b":2, to byte 16,
        // so the closing brace is byte 17, counted from one.
        QTest::addColumn<QString>("problem");
        QTest::newRow("invalid json") << QByteArray(R"({"main":"main.lua","author":)") << "is not valid JSON";
        // The byte is counted in the file, a marked key's mark as its three bytes.
        QTest::newRow("invalid json after a marked key")
            << QByteArray("{\"\xEF\xBB\xBF"
                          "a\":1,\"b\":2,}")
            << "is not valid JSON: object is missing after a comma at byte 17";
        QTest::newRow("not an object") << QByteArray(R"(["main.lua"])") << "does not hold one JSON object";
        QTest::newRow("two objects") << QByteArray(R"({"main":"a.lua"},{"version":"2"})")
                                     << "is not valid JSON";
        // In UTF-8 the byte E9 must be followed by two continuation bytes; a quote follows here,
        // so the text cannot be decoded.
        QTest::newRow("not utf-8") << QByteArray("{\"author\":\"Jos\xe9\"}") << "is not UTF-8 text";
        // 1100 KiB of padding in otherwise valid JSON, so the size is the one thing to object to.
        QTest::newRow("too large") << QByteArray("{\"pad\":\"") + QByteArray(1100 * 1024, 'x') + "\"}"
                                   << "is larger than 1024 KiB";
    }
    void unreadableManifestStopsTheExport()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, problem);
        auto project = newProject();
        const QString manifest = manifestPath(*project);
        QVERIFY(writeBytes(manifest, content));
        const QString error = exportPackage(*project, m_work + "/out.rvn");
        QVERIFY2(error.startsWith("the manifest(" + manifest + ") " + problem), qPrintable(error.left(300)));
        // The failed export must not write the manifest back, not even in a repaired form.
        QCOMPARE(readBytes(manifest), content);
        QVERIFY(!QFileInfo::exists(m_work + "/out.rvn"));

        // Filled beforehand to show that a failed read leaves the caller's map as it was, neither
        // emptied nor partly filled. The error must also be the same text the export gave.
        QVariantMap map{{"kept", 1}};
        QCOMPARE(project->readManifestChecked(map), error);
        QCOMPARE(map, (QVariantMap{{"kept", 1}}));
    }

    void readableManifestsReadBack_data()
    {
        QTest::addColumn<QByteArray>("content");
        // True where the result must equal project->manifest, the defaults.
        QTest::addColumn<bool>("defaults");
        QTest::newRow("missing") << QByteArray() << true;
        QTest::newRow("empty") << QByteArray("") << true;
        // A mark at the very start of the file is skipped, unlike one inside a key.
        QTest::newRow("with bom") << QByteArray("\xEF\xBB\xBF{\"main\":\"start.lua\"}") << false;
        QTest::newRow("other keys") << QByteArray(R"({"author":"Jos\u00e9","tengine":7,"deep":{"a":[1]}})")
                                    << false;
    }
    void readableManifestsReadBack()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, defaults);
        auto project = newProject();
        const QString manifest = manifestPath(*project);
        // Decided by the row's name because a null QByteArray and an empty one compare equal, so
        // the content cannot tell "missing" from "empty".
        if (QByteArray(QTest::currentDataTag()) == "missing")
            QVERIFY(QFile::remove(manifest));
        else
            QVERIFY(writeBytes(manifest, content));
        QVariantMap map;
        QCOMPARE(project->readManifestChecked(map), QString());
        // Rows with keys of their own compare the checked reader with the plain one: both must
        // give the same map.
        QCOMPARE(map, defaults ? project->manifest : project->readManifest());
    }

    // Keys are told apart as a device reads them: a raw U+FEFF at a key's start is
    // part of the key, so it names neither "bin_sha1" nor the same key without it.
    void manifestKeysKeepTheirMark_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QByteArray>("recorded"); // the file after the digest "d1" is recorded
        // The three UTF-8 bytes of U+FEFF. Kept as a value of its own because a hex escape takes
        // every hex digit that follows: written straight before bin_sha1, \xBF would swallow the
        // b.
        const QByteArray mark("\xEF\xBB\xBF");
        // The marked key counts as a different one, so it keeps "old" and a plain bin_sha1 is
        // appended at the end.
        QTest::newRow("marked bin_sha1")
            << "{\"" + mark + "bin_sha1\":\"old\",\"main\":\"main.lua\"}"
            << QStringList{QChar(0xFEFF) + QString("bin_sha1"), "main"}
            << "{\"" + mark + "bin_sha1\":\"old\",\"main\":\"main.lua\",\"bin_sha1\":\"d1\"}";
        QTest::newRow("a and marked a")
            << "{\"a\":1,\"" + mark + "a\":2}" << QStringList{"a", QChar(0xFEFF) + QString("a")}
            << "{\"a\":1,\"" + mark + "a\":2,\"bin_sha1\":\"d1\"}";
        // The appended member takes over the spacing of the file, blanks around the colon and
        // before the brace included.
        QTest::newRow("file mark, marked key")
            << mark + "{ \"" + mark + "bin_sha1\" : \"\" }"
            << QStringList{QChar(0xFEFF) + QString("bin_sha1")}
            << mark + "{ \"" + mark + "bin_sha1\" : \"\", \"bin_sha1\" : \"d1\" }";
        // The plain key is there already, so its value is replaced in place; the mark in the value
        // of main stays.
        QTest::newRow("mark in a value, plain key")
            << "{\"bin_sha1\":\"" + mark + "\",\"main\":\"" + mark + "main.lua\"}"
            << QStringList{"bin_sha1", "main"}
            << QByteArray("{\"bin_sha1\":\"d1\",\"main\":\"" + mark + "main.lua\"}");
    }
    void manifestKeysKeepTheirMark()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, keys);
        QFETCH(QByteArray, recorded);
        auto project = newProject();
        const QString manifest = manifestPath(*project);
        QVERIFY(writeBytes(manifest, content));
        QVariantMap map;
        QCOMPARE(project->readManifestChecked(map), QString());
        // QVariantMap returns its keys sorted. U+FEFF sorts after the Latin letters, so in the
        // first row "main" comes before the marked bin_sha1.
        QStringList sorted = keys;
        sorted.sort();
        QCOMPARE(map.keys(), sorted);
        QCOMPARE(project->readManifest().keys(), sorted);
        // A mark at the start of a value must survive reading exactly when the file has one.
        if (map.contains("main"))
            QCOMPARE(map.value("main").toString().startsWith(QChar(0xFEFF)),
                     content.contains(":\"\xEF\xBB\xBFmain"));
        // Compared byte for byte: recording the digest must edit the text, since writing the
        // parsed map out again would lose order and spacing.
        QCOMPARE(project->recordBinSha1("d1"), QString());
        QCOMPARE(readBytes(manifest), recorded);
    }

    // The work directory moves whole: hidden files and links arrive, byte for byte.
    void moveCarriesEverything()
    {
        const QString origin = m_work + "/old";
        QVERIFY(writeBytes(origin + "/Game/rvn/src/main.lua", "print('x')\n"));
        QVERIFY(writeBytes(origin + "/.hidden/settings", "secret"));
        QVERIFY(writeBytes(origin + "/Game/.keep", ""));
        // E9 alone is not valid UTF-8, so a copy that went through text would change this file.
        QVERIFY(writeBytes(origin + "/latin1.lua", "-- caf\xe9\n"));
        // A relative link, so it should point into the new place once moved.
        QVERIFY(FailureInjection::makeLink("Game/rvn", origin + "/folder-link"));
        QVERIFY(FailureInjection::makeLink("nowhere", origin + "/dangling"));
        // treeListing names links but does not walk into them, so the linked folder is not listed
        // twice.
        const QStringList before = treeListing(origin);

        const QString target = m_work + "/new";
        QCOMPARE(moveDirectory(origin, target), QString());
        QCOMPARE(treeListing(target), before);
        QCOMPARE(readBytes(target + "/.hidden/settings"), QByteArray("secret"));
        QCOMPARE(readBytes(target + "/latin1.lua"), QByteArray("-- caf\xe9\n"));
        // symLinkTarget resolves a relative link against the folder it lies in. A link still
        // pointing into the old place would give a path under "old".
        QCOMPARE(QFile::symLinkTarget(target + "/folder-link"), target + "/Game/rvn");
        // exists() follows links and is false for a dangling one, so the link itself has to be
        // asked for.
        QVERIFY(QFileInfo(target + "/dangling").isSymLink());
        QVERIFY(!QFileInfo::exists(origin) && !QFileInfo(origin).isSymLink());
    }

    // A file written in the old place after the move copied it (the picture editor
    // saves into a project while a move runs) is not removed with the old place: it
    // stays there with its new text, and the move says the old place is not empty.
    void moveKeepsWhatWasWrittenMeanwhile()
    {
        // The names a, m and z matter: the test counts on the copy taking them in that order.
        const QString origin = m_work + "/old";
        const QString target = m_work + "/new";
        QVERIFY(writeBytes(origin + "/a/shot.png", "first"));
        // 40 files of 4 MiB, 160 MiB in all, give the writer time to take its lease before the
        // copy reaches z.
        const QByteArray fill(4 * 1024 * 1024, 'f');
        for (int i = 0; i < 40; ++i)
            QVERIFY(writeBytes(origin + QString("/m/fill%1.bin").arg(i, 2, 10, QChar('0')), fill));
        QVERIFY(writeBytes(origin + "/z/last.bin", "last"));
        // Once the first file is copied, a lease on the last one holds the copy where it
        // opens it; meanwhile the first is written again.
        const auto oldSigio = std::signal(SIGIO, SIG_IGN);
        std::atomic<bool> leased{false};
        std::thread writer([&] {
            const QByteArray copiedFirst = QFile::encodeName(target + "/a/shot.png");
            struct stat info;
            // "first" is 5 bytes long, so from this size on the copy of that file is complete.
            while (::stat(copiedFirst.constData(), &info) != 0 || info.st_size < 5)
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            const int fd = ::open(QFile::encodeName(origin + "/z/last.bin").constData(), O_RDONLY | O_CLOEXEC);
            // A write lease is refused while the file is open elsewhere, as when the copy has got
            // there already, and on file systems without leases. Then leased stays false and the
            // test is skipped.
            if (fd < 0 || ::fcntl(fd, F_SETLEASE, F_WRLCK) != 0) {
                if (fd >= 0)
                    ::close(fd);
                return;
            }
            leased = true;
            // F_GETLEASE stops answering F_WRLCK once another open begins to break the lease. At
            // that moment the copy waits in its open of last.bin, well past shot.png.
            while (::fcntl(fd, F_GETLEASE) == F_WRLCK)
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            QFile again(origin + "/a/shot.png");
            if (again.open(QIODevice::WriteOnly))
                again.write("second, longer");
            // Closing flushes the new text to disk before the lease is given up; the other way
            // round, the move could reach its removal step before the text is there.
            again.close();
            ::fcntl(fd, F_SETLEASE, F_UNLCK);
            ::close(fd);
        });
        const QString error = moveDirectory(origin, target);
        // Joined before leased is read and before SIGIO gets its old handler back, since the
        // writer depends on the signal being ignored.
        writer.join();
        std::signal(SIGIO, oldSigio);
        if (!leased)
            QSKIP("no lease: this file system gives none, or the copy was quicker");
        // The copy itself is complete, yet the move has to report what it left behind.
        QVERIFY2(error.contains("could not be removed fully"), qPrintable(error));
        QCOMPARE(readBytes(origin + "/a/shot.png"), QByteArray("second, longer"));
        QCOMPARE(readBytes(target + "/a/shot.png"), QByteArray("first"));
        QCOMPARE(readBytes(target + "/z/last.bin"), QByteArray("last"));
        // Everything that did not change is still removed from the old place.
        QVERIFY(!QFileInfo::exists(origin + "/z"));
        QVERIFY(!QFileInfo::exists(origin + "/m"));
    }

    // What cannot be carried is named before anything is touched.
    void moveRefusesWhatCannotBeCarried()
    {
        const QString origin = m_work + "/old";
        QVERIFY(writeBytes(origin + "/Game/main.lua", "x"));
        // A named pipe is neither file, folder nor link, and opening one to read can block until
        // somebody writes.
        QVERIFY(FailureInjection::makeFifo(origin + "/Game/pipe"));
        const QStringList before = treeListing(origin);
        const QString error = moveDirectory(origin, m_work + "/new");
        QVERIFY2(error.contains("Game/pipe"), qPrintable(error));
        QCOMPARE(treeListing(origin), before);
        // The target is not even created, which shows that the check runs before the copy.
        QVERIFY(!QFileInfo::exists(m_work + "/new"));
    }

    // What the user cannot read (a folder that cannot be listed would arrive
    // empty) is named before anything is copied; the move runs as the user
    // "nobody" in a child, for whom permissions hold.
    void moveRefusesWhatCannotBeRead_data()
    {
        // Relative to the origin; empty stands for the origin itself.
        QTest::addColumn<QString>("unreadable");
        QTest::newRow("project folder") << "Beta";
        QTest::newRow("folder in a project") << "Beta/rvn/src";
        QTest::newRow("file") << "Beta/rvn/src/main.lua";
        QTest::newRow("origin itself") << "";
    }
    void moveRefusesWhatCannotBeRead()
    {
        QFETCH(QString, unreadable);
        const QString origin = m_work + "/old";
        // The locked entry lies in Beta, between two readable projects, so a move that copied as
        // it went would already have carried Alpha over.
        for (const char *name : {"Alpha", "Beta", "Gamma"}) {
            QVERIFY(writeBytes(origin + "/" + name + "/rvn/src/main.lua", "print(1)\n"));
            QVERIFY(writeBytes(origin + "/" + name + "/rvn/ui/ui.json", "{}"));
        }
        // The child's user has to own the tree, so that the mode set below is the one thing that
        // stops it.
        QVERIFY(FailureInjection::giveToUnprivilegedUser(m_work));
        const QString locked = unreadable.isEmpty() ? origin : origin + "/" + unreadable;
        // Mode 0 takes reading, listing and entering away from the owner as well.
        QVERIFY(chmod(QFile::encodeName(locked).constData(), 0) == 0);
        const QStringList before = treeListing(origin);

        const QString error =
            FailureInjection::asUnprivilegedUser([&] { return moveDirectory(origin, m_work + "/new"); });
        QVERIFY2(error.startsWith("failed to move directory: these cannot be read: "), qPrintable(error));
        // Ending with the locked entry means nothing is named after it, such as files inside a
        // locked folder. The origin is named by its whole path, the others relative to it.
        QVERIFY2(error.endsWith(unreadable.isEmpty() ? origin : unreadable), qPrintable(error));
        // Opened again so that the tree can be listed and the temporary folder removed later.
        QVERIFY(chmod(QFile::encodeName(locked).constData(), 0700) == 0);
        QCOMPARE(treeListing(origin), before);
        QVERIFY(!QFileInfo::exists(m_work + "/new"));
    }

    // The disk fills half way: the copy goes, the origin stays whole, and the
    // failure says why. A file size limit, and a small file system of its own
    // (mounted in a child's private namespace, which needs root).
    void failedMoveKeepsTheOrigin_data()
    {
        QTest::addColumn<bool>("smallDisk");
        QTest::addColumn<QString>("why");
        QTest::newRow("file size limit") << false << "(the file is larger than the disk allows)";
        QTest::newRow("full file system") << true << "(no space left on the disk)";
    }
    void failedMoveKeepsTheOrigin()
    {
        QFETCH(bool, smallDisk);
        QFETCH(QString, why);
        const QString origin = m_work + "/old";
        const QString target = m_work + "/new";
        QVERIFY(writeBytes(origin + "/a.lua", "small"));
        // Each size passes its own limit: 512 KiB against a disk of 256 KiB, 4096 bytes against a
        // limit of 1024. The small a.lua fits in both cases, so the copy can get under way first.
        QVERIFY(writeBytes(origin + "/b/.big", QByteArray(smallDisk ? 512 * 1024 : 4096, 'b')));
        QVERIFY(writeBytes(origin + "/c.lua", "small too"));
        // The target exists beforehand: it serves as the mount point and shows that a failed move
        // spares a folder it did not make.
        QVERIFY(QDir().mkpath(target));
        const QStringList before = treeListing(origin);
        const auto move = [&]() -> QString {
            // Written inside the child because the tmpfs covers the target; a file put there
            // earlier would be hidden under the mount.
            if (!writeBytes(target + "/theirs.txt", "theirs"))
                return "child: no file of theirs";
            MoveProgress progress;
            const QString error = moveDirectory(origin, target, &progress);
            // What the child saw, before its mount goes with it; whether the move says it
            // carried everything over (the work path follows only then).
            return error + "\n" + (progress.carried ? "carried" : "not carried") + "\n" +
                   treeListing(target).join(QLatin1Char(','));
        };
        // The first lambda prepares the child, the second is the work. The order inside the first
        // counts: own namespace, then private mounts, then the small disk.
        const QString answer = smallDisk
                                   ? FailureInjection::inChild(
                                         [&] {
                                             return unshare(CLONE_NEWNS) == 0 && mountPrivate() &&
                                                    ::mount("tmpfs", QFile::encodeName(target).constData(),
                                                            "tmpfs", 0, "size=256k") == 0;
                                         },
                                         move)
                                   : FailureInjection::withFileSizeLimit(1024, move);
        // Mounting needs rights the machine may not grant, so that row may be skipped; the size
        // limit row has to run.
        if (smallDisk && answer.startsWith("child failed"))
            QSKIP("no private tmpfs can be mounted here");
        const QString error = answer.section('\n', 0, 0);
        QVERIFY2(error.startsWith("failed to move directory: b/.big"), qPrintable(answer));
        QVERIFY2(error.endsWith(why), qPrintable(answer));
        // Nothing of the partial copy is left at the new position; what was there stays.
        QCOMPARE(answer.section('\n', 1, 1), QString("not carried"));
        // The listing holds neither a.lua, which did fit, nor the folder b: the partial copy was
        // taken back.
        QCOMPARE(answer.section('\n', 2), QString("theirs.txt"));
        QCOMPARE(treeListing(origin), before);
        // Listings compare names only, so the content of the large file is checked separately.
        QCOMPARE(readBytes(origin + "/b/.big"), QByteArray(smallDisk ? 512 * 1024 : 4096, 'b'));
    }

    // On a volume of its own an entry goes to that volume's trash; its record too
    // names it percent-encoded, whole or below the volume's top.
    void trashOfAnotherVolumeRecordsTheNameEncoded()
    {
        const QString volume = m_work + "/volume";
        QVERIFY(QDir().mkpath(volume));
        // Percent sign, blank and line break all need encoding: the name becomes
        // 50%25%20%0Amore.lua. A raw line break would cut the Path line in two.
        const QString name = "50% \nmore.lua";
        const QString path = volume + "/" + name;
        const QString answer = FailureInjection::inChild(
            [&] {
                return unshare(CLONE_NEWNS) == 0 && mountPrivate() &&
                       ::mount("tmpfs", QFile::encodeName(volume).constData(), "tmpfs", 0, "size=256k") == 0;
            },
            [&]() -> QString {
                // Points the home trash into the test's folder, away from the user's own. It is
                // set in the child, so the parent's environment stays as it was.
                qputenv("XDG_DATA_HOME", QFile::encodeName(m_work + "/data"));
                if (!writeBytes(path, "x"))
                    return "child: no file";
                const QString trashed = moveToTrash(path);
                // The trash keeps entries in files/ and their records in info/ beside it, under
                // the same name with .trashinfo added.
                const QString info = QFileInfo(trashed).absolutePath() + "/../info/" + name + ".trashinfo";
                // Joined by character 1 because both the name and the record contain line breaks.
                return trashed + QChar(1) + QString::fromUtf8(readBytes(info));
            });
        if (answer.startsWith("child failed"))
            QSKIP("no private tmpfs can be mounted here");
        const QString trashed = answer.section(QChar(1), 0, 0);
        QVERIFY2(trashed.startsWith(volume + "/.Trash"), qPrintable(answer));
        const QStringList lines = answer.section(QChar(1), 1).split('\n');
        // Three lines, each ended by a line break, split into four parts, the last of them empty.
        // An unencoded name would give five.
        QVERIFY2(lines.size() == 4, qPrintable(answer));
        QCOMPARE(lines.at(0), QString("[Trash Info]"));
        // The slash is exempt from encoding, so the path keeps its separators.
        const QString encodedWhole = "Path=" + QString::fromLatin1(QUrl::toPercentEncoding(path, "/"));
        const QString encodedBelow = "Path=" + QString::fromLatin1(QUrl::toPercentEncoding(name, "/"));
        QVERIFY2(lines.at(1) == encodedWhole || lines.at(1) == encodedBelow, qPrintable(lines.at(1)));
        QVERIFY(lines.at(2).startsWith("DeletionDate="));
    }

    // Import and export never follow a link out of the project.
    void linksOutOfTheProjectAreNotFollowed()
    {
        QVERIFY(writeBytes(m_work + "/private/key.txt", "do not ship"));
        const QString source = m_work + "/outside/Game";
        for (const char *part : {"src", "ui", "res"})
            QDir().mkpath(source + "/" + part);
        QVERIFY(writeBytes(source + "/src/main.lua", "print(1)\n"));
        // Two links, two outcomes: this one leaves the imported folder and must be dropped, the
        // next stays inside it and must arrive with its content.
        QVERIFY(FailureInjection::makeLink(m_work + "/private/key.txt", source + "/res/key.txt"));
        QVERIFY(FailureInjection::makeLink("../src/main.lua", source + "/res/main-copy.lua"));
        QDir().mkpath(m_work + "/projects");
        QCOMPARE(::importProject(source, m_work + "/projects"), QString());
        const QString rvn = m_work + "/projects/Game/rvn";
        // exists() follows links and the key file is still there, so this rules out both a copy
        // and a working link.
        QVERIFY(!QFileInfo(rvn + "/res/key.txt").exists());
        QCOMPARE(readBytes(rvn + "/res/main-copy.lua"), QByteArray("print(1)\n"));

        auto project = newProject();
        QVERIFY(
            FailureInjection::makeLink(m_work + "/private/key.txt", project->resDirectory() + "/key.txt"));
        QVERIFY(
            FailureInjection::makeLink(m_work + "/private/key.txt", project->sourceDirectory() + "/key.lua"));
        // Links that lead outside do not fail the export; they are left out of the package.
        QCOMPARE(exportPackage(*project, m_work + "/out.rvn"), QString());
        const QByteArray package = readBytes(m_work + "/out.rvn");
        QVERIFY(!package.isEmpty());
        // Looks for the names in the raw bytes of the package, so no unpacking is needed.
        QVERIFY(!package.contains("key.txt"));
        QVERIFY(!package.contains("key.lua"));
    }

    // A new script made in the UI folder is filed where it lies, and the export checks it.
    void groupOnDiskAndInProjectFileAgree()
    {
        auto project = newProject();
        const QString script = project->uiDirectory() + "/helper.lua";
        // Asks for a source file but gives a path in the UI folder: the folder decides the group.
        QCOMPARE(project->addSourceFile(script, nullptr, nullptr, false), QString());
        QVERIFY(QFileInfo(script).isFile());
        QSettings settings(project->projectFile, QSettings::IniFormat);
        // A new project starts with one UI file and one source file; the script raises the UI
        // count to 2 and leaves SOURCE at 1.
        QCOMPARE(settings.value("UI/size").toInt(), 2);
        QCOMPARE(settings.value("SOURCE/size").toInt(), 1);
        // Entries count from 1 and their order is left open, so the script may be either of the
        // two.
        QVERIFY(settings.value("UI/2/UIFILE").toString() == script ||
                settings.value("UI/1/UIFILE").toString() == script);

        // A renamed folder leaves no stale paths behind.
        QVERIFY(writeBytes(project->sourceDirectory() + "/lib/util.lua", "return 1\n"));
        // The library was written straight to disk; the project has to take it in before the
        // rename can update its path.
        project->rescan();
        QString projectFileError;
        QVERIFY(project->renameEntry(project->sourceDirectory() + "/lib",
                                     project->sourceDirectory() + "/tools", ProjectGroupSource, false,
                                     projectFileError));
        QCOMPARE(projectFileError, QString());
        const QString text = QString::fromUtf8(readBytes(project->projectFile));
        // Searches the raw text of the project file, so a stale path would be found under any key.
        QVERIFY2(!text.contains("/lib/"), qPrintable(text));
        QVERIFY2(text.contains("/tools/util.lua"), qPrintable(text));
    }

    void exportChecksEveryPackedFile_data()
    {
        // Relative to rvn/. Each row puts a broken file where the checks could overlook it: deep
        // in a subfolder, or in a group meant for another kind.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("lua in a subfolder of src") << "src/lib/deep/broken.lua" << QByteArray("x = = 1");
        QTest::newRow("lua among the UI files") << "ui/helper.lua" << QByteArray("function (");
        QTest::newRow("lua among the resources") << "res/scripts/x.lua" << QByteArray("end end");
        QTest::newRow("json in a subfolder of ui") << "ui/more/broken.json" << QByteArray("{ nope");
        QTest::newRow("json among the resources") << "res/data/broken.json" << QByteArray("[1,");
    }
    void exportChecksEveryPackedFile()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        auto project = newProject();
        const QString path = project->projectDir + "/rvn/" + file;
        // Written without a refresh or rescan, so the export has to find the file on disk by
        // itself.
        QVERIFY(writeBytes(path, content));
        const QByteArray manifest = readBytes(manifestPath(*project));
        const QString error = exportPackage(*project, m_work + "/out.rvn");
        QVERIFY2(error.contains(QFileInfo(path).fileName()), qPrintable(error));
        QVERIFY(!QFileInfo::exists(m_work + "/out.rvn"));
        // The digest goes into the manifest after a successful export, so a refused one must leave
        // its bytes alone.
        QCOMPARE(readBytes(manifestPath(*project)), manifest);
    }
};

// Supplies main(), which runs the private slots above. The .moc file is included after it because
// the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestDataSafety)
#include "test_data_safety.moc"
