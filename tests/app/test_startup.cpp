// Runs the real studio binary: it starts, shows its window, writes its log, closes cleanly
// on SIGTERM (during a work-directory move or an import too), leaves a crash record when it
// dies of a fatal signal, and comes up whatever lies where its settings file should be.
#include "tests/failureinjection.h"
#include "tests/legacytext.h"
#include "tests/shortscripts.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/mount.h>
#include <unistd.h>

// How long a studio may take to come up or to close on a busy machine; a healthy one
// takes about a second.
const int kPatienceMs = 60000;

class TestStartup : public QObject
{
    Q_OBJECT
private:
    static QString binary() { return qEnvironmentVariable("LUMORA_BIN_DIR") + "/lumora"; }

    static QString readAll(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    // A studio in its own world: temporary home, config and executable folder.
    // With overrideAppDir false the studio finds its folder from its own executable.
    void start(QProcess &process, const QTemporaryDir &dir, const QString &program = binary(),
               bool overrideAppDir = true)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", dir.filePath("home"));
        env.insert("XDG_CONFIG_HOME", dir.filePath("config"));
        env.insert("XDG_DATA_HOME", dir.filePath("data"));
        env.insert("XDG_CACHE_HOME", dir.filePath("cache"));
        env.insert("XDG_RUNTIME_DIR", dir.filePath("run"));
        // Recovery copies the data folder cannot take may go to the temporary folder.
        env.insert("TMPDIR", dir.filePath("tmp"));
        QDir().mkpath(dir.filePath("tmp"));
        if (overrideAppDir)
            env.insert("LUMORA_APP_DIR", dir.filePath("app"));
        env.insert("LUMORA_UPDATE_URL", "http://127.0.0.1:9/update.php");
        env.insert("QT_QPA_PLATFORM", "offscreen");
        QDir().mkpath(dir.filePath("home/Documents"));
        QDir().mkpath(dir.filePath("app"));
        QDir().mkpath(dir.filePath("cwd"));
        QDir().mkpath(dir.filePath("run"));
        QFile::setPermissions(dir.filePath("run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(dir.filePath("cwd"));
        process.setProgram(program);
        process.start();
        QVERIFY(process.waitForStarted(kPatienceMs));
    }

    // Ends the studio when a test leaves before it has.
    static auto reapedAtEnd(QProcess &studio)
    {
        return qScopeGuard([&studio] {
            if (studio.state() != QProcess::NotRunning) {
                studio.kill();
                studio.waitForFinished(kPatienceMs);
            }
        });
    }

    // What the studio said on standard error until it said line, ended, or took too long.
    static QByteArray awaitSaying(QProcess &studio, const QByteArray &line)
    {
        QByteArray said;
        QElapsedTimer clock;
        clock.start();
        while (!said.contains(line) && studio.state() == QProcess::Running && clock.elapsed() < kPatienceMs) {
            studio.waitForReadyRead(100);
            said += studio.readAllStandardError();
        }
        return said;
    }

    bool waitForLog(const QString &path, const QString &needle, const QProcess &studio)
    {
        QElapsedTimer clock;
        clock.start();
        while (!readAll(path).contains(needle)) {
            if (clock.elapsed() > kPatienceMs || studio.state() != QProcess::Running)
                return readAll(path).contains(needle);
            QTest::qWait(50);
        }
        return true;
    }

    // The notice is a detached process in the same folder; the test ends it. It is
    // known by its environment only once it has replaced the crashed process's copy,
    // which on a busy machine may be well after the studio has ended.
    static bool endCrashNotices(const QString &cwd)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < kPatienceMs) {
            bool ended = false;
            for (const QString &pid : QDir("/proc").entryList(QDir::Dirs)) {
                if (!pid.toInt())
                    continue;
                if (QFileInfo("/proc/" + pid + "/cwd").symLinkTarget() != cwd)
                    continue;
                QFile env("/proc/" + pid + "/environ");
                if (env.open(QIODevice::ReadOnly) && env.readAll().contains("LUMORA_CRASH_NOTICE=1"))
                    ended = ::kill(pid.toInt(), SIGKILL) == 0 || ended;
            }
            if (ended)
                return true;
            QTest::qWait(50);
        }
        return false;
    }

private slots:
    void startsLogsAndClosesCleanly()
    {
        QTemporaryDir dir;
        const QString log = dir.filePath("app/debuglog.txt");
        QDir().mkpath(dir.filePath("app"));
        QFile stale(log);
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.write("stale record\n");
        stale.close();

        QProcess studio;
        start(studio, dir);
        QVERIFY2(waitForLog(log, "]:studio started (", studio), qPrintable(readAll(log)));
        QVERIFY(!readAll(log).contains("stale record"));

        ::kill(pid_t(studio.processId()), SIGTERM);
        QVERIFY(studio.waitForFinished(kPatienceMs));
        QCOMPARE(studio.exitStatus(), QProcess::NormalExit);
        QCOMPARE(studio.exitCode(), 0);
    }

    // Without an override the log lies beside the executable, wherever it was started from.
    void logBesideTheExecutable()
    {
        QTemporaryDir dir;
        QDir().mkpath(dir.filePath("bin"));
        const QString copy = dir.filePath("bin/lumora");
        QVERIFY(QFile::copy(binary(), copy));
        QProcess studio;
        start(studio, dir, copy, false);
        QVERIFY2(waitForLog(dir.filePath("bin/debuglog.txt"), "]:studio started (", studio),
                 qPrintable(readAll(dir.filePath("bin/debuglog.txt"))));
        ::kill(pid_t(studio.processId()), SIGTERM);
        QVERIFY(studio.waitForFinished(kPatienceMs));
        QCOMPARE(studio.exitCode(), 0);
    }

    void fatalSignalLeavesCrashRecord()
    {
        QTemporaryDir dir;
        QProcess studio;
        start(studio, dir);
        QVERIFY(waitForLog(dir.filePath("app/debuglog.txt"), "]:studio started (", studio));

        ::kill(pid_t(studio.processId()), SIGSEGV);
        QVERIFY(studio.waitForFinished(kPatienceMs));
        QCOMPARE(studio.exitStatus(), QProcess::CrashExit);

        const QString record = readAll(dir.filePath("cwd/dumpfile.dmp"));
        QVERIFY2(record.startsWith("signal 11"), qPrintable(record));
        QVERIFY(record.contains("backtrace:"));
        QVERIFY(endCrashNotices(QFileInfo(dir.filePath("cwd")).canonicalFilePath()));
    }

    // The settings folder is on a full disk: a termination still ends the studio, with
    // no message waiting for a click, the old settings file whole and the failure logged.
    void terminationOnFullSettingsDisk()
    {
        if (geteuid() != 0)
            QSKIP("mounting a small file system needs root");
        QTemporaryDir dir;
        const QString config = dir.filePath("config");
        QVERIFY(QDir().mkpath(config));
        if (::mount("tmpfs", QFile::encodeName(config).constData(), "tmpfs", 0, "size=64k") != 0)
            QSKIP("no tmpfs can be mounted here");
        const auto unmount =
            qScopeGuard([&] { ::umount2(QFile::encodeName(config).constData(), MNT_DETACH); });
        const QString settings = config + "/Lumora/Rirezazodavi.conf";
        QVERIFY(QDir().mkpath(QFileInfo(settings).absolutePath()));
        const QByteArray old = "[DEFAULT]\nLanguageVersion=2\n\n[FILEPATH]\nLastFileName=kept\n";
        {
            QFile file(settings);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(old), qint64(old.size()));
        }
        {
            QFile filler(config + "/filler");
            QVERIFY(filler.open(QIODevice::WriteOnly));
            const QByteArray block(1024, 'f');
            while (filler.write(block) == block.size() && filler.flush()) {
            }
        }

        QProcess studio;
        start(studio, dir);
        const QString log = dir.filePath("app/debuglog.txt");
        QVERIFY2(waitForLog(log, "]:studio started (", studio), qPrintable(readAll(log)));
        ::kill(pid_t(studio.processId()), SIGTERM);
        QVERIFY2(studio.waitForFinished(60000), "the studio did not end");
        QCOMPARE(studio.exitStatus(), QProcess::NormalExit);
        QCOMPARE(studio.exitCode(), 0);
        QCOMPARE(readAll(settings).toUtf8(), old);
        QVERIFY2(readAll(log).contains("the settings were not saved: save file(" + settings + ") failed"),
                 qPrintable(readAll(log)));
    }

    // A damaged settings file never keeps the studio from coming up: a count that promises
    // more entries than there are, or a file that is no settings file at all (set aside,
    // not destroyed). The bound is generous for a busy machine; it takes well under a second.
    void damagedSettingsFileStillStarts_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("setAside");
        QTest::newRow("huge count of last open files")
            << "text" << QByteArray("[LASTOPENFILES]\nsize=2147483647\n1\\FILENAME=/nowhere/a.lua\n")
            << false;
        QTest::newRow("huge count of editor styles")
            << "text" << QByteArray("[LEXERLUA]\nsize=2147483647\n1\\DESCRIPTION=Comment\n") << false;
        QTest::newRow("FIFO") << "fifo" << QByteArray() << true;
        // The organization's file is none of the studio's: left alone, and never opened.
        QTest::newRow("FIFO as the organization's file") << "organization fifo" << QByteArray() << false;
        QTest::newRow("file of 3 GiB") << "sparse" << QByteArray() << true;
    }

    void damagedSettingsFileStillStarts()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, content);
        QFETCH(bool, setAside);
        QTemporaryDir dir;
        const QString settings = dir.filePath("config/Lumora/Rirezazodavi.conf");
        QVERIFY(QDir().mkpath(QFileInfo(settings).absolutePath()));
        if (kind == "fifo") {
            QVERIFY(FailureInjection::makeFifo(settings));
        } else if (kind == "organization fifo") {
            QVERIFY(FailureInjection::makeFifo(dir.filePath("config/Lumora.conf")));
        } else if (kind == "sparse") {
            QVERIFY(FailureInjection::makeSparseFile(settings, qint64(3) << 30));
        } else {
            QFile file(settings);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(content), qint64(content.size()));
        }

        QProcess studio;
        start(studio, dir);
        const QString log = dir.filePath("app/debuglog.txt");
        QVERIFY2(waitForLog(log, "]:studio started (", studio), qPrintable(readAll(log)));

        const QFileInfo aside(settings + ".damaged");
        QCOMPARE(aside.exists(), setAside);
        if (kind == "fifo")
            QVERIFY(!aside.isFile());
        if (kind == "sparse")
            QCOMPARE(aside.size(), qint64(3) << 30);

        ::kill(pid_t(studio.processId()), SIGTERM);
        QVERIFY(studio.waitForFinished(kPatienceMs));
        QCOMPARE(studio.exitStatus(), QProcess::NormalExit);
        QCOMPARE(studio.exitCode(), 0);
        // The exit wrote a good file in its place.
        QVERIFY(QFileInfo(settings).isFile());
        QVERIFY(QFileInfo(settings).size() < 1 << 20);
        QVERIFY(readAll(settings).contains("[FILEPATH]"));
    }

    void terminationDuringAMove_data()
    {
        QTest::addColumn<int>("signo");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
    }

    // The studio's own main, driven as a user would (tests/app/studiodriver.cpp): an edit
    // left open, a new work path taken with Apply, the old one's 300 MB moved. A termination
    // while the move's progress is up ends the studio; the move is taken back (or done), the
    // work path saved is the one that holds the projects, and the edit is saved where its
    // file is. A healthy studio ends within a few seconds; the bound is for a busy machine.
    void terminationDuringAMove()
    {
        QFETCH(int, signo);
        QTemporaryDir dir;
        const QString old = dir.filePath("home/old");
        const QString fresh = dir.filePath("home/fresh");
        const QString project = old + "/alpha";
        QVERIFY(QDir().mkpath(project + "/rvn/src"));
        QVERIFY(QDir().mkpath(project + "/rvn/res"));
        QVERIFY(QDir().mkpath(project + "/rvn/ui"));
        QVERIFY(QDir().mkpath(fresh));
        const auto write = [](const QString &path, const QByteArray &bytes) {
            QFile file(path);
            return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
        };
        QVERIFY(write(project + "/alpha.rvnproj", QByteArray()));
        QVERIFY(write(project + "/rvn/manifest.json", "{\"version\": \"1.0.0\", \"main\": \"main.lua\"}\n"));
        QVERIFY(write(project + "/rvn/src/main.lua", "print(1)\n"));
        QByteArray noise(10 * 1024 * 1024, Qt::Uninitialized);
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(noise.data()), noise.size() / 4);
        for (int i = 0; i < 30; ++i)
            QVERIFY(write(project + QString("/rvn/res/large%1.bin").arg(i), noise));
        const QString settings = dir.filePath("config/Lumora/Rirezazodavi.conf");
        QVERIFY(QDir().mkpath(QFileInfo(settings).absolutePath()));
        // The list of open files ends with the one in front.
        const QString settingsText = "[FILEPATH]\nWorkPath=%1\n\n[LASTOPENFILES]\n1\\FILENAME=%2\n"
                                     "2\\FILENAME=%2\nsize=2\n";
        QVERIFY(write(settings, settingsText.arg(old, project + "/rvn/src/main.lua").toUtf8()));

        qputenv("LUMORA_DRIVE_WORK_PATH", QFile::encodeName(fresh));
        QProcess studio;
        start(studio, dir, QCoreApplication::applicationDirPath() + "/studio_driven");
        qunsetenv("LUMORA_DRIVE_WORK_PATH");
        const auto killed = reapedAtEnd(studio);
        QByteArray said = awaitSaying(studio, "driver: progress up");
        QVERIFY2(said.contains("driver: progress up"), said.constData());
        ::kill(pid_t(studio.processId()), signo);
        QElapsedTimer clock;
        clock.start();
        QVERIFY2(studio.waitForFinished(kPatienceMs), "the studio did not end");
        qInfo() << "ended" << clock.elapsed() << "ms after the signal";
        QCOMPARE(studio.exitStatus(), QProcess::NormalExit);
        QCOMPARE(studio.exitCode(), 0);
        said += studio.readAllStandardError();
        QVERIFY2(said.contains("driver: asked"), said.constData());

        // Where the projects are is the work path the next start takes.
        const QString path = QSettings(settings, QSettings::IniFormat).value("FILEPATH/WorkPath").toString();
        QVERIFY2(path == old || path == fresh, qPrintable(path));
        const QString other = path == old ? fresh : old;
        QCOMPARE(QDir(other).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
        for (int i = 0; i < 30; ++i) {
            QFile large(path + QString("/alpha/rvn/res/large%1.bin").arg(i));
            QVERIFY(large.open(QIODevice::ReadOnly));
            QVERIFY(large.readAll() == noise);
        }
        QFile main(path + "/alpha/rvn/src/main.lua");
        QVERIFY(main.open(QIODevice::ReadOnly));
        QCOMPARE(main.readAll(), QByteArray("-- edited\nprint(1)\n"));
    }

    // The studio's own main, driven as a user would (tests/app/studiodriver.cpp): a project
    // of 200 MB, hidden entries among its files, is loaded into an empty work path. A
    // termination while the import's progress is up ends the studio promptly; the work
    // path then holds the whole project or nothing, not even the folder it was copied in.
    void terminationDuringAnImport()
    {
        QTemporaryDir dir;
        const QString work = dir.filePath("home/work");
        const QString outside = dir.filePath("home/outside/game");
        for (const char *part : {"src", "ui", "res/.cache"})
            QVERIFY(QDir().mkpath(outside + "/" + part));
        QVERIFY(QDir().mkpath(work));
        const auto write = [](const QString &path, const QByteArray &bytes) {
            QFile file(path);
            return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
        };
        QVERIFY(write(outside + "/src/main.lua", "print(1)\n"));
        QVERIFY(write(outside + "/src/.hidden.lua", "h = 1\n"));
        QVERIFY(write(outside + "/res/.keep", QByteArray()));
        QByteArray noise(10 * 1024 * 1024, Qt::Uninitialized);
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(noise.data()), noise.size() / 4);
        for (int i = 0; i < 20; ++i)
            QVERIFY(write(outside + QString("/res/.cache/large%1.bin").arg(i), noise));
        const QString settings = dir.filePath("config/Lumora/Rirezazodavi.conf");
        QVERIFY(QDir().mkpath(QFileInfo(settings).absolutePath()));
        QVERIFY(write(settings, QString("[FILEPATH]\nWorkPath=%1\n").arg(work).toUtf8()));

        // A fast machine copies it all before the driver looks: the import waits at a
        // file halfway until the progress was seen up.
        FailureInjection::OpenHeld halfway(outside + "/res/.cache/large10.bin");
        qputenv("LUMORA_DRIVE_IMPORT", QFile::encodeName(outside));
        QProcess studio;
        start(studio, dir, QCoreApplication::applicationDirPath() + "/studio_driven");
        qunsetenv("LUMORA_DRIVE_IMPORT");
        const auto killed = reapedAtEnd(studio);
        QByteArray said = awaitSaying(studio, "driver: progress up");
        halfway.release();
        QVERIFY2(said.contains("driver: progress up"), said.constData());
        ::kill(pid_t(studio.processId()), SIGTERM);
        QElapsedTimer clock;
        clock.start();
        QVERIFY2(studio.waitForFinished(kPatienceMs), "the studio did not end");
        qInfo() << "ended" << clock.elapsed() << "ms after the signal";
        QCOMPARE(studio.exitStatus(), QProcess::NormalExit);
        QCOMPARE(studio.exitCode(), 0);

        const QStringList left = QDir(work).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        if (left.isEmpty())
            return;
        // Finished before the signal was seen: whole, then.
        QCOMPARE(left, QStringList{"game"});
        QVERIFY(QFileInfo(work + "/game/game.rvnproj").isFile());
        for (int i = 0; i < 20; ++i) {
            QFile large(work + QString("/game/rvn/res/.cache/large%1.bin").arg(i));
            QVERIFY(large.open(QIODevice::ReadOnly));
            QVERIFY(large.readAll() == noise);
        }
        QVERIFY(QFileInfo(work + "/game/rvn/src/.hidden.lua").isFile());
        QVERIFY(QFileInfo(work + "/game/rvn/res/.keep").isFile());
    }

    void terminationLeavesTheWorkPathAlone_data()
    {
        QTest::addColumn<QByteArray>("hold");
        QTest::newRow("after Apply") << QByteArray("WorkPath");
        QTest::newRow("at \"Move the content?\"") << QByteArray("MoveDirectory");
    }

    // A question the termination cuts short has no answer: the work path saved is the
    // one that holds the projects, and nothing moved.
    void terminationLeavesTheWorkPathAlone()
    {
        QFETCH(QByteArray, hold);
        QTemporaryDir dir;
        const QString old = dir.filePath("home/old");
        const QString fresh = dir.filePath("home/fresh");
        QVERIFY(QDir().mkpath(old + "/alpha/rvn/src"));
        QVERIFY(QDir().mkpath(fresh));
        const auto write = [](const QString &path, const QByteArray &bytes) {
            QFile file(path);
            return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
        };
        QVERIFY(write(old + "/alpha/alpha.rvnproj", QByteArray()));
        QVERIFY(write(old + "/alpha/rvn/src/main.lua", "print(1)\n"));
        const QString settings = dir.filePath("config/Lumora/Rirezazodavi.conf");
        QVERIFY(QDir().mkpath(QFileInfo(settings).absolutePath()));
        QVERIFY(write(settings, QString("[FILEPATH]\nWorkPath=%1\n\n[LASTOPENFILES]\n1\\FILENAME=%2\n"
                                        "2\\FILENAME=%2\nsize=2\n")
                                    .arg(old, old + "/alpha/rvn/src/main.lua")
                                    .toUtf8()));

        qputenv("LUMORA_DRIVE_WORK_PATH", QFile::encodeName(fresh));
        qputenv("LUMORA_DRIVE_HOLD", hold);
        QProcess studio;
        start(studio, dir, QCoreApplication::applicationDirPath() + "/studio_driven");
        qunsetenv("LUMORA_DRIVE_WORK_PATH");
        qunsetenv("LUMORA_DRIVE_HOLD");
        const auto killed = reapedAtEnd(studio);
        QByteArray said = awaitSaying(studio, "driver: holding");
        QVERIFY2(said.contains("driver: holding"), said.constData());
        ::kill(pid_t(studio.processId()), SIGTERM);
        QVERIFY2(studio.waitForFinished(kPatienceMs), "the studio did not end");
        QCOMPARE(studio.exitCode(), 0);
        QCOMPARE(QSettings(settings, QSettings::IniFormat).value("FILEPATH/WorkPath").toString(), old);
        QVERIFY(QFileInfo(old + "/alpha/rvn/src/main.lua").isFile());
        QCOMPARE(QDir(fresh).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
    }

    // The recovery copies in the data folder of the studio started in dir.
    static QStringList recoveryCopies(const QTemporaryDir &dir)
    {
        const QDir folder(dir.filePath("data/Lumora/Rirezazodavi/recovery"));
        QStringList copies;
        for (const QString &name : folder.entryList({"*.recovered.txt"}, QDir::Files))
            copies << folder.filePath(name);
        return copies;
    }

    void endingKeepsEditsItCannotSave_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("changedOutside");
        QTest::addColumn<int>("signo");
        QTest::newRow("changed outside") << QByteArray("print(1)\n") << "-- edited\n" << true << int(SIGTERM);
        QTest::newRow("changed outside, SIGHUP") << QByteArray("print(1)\n") << "-- edited\n"
                                                 << true << int(SIGHUP);
        const QString big5 = QString("-- %1\nprint(1)\n").arg(traditionalChineseLines().at(2));
        QTest::newRow("Korean typed into Big5")
            << encodedAs(big5, "BIG5") << QString::fromUtf8("-- 한국어\n") << false << int(SIGINT);
    }

    // The studio's own main with a file left open: text typed into it that the ending
    // cannot put in the file (another program rewrote it meanwhile; its set cannot
    // hold the text). A termination signal ends it cleanly, the file keeps what it
    // held, and the typed text is in a recovery copy named in the log. The next start
    // opens it again as an unsaved document of its file; ended again and again (three
    // endings in all), it is still not written over another program's text, and a copy
    // still holds it.
    void endingKeepsEditsItCannotSave()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, typed);
        QFETCH(bool, changedOutside);
        QFETCH(int, signo);
        QTemporaryDir dir;
        const QString project = dir.filePath("home/work/alpha");
        QVERIFY(QDir().mkpath(project + "/rvn/src"));
        const QString main = project + "/rvn/src/main.lua";
        const auto write = [](const QString &path, const QByteArray &content) {
            QFile file(path);
            return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
        };
        QVERIFY(write(main, bytes));
        const QString settings = dir.filePath("config/Lumora/Rirezazodavi.conf");
        QVERIFY(QDir().mkpath(QFileInfo(settings).absolutePath()));
        QVERIFY(write(settings, QString("[FILEPATH]\nWorkPath=%1\n\n[LASTOPENFILES]\n1\\FILENAME=%2\n"
                                        "2\\FILENAME=%2\nsize=2\n")
                                    .arg(dir.filePath("home/work"), main)
                                    .toUtf8()));

        qputenv("LUMORA_DRIVE_EDIT", typed.toUtf8());
        QProcess studio;
        start(studio, dir, QCoreApplication::applicationDirPath() + "/studio_driven");
        qunsetenv("LUMORA_DRIVE_EDIT");
        const auto killed = reapedAtEnd(studio);
        QByteArray said = awaitSaying(studio, "driver: edited");
        QVERIFY2(said.contains("driver: edited"), said.constData());
        const QByteArray other = "-- written by another program\n";
        if (changedOutside)
            QVERIFY(write(main, other));
        const QByteArray onDisk = changedOutside ? other : bytes;

        ::kill(pid_t(studio.processId()), signo);
        QVERIFY2(studio.waitForFinished(kPatienceMs), "the studio did not end");
        QCOMPARE(studio.exitStatus(), QProcess::NormalExit);
        QCOMPARE(studio.exitCode(), 0);
        said += studio.readAllStandardError();
        QFile file(main);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), onDisk);
        file.close();

        QStringList copies = recoveryCopies(dir);
        QCOMPARE(copies.size(), 1);
        const QString copy = readAll(copies.first());
        QVERIFY2(copy.contains(typed) && copy.contains(main), qPrintable(copy));
        const QString log = dir.filePath("app/debuglog.txt");
        QVERIFY2(readAll(log).contains(copies.first()), qPrintable(readAll(log)));
        QVERIFY2(said.contains(copies.first().toUtf8()), said.constData());

        // The next start: the edit is open again, unsaved, and the start says so. Its
        // notice stands until the termination ends it.
        QProcess again;
        start(again, dir);
        const auto killedAgain = reapedAtEnd(again);
        QVERIFY2(waitForLog(log, "they are open again, unsaved: " + main, again), qPrintable(readAll(log)));
        QVERIFY(QFileInfo::exists(copies.first()));
        ::kill(pid_t(again.processId()), SIGTERM);
        QVERIFY2(again.waitForFinished(kPatienceMs), "the studio did not end");
        QCOMPARE(again.exitCode(), 0);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), onDisk);
        // The text the first copy held is in the new one; the old one is gone.
        QStringList later = recoveryCopies(dir);
        QCOMPARE(later.size(), 1);
        QVERIFY(!later.contains(copies.first()));
        QVERIFY2(readAll(later.first()).contains(typed), qPrintable(readAll(later.first())));
        file.close();

        // A third start and ending, by the same signal: the other program's text is
        // still not written over, and a copy still holds the edit whole.
        const QString secondCopy = readAll(later.first());
        QVERIFY(QFile::remove(log));
        QProcess third;
        start(third, dir);
        const auto killedThird = reapedAtEnd(third);
        QVERIFY2(waitForLog(log, "they are open again, unsaved: " + main, third), qPrintable(readAll(log)));
        ::kill(pid_t(third.processId()), signo);
        QVERIFY2(third.waitForFinished(kPatienceMs), "the studio did not end");
        QCOMPARE(third.exitCode(), 0);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), onDisk);
        const QStringList last = recoveryCopies(dir);
        QCOMPARE(last.size(), 1);
        QVERIFY(!last.contains(later.first()));
        // The same text as the copy before: the edit, whole.
        QCOMPARE(readAll(last.first()).section('\n', 1), secondCopy.section('\n', 1));
    }

    void endingOnAFullDataDiskKeepsEditsElsewhere_data()
    {
        QTest::addColumn<bool>("full");
        QTest::newRow("4 KiB free") << false;
        QTest::newRow("100% full") << true;
    }

    // The data folder lies on a disk with 4 KiB free or none: the ending writes no cut
    // copy there and says nothing is kept in it; the copy goes, whole, beside the file,
    // the log and standard error say where, and the next start opens the edit again.
    void endingOnAFullDataDiskKeepsEditsElsewhere()
    {
        QFETCH(bool, full);
        if (geteuid() != 0)
            QSKIP("mounting a small file system needs root");
        QTemporaryDir dir;
        const QString data = dir.filePath("data");
        QVERIFY(QDir().mkpath(data));
        if (::mount("tmpfs", QFile::encodeName(data).constData(), "tmpfs", 0, "size=256k") != 0)
            QSKIP("no tmpfs can be mounted here");
        const auto unmount = qScopeGuard([&] { ::umount2(QFile::encodeName(data).constData(), MNT_DETACH); });
        const QString recovery = data + "/Lumora/Rirezazodavi/recovery";
        QVERIFY(QDir().mkpath(recovery));
        {
            QFile filler(data + "/filler");
            QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
            const QByteArray block(4096, 'f');
            while (filler.write(block) == block.size()) {
            }
            if (!full)
                QVERIFY(filler.resize((filler.size() / 4096 - 1) * 4096));
        }
        const QString project = dir.filePath("home/work/alpha");
        QVERIFY(QDir().mkpath(project + "/rvn/src"));
        const QString main = project + "/rvn/src/main.lua";
        const auto write = [](const QString &path, const QByteArray &content) {
            QFile file(path);
            return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
        };
        QByteArray lines;
        for (int i = 1; i <= 300; ++i)
            lines += QByteArray("local line") + QByteArray::number(i) + " = \"a line of the script\"\n";
        QVERIFY(write(main, lines));
        const QString settings = dir.filePath("config/Lumora/Rirezazodavi.conf");
        QVERIFY(QDir().mkpath(QFileInfo(settings).absolutePath()));
        QVERIFY(write(settings, QString("[FILEPATH]\nWorkPath=%1\n\n[LASTOPENFILES]\n1\\FILENAME=%2\n"
                                        "2\\FILENAME=%2\nsize=2\n")
                                    .arg(dir.filePath("home/work"), main)
                                    .toUtf8()));

        qputenv("LUMORA_DRIVE_EDIT", "-- edited\n");
        QProcess studio;
        start(studio, dir, QCoreApplication::applicationDirPath() + "/studio_driven");
        qunsetenv("LUMORA_DRIVE_EDIT");
        const auto killed = reapedAtEnd(studio);
        QByteArray said = awaitSaying(studio, "driver: edited");
        QVERIFY2(said.contains("driver: edited"), said.constData());
        const QByteArray other = "-- written by another program\n";
        QVERIFY(write(main, other));
        ::kill(pid_t(studio.processId()), SIGTERM);
        QVERIFY2(studio.waitForFinished(kPatienceMs), "the studio did not end");
        QCOMPARE(studio.exitCode(), 0);
        said += studio.readAllStandardError();

        QCOMPARE(QDir(recovery).entryList({"*.recovered.txt"}, QDir::Files | QDir::Hidden), QStringList());
        const QDir src(project + "/rvn/src");
        const QStringList beside = src.entryList({".*.recovered.txt"}, QDir::Files | QDir::Hidden);
        QCOMPARE(beside.size(), 1);
        const QString copy = src.filePath(beside.first());
        const QString kept = readAll(copy);
        QVERIFY2(kept.endsWith(QString("-- edited\n") + lines), qPrintable(kept.right(200)));
        const QString log = dir.filePath("app/debuglog.txt");
        QVERIFY2(readAll(log).contains("its edits are kept in " + copy), qPrintable(readAll(log)));
        QVERIFY2(said.contains(("its edits are kept in " + copy).toUtf8()), said.constData());
        QVERIFY2(said.contains(("could not be written in " + recovery).toUtf8()), said.constData());

        QProcess again;
        start(again, dir);
        const auto killedAgain = reapedAtEnd(again);
        QVERIFY2(waitForLog(log, "they are open again, unsaved: " + main, again), qPrintable(readAll(log)));
        ::kill(pid_t(again.processId()), SIGTERM);
        QVERIFY2(again.waitForFinished(kPatienceMs), "the studio did not end");
        QCOMPARE(again.exitCode(), 0);
        QCOMPARE(readAll(main).toUtf8(), other);
    }
};

QTEST_MAIN(TestStartup)
#include "test_startup.moc"
