// The quick forward find against the editor's own findFirst on twin documents: the
// same answer and the same selection for every case, option and start, including
// characters that fold to ASCII letters and text of other scripts.
#include "editor/textfinder.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QtTest>

// Tests a two-stage search: nextCandidate scans UTF-8 bytes for a place where a match may begin,
// and findFirst has to end up where QScintilla's own search does. The first test pins down the
// byte offsets of that scan, including places that turn out not to match. The second puts the same
// text into two editors, searches one with each method, and compares answer and selection after
// the first find and again after findNext. Both editors have to go through the same calls in the
// same order, since a find leaves a selection and a state that the next step uses.
class TestTextFinder : public QObject
{
    Q_OBJECT
private slots:
    void candidates_data();
    void candidates();
    void sameAsEditor_data();
    void sameAsEditor();
};

// Offsets count UTF-8 bytes from the start of the text, also when the scan starts later, and -1
// means no candidate.
void TestTextFinder::candidates_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("needle");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("expected");
    QTest::newRow("exact") << "abc Find find"
                           << "find" << true << 0 << 9;
    QTest::newRow("caseless") << "abc Find find"
                              << "find" << false << 0 << 4;
    // Starting at 5, one byte into "Find" at 4, the scan must go on to 9.
    QTest::newRow("caseless from") << "abc Find find"
                                   << "FIND" << false << 5 << 9;
    QTest::newRow("none") << "abc"
                          << "x" << false << 0 << -1;
    // A start equal to the length is allowed and finds nothing.
    QTest::newRow("past end") << "abc"
                              << "a" << true << 3 << -1;
    // "fin" begins like the needle but the text ends there, so the scan must not read on past the
    // end.
    QTest::newRow("cut at end") << "abc fin"
                                << "find" << false << 0 << -1;
    // A long text, so that the block-wise scan and its tail both run.
    QTest::newRow("after blocks") << QString(100, 'x') + "Needle"
                                  << "needle" << false << 0 << 100;
    // The Kelvin sign may fold to k: the editor has to judge it.
    QTest::newRow("kelvin") << QString("ab \u212Aey key") << "key" << false << 0 << 3;
    // The long s may fold to s, so the scan stops at 0 even though a blank follows where the
    // second s should be. A candidate is a place worth checking, not yet a match.
    QTest::newRow("long s") << QString("cla\u017F class") << "class" << false << 0 << 0;
    // Chinese characters never fold to ASCII and do not stop the scan.
    QTest::newRow("chinese") << QString("\u4E2D\u6587 key") << "key" << false << 0 << 7;
}

void TestTextFinder::candidates()
{
    QFETCH(QString, text);
    QFETCH(QString, needle);
    QFETCH(bool, caseSensitive);
    QFETCH(int, from);
    QFETCH(int, expected);
    // The scan works on bytes, so a Chinese character takes three. Two of them and a blank put the
    // key in the last row at 7.
    const QByteArray bytes = text.toUtf8();
    QCOMPARE(TextFinder::nextCandidate(bytes.constData(), bytes.size(), from, needle.toUtf8(), caseSensitive),
             qint64(expected));
}

void TestTextFinder::sameAsEditor_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("needle");
    // Gathers the difficult neighbours in one text: a Kelvin sign right behind KEY, a sharp s next
    // to ss, and matches within longer words.
    const QString latin = QString("Key key\nmonkey KEY\u212Aey\nkeyed \u00DF ss SS\nthe key");
    QTest::newRow("latin") << latin << "key";
    QTest::newRow("sharp s") << latin << "ss";
    // The needle holds a line break, so its match ends on the following line.
    QTest::newRow("two lines") << latin << "KEY\n";
    QTest::newRow("chinese text") << QString("\u4E2D\u6587 key \u4E2D\n\u6587Key") << "key";
    QTest::newRow("chinese needle") << QString("\u4E2D\u6587 key \u4E2D\n\u6587Key \u4E2D\u6587")
                                    << QString("\u4E2D\u6587");
    QTest::newRow("absent") << latin << "zebra";
    // The first match lies behind more than 5000 characters, the second at the very end of the
    // text.
    QTest::newRow("long") << QString(5000, 'x') + " Word\n" + QString(300, 'y') + "word"
                          << "word";
}

void TestTextFinder::sameAsEditor()
{
    QFETCH(QString, text);
    QFETCH(QString, needle);
    QsciScintilla plain;
    QsciScintilla quick;
    for (QsciScintilla *editor : {&plain, &quick}) {
        // UTF-8 is set before the text goes in, as the Chinese rows could not be held otherwise.
        editor->setUtf8(true);
        editor->setText(text);
    }
    const int lines = plain.lines();
    // The three low bits stand for the three switches, so 0 to 7 covers their combinations: 5, for
    // example, is case sensitive with wrapping but without whole words.
    for (int options = 0; options < 8; ++options) {
        const bool caseSensitive = options & 1;
        const bool wholeWord = options & 2;
        const bool wrap = options & 4;
        for (int line = 0; line < lines; ++line) {
            // Steps of two keep the number of searches down while starts still fall inside words
            // and at line starts.
            for (int index = 0; index <= plain.lineLength(line); index += 2) {
                const bool expected = plain.findFirst(needle, false, caseSensitive, wholeWord, wrap, true,
                                                      line, index, true, false);
                const bool got =
                    TextFinder::findFirst(&quick, needle, caseSensitive, wholeWord, wrap, true, line, index);
                // Start line and index, then end line and index. They are compared after a failed
                // search as well, so both editors must also agree on what a miss leaves selected.
                int a[4], b[4];
                plain.getSelection(&a[0], &a[1], &a[2], &a[3]);
                quick.getSelection(&b[0], &b[1], &b[2], &b[3]);
                const QString where = QString("options %1 from %2:%3").arg(options).arg(line).arg(index);
                QVERIFY2(got == expected, qPrintable(where));
                QVERIFY2(std::equal(a, a + 4, b), qPrintable(where));
                // The editor's find state goes on the same way.
                QCOMPARE(quick.findNext(), plain.findNext());
                // Read anew, because findNext has moved both selections.
                plain.getSelection(&a[0], &a[1], &a[2], &a[3]);
                quick.getSelection(&b[0], &b[1], &b[2], &b[3]);
                QVERIFY2(std::equal(a, a + 4, b), qPrintable(where + " next"));
            }
        }
    }
}

// The editors are widgets, so this test needs a full QApplication.
QTEST_MAIN(TestTextFinder)
#include "test_text_finder.moc"
