// Editor styles: reading and applying a lexer's styles, the style dialog's
// table, colour choice and save, the settings array form, and the main
// window's font and colour action on documents with and without a lexer.
#include "app/mymainwindow.h"
#include "app/mytotalwindow.h"
#include "app/mywindowtitle.h"
#include "base/language.h"
#include "editor/documentmanager.h"
#include "editor/editorcommands.h"
#include "editor/editorstyle.h"
#include "editor/managedocument.h"
#include "editor/mylexerlua.h"
#include "editor/setlexerdialog.h"
#include "editor/textdocument.h"
#include "tests/studiotestmain.h"
#include "widgets/mymessagebox.h"
#include "widgets/mytabwidget.h"

#include <Qsci/qscilexercpp.h>
#include <Qsci/qscilexerjavascript.h>

#include <QAction>
#include <QApplication>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>
#include <functional>
#include <memory>

// Follows editor styles from a lexer into a name-sorted map, through the style dialog and back
// into the lexer, and also through a settings file. The first tests call the map functions and the
// dialog directly; the later ones open documents in a whole main window and start the dialog from
// its command or menu. That dialog is modal, so onDialog() has to be armed before the call that
// opens it. Color chooser and message box answers are replaced through static hooks, which are
// shared by the whole process.
class TestEditorStyles : public QObject
{
    Q_OBJECT
private slots:
    void readStylesSortedByDescription();
    void applyKeepsOtherStyles();
    void dialogTable_data();
    void dialogTable();
    void colourOnlyInColourColumn();
    void colourChoice_data();
    void colourChoice();
    void saveCarriesFamilyAndSize();
    void nullLexer();
    void settingsArrayRoundsSize();
    void fontActionWithoutLexer_data();
    void fontActionWithoutLexer();
    void fontActionWithSharedLexer();
    void fontActionWithoutDocument();
    void styleFromEditMenuSizeAtLeastOne();

private:
    // Runs fn on the style dialog once it is shown modally.
    void onDialog(std::function<void(SetLexerDialog *)> fn);
};

// Call this before the code that opens the dialog, since that call blocks until the dialog closes.
// The timer then fires inside the dialog's own event loop. fn must close the dialog, or the
// blocked call never returns.
void TestEditorStyles::onDialog(std::function<void(SetLexerDialog *)> fn)
{
    auto *timer = new QTimer(this);
    timer->setInterval(10);
    connect(timer, &QTimer::timeout, this, [timer, fn] {
        // Other modal widgets fail the cast, so the timer keeps polling until the style dialog is
        // the active one.
        if (auto *dialog = qobject_cast<SetLexerDialog *>(QApplication::activeModalWidget())) {
            // Stopped before fn runs, because fn may process events and a second tick would run it
            // again.
            timer->stop();
            // Deferred, as the timer is still busy sending the signal that runs this code.
            timer->deleteLater();
            fn(dialog);
        }
    });
    timer->start();
}

void TestEditorStyles::readStylesSortedByDescription()
{
    MyLexerLua lua;
    const EditorStyleMap styles = readLexerStyles(&lua);
    // Must come before firstKey(), which may not be called on an empty map.
    QVERIFY(!styles.isEmpty());
    // The map is keyed by description, so its order is alphabetical and not that of the style
    // numbers.
    QCOMPARE(styles.firstKey(), QString("Basic functions"));
    QCOMPARE(styles.value("Comment").style, int(QsciLexerLua::Comment));
    QCOMPARE(styles.value("Comment").color, lua.color(QsciLexerLua::Comment));
    QCOMPARE(styles.value("Comment").font, lua.font(QsciLexerLua::Comment));
    // A null lexer is accepted and has no styles.
    QVERIFY(readLexerStyles(nullptr).isEmpty());
}

void TestEditorStyles::applyKeepsOtherStyles()
{
    QsciLexerJavaScript lexer;
    const QColor paper = lexer.paper(QsciLexerJavaScript::Number);
    const QColor untouched = lexer.color(QsciLexerJavaScript::Keyword);
    // Holds a single style, so whatever else changes in the lexer is a side effect.
    EditorStyleMap map;
    map.insert("Number", EditorStyle("Number", QsciLexerJavaScript::Number, QFont("DejaVu Sans", 17),
                                     QColor("#102030")));
    applyEditorStyles(&lexer, map);
    QCOMPARE(lexer.color(QsciLexerJavaScript::Number), QColor("#102030"));
    QCOMPARE(lexer.font(QsciLexerJavaScript::Number).pointSize(), 17);
    // A record carries font and text color but no paper, so the background must stay as the lexer
    // had it.
    QCOMPARE(lexer.paper(QsciLexerJavaScript::Number), paper);
    QCOMPARE(lexer.color(QsciLexerJavaScript::Keyword), untouched);
    // Must return quietly when there is no lexer.
    applyEditorStyles(nullptr, map);
}

void TestEditorStyles::dialogTable_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("lua") << "lua";
    QTest::newRow("json") << "json";
}

void TestEditorStyles::dialogTable()
{
    QFETCH(QString, kind);
    // Declared before the dialog, which works on the bare pointer, so the lexer outlives it.
    std::unique_ptr<QsciLexer> lexer;
    if (kind == "lua")
        lexer = std::make_unique<MyLexerLua>();
    else
        lexer = std::make_unique<QsciLexerJavaScript>();
    SetLexerDialog dialog(lexer.get(), nullptr);
    QCOMPARE(dialog.objectName(), QString("SetLexerDialog"));
    QCOMPARE(dialog.windowTitle(), QString("style setting"));
    QCOMPARE(dialog.size(), QSize(703, 500));
    QTableWidget *table = dialog._table_widget;
    const EditorStyleMap styles = readLexerStyles(lexer.get());
    QCOMPARE(table->rowCount(), styles.size());
    QCOMPARE(table->columnCount(), 5);
    QStringList headers;
    for (int c = 0; c < 5; ++c)
        headers << table->horizontalHeaderItem(c)->text();
    QCOMPARE(headers, (QStringList{"label", "color", "font", "font size", "font style"}));
    QStringList labels;
    int row = 0;
    // Rows are counted alongside the map, so this also checks that table order equals key order.
    for (const EditorStyle &record : styles) {
        QTableWidgetItem *label = table->item(row, 0);
        labels << label->text();
        QCOMPARE(label->text(), record.name);
        // The style number travels with the label cell, so a row can be tied to its style without
        // relying on the shown text.
        QCOMPARE(label->data(Qt::UserRole + 1).toInt(), record.style);
        QVERIFY(!(label->flags() & Qt::ItemIsEditable));
        QCOMPARE(table->item(row, 1)->background().color(), record.color);
        QCOMPARE(qobject_cast<QFontComboBox *>(table->cellWidget(row, 2))->currentText(),
                 record.font.family());
        QCOMPARE(qobject_cast<QDoubleSpinBox *>(table->cellWidget(row, 3))->value(),
                 record.font.pointSizeF());
        // The last column is a sample: the family name, drawn in the style's color.
        QCOMPARE(table->item(row, 4)->text(), record.font.family());
        QCOMPARE(table->item(row, 4)->foreground().color(), record.color);
        ++row;
    }
    QStringList sorted = labels;
    std::sort(sorted.begin(), sorted.end());
    QCOMPARE(labels, sorted);
    if (kind == "lua")
        QCOMPARE(labels.first(), QString("Basic functions"));
}

void TestEditorStyles::colourOnlyInColourColumn()
{
    MyLexerLua lua;
    SetLexerDialog dialog(&lua, nullptr);
    int asked = 0;
    // The hook is static and this one refers to a local counter, so it has to be removed before
    // the test ends.
    SetLexerDialog::setColorChooser([&](const QColor &, QWidget *, const QString &) {
        ++asked;
        return QColor("#abcdef");
    });
    for (int column : {0, 2, 3, 4})
        dialog.setColor(0, column);
    QCOMPARE(asked, 0);
    // A row far past the end must be ignored before the chooser is asked.
    dialog.setColor(9999, 1);
    QCOMPARE(asked, 0);
    // Row 0 was refused for the other columns, so the column alone makes the difference.
    dialog.setColor(0, 1);
    QCOMPARE(asked, 1);
    SetLexerDialog::setColorChooser(nullptr);
}

void TestEditorStyles::colourChoice_data()
{
    // An empty answer hands back the initial color, and "invalid" gives an invalid QColor, which
    // is also what Qt's color dialog returns when cancelled.
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("changes");
    QTest::newRow("new colour") << "#123456" << true;
    QTest::newRow("same colour") << "" << false;
    QTest::newRow("cancelled") << "invalid" << false;
}

void TestEditorStyles::colourChoice()
{
    QFETCH(QString, answer);
    QFETCH(bool, changes);
    MyLexerLua lua;
    SetLexerDialog dialog(&lua, nullptr);
    QTableWidgetItem *cell = dialog._table_widget->item(1, 1);
    const QColor before = cell->background().color();
    QString title;
    SetLexerDialog::setColorChooser([&](const QColor &initial, QWidget *parent, const QString &t) {
        title = t;
        // QCOMPARE contains a plain return, which does not compile in a function returning QColor.
        // The inner lambda returns nothing and so can hold it.
        [&] { QCOMPARE(parent, static_cast<QWidget *>(&dialog)); }();
        if (answer == "invalid")
            return QColor();
        return answer.isEmpty() ? initial : QColor(answer);
    });
    // Selected beforehand, so the last check can see that setColor() clears the selection whatever
    // the answer was.
    cell->setSelected(true);
    dialog.setColor(1, 1);
    SetLexerDialog::setColorChooser(nullptr);
    QCOMPARE(title, QString("select color"));
    QCOMPARE(cell->background().color(), changes ? QColor(answer) : before);
    // After a cancel the invalid color must not end up in the cell.
    QVERIFY(cell->background().color().isValid());
    QVERIFY(!cell->isSelected());
}

void TestEditorStyles::saveCarriesFamilyAndSize()
{
    MyLexerLua lua;
    QFont bold("DejaVu Sans", 10);
    // Bold and italic are set so that the checks after saving can show they are not carried over:
    // a save builds the font from family and size.
    bold.setBold(true);
    bold.setItalic(true);
    lua.setFont(bold, QsciLexerLua::Keyword);
    SetLexerDialog dialog(&lua, nullptr);
    QTableWidget *table = dialog._table_widget;
    // Rows are sorted by description, so the row is looked up by its style number.
    int keywordRow = -1;
    for (int r = 0; r < table->rowCount(); ++r)
        if (table->item(r, 0)->data(Qt::UserRole + 1).toInt() == QsciLexerLua::Keyword)
            keywordRow = r;
    QVERIFY(keywordRow >= 0);
    // A half point tells an exact save from a rounded one; the lexer must receive 12.5.
    qobject_cast<QDoubleSpinBox *>(table->cellWidget(keywordRow, 3))->setValue(12.5);
    qobject_cast<QFontComboBox *>(table->cellWidget(keywordRow, 2))->setCurrentText("DejaVu Sans Mono");
    table->item(keywordRow, 1)->setBackground(QColor("#0a0b0c"));
    const QColor commentColour = lua.color(QsciLexerLua::Comment);
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    dialog._button_ok->click();
    QCOMPARE(accepted.count(), 1);
    const QFont font = lua.font(QsciLexerLua::Keyword);
    QCOMPARE(font.family(), QString("DejaVu Sans Mono"));
    QCOMPARE(font.pointSizeF(), 12.5);
    QVERIFY(!font.bold());
    QVERIFY(!font.italic());
    QCOMPARE(lua.color(QsciLexerLua::Keyword), QColor("#0a0b0c"));
    // Saving goes through the untouched rows too, and those must write back the color they were
    // filled with.
    QCOMPARE(lua.color(QsciLexerLua::Comment), commentColour);

    // Cancel applies nothing.
    SetLexerDialog second(&lua, nullptr);
    // The row number still holds, because the same lexer gives the same sorted table.
    qobject_cast<QDoubleSpinBox *>(second._table_widget->cellWidget(keywordRow, 3))->setValue(30);
    second._button_cancel->click();
    QCOMPARE(second.result(), int(QDialog::Rejected));
    QCOMPARE(lua.font(QsciLexerLua::Keyword).pointSizeF(), 12.5);
}

void TestEditorStyles::nullLexer()
{
    SetLexerDialog dialog(nullptr, nullptr);
    QCOMPARE(dialog._table_widget->rowCount(), 0);
    // With no rows there is nothing to apply, but saving still closes the dialog as accepted.
    dialog.saveDialog();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

void TestEditorStyles::settingsArrayRoundsSize()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("styles.ini");
    EditorStyleMap map;
    QFont font("DejaVu Sans");
    // Halfway between 12 and 13, to show which way the stored whole number is rounded.
    font.setPointSizeF(12.5);
    map.insert("Comment", EditorStyle("Comment", 1, font, QColor(10, 20, 255)));
    {
        // The inner block ends the writer's life, which flushes the values to the file before the
        // reader is created.
        QSettings settings(path, QSettings::IniFormat);
        writeEditorStyleArray(settings, "LEXERLUA", map);
    }
    QSettings settings(path, QSettings::IniFormat);
    settings.beginReadArray("LEXERLUA");
    settings.setArrayIndex(0);
    QCOMPARE(settings.value("FONTSIZE").toInt(), 13);
    // 10, 20 and 255 are 0a, 14 and ff in hexadecimal.
    QCOMPARE(settings.value("COLOR").toString(), QString("#0a14ff"));
    QCOMPARE(settings.value("DESCRIPTION").toString(), QString("Comment"));
    // Leaves the array first; otherwise the next call would look for LEXERLUA inside LEXERLUA.
    settings.endArray();
    const EditorStyleMap back = readEditorStyleArray(settings, "LEXERLUA");
    // The half point is gone for good: 12.5 was stored as 13 and comes back as 13.
    QCOMPARE(back.value("Comment").font.pointSize(), 13);
    QCOMPARE(back.value("Comment").style, 1);
}

static std::unique_ptr<MyTotalWindow> makeWindow()
{
    return std::make_unique<MyTotalWindow>(new QTranslator);
}

void TestEditorStyles::fontActionWithoutLexer_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("ok") << true;
    QTest::newRow("cancel") << false;
}

void TestEditorStyles::fontActionWithoutLexer()
{
    QFETCH(bool, accept);
    QTemporaryDir dir;
    const QString path = dir.filePath("notes.txt");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("plain text\n");
    file.close();
    auto top = makeWindow();
    // A borrowed pointer, valid as long as top lives.
    MyMainWindow *w = top->mainWindow();
    w->documentManager()->openDocument(path, false);
    TextDocument *editor = w->currentDocument();
    // The test depends on a .txt document having no lexer, so this is checked first.
    QVERIFY(editor && !editor->lexer());
    // Known values, so the dialog can be seen to start from the editor's own font and color.
    editor->setFont(QFont("DejaVu Sans", 11));
    editor->setColor(QColor("#c0c1c2"));

    bool lexerFreed = false;
    QString firstRowFamily;
    QColor defaultRowColour;
    // The lambda refers to locals of this function. That works because setStyle() returns only
    // after the dialog has closed.
    onDialog([&](SetLexerDialog *dialog) {
        QVERIFY(dialog->lexer());
        // The dialog is given a lexer although the editor has none; the signal records when that
        // lexer is destroyed.
        connect(dialog->lexer(), &QObject::destroyed, [&] { lexerFreed = true; });
        QTableWidget *table = dialog->_table_widget;
        for (int r = 0; r < table->rowCount(); ++r) {
            // The "Default" row stands for the whole plain document. Its position depends on the
            // sorting, so it is searched for.
            if (table->item(r, 0)->text() != "Default")
                continue;
            firstRowFamily = qobject_cast<QFontComboBox *>(table->cellWidget(r, 2))->currentText();
            defaultRowColour = table->item(r, 1)->background().color();
            // The edits are made in both cases, so a cancel has something to discard.
            qobject_cast<QFontComboBox *>(table->cellWidget(r, 2))->setCurrentText("DejaVu Sans Mono");
            qobject_cast<QDoubleSpinBox *>(table->cellWidget(r, 3))->setValue(14);
            table->item(r, 1)->setBackground(QColor("#336699"));
        }
        (accept ? dialog->_button_ok : dialog->_button_cancel)->click();
    });
    w->editorCommands()->setStyle();
    // The temporary lexer must be gone by the time setStyle() returns, whether the dialog was
    // accepted or cancelled.
    QVERIFY(lexerFreed);
    QCOMPARE(firstRowFamily, QString("DejaVu Sans"));
    QCOMPARE(defaultRowColour, QColor("#c0c1c2"));
    // It must not stay attached to the editor either.
    QVERIFY(!editor->lexer());
    if (accept) {
        QCOMPARE(editor->font().family(), QString("DejaVu Sans Mono"));
        QCOMPARE(editor->font().pointSize(), 14);
        QCOMPARE(editor->color(), QColor("#336699"));
    } else {
        QCOMPARE(editor->font().family(), QString("DejaVu Sans"));
        QCOMPARE(editor->color(), QColor("#c0c1c2"));
    }
}

void TestEditorStyles::fontActionWithSharedLexer()
{
    QTemporaryDir dir;
    QStringList paths;
    for (const char *name : {"a.lua", "b.lua"}) {
        // The file object ends with each pass of the loop, which closes and flushes the file
        // before it is opened as a document.
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("-- note\n");
        paths << file.fileName();
    }
    auto top = makeWindow();
    MyMainWindow *w = top->mainWindow();
    w->documentManager()->openDocument(paths.at(0), false);
    w->documentManager()->openDocument(paths.at(1), false);
    // There is one lexer for the document kind, and both Lua documents use it.
    QsciLexer *lua = w->lexer(DocumentKind::Lua);
    QCOMPARE(w->currentDocument()->lexer(), lua);
    onDialog([&](SetLexerDialog *dialog) {
        // With a lexer present the dialog edits that very object, so one save restyles both
        // documents.
        QCOMPARE(dialog->lexer(), lua);
        QTableWidget *table = dialog->_table_widget;
        for (int r = 0; r < table->rowCount(); ++r)
            if (table->item(r, 0)->text() == "Comment")
                table->item(r, 1)->setBackground(QColor("#00ff00"));
        dialog->_button_ok->click();
    });
    w->editorCommands()->setStyle();
    QCOMPARE(lua->color(QsciLexerLua::Comment), QColor("#00ff00"));
    // Neither editor may lose the shared lexer or be given another one.
    for (const QString &path : w->documentManager()->documentPaths())
        QCOMPARE(w->documentManager()->documentOf(path)->editor()->lexer(), lua);
}

void TestEditorStyles::fontActionWithoutDocument()
{
    auto top = makeWindow();
    bool shown = false;
    onDialog([&](SetLexerDialog *dialog) {
        shown = true;
        dialog->reject();
    });
    // It says what it needs rather than doing nothing.
    QStringList messages;
    // Answers the message box at once and records its text, so the test does not wait for a click.
    MyMessageBox::setResponder([&](QWidget *, const QString &, const QString &text, int, int) {
        messages << text;
        return int(QMessageBox::Ok);
    });
    top->mainWindow()->editorCommands()->setStyle();
    MyMessageBox::setResponder(nullptr);
    // Three periods of the 10 ms timer, enough for a dialog that was opened to be noticed.
    QTest::qWait(30);
    QVERIFY(!shown);
    QCOMPARE(messages, QStringList{"Set style works on an open document: open or create a file first."});
    // The watch for a dialog that never came must not outlive this test.
    qDeleteAll(findChildren<QTimer *>());
}

// The edit menu reaches the style dialog, whose size boxes take no size below 1.
void TestEditorStyles::styleFromEditMenuSizeAtLeastOne()
{
    QTemporaryDir dir;
    QFile file(dir.filePath("a.lua"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("-- note\n");
    file.close();
    auto top = makeWindow();
    MyMainWindow *w = top->mainWindow();
    w->documentManager()->openDocument(file.fileName(), false);
    QsciLexer *lua = w->lexer(DocumentKind::Lua);
    // Taken before the dialog opens, to compare with the size after the rejected input.
    const QFont before = lua->font(QsciLexerLua::Comment);
    QAction *style = nullptr;
    for (QAction *a : w->titleBar()->_menu_edit->actions())
        if (a->objectName() == "_action_style")
            style = a;
    QVERIFY(style);
    bool shown = false;
    onDialog([&](SetLexerDialog *dialog) {
        shown = true;
        QTableWidget *table = dialog->_table_widget;
        for (int r = 0; r < table->rowCount(); ++r) {
            if (table->item(r, 0)->text() != "Comment")
                continue;
            auto *size = qobject_cast<QDoubleSpinBox *>(table->cellWidget(r, 3));
            // With the old text selected, the typed 0 replaces it instead of being added to it.
            // Tab then leaves the box, which makes it settle on a value.
            size->setFocus();
            size->selectAll();
            QTest::keyClick(size, Qt::Key_0);
            QTest::keyClick(size, Qt::Key_Tab);
            QVERIFY(size->value() >= 1);
        }
        dialog->_button_ok->click();
    });
    // Blocks until the lambda above has closed the dialog, so the checks that follow see the saved
    // result.
    style->trigger();
    // If the dialog never opened, the checks inside the lambda would not run and the test could
    // pass without them.
    QVERIFY(shown);
    QVERIFY(lua->font(QsciLexerLua::Comment).pointSizeF() >= 1);
    // The refused 0 brings back the earlier size; it does not turn into the minimum.
    QCOMPARE(lua->font(QsciLexerLua::Comment).pointSizeF(), before.pointSizeF());
}

int main(int argc, char **argv)
{
    // Declared first, so the directory is removed only after the application object is gone.
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    // Has to come before QApplication is created, so that nothing set up there still works with
    // the earlier home.
    usePrivateHome(home.path(), true);
    QApplication app(argc, argv);
    // Tests open and close windows, and closing the last one would otherwise ask the application
    // to quit in the middle of the run.
    app.setQuitOnLastWindowClosed(false);
    // A default answer of 0, so an unexpected message box does not stop the run and wait for a
    // user.
    MyMessageBox::setResponder([](QWidget *, const QString &, const QString &, int, int) { return 0; });
    TestEditorStyles test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_editor_styles.moc"
