#include "device/managesocket.h"

#include <QDebug>
#include <QTcpSocket>
#include <QTextCodec>

#include "KivScriptAssist/KivScriptIDE.pb.h"
#include "device/devicerequest.h"

namespace
{

QString fromDevice(const std::string &bytes)
{
    static QTextCodec *const codec = QTextCodec::codecForName("UTF-8");
    const int size = int(qMin<size_t>(bytes.size(), size_t(INT_MAX)));
    return codec ? codec->toUnicode(bytes.data(), size) : QString::fromUtf8(bytes.data(), size);
}

} // namespace

ManageSocket::ManageSocket(QObject *parent) : QObject(parent), socket(new QTcpSocket)
{
    // What waits unread is bounded (the device is held back by the connection
    // itself), also while a modal box keeps the reading loop from running.
    socket->setReadBufferSize(kSocketBufferBytes);
    connect(socket, &QAbstractSocket::errorOccurred, this, &ManageSocket::displayError);
    connect(socket, &QTcpSocket::connected, this, &ManageSocket::connectSucced);
    connect(socket, &QTcpSocket::readyRead, this, &ManageSocket::readMessage);
}

ManageSocket::~ManageSocket()
{
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
}

QByteArray ManageSocket::toUtf8Bytes(const QString &text)
{
    QTextCodec *codec = QTextCodec::codecForName("UTF-8");
    return codec ? codec->fromUnicode(text) : text.toLatin1();
}

void ManageSocket::setTimeouts(int connectMs, int writeMs)
{
    connectTimeoutMs = connectMs;
    writeTimeoutMs = writeMs;
}

void ManageSocket::log(const QString &text)
{
    emit logMessage(text);
}

void ManageSocket::resetReceiving()
{
    splitter.clear();
    screenshots.clear();
}

void ManageSocket::dropConnectionState()
{
    currentDeviceName.clear();
    currentAppVersion.clear();
    connectedFlag = false;
    resetReceiving();
}

bool ManageSocket::connectToDevice(const QString &toHost, quint16 toPort, bool reportFailure)
{
    host = toHost;
    port = toPort;
    currentDeviceName.clear();
    currentAppVersion.clear();
    connectedFlag = false;
    // A new connection never continues bytes of the previous one.
    socket->abort();
    resetReceiving();
    socket->connectToHost(host, port, QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
    if (socket->waitForConnected(connectTimeoutMs) && socket->state() == QAbstractSocket::ConnectedState) {
        connectedFlag = true;
        log(tr("connect successful"));
        emit connected(true);
        return true;
    }
    // A connection completing after we gave up must not leave the link up unnoticed.
    socket->abort();
    connectedFlag = false;
    if (reportFailure) {
        log(tr("connect failed"));
        emit connected(false);
    }
    return false;
}

void ManageSocket::connectSucced()
{
    connectedFlag = true;
    if (socket->state() == QAbstractSocket::ConnectedState)
        requestDeviceInfo();
}

void ManageSocket::disconnectDevice()
{
    dropConnectionState();
    socket->abort();
    socket->disconnectFromHost();
    emit connected(false);
    log(tr("disconnect from host"));
}

bool ManageSocket::isConnected() const
{
    return connectedFlag;
}

QString ManageSocket::deviceName() const
{
    return currentDeviceName;
}

QString ManageSocket::appVersion() const
{
    return currentAppVersion;
}

void ManageSocket::displayError(QAbstractSocket::SocketError socketError)
{
    const bool lost = socketError == QAbstractSocket::RemoteHostClosedError ||
                      (connectedFlag && socket->state() != QAbstractSocket::ConnectedState);
    if (!lost)
        return;
    dropConnectionState();
    emit connected(false);
    log(tr("disconnect from host"));
}

bool ManageSocket::writeFrame(const QByteArray &frame)
{
    if (frame.isEmpty())
        return false;
    const qint64 written = socket->write(frame);
    if (written != frame.size()) {
        log(tr("send message failed: %1").arg(socket->errorString()));
        return false;
    }
    while (socket->bytesToWrite() > 0) {
        if (!socket->waitForBytesWritten(writeTimeoutMs)) {
            log(tr("send message failed: %1").arg(socket->errorString()));
            return false;
        }
    }
    return true;
}

bool ManageSocket::runScript(const QString &packagePath)
{
    log(tr("start to run script..."));
    QString error;
    const QByteArray frame = DeviceRequest::runScript(packagePath, &error);
    if (frame.isEmpty()) {
        log(error);
        return false;
    }
    if (!socket->isWritable() || socket->state() != QAbstractSocket::ConnectedState) {
        log(tr("socket is not writable"));
        return false;
    }
    if (!writeFrame(frame))
        return false;
    log(tr("send message over..."));
    return true;
}

void ManageSocket::stopScript()
{
    if (!socket->isWritable()) {
        log(tr("socket is not writable"));
        return;
    }
    if (writeFrame(DeviceRequest::stopScript())) {
        socket->flush();
        log(tr("send stop command..."));
    }
}

void ManageSocket::requestDeviceInfo()
{
    if (!socket->isValid() || !socket->isWritable() || socket->state() != QAbstractSocket::ConnectedState) {
        log(tr("socket is not writable"));
        return;
    }
    if (writeFrame(DeviceRequest::deviceInfo()))
        socket->flush();
}

void ManageSocket::requestScreen()
{
    if (!socket->isValid() || !socket->isWritable() || socket->state() != QAbstractSocket::ConnectedState) {
        log(tr("socket is not writable"));
        return;
    }
    if (writeFrame(DeviceRequest::screen()))
        socket->flush();
}

void ManageSocket::readMessage()
{
    // Receivers of our signals may open modal boxes, whose event loop can
    // bring us back here: the nested call leaves the bytes in the socket's
    // bounded buffer, and the outer loop handles every frame once and in order.
    if (reading)
        return;
    reading = true;
    for (;;) {
        if (socket->bytesAvailable() > 0) {
            const bool wasDesync = splitter.desynchronized();
            const QByteArray more = socket->readAll();
            splitter.append(more.constData(), more.size());
            if (wasDesync)
                screenshots.clear();
        }
        const char *data = nullptr;
        int size = 0;
        const bool wasDesync = splitter.desynchronized();
        const FrameSplitter::Result result = splitter.next(&data, &size);
        if (result == FrameSplitter::Frame) {
            handleMessage(data, size);
            continue;
        }
        if (result == FrameSplitter::Desync) {
            screenshots.clear();
            // One notice per desynchronisation, however many bad reads follow.
            if (!wasDesync)
                emit sockError();
            continue;
        }
        if (socket->bytesAvailable() <= 0)
            break;
    }
    reading = false;
}

bool ManageSocket::handleMessage(const char *data, int size)
{
    if (size <= 0)
        return false;
    KivProto::KivScriptIDEProto message;
    // Malformed bytes are dropped; a message only lacking required fields is
    // read as far as it goes.
    if (!message.ParsePartialFromArray(data, size)) {
        qDebug() << "dropped a malformed message of" << size << "bytes";
        return true;
    }
    switch (message.subcmd()) {
    case DeviceRequest::PlayScript:
        break;
    case DeviceRequest::ScriptStopped:
        emit stopRunning(1);
        log(tr("running is stoped"));
        break;
    case DeviceRequest::LogLine:
        log(fromDevice(message.log_response_req().log_text()));
        break;
    case DeviceRequest::DeviceInfoReply: {
        const auto &info = message.device_info_res();
        currentDeviceName = fromDevice(info.device_name());
        currentAppVersion = fromDevice(info.app_version());
        emit changeDeviceName(currentDeviceName, currentAppVersion);
        break;
    }
    case DeviceRequest::ScreenReply: {
        const auto &picture = message.device_screen_res().catch_screen();
        const std::string &bytes = picture.file_bytes();
        QString path;
        const ScreenshotAssembler::Outcome outcome = screenshots.addChunk(
            picture.size(), QByteArray::fromRawData(bytes.data(), int(bytes.size())), &path);
        if (outcome != ScreenshotAssembler::Incomplete)
            emit getCatchScreen(path);
        break;
    }
    default:
        break;
    }
    return true;
}
