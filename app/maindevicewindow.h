#pragma once
// The main window as the device actions see it: the link and the run state shown
// on the toolbar and the title bar, the address kept in the settings, and the
// window's documents, project, log and restart passed on.
#include "device/devicewindow.h"

class MyMainWindow;
class MyToolBar;
class MyWindowTitle;

class MainDeviceWindow : public DeviceWindow
{
public:
    MainDeviceWindow(MyMainWindow *window, MyToolBar *toolBar, MyWindowTitle *title);

    QWidget *dialogParent() override;
    ManageDebugInfo *debugInfo() const override;
    ManageProject *currentProject() override;
    DocumentManager *documentManager() const override;
    bool showsLink() const override;
    void showLink(bool linked, const QString &deviceName = QString()) override;
    void quietLinkEnd() override;
    void showConnection(bool connected, const QString &failure) override;
    void showDeviceIdentified() override;
    QString keptDeviceAddress() const override;
    int keptDevicePort() const override;
    void keepDeviceAddress(const QString &address, int port) override;
    // Run and preview buttons, run/preview/stop and connect actions follow the state.
    void showRunState(DeviceRunState state, int percent = 0) override;
    DeviceRunState runState() const override { return m_runState; }
    void showDeviceName(const QString &name) override;
    void requestRestart() override;

private:
    MyMainWindow *m_window;
    MyToolBar *m_toolBar;
    MyWindowTitle *m_title;
    // The window starts without a device link.
    DeviceRunState m_runState = DeviceRunState::Disconnected;
};
