#pragma once
// The window's device actions: run, stop and preview a project on the device,
// and the reactions to what the device link reports.
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <memory>

#include "project/threadjob.h"

class DeviceWindow;
class ManageProject;

class DeviceActions
{
public:
    static void run(DeviceWindow *window);
    static void stop(DeviceWindow *window);
    static void previewUi(DeviceWindow *window);
    static void acceptSignal(DeviceWindow *window, int type);
    static void setDeviceName(DeviceWindow *window, const QString &deviceName, const QString &appVersion);
    static void readDataError(DeviceWindow *window);
    // Ends the link the window shows, else asks for a device and links to it.
    static void connectOrDisconnect(DeviceWindow *window);
    // The link came up or went down: the run state follows it.
    static void connectionChanged(DeviceWindow *window, bool connected);
    // What the device link says about a package going out.
    static void sendProgress(DeviceWindow *window, qint64 written, qint64 total);
    static void runSent(DeviceWindow *window, bool sent);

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

private:
    static int sendingPercent(qint64 written, qint64 total);
    // Whether the run (or the preview) was started last.
    static bool &started(DeviceWindow *window, bool run);
    // What pressing run (or preview) does: stops it when it was started, else
    // switches from the other one or starts it.
    static void startOrStop(DeviceWindow *window, bool run);
    // Stops the other one and starts this one after the switch pause.
    static void switchTo(DeviceWindow *window, bool run);
    // Counts run (or preview) as started and starts it after pauseMs.
    static void startAfterPause(DeviceWindow *window, bool run, int pauseMs);
    // Starts a run (or a preview) once the link is up.
    static void start(DeviceWindow *window, bool run);
    // Starts packing off the GUI thread; the package goes out once it is built
    // (runSent tells how that ends). True when the packing started.
    static bool packRun(DeviceWindow *window, ManageProject *project);
    static bool packPreview(DeviceWindow *window, ManageProject *project, const QString &folder);
    // Builds the package with work, then sends it; cleanup runs once the build is over.
    // errorIsWhole, when given, is set by work when its error is the whole message (only logged).
    static void packAndSend(DeviceWindow *window, ThreadJob::Work work, const QString &package, bool run,
                            std::function<void()> cleanup, std::shared_ptr<QStringList> notes = {},
                            std::shared_ptr<bool> errorIsWhole = {});
    static void packed(DeviceWindow *window, const QString &package, bool run, const QString &error,
                       bool errorIsWhole = false);
};
