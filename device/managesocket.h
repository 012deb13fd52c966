#pragma once
// The studio's one TCP link to the script runtime app on a phone or emulator.
#include <QAbstractSocket>
#include <QByteArray>
#include <QObject>
#include <QString>

#include "device/devicereceiver.h"

class QTcpSocket;
class QTimer;

class ManageSocket : public QObject, private DeviceReceiver::Listener
{
    Q_OBJECT
public:
    // Received bytes the socket holds before they are read (the kernel holds the rest).
    static constexpr qint64 kSocketBufferBytes = 4 * 1024 * 1024;
    // Longest the GUI thread works on received bytes before other events get
    // their turn; the rest is continued on the next turn of the event loop.
    static constexpr qint64 kTurnBudgetMs = 10;
    // Frames from this size on report their progress while they are written.
    static constexpr qint64 kProgressBytes = 1024 * 1024;

    explicit ManageSocket(QObject *parent = nullptr);
    ~ManageSocket() override;

    bool connectToDevice(const QString &host, quint16 port, bool reportFailure);
    void disconnectDevice();
    bool isConnected() const;
    QString deviceName() const;
    QString appVersion() const;

    // True only when the whole run request went out.
    bool runScript(const QString &packagePath);
    void stopScript();
    void requestDeviceInfo();
    void requestScreen();

    // Time-outs in ms; defaults 3000 (connect) and 30000 (write). Tests shorten them.
    void setTimeouts(int connectMs, int writeMs);

    // UTF-8 bytes of a text (Latin-1 when no UTF-8 codec exists).
    static QByteArray toUtf8Bytes(const QString &text);

signals:
    void connected(bool);
    void stopRunning(int type);
    void logMessage(const QString &);
    void changeDeviceName(const QString &deviceName, const QString &appVersion);
    void getCatchScreen(const QString &path);
    void sockError();
    // A large frame is being written: bytes gone out of the total.
    void sendProgress(qint64 written, qint64 total);

public slots:
    void readMessage();
    void connectSucced();
    void displayError(QAbstractSocket::SocketError socketError);

private:
    // Writes one frame and waits for it; false (and a log line) when it could
    // not go out, and then the link is given up.
    bool writeFrame(const QByteArray &frame);
    bool sendFailed();
    void dropConnectionState();
    void log(const QString &text);

    // What the received frames bring.
    void scriptStopped() override;
    void logLine(const QString &text) override;
    void deviceInfo(const QString &name, const QString &version) override;
    void screenshotDone(const QString &path) override;
    void screenshotUnrequested(qint64 total) override;
    void desynchronized() override;

    QTcpSocket *socket;
    DeviceReceiver receiver;
    QTimer *continueReading;
    bool connectedFlag = false;
    QString host;
    quint16 port = 0;
    QString currentDeviceName;
    QString currentAppVersion;
    bool reading = false;
    bool readAgain = false;
    int connectTimeoutMs = 3000;
    int writeTimeoutMs = 30000;
};
