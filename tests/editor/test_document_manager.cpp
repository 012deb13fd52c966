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

private:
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

QTEST_MAIN(TestDocumentManager)
#include "test_document_manager.moc"
