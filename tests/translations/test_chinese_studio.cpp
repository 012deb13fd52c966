// Everything the Chinese studio shows is Chinese: the window with its menus,
// panes and tree menus, the dialogs it opens, the names of the editor styles,
// the colour picking with the format names and the comments of the code it
// generates, the update check's answer and the about box. Names that are not
// words of a language (keys, file names, formats, code) may stay as they are.
#include "app/mymainwindow.h"
#include "app/mytoolbar.h"
#include "app/mytotalwindow.h"
#include "app/mywindowtitle.h"
#include "capture/mycatchscreen.h"
#include "capture/mywaitstate.h"
#include "capture/pictureedit.h"
#include "device/connectdevice.h"
#include "editor/documentmanager.h"
#include "editor/editorcommands.h"
#include "editor/instruction.h"
#include "editor/managedocument.h"
#include "editor/mytreeview.h"
#include "editor/searchreplacedialog.h"
#include "editor/textdocument.h"
#include "online/checkupdateversion.h"
#include "online/feedbackinformation.h"
#include "online/helppages.h"
#include "project/inputfilename.h"
#include "project/inputprojectname.h"
#include "project/manageproject.h"
#include "project/movedirectory.h"
#include "project/projectexplorer.h"
#include "project/projectfunctions.h"
#include "project/setprojectvalue.h"
#include "project/workpath.h"
#include "tests/studiotestmain.h"
#include "widgets/managedebuginfo.h"
#include "widgets/mymessagebox.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTableWidget>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QTranslator>
#include <QTreeView>

#include <functional>
#include <memory>

namespace
{

// True for Han characters, CJK punctuation and the full-width and half-width forms, so U+5173 and
// the full-width comma U+FF0C both count. Kana and Hangul syllables lie outside the three ranges.
// A QChar is one UTF-16 unit, so a character above U+FFFF arrives as two surrogates and matches
// neither time.
bool isCjk(QChar c)
{
    const ushort u = c.unicode();
    return (u >= 0x4e00 && u <= 0x9fff) || (u >= 0x3000 && u <= 0x303f) || (u >= 0xff00 && u <= 0xffef);
}

// One matching character is enough, so a text that mixes Chinese and English passes. A caller that
// wants no English must ask englishWords() as well. An empty text gives false.
bool hasCjk(const QString &text)
{
    for (const QChar c : text) {
        if (isCjk(c))
            return true;
    }
    return false;
}

// Words that read the same in the Chinese studio: names of formats, keys,
// products and fonts, and the names this test gives its own data.
const QSet<QString> &keptWords()
{
    // Built once, on the first call. The lookup is exact and case-sensitive, which is why "JSON"
    // and "json" both stand here; a new spelling needs its own entry. Words under three letters
    // need none, since englishWords() does not pick them up.
    static const QSet<QString> kept{
        "Lua",
        "JSON",
        "UTF",
        "RGB",
        "MiB",
        "KiB",
        "HTTP",
        "Home",
        "Shift",
        "Ctrl",
        "IDL",
        "UUID",
        "JavaDoc",
        "JavaScript",
        "Pike",
        "Vala",
        "Lumora",
        "RVN",
        "Consolas",
        "DejaVu",
        "Sans",
        "Mono",
        "WenQuanYi",
        "Micro",
        "Hei",
        "Microsoft",
        "YaHei",
        "rvn",
        "png",
        "bmp",
        "jpg",
        "lua",
        "json",
        "demo",
        "getPixel",
        "true",
        "Esc",
        "Del",
        "Menu",
        "Space",
        "Tab",
        "Enter",
        "Return",
        "version",
        // The language switch names itself in English too, for whoever cannot read the other language.
        "Language",
    };
    return kept;
}

// The English words of a text: runs of three or more Latin letters outside
// paths, file names and placeholders, that are not kept as they are.
QStringList englishWords(const QString &text)
{
    // Works in two steps: split at white space, then look for letter runs inside each piece that
    // is left. "Ctrl+Shift+F" is one piece with the runs Ctrl and Shift, both kept, while F is too
    // short. In "Open main.lua" the second piece is dropped for its dot and only Open is reported.
    // A word that occurs twice is listed twice.
    QStringList found;
    static const QRegularExpression token(QStringLiteral("\\S+"));
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{3,}"));
    auto tokens = token.globalMatch(text);
    while (tokens.hasNext()) {
        const QString t = tokens.next().captured();
        // Paths, file names and addresses are the user's or the system's names.
        if (t.contains(QLatin1Char('/')) || t.contains(QLatin1Char('.')) || t.contains(QLatin1Char('@')))
            continue;
        // A colour as code writes it.
        if (t.startsWith(QLatin1String("0x")))
            continue;
        // Chinese is written without spaces, so a piece may hold Latin letters inside Chinese
        // text; the search takes out just the Latin runs. Without the skip above, a colour such as
        // 0xffeedd would give the run "xffeedd".
        auto words = word.globalMatch(t);
        while (words.hasNext()) {
            const QString w = words.next().captured();
            if (!keptWords().contains(w))
                found << w;
        }
    }
    return found;
}

QString plain(const QString &text)
{
    // Markup is rendered to its visible text first, or tag and attribute names such as "href"
    // would count as English words.
    if (!Qt::mightBeRichText(text))
        return text;
    QTextDocument document;
    document.setHtml(text);
    return document.toPlainText();
}

// Every text a widget tree shows: titles, labels, buttons, group titles,
// placeholders, combo box entries, tabs, table headers and cells, tool tips
// and the texts of every action (menus included, shown or not).
QStringList shownTexts(QWidget *root, bool visibleOnly = true)
{
    QStringList texts;
    // findChildren() returns descendants only, so the root is added by hand; its own title and
    // tool tip would be missed otherwise.
    QList<QWidget *> widgets = root->findChildren<QWidget *>();
    widgets.prepend(root);
    for (QWidget *w : qAsConst(widgets)) {
        // A menu is hidden until it pops up, so menus are let through although they are not
        // visible. With visibleOnly set, a root that is itself hidden gives hardly any texts, so
        // callers show it first.
        if (visibleOnly && !w->isVisible() && !qobject_cast<QMenu *>(w))
            continue;
        if (w->isWindow())
            texts << w->windowTitle();
        texts << w->toolTip();
        if (auto *label = qobject_cast<QLabel *>(w))
            texts << plain(label->text());
        else if (auto *button = qobject_cast<QAbstractButton *>(w))
            texts << button->text();
        else if (auto *group = qobject_cast<QGroupBox *>(w))
            texts << group->title();
        else if (auto *edit = qobject_cast<QLineEdit *>(w))
            texts << edit->placeholderText();
        else if (qobject_cast<QFontComboBox *>(w))
            texts << QString(); // the fonts' own names
        else if (auto *combo = qobject_cast<QComboBox *>(w)) {
            // Takes each entry, not just the current one. The font combo box has to be tested
            // before this branch because it is a QComboBox too and would add the names of the
            // installed fonts.
            for (int i = 0; i < combo->count(); ++i)
                texts << combo->itemText(i);
        } else if (auto *tabs = qobject_cast<QTabBar *>(w)) {
            for (int i = 0; i < tabs->count(); ++i)
                texts << tabs->tabText(i) << tabs->tabToolTip(i);
        } else if (auto *table = qobject_cast<QTableWidget *>(w)) {
            // A header or cell that was never set has no item, so both loops test the pointer
            // before reading its text.
            for (int c = 0; c < table->columnCount(); ++c) {
                if (table->horizontalHeaderItem(c))
                    texts << table->horizontalHeaderItem(c)->text();
            }
            // The name column; the others show fonts and sizes.
            for (int r = 0; r < table->rowCount(); ++r) {
                if (table->item(r, 0))
                    texts << table->item(r, 0)->text();
            }
        }
        // Actions are gathered twice: here those attached to a widget, whoever owns them, and
        // below those owned by an object under the root, whether or not a widget lists them. The
        // overlap goes away with the duplicates.
        for (QAction *action : w->actions())
            texts << action->text() << action->toolTip();
    }
    for (QAction *action : root->findChildren<QAction *>())
        texts << action->text() << action->toolTip();
    // After these two steps the size of the list counts distinct, non-empty texts, which is what
    // the minimum sizes in the tests rely on.
    texts.removeAll(QString());
    texts.removeDuplicates();
    return texts;
}

// Returns an entry for each text that still holds English, with the offending words in brackets:
// "&Open file" gives "&Open file" (Open file). The '&' goes first because a mnemonic inside a
// word, as in "F&ile", would split it. A text of digits or signs alone passes, so this does not
// prove that a text is Chinese; hasCjk() does that.
QStringList notChinese(const QStringList &texts)
{
    QStringList problems;
    for (const QString &text : texts) {
        QString cleaned = text;
        cleaned.remove(QLatin1Char('&'));
        const QStringList words = englishWords(cleaned);
        if (!words.isEmpty())
            problems << QStringLiteral("\"%1\" (%2)").arg(text, words.join(QLatin1Char(' ')));
    }
    return problems;
}

// Answers the next modal dialog of type T with f once it is shown.
template <typename T> void whenShown(std::function<void(T *)> f)
{
    // Call this before the code that opens the dialog: that call blocks, and the timer fires
    // inside the dialog's own event loop. It polls up to 200 times with 10 ms between, about two
    // seconds. If no such dialog comes up, f is not run and what it should have filled stays
    // unchanged, so callers check that afterwards. The lambda copies f, but variables f refers to
    // must live until the dialog has closed.
    QTimer::singleShot(0, [f] {
        for (int i = 0; i < 200; ++i) {
            if (auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget())) {
                f(dialog);
                return;
            }
            QTest::qWait(10);
        }
    });
}

} // namespace

// The tests share one studio window and one demo project, both made in initTestCase(). Qt Test
// runs the slots in the order of declaration, so a later test meets what an earlier one left open,
// such as the document of projectTreeAndMenus().
class TestChineseStudio : public QObject
{
    Q_OBJECT

private:
    // The application does not own an installed translator, so the object is kept here until
    // cleanupTestCase() has removed it.
    std::unique_ptr<QTranslator> m_chinese;
    std::unique_ptr<MyTotalWindow> m_top;
    // Message boxes as the responder saw them, two entries each: the title, then the text. A size
    // of 2 therefore means exactly one notice, provided the list was cleared before.
    QStringList m_notices;

    // Usable only between initTestCase() and cleanupTestCase(), while m_top is set.
    MyMainWindow *w() const { return m_top->mainWindow(); }

    QString report(const QStringList &problems) const
    {
        return QStringLiteral("\nEnglish in the Chinese studio:\n") + problems.join(QLatin1Char('\n'));
    }

private slots:
    void initTestCase()
    {
        // LUMORA_BIN_DIR has to come from the environment of the run; LUMORA_APP_DIR was set by
        // usePrivateHome(). QFile::copy() refuses to overwrite, which is no trouble in a folder
        // made new for this run.
        const QString bin = qEnvironmentVariable("LUMORA_BIN_DIR");
        const QString app = qEnvironmentVariable("LUMORA_APP_DIR");
        for (const char *file : {"configCatchColor.lua", "sys.db"})
            QVERIFY(QFile::copy(bin + "/" + file, app + "/" + file));
        // The language setting is stored before the window is built, so the window can find it at
        // start-up. The private home keeps it out of the user's real configuration.
        QSettings settings(QStringLiteral("Lumora"), QStringLiteral("Rirezazodavi"));
        settings.setValue("DEFAULT/LanguageVersion", 1);
        settings.sync();
        m_chinese = std::make_unique<QTranslator>();
        QVERIFY(m_chinese->load(bin + "/rirezazodavi_cn.qm"));
        // Installed before the window is created, because a text translated while a widget is
        // being built keeps the language of that moment.
        QCoreApplication::installTranslator(m_chinese.get());
        MyMessageBox::setResponder([this](QWidget *, const QString &title, const QString &text, int, int) {
            m_notices << title << text;
            return int(QMessageBox::Ok);
        });
        m_top = std::make_unique<MyTotalWindow>(new QTranslator);
        m_top->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_top.get()));
        // The silent start-up check has ended (nothing listens on its port).
        QVERIFY(QTest::qWaitFor([this] { return !w()->helpPages()->updateDialog()->isChecking(); }, 10000));
        ManageProject project;
        // This project is what the later tests load as "demo" and whose main.lua they open.
        QVERIFY(QDir().mkpath(w()->explorer()->state().workPath + "/demo"));
        QCOMPARE(project.createFiles(w()->explorer()->state().workPath + "/demo/demo.rvnproj", true),
                 QString());
    }

    void cleanupTestCase()
    {
        // The order matters: the window shuts down and is destroyed while the responder and the
        // translator are still in place. The responder captures this object, so it is taken away
        // once the window is gone.
        m_top->mainWindow()->shutdown();
        m_top.reset();
        MyMessageBox::setResponder(nullptr);
        QCoreApplication::removeTranslator(m_chinese.get());
    }

    void window()
    {
        // The device link reads the same at start and after a disconnect.
        MyToolBar *bar = m_top->toolBar();
        // The text at start is the reference; after one round of connected and disconnected the
        // button must show it again, not a second wording for the same state.
        const QString link = bar->_button_add_device->text();
        bar->setShowConnectTip(false);
        bar->isConnected(true);
        bar->setShowConnectTip(false);
        bar->isConnected(false);
        QCOMPARE(bar->_button_add_device->text(), link);
        QStringList texts = shownTexts(m_top.get());
        // shownTexts() does not read the contents of editors, so the log is added line by line.
        texts += w()->debugInfo()->editor()->text().split(QLatin1Char('\n'));
        QVERIFY2(notChinese(texts).isEmpty(), qPrintable(report(notChinese(texts))));
        // Guards against a hollow success: with hardly any texts collected, the check above would
        // pass without having tested much.
        QVERIFY(texts.size() > 50);
    }

    void projectTreeAndMenus()
    {
        const QString work = w()->explorer()->state().workPath;
        w()->explorer()->loadProject(work + "/demo");
        QStandardItemModel *model = w()->explorer()->projectTreeModel();
        QCOMPARE(model->rowCount(), 1);
        QStringList texts;
        // A std::function rather than auto, because the lambda calls itself by name to go down the
        // tree.
        std::function<void(QStandardItem *)> walk = [&](QStandardItem *item) {
            texts << item->text();
            for (int row = 0; row < item->rowCount(); ++row)
                walk(item->child(row));
        };
        walk(model->item(0));
        // The tree's menu on a folder and on a file.
        QStandardItem *sources = model->item(0)->child(0);
        // The tree is expanded first since visualRect() is empty for an item inside a collapsed
        // branch, and the menu would open at the wrong place. The timer is started before the menu
        // is shown so that it can close the popup while showFileMenu() is still running. The
        // actions are read after each showing, once for the folder and once for the file.
        for (QStandardItem *item : {sources, sources->child(0)}) {
            w()->explorer()->projectView()->expandAll();
            QTimer::singleShot(20, [] {
                if (QWidget *popup = QApplication::activePopupWidget())
                    popup->close();
            });
            w()->explorer()->showFileMenu(w()->explorer()->projectView()->visualRect(item->index()).center());
            for (QAction *action : w()->explorer()->fileMenu()->actions())
                texts << action->text();
        }
        // The name the new folder dialog proposes.
        w()->explorer()->projectView()->setCurrentIndex(sources->index());
        QString proposed;
        // Set up before the action is triggered below, since the dialog holds up that call until
        // it is rejected here.
        whenShown<InputProjectName>([&](InputProjectName *dialog) {
            proposed = dialog->_line_project_name->text();
            texts << shownTexts(dialog);
            dialog->reject();
        });
        // The action is picked by its data value, because its text changes with the language.
        for (QAction *action : w()->explorer()->fileMenu()->actions()) {
            if (action->data().toInt() == 9)
                action->trigger();
        }
        // An empty name would mean that the dialog did not appear or proposed nothing.
        QVERIFY(!proposed.isEmpty());
        texts << proposed;
        // notChinese() would accept a name made of digits, so the Chinese characters are asked for
        // directly.
        QVERIFY2(hasCjk(proposed), qPrintable(proposed));
        // A document open: its tab and its menus.
        w()->documentManager()->openDocument(work + "/demo/rvn/src/main.lua", false);
        QCOMPARE(w()->documentManager()->documentPaths().size(), 1);
        texts += shownTexts(m_top.get());
        texts += w()->debugInfo()->editor()->text().split(QLatin1Char('\n'));
        QVERIFY2(notChinese(texts).isEmpty(), qPrintable(report(notChinese(texts))));
    }

    void styleDialog()
    {
        // Opens the document only when none is open, so this test also works when it is run alone.
        if (w()->documentManager()->documentPaths().isEmpty())
            w()->documentManager()->openDocument(w()->explorer()->state().workPath + "/demo/rvn/src/main.lua",
                                                 false);
        QVERIFY(!w()->documentManager()->documentPaths().isEmpty());
        QStringList texts;
        int names = 0;
        // Any modal QDialog matches here. Both variables are filled before setStyle() returns, as
        // the dialog is rejected inside that call.
        whenShown<QDialog>([&](QDialog *dialog) {
            texts = shownTexts(dialog);
            if (auto *table = dialog->findChild<QTableWidget *>())
                names = table->rowCount();
            dialog->reject();
        });
        w()->editorCommands()->setStyle();
        // Stays 0 when no dialog or no table was found, so this also shows that the lambda did its
        // work.
        QVERIFY(names > 10);
        QVERIFY2(notChinese(texts).isEmpty(), qPrintable(report(notChinese(texts))));
    }

    void colourPicking()
    {
        w()->catchScreen();
        PictureEdit *editor = w()->pictureEdit();
        QVERIFY(editor);
        // One even colour over the whole picture: red 10, green 200 and blue 30 are 0a, c8 and 1e
        // in hexadecimal, the 0x0ac81e used for the broken point further down.
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(QColor(10, 200, 30));
        const QString file = qEnvironmentVariable("LUMORA_APP_DIR") + "/picked.png";
        QVERIFY(picture.save(file));
        editor->addPicture(file);
        MyCatchScreen *picker = editor->catchScreenDialog();
        picker->show();
        QVERIFY(QTest::qWaitForWindowExposed(picker));
        // Without a format the loop below would not run once and the test would prove nothing.
        QVERIFY(picker->_combo_format->count() >= 1);
        picker->updatePoint(QPointF(3, 4), QColor(10, 200, 30), 1);

        QStringList texts = shownTexts(editor) + shownTexts(picker);
        QVERIFY2(notChinese(texts).isEmpty(), qPrintable(report(notChinese(texts))));
        // Every format, and the comments of the code it makes.
        for (int i = 0; i < picker->_combo_format->count(); ++i) {
            const QString format = picker->_combo_format->itemText(i);
            QVERIFY2(hasCjk(format), qPrintable(format));
            picker->_combo_format->setCurrentIndex(i);
            // Cleared for each format, so a notice found after GenerateCode() belongs to this
            // format.
            m_notices.clear();
            picker->GenerateCode();
            QVERIFY2(m_notices.isEmpty(), qPrintable(m_notices.join(QLatin1Char('\n'))));
            const QString code =
                picker->_text_left->toPlainText() + "\n" + picker->_text_right->toPlainText();
            int comments = 0;
            for (const QString &line : code.split(QLatin1Char('\n'))) {
                // The comment is what follows the first "--" of a line. It must hold Chinese and
                // no English word, while the code before it is free to be Latin. Lines without a
                // comment are passed over.
                const int at = line.indexOf(QStringLiteral("--"));
                if (at < 0)
                    continue;
                ++comments;
                const QString comment = line.mid(at + 2);
                QVERIFY2(hasCjk(comment) && englishWords(comment).isEmpty(),
                         qPrintable(format + ": " + line));
            }
            // Code without comments would slip through the loop, so each format must yield at
            // least one.
            QVERIFY2(comments > 0, qPrintable(code));
        }
        // A point the script cannot read: its message is Chinese too.
        picker->lineCoord[1]->setText("x,4,0x0ac81e");
        m_notices.clear();
        picker->GenerateCode();
        QCOMPARE(m_notices.size(), 2);
        QVERIFY2(notChinese(m_notices).isEmpty(), qPrintable(report(notChinese(m_notices))));
        picker->hide();
        editor->close();
    }

    void dialogs()
    {
        // Declared ahead of the dialogs and so destroyed after them, which keeps these values
        // valid for a dialog that holds on to a reference.
        QString name = QStringLiteral("demo");
        QString suffix = QStringLiteral(".lua");
        QStringList names{QStringLiteral("other")};
        QVariantMap values{{QStringLiteral("version"), QStringLiteral("1.0.0")}};
        InputProjectName projectName(name, names);
        QString fileName = QStringLiteral("main");
        InputFileName file(suffix, fileName, names);
        MoveDirectory move(name);
        WorkPath work(name);
        setProjectValue attributes(values);
        ConnectDevice connect(nullptr, nullptr, w()->debugInfo(), QStringLiteral("192.168.100.100"), 12121);
        FeedBackInformation feedback(w()->debugInfo());
        MyWaitState wait;
        SearchReplaceDialog search(nullptr);
        Instruction help;
        QStringList texts;
        // The list type is spelled out because pointers to different dialog classes have no common
        // type the compiler could deduce. Each dialog is shown before it is read, since hidden
        // widgets are skipped.
        for (QWidget *dialog :
             std::initializer_list<QWidget *>{&projectName, &file, &move, &work, &attributes, &connect,
                                              &feedback, &wait, &search, &help}) {
            dialog->show();
            QVERIFY(QTest::qWaitForWindowExposed(dialog));
            texts += shownTexts(dialog);
            dialog->close();
        }
        // Duplicates are removed within each dialog but not between them, so a button text used by
        // several dialogs counts several times here.
        QVERIFY(texts.size() > 40);
        QVERIFY2(notChinese(texts).isEmpty(), qPrintable(report(notChinese(texts))));
    }

    void aboutAndUpdateCheck()
    {
        m_notices.clear();
        w()->helpPages()->about();
        // One notice, title and text; the check also makes the access to entry 0 below valid.
        QCOMPARE(m_notices.size(), 2);
        // Titled as what it is, not as every notice.
        QCOMPARE(m_notices.at(0), QString::fromUtf8("\u5173\u4e8e"));
        QVERIFY2(notChinese(m_notices).isEmpty(), qPrintable(report(notChinese(m_notices))));

        CheckUpdateVersion *update = w()->helpPages()->updateDialog();
        w()->helpPages()->checkToUpdate();
        // The address set by usePrivateHome() is a loopback port where nothing is expected to
        // listen, so the check ends with a failure whose wording is examined here.
        QVERIFY(QTest::qWaitFor([update] { return !update->isChecking(); }, 10000));
        // A hidden dialog would give no texts from its labels and buttons, and the check for
        // English would pass on almost nothing.
        QVERIFY(update->isVisible());
        QStringList texts = shownTexts(update);
        texts += w()->debugInfo()->editor()->text().split(QLatin1Char('\n'));
        QVERIFY2(notChinese(texts).isEmpty(), qPrintable(report(notChinese(texts))));
        update->close();
    }
};

int main(int argc, char **argv)
{
    // The private home and executable folder are set up before the QApplication exists;
    // initTestCase() needs that folder for its copies.
    return runStudioTest<TestChineseStudio>(argc, argv);
}
#include "test_chinese_studio.moc"
