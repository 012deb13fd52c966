#pragma once
// Modal dialog where the user gives the device's address and port; for the
// local emulator ("127.0.0.1") it also runs the adb steps.
#include <QDialog>
#include <QString>

#include "device/adbrunner.h"

class ManageDebugInfo;
class ManageSocket;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QVBoxLayout;

class ConnectDevice : public QDialog
{
    Q_OBJECT
public:
    ConnectDevice(QWidget *parent, ManageSocket *socket, ManageDebugInfo *console, const QString &ip,
                  int port);
    ~ConnectDevice() override;

    QString ip() const;
    int port() const;

    // Address check of the dialog: at least four dot-separated decimal parts, each 0-255.
    static bool isValidAddress(const QString &address);
    // The serial of the emulator in the output of "adb devices", empty when absent.
    static QString emulatorSerial(const QString &devicesOutput);

public slots:
    void saveIp();

private:
    void buildForm();
    void setFormBusy(bool busy);
    void connectVirtualDevice();
    bool startAdbServer();
    void logConsole(const QString &text);

    QGridLayout *gridLayout = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    QHBoxLayout *horizontalLayout_3 = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QHBoxLayout *horizontalLayout_2 = nullptr;
    QLabel *label_2 = nullptr;
    QLabel *_label_download = nullptr;
    QLabel *label_4 = nullptr;
    QLabel *label_3 = nullptr;
    QLabel *_label_tip = nullptr;
    QLabel *label = nullptr;
    QLineEdit *_line_ip = nullptr;
    QSpinBox *_spin_port = nullptr;
    QPushButton *_button_ok = nullptr;
    QPushButton *_button_cancel = nullptr;

    ManageSocket *socket;
    QString m_ip;
    quint16 m_port;
    ManageDebugInfo *console;
    int adbAttempts = 0;
    AdbRunner adb;
};
