// Document tabs of the main window: open, mark, save, the close variants and
// their questions, reopening the last files, refused and converted files.
#include "app/mymainwindow.h"
#include "app/mytotalwindow.h"
#include "app/mywindowtitle.h"
#include "base/textencoding.h"
#include "editor/documentmanager.h"
#include "editor/documenttabmenu.h"
#include "editor/editorcommands.h"
#include "editor/managedocument.h"
#include "editor/textdocument.h"
#include "project/manageproject.h"
#include "tests/legacytext.h"
#include "tests/shortscripts.h"
#include "tests/studiostyle.h"
#include "tests/studiotestmain.h"
#include "tests/testfiles.h"
#include "widgets/managedebuginfo.h"
#include "widgets/mymessagebox.h"
#include "widgets/mytabwidget.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QThread>
#include <QTimer>
#include <QtTest>
#include <atomic>
#include <memory>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

struct timespec timeOf(const QString &path)
{
    struct stat info = {};
    ::stat(QFile::encodeName(path).constData(), &info);
    return info.st_mtim;
}

bool setTime(const QString &path, const struct timespec &when)
{
    const struct timespec times[2] = {{0, UTIME_OMIT}, when};
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0;
}

// Another program's write: same size, and the file's time put back as it was.
bool writeKeepingTime(const QString &path, const QByteArray &bytes)
{
    const struct timespec before = timeOf(path);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return false;
    f.close();
    return setTime(path, before);
}
} // namespace

class TestDocumentTabs : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void openModifySaveClose();
    void failedSaveKeepsTab();
    void closeVariantsKeepListAndTabsTogether();
    void shutdownAsksForEachModified();
    void reopenLastFiles();
    void reopenWithVanishedFiles_data();
    void reopenWithVanishedFiles();
    void formatErrorNamesTheFile();
    void gbkFileOfferedConversion();
    void conversionLeavesAFileChangedMeanwhile();
    void conversionKeepsTextOrFile_data();
    void conversionKeepsTextOrFile();
    void writeWhileConversionAskedIsAChange_data();
    void writeWhileConversionAskedIsAChange();
    void nulFileRefused();
    void outsideChangeAskedAfterThePress();
    void saveAsksBeforeWritingOverOutsideChange_data();
    void saveAsksBeforeWritingOverOutsideChange();
    void undoRedoAndMark();
    void markFollowsSavedText();
    void sameNamesSayTheirProject();
    void commentKeyIsOneUndoStep();
    void firstLineBelowTheTabs();
    void closeByPathKeepsListAndTabsTogether();
    void projectSaveTakesEveryOpenFile();
    void loneCarriageReturnsStayLineEnds();
    void checkAndSortReadLinesAsLua_data();
    void checkAndSortReadLinesAsLua();
    void legacyFileKeepsItsBytes_data();
    void legacyFileKeepsItsBytes();
    void editTheSetCannotHoldAsks();
    void conversionQuestionShowsTheLine_data();
    void conversionQuestionShowsTheLine();
    void unreadableBytesOpenAndFirstSaveAsks_data();
    void unreadableBytesOpenAndFirstSaveAsks();
    void lfCrLineEndsSavedAsLuaReadsThem();
    void reloadRecordsWhatItRead();
    void saveRecordsWhatItWrote();
    void tabSwitchChecksAsTheSaveDoes();
    void reloadOfAFolderSaysSo();
    void shutdownAsksNoOutsideQuestionAgain();
    void outsideChangeQuestionNamesFileAndKeepsAnswer_data();
    void outsideChangeQuestionNamesFileAndKeepsAnswer();
    void keysAtQuestionsKeepWork_data();
    void keysAtQuestionsKeepWork();

private:
    QString writeFile(const QString &name, const QByteArray &bytes);
    void checkInvariant();
    // Questions are answered from m_answers (No when it is empty) and kept in m_questions.
    void answerFromList();
    ManageDocument *doc(int i);

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<MyTotalWindow> m_top;
    MyMainWindow *w = nullptr;
    QStringList m_questions;
    QList<int> m_defaults;
    QList<int> m_answers;
};

QString TestDocumentTabs::writeFile(const QString &name, const QByteArray &bytes)
{
    const QString path = m_dir->filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return QString();
    f.write(bytes);
    return path;
}

void TestDocumentTabs::answerFromList()
{
    MyMessageBox::setResponder([this](QWidget *, const QString &, const QString &text, int, int button) {
        m_questions << text;
        m_defaults << button;
        return m_answers.isEmpty() ? int(QMessageBox::No) : m_answers.takeFirst();
    });
}

ManageDocument *TestDocumentTabs::doc(int i)
{
    return w->documentManager()->documentAt(i);
}

void TestDocumentTabs::checkInvariant()
{
    QCOMPARE(w->documentManager()->documentPaths().size(), w->_code_widget->count());
    for (int i = 0; i < w->documentManager()->documentPaths().size(); ++i)
        QCOMPARE(static_cast<QWidget *>(w->documentManager()->documentAt(i)->editor()),
                 w->_code_widget->widget(i));
}

void TestDocumentTabs::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_questions.clear();
    m_answers.clear();
    m_defaults.clear();
    answerFromList();
    m_top = std::make_unique<MyTotalWindow>(new QTranslator);
    w = m_top->mainWindow();
    m_questions.clear();
}

void TestDocumentTabs::cleanup()
{
    m_answers.clear();
    m_top.reset();
    MyMessageBox::setResponder(nullptr);
    m_dir.reset();
}

void TestDocumentTabs::openModifySaveClose()
{
    const QString path = writeFile("main.lua", "print(1)\n");
    w->documentManager()->openDocument(path, false);
    QCOMPARE(w->_code_widget->count(), 1);
    QCOMPARE(w->_code_widget->tabText(0), QString("main.lua"));
    QCOMPARE(w->_code_widget->tabToolTip(0), path);
    QVERIFY(!doc(0)->isModified());

    doc(0)->editor()->insert("x = 2\n");
    QVERIFY(doc(0)->isModified());
    QCOMPARE(w->_code_widget->tabText(0), QString("*main.lua"));
    doc(0)->editor()->insert("y = 3\n");
    QCOMPARE(w->_code_widget->tabText(0), QString("*main.lua"));

    w->saveFile();
    QVERIFY(!doc(0)->isModified());
    QCOMPARE(w->_code_widget->tabText(0), QString("main.lua"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("y = 3\nx = 2\nprint(1)\n"));
    f.close();

    // Closing a modified tab: Cancel keeps it, No closes without writing.
    doc(0)->editor()->insert("-- more\n");
    m_answers << QMessageBox::Cancel;
    QVERIFY(w->documentManager()->closeDocument(0, false));
    QCOMPARE(w->_code_widget->count(), 1);
    m_answers << QMessageBox::No;
    QVERIFY(!w->documentManager()->closeDocument(0, false));
    QCOMPARE(w->_code_widget->count(), 0);
    QCOMPARE(m_questions.size(), 2);
    QVERIFY(m_questions.at(0).contains(path));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("y = 3\nx = 2\nprint(1)\n"));
    checkInvariant();
}

void TestDocumentTabs::failedSaveKeepsTab()
{
    const QString path = writeFile("keep.lua", "a = 1\n");
    w->documentManager()->openDocument(path, false);
    doc(0)->editor()->insert("b = 2\n");
    // A folder where the file was: the save cannot open it.
    QVERIFY(QFile::remove(path));
    QVERIFY(QDir().mkdir(path));

    m_answers << QMessageBox::Yes << QMessageBox::Ok;
    QVERIFY(w->documentManager()->closeDocument(0, false));
    QCOMPARE(w->_code_widget->count(), 1);
    QVERIFY(doc(0)->isModified());
    QCOMPARE(doc(0)->editor()->text(), QString("b = 2\na = 1\n"));
    QCOMPARE(w->_code_widget->tabText(0), QString("*keep.lua"));

    // The forced close of the shut-down keeps it too.
    m_answers << QMessageBox::Yes << QMessageBox::Ok;
    QVERIFY(w->documentManager()->closeDocument(0, true));
    QCOMPARE(w->_code_widget->count(), 1);

    // Closing the current page the same way.
    m_answers << QMessageBox::Yes << QMessageBox::Ok;
    w->documentManager()->closeCurrentPage();
    QCOMPARE(w->_code_widget->count(), 1);
    checkInvariant();
    QDir(path).removeRecursively();
    doc(0)->setModified(false);
}

void TestDocumentTabs::closeVariantsKeepListAndTabsTogether()
{
    const QString a = writeFile("a.lua", "a\n"), b = writeFile("b.lua", "b\n"), c = writeFile("c.txt", "c\n");
    for (const QString &p : {a, b, c})
        w->documentManager()->openDocument(p, false);
    QCOMPARE(w->_code_widget->count(), 3);
    for (int i = 0; i < 3; ++i) {
        w->_code_widget->setCurrentIndex(i);
        doc(i)->editor()->insert("x");
    }
    w->_code_widget->setCurrentIndex(1);
    QAction others(nullptr);
    others.setData(DocumentTabMenu::CloseOtherDocuments);
    const QPoint middle = w->_code_widget->tabBar()->tabRect(1).center();
    w->documentManager()->tabMenu()->menu()->setProperty("POS_X", middle.x());
    w->documentManager()->tabMenu()->menu()->setProperty("POS_Y", middle.y());
    // First other: Cancel keeps it; second other: No closes it.
    m_answers << QMessageBox::Cancel << QMessageBox::No;
    w->documentManager()->tabMenu()->manageDocumentMenuView(&others);
    QCOMPARE(m_questions.size(), 2);
    QCOMPARE(w->documentManager()->documentPaths().size(), 2);
    QCOMPARE(w->documentManager()->documentAt(0)->filePath(), a);
    QCOMPARE(w->documentManager()->documentAt(1)->filePath(), b);
    checkInvariant();

    // Close all: every tab asked, all closed.
    QAction all(nullptr);
    all.setData(DocumentTabMenu::CloseAllDocuments);
    const QPoint first = w->_code_widget->tabBar()->tabRect(0).center();
    w->documentManager()->tabMenu()->menu()->setProperty("POS_X", first.x());
    w->documentManager()->tabMenu()->menu()->setProperty("POS_Y", first.y());
    m_answers << QMessageBox::No << QMessageBox::No;
    w->documentManager()->tabMenu()->manageDocumentMenuView(&all);
    QCOMPARE(w->documentManager()->documentPaths().size(), 0);
    checkInvariant();

    // Close one through the menu and the current page.
    for (const QString &p : {a, b, c})
        w->documentManager()->openDocument(p, false);
    QAction one(nullptr);
    one.setData(DocumentTabMenu::CloseDocument);
    const QPoint last = w->_code_widget->tabBar()->tabRect(2).center();
    w->documentManager()->tabMenu()->menu()->setProperty("POS_X", last.x());
    w->documentManager()->tabMenu()->menu()->setProperty("POS_Y", last.y());
    w->documentManager()->tabMenu()->manageDocumentMenuView(&one);
    QCOMPARE(w->documentManager()->documentPaths().size(), 2);
    checkInvariant();
    w->_code_widget->setCurrentIndex(0);
    w->documentManager()->closeCurrentPage();
    QCOMPARE(w->documentManager()->documentPaths().size(), 1);
    QCOMPARE(w->documentManager()->documentAt(0)->filePath(), b);
    checkInvariant();
}

void TestDocumentTabs::shutdownAsksForEachModified()
{
    const QString a = writeFile("a.lua", "a\n"), b = writeFile("b.lua", "b\n");
    w->documentManager()->openDocument(a, false);
    doc(0)->editor()->insert("1");
    w->documentManager()->openDocument(b, false);
    doc(1)->editor()->insert("2");
    QVERIFY(w->documentManager()->hasModifiedDocument());
    m_questions.clear();
    m_answers << QMessageBox::No << QMessageBox::No;
    w->shutdown();
    QStringList saveQuestions = m_questions.filter("do you want to save the modified file(");
    QCOMPARE(saveQuestions.size(), 2);
    QVERIFY(saveQuestions.at(0).contains(b)); // last tab first
    QVERIFY(saveQuestions.at(1).contains(a));
}

void TestDocumentTabs::reopenLastFiles()
{
    const QString a = writeFile("a.lua", "a\n"), b = writeFile("b.json", "{}"), c = writeFile("c.txt", "c\n");
    // Last tab first, then the one that was current.
    w->lastOpenFiles = QStringList{c, b, a, b};
    w->documentManager()->reopenLastFiles(w->lastOpenFiles);
    QCOMPARE(w->documentManager()->documentPaths().size(), 3);
    QCOMPARE(w->documentManager()->documentAt(0)->filePath(), a);
    QCOMPARE(w->documentManager()->documentAt(1)->filePath(), b);
    QCOMPARE(w->documentManager()->documentAt(2)->filePath(), c);
    QCOMPARE(w->_code_widget->currentIndex(), 1);
    // Again: nothing opened twice.
    w->documentManager()->reopenLastFiles(w->lastOpenFiles);
    QCOMPARE(w->documentManager()->documentPaths().size(), 3);
    QCOMPARE(w->_code_widget->currentIndex(), 1);
    checkInvariant();
}

// Files of the last session that are gone: the current tab is still the one
// that was current (found by its path, not its place), and the log names each.
void TestDocumentTabs::reopenWithVanishedFiles_data()
{
    QTest::addColumn<QStringList>("gone");
    QTest::addColumn<QString>("current"); // empty: the current one is gone too
    QTest::newRow("one before the current") << QStringList{"a.lua"} << "c.lua";
    QTest::newRow("two before the current")
        << QStringList{"a.lua", "b b.json"} << QString::fromUtf8("d 中.lua");
    QTest::newRow("one after the current") << QStringList{QString::fromUtf8("d 中.lua")} << "b b.json";
    QTest::newRow("the current one") << QStringList{"c.lua"} << QString();
}

void TestDocumentTabs::reopenWithVanishedFiles()
{
    QFETCH(QStringList, gone);
    QFETCH(QString, current);
    const QStringList names{"a.lua", "b b.json", "c.lua", QString::fromUtf8("d 中.lua")};
    QStringList paths;
    for (const QString &name : names)
        paths << writeFile(name, "x = 1\n");
    const QString wasCurrent = current.isEmpty() ? m_dir->filePath(gone.first()) : m_dir->filePath(current);
    // As stored: the tabs from the last, then the current one.
    w->lastOpenFiles = QStringList{paths.at(3), paths.at(2), paths.at(1), paths.at(0), wasCurrent};
    for (const QString &name : gone)
        QVERIFY(QFile::remove(m_dir->filePath(name)));
    w->debugInfo()->clear();
    w->documentManager()->reopenLastFiles(w->lastOpenFiles);
    QCOMPARE(w->documentManager()->documentPaths().size(), names.size() - gone.size());
    const QString log = w->debugInfo()->editor()->text();
    for (const QString &name : gone)
        QVERIFY2(log.contains("the file (" + m_dir->filePath(name) + ") of the last session is missing"),
                 qPrintable(log));
    QCOMPARE(log.count("of the last session is missing"), gone.size());
    if (!current.isEmpty())
        QCOMPARE(w->documentManager()->documentAt(w->_code_widget->currentIndex())->filePath(),
                 m_dir->filePath(current));
    else
        QVERIFY(w->_code_widget->currentIndex() >= 0);
    checkInvariant();
}

// F8 names the file as F7 does: the project folder and the path in it, not
// an absolute path cut at the front.
void TestDocumentTabs::formatErrorNamesTheFile()
{
    ManageProject project;
    QDir().mkpath(m_dir->filePath("game"));
    QCOMPARE(project.createFiles(m_dir->filePath("game/game.rvnproj"), true), QString());
    const QString path = m_dir->filePath("game/rvn/src/main.lua");
    QVERIFY(QFileInfo(path).isFile());
    w->documentManager()->openDocument(path, false);
    QCOMPARE(w->documentManager()->documentPaths().size(), 1);
    doc(0)->editor()->setText("local a = 1\nx = = 2\n");
    w->debugInfo()->clear();
    w->editorCommands()->checkCode();
    const QString checked = w->debugInfo()->editor()->text();
    QVERIFY2(checked.contains("game/rvn/src/main.lua:2:"), qPrintable(checked));
    w->debugInfo()->clear();
    w->editorCommands()->sortCode();
    const QString sorted = w->debugInfo()->editor()->text();
    QVERIFY2(sorted.contains("] game/rvn/src/main.lua:2:"), qPrintable(sorted));
    QVERIFY2(!sorted.contains(m_dir->path()), qPrintable(sorted));
    QCOMPARE(doc(0)->editor()->text(), QString("local a = 1\nx = = 2\n"));
    doc(0)->setModified(false);
}

void TestDocumentTabs::gbkFileOfferedConversion()
{
    QTextCodec *gbk = QTextCodec::codecForName("GBK");
    QVERIFY(gbk);
    const QString text = QString::fromUtf8("-- 这是一个用于测试编码转换的中文注释，内容足够长以便识别字符集\n"
                                           "print(\"你好，世界\")\n");
    const QString path = writeFile("gbk.lua", gbk->fromUnicode(text));
    m_answers << QMessageBox::Yes;
    w->documentManager()->openDocument(path, true);
    QCOMPARE(m_questions.size(), 1);
    QVERIFY(m_questions.at(0).contains("do you want to convert to utf-8"));
    QCOMPARE(w->documentManager()->documentPaths().size(), 1);
    QCOMPARE(doc(0)->editor()->text(), text);
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(f.readAll()), text);

    // Without the offer (reopened or dropped files) nothing is asked.
    const QString other = writeFile("gbk2.lua", gbk->fromUnicode(text));
    w->documentManager()->openDocument(other, false);
    QCOMPARE(m_questions.size(), 1);
}

// Another program writes the file while the question stands: Yes converts nothing
// and says why, the other program's bytes stay, and the tab, which shows what was
// read before, offers to reload them.
void TestDocumentTabs::conversionLeavesAFileChangedMeanwhile()
{
    QTextCodec *gbk = QTextCodec::codecForName("GBK");
    const QString text = QString::fromUtf8("-- 这是一个用于测试编码转换的中文注释，内容足够长以便识别字符集\n"
                                           "print(\"你好，世界\")\n");
    const QString path = writeFile("gbk.lua", gbk->fromUnicode(text));
    const QByteArray theirs = gbk->fromUnicode(text + QString::fromUtf8("print(\"另一个程序\")\n"));
    MyMessageBox::setResponder([&](QWidget *, const QString &, const QString &question, int, int) {
        m_questions << question;
        if (m_questions.size() == 1) {
            QFile file(path);
            if (file.open(QIODevice::WriteOnly))
                file.write(theirs);
            return int(QMessageBox::Yes);
        }
        return int(m_questions.size() == 2 ? QMessageBox::Ok : QMessageBox::No);
    });
    w->documentManager()->openDocument(path, true);
    QCOMPARE(m_questions.size(), 3);
    QVERIFY(m_questions.at(0).contains("do you want to convert to utf-8"));
    QCOMPARE(m_questions.at(1),
             QString("the file(%1) was changed outside the studio meanwhile; it was not converted").arg(path));
    QCOMPARE(m_questions.at(2),
             QString("the file(%1) was changed outside the studio. do you want to reload it?").arg(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), theirs);
}

void TestDocumentTabs::conversionKeepsTextOrFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("charset");
    QTest::addColumn<bool>("converted");
    QTest::addColumn<bool>("reload");
    const QByteArray korean = encodedAs(koreanScript(), "EUC-KR");
    const QByteArray traditional = encodedAs(traditionalChineseScript(), "EUC-TW");
    QTest::newRow("euc-kr") << korean << "UHC" << true << false;
    QTest::newRow("euc-tw, no codec") << traditional << "EUC-TW" << false << false;
    QTest::newRow("euc-kr, reloaded") << korean << "UHC" << true << true;
    QTest::newRow("euc-tw, no codec, reloaded") << traditional << "EUC-TW" << false << true;
}

// Yes to "convert to utf-8": the text arrives whole in UTF-8, or, where there is no
// codec for the encoding, the file stays byte for byte and the message names it.
// Opening and reloading ask alike.
void TestDocumentTabs::conversionKeepsTextOrFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, charset);
    QFETCH(bool, converted);
    QFETCH(bool, reload);
    QVERIFY(!bytes.isEmpty());
    int first = 0;
    QString path;
    if (reload) {
        path = writeFile("legacy.lua", "-- plain\n");
        w->documentManager()->openDocument(path, true);
        QCOMPARE(m_questions.size(), 0);
        QVERIFY(writeKeepingTime(path, bytes));
        struct timespec later = timeOf(path);
        later.tv_sec += 5;
        QVERIFY(setTime(path, later));
        m_answers << QMessageBox::Yes << QMessageBox::Yes;
        w->documentManager()->changeDocument(0);
        QVERIFY(m_questions.size() >= 1);
        QVERIFY(m_questions.at(0).contains("do you want to reload it?"));
        first = 1;
    } else {
        path = writeFile("legacy.lua", bytes);
        m_answers << QMessageBox::Yes;
        w->documentManager()->openDocument(path, true);
    }
    QVERIFY(m_questions.size() >= first + 1);
    // A set the studio cannot read is said to be one: its text cannot be shown.
    const QString asked = converted ? "the file text code is " + charset + ",do you want to convert to utf-8"
                                    : "may be " + charset + ", which the studio cannot read: the text cannot be "
                                                            "shown in that code";
    QVERIFY2(m_questions.at(first).contains(asked), qPrintable(m_questions.at(first)));
    if (!converted)
        QCOMPARE(m_defaults.at(first), int(QMessageBox::No));
    QCOMPARE(w->documentManager()->documentPaths().size(), 1);
    if (converted) {
        QCOMPARE(m_questions.size(), first + 1);
        QVERIFY(!bytesOf(path).contains("\xEF\xBF\xBD"));
        QCOMPARE(doc(0)->editor()->text().toUtf8(), bytesOf(path));
        QCOMPARE(QTextCodec::codecForName("CP949")->fromUnicode(doc(0)->editor()->text()), bytes);
        return;
    }
    QCOMPARE(m_questions.size(), first + 2);
    QVERIFY2(m_questions.at(first + 1).contains(path) && m_questions.at(first + 1).contains(charset),
             qPrintable(m_questions.at(first + 1)));
    QCOMPARE(bytesOf(path), bytes);
}

void TestDocumentTabs::writeWhileConversionAskedIsAChange_data()
{
    QTest::addColumn<bool>("reload");
    QTest::newRow("open") << false;
    QTest::newRow("reload") << true;
}

// Another program writes the file, keeping its size, while the conversion question
// is open, and the answer comes well after that write: what the tab holds is the
// text read before, and the next save asks before writing over the other program's.
void TestDocumentTabs::writeWhileConversionAskedIsAChange()
{
    QFETCH(bool, reload);
    const QByteArray gbk = QTextCodec::codecForName("GBK")->fromUnicode(
        QString::fromUtf8("-- 这是一个用于测试编码转换的中文注释，内容足够长以便识别字符集\n"
                          "print(\"你好，世界\")\n"));
    QByteArray theirs = gbk;
    theirs[0] = 'x';
    QString path;
    if (reload) {
        path = writeFile("asked.lua", "-- plain\n");
        w->documentManager()->openDocument(path, true);
        QVERIFY(writeKeepingTime(path, gbk));
        struct timespec later = timeOf(path);
        later.tv_sec += 5;
        QVERIFY(setTime(path, later));
    } else {
        path = writeFile("asked.lua", gbk);
    }
    bool written = false;
    MyMessageBox::setResponder([&](QWidget *, const QString &, const QString &text, int, int) {
        m_questions << text;
        if (!text.contains("convert to utf-8"))
            return m_answers.isEmpty() ? int(QMessageBox::No) : m_answers.takeFirst();
        QFile f(path);
        written = f.open(QIODevice::WriteOnly) && f.write(theirs) == theirs.size();
        f.close();
        // Answered more than the coarsest file clock's tick after that write.
        const QDateTime writtenAt = QFileInfo(path).lastModified();
        QElapsedTimer guard;
        guard.start();
        while (writtenAt.msecsTo(QDateTime::currentDateTime()) <= 2500 && guard.elapsed() < 60000)
            QThread::msleep(50);
        return int(QMessageBox::No);
    });
    const auto answerAgain = qScopeGuard([this] { answerFromList(); });
    if (reload) {
        m_answers << QMessageBox::Yes;
        w->documentManager()->changeDocument(0);
    } else {
        w->documentManager()->openDocument(path, true);
    }
    QVERIFY(written);
    QCOMPARE(w->documentManager()->documentPaths().size(), 1);
    QCOMPARE(doc(0)->editor()->text().toUtf8().left(2), QByteArray("--"));
    QCOMPARE(bytesOf(path), theirs);
    QVERIFY(doc(0)->changedOnDisk());

    const int asked = m_questions.size();
    doc(0)->editor()->insert("x");
    m_answers << QMessageBox::Cancel;
    QVERIFY(!w->documentManager()->saveDocument(0));
    QCOMPARE(m_questions.size(), asked + 1);
    QVERIFY2(m_questions.last().contains("overwrite it (yes)"), qPrintable(m_questions.last()));
    QCOMPARE(bytesOf(path), theirs);
}

void TestDocumentTabs::nulFileRefused()
{
    const QString path = writeFile("bin.lua", QByteArray("print(1)\n\0\0tail\n", 17));
    w->documentManager()->openDocument(path, false);
    QCOMPARE(w->documentManager()->documentPaths().size(), 0);
    QCOMPARE(w->_code_widget->count(), 0);
    QCOMPARE(m_questions.size(), 1);
    QVERIFY(m_questions.at(0).contains(path));
}

void TestDocumentTabs::outsideChangeAskedAfterThePress()
{
    const QString path = writeFile("out.lua", "a\n");
    w->documentManager()->openDocument(path, false);
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("b\n");
        f.close();
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(doc(0)->lastModified().addSecs(5), QFileDevice::FileModificationTime));
    }
    m_answers << QMessageBox::Yes;
    emit doc(0)->changedOutside();
    // Not inside the press: the question comes once the event loop runs.
    QCOMPARE(m_questions.size(), 0);
    QTRY_COMPARE(m_questions.size(), 1);
    QVERIFY(m_questions.at(0).contains("do you want to reload it?"));
    QCOMPARE(doc(0)->editor()->text(), QString("b\n"));
    QVERIFY(!doc(0)->isModified());
    QCOMPARE(w->_code_widget->tabText(0), QString("out.lua"));
    QCOMPARE(doc(0)->lastModified(), QFileInfo(path).lastModified());

    // Removed outside: Cancel keeps the tab, marked as not saved; No closes it.
    QVERIFY(QFile::remove(path));
    m_answers << QMessageBox::Cancel;
    w->documentManager()->changeDocument();
    QCOMPARE(w->documentManager()->documentPaths().size(), 1);
    QVERIFY(doc(0)->isModified());
    QCOMPARE(w->_code_widget->tabText(0), QString("*out.lua"));
    m_answers << QMessageBox::No << QMessageBox::No;
    w->documentManager()->changeDocument();
    QCOMPARE(w->documentManager()->documentPaths().size(), 0);
    checkInvariant();
}

void TestDocumentTabs::saveAsksBeforeWritingOverOutsideChange_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QByteArray>("otherText");
    QTest::addColumn<bool>("sameTime");
    const QByteArray longer("A wrote more here\n");
    const QByteArray sameSize("AAAA\n");
    for (const int answer : {int(QMessageBox::Yes), int(QMessageBox::No), int(QMessageBox::Cancel)}) {
        const QByteArray name = answer == QMessageBox::Yes  ? "overwrite"
                                : answer == QMessageBox::No ? "reload"
                                                            : "cancel";
        QTest::newRow(name + ", other size") << answer << longer << false;
        // Only the content tells: same size and the time the second document saw.
        QTest::newRow(name + ", same size and time") << answer << sameSize << true;
    }
}

// Two documents on one file, as two windows have: A saves, then B saves its older text.
void TestDocumentTabs::saveAsksBeforeWritingOverOutsideChange()
{
    QFETCH(int, answer);
    QFETCH(QByteArray, otherText);
    QFETCH(bool, sameTime);
    const QString path = writeFile("shared.lua", "old1\n");
    w->documentManager()->openDocument(path, false);
    w->documentManager()->openDocument(path, false);
    QCOMPARE(w->documentManager()->documentPaths().size(), 2);
    ManageDocument *a = doc(0);
    ManageDocument *b = doc(1);
    const QDateTime seenByB = b->lastModified();
    auto edit = [](ManageDocument *document, const QByteArray &text) {
        const QSignalBlocker quiet(document->editor());
        document->editor()->setText(QString::fromUtf8(text));
        document->setModified(true);
    };
    auto onDisk = [&path] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
    };

    // No outside change: no question.
    edit(a, otherText);
    QVERIFY(w->documentManager()->saveDocument(0));
    QCOMPARE(m_questions, QStringList());
    QCOMPARE(onDisk(), otherText);
    if (sameTime) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(seenByB, QFileDevice::FileModificationTime));
    }

    edit(b, "BBBB\n");
    m_answers << answer;
    const bool saved = w->documentManager()->saveDocument(1);
    QCOMPARE(m_questions.size(), 1);
    QVERIFY(m_questions.at(0).contains(path));
    QVERIFY(m_questions.at(0).contains("overwrite it (yes)"));
    if (answer == QMessageBox::Yes) {
        QVERIFY(saved);
        QCOMPARE(onDisk(), QByteArray("BBBB\n"));
        QVERIFY(!b->isModified());
    } else if (answer == QMessageBox::No) {
        QVERIFY(!saved);
        QCOMPARE(onDisk(), otherText);
        QCOMPARE(b->editor()->text(), QString::fromUtf8(otherText));
        QVERIFY(!b->isModified());
        QCOMPARE(w->_code_widget->tabText(1), QString("shared.lua"));
    } else {
        QVERIFY(!saved);
        QCOMPARE(onDisk(), otherText);
        QCOMPARE(b->editor()->text(), QString("BBBB\n"));
        QVERIFY(b->isModified());
        return;
    }
    // Once B has written or reloaded, its next save is its own business again.
    edit(b, "BBBB\nmore\n");
    QVERIFY(w->documentManager()->saveDocument(1));
    QCOMPARE(m_questions.size(), 1);
    QCOMPARE(onDisk(), QByteArray("BBBB\nmore\n"));
}

void TestDocumentTabs::undoRedoAndMark()
{
    const QString path = writeFile("u.lua", "a\n");
    w->documentManager()->openDocument(path, false);
    TextDocument *e = doc(0)->editor();
    e->insert("x");
    QCOMPARE(w->_code_widget->tabText(0), QString("*u.lua"));
    QVERIFY(w->titleBar()->_action_undo->isEnabled());
    w->editorCommands()->undo();
    QCOMPARE(e->text(), QString("a\n"));
    // Back at the text on disk: no mark, and nothing to save.
    QCOMPARE(w->_code_widget->tabText(0), QString("u.lua"));
    QVERIFY(!w->titleBar()->_action_undo->isEnabled());
    QVERIFY(!doc(0)->isModified());
    w->editorCommands()->redo();
    QCOMPARE(e->text(), QString("xa\n"));
    QVERIFY(!w->titleBar()->_action_redo->isEnabled());

    // Comment, select all, fold on a file that is not Lua.
    e->setCursorPosition(0, 0);
    w->editorCommands()->comment();
    QCOMPARE(e->text(), QString("--xa\n"));
    w->editorCommands()->selectAll();
    QVERIFY(e->hasSelectedText());
    const QString txt = writeFile("n.txt", "t\n");
    w->documentManager()->openDocument(txt, false);
    w->editorCommands()->fold();
    QVERIFY(w->debugInfo()->editor()->text().contains("Only support the Lua files"));
    doc(0)->setModified(false);
}

// Two open files of one name, from two projects: each tab names its project,
// until one of them closes.
void TestDocumentTabs::sameNamesSayTheirProject()
{
    QStringList paths;
    for (const QString project : {"demo", "other"}) {
        QVERIFY(QDir(m_dir->path()).mkpath(project + "/src"));
        QVERIFY(!writeFile(project + "/" + project + ".rvnproj", "").isEmpty());
        paths << writeFile(project + "/src/main.lua", "print(1)\n");
    }
    const QString plain = writeFile("notes.txt", "n\n");
    w->documentManager()->openDocument(paths.at(0), false);
    w->documentManager()->openDocument(plain, false);
    QCOMPARE(w->_code_widget->tabText(0), QString("main.lua"));
    w->documentManager()->openDocument(paths.at(1), false);
    QCOMPARE(w->_code_widget->tabText(0), QString("main.lua - demo"));
    QCOMPARE(w->_code_widget->tabText(1), QString("notes.txt"));
    QCOMPARE(w->_code_widget->tabText(2), QString("main.lua - other"));
    QCOMPARE(w->_code_widget->tabToolTip(2), paths.at(1));
    doc(2)->editor()->insert("x");
    QCOMPARE(w->_code_widget->tabText(2), QString("*main.lua - other"));
    QVERIFY(!w->documentManager()->closeDocument(0, false));
    QCOMPARE(w->_code_widget->tabText(1), QString("*main.lua"));
    checkInvariant();
    doc(1)->setModified(false);
}

// The mark and the save question follow the text last saved, wherever undo
// and redo go from there.
void TestDocumentTabs::markFollowsSavedText()
{
    const QString path = writeFile("s.lua", "a\n");
    w->documentManager()->openDocument(path, false);
    TextDocument *e = doc(0)->editor();
    e->insert("x");
    w->saveFile();
    QCOMPARE(w->_code_widget->tabText(0), QString("s.lua"));
    e->insert("y");
    QCOMPARE(w->_code_widget->tabText(0), QString("*s.lua"));
    w->editorCommands()->undo();
    QCOMPARE(e->text(), QString("xa\n"));
    QCOMPARE(w->_code_widget->tabText(0), QString("s.lua"));
    QVERIFY(!doc(0)->isModified());
    // Before the save: the text differs from the file again.
    w->editorCommands()->undo();
    QCOMPARE(e->text(), QString("a\n"));
    QCOMPARE(w->_code_widget->tabText(0), QString("*s.lua"));
    QVERIFY(doc(0)->isModified());
    w->editorCommands()->redo();
    QCOMPARE(w->_code_widget->tabText(0), QString("s.lua"));
    QVERIFY(!doc(0)->isModified());
    // Nothing to save: closing asks nothing.
    QVERIFY(!w->documentManager()->closeDocument(0, false));
    QVERIFY(m_questions.isEmpty());
    checkInvariant();
}

// Ctrl+/ typed into the editor reaches the comment action, and one Ctrl+Z
// takes the whole toggle back (never leaving the lines deleted).
void TestDocumentTabs::commentKeyIsOneUndoStep()
{
    const QString original = "function f()\n  return 1\nend\n";
    w->documentManager()->openDocument(writeFile("c.lua", original.toUtf8()), false);
    TextDocument *e = doc(0)->editor();
    m_top->show();
    QApplication::setActiveWindow(m_top.get());
    QVERIFY(QTest::qWaitForWindowActive(m_top.get()));
    e->setFocus();
    QTRY_VERIFY(e->hasFocus());

    e->setSelection(0, 0, 2, 3);
    QTest::keyClick(e, Qt::Key_Slash, Qt::ControlModifier);
    QCOMPARE(e->text(), QString("--function f()\n--  return 1\n--end\n"));
    QTest::keyClick(e, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(e->text(), original);

    e->setCursorPosition(2, 1);
    QTest::keyClick(e, Qt::Key_Slash, Qt::ControlModifier);
    QCOMPARE(e->text(), QString("function f()\n  return 1\n--end\n"));
    QTest::keyClick(e, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(e->text(), original);
    doc(0)->setModified(false);
}

// The tab bar covers no part of the page: line 1 and its number show whole.
void TestDocumentTabs::firstLineBelowTheTabs()
{
    const StudioStyleSheet style;
    QVERIFY(style.applied());
    w->documentManager()->openDocument(writeFile("one.lua", "print(1)\n"), false);
    w->documentManager()->openDocument(writeFile("two.json", "{}\n"), false);
    m_top->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_top.get()));
    QTabBar *bar = w->_code_widget->tabBar();
    QCOMPARE(bar->height(), 30);
    for (int i = 0; i < w->_code_widget->count(); ++i) {
        w->_code_widget->setCurrentIndex(i);
        QWidget *page = w->_code_widget->widget(i);
        QTRY_VERIFY(page->isVisible());
        const QRect barRect(bar->mapTo(w->_code_widget, QPoint(0, 0)), bar->size());
        const QRect pageRect(page->mapTo(w->_code_widget, QPoint(0, 0)), page->size());
        QVERIFY2(pageRect.top() > barRect.bottom(),
                 qPrintable(QString("page from %1, tabs to %2").arg(pageRect.top()).arg(barRect.bottom())));
    }
}

void TestDocumentTabs::closeByPathKeepsListAndTabsTogether()
{
    QVERIFY(QDir(m_dir->path()).mkpath("proj/src"));
    const QString in1 = writeFile("proj/src/a.lua", "a\n"), out = writeFile("other.lua", "o\n"),
                  in2 = writeFile("proj/b.json", "{}\n"), near = writeFile("proj2.lua", "n\n");
    for (const QString &p : {in1, out, in2, near})
        w->documentManager()->openDocument(p, false);
    doc(0)->editor()->insert("edited ");
    w->_code_widget->setCurrentIndex(2);
    // Documents inside the folder close without a question, edited or not; a
    // sibling whose name merely starts the same stays.
    w->documentManager()->closeDocumentsByPath(m_dir->filePath("proj"));
    QVERIFY(m_questions.isEmpty());
    QCOMPARE(w->documentManager()->documentPaths().size(), 2);
    QCOMPARE(w->documentManager()->documentAt(0)->filePath(), out);
    QCOMPARE(w->documentManager()->documentAt(1)->filePath(), near);
    checkInvariant();
    w->documentManager()->closeDocumentsByPath(QString());
    QCOMPARE(w->documentManager()->documentPaths().size(), 2);
}

void TestDocumentTabs::projectSaveTakesEveryOpenFile()
{
    QVERIFY(QDir(m_dir->path()).mkpath("demo/rvn"));
    QVERIFY(!writeFile("demo/demo.rvnproj", "").isEmpty());
    const QString inside = writeFile("demo/rvn/main.lua", "a = 1\n");
    const QString outside = writeFile("elsewhere.lua", "b = 2\n");
    const QString gone = writeFile("gone.lua", "c = 3\n");
    for (const QString &path : {inside, outside, gone})
        w->documentManager()->openDocument(path, false);
    QCOMPARE(w->documentManager()->documentPaths().size(), 3);
    for (int i = 0; i < 3; ++i) {
        w->_code_widget->setCurrentIndex(i);
        doc(i)->editor()->insert("-- edited\n");
        QVERIFY(doc(i)->isModified());
    }
    QVERIFY(QFile::remove(gone));

    w->documentManager()->saveDocumentsOnDisk();

    auto text = [](const QString &path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    };
    QCOMPARE(text(inside), QByteArray("-- edited\na = 1\n"));
    QCOMPARE(text(outside), QByteArray("-- edited\nb = 2\n"));
    QVERIFY(!doc(0)->isModified());
    QVERIFY(!doc(1)->isModified());
    // A file removed meanwhile is not written back behind the user's back.
    QVERIFY(!QFileInfo::exists(gone));
    QVERIFY(doc(2)->isModified());
    checkInvariant();
}

void TestDocumentTabs::legacyFileKeepsItsBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("charset");
    QTest::addColumn<QString>("road");
    QTest::addColumn<bool>("offered");
    const QString lines = QString::fromUtf8("local step = 1\n-- %1\nprint(\"%2\")\n");
    const QString chinese = lines.arg(simplifiedChineseLines().at(0), simplifiedChineseLines().at(4));
    const QString traditional = lines.arg(traditionalChineseLines().at(0), traditionalChineseLines().at(4));
    const QString japanese = lines.arg(japaneseLines().at(0), japaneseLines().at(4));
    const QString korean = lines.arg(koreanLines().at(0), koreanLines().at(4));
    QTest::newRow("gbk, declined, ctrl+s") << encodedAs(chinese, "GBK") << "GB18030"
                                           << "ctrl+s" << true;
    QTest::newRow("gbk, not offered, close") << encodedAs(chinese, "GBK") << "GB18030"
                                             << "close" << false;
    QTest::newRow("gbk, declined, unattended") << encodedAs(chinese, "GBK") << "GB18030"
                                               << "unattended" << true;
    QTest::newRow("big5, declined, project save") << encodedAs(traditional, "BIG5") << "Big5"
                                                  << "project" << true;
    QTest::newRow("shift_jis, declined") << encodedAs(japanese, "SHIFT_JIS") << "Shift_JIS"
                                         << "ctrl+s" << true;
    QTest::newRow("euc-jp, declined") << encodedAs(japanese, "EUC-JP") << "EUC-JP"
                                      << "ctrl+s" << true;
    QTest::newRow("euc-kr, declined") << encodedAs(korean, "EUC-KR") << "windows-949"
                                      << "ctrl+s" << true;
    // The mark's byte order is the file's, both ways.
    QTest::newRow("utf-16be with a mark")
        << QByteArray("\xfe\xff" + encodedAs(chinese, "UTF-16BE")) << "UTF-16BE"
        << "ctrl+s" << true;
    QTest::newRow("utf-16le with a mark")
        << QByteArray("\xff\xfe" + encodedAs(chinese, "UTF-16LE")) << "UTF-16LE"
        << "close" << true;
    QTest::newRow("utf-32be with a mark")
        << QByteArray(QByteArray("\0\0\xfe\xff", 4) + encodedAs(chinese, "UTF-32BE")) << "UTF-32BE"
        << "unattended" << true;
    QTest::newRow("utf-32le with a mark")
        << QByteArray(QByteArray("\xff\xfe\0\0", 4) + encodedAs(chinese, "UTF-32LE")) << "UTF-32LE"
        << "ctrl+s" << true;
    QTest::newRow("utf-32le without a mark") << encodedAs(chinese, "UTF-32LE") << "UTF-32LE"
                                             << "ctrl+s" << true;
}

// A file in another set, not converted with the user's Yes: it shows its text, and
// every save road writes it in its own set again, a byte-order mark in its own
// order: the bytes of every line the user did not touch stay as they were.
void TestDocumentTabs::legacyFileKeepsItsBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, charset);
    QFETCH(QString, road);
    QFETCH(bool, offered);
    QVERIFY(bytes.size() > 8);
    const QString path = writeFile("legacy.lua", bytes);
    m_answers << QMessageBox::No;
    w->documentManager()->openDocument(path, offered);
    QCOMPARE(m_questions.size(), offered ? 1 : 0);
    m_answers.clear();
    QCOMPARE(w->documentManager()->documentPaths().size(), 1);
    QCOMPARE(doc(0)->readAs(), charset);
    QCOMPARE(doc(0)->unreadableLine(), 0);
    QVERIFY(!doc(0)->editor()->text().contains(QChar(QChar::ReplacementCharacter)));
    const QString log = w->debugInfo()->editor()->text();
    QVERIFY2(log.contains(path) && log.contains("will be saved as " + charset + " again"), qPrintable(log));

    doc(0)->editor()->append("x = 2\n");
    if (road == "ctrl+s") {
        w->saveFile();
    } else if (road == "close") {
        m_answers << QMessageBox::Yes;
        w->documentManager()->closeDocument(0, false);
    } else if (road == "project") {
        w->documentManager()->saveDocumentsOnDisk();
    } else {
        w->shutdownUnattended();
    }
    const QByteArray saved = bytesOf(path);
    const TextEncoding encoding = TextEncoding::forCharset(charset, bytes);
    QVERIFY2(saved.startsWith(bytes), qPrintable(saved.toHex()));
    // The added line alone, without the mark the encoding starts a file with.
    const QByteArray mark = encoding.encode(QString());
    QCOMPARE(saved.mid(bytes.size()), encoding.encode("x = 2\n").mid(mark.size()));
    QCOMPARE(m_questions.size(), (offered ? 1 : 0) + (road == "close" ? 1 : 0));
}

// An edit the file's own set cannot hold: the save asks, No (the default) writes
// nothing and keeps the edit; an unattended save writes nothing either; Yes writes
// the whole file as UTF-8.
void TestDocumentTabs::editTheSetCannotHoldAsks()
{
    const QString text = QString::fromUtf8("-- %1\nprint(1)\n").arg(traditionalChineseLines().at(2));
    const QByteArray bytes = encodedAs(text, "BIG5");
    const QString path = writeFile("big5.lua", bytes);
    w->documentManager()->openDocument(path, false);
    QCOMPARE(doc(0)->readAs(), QString("Big5"));
    doc(0)->editor()->append(QString::fromUtf8("-- 한국어\n"));
    QVERIFY(!w->documentManager()->saveDocument(0));
    QCOMPARE(m_questions.size(), 1);
    QVERIFY2(m_questions.at(0).contains(path) && m_questions.at(0).contains("Big5") &&
                 m_questions.at(0).contains("line 3"),
             qPrintable(m_questions.at(0)));
    QCOMPARE(m_defaults.at(0), int(QMessageBox::No));
    QCOMPARE(bytesOf(path), bytes);
    QVERIFY(doc(0)->isModified());

    w->shutdownUnattended();
    QCOMPARE(bytesOf(path), bytes);
    const QString log = w->debugInfo()->editor()->text();
    QVERIFY2(log.contains("cannot hold the text on line 3"), qPrintable(log));
}

void TestDocumentTabs::conversionQuestionShowsTheLine_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("sample");
    QTest::addColumn<bool>("inDoubt");
    const QString line = simplifiedChineseLines().at(1);
    QTest::newRow("one line of gbk") << encodedAs(QString("local step = 1\n\n-- %1\nprint(1)\n").arg(line),
                                                  "GBK")
                                     << QString("line 3: -- %1").arg(line) << true;
    QTest::newRow("one line of big5")
        << encodedAs(QString("toast(\"%1\")\n").arg(traditionalChineseLines().at(3)), "BIG5")
        << QString("line 1: toast(\"%1\")").arg(traditionalChineseLines().at(3)) << true;
    const QString longText =
        QString::fromUtf8("-- 这是一个用于测试编码转换的中文注释，内容足够长以便识别字符集\n"
                          "print(\"你好，世界\")\n")
            .repeated(3);
    QTest::newRow("long gbk") << encodedAs(longText, "GBK")
                              << QString("line 1: ") + longText.section('\n', 0, 0) << false;
}

// The conversion question shows how the first line with other than ASCII reads,
// so that a wrong guess is seen before Yes; a guess from little text says so and
// keeps the file by default.
void TestDocumentTabs::conversionQuestionShowsTheLine()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, sample);
    QFETCH(bool, inDoubt);
    const QString path = writeFile("guess.lua", bytes);
    m_answers << QMessageBox::No;
    w->documentManager()->openDocument(path, true);
    QCOMPARE(m_questions.size(), 1);
    QVERIFY2(m_questions.at(0).contains(sample), qPrintable(m_questions.at(0) + " / " + sample));
    QCOMPARE(m_questions.at(0).contains("only a guess"), inDoubt);
    QCOMPARE(m_defaults.at(0), int(inDoubt ? QMessageBox::No : QMessageBox::Yes));
    QCOMPARE(bytesOf(path), bytes);
}

void TestDocumentTabs::unreadableBytesOpenAndFirstSaveAsks_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("unreadableLine");
    QTextCodec *gbk = QTextCodec::codecForName("GBK");
    const QString chineseText = QString::fromUtf8("-- 这是一个用于测试编码的脚本，写在中文系统上\n"
                                                  "print(\"你好，世界，欢迎使用\")\n");
    const QByteArray chinese = gbk->fromUnicode(chineseText);
    const QByteArray licence = QByteArray("-- licence: use it as you like\n").repeated(100);
    QTest::newRow("gbk after 3 KB of ascii")
        << QByteArray(licence + chinese) << QString::fromLatin1(licence) + chineseText << 0;
    // Too short for the detector, which names no encoding: GBK reads it whole.
    const QString shortText = QString::fromUtf8("local s = \"世界\"\n");
    QTest::newRow("short gbk") << gbk->fromUnicode(shortText) << shortText << 0;
    // UTF-8 cannot hold a surrogate without its other half.
    QString lone = QString::fromUtf8("-- 中文\nx = '") + QChar(0xD800) + QString("'\n");
    QString loneShown = lone;
    loneShown.replace(QChar(0xD800), QChar(QChar::ReplacementCharacter));
    QTest::newRow("utf-16 with a lone surrogate")
        << QByteArray("\xff\xfe" + QByteArray(reinterpret_cast<const char *>(lone.utf16()), lone.size() * 2))
        << loneShown << 2;
    const QByteArray stray = QByteArray(QString::fromUtf8("-- 中文注释\nx = 1\n").toUtf8() + "-- caf\xe9\n");
    QTest::newRow("utf-8 with one stray byte") << stray << QString::fromUtf8(stray) << 3;
    const QByteArray strayLater =
        QByteArray(QString::fromUtf8("-- 中文注释，足够长\n").toUtf8().repeated(150) + "-- caf\xe9\n");
    QTest::newRow("utf-8, a stray byte after the sample")
        << strayLater << QString::fromUtf8(strayLater) << 151;
    const QByteArray broken = chinese + "-- \x81\x7f\n" + chinese;
    QTest::newRow("broken gbk sequence")
        << broken << QTextCodec::codecForName("GB18030")->toUnicode(broken) << 3;
}

// Every file opens; where no reading takes every byte, the text shows U+FFFD, the
// log names the first such line, and the first save asks before it writes U+FFFD
// in their place: No leaves the file byte for byte.
void TestDocumentTabs::unreadableBytesOpenAndFirstSaveAsks()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    QFETCH(int, unreadableLine);
    const QString path = writeFile("odd.lua", bytes);
    w->documentManager()->openDocument(path, false);
    QCOMPARE(m_questions, QStringList());
    QCOMPARE(w->documentManager()->documentPaths().size(), 1);
    QCOMPARE(doc(0)->editor()->text(), shown);
    QCOMPARE(shown.contains(QChar(QChar::ReplacementCharacter)), unreadableLine > 0);
    QCOMPARE(doc(0)->unreadableLine(), unreadableLine);
    const QString log = w->debugInfo()->editor()->text();
    if (unreadableLine > 0)
        QVERIFY2(log.contains(path) &&
                     log.contains(QString("U+FFFD, the first on line %1").arg(unreadableLine)),
                 qPrintable(log));

    doc(0)->editor()->append("x = 2\n");
    const TextEncoding encoding = TextEncoding::forCharset(doc(0)->readAs(), bytes);
    if (unreadableLine == 0) {
        QVERIFY(w->documentManager()->saveDocument(0));
        QCOMPARE(m_questions, QStringList());
        QCOMPARE(bytesOf(path), encoding.encode(shown + "x = 2\n"));
        return;
    }
    m_answers << QMessageBox::No;
    QVERIFY(!w->documentManager()->saveDocument(0));
    QCOMPARE(m_questions.size(), 1);
    QVERIFY2(m_questions.at(0).contains(path) && m_questions.at(0).contains("U+FFFD") &&
                 m_questions.at(0).contains(QString("line %1").arg(unreadableLine)),
             qPrintable(m_questions.at(0)));
    QCOMPARE(bytesOf(path), bytes);
    QVERIFY(doc(0)->isModified());
    QVERIFY(w->_code_widget->tabText(0).startsWith("*"));

    // Asked again; Yes gives the bytes up, and later saves ask no more.
    m_answers << QMessageBox::Yes;
    QVERIFY(w->documentManager()->saveDocument(0));
    QCOMPARE(m_questions.size(), 2);
    QCOMPARE(bytesOf(path), encoding.encode(shown + "x = 2\n"));
    doc(0)->editor()->append("x = 3\n");
    QVERIFY(w->documentManager()->saveDocument(0));
    QCOMPARE(m_questions.size(), 2);
}

// A script with LF CR line ends runs the same under lua5.1 after it was opened,
// edited below its last line and saved: no line end became two.
void TestDocumentTabs::lfCrLineEndsSavedAsLuaReadsThem()
{
    const QByteArray script("local s = [[a\n\rb]]\n\rprint(#s, s)\n\rlocal t = {}\n\rprint(t.x.y)\n\r");
    const QString path = writeFile("lfcr.lua", script);
    const QByteArray before = runLua(path);
    QVERIFY2(before.contains("lfcr.lua:5:") && before.contains("3\ta\nb"), before.constData());
    w->documentManager()->openDocument(path, false);
    QCOMPARE(w->documentManager()->documentPaths().size(), 1);
    doc(0)->editor()->append("-- edited\n");
    QVERIFY(w->documentManager()->saveDocument(0));
    QCOMPARE(runLua(path), before);
}

// The record of a reload is what it read: a write by another process while the
// text goes into the editor is not taken for the file the editor shows.
void TestDocumentTabs::reloadRecordsWhatItRead()
{
    const QString path = writeFile("r.lua", "old1\n");
    w->documentManager()->openDocument(path, false);
    QVERIFY(writeKeepingTime(path, "new1\n"));
    struct timespec later = timeOf(path);
    later.tv_sec += 5;
    QVERIFY(setTime(path, later));

    bool written = false;
    const auto between = connect(doc(0)->editor(), &QsciScintilla::textChanged, this, [&] {
        if (written)
            return;
        written = true;
        QCOMPARE(QProcess::execute("sh", {"-c", "printf 'new2\\n' > \"$1\"", "sh", path}), 0);
        QVERIFY(setTime(path, later));
    });
    m_answers << QMessageBox::Yes;
    w->documentManager()->changeDocument(0);
    disconnect(between);
    QVERIFY(written);
    QCOMPARE(m_questions.size(), 1);
    QCOMPARE(doc(0)->editor()->text(), QString("new1\n"));
    QCOMPARE(bytesOf(path), QByteArray("new2\n"));

    // The next save finds what the other process wrote and asks.
    doc(0)->editor()->insert("x");
    m_answers << QMessageBox::Cancel;
    QVERIFY(!w->documentManager()->saveDocument(0));
    QCOMPARE(m_questions.size(), 2);
    QVERIFY(m_questions.at(1).contains("overwrite it (yes)"));
    QCOMPARE(bytesOf(path), QByteArray("new2\n"));
}

// The record of a save is what it wrote: another thread writes the end of the
// file the moment the save puts it in place, keeping its size and time, while
// the file would still be read again.
void TestDocumentTabs::saveRecordsWhatItWrote()
{
    const QByteArray line = "-- a line of a long script, long enough to take a while to read again\n";
    QByteArray text;
    while (text.size() < (8 << 20))
        text += line;
    const QString path = writeFile("big.lua", text);
    w->documentManager()->openDocument(path, false);
    doc(0)->editor()->insert("x = 1\n");
    // The last line, as long as before.
    const QByteArray theirs = QByteArray(line).replace("a line", "THEIRS");

    const int watch = inotify_init1(IN_CLOEXEC);
    QVERIFY(watch >= 0);
    QVERIFY(inotify_add_watch(watch, QFile::encodeName(m_dir->path()).constData(), IN_MOVED_TO) >= 0);
    std::atomic<bool> wrote{false};
    std::thread other([&] {
        alignas(struct inotify_event) char buffer[4096];
        pollfd ready{watch, POLLIN, 0};
        while (!wrote && poll(&ready, 1, 20000) == 1) {
            const ssize_t n = read(watch, buffer, sizeof buffer);
            for (ssize_t at = 0; at < n;) {
                const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
                if (event->len && QByteArray(event->name) == "big.lua" && !wrote) {
                    const int fd = open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC);
                    struct stat info;
                    if (fd >= 0 && fstat(fd, &info) == 0 &&
                        pwrite(fd, theirs.constData(), size_t(theirs.size()), info.st_size - theirs.size()) ==
                            theirs.size()) {
                        const struct timespec times[2] = {{0, UTIME_OMIT}, info.st_mtim};
                        wrote = futimens(fd, times) == 0;
                    }
                    if (fd >= 0)
                        close(fd);
                }
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
    });
    const bool saved = w->documentManager()->saveDocument(0);
    other.join();
    close(watch);
    QVERIFY(saved);
    QVERIFY(wrote);
    QVERIFY(bytesOf(path).endsWith(theirs));

    doc(0)->editor()->insert("y = 2\n");
    m_answers << QMessageBox::Cancel;
    QVERIFY(!w->documentManager()->saveDocument(0));
    QCOMPARE(m_questions.size(), 1);
    QVERIFY(m_questions.at(0).contains("overwrite it (yes)"));
    QVERIFY(bytesOf(path).endsWith(theirs));
}

// A tab switch and a press in the editor find the change a save would find: the
// same size and time, another content.
void TestDocumentTabs::tabSwitchChecksAsTheSaveDoes()
{
    const QString a = writeFile("a.lua", "aaaa\n"), b = writeFile("b.lua", "b\n");
    w->documentManager()->openDocument(a, false);
    w->documentManager()->openDocument(b, false);
    QVERIFY(writeKeepingTime(a, "AAAA\n"));
    m_answers << QMessageBox::No;
    w->_code_widget->setCurrentIndex(0);
    QCOMPARE(m_questions.size(), 1);
    QVERIFY(m_questions.at(0).contains("do you want to reload it?"));
    // Kept against that change: a press asks no more, a further same-size write does.
    QTest::mouseClick(doc(0)->editor()->viewport(), Qt::LeftButton);
    QTest::qWait(50);
    QCOMPARE(m_questions.size(), 1);
    QVERIFY(writeKeepingTime(a, "BBBB\n"));
    m_answers << QMessageBox::Yes;
    QTest::mouseClick(doc(0)->editor()->viewport(), Qt::LeftButton);
    QTRY_COMPARE(m_questions.size(), 2);
    QCOMPARE(doc(0)->editor()->text(), QString("BBBB\n"));
    // Reloaded: nothing more to ask.
    w->_code_widget->setCurrentIndex(1);
    w->_code_widget->setCurrentIndex(0);
    QCOMPARE(m_questions.size(), 2);
}

// A reload of a file that a folder replaced says so; no text code is asked about.
void TestDocumentTabs::reloadOfAFolderSaysSo()
{
    const QString path = writeFile("gone.lua", "a\n");
    w->documentManager()->openDocument(path, false);
    doc(0)->editor()->insert("kept ");
    QVERIFY(QFile::remove(path));
    QVERIFY(QDir().mkdir(path));
    struct timespec later = timeOf(path);
    later.tv_sec += 10;
    QVERIFY(setTime(path, later));
    m_answers << QMessageBox::Yes;
    w->documentManager()->changeDocument(0);
    QCOMPARE(m_questions.size(), 2);
    QVERIFY(m_questions.at(0).contains("do you want to reload it?"));
    QVERIFY2(m_questions.at(1).contains(path) && m_questions.at(1).contains("folder"),
             qPrintable(m_questions.at(1)));
    QVERIFY(m_questions.filter("text code").isEmpty());
    QCOMPARE(doc(0)->editor()->text(), QString("kept a\n"));
    QVERIFY(doc(0)->isModified());
}

// The same file in two tabs, changed outside; closing the window saves the edited
// one, and "reload" is answered. Closing the tabs then asks nothing more.
void TestDocumentTabs::shutdownAsksNoOutsideQuestionAgain()
{
    const QString path = writeFile("twice.lua", "one\n");
    w->documentManager()->openDocument(path, false);
    w->documentManager()->openDocument(path, false);
    doc(1)->editor()->insert("edit ");
    QVERIFY(writeKeepingTime(path, "two\n"));
    struct timespec later = timeOf(path);
    later.tv_sec += 5;
    QVERIFY(setTime(path, later));
    m_questions.clear();
    // Save? Yes. Changed outside: No, reload it.
    m_answers << QMessageBox::Yes << QMessageBox::No;
    m_top->close();
    QVERIFY(w->isShutDown());
    QCOMPARE(m_questions.size(), 2);
    QVERIFY(m_questions.at(1).contains("overwrite it (yes)"));
    QVERIFY(m_questions.filter("do you want to reload it?").isEmpty());
    QCOMPARE(bytesOf(path), QByteArray("two\n"));
}

void TestDocumentTabs::outsideChangeQuestionNamesFileAndKeepsAnswer_data()
{
    QTest::addColumn<bool>("edited");
    QTest::newRow("no unsaved edits") << false;
    QTest::newRow("unsaved edits") << true;
}

// The question names the file and what a reload would drop; after No it comes
// back only for a further change on disk, not at every tab switch or press.
void TestDocumentTabs::outsideChangeQuestionNamesFileAndKeepsAnswer()
{
    QFETCH(bool, edited);
    const QString a = writeFile("asked.lua", "one\n"), b = writeFile("other.lua", "b\n");
    w->documentManager()->openDocument(a, false);
    if (edited)
        doc(0)->editor()->insert("mine ");
    w->documentManager()->openDocument(b, false);
    QVERIFY(writeKeepingTime(a, "two\n"));
    struct timespec later = timeOf(a);
    later.tv_sec += 5;
    QVERIFY(setTime(a, later));

    m_answers << QMessageBox::No;
    w->_code_widget->setCurrentIndex(0);
    QCOMPARE(m_questions.size(), 1);
    const QString question = m_questions.at(0);
    QVERIFY2(question.contains(a), qPrintable(question));
    QVERIFY2(question.endsWith("do you want to reload it?"), qPrintable(question));
    QCOMPARE(question.contains("unsaved edits"), edited);
    QCOMPARE(question.contains("drops them"), edited);

    // Switching away and back, and a press in the editor: nothing more is asked.
    w->_code_widget->setCurrentIndex(1);
    w->_code_widget->setCurrentIndex(0);
    QTest::mouseClick(doc(0)->editor()->viewport(), Qt::LeftButton);
    QTest::qWait(50);
    QCOMPARE(m_questions.size(), 1);
    QCOMPARE(doc(0)->editor()->text(), QString(edited ? "mine one\n" : "one\n"));

    // A further change on disk is asked about again.
    w->_code_widget->setCurrentIndex(1);
    QVERIFY(writeKeepingTime(a, "six\n"));
    later.tv_sec += 5;
    QVERIFY(setTime(a, later));
    m_answers << QMessageBox::Yes;
    w->_code_widget->setCurrentIndex(0);
    QCOMPARE(m_questions.size(), 2);
    QCOMPARE(m_questions.at(1), question);
    QCOMPARE(doc(0)->editor()->text(), QString("six\n"));
    QVERIFY(!doc(0)->isModified());

    // The save still guards the file written after the kept change.
    w->_code_widget->setCurrentIndex(1);
    QVERIFY(writeKeepingTime(a, "ten\n"));
    later.tv_sec += 5;
    QVERIFY(setTime(a, later));
    m_answers << QMessageBox::No;
    w->_code_widget->setCurrentIndex(0);
    doc(0)->editor()->insert("x");
    m_answers << QMessageBox::Cancel;
    QVERIFY(!w->documentManager()->saveDocument(0));
    QCOMPARE(m_questions.size(), 4);
    QVERIFY2(m_questions.at(3).contains(a) && m_questions.at(3).endsWith("(cancel)?"),
             qPrintable(m_questions.at(3)));
    QCOMPARE(bytesOf(a), QByteArray("ten\n"));
}

namespace
{
// Types key into the next message box once it is up, at its focus widget, as a
// person at the keyboard does; the box's text goes to seen.
void typeIntoNextQuestion(Qt::Key key, QStringList *seen)
{
    auto *timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, key, seen] {
        auto *box = qobject_cast<MyMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        timer->stop();
        timer->deleteLater();
        if (QLabel *label = box->findChild<QLabel *>("_label_content"))
            *seen << label->text().remove(QLatin1Char('\n'));
        QApplication::setActiveWindow(box);
        QWidget *focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : box, key);
    });
    timer->start();
}
} // namespace

void TestDocumentTabs::keysAtQuestionsKeepWork_data()
{
    QTest::addColumn<QString>("question");
    QTest::addColumn<int>("key");
    for (const char *question : {"reload over edits", "removed outside", "save over outside change",
                                 "close a modified tab", "forced close at the shut-down"}) {
        QTest::addRow("%s, enter", question) << question << int(Qt::Key_Return);
        QTest::addRow("%s, escape", question) << question << int(Qt::Key_Escape);
    }
}

// Enter and Escape at every question about a document keep the user's work:
// the edits stay in the tab or reach the disk, and what another program wrote
// is not written over.
void TestDocumentTabs::keysAtQuestionsKeepWork()
{
    QFETCH(QString, question);
    QFETCH(int, key);
    const bool enter = key == Qt::Key_Return;
    const QString path = writeFile(QString::fromUtf8("\xe5\x9c\xba one.lua"), "one\n");
    w->documentManager()->openDocument(path, false);
    doc(0)->editor()->insert("mine ");
    QVERIFY(doc(0)->isModified());
    const QString other = writeFile("other.lua", "b\n");
    w->documentManager()->openDocument(other, false);
    auto changeOnDisk = [&path] {
        QVERIFY(writeKeepingTime(path, "theirs\n"));
        struct timespec later = timeOf(path);
        later.tv_sec += 5;
        QVERIFY(setTime(path, later));
    };
    // The real dialog, typed into; the window's shut-down after the test is answered again.
    MyMessageBox::setResponder(nullptr);
    const auto answerAgain = qScopeGuard([this] { answerFromList(); });
    QStringList seen;
    typeIntoNextQuestion(Qt::Key(key), &seen);

    if (question == "reload over edits") {
        changeOnDisk();
        w->_code_widget->setCurrentIndex(0);
        QCOMPARE(seen.size(), 1);
        QVERIFY2(seen.at(0).contains("drops them"), qPrintable(seen.at(0)));
        QCOMPARE(doc(0)->editor()->text(), QString("mine one\n"));
        QVERIFY(doc(0)->isModified());
        QCOMPARE(bytesOf(path), QByteArray("theirs\n"));
    } else if (question == "removed outside") {
        QVERIFY(QFile::remove(path));
        w->_code_widget->setCurrentIndex(0);
        QCOMPARE(seen.size(), 1);
        QVERIFY2(seen.at(0).contains(QFileInfo(path).fileName()), qPrintable(seen.at(0)));
        QCOMPARE(w->documentManager()->documentPaths().size(), 2);
        QCOMPARE(doc(0)->editor()->text(), QString("mine one\n"));
        // Enter saves it again; Escape keeps the tab, unsaved.
        QCOMPARE(bytesOf(path), enter ? QByteArray("mine one\n") : QByteArray());
        QCOMPARE(QFileInfo::exists(path), enter);
        QCOMPARE(doc(0)->isModified(), !enter);
    } else if (question == "save over outside change") {
        changeOnDisk();
        QVERIFY(!w->documentManager()->saveDocument(0));
        QCOMPARE(seen.size(), 1);
        QVERIFY2(seen.at(0).contains("overwrite it (yes)"), qPrintable(seen.at(0)));
        QCOMPARE(bytesOf(path), QByteArray("theirs\n"));
        QCOMPARE(doc(0)->editor()->text(), QString("mine one\n"));
        QVERIFY(doc(0)->isModified());
    } else if (question == "close a modified tab") {
        w->_code_widget->setCurrentIndex(0);
        w->documentManager()->closeCurrentPage();
        QCOMPARE(seen.size(), 1);
        // Enter saves and closes; Escape keeps the tab and its edits.
        if (enter) {
            QCOMPARE(bytesOf(path), QByteArray("mine one\n"));
            QCOMPARE(w->documentManager()->documentPaths().size(), 1);
        } else {
            QCOMPARE(bytesOf(path), QByteArray("one\n"));
            QCOMPARE(w->documentManager()->documentPaths().size(), 2);
            QVERIFY(doc(0)->isModified());
        }
    } else {
        // Nothing can call the shut-down off: kept means saved.
        w->documentManager()->closeDocument(0, true);
        QCOMPARE(seen.size(), 1);
        QCOMPARE(bytesOf(path), QByteArray("mine one\n"));
    }
    checkInvariant();
}

int main(int argc, char **argv)
{
    return runStudioTest<TestDocumentTabs>(argc, argv);
}

// A file with lone CR line ends opened, edited and saved keeps its lines: the
// comment on the first line does not swallow the rest, and the long string
// keeps its line break.
void TestDocumentTabs::loneCarriageReturnsStayLineEnds()
{
    const QString path = writeFile(QString::fromUtf8("cr \xe8\x84\x9a\xe6\x9c\xac.lua"),
                                   "local a = 1 -- one\rlocal b = 2\rs = [[x\ry]]\rprint(a + b)\r");
    w->documentManager()->openDocument(path, false);
    QCOMPARE(w->documentManager()->documentPaths().size(), 1);
    TextDocument *e = doc(0)->editor();
    QCOMPARE(e->lines(), 6);
    e->setCursorPosition(5, 0);
    e->insert("print(s)\n");
    w->saveFile();
    QVERIFY(!doc(0)->isModified());
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(),
             QByteArray("local a = 1 -- one\nlocal b = 2\ns = [[x\ny]]\nprint(a + b)\nprint(s)\n"));
}

// The check and the reformatting take the editor's lines as Lua does: a lone
// CR ends a line, and a first line starting with '#' is skipped.
void TestDocumentTabs::checkAndSortReadLinesAsLua_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("checked");
    QTest::addColumn<QString>("sorted");
    QTest::newRow("#! line") << QByteArray("#!/usr/bin/lua\nif a then\nb()\nend\n") << "no error"
                             << "#!/usr/bin/lua\nif a then\n  b()\nend\n";
    QTest::newRow("#! line, error below")
        << QByteArray("#!/usr/bin/lua\n\nif a then\n") << ".lua:4: 'end' expected"
        << "";
    QTest::newRow("lone CR in the editor")
        << QByteArray("x = 1 -- one\ry = = 2\n") << ".lua:2: unexpected symbol"
        << "";
    QTest::newRow("LF CR in the editor")
        << QByteArray("x = 1\n\r\n\ry = = 2\n\r") << ".lua:3: unexpected symbol"
        << "";
    QTest::newRow("LF CR, sorted") << QByteArray("if a then\n\rb()\n\rend\n\r") << "no error"
                                   << "if a then\n  b()\nend\n";
}
void TestDocumentTabs::checkAndSortReadLinesAsLua()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, checked);
    QFETCH(QString, sorted);
    const QString script = qEnvironmentVariable("LUMORA_APP_DIR") + "/configCatchColor.lua";
    if (!QFile::exists(script))
        QVERIFY(QFile::copy(qEnvironmentVariable("LUMORA_SOURCE_DIR") + "/resources/configCatchColor.lua",
                            script));
    const QString path = writeFile("tool.lua", "");
    w->documentManager()->openDocument(path, false);
    QCOMPARE(w->documentManager()->documentPaths().size(), 1);
    TextDocument *e = doc(0)->editor();
    // Set as the editor holds it (text pasted keeps its CR).
    e->setText(QString::fromUtf8(content));
    w->debugInfo()->clear();
    w->editorCommands()->checkCode();
    const QString log = w->debugInfo()->editor()->text();
    QVERIFY2(log.contains(checked), qPrintable(log));
    w->editorCommands()->sortCode();
    QCOMPARE(e->text(), sorted.isEmpty() ? QString::fromUtf8(content) : sorted);
    doc(0)->setModified(false);
}

#include "test_document_tabs.moc"
