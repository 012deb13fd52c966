// The update check against a local stand-in for the update service.
#include "base/constants.h"
#include "base/requestcipher.h"
#include "editor/textdocument.h"
#include "online/checkupdateversion.h"
#include "online/webexchange.h"
#include "tests/online/fakewebservice.h"
#include "tests/studiotestmain.h"
#include "widgets/managedebuginfo.h"
#include "widgets/mymessagebox.h"

#include "Kiv/KivGameAssistant.pb.h"

#include <QDesktopServices>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include <memory>

using Answer = FakeWebService::Answer;
// QtTest keeps table cells as QVariant, so Answer must be a known metatype before outcomes_data
// can use it as a column.
Q_DECLARE_METATYPE(FakeWebService::Answer)

namespace
{

// Builds the reply body that the update check expects: a serialized ResponseUpdate, sealed with
// the studio's own key unless the caller passes another. A null version leaves the field unset,
// which is how the "no version" rows are made.
QByteArray versionBody(const char *version, const std::string &key = loadRequestKey().toStdString())
{
    KivProto::ResponseUpdate answer;
    answer.set_result(0);
    answer.set_updatecontrol(KivProto::UPCTL_UserOpt);
    if (version)
        answer.set_version(version);
    answer.set_description("not read by the studio");
    return ::sealed(answer.SerializeAsString(), key);
}

// Receives the URLs that the dialog asks the desktop to open.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    // Has to stay a slot with this name and signature: setUrlHandler finds it by the string
    // "open", not through a checked pointer.
    void open(const QUrl &url) { urls.append(url); }
};

} // namespace

// Runs the real dialog against a FakeWebService in the same thread. init() and cleanup() surround
// each test function and each data row, so request counts, the log and the notices start empty
// every time. The dialog learns the address and the time limit from environment variables, which
// must be set before checkVersion() is called.
class TestCheckUpdateVersion : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void form();
    void requestCarriesVersionAndIdentity();
    void outcomes_data();
    void outcomes();
    void refusedConnection_data();
    void refusedConnection();
    void oversizedReplyIsNotReadToTheEnd();
    void failedThenGoodCheck();
    void newerCheckReplacesRunningOne();
    void updateOpensToolListOnlyForNewVersion();
    void closeButtonClosesDialog();
    void destroyedWhileChecking();

private:
    QString logText() const { return m_log->editor()->text(); }
    bool waitForOutcome(CheckUpdateVersion &dialog);

    std::unique_ptr<FakeWebService> m_service;
    std::unique_ptr<ManageDebugInfo> m_log;
    // Texts of message boxes that came up during the current test; cleanup() requires that there
    // are none.
    QStringList m_notices;
};

void TestCheckUpdateVersion::initTestCase()
{
    // The fake replies are sealed with this key and the sent request is deciphered with it, so the
    // other tests mean nothing without one.
    QVERIFY(!loadRequestKey().isEmpty());
    // No box may come up from a check; any that did would be recorded here.
    MyMessageBox::setResponder([this](QWidget *, const QString &, const QString &text, int, int) {
        m_notices.append(text);
        return int(QMessageBox::Ok);
    });
}

void TestCheckUpdateVersion::init()
{
    m_service.reset(new FakeWebService);
    QVERIFY(m_service->start());
    // Has to follow start(), because the system picks the port and url() would still contain 0
    // before that.
    qputenv("LUMORA_UPDATE_URL", m_service->url("/update.php").toUtf8());
    // The default limit, set again before each test, so that a shorter or longer one chosen by a
    // test does not carry over to the next.
    qputenv("LUMORA_ONLINE_TIMEOUT_MS", "5000");
    m_log.reset(new ManageDebugInfo(new TextDocument));
    m_notices.clear();
}

void TestCheckUpdateVersion::cleanup()
{
    QVERIFY(m_notices.isEmpty());
    // The dialogs keep a raw pointer to this log. They are locals of the test functions and so are
    // already destroyed here.
    m_log.reset();
    m_service.reset();
    // Nothing may reach a real host after a test.
    qputenv("LUMORA_UPDATE_URL", "http://127.0.0.1:9/update.php");
}

bool TestCheckUpdateVersion::waitForOutcome(CheckUpdateVersion &dialog)
{
    // qWaitFor runs the event loop, which the fake service also needs to accept, read and answer.
    // The 60 s lie above the 30 s reply limit used in outcomes(), so there the dialog's own
    // timeout is reported before this wait gives up with false.
    return QTest::qWaitFor([&] { return !dialog.isChecking(); }, 60000);
}

void TestCheckUpdateVersion::form()
{
    CheckUpdateVersion dialog(m_log.get());
    QCOMPARE(dialog.objectName(), QString("CheckUpdateVersion"));
    QCOMPARE(dialog.windowTitle(), QString("CheckUpdateVersion"));
    QCOMPARE(dialog.size(), QSize(425, 111));
    QCOMPARE(dialog._label_content->text(), QString("find a new version"));
    QCOMPARE(dialog._button_ok->objectName(), QString("_button_ok"));
    QCOMPARE(dialog._button_cancel->objectName(), QString("_button_cancel"));
    QVERIFY(dialog._button_ok->styleSheet().contains("QPushButton#_button_ok{"));
    QVERIFY(dialog._button_cancel->styleSheet().contains("QPushButton#_button_cancel:hover"));
    QVERIFY(dialog.findChild<QObject *>("horizontalLayout_2"));
    // Before a first check the three result flags must be false, so a caller that asks too early
    // is not told of a new version.
    QVERIFY(!dialog.newVersionFound());
    QVERIFY(!dialog.replyOk());
    QVERIFY(!dialog.showResult());
}

void TestCheckUpdateVersion::requestCarriesVersionAndIdentity()
{
    m_service->setAnswers({complete(versionBody("1.0.8"))});
    CheckUpdateVersion dialog(m_log.get());
    // The service can only work while the event loop runs, and that does not happen again until
    // waitForOutcome(). The checks in between therefore see the running state without a race.
    dialog.checkVersion(false);
    // While the check runs, the texts say so and nothing is shown.
    QCOMPARE(dialog._label_content->text(), QString("is checking now"));
    QCOMPARE(dialog._button_ok->text(), QString("update right now"));
    QVERIFY(!dialog._button_ok->isEnabled());
    QCOMPARE(dialog._button_cancel->text(), QString("cancel"));
    QVERIFY(dialog.isChecking());
    QVERIFY(waitForOutcome(dialog));

    QCOMPARE(m_service->requests().size(), 1);
    // A reference into the service's request list; it holds only as long as no further request is
    // appended.
    const FakeWebService::Request &request = m_service->requests().first();
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.path, QByteArray("/update.php"));
    // The body must be bare base64 text: a form field name with "=" in front or percent escapes
    // would not match, since "=" may stand only at the end, at most twice.
    QVERIFY(QRegularExpression("^[A-Za-z0-9+/]+={0,2}$").match(QString::fromLatin1(request.body)).hasMatch());
    // The program adds no header of its own.
    QVERIFY(!request.headers.contains("cookie"));
    QVERIFY(!request.headers.contains("authorization"));

    // Undoes the sealing in reverse order: base64 first, then the cipher.
    const std::string plain =
        decryptString(loadRequestKey().toStdString(), base64Decode(request.body.toStdString()));
    KivProto::RequestUpdate sent;
    QVERIFY(sent.ParseFromString(plain));
    QCOMPARE(sent.requestbase().requestid(), 101);
    QCOMPARE(sent.requestbase().serverid(), 1);
    QCOMPARE(sent.requestbase().requestfunction(), std::string("REQUEST_UPDATE"));
    QCOMPARE(int(sent.requestbase().requesttype()), 1);
    QCOMPARE(sent.userinfo().version(), std::string("1.0.8"));
    QCOMPARE(int(sent.userinfo().productid()), 115);
    QCOMPARE(int(sent.userinfo().platformtype()), 103);
    // Tests presence and not value, so a field sent with a zero or empty value would fail here
    // too.
    QVERIFY(!sent.userinfo().has_buildno());
    QVERIFY(!sent.userinfo().has_channelid());
}

// Each row gives the scripted answer, who started the check, and what must follow: whether the
// dialog is visible, whether it reports a new version, and how the log ends.
void TestCheckUpdateVersion::outcomes_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("userStarted");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("newVersion");
    // The log console's last line, after the time; empty: nothing is logged.
    QTest::addColumn<QString>("lastLine");

    const QString newer = "find a new version";
    const QString latest = "the current version is lastest";
    const QString failed = "checking version failed: ";
    QTest::newRow("newer, silent") << complete(versionBody("1.0.9")) << false << true << true << newer;
    // 1.0.7 is lower than the 1.0.8 the program reports, yet a new version is expected. What
    // counts is that the versions differ, not which is higher; a comparison by order would break
    // this row.
    QTest::newRow("older, silent") << complete(versionBody("1.0.7")) << false << true << true << newer;
    QTest::newRow("newer, user") << complete(versionBody("1.1.0")) << true << true << true << newer;
    // Blanks around the version are ignored, so " 1.0.8 " equals 1.0.8. A silent check with this
    // result shows no dialog but still logs it.
    QTest::newRow("same with blanks, silent")
        << complete(versionBody(" 1.0.8 ")) << false << false << false << latest;
    QTest::newRow("same with line break, user")
        << complete(versionBody("1.0.8\n")) << true << true << false << latest;
    // A reply without a version counts as "nothing newer", not as a failure.
    QTest::newRow("no version, silent")
        << complete(versionBody(nullptr)) << false << false << false << latest;
    QTest::newRow("no version, user") << complete(versionBody(nullptr)) << true << true << false << latest;
    // A failure is shown and logged only when the user asked; the start-up check fails quietly.
    QTest::newRow("malformed base64")
        << complete("%%% not base64 %%%") << true << true << false << failed + "the reply is not base64 text";
    // Well-formed base64 sealed with a different key, so the check passes the base64 step and has
    // to stop at the cipher.
    QTest::newRow("wrong key") << complete(versionBody("1.0.9", "some-other-key!!")) << true << true << false
                               << failed + "the reply could not be deciphered";
    const QByteArray good = versionBody("1.0.9");
    // The HTTP reply itself is complete, as its Content-Length matches the halved text; only the
    // sealed content is damaged. "connection cut short" below is the opposite case, where fewer
    // bytes arrive than were announced.
    QTest::newRow("truncated text") << complete(good.left(good.size() / 2)) << true << true << false
                                    << failed + "the reply could not be deciphered";
    QTest::newRow("empty body") << complete(QByteArray()) << true << true << false
                                << failed + "the reply is empty";
    QTest::newRow("empty body, silent") << complete(QByteArray()) << false << false << false << QString();
    // Ten bytes over the limit. "A" is a valid base64 character, so the size is what must be
    // reported and not the text.
    QTest::newRow("oversized") << complete(QByteArray(int(maxReplySize) + 10, 'A')) << true << true << false
                               << failed + QString("the reply is larger than %1 bytes").arg(maxReplySize);
    // The body alone would announce version 1.0.9, so this row fails if the status is not looked
    // at before the body.
    QTest::newRow("http error") << complete(versionBody("1.0.9"), 500) << true << true << false
                                << failed + "the service answered with HTTP status 500";
    QTest::newRow("not found, silent")
        << complete(versionBody("1.0.9"), 404) << false << false << false << QString();
    QTest::newRow("not found, user") << complete(versionBody("1.0.9"), 404) << true << true << false
                                     << failed + "the service answered with HTTP status 404";
    // Only the prefix is given here, so the wording of the reason is left open; outcomes()
    // compares with startsWith and separately requires a reason.
    QTest::newRow("connection cut short")
        << ofKind(Answer::CutShort, versionBody("1.0.9")) << true << true << false << failed;
    QTest::newRow("no answer, silent") << ofKind(Answer::Silent) << false << false << false << QString();
    // The 300 ms in this text is the limit that outcomes() sets for Silent answers; change both
    // together.
    QTest::newRow("no answer, user") << ofKind(Answer::Silent) << true << true << false
                                     << failed + "no answer within 300 ms";
}

void TestCheckUpdateVersion::outcomes()
{
    QFETCH(Answer, answer);
    QFETCH(bool, userStarted);
    QFETCH(bool, shown);
    QFETCH(bool, newVersion);
    QFETCH(QString, lastLine);
    // Only the answer that never comes meets the short limit; a busy machine may take
    // longer than that to serve any of the others.
    qputenv("LUMORA_ONLINE_TIMEOUT_MS", answer.kind == Answer::Silent ? "300" : "30000");
    m_service->setAnswers({answer});

    CheckUpdateVersion dialog(m_log.get());
    dialog.setModal(true);
    dialog.checkVersion(!userStarted ? false : true);
    QVERIFY(waitForOutcome(dialog));

    QCOMPARE(dialog.isVisible(), shown);
    QCOMPARE(dialog.newVersionFound(), newVersion);
    // Empty parts are skipped so that a trailing line break does not leave an empty last line.
    const QStringList lines = logText().split('\n', Qt::SkipEmptyParts);
    // A silent check that failed: nothing is logged and the label keeps the text of the running
    // check.
    if (lastLine.isEmpty()) {
        QVERIFY2(lines.isEmpty(), qPrintable(logText()));
        QCOMPARE(dialog._label_content->text(), QString("is checking now"));
        return;
    }
    QVERIFY(!lines.isEmpty());
    // Skips the 11 characters of the time in front of the entry.
    QVERIFY2(lines.last().mid(11).startsWith(lastLine), qPrintable(lines.last()));
    const bool failedCheck = lastLine.startsWith("checking version failed");
    QCOMPARE(logText().contains("checking version success"), !failedCheck);
    // A reply that could be read logs two lines, "checking version success" and then the result. A
    // failure logs one line that holds its reason.
    QCOMPARE(lines.size(), failedCheck ? 1 : 2);
    if (failedCheck && shown) {
        // The answer the user waits for names the failure and its reason; it never claims the version is
        // current.
        const QString reason = lines.last().mid(11 + QString("checking version failed: ").size());
        // The reason starts after the 11 characters of time and the 25 of the prefix, at index 36.
        // The label shows the same reason, but after a line break where the log has a blank.
        QVERIFY(!reason.isEmpty());
        QCOMPARE(dialog._label_content->text(), "checking version failed:\n" + reason);
        QVERIFY(!dialog._button_ok->isEnabled());
        QCOMPARE(dialog._button_cancel->text(), QString("close"));
    } else if (failedCheck) {
        QCOMPARE(dialog._label_content->text(), QString("is checking now"));
    } else if (newVersion) {
        QCOMPARE(dialog._label_content->text(), QString("find a new version"));
        QCOMPARE(dialog._button_ok->text(), QString("update right now"));
        QVERIFY(dialog._button_ok->isEnabled());
        QCOMPARE(dialog._button_cancel->text(), QString("cancel"));
    } else {
        QCOMPARE(dialog._label_content->text(), QString("the current version is lastest"));
        QCOMPARE(dialog._button_ok->text(), QString("no update"));
        QVERIFY(!dialog._button_ok->isEnabled());
        QCOMPARE(dialog._button_cancel->text(), QString("close"));
    }
}

void TestCheckUpdateVersion::refusedConnection_data()
{
    QTest::addColumn<bool>("userStarted");
    QTest::newRow("user") << true;
    QTest::newRow("silent") << false;
}

void TestCheckUpdateVersion::refusedConnection()
{
    // No network: the service's port takes no connection at all.
    QFETCH(bool, userStarted);
    // The port stays in the URL that init() stored in the environment, so the dialog still tries
    // it and is turned away.
    m_service->refuseConnections();
    CheckUpdateVersion dialog(m_log.get());
    dialog.setModal(true);
    dialog.checkVersion(userStarted);
    QVERIFY(waitForOutcome(dialog));
    QVERIFY(m_service->requests().isEmpty());
    const QString failure = "checking version failed: the service refused the connection";
    // Offline, the start-up check says nothing; the one the user asked for says why.
    if (userStarted)
        QVERIFY2(logText().trimmed().endsWith(failure), qPrintable(logText()));
    else
        QVERIFY2(logText().trimmed().isEmpty(), qPrintable(logText()));
    QCOMPARE(dialog.isVisible(), userStarted);
    if (userStarted) {
        QCOMPARE(dialog._label_content->text(),
                 QString("checking version failed:\nthe service refused the connection"));
        QCOMPARE(dialog._button_cancel->text(), QString("close"));
        dialog._button_cancel->click();
        QVERIFY(!dialog.isVisible());
    }
}

void TestCheckUpdateVersion::oversizedReplyIsNotReadToTheEnd()
{
    // 64 MiB offered in pieces: the dialog gives up once past its limit instead of taking it all.
    // Only the limit may end it: the reply timer waits longer than any loaded machine takes.
    qputenv("LUMORA_ONLINE_TIMEOUT_MS", "3600000");
    // The service hands this over in pieces of 64 KiB as the dialog reads, so most of it should
    // still be unsent when the dialog gives up.
    m_service->setAnswers({ofKind(Answer::Streaming, QByteArray(64 * 1024 * 1024, 'A'))});
    CheckUpdateVersion dialog(m_log.get());
    dialog.checkVersion(true);
    QVERIFY(waitForOutcome(dialog));
    QVERIFY(logText().contains("the reply is larger than"));
    // The service notices the closed connection only once the event loop runs again, so this has
    // to be polled. The count rises only if part of the body was still waiting, which shows that
    // the dialog did not take it all.
    QTRY_COMPARE(m_service->abandonedStreams(), 1);
    QVERIFY(dialog._label_content->text().contains("the reply is larger than"));
}

void TestCheckUpdateVersion::failedThenGoodCheck()
{
    // The good reply is read from its own bytes only, not after the rest of the failed one.
    m_service->setAnswers({ofKind(Answer::CutShort, versionBody("1.0.9")), complete(versionBody("1.0.8"))});
    CheckUpdateVersion dialog(m_log.get());
    dialog.checkVersion(true);
    QVERIFY(waitForOutcome(dialog));
    QVERIFY(logText().contains("checking version failed"));
    QVERIFY(dialog.isVisible());
    // The same dialog is used again on purpose: bytes kept from the cut reply would end up in
    // front of the new ones and spoil the base64 text.
    dialog.checkVersion(true);
    QVERIFY(waitForOutcome(dialog));
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog._label_content->text(), QString("the current version is lastest"));
    // One request for each check; a retry after the failure would make it three.
    QCOMPARE(m_service->requests().size(), 2);
}

void TestCheckUpdateVersion::newerCheckReplacesRunningOne()
{
    // The silent start-up check never answers; the user's check does, and is the only outcome.
    m_service->setAnswers({ofKind(Answer::Silent), complete(versionBody("1.0.8"))});
    CheckUpdateVersion dialog(m_log.get());
    dialog.checkVersion(false);
    // Answers are dealt out in the order in which requests arrive. Without this wait the first
    // check could be replaced before its request is recorded, and the user's check would then get
    // the Silent answer.
    QTRY_COMPARE(m_service->requests().size(), 1);
    dialog.checkVersion(true);
    QVERIFY(waitForOutcome(dialog));
    QCOMPARE(m_service->requests().size(), 2);
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog._label_content->text(), QString("the current version is lastest"));
    // The replaced check must log neither success nor failure. The one match is the success line
    // of the second check; "the current version is lastest" does not contain this text.
    QCOMPARE(logText().count("checking version"), 1);
    // The service never closes a Silent connection itself, so reaching zero proves that the dialog
    // dropped the first one.
    QTRY_COMPARE(m_service->openConnections(), 0);
}

void TestCheckUpdateVersion::updateOpensToolListOnlyForNewVersion()
{
    UrlCatcher catcher;
    // Sends http URLs opened through QDesktopServices to the catcher, so no browser starts during
    // the test.
    QDesktopServices::setUrlHandler("http", &catcher, "open");
    m_service->setAnswers({complete(versionBody("1.0.8")), complete(versionBody("1.0.9"))});
    CheckUpdateVersion dialog(m_log.get());
    dialog.checkVersion(true);
    QVERIFY(waitForOutcome(dialog));
    // Called directly, because the button is disabled after this result and a click would do
    // nothing. Update() itself must refuse to open the page when there is no new version.
    dialog.Update();
    QVERIFY(catcher.urls.isEmpty());

    dialog.checkVersion(true);
    QVERIFY(waitForOutcome(dialog));
    // This time the click is used, which also tests the connection from the button to the update.
    dialog._button_ok->click();
    QCOMPARE(catcher.urls.size(), 1);
    QCOMPARE(catcher.urls.first().scheme(), QString("http"));
    QCOMPARE(catcher.urls.first().path(), QString("/open/dist/toolList.html"));
    QCOMPARE(catcher.urls.first().toString(), CheckUpdateVersion::toolListUrl());
    QVERIFY(dialog.isVisible()); // the dialog stays open
    // The handler applies to the whole process, so it is removed while the catcher still exists.
    QDesktopServices::unsetUrlHandler("http");
}

void TestCheckUpdateVersion::closeButtonClosesDialog()
{
    // A reply without a version leads to the "latest" state, in which the second button reads
    // "close" instead of "cancel".
    m_service->setAnswers({complete(versionBody(nullptr))});
    CheckUpdateVersion dialog(m_log.get());
    dialog.checkVersion(true);
    QVERIFY(waitForOutcome(dialog));
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog._button_cancel->text(), QString("close"));
    dialog._button_cancel->click();
    QVERIFY(!dialog.isVisible());
}

void TestCheckUpdateVersion::destroyedWhileChecking()
{
    m_service->setAnswers({ofKind(Answer::Silent)});
    {
        CheckUpdateVersion dialog(m_log.get());
        dialog.checkVersion(true);
        // Makes sure that the request is really under way; otherwise the dialog could be destroyed
        // before there is a connection to abort.
        QTRY_COMPARE(m_service->requests().size(), 1);
    }
    // Only the destroyed dialog can have closed the connection, since the service keeps a Silent
    // one open.
    QTRY_COMPARE(m_service->openConnections(), 0);
    // Whatever the abort posted is handled before the log is read.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    // The log outlives the dialog, so an abort wrongly reported as a failure during destruction
    // would show up here.
    QVERIFY(!logText().contains("checking version"));
}

// A machine without an id of its own keeps the client id in the settings: a
// private home keeps that out of the user's own.
int main(int argc, char **argv)
{
    return runStudioTest<TestCheckUpdateVersion>(argc, argv, false);
}
#include "test_checkupdateversion.moc"
