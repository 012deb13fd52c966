#pragma once
// The studio's one TCP link to the script runtime app on a phone or emulator.
#include <QAbstractSocket>
#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>

#include "device/devicereceiver.h"
#include "project/threadjob.h"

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
    // A read asks for this much more than the socket holds: the socket may
    // look for more, and take in more once its bounded buffer was full.
    static constexpr qint64 kReadSlack = 64 * 1024;
    // Run requests from this size on report their progress while they go out.
    static constexpr qint64 kProgressBytes = 1024 * 1024;

    // What stopRunning says about the script on the device.
    enum StopType {
        ScriptEnded = 1, // the device says the script stopped
    };

    explicit ManageSocket(QObject *parent = nullptr);
    ~ManageSocket() override;

    // Starts connecting and returns at once; connectFinished tells how it
    // ended (after connected(true) when the link came up). A failure is
    // logged and signalled only when reportFailure is set, with its reason:
    // `reason` when the caller knows one (what went wrong on the way to this
    // attempt), else the socket's.
    void startConnect(const QString &host, quint16 port, bool reportFailure,
                      const QString &reason = QString());
    // Gives up the attempt in progress at once; nothing is reported.
    void cancelConnect();
    bool isConnecting() const { return connecting; }
    // Why the last reported attempt failed; empty once a link came up or went.
    QString connectFailure() const { return failure; }
    // The same, waiting for the outcome: for callers that may block.
    bool connectToDevice(const QString &host, quint16 port, bool reportFailure);
    void disconnectDevice();
    bool isConnected() const;
    QString deviceName() const;
    QString appVersion() const;
    // The link is going down because the caller asked for it, or because the
    // peer is not the device app (which notDeviceApp says): not a failure to report.
    bool droppingOnPurpose() const { return ownDrop; }

    // Nothing here waits for the device: the run request is built off the
    // GUI thread and goes out while the event loop turns. False when it
    // cannot go out (nothing follows); true when it is on its way, and then
    // runSent tells how that ended.
    bool runScript(const QString &packagePath);
    // A run request is being built or going out.
    bool sendingScript() const;
    // Gives up a run request still on its way. Once bytes of it went out,
    // the link is given up with it: a frame cut short can never be followed
    // by another.
    void giveUpSending();
    void stopScript();
    void requestDeviceInfo();
    void requestScreen();

    // Time-outs in ms; defaults 3000 (connect) and 30000 (write: the longest the
    // link may go without writing a byte of what was handed to the socket). Tests shorten them.
    void setTimeouts(int connectMs, int writeMs);

    // UTF-8 bytes of a text (Latin-1 when no UTF-8 codec exists).
    static QByteArray toUtf8Bytes(const QString &text);

signals:
    void connected(bool);
    // type: a StopType.
    void stopRunning(int type);
    void logMessage(const QString &);
    void changeDeviceName(const QString &deviceName, const QString &appVersion);
    void getCatchScreen(const QString &path);
    void sockError();
    // The peer sent what no device app sends before it said which device it
    // is: the link was dropped. The text names the address.
    void notDeviceApp(const QString &text);
    // The attempt startConnect began has ended.
    void connectFinished(bool up);
    // A large run request is going out: bytes gone out of the total.
    void sendProgress(qint64 written, qint64 total);
    // The run request that runScript started went out whole (true) or was
    // given up (false).
    void runSent(bool sent);

public slots:
    void readMessage();
    void connectSucced();
    void displayError(QAbstractSocket::SocketError socketError);

private:
    enum FrameKind { OtherFrame, RunFrame, StopFrame };
    // A frame on its way, in the order of the stream: handed to the socket
    // as the socket empties (never more than kFeedBytes waiting there), so
    // that a large one is not copied whole and later ones never cut into it.
    // A run request keeps its place while it is being built.
    struct Outgoing {
        QByteArray bytes; // emptied once handed over whole
        qint64 size;      // -1 while it is being built
        FrameKind kind;
        std::shared_ptr<ThreadJob> job; // while it is being built
    };
    static constexpr qint64 kFeedBytes = 1024 * 1024;

    void runBuilt(const std::shared_ptr<ThreadJob> &job, const QByteArray &frame, const QString &error);
    // Drops the run requests on their way, unless bytes of one went out
    // already; true when there was one to drop.
    bool dropUnsentRuns();
    // Queues one frame and hands to the socket what it takes now. False
    // (and a log line) when it could not go out: the link is given up.
    bool queueFrame(const QByteArray &frame, FrameKind kind);
    void feed();
    // Takes the frames that went out whole, tops the socket up, and gives up
    // the link when bytes handed to the socket have not moved for the time-out.
    void checkWritten();
    void frameWentOut(FrameKind kind);
    // Notes bytes written since the last look (or handed to an idle socket)
    // and arms the time-out while bytes wait in the socket.
    void watchProgress();
    bool sendFailed(const QString &reason);
    // Forgets what is still on its way; true when a run request was among it.
    bool dropOutgoing();
    void dropConnectionState();
    void connectEnded(bool up);
    // Why the attempt under way did not connect, in the user's words.
    QString attemptFailure() const;
    void dropForeignPeer();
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
    QTimer *writeDeadline;
    QTimer *connectDeadline;
    QElapsedTimer sendClock;
    QList<Outgoing> outgoing;
    // Stream offsets: where the first frame on its way starts, and the end
    // of what was handed to the socket (less what the socket still holds:
    // what went out).
    qint64 headStart = 0;
    qint64 fedBytes = 0;
    // What had gone out at the last look, and since when (on sendClock) bytes
    // wait in the socket without any of them written; -1 while none wait.
    qint64 writtenBytes = 0;
    qint64 stalledSince = -1;
    int sentPercent = -1;
    bool feeding = false;
    bool connectedFlag = false;
    bool connecting = false;
    bool reportConnectFailure = false;
    QString knownReason;
    QString failure;
    // The device-information reply came on this connection.
    bool identified = false;
    bool ownDrop = false;
    QString host;
    quint16 port = 0;
    QString currentDeviceName;
    QString currentAppVersion;
    bool reading = false;
    bool readAgain = false;
    int connectTimeoutMs = 3000;
    int writeTimeoutMs = 30000;
};
