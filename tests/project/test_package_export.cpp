// Package export: checks, the bundle and its digest, the package read back with QuaZip.
#include "project/manageproject.h"
#include "project/packagearchive.h"
#include "project/threadjob.h"
#include "projectfixtures.h"
#include "tests/failureinjection.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <csignal>
#include <memory>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

namespace
{

// Keeps the calling thread (and the threads it starts) on the first CPU it may run
// on while it lives: the export then deflates and checks without worker threads.
class OneCpu
{
public:
    OneCpu()
    {
        m_pinned = sched_getaffinity(0, sizeof m_before, &m_before) == 0;
        for (int cpu = 0; m_pinned && cpu < CPU_SETSIZE; ++cpu) {
            if (CPU_ISSET(cpu, &m_before)) {
                cpu_set_t one;
                CPU_ZERO(&one);
                CPU_SET(cpu, &one);
                m_pinned = sched_setaffinity(0, sizeof one, &one) == 0;
                return;
            }
        }
    }
    ~OneCpu()
    {
        if (m_pinned)
            sched_setaffinity(0, sizeof m_before, &m_before);
    }
    OneCpu(const OneCpu &) = delete;
    OneCpu &operator=(const OneCpu &) = delete;
    bool pinned() const { return m_pinned; }

private:
    cpu_set_t m_before;
    bool m_pinned = false;
};

// Entry name -> content (folders with an empty content); empty map when not a zip.
QMap<QString, QByteArray> readZip(const QByteArray &bytes, bool *ok = nullptr)
{
    QMap<QString, QByteArray> entries;
    QBuffer buffer;
    buffer.setData(bytes);
    QuaZip zip(&buffer);
    if (ok)
        *ok = zip.open(QuaZip::mdUnzip);
    else if (!zip.open(QuaZip::mdUnzip))
        return entries;
    if (ok && !*ok)
        return entries;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        QuaZipFile file(&zip);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        entries.insert(file.getActualFileName(), file.readAll());
        file.close();
    }
    zip.close();
    return entries;
}

// A GBK resource text long enough for its set to be more than a guess: it is converted.
QString noteText()
{
    return QString::fromUtf8("这是项目资源的说明文字，它足够长，读得出是哪种编码。\r\n"
                             "第二行也写了一些中文，让检测不只是猜测。\r\n");
}

// The note as the package holds it: UTF-8 with LF line ends.
QByteArray unifiedNote()
{
    return noteText().replace(QStringLiteral("\r\n"), QStringLiteral("\n")).toUtf8();
}

} // namespace

class TestPackageExport : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_work;

    std::unique_ptr<ManageProject> newProject(const QString &name = "Demo", const QString &under = QString())
    {
        const QString base = under.isEmpty() ? m_work : under;
        QDir().mkpath(base + "/" + name);
        std::unique_ptr<ManageProject> project(new ManageProject);
        project->createFiles(base + "/" + name + "/" + name + ".rvnproj", true);
        return project;
    }

    // A project with a little of everything.
    std::unique_ptr<ManageProject> filledProject(const QString &under = QString())
    {
        auto project = newProject("Demo", under);
        const QString rvn = project->projectDir + "/rvn";
        writeBytes(rvn + "/src/main.lua", "local util = require('lib.util')\nprint(util.x)\n");
        writeBytes(rvn + "/src/lib/util.lua", "return { x = 1 }\n");
        writeBytes(rvn + "/src/lib/deep.lua", "return 2\n");
        writeBytes(rvn + "/src/readme.txt", "not compiled");
        writeBytes(rvn + "/src/.secret.lua", "hidden");
        writeBytes(rvn + "/ui/more/deep.json", "{\"deep\": true}");
        writeBytes(rvn + "/res/note.txt", gbk(noteText()));
        QByteArray picture;
        for (int i = 0; i < 70000; ++i)
            picture.append(char((i * 7919) % 256));
        writeBytes(rvn + "/res/img/pic.png", picture);
        writeBytes(rvn + "/res/.DS_Store", "hidden");
        writeBytes(m_work + "/elsewhere/far.txt", "far away");
        QFile::link(m_work + "/elsewhere", rvn + "/res/linked");
        QFile::link(project->projectDir, rvn + "/res/loop");
        return project;
    }

private slots:
    void init()
    {
        m_dir.reset(new QTemporaryDir);
        m_work = m_dir->path();
    }

    void syntaxErrorsStopTheExport_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("errorStart");
        QTest::newRow("lua") << "src/main.lua" << QByteArray("function broken(\n") << "src/main.lua";
        QTest::newRow("lua, upper-case suffix")
            << "src/OTHER.LUA" << QByteArray("x = = 1") << "src/OTHER.LUA";
        QTest::newRow("json") << "ui/ui.json" << QByteArray("{\"a\":1}{\"b\":2}") << "ui/ui.json:";
        QTest::newRow("json, mixed-case suffix") << "ui/Ui.JSON" << QByteArray("{ nope") << "ui/Ui.JSON:";
    }

    void syntaxErrorsStopTheExport()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        QFETCH(QString, errorStart);
        auto project = newProject();
        QVERIFY(writeBytes(project->projectDir + "/rvn/" + file, content));
        const QStringList before = treeListing(project->projectDir);
        const QByteArray manifest = readBytes(project->projectDir + "/rvn/manifest.json");

        const QString error = exportPackage(*project, QString());
        QVERIFY2(error.contains(errorStart), qPrintable(error));
        QCOMPARE(treeListing(project->projectDir), before);
        QCOMPARE(readBytes(project->projectDir + "/rvn/manifest.json"), manifest);
    }

    // Scripts are checked as Lua reads them: a first line starting with '#' is
    // skipped and a lone CR ends a line, the line numbers as Lua counts them.
    void checkReadsScriptsAsLuaDoes_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("error");
        QTest::newRow("#! line") << QByteArray("#!/usr/bin/lua\nprint(1)\n") << "";
        QTest::newRow("#! line, error below") << QByteArray("#!/usr/bin/lua\r\n\r\nx = = 1\r\n")
                                              << "src/main.lua:3: unexpected symbol near '='";
        QTest::newRow("lone CR ends a comment")
            << QByteArray("local a = 1 -- one\rx = = 2\r") << "src/main.lua:2: unexpected symbol near '='";
        QTest::newRow("lone CR in a long string") << QByteArray("s = [[a\rb]]\rprint(s)\r") << "";
    }
    void checkReadsScriptsAsLuaDoes()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, error);
        auto project = newProject();
        QVERIFY(writeBytes(project->projectDir + "/rvn/src/main.lua", content));
        const QString result = exportPackage(*project, QString());
        if (error.isEmpty())
            QCOMPARE(result, QString());
        else
            QVERIFY2(result.endsWith(error), qPrintable(result));
    }

    // Many files are checked at once; the answer is still the first failure in listing
    // order, scripts before UI files, even when a later failure is found sooner.
    void checksReportTheFirstFailureInOrder()
    {
        auto project = newProject();
        const QString rvn = project->projectDir + "/rvn";
        for (int i = 0; i < 200; ++i)
            QVERIFY(writeBytes(rvn + QString("/src/a%1.lua").arg(i, 3, 10, QChar('0')), "return 1\n"));
        // Slow to compile, failing at its end.
        QByteArray slow;
        for (int i = 0; i < 40000; ++i)
            slow += "local v = { 1, 2, 3 }\n";
        slow += "broken(\n";
        QVERIFY(writeBytes(rvn + "/src/a050.lua", slow));
        QVERIFY(writeBytes(rvn + "/src/a150.lua", "x = = 1"));
        QVERIFY(writeBytes(rvn + "/src/deep/down/late.lua", "y = = 2"));
        QVERIFY(writeBytes(rvn + "/ui/a.json", "{ nope"));
        const QStringList before = treeListing(project->projectDir);
        const QByteArray manifest = readBytes(rvn + "/manifest.json");

        QString error = exportPackage(*project, QString());
        QVERIFY2(error.contains("src/a050.lua:"), qPrintable(error));
        QVERIFY2(!error.contains("a150") && !error.contains("late.lua"), qPrintable(error));

        QVERIFY(writeBytes(rvn + "/src/a050.lua", "return 1\n"));
        error = exportPackage(*project, QString());
        QVERIFY2(error.contains("src/a150.lua:"), qPrintable(error));
        QVERIFY(writeBytes(rvn + "/src/a150.lua", "return 1\n"));
        error = exportPackage(*project, QString());
        QVERIFY2(error.contains("src/deep/down/late.lua:"), qPrintable(error));
        QVERIFY(writeBytes(rvn + "/src/deep/down/late.lua", "return 1\n"));
        error = exportPackage(*project, QString());
        QVERIFY2(error.contains("ui/a.json:"), qPrintable(error));
        QCOMPARE(treeListing(project->projectDir), before);
        QCOMPARE(readBytes(rvn + "/manifest.json"), manifest);
    }

    void packageReadsBack_data()
    {
        QTest::addColumn<QString>("under");
        QTest::addColumn<bool>("defaultPath");
        QTest::addColumn<bool>("oneCpu");
        QTest::newRow("default path") << QString() << true << false;
        QTest::newRow("chosen path") << QString() << false << false;
        // Only the file name's suffix names the working files.
        QTest::newRow("work folder named like a project file") << "w.rvnproj" << true << false;
        // Deflated and checked on the calling thread.
        QTest::newRow("on one CPU") << QString() << true << true;
    }

    void packageReadsBack()
    {
        QFETCH(QString, under);
        QFETCH(bool, defaultPath);
        QFETCH(bool, oneCpu);
        const QString base = under.isEmpty() ? m_work : m_work + "/" + under;
        auto project = filledProject(base);
        const QString folder = project->projectDir;
        const QStringList before = treeListing(folder);
        const QString chosen = m_work + "/out/My Package.rvn";
        QDir().mkpath(m_work + "/out");

        {
            std::unique_ptr<OneCpu> pin(oneCpu ? new OneCpu : nullptr);
            QVERIFY(!pin || pin->pinned());
            QCOMPARE(exportPackage(*project, defaultPath ? QString() : chosen), QString());
        }
        const QString packagePath = defaultPath ? folder + "/Demo.rvn" : chosen;
        const QByteArray package = readBytes(packagePath);
        QCOMPARE(package.left(8), QByteArray::fromHex("72766E0030303000"));

        bool ok = false;
        const QMap<QString, QByteArray> entries = readZip(package.mid(8), &ok);
        QVERIFY(ok);
        QCOMPARE(entries.keys(),
                 QStringList({"bin.rvm", "manifest.json", "res/", "res/img/", "res/img/pic.png",
                              "res/note.txt", "ui/", "ui/more/", "ui/more/deep.json", "ui/ui.json"}));
        QCOMPARE(entries.value("res/img/pic.png"), readBytes(folder + "/rvn/res/img/pic.png"));
        // Editable text goes in as UTF-8; the project keeps its own bytes.
        QCOMPARE(entries.value("res/note.txt"), unifiedNote());
        QCOMPARE(readBytes(folder + "/rvn/res/note.txt"), gbk(noteText()));

        const QByteArray bundle = entries.value("bin.rvm");
        const QString sha1 =
            QString::fromLatin1(QCryptographicHash::hash(bundle, QCryptographicHash::Sha1).toHex());
        const QJsonObject manifest = QJsonDocument::fromJson(entries.value("manifest.json")).object();
        QCOMPARE(manifest.value("bin_sha1").toString(), sha1);
        QCOMPARE(manifest.value("main").toString(), QString("main.lua"));
        QCOMPARE(manifest.value("tengine").toInt(), 100);
        QCOMPARE(readBytes(folder + "/rvn/manifest.json"), entries.value("manifest.json"));

        const QMap<QString, QByteArray> sources = readZip(bundle, &ok);
        QVERIFY(ok);
        QCOMPARE(sources.keys(),
                 QStringList({"lib/", "lib/deep.lua", "lib/util.lua", "main.lua", "readme.txt"}));
        QCOMPARE(sources.value("main.lua"), readBytes(folder + "/rvn/src/main.lua"));

        // Nothing of the work is left: the package is the only new entry, the manifest the only change.
        QStringList after = treeListing(folder);
        if (defaultPath)
            QVERIFY(after.removeOne("Demo.rvn"));
        QCOMPARE(after, before);
    }

    // Each entry is dated and permitted like its file, whether the checks read it, it was
    // converted to UTF-8, it is a plain resource or it went into the bundle.
    void entriesKeepDateAndPermissions()
    {
        auto project = filledProject();
        const QString rvn = project->projectDir + "/rvn";
        const QDateTime when(QDate(2021, 3, 4), QTime(5, 6, 8));
        const QFile::Permissions ownerOnly =
            QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
        const QFile::Permissions shared = ownerOnly | QFile::ExeOwner | QFile::ExeUser | QFile::ReadGroup |
                                          QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
        const struct {
            const char *file;
            const char *entry;
            bool inBundle;
            QFile::Permissions permissions;
        } cases[] = {{"ui/more/deep.json", "ui/more/deep.json", false, ownerOnly},
                     {"res/note.txt", "res/note.txt", false, shared},
                     {"res/img/pic.png", "res/img/pic.png", false, ownerOnly},
                     {"src/lib/util.lua", "lib/util.lua", true, shared}};
        for (const auto &c : cases) {
            QFile file(rvn + "/" + c.file);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(when, QFileDevice::FileModificationTime));
            file.close();
            QVERIFY(QFile::setPermissions(file.fileName(), c.permissions));
        }
        QCOMPARE(exportPackage(*project, QString()), QString());
        const QByteArray package = readBytes(project->projectDir + "/Demo.rvn").mid(8);
        const QByteArray bundle = readZip(package).value("bin.rvm");
        const QFile::Permissions recorded = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                            QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                            QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
        for (const auto &c : cases) {
            QBuffer buffer;
            buffer.setData(c.inBundle ? bundle : package);
            QuaZip zip(&buffer);
            QVERIFY(zip.open(QuaZip::mdUnzip));
            QVERIFY2(zip.setCurrentFile(c.entry), c.entry);
            QuaZipFileInfo64 info;
            QVERIFY(zip.getCurrentFileInfo(&info));
            QCOMPARE(info.dateTime.date(), when.date());
            QCOMPARE(info.dateTime.time(), when.time());
            QCOMPARE(info.getPermissions() & recorded, c.permissions & recorded);
        }
    }

    // A link to a file of the project goes in as that file's bytes, a checked script
    // and a plain resource alike.
    void linksInsideTheProjectGoInAsTheirFiles()
    {
        auto project = filledProject();
        const QString rvn = project->projectDir + "/rvn";
        QVERIFY(QFile::link(rvn + "/src/lib/util.lua", rvn + "/src/alias.lua"));
        QVERIFY(QFile::link(rvn + "/res/img/pic.png", rvn + "/res/copy.png"));
        QCOMPARE(exportPackage(*project, QString()), QString());
        const QMap<QString, QByteArray> entries =
            readZip(readBytes(project->projectDir + "/Demo.rvn").mid(8));
        QCOMPARE(entries.value("res/copy.png"), readBytes(rvn + "/res/img/pic.png"));
        QCOMPARE(readZip(entries.value("bin.rvm")).value("alias.lua"), readBytes(rvn + "/src/lib/util.lua"));
    }

    void manifestKeepsOtherKeys()
    {
        auto project = newProject();
        QVariantMap map = project->readManifest();
        map.insert("version", "2.3.4");
        map.insert("author", "someone");
        QVERIFY(project->writeManifest(map));
        QCOMPARE(exportPackage(*project, QString()), QString());
        const QVariantMap after = project->readManifest();
        QCOMPARE(after.value("version").toString(), QString("2.3.4"));
        QCOMPARE(after.value("author").toString(), QString("someone"));
        QCOMPARE(after.value("bin_sha1").toString().size(), 40);
    }

    // Recording the digest changes the digest's text and nothing else of the user's
    // manifest: numbers no double holds keep their digits, the layout stays. The
    // packed copy is the same text.
    void manifestTextKeptButTheDigest_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        const QByteArray numbers = "{\n  \"bin_sha1\": \"\",\n  \"build\": 9007199254740993,\n"
                                   "  \"serial\": 12345678901234567890,\n  \"ratio\": 1.10,\n"
                                   "  \"main\": \"main.lua\"\n}\n";
        QTest::newRow("numbers, laid out") << numbers << QByteArray(numbers).replace("\"\"", "\"%1\"");
        QTest::newRow("no digest yet, tabs and spaced colons")
            << QByteArray("{\r\n\t\"main\" : \"main.lua\",\r\n\t\"build\" : 9007199254740993\r\n}")
            << QByteArray(
                   "{\r\n\t\"main\" : \"main.lua\",\r\n\t\"build\" : 9007199254740993,\r\n\t\"bin_sha1\" : "
                   "\"%1\"\r\n}");
        QTest::newRow("escaped name, nested braces in strings")
            << QByteArray("{\"a\": [1, {\"b\": \"}\\\"\"}], \"bin\\u005fsha1\": null, \"c\": -0.0E-0}")
            << QByteArray("{\"a\": [1, {\"b\": \"}\\\"\"}], \"bin\\u005fsha1\": \"%1\", \"c\": -0.0E-0}");
        QTest::newRow("an empty object") << QByteArray("{ }") << QByteArray("{ \"bin_sha1\":\"%1\"}");
        QTest::newRow("a byte-order mark")
            << QByteArray("\xef\xbb\xbf{\"main\":\"main.lua\",\"v\":1.10}")
            << QByteArray("\xef\xbb\xbf{\"main\":\"main.lua\",\"v\":1.10,\"bin_sha1\":\"%1\"}");
    }

    void manifestTextKeptButTheDigest()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        auto project = newProject();
        const QString manifest = project->projectDir + "/rvn/manifest.json";
        QVERIFY(writeBytes(manifest, before));
        QCOMPARE(exportPackage(*project, QString()), QString());
        const QMap<QString, QByteArray> entries =
            readZip(readBytes(project->projectDir + "/Demo.rvn").mid(8));
        const QByteArray sha1 =
            QCryptographicHash::hash(entries.value("bin.rvm"), QCryptographicHash::Sha1).toHex();
        const QByteArray expected = QByteArray(after).replace("%1", sha1);
        QCOMPARE(readBytes(manifest), expected);
        QByteArray packed = expected;
        if (packed.startsWith("\xef\xbb\xbf"))
            packed.remove(0, 3);
        QCOMPARE(entries.value("manifest.json"), packed);
        // Unchanged digest: the file is left alone.
        const QDateTime written = QFileInfo(manifest).lastModified();
        QCOMPARE(project->recordBinSha1(QString::fromLatin1(sha1)), QString());
        QCOMPARE(QFileInfo(manifest).lastModified(), written);
        QCOMPARE(readBytes(manifest), expected);
    }

    // A manifest that names a key twice gets no digest added: which of the values
    // the reading takes can change with the number of members (here "main" reads as
    // main.lua, and as other.lua with a 17th member). The export says so and leaves
    // the file.
    void manifestNamingAKeyTwiceIsLeftAsItIs()
    {
        auto project = newProject();
        const QString manifest = project->projectDir + "/rvn/manifest.json";
        QByteArray before = "{\"main\":\"main.lua\",\"main\":\"other.lua\"";
        for (int i = 0; i < 13; ++i)
            before += QByteArray(i == 4 ? ",\"main\":\"main.lua\"" : "") + ",\"k" +
                      QByteArray::number(i).rightJustified(2, '0') + "\":" + QByteArray::number(i);
        before += '}';
        QVERIFY(writeBytes(manifest, before));
        QCOMPARE(project->readManifest().value("main").toString(), QString("main.lua"));
        QCOMPARE(exportPackage(*project, QString()), "the manifest(" + manifest + ") cannot be edited: it is not one JSON object that names each key once");
        QCOMPARE(readBytes(manifest), before);
    }

    // A resource text the conversion cannot read goes in as it is, and the notes name
    // the user's file; everything else of the package is as usual.
    void unconvertibleTextPackedAsItIs_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("bytes");
        // "中文說明\n第二行\n" in EUC-TW, which the toolkit cannot read.
        QTest::newRow("EUC-TW resource")
            << "res/readme.txt" << QByteArray::fromHex("c4e3c5c6eba9cdfc0adcc9c4a8c8e70a").repeated(20);
        QByteArray broken = gbk(QString::fromUtf8("资源说明，第二行，第三行\r\n")).repeated(20);
        broken.insert(40, "\x81\x20");
        QTest::newRow("broken GBK resource") << "res/notes/broken.txt" << broken;
        QTest::newRow("broken GBK in the ui folder") << "ui/about.txt" << broken;
        // "Größe prüfen" in windows-1252: too little text to tell its set by.
        const QByteArray latin("Gr\xf6\xdf"
                               "e pr\xfc"
                               "fen\n");
        QTest::newRow("short windows-1252 resource") << "res/readme.txt" << latin;
        QTest::newRow("short windows-1252 in the ui folder") << "ui/readme.txt" << latin;
    }

    void unconvertibleTextPackedAsItIs()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        auto project = filledProject();
        const QString path = project->projectDir + "/rvn/" + file;
        QVERIFY(writeBytes(path, bytes));
        QStringList notes;
        QCOMPARE(exportPackage(*project, QString(), &notes), QString());
        const QMap<QString, QByteArray> entries =
            readZip(readBytes(project->projectDir + "/Demo.rvn").mid(8));
        QCOMPARE(entries.value(file), bytes);
        QCOMPARE(readBytes(path), bytes);
        // The convertible one beside it is converted as before.
        QCOMPARE(entries.value("res/note.txt"), unifiedNote());
        QCOMPARE(notes.size(), 1);
        QVERIFY2(notes.first().contains(path), qPrintable(notes.first()));
        QVERIFY(!notes.first().contains("converted.tmp"));
    }

    // The device starts the script the manifest's "main" names: a package without it
    // is refused, naming what "main" says.
    void entryScriptMustBePacked_data()
    {
        QTest::addColumn<QString>("manifest");
        QTest::addColumn<QString>("script");
        QTest::addColumn<bool>("packs");
        QTest::newRow("the new project's") << R"({"main":"main.lua"})" << QString() << true;
        QTest::newRow("in a subfolder") << R"({"main":"lib/start.lua"})"
                                        << "lib/start.lua" << true;
        QTest::newRow("renamed away") << R"({"main":"main.lua"})"
                                      << "start.lua" << false;
        QTest::newRow("another case") << R"({"main":"Main.lua"})" << QString() << false;
        QTest::newRow("a folder") << R"({"main":"lib"})"
                                  << "lib/start.lua" << false;
        QTest::newRow("outside the sources") << R"({"main":"../ui/ui.json"})" << QString() << false;
        QTest::newRow("hidden, not packed") << R"({"main":"lib/.start.lua"})"
                                            << "lib/.start.lua" << false;
        QTest::newRow("empty") << R"({"main":""})" << QString() << false;
        QTest::newRow("no key: the default") << R"({"version":"1.0.0"})" << QString() << true;
        QTest::newRow("no key, no main.lua") << R"({"version":"1.0.0"})"
                                             << "start.lua" << false;
    }

    void entryScriptMustBePacked()
    {
        QFETCH(QString, manifest);
        QFETCH(QString, script);
        QFETCH(bool, packs);
        auto project = newProject();
        const QString src = project->sourceDirectory();
        if (!script.isEmpty()) {
            QVERIFY(writeBytes(src + "/" + script, "print(1)\n"));
            QVERIFY(QFile::remove(src + "/main.lua"));
        }
        QVERIFY(writeBytes(project->projectDir + "/rvn/manifest.json", manifest.toUtf8()));
        const QString error = exportPackage(*project, QString());
        const QString package = project->projectDir + "/Demo.rvn";
        if (packs) {
            QCOMPARE(error, QString());
            QVERIFY(QFileInfo(package).size() > 8);
            return;
        }
        const QString named = QJsonDocument::fromJson(manifest.toUtf8())
                                  .object()
                                  .value("main")
                                  .toString(QStringLiteral("main.lua"));
        QCOMPARE(error, QString("the manifest's \"main\" (%1) names no script in %2").arg(named, src));
        QVERIFY(!QFileInfo::exists(package));
    }

    // "main" is judged against what the package takes: a link out of the project and
    // a script in a linked folder (wherever it leads) are left out of the package, so a
    // run or export that names one is refused and says why; a link to a script inside
    // the project goes in with the script's bytes.
    void entryScriptLeftOutSaysWhy_data()
    {
        QTest::addColumn<QString>("main");
        QTest::addColumn<QString>("link");   // in src
        QTest::addColumn<QString>("target"); // %1: the project's rvn folder, %2: a folder outside
        QTest::addColumn<QString>("error");  // %1: src, %2: the link, %3: where it leads
        QTest::newRow("a link out of the project")
            << "main.lua"
            << "main.lua"
            << "%2/main.lua"
            << "the manifest's \"main\" (main.lua) is a link out of the project (to %3), which the package "
               "leaves out";
        QTest::newRow("in a linked folder outside") << "lib/start.lua"
                                                    << "lib"
                                                    << "%2"
                                                    << "the manifest's \"main\" (lib/start.lua) lies in the "
                                                       "linked folder %2, which the package leaves "
                                                       "out";
        QTest::newRow("in a linked folder inside the project")
            << "lib/start.lua"
            << "lib"
            << "%1/res/scripts"
            << "the manifest's \"main\" (lib/start.lua) lies in the linked folder %2, which the package "
               "leaves "
               "out";
        QTest::newRow("a link that leads nowhere")
            << "main.lua"
            << "main.lua"
            << "%2/gone.lua"
            << "the manifest's \"main\" (main.lua) names no script in %1";
        QTest::newRow("a link to a script inside the project") << "main.lua"
                                                               << "main.lua"
                                                               << "%1/res/scripts/start.lua" << QString();
    }

    void entryScriptLeftOutSaysWhy()
    {
        QFETCH(QString, main);
        QFETCH(QString, link);
        QFETCH(QString, target);
        QFETCH(QString, error);
        auto project = newProject();
        const QString rvn = project->projectDir + "/rvn";
        const QString src = project->sourceDirectory();
        QTemporaryDir outside;
        for (const QString &folder : {outside.path(), rvn + "/res/scripts"}) {
            QVERIFY(writeBytes(folder + "/main.lua", "print('main')\n"));
            QVERIFY(writeBytes(folder + "/start.lua", "print('start')\n"));
        }
        QVERIFY(writeBytes(rvn + "/manifest.json", QString(R"({"main":"%1"})").arg(main).toUtf8()));
        QVERIFY(QFile::remove(src + "/main.lua"));
        QVERIFY(writeBytes(src + "/other.lua", "print('other')\n"));
        const QString linkPath = src + "/" + link;
        const QString leadsTo = QString(target).replace("%1", rvn).replace("%2", outside.path());
        QVERIFY(FailureInjection::makeLink(leadsTo, linkPath));
        const QString package = project->projectDir + "/Demo.rvn";
        const QString answer = exportPackage(*project, QString());
        if (error.isEmpty()) {
            QCOMPARE(answer, QString());
            const QMap<QString, QByteArray> entries = readZip(readBytes(package).mid(8));
            QCOMPARE(readZip(entries.value("bin.rvm")).value("main.lua"), QByteArray("print('start')\n"));
            return;
        }
        QCOMPARE(answer, error.replace("%1", src)
                             .replace("%2", linkPath)
                             .replace("%3", QFileInfo(leadsTo).canonicalFilePath()));
        QVERIFY(!QFileInfo::exists(package));
    }

    // Without a script there is nothing to run: the build says so and names the folder.
    void emptySourceFolderNamed_data()
    {
        QTest::addColumn<bool>("removeFolder");
        QTest::newRow("empty") << false;
        QTest::newRow("missing") << true;
    }

    void emptySourceFolderNamed()
    {
        QFETCH(bool, removeFolder);
        auto project = newProject();
        const QString src = project->sourceDirectory();
        QVERIFY(QFile::remove(src + "/main.lua"));
        if (removeFolder)
            QVERIFY(QDir(src).removeRecursively());
        const QString error = exportPackage(*project, QString());
        QVERIFY2(error.contains(src) && error.contains(removeFolder ? "missing" : "empty"),
                 qPrintable(error));
        QVERIFY(!QFileInfo::exists(project->projectDir + "/Demo.rvn"));
    }

    void failedPackageWriteKeepsTheOldPackage()
    {
        auto project = filledProject();
        const QString packagePath = project->projectDir + "/Demo.rvn";
        QCOMPARE(exportPackage(*project, QString()), QString());
        const qint64 size = QFileInfo(packagePath).size();
        const QByteArray old("an older package");
        QVERIFY(writeBytes(packagePath, old));
        const QStringList before = treeListing(project->projectDir);

        // Files may grow to the zip's size but not to the package's (8 bytes more).
        struct rlimit saved;
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
        struct rlimit limited = saved;
        limited.rlim_cur = rlim_t(size - 4);
        auto previous = std::signal(SIGXFSZ, SIG_IGN);
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
        const QString error = exportPackage(*project, QString());
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previous);

        QVERIFY2(error.contains(packagePath), qPrintable(error));
        QCOMPARE(readBytes(packagePath), old);
        QCOMPARE(treeListing(project->projectDir), before);
    }

    // The check reads a script without its leading byte-order mark, Lua does not: the
    // package holds each checked file as the check read it, so what passed compiles there.
    void byteOrderMarkIsNotPacked_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("padding");
        QTest::newRow("script in the bundle") << "src/main.lua" << 0;
        QTest::newRow("script in a subfolder of src") << "src/lib/util.lua" << 0;
        QTest::newRow("script among the resources") << "res/tools/x.lua" << 0;
        QTest::newRow("UI file") << "ui/ui.json" << 0;
        // Larger than what is read whole and deflated aside.
        QTest::newRow("large script") << "src/big.lua" << 2 * 1024 * 1024;
        QTest::newRow("large UI file") << "ui/big.json" << 2 * 1024 * 1024;
    }
    void byteOrderMarkIsNotPacked()
    {
        QFETCH(QString, file);
        QFETCH(int, padding);
        const QString luac = QStandardPaths::findExecutable("luac5.1");
        QVERIFY2(!luac.isEmpty(), "luac5.1 (package lua5.1) is needed");
        const bool lua = file.endsWith(".lua");
        const bool inBundle = file.startsWith("src/");
        const QByteArray pad(padding, 'x');
        const QByteArray text = lua ? "-- " + pad + "\nlocal t = { name = \"\xE5\x90\x8D\" }\nreturn t\n"
                                    : "{\"pad\": \"" + pad + "\", \"name\": \"\xE5\x90\x8D\"}";
        const QByteArray withBom = "\xEF\xBB\xBF" + text;
        auto project = newProject();
        const QString path = project->projectDir + "/rvn/" + file;
        QVERIFY(writeBytes(path, withBom));
        QCOMPARE(exportPackage(*project, QString()), QString());

        QMap<QString, QByteArray> entries = readZip(readBytes(project->projectDir + "/Demo.rvn").mid(8));
        if (inBundle)
            entries = readZip(entries.value("bin.rvm"));
        const QByteArray packed = entries.value(inBundle ? file.mid(4) : file);
        QCOMPARE(packed.size(), text.size());
        QCOMPARE(packed, text);
        // The project keeps its own bytes.
        QCOMPARE(readBytes(path), withBom);
        if (!lua)
            return;
        auto compiles = [&luac](const QString &script) {
            QProcess compiler;
            compiler.start(luac, {"-p", script});
            return compiler.waitForFinished(30000) && compiler.exitStatus() == QProcess::NormalExit &&
                   compiler.exitCode() == 0;
        };
        const QString taken = m_work + "/taken.lua";
        QVERIFY(writeBytes(taken, packed));
        QVERIFY(compiles(taken));
        // What the device would have got before.
        QVERIFY(!compiles(path));
    }

    // A build given up puts nothing in place, however late it is given up: neither the
    // package nor a digest in the manifest.
    void givenUpBuildWritesNothing_data()
    {
        QTest::addColumn<bool>("whileWriting");
        QTest::newRow("at once") << false;
        // The package is written aside first; the build is given up before it is put in place.
        QTest::newRow("while the package is written") << true;
    }
    void givenUpBuildWritesNothing()
    {
        QFETCH(bool, whileWriting);
        auto project = newProject();
        // Random bytes do not shrink: the package takes a while to write.
        QByteArray noise(96 * 1024 * 1024, Qt::Uninitialized);
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(noise.data()), noise.size() / 4);
        QVERIFY(writeBytes(project->resDirectory() + "/noise.bin", noise));
        const QString manifest = project->projectDir + "/rvn/manifest.json";
        const QByteArray before = readBytes(manifest);
        const QString out = m_work + "/out";
        QVERIFY(QDir().mkpath(out));
        const QString package = out + "/Demo.rvn";

        ThreadJob build;
        build.start(ThreadJob::exporting(*project, package));
        if (whileWriting) {
            // Written into a file without a name yet, open in this process.
            auto writing = [&out] {
                const QByteArray folder = QFile::encodeName(out) + '/';
                for (const QString &fd :
                     QDir("/proc/self/fd")
                         .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
                    char target[4096];
                    const ssize_t size =
                        readlink(QFile::encodeName("/proc/self/fd/" + fd).constData(), target, sizeof target);
                    if (size > 0 && QByteArray(target, int(size)).startsWith(folder))
                        return true;
                }
                return false;
            };
            QElapsedTimer clock;
            clock.start();
            while (!writing() && !QFileInfo::exists(package) && clock.elapsed() < 60000)
                QThread::usleep(200);
            QVERIFY2(!QFileInfo::exists(package), "put in place before the write was seen");
            QVERIFY(writing());
        }
        build.cancel();
        ThreadJob::waitForAll();
        QCoreApplication::processEvents();
        QCOMPARE(QDir(out).entryList(QDir::Files | QDir::Hidden), QStringList());
        QCOMPARE(readBytes(manifest), before);
    }

    // A cancel while the package is put in place does not wait for the disk sync, which
    // comes before the step a cancel waits for. The bound is half what a sync of as many
    // bytes takes here (a cancel takes well under a millisecond); a disk that syncs too
    // fast to tell is skipped.
    void cancelWaitsForNoSync()
    {
        const qint64 size = 128 * 1024 * 1024;
        QByteArray noise(int(size), Qt::Uninitialized);
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(noise.data()), noise.size() / 4);
        const auto writeSynced = [&noise](const QString &path) -> qint64 {
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly) || file.write(noise) != noise.size() || !file.flush())
                return -1;
            QElapsedTimer clock;
            clock.start();
            return ::fdatasync(file.handle()) == 0 ? clock.elapsed() : -1;
        };
        const QString stored = m_work + "/noise.bin";
        QVERIFY(writeSynced(stored) >= 0);
        const qint64 syncMs = writeSynced(m_work + "/reference.bin");
        QVERIFY(syncMs >= 0);
        QVERIFY(QFile::remove(m_work + "/reference.bin"));
        if (syncMs < 40)
            QSKIP(qPrintable(QString("the disk syncs 128 MB in %1 ms: too fast to tell").arg(syncMs)));

        const QString folder = m_work + "/folder";
        QVERIFY(writeBytes(folder + "/a.txt", "a"));
        const QString out = m_work + "/out";
        QVERIFY(QDir().mkpath(out));
        const QString package = out + "/Demo.rvn";
        CancelGate cancel;
        ZipOptions options;
        options.cancel = &cancel;
        options.extraStored.append(qMakePair(QString("noise.bin"), stored));
        std::atomic<long> writerThread{0};
        QString error;
        std::thread writer([&] {
            writerThread = long(::syscall(SYS_gettid));
            error = writePackage(package, folder, options);
        });
        // The writer's syscall, as the kernel shows it: the sync is under way.
        const auto syncing = [&writerThread] {
            QFile status(QString("/proc/self/task/%1/syscall").arg(writerThread.load()));
            if (!status.open(QIODevice::ReadOnly))
                return false;
            const long call = status.readAll().split(' ').value(0).toLong();
            return call == SYS_fdatasync || call == SYS_fsync;
        };
        QElapsedTimer clock;
        clock.start();
        bool seen = false;
        while (!(seen = writerThread && syncing()) && clock.elapsed() < 60000 && !QFileInfo::exists(package))
            QThread::usleep(100);
        clock.restart();
        cancel.cancel();
        const qint64 cancelMs = clock.elapsed();
        writer.join();
        if (!seen)
            QSKIP("the sync ended before it was seen");
        qInfo() << "cancel waited" << cancelMs << "ms, a sync takes" << syncMs << "ms";
        QVERIFY2(cancelMs < syncMs / 2, qPrintable(QString("%1 ms, sync %2 ms").arg(cancelMs).arg(syncMs)));
        // Given up, or put in place whole just before: nothing half written is left.
        const QStringList left = QDir(out).entryList(QDir::Files | QDir::Hidden);
        QVERIFY2(left.isEmpty() || (left == QStringList{"Demo.rvn"} && error.isEmpty()),
                 qPrintable(left.join(',')));
    }

    // Text behind a NUL byte behind the root is text behind the root: the export refuses it.
    void textBehindNulRefused()
    {
        auto project = newProject();
        const QString ui = project->projectDir + "/rvn/ui/ui.json";
        QVERIFY(writeBytes(ui, QByteArray("{\"a\": 1}\0 {\"b\": 2}", 18)));
        const QString error = exportPackage(*project, QString());
        QVERIFY2(error.contains("Demo/rvn/ui/ui.json:1:10:"), qPrintable(error));
        QVERIFY(!QFileInfo::exists(project->projectDir + "/Demo.rvn"));
    }

    void noProjectNoPackage()
    {
        ManageProject project;
        QCOMPARE(exportPackage(project, m_work + "/x.rvn"), QString("[] is unvalid"));
        QVERIFY(!QFileInfo::exists(m_work + "/x.rvn"));
    }

    void unwritablePackagePathIsAnError()
    {
        auto project = newProject();
        QVERIFY(writeBytes(m_work + "/plainfile", "x"));
        const QString error = exportPackage(*project, m_work + "/plainfile/Demo.rvn");
        QVERIFY(!error.isEmpty());
        QVERIFY(QFileInfo(m_work + "/plainfile").isFile());
    }

    void packageInsideTheProjectIsNotPacked()
    {
        auto project = newProject();
        const QString inside = project->resDirectory() + "/Demo.rvn";
        QCOMPARE(exportPackage(*project, inside), QString());
        QCOMPARE(exportPackage(*project, inside), QString());
        const QMap<QString, QByteArray> entries = readZip(readBytes(inside).mid(8));
        QVERIFY(entries.contains("res/"));
        QVERIFY(!entries.contains("res/Demo.rvn"));
    }

    // A file the user cannot read is named instead of a bare "compress
    // failed", a folder that cannot be listed instead of going in empty; the
    // export runs as the user "nobody" in a child, for whom permissions hold.
    void unreadableEntriesAreNamed_data()
    {
        QTest::addColumn<QString>("unreadable");
        QTest::addColumn<bool>("brokenScript");
        QTest::newRow("script") << "src/lib/util.lua" << false;
        QTest::newRow("UI file") << "ui/more/deep.json" << false;
        QTest::newRow("resource") << "res/img/pic.png" << false;
        QTest::newRow("resource folder") << "res/img" << false;
        QTest::newRow("script folder") << "src/lib" << false;
        // What cannot be read is named before any check's failure.
        QTest::newRow("resource, and a script that does not compile") << "res/img/pic.png" << true;
        QTest::newRow("UI file, and a script that does not compile") << "ui/more/deep.json" << true;
    }
    void unreadableEntriesAreNamed()
    {
        QFETCH(QString, unreadable);
        QFETCH(bool, brokenScript);
        auto project = filledProject();
        if (brokenScript)
            writeBytes(project->projectDir + "/rvn/src/main.lua", "function broken(\n");
        const QString locked = project->projectDir + "/rvn/" + unreadable;
        const QString package = m_work + "/out.rvn";
        QVERIFY(FailureInjection::giveToUnprivilegedUser(m_work));
        QVERIFY(chmod(QFile::encodeName(locked).constData(), 0) == 0);
        const QString error =
            FailureInjection::asUnprivilegedUser([&] { return exportPackage(*project, package); });
        QVERIFY(chmod(QFile::encodeName(locked).constData(), 0700) == 0);
        QCOMPARE(error, "these cannot be read: " + locked);
        QVERIFY(!QFileInfo::exists(package));
    }

    // The listing skips a name that is not valid UTF-8: the export names it instead
    // of leaving the file out of the package unseen.
    void undecodableNamesAreNamed_data()
    {
        QTest::addColumn<QByteArray>("folder");
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<bool>("isFolder");
        QTest::addColumn<QString>("shown");
        QTest::newRow("resource file")
            << QByteArray("res") << QByteArray("caf\xe9.txt") << false << "res/caf\\xE9.txt";
        QTest::newRow("resource folder")
            << QByteArray("res") << QByteArray("dossier\xe9") << true << "res/dossier\\xE9";
        QTest::newRow("script in the bundle")
            << QByteArray("src/lib") << QByteArray("\xff\xfe.lua") << false << "src/lib/\\xFF\\xFE.lua";
    }
    void undecodableNamesAreNamed()
    {
        QFETCH(QByteArray, folder);
        QFETCH(QByteArray, name);
        QFETCH(bool, isFolder);
        QFETCH(QString, shown);
        auto project = filledProject();
        const QString where = project->projectDir + "/rvn/" + QString::fromUtf8(folder);
        if (isFolder) {
            QVERIFY(FailureInjection::makeRawFolder(where, name));
            QVERIFY(FailureInjection::makeRawFile(where, name + "/inside.txt", "in"));
        } else {
            QVERIFY(FailureInjection::makeRawFile(where, name, "return 1\n"));
        }
        const QString package = m_work + "/out.rvn";
        const QString error = exportPackage(*project, package);
        QVERIFY2(error.contains(shown), qPrintable(error));
        QVERIFY2(error.contains("UTF-8"), qPrintable(error));
        QVERIFY(!QFileInfo::exists(package));
    }
};

QTEST_MAIN(TestPackageExport)
#include "test_package_export.moc"
