// The recovery copies on their own: what one holds comes back as it was kept, a new
// copy never takes another's place, and a file that is no copy is named, not read as one.
// A copy is whole or none: a data folder on a full disk, or one a file stands in for,
// sends it beside its file or to the temporary folder, where the next start finds it.
#include "base/recoverystore.h"
#include "tests/failureinjection.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/mount.h>
#include <unistd.h>

class TestRecoveryStore : public QObject
{
    Q_OBJECT
private slots:
    void keptTextComesBack();
    void copiesNeverShareAFile();
    void strangersAreNamedNotRead();
    void defaultFolderIsTheUsersData();
    void copyIsWholeOrGoesElsewhere_data();
    void copyIsWholeOrGoesElsewhere();
    void largeCopyComesBack();
    void unreadableCopiesSayWhy();
    void placesOthersCouldWriteAreNotTrusted();
};

namespace
{
// Everything in folder whose name ends so, hidden ones too.
QStringList namesIn(const QString &folder, const QString &ending)
{
    return QDir(folder).entryList({"*" + ending}, QDir::Files | QDir::Hidden);
}

// The temporary folder is the test's own while the returned guard lives.
auto ownTemporaryFolder(const QTemporaryDir &dir)
{
    const QByteArray old = qgetenv("TMPDIR");
    QDir().mkpath(dir.filePath("tmp"));
    qputenv("TMPDIR", QFile::encodeName(dir.filePath("tmp")));
    return qScopeGuard([old] {
        if (old.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", old);
    });
}
} // namespace

void TestRecoveryStore::keptTextComesBack()
{
    QTemporaryDir dir;
    const RecoveryStore store(dir.filePath("recovery"));
    // Line ends of every kind, CJK, a path with a line feed and spaces in it.
    const QString text = QString::fromUtf8("a\r\nb\rc\n\rd\n-- 中文 한국어\n");
    const QString path = QString::fromUtf8("/work/工程 one/odd\nname.lua");
    const QDateTime fileTime = QDateTime::fromMSecsSinceEpoch(1700000000123);
    QString error;
    const QString copy = store.keep(path, text, fileTime, &error);
    QVERIFY2(!copy.isEmpty(), qPrintable(error));
    QVERIFY(copy.startsWith(dir.filePath("recovery/")));
    QFile file(copy);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Readable as it stands: the text in UTF-8 after the line that says whose it is.
    QVERIFY(file.readAll().endsWith(text.toUtf8()));
    const QList<RecoveryStore::Copy> copies = store.copies();
    QCOMPARE(copies.size(), 1);
    QCOMPARE(copies.first().copyPath, copy);
    QCOMPARE(copies.first().filePath, path);
    QCOMPARE(copies.first().text, text);
    QCOMPARE(copies.first().fileTime, fileTime);
    QVERIFY(qAbs(copies.first().keptAt.secsTo(QDateTime::currentDateTime())) < 3600);
    QVERIFY(store.drop(copy));
    QVERIFY(store.copies().isEmpty());
}

void TestRecoveryStore::copiesNeverShareAFile()
{
    QTemporaryDir dir;
    const RecoveryStore store(dir.filePath("recovery"));
    QStringList made;
    for (int i = 0; i < 5; ++i)
        made << store.keep("/p/same.lua", QString::number(i), QDateTime());
    QCOMPARE(QSet<QString>(made.begin(), made.end()).size(), 5);
    const QList<RecoveryStore::Copy> copies = store.copies();
    QCOMPARE(copies.size(), 5);
    QStringList texts;
    for (const RecoveryStore::Copy &copy : copies)
        texts << copy.text;
    texts.sort();
    QCOMPARE(texts, (QStringList{"0", "1", "2", "3", "4"}));
    // Only its own copies are removed.
    const QString outside = dir.filePath("outside.recovered.txt");
    QVERIFY(QFile::copy(made.first(), outside));
    QVERIFY(!store.drop(outside));
    QVERIFY(QFileInfo::exists(outside));
}

void TestRecoveryStore::strangersAreNamedNotRead()
{
    QTemporaryDir dir;
    const RecoveryStore store(dir.filePath("recovery"));
    QVERIFY(!store.keep("/p/a.lua", "kept", QDateTime()).isEmpty());
    const QString stranger = dir.filePath("recovery/other.recovered.txt");
    QFile file(stranger);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("no header here\nat all\n");
    file.close();
    QList<RecoveryStore::Unreadable> unreadable;
    const QList<RecoveryStore::Copy> copies = store.copies(&unreadable);
    QCOMPARE(copies.size(), 1);
    QCOMPARE(copies.first().text, QString("kept"));
    QCOMPARE(unreadable.size(), 1);
    QCOMPARE(unreadable.first().copyPath, stranger);
    QVERIFY(QFileInfo::exists(stranger));
}

void TestRecoveryStore::defaultFolderIsTheUsersData()
{
    QTemporaryDir dir;
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir.path()));
    QCoreApplication::setOrganizationName("Lumora");
    QCoreApplication::setApplicationName("Rirezazodavi");
    QCOMPARE(RecoveryStore().folder(), dir.filePath("Lumora/Rirezazodavi/recovery"));
}

void TestRecoveryStore::copyIsWholeOrGoesElsewhere_data()
{
    QTest::addColumn<QString>("data");
    QTest::addColumn<bool>("fileFolderThere");
    QTest::newRow("4 KiB free") << "4 KiB free" << true;
    QTest::newRow("disk full") << "full" << true;
    QTest::newRow("a file where the folder should be") << "file" << true;
    QTest::newRow("4 KiB free, the file's folder gone") << "4 KiB free" << false;
}

// A 300-line text whose copy the data folder cannot take whole: no cut copy is left
// or named there; the copy goes beside its file (or, that gone too, to the temporary
// folder), whole, the data folder is named as passed over, and the next start reads it.
void TestRecoveryStore::copyIsWholeOrGoesElsewhere()
{
    QFETCH(QString, data);
    QFETCH(bool, fileFolderThere);
    QTemporaryDir dir;
    const auto temporary = ownTemporaryFolder(dir);
    const QString mountPoint = dir.filePath("data");
    const QString folder = mountPoint + "/recovery";
    QVERIFY(QDir().mkpath(folder));
    bool mounted = false;
    const auto unmount = qScopeGuard([&] {
        if (mounted)
            ::umount2(QFile::encodeName(mountPoint).constData(), MNT_DETACH);
    });
    if (data == "file") {
        QVERIFY(QDir(folder).removeRecursively());
        QFile stand(folder);
        QVERIFY(stand.open(QIODevice::WriteOnly));
    } else {
        if (geteuid() != 0)
            QSKIP("mounting a small file system needs root");
        if (::mount("tmpfs", QFile::encodeName(mountPoint).constData(), "tmpfs", 0, "size=256k") != 0)
            QSKIP("no tmpfs can be mounted here");
        mounted = true;
        QVERIFY(QDir().mkpath(folder));
        QFile filler(mountPoint + "/filler");
        QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'f');
        while (filler.write(block) == block.size()) {
        }
        // One page left free.
        if (data == "4 KiB free")
            QVERIFY(filler.resize((filler.size() / 4096 - 1) * 4096));
    }
    const QString file =
        fileFolderThere ? dir.filePath(QString::fromUtf8("工程 one/main.lua")) : dir.filePath("gone/main.lua");
    if (fileFolderThere)
        QVERIFY(QDir().mkpath(QFileInfo(file).absolutePath()));
    QString text;
    for (int i = 1; i <= 300; ++i)
        text += QString::fromUtf8("local line%1 = \"第 %1 行 of the edited script\"\n").arg(i);

    const RecoveryStore store(folder);
    QString error;
    QStringList passedOver;
    const QString copy = store.keep(file, text, QDateTime(), &error, &passedOver);
    QVERIFY2(!copy.isEmpty(), qPrintable(error));
    // No copy was left in the data folder, cut or whole (a note of where it went may be).
    if (data != "file") {
        const QStringList left = namesIn(folder, "");
        QCOMPARE(left, namesIn(folder, ".elsewhere"));
    }
    QVERIFY(!passedOver.isEmpty());
    QVERIFY2(passedOver.first().startsWith(folder + ": "), qPrintable(passedOver.join('\n')));
    const QString expected =
        fileFolderThere ? QFileInfo(file).absolutePath() : RecoveryStore::temporaryFolder();
    QCOMPARE(QFileInfo(copy).absolutePath(), expected);
    if (fileFolderThere)
        QVERIFY2(QFileInfo(copy).fileName().startsWith('.'), qPrintable(copy));

    // The next start finds it, whether or not it knows the file: a note in the
    // temporary folder says where it went.
    for (const QStringList &nearFiles : {QStringList{file}, QStringList()}) {
        QList<RecoveryStore::Unreadable> unreadable;
        const QList<RecoveryStore::Copy> copies = RecoveryStore(folder).copies(&unreadable, nearFiles);
        QCOMPARE(unreadable.size(), 0);
        QCOMPARE(copies.size(), 1);
        QCOMPARE(copies.first().copyPath, copy);
        QCOMPARE(copies.first().filePath, file);
        QCOMPARE(copies.first().text, text);
    }
    QVERIFY(store.drop(copy));
    QVERIFY(!QFileInfo::exists(copy));
    QCOMPARE(RecoveryStore(folder).copies(nullptr, {file}).size(), 0);
}

// A copy beyond the bound of the text files read elsewhere still comes back.
void TestRecoveryStore::largeCopyComesBack()
{
    QTemporaryDir dir;
    const auto temporary = ownTemporaryFolder(dir);
    const RecoveryStore store(dir.filePath("recovery"));
    QString text;
    const QString line = QStringLiteral("print(\"a line of a large generated table, seventy bytes or so\")\n");
    text.reserve(int(70 * 1000 * 1000 / line.size() + 1) * line.size());
    while (text.size() < 70 * 1000 * 1000)
        text += line;
    QString error;
    const QString copy = store.keep(dir.filePath("big.lua"), text, QDateTime(), &error);
    QVERIFY2(!copy.isEmpty(), qPrintable(error));
    QVERIFY(copy.startsWith(dir.filePath("recovery/")));
    QList<RecoveryStore::Unreadable> unreadable;
    const QList<RecoveryStore::Copy> copies = store.copies(&unreadable);
    QCOMPARE(unreadable.size(), 0);
    QCOMPARE(copies.size(), 1);
    QVERIFY(copies.first().text == text);
}

// Copies that cannot be read are named with their reasons and left where they are.
void TestRecoveryStore::unreadableCopiesSayWhy()
{
    QTemporaryDir dir;
    const auto temporary = ownTemporaryFolder(dir);
    const QString folder = dir.filePath("recovery");
    const RecoveryStore store(folder);
    QVERIFY(!store.keep(dir.filePath("a.lua"), "kept", QDateTime()).isEmpty());
    const auto write = [&](const QString &name, const QByteArray &bytes) {
        QFile file(folder + "/" + name);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
    QVERIFY(write("empty.recovered.txt", QByteArray()));
    QVERIFY(write("stranger.recovered.txt", "no header here\nat all\n"));
    QVERIFY(write("cut.recovered.txt",
                  "{\"kind\":\"lumora-recovery\",\"path\":\"/p/c.lua\",\"size\":300}\nonly the first part"));
    QVERIFY(write("latin1.recovered.txt", "{\"kind\":\"lumora-recovery\",\"path\":\"/p/l.lua\"}\ncaf\xe9\n"));
    QVERIFY(FailureInjection::makeSparseFile(folder + "/huge.recovered.txt", qint64(3) << 30));
    QList<RecoveryStore::Unreadable> unreadable;
    const QList<RecoveryStore::Copy> copies = store.copies(&unreadable);
    QCOMPARE(copies.size(), 1);
    QCOMPARE(copies.first().text, QString("kept"));
    QMap<QString, QString> reasons;
    for (const RecoveryStore::Unreadable &copy : unreadable)
        reasons.insert(QFileInfo(copy.copyPath).fileName(), copy.reason);
    QCOMPARE(reasons.keys(), (QStringList{"cut.recovered.txt", "empty.recovered.txt", "huge.recovered.txt",
                                          "latin1.recovered.txt", "stranger.recovered.txt"}));
    QVERIFY2(reasons.value("empty.recovered.txt") == "empty", qPrintable(reasons.value("empty.recovered.txt")));
    QVERIFY2(reasons.value("huge.recovered.txt").startsWith("too large"),
             qPrintable(reasons.value("huge.recovered.txt")));
    for (const char *name : {"cut.recovered.txt", "latin1.recovered.txt", "stranger.recovered.txt"})
        QVERIFY2(reasons.value(name).startsWith("damaged"), qPrintable(reasons.value(name)));
    for (const QString &name : reasons.keys())
        QVERIFY(QFileInfo::exists(folder + "/" + name));
}

// A temporary folder another user could have made, and a copy come with a project
// that names a file of another folder, give no document its text.
void TestRecoveryStore::placesOthersCouldWriteAreNotTrusted()
{
    QTemporaryDir dir;
    const auto temporary = ownTemporaryFolder(dir);
    const RecoveryStore scratch(dir.filePath("scratch"));
    const QString planted = scratch.keep(dir.filePath("other/b.lua"), "planted", QDateTime());
    QVERIFY(!planted.isEmpty());

    // The temporary folder's place, open to everyone.
    const QString shared = RecoveryStore::temporaryFolder();
    QVERIFY(QDir().mkpath(shared));
    QVERIFY(QFile::setPermissions(shared, QFileDevice::Permissions(0x7777)));
    QVERIFY(QFile::copy(planted, shared + "/x.recovered.txt"));
    // Beside a file of the project, but naming a file elsewhere.
    QVERIFY(QDir().mkpath(dir.filePath("project")));
    const QString beside = dir.filePath("project/.lumora-a.lua.recovered.txt");
    QVERIFY(QFile::copy(planted, beside));

    const RecoveryStore store(dir.filePath("recovery"));
    QList<RecoveryStore::Unreadable> unreadable;
    const QList<RecoveryStore::Copy> copies = store.copies(&unreadable, {dir.filePath("project/a.lua")});
    QVERIFY2(copies.isEmpty(), qPrintable(copies.isEmpty() ? QString() : copies.first().copyPath));
    // The one beside the file is named, with why, and stays where it is.
    QCOMPARE(unreadable.size(), 1);
    QCOMPARE(unreadable.first().copyPath, beside);
    QVERIFY2(unreadable.first().reason.contains(dir.filePath("other/b.lua")), qPrintable(unreadable.first().reason));
    QVERIFY(QFileInfo::exists(beside));

    // A copy beside the file it names is still found.
    const QString own = scratch.keep(dir.filePath("project/a.lua"), "own", QDateTime());
    QVERIFY(QFile::rename(own, dir.filePath("project/.lumora-own.recovered.txt")));
    const QList<RecoveryStore::Copy> found = store.copies(nullptr, {dir.filePath("project/a.lua")});
    QCOMPARE(found.size(), 1);
    QCOMPARE(found.first().text, QString("own"));
}

QTEST_MAIN(TestRecoveryStore)
#include "test_recoverystore.moc"
