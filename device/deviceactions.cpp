#include "device/deviceactions.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardItemModel>
#include <QThread>
#include <QTreeView>

#include "app/commonfunctions.h"
#include "app/constants.h"
#include "app/managedebuginfo.h"
#include "app/mymainwindow.h"
#include "app/mymessagebox.h"
#include "app/mytabwidget.h"
#include "app/mytoolbar.h"
#include "app/mywindowtitle.h"
#include "device/managesocket.h"
#include "editor/managefile.h"
#include "editor/mytreeview.h"
#include "project/manageproject.h"

const char DeviceActions::kPreviewProjectName[] = "tempProject";
int DeviceActions::switchPauseMs = 500;

namespace
{

bool linkUp(MyMainWindow *w)
{
    return w->socket() && w->socket()->isConnected();
}

void console(MyMainWindow *w, const QString &text)
{
    if (w->debugInfo())
        w->debugInfo()->inputString(text);
}

void notice(MyMainWindow *w, const QString &text)
{
    MyMessageBox::showMessage(w, MyMainWindow::tr("tip"), text, QMessageBox::Ok, 0);
}

int versionNumber(QString text)
{
    text.remove(QLatin1Char('.'));
    bool ok = false;
    const int value = text.simplified().toInt(&ok, 10);
    return ok ? value : 0;
}

} // namespace

QString DeviceActions::packagePath(const QString &projectFile)
{
    static const QLatin1String suffix(".rvnproj");
    QString base = projectFile;
    if (base.endsWith(suffix))
        base.chop(suffix.size());
    return base + QStringLiteral(".rvn");
}

bool DeviceActions::appVersionFits(const QString &appVersion, const QString &studioVersion)
{
    const QStringList parts = appVersion.split(QLatin1Char(':'), Qt::KeepEmptyParts);
    if (parts.size() < 2)
        return false;
    const int studio = versionNumber(studioVersion);
    const int app = versionNumber(parts.at(1));
    const bool ios = parts.at(0).simplified().compare(QLatin1String("ios"), Qt::CaseInsensitive) == 0;
    return ios ? studio - app < 5 : studio - app < 1;
}

QString DeviceActions::previewInterfaceFile(const QString &currentTabPath, const QStringList &uiFiles)
{
    if (currentTabPath.endsWith(QLatin1String(".json")))
        return currentTabPath;
    for (const char *wanted : {"ui.json", "main.json"}) {
        for (const QString &file : uiFiles) {
            if (file.contains(QLatin1String(wanted)))
                return file;
        }
    }
    return uiFiles.value(0);
}

void DeviceActions::setIdle(MyMainWindow *w)
{
    MyToolBar *bar = w->toolBar();
    MyWindowTitle *title = w->titleBar();
    bar->_button_run->setText(MyMainWindow::tr("run"));
    bar->_button_run->setToolTip(MyMainWindow::tr("run(F5)"));
    bar->_button_run->setEnabled(true);
    bar->_button_preview_ui->setText(MyMainWindow::tr("preview ui"));
    bar->_button_preview_ui->setToolTip(MyMainWindow::tr("preview ui(F4)"));
    bar->_button_preview_ui->setEnabled(true);
    title->_action_run->setEnabled(true);
    title->_action_preview_ui->setEnabled(true);
    title->_action_stop->setEnabled(false);
}

void DeviceActions::run(MyMainWindow *w)
{
    if (w->scriptRunning) {
        stop(w);
        w->scriptRunning = false;
        return;
    }
    if (w->previewRunning) {
        stop(w);
        QThread::msleep(switchPauseMs);
        w->previewRunning = false;
    }
    // Connecting from here is part of the run: once the link is up the run goes on.
    if (!linkUp(w)) {
        w->addDeviceIp();
        if (!linkUp(w))
            return;
    }
    w->scriptRunning = runProject(w, w->currentProject(), true);
}

bool DeviceActions::runProject(MyMainWindow *w, ManageProject *project, bool run)
{
    if (!project)
        return false;
    if (run) {
        w->saveProjectDocuments(project);
        // The project selected in the explorer runs, which need not be the one of the file in front.
        console(w, MyMainWindow::tr("run the project %1 (%2)")
                       .arg(QFileInfo(project->projectFilePath()).baseName(),
                            QDir::toNativeSeparators(QFileInfo(project->projectFilePath()).absolutePath())));
    }
    const QString package = packagePath(project->projectFilePath());
    const QString error = project->exportPackage(package);
    if (!error.isEmpty()) {
        const QString text = MyMainWindow::tr("export script failed:") + error;
        console(w, text);
        notice(w, text);
        return false;
    }
    // The package goes out while the studio keeps answering; a large one
    // shows on its button how far it got (sendProgress), until runSent.
    if (!w->socket()->runScript(package))
        return false;
    MyToolBar *bar = w->toolBar();
    MyWindowTitle *title = w->titleBar();
    (run ? bar->_button_run : bar->_button_preview_ui)->setToolTip(MyMainWindow::tr("stop(Ctrl+F5)"));
    if (w->socket()->sendingScript())
        (run ? bar->_button_run : bar->_button_preview_ui)->setText(sendingText(0, 1));
    else
        showStop(w, run);
    (run ? title->_action_run : title->_action_preview_ui)->setEnabled(false);
    // Stopping a package still going out gives it up.
    title->_action_stop->setEnabled(true);
    return true;
}

void DeviceActions::showStop(MyMainWindow *w, bool run)
{
    if (run)
        w->toolBar()->_button_run->setText(MyMainWindow::tr("stop"));
    else
        w->toolBar()->_button_preview_ui->setText(MyMainWindow::tr("stop preview ui"));
}

QString DeviceActions::sendingText(qint64 written, qint64 total)
{
    return MyMainWindow::tr("sending %1%").arg(total > 0 ? written * 100 / total : 100);
}

void DeviceActions::sendProgress(MyMainWindow *w, qint64 written, qint64 total)
{
    if (w->scriptRunning)
        w->toolBar()->_button_run->setText(sendingText(written, total));
    else if (w->previewRunning)
        w->toolBar()->_button_preview_ui->setText(sendingText(written, total));
}

void DeviceActions::runSent(MyMainWindow *w, bool sent)
{
    if (!sent) {
        w->scriptRunning = false;
        w->previewRunning = false;
        setIdle(w);
    } else if (w->scriptRunning || w->previewRunning) {
        showStop(w, w->scriptRunning);
    }
}

void DeviceActions::stop(MyMainWindow *w)
{
    if (!linkUp(w)) {
        notice(w, MyMainWindow::tr("please connect the device first"));
        return;
    }
    if (w->socket()->sendingScript())
        w->socket()->giveUpSending();
    else
        w->socket()->stopScript();
    setIdle(w);
}

void DeviceActions::acceptSignal(MyMainWindow *w, int type)
{
    if (type != 1)
        return;
    // A stop told while a package is still on its way is about the script
    // before it: the device has not got the new one yet.
    if (w->socket() && w->socket()->sendingScript())
        return;
    w->scriptRunning = false;
    w->previewRunning = false;
    setIdle(w);
}

void DeviceActions::connectionChanged(MyMainWindow *w, bool connected)
{
    MyWindowTitle *title = w->titleBar();
    title->_action_connect_device->setEnabled(!connected);
    title->_action_disconnect_device->setEnabled(connected);
    if (connected)
        return;
    // Nothing runs on a device that is gone.
    w->scriptRunning = false;
    w->previewRunning = false;
    setIdle(w);
}

void DeviceActions::setDeviceName(MyMainWindow *w, const QString &deviceName, const QString &appVersion)
{
    if (!appVersionFits(appVersion, ::appVersion))
        notice(w, MyMainWindow::tr("app version is not fit for IDE,please update app"));
    w->toolBar()->_label_device->setText(deviceName);
}

void DeviceActions::readDataError(MyMainWindow *w)
{
    // However many bad reads arrive, one question at a time.
    static bool asking = false;
    if (asking)
        return;
    asking = true;
    const int answer = MyMessageBox::showMessage(
        w, MyMainWindow::tr("tip"),
        MyMainWindow::tr(
            "ide accept error data,make sure your app is lastest,and it needs to restart,start it now"),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    asking = false;
    if (answer == QMessageBox::Yes) {
        // The entry point starts the new process once this one has shut down.
        MyMainWindow::setRestartRequested(true);
        QCoreApplication::quit();
    }
}

bool DeviceActions::buildPreview(MyMainWindow *w, ManageProject *project, const QString &folder)
{
    QString interfaceFile;
    const int tab = w->_code_widget ? w->_code_widget->currentIndex() : -1;
    if (tab >= 0 && tab < w->documents().size() && w->documents().at(tab))
        interfaceFile = w->documents().at(tab)->filePath();
    if (!interfaceFile.endsWith(QLatin1String(".json")))
        interfaceFile = previewInterfaceFile(QString(), project->reloadUiFiles().allFiles());
    if (interfaceFile.isEmpty()) {
        console(w, MyMainWindow::tr("There is no json file"));
        return false;
    }
    w->saveProjectDocuments(project);

    ManageProject preview;
    const QString previewFile =
        folder + QStringLiteral("/%1.rvnproj").arg(QLatin1String(kPreviewProjectName));
    if (!preview.createFiles(previewFile, false).isEmpty() ||
        !QFile::copy(interfaceFile, preview.uiDirectory() + QStringLiteral("/ui.json")) ||
        !writeFileText(preview.sourceDirectory() + QStringLiteral("/main.lua"),
                       QStringLiteral("showUI(\"ui.json\")"), utf8Codec)
             .isEmpty() ||
        !copyDirectory(project->resDirectory(), preview.resDirectory(), true)) {
        console(w, MyMainWindow::tr("preview ui fail"));
        return false;
    }
    w->previewRunning = runProject(w, &preview, false);
    return true;
}

void DeviceActions::previewUi(MyMainWindow *w)
{
    if (w->previewRunning) {
        stop(w);
        w->previewRunning = false;
        return;
    }
    if (w->scriptRunning) {
        stop(w);
        QThread::msleep(switchPauseMs);
        w->scriptRunning = false;
    }
    if (!linkUp(w)) {
        w->addDeviceIp();
        if (!linkUp(w))
            return;
    }
    ManageProject *project = w->currentProject();
    if (!project) {
        console(w, MyMainWindow::tr("preview ui fail"));
        return;
    }
    // Built in a private folder, never among the user's projects.
    const QString folder = MyMainWindow::previewDirectory();
    removeDirectory(folder);
    if (!QDir().mkpath(folder)) {
        console(w, MyMainWindow::tr("preview ui fail"));
        return;
    }
    buildPreview(w, project, folder);
    removeDirectory(folder);
}
