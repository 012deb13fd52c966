/*
 * Passes the device code's requests on to the main window, its toolbar and its title bar. The only
 * state kept here is the last run state; the link is read back from the toolbar, and address and
 * port live in the window. The three pointers are borrowed and never deleted here, so their
 * objects must outlive the calls.
 */
#include "app/maindevicewindow.h"

#include <QLabel>

#include "app/mymainwindow.h"
#include "app/mytoolbar.h"
#include "app/mywindowtitle.h"
#include "device/managesocket.h"

MainDeviceWindow::MainDeviceWindow(MyMainWindow *window, MyToolBar *toolBar, MyWindowTitle *title)
    : m_window(window), m_toolBar(toolBar), m_title(title)
{
}

QWidget *MainDeviceWindow::dialogParent()
{
    return m_window;
}

ManageDebugInfo *MainDeviceWindow::debugInfo() const
{
    return m_window->debugInfo();
}

ManageProject *MainDeviceWindow::currentProject()
{
    return m_window->currentProject();
}

DocumentManager *MainDeviceWindow::documentManager() const
{
    return m_window->documentManager();
}

bool MainDeviceWindow::showsLink() const
{
    return m_toolBar->isLinked();
}

void MainDeviceWindow::showLink(bool linked, const QString &deviceName)
{
    if (linked)
        m_toolBar->showLinkedDevice(deviceName);
    else
        m_toolBar->hideLinkedDevice();
    // The title bar learns only whether there is a link; the device's name goes to the toolbar
    // alone.
    m_title->showLinked(linked);
}

void MainDeviceWindow::quietLinkEnd()
{
    m_toolBar->setShowConnectTip(false);
}

void MainDeviceWindow::showConnection(bool connected, const QString &failure)
{
    m_toolBar->isConnected(connected, failure);
}

void MainDeviceWindow::showDeviceIdentified()
{
    m_toolBar->deviceIdentified();
}

QString MainDeviceWindow::keptDeviceAddress() const
{
    return m_window->deviceAddress;
}

int MainDeviceWindow::keptDevicePort() const
{
    return m_window->devicePort;
}

void MainDeviceWindow::keepDeviceAddress(const QString &address, int port)
{
    m_window->deviceAddress = address;
    m_window->devicePort = port;
    // Both fields are set first, so the save sees the new pair.
    m_window->saveSettings();
}

void MainDeviceWindow::showRunState(DeviceRunState state, int percent)
{
    // Taken before it is overwritten, because the toolbar gets the new state and the former one.
    const DeviceRunState was = m_runState;
    m_runState = state;
    // When the toolbar returns false, the title bar is left alone, but m_runState already holds
    // the new state.
    if (!m_toolBar->showRunState(state, was, percent))
        return;
    // Connecting is offered while there is no link, whatever ran before it went.
    const ManageSocket *socket = m_window->socket();
    m_title->showRunState(state, state != DeviceRunState::Disconnected && socket && socket->isConnected());
}

void MainDeviceWindow::showDeviceName(const QString &name)
{
    m_toolBar->_label_device->setText(name);
}

void MainDeviceWindow::requestRestart()
{
    m_window->requestRestart();
}
