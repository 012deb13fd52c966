// Files in the settings format: written whole through the checked save, read
// back by the settings class with every value and type, and never replaced by
// a cut-off file on a full disk.
#include "base/savefile.h"
#include "tests/failureinjection.h"
#include "tests/testfiles.h"

#include <QColor>
#include <QDateTime>
#include <QKeySequence>
#include <QRect>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <sched.h>
#include <sys/mount.h>

#include <memory>

namespace
{

// What the settings class reads from path, each value with its type.
QVariantMap readBack(const QString &path)
{
    QVariantMap values;
    const QSettings settings(path, QSettings::IniFormat);
    for (const QString &key : settings.allKeys())
        values.insert(key, settings.value(key));
    return values;
}

// A settings file as the studio writes it at exit, with count recent files.
void fillRecentFiles(QSettings &settings, int count, const QString &mark)
{
    settings.beginGroup("FILEPATH");
    settings.setValue("WorkPath",
                      QString::fromUtf8("/home/user/Documents/rvnworkspace \xe5\xb7\xa5\xe4\xbd\x9c"));
    settings.endGroup();
    settings.beginWriteArray("LASTOPENFILES", count);
    for (int i = 0; i < count; ++i) {
        settings.setArrayIndex(i);
        settings.setValue(
            "FILENAME",
            QStringLiteral("/home/user/Documents/rvnworkspace/demo%1/rvn/src/%2.lua").arg(i).arg(mark));
    }
    settings.endArray();
}
} // namespace

class TestSettingsFile : public QObject
{
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_tmp;
    QTemporaryDir *m_dir = nullptr;

private slots:
    void init()
    {
        m_tmp = std::make_unique<QTemporaryDir>();
        m_dir = m_tmp.get();
        QVERIFY(m_dir->isValid());
    }

    // Every kind of value the stores hold comes back with its value and type,
    // and the text is the one the settings class writes itself.
    void valuesReadBack_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("plain") << "DEFAULT/FontName" << QVariant("DejaVu Sans");
        QTest::newRow("int") << "DEFAULT/FontSize" << QVariant(12);
        QTest::newRow("bool") << "DEFAULT/Flag" << QVariant(true);
        QTest::newRow("double") << "DEFAULT/Scale" << QVariant(1.25);
        QTest::newRow("empty") << "FILEPATH/LastFileName" << QVariant(QString());
        QTest::newRow("separators") << "TOTAL/CONNECTIPADDRESS" << QVariant("a, b; c=d");
        QTest::newRow("outer blanks") << "TOTAL/Text" << QVariant("  padded  ");
        QTest::newRow("at sign") << "TOTAL/At" << QVariant("@Variant(not one)");
        QTest::newRow("escapes") << "TOTAL/Escapes" << QVariant("tab\there\nline \"quoted\" back\\slash\r\a");
        QTest::newRow("nul then digit") << "TOTAL/Nul"
                                        << QVariant(QString::fromUtf8("a\0"
                                                                      "1b",
                                                                      4));
        QTest::newRow("CJK then hex digit") << "FILEPATH/WorkPath"
                                            << QVariant(QString::fromUtf8("/home/\xe7\x94\xa8\xe6\x88\xb7"
                                                                          "abc/\xc3\xa9"
                                                                          "F"));
        QTest::newRow("emoji") << "FILEPATH/Name" << QVariant(QString::fromUtf8("\xf0\x9f\x98\x80 x"));
        QTest::newRow("bytes") << "TOTAL/GeometryTotal"
                               << QVariant(QByteArray("\x01\xd9\xd0\xcb\0\x03\0\0\xff)(\n\\\"", 15));
        QTest::newRow("list") << "TOTAL/List" << QVariant(QStringList{"one", "two, three", ""});
        QTest::newRow("empty list") << "TOTAL/None" << QVariant(QStringList{});
        QTest::newRow("rect") << "TOTAL/Rect" << QVariant(QRect(1, -2, 300, 400));
        QTest::newRow("size") << "TOTAL/Size" << QVariant(QSize(640, 480));
        QTest::newRow("point") << "TOTAL/Point" << QVariant(QPoint(-5, 7));
        QTest::newRow("colour") << "DEFAULT/Colour" << QVariant(QColor(10, 20, 30));
        QTest::newRow("time with offset") << "TOTAL/Checked"
                                          << QVariant(QDateTime(QDate(2024, 2, 29), QTime(23, 30, 5, 250),
                                                                Qt::OffsetFromUTC, 5 * 3600 + 1800));
        QTest::newRow("key sequence") << "TOTAL/Shortcut" << QVariant(QKeySequence("Ctrl+Shift+F5"));
        QTest::newRow("no group") << "Loose" << QVariant("x");
        QTest::newRow("group named general") << "General/Key" << QVariant("x");
        QTest::newRow("key with blanks and CJK")
            << QString::fromUtf8("My Group/key \xe9\x94\xae %/x") << QVariant("y");
        QTest::newRow("array entry") << "LASTOPENFILES/1/FILENAME" << QVariant("/a b/main.lua");
    }
    void valuesReadBack()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, value);
        const QString ours = m_dir->filePath("ours.ini");
        const QString theirs = m_dir->filePath("theirs.ini");
        QFile::remove(ours);
        QFile::remove(theirs);
        auto fill = [&](QSettings &settings) {
            settings.setValue("DEFAULT/FontName", "kept");
            settings.setValue(key, value);
        };
        QCOMPARE(saveSettingsFile(ours, fill), QString());
        {
            QSettings settings(theirs, QSettings::IniFormat);
            fill(settings);
        }
        QCOMPARE(bytesOf(ours), bytesOf(theirs));
        // Numbers and truth values come back as their text, an empty list as nothing.
        const QVariant back = readBack(ours).value(key);
        if (value.canConvert<QStringList>() && value.toStringList().isEmpty())
            QVERIFY(!back.isValid());
        else if (back.userType() == QMetaType::QString && value.userType() != QMetaType::QString)
            QCOMPARE(back.toString(), value.toString());
        else
            QCOMPARE(back, value);
        if (value.userType() == QMetaType::QDateTime)
            QCOMPARE(back.toDateTime().offsetFromUtc(), value.toDateTime().offsetFromUtc());
    }

    // Keys that the change leaves alone keep their values; removed ones go.
    void changeKeepsTheRest()
    {
        const QString path = m_dir->filePath("project.rvnproj");
        QVERIFY(writeBytes(path,
                           "[General]\nname=demo\n\n[SOURCE]\n1\\SOURCEFILE=a.lua\n2\\SOURCEFILE=b.lua\n"
                           "size=2\n\n[TOTAL]\nGeometryTotal=@ByteArray(\\x1\\xd9)\nCONNECTIPPORT=12121\n"));
        QCOMPARE(saveSettingsFile(path,
                                  [](QSettings &settings) {
                                      settings.remove("SOURCE");
                                      settings.beginWriteArray("SOURCE", 1);
                                      settings.setArrayIndex(0);
                                      settings.setValue("SOURCEFILE", "c.lua");
                                      settings.endArray();
                                      settings.setValue("TOTAL/CONNECTIPPORT", 5555);
                                  }),
                 QString());
        const QVariantMap back = readBack(path);
        QCOMPARE(back.value("name"), QVariant("demo"));
        QCOMPARE(back.value("SOURCE/size"), QVariant("1"));
        QCOMPARE(back.value("SOURCE/1/SOURCEFILE"), QVariant("c.lua"));
        QVERIFY(!back.contains("SOURCE/2/SOURCEFILE"));
        QCOMPARE(back.value("TOTAL/GeometryTotal"), QVariant(QByteArray("\x01\xd9")));
        QCOMPARE(back.value("TOTAL/CONNECTIPPORT"), QVariant("5555"));
        QCOMPARE(back.size(), 5);
    }

    // A change of the same length made at once is what the settings class reads
    // next in this process (it keeps files it read, known by size and time).
    void changeReadAtOnce()
    {
        const QString path = m_dir->filePath("Rirezazodavi.conf");
        for (int i = 0; i < 40; ++i) {
            const int language = 1 + i % 2;
            QCOMPARE(saveSettingsFile(path,
                                      [language](QSettings &settings) {
                                          settings.setValue("DEFAULT/LanguageVersion", language);
                                      }),
                     QString());
            QCOMPARE(QSettings(path, QSettings::IniFormat).value("DEFAULT/LanguageVersion").toInt(),
                     language);
        }
    }

    // A save made while another is being filled keeps to its own file.
    void nestedSavesKeepApart()
    {
        const QString outer = m_dir->filePath("outer.ini");
        const QString inner = m_dir->filePath("inner.ini");
        QCOMPARE(saveSettingsFile(outer,
                                  [&](QSettings &settings) {
                                      settings.setValue("A/outer", 1);
                                      QCOMPARE(
                                          saveSettingsFile(
                                              inner, [](QSettings &other) { other.setValue("B/inner", 2); }),
                                          QString());
                                      settings.setValue("A/after", 3);
                                  }),
                 QString());
        QCOMPARE(readBack(outer).keys(), (QStringList{"A/after", "A/outer"}));
        QCOMPARE(readBack(inner).keys(), QStringList{"B/inner"});
    }

    // The user's store on a first start: its folder does not exist yet.
    void missingFolderIsMade()
    {
        const QString path =
            m_dir->filePath(QString::fromUtf8("config \xe9\x85\x8d\xe7\xbd\xae/Lumora/Rirezazodavi.conf"));
        QCOMPARE(saveSettingsFile(
                     path, [](QSettings &settings) { settings.setValue("DEFAULT/LanguageVersion", 2); }),
                 QString());
        QCOMPARE(readBack(path).value("DEFAULT/LanguageVersion"), QVariant("2"));
        // Nothing else is left beside it (no lock file, no temporary file).
        QCOMPARE(QDir(QFileInfo(path).absolutePath())
                     .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{"Rirezazodavi.conf"});
    }

    // A disk that takes only part of the new file: the failure is reported and
    // the old file stays whole. The limits leave room for any lock file the
    // settings class would write beside it, so the write of the file itself is
    // what fails.
    void fullDiskKeepsTheOldFile_data()
    {
        QTest::addColumn<qint64>("limit");
        QTest::newRow("a page") << qint64(4096);
        QTest::newRow("a kibibyte") << qint64(1024);
    }
    void fullDiskKeepsTheOldFile()
    {
        QFETCH(qint64, limit);
        const QString path = m_dir->filePath("Rirezazodavi.conf");
        QFile::remove(path);
        QCOMPARE(saveSettingsFile(path, [](QSettings &settings) { fillRecentFiles(settings, 200, "old"); }),
                 QString());
        const QByteArray before = bytesOf(path);
        QVERIFY(before.size() > 2 * limit);
        const QString answer = FailureInjection::withFileSizeLimit(limit, [&]() -> QString {
            return saveSettingsFile(path, [](QSettings &settings) { fillRecentFiles(settings, 200, "new"); });
        });
        QVERIFY2(!answer.startsWith("child"), qPrintable(answer));
        QCOMPARE(answer, "save file(" + path + ") failed");
        QCOMPARE(bytesOf(path), before);
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Rirezazodavi.conf"});
    }

    // The same on a real file system that is nearly full, where it can be made.
    void nearlyFullFileSystemKeepsTheOldFile()
    {
        const QString mount = m_dir->filePath("small");
        QVERIFY(QDir().mkpath(mount));
        const QString path = mount + "/Rirezazodavi.conf";
        const QString answer = FailureInjection::inChild(
            [&] {
                // A mount of its own, seen by this child alone.
                return unshare(CLONE_NEWNS) == 0 && mount_private() &&
                       ::mount("tmpfs", QFile::encodeName(mount).constData(), "tmpfs", 0, "size=256k") == 0;
            },
            [&]() -> QString {
                if (!saveSettingsFile(path, [](QSettings &settings) {
                         fillRecentFiles(settings, 200, "old");
                     }).isEmpty())
                    return "child: no first file";
                const QByteArray before = bytesOf(path);
                // Fill the rest but for 8 KiB.
                QFile filler(mount + "/filler");
                if (!filler.open(QIODevice::WriteOnly))
                    return "child: no filler";
                const QByteArray block(1024, 'f');
                while (filler.write(block) == block.size() && filler.flush()) {
                }
                filler.close();
                filler.resize(filler.size() - 8 * 1024);
                const QString error = saveSettingsFile(path, [](QSettings &settings) {
                    fillRecentFiles(settings, 200, "a much longer name than before");
                });
                if (bytesOf(path) != before)
                    return "the old file was replaced: " + QString::number(bytesOf(path).size()) + " bytes";
                return error.isEmpty() ? QString("the failure was called success") : "ok: " + error;
            });
        if (answer.startsWith("child failed"))
            QSKIP("no private tmpfs can be mounted here");
        // The reason in the system's words: the disk is full.
        QCOMPARE(answer, "ok: save file(" + path + ") failed: No space left on device");
    }

private:
    static bool mount_private() { return ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0; }
};

QTEST_MAIN(TestSettingsFile)
#include "test_settingsfile.moc"
