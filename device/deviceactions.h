#pragma once
// The window's device actions: run, stop and preview a project on the device,
// and the reactions to what the device link reports.
#include <QString>
#include <QStringList>

class ManageProject;
class DeviceWindow;

class DeviceActions
{
public:
    static void run(DeviceWindow *window);
    static void stop(DeviceWindow *window);
    static void previewUi(DeviceWindow *window);
    static void acceptSignal(DeviceWindow *window, int type);
    static void setDeviceName(DeviceWindow *window, const QString &deviceName, const QString &appVersion);
    static void readDataError(DeviceWindow *window);
    // The link came up or went down: the run state follows it.
    static void connectionChanged(DeviceWindow *window, bool connected);
    // Packages the project and sends it; true when the package went out.
    static bool runProject(DeviceWindow *window, ManageProject *project, bool run);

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
    static void setIdle(DeviceWindow *window);
    static bool buildPreview(DeviceWindow *window, ManageProject *project, const QString &folder);
};
