#pragma once
// The window's device actions: run, stop and preview a project on the device,
// connecting and disconnecting, and the reactions to what the device link
// reports, in their order. The window creates them once and wires its actions
// and buttons to their slots; they keep what they need between their steps.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <memory>

#include "device/deviceactionsstate.h"
#include "project/threadjob.h"

class ConnectDevice;
class DeviceWindow;
class ManageProject;
class ManageSocket;

class DeviceActions : public QObject
{
    Q_OBJECT
public:
    // Follows socket's signals from now on; window and socket outlive the actions.
    DeviceActions(DeviceWindow *window, ManageSocket *socket, QObject *parent = nullptr);
    ~DeviceActions() override;

    // What the actions started last (a run, a preview); a stop or the device's end notice clears it.
    bool scriptStarted() const { return m_state.scriptRunning; }
    bool previewStarted() const { return m_state.previewRunning; }
    // Whether the package of the run or preview started last is being built.
    bool packingBusy() const { return m_state.packing.isBusy(); }
    // Whether a start waits out the pause after a stop.
    bool switchPending() const { return m_state.switchPause.isActive(); }
    // Gives up a package still being built; the window calls it before it frees what the build uses.
    void cancelPacking() { m_state.packing.cancel(); }

    // The connection dialog, built on first use with the device address the window keeps.
    ConnectDevice *connectDialog();

    // The package beside the project file: only the final ".rvnproj" becomes ".rvn".
    static QString packagePath(const QString &projectFile);
    // Whether an app of version text "platform:x.y.z" fits the studio version.
    static bool appVersionFits(const QString &appVersion, const QString &studioVersion);
    // The interface file a preview shows: the current tab when it is a ".json"
    // file, else the first "ui.json", "main.json" or any file of the list.
    static QString previewInterfaceFile(const QString &currentTabPath, const QStringList &uiFiles);
    // Name of the preview project; the device sees its package under this name.
    static const char kPreviewProjectName[];
    // Milliseconds between stopping one run and starting another.
    static int switchPauseMs;

public slots:
    void run();
    void stop();
    void previewUi();
    // Ends the link the window shows, else asks for a device and links to it.
    void connectOrDisconnect();

protected:
    // What they keep between their steps; a subclass may set it up as earlier steps would have.
    DeviceActionsState &state() { return m_state; }

private slots:
    // What the device link reports.
    void isConnected(bool connected);
    void acceptSignal(int type);
    void setDeviceName(const QString &deviceName, const QString &appVersion);
    void readDataError();
    void notDeviceApp(const QString &text);
    void sendProgress(qint64 written, qint64 total);
    void runSent(bool sent);

private:
    bool linkUp() const;
    void console(const QString &text);
    void notice(const QString &title, const QString &text);
    // Says in the console and a notice, in the words of what the user asked for, why a
    // run (or preview) did not go.
    void reportFailure(bool run, const QString &reason);
    // Saves every open document whose file exists; false (after saying so) when one was not saved.
    bool saveDocuments(bool run);
    // The link came up or went down: the run state follows it.
    void connectionChanged(bool connected);
    static int sendingPercent(qint64 written, qint64 total);
    // Whether the run (or the preview) was started last.
    bool &started(bool run);
    // What pressing run (or preview) does: stops it when it was started, else
    // switches from the other one or starts it.
    void startOrStop(bool run);
    // Stops the other one and starts this one after the switch pause.
    void switchTo(bool run);
    // Counts run (or preview) as started and starts it after pauseMs.
    void startAfterPause(bool run, int pauseMs);
    // Starts a run (or a preview) once the link is up.
    void start(bool run);
    // Starts packing off the GUI thread; the package goes out once it is built
    // (runSent tells how that ends). True when the packing started.
    bool packRun(ManageProject *project);
    bool packPreview(ManageProject *project, const QString &folder);
    // Builds the package with work, then sends it; cleanup runs once the build is over.
    // errorIsWhole, when given, is set by work when its error is the whole message (only logged).
    void packAndSend(ThreadJob::Work work, const QString &package, bool run, std::function<void()> cleanup,
                     std::shared_ptr<QStringList> notes = {}, std::shared_ptr<bool> errorIsWhole = {});
    void packed(const QString &package, bool run, const QString &error, bool errorIsWhole = false);

    DeviceWindow *m_window;
    ManageSocket *m_socket;
    DeviceActionsState m_state;
    QPointer<ConnectDevice> m_connectDialog;
    // A question about unreadable data stands (or waits for a progress to end).
    bool m_askingRestart = false;
};
