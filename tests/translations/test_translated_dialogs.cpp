// Every dialog of fixed size shows its texts whole in Chinese and in English:
// each label, button, check box, group title, placeholder and table header is
// at least as large as its text.
#include "tests/studiotestmain.h"

#include "capture/mywaitstate.h"
#include "capture/pictureedit.h"
#include "device/connectdevice.h"
#include "device/managesocket.h"
#include "editor/setlexerdialog.h"
#include "editor/textdocument.h"
#include "online/checkupdateversion.h"
#include "online/feedbackinformation.h"
#include "project/inputprojectname.h"
#include "project/movedirectory.h"
#include "project/setprojectvalue.h"
#include "project/workpath.h"
#include "widgets/managedebuginfo.h"
#include "widgets/mymessagebox.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QTableWidget>
#include <QTcpServer>
#include <QTextDocument>
#include <QTimer>
#include <QTranslator>
#include <Qsci/qscilexerlua.h>

#include <memory>

namespace
{

// Class and object name together tell which widget a warning is about.
QString name(const QWidget *w)
{
    return QStringLiteral("%1 %2").arg(QString::fromLatin1(w->metaObject()->className()), w->objectName());
}

// Widest line of a text as the widget's own font draws it.
QSize textSize(const QWidget *w, const QString &text)
{
    // The '&' of a mnemonic is not drawn, so it must not add to the width. With flags of 0 line
    // breaks count: the width is that of the longest line and the height covers all lines.
    QString plain = text;
    plain.remove(QLatin1Char('&'));
    return w->fontMetrics().size(0, plain);
}

// Returns one description for each visible widget whose text does not fit, and an empty list when
// everything measured fits. The dialog must be on screen, as hidden widgets are skipped and sizes
// are final only after layout.
QStringList clippedTexts(QWidget *root)
{
    QStringList found;
    QList<QWidget *> widgets = root->findChildren<QWidget *>();
    widgets.prepend(root);
    for (QWidget *w : qAsConst(widgets)) {
        if (!w->isVisible())
            continue;
        // The contents rectangle leaves out the frame and margins, where no text can go.
        const QRect room = w->contentsRect();
        if (auto *label = qobject_cast<QLabel *>(w)) {
            // Markup is left out because the font metrics would measure the tags as if they were
            // drawn.
            if (label->text().isEmpty() || label->textFormat() == Qt::RichText || label->text().contains('<'))
                continue;
            // A wrapped label adapts to its width, so only its height counts: if the text needs 48
            // pixels at the given width and the label has 30, it is reported. A label that does
            // not wrap must fit both ways.
            const QSize need = label->wordWrap() ? QSize(0, label->heightForWidth(room.width()))
                                                 : textSize(label, label->text());
            if (need.width() > room.width() || need.height() > room.height())
                found << name(w) + QStringLiteral(" \"%1\"").arg(label->text());
        } else if (qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w)) {
            // The size hint includes the indicator and its gap, so it is compared with the full
            // width. This branch must come before the general button branch, which would match
            // these two classes as well and measure only the text.
            if (w->sizeHint().width() > w->width())
                found << name(w) + QStringLiteral(" \"%1\"").arg(static_cast<QAbstractButton *>(w)->text());
        } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            if (!button->text().isEmpty() && textSize(button, button->text()).width() > room.width())
                found << name(w) + QStringLiteral(" \"%1\"").arg(button->text());
        } else if (auto *group = qobject_cast<QGroupBox *>(w)) {
            if (textSize(group, group->title()).width() > group->width())
                found << name(w) + QStringLiteral(" \"%1\"").arg(group->title());
        } else if (auto *edit = qobject_cast<QLineEdit *>(w)) {
            // A placeholder shows only while the field is empty, so a filled field is not
            // measured.
            if (edit->text().isEmpty() && textSize(edit, edit->placeholderText()).width() > room.width())
                found << name(w) + QStringLiteral(" \"%1\"").arg(edit->placeholderText());
        } else if (auto *header = qobject_cast<QHeaderView *>(w)) {
            QAbstractItemModel *model = header->model();
            // Without a model the loop does not start. Only horizontal headers are compared, each
            // text with the width of its own section.
            for (int i = 0; model && i < header->count(); ++i) {
                const QString text = model->headerData(i, header->orientation()).toString();
                if (header->orientation() == Qt::Horizontal &&
                    textSize(header, text).width() > header->sectionSize(i))
                    found << name(w) + QStringLiteral(" \"%1\"").arg(text);
            }
        }
    }
    return found;
}

} // namespace

class TestTranslatedDialogs : public QObject
{
    Q_OBJECT

private:
    // Replaced for each data row by init() and cleanup(), so each run of a test sees one language.
    std::unique_ptr<QTranslator> m_translator;
    TextDocument *m_consoleEditor = nullptr;
    ManageDebugInfo *m_console = nullptr;
    ManageSocket *m_socket = nullptr;

    // Shows the dialog, measures it and closes it again. Pending events are handled first so that
    // the layout has settled. The clipped texts go out as a warning, since the caller learns only
    // true or false; a dialog that never appears counts as a failure too.
    bool check(QWidget *dialog)
    {
        dialog->show();
        if (!QTest::qWaitForWindowExposed(dialog))
            return false;
        QCoreApplication::processEvents();
        const QStringList clipped = clippedTexts(dialog);
        dialog->close();
        if (clipped.isEmpty())
            return true;
        qWarning("%s", qPrintable(QStringLiteral("clipped: ") + clipped.join(QStringLiteral("; "))));
        return false;
    }

private slots:
    void initTestCase()
    {
        // The studio's look: its style sheet and the font the main window sets.
        QFile style(QStringLiteral(":/style.qss"));
        // Style sheet and font come before the first dialog, because both change how much room a
        // text needs.
        QVERIFY(style.open(QIODevice::ReadOnly));
        qApp->setStyleSheet(QString::fromUtf8(style.readAll()));
        // Where the first font is not installed, Qt tries these in turn, so Chinese text is still
        // measured with real glyphs.
        QFont::insertSubstitutions(QStringLiteral("Microsoft YaHei"),
                                   {QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("DejaVu Sans")});
        QApplication::setFont(QFont(QStringLiteral("Microsoft YaHei"), 10));
        m_consoleEditor = new TextDocument();
        m_console = new ManageDebugInfo(m_consoleEditor);
        m_socket = new ManageSocket();
    }

    void cleanupTestCase()
    {
        delete m_socket;
        delete m_console; // deletes its editor too
    }

    void init()
    {
        // The row's tag is the name of the translation file. Each test therefore needs a data
        // function with these tags, or there is no file to load.
        const QString file = QString::fromLatin1(QTest::currentDataTag());
        m_translator = std::make_unique<QTranslator>();
        QVERIFY2(m_translator->load(qEnvironmentVariable("LUMORA_BIN_DIR") + "/" + file), qPrintable(file));
        QCoreApplication::installTranslator(m_translator.get());
    }

    void cleanup()
    {
        // Removed before it is destroyed, so the next row starts without the previous language.
        QCoreApplication::removeTranslator(m_translator.get());
        m_translator.reset();
    }

    void dialogs_data()
    {
        // The tests read only the row's tag; the column exists because rows need one.
        QTest::addColumn<int>("unused");
        QTest::newRow("rirezazodavi_cn.qm") << 0;
        QTest::newRow("rirezazodavi_en.qm") << 0;
    }

    void dialogs()
    {
        QString text = QStringLiteral("demo");
        QStringList names{QStringLiteral("other")};
        QVariantMap values{{QStringLiteral("version"), QStringLiteral("1.0.0")}};

        InputProjectName projectName(text, names);
        QVERIFY(check(&projectName));
        QString noName;
        InputProjectName folderName(noName, names, nullptr, InputProjectName::Folder);
        QVERIFY(check(&folderName));
        MoveDirectory move(text);
        move.setOriginPath(QStringLiteral("/home/someone/Documents/rvnworkspace"));
        QVERIFY(check(&move));
        WorkPath work(text);
        QVERIFY(check(&work));
        setProjectValue attributes(values);
        QVERIFY(check(&attributes));
        QsciLexerLua lexer;
        SetLexerDialog style(&lexer);
        QVERIFY(check(&style));
        ConnectDevice connect(nullptr, m_socket, m_console, QStringLiteral("192.168.100.100"), 12121);
        QVERIFY(check(&connect));
        // The first step and its download link read as one sentence, not as words run together.
        auto *step = connect.findChild<QLabel *>(QStringLiteral("label_2"));
        // Both labels are looked up by object name, so renaming them in the dialog makes the check
        // below fail.
        auto *link = connect.findChild<QLabel *>(QStringLiteral("_label_download"));
        QVERIFY(step && link);
        QTextDocument linkText;
        linkText.setHtml(link->text());
        const QString shownLink = linkText.toPlainText();
        QVERIFY(!step->text().isEmpty() && !shownLink.isEmpty());
        // Fails only if a letter or digit meets another at the seam: "Install" next to "here"
        // would, "Install: " next to "here" would not. Chinese characters count as letters as
        // well. The check before it makes back() and front() valid.
        QVERIFY2(!step->text().back().isLetterOrNumber() || !shownLink.front().isLetterOrNumber(),
                 qPrintable(step->text() + shownLink));
        FeedBackInformation feedback(m_console);
        QVERIFY(check(&feedback));
        MyWaitState wait;
        QVERIFY(check(&wait));
        PictureEdit pictures(m_socket);
        QVERIFY(check(&pictures));
    }

    void updateCheck_data() { dialogs_data(); }

    void updateCheck()
    {
        // While a check runs: a service that takes the request and never answers.
        QTcpServer silent;
        // The system picks a free port. Connections to it succeed, but no code here replies, so
        // the check stays in its running state.
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        const QByteArray refusing = qgetenv("LUMORA_UPDATE_URL");
        qputenv("LUMORA_UPDATE_URL",
                QByteArray("http://127.0.0.1:") + QByteArray::number(silent.serverPort()) + "/update.php");
        CheckUpdateVersion update(m_console);
        update.checkVersion(true);
        QVERIFY(check(&update));
        // Asked after measuring, which proves that the texts measured were those of a running
        // check.
        QVERIFY(update.isChecking());
        // The answer to the user's check: nothing listens on the service's port.
        qputenv("LUMORA_UPDATE_URL", refusing);
        // The first address is back in the environment by now, so this second check is refused and
        // ends instead of hanging.
        update.checkVersion(true);
        QVERIFY(QTest::qWaitFor([&] { return !update.isChecking(); }, 10000));
        // An answer of several lines is the harder case for the label, so its presence is
        // confirmed before measuring.
        QVERIFY(update._label_content->text().contains(QLatin1Char('\n')));
        QVERIFY(check(&update));
    }

    void messageBox_data() { dialogs_data(); }

    void messageBox()
    {
        // Starts as false, so the test also fails when no message box comes up.
        bool fits = false;
        // Set up before showMessage(), which blocks; the timer runs in the box's event loop,
        // measures it and closes it so that the call returns.
        QTimer::singleShot(0, [&] {
            QWidget *box = QApplication::activeModalWidget();
            if (!box)
                return;
            fits = clippedTexts(box).isEmpty();
            if (!fits)
                qWarning("%s", qPrintable(clippedTexts(box).join(QStringLiteral("; "))));
            box->close();
        });
        // The sentence is looked up under the context and source text given here, so both must
        // match the entry in the translation files exactly. Its %1 stays unfilled and is measured
        // as it stands.
        MyMessageBox::showMessage(
            nullptr, QCoreApplication::translate("ProjectExplorer", "remove project"),
            QCoreApplication::translate("ProjectExplorer",
                                        "Are you sure you want to delete the project \"%1\" with all "
                                        "its files? Its open files are closed."),
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
        QVERIFY(fits);
    }
};

int main(int argc, char **argv)
{
    return runStudioTest<TestTranslatedDialogs>(argc, argv);
}
#include "test_translated_dialogs.moc"
