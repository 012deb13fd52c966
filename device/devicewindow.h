#pragma once
// What the device actions need of the window that holds them. The window shows
// the run state on its own buttons; the actions never touch them.
#include <QString>

#include "device/deviceactionsstate.h"

class ConnectDevice;
class DocumentManager;
class ManageDebugInfo;
class ManageProject;
class ManageSocket;
class QWidget;

// What runs on the device, as the toolbar and title bar show it.
enum class DeviceRunState {
    Idle,           // linked, nothing runs: run and preview can start
    PackingScript,  // the package of a run is being built
    PackingPreview, // the package of a preview is being built
    SendingScript,  // the package of a run goes out (with its percentage)
    SendingPreview, // the package of a preview goes out (with its percentage)
    Running,        // a script runs: run becomes stop
    Previewing,     // a preview shows: preview becomes stop
    Disconnected,   // no link: nothing runs, connecting is offered
};

class DeviceWindow
{
public:
    // What the actions started last (a run, a preview); a stop or the device's end notice clears it.
    bool scriptStarted() const { return actionsState().scriptRunning; }
    bool previewStarted() const { return actionsState().previewRunning; }
    // Whether the package of the run or preview started last is being built.
    bool packingBusy() const { return actionsState().packing.isBusy(); }
    // Whether a start waits out the pause after a stop.
    bool switchPending() const { return actionsState().switchPause.isActive(); }

    // What the device actions keep between their steps; the window holds it for them.
    virtual DeviceActionsState &actionsState() = 0;
    virtual const DeviceActionsState &actionsState() const = 0;

    // Parent of the notices and questions.
    virtual QWidget *dialogParent() = 0;
    virtual ManageSocket *socket() const = 0;
    virtual ManageDebugInfo *debugInfo() const = 0;
    // The project of the explorer's current item; null (after a notice) when none.
    virtual ManageProject *currentProject() = 0;
    // The open documents; null where there are none to save or look at.
    virtual DocumentManager *documentManager() const = 0;
    // Offers connecting to (or disconnecting from) a device.
    virtual void addDeviceIp() = 0;
    // The connection dialog, built on first use with the device address of the settings.
    virtual ConnectDevice *connectDevice() = 0;
    // Whether the window shows a device as linked.
    virtual bool showsLink() const = 0;
    // The toolbar's device label and the menu's connect actions follow.
    virtual void showLink(bool linked, const QString &deviceName = QString()) = 0;
    // The link's next end is the user's own: it brings no "connect failed" notice.
    virtual void quietLinkEnd() = 0;
    // The address of a link the user made, kept in the settings.
    virtual void keepDeviceAddress(const QString &address, int port) = 0;
    // The toolbar and title bar follow; `percent` is how far a package got while sending.
    virtual void showRunState(DeviceRunState state, int percent = 0) = 0;
    virtual DeviceRunState runState() const = 0;
    virtual void showDeviceName(const QString &name) = 0;
    // The program starts again once this one has shut down, after the open documents are
    // settled as for any restart; it stays when the user keeps it (Cancel, a failed save).
    virtual void requestRestart() = 0;

protected:
    ~DeviceWindow() = default;
    // Gives up a package still being built; the window calls it before it frees what the build uses.
    void cancelPacking() { actionsState().packing.cancel(); }
};
