// The log console: stamped lines and the bounded size.
#include "app/managedebuginfo.h"
#include "editor/textdocument.h"

#include <QtTest>

// Each test builds its own console around a new editor, so no state passes between tests. Text
// goes in through inputString and is checked in the editor. The stamp, such as "[09:05:00] ",
// takes 11 characters, so mid(11) leaves the bare message with its newline.
class TestLogConsole : public QObject
{
    Q_OBJECT
private slots:
    void stampFormat();
    void lookOfTheEditor();
    void clearAndEmpty();
    void trimAfterLimit();
    void editorDeletedWithConsole();
};

void TestLogConsole::stampFormat()
{
    ManageDebugInfo log(new TextDocument);
    log.inputString("start ide studio");
    log.inputString("two\nlines");
    log.inputString(QString());
    TextDocument *e = log.editor();
    const QRegularExpression stamp("^\\[([01]\\d|2[0-3]):[0-5]\\d:[0-5]\\d\\] ");
    QVERIFY(stamp.match(e->text(0)).hasMatch());
    QCOMPARE(e->text(0).mid(11), QString("start ide studio\n"));
    QCOMPARE(e->text(1).mid(11), QString("two\n"));
    QCOMPARE(e->text(2), QString("lines\n"));
    QVERIFY(stamp.match(e->text(3)).hasMatch());
    // An empty input still makes a line: 11 characters of stamp plus the newline.
    QCOMPARE(e->text(3).size(), 12);
    // Three inputs give four lines, as "two\nlines" takes two under one stamp; the fifth is the
    // empty one after the last newline.
    QCOMPARE(e->lines(), 5);
}

void TestLogConsole::lookOfTheEditor()
{
    ManageDebugInfo log(new TextDocument);
    TextDocument *e = log.editor();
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
    TextDocument *e = log.editor();
    QCOMPARE(e->lines(), ManageDebugInfo::maxLines + 1);
    QCOMPARE(e->text(0).mid(11), QString("1\n"));

    log.inputString("100001");
    // The line past the limit drops the oldest 50000 at once: 50001 to 100001 remain, 50001 lines,
    // plus the empty last one.
    QCOMPARE(e->lines(), 50002);
    QCOMPARE(e->text(0).mid(11), QString("50001\n"));
    QCOMPARE(e->text(e->lines() - 2).mid(11), QString("100001\n"));
    QVERIFY(e->isReadOnly());
}

void TestLogConsole::editorDeletedWithConsole()
{
    // QPointer turns null when its object is deleted, which shows that the console deletes its
    // editor.
    QPointer<TextDocument> e = new TextDocument;
    {
        ManageDebugInfo log(e);
    }
    QVERIFY(e.isNull());
    // A console whose editor went first is inert.
    auto *other = new TextDocument;
    ManageDebugInfo log(other);
    // The console must notice this, or its next input and its destructor would touch a deleted
    // editor.
    delete other;
    log.inputString("nothing happens");
    QVERIFY(log.isEmpty());
}

QTEST_MAIN(TestLogConsole)
#include "test_log_console.moc"
