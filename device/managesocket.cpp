#include "device/managesocket.h"

#include <QCoreApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QFile>
#include <QTcpSocket>
#include <QTextCodec>
#include <QTimer>

#include "device/devicerequest.h"

#include <climits>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

ManageSocket::ManageSocket(QObject *parent)
    : QObject(parent), socket(new QTcpSocket), receiver(this), continueReading(new QTimer(this)),
      writeDeadline(new QTimer(this)), connectDeadline(new QTimer(this))
{
    connectDeadline->setSingleShot(true);
    // A coarse timer may end an attempt before its time-out.
    connectDeadline->setTimerType(Qt::PreciseTimer);
    connect(connectDeadline, &QTimer::timeout, this, [this] { connectEnded(false); });
    sendClock.start();
    writeDeadline->setSingleShot(true);
    connect(writeDeadline, &QTimer::timeout, this, &ManageSocket::checkWritten);
    continueReading->setSingleShot(true);
    continueReading->setInterval(0);
    connect(continueReading, &QTimer::timeout, this, &ManageSocket::readMessage);
    // What waits unread is bounded (the device is held back by the connection
    // itself), also while a modal box keeps the reading loop from running.
    socket->setReadBufferSize(kSocketBufferBytes);
    connect(socket, &QAbstractSocket::errorOccurred, this, &ManageSocket::displayError);
    connect(socket, &QTcpSocket::connected, this, &ManageSocket::connectSucced);
    // Refused, unreachable: the attempt ends before its time-out.
    connect(socket, &QAbstractSocket::stateChanged, this, [this](QAbstractSocket::SocketState state) {
        if (connecting && state == QAbstractSocket::UnconnectedState)
            connectEnded(false);
    });
    connect(socket, &QTcpSocket::readyRead, this, &ManageSocket::readMessage);
    connect(socket, &QTcpSocket::bytesWritten, this, &ManageSocket::checkWritten);
}

ManageSocket::~ManageSocket()
{
    connecting = false;
    dropOutgoing();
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
    failure.clear();
    currentDeviceName.clear();
    currentAppVersion.clear();
    connectedFlag = false;
    identified = false;
    receiver.reset();
}

namespace
{

// Marks what happens in its scope as asked for.
class OnPurpose
{
public:
    explicit OnPurpose(bool &flag) : m_flag(flag), m_was(flag) { m_flag = true; }
    ~OnPurpose() { m_flag = m_was; }

private:
    bool &m_flag;
    bool m_was;
};

} // namespace

void ManageSocket::startConnect(const QString &toHost, quint16 toPort, bool reportFailure,
                                const QString &reason)
{
    host = toHost;
    port = toPort;
    connecting = false;
    connectDeadline->stop();
    currentDeviceName.clear();
    currentAppVersion.clear();
    connectedFlag = false;
    identified = false;
    // A new connection never continues bytes of the previous one.
    const bool runPending = dropOutgoing();
    socket->abort();
    receiver.reset();
    if (runPending)
        emit runSent(false);
    connecting = true;
    reportConnectFailure = reportFailure;
    knownReason = reason;
    failure.clear();
    connectDeadline->start(connectTimeoutMs);
    socket->connectToHost(host, port, QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
}

void ManageSocket::cancelConnect()
{
    if (!connecting)
        return;
    connecting = false;
    connectDeadline->stop();
    connectedFlag = false;
    socket->abort();
}

bool ManageSocket::connectToDevice(const QString &toHost, quint16 toPort, bool reportFailure)
{
    startConnect(toHost, toPort, reportFailure);
    // The socket's own signals end the attempt inside the wait.
    if (connecting)
        socket->waitForConnected(connectTimeoutMs);
    if (connecting)
        connectEnded(socket->state() == QAbstractSocket::ConnectedState && connectedFlag);
    return connectedFlag;
}

void ManageSocket::connectEnded(bool up)
{
    if (!connecting)
        return;
    connecting = false;
    connectDeadline->stop();
    if (up) {
        log(tr("connect successful"));
        emit connected(true);
        emit connectFinished(connectedFlag);
        return;
    }
    // The link's own failure comes first (the port that refused, the silence);
    // what the steps before found (no adb, no emulator) follows it.
    const QString reason =
        knownReason.isEmpty() ? attemptFailure() : tr("%1; %2").arg(attemptFailure(), knownReason);
    // A connection completing after we gave up must not leave the link up unnoticed.
    socket->abort();
    connectedFlag = false;
    // The attempt ends before the failure is told: the notice must not stand
    // over a dialog that still says it is connecting. A listener may start the
    // next attempt at once, so this one's wish is read first.
    const bool report = reportConnectFailure;
    emit connectFinished(false);
    if (report) {
        failure = reason;
        log(tr("connect failed: %1").arg(reason));
        emit connected(false);
    }
}

QString ManageSocket::attemptFailure() const
{
    switch (socket->state()) {
    case QAbstractSocket::HostLookupState:
    case QAbstractSocket::ConnectingState:
        return tr("no answer within %1 ms").arg(connectTimeoutMs);
    default:
        break;
    }
    // The toolkit's own texts come in English only: the common causes in the studio's words.
    switch (socket->error()) {
    case QAbstractSocket::ConnectionRefusedError:
        return tr("nothing accepts connections at %1:%2").arg(host).arg(port);
    case QAbstractSocket::HostNotFoundError:
        return tr("the address %1 was not found").arg(host);
    case QAbstractSocket::NetworkError:
        return tr("the network cannot be reached");
    default:
        return socket->errorString();
    }
}

void ManageSocket::connectSucced()
{
    connectedFlag = true;
    if (socket->state() == QAbstractSocket::ConnectedState)
        requestDeviceInfo();
    if (connecting)
        connectEnded(connectedFlag && socket->state() == QAbstractSocket::ConnectedState);
}

void ManageSocket::disconnectDevice()
{
    const OnPurpose asked(ownDrop);
    const bool wasConnecting = connecting;
    connecting = false;
    connectDeadline->stop();
    const bool runPending = dropOutgoing();
    dropConnectionState();
    socket->abort();
    socket->disconnectFromHost();
    if (runPending)
        emit runSent(false);
    emit connected(false);
    log(tr("disconnect from host"));
    if (wasConnecting)
        emit connectFinished(false);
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
    // An attempt that fails ends through the socket's state.
    if (connecting)
        return;
    const bool lost = socketError == QAbstractSocket::RemoteHostClosedError ||
                      (connectedFlag && socket->state() != QAbstractSocket::ConnectedState);
    if (!lost)
        return;
    if (connectedFlag && !identified) {
        // Gone before it said which device it is, as a port forward with
        // nothing behind it does: no device app is there.
        dropForeignPeer();
        return;
    }
    if (!outgoing.isEmpty())
        log(tr("send message failed: %1").arg(socket->errorString()));
    const bool runPending = dropOutgoing();
    dropConnectionState();
    if (runPending)
        emit runSent(false);
    emit connected(false);
    log(tr("disconnect from host"));
}

bool ManageSocket::runScript(const QString &packagePath)
{
    log(tr("start to run script..."));
    if (!socket->isWritable() || socket->state() != QAbstractSocket::ConnectedState) {
        log(tr("socket is not writable"));
        return false;
    }
    // Opened here: whoever made the package may remove it once we return.
    const auto fd =
        std::make_shared<int>(::open(QFile::encodeName(packagePath).constData(), O_RDONLY | O_CLOEXEC));
    auto build = std::make_shared<ThreadJob>();
    outgoing.append({QByteArray(), -1, RunFrame, build});
    const auto frame = std::make_shared<QByteArray>();
    // Reading and serializing a large package takes long: not on the GUI thread.
    build->start(
        [packagePath, fd, frame](CancelGate &cancel) {
            QString error;
            *frame = DeviceRequest::runScript(packagePath, std::exchange(*fd, -1), &error, &cancel);
            return ThreadJob::Outcome(error);
        },
        [this, job = std::weak_ptr<ThreadJob>(build), frame](const QString &error) {
            // Told from inside the build: the entry, and the build with it, may go only on the next turn.
            QMetaObject::invokeMethod(
                this, [this, job, frame, error] { runBuilt(job.lock(), *frame, error); },
                Qt::QueuedConnection);
        },
        [fd] {
            // Given up before it began: the package was never read.
            if (*fd >= 0)
                ::close(*fd);
        });
    return true;
}

void ManageSocket::runBuilt(const std::shared_ptr<ThreadJob> &job, const QByteArray &frame,
                            const QString &error)
{
    for (int i = 0; job && i < outgoing.size(); ++i) {
        Outgoing &entry = outgoing[i];
        if (entry.job != job)
            continue;
        entry.job.reset();
        if (frame.isEmpty()) {
            outgoing.removeAt(i);
            log(error);
            emit runSent(false);
        } else {
            entry.bytes = frame;
            entry.size = frame.size();
        }
        // What waited behind it may go now.
        checkWritten();
        return;
    }
    // Given up meanwhile.
}

namespace
{

template <typename Entry> void forget(Entry &entry)
{
    if (entry.job)
        entry.job->cancel();
}

} // namespace

bool ManageSocket::sendingScript() const
{
    for (const Outgoing &frame : outgoing) {
        if (frame.kind == RunFrame)
            return true;
    }
    return false;
}

bool ManageSocket::dropUnsentRuns()
{
    bool dropped = false;
    qint64 start = headStart;
    for (int i = 0; i < outgoing.size();) {
        Outgoing &entry = outgoing[i];
        if (entry.kind == RunFrame && fedBytes <= start) {
            forget(entry);
            outgoing.removeAt(i);
            dropped = true;
            continue;
        }
        if (entry.size < 0)
            start = LLONG_MAX; // nothing behind one being built went out
        else if (start != LLONG_MAX)
            start += entry.size;
        ++i;
    }
    return dropped;
}

void ManageSocket::giveUpSending()
{
    if (!sendingScript())
        return;
    const OnPurpose asked(ownDrop);
    // Nothing of it went out yet: the link stays.
    if (dropUnsentRuns() && !sendingScript()) {
        log(tr("send message failed: %1").arg(tr("cancelled")));
        emit runSent(false);
        checkWritten();
        return;
    }
    sendFailed(tr("cancelled"));
}

bool ManageSocket::queueFrame(const QByteArray &frame, FrameKind kind)
{
    if (frame.isEmpty())
        return false;
    if (!socket->isOpen())
        return sendFailed(socket->errorString());
    outgoing.append({frame, frame.size(), kind, nullptr});
    feed();
    // A request leaves here, without a turn of the event loop: a stop has to
    // be out before the pause that may follow it.
    socket->flush();
    checkWritten();
    return socket->state() == QAbstractSocket::ConnectedState;
}

void ManageSocket::feed()
{
    if (feeding)
        return;
    feeding = true;
    qint64 start = headStart;
    for (Outgoing &frame : outgoing) {
        // Nothing passes a run request being built.
        if (frame.size < 0)
            break;
        const qint64 end = start + frame.size;
        while (fedBytes < end && socket->bytesToWrite() < kFeedBytes) {
            const qint64 at = fedBytes - start;
            const qint64 room = kFeedBytes - socket->bytesToWrite();
            const qint64 written = socket->write(frame.bytes.constData() + at, qMin(frame.size - at, room));
            if (written <= 0)
                break;
            fedBytes += written;
        }
        if (fedBytes < end)
            break;
        frame.bytes = QByteArray(); // the socket holds the rest
        start = end;
    }
    feeding = false;
}

void ManageSocket::checkWritten()
{
    // The receivers of what is said below may send or close the link
    // themselves: the state is read again for every frame.
    while (!outgoing.isEmpty()) {
        const Outgoing &front = outgoing.first();
        const qint64 done = fedBytes - socket->bytesToWrite();
        if (front.size >= 0 && done >= headStart + front.size) {
            const FrameKind kind = front.kind;
            headStart += front.size;
            outgoing.removeFirst();
            sentPercent = -1;
            frameWentOut(kind);
            continue;
        }
        if (front.kind == RunFrame && front.size >= kProgressBytes) {
            const qint64 size = front.size;
            const qint64 written = qBound<qint64>(0, done - headStart, size);
            const int percent = int(written * 100 / size);
            if (percent != sentPercent) {
                sentPercent = percent;
                emit sendProgress(written, size);
                continue;
            }
        }
        if (front.size >= 0 && socket->state() != QAbstractSocket::ConnectedState) {
            if (connectedFlag && !identified)
                dropForeignPeer();
            else
                sendFailed(socket->errorString());
            return;
        }
        break;
    }
    watchProgress();
    if (stalledSince >= 0 && sendClock.elapsed() - stalledSince >= writeTimeoutMs) {
        // Qt's own words, as when a blocking write timed out.
        sendFailed(QCoreApplication::translate("QNativeSocketEngine", "Network operation timed out"));
        return;
    }
    feed();
    watchProgress();
}

void ManageSocket::watchProgress()
{
    const qint64 waiting = socket->bytesToWrite();
    const qint64 done = fedBytes - waiting;
    if (waiting <= 0) {
        stalledSince = -1;
    } else if (stalledSince < 0 || done > writtenBytes) {
        // Handed to an idle socket, or bytes moved: the clock starts again.
        stalledSince = sendClock.elapsed();
    }
    writtenBytes = done;
    if (stalledSince < 0) {
        writeDeadline->stop();
        return;
    }
    writeDeadline->start(
        int(qBound<qint64>(0, stalledSince + writeTimeoutMs - sendClock.elapsed(), INT_MAX)));
}

void ManageSocket::frameWentOut(FrameKind kind)
{
    if (kind == StopFrame) {
        log(tr("send stop command..."));
    } else if (kind == RunFrame) {
        log(tr("send message over..."));
        emit runSent(true);
    }
}

bool ManageSocket::dropOutgoing()
{
    bool run = false;
    for (Outgoing &frame : outgoing) {
        forget(frame);
        run = run || frame.kind == RunFrame;
    }
    outgoing.clear();
    // What the socket still holds counts as handed over: it is dropped with
    // the socket, or goes out before anything queued later.
    headStart = fedBytes;
    writtenBytes = fedBytes;
    stalledSince = -1;
    sentPercent = -1;
    writeDeadline->stop();
    return run;
}

bool ManageSocket::sendFailed(const QString &reason)
{
    log(tr("send message failed: %1").arg(reason));
    // Whatever is still queued must never reach the device later, when the
    // studio has already said the request failed: the link is given up.
    const bool wasUp = connectedFlag;
    const bool runPending = dropOutgoing();
    dropConnectionState();
    socket->abort();
    if (runPending)
        emit runSent(false);
    if (wasUp) {
        emit connected(false);
        log(tr("disconnect from host"));
    }
    return false;
}

void ManageSocket::stopScript()
{
    if (!socket->isWritable()) {
        log(tr("socket is not writable"));
        return;
    }
    queueFrame(DeviceRequest::stopScript(), StopFrame);
}

void ManageSocket::requestDeviceInfo()
{
    if (!socket->isValid() || !socket->isWritable() || socket->state() != QAbstractSocket::ConnectedState) {
        log(tr("socket is not writable"));
        return;
    }
    queueFrame(DeviceRequest::deviceInfo(), OtherFrame);
}

void ManageSocket::requestScreen()
{
    if (!socket->isValid() || !socket->isWritable() || socket->state() != QAbstractSocket::ConnectedState) {
        log(tr("socket is not writable"));
        return;
    }
    // Marked before the write: the answer may be read while the frame goes out.
    receiver.expectScreenshot();
    queueFrame(DeviceRequest::screen(), OtherFrame);
}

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
    emit stopRunning(ScriptEnded);
    log(tr("running is stoped"));
}

void ManageSocket::logLine(const QString &text)
{
    log(text);
}

void ManageSocket::deviceInfo(const QString &name, const QString &version)
{
    identified = true;
    currentDeviceName = name;
    currentAppVersion = version;
    // Its receivers open notices; one opened inside this read pass would hold
    // every later frame, the device's log lines too, until it is closed. Told
    // from the event loop instead, the reading goes on while a notice stands.
    QTimer::singleShot(0, this, [this, name, version] {
        if (identified && currentDeviceName == name && currentAppVersion == version)
            emit changeDeviceName(name, version);
    });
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
    if (identified) {
        emit sockError();
        return;
    }
    // Bytes that are no frame before the peer ever answered the device-information
    // request: something else answers at this address (a web server, a proxy).
    // Restarting the studio would not help.
    dropForeignPeer();
}

void ManageSocket::dropForeignPeer()
{
    const OnPurpose known(ownDrop);
    const QString text = tr("no device app answered at %1:%2").arg(host).arg(port);
    const bool runPending = dropOutgoing();
    dropConnectionState();
    socket->abort();
    log(text);
    if (runPending)
        emit runSent(false);
    emit connected(false);
    log(tr("disconnect from host"));
    emit notDeviceApp(text);
}
