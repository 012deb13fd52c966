// The document manager on its own tabs, with no window around it: what it
// tells the window through its signals and asks of it through the project name.
#include "editor/documentmanager.h"
#include "editor/managedocument.h"
#include "editor/textdocument.h"
#include "widgets/mymessagebox.h"
#include "widgets/mytabwidget.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>

#include <memory>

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

private:
    // Answers every question with answer and keeps its text and default button.
    void answer(int answer);
    QList<int> m_defaults;
    QString writeFile(const QString &name, const QByteArray &bytes);
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<MyTabWidget> m_tabs;
    std::unique_ptr<DocumentManager> m_manager;
    QStringList m_questions;
};

void TestDocumentManager::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_tabs = std::make_unique<MyTabWidget>();
    m_manager = std::make_unique<DocumentManager>(
        m_tabs.get(), nullptr, nullptr, nullptr, QMap<int, QsciLexer *>(), QTextCodec::codecForName("UTF-8"));
    m_questions.clear();
    MyMessageBox::setResponder([this](QWidget *, const QString &, const QString &text, int, int) {
        m_questions << text;
        return int(QMessageBox::No);
    });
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
    QTest::addColumn<int>("panel");
    QTest::newRow("lua: reference") << "a.lua" << 2;
    QTest::newRow("json: UI controls") << "b.json" << 3;
    QTest::newRow("other: none") << "c.txt" << 0;
}

void TestDocumentManager::reopenTellsPanelAndProject()
{
    QFETCH(QString, current);
    QFETCH(int, panel);
    QStringList paths;
    for (const char *name : {"a.lua", "b.json", "c.txt"})
        paths << writeFile(name, "x\n");
    QSignalSpy panels(m_manager.get(), &DocumentManager::panelWanted);
    QSignalSpy reopened(m_manager.get(), &DocumentManager::lastFilesReopened);
    m_manager->reopenLastFiles(
        DocumentManager::lastOpenFilesFor(paths, paths.indexOf(m_dir->filePath(current))));
    QCOMPARE(m_manager->documents().size(), 3);
    QCOMPARE(m_manager->currentDocumentPath(), m_dir->filePath(current));
    QCOMPARE(panels.count(), 1);
    QCOMPARE(panels.first().first().toInt(), panel);
    QCOMPARE(reopened.count(), 1);
    QCOMPARE(reopened.first().first().toString(), m_dir->filePath(current));
    QCOMPARE(m_manager->lastOpenFiles(),
             DocumentManager::lastOpenFilesFor(paths, paths.indexOf(m_dir->filePath(current))));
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
    QCOMPARE(groups.takeLast().first().toInt(), 1);
    m_tabs->setCurrentIndex(1);
    QCOMPARE(current.takeFirst().first().toString(), json);
    QCOMPARE(groups.takeLast().first().toInt(), 2);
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
    // The pause comes 300 ms after the last key. Keys a sixth of that apart,
    // with the event loop running between them, are one stretch of typing.
    const int pause = 300;
    for (const char *key : {"a", "b", "c", "d"}) {
        editor->insert(key);
        QTest::qWait(pause / 6);
    }
    QVERIFY(m_manager->hasModifiedDocument());
    QVERIFY(m_tabs->tabText(0).startsWith('*'));
    QVERIFY(!undoRedo.isEmpty());
    QCOMPARE(undoRedo.last().at(0).toBool(), true);
    QCOMPARE(undoRedo.last().at(1).toBool(), false);
    if (paused.isEmpty())
        QVERIFY(paused.wait());
    // Said once for the whole stretch, and not again while nothing is typed.
    QTest::qWait(2 * pause + pause / 2);
    QCOMPARE(paused.count(), 1);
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
    QVERIFY(m_manager->documents().isEmpty());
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
    ManageDocument *document = m_manager->documentAt(0);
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
    ManageDocument *document = m_manager->documentAt(0);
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
    QCOMPARE(m_manager->documentAt(0)->editor()->text(), line + "\nreturn 1\n");
}

QTEST_MAIN(TestDocumentManager)
#include "test_document_manager.moc"
