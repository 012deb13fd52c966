// The document manager on its own tabs, with no window around it: what it
// tells the window through its signals and asks of it through the project name.
#include "base/applicationending.h"
#include "base/recoverystore.h"
#include "editor/documentmanager.h"
#include "editor/managedocument.h"
#include "editor/textdocument.h"
#include "tests/failureinjection.h"
#include "tests/legacytext.h"
#include "tests/shortscripts.h"
#include "tests/testfiles.h"
#include "widgets/mymessagebox.h"
#include "widgets/mytabwidget.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QTimer>
#include <QtTest>

#include <memory>
#include <sys/mount.h>
#include <unistd.h>

class TestDocumentManager : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void reopenTellsPanelAndProject_data();
    void reopenTellsPanelAndProject();
    void tabChangeTellsDocument();
    void typingPausesOnce();
    void sameNamesTakeTheProjectName();
    void shutdownClosesWithoutReload();
    void freedWithOpenTabs();
    void newTextInGuessedSetAsks();
    void utf8AfterGuessShowsTheLine();
    void taiwaneseForRussianIsAGuess();
    void windowsMarksAfterTheHeadDecide();
    void endingKeepsWhatItCannotSave_data();
    void endingKeepsWhatItCannotSave();
    void forcedCloseKeepsFailedSave();
    void removedFileKeepsEdits();
    void saveKeepsWhoMayReadAndWrite();
    void documentsByPath();
    void keptEditsOpenAgain_data();
    void keptEditsOpenAgain();
    void restoredOverChangeOutlastsEndings_data();
    void restoredOverChangeOutlastsEndings();
    void unreadableCopiesListedApart();

private:
    // Answers every question with answer and keeps its text and default button.
    void answer(int answer);
    QList<int> m_defaults;
    QString writeFile(const QString &name, const QByteArray &bytes);
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<MyTabWidget> m_tabs;
    std::unique_ptr<DocumentManager> m_manager;
    QStringList m_questions;
    QList<int> m_answers;
};

void TestDocumentManager::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    // The recovery copies go to the test's own data folder.
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_dir->filePath("data")));
    m_tabs = std::make_unique<MyTabWidget>();
    m_manager = std::make_unique<DocumentManager>(m_tabs.get(), nullptr, nullptr, nullptr,
                                                  QMap<DocumentKind, QsciLexer *>(),
                                                  QTextCodec::codecForName("UTF-8"));
    m_questions.clear();
    MyMessageBox::setResponder([this](QWidget *, const QString &, const QString &text, int, int) {
        m_questions << text;
        return m_answers.isEmpty() ? int(QMessageBox::No) : m_answers.takeFirst();
    });
    m_answers.clear();
}

void TestDocumentManager::cleanup()
{
    MyMessageBox::setResponder(nullptr);
    m_manager.reset();
    m_tabs.reset();
    m_dir.reset();
}

QString TestDocumentManager::writeFile(const QString &name, const QByteArray &bytes)
{
    const QString path = m_dir->filePath(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

void TestDocumentManager::reopenTellsPanelAndProject_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<CommandPanel>("panel");
    QTest::newRow("lua: reference") << "a.lua" << CommandPanel::Reference;
    QTest::newRow("json: UI controls") << "b.json" << CommandPanel::UiControls;
    QTest::newRow("other: none") << "c.txt" << CommandPanel::None;
}

void TestDocumentManager::reopenTellsPanelAndProject()
{
    QFETCH(QString, current);
    QFETCH(CommandPanel, panel);
    QStringList paths;
    for (const char *name : {"a.lua", "b.json", "c.txt"})
        paths << writeFile(name, "x\n");
    QSignalSpy panels(m_manager.get(), &DocumentManager::panelWanted);
    QSignalSpy reopened(m_manager.get(), &DocumentManager::lastFilesReopened);
    // As stored: the tabs from the last, then the current one.
    const QStringList stored{paths.at(2), paths.at(1), paths.at(0), m_dir->filePath(current)};
    m_manager->reopenLastFiles(stored);
    QCOMPARE(m_manager->documentPaths().size(), 3);
    QCOMPARE(m_manager->currentDocumentPath(), m_dir->filePath(current));
    QCOMPARE(panels.count(), 1);
    QCOMPARE(panels.first().first().value<CommandPanel>(), panel);
    QCOMPARE(reopened.count(), 1);
    QCOMPARE(reopened.first().first().toString(), m_dir->filePath(current));
    QCOMPARE(m_manager->lastOpenFiles(), stored);
}

void TestDocumentManager::tabChangeTellsDocument()
{
    const QString lua = writeFile("one.lua", "a = 1\n");
    const QString json = writeFile("two.json", "{}\n");
    m_manager->openDocument(lua, false);
    m_manager->openDocument(json, false);
    QSignalSpy current(m_manager.get(), &DocumentManager::currentDocumentChanged);
    QSignalSpy groups(m_manager.get(), &DocumentManager::documentPanelWanted);
    m_tabs->setCurrentIndex(0);
    QCOMPARE(current.count(), 1);
    QCOMPARE(current.takeFirst().first().toString(), lua);
    QCOMPARE(groups.takeLast().first().value<DocumentKind>(), DocumentKind::Lua);
    m_tabs->setCurrentIndex(1);
    QCOMPARE(current.takeFirst().first().toString(), json);
    QCOMPARE(groups.takeLast().first().value<DocumentKind>(), DocumentKind::Json);
    // The last tab gone: nothing is current any more, and that is said too.
    QVERIFY(!m_manager->closeDocument(1, false));
    QVERIFY(!m_manager->closeDocument(0, false));
    QVERIFY(!current.isEmpty());
    QCOMPARE(current.last().first().toString(), QString());
    QVERIFY(m_questions.isEmpty());
}

void TestDocumentManager::typingPausesOnce()
{
    m_manager->openDocument(writeFile("t.lua", ""), false);
    QSignalSpy paused(m_manager.get(), &DocumentManager::editingPaused);
    QSignalSpy undoRedo(m_manager.get(), &DocumentManager::undoRedoAvailable);
    TextDocument *editor = m_manager->currentDocument();
    QVERIFY(editor);
    auto *pause = m_manager->findChild<QTimer *>(QStringLiteral("typingPause"));
    QVERIFY(pause);
    // Keys with the event loop running between them, and no pause, are one
    // stretch of typing: each starts the wait for the pause again.
    for (const char *key : {"a", "b", "c", "d"}) {
        editor->insert(key);
        QVERIFY(pause->isActive());
        QCoreApplication::processEvents();
    }
    QVERIFY(m_manager->hasModifiedDocument());
    QVERIFY(m_tabs->tabText(0).startsWith('*'));
    QVERIFY(!undoRedo.isEmpty());
    QCOMPARE(undoRedo.last().at(0).toBool(), true);
    QCOMPARE(undoRedo.last().at(1).toBool(), false);
    QVERIFY(paused.wait());
    // Said once for the whole stretch, and nothing waits to say it again until a key comes.
    QCOMPARE(paused.count(), 1);
    QVERIFY(!pause->isActive());
    editor->insert("e");
    QVERIFY(pause->isActive());
    QVERIFY(paused.wait());
    QCOMPARE(paused.count(), 2);
}

void TestDocumentManager::sameNamesTakeTheProjectName()
{
    const QString inProject = writeFile("alpha/src/main.lua", "a\n");
    const QString loose = writeFile("beta/main.lua", "b\n");
    QStringList asked;
    m_manager->setProjectFileOf([&](const QString &path) {
        asked << path;
        return path == inProject ? m_dir->filePath("alpha/demo.rvnproj") : QString();
    });
    m_manager->openDocument(inProject, false);
    QCOMPARE(m_tabs->tabText(0), QString("main.lua"));
    QVERIFY(asked.isEmpty());
    m_manager->openDocument(loose, false);
    QCOMPARE(m_tabs->tabText(0), QString("main.lua - demo"));
    QCOMPARE(m_tabs->tabText(1), QString("main.lua - beta"));
    QCOMPARE(m_tabs->tabToolTip(1), loose);
}

void TestDocumentManager::shutdownClosesWithoutReload()
{
    const QString path = writeFile("s.lua", "old\n");
    m_manager->openDocument(path, false);
    m_manager->currentDocument()->insert("mine ");
    m_manager->openDocument(writeFile("other.lua", "x\n"), false);
    // Changed on disk behind the first tab, which becomes current as the second one closes.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Append));
    file.write("theirs, and longer\n");
    file.close();
    QSignalSpy current(m_manager.get(), &DocumentManager::currentDocumentChanged);
    m_manager->closeAllForShutdown();
    QCOMPARE(m_tabs->count(), 0);
    QVERIFY(m_manager->documentPaths().isEmpty());
    // Only the save question of the modified tab; no reload question, and no
    // news of a current document the window would follow while it goes.
    QCOMPARE(m_questions.size(), 1);
    QVERIFY2(m_questions.first().contains("do you want to save the modified file"),
             qPrintable(m_questions.first()));
    QCOMPARE(current.count(), 0);
    QVERIFY(m_manager->isShuttingDown());
}

void TestDocumentManager::freedWithOpenTabs()
{
    // The tabs that go make others current while the documents are freed.
    for (const char *name : {"f1.lua", "f2.json", "f3.lua"})
        m_manager->openDocument(writeFile(name, "x\n"), false);
    m_tabs->setCurrentIndex(0);
    QCOMPARE(m_tabs->count(), 3);
    m_manager.reset();
    QCOMPARE(m_tabs->count(), 0);
    QVERIFY(m_questions.isEmpty());
}

void TestDocumentManager::answer(int answer)
{
    m_questions.clear();
    m_defaults.clear();
    MyMessageBox::setResponder([this, answer](QWidget *, const QString &, const QString &text, int, int def) {
        m_questions << text;
        m_defaults << def;
        return answer;
    });
}

namespace
{
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

// A one-line file in windows-1252 is read in it, as a guess; new text goes into
// that set only with the user's Yes, and never by the unattended save.
void TestDocumentManager::newTextInGuessedSetAsks()
{
    QTextCodec *western = QTextCodec::codecForName("windows-1252");
    const QByteArray old = western->fromUnicode(QString::fromUtf8("-- Schlüssel\nreturn 1\n"));
    const QString path = writeFile("key.lua", old);
    answer(QMessageBox::No);
    m_manager->openDocument(path, true);
    ManageDocument *document = m_manager->documentOf(path);
    QVERIFY(document);
    QCOMPARE(document->editor()->text(), QString::fromUtf8("-- Schlüssel\nreturn 1\n"));
    QVERIFY(document->readingGuessed());

    // ASCII typed elsewhere is written as it is: no set can misread it.
    document->editor()->insertAt("x = 2\n", 1, 0);
    answer(QMessageBox::No);
    QVERIFY(m_manager->saveDocument(0));
    QVERIFY(m_questions.isEmpty());

    document->editor()->insertAt(QString::fromUtf8(" öä"), 0, 12);
    const QByteArray saved = fileBytes(path);
    QVERIFY(!m_manager->saveDocument(0));
    QCOMPARE(m_questions.size(), 1);
    QVERIFY2(m_questions.first().contains("only a guess") &&
                 m_questions.first().contains(QString::fromUtf8("line 1: -- Schlüssel öä")),
             qPrintable(m_questions.first()));
    QCOMPARE(m_defaults.first(), int(QMessageBox::No));
    QCOMPARE(fileBytes(path), saved);
    m_manager->saveModifiedUnattended();
    QCOMPARE(fileBytes(path), saved);

    document->setModified(true);
    answer(QMessageBox::Yes);
    QVERIFY(m_manager->saveDocument(0));
    QCOMPARE(fileBytes(path), western->fromUnicode(QString::fromUtf8("-- Schlüssel öä\nx = 2\nreturn 1\n")));
    // Asked once: the user's word stands for the next saves.
    document->editor()->insertAt(QString::fromUtf8("ü"), 0, 15);
    answer(QMessageBox::No);
    QVERIFY(m_manager->saveDocument(0));
    QVERIFY(m_questions.isEmpty());
}

// Text the guessed set cannot hold asks whether the whole file becomes UTF-8:
// after a guess the question shows how the file would read, and No keeps it.
void TestDocumentManager::utf8AfterGuessShowsTheLine()
{
    QTextCodec *western = QTextCodec::codecForName("windows-1252");
    const QByteArray old = western->fromUnicode(QString::fromUtf8("-- gelöscht\nreturn 1\n"));
    const QString path = writeFile("gone.lua", old);
    answer(QMessageBox::No);
    m_manager->openDocument(path, true);
    ManageDocument *document = m_manager->documentOf(path);
    QVERIFY(document);
    document->editor()->insertAt(QString::fromUtf8(" 中文"), 0, 11);
    answer(QMessageBox::No);
    QVERIFY(!m_manager->saveDocument(0));
    QCOMPARE(m_questions.size(), 1);
    QVERIFY2(m_questions.first().contains("utf-8") && m_questions.first().contains("only a guess") &&
                 m_questions.first().contains(QString::fromUtf8("line 1: -- gelöscht 中文")),
             qPrintable(m_questions.first()));
    QCOMPARE(m_defaults.first(), int(QMessageBox::No));
    QCOMPARE(fileBytes(path), old);

    // Yes: the whole file is UTF-8 from then on, no guess any more, and later text is
    // saved without a question.
    answer(QMessageBox::Yes);
    QVERIFY(m_manager->saveDocument(0));
    QCOMPARE(QString::fromUtf8(fileBytes(path)), QString::fromUtf8("-- gelöscht 中文\nreturn 1\n"));
    document->editor()->insertAt(QString::fromUtf8("-- äöü\n"), 1, 0);
    answer(QMessageBox::No);
    QVERIFY(m_manager->saveDocument(0));
    QVERIFY2(m_questions.isEmpty(), qPrintable(m_questions.join('|')));
    QCOMPARE(QString::fromUtf8(fileBytes(path)), QString::fromUtf8("-- gelöscht 中文\n-- äöü\nreturn 1\n"));
}

// Russian in KOI8-R that the detector takes for Taiwanese is read as Russian; the
// conversion question is a guess's: the line shown, No the default.
void TestDocumentManager::taiwaneseForRussianIsAGuess()
{
    QTextCodec *koi8 = QTextCodec::codecForName("KOI8-R");
    const QString line = QString::fromUtf8("-- Подготовка патчей для отправки по электронной почте");
    const QString path = writeFile("ru.lua", koi8->fromUnicode(line + "\nreturn 1\n"));
    answer(QMessageBox::No);
    m_manager->openDocument(path, true);
    QCOMPARE(m_questions.size(), 1);
    QVERIFY2(m_questions.first().contains(line), qPrintable(m_questions.first()));
    QCOMPARE(m_defaults.first(), int(QMessageBox::No));
    QCOMPARE(m_manager->documentOf(path)->editor()->text(), line + "\nreturn 1\n");
}

// A windows-1252 script whose quotes, dash and euro sign come only after a prose
// header of some KB: it reads as windows-1252, the question shows the line with
// them, and saving it whole as UTF-8 writes those marks, no C1 controls.
void TestDocumentManager::windowsMarksAfterTheHeadDecide()
{
    QTextCodec *western = QTextCodec::codecForName("windows-1252");
    const QString header =
        QString::fromUtf8("-- Überprüfen Sie die Größe der Datei, bevor Sie sie öffnen.\n").repeated(60);
    const QString marked = QString::fromUtf8("local price = \"„Grüße“ – 5 € …\"");
    const QString text = QStringLiteral("-- shop\n") + header + marked + QStringLiteral("\nreturn price\n");
    QVERIFY(western->fromUnicode(header).size() > 2048);
    const QString path = writeFile("shop.lua", western->fromUnicode(text));
    answer(QMessageBox::No);
    m_manager->openDocument(path, true);
    ManageDocument *document = m_manager->documentOf(path);
    QVERIFY(document);
    QCOMPARE(document->readAs(), QStringLiteral("windows-1252"));
    QCOMPARE(document->editor()->text(), text);
    QCOMPARE(m_questions.size(), 1);
    QVERIFY2(m_questions.first().contains(QStringLiteral("line 62: ") + marked), qPrintable(m_questions.first()));

    document->editor()->insertAt(QString::fromUtf8(" 中文"), 0, 7);
    answer(QMessageBox::Yes);
    QVERIFY(m_manager->saveDocument(0));
    const QByteArray written = fileBytes(path);
    QCOMPARE(QString::fromUtf8(written), QString(text).insert(7, QString::fromUtf8(" 中文")));
    for (int i = 0; i + 1 < written.size(); ++i)
        QVERIFY2(!(uchar(written.at(i)) == 0xC2 && uchar(written.at(i + 1)) < 0xA0), "a C1 control was written");
}

void TestDocumentManager::endingKeepsWhatItCannotSave_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("failure");
    QTest::newRow("changed outside") << QByteArray("x = 1\n") << "y = 2\n"
                                     << "changed";
    const QString big5 = QString("-- %1\nprint(1)\n").arg(traditionalChineseLines().at(2));
    QTest::newRow("Korean typed into Big5")
        << encodedAs(big5, "BIG5") << QString::fromUtf8("-- 한국어\n") << "";
    QTest::newRow("unreadable bytes")
        << QByteArray(QString::fromUtf8("-- 中文注释\nx = 1\n").toUtf8() + "-- caf\xe9\n") << "y = 2\n"
        << "";
    QTest::newRow("folder the user may not write") << QByteArray("x = 1\n") << "y = 2\n"
                                                   << "read-only folder";
    QTest::newRow("full disk") << QByteArray("x = 1\n") << QString("-- %1\n").arg(QString(4000, 'y'))
                               << "full disk";
}

// The unattended ending writes what it can; an edit it cannot put in place is kept in a
// recovery copy of its own (text, path, time), and the file keeps what it held.
void TestDocumentManager::endingKeepsWhatItCannotSave()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, typed);
    QFETCH(QString, failure);
    const QString folder = m_dir->filePath("src");
    QVERIFY(QDir().mkpath(folder));
    bool mounted = false;
    const auto unmount = qScopeGuard([&] {
        if (mounted)
            ::umount2(QFile::encodeName(folder).constData(), MNT_DETACH);
    });
    if (failure == "full disk") {
        // The file's folder is a small file system of its own, filled once the file is open.
        if (geteuid() != 0)
            QSKIP("mounting a small file system needs root");
        if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=64k") != 0)
            QSKIP("no tmpfs can be mounted here");
        mounted = true;
    }
    const QString path = writeFile("src/edited.lua", bytes);
    m_manager->openDocument(path, false);
    QCOMPARE(m_manager->documentPaths().size(), 1);
    m_manager->currentDocument()->insert(typed);
    QVERIFY(m_manager->hasModifiedDocument());
    QByteArray onDisk = bytes;
    if (failure == "changed") {
        onDisk = "theirs\n";
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(onDisk);
    }
    if (failure == "full disk") {
        QFile filler(folder + "/filler");
        QVERIFY(filler.open(QIODevice::WriteOnly));
        const QByteArray block(1024, 'f');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
    }
    const QString text = m_manager->currentDocument()->text();
    QString result;
    if (failure == "read-only folder") {
        QVERIFY(FailureInjection::giveToUnprivilegedUser(m_dir->path()));
        QVERIFY(QFile::setPermissions(QFileInfo(path).absolutePath(), QFile::ReadOwner | QFile::ExeOwner |
                                                                          QFile::ReadOther |
                                                                          QFile::ExeOther));
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther |
                                                QFile::WriteOther));
        result = FailureInjection::asUnprivilegedUser([&] {
            m_manager->saveModifiedUnattended();
            const QList<RecoveryStore::Copy> copies = RecoveryStore().copies();
            return copies.size() == 1 && copies.first().text == text && fileBytes(path) == onDisk
                       ? QString("kept")
                       : QString("not kept: %1 copies").arg(copies.size());
        });
        QCOMPARE(result, QString("kept"));
        return;
    } else {
        m_manager->saveModifiedUnattended();
    }
    QCOMPARE(fileBytes(path), onDisk);
    const QList<RecoveryStore::Copy> copies = RecoveryStore().copies();
    QCOMPARE(copies.size(), 1);
    QCOMPARE(copies.first().text, text);
    QVERIFY(copies.first().text.contains(typed));
    QCOMPARE(copies.first().filePath, path);
    QVERIFY(qAbs(copies.first().keptAt.secsTo(QDateTime::currentDateTime())) < 3600);
    QVERIFY(copies.first().copyPath.startsWith(m_dir->filePath("data/")));
    // Nothing left for the close of the shut-down to ask.
    m_manager->closeAllForShutdown();
    QVERIFY(m_questions.isEmpty());
    QCOMPARE(RecoveryStore().copies().size(), 1);
}

// The forced close of the shut-down: Cancel at the save question saves, and Cancel at
// "changed outside" leaves the save undone; the edit goes to a copy, not nowhere.
void TestDocumentManager::forcedCloseKeepsFailedSave()
{
    const QString path = writeFile("f.lua", "x = 1\n");
    m_manager->openDocument(path, false);
    m_manager->currentDocument()->insert("y = 2\n");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("theirs\n");
    file.close();
    m_answers = {QMessageBox::Cancel, QMessageBox::Cancel};
    m_manager->closeAllForShutdown();
    QCOMPARE(m_questions.size(), 2);
    QCOMPARE(fileBytes(path), QByteArray("theirs\n"));
    const QList<RecoveryStore::Copy> copies = RecoveryStore().copies();
    QCOMPARE(copies.size(), 1);
    QCOMPARE(copies.first().text, QString("y = 2\nx = 1\n"));
}

// Opened, typed in and saved as Ctrl+S saves it, a file keeps its ACL (the mode's
// group bits are its mask: the group gains nothing) and its user attribute.
void TestDocumentManager::saveKeepsWhoMayReadAndWrite()
{
    const QString skip = accessListsMissing(m_dir->path());
    if (!skip.isEmpty())
        QSKIP(qPrintable(skip));
    const QString path = writeFile("main.lua", "print(1)\n");
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    QCOMPARE(runTool("setfacl", {"-m", "u:nobody:rw", path}), QByteArray("0: "));
    QCOMPARE(runTool("setfattr", {"-n", "user.origin", "-v", "hand made", path}), QByteArray("0: "));
    const QByteArray before = accessOf(path);
    QVERIFY2(before.contains("group::r--") && before.contains("mask::rw-") &&
                 before.contains("user.origin=\"hand made\""),
             before.constData());

    m_manager->openDocument(path, true);
    ManageDocument *document = m_manager->documentOf(path);
    QVERIFY(document);
    QTest::keyClick(document->editor(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(document->editor(), "x = 2");
    QVERIFY(m_manager->saveDocument(0));
    QCOMPARE(fileBytes(path), QByteArray("print(1)\nx = 2"));
    QCOMPARE(accessOf(path), before);
    QVERIFY(m_questions.isEmpty());
}

// A file removed with unsaved edits in its tab: the tab goes, the edits stay in a copy.
void TestDocumentManager::removedFileKeepsEdits()
{
    const QString path = writeFile("gone/r.lua", "x = 1\n");
    const QString other = writeFile("kept.lua", "k\n");
    m_manager->openDocument(path, false);
    m_manager->currentDocument()->insert("y = 2\n");
    m_manager->openDocument(other, false);
    m_manager->currentDocument()->insert("z\n");
    QCOMPARE(m_manager->modifiedDocumentsByPath(m_dir->filePath("gone")), QStringList{path});
    QVERIFY(QFile::remove(path));
    m_manager->closeDocumentsByPath(m_dir->filePath("gone"));
    QCOMPARE(m_manager->documentPaths().size(), 1);
    const QList<RecoveryStore::Copy> copies = RecoveryStore().copies();
    QCOMPARE(copies.size(), 1);
    QCOMPARE(copies.first().filePath, path);
    QCOMPARE(copies.first().text, QString("y = 2\nx = 1\n"));
    QVERIFY(m_questions.isEmpty());
}

// What the explorer does with the open documents, by their paths alone.
void TestDocumentManager::documentsByPath()
{
    const QString inside = writeFile("proj/src/a.lua", "a = 1\n");
    const QString beside = writeFile("proj2/b.lua", "b = 1\n");
    const QString single = writeFile("c.lua", "c = 1\n");
    for (const QString &path : {inside, beside, single})
        m_manager->openDocument(path, false);
    QCOMPARE(m_manager->documentPaths(), (QStringList{inside, beside, single}));
    QCOMPARE(m_tabs->currentIndex(), 2);

    // Making one current: another tab, or the current one again; a file no tab shows is not opened.
    QVERIFY(m_manager->makeDocumentCurrent(beside));
    QCOMPARE(m_manager->currentDocumentPath(), beside);
    QVERIFY(m_manager->makeDocumentCurrent(beside));
    QCOMPARE(m_manager->currentDocumentPath(), beside);
    QVERIFY(!m_manager->makeDocumentCurrent(m_dir->filePath("none.lua")));
    QCOMPARE(m_manager->documentPaths().size(), 3);

    // A folder moved: what lies inside it follows, a folder whose name only begins alike does not.
    QVERIFY(QDir().rename(m_dir->filePath("proj"), m_dir->filePath("moved")));
    const QString moved = m_dir->filePath("moved/src/a.lua");
    m_manager->moveDocumentPaths(m_dir->filePath("proj"), m_dir->filePath("moved"));
    QCOMPARE(m_manager->documentPaths(), (QStringList{moved, beside, single}));
    QCOMPARE(m_tabs->tabToolTip(0), moved);
    QVERIFY(m_questions.isEmpty());

    // Saving and asking by path reach the document of that path and no other.
    QVERIFY(m_manager->makeDocumentCurrent(moved));
    m_manager->currentDocument()->insert("-- edit\n");
    QVERIFY(m_manager->isDocumentModified(moved));
    QVERIFY(!m_manager->isDocumentModified(beside));
    QVERIFY(!m_manager->isDocumentModified(m_dir->filePath("proj/src/a.lua")));
    QCOMPARE(m_manager->askSaveDocumentByPath(beside), DocumentManager::NothingToKeep);
    QVERIFY(!m_manager->saveDocumentByPath(m_dir->filePath("none.lua")));
    QVERIFY(m_questions.isEmpty());
    m_answers = {QMessageBox::Cancel};
    QCOMPARE(m_manager->askSaveDocumentByPath(moved), DocumentManager::TabStays);
    QCOMPARE(m_questions, QStringList{QString("do you want to save the modified file(%1)?").arg(moved)});
    QVERIFY(m_manager->isDocumentModified(moved));
    // Before a move No keeps the edits, and the question says so.
    m_questions.clear();
    m_answers = {QMessageBox::Cancel};
    QCOMPARE(m_manager->askSaveDocumentByPath(moved, nullptr, DocumentManager::NoKeepsEditsUnsaved),
             DocumentManager::TabStays);
    QCOMPARE(m_questions,
             QStringList{QString("do you want to save the modified file(%1) first (No: its edits stay unsaved)?")
                             .arg(moved)});
    QVERIFY(m_manager->saveDocumentByPath(moved));
    QVERIFY(!m_manager->isDocumentModified(moved));
    QFile file(moved);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("-- edit\na = 1\n"));
    QVERIFY(!QFile::exists(m_dir->filePath("proj/src/a.lua")));

    // Ctrl+W and the close of a tab ask the same question.
    m_manager->currentDocument()->insert("-- again\n");
    m_questions.clear();
    m_answers = {QMessageBox::Cancel, QMessageBox::Cancel};
    m_manager->closeCurrentPage();
    QVERIFY(m_manager->closeDocument(0, false));
    const QString question = QString("do you want to save the modified file(%1)?").arg(moved);
    QCOMPARE(m_questions, (QStringList{question, question}));
    QCOMPARE(m_manager->documentPaths().size(), 3);
}

void TestDocumentManager::keptEditsOpenAgain_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("saved") << "saved";
    QTest::newRow("dropped") << "dropped";
    QTest::newRow("changed since") << "changed since";
    QTest::newRow("file gone, kept") << "gone, kept";
    QTest::newRow("file gone, dropped") << "gone, dropped";
    QTest::newRow("file gone, Esc") << "gone, escaped";
    QTest::newRow("file gone, the studio ending while asked") << "gone, ending";
    QTest::newRow("two copies of the file") << "two copies";
}

// The next start opens each kept edit as an unsaved document of its file and says so;
// the copy goes once its text is saved or the user drops it, and stays while its file
// is gone. A file changed after the edits were made is not written over unasked.
void TestDocumentManager::keptEditsOpenAgain()
{
    QFETCH(QString, how);
    const QString path = writeFile(QString::fromUtf8("工程 one/main.lua"), "x = 1\n");
    const QString kept = QString::fromUtf8("x = 1\r\n-- 已改\n");
    QDateTime fileTime = QFileInfo(path).lastModified();
    if (how == "changed since")
        fileTime = fileTime.addSecs(-60);
    // An older copy of the same file: the tab shows the newer one, and the old one is
    // offered to be dropped.
    const QString older = how == "two copies" ? RecoveryStore().keep(path, "older\n", fileTime) : QString();
    if (how == "two copies")
        QTest::qWait(5);
    const QString copy = RecoveryStore().keep(path, kept, fileTime);
    QVERIFY(!copy.isEmpty());
    const bool gone = how.startsWith("gone");
    if (gone) {
        QVERIFY(QFile::remove(path));
        m_answers = {how == "gone, kept" ? QMessageBox::Yes : QMessageBox::No};
    }
    if (how == "gone, escaped") {
        // Esc answers what the box gives an unanswered close.
        MyMessageBox::setResponder([this](QWidget *, const QString &, const QString &text, int buttons, int) {
            m_questions << text;
            return MyMessageBox::resultFor(MyMessageBox::NotAnswered, buttons);
        });
    }
    if (how == "gone, ending") {
        // The ending closes the question as Escape would: No.
        MyMessageBox::setResponder([this](QWidget *, const QString &, const QString &text, int, int) {
            m_questions << text;
            emit ApplicationEnding::instance()->ending();
            return int(QMessageBox::No);
        });
    }

    m_manager->restoreKeptEdits();
    QCOMPARE(m_questions.size(), 1);
    QVERIFY2(m_questions.first().contains(path), qPrintable(m_questions.first()));
    if (gone) {
        // No tab can show it: the user keeps it (the default) or drops it.
        QVERIFY(m_manager->documentPaths().isEmpty());
        QVERIFY2(m_questions.first().contains(copy), qPrintable(m_questions.first()));
        QCOMPARE(QFileInfo::exists(copy), how != "gone, dropped");
        return;
    }
    QCOMPARE(m_manager->documentPaths().size(), 1);
    ManageDocument *document = m_manager->documentOf(path);
    if (how == "two copies") {
        QVERIFY2(m_questions.first().contains(older), qPrintable(m_questions.first()));
        QCOMPARE(document->editor()->text(), kept);
        QVERIFY(!QFileInfo::exists(older));
        return;
    }
    QVERIFY(document->isModified());
    QCOMPARE(document->editor()->text(), kept);
    QCOMPARE(m_manager->recoveryCopyOf(document->filePath()), copy);
    QVERIFY(m_tabs->tabText(0).startsWith('*'));
    // The file is as it was until the user saves.
    QCOMPARE(fileBytes(path), QByteArray("x = 1\n"));
    m_questions.clear();
    if (how == "saved") {
        QVERIFY(m_manager->saveDocument(0));
        QVERIFY(m_questions.isEmpty());
        QCOMPARE(QString::fromUtf8(fileBytes(path)), QString("x = 1\n-- 已改\n"));
        QVERIFY(!QFileInfo::exists(copy));
    } else if (how == "dropped") {
        QVERIFY(!m_manager->closeDocument(0, false));
        QCOMPARE(m_questions.size(), 1);
        QVERIFY(!QFileInfo::exists(copy));
    } else {
        // Asked first; Cancel leaves the file and the copy.
        m_answers = {QMessageBox::Cancel};
        QVERIFY(!m_manager->saveDocument(0));
        QCOMPARE(m_questions.size(), 1);
        QVERIFY2(m_questions.first().contains("changed outside"), qPrintable(m_questions.first()));
        QCOMPARE(fileBytes(path), QByteArray("x = 1\n"));
        QVERIFY(QFileInfo::exists(copy));
        // An unattended ending keeps it again, in a new copy.
        m_manager->saveModifiedUnattended();
        QCOMPARE(fileBytes(path), QByteArray("x = 1\n"));
        QVERIFY(!QFileInfo::exists(copy));
        QCOMPARE(RecoveryStore().copies().size(), 1);
        QCOMPARE(RecoveryStore().copies().first().text, kept);
    }
}

void TestDocumentManager::restoredOverChangeOutlastsEndings_data()
{
    QTest::addColumn<bool>("logout");
    QTest::newRow("terminations") << false;
    QTest::newRow("logouts without leave to ask") << true;
}

// Edits kept over another program's change of their file, through three endings and
// the starts between them: each copy names the file's time the edits were made against,
// so no ending writes them over the other program's text, and a save still asks.
void TestDocumentManager::restoredOverChangeOutlastsEndings()
{
    QFETCH(bool, logout);
    const QString path = writeFile("c.lua", "x = 1\n");
    const QDateTime before = QFileInfo(path).lastModified();
    m_manager->openDocument(path, false);
    m_manager->currentDocument()->insert("y = 2\n");
    const QString text = m_manager->currentDocument()->text();
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("theirs\n");
        QVERIFY(file.setFileTime(before.addSecs(10), QFileDevice::FileModificationTime));
    }
    const auto startAgain = [this] {
        m_manager.reset();
        m_manager = std::make_unique<DocumentManager>(m_tabs.get(), nullptr, nullptr, nullptr,
                                                      QMap<DocumentKind, QsciLexer *>(),
                                                      QTextCodec::codecForName("UTF-8"));
        m_manager->restoreKeptEdits();
    };
    for (int ending = 1; ending <= 3; ++ending) {
        if (ending > 1) {
            startAgain();
            QCOMPARE(m_manager->documentPaths().size(), 1);
            QCOMPARE(m_manager->currentDocument()->text(), text);
        }
        m_manager->saveModifiedUnattended(!logout);
        QVERIFY2(fileBytes(path) == "theirs\n", qPrintable(QString("ending %1").arg(ending)));
        const QList<RecoveryStore::Copy> copies = RecoveryStore().copies();
        QCOMPARE(copies.size(), 1);
        QCOMPARE(copies.first().text, text);
        QCOMPARE(copies.first().fileTime, before);
    }
    startAgain();
    m_questions.clear();
    m_answers = {QMessageBox::Cancel};
    QVERIFY(!m_manager->saveDocument(0));
    QCOMPARE(m_questions.size(), 1);
    QVERIFY2(m_questions.first().contains("changed outside"), qPrintable(m_questions.first()));
    QCOMPARE(fileBytes(path), QByteArray("theirs\n"));
}

// Copies the start cannot read are named apart with their reasons and stay whatever the
// answer; No drops only the copies it names under its question.
void TestDocumentManager::unreadableCopiesListedApart()
{
    const QString gone = m_dir->filePath("gone.lua");
    const QString copy = RecoveryStore().keep(gone, "kept\n", QDateTime());
    QVERIFY(!copy.isEmpty());
    const QString folder = QFileInfo(copy).absolutePath();
    const QString empty = folder + "/empty.recovered.txt";
    const QString cut = folder + "/cut.recovered.txt";
    QVERIFY(QFile(empty).open(QIODevice::WriteOnly));
    {
        QFile file(cut);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("{\"kind\":\"lumora-recovery\",\"path\":\"" + QFile::encodeName(gone) +
                   "\",\"size\":300}\nthe first part");
    }
    m_answers = {QMessageBox::No};
    m_manager->restoreKeptEdits();
    QCOMPARE(m_questions.size(), 1);
    const QString notice = m_questions.first();
    const int apart = notice.indexOf("these copies cannot be read and stay where they are: ");
    const int question = notice.indexOf("no drops them");
    QVERIFY2(apart >= 0 && question > apart, qPrintable(notice));
    QVERIFY2(notice.indexOf(empty + " (empty)") > apart, qPrintable(notice));
    QVERIFY2(notice.indexOf(cut + " (damaged") > apart, qPrintable(notice));
    // What No drops is listed on its own.
    const QString dropped = notice.mid(notice.indexOf("these could not be opened and stay kept: "));
    QVERIFY2(dropped.contains(copy) && !dropped.contains(empty) && !dropped.contains(cut), qPrintable(notice));
    QVERIFY(!QFileInfo::exists(copy));
    QVERIFY(QFileInfo::exists(empty));
    QVERIFY(QFileInfo::exists(cut));
}

QTEST_MAIN(TestDocumentManager)
#include "test_document_manager.moc"
