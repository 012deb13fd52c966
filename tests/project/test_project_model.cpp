// The project model: manifest, project file, new projects, the project list and items.
#include "project/directoryfunctions.h"
#include "project/manageproject.h"
#include "projectfixtures.h"
#include "tests/failureinjection.h"
#include "tests/legacytext.h"
#include "tests/studiotestmain.h"
#include "base/language.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardItem>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/sysmacros.h>

// Runs the project code on real folders in a temporary directory and compares the resulting files,
// models, messages and notes. QtTest calls the private slots in order of declaration; a slot
// ending in _data fills the table for its namesake, which then runs once per row and reads it with
// QFETCH. Tests that touch the disk call newWork() first, build a source tree with the fixture
// helpers, call the code and then look at the disk. The shared state is the temporary folder in
// m_dir and the studio language, which stays as the last test to set it left it.
class TestProjectModel : public QObject
{
    Q_OBJECT

private:
    // Each call makes a fresh folder and deletes the one before it, because reset() destroys the
    // old QTemporaryDir. A path returned earlier is therefore dead after the next call, and a test
    // should call this once and keep the result.
    QString newWork()
    {
        m_dir.reset(new QTemporaryDir);
        return m_dir->path();
    }
    // Owns the current folder. As a member it outlives the slot, so it is still removed when a
    // failed QCOMPARE returns early: by the next newWork(), or when the test object goes.
    std::unique_ptr<QTemporaryDir> m_dir;

    // Reads the project file path stored on each top-level row, in model order. item(row) is
    // dereferenced unchecked, so the model must have an item in column 0 of every row.
    static QStringList rowPaths(QStandardItemModel &model)
    {
        QStringList paths;
        for (int row = 0; row < model.rowCount(); ++row)
            paths << model.item(row)->data(ProjectExtraRole).toString();
        return paths;
    }

private slots:
    // Pins the byte form of a new manifest: compact JSON with its keys in alphabetical order, no
    // spaces and no newline at the end. These 65 bytes are also what createFilesWithTemplates
    // checks by size alone.
    void manifestDefaultsAreWrittenExactly()
    {
        const QString work = newWork();
        ManageProject project;
        QDir().mkpath(work + "/Demo");
        QVERIFY(project.createFiles(work + "/Demo/Demo.rvnproj", false).isEmpty());
        const QByteArray bytes = readBytes(work + "/Demo/rvn/manifest.json");
        QCOMPARE(bytes, QByteArray(R"({"bin_sha1":"","main":"main.lua","tengine":100,"version":"1.0.0"})"));
        QCOMPARE(bytes.size(), 65);
    }

    // Separates the ways a manifest can be unusable. No file, an empty file and broken JSON give
    // the defaults, but a valid array gives an empty map, since it parses and merely holds no
    // object. Of two objects joined by a comma the first is used, although the text as a whole is
    // not valid JSON.
    void readManifest_data()
    {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QByteArray>("expected"); // compact JSON, or "defaults"
        QTest::newRow("missing") << false << QByteArray() << QByteArray("defaults");
        QTest::newRow("empty") << true << QByteArray() << QByteArray("defaults");
        QTest::newRow("broken") << true << QByteArray(R"({"main":)") << QByteArray("defaults");
        QTest::newRow("array") << true << QByteArray("[1,2]") << QByteArray("{}");
        QTest::newRow("two objects") << true << QByteArray(R"({"main":"a.lua"},{"main":"b.lua"})")
                                     << QByteArray(R"({"main":"a.lua"})");
        // The three bytes before the brace are the UTF-8 byte order mark, which has to be dropped
        // before parsing.
        QTest::newRow("bom") << true << QByteArray("\xEF\xBB\xBF{\"main\":\"start.lua\",\"tengine\":7}")
                             << QByteArray(R"({"main":"start.lua","tengine":7})");
        // A manifest that parses is returned as it is: unknown keys such as author stay, and the
        // absent main and tengine are not filled in from the defaults.
        QTest::newRow("extra keys kept") << true << QByteArray(R"({"author":"me","version":"2.0"})")
                                         << QByteArray(R"({"author":"me","version":"2.0"})");
    }

    void readManifest()
    {
        QFETCH(bool, exists);
        QFETCH(QByteArray, content);
        QFETCH(QByteArray, expected);
        const QString work = newWork();
        const QString folder = makeProjectFolders(work, "Demo");
        // The "missing" row writes nothing, which keeps it apart from the "empty" row, where a
        // file of 0 bytes is written.
        if (exists)
            QVERIFY(writeBytes(folder + "/rvn/manifest.json", content));
        ManageProject project;
        project.setProjectFile(folder + "/Demo.rvnproj");
        const QVariantMap map = project.readManifest();
        // The word "defaults" cannot be mistaken for data, since the other rows hold JSON objects.
        // Such rows compare with the object's own manifest member, so they don't repeat the
        // default values; manifestDefaultsAreWrittenExactly pins those.
        const QVariantMap want = expected == "defaults"
                                     ? project.manifest
                                     : QJsonDocument::fromJson(expected).object().toVariantMap();
        QCOMPARE(map, want);
    }

    // Folder and file names differ in some rows to show which one a result comes from: with folder
    // "ab" and file "a.b" the config name must be save_a.b.dat, so it follows the project file and
    // not the folder.
    void createFilesWithTemplates_data()
    {
        QTest::addColumn<QString>("folderName");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("projectName");
        QTest::newRow("plain") << "Demo"
                               << "Demo"
                               << "Demo";
        // Only the last suffix is the suffix: the name keeps its dots.
        QTest::newRow("dotted file name") << "ab"
                                          << "a.b"
                                          << "a.b";
        // Both characters are special in JSON. The name has to be escaped when it is put into
        // ui.json, or the file would no longer parse or would give back another name.
        QTest::newRow("quote and backslash") << "Q"
                                             << "Say\"Hi\\"
                                             << "Say\"Hi\\";
        QTest::newRow("chinese") << QString::fromUtf8("游戏") << QString::fromUtf8("游戏")
                                 << QString::fromUtf8("游戏");
    }

    // Creates a project with its starter files, then checks it from three sides: the object's own
    // state, the project file as text and through QSettings, and ui.json as parsed JSON.
    void createFilesWithTemplates()
    {
        QFETCH(QString, folderName);
        QFETCH(QString, fileName);
        QFETCH(QString, projectName);
        const QString work = newWork();
        const QString folder = work + "/" + folderName;
        QVERIFY(QDir().mkpath(folder));
        const QString projectFile = folder + "/" + fileName + ".rvnproj";
        // The template as it stands: the Chinese studio's.
        setLanguageVersion(Language::Chinese);
        ManageProject project;
        QVERIFY(project.createFiles(projectFile, true).isEmpty());
        QCOMPARE(project.projectFile, projectFile);
        QCOMPARE(project.projectDir, folder);

        const QString mainLua = folder + "/rvn/src/main.lua";
        const QString uiJson = folder + "/rvn/ui/ui.json";
        QVERIFY(QFileInfo(mainLua).isFile());
        QCOMPARE(QFileInfo(mainLua).size(), 0);
        QVERIFY(QFileInfo(folder + "/rvn/res").isDir());
        // createFiles leaves the trees already filled with the new files, so no rescan is needed
        // before they are used.
        QCOMPARE(project.srcTree.allFiles(), QStringList{mainLua});
        QCOMPARE(project.uiTree.allFiles(), QStringList{uiJson});

        const QString ini = QString::fromUtf8(readBytes(projectFile));
        // Only the "Demo" row compares the text byte for byte; the read through QSettings below
        // serves each row. QSettings counts array entries from 1 in the file, so 1\SOURCEFILE is
        // what setArrayIndex(0) reads, and an empty array is stored as size=0 alone.
        if (folderName == "Demo") {
            const QString expected = QStringLiteral("[RES]\nsize=0\n\n[SOURCE]\n1\\SOURCEFILE=%1\nsize=1\n\n"
                                                    "[UI]\n1\\UIFILE=%2\nsize=1\n")
                                         .arg(mainLua, uiJson);
            QCOMPARE(ini, expected);
        }
        // beginReadArray returns the stored size and enters the array's group. Each one needs its
        // endArray before the next, or "RES" would be looked up inside "SOURCE" and come back as 0
        // for the wrong reason.
        QSettings settings(projectFile, QSettings::IniFormat);
        QCOMPARE(settings.beginReadArray("SOURCE"), 1);
        settings.setArrayIndex(0);
        QCOMPARE(settings.value("SOURCEFILE").toString(), mainLua);
        settings.endArray();
        QCOMPARE(settings.beginReadArray("RES"), 0);
        settings.endArray();

        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(readBytes(uiJson), &error);
        QCOMPARE(error.error, QJsonParseError::NoError);
        const QJsonObject ui = doc.object();
        // Comparing the parsed value checks the escaping as well: for the quote and backslash row,
        // JSON parsing must give back exactly the characters of the file name.
        QCOMPARE(ui.value("config").toString(), "save_" + projectName + ".dat");
        QCOMPARE(ui.value("style").toString(), QString("default"));
        QCOMPARE(ui.value("width").toInt(), 540);
        QCOMPARE(ui.value("height").toInt(), 960);
        QCOMPARE(ui.value("cancelname").toString(), QString::fromUtf8("取消"));
        QCOMPARE(ui.value("okname").toString(), QString::fromUtf8("确定"));
        QVERIFY(ui.value("views").isArray());
        // The seven are the six values compared above and views. An extra key in the template
        // fails here even if the known ones are right.
        QCOMPARE(ui.keys().size(), 7);
        QCOMPARE(readBytes(folder + "/rvn/manifest.json").size(), 65);
    }

    // The English studio's UI template names OK and Cancel in English; the
    // Chinese one keeps its own, in a new project and in a new UI file alike.
    void uiTemplateInTheStudiosLanguage_data()
    {
        // The language travels as an int and is cast to Language in the test: 1 is Chinese and 2
        // is English.
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("cancel");
        QTest::addColumn<QString>("ok");
        QTest::newRow("Chinese") << 1 << QString::fromUtf8("取消") << QString::fromUtf8("确定");
        QTest::newRow("English") << 2 << "Cancel" << "OK";
    }

    void uiTemplateInTheStudiosLanguage()
    {
        QFETCH(int, language);
        QFETCH(QString, cancel);
        QFETCH(QString, ok);
        // Has to come before createFiles, which chooses the words for the two buttons by the
        // language in force at that moment.
        setLanguageVersion(Language(language));
        const QString work = newWork();
        QVERIFY(QDir().mkpath(work + "/Demo"));
        ManageProject project;
        QVERIFY(project.createFiles(work + "/Demo/Demo.rvnproj", true).isEmpty());
        QJsonParseError error;
        const QJsonObject ui =
            QJsonDocument::fromJson(readBytes(work + "/Demo/rvn/ui/ui.json"), &error).object();
        QCOMPARE(error.error, QJsonParseError::NoError);
        QCOMPARE(ui.value("cancelname").toString(), cancel);
        QCOMPARE(ui.value("okname").toString(), ok);
        // The project name is filled in whichever language is chosen, so the %s of the template
        // must be replaced in the English text too.
        QCOMPARE(ui.value("config").toString(), QString("save_Demo.dat"));
    }

    // With false as the second argument the folders and the manifest are still made, but the
    // project file stays at 0 bytes, without even the empty arrays, and there is no main.lua or
    // ui.json. In the listing a trailing slash marks a folder.
    void createFilesWithoutTemplates()
    {
        const QString work = newWork();
        QDir().mkpath(work + "/Demo");
        ManageProject project;
        QVERIFY(project.createFiles(work + "/Demo/Demo.rvnproj", false).isEmpty());
        QCOMPARE(QFileInfo(work + "/Demo/Demo.rvnproj").size(), 0);
        QCOMPARE(treeListing(work + "/Demo"), QStringList({"Demo.rvnproj", "rvn/", "rvn/manifest.json",
                                                           "rvn/res/", "rvn/src/", "rvn/ui/"}));
        QVERIFY(project.srcTree.allFiles().isEmpty());
    }

    // Pins the built-in template to the byte: CRLF line ends, tabs, and the Chinese words as
    // UTF-8. The file is opened without QIODevice::Text, which would strip the carriage returns
    // and make the comparison fail. The %s is where the project name goes.
    void uiTemplateResource()
    {
        QFile file(":/ui.json");
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray expected(
            "{\r\n\t\"style\" : \"default\",\r\n\t\"config\" : \"save_%s.dat\",\r\n"
            "\t\"width\" : 540,\r\n\t\"height\" : 960,\r\n"
            "\t\"cancelname\" : \"\xe5\x8f\x96\xe6\xb6\x88\",\r\n"
            "\t\"okname\" : \"\xe7\xa1\xae\xe5\xae\x9a\",\r\n\t\"views\" : [\r\n\t]\r\n}");
        QCOMPARE(file.readAll(), expected);
        QCOMPARE(expected.size(), 158);
    }

    // Errors come back as text, and an empty string means success. A rejected path is still
    // remembered: updateProjectFile, called without arguments, names the same path, and it must
    // not create the file on the way.
    void invalidProjectFile()
    {
        const QString work = newWork();
        ManageProject project;
        const QString missing = work + "/None/None.rvnproj";
        QCOMPARE(project.setProjectFile(missing), "[" + missing + "] is unvalid");
        QCOMPARE(project.updateProjectFile(), "[" + missing + "] is unvalid");
        QVERIFY(!QFileInfo::exists(missing));
        // A new object has no project file yet, so the brackets in its message are empty.
        QCOMPARE(ManageProject().rescan(), QString("[] is unvalid"));
    }

    // A hidden file and a hidden folder with its content are both left out. allFiles gives a
    // folder's own files first and then those of its subfolders, as full paths.
    void scanSkipsHiddenAndSortsIgnoringCase()
    {
        const QString work = newWork();
        QVERIFY(writeBytes(work + "/b.lua", "x"));
        QVERIFY(writeBytes(work + "/A.lua", "x"));
        QVERIFY(writeBytes(work + "/.hidden.lua", "x"));
        QVERIFY(writeBytes(work + "/sub/c.lua", "x"));
        QVERIFY(writeBytes(work + "/.git/d.lua", "x"));
        const DirectoryNode node = scanDirectory(work);
        QCOMPARE(node.path, work);
        QCOMPARE(node.files, QStringList({work + "/A.lua", work + "/b.lua"}));
        QCOMPARE(node.subdirectories.size(), 1);
        QCOMPARE(node.allFiles(), QStringList({work + "/A.lua", work + "/b.lua", work + "/sub/c.lua"}));
        QCOMPARE(listFiles(work), QStringList({work + "/A.lua", work + "/b.lua"}));
        // Unlike listFiles, this returns bare names, and it includes the "." and ".." entries.
        // Code that descends by this list has to skip those two, or it would never end.
        QCOMPARE(listSubdirectories(work), QStringList({".", "..", "sub"}));

        // A folder that does not exist is no error: the node keeps the path it was asked for and
        // is otherwise empty.
        const DirectoryNode missing = scanDirectory(work + "/nothing");
        QCOMPARE(missing.path, work + "/nothing");
        QVERIFY(missing.allFiles().isEmpty());
    }

    // The link named loop points back to the folder that holds it, so following it would descend
    // without end. A link to a file is different: it is listed, under its own path and not its
    // target's.
    void scanDoesNotFollowLinkedFolders()
    {
        const QString work = newWork();
        QVERIFY(writeBytes(work + "/src/main.lua", "x"));
        QVERIFY(writeBytes(work + "/outside/far.lua", "x"));
        QVERIFY(QFile::link(work + "/src", work + "/src/loop"));
        QVERIFY(QFile::link(work + "/outside", work + "/src/away"));
        QVERIFY(QFile::link(work + "/outside/far.lua", work + "/src/alias.lua"));
        const DirectoryNode node = scanDirectory(work + "/src");
        QVERIFY(node.subdirectories.isEmpty());
        QCOMPARE(node.files, QStringList({work + "/src/alias.lua", work + "/src/main.lua"}));
    }

    // Starts from a folder that is not on the disk, so the node holds only what is added by hand.
    // addFile sorts by the path alone and ignores a file it already has.
    void directoryNodeAddFile()
    {
        DirectoryNode node = scanDirectory("/nowhere/src");
        node.addFile("/nowhere/src/a.lua");
        node.addFile("/nowhere/src/a.lua");
        node.subdirectories.append(DirectoryNode());
        node.subdirectories.last().path = "/nowhere/src/sub";
        node.addFile("/nowhere/src/sub/b.lua");
        // No node exists for this file's folder, so one is made directly under the root with the
        // full path /nowhere/src/deep/er; there is no node for "deep" in between.
        node.addFile("/nowhere/src/deep/er/c.lua");
        // Paths differing in case are different files here.
        node.addFile("/nowhere/src/A.lua");
        QCOMPARE(node.files, QStringList({"/nowhere/src/a.lua", "/nowhere/src/A.lua"}));
        QCOMPARE(node.subdirectories.at(0).files, QStringList{"/nowhere/src/sub/b.lua"});
        QCOMPARE(node.subdirectories.at(1).path, QString("/nowhere/src/deep/er"));
        // The four are a.lua and A.lua in the root, b.lua in sub and c.lua in deep/er; the second
        // a.lua was not counted.
        QCOMPARE(node.allFiles().size(), 4);
        node.clear();
        QVERIFY(node.path.isEmpty() && node.allFiles().isEmpty() && node.subdirectories.isEmpty());
    }

    // A project folder the user cannot read is named for the console, not
    // left out without a word; the list is made as the user "nobody" in a child.
    void unreadableProjectIsNamed_data()
    {
        QTest::addColumn<QString>("unreadable");
        // The two rows shut the folder at different depths, yet both expect the message to name
        // the project folder Beta.
        QTest::newRow("project folder") << "Beta";
        QTest::newRow("its rvn folder") << "Beta/rvn";
    }
    void unreadableProjectIsNamed()
    {
        QFETCH(QString, unreadable);
        const QString work = newWork();
        makeProjectFolders(work, "Alpha");
        makeProjectFolders(work, "Beta");
        QDir().mkpath(work + "/Empty");
        // The whole tree changes hands first, so that the child can read Alpha and the only
        // obstacle is the mode set next. Root could not play this part itself, since permission
        // bits do not stop it.
        QVERIFY(FailureInjection::giveToUnprivilegedUser(work));
        QVERIFY(chmod(QFile::encodeName(work + "/" + unreadable).constData(), 0) == 0);
        // The model is built and read inside the child, and the result comes back as one string:
        // the listed paths, a newline, then the messages. Empty has no rvn folder and must appear
        // in neither half.
        const QString answer = FailureInjection::asUnprivilegedUser([&] {
            QStandardItemModel model;
            const QStringList lines = ::loadProjectList(work, &model);
            return rowPaths(model).join(',') + "\n" + lines.join('\n');
        });
        // Access is given back before the comparison, because a failed QCOMPARE leaves the slot at
        // once.
        QVERIFY(chmod(QFile::encodeName(work + "/" + unreadable).constData(), 0700) == 0);
        QCOMPARE(answer, work + "/Alpha/Alpha.rvnproj\nthe folder(" + work +
                             "/Beta) cannot be read: it is not listed");
    }

    // The slot has the same name as the free function it tests and hides it inside the class,
    // hence the :: in front of each call. The same holds for importProject.
    void loadProjectList()
    {
        const QString work = newWork();
        makeProjectFolders(work, "Alpha");
        // Beta has the folders of a project but no project file. Listing it creates an empty one,
        // which is checked below.
        makeProjectFolders(work, "Beta", false);
        makeProjectFolders(work, "beta");
        // NoRes lacks the res folder, so it does not count as a project: it gets no row and no
        // project file is made for it.
        QDir().mkpath(work + "/NoRes/rvn/src");
        QDir().mkpath(work + "/NoRes/rvn/ui");
        QVERIFY(writeBytes(work + "/loose.txt", "x"));

        QStandardItemModel model;
        ::loadProjectList(work, &model);
        const QStringList expected = {work + "/Alpha/Alpha.rvnproj", work + "/Beta/Beta.rvnproj",
                                      work + "/beta/beta.rvnproj"};
        // "Beta" and "beta" are two projects; QDir decides which of the two comes first.
        QStringList listed = rowPaths(model);
        QCOMPARE(listed.size(), 3);
        QCOMPARE(listed.at(0), expected.at(0));
        QCOMPARE(QSet<QString>(listed.begin(), listed.end()),
                 QSet<QString>(expected.begin(), expected.end()));
        QVERIFY(QFileInfo::exists(work + "/Beta/Beta.rvnproj"));
        QCOMPARE(QFileInfo(work + "/Beta/Beta.rvnproj").size(), 0);
        QVERIFY(!QFileInfo::exists(work + "/NoRes/NoRes.rvnproj"));
        QCOMPARE(model.item(0)->text(), QString("Alpha"));

        // The pointer is kept only to be compared. A second load with nothing changed must leave
        // the same item object in its row, not an equal new one, since a view's selection and
        // current index hang on the rows staying.
        QStandardItem *keep = model.item(2);
        ::loadProjectList(work, &model);
        QCOMPARE(rowPaths(model), listed);
        QCOMPARE(model.item(2), keep);

        // One project goes and another comes between two loads: the row of Alpha must vanish, the
        // two others keep their order, and Gamma follows them. The call after that passes no model
        // and only has to return.
        QVERIFY(QDir(work + "/Alpha").removeRecursively());
        makeProjectFolders(work, "Gamma");
        ::loadProjectList(work, &model);
        listed.removeFirst();
        QCOMPARE(rowPaths(model), listed + QStringList{work + "/Gamma/Gamma.rvnproj"});
        ::loadProjectList(work, nullptr);
    }

    // The numbers are item data roles, 257 being Qt::UserRole + 1. Role 258 tells the kind of
    // item: 1 for the project, 2 for a group, 3 for a file. What role 259 holds depends on that
    // kind: the project file, the group's number or the project folder.
    void items()
    {
        const QString work = newWork();
        const QString folder = makeProjectFolders(work, "Demo");
        QVERIFY(writeBytes(folder + "/rvn/src/main.lua", ""));
        QVERIFY(writeBytes(folder + "/rvn/src/lib/util.lua", ""));
        QVERIFY(writeBytes(folder + "/rvn/res/a.png", "png"));
        ManageProject project;
        QVERIFY(project.setProjectFile(folder + "/Demo.rvnproj").isEmpty());

        // An empty path gives no item, so callers have to check for null.
        QVERIFY(createProjectItem(QString()) == nullptr);
        // An item that is in no model has no owner, so the test must delete it; unique_ptr does so
        // on an early return as well.
        std::unique_ptr<QStandardItem> projectItem(createProjectItem(project.projectFile));
        QCOMPARE(projectItem->text(), QString("Demo"));
        QCOMPARE(projectItem->data(257).toString(), folder + "/rvn/manifest.json");
        QCOMPARE(projectItem->data(258).toInt(), 1);
        QCOMPARE(projectItem->data(259).toString(), project.projectFile);
        QCOMPARE(projectItem->toolTip(), folder + "/rvn/manifest.json");
        QVERIFY(!(projectItem->flags() & Qt::ItemIsEditable));
        QCOMPARE(projectItem->sizeHint(), QSize(205, 28));
        QCOMPARE(projectItem->font().pointSize(), 11);

        // A file that is not on the disk still gets an item, with a red icon in place of an
        // ordinary one. The colour is read at pixel 25,25, the middle of the 50 by 50 picture.
        std::unique_ptr<QStandardItem> missing(project.createFileItem(folder + "/rvn/src/gone.lua"));
        QCOMPARE(missing->text(), QString("gone.lua"));
        QCOMPARE(missing->data(258).toInt(), 3);
        QCOMPARE(missing->data(259).toString(), folder);
        const QImage red = missing->icon().pixmap(50, 50).toImage();
        QCOMPARE(QColor(red.pixel(25, 25)), QColor(Qt::red));

        QStandardItemModel model;
        // buildTree puts the root into the model, which owns it from then on, so this pointer must
        // not be deleted and is good only as long as the row stays.
        QStandardItem *root = project.buildTree(&model);
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(root->rowCount(), 3);
        QStringList groups;
        for (int i = 0; i < 3; ++i) {
            groups << root->child(i)->text();
            QCOMPARE(root->child(i)->data(259).toInt(), i + 1);
            QCOMPARE(root->child(i)->data(258).toInt(), 2);
        }
        QCOMPARE(groups, QStringList({"source files", "ui files", "res files"}));
        QStandardItem *sources = root->child(0);
        // The group has two children because it mirrors the folders: lib, which holds util.lua,
        // and main.lua. The subfolder carries its group's number, 1, in role 259.
        QCOMPARE(sources->rowCount(), 2);
        QCOMPARE(sources->child(0)->text(), QString("lib"));
        QCOMPARE(sources->child(0)->data(259).toInt(), 1);
        QCOMPARE(sources->child(0)->child(0)->data(257).toString(), folder + "/rvn/src/lib/util.lua");
        QCOMPARE(sources->child(1)->text(), QString("main.lua"));
        QCOMPARE(root->child(2)->child(0)->toolTip(), folder + "/rvn/res/a.png");
        QVERIFY(project.buildTree(nullptr) == nullptr);

        // Refreshing a model that is already filled must replace the project's row, not add a
        // second one.
        project.refresh(&model);
        QCOMPARE(model.rowCount(), 1);
        QSettings settings(project.projectFile, QSettings::IniFormat);
        // The project file lists files without their folders' nesting, so both main.lua and
        // lib/util.lua count and the size is 2. The settings are opened after the refresh in order
        // to read what it left.
        QCOMPARE(settings.beginReadArray("SOURCE"), 2);
        settings.endArray();
        QCOMPARE(settings.beginReadArray("RES"), 1);
    }

    // rewriteProjectFile needs only the path of the project file and reads the folders itself. A
    // picture in a subfolder is stored with its full path, and a group without files becomes an
    // array of size 0.
    void projectFileFollowsTrees()
    {
        const QString work = newWork();
        const QString folder = makeProjectFolders(work, "Demo");
        QVERIFY(writeBytes(folder + "/rvn/ui/main.json", "{}"));
        QVERIFY(writeBytes(folder + "/rvn/res/sub/pic.png", "p"));
        QVERIFY(rewriteProjectFile(folder + "/Demo.rvnproj"));
        QSettings settings(folder + "/Demo.rvnproj", QSettings::IniFormat);
        QCOMPARE(settings.beginReadArray("RES"), 1);
        settings.setArrayIndex(0);
        QCOMPARE(settings.value("RESFILE").toString(), folder + "/rvn/res/sub/pic.png");
        settings.endArray();
        QCOMPARE(settings.beginReadArray("SOURCE"), 0);
        settings.endArray();
    }

    // Follows one folder through three imports: refused while res is missing, taken once it is
    // there, refused again because the project exists. A refusal must change nothing in the work
    // directory.
    void importProject()
    {
        const QString work = newWork();
        const QString outside = work + "/outside/Game";
        for (const char *part : {"src", "ui"})
            QDir().mkpath(outside + "/" + part);
        QDir().mkpath(work + "/projects");
        QCOMPARE(::importProject(outside, work + "/projects"),
                 QString("some directory is not exists,the project need directory(ui,res,src)"));
        QVERIFY(!QFileInfo::exists(work + "/projects/Game"));

        QDir().mkpath(outside + "/res");
        // Long enough for the detector to tell GBK apart.
        const QString chinese = QString::fromUtf8("-- "
                                                  "这是一个用来测试编码转换的中文注释，内容足够长才能让检测器"
                                                  "认出来。\nprint(\"你好，世界！欢迎使用脚本工作室。\")\n");
        QVERIFY(writeBytes(outside + "/src/main.lua", gbk(chinese)));
        QVERIFY(writeBytes(outside + "/manifest.json", R"({"main":"main.lua"})"));
        QVERIFY(::importProject(outside, work + "/projects").isEmpty());
        // The content of the imported folder lands one level down, in rvn, while the project file
        // is made beside rvn and named after the folder.
        const QString target = work + "/projects/Game";
        QVERIFY(QFileInfo(target + "/Game.rvnproj").isFile());
        QCOMPARE(readBytes(target + "/rvn/src/main.lua"), chinese.toUtf8());
        QCOMPARE(readBytes(target + "/rvn/manifest.json"), QByteArray(R"({"main":"main.lua"})"));
        QVERIFY(isProjectDirectory(target));

        // A file added to the source after the first import shows that the second one neither
        // merges nor overwrites: it must not turn up in the target.
        QVERIFY(writeBytes(outside + "/src/new.lua", "x"));
        QCOMPARE(::importProject(outside, work + "/projects"), QString("the project is exist in work path"));
        QVERIFY(!QFileInfo::exists(target + "/rvn/src/new.lua"));
    }

    // Hidden entries are part of the project and arrive with it, a hidden folder's
    // content and a hidden script's conversion too; the folder the copy was made in
    // is gone once the project is in place.
    void importTakesHiddenEntries()
    {
        const QString work = newWork();
        const QString outside = work + "/outside/Game";
        for (const char *part : {"src", "ui", "res"})
            QDir().mkpath(outside + "/" + part);
        QVERIFY(writeBytes(outside + "/src/main.lua", "require 'hidden'\n"));
        QVERIFY(writeBytes(outside + "/src/.hidden.lua", "h = 1\n"));
        QVERIFY(writeBytes(outside + "/res/.keep", QByteArray()));
        QVERIFY(writeBytes(outside + "/res/.cache/pic.png", "png"));
        QVERIFY(writeBytes(outside + "/.editorconfig", "root = true\n"));
        const QString chinese =
            QString::fromUtf8("-- 这是一个用来测试编码转换的中文注释，内容足够长才能让检测器"
                              "认出来。\nprint(\"你好，世界！欢迎使用脚本工作室。\")\n");
        QVERIFY(writeBytes(outside + "/ui/.old.lua", gbk(chinese)));
        QDir().mkpath(work + "/projects");
        QCOMPARE(::importProject(outside, work + "/projects"), QString());
        const QString rvn = work + "/projects/Game/rvn";
        // The source's own listing is the expected value, so a lost entry and an added one both
        // fail. The source has no manifest.json, so this also shows that the import does not make
        // one up.
        QCOMPARE(treeListing(rvn), treeListing(outside));
        QCOMPARE(readBytes(rvn + "/src/.hidden.lua"), QByteArray("h = 1\n"));
        QCOMPARE(readBytes(rvn + "/res/.cache/pic.png"), QByteArray("png"));
        QCOMPARE(readBytes(rvn + "/ui/.old.lua"), chinese.toUtf8());
        // The Hidden flag matters: without it a leftover working folder whose name starts with a
        // dot would pass unseen.
        QCOMPARE(QDir(work + "/projects").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"Game"});
    }

    // The disk fills half way through (no file may grow past 1 KB, as the writer sees
    // it): the import says why, and the work directory holds nothing of it.
    void importOnAFullDiskLeavesNothing()
    {
        const QString work = newWork();
        const QString outside = work + "/outside/Game";
        for (const char *part : {"src", "ui", "res"})
            QDir().mkpath(outside + "/" + part);
        QVERIFY(writeBytes(outside + "/src/main.lua", "print(1)\n"));
        QVERIFY(writeBytes(outside + "/src/.hidden.lua", "h = 1\n"));
        // At 4096 bytes this is the only file above the limit of 1024. The two scripts fit, so the
        // failure comes from this file and not from the start of the copy.
        QVERIFY(writeBytes(outside + "/res/big.png", QByteArray(4096, 'p')));
        QDir().mkpath(work + "/projects");
        const QString answer = FailureInjection::withFileSizeLimit(
            1024, [&] { return ::importProject(outside, work + "/projects"); });
        // The message must name the file by its place in the finished project,
        // projects/Game/rvn/res/big.png, even though no project of that name is left afterwards.
        QVERIFY2(answer.startsWith("import project failed: ") &&
                     answer.contains(work + "/projects/Game/rvn/res/big.png (") &&
                     answer.endsWith("(the file is larger than the disk allows)"),
                 qPrintable(answer));
        QCOMPARE(QDir(work + "/projects").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
    }

    // A folder the user may not read would arrive empty, as if it were: the import
    // names it and leaves nothing.
    void importRefusesAFolderItCannotRead()
    {
        const QString work = newWork();
        const QString outside = work + "/outside/Game";
        for (const char *part : {"src", "ui", "res/locked"})
            QDir().mkpath(outside + "/" + part);
        QVERIFY(writeBytes(outside + "/src/main.lua", "print(1)\n"));
        QVERIFY(writeBytes(outside + "/res/locked/level.dat", "data"));
        QDir().mkpath(work + "/projects");
        // The child needs to own the tree to write into projects, and the lock below must be the
        // one thing that stops it. An empty Permissions value takes away every permission bit.
        QVERIFY(FailureInjection::giveToUnprivilegedUser(work));
        QVERIFY(QFile::setPermissions(outside + "/res/locked", QFileDevice::Permissions()));
        const QString answer =
            FailureInjection::asUnprivilegedUser([&] { return ::importProject(outside, work + "/projects"); });
        // Unlocked before the checks, which may leave the slot. The message has to name the folder
        // in the source; the reason in brackets is left open.
        QFile::setPermissions(outside + "/res/locked", QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                           QFileDevice::ExeOwner);
        QVERIFY2(answer.startsWith("import project failed: ") && answer.contains(outside + "/res/locked ("),
                 qPrintable(answer));
        QCOMPARE(QDir(work + "/projects").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
    }

    // A file the user may not read is named where it is, not where its copy would have been.
    void importNamesTheFileItCannotRead()
    {
        const QString work = newWork();
        const QString outside = work + "/outside/Game";
        for (const char *part : {"src", "ui", "res"})
            QDir().mkpath(outside + "/" + part);
        QVERIFY(writeBytes(outside + "/src/main.lua", "print(1)\n"));
        const QString secret = outside + QString::fromUtf8("/res/\xe7\xa7\x98 secret.dat");
        QVERIFY(writeBytes(secret, "data"));
        QDir().mkpath(work + "/projects");
        QVERIFY(FailureInjection::giveToUnprivilegedUser(work));
        // This needs no undoing before clean-up: deleting a file takes rights on its folder, not
        // on the file.
        QVERIFY(QFile::setPermissions(secret, QFileDevice::Permissions()));
        const QString answer = FailureInjection::asUnprivilegedUser(
            [&] { return ::importProject(outside, work + "/projects"); });
        QCOMPARE(answer, "import project failed: copy failed: " + secret + " (Permission denied)");
        QCOMPARE(QDir(work + "/projects").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
    }

    // Whatever the import leaves out it names in its notes, one note each: linked
    // folders (wherever they lead), links out of the project, links that lead
    // nowhere or to no file, FIFOs and device nodes. The rest arrives.
    void importNamesWhatItLeavesOut_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("note"); // %1: the entry's path, %2: the folder imported
        QTest::newRow("a linked folder outside")
            << "folder link out"
            << "skipped the link(%1): it leads to a folder, and linked folders are not copied";
        // Relative links count as well: being inside the project does not save a linked folder
        // from being skipped, while a link to a file is judged by where it leads.
        QTest::newRow("a link to a folder inside the project")
            << "folder link in"
            << "skipped the link(%1): it leads to a folder, and linked folders are not copied";
        QTest::newRow("a link out of the project") << "file link out"
                                                   << "skipped the link(%1): it leads out of %2";
        QTest::newRow("a dangling link") << "dangling"
                                         << "skipped the link(%1): what it names does not exist";
        QTest::newRow("a link to a FIFO") << "fifo link"
                                          << "skipped the link(%1): what it names is no regular file";
        QTest::newRow("a FIFO") << "fifo"
                                << "skipped %1: it is a FIFO";
        QTest::newRow("a device node") << "device"
                                       << "skipped %1: it is a device";
    }
    // Puts one odd entry of the given kind into res and expects the import to succeed all the
    // same, with notes about what it skipped.
    void importNamesWhatItLeavesOut()
    {
        QFETCH(QString, kind);
        QFETCH(QString, note);
        const QString work = newWork();
        const QString outside = work + "/outside/Game";
        for (const char *part : {"src", "ui", "res/in"})
            QDir().mkpath(outside + "/" + part);
        QVERIFY(writeBytes(outside + "/src/main.lua", "print(1)\n"));
        QVERIFY(writeBytes(outside + "/res/in/pic.png", "png"));
        QVERIFY(writeBytes(work + "/elsewhere/level.dat", "data"));
        // This FIFO is there in every row. It is the target for the "fifo link" row and adds a
        // second note to the others, so two notes are expected each time.
        QVERIFY(FailureInjection::makeFifo(outside + "/res/in/pipe"));
        // The space after the last \x escape is needed: a hex escape takes all hex digits that
        // follow, and the e of "entry" is one.
        const QString entry = outside + QString::fromUtf8("/res/\xe9\x93\xbe entry");
        // A relative target is resolved from the folder the link is in, here res: "../src" is the
        // project's src, "in/pipe" is the FIFO made above, and "gone.dat" names nothing. The last
        // kind makes a device node, and its row is skipped where that is not permitted.
        if (kind == "folder link out")
            QVERIFY(FailureInjection::makeLink(work + "/elsewhere", entry));
        else if (kind == "folder link in")
            QVERIFY(FailureInjection::makeLink("../src", entry));
        else if (kind == "file link out")
            QVERIFY(FailureInjection::makeLink(work + "/elsewhere/level.dat", entry));
        else if (kind == "dangling")
            QVERIFY(FailureInjection::makeLink("gone.dat", entry));
        else if (kind == "fifo link")
            QVERIFY(FailureInjection::makeLink("in/pipe", entry));
        else if (kind == "fifo")
            QVERIFY(FailureInjection::makeFifo(entry));
        else if (::mknod(QFile::encodeName(entry).constData(), S_IFCHR | 0600, makedev(1, 3)) != 0)
            QSKIP("no device node can be made here (it takes root)");
        QDir().mkpath(work + "/projects");
        // Skipped entries are reported here and not in the return value, which stays empty for
        // success. The expected text is filled in with replace() because most rows have no %2, and
        // QString::arg() warns about a missing place marker.
        QStringList notes;
        QCOMPARE(::importProject(outside, work + "/projects", &notes), QString());
        // The FIFO beside the picture is named too.
        QStringList expected{QString(note).replace("%1", entry).replace("%2", outside),
                             "skipped " + outside + "/res/in/pipe: it is a FIFO"};
        // Both lists are sorted because the order in which the entries are met is not part of what
        // is promised.
        notes.sort();
        expected.sort();
        QCOMPARE(notes, expected);
        const QString rvn = work + "/projects/Game/rvn";
        QCOMPARE(readBytes(rvn + "/src/main.lua"), QByteArray("print(1)\n"));
        QCOMPARE(readBytes(rvn + "/res/in/pic.png"), QByteArray("png"));
        QCOMPARE(treeListing(rvn + "/res"), QStringList({"in/", "in/pic.png"}));
    }

    // Text in a legacy encoding arrives in UTF-8 with every character; one in an
    // encoding there is no codec for is copied as it is, and the import says so.
    void importConvertsOrKeepsLegacyText_data()
    {
        // An empty note means that the text must be converted. Otherwise the note holds the name
        // of the encoding, and the bytes that arrive must equal the bytes sent.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("arrived");
        QTest::addColumn<QString>("note");
        const QByteArray korean = encodedAs(koreanScript(), "EUC-KR");
        QTest::newRow("euc-kr") << korean << koreanScript().toUtf8() << QString();
        const QByteArray traditional = encodedAs(traditionalChineseScript(), "EUC-TW");
        QTest::newRow("euc-tw") << traditional << traditional << "EUC-TW";
        const QByteArray vietnamese = encodedAs(vietnameseScript(), "VISCII");
        QTest::newRow("viscii") << vietnamese << vietnamese << "VISCII";
    }
    void importConvertsOrKeepsLegacyText()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, arrived);
        QFETCH(QString, note);
        // Guards the test itself: with an empty sample the "left as it is" rows would compare
        // nothing with nothing.
        QVERIFY(!bytes.isEmpty());
        const QString work = newWork();
        const QString outside = work + "/outside/Legacy";
        for (const char *part : {"src", "ui", "res"})
            QDir().mkpath(outside + "/" + part);
        QVERIFY(writeBytes(outside + "/src/main.lua", bytes));
        QVERIFY(writeBytes(outside + "/src/plain.lua", "x = 1\n"));
        QDir().mkpath(work + "/projects");
        QStringList notConverted;
        QCOMPARE(::importProject(outside, work + "/projects", &notConverted), QString());
        const QString copy = work + "/projects/Legacy/rvn/src/main.lua";
        QCOMPARE(readBytes(copy), arrived);
        QCOMPARE(readBytes(work + "/projects/Legacy/rvn/src/plain.lua"), QByteArray("x = 1\n"));
        if (note.isEmpty()) {
            QCOMPARE(notConverted, QStringList());
            return;
        }
        // Exactly one note: plain.lua is ASCII, needs no conversion and must not be mentioned. The
        // note gives the path of the copy, where the unconverted text now is.
        QCOMPARE(notConverted.size(), 1);
        QVERIFY2(notConverted.at(0).contains(copy) && notConverted.at(0).contains(note) &&
                     notConverted.at(0).contains("left as it is"),
                 qPrintable(notConverted.at(0)));
    }

    // A name the folder listing cannot spell would be left out of the copy: the
    // import is refused, naming each such entry, and makes nothing.
    void importRefusesUndecodableNames_data()
    {
        // Names are raw bytes, since a QString could not carry them unchanged to the disk. In the
        // message each byte that cannot be decoded is written as \x and two capital hex digits, so
        // the byte FF in a script's name reads bad\xFF.lua.
        QTest::addColumn<QByteArray>("folder");
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<bool>("isFolder");
        QTest::addColumn<QString>("named");
        QTest::newRow("script") << QByteArray("src") << QByteArray("bad\xff.lua") << false
                                << "src/bad\\xFF.lua";
        // Only the folder is bad here and the picture in it has a plain name; the message must
        // still give the folder's path.
        QTest::newRow("folder of a picture")
            << QByteArray("res") << QByteArray("dir\xfe") << true << "res/dir\\xFE";
        QTest::newRow("hidden script")
            << QByteArray("src") << QByteArray(".old\xff.lua") << false << "src/.old\\xFF.lua";
        // GBK bytes of "中文" are no UTF-8.
        QTest::newRow("gbk name, deep") << QByteArray("ui/sub") << QByteArray("\xd6\xd0\xce\xc4.json")
                                        << false << "ui/sub/\\xD6\\xD0\\xCE\\xC4.json";
    }
    void importRefusesUndecodableNames()
    {
        QFETCH(QByteArray, folder);
        QFETCH(QByteArray, name);
        QFETCH(bool, isFolder);
        QFETCH(QString, named);
        const QString work = newWork();
        // The temporary folder cannot remove what it cannot spell.
        const auto cleanup = qScopeGuard([&] { removeRawEntry(QFile::encodeName(work + "/outside")); });
        // This name is not ASCII but is valid UTF-8, and it has a space. It must not be what the
        // import objects to.
        const QString outside = work + QString::fromUtf8("/outside/\xe6\xb8\xb8\xe6\x88\x8f game");
        for (const char *part : {"src", "ui", "res"})
            QDir().mkpath(outside + "/" + part);
        QDir().mkpath(outside + "/" + folder);
        QVERIFY(writeBytes(outside + "/src/main.lua", "print(1)\n"));
        // The raw helpers take the parent as a normal path and the last part as bytes. For a
        // folder, the picture goes in as well, so that leaving it out would really lose something.
        if (isFolder) {
            QVERIFY(FailureInjection::makeRawFolder(outside + "/" + folder, name));
            QVERIFY(FailureInjection::makeRawFile(outside + "/" + folder, name + "/pic.png", "png"));
        } else {
            QVERIFY(FailureInjection::makeRawFile(outside + "/" + folder, name, "x"));
        }
        QDir().mkpath(work + "/projects");
        const QString error = ::importProject(outside, work + "/projects");
        QVERIFY2(error.contains(named) && error.contains("not valid UTF-8"), qPrintable(error));
        QVERIFY(QDir(work + "/projects").isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
        // The refused source must be left as it was, with the odd name still in place.
        QVERIFY(FailureInjection::rawExists(outside + "/" + folder, name));
    }

    // The source has src, ui and res, so it passes the check for the needed folders and has to be
    // refused for its place. The project would be named after the temporary folder, which is the
    // name looked for afterwards; the wording of the error is left open.
    void importIntoItselfLeavesNothing()
    {
        // The work directory as the source: the copy would land inside what it copies.
        const QString work = newWork();
        for (const char *part : {"src", "ui", "res"})
            QDir().mkpath(work + "/" + part);
        const QString name = QDir(work).dirName();
        QVERIFY(!::importProject(work, work).isEmpty());
        QVERIFY(!QFileInfo::exists(work + "/" + name));
    }
};

// The .moc include after main brings in the meta-object code for the Q_OBJECT class. As the class
// is defined in a .cpp file, the program would not link without it.
int main(int argc, char **argv)
{
    // The studio's language is a user setting: kept in a private home.
    return runStudioTest<TestProjectModel>(argc, argv, false);
}
#include "test_project_model.moc"
