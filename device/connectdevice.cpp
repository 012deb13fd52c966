/*
 * Asks for an address and port and drives the shared socket through up to two connection attempts,
 * with adb steps between them when the address is 127.0.0.1. The member step is the state: Idle,
 * FirstAttempt, AdbSteps, LastAttempt and back to Idle. saveIp starts the chain, attemptEnded
 * takes the socket's answer, and connectVirtualDevice runs adb commands one after another, each
 * started from the callback of the one before, so the GUI thread does not wait. A chain that is
 * not given up ends in lastAttempt, which hands the socket the reason adb failed, if there is one.
 * stopAttempt breaks the chain at whatever step it has reached.
 */
#include "device/connectdevice.h"

#include <QDebug>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpacerItem>
#include <QSpinBox>
#include <QVBoxLayout>

#include <memory>

#include "base/commonfunctions.h"
#include "base/language.h"
#include "device/freetcpport.h"
#include "device/managesocket.h"
#include "widgets/dialogform.h"
#include "widgets/managedebuginfo.h"
#include "widgets/mymessagebox.h"

namespace
{

// Passed to adb connect; emulatorSerial then looks for a serial with the same host part in the
// device list.
const char kEmulatorAddress[] = "127.0.0.1:26944";
// The port the adb server listens on, freed by startAdbServer when an old server blocks the new
// one.
const int kAdbPort = 5037;
const int kDefaultPort = 12121;

// A port outside 1 to 65535 becomes the default, so 0 and 70000 both give 12121; the range check
// comes before the cast, which would otherwise wrap 70000 to 4464.
quint16 validPort(int port)
{
    return port >= 1 && port <= 65535 ? quint16(port) : quint16(kDefaultPort);
}

// An empty commandLine leaves out the "cmd:" line; the adb connect calls use this and tell their
// two runs apart by the labels.
void logCommand(const QString &commandLine, const AdbResult &result,
                const QString &errLabel = QStringLiteral("cmd err:"),
                const QString &outLabel = QStringLiteral("cmd output:"))
{
    if (!commandLine.isEmpty())
        qDebug().noquote() << QStringLiteral("cmd:") + commandLine;
    qDebug().noquote() << errLabel + result.error;
    qDebug().noquote() << outLabel + result.output;
}

} // namespace

ConnectDevice::ConnectDevice(QWidget *parent, ManageSocket *linkSocket, ManageDebugInfo *logConsole,
                             const QString &ipAddress, int portNumber)
    : QDialog(parent), socket(linkSocket), m_ip(ipAddress), m_port(validPort(portNumber)), console(logConsole)
{
    // Has to come first: the lines below use the widgets and the object names it sets.
    buildForm();
    _label_tip->setText(tr("is connecting..."));
    _label_tip->hide();

    const QString link = getLanguageVersion() == Language::Chinese
                             ? QStringLiteral("https://developer.example.com/open/dist/toolList.html")
                             : QStringLiteral("https://developer.example.org/");
    _label_download->setOpenExternalLinks(true);
    _label_download->setText(
        QStringLiteral("&nbsp;<a style='color:red;' href=\"%1\">%2</a>").arg(link, tr("click to download")));

    _line_ip->setText(m_ip);
    _line_ip->selectAll();
    // m_port has been through validPort, so it fits the spin box range of 1 to 65535 and is shown
    // unchanged.
    _spin_port->setValue(m_port);

    for (QLabel *l : {label, label_2, label_3, label_4})
        l->setStyleSheet(QStringLiteral("color:#a1a2a3"));
    _line_ip->setStyleSheet(QStringLiteral("border-image:url(:/images/images/search_back.png);color:black;"));
    setButtonStyle(_button_ok, _button_ok->objectName());
    setButtonStyle(_button_cancel, _button_cancel->objectName());

    connect(_button_ok, &QPushButton::clicked, this, &ConnectDevice::saveIp);
    connect(_button_cancel, &QPushButton::clicked, this, &ConnectDevice::reject);
    if (socket) {
        connect(socket, &ManageSocket::connectFinished, this, &ConnectDevice::attemptEnded);
        // Both belong to the main window, which may end the link first.
        connect(socket, &QObject::destroyed, this, [this] {
            // Cleared before stopAttempt, which would otherwise call cancelConnect on an object
            // that is already being destroyed.
            socket = nullptr;
            stopAttempt();
        });
    }
    adbAttempts = 0;
}

ConnectDevice::~ConnectDevice()
{
    // The child widgets still exist at this point, which stopAttempt needs because it shows the
    // form again; the running steps have callbacks into this object and must end before it goes.
    stopAttempt();
}

void ConnectDevice::buildForm()
{
    setWindowTitle(tr("ConnectDevice"));
    gridLayout = DialogForm::beginSpaced(this, "ConnectDevice", QSize(550, 134));

    // Labels are made direct children of the dialog, which is where setFormBusy looks for the
    // widgets to hide.
    auto makeLabel = [this](const char *name, const QString &text) {
        auto *l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    // Makes a new item on each call, since a layout owns the items added to it and one item cannot
    // sit in several places.
    auto spacer = [] { return new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum); };

    verticalLayout = new QVBoxLayout();
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(2);
    horizontalLayout_3 = new QHBoxLayout();
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    horizontalLayout_3->setSpacing(0);
    label_2 =
        makeLabel("label_2", tr("1.please open develop on your phone,if not exist,please install it from"));
    _label_download = makeLabel("_label_download", QString());
    horizontalLayout_3->addWidget(label_2);
    horizontalLayout_3->addWidget(_label_download);
    horizontalLayout_3->addItem(spacer());
    verticalLayout->addLayout(horizontalLayout_3);
    label_4 =
        makeLabel("label_4", tr("2.make sure your phone is in the same local area network with your pc"));
    verticalLayout->addWidget(label_4);
    label_3 = makeLabel("label_3", tr("3.please input you phone ip address and port"));
    verticalLayout->addWidget(label_3);
    gridLayout->addLayout(verticalLayout, 0, 0);

    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(6);
    _label_tip = makeLabel("_label_tip", QString());
    label = makeLabel("label", tr("input your ip:"));
    _line_ip = new QLineEdit(this);
    _line_ip->setObjectName(QStringLiteral("_line_ip"));
    _spin_port = new QSpinBox(this);
    _spin_port->setObjectName(QStringLiteral("_spin_port"));
    _spin_port->setRange(1, 65535);
    // Shares the row with the input fields: while busy these are hidden and the tip stands there
    // alone.
    horizontalLayout->addWidget(_label_tip);
    horizontalLayout->addWidget(label);
    horizontalLayout->addWidget(_line_ip);
    horizontalLayout->addWidget(_spin_port);
    gridLayout->addLayout(horizontalLayout, 1, 0);

    horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setSpacing(6);
    _button_ok = new QPushButton(tr("ok"), this);
    _button_ok->setObjectName(QStringLiteral("_button_ok"));
    _button_cancel = new QPushButton(tr("cancel"), this);
    _button_cancel->setObjectName(QStringLiteral("_button_cancel"));
    horizontalLayout_2->addItem(spacer());
    horizontalLayout_2->addWidget(_button_ok);
    horizontalLayout_2->addItem(spacer());
    horizontalLayout_2->addWidget(_button_cancel);
    horizontalLayout_2->addItem(spacer());
    gridLayout->addLayout(horizontalLayout_2, 2, 0);
}

QString ConnectDevice::ip() const
{
    return m_ip;
}

int ConnectDevice::port() const
{
    return m_port;
}

bool ConnectDevice::isValidAddress(const QString &address)
{
    // Empty parts are kept so that they fail the number check: "1..2.3" gives four parts, and the
    // empty one is refused by toInt.
    const QStringList parts = address.split(QLatin1Char('.'), Qt::KeepEmptyParts);
    if (parts.size() < 4)
        return false;
    for (const QString &part : parts) {
        bool ok = false;
        const int value = part.toInt(&ok, 10);
        if (!ok || value < 0 || value > 255)
            return false;
    }
    return true;
}

QString ConnectDevice::emulatorSerial(const QString &devicesOutput)
{
    QString text = devicesOutput;
    // With Windows line ends, a line without a tab would otherwise keep the carriage return in its
    // first column.
    text.remove(QLatin1Char('\r'));
    const QStringList lines = text.split(QLatin1Char('\n'), Qt::KeepEmptyParts);
    for (const QString &line : lines) {
        // first() needs a non-empty list; keeping empty parts ensures that, as even an empty line
        // splits into one part.
        const QString first = line.split(QLatin1Char('\t'), Qt::KeepEmptyParts).first();
        if (first.startsWith(QLatin1String("127.0.0.1")))
            return first;
    }
    return QString();
}

void ConnectDevice::logConsole(const QString &text)
{
    if (console)
        console->inputString(text);
}

void ConnectDevice::setFormBusy(bool busy)
{
    // Cancel stays: it gives the attempt up.
    const QList<QWidget *> widgets = findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *w : widgets) {
        if (w != _label_tip && w != _button_cancel)
            w->setVisible(!busy);
    }
    _label_tip->setVisible(busy);
    if (!busy) {
        // Cancel took the focus, and with it the default, while it stood
        // alone: Enter connects again.
        _button_ok->setDefault(true);
        _line_ip->setFocus();
    }
}

void ConnectDevice::saveIp()
{
    // Enter or a second click during a running attempt must not start another one over it.
    if (step != Step::Idle)
        return;
    const QString entered = _line_ip->text().simplified();
    if (!isValidAddress(entered)) {
        MyMessageBox::showMessage(this, windowTitle(), tr("please input right ip first"), MyMessageBox::Ok);
        return;
    }
    // Stored only after the check, so a refused entry leaves ip() and port() as they were.
    m_ip = entered;
    m_port = validPort(_spin_port->value());
    if (!socket)
        return;

    setFormBusy(true);
    // Set before the call: if the socket reported its end from within startConnect, attemptEnded
    // would ignore it in the Idle state.
    step = Step::FirstAttempt;
    socket->startConnect(m_ip, m_port, false);
}

void ConnectDevice::attemptEnded(bool up)
{
    // The socket is shared, so its signal can also come from a connection this dialog did not
    // start, or arrive during the adb steps; neither may move the chain on.
    if (step != Step::FirstAttempt && step != Step::LastAttempt)
        return;
    if (up && socket->isConnected()) {
        step = Step::Idle;
        // The form is restored before closing, so the dialog is usable if it is shown again.
        setFormBusy(false);
        accept();
        return;
    }
    if (step == Step::FirstAttempt) {
        step = Step::AdbSteps;
        // Both are reset for each press of ok, so an earlier failure is neither counted nor
        // reported again.
        adbAttempts = 0;
        adbFailure.clear();
        connectVirtualDevice();
        return;
    }
    // The last attempt has said "connect failed" itself; the dialog stays open.
    step = Step::Idle;
    setFormBusy(false);
}

// Every path through the adb steps ends here, also the failed ones: the device may be reachable
// even if adb could not help. adbFailure is empty when no adb step reported a problem.
void ConnectDevice::lastAttempt()
{
    // The socket can go away while adb commands run; the form is then released instead of staying
    // busy.
    if (!socket) {
        stopAttempt();
        return;
    }
    step = Step::LastAttempt;
    socket->startConnect(m_ip, m_port, true, adbFailure);
}

void ConnectDevice::stopAttempt()
{
    if (step == Step::Idle)
        return;
    // Set before anything is cancelled, so that a connectFinished raised by cancelConnect finds
    // Idle and is ignored by attemptEnded.
    step = Step::Idle;
    if (freeing.isBusy()) {
        // Once given up it sends no signal any more.
        freeing.cancel();
        emit portFreeingEnded();
    }
    // A cancelled command never runs its callback, so no further adb step can follow.
    adb.cancel();
    if (socket)
        socket->cancelConnect();
    setFormBusy(false);
}

// Escape and closing the window come through here as well as the cancel button, so a running
// attempt does not outlive the dialog being open.
void ConnectDevice::reject()
{
    stopAttempt();
    QDialog::reject();
}

// One round of start-server, devices and forward. If no emulator is listed, the first round runs
// adb connect twice and calls this method again; the second round gives up at that point, so there
// are at most two.
void ConnectDevice::connectVirtualDevice()
{
    if (m_ip != QLatin1String("127.0.0.1")) {
        lastAttempt();
        return;
    }
    ++adbAttempts;
    startAdbServer([this](bool started) {
        // False with adbFailure still empty means the port could not be freed; a missing adb has
        // already set and logged its own text.
        if (!started) {
            // The server's start may have said why already.
            if (adbFailure.isEmpty()) {
                adbFailure = tr("get virtual device id failed");
                logConsole(adbFailure);
            }
            lastAttempt();
            return;
        }
        adb.start({QStringLiteral("devices")}, [this](const AdbResult &devices) {
            const QString program = adb.program();
            logCommand(program + QStringLiteral(" devices"), devices);
            const QString serial = emulatorSerial(devices.output);
            if (!serial.isEmpty()) {
                const QString tcp = QStringLiteral("tcp:%1").arg(m_port);
                adb.start({QStringLiteral("-s"), serial, QStringLiteral("forward"), tcp, tcp},
                          [this, program, serial, tcp](const AdbResult &forward) {
                              logCommand(QStringLiteral("%1 -s %2 forward %3 %3").arg(program, serial, tcp),
                                         forward);
                              // The forward result is only logged; whether it worked shows in the
                              // connection attempt itself.
                              lastAttempt();
                          });
                return;
            }
            if (adbAttempts >= 2) {
                adbFailure = tr("get virtual device id failed");
                logConsole(adbFailure);
                lastAttempt();
                return;
            }
            qDebug() << "can not find devices, now try again";
            const QStringList join = {QStringLiteral("connect"), QString::fromLatin1(kEmulatorAddress)};
            adb.start(join, [this, join](const AdbResult &first) {
                logCommand(QString(), first, QStringLiteral("adb connect droid4x err:"),
                           QStringLiteral("adb connect droid4x output:"));
                // The second connect runs whatever the first one returned, and only then is the
                // device list read again.
                adb.start(join, [this](const AdbResult &second) {
                    logCommand(QString(), second, QStringLiteral("second time adb connect droid4x err:"),
                               QStringLiteral("second time adb connect droid4x output:"));
                    connectVirtualDevice();
                });
            });
        });
    });
}

// Calls done(true) when the adb steps can go on and done(false) when they cannot. After a cancel
// done is not called by the adb command.
void ConnectDevice::startAdbServer(std::function<void(bool)> done)
{
    adb.start({QStringLiteral("start-server")}, [this, done](const AdbResult &started) {
        if (!started.started) {
            // No adb to ask: said once, and no further adb step is tried.
            adbFailure = tr("adb was not found (%1)").arg(QDir::toNativeSeparators(adb.program()));
            logConsole(adbFailure);
            done(false);
            return;
        }
        static const QRegularExpression outOfDate(
            QStringLiteral("adb\\s+server\\s+is\\s+out\\s+of\\s+date.\\s+killing.."));
        static const QRegularExpression failedToStart(QStringLiteral(
            "(adb|ADB)\\s+server\\s+didn't\\s+(ack|ACK)\\s+\\*\\s+failed\\s+to\\s+start\\s+daemon\\s+\\*"));
        // The port is freed only if both messages appear, the outdated server on standard output
        // and the failed daemon on standard error; otherwise the steps continue.
        if (!outOfDate.match(started.output).hasMatch() || !failedToStart.match(started.error).hasMatch()) {
            done(true);
            return;
        }
        qDebug() << "now try to kill the adb process";
        // Ending a process waits for it to go: not on the GUI thread. Cancel
        // stops it before it sends a signal the user no longer wants.
        freeing.start(
            [](CancelGate &cancel) {
                // The outcome carries an error text, and none means the port is free; the callback
                // below tests just that.
                return ThreadJob::Outcome(freeTcpPort(kAdbPort, &cancel) ? QString()
                                                                            : QStringLiteral("not freed"));
            },
            [this, done](const QString &error) {
                // Sent before done, on success and failure alike, because done may start the next
                // command or the last attempt.
                emit portFreeingEnded();
                if (!error.isEmpty()) {
                    qDebug() << "kill the adb process fail";
                    done(false);
                    return;
                }
                // start-server is not repeated: the devices command that follows starts a server
                // itself when none is running.
                done(true);
            });
    });
}
