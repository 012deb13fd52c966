// Linked with the studio's own main into a test program: once the window is up it
// acts as a user would, through the window's own objects (found by their names). It
// edits the file left open, sets the work path named by LUMORA_DRIVE_WORK_PATH with
// Apply, agrees to move the old one's content and keeps the edit unsaved when asked.
// With LUMORA_DRIVE_IMPORT it instead loads the project folder named there, chosen in
// the folder chooser. With LUMORA_DRIVE_HOLD naming the class of a dialog, it leaves that
// one standing (after Apply in the work-path dialog). With LUMORA_DRIVE_EDIT set it only
// types that text into the file left open ("driver: edited") and answers nothing. What it
// sees goes to standard error ("driver: progress up" once the move or the import is under way).
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QProgressDialog>
#include <QTabWidget>
#include <QTimer>
#include <QWidget>

#include "widgets/filechooser.h"
#include "tests/standingprogress.h"

#include <cstdio>

namespace
{

void say(const char *line)
{
    std::fprintf(stderr, "driver: %s\n", line);
    std::fflush(stderr);
}

void click(QWidget *dialog, const char *name)
{
    if (auto *button = dialog->findChild<QAbstractButton *>(QString::fromLatin1(name)))
        button->click();
}

// The editor of the document in front (the log console is an editor too).
QWidget *documentEditor()
{
    for (QWidget *widget : QApplication::allWidgets()) {
        if (widget->objectName() != QLatin1String("_code_widget") || !widget->inherits("QTabWidget"))
            continue;
        QWidget *page = static_cast<QTabWidget *>(widget)->currentWidget();
        return page && page->inherits("QsciScintilla") ? page : nullptr;
    }
    return nullptr;
}

void tick()
{
    static bool started = false;
    if (qEnvironmentVariableIsSet("LUMORA_DRIVE_EDIT")) {
        QWidget *editor = documentEditor();
        if (started || !editor || QApplication::activeModalWidget())
            return;
        started = true;
        QMetaObject::invokeMethod(editor, "insert",
                                  Q_ARG(QString, qEnvironmentVariable("LUMORA_DRIVE_EDIT")));
        say("edited");
        return;
    }
    static bool progressSeen = false;
    QWidget *modal = QApplication::activeModalWidget();
    const QByteArray kind = modal ? QByteArray(modal->metaObject()->className()) : QByteArray();
    // LUMORA_DRIVE_HOLD names the dialog left standing ("driver: holding"), after Apply in the work-path one.
    static bool holding = false;
    if (holding)
        return;
    const bool hold = !kind.isEmpty() && kind == qgetenv("LUMORA_DRIVE_HOLD");
    if (kind == "WorkPath") {
        if (auto *path = modal->findChild<QLineEdit *>("_line_edit_path"))
            path->setText(qEnvironmentVariable("LUMORA_DRIVE_WORK_PATH"));
        click(modal, "_button_apply");
        if (!hold)
            click(modal, "_button_ok");
    }
    if (hold) {
        holding = true;
        say("holding");
    } else if (kind == "WorkPath") {
    } else if (kind == "MoveDirectory") {
        click(modal, "_button_yes");
    } else if (kind == "MyMessageBox") {
        say("asked");
        click(modal, "_button_no");
    } else if (QProgressDialog *progress = standingProgress()) {
        if (!progressSeen && progress->value() > 0) {
            progressSeen = true;
            say("progress up");
        }
    } else if (!started && !modal && qEnvironmentVariableIsSet("LUMORA_DRIVE_IMPORT")) {
        QAction *loadProject = nullptr;
        for (QWidget *window : QApplication::topLevelWidgets())
            if (!loadProject)
                loadProject = window->findChild<QAction *>("_action_load_project");
        if (!loadProject)
            return;
        started = true;
        FileChooser::setOverride([](const FileChooser::Request &) {
            return QStringList{qEnvironmentVariable("LUMORA_DRIVE_IMPORT")};
        });
        QMetaObject::invokeMethod(loadProject, "trigger", Qt::QueuedConnection);
    } else if (!started && !modal) {
        QWidget *editor = documentEditor();
        QAction *setWorkPath = nullptr;
        for (QWidget *window : QApplication::topLevelWidgets())
            if (!setWorkPath)
                setWorkPath = window->findChild<QAction *>("_action_set_work_path");
        if (!editor || !setWorkPath)
            return;
        started = true;
        QMetaObject::invokeMethod(editor, "insert", Q_ARG(QString, QStringLiteral("-- edited\n")));
        say("edited");
        QMetaObject::invokeMethod(setWorkPath, "trigger", Qt::QueuedConnection);
    }
}

void installDriver()
{
    auto *timer = new QTimer(QCoreApplication::instance());
    QObject::connect(timer, &QTimer::timeout, tick);
    timer->start(20);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installDriver)
