#include "device/deviceactions.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>

#include "base/commonfunctions.h"
#include "base/constants.h"
#include "base/platform/platformpaths.h"
#include "device/connectdevice.h"
#include "device/devicewindow.h"
#include "device/managesocket.h"
#include "editor/documentmanager.h"
#include "project/modalwork.h"
#include "project/manageproject.h"
#include "widgets/managedebuginfo.h"
#include "widgets/mymessagebox.h"

const char DeviceActions::kPreviewProjectName[] = "tempProject";
int DeviceActions::switchPauseMs = 500;

namespace
{

bool linkUp(DeviceWindow *w)
{
    return w->socket() && w->socket()->isConnected();
}

void console(DeviceWindow *w, const QString &text)
{
    if (w->debugInfo())
        w->debugInfo()->inputString(text);
}

void notice(DeviceWindow *w, const QString &title, const QString &text)
{
    MyMessageBox::showMessage(w->dialogParent(), title, text, QMessageBox::Ok, 0);
}

// Says in the console and a notice, in the words of what the user asked for, why a
// run (or preview) did not go.
void reportFailure(DeviceWindow *w, bool run, const QString &reason)
{
    const QString text = (run ? QCoreApplication::translate("DeviceActions", "run script failed:")
                              : QCoreApplication::translate("DeviceActions", "preview ui failed:")) +
                         reason;
    console(w, text);
    notice(w,
           run ? QCoreApplication::translate("DeviceActions", "run")
               : QCoreApplication::translate("DeviceActions", "preview ui"),
           text);
}

// Every open document whose file exists: a run or preview of one project may
// use a file kept elsewhere, and an edit left unsaved would not go with it. A save
// refused or failed stops the run (or preview), which says so: false then.
bool saveDocuments(DeviceWindow *w, bool run)
{
    const QStringList unsaved =
        w->documentManager() ? w->documentManager()->saveDocumentsOnDisk() : QStringList();
    if (unsaved.isEmpty())
        return true;
    reportFailure(w, run,
                  QCoreApplication::translate("DeviceActions", "these files were not saved: %1")
                      .arg(unsaved.join(QStringLiteral(", "))));
    return false;
}

QString previewFailed()
{
    return QCoreApplication::translate("DeviceActions", "preview ui fail");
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

bool &DeviceActions::started(DeviceWindow *w, bool run)
{
    return run ? w->actionsState().scriptRunning : w->actionsState().previewRunning;
}

void DeviceActions::run(DeviceWindow *w)
{
    startOrStop(w, true);
}

void DeviceActions::previewUi(DeviceWindow *w)
{
    startOrStop(w, false);
}

void DeviceActions::startOrStop(DeviceWindow *w, bool run)
{
    if (started(w, run)) {
        stop(w);
        started(w, run) = false;
        return;
    }
    if (started(w, !run)) {
        switchTo(w, run);
        return;
    }
    // Just stopped: the device gets its moment before the next package too.
    const qint64 sinceStop =
        w->actionsState().lastStop.isValid() ? w->actionsState().lastStop.elapsed() : qint64(switchPauseMs);
    if (sinceStop < switchPauseMs && linkUp(w)) {
        startAfterPause(w, run, int(switchPauseMs - sinceStop));
        return;
    }
    start(w, run);
}

void DeviceActions::switchTo(DeviceWindow *w, bool run)
{
    stop(w);
    w->actionsState().scriptRunning = false;
    w->actionsState().previewRunning = false;
    if (!linkUp(w)) {
        start(w, run);
        return;
    }
    startAfterPause(w, run, switchPauseMs);
}

void DeviceActions::startAfterPause(DeviceWindow *w, bool run, int pauseMs)
{
    // The device needs a moment between the stop and the next package. Meanwhile
    // the new one counts as started: pressing it again, a stop or a lost link give it up.
    started(w, run) = true;
    w->showRunState(run ? DeviceRunState::PackingScript : DeviceRunState::PackingPreview);
    QObject::disconnect(&w->actionsState().switchPause, &QTimer::timeout, nullptr, nullptr);
    QObject::connect(&w->actionsState().switchPause, &QTimer::timeout, &w->actionsState().switchPause,
                     [w, run] {
                         started(w, run) = false;
                         start(w, run);
                     });
    w->actionsState().switchPause.setSingleShot(true);
    w->actionsState().switchPause.start(pauseMs);
}

void DeviceActions::start(DeviceWindow *w, bool run)
{
    // Connecting from here is part of the run: once the link is up the run goes on.
    if (!linkUp(w)) {
        w->addDeviceIp();
        if (!linkUp(w))
            return;
    }
    ManageProject *project = w->currentProject();
    // A preview is built in a private folder, never among the user's projects.
    started(w, run) = run ? packRun(w, project) : packPreview(w, project, previewDirectory());
    // Nothing is packed: the button shows no packing that a pause began.
    if (!started(w, run))
        w->showRunState(DeviceRunState::Idle);
}

bool DeviceActions::packRun(DeviceWindow *w, ManageProject *project)
{
    if (!project || !saveDocuments(w, true))
        return false;
    // The project selected in the explorer runs, which need not be the one of the file in front.
    console(w, QCoreApplication::translate("DeviceActions", "run the project %1 (%2)")
                   .arg(project->projectName(),
                        QDir::toNativeSeparators(QFileInfo(project->projectFilePath()).absolutePath())));
    const QString package = packagePath(project->projectFilePath());
    const auto notes = std::make_shared<QStringList>();
    packAndSend(w, ThreadJob::exporting(*project, package, notes), package, true, {}, notes);
    return true;
}

void DeviceActions::packAndSend(DeviceWindow *w, ThreadJob::Work work, const QString &package, bool run,
                                std::function<void()> cleanup, std::shared_ptr<QStringList> notes,
                                std::shared_ptr<bool> errorIsWhole)
{
    // A large project takes long to pack: the window goes on answering, and a stop gives the build up.
    w->actionsState().packing.start(
        std::move(work),
        [w, package, run, notes, errorIsWhole](const QString &error) {
            for (const QString &note : notes ? *notes : QStringList())
                console(w, note);
            packed(w, package, run, error, errorIsWhole && *errorIsWhole);
        },
        std::move(cleanup));
    w->showRunState(run ? DeviceRunState::PackingScript : DeviceRunState::PackingPreview);
}

void DeviceActions::packed(DeviceWindow *w, const QString &package, bool run, const QString &error,
                           bool errorIsWhole)
{
    bool sent = error.isEmpty() && linkUp(w);
    if (!error.isEmpty()) {
        if (errorIsWhole)
            console(w, error);
        else
            reportFailure(w, run, error);
    }
    // The package goes out while the studio keeps answering; a large one
    // shows on its button how far it got (sendProgress), until runSent.
    sent = sent && w->socket()->runScript(package);
    if (!sent) {
        started(w, run) = false;
        w->showRunState(linkUp(w) ? DeviceRunState::Idle : DeviceRunState::Disconnected);
        return;
    }
    // Stopping a package still going out gives it up.
    if (w->socket()->sendingScript())
        w->showRunState(run ? DeviceRunState::SendingScript : DeviceRunState::SendingPreview, 0);
    else
        w->showRunState(run ? DeviceRunState::Running : DeviceRunState::Previewing);
}

int DeviceActions::sendingPercent(qint64 written, qint64 total)
{
    return int(total > 0 ? written * 100 / total : 100);
}

void DeviceActions::sendProgress(DeviceWindow *w, qint64 written, qint64 total)
{
    if (w->actionsState().scriptRunning)
        w->showRunState(DeviceRunState::SendingScript, sendingPercent(written, total));
    else if (w->actionsState().previewRunning)
        w->showRunState(DeviceRunState::SendingPreview, sendingPercent(written, total));
}

void DeviceActions::runSent(DeviceWindow *w, bool sent)
{
    if (!sent) {
        w->actionsState().scriptRunning = false;
        w->actionsState().previewRunning = false;
        w->showRunState(DeviceRunState::Idle);
    } else if (w->actionsState().scriptRunning || w->actionsState().previewRunning) {
        w->showRunState(w->actionsState().scriptRunning ? DeviceRunState::Running
                                                        : DeviceRunState::Previewing);
    }
}

void DeviceActions::stop(DeviceWindow *w)
{
    if (!linkUp(w)) {
        notice(w, QCoreApplication::translate("DeviceActions", "stop"),
               QCoreApplication::translate("DeviceActions", "please connect the device first"));
        return;
    }
    if (w->actionsState().switchPause.isActive()) {
        // The other one was stopped already; the new one has not begun.
        w->actionsState().switchPause.stop();
        w->actionsState().scriptRunning = false;
        w->actionsState().previewRunning = false;
    } else if (w->actionsState().packing.isBusy()) {
        // Nothing of it reached the device, and nothing ever will: the device has nothing to confirm.
        w->actionsState().packing.cancel();
        w->actionsState().scriptRunning = false;
        w->actionsState().previewRunning = false;
    } else if (w->socket()->sendingScript()) {
        w->socket()->giveUpSending();
    } else {
        w->socket()->stopScript();
        // Stopped as far as the studio goes: run and preview start again at
        // once, instead of waiting for the device's word (which may never come).
        w->actionsState().scriptRunning = false;
        w->actionsState().previewRunning = false;
        w->actionsState().lastStop.start();
    }
    // A package cut short takes the link with it.
    w->showRunState(linkUp(w) ? DeviceRunState::Idle : DeviceRunState::Disconnected);
}

void DeviceActions::acceptSignal(DeviceWindow *w, int type)
{
    if (type != 1)
        return;
    // A stop told while a package is still being built or on its way is
    // about the script before it: the device has not got the new one yet.
    if (w->actionsState().switchPause.isActive() || w->actionsState().packing.isBusy() ||
        (w->socket() && w->socket()->sendingScript()))
        return;
    w->actionsState().scriptRunning = false;
    w->actionsState().previewRunning = false;
    w->showRunState(DeviceRunState::Idle);
}

void DeviceActions::connectionChanged(DeviceWindow *w, bool connected)
{
    if (connected) {
        const DeviceRunState now = w->runState();
        w->showRunState(now == DeviceRunState::Disconnected ? DeviceRunState::Idle : now);
        return;
    }
    // Nothing runs on a device that is gone, and nothing is sent there.
    w->actionsState().switchPause.stop();
    w->actionsState().packing.cancel();
    w->actionsState().scriptRunning = false;
    w->actionsState().previewRunning = false;
    w->showRunState(DeviceRunState::Disconnected);
}

void DeviceActions::setDeviceName(DeviceWindow *w, const QString &deviceName, const QString &appVersion)
{
    // A box over a progress would stand under it: it waits until the progress ends.
    if (!appVersionFits(appVersion, ::appVersion))
        ModalWork::whenNoneStands(w->dialogParent(), [w] {
            notice(w, QCoreApplication::translate("DeviceActions", "connect to device"),
                   QCoreApplication::translate("DeviceActions",
                                               "app version is not fit for IDE,please update app"));
        });
    w->showDeviceName(deviceName);
}

void DeviceActions::connectOrDisconnect(DeviceWindow *w)
{
    if (w->showsLink()) {
        // The user's own disconnect; the stop may end the link already, by
        // cutting a package short: then the link is not ended a second time.
        w->quietLinkEnd();
        stop(w);
        if (w->showsLink() && w->socket())
            w->socket()->disconnectDevice();
        w->showLink(false);
        return;
    }
    ConnectDevice *dialog = w->connectDevice();
    if (dialog->exec() == QDialog::Accepted) {
        // The link may be gone again already: a peer that is not the device app.
        if (linkUp(w))
            w->showLink(true, w->socket()->deviceName());
        w->keepDeviceAddress(dialog->ip(), dialog->port());
    }
}

void DeviceActions::readDataError(DeviceWindow *w)
{
    // However many bad reads arrive, one question at a time; a progress standing, once it ended.
    static bool asking = false;
    if (asking)
        return;
    asking = true;
    ModalWork::whenNoneStands(w->dialogParent(), [w] {
        const int answer = MyMessageBox::showMessage(
            w->dialogParent(), QCoreApplication::translate("DeviceActions", "restart studio"),
            QCoreApplication::translate(
                "DeviceActions",
                "ide accept error data,make sure your app is lastest,and it needs to restart,start it now"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
        asking = false;
        // The window settles the open documents and ends; the entry point starts the new process.
        if (answer == QMessageBox::Yes)
            w->requestRestart();
    });
}

bool DeviceActions::packPreview(DeviceWindow *w, ManageProject *project, const QString &folder)
{
    if (!project) {
        console(w, previewFailed());
        return false;
    }
    QString interfaceFile = w->documentManager() ? w->documentManager()->currentDocumentPath() : QString();
    if (!interfaceFile.endsWith(QLatin1String(".json")))
        interfaceFile = previewInterfaceFile(QString(), project->reloadUiFiles().allFiles());
    if (interfaceFile.isEmpty()) {
        console(w, QCoreApplication::translate("DeviceActions", "There is no json file"));
        return false;
    }
    if (!saveDocuments(w, false))
        return false;

    const QString previewFile =
        folder + QStringLiteral("/%1.rvnproj").arg(QLatin1String(kPreviewProjectName));
    const QString package = packagePath(previewFile);
    const QString resources = project->resDirectory();
    // Copying the resources takes as long as packing them: both off the GUI thread.
    const auto notes = std::make_shared<QStringList>();
    // Read on the GUI thread once the build has ended.
    const auto copyFailed = std::make_shared<bool>(false);
    auto work = [folder, previewFile, package, interfaceFile, resources, notes,
                 copyFailed](CancelGate &cancel) {
        removeDirectory(folder);
        ManageProject preview;
        if (!QDir().mkpath(folder) || !preview.createFiles(previewFile, false).isEmpty() ||
            !QFile::copy(interfaceFile, preview.uiDirectory() + QStringLiteral("/ui.json")) ||
            !writeFileText(preview.sourceDirectory() + QStringLiteral("/main.lua"),
                           QStringLiteral("showUI(\"ui.json\")"))
                 .isEmpty() ||
            cancel.isCancelled() ||
            !copyDirectory(resources, preview.resDirectory(), true, nullptr, &cancel)) {
            *copyFailed = true;
            return ThreadJob::Outcome(previewFailed());
        }
        // The preview project is thrown away: its own manifest needs no digest. What it
        // says names the user's files, not their copies in the private folder.
        const QString copiedUi = preview.uiDirectory() + QStringLiteral("/ui.json");
        const auto named = [&](QString text) {
            return text.replace(copiedUi, interfaceFile).replace(preview.resDirectory(), resources);
        };
        const QString error = preview.buildPackage(package, &cancel, nullptr, notes.get());
        for (QString &note : *notes)
            note = named(note);
        return ThreadJob::Outcome(named(error));
    };
    // Removed once the package was opened for sending, or given up.
    packAndSend(
        w, work, package, false, [folder] { removeDirectory(folder); }, notes, copyFailed);
    return true;
}
