// The log console: stamped lines and the bounded size.
#include "editor/textdocument.h"
#include "widgets/logconsole.h"
#include "widgets/managedebuginfo.h"

#include <QAction>
#include <QClipboard>
#include <QMenu>
#include <QtTest>

// Sends lines as the device link does, through a signal.
class LineSource : public QObject
{
    Q_OBJECT
signals:
    void line(const QString &);
};

class TestLogConsole : public QObject
{
    Q_OBJECT
private slots:
    void stampFormat();
    void lookOfTheEditor();
    void clearAndEmpty();
    void trimAfterLimit();
    void trimsInSmallSteps_data();
    void trimsInSmallSteps();
    void editorDeletedWithConsole();
    void longLineIsCut();
    void boundedInBytes();
    void stampFollowsTheClock();
    void newestLineStaysInViewWhenShrunk_data();
    void newestLineStaysInViewWhenShrunk();
    void menuStates();
};

void TestLogConsole::stampFormat()
{
    ManageDebugInfo log(new TextDocument);
    log.inputString("start ide studio");
    log.inputString("two\nlines");
    log.inputString(QString());
    QsciScintilla *e = log.editor();
    const QRegularExpression stamp("^\\[([01]\\d|2[0-3]):[0-5]\\d:[0-5]\\d\\] ");
    QVERIFY(stamp.match(e->text(0)).hasMatch());
    QCOMPARE(e->text(0).mid(11), QString("start ide studio\n"));
    QCOMPARE(e->text(1).mid(11), QString("two\n"));
    QCOMPARE(e->text(2), QString("lines\n"));
    QVERIFY(stamp.match(e->text(3)).hasMatch());
    QCOMPARE(e->text(3).size(), 12);
    QCOMPARE(e->lines(), 5);
}

void TestLogConsole::lookOfTheEditor()
{
    ManageDebugInfo log(new TextDocument);
    QsciScintilla *e = log.editor();
    QVERIFY(e->isReadOnly());
    QVERIFY(e->isUtf8());
    QVERIFY(e->hasMouseTracking());
    QCOMPARE(e->color(), QColor(Qt::white));
    QCOMPARE(e->paper(), QColor("#1f2022"));
    log.inputString("still read-only after a line");
    QVERIFY(e->isReadOnly());
}

void TestLogConsole::clearAndEmpty()
{
    ManageDebugInfo log(new TextDocument);
    QVERIFY(log.isEmpty());
    log.inputString("x");
    QVERIFY(!log.isEmpty());
    log.clear();
    QVERIFY(log.isEmpty());
    log.inputString("first again");
    QVERIFY(log.editor()->text(0).endsWith("] first again\n"));
}

void TestLogConsole::trimAfterLimit()
{
    ManageDebugInfo log(new TextDocument);
    for (int i = 1; i <= ManageDebugInfo::maxLines; ++i)
        log.inputString(QString::number(i));
    QsciScintilla *e = log.editor();
    QCOMPARE(e->lines(), ManageDebugInfo::maxLines + 1);
    QCOMPARE(e->text(0).mid(11), QString("1\n"));

    // The oldest lines go, a step's worth, before the new one is added.
    log.inputString("100001");
    const int kept = ManageDebugInfo::maxLines - ManageDebugInfo::trimLines;
    QCOMPARE(e->lines(), kept + 1);
    QCOMPARE(e->text(0).mid(11), QString::number(ManageDebugInfo::maxLines + 2 - kept) + "\n");
    QCOMPARE(e->text(e->lines() - 2).mid(11), QString("100001\n"));
    QVERIFY(e->isReadOnly());
}

// Over its bounds the console drops old lines a small step at a time: one
// large removal held the window up for as long as the editor took to lay
// out what was left.
void TestLogConsole::trimsInSmallSteps_data()
{
    QTest::addColumn<int>("lineChars");
    QTest::addColumn<bool>("throughSignal");
    QTest::newRow("short lines, line bound") << 10 << false;
    QTest::newRow("long lines, byte bound") << ManageDebugInfo::maxLineChars - 20 << false;
    QTest::newRow("short lines from a signal") << 10 << true;
}

void TestLogConsole::trimsInSmallSteps()
{
    QFETCH(int, lineChars);
    QFETCH(bool, throughSignal);
    LineSource source;
    ManageDebugInfo log(new TextDocument);
    QObject::connect(&source, &LineSource::line, &log, &ManageDebugInfo::inputString);
    QsciScintilla *e = log.editor();
    const QString line(lineChars, QLatin1Char('w'));
    const int count =
        lineChars < 100 ? ManageDebugInfo::maxLines * 3 / 2 : 3 * ManageDebugInfo::maxBytes / lineChars;
    const int lineBytes = lineChars + 12;
    int trims = 0;
    int added = 0;
    int lines = e->lines();
    long bytes = e->length();
    auto check = [&] {
        const int removedLines = lines + added - e->lines();
        const long removedBytes = bytes + long(added) * lineBytes - e->length();
        if (removedLines > 0) {
            ++trims;
            QVERIFY2(removedLines <= ManageDebugInfo::maxLines / 16,
                     qPrintable(QString::number(removedLines)));
            QVERIFY2(removedBytes <= ManageDebugInfo::maxBytes / 8,
                     qPrintable(QString::number(removedBytes)));
        }
        QVERIFY(e->lines() <= ManageDebugInfo::maxLines + 1);
        QVERIFY(e->length() <= ManageDebugInfo::maxBytes + lineBytes);
        lines = e->lines();
        bytes = e->length();
        added = 0;
    };
    for (int i = 0; i < count; ++i) {
        if (throughSignal)
            emit source.line(line);
        else
            log.inputString(line);
        ++added;
        // Lines from a signal reach the editor once a turn.
        if (!throughSignal || i % 1000 == 999) {
            log.flush();
            check();
            if (QTest::currentTestFailed())
                return;
        }
    }
    log.flush();
    check();
    QVERIFY(trims > 1);
    QVERIFY(e->text(e->lines() - 2).endsWith(line + QLatin1Char('\n')));
}

void TestLogConsole::editorDeletedWithConsole()
{
    QPointer<TextDocument> e = new TextDocument;
    {
        ManageDebugInfo log(e);
    }
    QVERIFY(e.isNull());
    // A console whose editor went first is inert.
    auto *other = new TextDocument;
    ManageDebugInfo log(other);
    delete other;
    log.inputString("nothing happens");
    QVERIFY(log.isEmpty());
}

// A megabyte line from a device is cut, visibly; the console stays small.
void TestLogConsole::longLineIsCut()
{
    ManageDebugInfo log(new TextDocument);
    QsciScintilla *e = log.editor();
    const QString huge(1024 * 1024, QLatin1Char('x'));
    for (int i = 0; i < 20; ++i)
        log.inputString(huge);
    log.inputString("after");
    QCOMPARE(e->lines(), 22);
    const QString first = e->text(0);
    QVERIFY(first.endsWith(
        QStringLiteral(" ...[%1 characters cut]\n").arg(huge.size() - ManageDebugInfo::maxLineChars)));
    QCOMPARE(first.count(QLatin1Char('x')), ManageDebugInfo::maxLineChars);
    QVERIFY(e->length() < 21 * (ManageDebugInfo::maxLineChars + 100));
    QVERIFY(e->text(20).endsWith("] after\n"));
    // Nothing is kept to undo the lines.
    QVERIFY(!e->isUndoAvailable());

    // A cut never leaves half of a character behind.
    QString wide(ManageDebugInfo::maxLineChars - 1, QLatin1Char('y'));
    wide += QString::fromUtf8("\xF0\x9F\x98\x80 tail");
    log.inputString(wide);
    const QString shown = e->text(21);
    QVERIFY(shown.contains(QStringLiteral("y ...[")));
    QVERIFY(!shown.contains(QChar(0xFFFD)));
}

// Lines under the line limit still add up: the older half goes once the
// console holds more than its bytes.
void TestLogConsole::boundedInBytes()
{
    ManageDebugInfo log(new TextDocument);
    QsciScintilla *e = log.editor();
    const QString line(ManageDebugInfo::maxLineChars - 20, QLatin1Char('z'));
    const int count = 3 * ManageDebugInfo::maxBytes / line.size();
    for (int i = 0; i < count; ++i) {
        log.inputString(line);
        QVERIFY(e->length() <= ManageDebugInfo::maxBytes + line.size() + 20);
    }
    QVERIFY(e->length() > ManageDebugInfo::maxBytes / 4);
    QVERIFY(e->text(e->lines() - 2).endsWith(line + QLatin1Char('\n')));
}

void TestLogConsole::stampFollowsTheClock()
{
    ManageDebugInfo log(new TextDocument);
    log.inputString("one");
    QTest::qWait(1100);
    log.inputString("two");
    QsciScintilla *e = log.editor();
    QVERIFY(e->text(0).left(10) != e->text(1).left(10));
    const QTime now = QTime::currentTime();
    const QTime shown = QTime::fromString(e->text(1).mid(1, 8), QStringLiteral("hh:mm:ss"));
    QVERIFY(qAbs(shown.secsTo(now)) <= 2);
}

// The console's menu: what it offers follows the console, and its entries clear or copy.
void TestLogConsole::menuStates()
{
    auto *view = new TextDocument;
    LogConsole console(view);
    QCOMPARE(view->contextMenuPolicy(), Qt::CustomContextMenu);
    QAction *clear = nullptr;
    QAction *copy = nullptr;
    for (QAction *action : console.menu()->actions()) {
        if (action->data().toInt() == 1)
            clear = action;
        else if (action->data().toInt() == 2)
            copy = action;
    }
    QVERIFY(clear && copy);

    // What the menu offers: (menu enabled, copy enabled); the states stay set after it closes.
    auto shown = [&] {
        QMenu *menu = console.menu();
        QTimer::singleShot(0, menu, [menu] { menu->close(); });
        emit view->customContextMenuRequested(QPoint());
        QCoreApplication::processEvents();
        return qMakePair(menu->isEnabled(), copy->isEnabled());
    };
    console.log()->clear();
    QCOMPARE(shown().first, false); // an empty console offers nothing
    console.log()->inputString("first line");
    view->setSelection(0, 0, 0, 0);
    QCOMPARE(shown(), qMakePair(true, false));
    view->selectAll();
    QCOMPARE(shown(), qMakePair(true, true));

    emit console.menu()->triggered(copy);
    QVERIFY(QApplication::clipboard()->text().contains("first line"));
    emit console.menu()->triggered(clear);
    QVERIFY(console.log()->isEmpty());
}

QTEST_MAIN(TestLogConsole)
void TestLogConsole::newestLineStaysInViewWhenShrunk_data()
{
    QTest::addColumn<bool>("scrolledUp");
    QTest::newRow("showing the newest line") << false;
    QTest::newRow("scrolled up by the user") << true;
}

// A console that grows and shrinks again (a window maximised, a line logged,
// the window restored) still shows its newest line; one the user scrolled up
// stays where the user put it.
void TestLogConsole::newestLineStaysInViewWhenShrunk()
{
    QFETCH(bool, scrolledUp);
    auto *e = new TextDocument;
    ManageDebugInfo log(e);
    e->resize(500, 120);
    e->show();
    QVERIFY(QTest::qWaitForWindowExposed(e));
    for (int i = 0; i < 80; ++i)
        log.inputString(QString("line %1").arg(i));
    e->resize(500, 480);
    QCoreApplication::processEvents();
    log.inputString("logged while large");
    QCoreApplication::processEvents();
    if (scrolledUp)
        e->SendScintilla(QsciScintilla::SCI_SETFIRSTVISIBLELINE, 10L);
    const long firstBefore = e->SendScintilla(QsciScintilla::SCI_GETFIRSTVISIBLELINE);
    e->resize(500, 120);
    QTest::qWait(50);
    const long first = e->SendScintilla(QsciScintilla::SCI_GETFIRSTVISIBLELINE);
    const long onScreen = e->SendScintilla(QsciScintilla::SCI_LINESONSCREEN);
    const long last = e->lines() - 1;
    if (scrolledUp)
        QCOMPARE(first, firstBefore);
    else
        QCOMPARE(first, qMax(0L, last + 1 - onScreen));
}

#include "test_log_console.moc"
