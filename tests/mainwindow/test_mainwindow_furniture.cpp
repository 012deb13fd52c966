// Title bar actions and menus, toolbar states, dock title bar, and the
// frameless window's size and edge rules.
#include "app/docktitlebar.h"
#include "app/mytoolbar.h"
#include "app/mytotalwindow.h"
#include "app/mywindowtitle.h"
#include "editor/textdocument.h"
#include "tests/studiostyle.h"
#include "widgets/mymessagebox.h"
#include "widgets/windowgeometry.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QTabBar>
#include <QTimer>
#include <QTranslator>
#include <QtTest>

// Drives the title bar, toolbar, dock title bar and frameless window helpers the way a user or
// caller would, then reads back texts, signals, grabbed images, sizes or rectangles. QtTest runs
// init() before and cleanup() after each test, and before and after each data row, so the recorded
// message texts start empty every time. A slot ending in _data supplies the rows its namesake
// fetches. Opening a button's menu blocks in a nested event loop until the menu closes, so the
// menu tests set up a timer first and let it act and close the menu from inside that loop.
class FurnitureTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void actionsTable();
    void menusInOrder();
    void menuButtonsSwitchAndUnhighlight();
    void menusFromKeyboard_data();
    void menusFromKeyboard();
    void windowButtonsEmitSignals();
    void titleButtonsLeaveKeysInDocument();
    void menuButtonPlainWhileItsActionRuns();
    void titleDragStartRule_data();
    void titleDragStartRule();
    void toolbarInitialLook();
    void toolbarConnectStates();
    void toolbarTipSuppressedOnce();
    void dockTitleBarHints();
    void normalSize_data();
    void normalSize();
    void edgeHitTest_data();
    void edgeHitTest();
    void cursorForEdges_data();
    void cursorForEdges();
    void resizedGeometry_data();
    void resizedGeometry();
    void centredRect();
    void tabCloseMarkOnlyOnItsButton();

private:
    // Texts handed to MyMessageBox during the current test, in call order. The responder set in
    // init() appends to it and the toolbar tests compare the whole list, so a missing, extra or
    // reordered message fails.
    QStringList m_messages;
};

// The message box is answered by code here: a modal box would wait for a click that no test makes.
// The lambda keeps the text and answers Ok at once, so the code that asked carries on.
void FurnitureTest::init()
{
    m_messages.clear();
    MyMessageBox::setResponder([this](QWidget *, const QString &, const QString &text, int, int) {
        m_messages << text;
        return int(QMessageBox::Ok);
    });
}

// The responder captures this test object, so it is taken out again after each test and does not
// stay installed past the object's life.
void FurnitureTest::cleanup()
{
    MyMessageBox::setResponder(nullptr);
}

// Rows are matched to actions by position, not by name. The order is therefore the one in which
// the title bar's direct children come back from findChildren, that is, the order they were added
// as children. This differs from the order inside the menus, which menusInOrder() checks:
// "_action_save_file" is the eighth row here but the third entry of the file menu.
void FurnitureTest::actionsTable()
{
    struct Row {
        const char *name;
        const char *text;
        const char *shortcut;
        const char *menu;
        bool enabled;
    };
    const Row rows[] = {
        {"_action_new_file", "create file", "Ctrl+N", "_menu_file", true},
        {"_action_new_project", "create project", "Ctrl+P", "_menu_file", true},
        {"_action_save_project", "save project", "", "_menu_file", true},
        {"_action_load_project", "load project", "Ctrl+O", "_menu_file", true},
        {"_action_close_current_page", "close current page", "Ctrl+W", "_menu_file", true},
        {"_action_set_work_path", "set work path", "", "_menu_file", true},
        {"_action_exit", "exit", "Ctrl+Q", "_menu_file", true},
        {"_action_save_file", "save file", "Ctrl+S", "_menu_file", true},
        {"_action_cut", "cut", "Ctrl+X", "_menu_edit", true},
        {"_action_copy", "copy", "Ctrl+C", "_menu_edit", true},
        {"_action_paste", "paste", "Ctrl+V", "_menu_edit", true},
        {"_action_select_all", "select all", "Ctrl+A", "_menu_edit", true},
        {"_action_undo", "undo", "Ctrl+Z", "_menu_edit", false},
        {"_action_redo", "redo", "Ctrl+Y", "_menu_edit", false},
        {"_action_comment", "comment", "Ctrl+/", "_menu_edit", true},
        {"_action_fold", "fold", "Ctrl+M", "_menu_edit", true},
        {"_action_preview_ui", "preview ui", "F4", "_menu_project", true},
        {"_action_run", "run", "F5", "_menu_project", true},
        {"_action_stop", "stop running", "Ctrl+F5", "_menu_project", false},
        {"_action_connect_device", "connect to device", "", "_menu_project", true},
        {"_action_disconnect_device", "disconnect to device", "", "_menu_project", false},
        {"_action_catch_screen", "catch screen", "F6", "_menu_project", true},
        {"_action_check_code", "code check", "F7", "_menu_project", true},
        {"_action_sort_code", "code sort", "F8", "_menu_project", true},
        {"_action_export_script", "export script", "", "_menu_release", true},
        {"_action_develop_plat", "develop plat", "", "_menu_release", true},
        {"_action_assist", "assist document", "", "_menu_help", true},
        {"_action_about", "about", "", "_menu_help", true},
        {"_action_style", "set style", "", "_menu_edit", true},
        {"_action_download", "down load app", "", "_menu_help", true},
        {"_action_feed_back", "user feedback", "", "_menu_help", true},
        {"_action_update", "check and update", "", "_menu_help", true},
        {"_action_language", "Language setttings", "", "_menu_help", true},
        {"_action_search", "find", "Ctrl+F", "_menu_edit", true},
        {"_action_replace", "replace", "Ctrl+H", "_menu_edit", true},
    };
    MyWindowTitle title;
    const QList<QAction *> actions = title.findChildren<QAction *>(QString(), Qt::FindDirectChildrenOnly);
    // Direct children may include actions without the "_action_" prefix, and these have no row.
    // Dropping them keeps index i the same in both lists.
    QList<QAction *> named;
    for (QAction *a : actions)
        if (a->objectName().startsWith("_action_"))
            named << a;
    // Must come before the loop: rows[i] is indexed by the number of actions found, so one action
    // too many would read past the array.
    QCOMPARE(named.size(), int(sizeof(rows) / sizeof(rows[0])));
    const QList<QMenu *> menus = title.findChildren<QMenu *>();
    for (int i = 0; i < named.size(); ++i) {
        const Row &row = rows[i];
        QAction *a = named.at(i);
        // QVERIFY2 reports only this text, so it carries the row's name to tell which of the
        // actions failed.
        const QByteArray where = QByteArray("row ") + row.name;
        QVERIFY2(a->objectName() == row.name, where);
        QVERIFY2(a->text() == row.text, where);
        QVERIFY2(a->shortcut() == QKeySequence(row.shortcut), where);
        QVERIFY2(a->isEnabled() == row.enabled, where);
        // Stays empty if no menu holds the action, which then fails against the row's menu name
        // and shows up as nothing after " in ". If several menus held it, the last one found would
        // count.
        QString inMenu;
        for (QMenu *m : menus)
            if (m->actions().contains(a))
                inMenu = m->objectName();
        QVERIFY2(inMenu == row.menu, where + " in " + inMenu.toUtf8());
    }
}

// Compares each menu's whole list of entries, so a moved, added or dropped entry fails. Separators
// have no name to compare and are written as "-", which pins down their places too: in the edit
// menu, one before search and one after replace.
void FurnitureTest::menusInOrder()
{
    MyWindowTitle title;
    struct MenuRow {
        QMenu *menu;
        QPushButton *button;
        const char *buttonText;
        QStringList actions;
    };
    const QList<MenuRow> rows = {
        {title._menu_file,
         title._button_file,
         "&file",
         {"_action_new_file", "_action_new_project", "_action_save_file", "_action_save_project",
          "_action_load_project", "_action_close_current_page", "_action_set_work_path", "_action_exit"}},
        {title._menu_edit,
         title._button_edit,
         "&edit",
         {"_action_cut", "_action_copy", "_action_paste", "_action_select_all", "_action_undo",
          "_action_redo", "_action_comment", "_action_fold", "-", "_action_search", "_action_replace", "-",
          "_action_style"}},
        {title._menu_project,
         title._button_project,
         "&project",
         {"_action_preview_ui", "_action_run", "_action_stop", "_action_connect_device",
          "_action_disconnect_device", "_action_catch_screen", "_action_check_code", "_action_sort_code"}},
        {title._menu_release,
         title._button_release,
         "&release",
         {"_action_export_script", "_action_develop_plat"}},
        {title._menu_help,
         title._button_help,
         "&help",
         {"_action_assist", "_action_download", "_action_feed_back", "_action_update", "_action_language",
          "_action_about"}},
    };
    for (const MenuRow &row : rows) {
        // Built afresh for each row from the live menu, so the comparison also fails if the
        // lengths differ.
        QStringList got;
        for (QAction *a : row.menu->actions())
            got << (a->isSeparator() ? QString("-") : a->objectName());
        QCOMPARE(got, row.actions);
        QCOMPARE(row.button->menu(), row.menu);
        QCOMPARE(row.button->text(), QString(row.buttonText));
    }
    // Buttons sit in the bar's grid in menu order after the label.
    QCOMPARE(title.menu_layout->itemAtPosition(0, 1)->widget(), static_cast<QWidget *>(title.label_title));
    // The label is in column 1 and the five buttons follow from column 2, which puts the last one,
    // help, in column 2 + 4 = 6. The casts are there because QCOMPARE needs both sides to have the
    // same type.
    QCOMPARE(title.menu_layout->itemAtPosition(0, 2)->widget(), static_cast<QWidget *>(title._button_file));
    QCOMPARE(title.menu_layout->itemAtPosition(0, 6)->widget(), static_cast<QWidget *>(title._button_help));
    QCOMPARE(title.label_title->text(), QString("application name 1.0.8"));
}

// With a menu open, pointing at the next menu button opens its menu, as in a
// menu bar; a button whose menu closed with the pointer elsewhere does not
// keep its hover look.
void FurnitureTest::menuButtonsSwitchAndUnhighlight()
{
    // The bar sits in the top 40 pixels of a larger window. The point (450, 200) is therefore
    // inside the window but over no button, and serves below as the place where the pointer is
    // "elsewhere".
    QWidget top;
    top.resize(900, 300);
    auto *title = new MyWindowTitle(&top);
    title->setGeometry(0, 0, 900, 40);
    top.show();
    QVERIFY(QTest::qWaitForWindowExposed(&top));
    // The button has to be hovered before its menu opens, otherwise the later check that it is no
    // longer under the mouse would pass without proving anything.
    QTest::mouseMove(title->_button_file);
    QTRY_VERIFY(title->_button_file->underMouse());
    // Closed with the pointer elsewhere, the menu leaves its button plain.
    QTimer::singleShot(0, this, [&] {
        QCursor::setPos(top.mapToGlobal(QPoint(450, 200)));
        title->_menu_file->hide();
    });
    title->_button_file->showMenu();
    QVERIFY(!title->_button_file->underMouse());

    QTest::mouseMove(title->_button_file);
    bool fileOpened = false;
    bool editOpened = false;
    QTimer poll;
    poll.setInterval(5);
    // Works in two steps over several ticks. The first tick that sees the file menu points at the
    // edit button; a later tick that sees the edit menu moves the pointer away, closes the menu
    // and stops the timer. The fileOpened flag keeps the first step from running twice.
    connect(&poll, &QTimer::timeout, this, [&] {
        if (title->_menu_file->isVisible() && !fileOpened) {
            fileOpened = true;
            const QPoint over = title->_button_edit->mapToGlobal(title->_button_edit->rect().center());
            QCursor::setPos(over);
            // An open pop-up menu receives the mouse moves even when the pointer is outside it, so
            // the event goes to the file menu and not to the edit button. Its local position is
            // the button's centre in the menu's coordinates, and the global position says where
            // the pointer really is.
            QMouseEvent move(QEvent::MouseMove, title->_menu_file->mapFromGlobal(over), over, Qt::NoButton,
                             Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(title->_menu_file, &move);
            // Left open, the menu would hold the test: the switch has failed.
            title->_menu_file->hide();
        } else if (title->_menu_edit->isVisible()) {
            editOpened = true;
            QCursor::setPos(top.mapToGlobal(QPoint(450, 200)));
            title->_menu_edit->hide();
            poll.stop();
        }
    });
    poll.start();
    title->_button_file->showMenu();
    QVERIFY(fileOpened);
    // The file menu is closed as part of the switch, so showMenu() may return before the edit menu
    // is up; this waits for it, while fileOpened must already be true.
    QTRY_VERIFY(editOpened);
    QTRY_VERIFY(!title->_menu_edit->isVisible());
    QVERIFY(!title->_button_file->underMouse());
    QVERIFY(!title->_button_edit->underMouse());
}

// Each menu opens with Alt and its underlined letter, in English and in
// Chinese, also while an editor has the focus (which must not get the
// letter); Left and Right move between the open menus round the bar, and the
// menu opened from the keyboard starts at its first entry.
void FurnitureTest::menusFromKeyboard_data()
{
    // The value is a file name that the test appends to a directory. Its "_cn" part also selects
    // the extra check on how the Chinese button texts end.
    QTest::addColumn<QString>("translation");
    QTest::newRow("english") << "rirezazodavi_en.qm";
    QTest::newRow("chinese") << "rirezazodavi_cn.qm";
}

// A click on a title-bar button, then Esc at what it opened, leaves the keys
// in the document: typing lands there and Space does not press the button again.
void FurnitureTest::titleButtonsLeaveKeysInDocument()
{
    QWidget top;
    top.resize(900, 300);
    auto *title = new MyWindowTitle(&top);
    title->setGeometry(0, 0, 900, 40);
    auto *editor = new TextDocument(nullptr, &top);
    editor->setGeometry(0, 40, 900, 260);
    top.show();
    QVERIFY(QTest::qWaitForWindowExposed(&top));
    // Key focus needs an active window. Without this, the wait for the editor's focus below could
    // time out.
    QApplication::setActiveWindow(&top);
    QVERIFY(QTest::qWaitForWindowActive(&top));
    editor->setFocus();
    QTRY_VERIFY(editor->hasFocus());
    // Counts clicks on the three window buttons only. Each should be pressed once, by the mouse; a
    // further count would mean that a typed space had pressed a button.
    int pressed = 0;
    for (QPushButton *button : {title->_button_min, title->_button_max, title->_button_close})
        connect(button, &QPushButton::clicked, this, [&pressed] { ++pressed; });

    const QList<QPushButton *> buttons{title->_button_file,    title->_button_edit, title->_button_project,
                                       title->_button_release, title->_button_help, title->_button_min,
                                       title->_button_max,     title->_button_close};
    QString typed;
    for (QPushButton *button : buttons) {
        // Null for the minimise, maximise and close buttons, which open nothing; the Escape and
        // the wait for closing are skipped for them.
        QMenu *menu = button->menu();
        if (menu)
            QTimer::singleShot(0, menu, [menu] {
                QTRY_VERIFY(menu->isVisible());
                QTest::keyClick(menu, Qt::Key_Escape);
            });
        // For a button with a menu this does not return until the menu has closed, so the Escape
        // has to be queued before the click.
        QTest::mouseClick(button, Qt::LeftButton);
        if (menu)
            QTRY_VERIFY(!menu->isVisible());
        // Where the window's keys go once it is active again.
        QWidget *focus = top.focusWidget();
        QVERIFY2(focus == editor, qPrintable(button->objectName()));
        // Taken after the mouse click, so the click's own count is in it and only presses caused
        // by the typing would change it.
        const int before = pressed;
        // The letter shows that text reaches the document, and the space is the key that would
        // press a button holding the focus. The editor is not cleared between rounds: after the
        // second button it must read "a a ".
        QTest::keyClicks(focus, "a ");
        typed += "a ";
        QCOMPARE(editor->text(), typed);
        QCOMPARE(pressed, before);
    }
    // One mouse click each on minimise, maximise and close. The five menu buttons are not counted.
    QCOMPARE(pressed, 3);
}

// What a menu's action opens (a dialog) runs while the menu's call is still
// under way: the button looks plain by then, not pressed.
void FurnitureTest::menuButtonPlainWhileItsActionRuns()
{
    QWidget top;
    top.resize(900, 300);
    auto *title = new MyWindowTitle(&top);
    title->setGeometry(0, 0, 900, 40);
    top.show();
    QVERIFY(QTest::qWaitForWindowExposed(&top));
    // Moved off the bar before the first image is grabbed, so a hover look does not get into the
    // picture that the others are compared with.
    QCursor::setPos(top.mapToGlobal(QPoint(450, 200)));
    QPushButton *button = title->_button_file;
    const QImage plain = button->grab().toImage();
    QImage whileOpen;
    QImage duringAction;
    // Runs synchronously when the action triggers, while showMenu() below has not yet returned, so
    // the image shows the button at exactly that moment.
    connect(title->_action_new_file, &QAction::triggered, this,
            [&] { duringAction = button->grab().toImage(); });
    // Grabs the button with the menu open, then chooses the entry by keyboard: the action is made
    // the active one and Return triggers it, which also closes the menu.
    QTimer::singleShot(0, title->_menu_file, [&] {
        QTRY_VERIFY(title->_menu_file->isVisible());
        whileOpen = button->grab().toImage();
        title->_menu_file->setActiveAction(title->_action_new_file);
        QTest::keyClick(title->_menu_file, Qt::Key_Return);
    });
    button->showMenu();
    // Still null if the action never ran, in which case the comparisons below would say nothing
    // about it.
    QVERIFY(!duringAction.isNull());
    // The open menu's button is pressed; the action's own time is not the menu's.
    QVERIFY(whileOpen != plain);
    QVERIFY(duringAction == plain);
}

void FurnitureTest::menusFromKeyboard()
{
    QFETCH(QString, translation);
    QTranslator translator;
    // Needs LUMORA_BIN_DIR to name the directory that holds the .qm files. A failed load ends the
    // test here, before the translator is installed.
    QVERIFY(translator.load(qEnvironmentVariable("LUMORA_BIN_DIR") + "/" + translation));
    QApplication::installTranslator(&translator);
    QWidget top;
    top.resize(900, 300);
    auto *title = new MyWindowTitle(&top);
    title->setGeometry(0, 0, 900, 40);
    auto *editor = new TextDocument(nullptr, &top);
    editor->setGeometry(0, 40, 900, 260);
    // The translator is needed only while the widgets are built, since they take their texts then.
    // The checks on the Chinese button texts further down still hold after it is removed.
    QApplication::removeTranslator(&translator);
    top.show();
    QVERIFY(QTest::qWaitForWindowExposed(&top));
    top.activateWindow();
    editor->setFocus();

    const QList<QPushButton *> buttons{title->_button_file, title->_button_edit, title->_button_project,
                                       title->_button_release, title->_button_help};
    const QList<QMenu *> menus{title->_menu_file, title->_menu_edit, title->_menu_project,
                               title->_menu_release, title->_menu_help};
    // Runs parallel to the two lists above: letter i belongs to button i and menu i, so "P" at
    // index 2 stands for project.
    const QString letters = "FEPRH";
    for (int i = 0; i < buttons.size(); ++i) {
        const QString letter = letters.mid(i, 1);
        // The letter is underlined: the text carries it as its mnemonic.
        QCOMPARE(QKeySequence::mnemonic(buttons.at(i)->text()), QKeySequence("Alt+" + letter));
        if (translation.contains("_cn"))
            QVERIFY(buttons.at(i)->text().endsWith("(&" + letter + ")"));
        QCOMPARE(buttons.at(i)->shortcut(), QKeySequence("Alt+" + letter));
    }

    // Alt+E, then Right, Right, Left, Left, Left, Left (round to help), Escape.
    const QList<int> keys{Qt::Key_Right, Qt::Key_Right, Qt::Key_Left,  Qt::Key_Left,
                          Qt::Key_Left,  Qt::Key_Left,  Qt::Key_Escape};
    // Menu indices in the order the menus open, 0 for file to 4 for help. Each connection captures
    // its own m by value and all of them append to this list.
    QList<int> opened;
    for (int m = 0; m < menus.size(); ++m)
        connect(menus.at(m), &QMenu::aboutToShow, this, [&opened, m] { opened << m; });
    QStringList firstActive;
    QTimer poll;
    poll.setInterval(5);
    // One opened menu is handled once. If firstActive is as long as opened, the latest menu has
    // had its key and the tick waits for the next one. aboutToShow comes before the menu is on
    // screen, so a tick also waits until the menu is visible and has an active entry.
    connect(&poll, &QTimer::timeout, this, [&] {
        if (opened.size() <= firstActive.size())
            return;
        QMenu *menu = menus.at(opened.last());
        if (!menu->isVisible() || !menu->activeAction())
            return;
        firstActive << menu->activeAction()->objectName();
        // The index is one less than the size because the entry was just added: the first menu
        // gets keys[0], Right. Should more menus open than there are keys, the fallback is Escape,
        // so the run still ends.
        const int key = keys.value(firstActive.size() - 1, Qt::Key_Escape);
        if (key == Qt::Key_Escape)
            poll.stop();
        // Comes after the timer is stopped for Escape, so no further tick can act on a menu that
        // is closing.
        QTest::keyClick(menu, Qt::Key(key));
    });
    poll.start();
    QTest::keyClick(editor, Qt::Key_E, Qt::AltModifier);
    // The run is over when the timer has stopped, which happens only once Escape is due. Menus
    // reached with Left and Right may open after the key click has returned, so this waits.
    QTRY_VERIFY(!poll.isActive());
    QTRY_VERIFY(!title->_menu_help->isVisible());
    // Edit is 1; two Rights give 2 and 3; four Lefts give 2, 1, 0 and then 4, where the bar wraps
    // from file to help. The names compared next are the first entries of those menus in the same
    // order.
    QCOMPARE(opened, (QList<int>{1, 2, 3, 2, 1, 0, 4}));
    QCOMPARE(firstActive,
             (QStringList{"_action_cut", "_action_preview_ui", "_action_export_script", "_action_preview_ui",
                          "_action_cut", "_action_new_file", "_action_assist"}));
    QCOMPARE(editor->text(), QString());

    // Every letter opens its own menu.
    QTimer closer;
    closer.setInterval(5);
    connect(&closer, &QTimer::timeout, this, [&] {
        for (QMenu *menu : menus)
            if (menu->isVisible())
                menu->hide();
    });
    closer.start();
    for (int i = 0; i < buttons.size(); ++i) {
        // Emptied in each round, so the comparison with a single index also fails if the letter
        // opened a second menu.
        opened.clear();
        // A closed pop-up leaves no window active on this platform.
        QApplication::setActiveWindow(&top);
        editor->setFocus();
        // Sent in lower case, as typed without Shift, though the shortcut is written with a
        // capital.
        QTest::keyClick(editor, letters.at(i).toLower().toLatin1(), Qt::AltModifier);
        QTRY_VERIFY2(opened == QList<int>{i}, qPrintable(letters.mid(i, 1)));
        QTRY_VERIFY(!menus.at(i)->isVisible());
    }
    QCOMPARE(editor->text(), QString());
}

// The buttons and the exit action only emit signals; no window acts on them here. closeWindow is
// expected twice because the close button and the exit action both end in it.
void FurnitureTest::windowButtonsEmitSignals()
{
    MyWindowTitle title;
    QSignalSpy minSpy(&title, &MyWindowTitle::minWindow);
    QSignalSpy maxSpy(&title, &MyWindowTitle::maxWindow);
    QSignalSpy closeSpy(&title, &MyWindowTitle::closeWindow);
    title._button_min->click();
    title._button_max->click();
    title._button_close->click();
    title._action_exit->trigger();
    QCOMPARE(minSpy.count(), 1);
    QCOMPARE(maxSpy.count(), 1);
    QCOMPARE(closeSpy.count(), 2);
}

// For a bar 1000 wide, a press starts a drag at x = 994 but not at x = 5 or 995, and not at y = 3.
// Those outer bands are left to other uses of the window's edge, so the numbers sit right at or
// near the limits.
void FurnitureTest::titleDragStartRule_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<bool>("starts");
    QTest::newRow("middle") << 300 << 20 << true;
    QTest::newRow("3 px below the top") << 300 << 3 << false;
    QTest::newRow("left band") << 5 << 20 << false;
    QTest::newRow("right band") << 995 << 20 << false;
    QTest::newRow("just inside right") << 994 << 20 << true;
}

void FurnitureTest::titleDragStartRule()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(bool, starts);
    QCOMPARE(MyWindowTitle::startsDrag(x, y, 1000), starts);
}

void FurnitureTest::toolbarInitialLook()
{
    MyToolBar bar;
    QCOMPARE(bar._button_add_device->text(), QString("add device ip"));
    QCOMPARE(bar._button_add_device->property("ISCONNECT").toBool(), false);
    QVERIFY(bar._label_device->isHidden());
    // The device name comes from outside, so it must be shown as it is written;
    // toolbarConnectStates() puts a name with tags in it through the same label.
    QCOMPARE(bar._label_device->textFormat(), Qt::PlainText);
    QCOMPARE(bar._button_run->toolTip(), QString("run(F5)"));
    QCOMPARE(bar._button_check->toolTip(), QString("code check(F7)"));
    QCOMPARE(bar._button_sort_code->toolTip(), QString("code sort(F8)"));
    QVERIFY(bar.showConnectTip());
    // Left to right: line, run, line, catch screen, line, check, line, sort, line, preview, line.
    QCOMPARE(bar._grid_layout->itemAt(1)->widget(), static_cast<QWidget *>(bar._button_run));
    QCOMPARE(bar._grid_layout->itemAt(3)->widget(), static_cast<QWidget *>(bar._button_catch_screen));
    QCOMPARE(bar._grid_layout->itemAt(9)->widget(), static_cast<QWidget *>(bar._button_preview_ui));
    // The device button comes after the row of tool buttons, at item 13 of the layout.
    QCOMPARE(bar._grid_layout->itemAt(13)->widget(), static_cast<QWidget *>(bar._button_add_device));
}

void FurnitureTest::toolbarConnectStates()
{
    MyToolBar bar;
    // Read at the start and not written out again, so the check after the disconnect compares with
    // what this toolbar really showed.
    const QString link = bar._button_add_device->text();
    bar._label_device->setText("<b>phone</b>");
    bar._label_device->show();
    // Connecting changes the button's text and its ISCONNECT property but leaves the label alone
    // and shows no message yet.
    bar.isConnected(true);
    QCOMPARE(bar._button_add_device->text(), QString("disconnect device!"));
    QCOMPARE(bar._button_add_device->property("ISCONNECT").toBool(), true);
    QCOMPARE(bar._label_device->text(), QString("<b>phone</b>"));
    // Said once the device app has said which device it is.
    QVERIFY(m_messages.isEmpty());
    bar.deviceIdentified();
    // The second call is deliberate: the message must appear once for a connection, however often
    // the device reports itself.
    bar.deviceIdentified();
    QCOMPARE(m_messages, QStringList{"connect success"});

    // Puts the buttons into the state of a running script, so that the disconnect has something to
    // undo: texts and enabled states must both come back.
    bar._button_run->setText("stop(Ctrl+F5)");
    bar._button_run->setEnabled(false);
    bar._button_preview_ui->setEnabled(false);
    bar.isConnected(false);
    QCOMPARE(bar._button_run->text(), QString("run"));
    QVERIFY(bar._button_run->isEnabled());
    QCOMPARE(bar._button_preview_ui->text(), QString("preview ui"));
    QVERIFY(bar._button_preview_ui->isEnabled());
    // The link reads after a disconnect as it read at start.
    QCOMPARE(bar._button_add_device->text(), link);
    QCOMPARE(bar._button_add_device->property("ISCONNECT").toBool(), false);
    // The label is emptied but not hidden again, which differs from the hidden label of a new
    // toolbar.
    QVERIFY(bar._label_device->text().isEmpty());
    QVERIFY(!bar._label_device->isHidden());
    QCOMPARE(m_messages, (QStringList{"connect success", "connect failed"}));
}

// Switching the tip off swallows one message and then wears off: the first disconnect is silent,
// the second says "connect failed" without the tip being switched on again.
void FurnitureTest::toolbarTipSuppressedOnce()
{
    MyToolBar bar;
    bar.setShowConnectTip(false);
    bar.isConnected(false);
    QVERIFY(m_messages.isEmpty());
    bar.isConnected(false);
    QCOMPARE(m_messages, QStringList{"connect failed"});
}

void FurnitureTest::dockTitleBarHints()
{
    DockTitleBar plain("title");
    // Without colours set there is no size of its own to report, and QSize(-1, -1) is Qt's invalid
    // size, which means no preference.
    QCOMPARE(plain.minimumSizeHint(), QSize(-1, -1));
    QCOMPARE(plain.sizeHint(), QSize(-1, -1));
    DockTitleBar coloured("project list");
    // The expected hint is half the text's bounding box on each axis, rounded, in a font whose
    // point size is the bar height less 5: height 40 gives 35 and height 30 gives 25. A
    // default-constructed QFont takes the application's font, so the helper follows the change of
    // font below.
    auto expected = [](int pointSize) {
        QFont font;
        font.setPointSize(pointSize);
        const QRect bounds = QFontMetrics(font).boundingRect("project list");
        return QSize(qRound(bounds.width() / 2.0), qRound(bounds.height() / 2.0));
    };
    coloured.setTitleColors(QColor("#333333"), 40, QColor(255, 255, 255, 100));
    QCOMPARE(coloured.minimumSizeHint(), expected(35));
    QCOMPARE(coloured.sizeHint(), coloured.minimumSizeHint());
    // Asked again after what it depends on changed: the bar height, the default font.
    coloured.setTitleColors(QColor("#333333"), 30, QColor(255, 255, 255, 100));
    QCOMPARE(coloured.minimumSizeHint(), expected(25));
    const QFont before = QApplication::font();
    QFont bold = before;
    bold.setBold(true);
    QApplication::setFont(bold);
    // Both bold sizes are read before the old font goes back and compared only afterwards. A
    // failing QCOMPARE returns at once and would otherwise leave the bold font set for the tests
    // that follow.
    const QSize inBold = coloured.minimumSizeHint();
    const QSize boldExpected = expected(25);
    QApplication::setFont(before);
    QCOMPARE(inBold, boldExpected);
    // Shows that bold really changes the size, without which the test could not tell a fresh hint
    // from a remembered one.
    QVERIFY(inBold != expected(25));
    QCOMPARE(coloured.minimumSizeHint(), expected(25));
}

// Each axis takes 80 percent of the available size but not less than 1494 x 786. 1920 x 1040 gives
// 1536 x 832. For 2560 x 700 the width gives 2048, while 560 is too low and becomes 786. The
// minimum holds even where it exceeds the available size, as with 1366 x 768.
void FurnitureTest::normalSize_data()
{
    QTest::addColumn<QSize>("available");
    QTest::addColumn<QSize>("expected");
    QTest::newRow("1920x1040") << QSize(1920, 1040) << QSize(1536, 832);
    QTest::newRow("1366x768") << QSize(1366, 768) << QSize(1494, 786);
    QTest::newRow("exactly the normal size") << QSize(1494, 786) << QSize(1494, 786);
    QTest::newRow("wide but low") << QSize(2560, 700) << QSize(2048, 786);
}

void FurnitureTest::normalSize()
{
    QFETCH(QSize, available);
    QFETCH(QSize, expected);
    QCOMPARE(MyTotalWindow::normalSizeFor(available), expected);
}

// The edges are bits: top 1, right 2, bottom 4, left 8, added together at corners, so bottom right
// is 2 + 4 = 6. The band is 10 pixels deep: y = 9 is still the top and y = 10 is not, and on the
// right it starts at 799 - 9 = 790. A point beyond an edge, such as x = -9, still counts as that
// edge.
void FurnitureTest::edgeHitTest_data()
{
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<int>("edges");
    // Window 800 x 600: right = 799, bottom = 599.
    QTest::newRow("7 in from left and top") << QPoint(7, 7) << 9;
    QTest::newRow("top") << QPoint(400, 9) << 1;
    QTest::newRow("just below the band") << QPoint(400, 10) << 0;
    QTest::newRow("right") << QPoint(790, 300) << 2;
    QTest::newRow("bottom right") << QPoint(795, 595) << 6;
    QTest::newRow("bottom") << QPoint(400, 590) << 4;
    QTest::newRow("bottom left") << QPoint(0, 599) << 12;
    QTest::newRow("top right") << QPoint(799, 0) << 3;
    QTest::newRow("inside") << QPoint(400, 300) << 0;
    QTest::newRow("outside left") << QPoint(-9, 300) << 8;
}

void FurnitureTest::edgeHitTest()
{
    QFETCH(QPoint, pos);
    QFETCH(int, edges);
    QCOMPARE(MyTotalWindow::edgesAt(pos, QSize(800, 600)), edges);
}

// Uses the same edge bits as edgeHitTest_data(). Opposite corners share a diagonal: 3 and 12 lean
// one way, 6 and 9 the other. A sum that is no edge or corner, such as 5 for top and bottom
// together, falls back to the arrow.
void FurnitureTest::cursorForEdges_data()
{
    QTest::addColumn<int>("edges");
    QTest::addColumn<int>("cursor");
    QTest::newRow("top") << 1 << int(Qt::SizeVerCursor);
    QTest::newRow("bottom") << 4 << int(Qt::SizeVerCursor);
    QTest::newRow("right") << 2 << int(Qt::SizeHorCursor);
    QTest::newRow("left") << 8 << int(Qt::SizeHorCursor);
    QTest::newRow("top right") << 3 << int(Qt::SizeBDiagCursor);
    QTest::newRow("bottom left") << 12 << int(Qt::SizeBDiagCursor);
    QTest::newRow("bottom right") << 6 << int(Qt::SizeFDiagCursor);
    QTest::newRow("top left") << 9 << int(Qt::SizeFDiagCursor);
    QTest::newRow("none") << 0 << int(Qt::ArrowCursor);
    QTest::newRow("top and bottom") << 5 << int(Qt::ArrowCursor);
}

void FurnitureTest::cursorForEdges()
{
    QFETCH(int, edges);
    QFETCH(int, cursor);
    QCOMPARE(int(MyTotalWindow::cursorForEdges(edges)), cursor);
}

// Only the named edges move and the opposite ones stay put: for the top-left corner, 100 - 10 = 90
// and 100 - 20 = 80, with the bottom right corner unchanged. The minimum is 400 x 300. A step that
// would go below it is refused as a whole and not cut to fit: 800 - 500 = 300 is under 400, so the
// rectangle stays as it was.
void FurnitureTest::resizedGeometry_data()
{
    QTest::addColumn<int>("edges");
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("dy");
    QTest::addColumn<QRect>("expected");
    const QRect g(100, 100, 800, 600);
    QTest::newRow("top-left corner out") << 9 << -10 << -20 << QRect(QPoint(90, 80), g.bottomRight());
    QTest::newRow("right edge in") << 2 << -100 << 0 << QRect(100, 100, 700, 600);
    QTest::newRow("bottom edge down") << 4 << 0 << 50 << QRect(100, 100, 800, 650);
    QTest::newRow("right edge past the minimum width") << 2 << -500 << 0 << g;
    QTest::newRow("top edge past the minimum height") << 1 << 0 << 500 << g;
    QTest::newRow("no edge never moves") << 0 << 40 << 40 << g;
}

void FurnitureTest::resizedGeometry()
{
    QFETCH(int, edges);
    QFETCH(int, dx);
    QFETCH(int, dy);
    QFETCH(QRect, expected);
    QCOMPARE(MyTotalWindow::resizedGeometry(QRect(100, 100, 800, 600), edges, dx, dy, QSize(400, 300)),
             expected);
}

void FurnitureTest::centredRect()
{
    // Full rectangle of an available 1920 x 1040 grown by 5 on each side.
    const QRect full = QRect(0, 0, 1920, 1040).adjusted(-5, -5, 5, 5);
    // The full rectangle runs from -5 to 1924 across and -5 to 1044 down, so its centre in whole
    // numbers is (959, 519). The corners lie half the wanted size, 768 and 416, to either side:
    // (191, 103) and (1727, 935).
    const QRect r = WindowGeometry::centred(full, QSize(1536, 832));
    QCOMPARE(r.topLeft(), QPoint(959 - 768, 519 - 416));
    QCOMPARE(r.bottomRight(), QPoint(959 + 768, 519 + 416));
}

// Colours drawn inside a tab, its border left out.
static int coloursInside(QTabBar &bar, int index)
{
    const QImage image = bar.grab().toImage();
    // Three pixels come off each side, so the border's colours are not counted. The right and
    // bottom of a QRect are inside it, hence the <= in the loops.
    const QRect inside = bar.tabRect(index).adjusted(3, 3, -3, -3);
    QSet<QRgb> colours;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            colours.insert(image.pixel(x, y));
    return colours.size();
}

void FurnitureTest::tabCloseMarkOnlyOnItsButton()
{
    // Both colour counts depend on the application's style sheet, so the test stops here if it has
    // not been applied.
    const StudioStyleSheet style;
    QVERIFY(style.applied());
    QTabBar bar;
    // The tab gets no text, since letters would add colours of their own and the plain tab could
    // not come out as a single colour.
    bar.addTab(QString());
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    // A tab without a close button is plain: the mark is not painted into the tab itself.
    QCOMPARE(coloursInside(bar, 0), 1);
    // With the button, the mark is there, drawn once by the button.
    bar.setTabsClosable(true);
    QVERIFY(coloursInside(bar, 0) > 1);
}

// Supplies main() with a QApplication, which the widgets need, and runs the slots. The test class
// is declared in this source file and not in a header, so its moc output has to be included after
// it.
QTEST_MAIN(FurnitureTest)
#include "test_mainwindow_furniture.moc"
