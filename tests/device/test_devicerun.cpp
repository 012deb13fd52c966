// End to end: the whole studio window against the fake device app, a
// separate process on 127.0.0.1 speaking the device framing.
#include "tests/studiotestmain.h"
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QIcon>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QTranslator>
#include <QtTest>

#include <memory>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <signal.h>
#include <sys/inotify.h>
#include <unistd.h>

#include "app/mymainwindow.h"
#include "app/mytoolbar.h"
#include "app/mytotalwindow.h"
#include "app/mywindowtitle.h"
#include "base/platform/platformpaths.h"
#include "device/connectdevice.h"
#include "device/deviceactions.h"
#include "device/managesocket.h"
#include "editor/documentmanager.h"
#include "editor/managedocument.h"
#include "editor/mytreeview.h"
#include "editor/textdocument.h"
#include "project/manageproject.h"
#include "project/threadjob.h"
#include "project/projectexplorer.h"
#include "project/projectfunctions.h"
#include "project/setprojectvalue.h"
#include "tests/device/bytesread.h"
#include "tests/device/fakedeviceprocess.h"
#include "tests/device/silentaddress.h"
#include "tests/device/turngapmeter.h"
#include "tests/testfiles.h"
#include "widgets/managedebuginfo.h"
#include "widgets/mymessagebox.h"

namespace
{

const char kRestartQuestion[] =
    "ide accept error data,make sure your app is lastest,and it needs to restart,start it now";

QByteArray sha1Of(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1).toHex();
}

QByteArray field(const QByteArray &line, const QByteArray &name)
{
    for (const QByteArray &word : line.split(' ')) {
        if (word.startsWith(name + '='))
            return word.mid(name.size() + 1);
    }
    return QByteArray();
}

// The content of one entry of a zip held in memory.
QByteArray zipEntry(const QByteArray &zipped, const QString &name)
{
    QBuffer buffer;
    buffer.setData(zipped);
    QuaZip zip(&buffer);
    if (!zip.open(QuaZip::mdUnzip) || !zip.setCurrentFile(name))
        return QByteArray();
    QuaZipFile file(&zip);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

} // namespace

class TestDeviceRun : public QObject
{
    Q_OBJECT
    QStringList messages;
    bool modalAnswers = false;
    // The answer to "reload it?"; every other question is answered no.
    int reloadAnswer = QMessageBox::No;

    // Fills in and accepts the connection dialog once it is up.
    static void answerConnectDialog(MyMainWindow *w, quint16 port,
                                    const QString &address = QStringLiteral("127.0.0.1"))
    {
        QTimer::singleShot(0, [w, port, address] {
            ConnectDevice *dialog = w->deviceActions()->connectDialog();
            dialog->findChild<QLineEdit *>(QStringLiteral("_line_ip"))->setText(address);
            dialog->findChild<QSpinBox *>(QStringLiteral("_spin_port"))->setValue(port);
            dialog->findChild<QPushButton *>(QStringLiteral("_button_ok"))->click();
        });
    }

    // Connects through the dialog, as the user does.
    static void connectThroughDialog(MyMainWindow *w, quint16 port)
    {
        answerConnectDialog(w, port);
        w->deviceActions()->connectOrDisconnect();
    }

    // A resource of random bytes, which do not shrink in the package: a package
    // that large cannot go out at once.
    static bool addNoise(ManageProject &project, int bytes)
    {
        QByteArray noise(bytes, Qt::Uninitialized);
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(noise.data()), noise.size() / 4);
        QFile res(project.resDirectory() + QStringLiteral("/noise.bin"));
        return res.open(QIODevice::WriteOnly) && res.write(noise) == noise.size();
    }

    // Whether the button shows the resource image as its icon.
    static bool showsIcon(QPushButton *button, const char *resource)
    {
        const QImage wanted = QIcon(QString::fromLatin1(resource)).pixmap(32).toImage();
        return !wanted.isNull() && button->icon().pixmap(32).toImage() == wanted;
    }

    static int linesOf(MyMainWindow *w, const QString &line)
    {
        // Each console line starts with its time in brackets.
        int count = 0;
        for (const QString &shown : w->debugInfo()->editor()->text().split(QLatin1Char('\n')))
            count += shown.endsWith(QStringLiteral("] ") + line);
        return count;
    }

    // A project in the work folder, which becomes the studio's, selected in the project tree.
    static void selectNewProject(MyMainWindow *w, ManageProject &project, const QString &work)
    {
        w->explorer()->state().workPath = work;
        QVERIFY(QDir(work).mkpath(QStringLiteral("MyGame")));
        QCOMPARE(project.createFiles(work + QStringLiteral("/MyGame/MyGame.rvnproj"), true), QString());
        project.buildTree(w->explorer()->projectTreeModel());
        w->explorer()->projectView()->setCurrentIndex(w->explorer()->projectTreeModel()->index(0, 0));
    }

    // A new project with `noise` bytes of resources, and a link to a device
    // app that has answered the studio's first requests.
    static bool projectOnDevice(MyMainWindow *w, ManageProject &project, const QString &work, int noise,
                                FakeDeviceProcess &fake)
    {
        selectNewProject(w, project, work);
        if (!addNoise(project, noise) || !fake.start())
            return false;
        connectThroughDialog(w, fake.port);
        return w->socket()->isConnected() && !fake.waitFor("frame 19").isEmpty();
    }

    // Toolbar and every device action in the idle, disconnected state.
    static void verifyIdleAndDisconnected(MyMainWindow *w)
    {
        MyToolBar *bar = w->toolBar();
        MyWindowTitle *title = w->titleBar();
        QVERIFY(!w->socket()->isConnected());
        QVERIFY(!bar->_button_add_device->property("ISCONNECT").toBool());
        QVERIFY(!w->deviceActions()->scriptStarted());
        QVERIFY(!w->deviceActions()->previewStarted());
        QCOMPARE(bar->_button_run->text(), QStringLiteral("run"));
        QCOMPARE(bar->_button_run->toolTip(), QStringLiteral("run(F5)"));
        QCOMPARE(bar->_button_preview_ui->text(), QStringLiteral("preview ui"));
        QVERIFY(title->_action_run->isEnabled());
        QVERIFY(title->_action_preview_ui->isEnabled());
        QVERIFY(!title->_action_stop->isEnabled());
        QVERIFY(title->_action_connect_device->isEnabled());
        QVERIFY(!title->_action_disconnect_device->isEnabled());
    }

private slots:
    void init()
    {
        messages.clear();
        MyMessageBox::setResponder([this](QWidget *, const QString &, const QString &text, int, int) {
            messages << text;
            if (modalAnswers) {
                // Like a real modal box: events keep flowing while it is open.
                QEventLoop loop;
                QTimer::singleShot(300, &loop, &QEventLoop::quit);
                loop.exec();
            }
            if (text == QStringLiteral("the file is modified outside,do you want to reload it"))
                return reloadAnswer;
            return int(QMessageBox::No);
        });
        reloadAnswer = QMessageBox::No;
    }

    void wholeRoad()
    {
        auto top = std::make_unique<MyTotalWindow>(new QTranslator);
        MyMainWindow *w = top->mainWindow();
        MyToolBar *bar = w->toolBar();
        MyWindowTitle *title = w->titleBar();

        // A project on disk, shown in the project tree, and a user project
        // that happens to be called "tempProject".
        QTemporaryDir work;
        w->explorer()->state().workPath = work.path();
        QVERIFY(QDir(work.path()).mkpath(QStringLiteral("MyGame")));
        QVERIFY(QDir(work.path()).mkpath(QStringLiteral("tempProject")));
        ManageProject project;
        const QString projectFile = work.filePath(QStringLiteral("MyGame/MyGame.rvnproj"));
        QCOMPARE(project.createFiles(projectFile, true), QString());
        const QString userTemp = work.filePath(QStringLiteral("tempProject/tempProject.rvnproj"));
        ManageProject userProject;
        QCOMPARE(userProject.createFiles(userTemp, true), QString());
        project.buildTree(w->explorer()->projectTreeModel());
        w->explorer()->projectView()->setCurrentIndex(w->explorer()->projectTreeModel()->index(0, 0));

        FakeDeviceProcess fake;
        QVERIFY(fake.start({"--name", "FakePhone", "--version", "android:1.0.8", "--ack-stop"}));

        // Connect through the dialog, as the user does.
        QTimer::singleShot(0, [&] {
            ConnectDevice *dialog = w->deviceActions()->connectDialog();
            dialog->findChild<QLineEdit *>(QStringLiteral("_line_ip"))->setText(QStringLiteral("127.0.0.1"));
            dialog->findChild<QSpinBox *>(QStringLiteral("_spin_port"))->setValue(fake.port);
            dialog->findChild<QPushButton *>(QStringLiteral("_button_ok"))->click();
        });
        w->deviceActions()->connectOrDisconnect();
        QVERIFY(w->socket()->isConnected());
        QCOMPARE(w->deviceAddress, QStringLiteral("127.0.0.1"));
        QCOMPARE(w->devicePort, int(fake.port));
        QVERIFY(!fake.waitFor("frame 19").isEmpty());
        QTRY_COMPARE(bar->_label_device->text(), QStringLiteral("FakePhone"));
        QVERIFY(bar->_button_add_device->property("ISCONNECT").toBool());
        QVERIFY(!messages.contains(QStringLiteral("app version is not fit for IDE,please update app")));

        // Run: the package on disk goes to the device.
        w->deviceActions()->run();
        const QByteArray play = fake.waitFor("frame 3 ");
        QVERIFY(!play.isEmpty());
        const QString package = work.filePath(QStringLiteral("MyGame/MyGame.rvn"));
        QVERIFY(QFile::exists(package));
        QCOMPARE(field(play, "sha1"), sha1Of(package));
        QCOMPARE(field(play, "name"), QByteArray("MyGame"));
        QCOMPARE(field(play, "id"), QByteArray("11"));
        QCOMPARE(field(play, "type"), QByteArray("109"));
        QCOMPARE(field(play, "size").toLongLong(), QFileInfo(package).size());
        QVERIFY(w->deviceActions()->scriptStarted());
        QTRY_COMPARE(bar->_button_run->text(), QStringLiteral("stop"));
        QCOMPARE(bar->_button_run->toolTip(), QStringLiteral("stop(Ctrl+F5)"));
        QVERIFY(!title->_action_run->isEnabled());
        QVERIFY(title->_action_stop->isEnabled());
        // What pressing it does: it stops.
        QVERIFY(showsIcon(bar->_button_run, ":/images/images/stop_icon.png"));

        // Log lines of the script reach the console.
        QVERIFY(fake.command("log hello from the device"));
        QTRY_VERIFY(w->debugInfo()->editor()->text().contains(QStringLiteral("hello from the device")));

        // Stop: sub-command 5, the toolbar back to idle, the device confirms.
        w->deviceActions()->stop();
        QVERIFY(!fake.waitFor("frame 5 ").isEmpty());
        QCOMPARE(bar->_button_run->text(), QStringLiteral("run"));
        QVERIFY(showsIcon(bar->_button_run, ":/images/images/run_icon.png"));
        QVERIFY(title->_action_run->isEnabled());
        QVERIFY(!title->_action_stop->isEnabled());
        QTRY_VERIFY(!w->deviceActions()->scriptStarted());

        // Preview while running: stop first, then the preview package.
        w->deviceActions()->run();
        QVERIFY(!fake.waitFor("frame 3 ").isEmpty());
        QVERIFY(w->deviceActions()->scriptStarted());
        w->deviceActions()->previewUi();
        QVERIFY(!fake.waitFor("frame 5 ").isEmpty());
        const QByteArray preview = fake.waitFor("frame 3 ");
        QCOMPARE(field(preview, "name"), QByteArray("tempProject"));
        QVERIFY(field(preview, "size").toInt() > 0);
        QVERIFY(w->deviceActions()->previewStarted());
        QCOMPARE(bar->_button_preview_ui->text(), QStringLiteral("stop preview ui"));
        QCOMPARE(bar->_button_run->text(), QStringLiteral("run"));
        QVERIFY(!title->_action_preview_ui->isEnabled());
        // The user's own "tempProject" is untouched; the preview folder is gone.
        QVERIFY(QFile::exists(userTemp));
        QVERIFY(QFile::exists(userProject.sourceDirectory() + QStringLiteral("/main.lua")));
        QTRY_VERIFY(!QFileInfo::exists(previewDirectory()));
        QVERIFY(!w->debugInfo()->editor()->text().contains(QStringLiteral("preview ui fail")));

        // A burst of garbage: one restart question, however many bad reads.
        modalAnswers = true;
        messages.clear();
        QVERIFY(fake.command("split 64"));
        QVERIFY(fake.command("garbage 4000"));
        QTRY_VERIFY(messages.contains(QString::fromLatin1(kRestartQuestion)));
        QTest::qWait(800);
        QCOMPARE(messages.count(QString::fromLatin1(kRestartQuestion)), 1);
        QVERIFY(!MyMainWindow::restartRequested());
        modalAnswers = false;

        // The device closes the link: disconnected state.
        QVERIFY(fake.command("split 0"));
        QVERIFY(fake.command("close"));
        QTRY_VERIFY(!w->socket()->isConnected());
        QTRY_VERIFY(!bar->_button_add_device->property("ISCONNECT").toBool());
        QVERIFY(!w->deviceActions()->scriptStarted());
        QVERIFY(!w->deviceActions()->previewStarted());
        QCOMPARE(bar->_button_run->text(), QStringLiteral("run"));
        QVERIFY(w->socket()->deviceName().isEmpty());
    }

    // A package that could not be sent leaves the toolbar idle and nothing running.
    void sendFailureStaysIdle_data()
    {
        QTest::addColumn<bool>("preview");
        QTest::newRow("run") << false;
        QTest::newRow("preview") << true;
    }

    void sendFailureStaysIdle()
    {
        QFETCH(bool, preview);
        auto top = std::make_unique<MyTotalWindow>(new QTranslator);
        MyMainWindow *w = top->mainWindow();
        MyToolBar *bar = w->toolBar();
        MyWindowTitle *title = w->titleBar();

        QTemporaryDir work;
        w->explorer()->state().workPath = work.path();
        QVERIFY(QDir(work.path()).mkpath(QStringLiteral("MyGame")));
        ManageProject project;
        QCOMPARE(project.createFiles(work.filePath(QStringLiteral("MyGame/MyGame.rvnproj")), true),
                 QString());
        project.buildTree(w->explorer()->projectTreeModel());
        w->explorer()->projectView()->setCurrentIndex(w->explorer()->projectTreeModel()->index(0, 0));

        FakeDeviceProcess fake;
        QVERIFY(fake.start());
        QVERIFY(w->socket()->connectToDevice(QStringLiteral("127.0.0.1"), fake.port, true));
        QVERIFY(!fake.waitFor("frame 19").isEmpty());
        // The device is gone, but no event has told the studio yet: the link
        // still looks up and the write of the package fails.
        fake.stop();
        QVERIFY(w->socket()->isConnected());
        if (preview)
            w->deviceActions()->previewUi();
        else
            w->deviceActions()->run();

        // The package goes out (or not) while the event loop turns.
        QTRY_VERIFY(!w->socket()->isConnected());
        QVERIFY(!w->deviceActions()->scriptStarted());
        QVERIFY(!w->deviceActions()->previewStarted());
        QCOMPARE(bar->_button_run->text(), QStringLiteral("run"));
        QCOMPARE(bar->_button_preview_ui->text(), QStringLiteral("preview ui"));
        QVERIFY(title->_action_run->isEnabled());
        QVERIFY(title->_action_preview_ui->isEnabled());
        QVERIFY(!title->_action_stop->isEnabled());
        const QString console = w->debugInfo()->editor()->text();
        // Seen while the package was being built, or when it was sent.
        QVERIFY2(console.contains(QStringLiteral("send message failed")) ||
                     console.contains(QStringLiteral("socket is not writable")) ||
                     console.contains(QStringLiteral("disconnect from host")),
                 qPrintable(console));
        QVERIFY(!console.contains(QStringLiteral("send message over...")));
    }

    // The device goes away while a script runs: everything says so, and
    // after connecting again F5 runs the project.
    void deviceDroppedMidRun()
    {
        auto top = std::make_unique<MyTotalWindow>(new QTranslator);
        MyMainWindow *w = top->mainWindow();
        QTemporaryDir work;
        ManageProject project;
        selectNewProject(w, project, work.path());
        FakeDeviceProcess fake;
        QVERIFY(fake.start({"--name", "FakePhone", "--version", "android:1.0.8"}));
        connectThroughDialog(w, fake.port);
        QVERIFY(w->socket()->isConnected());
        QVERIFY(!w->titleBar()->_action_connect_device->isEnabled());
        QVERIFY(w->titleBar()->_action_disconnect_device->isEnabled());
        w->titleBar()->_action_run->trigger();
        QVERIFY(!fake.waitFor("frame 3 ").isEmpty());
        QVERIFY(w->deviceActions()->scriptStarted());

        QVERIFY(fake.command("close"));
        QTRY_VERIFY(!w->socket()->isConnected());
        verifyIdleAndDisconnected(w);

        connectThroughDialog(w, fake.port);
        QVERIFY(w->socket()->isConnected());
        QVERIFY(!w->titleBar()->_action_connect_device->isEnabled());
        QVERIFY(w->titleBar()->_action_disconnect_device->isEnabled());
        w->titleBar()->_action_run->trigger();
        QVERIFY(!fake.waitFor("frame 3 ").isEmpty());
        QVERIFY(w->deviceActions()->scriptStarted());
        QCOMPARE(w->toolBar()->_button_run->text(), QStringLiteral("stop"));
    }

    // A large package goes out while the studio keeps answering, its button
    // showing how far it got; stopping, pressing run again or disconnecting
    // gives it up at once, and nothing of it reaches the device later.
    void largeRunKeepsStudioAnswering_data()
    {
        QTest::addColumn<QString>("end");
        QTest::newRow("device reads it") << "read";
        QTest::newRow("Ctrl+F5") << "stop";
        QTest::newRow("run pressed again") << "run";
        QTest::newRow("disconnect") << "disconnect";
    }

    void largeRunKeepsStudioAnswering()
    {
        QFETCH(QString, end);
        auto top = std::make_unique<MyTotalWindow>(new QTranslator);
        MyMainWindow *w = top->mainWindow();
        MyToolBar *bar = w->toolBar();
        MyWindowTitle *title = w->titleBar();
        QTemporaryDir work;
        ManageProject project;
        FakeDeviceProcess fake;
        QVERIFY(projectOnDevice(w, project, work.path(), 24 * 1024 * 1024, fake));
        const bool reads = end == QLatin1String("read");
        if (!reads)
            QVERIFY(::kill(pid_t(fake.pid()), SIGSTOP) == 0);

        // What the run button shows as the package goes out.
        QStringList shown;
        connect(w->socket(), &ManageSocket::sendProgress, this, [&] { shown << bar->_button_run->text(); });
        // Packing the project is not part of this: the longest the event loop
        // stood still once F5 has started the send.
        title->_action_run->trigger();
        TurnGapMeter gaps;
        QVERIFY(w->deviceActions()->scriptStarted());
        QVERIFY(!title->_action_run->isEnabled());
        QVERIFY(title->_action_stop->isEnabled());
        // Many MiB read and framed first: seconds on a busy machine.
        QTRY_VERIFY_WITH_TIMEOUT(!shown.isEmpty(), 60000);

        if (reads) {
            const QByteArray play = fake.waitFor("frame 3 ");
            QVERIFY(!play.isEmpty());
            QCOMPARE(field(play, "sha1"), sha1Of(work.filePath(QStringLiteral("MyGame/MyGame.rvn"))));
            QTRY_COMPARE(bar->_button_run->text(), QStringLiteral("stop"));
            gaps.stop();
            QVERIFY(w->deviceActions()->scriptStarted());
            QVERIFY(w->socket()->isConnected());
            QVERIFY(w->debugInfo()->editor()->text().contains(QStringLiteral("send message over...")));
        } else {
            QTest::qWait(500);
            QVERIFY(w->socket()->sendingScript());
            if (end == QLatin1String("stop"))
                title->_action_stop->trigger();
            else if (end == QLatin1String("run"))
                bar->_button_run->click();
            else
                bar->_button_add_device->click();
            gaps.stop();
            // At once, not at the time-out.
            QVERIFY(!w->socket()->sendingScript());
            ::kill(pid_t(fake.pid()), SIGCONT);
            verifyIdleAndDisconnected(w);
            // The package cut short took the link with it, once: the run state says so too.
            QCOMPARE(int(w->runState()), int(DeviceRunState::Disconnected));
            QCOMPARE(linesOf(w, QStringLiteral("disconnect from host")), 1);
            if (end == QLatin1String("disconnect"))
                QVERIFY2(!messages.contains(QStringLiteral("connect failed")),
                         qPrintable(messages.join('|')));
            QVERIFY(!fake.waitFor("disconnected").isEmpty());
            QTest::qWait(200);
            for (const QByteArray &event : fake.events)
                QVERIFY2(!event.startsWith("frame 3 "), event.constData());
        }
        for (const QString &text : shown)
            QVERIFY2(QRegularExpression(QStringLiteral("^sending \\d+%$")).match(text).hasMatch(),
                     qPrintable(text));
        qInfo() << "longest gap between ticks:" << gaps.longest() << "ms";
        QVERIFY2(gaps.longest() < 1000, qPrintable(QString::number(gaps.longest())));
    }

    // Packing a large project happens while the window goes on answering; its
    // button says so, and the package then goes out as before. The resources
    // are random bytes, which the package cannot shrink.
    void packingKeepsStudioAnswering_data()
    {
        QTest::addColumn<bool>("preview");
        QTest::newRow("run") << false;
        QTest::newRow("preview") << true;
    }

    void packingKeepsStudioAnswering()
    {
        QFETCH(bool, preview);
        auto top = std::make_unique<MyTotalWindow>(new QTranslator);
        MyMainWindow *w = top->mainWindow();
        MyToolBar *bar = w->toolBar();
        MyWindowTitle *title = w->titleBar();
        QTemporaryDir work;
        ManageProject project;
        FakeDeviceProcess fake;
        QVERIFY(projectOnDevice(w, project, work.path(), 40 * 1024 * 1024, fake));

        QElapsedTimer clock;
        clock.start();
        TurnGapMeter gaps;
        (preview ? title->_action_preview_ui : title->_action_run)->trigger();
        const qint64 returned = clock.elapsed();
        QPushButton *button = preview ? bar->_button_preview_ui : bar->_button_run;
        QCOMPARE(button->text(), QStringLiteral("packing..."));
        QVERIFY(title->_action_stop->isEnabled());
        QVERIFY(!(preview ? title->_action_preview_ui : title->_action_run)->isEnabled());
        QVERIFY(showsIcon(bar->_button_run,
                          preview ? ":/images/images/run_icon.png" : ":/images/images/stop_icon.png"));
        QVERIFY(preview ? w->deviceActions()->previewStarted() : w->deviceActions()->scriptStarted());
        const QByteArray play = fake.waitFor("frame 3 ", 60000);
        QVERIFY(!play.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(
            button->text(), preview ? QStringLiteral("stop preview ui") : QStringLiteral("stop"), 30000);
        gaps.stop();
        qInfo() << "action returned after" << returned << "ms; package on the device after" << clock.elapsed()
                << "ms; longest gap between ticks:" << gaps.longest() << "ms";
        QCOMPARE(field(play, "name"), preview ? QByteArray("tempProject") : QByteArray("MyGame"));
        QVERIFY(field(play, "size").toLongLong() > 40 * 1024 * 1024);
        if (!preview)
            QCOMPARE(field(play, "sha1"), sha1Of(work.filePath(QStringLiteral("MyGame/MyGame.rvn"))));
        QVERIFY(preview ? w->deviceActions()->previewStarted() : w->deviceActions()->scriptStarted());
        ThreadJob::waitForAll();
        QVERIFY(!QFileInfo::exists(previewDirectory()));
        // Packing 40 MB froze the window for over a second; a busy machine stretches gaps a few times.
        QVERIFY2(gaps.longest() < 500, qPrintable(QString::number(gaps.longest())));
    }

    // Switching between a preview and a run keeps the pause the device needs after the
    // stop, with the window answering all the while; pressing the new one again during
    // the pause gives it up, and the device's confirmation of the stop does not.
    void switchingKeepsStudioAnswering_data()
    {
        QTest::addColumn<bool>("fromPreview");
        QTest::addColumn<bool>("pressedAgain");
        QTest::newRow("preview to run") << true << false;
        QTest::newRow("run to preview") << false << false;
        QTest::newRow("preview to run, run pressed again") << true << true;
        QTest::newRow("run to preview, preview pressed again") << false << true;
    }

    void switchingKeepsStudioAnswering()
    {
        QFETCH(bool, fromPreview);
        QFETCH(bool, pressedAgain);
        auto top = std::make_unique<MyTotalWindow>(new QTranslator);
        MyMainWindow *w = top->mainWindow();
        MyToolBar *bar = w->toolBar();
        QTemporaryDir work;
        ManageProject project;
        selectNewProject(w, project, work.path());
        FakeDeviceProcess fake;
        QVERIFY(fake.start({"--ack-stop"}));
        connectThroughDialog(w, fake.port);
        QVERIFY(!fake.waitFor("frame 19").isEmpty());
        QAction *first = fromPreview ? w->titleBar()->_action_preview_ui : w->titleBar()->_action_run;
        QPushButton *second = fromPreview ? bar->_button_run : bar->_button_preview_ui;
        first->trigger();
        QVERIFY(!fake.waitFor("frame 3 ").isEmpty());
        QTRY_VERIFY(fromPreview ? w->deviceActions()->previewStarted() : w->deviceActions()->scriptStarted());
        QTRY_COMPARE(int(w->runState()),
                     int(fromPreview ? DeviceRunState::Previewing : DeviceRunState::Running));

        QSignalSpy confirmed(w->socket(), &ManageSocket::stopRunning);
        QElapsedTimer clock;
        clock.start();
        // The window answers during the pause: its loop turns while the start waits.
        int turnsInPause = 0;
        QTimer turns;
        QObject::connect(&turns, &QTimer::timeout,
                         [&] { turnsInPause += w->deviceActions()->switchPending() ? 1 : 0; });
        turns.start(0);
        second->click();
        const qint64 returned = clock.elapsed();
        QVERIFY(!fake.waitFor("frame 5 ").isEmpty());
        if (pressedAgain) {
            second->click();
            QCOMPARE(int(w->runState()), int(DeviceRunState::Idle));
            // Nothing is left to go out: no pause under way, no package built or sent.
            QVERIFY(!w->deviceActions()->switchPending());
            QVERIFY(!w->deviceActions()->packingBusy());
            QVERIFY(!w->socket()->sendingScript());
            // Nor did anything go out after the first package: a request sent now is the
            // next frame the device sees.
            const int seen = fake.consumed;
            w->socket()->requestDeviceInfo();
            QVERIFY(!fake.waitFor("frame 19 ").isEmpty());
            turns.stop();
            for (int i = seen; i < fake.consumed; ++i)
                QVERIFY2(!fake.events.at(i).startsWith("frame 3 "), fake.events.at(i).constData());
            QVERIFY(!w->deviceActions()->scriptStarted() && !w->deviceActions()->previewStarted());
            QCOMPARE(int(w->runState()), int(DeviceRunState::Idle));
            QVERIFY(turnsInPause > 0);
            return;
        }
        // The stop is confirmed during the pause; the new one is under way all the same.
        QVERIFY(!confirmed.isEmpty() || confirmed.wait(60000));
        QVERIFY(fromPreview ? w->deviceActions()->scriptStarted() : w->deviceActions()->previewStarted());
        const QByteArray play = fake.waitFor("frame 3 ");
        const qint64 sent = clock.elapsed();
        QVERIFY(!play.isEmpty());
        QCOMPARE(field(play, "name"), fromPreview ? QByteArray("MyGame") : QByteArray("tempProject"));
        QTRY_COMPARE(int(w->runState()),
                     int(fromPreview ? DeviceRunState::Running : DeviceRunState::Previewing));
        turns.stop();
        qInfo() << "the click returned after" << returned << "ms, the package went out after" << sent
                << "ms; turns of the loop during the pause:" << turnsInPause;
        QVERIFY(sent >= DeviceActions::switchPauseMs);
        QVERIFY(!w->deviceActions()->previewStarted() || !w->deviceActions()->scriptStarted());
        // The pause is waited out while the loop turns, not on the spot.
        QVERIFY(turnsInPause > 0);
    }

    // A package being built is given up by whatever gives up the run: it is
    // never finished, written or sent, and the window is idle at once.
    void givingUpThePacking_data()
    {
        QTest::addColumn<QString>("end");
        QTest::addColumn<bool>("preview");
        QTest::newRow("Ctrl+F5") << "stop" << false;
        QTest::newRow("run pressed again") << "run" << false;
        QTest::newRow("preview pressed again") << "preview" << true;
        QTest::newRow("disconnect") << "disconnect" << false;
        QTest::newRow("window closed") << "close" << false;
        QTest::newRow("preview, window closed") << "close" << true;
    }

    void givingUpThePacking()
    {
        QFETCH(QString, end);
        QFETCH(bool, preview);
        auto top = std::make_unique<MyTotalWindow>(new QTranslator);
        MyMainWindow *w = top->mainWindow();
        MyToolBar *bar = w->toolBar();
        QTemporaryDir work;
        ManageProject project;
        FakeDeviceProcess fake;
        QVERIFY(projectOnDevice(w, project, work.path(), 64 * 1024 * 1024, fake));
        const QString package = work.filePath(QStringLiteral("MyGame/MyGame.rvn"));
        messages.clear();

        (preview ? w->titleBar()->_action_preview_ui : w->titleBar()->_action_run)->trigger();
        QTest::qWait(100);
        QVERIFY(w->deviceActions()->packingBusy());
        // What the process read from here on: a build given up stops reading within a piece.
        const qint64 readBefore = bytesReadByThisProcess();
        if (end == QLatin1String("stop"))
            w->titleBar()->_action_stop->trigger();
        else if (end == QLatin1String("run"))
            bar->_button_run->click();
        else if (end == QLatin1String("preview"))
            bar->_button_preview_ui->click();
        else if (end == QLatin1String("disconnect"))
            bar->_button_add_device->click();
        else
            top.reset();
        ThreadJob::waitForAll();
        const qint64 readAfter = bytesReadByThisProcess() - readBefore;
        qInfo() << "the build read" << readAfter << "bytes after it was given up";
        // Packing the rest would read what is left of the 64 MiB (a preview copies them first).
        // A closed window gives the build up only once its shut-down is over, however long
        // that takes: there only what the build leaves behind is looked at.
        if (top)
            QVERIFY2(readAfter < 16 * 1024 * 1024, qPrintable(QString::number(readAfter)));
        QVERIFY(!QFileInfo::exists(package));
        QVERIFY(!QFileInfo::exists(previewDirectory()));
        if (top) {
            QVERIFY(!w->deviceActions()->packingBusy());
            QVERIFY(!w->deviceActions()->scriptStarted() && !w->deviceActions()->previewStarted());
            const bool linked = end != QLatin1String("disconnect");
            QCOMPARE(w->socket()->isConnected(), linked);
            QCOMPARE(int(w->runState()), int(linked ? DeviceRunState::Idle : DeviceRunState::Disconnected));
            QCOMPARE(bar->_button_run->text(), QStringLiteral("run"));
            QCOMPARE(bar->_button_preview_ui->text(), QStringLiteral("preview ui"));
            QVERIFY(showsIcon(bar->_button_run, ":/images/images/run_icon.png"));
            QVERIFY(w->titleBar()->_action_run->isEnabled());
            QVERIFY(!w->titleBar()->_action_stop->isEnabled());
            QCOMPARE(linesOf(w, QStringLiteral("disconnect from host")), linked ? 0 : 1);
            QVERIFY(messages.isEmpty());
        }
        QTest::qWait(500);
        for (const QByteArray &event : fake.events)
            QVERIFY2(!event.startsWith("frame 3 ") && !event.startsWith("frame 5 "), event.constData());
        if (top) {
            // The link still works: the next run goes out.
            if (end != QLatin1String("disconnect")) {
                QVERIFY(QFile::remove(project.resDirectory() + QStringLiteral("/noise.bin")));
                w->deviceActions()->run();
                QVERIFY(!fake.waitFor("frame 3 ").isEmpty());
                QTRY_COMPARE(bar->_button_run->text(), QStringLiteral("stop"));
            }
        }
    }

    // The preview's copy of the resources stops at the cancel that gives the preview
    // up: the kernel, watching the copy's folder, sees no file begun afterwards but
    // the one under way then.
    void previewCopyStopsAtACancel()
    {
        auto top = std::make_unique<MyTotalWindow>(new QTranslator);
        MyMainWindow *w = top->mainWindow();
        QTemporaryDir work;
        ManageProject project;
        FakeDeviceProcess fake;
        QVERIFY(projectOnDevice(w, project, work.path(), 0, fake));
        const QString res = project.resDirectory();
        QVERIFY(writeBytes(res + "/a.txt", "first"));
        const QByteArray block(128 * 1024, 'b');
        for (int i = 0; i < 200; ++i)
            QVERIFY(writeBytes(QStringLiteral("%1/b%2.bin").arg(res).arg(i, 3, 10, QLatin1Char('0')), block));
        messages.clear();

        w->titleBar()->_action_preview_ui->trigger();
        const QString copy = previewDirectory() + "/rvn/res";
        QElapsedTimer bound;
        bound.start();
        while (!QFileInfo::exists(copy + "/a.txt") && w->deviceActions()->packingBusy() &&
               bound.elapsed() < 60000)
            QThread::yieldCurrentThread();
        QVERIFY2(QFileInfo::exists(copy + "/a.txt"), "the preview never began its copy");
        const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        QVERIFY(watch >= 0);
        QVERIFY(inotify_add_watch(watch, QFile::encodeName(copy).constData(), IN_CREATE) >= 0);
        const auto created = [watch] {
            QStringList names;
            alignas(struct inotify_event) char buffer[64 * 1024];
            ssize_t got = 0;
            while ((got = ::read(watch, buffer, sizeof buffer)) > 0) {
                for (char *at = buffer; at < buffer + got;) {
                    const auto *event = reinterpret_cast<const struct inotify_event *>(at);
                    if ((event->mask & IN_CREATE) && event->len > 0)
                        names << QString::fromUtf8(event->name);
                    at += sizeof(struct inotify_event) + event->len;
                }
            }
            return names;
        };
        w->toolBar()->_button_preview_ui->click();
        const QStringList beforeCancel = created();
        ThreadJob::waitForAll();
        const QStringList afterCancel = created();
        ::close(watch);
        qInfo() << "files begun between the watch and the cancel:" << beforeCancel.size()
                << "after it:" << afterCancel.size();
        QVERIFY2(afterCancel.size() <= 1, qPrintable(afterCancel.join(", ")));
        QVERIFY(!QFileInfo::exists(previewDirectory()));
        QVERIFY(!w->deviceActions()->packingBusy());
        QVERIFY(!w->deviceActions()->previewStarted());
        QVERIFY(messages.isEmpty());
        for (const QByteArray &event : fake.events)
            QVERIFY2(!event.startsWith("frame 3 "), event.constData());
    }

    // The manifest saved while F5 packs stays as saved, from the editor or from the
    // attributes dialog: the package's digest goes in beside the user's change.
    void manifestSavedWhilePackingIsKept_data()
    {
        QTest::addColumn<bool>("throughDialog");
        QTest::newRow("editor") << false;
        QTest::newRow("attributes dialog") << true;
    }

    void manifestSavedWhilePackingIsKept()
    {
        QFETCH(bool, throughDialog);
        auto top = std::make_unique<MyTotalWindow>(new QTranslator);
        MyMainWindow *w = top->mainWindow();
        QTemporaryDir work;
        ManageProject project;
        FakeDeviceProcess fake;
        QVERIFY(projectOnDevice(w, project, work.path(), 4, fake));
        // Many scripts: checking and zipping them takes a while.
        QByteArray script("local t = {}\n");
        for (int line = 0; script.size() < 100 * 1024; ++line)
            script += QByteArray("t[") + QByteArray::number(line) +
                      "] = { a = 1, b = \"text\", c = function(x) return x * 2 end }\n";
        for (int i = 0; i < 400; ++i) {
            QFile file(project.sourceDirectory() + QStringLiteral("/script%1.lua").arg(i));
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(script) == script.size());
        }
        const QString manifest = project.projectDir + QStringLiteral("/rvn/manifest.json");
        auto versionOnDisk = [&] {
            QFile file(manifest);
            return file.open(QIODevice::ReadOnly)
                       ? QJsonDocument::fromJson(file.readAll()).object().value("version").toString()
                       : QString();
        };
        QCOMPARE(versionOnDisk(), QStringLiteral("1.0.0"));
        auto documentIndex = [&] {
            for (int i = 0; i < w->documentManager()->documentPaths().size(); ++i) {
                if (w->documentManager()->documentAt(i)->filePath() == manifest)
                    return i;
            }
            return -1;
        };
        if (!throughDialog) {
            w->documentManager()->openDocument(manifest, false);
            QVERIFY(documentIndex() >= 0);
        }

        w->titleBar()->_action_run->trigger();
        QTest::qWait(100);
        QVERIFY(w->deviceActions()->packingBusy());
        if (throughDialog) {
            bool edited = false;
            QTimer::singleShot(0, [&edited] {
                auto *dialog = qobject_cast<setProjectValue *>(QApplication::activeModalWidget());
                if (!dialog)
                    return;
                for (int row = 0; row < dialog->_table_widget->rowCount(); ++row) {
                    if (dialog->_table_widget->item(row, 0)->text() == QLatin1String("version")) {
                        dialog->_table_widget->item(row, 1)->setText(QStringLiteral("2.0.0"));
                        edited = true;
                    }
                }
                dialog->_button_ok->click();
            });
            w->explorer()->selectFile(w->explorer()->projectTreeModel()->index(0, 0));
            QVERIFY(edited);
        } else {
            auto *document = w->documentManager()->documentAt(documentIndex());
            QVERIFY(document);
            QString text = document->editor()->text();
            text.replace(QStringLiteral("1.0.0"), QStringLiteral("2.0.0"));
            document->editor()->setText(text);
            QVERIFY(w->documentManager()->saveDocument(documentIndex()));
        }
        QCOMPARE(versionOnDisk(), QStringLiteral("2.0.0"));
        QVERIFY2(w->deviceActions()->packingBusy(), "the package was built before the manifest was saved");

        const QByteArray play = fake.waitFor("frame 3 ", 60000);
        QVERIFY(!play.isEmpty());
        QTRY_COMPARE(w->toolBar()->_button_run->text(), QStringLiteral("stop"));
        ThreadJob::waitForAll();
        QCOMPARE(versionOnDisk(), QStringLiteral("2.0.0"));
        // The project's manifest carries the digest of the package that went out.
        QFile package(work.filePath(QStringLiteral("MyGame/MyGame.rvn")));
        QVERIFY(package.open(QIODevice::ReadOnly));
        const QByteArray zipped = package.readAll().mid(8);
        const QByteArray bundle = zipEntry(zipped, QStringLiteral("bin.rvm"));
        QVERIFY(!bundle.isEmpty());
        QFile onDisk(manifest);
        QVERIFY(onDisk.open(QIODevice::ReadOnly));
        const QJsonObject recorded = QJsonDocument::fromJson(onDisk.readAll()).object();
        QCOMPARE(recorded.value("bin_sha1").toString().toLatin1(),
                 QCryptographicHash::hash(bundle, QCryptographicHash::Sha1).toHex());
        QCOMPARE(QJsonDocument::fromJson(zipEntry(zipped, QStringLiteral("manifest.json")))
                     .object()
                     .value("bin_sha1")
                     .toString(),
                 recorded.value("bin_sha1").toString());

        if (!throughDialog) {
            // Reloaded as the studio offers it, the editor holds the user's change too.
            reloadAnswer = QMessageBox::Yes;
            w->documentManager()->changeDocument(documentIndex());
            auto *document = w->documentManager()->documentAt(documentIndex());
            QVERIFY(document->editor()->text().contains(QStringLiteral("\"version\":\"2.0.0\"")));
            QVERIFY(!document->isModified());
        }
    }

    // F5 on a script that does not compile: the notice and the console line
    // say where, in the words of the check, and nothing is sent.
    void syntaxErrorSaysWhere()
    {
        auto top = std::make_unique<MyTotalWindow>(new QTranslator);
        MyMainWindow *w = top->mainWindow();
        // Deep enough that Lua would shorten an absolute path to its end.
        QTemporaryDir work(QDir::tempPath() +
                           QStringLiteral("/a-rather-long-folder-name-for-the-work-XXXXXX"));
        ManageProject project;
        selectNewProject(w, project, work.path());
        QByteArray script;
        for (int i = 1; i <= 10; ++i)
            script += "local v" + QByteArray::number(i) + " = " + QByteArray::number(i) + "\n";
        script += "function broken()\n  return 1\n";
        QFile main(project.sourceDirectory() + QStringLiteral("/main.lua"));
        QVERIFY(main.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QVERIFY(main.write(script) == script.size());
        main.close();
        FakeDeviceProcess fake;
        QVERIFY(fake.start());
        connectThroughDialog(w, fake.port);
        QVERIFY(!fake.waitFor("frame 19").isEmpty());
        messages.clear();
        w->titleBar()->_action_run->trigger();
        QTRY_COMPARE(messages.size(), 1);
        qInfo() << messages;
        const QString expected =
            QStringLiteral("MyGame/rvn/src/main.lua:13: 'end' expected (to close 'function' at "
                           "line 11) near '<eof>'");
        QCOMPARE(messages.first(), QStringLiteral("run script failed:") + expected);
        QCOMPARE(linesOf(w, QStringLiteral("run script failed:") + expected), 1);
        QVERIFY(!w->deviceActions()->scriptStarted());
        QCOMPARE(int(w->runState()), int(DeviceRunState::Idle));
        QTest::qWait(200);
        for (const QByteArray &event : fake.events)
            QVERIFY2(!event.startsWith("frame 3 "), event.constData());
    }

    // F5 on a project whose build cannot be made or packs a file unconverted: the
    // notice says why in the words of the run and names the user's file; a text
    // that cannot be converted goes in as it is, and the run goes on.
    void runSaysWhyAndWhich_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("runs");
        QTest::newRow("empty source folder") << QString() << QByteArray() << false;
        // The script "main" names was renamed outside the studio: no package without it.
        QTest::newRow("no entry script") << "src/start.lua" << QByteArray("print(1)\n") << false;
        QTest::newRow("EUC-TW resource")
            << "res/readme.txt" << QByteArray::fromHex("c4e3c5c6eba9cdfc0adcc9c4a8c8e70a").repeated(20)
            << true;
    }

    void runSaysWhyAndWhich()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, runs);
        auto top = std::make_unique<MyTotalWindow>(new QTranslator);
        MyMainWindow *w = top->mainWindow();
        QTemporaryDir work;
        ManageProject project;
        selectNewProject(w, project, work.path());
        const QString rvn = QFileInfo(project.sourceDirectory()).absolutePath();
        if (file.isEmpty() || file.startsWith(QLatin1String("src/")))
            QVERIFY(QFile::remove(project.sourceDirectory() + QStringLiteral("/main.lua")));
        if (!file.isEmpty()) {
            QFile out(rvn + QLatin1Char('/') + file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            QVERIFY(out.write(bytes) == bytes.size());
        }
        FakeDeviceProcess fake;
        QVERIFY(fake.start());
        connectThroughDialog(w, fake.port);
        QVERIFY(!fake.waitFor("frame 19").isEmpty());
        messages.clear();
        w->titleBar()->_action_run->trigger();
        if (runs) {
            QVERIFY(!fake.waitFor("frame 3 ").isEmpty());
            QVERIFY(messages.isEmpty());
            QCOMPARE(w->debugInfo()->editor()->text().count(rvn + QLatin1Char('/') + file), 1);
            return;
        }
        QTRY_COMPARE(messages.size(), 1);
        QVERIFY2(messages.first().startsWith(QStringLiteral("run script failed:")),
                 qPrintable(messages.first()));
        QVERIFY2(messages.first().contains(project.sourceDirectory()), qPrintable(messages.first()));
        QVERIFY(!messages.first().contains(QStringLiteral("export")));
        QVERIFY(!w->deviceActions()->scriptStarted());
    }

    // F5 with an edit that is not saved before the run (Esc at "overwrite / reload /
    // leave unsaved", or a save that fails): the run stops and says why; neither the
    // text on disk nor the old package goes to the device.
    void unsavedDocumentStopsTheRun_data()
    {
        QTest::addColumn<bool>("preview");
        QTest::addColumn<bool>("saveFails");
        QTest::newRow("run, changed outside, Esc") << false << false;
        QTest::newRow("run, the save fails") << false << true;
        QTest::newRow("preview, changed outside, Esc") << true << false;
    }

    void unsavedDocumentStopsTheRun()
    {
        QFETCH(bool, preview);
        QFETCH(bool, saveFails);
        auto top = std::make_unique<MyTotalWindow>(new QTranslator);
        MyMainWindow *w = top->mainWindow();
        QTemporaryDir work;
        ManageProject project;
        selectNewProject(w, project, work.path());
        FakeDeviceProcess fake;
        QVERIFY(fake.start());
        connectThroughDialog(w, fake.port);
        QVERIFY(!fake.waitFor("frame 19").isEmpty());
        const QString file = (preview ? project.uiDirectory() + QStringLiteral("/ui.json")
                                      : project.sourceDirectory() + QStringLiteral("/main.lua"));
        w->documentManager()->openDocument(file, false);
        auto *document = w->documentManager()->documentAt(0);
        QVERIFY(document);
        document->editor()->insert(preview ? QStringLiteral(" ") : QStringLiteral("-- the edit\n"));
        if (saveFails) {
            // Nothing can be written over a folder.
            QVERIFY(QFile::remove(file));
            QVERIFY(QDir().mkpath(file));
        } else {
            QFile outside(file);
            QVERIFY(outside.open(QIODevice::WriteOnly | QIODevice::Append));
            QVERIFY(outside.write("\n\n") == 2);
        }
        messages.clear();
        // Esc answers Cancel; the failing save is tried (Yes).
        MyMessageBox::setResponder(
            [this, saveFails](QWidget *, const QString &, const QString &text, int, int) {
                messages << text;
                if (text.contains(QStringLiteral("was changed outside the studio")))
                    return int(saveFails ? QMessageBox::Yes : QMessageBox::Cancel);
                return int(QMessageBox::No);
            });
        (preview ? w->titleBar()->_action_preview_ui : w->titleBar()->_action_run)->trigger();
        const QString reason =
            (preview ? QStringLiteral("preview ui failed:") : QStringLiteral("run script failed:")) +
            QStringLiteral("these files were not saved: ") + file;
        QTRY_VERIFY2(messages.contains(reason), qPrintable(messages.join('|')));
        QCOMPARE(linesOf(w, reason), 1);
        QVERIFY(document->isModified());
        QVERIFY(!w->deviceActions()->scriptStarted() && !w->deviceActions()->previewStarted());
        QVERIFY(!w->deviceActions()->packingBusy());
        QCOMPARE(int(w->runState()), int(DeviceRunState::Idle));
        QCOMPARE(w->toolBar()->_button_run->text(), QStringLiteral("run"));
        QCOMPARE(w->toolBar()->_button_preview_ui->text(), QStringLiteral("preview ui"));
        QTest::qWait(300);
        for (const QByteArray &event : fake.events)
            QVERIFY2(!event.startsWith("frame 3 "), event.constData());
    }

    // The device goes away while F5 packs a large project: the build is given up at
    // once, before the "connect failed" notice is even shown (it stays open a while, as
    // a real one does), and no package is put in place.
    void deviceLostWhilePackingStopsTheBuild()
    {
        auto top = std::make_unique<MyTotalWindow>(new QTranslator);
        MyMainWindow *w = top->mainWindow();
        QTemporaryDir work;
        ManageProject project;
        FakeDeviceProcess fake;
        selectNewProject(w, project, work.path());
        QVERIFY(addNoise(project, 64 * 1024 * 1024));
        // The device app, identified: its loss is told as a failed connection.
        QVERIFY(fake.start({"--name", "FakePhone", "--version", "android:1.0.8"}));
        connectThroughDialog(w, fake.port);
        QTRY_COMPARE(w->toolBar()->_label_device->text(), QStringLiteral("FakePhone"));
        const QString package = work.filePath(QStringLiteral("MyGame/MyGame.rvn"));
        QStringList building;
        MyMessageBox::setResponder([&](QWidget *, const QString &, const QString &text, int, int) {
            messages << text;
            if (text.startsWith(QStringLiteral("connect failed"))) {
                building << QStringLiteral("%1 %2")
                                .arg(w->deviceActions()->packingBusy())
                                .arg(w->deviceActions()->scriptStarted());
                // Open as long as packing the rest takes.
                QEventLoop loop;
                QTimer::singleShot(3000, &loop, &QEventLoop::quit);
                loop.exec();
            }
            return int(QMessageBox::Ok);
        });
        w->titleBar()->_action_run->trigger();
        QTest::qWait(100);
        QVERIFY(w->deviceActions()->packingBusy());
        QVERIFY(fake.command("close"));
        QTRY_VERIFY2_WITH_TIMEOUT(!building.isEmpty(), qPrintable(messages.join('|')), 30000);
        QCOMPARE(building, QStringList{QStringLiteral("0 0")});
        QTRY_VERIFY_WITH_TIMEOUT(!w->socket()->isConnected(), 10000);
        ThreadJob::waitForAll();
        QVERIFY(!QFileInfo::exists(package));
        QCOMPARE(int(w->runState()), int(DeviceRunState::Disconnected));
        for (const QByteArray &event : fake.events)
            QVERIFY2(!event.startsWith("frame 3 "), event.constData());
    }

    // The package cannot go out because the device stopped reading: the run
    // is not reported, the link is given up, and nothing of the package
    // reaches the device later.
    void stalledRunGivesUpTheLink()
    {
        auto top = std::make_unique<MyTotalWindow>(new QTranslator);
        MyMainWindow *w = top->mainWindow();
        QTemporaryDir work;
        ManageProject project;
        FakeDeviceProcess fake;
        QVERIFY(projectOnDevice(w, project, work.path(), 24 * 1024 * 1024, fake));
        w->socket()->setTimeouts(3000, 800);
        QVERIFY(::kill(pid_t(fake.pid()), SIGSTOP) == 0);
        w->deviceActions()->run();
        QTRY_VERIFY_WITH_TIMEOUT(!w->socket()->isConnected(), 20000);
        ::kill(pid_t(fake.pid()), SIGCONT);
        verifyIdleAndDisconnected(w);
        QVERIFY(w->debugInfo()->editor()->text().contains(QStringLiteral("send message failed")));
        QVERIFY(!fake.waitFor("disconnected").isEmpty());
        QTest::qWait(200);
        for (const QByteArray &event : fake.events)
            QVERIFY2(!event.startsWith("frame 3 "), event.constData());
    }

    // A device flooding log lines: the studio keeps turning its event loop
    // while every line reaches the console. Only a loose bound, in seconds.
    void logFloodKeepsStudioTurning()
    {
        auto top = std::make_unique<MyTotalWindow>(new QTranslator);
        MyMainWindow *w = top->mainWindow();
        FakeDeviceProcess fake;
        QVERIFY(fake.start());
        QVERIFY(w->socket()->connectToDevice(QStringLiteral("127.0.0.1"), fake.port, false));
        TurnGapMeter gaps;
        fake.process.write("flood 100000 line of a busy script 0123456789\n");
        QVERIFY(!fake.waitFor("done flood", 120000).isEmpty());
        QVERIFY(fake.command("log flood is over"));
        QTRY_VERIFY_WITH_TIMEOUT(w->debugInfo()->editor()->text().contains(QStringLiteral("flood is over")),
                                 120000);
        gaps.stop();
        qInfo() << "longest gap between ticks:" << gaps.longest() << "ms";
        // Only a window that stops turning fails here: a machine busy with
        // other work stretches the gaps many times over. How short they are
        // is measured by the benchmarks.
        QVERIFY2(gaps.longest() < 5000, qPrintable(QString::number(gaps.longest())));
        QVERIFY(w->socket()->isConnected());
    }

    // Something other than the device app answers at the address: one notice
    // naming it, the link dropped, no restart offer and no "connect failed".
    // The device app itself sending unreadable data keeps the restart offer.
    void peerThatIsNotTheDeviceApp_data()
    {
        QTest::addColumn<QString>("peer");
        QTest::newRow("web server answering the request") << "web";
        QTest::newRow("peer speaking HTTP unasked") << "speaks";
        QTest::newRow("port forward with nothing behind it") << "hang-up";
        QTest::newRow("device app, identified") << "app";
    }

    void peerThatIsNotTheDeviceApp()
    {
        QFETCH(QString, peer);
        auto top = std::make_unique<MyTotalWindow>(new QTranslator);
        MyMainWindow *w = top->mainWindow();
        FakeDeviceProcess fake;
        if (peer == QLatin1String("web"))
            QVERIFY(fake.start({"--web"}));
        else if (peer == QLatin1String("speaks"))
            QVERIFY(fake.start());
        else if (peer == QLatin1String("hang-up"))
            QVERIFY(fake.start({"--hang-up"}));
        else
            QVERIFY(fake.start({"--name", "FakePhone", "--version", "android:1.0.8"}));
        // Every notice is modal, as a real box is: events flow while it is open.
        modalAnswers = true;
        connectThroughDialog(w, fake.port);
        const QByteArray http = "HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\n\r\n";
        if (peer == QLatin1String("speaks")) {
            QVERIFY(!fake.waitFor("frame 19").isEmpty());
            QVERIFY(fake.command("raw " + http.toHex()));
        } else if (peer == QLatin1String("app")) {
            QTRY_COMPARE(w->toolBar()->_label_device->text(), QStringLiteral("FakePhone"));
            QVERIFY(fake.command("raw " + http.toHex()));
        }
        const QString notice = QStringLiteral("no device app answered at 127.0.0.1:%1").arg(fake.port);
        if (peer == QLatin1String("app")) {
            QTRY_VERIFY(messages.contains(QString::fromLatin1(kRestartQuestion)));
            QTest::qWait(500);
            QCOMPARE(messages, (QStringList{"connect success", kRestartQuestion}));
            QVERIFY(w->socket()->isConnected());
            modalAnswers = false;
            return;
        }
        QTRY_VERIFY(messages.contains(notice));
        QTest::qWait(500);
        modalAnswers = false;
        QCOMPARE(messages, QStringList{notice});
        verifyIdleAndDisconnected(w);
        QVERIFY(!MyMainWindow::restartRequested());
        const QString console = w->debugInfo()->editor()->text();
        QCOMPARE(console.count(notice), 1);
        QVERIFY2(!console.contains(QStringLiteral("connect failed")), qPrintable(console));
    }

    // The user's own stop or disconnect, cutting a package short, gives up
    // the link: that is no failure to tell about.
    void ownStopTellsNoFailure_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("stop") << "stop";
        QTest::newRow("run again") << "run";
        QTest::newRow("disconnect") << "disconnect";
    }

    void ownStopTellsNoFailure()
    {
        QFETCH(QString, how);
        auto top = std::make_unique<MyTotalWindow>(new QTranslator);
        MyMainWindow *w = top->mainWindow();
        QTemporaryDir work;
        ManageProject project;
        FakeDeviceProcess fake;
        QVERIFY(projectOnDevice(w, project, work.path(), 24 * 1024 * 1024, fake));
        // The device stops reading: the package stays on its way.
        QVERIFY(::kill(pid_t(fake.pid()), SIGSTOP) == 0);
        qint64 went = 0;
        connect(w->socket(), &ManageSocket::sendProgress, this,
                [&went](qint64 written, qint64) { went = written; });
        w->deviceActions()->run();
        QTRY_VERIFY_WITH_TIMEOUT(went > 0, 20000);
        QVERIFY(w->socket()->sendingScript());
        messages.clear();
        if (how == QLatin1String("stop"))
            w->deviceActions()->stop();
        else if (how == QLatin1String("run"))
            w->deviceActions()->run();
        else
            w->deviceActions()->connectOrDisconnect();
        ::kill(pid_t(fake.pid()), SIGCONT);
        QTest::qWait(300);
        QVERIFY2(!messages.contains(QStringLiteral("connect failed")), qPrintable(messages.join('|')));
        QVERIFY(!w->socket()->sendingScript());
    }

    void oldAppIsNoticed()
    {
        auto top = std::make_unique<MyTotalWindow>(new QTranslator);
        MyMainWindow *w = top->mainWindow();
        FakeDeviceProcess fake;
        QVERIFY(fake.start({"--name", "OldPhone", "--version", "android:1.0.7"}));
        QVERIFY(w->socket()->connectToDevice(QStringLiteral("127.0.0.1"), fake.port, true));
        QTRY_COMPARE(w->toolBar()->_label_device->text(), QStringLiteral("OldPhone"));
        QVERIFY(messages.contains(QStringLiteral("app version is not fit for IDE,please update app")));
        QVERIFY(w->socket()->isConnected());
    }

    // F5 or F4 without a device asks to connect; once connected from there the
    // run or preview goes on. The run says which project it runs: the one of the
    // explorer, whatever file is in front.
    void connectingFromRunOrPreviewGoesOn_data()
    {
        QTest::addColumn<bool>("preview");
        QTest::newRow("run") << false;
        QTest::newRow("preview") << true;
    }

    void connectingFromRunOrPreviewGoesOn()
    {
        QFETCH(bool, preview);
        auto top = std::make_unique<MyTotalWindow>(new QTranslator);
        MyMainWindow *w = top->mainWindow();
        QTemporaryDir work;
        ManageProject other;
        QVERIFY(QDir(work.path()).mkpath(QStringLiteral("Other")));
        QCOMPARE(other.createFiles(work.filePath(QStringLiteral("Other/Other.rvnproj")), true), QString());
        ManageProject project;
        selectNewProject(w, project, work.path());
        w->documentManager()->openDocument(other.sourceDirectory() + QStringLiteral("/main.lua"), false);

        FakeDeviceProcess fake;
        QVERIFY(fake.start({"--name", "FakePhone", "--version", "android:1.0.8"}));
        answerConnectDialog(w, fake.port);
        if (preview)
            w->deviceActions()->previewUi();
        else
            w->deviceActions()->run();
        QVERIFY(w->socket()->isConnected());
        const QByteArray sent = fake.waitFor("frame 3 ");
        QVERIFY(!sent.isEmpty());
        QCOMPARE(field(sent, "name"), preview ? QByteArray("tempProject") : QByteArray("MyGame"));
        QVERIFY(preview ? w->deviceActions()->previewStarted() : w->deviceActions()->scriptStarted());
        if (!preview) {
            const QString console = w->debugInfo()->editor()->text();
            const QString named = QStringLiteral("run the project MyGame (%1)")
                                      .arg(QDir::toNativeSeparators(work.filePath(QStringLiteral("MyGame"))));
            QVERIFY2(console.contains(named), qPrintable(console));
        }
    }

    // A connection that cannot be made is told with its reason, the one the
    // console names too.
    void connectFailureNamesItsReason_data()
    {
        QTest::addColumn<QString>("peer");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("reason"); // %1 stands for the port
        QTest::newRow("closed port") << "closed"
                                     << "127.0.0.2"
                                     << "nothing accepts connections at 127.0.0.2:%1";
        QTest::newRow("nothing answers") << "silent"
                                         << "127.0.0.2"
                                         << "no answer within 600 ms";
        // The refused port first; what the emulator road found after it.
        QTest::newRow("emulator road, no emulator")
            << "closed"
            << "127.0.0.1"
            << "nothing accepts connections at 127.0.0.1:%1; get virtual device id failed";
        QTest::newRow("emulator road, no adb") << "closed"
                                               << "127.0.0.1"
                                               << "nothing accepts connections at 127.0.0.1:%1; adb was not "
                                                  "found (%2)";
    }

    void connectFailureNamesItsReason()
    {
        QFETCH(QString, peer);
        QFETCH(QString, address);
        QFETCH(QString, reason);
        // The fake adb beside the studio, which finds no emulator; or no adb
        // at all, neither there nor on the path.
        const bool noAdb = QString::fromLatin1(QTest::currentDataTag()).endsWith(QLatin1String("no adb"));
        const QString adbDir = QString::fromLocal8Bit(qgetenv("LUMORA_APP_DIR")) + QStringLiteral("/adb");
        QVERIFY(QDir().mkpath(adbDir));
        QFile::remove(adbDir + QStringLiteral("/adb"));
        if (!noAdb) {
            QVERIFY(QFile::copy(QStringLiteral(FAKE_ADB_PATH), adbDir + QStringLiteral("/adb")));
            QFile(adbDir + QStringLiteral("/adb")).setPermissions(QFile::ReadOwner | QFile::ExeOwner);
        }
        qputenv("FAKE_ADB_SCENARIO", "absent");
        const QByteArray path = qgetenv("PATH");
        QTemporaryDir emptyPath;
        if (noAdb)
            qputenv("PATH", emptyPath.path().toLocal8Bit());
        struct RemoveAdb {
            QString dir;
            QByteArray path;
            ~RemoveAdb()
            {
                QDir(dir).removeRecursively();
                qputenv("PATH", path);
            }
        } removeAdb{adbDir, path};

        SilentAddress silent;
        quint16 port = 0;
        if (peer == QLatin1String("silent")) {
            QVERIFY(silent.open(address.toLatin1().constData()));
            port = silent.port();
        } else {
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress(address), 0));
            port = probe.serverPort();
        }
        auto top = std::make_unique<MyTotalWindow>(new QTranslator);
        MyMainWindow *w = top->mainWindow();
        w->socket()->setTimeouts(600, 30000);
        answerConnectDialog(w, port, address);
        // The dialog stays open after a failure: closed once the notice came.
        QTimer closer;
        connect(&closer, &QTimer::timeout, this, [this, w] {
            if (!messages.isEmpty())
                w->deviceActions()->connectDialog()->reject();
        });
        closer.start(50);
        QTimer::singleShot(30000, w->deviceActions()->connectDialog(), &QDialog::reject);
        w->deviceActions()->connectOrDisconnect();
        const QString told =
            QStringLiteral("connect failed: ") +
            (noAdb ? reason.arg(port).arg(adbDir + QStringLiteral("/adb")) : reason.arg(port));
        QCOMPARE(messages, QStringList{told});
        QCOMPARE(linesOf(w, told), 1);
        QVERIFY(!w->socket()->isConnected());
    }

    // Two projects side by side, listed; their main.lua files.
    static void twoProjects(MyMainWindow *w, const QString &work, ManageProject &alpha, ManageProject &beta)
    {
        w->explorer()->state().workPath = work;
        for (ManageProject *project : {&alpha, &beta}) {
            const QString name = project == &alpha ? QStringLiteral("alpha") : QStringLiteral("beta");
            QVERIFY(QDir(work).mkpath(name));
            QCOMPARE(project->createFiles(QStringLiteral("%1/%2/%2.rvnproj").arg(work, name), true),
                     QString());
        }
        loadProjectList(work, w->explorer()->projectListModel());
        QCOMPARE(w->explorer()->projectListModel()->rowCount(), 2);
    }

    // Tree, name above it and tab in front all show one project, and F5 runs it.
    void runAgreesWithWhatIsShown(MyMainWindow *w, FakeDeviceProcess &fake, const QString &expected)
    {
        const QString projectFile =
            QStringLiteral("%1/%2.rvnproj").arg(expected, QFileInfo(expected).fileName());
        QVERIFY(w->explorer()->projectTreeModel()->rowCount() > 0);
        QCOMPARE(w->explorer()->projectTreeModel()->item(0)->data(ProjectExtraRole).toString(), projectFile);
        QCOMPARE(w->explorer()->projectTitleLabel()->text(), QFileInfo(expected).fileName());
        QVERIFY(w->documentManager()->currentDocumentPath().startsWith(expected + QLatin1Char('/')));
        QVERIFY(fake.start());
        connectThroughDialog(w, fake.port);
        QVERIFY(w->socket()->isConnected());
        QVERIFY(!fake.waitFor("frame 19").isEmpty());
        w->deviceActions()->run();
        const QByteArray play = fake.waitFor("frame 3 ");
        QCOMPARE(field(play, "name"), QFileInfo(expected).fileName().toUtf8());
    }

    // What F5 runs is the project in front, after a file of the last session
    // vanished; a group's removal that closed the tab in front keeps the tree
    // on its project and brings a tab of it forward.
    void runTakesTheProjectInFront_data()
    {
        QTest::addColumn<bool>("groupRemoval");
        QTest::newRow("group removal closed the tab in front") << true;
        QTest::newRow("file of the last session vanished") << false;
    }

    void runTakesTheProjectInFront()
    {
        QFETCH(bool, groupRemoval);
        auto top = std::make_unique<MyTotalWindow>(new QTranslator);
        MyMainWindow *w = top->mainWindow();
        QTemporaryDir work;
        ManageProject alpha, beta;
        twoProjects(w, work.path(), alpha, beta);
        const QString alphaMain = alpha.sourceDirectory() + QStringLiteral("/main.lua");
        const QString betaMain = beta.sourceDirectory() + QStringLiteral("/main.lua");
        // Alpha's ui.json is open too: the removal keeps the tree on alpha, whose tab comes forward.
        const QString alphaUi = alpha.uiDirectory() + QStringLiteral("/ui.json");
        if (groupRemoval) {
            w->documentManager()->openDocument(betaMain, false);
            w->documentManager()->openDocument(alphaUi, false);
            w->documentManager()->openDocument(alphaMain, false);
            QCOMPARE(w->documentManager()->currentDocumentPath(), alphaMain);
            QCOMPARE(w->explorer()->projectTitleLabel()->text(), QStringLiteral("alpha"));
            QStandardItem *root = w->explorer()->projectTreeModel()->item(0);
            QStandardItem *sources = nullptr;
            for (int row = 0; row < root->rowCount(); ++row)
                if (root->child(row)->data(ProjectExtraRole).toInt() == ProjectGroupSource)
                    sources = root->child(row);
            QVERIFY(sources);
            w->explorer()->projectView()->setCurrentIndex(sources->index());
            MyMessageBox::setResponder([this](QWidget *, const QString &, const QString &text, int, int) {
                messages << text;
                return int(text.startsWith(QStringLiteral("Are you sure")) ? QMessageBox::Yes
                                                                           : QMessageBox::No);
            });
            QAction *remove = nullptr;
            for (QAction *action : w->explorer()->fileMenu()->actions())
                if (action->data().toInt() == 12)
                    remove = action;
            QVERIFY(remove);
            emit w->explorer()->fileMenu()->triggered(remove);
            QVERIFY(!QFileInfo::exists(alphaMain));
            QCOMPARE(w->documentManager()->documentPaths().size(), 2);
            // Tree, name above it and tab in front stay on alpha, where the user removed.
            QCOMPARE(w->documentManager()->currentDocumentPath(), alphaUi);
            QCOMPARE(w->explorer()->projectTreeModel()->item(0)->data(ProjectExtraRole).toString(),
                     alpha.projectFilePath());
            QCOMPARE(w->explorer()->projectTitleLabel()->text(), QStringLiteral("alpha"));
            QCOMPARE(w->explorer()->currentProject()->projectFilePath(), alpha.projectFilePath());
            return;
        } else {
            // The last tab is gone: counted by place from the end, the current
            // tab would have been alpha's main.lua.
            const QString gone = alpha.sourceDirectory() + QStringLiteral("/gone.lua");
            w->lastOpenFiles = QStringList{gone, betaMain, alphaMain, betaMain};
            w->documentManager()->reopenLastFiles(w->lastOpenFiles);
            QCOMPARE(w->documentManager()->documentPaths().size(), 2);
            QVERIFY(linesOf(w, QStringLiteral("the file (%1) of the last session is missing").arg(gone)) ==
                    1);
        }
        QCOMPARE(w->documentManager()->currentDocumentPath(), betaMain);
        FakeDeviceProcess fake;
        runAgreesWithWhatIsShown(w, fake, QFileInfo(beta.projectFilePath()).absolutePath());
    }

    // Ctrl+F5 then F5 at once: the second key runs, it does not stop again.
    void runRightAfterStop()
    {
        auto top = std::make_unique<MyTotalWindow>(new QTranslator);
        MyMainWindow *w = top->mainWindow();
        QTemporaryDir work;
        ManageProject project;
        FakeDeviceProcess fake;
        QVERIFY(projectOnDevice(w, project, work.path(), 1024, fake));
        w->titleBar()->_action_run->trigger();
        QVERIFY(!fake.waitFor("frame 3 ").isEmpty());
        QTRY_VERIFY(w->titleBar()->_action_stop->isEnabled());
        w->titleBar()->_action_stop->trigger();
        QVERIFY(!fake.waitFor("frame 5 ").isEmpty());
        QVERIFY(w->titleBar()->_action_run->isEnabled());
        w->titleBar()->_action_run->trigger();
        // The package again, after the device's moment; no second stop.
        QByteArray next;
        do
            next = fake.waitFor("frame ");
        while (!next.isEmpty() && !next.startsWith("frame 3 ") && !next.startsWith("frame 5 "));
        QVERIFY2(next.startsWith("frame 3 "), next.constData());
        QCOMPARE(field(next, "name"), QByteArray("MyGame"));
        QTRY_VERIFY(w->deviceActions()->scriptStarted());
    }

    // A log line the device sends while the "connected" notice stands shows at once,
    // not when the notice is closed.
    void logLinesShowWhileANoticeStands()
    {
        auto top = std::make_unique<MyTotalWindow>(new QTranslator);
        MyMainWindow *w = top->mainWindow();
        FakeDeviceProcess fake;
        QVERIFY(fake.start({"--name", "FakePhone", "--version", "android:1.0.8"}));
        bool asked = false;
        bool shownWhileOpen = false;
        MyMessageBox::setResponder([&](QWidget *, const QString &, const QString &text, int, int) {
            messages << text;
            if (text == QStringLiteral("connect success")) {
                asked = true;
                fake.command("log a line during the notice");
                // The box is modal: events flow while it is open.
                QEventLoop loop;
                QTimer poll;
                connect(&poll, &QTimer::timeout, &loop, [&] {
                    if (w->debugInfo()->editor()->text().contains(QStringLiteral("a line during the notice")))
                        loop.quit();
                });
                poll.start(10);
                QTimer::singleShot(5000, &loop, &QEventLoop::quit);
                loop.exec();
                shownWhileOpen =
                    w->debugInfo()->editor()->text().contains(QStringLiteral("a line during the notice"));
            }
            return int(QMessageBox::Ok);
        });
        connectThroughDialog(w, fake.port);
        QTRY_VERIFY(asked);
        QVERIFY(shownWhileOpen);
    }

    void notConnected()
    {
        auto top = std::make_unique<MyTotalWindow>(new QTranslator);
        MyMainWindow *w = top->mainWindow();
        w->deviceActions()->stop();
        QCOMPARE(messages, QStringList{QStringLiteral("please connect the device first")});
        // Run without a link opens the connection dialog instead.
        QTimer::singleShot(0, [w] { w->deviceActions()->connectDialog()->reject(); });
        w->deviceActions()->run();
        QVERIFY(!w->deviceActions()->scriptStarted());
    }
};

int main(int argc, char **argv)
{
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    usePrivateHome(home.path(), true);
    QDir().mkpath(home.path() + "/app/temp");
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    TestDeviceRun test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_devicerun.moc"
