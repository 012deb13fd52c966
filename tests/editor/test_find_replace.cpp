// Find and replace on the main window's current document: options, wrap
// rules, histories, replace-all counts (also when the replacement holds the
// search text or the pattern is empty), and the Alt shortcuts that travel
// from the combo boxes to the dialog.
#include "app/mymainwindow.h"
#include "app/mytotalwindow.h"
#include "editor/documentmanager.h"
#include "editor/editorcommands.h"
#include "editor/managedocument.h"
#include "editor/mycombobox.h"
#include "editor/searchreplacedialog.h"
#include "editor/textdocument.h"
#include "tests/editor/editorfixtures.h"
#include "tests/studiostyle.h"
#include "tests/studiotestmain.h"
#include "widgets/mymessagebox.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>
#include <functional>
#include <memory>

// Drives the window's search dialog against real documents and checks what a user would notice:
// the text, the selection, the focus and the messages shown. Qt Test calls init() and cleanup()
// around every test function and every data row, so options and histories start fresh each time. A
// test opens a text, sets the dialog's boxes, then either calls the dialog's methods directly or
// sends clicks and keys through the window. Results are read back from the document, and message
// texts from m_messages, which the responder installed in init() fills.
class TestFindReplace : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void construction();
    void prepareTakesOneLineSelection_data();
    void prepareTakesOneLineSelection();
    void searchForwardAndWrap();
    void searchUpFromSelectedMatch();
    void emptyPatternAsks();
    void replaceAll_data();
    void replaceAll();
    void replaceActsOnHighlightedMatch_data();
    void replaceActsOnHighlightedMatch();
    void replaceThroughTheButtons();
    void replaceOutsideReplaceMode();
    void histories();
    void altShortcutsFromComboBox_data();
    void altShortcutsFromComboBox();
    void withoutDocument();
    void replaceAllIsOneUndoStep();
    void returnPutsTextFirst();
    void textsWholeAndChecksVisible();
    void tabOrderFromKeyboard();
    void eachCallStartsAtFindWhat_data();
    void eachCallStartsAtFindWhat();
    void keyAgainInTheDialog_data();
    void keyAgainInTheDialog();

private:
    TextDocument *openText(const QString &text);
    // The window in front, the dialog called, "alpha" typed into "find what" and found.
    void findAlphaThrough(TextDocument *e, const std::function<void()> &call);

    // Declared before m_top so that even implicit destruction, which runs in reverse order, takes
    // the window down before the directory holding its files.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<MyTotalWindow> m_top;
    // Borrowed from m_top, as is d: both are set in init() and dangle once cleanup() has reset the
    // window.
    MyMainWindow *w = nullptr;
    SearchReplaceDialog *d = nullptr;
    // Texts of the message boxes in the order they came up. Tests clear it midway when they want
    // to check just the next action.
    QStringList m_messages;
};

TextDocument *TestFindReplace::openText(const QString &text)
{
    // The number of documents already open makes the name, so the first text goes to doc0.txt and
    // a second one in the same test to doc1.txt instead of onto the same file.
    return openTextIn(w, *m_dir, QString("doc%1.txt").arg(w->documentManager()->documentPaths().size()),
                      text);
}

// A failed QVERIFY in here returns from this helper and not from the test that called it, so
// callers must check QTest::currentTestFailed() before going on. On success "alpha" is selected in
// the document.
void TestFindReplace::findAlphaThrough(TextDocument *e, const std::function<void()> &call)
{
    m_top->show();
    // Focus and key handling depend on the active window, so activation is requested and then
    // waited for before the dialog is called.
    QApplication::setActiveWindow(m_top.get());
    QVERIFY(QTest::qWaitForWindowActive(m_top.get()));
    call();
    QVERIFY(QTest::qWaitForWindowActive(d));
    // Focus can arrive a little after activation, hence the retry. Both the combo box and a child
    // of it are accepted, because an editable combo box has a line edit inside it that may hold
    // the focus.
    QTRY_VERIFY(d->_combo_search->isAncestorOf(QApplication::focusWidget()) ||
                QApplication::focusWidget() == d->_combo_search);
    // The keys go to whatever widget has the focus instead of to the combo box by name, so a
    // dialog that puts the focus elsewhere fails here.
    QTest::keyClicks(QApplication::focusWidget(), "alpha");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_COMPARE(e->selectedText(), QString("alpha"));
}

void TestFindReplace::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_messages.clear();
    // Every message box is answered with Ok at once and its text kept, so no test waits for a
    // user. It is installed before the window is built, so boxes raised during construction would
    // be answered too.
    MyMessageBox::setResponder([this](QWidget *, const QString &, const QString &text, int, int) {
        m_messages << text;
        return int(QMessageBox::Ok);
    });
    m_top = std::make_unique<MyTotalWindow>(new QTranslator);
    w = m_top->mainWindow();
    d = w->searchDialog();
    QVERIFY(d);
}

void TestFindReplace::cleanup()
{
    // The order matters: the window goes while the responder can still answer its boxes and its
    // files still exist. The responder is then removed because it captured this object, and the
    // directory is deleted last.
    m_top.reset();
    MyMessageBox::setResponder(nullptr);
    m_dir.reset();
}

void TestFindReplace::construction()
{
    QCOMPARE(d->objectName(), QString("SearchReplaceDialog"));
    QCOMPARE(d->parentWidget(), static_cast<QWidget *>(w));
    // Until a mode is chosen the title is just the object name; search() and replace() below
    // change it to "find" and "replace".
    QCOMPARE(d->windowTitle(), QString("SearchReplaceDialog"));
    // Other tests lean on these defaults: searchForwardAndWrap(), for example, expects wrapping
    // without switching it on.
    QVERIFY(d->_check_circulation->isChecked());
    QVERIFY(!d->_check_whole->isChecked());
    QVERIFY(!d->_check_up->isChecked());
    QVERIFY(!d->_check_sensitivity->isChecked());
    QVERIFY(d->_combo_search->isEditable());
    QCOMPARE(d->_button_next->minimumWidth(), 90);
    QCOMPARE(d->_label_search_content->minimumWidth(), 80);
    QCOMPARE(d->_button_replace_all->text(), QString("replace all"));

    openText("abc");
    w->editorCommands()->search();
    QCOMPARE(d->windowTitle(), QString("find"));
    QVERIFY(d->_button_next->isDefault());
    // isHidden() tells whether the widget itself was hidden, whatever the state of its parents, so
    // the check does not depend on the dialog being on screen.
    QVERIFY(d->_combo_replace->isHidden());
    QVERIFY(d->_button_replace_all->isHidden());
    w->editorCommands()->replace();
    QCOMPARE(d->windowTitle(), QString("replace"));
    QVERIFY(!d->_combo_replace->isHidden());
    QVERIFY(!d->_label_replace_content->isHidden());
    d->close();
}

void TestFindReplace::prepareTakesOneLineSelection_data()
{
    QTest::addColumn<int>("lineTo");
    QTest::addColumn<int>("indexTo");
    QTest::addColumn<QString>("expected");
    QTest::newRow("one word") << 0 << 5 << "hello";
    // The selection runs from (0,0) to (1,3) and so holds a line break. Such a selection must not
    // be taken as search text, and the old text stays.
    QTest::newRow("two lines") << 1 << 3 << "kept";
}

void TestFindReplace::prepareTakesOneLineSelection()
{
    QFETCH(int, lineTo);
    QFETCH(int, indexTo);
    QFETCH(QString, expected);
    TextDocument *e = openText("hello world\nsecond line\n");
    // A text that differs from the selection, so that "filled in" and "left alone" give different
    // results.
    d->_combo_search->setCurrentText("kept");
    e->setSelection(0, 0, lineTo, indexTo);
    d->prepareForEditor(w->documentManager(), false);
    QCOMPARE(d->_combo_search->currentText(), expected);
}

void TestFindReplace::searchForwardAndWrap()
{
    TextDocument *e = openText("one two one two one");
    d->prepareForEditor(w->documentManager(), false);
    d->_combo_search->setCurrentText("one");
    // The matches start at 0, 8 and 16. With the cursor at 1, inside the first one, the search has
    // to go on to 8.
    e->setCursorPosition(0, 1);
    QVERIFY(d->searchNext());
    int l1, i1, l2, i2;
    e->getSelection(&l1, &i1, &l2, &i2);
    QCOMPARE(i1, 8);
    QVERIFY(d->searchNext());
    e->getSelection(&l1, &i1, &l2, &i2);
    QCOMPARE(i1, 16);
    // Past the last one the search starts again at the top.
    QVERIFY(d->searchNext());
    e->getSelection(&l1, &i1, &l2, &i2);
    QCOMPARE(i1, 0);
    QVERIFY(m_messages.isEmpty());

    d->_check_circulation->setChecked(false);
    // Column 17 is inside the last "one", which starts at 16, so nothing lies ahead and without
    // wrapping the search fails with a message.
    e->setCursorPosition(0, 17);
    QVERIFY(!d->searchNext());
    QCOMPARE(m_messages, QStringList{"can't find text:one"});
    // No message when asked not to tip.
    QVERIFY(!d->searchNext(false));
    QCOMPARE(m_messages.size(), 1);

    // Case and whole word options.
    TextDocument *f = openText("One ones one");
    // Of "One ones one", the word at 0 fails on case and the one at 4 is part of a longer word,
    // which leaves the match at 9.
    d->_check_circulation->setChecked(true);
    d->_check_sensitivity->setChecked(true);
    d->_check_whole->setChecked(true);
    f->setCursorPosition(0, 0);
    // The dialog is not prepared again after the second document was opened, yet the search must
    // act on that one: it follows the manager's current document.
    QVERIFY(d->searchNext());
    f->getSelection(&l1, &i1, &l2, &i2);
    QCOMPARE(i1, 9);
}

void TestFindReplace::searchUpFromSelectedMatch()
{
    TextDocument *e = openText("ab ab ab ab");
    d->prepareForEditor(w->documentManager(), false);
    d->_combo_search->setCurrentText("ab");
    // Matches start at 0, 3, 6 and 9, and the third is selected. Searching up has to start from
    // the front of the selection: starting from its end, at 8, would find the match at 6 again and
    // never move.
    e->setSelection(0, 6, 0, 8);
    d->_check_up->setChecked(true);
    QVERIFY(d->searchNext());
    int l1, i1, l2, i2;
    e->getSelection(&l1, &i1, &l2, &i2);
    QCOMPARE(i1, 3);
    QVERIFY(d->searchNext());
    e->getSelection(&l1, &i1, &l2, &i2);
    QCOMPARE(i1, 0);
    // Wrapping upwards continues at the end.
    QVERIFY(d->searchNext());
    e->getSelection(&l1, &i1, &l2, &i2);
    QCOMPARE(i1, 9);
}

void TestFindReplace::emptyPatternAsks()
{
    TextDocument *e = openText("aaa");
    d->prepareForEditor(w->documentManager(), true);
    d->_combo_search->setCurrentText("");
    d->_combo_replace->setCurrentText("b");
    QVERIFY(!d->searchNext());
    QCOMPARE(m_messages, QStringList{"input what you find"});
    m_messages.clear();
    // Replace-all reports twice for an empty pattern: first the request for input, then a count of
    // 0. The text stays as it was, while replace() below gives just the request.
    d->replaceAll();
    QCOMPARE(e->text(), QString("aaa"));
    QCOMPARE(m_messages, (QStringList{"input what you find", "replaced 0 occurrences"}));
    m_messages.clear();
    d->replace();
    QCOMPARE(e->text(), QString("aaa"));
    QCOMPARE(m_messages, QStringList{"input what you find"});
}

void TestFindReplace::replaceAll_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("with");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("count");
    QTest::newRow("three") << "x a x a x a"
                           << "a"
                           << "b"
                           << "x b x b x b" << 3;
    QTest::newRow("none") << "x y z"
                          << "a"
                          << "b"
                          << "x y z" << 0;
    // The replacement holds the pattern, so the scan has to continue behind the inserted text.
    // Looking at it again would find a new "a" each time and never finish; done right, three
    // matches give three replacements.
    QTest::newRow("grows with itself") << "a-a\na"
                                       << "a"
                                       << "aa"
                                       << "aa-aa\naa" << 3;
    QTest::newRow("wraps itself") << "cat cat"
                                  << "cat"
                                  << "[cat]"
                                  << "[cat] [cat]" << 2;
    // Every character goes, which leaves an empty document, the one case where the cursor cannot
    // return to column 1.
    QTest::newRow("removed") << "aaaa"
                             << "a"
                             << ""
                             << "" << 4;
    // Replacing the "ab" at 1 with "b" turns "aab" into "ab", a match that was not there before.
    // It starts ahead of the scan's position and is left alone, so the count is 1.
    QTest::newRow("joins a new match") << "aab"
                                       << "ab"
                                       << "b"
                                       << "ab" << 1;
    // These characters take several bytes each in UTF-8 while the replacement takes one, so mixing
    // up byte and character lengths would leave remains or skip the second match.
    QTest::newRow("wide text") << QString::fromUtf8("标签 a 标签") << QString::fromUtf8("标签") << "L"
                               << "L a L" << 2;
}

void TestFindReplace::replaceAll()
{
    QFETCH(QString, text);
    QFETCH(QString, find);
    QFETCH(QString, with);
    QFETCH(QString, result);
    QFETCH(int, count);
    TextDocument *e = openText(text);
    d->prepareForEditor(w->documentManager(), true);
    d->_combo_search->setCurrentText(find);
    d->_combo_replace->setCurrentText(with);
    // Upwards and wrap-around do not matter to replace-all.
    d->_check_up->setChecked(true);
    d->_check_circulation->setChecked(true);
    // The cursor stands behind the start of the text and the direction is up, so a replace-all
    // that began at the cursor would miss matches in most rows.
    e->setCursorPosition(0, 1);
    d->replaceAll();
    QCOMPARE(e->text(), result);
    // The message has its own singular form, used for 1 but not for 0.
    QCOMPARE(m_messages, QStringList{count == 1 ? QString("replaced 1 occurrence")
                                                : QString("replaced %1 occurrences").arg(count)});
    int line, index;
    e->getCursorPosition(&line, &index);
    QCOMPARE(line, 0);
    // The cursor is back at column 1 where it was set, or at 0 when no text is left to stand in.
    QCOMPARE(index, result.isEmpty() ? 0 : 1);
}

// The match on show is the one replaced, then the next is shown; a selection
// that is no match (under the options) is only moved to the next match.
void TestFindReplace::replaceActsOnHighlightedMatch_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("find");
    QTest::addColumn<bool>("sensitive");
    QTest::addColumn<bool>("whole");
    QTest::addColumn<bool>("up");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("shownAt");
    QTest::newRow("selected match") << "a1 a2 a3"
                                    << "a" << false << false << false << 0 << 1 << "B1 a2 a3" << 3;
    // Anchor 4 and caret 3 select the second "a" from right to left. It still counts as the match
    // on show, so it is replaced and the one at 6 is shown.
    QTest::newRow("selected backwards") << "a1 a2 a3"
                                        << "a" << false << false << false << 4 << 3 << "a1 B2 a3" << 6;
    QTest::newRow("other case, case ignored") << "A1 a2"
                                              << "a" << false << false << false << 0 << 1 << "B1 a2" << 3;
    // With case kept, the selected "A" is no match for "a", so nothing is replaced and the
    // selection moves on to 3. The row above has the same text with case ignored, and there it is
    // replaced.
    QTest::newRow("other case, case kept") << "A1 a2"
                                           << "a" << true << false << false << 0 << 1 << "A1 a2" << 3;
    QTest::newRow("part of a word, whole words") << "ab a"
                                                 << "a" << false << true << false << 0 << 1 << "ab a" << 3;
    QTest::newRow("caret only") << "a1 a2"
                                << "a" << false << false << false << 1 << 1 << "a1 a2" << 3;
    // The selection "a1" begins with a match but is longer than it. Replacing it would also delete
    // the "1", so the click just moves on to 3.
    QTest::newRow("longer selection") << "a1 a2"
                                      << "a" << false << false << false << 0 << 2 << "a1 a2" << 3;
    // The match at 6 is replaced first and the search then goes up, so 3 is shown.
    QTest::newRow("upwards, next is before") << "a1 a2 a3"
                                             << "a" << false << false << true << 6 << 7 << "a1 a2 B3" << 3;
}

void TestFindReplace::replaceActsOnHighlightedMatch()
{
    QFETCH(QString, text);
    QFETCH(QString, find);
    QFETCH(bool, sensitive);
    QFETCH(bool, whole);
    QFETCH(bool, up);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, result);
    QFETCH(int, shownAt);
    TextDocument *e = openText(text);
    d->prepareForEditor(w->documentManager(), true);
    d->_combo_search->setCurrentText(find);
    d->_combo_replace->setCurrentText("B");
    d->_check_sensitivity->setChecked(sensitive);
    d->_check_whole->setChecked(whole);
    d->_check_up->setChecked(up);
    // SCI_SETSEL takes the anchor and then the caret, which allows a backwards selection. Its
    // positions are bytes; they equal the columns here because the texts are one line of ASCII.
    e->SendScintilla(QsciScintilla::SCI_SETSEL, static_cast<unsigned long>(from), long(to));
    d->replace();
    QCOMPARE(e->text(), result);
    int l1, i1, l2, i2;
    e->getSelection(&l1, &i1, &l2, &i2);
    QCOMPARE(i1, shownAt);
    QCOMPARE(e->selectedText(), e->text().mid(shownAt, find.size()));
    // The replacement enters its history when something was really replaced, not when the call
    // merely moved to the next match.
    QCOMPARE(d->_combo_replace->count(), result == text ? 0 : 1);
    QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join('|')));
}

// Through the window: "next" shows the first "add", "replace" changes that one
// and shows the next; past the last one it says there is none.
void TestFindReplace::replaceThroughTheButtons()
{
    TextDocument *e = openText("local add = 1\nx = 2\ny = 3\nadd = add + 1\n");
    m_top->show();
    QApplication::setActiveWindow(m_top.get());
    QVERIFY(QTest::qWaitForWindowActive(m_top.get()));
    e->setCursorPosition(0, 0);
    w->editorCommands()->replace();
    QVERIFY(QTest::qWaitForWindowExposed(d));
    d->_combo_search->setCurrentText("add");
    d->_combo_replace->setCurrentText("sum");
    QTest::mouseClick(d->_button_next, Qt::LeftButton);
    int l1, i1, l2, i2;
    e->getSelection(&l1, &i1, &l2, &i2);
    QCOMPARE(QList<int>({l1, i1, l2, i2}), QList<int>({0, 6, 0, 9}));

    QTest::mouseClick(d->_button_replace, Qt::LeftButton);
    QCOMPARE(e->text(), QString("local sum = 1\nx = 2\ny = 3\nadd = add + 1\n"));
    e->getSelection(&l1, &i1, &l2, &i2);
    QCOMPARE(QList<int>({l1, i1, l2, i2}), QList<int>({3, 0, 3, 3}));
    // The first of these two clicks changes the "add" at (3,0) and shows the one at (3,6). The
    // second changes that one and finds none left even after wrapping, which gives the single
    // message checked below.
    QTest::mouseClick(d->_button_replace, Qt::LeftButton);
    QTest::mouseClick(d->_button_replace, Qt::LeftButton);
    QCOMPARE(e->text(), QString("local sum = 1\nx = 2\ny = 3\nsum = sum + 1\n"));
    QCOMPARE(m_messages, QStringList{"can't find text:add"});
    // Nothing more on show: a click changes nothing.
    QTest::mouseClick(d->_button_replace, Qt::LeftButton);
    QCOMPARE(e->text(), QString("local sum = 1\nx = 2\ny = 3\nsum = sum + 1\n"));

    // With nothing on show the first click only finds.
    e->setText("add\nadd\n");
    // The cursor is right in front of the second "add", so the first click has to select that one
    // without changing it.
    e->setCursorPosition(1, 0);
    m_messages.clear();
    QTest::mouseClick(d->_button_replace, Qt::LeftButton);
    QCOMPARE(e->text(), QString("add\nadd\n"));
    e->getSelection(&l1, &i1, &l2, &i2);
    QCOMPARE(QList<int>({l1, i1, l2, i2}), QList<int>({1, 0, 1, 3}));
    QTest::mouseClick(d->_button_replace, Qt::LeftButton);
    QCOMPARE(e->text(), QString("add\nsum\n"));
    e->getSelection(&l1, &i1, &l2, &i2);
    QCOMPARE(QList<int>({l1, i1, l2, i2}), QList<int>({0, 0, 0, 3}));
    QVERIFY(m_messages.isEmpty());
    w->documentManager()->documentAt(0)->setModified(false);
}

void TestFindReplace::replaceOutsideReplaceMode()
{
    TextDocument *e = openText("a a");
    // The second argument chooses the mode: with false both replace calls must do nothing, and
    // replaceAll() must not even report a count.
    d->prepareForEditor(w->documentManager(), false);
    d->_combo_search->setCurrentText("a");
    d->_combo_replace->setCurrentText("b");
    d->replace();
    d->replaceAll();
    QCOMPARE(e->text(), QString("a a"));
    QVERIFY(m_messages.isEmpty());
}

void TestFindReplace::histories()
{
    openText("Word word");
    d->prepareForEditor(w->documentManager(), false);
    // The repeated "word" must be kept once, "Word" is a separate entry because case counts, and
    // "zzz" is recorded although it is not in the text. The newest entry comes first.
    for (const char *text : {"word", "word", "Word", "zzz"}) {
        d->_combo_search->setCurrentText(text);
        d->searchNext(false);
    }
    QStringList items;
    for (int i = 0; i < d->_combo_search->count(); ++i)
        items << d->_combo_search->itemText(i);
    QCOMPARE(items, (QStringList{"zzz", "Word", "word"}));
}

void TestFindReplace::altShortcutsFromComboBox_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("check");
    QTest::newRow("W whole") << int(Qt::Key_W) << "_check_whole";
    QTest::newRow("C sensitivity") << int(Qt::Key_C) << "_check_sensitivity";
    QTest::newRow("U up") << int(Qt::Key_U) << "_check_up";
    QTest::newRow("D circulation") << int(Qt::Key_D) << "_check_circulation";
}

void TestFindReplace::altShortcutsFromComboBox()
{
    QFETCH(int, key);
    QFETCH(QString, check);
    TextDocument *e = openText("find me, find me");
    w->editorCommands()->replace();
    QVERIFY(QTest::qWaitForWindowActive(d));
    d->_combo_search->setFocus();
    d->_combo_search->setCurrentText("find");
    // The data rows carry object names, so a check box renamed in the dialog but not here would
    // give a null pointer on the next line.
    auto *box = d->findChild<QCheckBox *>(check);
    // The state is compared with what it was before, because the wrap box starts checked and the
    // others do not.
    const bool before = box->isChecked();
    QTest::keyClick(d->_combo_search, Qt::Key(key), Qt::AltModifier);
    QCOMPARE(box->isChecked(), !before);
    // The letter must not end up in the search text: the shortcut is taken before the combo box
    // types it.
    QCOMPARE(d->_combo_search->currentText(), QString("find"));

    // Alt+F searches instead of reaching the combo box.
    e->setCursorPosition(0, 0);
    // The "U up" row has just switched this on. Searching up from the start would wrap to the
    // second "find", and the replacement below would then change the wrong one.
    d->_check_up->setChecked(false);
    d->_combo_search->setFocus();
    QTest::keyClick(d->_combo_search, Qt::Key_F, Qt::AltModifier);
    QCOMPARE(e->selectedText(), QString("find"));
    QCOMPARE(d->_combo_search->currentText(), QString("find"));

    // Alt+P to the replace box, Alt+R replaces the one on show.
    QTest::keyClick(d->_combo_search, Qt::Key_P, Qt::AltModifier);
    QVERIFY(d->_combo_replace->hasFocus());
    d->_combo_replace->setCurrentText("seek");
    QTest::keyClick(d->_combo_replace, Qt::Key_R, Qt::AltModifier);
    QCOMPARE(e->text(), QString("seek me, find me"));
    d->close();
}

void TestFindReplace::withoutDocument()
{
    d->prepareForEditor(w->documentManager(), true);
    d->_combo_search->setCurrentText("a");
    QVERIFY(!d->searchNext());
    d->replace();
    d->replaceAll();
    d->searchText();
    // With no document open every action ends quietly, without a message and without a replacement
    // count.
    QVERIFY(m_messages.isEmpty());
}

// Replace-all through its Alt+A key is one step in the editor's undo history.
void TestFindReplace::replaceAllIsOneUndoStep()
{
    TextDocument *e = openText("x a x a x a");
    w->editorCommands()->replace();
    QVERIFY(QTest::qWaitForWindowActive(d));
    d->_combo_search->setFocus();
    d->_combo_search->setCurrentText("a");
    d->_combo_replace->setCurrentText("bb");
    QTest::keyClick(d->_combo_search, Qt::Key_A, Qt::AltModifier);
    QCOMPARE(e->text(), QString("x bb x bb x bb"));
    // One undo, sent to the editor itself, must bring back all three places. With a step for each
    // replacement it would restore one of them.
    QTest::keyClick(e, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(e->text(), QString("x a x a x a"));
    d->close();
}

// Return in the search box searches and puts the text first in the history,
// as the "next" button does.
void TestFindReplace::returnPutsTextFirst()
{
    TextDocument *e = openText("one two one");
    w->editorCommands()->search();
    QVERIFY(QTest::qWaitForWindowActive(d));
    d->_combo_search->setCurrentText("one");
    QTest::mouseClick(d->_button_next, Qt::LeftButton);
    QLineEdit *line = d->_combo_search->lineEdit();
    line->setFocus();
    // With "one" selected, typing "two" replaces it instead of adding to it.
    line->selectAll();
    QTest::keyClicks(line, "two");
    QTest::keyClick(line, Qt::Key_Return);
    QStringList items;
    for (int i = 0; i < d->_combo_search->count(); ++i)
        items << d->_combo_search->itemText(i);
    QCOMPARE(items, (QStringList{"two", "one"}));
    QCOMPARE(e->selectedText(), QString("two"));
    d->close();
}

namespace
{
// The largest difference of lightness between the pixels of rect in image.
int contrastIn(const QImage &image, const QRect &rect)
{
    int lightest = 0;
    int darkest = 255;
    // bottom() and right() of a QRect are the last row and column inside it, hence the <= in both
    // loops.
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const int l = QColor(image.pixel(x, y)).lightness();
            lightest = qMax(lightest, l);
            darkest = qMin(darkest, l);
        }
    return lightest - darkest;
}
} // namespace

// Under the studio's style sheet: every label and button shows its text whole
// and an unchecked check box shows its box.
void TestFindReplace::textsWholeAndChecksVisible()
{
    const StudioStyleSheet style;
    QVERIFY(style.applied());
    openText("text");
    w->editorCommands()->replace();
    QVERIFY(QTest::qWaitForWindowExposed(d));
    for (QLabel *label : d->findChildren<QLabel *>())
        QVERIFY2(label->width() >= label->fontMetrics().horizontalAdvance(label->text()),
                 qPrintable(label->text()));
    for (QPushButton *button : d->findChildren<QPushButton *>())
        QVERIFY2(button->width() >= button->fontMetrics().horizontalAdvance(button->text()),
                 qPrintable(button->text()));
    for (QCheckBox *box : d->findChildren<QCheckBox *>()) {
        // A tick would bring contrast of its own, so the box is measured empty, where just its
        // frame can set it off from the background.
        box->setChecked(false);
        QStyleOptionButton option;
        option.initFrom(box);
        // The active style says where the indicator is drawn, so the check keeps to the box itself
        // and the label text cannot supply the contrast.
        const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
        QVERIFY(!indicator.isEmpty());
        const QImage image = box->grab().toImage();
        // The indicator is cut to the image so that no pixel outside it is read.
        QVERIFY2(contrastIn(image, indicator & image.rect()) >= 60, qPrintable(box->text()));
    }
    d->close();
}

// Typed from the keyboard alone: the search text, Tab, the replacement, Tab on
// to the buttons. In find mode Tab passes the hidden replace box by.
void TestFindReplace::tabOrderFromKeyboard()
{
    TextDocument *e = openText("M.add(1)");
    w->editorCommands()->replace();
    QVERIFY(QTest::qWaitForWindowActive(d));
    // Puts the focus in the search box, where the typing and the Tab steps below begin.
    d->searchText();
    QTest::keyClicks(d->focusWidget(), "add");
    QTest::keyClick(d->focusWidget(), Qt::Key_Tab);
    QVERIFY(d->_combo_replace->isAncestorOf(d->focusWidget()) || d->focusWidget() == d->_combo_replace);
    QTest::keyClicks(d->focusWidget(), "sub");
    // The order in which Tab must reach the buttons; the loop presses it once for each.
    const QList<QWidget *> buttons{d->_button_next, d->_button_replace, d->_button_replace_all};
    for (QWidget *button : buttons) {
        QTest::keyClick(d->focusWidget(), Qt::Key_Tab);
        QCOMPARE(d->focusWidget(), button);
    }
    // Space presses the button that Tab ended on, so the whole replacement is done without the
    // mouse.
    QTest::keyClick(d->_button_replace_all, Qt::Key_Space);
    QCOMPARE(e->text(), QString("M.sub(1)"));
    QCOMPARE(m_messages, QStringList{"replaced 1 occurrence"});
    d->close();

    w->editorCommands()->search();
    QVERIFY(QTest::qWaitForWindowActive(d));
    d->searchText();
    QTest::keyClick(d->focusWidget(), Qt::Key_Tab);
    QCOMPARE(d->focusWidget(), d->_button_next);
    d->close();
}

// Ctrl+F (or Ctrl+H) again, after a search left the keys on "next": "find
// what" has them, its text selected, filled with the selection where there is one.
void TestFindReplace::eachCallStartsAtFindWhat_data()
{
    QTest::addColumn<bool>("replaceMode");
    QTest::addColumn<bool>("withSelection");
    QTest::newRow("find, no selection") << false << false;
    QTest::newRow("find, word selected") << false << true;
    QTest::newRow("replace, no selection") << true << false;
    QTest::newRow("replace, word selected") << true << true;
}

void TestFindReplace::eachCallStartsAtFindWhat()
{
    QFETCH(bool, replaceMode);
    QFETCH(bool, withSelection);
    TextDocument *e = openText("alpha beta\nalpha gamma\n");
    // One lambda for both modes, so the first call and the repeated one go through the same
    // command.
    auto call = [&] { replaceMode ? w->editorCommands()->replace() : w->editorCommands()->search(); };
    findAlphaThrough(e, call);
    // The helper's checks do not end this function, so a failure there has to stop the test here.
    if (QTest::currentTestFailed())
        return;
    // Back in the editor, then the same key again.
    QApplication::setActiveWindow(m_top.get());
    e->setFocus();
    if (withSelection)
        e->setSelection(1, 6, 1, 11);
    call();
    QVERIFY(QTest::qWaitForWindowActive(d));

    QTRY_VERIFY(d->_combo_search->isAncestorOf(QApplication::focusWidget()) ||
                QApplication::focusWidget() == d->_combo_search);
    QLineEdit *what = d->_combo_search->lineEdit();
    QCOMPARE(what->text(), withSelection ? QString("gamma") : QString("alpha"));
    QTRY_COMPARE(what->selectedText(), what->text());
    // The word typed now replaces the old one, and Enter finds it.
    QTest::keyClicks(QApplication::focusWidget(), "beta");
    QCOMPARE(what->text(), QString("beta"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // In the rows with "gamma" selected, "beta" lies above it, so this search also depends on
    // wrapping being on.
    QTRY_COMPARE(e->selectedText(), QString("beta"));
    d->close();
}

void TestFindReplace::keyAgainInTheDialog_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("replaceMode");
    QTest::newRow("ctrl+f") << int(Qt::Key_F) << false;
    QTest::newRow("ctrl+h") << int(Qt::Key_H) << true;
}

// The dialog in front after a search has the keys on "next": the same key typed
// there starts over at "find what", as it does from the editor.
void TestFindReplace::keyAgainInTheDialog()
{
    QFETCH(int, key);
    QFETCH(bool, replaceMode);
    TextDocument *e = openText("alpha beta\nalpha gamma\n");
    // The first call is in find mode for both rows, so the Ctrl+H row also checks that the open
    // dialog switches to replace mode.
    findAlphaThrough(e, [this] { w->editorCommands()->search(); });
    if (QTest::currentTestFailed())
        return;
    // Confirms the starting point: the search moved the focus off the search box, so the shortcut
    // below is really typed on the button.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(d->_button_next));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::ControlModifier);
    QTRY_VERIFY(d->_combo_search->isAncestorOf(QApplication::focusWidget()) ||
                QApplication::focusWidget() == d->_combo_search);
    QCOMPARE(d->isReplaceMode(), replaceMode);
    QLineEdit *what = d->_combo_search->lineEdit();
    // The old text has to be selected before the next word is typed, or "gamma" would be added to
    // "alpha".
    QTRY_COMPARE(what->selectedText(), what->text());
    QTest::keyClicks(QApplication::focusWidget(), "gamma");
    QCOMPARE(what->text(), QString("gamma"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_COMPARE(e->selectedText(), QString("gamma"));
    d->close();
}

int main(int argc, char **argv)
{
    return runStudioTest<TestFindReplace>(argc, argv);
}

#include "test_find_replace.moc"
