#include "device/managesocket.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QTcpSocket>
#include <QTextCodec>
#include <QTimer>

#include "device/devicerequest.h"

ManageSocket::ManageSocket(QObject *parent)
    : QObject(parent), socket(new QTcpSocket), receiver(this), continueReading(new QTimer(this))
{
    continueReading->setSingleShot(true);
    continueReading->setInterval(0);
    connect(continueReading, &QTimer::timeout, this, &ManageSocket::readMessage);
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

void ManageSocket::dropConnectionState()
{
    currentDeviceName.clear();
    currentAppVersion.clear();
    connectedFlag = false;
    receiver.reset();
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
    receiver.reset();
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
    if (socket->write(frame) != frame.size())
        return sendFailed();
    const qint64 total = frame.size();
    const bool large = total >= kProgressBytes;
    QElapsedTimer clock;
    clock.start();
    while (socket->bytesToWrite() > 0) {
        const qint64 left = writeTimeoutMs - clock.elapsed();
        if (left <= 0)
            return sendFailed();
        // A large frame is waited for in slices, so that its progress can be shown.
        if (!socket->waitForBytesWritten(int(large ? qMin<qint64>(left, 100) : left)) &&
            (socket->state() != QAbstractSocket::ConnectedState || !large))
            return sendFailed();
        if (large)
            emit sendProgress(total - socket->bytesToWrite(), total);
    }
    return true;
}

bool ManageSocket::sendFailed()
{
    log(tr("send message failed: %1").arg(socket->errorString()));
    // Whatever is still queued must never reach the device later, when the
    // studio has already said the request failed: the link is given up.
    const bool wasUp = connectedFlag;
    dropConnectionState();
    socket->abort();
    if (wasUp) {
        emit connected(false);
        log(tr("disconnect from host"));
    }
    return false;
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
    // Marked before the write: the answer may be read while the frame goes out.
    receiver.expectScreenshot();
    if (writeFrame(DeviceRequest::screen()))
        socket->flush();
}

namespace
{

constexpr qint64 kReadSlack = 64 * 1024;

} // namespace

void ManageSocket::readMessage()
{
    // Receivers of our signals may open modal boxes, whose event loop can
    // bring us back here: the nested call leaves the bytes in the socket's
    // bounded buffer, and the outer loop handles every frame once and in order.
    if (reading) {
        readAgain = true;
        return;
    }
    reading = true;
    readAgain = false;
    QElapsedTimer clock;
    clock.start();
    bool more = false;
    for (;;) {
        // Work is bounded per turn of the event loop: a chatty device must not
        // freeze the studio. The socket holds the rest, and beyond its bound
        // the connection holds the device back.
        if (receiver.handleFrames(&clock, kTurnBudgetMs)) {
            more = true;
            break;
        }
        const qint64 available = socket->bytesAvailable();
        if (available <= 0)
            break;
        if (clock.elapsed() >= kTurnBudgetMs) {
            more = true;
            break;
        }
        // Asking for more than is buffered lets the socket look for more, and
        // lets it take in more once its bounded buffer was full.
        const qint64 room = available + kReadSlack;
        const qint64 got = socket->read(receiver.reserve(room), room);
        receiver.commit(got);
        if (got <= 0)
            break;
    }
    reading = false;
    // Bytes that came in while this pass ran get their own turn.
    if (more || readAgain || socket->bytesAvailable() > 0)
        continueReading->start();
}

void ManageSocket::scriptStopped()
{
    emit stopRunning(1);
    log(tr("running is stoped"));
}

void ManageSocket::logLine(const QString &text)
{
    log(text);
}

void ManageSocket::deviceInfo(const QString &name, const QString &version)
{
    currentDeviceName = name;
    currentAppVersion = version;
    emit changeDeviceName(currentDeviceName, currentAppVersion);
}

void ManageSocket::screenshotDone(const QString &path)
{
    emit getCatchScreen(path);
}

void ManageSocket::screenshotUnrequested(qint64 total)
{
    log(tr("a screenshot of %1 bytes was not asked for and is dropped").arg(total));
}

void ManageSocket::desynchronized()
{
    emit sockError();
}
