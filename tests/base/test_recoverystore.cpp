// The recovery copies on their own: what one holds comes back as it was kept, a new
// copy never takes another's place, and a file that is no copy is named, not read as one.
#include "base/recoverystore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestRecoveryStore : public QObject
{
    Q_OBJECT
private slots:
    void keptTextComesBack();
    void copiesNeverShareAFile();
    void strangersAreNamedNotRead();
    void defaultFolderIsTheUsersData();
};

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

QTEST_MAIN(TestRecoveryStore)
#include "test_recoverystore.moc"
