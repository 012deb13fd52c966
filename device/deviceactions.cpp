#include "device/deviceactions.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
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

// Each slot names itself on this category (off unless enabled), which shows
// which slot an action or a signal of the link reached.
Q_LOGGING_CATEGORY(lcDeviceActionSlots, "lumora.deviceactions.slots", QtInfoMsg)
#define TRACE_SLOT() qCDebug(lcDeviceActionSlots, "%s", __func__)

namespace
{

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

DeviceActions::DeviceActions(DeviceWindow *window, ManageSocket *socket, QObject *parent)
    : QObject(parent), m_window(window), m_socket(socket)
{
    connect(m_socket, &ManageSocket::logMessage, this, &DeviceActions::console);
    // Only here: the link's end is passed on to the window, so each notice shows once.
    connect(m_socket, &ManageSocket::connected, this, &DeviceActions::isConnected);
    connect(m_socket, &ManageSocket::stopRunning, this, &DeviceActions::acceptSignal);
    connect(m_socket, &ManageSocket::changeDeviceName, this, &DeviceActions::setDeviceName);
    connect(m_socket, &ManageSocket::sockError, this, &DeviceActions::readDataError);
    connect(m_socket, &ManageSocket::notDeviceApp, this, &DeviceActions::notDeviceApp);
    connect(m_socket, &ManageSocket::sendProgress, this, &DeviceActions::sendProgress);
    connect(m_socket, &ManageSocket::runSent, this, &DeviceActions::runSent);
}

DeviceActions::~DeviceActions()
{
    delete m_connectDialog.data();
}

ConnectDevice *DeviceActions::connectDialog()
{
    if (!m_connectDialog)
        m_connectDialog = new ConnectDevice(m_window->dialogParent(), m_socket, m_window->debugInfo(),
                                            m_window->keptDeviceAddress(), m_window->keptDevicePort());
    return m_connectDialog;
}

bool DeviceActions::linkUp() const
{
    return m_socket->isConnected();
}

void DeviceActions::console(const QString &text)
{
    if (m_window->debugInfo())
        m_window->debugInfo()->inputString(text);
}

void DeviceActions::notice(const QString &title, const QString &text)
{
    MyMessageBox::showMessage(m_window->dialogParent(), title, text, QMessageBox::Ok, 0);
}

void DeviceActions::reportFailure(bool run, const QString &reason)
{
    const QString text = (run ? tr("run script failed:") : tr("preview ui failed:")) + reason;
    console(text);
    notice(run ? tr("run") : tr("preview ui"), text);
}

// Every open document whose file exists: a run or preview of one project may
// use a file kept elsewhere, and an edit left unsaved would not go with it. A save
// refused or failed stops the run (or preview), which says so.
bool DeviceActions::saveDocuments(bool run)
{
    DocumentManager *documents = m_window->documentManager();
    const QStringList unsaved = documents ? documents->saveDocumentsOnDisk() : QStringList();
    if (unsaved.isEmpty())
        return true;
    reportFailure(run, tr("these files were not saved: %1").arg(unsaved.join(QStringLiteral(", "))));
    return false;
}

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

bool &DeviceActions::started(bool run)
{
    return run ? m_state.scriptRunning : m_state.previewRunning;
}

void DeviceActions::run()
{
    TRACE_SLOT();
    startOrStop(true);
}

void DeviceActions::previewUi()
{
    TRACE_SLOT();
    startOrStop(false);
}

void DeviceActions::startOrStop(bool run)
{
    if (started(run)) {
        stop();
        started(run) = false;
        return;
    }
    if (started(!run)) {
        switchTo(run);
        return;
    }
    // Just stopped: the device gets its moment before the next package too.
    const qint64 sinceStop = m_state.lastStop.isValid() ? m_state.lastStop.elapsed() : qint64(switchPauseMs);
    if (sinceStop < switchPauseMs && linkUp()) {
        startAfterPause(run, int(switchPauseMs - sinceStop));
        return;
    }
    start(run);
}

void DeviceActions::switchTo(bool run)
{
    stop();
    m_state.scriptRunning = false;
    m_state.previewRunning = false;
    if (!linkUp()) {
        start(run);
        return;
    }
    startAfterPause(run, switchPauseMs);
}

void DeviceActions::startAfterPause(bool run, int pauseMs)
{
    // The device needs a moment between the stop and the next package. Meanwhile
    // the new one counts as started: pressing it again, a stop or a lost link give it up.
    started(run) = true;
    m_window->showRunState(run ? DeviceRunState::PackingScript : DeviceRunState::PackingPreview);
    QObject::disconnect(&m_state.switchPause, &QTimer::timeout, nullptr, nullptr);
    QObject::connect(&m_state.switchPause, &QTimer::timeout, &m_state.switchPause, [this, run] {
        started(run) = false;
        start(run);
    });
    m_state.switchPause.setSingleShot(true);
    m_state.switchPause.start(pauseMs);
}

void DeviceActions::start(bool run)
{
    // Connecting from here is part of the run: once the link is up the run goes on.
    if (!linkUp()) {
        connectOrDisconnect();
        if (!linkUp())
            return;
    }
    ManageProject *project = m_window->currentProject();
    // A preview is built in a private folder, never among the user's projects.
    started(run) = run ? packRun(project) : packPreview(project, previewDirectory());
    // Nothing is packed: the button shows no packing that a pause began.
    if (!started(run))
        m_window->showRunState(DeviceRunState::Idle);
}

bool DeviceActions::packRun(ManageProject *project)
{
    if (!project || !saveDocuments(true))
        return false;
    // The project selected in the explorer runs, which need not be the one of the file in front.
    console(tr("run the project %1 (%2)")
                .arg(project->projectName(),
                     QDir::toNativeSeparators(QFileInfo(project->projectFilePath()).absolutePath())));
    const QString package = packagePath(project->projectFilePath());
    const auto notes = std::make_shared<QStringList>();
    packAndSend(ThreadJob::exporting(*project, package, notes), package, true, {}, notes);
    return true;
}

void DeviceActions::packAndSend(ThreadJob::Work work, const QString &package, bool run,
                                std::function<void()> cleanup, std::shared_ptr<QStringList> notes,
                                std::shared_ptr<bool> errorIsWhole)
{
    // A large project takes long to pack: the window goes on answering, and a stop gives the build up.
    m_state.packing.start(
        std::move(work),
        [this, package, run, notes, errorIsWhole](const QString &error) {
            for (const QString &note : notes ? *notes : QStringList())
                console(note);
            packed(package, run, error, errorIsWhole && *errorIsWhole);
        },
        std::move(cleanup));
    m_window->showRunState(run ? DeviceRunState::PackingScript : DeviceRunState::PackingPreview);
}

void DeviceActions::packed(const QString &package, bool run, const QString &error, bool errorIsWhole)
{
    bool sent = error.isEmpty() && linkUp();
    if (!error.isEmpty()) {
        if (errorIsWhole)
            console(error);
        else
            reportFailure(run, error);
    }
    // The package goes out while the studio keeps answering; a large one
    // shows on its button how far it got (sendProgress), until runSent.
    sent = sent && m_socket->runScript(package);
    if (!sent) {
        started(run) = false;
        m_window->showRunState(linkUp() ? DeviceRunState::Idle : DeviceRunState::Disconnected);
        return;
    }
    // Stopping a package still going out gives it up.
    if (m_socket->sendingScript())
        m_window->showRunState(run ? DeviceRunState::SendingScript : DeviceRunState::SendingPreview, 0);
    else
        m_window->showRunState(run ? DeviceRunState::Running : DeviceRunState::Previewing);
}

int DeviceActions::sendingPercent(qint64 written, qint64 total)
{
    return int(total > 0 ? written * 100 / total : 100);
}

void DeviceActions::sendProgress(qint64 written, qint64 total)
{
    if (m_state.scriptRunning)
        m_window->showRunState(DeviceRunState::SendingScript, sendingPercent(written, total));
    else if (m_state.previewRunning)
        m_window->showRunState(DeviceRunState::SendingPreview, sendingPercent(written, total));
}

void DeviceActions::runSent(bool sent)
{
    if (!sent) {
        m_state.scriptRunning = false;
        m_state.previewRunning = false;
        m_window->showRunState(DeviceRunState::Idle);
    } else if (m_state.scriptRunning || m_state.previewRunning) {
        m_window->showRunState(m_state.scriptRunning ? DeviceRunState::Running : DeviceRunState::Previewing);
    }
}

void DeviceActions::stop()
{
    TRACE_SLOT();
    if (!linkUp()) {
        notice(tr("stop"), tr("please connect the device first"));
        return;
    }
    if (m_state.switchPause.isActive()) {
        // The other one was stopped already; the new one has not begun.
        m_state.switchPause.stop();
        m_state.scriptRunning = false;
        m_state.previewRunning = false;
    } else if (m_state.packing.isBusy()) {
        // Nothing of it reached the device, and nothing ever will: the device has nothing to confirm.
        m_state.packing.cancel();
        m_state.scriptRunning = false;
        m_state.previewRunning = false;
    } else if (m_socket->sendingScript()) {
        m_socket->giveUpSending();
    } else {
        m_socket->stopScript();
        // Stopped as far as the studio goes: run and preview start again at
        // once, instead of waiting for the device's word (which may never come).
        m_state.scriptRunning = false;
        m_state.previewRunning = false;
        m_state.lastStop.start();
    }
    // A package cut short takes the link with it.
    m_window->showRunState(linkUp() ? DeviceRunState::Idle : DeviceRunState::Disconnected);
}

void DeviceActions::acceptSignal(int type)
{
    TRACE_SLOT();
    if (type != ManageSocket::ScriptEnded)
        return;
    // A stop told while a package is still being built or on its way is
    // about the script before it: the device has not got the new one yet.
    if (m_state.switchPause.isActive() || m_state.packing.isBusy() || m_socket->sendingScript())
        return;
    m_state.scriptRunning = false;
    m_state.previewRunning = false;
    m_window->showRunState(DeviceRunState::Idle);
}

void DeviceActions::isConnected(bool connected)
{
    TRACE_SLOT();
    // The user's own stop or disconnect, or a peer that gets a notice of its own: no "connect failed".
    if (!connected && m_socket->droppingOnPurpose())
        m_window->quietLinkEnd();
    // A build for the device that is gone stops now, not once its notice is closed.
    if (!connected)
        connectionChanged(false);
    m_window->showConnection(connected, connected ? QString() : m_socket->connectFailure());
    if (connected)
        connectionChanged(true);
}

void DeviceActions::notDeviceApp(const QString &text)
{
    notice(tr("connect to device"), text);
}

void DeviceActions::connectionChanged(bool connected)
{
    if (connected) {
        const DeviceRunState now = m_window->runState();
        m_window->showRunState(now == DeviceRunState::Disconnected ? DeviceRunState::Idle : now);
        return;
    }
    // Nothing runs on a device that is gone, and nothing is sent there.
    m_state.switchPause.stop();
    m_state.packing.cancel();
    m_state.scriptRunning = false;
    m_state.previewRunning = false;
    m_window->showRunState(DeviceRunState::Disconnected);
}

void DeviceActions::setDeviceName(const QString &deviceName, const QString &appVersion)
{
    TRACE_SLOT();
    m_window->showDeviceIdentified();
    // A box over a progress would stand under it: it waits until the progress ends.
    if (!appVersionFits(appVersion, ::appVersion))
        ModalWork::whenNoneStands(m_window->dialogParent(), [this] {
            notice(tr("connect to device"), tr("app version is not fit for IDE,please update app"));
        });
    m_window->showDeviceName(deviceName);
}

void DeviceActions::connectOrDisconnect()
{
    TRACE_SLOT();
    if (m_window->showsLink()) {
        // The user's own disconnect; the stop may end the link already, by
        // cutting a package short: then the link is not ended a second time.
        m_window->quietLinkEnd();
        stop();
        if (m_window->showsLink())
            m_socket->disconnectDevice();
        m_window->showLink(false);
        return;
    }
    ConnectDevice *dialog = connectDialog();
    if (dialog->exec() == QDialog::Accepted) {
        // The link may be gone again already: a peer that is not the device app.
        if (linkUp())
            m_window->showLink(true, m_socket->deviceName());
        m_window->keepDeviceAddress(dialog->ip(), dialog->port());
    }
}

void DeviceActions::readDataError()
{
    TRACE_SLOT();
    // However many bad reads arrive, one question at a time; a progress standing, once it ended.
    if (m_askingRestart)
        return;
    m_askingRestart = true;
    ModalWork::whenNoneStands(m_window->dialogParent(), [this] {
        const int answer = MyMessageBox::showMessage(
            m_window->dialogParent(), tr("restart studio"),
            tr("ide accept error data,make sure your app is lastest,and it needs to restart,start it now"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
        m_askingRestart = false;
        // The window settles the open documents and ends; the entry point starts the new process.
        if (answer == QMessageBox::Yes)
            m_window->requestRestart();
    });
}

bool DeviceActions::packPreview(ManageProject *project, const QString &folder)
{
    if (!project) {
        console(previewFailed());
        return false;
    }
    QString interfaceFile =
        m_window->documentManager() ? m_window->documentManager()->currentDocumentPath() : QString();
    if (!interfaceFile.endsWith(QLatin1String(".json")))
        interfaceFile = previewInterfaceFile(QString(), project->reloadUiFiles().allFiles());
    if (interfaceFile.isEmpty()) {
        console(tr("There is no json file"));
        return false;
    }
    if (!saveDocuments(false))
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
        work, package, false, [folder] { removeDirectory(folder); }, notes, copyFailed);
    return true;
}
