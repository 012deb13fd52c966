#pragma once
// What the device actions need of the window that holds them. The window shows
// the run state on its own buttons; the actions never touch them.
#include <QString>

class DocumentManager;
class ManageDebugInfo;
class ManageProject;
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
    // Parent of the notices, questions and the connection dialog.
    virtual QWidget *dialogParent() = 0;
    virtual ManageDebugInfo *debugInfo() const = 0;
    // The project of the explorer's current item; null (after a notice) when none.
    virtual ManageProject *currentProject() = 0;
    // The open documents; null where there are none to save or look at.
    virtual DocumentManager *documentManager() const = 0;
    // Whether the window shows a device as linked.
    virtual bool showsLink() const = 0;
    // The toolbar's device label and the menu's connect actions follow.
    virtual void showLink(bool linked, const QString &deviceName = QString()) = 0;
    // The link's next end is the user's own: it brings no "connect failed" notice.
    virtual void quietLinkEnd() = 0;
    // The link came up or went down (failure: why, when an attempt failed); the connect
    // button and its notice follow.
    virtual void showConnection(bool connected, const QString &failure) = 0;
    // The peer proved to be the device app: a "connect success" still due shows now.
    virtual void showDeviceIdentified() = 0;
    // The address of the last link the user made, as the settings keep it.
    virtual QString keptDeviceAddress() const = 0;
    virtual int keptDevicePort() const = 0;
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
};
