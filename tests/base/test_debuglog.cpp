/*
 * Checks how log records are laid out and filtered, and how the interface language is chosen,
 * stored and read back. initTestCase() first points the application and configuration folders at a
 * temporary directory, which the log and settings tests rely on. The log test writes through the
 * installed Qt message handler and reads the file back with logText(). The language test looks at
 * the same stored key through its own QSettings object, so it has to sync around the calls it
 * checks.
 */
#include "base/debuglog.h"
#include "base/language.h"

#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

class TestDebugLog : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;

    // A log that cannot be opened also reads as empty text, so an empty result alone does not show
    // that the file exists.
    QString logText()
    {
        QFile f(debugLogPath());
        f.open(QIODevice::ReadOnly);
        return QString::fromUtf8(f.readAll());
    }

private slots:
    void initTestCase()
    {
        qputenv("LUMORA_APP_DIR", m_dir.path().toLocal8Bit());
        // QSettings on Unix takes its user folder from this variable, so it must be set before the
        // first QSettings is made. Otherwise the clear() in languageStoredValues() would empty the
        // user's real settings.
        qputenv("XDG_CONFIG_HOME", m_dir.filePath("config").toLocal8Bit());
    }

    void recordFormat_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("line");
        QTest::addColumn<QByteArray>("function");
        QTest::addColumn<QString>("expected");
        QTest::newRow("debug with context") << int(QtDebugMsg) << QByteArray("a.cpp") << 12 << QByteArray("f()")
                                            << "Debug[10:11:12]:hello (a.cpp:12,f())\n";
        QTest::newRow("critical no context") << int(QtCriticalMsg) << QByteArray() << 0 << QByteArray()
                                             << "Critical[10:11:12]:hello (:0,)\n";
        QTest::newRow("info") << int(QtInfoMsg) << QByteArray("b") << 1 << QByteArray("g")
                              << "Info[10:11:12]:hello (b:1,g)\n";
        QTest::newRow("fatal") << int(QtFatalMsg) << QByteArray("c") << 2 << QByteArray("h")
                               << "Fatal[10:11:12]:hello (c:2,h)\n";
    }

    void recordFormat()
    {
        QFETCH(int, type);
        QFETCH(QByteArray, file);
        QFETCH(int, line);
        QFETCH(QByteArray, function);
        QFETCH(QString, expected);
        // A null byte array stands for a missing context pointer, as Qt passes when a build
        // records no context. The record then keeps its punctuation around empty fields: "(:0,)".
        QCOMPARE(formatLogRecord(QtMsgType(type), "10:11:12", "hello", file.isNull() ? nullptr : file.constData(),
                                 line, function.isNull() ? nullptr : function.constData()),
                 expected);
    }

    void staleLogEmptiedAndWarningsDropped()
    {
        QFile f(debugLogPath());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("stale\n");
        f.close();
        resetDebugLog();
        QCOMPARE(logText(), QString());

        // Installed only after the reset, so the file holds just what the two calls below send:
        // the warning is dropped and the debug message leaves one line.
        qInstallMessageHandler(debugLogHandler);
        qWarning("dropped");
        qDebug("kept");
        // Back to Qt's default handler before the log is read, so messages from reading it cannot
        // be added to it.
        qInstallMessageHandler(nullptr);
        const QStringList lines = logText().split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 1);
        QVERIFY(lines[0].startsWith("Debug["));
        QVERIFY(lines[0].contains("]:kept ("));
    }

    void languageCountries_data()
    {
        QTest::addColumn<int>("country");
        QTest::addColumn<int>("language");
        QTest::newRow("taiwan") << int(QLocale::Taiwan) << 1;
        QTest::newRow("china") << int(QLocale::China) << 1;
        QTest::newRow("hong kong") << int(QLocale::HongKong) << 1;
        QTest::newRow("macau") << int(QLocale::Macau) << 1;
        QTest::newRow("germany") << int(QLocale::Germany) << 2;
    }

    void languageCountries()
    {
        QFETCH(int, country);
        QFETCH(int, language);
        QCOMPARE(languageForCountry(QLocale::Country(country)), Language(language));
    }

    void languageStoredValues()
    {
        QSettings settings("Lumora", "Rirezazodavi");
        settings.clear();
        settings.sync();
        const Language resolved = getLanguageVersion();
        // With nothing stored the answer depends on the machine's locale, so either language is
        // right here.
        QVERIFY(resolved == Language::Chinese || resolved == Language::English);
        settings.sync();
        QVERIFY(!settings.contains("DEFAULT/LanguageVersion")); // the read writes nothing

        // A number of no language comes back as it was stored.
        setLanguageVersion(Language(7));
        QCOMPARE(int(getLanguageVersion()), 7);
        setLanguageVersion(Language::Chinese);
        QCOMPARE(getLanguageVersion(), Language::Chinese);
        // The setter's value is looked up through another QSettings object; sync() brings in what
        // has been written since.
        settings.sync();
        QCOMPARE(settings.value("DEFAULT/LanguageVersion").toInt(), 1);
    }
};

QTEST_MAIN(TestDebugLog)
#include "test_debuglog.moc"
