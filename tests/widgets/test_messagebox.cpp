/*
 * Tests a modal message box from inside its own event loop: a test queues an action with
 * whenShown(), then calls showMessage(), which blocks until that action has closed the box and
 * returns the answer as an int. The order cannot be swapped, since nothing after the call runs
 * while the box is open. What the action reads in the box travels back through locals captured by
 * reference. The wrapping tests also call wrapText() directly, comparing line lengths or whole
 * lines, and the last test puts a responder function in place of the dialog.
 */
#include "widgets/mymessagebox.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

// Drives the real dialog: a timer finds the open box and acts on it like a person.
class TestMessageBox : public QObject
{
    Q_OBJECT
private:
    // The action is copied into the timer callback, so it outlives this call; what it captures by
    // reference has to live until the box closes. It must close the box itself, or the
    // showMessage() call that opened it never returns.
    template <typename Action> static void whenShown(Action action)
    {
        // A zero timer fires only once an event loop runs, which here is the one the modal dialog
        // starts.
        QTimer::singleShot(0, [action] {
            QWidget *box = QApplication::activeModalWidget();
            if (!box) {
                // Too early: queue another try and go back to the event loop so the dialog gets
                // time to appear. Each try is a fresh timer, so the calls do not nest.
                whenShown(action);
                return;
            }
            action(box);
        });
    }

private slots:
    // Each row gives the buttons offered, the default, what the user does and the value
    // showMessage() has to return. A default of 0 names no button.
    void answers_data()
    {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("defaultButton");
        QTest::addColumn<QString>("action"); // enter, escape, or a button's object name
        QTest::addColumn<int>("expected");

        // Standard buttons are bit flags, so a set of them is their OR in one int. Single values
        // are cast to int because the data must have the type its column was declared with.
        const int yn = QMessageBox::Yes | QMessageBox::No;
        const int ync = yn | QMessageBox::Cancel;
        QTest::newRow("yes/no default no, enter")
            << yn << int(QMessageBox::No) << "enter" << int(QMessageBox::No);
        QTest::newRow("yes/no default yes, enter")
            << yn << int(QMessageBox::Yes) << "enter" << int(QMessageBox::Yes);
        // Return typed by a person reaches the widget with the focus.
        QTest::newRow("yes/no default no, enter at the focus")
            << yn << int(QMessageBox::No) << "focus enter" << int(QMessageBox::No);
        QTest::newRow("yes/no/cancel default no, enter at the focus")
            << ync << int(QMessageBox::No) << "focus enter" << int(QMessageBox::No);
        QTest::newRow("yes/no default yes, enter at the focus")
            << yn << int(QMessageBox::Yes) << "focus enter" << int(QMessageBox::Yes);
        // Cancel as the default: Enter keeps what Yes and No would change.
        QTest::newRow("yes/no/cancel default cancel, enter")
            << ync << int(QMessageBox::Cancel) << "enter" << int(QMessageBox::Cancel);
        QTest::newRow("yes/no/cancel default cancel, enter at the focus")
            << ync << int(QMessageBox::Cancel) << "focus enter" << int(QMessageBox::Cancel);
        // The default is Yes here, so a result of Cancel shows that Escape does not take the
        // default.
        QTest::newRow("yes/no/cancel, escape")
            << ync << int(QMessageBox::Yes) << "escape" << int(QMessageBox::Cancel);
        // Without a Cancel button Escape answers No, and the next row expects the same even where
        // only Ok is offered.
        QTest::newRow("yes/no, escape") << yn << int(QMessageBox::Yes) << "escape" << int(QMessageBox::No);
        QTest::newRow("ok, escape") << int(QMessageBox::Ok) << 0 << "escape" << int(QMessageBox::No);
        // A box with only Ok still names its button _button_yes, yet the answer is Ok; with Yes
        // and Ok together, as in the next row, that button answers Yes.
        QTest::newRow("ok pressed") << int(QMessageBox::Ok) << 0 << "_button_yes" << int(QMessageBox::Ok);
        QTest::newRow("yes+ok pressed")
            << int(QMessageBox::Yes | QMessageBox::Ok) << 0 << "_button_yes" << int(QMessageBox::Yes);
        QTest::newRow("no pressed") << ync << int(QMessageBox::Yes) << "_button_no" << int(QMessageBox::No);
        QTest::newRow("cancel pressed")
            << ync << int(QMessageBox::Yes) << "_button_cancel" << int(QMessageBox::Cancel);
        QTest::newRow("no only, no default, escape")
            << int(QMessageBox::No) << 0 << "escape" << int(QMessageBox::No);
    }

    // An action that is none of the keywords is taken as an object name, and the button of that
    // name is clicked.
    void answers()
    {
        QFETCH(int, buttons);
        QFETCH(int, defaultButton);
        QFETCH(QString, action);
        QFETCH(int, expected);
        whenShown([action](QWidget *box) {
            if (action == "enter")
                QTest::keyClick(box, Qt::Key_Return);
            else if (action == "focus enter") {
                // As on a desktop, the shown dialog is the active window and its focus widget gets the key.
                QApplication::setActiveWindow(box);
                // If nothing has the focus, the key goes to the box itself so that it is still
                // delivered.
                QWidget *focus = QApplication::focusWidget();
                QTest::keyClick(focus ? focus : box, Qt::Key_Return);
            } else if (action == "escape")
                QTest::keyClick(box, Qt::Key_Escape);
            else
                QTest::mouseClick(box->findChild<QPushButton *>(action), Qt::LeftButton);
        });
        QCOMPARE(MyMessageBox::showMessage(nullptr, "title", "text", buttons, defaultButton), expected);
    }

    // Yes and Ok together give a single button captioned ok, and markup in the text is shown as
    // typed.
    void buttonsAndTexts()
    {
        QStringList seen;
        whenShown([&seen](QWidget *box) {
            for (auto *b : box->findChildren<QPushButton *>())
                seen << b->objectName() + "=" + b->text();
            // Sorted before the label's text is added: the buttons come first, in an order that
            // does not depend on findChildren().
            seen.sort();
            seen << box->findChild<QLabel *>("_label_content")->text();
            QCOMPARE(box->findChild<QLabel *>("_label_content")->textFormat(), Qt::PlainText);
            QTest::keyClick(box, Qt::Key_Escape);
        });
        MyMessageBox::showMessage(nullptr, "t", "<b>not bold</b>", QMessageBox::Yes | QMessageBox::Ok, 0);
        QCOMPARE(seen, QStringList({"_button_yes=ok", "<b>not bold</b>"}));
    }

    // Lengths count UTF-16 units without the line break. The first line of a paragraph takes 30
    // and a continued one 29, so 90 letters give 30 + 29 + 29 + 2.
    void wrapping_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("lineLengths");
        QTest::newRow("30") << QString(30, 'a') << QList<int>{30};
        QTest::newRow("31") << QString(31, 'a') << QList<int>{30, 1};
        QTest::newRow("90") << QString(90, 'a') << QList<int>{30, 29, 29, 2};
        QTest::newRow("empty") << QString() << QList<int>{0};
        // A pair straddling the break stays whole: the break moves past it.
        QTest::newRow("surrogate") << QString(29, 'a') + QString::fromUtf8("\xf0\x9f\x98\x80") + "b"
                                   << QList<int>{31, 1};
        // Words are not cut: the break goes after the last space within the width.
        QTest::newRow("words") << "Please contact the Lumora support group for help with this project"
                               << QList<int>{26, 28, 12};
        // The space after a full line stays on it: 30 letters and the space make 31, one past the
        // width, and the 5 letters follow.
        QTest::newRow("break on a space") << QString(30, 'a') + " " + QString(5, 'b') << QList<int>{31, 5};
        // A word too long for one line still starts after the space: 2 characters, then 29 of the
        // 40 letters, then the last 11.
        QTest::newRow("long word after a space") << "a " + QString(40, 'b') << QList<int>{2, 29, 11};
        QTest::newRow("trailing space") << QString(30, 'a') + " " << QList<int>{31};
        // The 35 letters are cut at 30; the remaining 5, the space and the d make 7.
        QTest::newRow("leading long word") << QString(35, 'c') + " d" << QList<int>{30, 7};
        // A line break of the text starts a new line of 30.
        QTest::newRow("own line break")
            << "current version: 1.0.8\nhelp and support: the Lumora support group" << QList<int>{22, 29, 13};
        // The 40 letters wrap as 30 and 10, the empty paragraph gives 0, and the next one has the
        // full 30 again.
        QTest::newRow("own line breaks, long")
            << QString(40, 'a') + "\n\n" + QString(30, 'b') << QList<int>{30, 10, 0, 30};
    }

    void wrapping()
    {
        QFETCH(QString, text);
        QFETCH(QList<int>, lineLengths);
        QList<int> lengths;
        for (const QString &line : MyMessageBox::wrapText(text).split('\n'))
            lengths << line.length();
        QCOMPARE(lengths, lineLengths);
        // With the breaks removed both strings must match, so wrapping adds line breaks and
        // neither drops nor alters another character.
        QCOMPARE(MyMessageBox::wrapText(text).remove('\n'), QString(text).remove('\n'));

        // The dialog shows the text so wrapped.
        QString shown;
        whenShown([&shown](QWidget *box) {
            shown = box->findChild<QLabel *>("_label_content")->text();
            QTest::keyClick(box, Qt::Key_Escape);
        });
        MyMessageBox::showMessage(nullptr, "t", text, QMessageBox::Ok, 0);
        QCOMPARE(shown, MyMessageBox::wrapText(text));
    }

    // A path that does not fit in what is left of a line starts a line of its
    // own and breaks only after a "/"; the width holds.
    void wrappingPaths_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("save question")
            << "Do you want to save the modified file(/home/user/work/demo_en/rvn/src/main.lua)?"
            << QStringList{"Do you want to save the ", "modified file(", "/home/user/work/demo_en/rvn/",
                           "src/main.lua)?"};
        // The first line is full at 30 characters, so the word before the path opens the second.
        // The path does not fit behind it and leaves it there alone.
        QTest::newRow("exit question")
            << "do you want to save the edits to /tmp/h6x/home/Documents/rvnworkspace/demo/rvn/src/main.lua "
               "(No: they are dropped)?"
            << QStringList{"do you want to save the edits ", "to ", "/tmp/h6x/home/Documents/",
                           "rvnworkspace/demo/rvn/src/", "main.lua (No: they are ", "dropped)?"};
        // The folder name with the space stays whole: the line has 23 characters up to its slash,
        // and the next folder would make 31.
        QTest::newRow("space in a folder name")
            << "/home/user/lumora work/demo_en/rvn/src/main.lua"
            << QStringList{"/home/user/lumora work/", "demo_en/rvn/src/main.lua"};
        // A Chinese character counts as one: up to src/ the line has 23, and main.lua would make
        // 31.
        QTest::newRow("CJK folder names")
            << QString::fromUtf8("the file name is:/tmp/工作目录/演示项目/rvn/src/main.lua")
            << QStringList{QString::fromUtf8("the file name is:"),
                           QString::fromUtf8("/tmp/工作目录/演示项目/rvn/src/"), "main.lua"};
        QTest::newRow("Chinese question")
            << QString::fromUtf8("是否保存对 /home/user/work/demo_en/rvn/src/main.lua 的修改？")
            << QStringList{QString::fromUtf8("是否保存对 "), "/home/user/work/demo_en/rvn/",
                           QString::fromUtf8("src/main.lua 的修改？")};
        QTest::newRow("log line of an export")
            << "export script success, the file name is:/home/u/out/demo_en.rvn"
            << QStringList{"export script success, the ", "file name is:", "/home/u/out/demo_en.rvn"};
        QTest::newRow("path that fits stays in the line")
            << "saved to /a/b.lua, done" << QStringList{"saved to /a/b.lua, done"};
        // The slash is the 30th character and still fits, so the break comes right after it.
        QTest::newRow("slash at the width")
            << QString(29, 'a') + "/bbbb" << QStringList{QString(29, 'a') + "/", "bbbb"};
        // A name longer than a line is still cut: the width holds.
        QTest::newRow("name longer than a line")
            << "/home/user/averyveryverylongfoldernamewithoutbreaks/x.lua"
            << QStringList{"/home/user/", "averyveryverylongfoldernamewi", "thoutbreaks/x.lua"};
        // Nor does a path whose first name is longer than a line leave its slash alone.
        QTest::newRow("first name longer than a line")
            << "/abcdefghijklmnopqrstuvwxyz0123456789/x"
            << QStringList{"/abcdefghijklmnopqrstuvwxyz012", "3456789/x"};
        QTest::newRow("short path") << "a/b" << QStringList{"a/b"};
    }

    // Compares whole lines, so the spaces and slashes left at the end of a line are checked too.
    void wrappingPaths()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        QCOMPARE(MyMessageBox::wrapText(text).split('\n'), lines);
    }

    void responderAnswersWithoutDialog()
    {
        QString seenTitle, seenText;
        int seenButtons = 0;
        // With a responder set, showMessage() returns the responder's answer. No action is queued
        // here, so a real dialog would block the test.
        MyMessageBox::setResponder(
            [&](QWidget *, const QString &title, const QString &text, int buttons, int) {
                seenTitle = title;
                seenText = text;
                seenButtons = buttons;
                return int(QMessageBox::Cancel);
            });
        const int answer = MyMessageBox::showMessage(nullptr, "tip", "save?", 0x414000, QMessageBox::Yes);
        // The responder refers to locals of this function. It is removed before the comparisons,
        // because a failing QCOMPARE returns at once and would leave it set.
        MyMessageBox::setResponder(nullptr);
        QCOMPARE(answer, int(QMessageBox::Cancel));
        QCOMPARE(seenTitle, QString("tip"));
        QCOMPARE(seenText, QString("save?"));
        QCOMPARE(seenButtons, 0x414000);
        QVERIFY(!MyMessageBox::hasResponder());
    }
};

// QTEST_MAIN creates the QApplication that widgets need. The moc output is included below because
// the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestMessageBox)
#include "test_messagebox.moc"
