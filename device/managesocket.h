#pragma once
// The studio's one TCP link to the script runtime app on a phone or emulator.
#include <QAbstractSocket>
#include <QByteArray>
#include <QObject>
#include <QString>

#include "device/framesplitter.h"
#include "device/screenshotassembler.h"

class QTcpSocket;

class ManageSocket : public QObject
{
    Q_OBJECT
public:
    // Received bytes the socket holds before they are read (the kernel holds the rest).
    static constexpr qint64 kSocketBufferBytes = 4 * 1024 * 1024;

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

public slots:
    void readMessage();
    void connectSucced();
    void displayError(QAbstractSocket::SocketError socketError);

private:
    // Acts on one message; false only for an empty one.
    bool handleMessage(const char *data, int size);
    // Writes one frame and waits for it; false (and a log line) when it could not go out.
    bool writeFrame(const QByteArray &frame);
    void resetReceiving();
    void dropConnectionState();
    void log(const QString &text);

    QTcpSocket *socket;
    FrameSplitter splitter;
    ScreenshotAssembler screenshots;
    bool connectedFlag = false;
    QString host;
    quint16 port = 0;
    QString currentDeviceName;
    QString currentAppVersion;
    bool reading = false;
    int connectTimeoutMs = 3000;
    int writeTimeoutMs = 30000;
};
