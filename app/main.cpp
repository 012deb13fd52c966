#include "app/mymainwindow.h"
#include "app/mytotalwindow.h"
#include "base/applicationending.h"
#include "base/constants.h"
#include "base/debuglog.h"
#include "base/language.h"
#include "base/platform/crashhandler.h"
#include "base/platform/platformpaths.h"
#include "base/platform/terminationsignals.h"
#include "proto/protoregistration.h"
#include "widgets/mymessagebox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QIcon>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QProcess>
#include <QSessionManager>
#include <QTextCodec>
#include <QTranslator>

#include <cstdlib>

namespace
{
// The schema registers at load, before main runs.
const bool schemaRegistered = [] {
    registerProtocolSchema();
    return true;
}();

const char *const kForumUrl = "https://community.lumora.invalid/forum";

// The studio's translation file for a language; empty for a language it has none of.
QString translationFile(Language language)
{
    if (language == Language::Chinese)
        return executableDirectory() + QStringLiteral("/rirezazodavi_cn.qm");
    if (language == Language::English)
        return executableDirectory() + QStringLiteral("/rirezazodavi_en.qm");
    return QString();
}

// Started by the crash handler in a fresh process: the notice a damaged process cannot show.
int showCrashNotice(int argc, char **argv)
{
    QApplication app(argc, argv);
    // This process is new: it loads the studio's language itself, or the notice would be English.
    QTranslator translator;
    const QString file = translationFile(getLanguageVersion());
    if (!file.isEmpty() && translator.load(file))
        QApplication::installTranslator(&translator);
    QMessageBox box(QMessageBox::Information, QObject::tr("the studio stopped"), QString(), QMessageBox::Ok);
    box.button(QMessageBox::Ok)->setText(MyMessageBox::tr("ok"));
    box.setTextFormat(Qt::RichText);
    box.setText(QObject::tr("application is stoped unexcepted! please report your steps to ") +
                QCoreApplication::translate("Constants", supportContactLine.toUtf8().constData()) +
                QObject::tr(" or ") +
                QStringLiteral("<a style=\"color:red;\" href=\"%1\">%2</a>")
                    .arg(QString::fromLatin1(kForumUrl), QObject::tr("report error forum")));
    box.exec();
    return 0;
}

// Before the application exists: the names the log's folder depends on, the log, the crash handler.
void prepareProcess()
{
    // The log's folder may be the per-user data folder, which these names choose.
    QCoreApplication::setOrganizationName("Lumora");
    QCoreApplication::setApplicationName("Rirezazodavi");

    qInstallMessageHandler(debugLogHandler);
    resetDebugLog();
    installCrashHandler();
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
}

void styleApplication(QApplication &app)
{
    QCoreApplication::setOrganizationName("Lumora");
    QCoreApplication::setOrganizationDomain("lumora.invalid");
    QCoreApplication::setApplicationName("Rirezazodavi");
    QApplication::setWindowIcon(QIcon(":/images/images/myapp.ico"));
    // Stored settings keep the Windows family names; map them to fonts this system has.
    QFont::insertSubstitutions("Microsoft YaHei", {"WenQuanYi Micro Hei", "Noto Sans CJK SC", "DejaVu Sans"});
    QFont::insertSubstitutions("Consolas", {"DejaVu Sans Mono", "Liberation Mono", "Monospace"});

    QFile style(":/style.qss");
    if (style.open(QIODevice::ReadOnly)) {
        app.setStyleSheet(QString::fromUtf8(style.readAll()));
        style.close();
    } else {
        MyMessageBox::showMessage(nullptr, QObject::tr("style configuration"),
                                  QObject::tr("cannot find the config of style"), MyMessageBox::Ok);
    }
}

// The toolkit's texts and the studio's, in the studio's language; the studio's translator
// goes with the window.
QTranslator *installTranslators(QTranslator &toolkitTranslator)
{
    // The toolkit's own texts (file chooser, colour chooser, network errors) in Chinese as well;
    // installed first, so the studio's file takes precedence where both know a text.
    if (getLanguageVersion() == Language::Chinese &&
        toolkitTranslator.load(QStringLiteral("qtbase_zh_CN"),
                               QLibraryInfo::location(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&toolkitTranslator);

    auto *translator = new QTranslator();
    const QString file = translationFile(getLanguageVersion());
    if (!file.isEmpty() && translator->load(file))
        QApplication::installTranslator(translator);
    return translator;
}

// A logout the session announces: asked about while it may ask, else settled as a
// termination is; the windows then close without a question.
void settleOnLogout(QApplication &app, MyTotalWindow *window)
{
    QObject::connect(&app, &QGuiApplication::commitDataRequest, [window](QSessionManager &manager) {
        MyMainWindow *w = window->mainWindow();
        if (!w)
            return;
        const bool mayAsk = manager.allowsInteraction();
        const bool settled = w->settleForLogout(mayAsk);
        if (mayAsk)
            manager.release();
        if (!settled)
            manager.cancel();
    });
}
} // namespace

int main(int argc, char **argv)
{
    if (std::getenv(kCrashNoticeVariable))
        return showCrashNotice(argc, argv);

    prepareProcess();
    QApplication app(argc, argv);
    styleApplication(app);

    QString path;
    for (int i = 1; i < argc; ++i)
        path += QString::fromLocal8Bit(argv[i]);

    QTranslator toolkitTranslator;
    auto *window = new MyTotalWindow(installTranslators(toolkitTranslator));
    if (!path.isEmpty() && QFileInfo::exists(path))
        window->loadProject(path);
    window->show();
    // A termination ends every event loop, a modal dialog's too (again at each further
    // signal); the shut-down then runs without a question.
    bool terminated = false;
    TerminationSignals termination;
    QObject::connect(&termination, &TerminationSignals::terminationRequested, [&terminated] {
        terminated = true;
        ApplicationEnding::request(0);
    });
    settleOnLogout(app, window);
    // Logged once a termination request ends the studio cleanly.
    qDebug("studio started");
    const int code = app.exec();
    if (terminated && window->mainWindow())
        window->mainWindow()->shutdownUnattended();
    delete window;
    // The new language's process starts only after this one has shut down and saved.
    if (MyMainWindow::restartRequested())
        QProcess::startDetached(QCoreApplication::applicationFilePath(), QStringList());
    return code;
}
