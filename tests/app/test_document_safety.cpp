// The main window with what the user wrote at stake: odd files among the
// documents, a full disk while a document or the settings are saved.
#include "app/mymainwindow.h"
#include "app/mytotalwindow.h"
#include "base/usersettings.h"
#include "editor/documentmanager.h"
#include "editor/managedocument.h"
#include "editor/textdocument.h"
#include "project/projectexplorer.h"
#include "tests/failureinjection.h"
#include "tests/studiotestmain.h"
#include "tests/testfiles.h"
#include "widgets/managedebuginfo.h"
#include "widgets/mymessagebox.h"

#include <QMessageBox>
#include <QRandomGenerator>
#include <QSettings>
#include <QTranslator>

namespace
{

QString settingsPath()
{
    return QSettings("Lumora", "Rirezazodavi").fileName();
}

} // namespace

class TestDocumentSafety : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QStringList m_messages;

    std::unique_ptr<MyTotalWindow> makeWindow() { return std::make_unique<MyTotalWindow>(new QTranslator); }

private slots:
    void init()
    {
        m_messages.clear();
        MyMessageBox::setResponder([this](QWidget *, const QString &, const QString &text, int, int) {
            m_messages << text;
            return int(QMessageBox::No);
        });
    }
    void cleanup()
    {
        MyMessageBox::setResponder(nullptr);
        QSettings settings("Lumora", "Rirezazodavi");
        settings.clear();
    }

    // A FIFO among the last open files and a file beyond the bound: refused with a
    // message, start-up goes on, nothing is opened empty.
    void oddFilesAreRefused()
    {
        const QString fifo = m_dir.filePath("pipe.lua");
        const QString huge = m_dir.filePath("huge.lua");
        const QString plain = m_dir.filePath("plain.lua");
        QVERIFY(FailureInjection::makeFifo(fifo));
        QVERIFY(FailureInjection::makeSparseFile(huge, qint64(2200) * 1000 * 1000));
        QVERIFY(writeBytes(plain, "print(1)\n"));
        {
            QSettings settings("Lumora", "Rirezazodavi");
            settings.beginWriteArray("LASTOPENFILES");
            const QStringList files{fifo, huge, plain, plain};
            for (int i = 0; i < files.size(); ++i) {
                settings.setArrayIndex(i);
                settings.setValue("FILENAME", files.at(i));
            }
            settings.endArray();
        }
        auto top = makeWindow();
        MyMainWindow *w = top->mainWindow();
        QCOMPARE(w->documentManager()->documentPaths(), QStringList{plain});
        QCOMPARE(m_messages.size(), 2);
        QVERIFY2(m_messages.at(0).contains("not a regular file") ||
                     m_messages.at(1).contains("not a regular file"),
                 qPrintable(m_messages.join('\n')));
        QVERIFY2(m_messages.join('\n').contains("larger than 64 MiB"), qPrintable(m_messages.join('\n')));

        m_messages.clear();
        w->documentManager()->openDocument(fifo, true);
        w->documentManager()->openDocument(huge, true);
        QCOMPARE(w->documentManager()->documentPaths().size(), 1);
        QCOMPARE(m_messages, (QStringList{"open file(" + fifo + ") failed: not a regular file",
                                          "open file(" + huge +
                                              ") failed: larger than 64 MiB, the limit for text files"}));
        QCOMPARE(QFileInfo(huge).size(), qint64(2200) * 1000 * 1000);
        QFile::remove(huge);
    }

    // Valid UTF-8 whose first 2048 bytes end inside a character opens as it is.
    void utf8CutBySampleOpensUnchanged()
    {
        const QString path = m_dir.filePath("cut.lua");
        // The first "\xc3\xa9" straddles byte 2048.
        const QByteArray bytes = "--" + QByteArray(2044, 'a') + "\n\xc3\xa9 caf\xc3\xa9\n";
        QVERIFY(writeBytes(path, bytes));
        auto top = makeWindow();
        MyMainWindow *w = top->mainWindow();
        w->documentManager()->openDocument(path, true);
        QCOMPARE(m_messages, QStringList());
        QCOMPARE(w->documentManager()->documentPaths().size(), 1);
        QVERIFY(w->documentManager()->documentOf(path)->editor()->text().endsWith(
            QString::fromUtf8("\xc3\xa9 caf\xc3\xa9\n")));
        QCOMPARE(bytesOf(path), bytes);
    }

    // The disk is full while a document is saved: the user is told and the file keeps its bytes.
    void failedEditorSaveKeepsTheFile()
    {
        const QString path = m_dir.filePath("work.lua");
        const QByteArray original = QByteArray("print('kept')\n").repeated(10);
        QVERIFY(writeBytes(path, original));
        auto top = makeWindow();
        MyMainWindow *w = top->mainWindow();
        w->documentManager()->openDocument(path, false);
        QCOMPARE(w->documentManager()->documentPaths().size(), 1);
        auto *document = w->documentManager()->documentOf(path);
        QVERIFY(document);
        document->editor()->setText(QString("print('new')\n").repeated(20));
        document->setModified(true);

        const QString answer = FailureInjection::withFileSizeLimit(32, [&] {
            const bool saved = w->documentManager()->saveDocument(0);
            return QString(saved ? "saved" : "refused") + "|" + m_messages.join('|') + "|" +
                   w->debugInfo()->editor()->text();
        });
        QVERIFY2(answer.startsWith("refused|save file(" + path + ") failed: File too large|"), qPrintable(answer));
        QVERIFY(answer.contains("save file failed"));
        QCOMPARE(bytesOf(path), original);
    }

    // The settings cannot be written: the log says so, and so does a message at shut-down.
    void failedSettingsSaveIsReported()
    {
        auto top = makeWindow();
        MyMainWindow *w = top->mainWindow();
        QCOMPARE(w->saveSettings(), QString());
        const QByteArray original = bytesOf(settingsPath());
        QVERIFY(original.size() > 64);
        w->explorer()->state().lastFileName = QString(500, QLatin1Char('n'));

        const QString answer = FailureInjection::withFileSizeLimit(64, [&] {
            const QString error = w->saveSettings();
            const bool logged = w->debugInfo()->editor()->text().contains("the settings were not saved: ");
            m_messages.clear();
            w->shutdown();
            return error + "|" + (logged ? "logged" : "not logged") + "|" + m_messages.join('|');
        });
        const QString failed = "save file(" + settingsPath() + ") failed";
        QCOMPARE(answer, failed + "|logged|the settings were not saved: " + failed);
        QCOMPARE(bytesOf(settingsPath()), original);
        const QStringList left =
            QDir(QFileInfo(settingsPath()).absolutePath()).entryList(QDir::Files | QDir::Hidden);
        QCOMPARE(left, QStringList{QFileInfo(settingsPath()).fileName()});
    }

    // Ended by a termination signal with the disk too full for the settings: the
    // edits that can be written are, an outside change is not written over, and
    // what failed is logged; nothing asks or waits for a click.
    void unattendedShutdownAsksNothing()
    {
        const QString mine = m_dir.filePath("mine.lua");
        const QString theirs = m_dir.filePath("theirs.lua");
        QVERIFY(writeBytes(mine, "print(1)\n"));
        QVERIFY(writeBytes(theirs, "print(2)\n"));
        auto top = makeWindow();
        MyMainWindow *w = top->mainWindow();
        QCOMPARE(w->saveSettings(), QString());
        const QByteArray settings = bytesOf(settingsPath());
        QVERIFY(settings.size() > 64);
        w->documentManager()->openDocument(mine, false);
        w->documentManager()->openDocument(theirs, false);
        QCOMPARE(w->documentManager()->documentPaths().size(), 2);
        for (const QString &path : w->documentManager()->documentPaths()) {
            ManageDocument *document = w->documentManager()->documentOf(path);
            document->editor()->setText("print(3)\n");
            document->setModified(true);
        }
        QVERIFY(writeBytes(theirs, "print('outside')\n"));

        const QString answer = FailureInjection::withFileSizeLimit(64, [&] {
            m_messages.clear();
            w->shutdownUnattended();
            return m_messages.join('|') + "|" + w->debugInfo()->editor()->text();
        });
        QVERIFY2(answer.startsWith("|"), qPrintable(answer));
        QVERIFY2(answer.contains("the settings were not saved: save file(" + settingsPath() + ") failed"),
                 qPrintable(answer));
        QVERIFY2(answer.contains("the file(" + theirs + ") was not saved: it was changed outside"),
                 qPrintable(answer));
        QCOMPARE(bytesOf(mine), QByteArray("print(3)\n"));
        QCOMPARE(bytesOf(theirs), QByteArray("print('outside')\n"));
        QCOMPARE(bytesOf(settingsPath()), settings);
    }

    // A settings file of random bytes is read as far as it goes and rewritten whole at
    // exit; that is no failure to report. A write that really fails still is.
    void settingsOfRandomBytesRewrittenWithoutAlarm()
    {
        QRandomGenerator random(20261212);
        QByteArray noise(8192, Qt::Uninitialized);
        for (char &c : noise)
            c = char(random.bounded(256));
        {
            // Checked on a copy: the settings class keeps what it parsed of a file.
            const QString copy = m_dir.filePath("noise.conf");
            QVERIFY(writeBytes(copy, noise));
            QSettings damaged(copy, QSettings::IniFormat);
            damaged.allKeys();
            QCOMPARE(damaged.status(), QSettings::FormatError);
        }
        QVERIFY(QDir().mkpath(QFileInfo(settingsPath()).absolutePath()));
        QVERIFY(writeBytes(settingsPath(), noise));

        {
            auto top = makeWindow();
            m_messages.clear();
            top->mainWindow()->shutdown();
            QVERIFY2(m_messages.filter("the settings were not saved").isEmpty(),
                     qPrintable(m_messages.join('|')));
            QVERIFY(
                !top->mainWindow()->debugInfo()->editor()->text().contains("the settings were not saved"));
        }
        QVERIFY(bytesOf(settingsPath()) != noise);
        QSettings back(settingsPath(), QSettings::IniFormat);
        QCOMPARE(back.status(), QSettings::NoError);
        QVERIFY(!back.value("FILEPATH/WorkPath").toString().isEmpty());

        // The same start on a disk too full for the new file: reported, old bytes kept.
        QVERIFY(writeBytes(settingsPath(), noise));
        auto top = makeWindow();
        MyMainWindow *w = top->mainWindow();
        const QString answer =
            FailureInjection::withFileSizeLimit(64, [&] { return "|" + w->saveSettings(); });
        QCOMPARE(answer, "|save file(" + settingsPath() + ") failed");
        QCOMPARE(bytesOf(settingsPath()), noise);
    }

    // Something that is no settings file where the file should be (here a folder) is
    // moved aside, never removed, and the console says where it went.
    void unusableSettingsFileSetAside()
    {
        QFile::remove(settingsPath());
        QVERIFY(QDir().mkpath(settingsPath()));
        QVERIFY(writeBytes(settingsPath() + "/kept.txt", "mine"));
        QCOMPARE(QFileInfo(userSettingsPath()).absoluteFilePath(),
                 QFileInfo(settingsPath()).absoluteFilePath());
        {
            auto top = makeWindow();
            const QString console = top->mainWindow()->debugInfo()->editor()->text();
            QVERIFY2(console.contains("was moved to " + settingsPath() + ".damaged"), qPrintable(console));
            QCOMPARE(top->mainWindow()->saveSettings(), QString());
        }
        QCOMPARE(bytesOf(settingsPath() + ".damaged/kept.txt"), QByteArray("mine"));
        QVERIFY(QFileInfo(settingsPath()).isFile());
        QVERIFY(QDir(settingsPath() + ".damaged").removeRecursively());
    }
};

int main(int argc, char **argv)
{
    return runStudioTest<TestDocumentSafety>(argc, argv);
}
#include "test_document_safety.moc"
