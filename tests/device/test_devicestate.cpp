// The device actions against a window of the device folder's own interface:
// what they report as run state, with no main window around them.
#include <QMessageBox>
#include <QtTest>

#include "device/deviceactions.h"
#include "device/devicewindow.h"
#include "device/managesocket.h"
#include "widgets/mymessagebox.h"

Q_DECLARE_METATYPE(DeviceRunState)

namespace
{

// Keeps what the actions ask of it; the socket is real and never connected.
class PlainWindow : public DeviceWindow
{
public:
    QWidget *dialogParent() override { return nullptr; }
    ManageSocket *socket() const override { return m_socket.get(); }
    ManageDebugInfo *debugInfo() const override { return nullptr; }
    ManageProject *currentProject() override { return nullptr; }
    void saveProjectDocuments(ManageProject *) override {}
    QString currentDocumentPath() const override { return QString(); }
    QString previewFolder() const override { return QString(); }
    void addDeviceIp() override { ++connectOffers; }
    void showRunState(DeviceRunState state, int) override
    {
        m_state = state;
        ++shown;
    }
    DeviceRunState runState() const override { return m_state; }
    void showDeviceName(const QString &name) override { deviceName = name; }
    void requestRestart() override {}

    DeviceRunState m_state = DeviceRunState::Disconnected;
    int shown = 0;
    int connectOffers = 0;
    QString deviceName;
    std::unique_ptr<ManageSocket> m_socket = std::make_unique<ManageSocket>();
};

} // namespace

class TestDeviceState : public QObject
{
    Q_OBJECT
    QStringList messages;

private slots:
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
        w.m_state = before;
        w.scriptRunning = w.previewRunning =
            before == DeviceRunState::Running || before == DeviceRunState::Previewing;
        if (event == QLatin1String("connected"))
            DeviceActions::connectionChanged(&w, true);
        else if (event == QLatin1String("disconnected"))
            DeviceActions::connectionChanged(&w, false);
        else
            DeviceActions::acceptSignal(&w, event == QLatin1String("end notice") ? 1 : 2);
        QCOMPARE(w.runState(), after);
        QCOMPARE(w.scriptRunning || w.previewRunning, stillRunning);
        QVERIFY(messages.isEmpty());
    }

    // Without a link nothing is sent: run and preview offer connecting, stop says why it did nothing.
    void withoutLink()
    {
        PlainWindow w;
        w.m_state = DeviceRunState::Idle;
        DeviceActions::run(&w);
        DeviceActions::previewUi(&w);
        QCOMPARE(w.connectOffers, 2);
        QCOMPARE(w.shown, 0);
        QVERIFY(!w.scriptRunning && !w.previewRunning);
        DeviceActions::stop(&w);
        QCOMPARE(messages, QStringList{"please connect the device first"});
        QCOMPARE(w.shown, 0);
    }

    void deviceName()
    {
        PlainWindow w;
        DeviceActions::setDeviceName(&w, QStringLiteral("phone"), QStringLiteral("android:9.9.9"));
        QCOMPARE(w.deviceName, QStringLiteral("phone"));
        QVERIFY(messages.isEmpty());
        DeviceActions::setDeviceName(&w, QStringLiteral("old phone"), QStringLiteral("android:0.0.1"));
        QCOMPARE(w.deviceName, QStringLiteral("old phone"));
        QCOMPARE(messages, QStringList{"app version is not fit for IDE,please update app"});
    }
};

QTEST_MAIN(TestDeviceState)
#include "test_devicestate.moc"
