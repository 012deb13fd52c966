// The explorer's dialogs on their own: name validation, the work directory
// and move dialogs, and the attributes table.
#include "project/inputfilename.h"
#include "project/inputprojectname.h"
#include "project/movedirectory.h"
#include "project/projectexplorer.h"
#include "project/setprojectvalue.h"
#include "project/workpath.h"
#include "widgets/filechooser.h"
#include "widgets/mymessagebox.h"

#include "explorerfixtures.h"
#include "tests/failureinjection.h"
#include "tests/studiostyle.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

using namespace explorer_fixtures;

namespace
{
// The move as the studio runs it: on the build thread, behind its progress.
bool moveFolder(const QString &origin, const QString &target, QString *error = nullptr)
{
    // The callback fills these three by reference while this function waits below. The end of the
    // move has a flag of its own because a refused move ends too, with nothing carried.
    bool told = false;
    bool moved = false;
    QString failure;
    ProjectExplorer::moveInBackground(nullptr, origin, target, [&](const QString &errorText, bool carried) {
        told = true;
        failure = errorText;
        moved = carried;
    });
    // The move's end is told in a later turn of the event loop.
    if (!QTest::qWaitFor([&told] { return told; }, 600000)) {
        // qFail only records the failure and does not leave the function, so the return has to
        // follow it.
        QTest::qFail("the move did not end", __FILE__, __LINE__);
        return false;
    }
    // The text is handed out on success too, so a caller that passes the same string to a second
    // move does not read the first one's error again.
    if (error)
        *error = failure;
    // Both halves have to agree: a move that reports its files as carried but also brings an error
    // text counts as failed here.
    return moved && failure.isEmpty();
}
} // namespace

// The tests build the dialogs on the stack and work them through their widget pointers. Most call
// the saving slot or click a button without running exec(); the work path tests that need a modal
// run arrange their answer before they start it. Message boxes and file choosers are answered by
// hooks, so a run needs nobody at the screen.
class ExplorerDialogsTest : public QObject
{
    Q_OBJECT
private slots:
    // QtTest runs init and cleanup around every test function and, for data-driven ones, around
    // every row, so no row sees the messages of the row before.
    void init();
    void cleanup();

    // QtTest pairs a slot ending in _data with the slot of the same name without the ending and
    // runs the latter once per row. Rename both together, or the test loses its rows.
    void fileNameRules_data();
    void fileNameRules();
    void fileNameWhileTyping();
    void fileNameAccepted_data();
    void fileNameAccepted();
    void fileNameTakenAtOk();
    void fileNameInitialText();
    void newFileDialogTyped();

    void projectNameRules_data();
    void projectNameRules();
    void projectNameAcceptedAndTaken();
    void freeNames_data();
    void freeNames();

    void workPathButtons_data();
    void workPathButtons();
    void workPathModifyUsesChooser();

    void moveDialogRefusesEmpty();
    void moveDialogShowsPathsWhole_data();
    void moveDialogShowsPathsWhole();
    void moveDialogChoosers();
    void moveFolderCases();
    void moveRefusesNamesItCannotSpell();

    void attributesTable();
    void attributesRoundTripKeepsTypes();
    void attributesEditAddRemove();
    void attributesValuesHaveTheRoom();
    void attributesHeaderReadable();
    void workPathShowsItsEnd();
    void workPathEnterAcceptsWholePath_data();
    void workPathEnterAcceptsWholePath();

private:
    // The texts shown through MyMessageBox since the last init, in the order they came.
    QStringList m_messages;
};

void ExplorerDialogsTest::init()
{
    m_messages.clear();
    // Answers as if OK had been pressed, so a refusal does not stop the run at a modal box. The
    // lambda holds this object, and cleanup takes it out again.
    MyMessageBox::setResponder([this](QWidget *, const QString &, const QString &text, int, int) {
        m_messages << text;
        return int(QMessageBox::Ok);
    });
}

void ExplorerDialogsTest::cleanup()
{
    // Several tests install lambdas that refer to their own local variables. Cleanup runs even
    // when a QVERIFY has left a test early, so this is the place where those hooks are sure to be
    // dropped before the next test.
    MyMessageBox::setResponder(nullptr);
    FileChooser::setOverride(nullptr);
}

void ExplorerDialogsTest::fileNameRules_data()
{
    // The values streamed into a row must follow the order of these columns: typed text, chosen
    // suffix, names already taken, and the expected problem, where an empty string means the name
    // is accepted.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("problem");

    const QStringList none;
    const QStringList withSuffix{"main.lua", "util.lua"};
    QTest::newRow("plain") << "start"
                           << ".lua" << none << "";
    QTest::newRow("digit first") << "9lives"
                                 << ".lua" << none << "file name cannot start with digit";
    // This name breaks two rules, the leading digit and the colon. The expected text fixes which
    // one is told: the digit comes first.
    QTest::newRow("digit before illegal") << "1a:b"
                                          << ".lua" << none << "file name cannot start with digit";
    // One row per character, with the text in the row's name, so a failure tells which character
    // slipped through.
    for (const char *bad : {"a:b", "a\\b", "a/b", "a*b", "a?b", "a\"b", "a<b", "a>b"})
        QTest::newRow(qPrintable(QString("illegal %1").arg(bad)))
            << bad << ".lua" << none << "file name cannot contain illegal character";
    QTest::newRow("vertical bar passes") << "a|b"
                                         << ".lua" << none << "";
    // A dot in front is reported with the same text as an illegal character, while a dot further
    // in, as in the next row, is allowed.
    QTest::newRow("leading dot") << ".hidden"
                                 << ".lua" << none << "file name cannot contain illegal character";
    QTest::newRow("inner dot passes") << "a.b"
                                      << ".lua" << none << "";
    // The list may hold full file names: UTIL with .lua becomes UTIL.lua, which matches util.lua
    // once case is ignored.
    QTest::newRow("taken with suffix, other case") << "UTIL"
                                                   << ".lua" << withSuffix << "exist the same file";
    QTest::newRow("taken bare name, other case")
        << "Util"
        << ".lua" << QStringList{"main", "util"} << "exist the same file";
    // Here the list holds base names, so the typed suffix must be left out of the comparison:
    // util.lua has to match util.
    QTest::newRow("taken bare name typed with suffix")
        << "util.lua"
        << ".lua" << QStringList{"main", "util"} << "exist the same file";
    // The same base name under another suffix is another file: util.json does not clash with
    // util.lua.
    QTest::newRow("other suffix is free") << "util"
                                          << ".json" << withSuffix << "";
    QTest::newRow("empty") << ""
                           << ".lua" << none << "file name cannot be null";
    // The limit counts the suffix as well: 251 + 4 = 255 bytes just fits, and the next row's 252 +
    // 4 = 256 does not.
    QTest::newRow("251 bytes with suffix") << QString(251, 'a') << ".lua" << none << "";
    QTest::newRow("252 bytes with suffix")
        << QString(252, 'a') << ".lua" << none << "the size of file name beyond the max length";
    // With an empty suffix the length of the text alone has to trip the limit.
    QTest::newRow("257 characters") << QString(257, 'a') << "" << none
                                    << "the size of file name beyond the max length";
    // Two bytes per character in UTF-8: 126 * 2 + 4 = 256 bytes.
    QTest::newRow("multi-byte over 255")
        << QString(126, QChar(0x00e9)) << ".lua" << none << "the size of file name beyond the max length";
    // 125 * 2 + 4 = 254 bytes. One more such character gives 256, the row above, so 255 itself
    // cannot be reached with these.
    QTest::newRow("multi-byte within 255") << QString(125, QChar(0x00e9)) << ".lua" << none << "";
}

void ExplorerDialogsTest::fileNameRules()
{
    QFETCH(QString, text);
    QFETCH(QString, suffix);
    QFETCH(QStringList, names);
    QFETCH(QString, problem);
    // The rules are asked of the class directly, without a dialog. The tests further down check
    // that the dialog's tip and OK button follow them.
    QCOMPARE(InputFileName::problemOf(text, suffix, names), problem);
}

void ExplorerDialogsTest::fileNameWhileTyping()
{
    QString suffix(".lua");
    QString name("main");
    QStringList names{"main.lua", "util.lua"};
    InputFileName dialog(suffix, name, names);
    // main.lua is itself among the taken names, yet OK is enabled: the name the dialog opens with
    // is not held against itself. Without this, a rename dialog would open in a refused state.
    QVERIFY(dialog._button_ok->isEnabled());
    QCOMPARE(dialog._line_file_name->text(), QString("main"));
    // The proposed name starts out selected, so the first key typed replaces it.
    QCOMPARE(dialog._line_file_name->selectedText(), QString("main"));
    QCOMPARE(dialog._combo_suffix->currentText(), QString(".lua"));
    // setText emits textChanged but not textEdited, so these steps rely on the live check
    // following textChanged.
    dialog._line_file_name->setText("UTIL");
    QCOMPARE(dialog._label_tip->text(), QString("exist the same file"));
    QVERIFY(!dialog._button_ok->isEnabled());
    dialog._line_file_name->setText("");
    QCOMPARE(dialog._label_tip->text(), QString("file name cannot be null"));
    QVERIFY(!dialog._button_ok->isEnabled());
    // A good name after two bad ones has to clear the tip and bring OK back; a check that only
    // ever disables the button would fail here.
    dialog._line_file_name->setText("fresh");
    QCOMPARE(dialog._label_tip->text(), QString());
    QVERIFY(dialog._button_ok->isEnabled());
}

void ExplorerDialogsTest::fileNameAccepted_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("accepted");
    QTest::newRow("suffix added") << "start"
                                  << ".lua"
                                  << "start.lua";
    QTest::newRow("suffix not doubled") << "main.lua"
                                        << ".lua"
                                        << "main.lua";
    // Each .lua in the typed text is taken out before one is added: a.lua.lua becomes a, then
    // a.lua.
    QTest::newRow("every occurrence removed") << "a.lua.lua"
                                              << ".lua"
                                              << "a.lua";
    // Only the chosen suffix is taken out. The .txt stays as part of the base name, and .lua is
    // added behind it.
    QTest::newRow("other suffix kept") << "x.txt"
                                       << ".lua"
                                       << "x.txt.lua";
    QTest::newRow("json") << "screen"
                          << ".json"
                          << "screen.json";
}

void ExplorerDialogsTest::fileNameAccepted()
{
    QFETCH(QString, typed);
    QFETCH(QString, suffix);
    QFETCH(QString, accepted);
    QString name;
    QStringList names;
    InputFileName dialog(suffix, name, names);
    dialog._line_file_name->setText(typed);
    // The slot behind OK is called directly. The dialog was not shown, but accept() still sets the
    // result that the next line reads.
    dialog.saveName();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.resultName(), accepted);
    QVERIFY(m_messages.isEmpty());
}

// The new-file dialog as a user meets it: the suffix box shows its longest
// suffix whole, and typing a taken name (the folder's base names) is flagged
// at once with OK disabled.
void ExplorerDialogsTest::newFileDialogTyped()
{
    const StudioStyleSheet style;
    // The widths below mean something only under the studio's style sheet, so the test stops here
    // if it could not be applied.
    QVERIFY(style.applied());
    // Its parent is the main window, whose style reaches the dialog.
    QWidget window;
    // Qt style sheets cascade from a parent widget to its children, dialogs included, so this rule
    // takes part in how the suffix box is drawn and measured.
    window.setStyleSheet("background:transparent;border-image:url(:/images/images/content_back.png);");
    QString suffix(".json");
    QString name;
    QStringList names{"main", "ui"};
    InputFileName dialog(suffix, name, names, &window);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QComboBox *box = dialog._combo_suffix;
    QVERIFY2(box->width() >= box->sizeHint().width(),
             qPrintable(QString("%1 px of %2").arg(box->width()).arg(box->sizeHint().width())));
    // The box's own width includes its frame and arrow, so the style is asked for the part left to
    // the text. QComboBox keeps its initStyleOption protected, which is why the option is filled
    // by hand.
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = box->isEditable();
    option.currentText = box->currentText();
    option.frame = true;
    option.subControls = QStyle::SC_All;
    const QRect field =
        box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
    // Goes through all the entries, not just the current one, since the user may pick a longer
    // suffix than the one shown at the start.
    for (int i = 0; i < box->count(); ++i)
        // The text is drawn a little inside its field.
        QVERIFY2(field.width() >= box->fontMetrics().horizontalAdvance(box->itemText(i)) + 4,
                 qPrintable(QString("%1 px for %2").arg(field.width()).arg(box->itemText(i))));

    // Focus and selection come first so that the typed keys land in the field and replace the text
    // the dialog proposed.
    dialog._line_file_name->setFocus();
    dialog._line_file_name->selectAll();
    QTest::keyClicks(dialog._line_file_name, "Ma");
    QCOMPARE(dialog._label_tip->text(), QString());
    QVERIFY(dialog._button_ok->isEnabled());
    // The keys now add up to Main, which matches the taken base name main once case is ignored.
    // The two letters before it were still free.
    QTest::keyClicks(dialog._line_file_name, "in");
    QCOMPARE(dialog._label_tip->text(), QString("exist the same file"));
    QVERIFY(!dialog._button_ok->isEnabled());
    // Back to Mai, a free name: the tip and the button must follow a deletion as well as an
    // insertion.
    QTest::keyClick(dialog._line_file_name, Qt::Key_Backspace);
    QCOMPARE(dialog._label_tip->text(), QString());
    QVERIFY(dialog._button_ok->isEnabled());
}

void ExplorerDialogsTest::fileNameTakenAtOk()
{
    QString suffix(".lua");
    QString name;
    QStringList names{"main", "util"};
    InputFileName dialog(suffix, name, names);
    dialog._line_file_name->setText("Util");
    QVERIFY(!dialog._button_ok->isEnabled());
    // Calls the slot although OK is disabled. The taken name is checked again on acceptance, so a
    // call that gets past the button is still refused.
    dialog.saveName();
    QCOMPARE(m_messages, QStringList{"exist the same file"});
    // A new QDialog has the result Rejected, so this shows that accept() was not reached, not that
    // reject() was called.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(dialog.resultName(), QString());

    // An untouched initial text still meets the form rules at OK.
    QString hidden(".secret");
    InputFileName second(suffix, hidden, names);
    second.saveName();
    QCOMPARE(second.result(), int(QDialog::Rejected));
    QCOMPARE(second._label_tip->text(), QString("file name cannot contain illegal character"));
}

void ExplorerDialogsTest::fileNameInitialText()
{
    QStringList names;
    QString empty;
    QString json(".json");
    // With no name given, the proposal depends on the suffix: .json gives ui, and an empty suffix
    // gives main with .lua chosen.
    InputFileName ui(json, empty, names);
    QCOMPARE(ui._line_file_name->text(), QString("ui"));
    QCOMPARE(ui._combo_suffix->currentText(), QString(".json"));
    QString lua;
    InputFileName script(lua, empty, names);
    QCOMPARE(script._line_file_name->text(), QString("main"));
    QCOMPARE(script._combo_suffix->currentText(), QString(".lua"));
    // Renaming a file of another kind shows the suffix it keeps.
    QString txt(".txt");
    QString notes("notes");
    InputFileName text(txt, notes, names);
    QCOMPARE(text._combo_suffix->currentText(), QString(".txt"));
}

void ExplorerDialogsTest::freeNames_data()
{
    QTest::addColumn<QString>("proposal");
    QTest::addColumn<QStringList>("taken");
    QTest::addColumn<QString>("expected");
    QTest::newRow("free") << "main" << QStringList{"util"} << "main";
    QTest::newRow("taken") << "main" << QStringList{"main"} << "main2";
    QTest::newRow("taken in other case") << "Demo" << QStringList{"demo"} << "Demo2";
    // main2 is taken, main3 is taken as MAIN3, and main4 is the first one free. The numbering
    // starts at 2, since the bare name counts as the first.
    QTest::newRow("next taken too") << "main" << QStringList{"main", "main2", "MAIN3"} << "main4";
    // A number already at the end is counted up instead of getting a second one behind it: main3,
    // not main22.
    QTest::newRow("numbered counts on") << "main2" << QStringList{"main2"} << "main3";
    // The number is counted as a value, not as a last digit: 9 leads to 10, which is taken, and
    // then to 11.
    QTest::newRow("past nine") << "main9" << QStringList{"main9", "main10"} << "main11";
    QTest::newRow("with a space") << "new project" << QStringList{"new project"} << "new project2";
    // 12345678901 does not fit in a 32-bit int. Such a number is left as part of the name and a 2
    // is put behind it, so the digits survive unchanged.
    QTest::newRow("long number kept") << "v12345678901" << QStringList{"v12345678901"} << "v123456789012";
}

void ExplorerDialogsTest::freeNames()
{
    QFETCH(QString, proposal);
    QFETCH(QStringList, taken);
    QFETCH(QString, expected);
    // The caller's predicate decides what taken means. Ignoring case is done here, so the rows in
    // another case test the search together with this predicate.
    QCOMPARE(NameDialog::freeName(
                 proposal, [&](const QString &name) { return taken.contains(name, Qt::CaseInsensitive); }),
             expected);
}

void ExplorerDialogsTest::projectNameRules_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("problem");
    const QStringList none;
    QTest::newRow("plain") << "game" << none << "";
    QTest::newRow("digit first") << "2048" << none << "the name cannot start with digit";
    QTest::newRow("illegal") << "a:b" << none << "the name cannot contain illegal character";
    QTest::newRow("slash") << "a/b" << none << "the name cannot contain illegal character";
    // Names beginning with a dot are refused with the text for illegal characters; the row after
    // it covers the parent folder's name, which must not become a project.
    QTest::newRow("leading dot") << ".git" << none << "the name cannot contain illegal character";
    QTest::newRow("dot dot") << ".." << none << "the name cannot contain illegal character";
    QTest::newRow("taken other case") << "GAME" << QStringList{"game"} << "the the same project name";
    QTest::newRow("empty") << "" << none << "the name cannot be null";
    // The project file name.rvnproj has to fit in 255 bytes: 247 for the name.
    QTest::newRow("247 bytes") << QString(247, 'p') << none << "";
    // The extension takes 8 bytes: 247 + 8 = 255 fits, 248 + 8 = 256 does not. The longer rows
    // make sure the refusal holds further up too.
    QTest::newRow("248 bytes") << QString(248, 'p') << none << "the size of the name beyond the max length";
    QTest::newRow("255 bytes") << QString(255, 'p') << none << "the size of the name beyond the max length";
    QTest::newRow("256 bytes") << QString(256, 'p') << none << "the size of the name beyond the max length";
    QTest::newRow("257 characters") << QString(257, 'p') << none
                                    << "the size of the name beyond the max length";
    // This character takes three bytes in UTF-8, so 86 of them are 258 bytes and too long even
    // before the extension.
    QTest::newRow("multi-byte over 255")
        << QString(86, QChar(0x4e2d)) << none << "the size of the name beyond the max length";
    // 85 * 3 = 255 bytes would fit alone, but the extension brings it to 263.
    QTest::newRow("multi-byte 255 bytes")
        << QString(85, QChar(0x4e2d)) << none << "the size of the name beyond the max length";
    // 82 * 3 + 1 = 247 bytes, the longest name that fits. The next row adds one more byte and must
    // be refused.
    QTest::newRow("multi-byte 247 bytes") << QString(82, QChar(0x4e2d)) + "p" << none << "";
    QTest::newRow("multi-byte 248 bytes")
        << QString(82, QChar(0x4e2d)) + "pp" << none << "the size of the name beyond the max length";
}

void ExplorerDialogsTest::projectNameRules()
{
    QFETCH(QString, text);
    QFETCH(QStringList, names);
    QFETCH(QString, problem);
    QCOMPARE(InputProjectName::problemOf(text, names), problem);
    // None of the rows uses this text, so setText below is a real change and emits textChanged,
    // even for the empty row. Setting the same text again would emit nothing and leave the tip
    // unchecked.
    QString initial("x");
    InputProjectName dialog(initial, names);
    dialog._line_project_name->setText(text);
    // The dialog has to show word for word what the rule check returned, and enable OK exactly
    // when it returned nothing.
    QCOMPARE(dialog._label_tip->text(), problem);
    QCOMPARE(dialog._button_ok->isEnabled(), problem.isEmpty());
}

void ExplorerDialogsTest::projectNameAcceptedAndTaken()
{
    QString empty;
    QStringList names{"game"};
    InputProjectName dialog(empty, names);
    QCOMPARE(dialog._line_project_name->text(), QString("new project"));
    QCOMPARE(dialog._line_project_name->selectedText(), QString("new project"));
    dialog._line_project_name->setText("Game");
    // The box shown at OK has its own wording, different from the tip for the same problem, so the
    // two texts are tested apart.
    dialog.saveName();
    QCOMPARE(m_messages, QStringList{"has same project name"});
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // The same dialog is used on after the refusal: a refused name must leave it ready for another
    // try.
    dialog._line_project_name->setText("tool");
    dialog.saveName();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.resultName(), QString("tool"));
}

void ExplorerDialogsTest::workPathButtons_data()
{
    // The columns after the buttons are whether exec() ends as accepted, what isApplied() says,
    // and what path() gives back.
    QTest::addColumn<QString>("buttons");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<bool>("applied");
    QTest::addColumn<QString>("path");
    // OK alone does not count as applied, so isApplied() tells about the Apply button and not
    // about a changed path in general.
    QTest::newRow("ok") << "ok" << true << false << "/new/work";
    QTest::newRow("cancel") << "cancel" << false << false << "/old/work";
    // After Apply, Cancel ends the dialog as rejected but path() keeps the applied value. A caller
    // that looks at the result of exec() alone would miss the change; it has to ask isApplied()
    // too.
    QTest::newRow("apply then cancel") << "apply,cancel" << false << true << "/new/work";
    QTest::newRow("apply then ok") << "apply,ok" << true << true << "/new/work";
}

void ExplorerDialogsTest::workPathButtons()
{
    QFETCH(QString, buttons);
    QFETCH(bool, accepted);
    QFETCH(bool, applied);
    QFETCH(QString, path);
    QString old("/old/work");
    WorkPath dialog(old);
    QCOMPARE(dialog._line_edit_path->text(), old);
    QVERIFY(!dialog.isApplied());
    // exec() below does not return until the dialog closes, so the clicks have to be arranged
    // before it starts.
    answerNext<WorkPath>([buttons](WorkPath *d) {
        d->_line_edit_path->setText("/new/work");
        for (const QString &button : buttons.split(',')) {
            if (button == "apply") {
                d->_button_apply->click();
                // Apply greys itself out once the path is taken, and the dialog stays open for the
                // next button in the list.
                QVERIFY(!d->_button_apply->isEnabled());
                QVERIFY(d->isVisible());
            } else if (button == "ok") {
                d->_button_ok->click();
            } else {
                d->_button_cancel->click();
            }
        }
    });
    const int result = dialog.exec();
    QCOMPARE(result == QDialog::Accepted, accepted);
    QCOMPARE(dialog.isApplied(), applied);
    QCOMPARE(dialog.path(), path);
}

void ExplorerDialogsTest::workPathModifyUsesChooser()
{
    QList<FileChooser::Request> requests;
    QStringList answer{"/chosen"};
    // The answer is captured by reference, so changing it later in the test changes what the next
    // click receives.
    FileChooser::setOverride([&](const FileChooser::Request &r) {
        requests << r;
        return answer;
    });
    QString old("/old/work");
    WorkPath dialog(old);
    dialog._button_modify->click();
    QCOMPARE(requests.size(), 1);
    QCOMPARE(int(requests.first().kind), int(FileChooser::ExistingDirectory));
    QCOMPARE(requests.first().start, old);
    QCOMPARE(requests.first().caption, QString("select directory"));
    QCOMPARE(dialog._line_edit_path->text(), QString("/chosen"));
    // An empty list is what a chooser gives back when nothing was picked. The path chosen before
    // must then stay as it is.
    answer.clear();
    dialog._button_modify->click();
    QCOMPARE(dialog._line_edit_path->text(), QString("/chosen"));
}

void ExplorerDialogsTest::moveDialogRefusesEmpty()
{
    QString target("/new/work");
    MoveDirectory dialog(target);
    QCOMPARE(dialog._line_new_dir->text(), target);
    QCOMPARE(dialog._line_origin_dir->text(), QString());
    // Blanks alone count as empty, so a stray space cannot pass for a folder.
    dialog._line_origin_dir->setText("   ");
    dialog.saveData();
    QCOMPARE(m_messages, QStringList{"directory cannot be empty!"});
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    dialog._line_origin_dir->setText("/old/work");
    dialog.saveData();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.originPath(), QString("/old/work"));
    QCOMPARE(dialog.newPath(), target);
}

void ExplorerDialogsTest::moveDialogShowsPathsWhole_data()
{
    QTest::addColumn<QString>("origin");
    QTest::addColumn<QString>("target");
    // Paths that fit beside the labels and buttons on the test's small screen.
    QTest::newRow("ascii") << "/home/someone/projects/rvnworkspace"
                           << "/media/backup/new workspace";
    QTest::newRow("cjk and spaces") << QString::fromUtf8("/home/用户 名/我的 文档/旧的 workspace")
                                    << QString::fromUtf8("/home/用户 名/新的 文档/工作 空间");
}

void ExplorerDialogsTest::moveDialogShowsPathsWhole()
{
    QFETCH(QString, origin);
    QFETCH(QString, target);
    MoveDirectory dialog(target);
    dialog.setOriginPath(origin);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Lets pending layout and resize events run first, since the widths below are read from the
    // laid-out fields.
    QCoreApplication::processEvents();
    for (QLineEdit *field : {dialog._line_origin_dir, dialog._line_new_dir}) {
        // The room for text is the contents rectangle less the text margins; the field's full
        // width would count its frame as well.
        const int shown =
            field->contentsRect().width() - field->textMargins().left() - field->textMargins().right();
        const int needed = field->fontMetrics().horizontalAdvance(field->text());
        QVERIFY2(shown >= needed,
                 qPrintable(QString("%1: %2 px for %3 px").arg(field->text()).arg(shown).arg(needed)));
        // The tooltip carries the whole path too, for when the field is too narrow to show it.
        QCOMPARE(field->toolTip(), field->text());
    }
    QCOMPARE(dialog._line_origin_dir->text(), origin);
    QCOMPARE(dialog._line_new_dir->text(), target);
}

void ExplorerDialogsTest::moveDialogChoosers()
{
    QList<FileChooser::Request> requests;
    FileChooser::setOverride([&](const FileChooser::Request &r) {
        requests << r;
        return QStringList{"/picked"};
    });
    QString target("/new/work");
    MoveDirectory dialog(target);
    dialog._button_select_origin_dir->click();
    // The origin field is still empty, so the chooser for the origin opens at the new directory
    // the dialog was given.
    QCOMPARE(requests.last().start, target);
    QCOMPARE(requests.last().caption, QString("select origin directory"));
    QCOMPARE(dialog._line_origin_dir->text(), QString("/picked"));
    // The field is cleared first, so the start checked below must come from the path the dialog
    // was built with, not from the text in the field.
    dialog._line_new_dir->clear();
    dialog._button_select_new_dir->click();
    QCOMPARE(requests.last().start, target);
    QCOMPARE(requests.last().caption, QString("select new directory"));
    QCOMPARE(dialog._line_new_dir->text(), QString("/picked"));
}

void ExplorerDialogsTest::moveFolderCases()
{
    QTemporaryDir root;
    const QString origin = root.path() + "/old";
    QDir().mkpath(origin + "/game/rvn/src");
    QVERIFY(writeFile(origin + "/game/rvn/src/main.lua", "a"));
    QVERIFY(writeFile(origin + "/notes.txt", "n"));

    // A file of the same name at the new position: the copy fails, the origin stays whole.
    const QString clash = root.path() + "/clash";
    QDir().mkpath(clash);
    QVERIFY(writeFile(clash + "/notes.txt", "theirs"));
    // The refused moves below compare the origin with this snapshot, so a file lost or changed on
    // the way shows up even though the move reported failure.
    const auto before = snapshot(origin);
    QVERIFY(!moveFolder(origin, clash));
    QCOMPARE(snapshot(origin), before);
    QCOMPARE(readFile(clash + "/notes.txt"), QByteArray("theirs"));

    // Into its own subtree, onto itself, or into an ancestor: refused with nothing touched.
    for (const QString &target : {origin + "/game/inner", origin, root.path(), origin + "/../old/game"}) {
        // The last target goes up and comes down again: old/../old/game is old/game, which lies
        // inside the origin, so it has to be refused like the first.
        QVERIFY2(!moveFolder(origin, target), qPrintable(target));
        QCOMPARE(snapshot(origin), before);
    }
    // Not even the empty target folder may be left behind by a refused move.
    QVERIFY(!QFileInfo::exists(origin + "/game/inner"));
    QVERIFY(!moveFolder(QString(), root.path() + "/x"));
    QVERIFY(!moveFolder(origin, "  "));
    // What is no folder, or a link that leads nowhere, is refused saying so.
    QVERIFY(QFile::link(root.path() + "/nowhere", root.path() + "/dangling"));
    // One exists but is a file, the other is a link without a target. The error ends with the path
    // exactly as it was passed in.
    for (const QString &odd : {origin + "/notes.txt", root.path() + "/dangling"}) {
        QString error;
        QVERIFY(!moveFolder(odd, root.path() + "/x", &error));
        QCOMPARE(error, "failed to move directory: the original position is no folder: " + odd);
    }

    // A free position: everything arrives and the origin is gone.
    const QString fresh = root.path() + "/fresh";
    // This case comes last because it uses up the origin; the refusals before it left the origin
    // whole.
    QVERIFY(moveFolder(origin, fresh));
    QCOMPARE(readFile(fresh + "/game/rvn/src/main.lua"), QByteArray("a"));
    QCOMPARE(readFile(fresh + "/notes.txt"), QByteArray("n"));
    QVERIFY(!QFileInfo::exists(origin));
}

// Latin-1 names, as files copied from older systems have them: the listing skips
// them, so the move must find them itself before it copies anything.
void ExplorerDialogsTest::moveRefusesNamesItCannotSpell()
{
    QTemporaryDir root;
    const QString origin = root.path() + "/old";
    QDir().mkpath(origin + "/game/rvn/res");
    QVERIFY(writeFile(origin + "/game/rvn/src.lua", "a"));
    // The byte E9 begins a three-byte sequence in UTF-8, and a dot cannot continue it, so the name
    // is invalid there. A hex escape in C++ runs on through following hex digits; the dot ends
    // this one.
    QVERIFY(FailureInjection::makeRawFile(origin + "/game/rvn/res", "caf\xe9.txt", "latin"));
    QVERIFY(FailureInjection::makeRawFolder(origin, "dossier\xe9"));
    QVERIFY(FailureInjection::makeRawFile(origin, "dossier\xe9/inside.txt", "kept"));
    const auto before = snapshot(origin);

    const QString fresh = root.path() + "/fresh";
    QString error;
    QVERIFY(!moveFolder(origin, fresh, &error));
    // The byte is written out as \xE9 in the message, since it has no character of its own in
    // UTF-8. Both odd names must appear in the one message, so a user can rename them in one go.
    QVERIFY2(error.contains("game/rvn/res/caf\\xE9.txt"), qPrintable(error));
    QVERIFY2(error.contains("dossier\\xE9"), qPrintable(error));
    QVERIFY2(error.contains("UTF-8"), qPrintable(error));
    // Nothing was copied, the origin is whole, the odd names included.
    QVERIFY(!QFileInfo::exists(fresh));
    QCOMPARE(snapshot(origin), before);
    // The odd names are looked up by their raw bytes, as a listing that skips them could not tell
    // that they are missing.
    QVERIFY(FailureInjection::rawExists(origin + "/game/rvn/res", "caf\xe9.txt"));
    QVERIFY(FailureInjection::rawExists(origin, "dossier\xe9/inside.txt"));

    // Renamed, the same folder moves.
    const QByteArray raw = QFile::encodeName(origin);
    // The C rename takes the path as bytes, so it can name a file whose name is not valid UTF-8. A
    // path held in a QString could not be relied on to carry that byte.
    QVERIFY(::rename(raw + "/game/rvn/res/caf\xe9.txt", raw + "/game/rvn/res/cafe.txt") == 0);
    QVERIFY(::rename(raw + "/dossier\xe9", raw + "/dossier") == 0);
    QVERIFY2(moveFolder(origin, fresh, &error), qPrintable(error));
    QCOMPARE(readFile(fresh + "/game/rvn/res/cafe.txt"), QByteArray("latin"));
    QCOMPARE(readFile(fresh + "/dossier/inside.txt"), QByteArray("kept"));
    QVERIFY(!QFileInfo::exists(origin));
}

void ExplorerDialogsTest::attributesTable()
{
    QVariantMap map{{"version", "1.0.0"}, {"main", "main.lua"}, {"tengine", 100}, {"bin_sha1", ""}};
    setProjectValue dialog(map);
    QCOMPARE(dialog.windowTitle(), QString("project attribute setting"));
    QCOMPARE(dialog._table_widget->rowCount(), 4);
    QStringList keys;
    QStringList shown;
    for (int row = 0; row < 4; ++row) {
        keys << dialog._table_widget->item(row, 0)->toolTip();
        shown << dialog._table_widget->item(row, 0)->text();
        // The first column shows words for keys from the map and is locked; the second holds the
        // value and can be edited.
        QVERIFY(!(dialog._table_widget->item(row, 0)->flags() & Qt::ItemIsEditable));
        QVERIFY(dialog._table_widget->item(row, 1)->flags() & Qt::ItemIsEditable);
    }
    // The rows in key order; the keys are shown as words, the key itself in the tooltip.
    QCOMPARE(keys, (QStringList{"bin_sha1", "main", "tengine", "version"}));
    QCOMPARE(shown, (QStringList{"bundle digest (SHA-1)", "entry script", "engine setting", "version"}));
    // In key order row 2 is tengine, whose number is shown as text.
    QCOMPARE(dialog._table_widget->item(2, 1)->text(), QString("100"));
    // OK hands back the manifest's keys, not the words.
    dialog._button_ok->click();
    QCOMPARE(dialog.values().keys(), (QStringList{"bin_sha1", "main", "tengine", "version"}));

    // In Chinese: the words in Chinese, the keys as they are.
    QTranslator chinese;
    // The translation file is looked for in the folder this environment variable names; if it is
    // not set to that folder, the load fails and the test stops here.
    QVERIFY(chinese.load(qEnvironmentVariable("LUMORA_BIN_DIR") + "/rirezazodavi_cn.qm"));
    // The words are fetched while the dialog is being built, so the translator is needed just
    // around the constructor and is taken out before the checks.
    QCoreApplication::installTranslator(&chinese);
    setProjectValue translated(map);
    QCoreApplication::removeTranslator(&chinese);
    for (int row = 0; row < 4; ++row) {
        const QString text = translated._table_widget->item(row, 0)->text();
        // size() counts UTF-16 units, and UTF-8 needs more bytes than that as soon as one
        // character is not ASCII: a Chinese character is 1 unit and 3 bytes. A key left
        // untranslated would give equal numbers.
        QVERIFY2(!text.contains('_') && text.toUtf8().size() > text.size(), qPrintable(text));
        QCOMPARE(translated._table_widget->item(row, 0)->toolTip(), keys.at(row));
    }
}

void ExplorerDialogsTest::attributesRoundTripKeepsTypes()
{
    QVariantMap nested{{"a", 1}};
    QVariantMap map{{"tengine", 100}, {"main", "main.lua"}, {"debug", true}, {"extra", nested}};
    setProjectValue dialog(map);
    dialog._button_ok->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const QVariantMap values = dialog.values();
    // The type is checked beside the value because toInt() would also turn the text "100" into
    // 100. An untouched row has to give back its first value, not the text in its cell.
    QCOMPARE(values.value("tengine").type(), QVariant::Int);
    QCOMPARE(values.value("tengine").toInt(), 100);
    QCOMPARE(values.value("debug").type(), QVariant::Bool);
    // A nested map cannot be typed into a cell, so it survives only if the untouched value is
    // handed back whole.
    QCOMPARE(values.value("extra").toMap(), nested);
    QCOMPARE(values.value("main").toString(), QString("main.lua"));
}

void ExplorerDialogsTest::attributesEditAddRemove()
{
    QVariantMap map{{"tengine", 100}, {"main", "main.lua"}, {"version", "1.0.0"}};
    setProjectValue dialog(map);
    // The rows start in key order: main is 0, tengine 1 and version 2.
    QTableWidget *table = dialog._table_widget;
    // Edited: becomes the text, simplified.
    table->item(1, 1)->setText("  200   x ");
    // Removed: "main" (row 0).
    table->setCurrentCell(0, 1);
    dialog._button_remove->click();
    QCOMPARE(table->rowCount(), 2);
    // A current cell of -1, -1 means that none is selected. Removing must then do nothing, so the
    // count stays at two.
    table->setCurrentCell(-1, -1);
    dialog.removeItem();
    QCOMPARE(table->rowCount(), 2);
    // Added rows: a blank key is dropped; a repeated key replaces the earlier value.
    dialog._button_add->click();
    // After the removal tengine is row 0 and version row 1, so the three added rows are 2, 3 and
    // 4.
    dialog._button_add->click();
    dialog._button_add->click();
    table->item(2, 0)->setText("   ");
    table->item(2, 1)->setText("dropped");
    table->item(3, 0)->setText(" author  name ");
    table->item(3, 1)->setText(" me ");
    // Row 1 already holds version. Rows are taken from top to bottom, so this one further down
    // wins with 2.0.0.
    table->item(4, 0)->setText("version");
    table->item(4, 1)->setText("2.0.0");
    dialog._button_ok->click();
    // The edited tengine comes back as the text 200 x, no longer as a number, and blanks inside
    // keys and values shrink to one.
    const QVariantMap expected{{"tengine", "200 x"}, {"author name", "me"}, {"version", "2.0.0"}};
    QCOMPARE(dialog.values(), expected);
}

void ExplorerDialogsTest::attributesValuesHaveTheRoom()
{
    const StudioStyleSheet style;
    QVariantMap map{{"main", "main.lua"}, {"bin_sha1", ""}};
    setProjectValue dialog(map);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTableWidget *table = dialog._table_widget;
    // The value column reaches the table's right edge, so a value typed in later is not cut.
    QCOMPARE(table->columnWidth(0) + table->columnWidth(1), table->viewport()->width());
    QVERIFY(table->columnWidth(1) > table->columnWidth(0));
}

void ExplorerDialogsTest::workPathShowsItsEnd()
{
    QString path = "/home/someone/" + QString(30, 'x') + "/projects/rvnworkspace";
    WorkPath dialog(path);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QLineEdit *field = dialog._line_edit_path;
    QCOMPARE(field->toolTip(), path);
    // QLineEdit scrolls to keep its cursor in view, so a cursor at the end shows the last folder
    // of a path too long for the field.
    QCOMPARE(field->cursorPosition(), path.length());
    const QString chosen = "/elsewhere/" + QString(40, 'y') + "/end";
    FileChooser::setOverride([&](const FileChooser::Request &) { return QStringList{chosen}; });
    // A path from the chooser must get the same treatment as the one the dialog opened with: new
    // tooltip, cursor at the end.
    dialog._button_modify->click();
    QCOMPARE(field->toolTip(), chosen);
    QCOMPARE(field->cursorPosition(), chosen.length());
}

// Enter in the path field takes the path typed (no chooser opens), and the
// field shows a long path whole.
void ExplorerDialogsTest::workPathEnterAcceptsWholePath_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("long ascii") << "/home/someone/" + QString(20, 'x') + "/projects/rvnworkspace";
    QTest::newRow("cjk and spaces") << QString::fromUtf8("/home/用户 名/我的 文档/工作 空间/rvn workspace");
}

void ExplorerDialogsTest::workPathEnterAcceptsWholePath()
{
    QFETCH(QString, path);
    QList<FileChooser::Request> requests;
    // In a QDialog, Enter can press a button, and here one of them opens the chooser. Such a press
    // is recorded by this hook and fails the test below instead of opening a window.
    FileChooser::setOverride([&](const FileChooser::Request &r) {
        requests << r;
        return QStringList();
    });
    QString old("/old/work");
    WorkPath dialog(old);
    // Measured while the dialog is open but compared after exec(): a failing QVERIFY inside the
    // lambda would leave it before the Enter key that closes the dialog.
    int shownWidth = 0;
    int pathWidth = 0;
    answerNext<WorkPath>([&](WorkPath *d) {
        QLineEdit *field = d->_line_edit_path;
        field->setFocus();
        // As pasted: the test's key clicks carry Latin-1 only.
        field->setText(path);
        // Lets the dialog adapt to the new text before its width is read.
        QCoreApplication::processEvents();
        shownWidth =
            field->contentsRect().width() - field->textMargins().left() - field->textMargins().right();
        pathWidth = field->fontMetrics().horizontalAdvance(path);
        QTest::keyClick(field, Qt::Key_Return);
    });
    // Only a dialog that Enter failed to close is still open by then.
    QTimer::singleShot(30000, &dialog, &QDialog::reject);
    const int result = dialog.exec();
    QCOMPARE(result, int(QDialog::Accepted));
    // The path must come back whole, as it was put in, and not cut to what the field can show.
    QCOMPARE(dialog.path(), path);
    QVERIFY(requests.isEmpty());
    QVERIFY2(shownWidth >= pathWidth, qPrintable(QString("%1 px for %2 px").arg(shownWidth).arg(pathWidth)));
}

void ExplorerDialogsTest::attributesHeaderReadable()
{
    const StudioStyleSheet style;
    QVariantMap map{{"main", "main.lua"}};
    setProjectValue dialog(map);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QHeaderView *header = dialog._table_widget->horizontalHeader();
    // The first section's caption against its background: lightest and darkest grey inside.
    const QImage image = header->grab().toImage();
    // Two pixels are left out on each side, so the lines around the section do not count as the
    // caption or its background.
    const QRect section(header->sectionViewportPosition(0) + 2, 2, header->sectionSize(0) - 4,
                        header->height() - 4);
    // The two start at the wrong ends of the range, so the first pixel looked at sets both and the
    // rest can only widen the gap.
    int lightest = 0;
    int darkest = 255;
    for (int y = section.top(); y <= section.bottom(); ++y)
        for (int x = section.left(); x <= section.right(); ++x) {
            lightest = qMax(lightest, qGray(image.pixel(x, y)));
            darkest = qMin(darkest, qGray(image.pixel(x, y)));
        }
    // Grey runs from 0 to 255, so the caption needs at least 100 steps against its background: 60
    // against 200 passes with 140, 120 against 200 fails with 80.
    QVERIFY2(lightest - darkest >= 100, qPrintable(QString("%1 against %2").arg(darkest).arg(lightest)));
}

// Supplies main() with an application object and runs the private slots. The class with Q_OBJECT
// is declared in a .cpp file, so the generated .moc has to be included after it.
QTEST_MAIN(ExplorerDialogsTest)
#include "test_explorer_dialogs.moc"
