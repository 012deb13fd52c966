// The device actions against a window of the device folder's own interface:
// what they report as run state, with no main window around them.
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

#include "device/connectdevice.h"
#include "device/deviceactions.h"
#include "device/devicewindow.h"
#include "device/managesocket.h"
#include "widgets/mymessagebox.h"

// Feeds the device actions by emitting a link's signals by hand and checks what they report back
// to a window. PlainWindow owns the ManageSocket and records the reports, while PlainActions is
// bound to both and can be put into a started state without sending anything. A test sets the
// window's state and the started flags first, then emits a signal, then compares, with no event
// loop in between. Message boxes are answered by a responder that collects their texts. The
// metatype declaration lets DeviceRunState be a column type in the data tables.
Q_DECLARE_METATYPE(DeviceRunState)

namespace
{

// Keeps what the actions ask of it.
class PlainWindow : public DeviceWindow
{
public:
    QWidget *dialogParent() override { return nullptr; }
    ManageDebugInfo *debugInfo() const override { return nullptr; }
    ManageProject *currentProject() override { return nullptr; }
    DocumentManager *documentManager() const override { return nullptr; }
    bool showsLink() const override { return false; }
    void showLink(bool, const QString &) override {}
    void quietLinkEnd() override {}
    void showConnection(bool, const QString &) override {}
    void showDeviceIdentified() override {}
    QString keptDeviceAddress() const override { return QStringLiteral("127.0.0.1"); }
    int keptDevicePort() const override { return 12121; }
    void keepDeviceAddress(const QString &, int) override {}
    // Counts the calls as well as keeping the values, so a test can tell "reported the same state
    // again" from "reported nothing". Tests that write m_state directly leave the count alone.
    void showRunState(DeviceRunState state, int percent) override
    {
        m_state = state;
        m_percent = percent;
        ++shown;
    }
    DeviceRunState runState() const override { return m_state; }
    void showDeviceName(const QString &name) override { deviceName = name; }
    void requestRestart() override {}

    DeviceRunState m_state = DeviceRunState::Disconnected;
    // Starts outside the range of a percentage: a row expecting 0 passes only if 0 was really
    // reported.
    int m_percent = -1;
    int shown = 0;
    QString deviceName;
    // Real, and never connected.
    ManageSocket link;
};

// The actions on the window's link.
class PlainActions : public DeviceActions
{
public:
    // Takes the address of the window's link, so the window has to be declared before the actions
    // and outlive them, as it does in the tests.
    explicit PlainActions(PlainWindow *window) : DeviceActions(window, &window->link) {}
    // As if the actions had started a run or a preview.
    void markStarted(bool script, bool preview)
    {
        // Sets the flags behind scriptStarted() and previewStarted() directly, because run() and
        // previewUi() would ask for a connection first.
        state().scriptRunning = script;
        state().previewRunning = preview;
    }
};

} // namespace

class TestDeviceState : public QObject
{
    Q_OBJECT
    QStringList messages;

private slots:
    // Qt Test calls this before each data row too, so messages holds the texts of one row only.
    // The responder answers Ok at once; a real box would wait for a click and hang the test.
    void init()
    {
        messages.clear();
        MyMessageBox::setResponder([this](QWidget *, const QString &, const QString &text, int, int) {
            messages << text;
            return int(QMessageBox::Ok);
        });
    }

    void followsTheLink_data()
    {
        QTest::addColumn<DeviceRunState>("before");
        QTest::addColumn<QString>("event");
        QTest::addColumn<DeviceRunState>("after");
        QTest::addColumn<bool>("stillRunning");
        using S = DeviceRunState;
        QTest::newRow("link up from nothing") << S::Disconnected << "connected" << S::Idle << false;
        // A repeated "connected" must not fall back to Idle, or a script that is still running
        // would look finished.
        QTest::newRow("link up again keeps a run") << S::Running << "connected" << S::Running << true;
        QTest::newRow("link lost while running") << S::Running << "disconnected" << S::Disconnected << false;
        QTest::newRow("link lost while previewing")
            << S::Previewing << "disconnected" << S::Disconnected << false;
        QTest::newRow("script ended") << S::Running << "end notice" << S::Idle << false;
        QTest::newRow("other notice keeps the run") << S::Running << "other notice" << S::Running << true;
    }

    void followsTheLink()
    {
        QFETCH(DeviceRunState, before);
        QFETCH(QString, event);
        QFETCH(DeviceRunState, after);
        QFETCH(bool, stillRunning);
        PlainWindow w;
        PlainActions actions(&w);
        w.m_state = before;
        const bool running = before == DeviceRunState::Running || before == DeviceRunState::Previewing;
        // Both flags are set for a run as well as for a preview, so a row expecting false passes
        // only when both have been cleared.
        actions.markStarted(running, running);
        if (event == QLatin1String("connected"))
            emit w.link.connected(true);
        else if (event == QLatin1String("disconnected"))
            emit w.link.connected(false);
        else
            emit w.link.stopRunning(
                event == QLatin1String("end notice") ? int(ManageSocket::ScriptEnded) : 2);
        QCOMPARE(w.runState(), after);
        QCOMPARE(actions.scriptStarted() || actions.previewStarted(), stillRunning);
        // None of these changes may raise a message box, not even losing the link during a run.
        QVERIFY(messages.isEmpty());
    }

    // A package going out: its percentage on the button of what was started, then how it ended.
    void followsTheSend_data()
    {
        QTest::addColumn<bool>("preview");
        QTest::addColumn<QString>("event");
        QTest::addColumn<DeviceRunState>("after");
        QTest::addColumn<int>("percent");
        QTest::addColumn<bool>("stillRunning");
        using S = DeviceRunState;
        QTest::newRow("script half sent") << false << "progress" << S::SendingScript << 50 << true;
        QTest::newRow("preview half sent") << true << "progress" << S::SendingPreview << 50 << true;
        QTest::newRow("script arrived") << false << "sent" << S::Running << 0 << true;
        QTest::newRow("preview arrived") << true << "sent" << S::Previewing << 0 << true;
        QTest::newRow("script given up") << false << "not sent" << S::Idle << 0 << false;
        QTest::newRow("preview given up") << true << "not sent" << S::Idle << 0 << false;
    }

    void followsTheSend()
    {
        QFETCH(bool, preview);
        QFETCH(QString, event);
        QFETCH(DeviceRunState, after);
        QFETCH(int, percent);
        QFETCH(bool, stillRunning);
        PlainWindow w;
        PlainActions actions(&w);
        // The sending state and one matching flag are set, as they would be while a package is on
        // its way. Unlike in followsTheLink, only one flag is up, so script and preview stay
        // distinguishable.
        w.m_state = preview ? DeviceRunState::SendingPreview : DeviceRunState::SendingScript;
        actions.markStarted(!preview, preview);
        if (event == QLatin1String("progress"))
            emit w.link.sendProgress(1024, 2048);
        else
            emit w.link.runSent(event == QLatin1String("sent"));
        QCOMPARE(w.runState(), after);
        QCOMPARE(w.m_percent, percent);
        QCOMPARE(actions.scriptStarted() || actions.previewStarted(), stillRunning);
    }

    // Progress with nothing started (a stop came first) shows nothing.
    void progressAfterStop()
    {
        PlainWindow w;
        PlainActions actions(&w);
        w.m_state = DeviceRunState::Idle;
        emit w.link.sendProgress(1, 2);
        emit w.link.runSent(true);
        // The state was assigned directly, so a count of 0 means that neither signal reached
        // showRunState(). A late runSent(true) would otherwise turn Idle into a run nobody
        // started.
        QCOMPARE(w.shown, 0);
    }

    // Without a link nothing is sent: run and preview offer connecting, stop says why it did nothing.
    void withoutLink()
    {
        PlainWindow w;
        PlainActions actions(&w);
        // The window claims Idle although the link is down, so it cannot be a Disconnected state
        // in the window that holds the calls back.
        w.m_state = DeviceRunState::Idle;
        // Each offer is the connection dialog, given up here.
        int connectOffers = 0;
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&] {
            // The cast gives null when no modal widget is open or when it is another kind, so only
            // connection dialogs are counted and closed.
            if (auto *dialog = qobject_cast<ConnectDevice *>(QApplication::activeModalWidget())) {
                ++connectOffers;
                dialog->reject();
            }
        });
        // Has to start before run(), which does not return while its dialog is open. With an
        // interval of 0 the timer fires inside the dialog's own event loop and rejects it from
        // there.
        closer.start(0);
        actions.run();
        actions.previewUi();
        closer.stop();
        // One offer for run() and one for previewUi(): giving up the first does not suppress the
        // second.
        QCOMPARE(connectOffers, 2);
        QCOMPARE(w.shown, 0);
        QVERIFY(!actions.scriptStarted() && !actions.previewStarted());
        actions.stop();
        // Comparing the whole list also shows that run() and previewUi() raised no message box
        // before this one.
        QCOMPARE(messages, QStringList{"please connect the device first"});
        QCOMPARE(w.shown, 0);
    }

    void deviceName()
    {
        PlainWindow w;
        PlainActions actions(&w);
        emit w.link.changeDeviceName(QStringLiteral("phone"), QStringLiteral("android:9.9.9"));
        QCOMPARE(w.deviceName, QStringLiteral("phone"));
        QVERIFY(messages.isEmpty());
        // The name is shown even for an app version that is too old; the complaint comes in
        // addition to it.
        emit w.link.changeDeviceName(QStringLiteral("old phone"), QStringLiteral("android:0.0.1"));
        QCOMPARE(w.deviceName, QStringLiteral("old phone"));
        QCOMPARE(messages, QStringList{"app version is not fit for IDE,please update app"});
    }
};

// Creates a QApplication rather than a core application, since withoutLink() opens a real dialog.
QTEST_MAIN(TestDeviceState)
#include "test_devicestate.moc"
