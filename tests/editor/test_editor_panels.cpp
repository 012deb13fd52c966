// Tree view, search box and help card of the command panels.
#include "editor/instruction.h"
#include "editor/mycommand.h"
#include "editor/myfilterproxymodel.h"
#include "editor/mylineedit.h"
#include "editor/mytreeview.h"

#include <QClipboard>
#include <QHelpEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSplitter>
#include <QStandardItemModel>
#include <QtTest>

// Drives the command panels with synthetic key, mouse and tooltip events and checks what they do
// to the tree, the search box and the help card. Most tests build a Panel, in which a source model
// feeds a proxy, the proxy feeds the tree, and the search box passes some keys on to that tree.
// The card is tested alone and through tooltips sent to the tree. The last test puts the button
// strip in a real splitter and follows its sizes as panels open and close. The card tests also
// write to the application's clipboard.
class TestEditorPanels : public QObject
{
    Q_OBJECT
private slots:
    void treeReturnEmitsEnterPress_data();
    void treeReturnEmitsEnterPress();
    void searchBoxPassesKeys();
    void searchBoxWithoutCurrentRow();
    void searchBoxClickHidesCard();
    void placeCard_data();
    void placeCard();
    void cardFillAndCopy();
    void cardShortRecordChangesNothing();
    void cardTooltipOverCategoryHides();
    void stripButtonsFollowThePanelOnShow();
};

namespace {
// A small working panel for one test. The window is declared after the two models, so it is
// destroyed before them.
struct Panel
{
    QStandardItemModel model;
    MyFilterProxyModel proxy;
    QWidget window;
    MyTreeView *view;
    MyLineEdit *edit;

    // Without a popup the tree is built by its shorter constructor and the search box receives
    // null, which lets key tests run without a help card.
    explicit Panel(QWidget *popup = nullptr)
    {
        auto *cat = new QStandardItem("touch");
        auto *tap = new QStandardItem("tap(x, y) tap a point");
        // The first extra role holds the category, which the card later reports as its block. The
        // second holds five fields joined by "$$$$". "swipe" and the category row get neither.
        tap->setData("touch", Qt::UserRole + 1);
        tap->setData("tap$$$$taps$$$$tap(x, y)$$$$|a|b|c|$$$$tap(1, 2)", Qt::UserRole + 2);
        cat->appendRow(tap);
        cat->appendRow(new QStandardItem("swipe"));
        model.appendRow(cat);
        proxy.setSourceModel(&model);
        view = popup ? new MyTreeView(popup, &window) : new MyTreeView(&window);
        view->setModel(&proxy);
        // Needs the model in place. Expanding makes "tap" a visible row, so the Down key can reach
        // it and visualRect() gives it a real area.
        view->expandAll();
        edit = new MyLineEdit(view, &window, popup);
        window.resize(300, 300);
        // The tree starts at y = 30, right under the 30 px search box, so the two do not overlap
        // and events land on the intended widget.
        view->setGeometry(0, 30, 300, 270);
        edit->setGeometry(0, 0, 300, 30);
    }
};
} // namespace

void TestEditorPanels::treeReturnEmitsEnterPress_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("emitted");
    QTest::newRow("Return") << int(Qt::Key_Return) << 1;
    // The keypad key is deliberately told apart from Return: it must not emit the signal.
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << 0;
    QTest::newRow("letter") << int(Qt::Key_A) << 0;
}

void TestEditorPanels::treeReturnEmitsEnterPress()
{
    QFETCH(int, key);
    QFETCH(int, emitted);
    Panel panel;
    QSignalSpy spy(panel.view, &MyTreeView::enterPress);
    QTest::keyClick(panel.view, Qt::Key(key));
    QCOMPARE(spy.count(), emitted);
    // The fixture was built without a card, so the tree must report none.
    QVERIFY(panel.view->popup() == nullptr);
}

void TestEditorPanels::searchBoxPassesKeys()
{
    Panel panel;
    const QModelIndex first = panel.proxy.index(0, 0);
    // Start on the category, so that one Down press has a child row to move to.
    panel.view->setCurrentIndex(first);
    QSignalSpy spy(panel.view, &MyTreeView::enterPress);

    QTest::keyClick(panel.edit, Qt::Key_Down);
    // The key was sent to the box, yet the tree moved from "touch" to its first child.
    QCOMPARE(panel.view->currentIndex(), panel.proxy.index(0, 0, first));
    QTest::keyClick(panel.edit, Qt::Key_Return);
    QCOMPARE(spy.count(), 1);
    // Ordinary typing stays in the box and does not move the tree.
    QTest::keyClicks(panel.edit, "ta");
    QCOMPARE(panel.edit->text(), QString("ta"));
    QCOMPARE(panel.view->currentIndex(), panel.proxy.index(0, 0, first));
    QCOMPARE(spy.count(), 1);
}

void TestEditorPanels::searchBoxWithoutCurrentRow()
{
    Panel panel;
    // Clears any current row, the state in which both keys must do nothing.
    panel.view->setCurrentIndex(QModelIndex());
    QSignalSpy spy(panel.view, &MyTreeView::enterPress);
    QTest::keyClick(panel.edit, Qt::Key_Return);
    QTest::keyClick(panel.edit, Qt::Key_Down);
    QCOMPARE(spy.count(), 0);
    // A tree view that handles Down itself would pick its first row here, so an invalid index
    // shows that the key had no effect.
    QVERIFY(!panel.view->currentIndex().isValid());
}

void TestEditorPanels::searchBoxClickHidesCard()
{
    // Declared before the panel, which holds a pointer to it, so the card is destroyed last.
    Instruction card;
    Panel panel(&card);
    card.show();
    // Makes sure the card was really on show; otherwise the final check would pass without the
    // click doing anything.
    QVERIFY(card.isVisible());
    QTest::mouseClick(panel.edit, Qt::LeftButton);
    QVERIFY(!card.isVisible());
}

void TestEditorPanels::placeCard_data()
{
    QTest::addColumn<QRect>("card");
    // The card is 200 high. At y = 150 it would start at -50, so it goes to y = 1 instead; at y =
    // 500 it starts at 300. Moved left of x = 600, it starts at 600 - 398 - 11 = 191.
    QTest::addColumn<QPoint>("global");
    // Half the card is 100. With a window top of 0 the limit is -100, and 500 lies below it, so
    // the card moves left. With 700 the limit is 600, and 500 lies above it, so x stays 600.
    QTest::addColumn<int>("windowTop");
    QTest::addColumn<QRect>("expected");
    // No room above the pointer: top at y = 1, right edge 11 px left of it.
    QTest::newRow("near the top") << QRect(0, 0, 398, 200) << QPoint(600, 150) << 0 << QRect(191, 1, 398, 200);
    // The pointer lies below the window's top less half the card: bottom at the pointer, moved left.
    QTest::newRow("left of the pointer") << QRect(0, 0, 398, 200) << QPoint(600, 500) << 0
                                         << QRect(191, 300, 398, 200);
    // Otherwise the bottom-left corner sits on the pointer.
    QTest::newRow("above the pointer") << QRect(0, 0, 398, 200) << QPoint(600, 500) << 700
                                       << QRect(600, 300, 398, 200);
}

void TestEditorPanels::placeCard()
{
    QFETCH(QRect, card);
    QFETCH(QPoint, global);
    QFETCH(int, windowTop);
    QFETCH(QRect, expected);
    // The function is static and works on plain numbers, so no tree or screen is needed.
    QCOMPARE(MyTreeView::placeCard(card, global, windowTop), expected);
}

void TestEditorPanels::cardFillAndCopy()
{
    Instruction card;
    // The width is already fixed before the card has content.
    QCOMPARE(card.width(), 398);
    // Five fields in a fixed order. The tests below rely on index 3 being the parameter table and
    // index 4 the text that copy() puts on the clipboard.
    const QStringList parts{"tap", "taps a point", "tap(x, y)", "|p|t|d|\n|:-:|:-:|:-:|\n|x|int|column|",
                            "tap(1, 2)\n\nsleep(1)"};
    const QRect rect = card.setInstruction("tap", "touch", parts);
    QCOMPARE(card.command(), QString("tap"));
    QCOMPARE(card.block(), QString("touch"));
    QCOMPARE(rect.width(), 398);
    // The height is recomputed from the labels rather than written as a number, because it depends
    // on the font in use.
    const auto labels = card.findChildren<QLabel *>();
    int sum = 0;
    for (QLabel *label : labels)
        sum += label->heightForWidth(378);
    // Labels are measured at 378, which is 20 less than the card's width; the remaining 30 is
    // added once for the whole card.
    QCOMPARE(rect.height(), sum + 30);
    QCOMPARE(card.geometry(), rect);
    // The table passes through the same formatting as formatParamTable(): "t" and "d" of the
    // header are dropped and the row becomes "x : int , column ".
    QCOMPARE(card.findChild<QLabel *>("_content_instruction")->text(), QString("p : \nx : int , column "));

    // A longer table makes a taller card of the same width.
    QStringList longer = parts;
    // Three more table rows mean three more lines in that label.
    longer[3] += "\n|y|int|row|\n|z|int|depth|\n|w|int|width|";
    const QRect taller = card.setInstruction("tap", "touch", longer);
    QVERIFY(taller.height() > rect.height());
    QCOMPARE(taller.width(), 398);

    QSignalSpy spy(&card, &Instruction::copyCommand);
    card.copy();
    // The blank line inside the example must survive the copy.
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("tap(1, 2)\n\nsleep(1)"));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), QString("tap"));
    QCOMPARE(spy.at(0).at(1).toString(), QString("touch"));

    QStringList empty = parts;
    // The clipboard still holds the previous example, so an empty result shows that an empty field
    // replaces it instead of being skipped.
    empty[4] = QString();
    card.setInstruction("tap", "touch", empty);
    card.copy();
    QCOMPARE(QGuiApplication::clipboard()->text(), QString());
}

void TestEditorPanels::cardShortRecordChangesNothing()
{
    Instruction card;
    // A full record comes first, so there is a state to keep. Its empty table field is allowed.
    card.setInstruction("tap", "touch", {"tap", "d", "tap()", "", "tap()"});
    const QRect before = card.geometry();
    // Two fields instead of five: the call returns the current geometry and leaves the command and
    // the copied text as they were.
    QCOMPARE(card.setInstruction("other", "x", {"a", "b"}), before);
    QCOMPARE(card.command(), QString("tap"));
    card.copy();
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("tap()"));
}

void TestEditorPanels::cardTooltipOverCategoryHides()
{
    Instruction card;
    Panel panel(&card);
    panel.window.show();
    // Row positions are only dependable once the window has been laid out on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&panel.window));

    // Over a function entry the card is filled and shown.
    const QModelIndex tap = panel.proxy.index(0, 0, panel.proxy.index(0, 0));
    // visualRect() is relative to the viewport, while the event goes to the tree itself, so the
    // point has to be mapped.
    QPoint pos = panel.view->viewport()->mapTo(panel.view, panel.view->visualRect(tap).center());
    QHelpEvent overEntry(QEvent::ToolTip, pos, panel.view->mapToGlobal(pos));
    QCoreApplication::sendEvent(panel.view, &overEntry);
    QVERIFY(card.isVisible());
    // The command is the row text up to its first space: "tap(x, y) tap a point" gives "tap(x,".
    // It is not the first field of the stored record, which is "tap".
    QCOMPARE(card.command(), QString("tap(x,"));
    QCOMPARE(card.block(), QString("touch"));

    // Over a category the card goes away.
    pos = panel.view->viewport()->mapTo(panel.view, panel.view->visualRect(panel.proxy.index(0, 0)).center());
    // The card is still visible from the first half, so this order is what makes the hiding
    // observable.
    QHelpEvent overCategory(QEvent::ToolTip, pos, panel.view->mapToGlobal(pos));
    QCoreApplication::sendEvent(panel.view, &overCategory);
    QVERIFY(!card.isVisible());
}

// The strip's buttons: the reference is open at start; clicking the open
// panel's button collapses the strip and clicking again restores the sizes;
// after a document opened another panel, a button shows its own panel.
void TestEditorPanels::stripButtonsFollowThePanelOnShow()
{
    QSplitter splitter;
    auto *editor = new QWidget(&splitter);
    splitter.addWidget(editor);
    auto *strip = new MyCommand(&splitter, &splitter);
    strip->setMinimumSize(50, 0);
    splitter.addWidget(strip);
    splitter.resize(800, 400);
    // The splitter must be on screen before its sizes are set and compared.
    splitter.show();
    QVERIFY(QTest::qWaitForWindowExposed(&splitter));
    QCOMPARE(strip->currentPanel(), CommandPanel::Reference);
    splitter.setSizes({600, 200});
    // Read back rather than assumed: the handle takes some of the 800 px, so the real sizes can
    // differ from 600 and 200.
    const QList<int> sizes = splitter.sizes();

    QTest::mouseClick(strip->_button_recent_command, Qt::LeftButton);
    QCOMPARE(strip->currentPanel(), CommandPanel::None);
    // Collapsed to its buttons, whose labels stay whole.
    const int buttons = QPixmap(":/images/images/command_select_icon.png").width();
    QVERIFY(buttons > 30);
    // Retries for a while, as the new layout may arrive only with later events.
    QTRY_COMPARE(splitter.sizes().at(1), buttons);
    // The editor gains exactly what the strip gives up; the total stays the same.
    QCOMPARE(editor->width(), sizes.at(0) + sizes.at(1) - buttons);
    for (QPushButton *button :
         {strip->_button_recent_command, strip->_button_script_function, strip->_button_ui_control})
        QVERIFY(strip->rect().contains(button->geometry()));
    QTest::mouseClick(strip->_button_recent_command, Qt::LeftButton);
    QCOMPARE(strip->currentPanel(), CommandPanel::Reference);
    // Reopening must bring back the sizes from before the collapse, not a default split.
    QCOMPARE(splitter.sizes(), sizes);

    // A UI file shows panel 3; the reference button then shows the reference.
    strip->showPanelForDocument(DocumentKind::Json);
    QCOMPARE(strip->currentPanel(), CommandPanel::UiControls);
    // The reference is not the panel on show now, so this click switches to it instead of
    // collapsing the strip.
    QTest::mouseClick(strip->_button_recent_command, Qt::LeftButton);
    QCOMPARE(strip->currentPanel(), CommandPanel::Reference);
    // The UI button, whose panel a document opened, collapses it when on show.
    strip->showPanelForDocument(DocumentKind::Json);
    QTest::mouseClick(strip->_button_ui_control, Qt::LeftButton);
    QCOMPARE(strip->currentPanel(), CommandPanel::None);

    int reloads = 0;
    connect(strip, &MyCommand::reLoadFileFunctions, this, [&reloads] { ++reloads; });
    // The strip is collapsed at this point, so the click opens the panel, and opening it asks for
    // one reload.
    QTest::mouseClick(strip->_button_script_function, Qt::LeftButton);
    QCOMPARE(strip->currentPanel(), CommandPanel::FileFunctions);
    QCOMPARE(reloads, 1);
    QTest::mouseClick(strip->_button_script_function, Qt::LeftButton);
    QCOMPARE(strip->currentPanel(), CommandPanel::None);
}

QTEST_MAIN(TestEditorPanels)
#include "test_editor_panels.moc"
