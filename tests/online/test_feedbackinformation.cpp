// The feedback form against a local stand-in for the base API.
#include "base/requestcipher.h"
#include "editor/textdocument.h"
#include "online/feedbackinformation.h"
#include "online/webexchange.h"
#include "tests/online/fakewebservice.h"
#include "tests/studiostyle.h"
#include "tests/studiotestmain.h"
#include "widgets/managedebuginfo.h"
#include "widgets/mymessagebox.h"

#include "Base/KivBaseAPI.pb.h"
#include "Base/KivPBBase.pb.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QNetworkReply>
#include <QPushButton>
#include <QTextEdit>
#include <QtTest>

#include <memory>

using Answer = FakeWebService::Answer;
// Makes the type storable in a QVariant, which is how the "answer" column of outcomes_data reaches
// QFETCH. The macro specializes a Qt template, so it stands at global scope, and it has to come
// before the first use of the type as a column.
Q_DECLARE_METATYPE(FakeWebService::Answer)

namespace
{

std::string key()
{
    return loadRequestKey().toStdString();
}

// Builds a reply the form accepts, in two layers: the API message is serialized into the body of a
// package, and the package is then sealed as a whole. The default argument is evaluated on each
// call. Passing another key gives a reply that is well formed but cannot be deciphered.
QByteArray apiAnswer(const std::string &withKey = key())
{
    KivProto::KivBaseAPIProto api;
    api.set_result(0);
    api.set_subcmd(KivProto::SUBCMD_KivBaseAPIProto_FEEDBACKRES);
    KivProto::KivUnityCSPkg package;
    package.set_result(0);
    package.mutable_head()->set_cmd(KivProto::CMD_KivBaseAPIProto);
    package.set_body(api.SerializeAsString());
    return ::sealed(package.SerializeAsString(), withKey);
}

} // namespace

// Drives the real dialog against a local service. Notices that would open a message box go to a
// responder, which records them, so a test reads m_notices to learn what the user was told. init
// and cleanup run around each test function and around each data row, so the service, the log and
// both lists start fresh for every row.
class TestFeedBackInformation : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void form();
    void validation_data();
    void validation();
    void requestCarriesFeedback_data();
    void requestCarriesFeedback();
    void outcomes_data();
    void outcomes();
    void failedSendCanBeSentAgain();
    void secondCommitWhileSendingIsIgnored();
    void closedBeforeTheAnswer();
    void contactHintIsNotTypedText();
    void keyboardCrossesTheForm();

private:
    void fill(FeedBackInformation &dialog, const QString &question, const QString &contact);

    // Replaced before each row, so its list of requests holds only what the current row sent.
    std::unique_ptr<FakeWebService> m_service;
    std::unique_ptr<ManageDebugInfo> m_log;
    // Notice texts in the order they were shown. Comparing the whole list checks the number of
    // notices as well as their wording.
    QStringList m_notices;
    // Titles of the same notices, checked together in cleanup.
    QStringList m_titles;
};

void TestFeedBackInformation::initTestCase()
{
    QVERIFY(!loadRequestKey().isEmpty());
    // Stays installed for the whole run and captures this. Without it a notice would open a real
    // box and wait for a click. It answers Ok only when Ok is the single button on offer, and 0
    // for any other set.
    MyMessageBox::setResponder(
        [this](QWidget *, const QString &title, const QString &text, int buttons, int) {
            m_titles.append(title);
            m_notices.append(text);
            return buttons == QMessageBox::Ok ? int(QMessageBox::Ok) : 0;
        });
}

void TestFeedBackInformation::init()
{
    // The service has to be started before its URL is read, and the variable has to be set before
    // a dialog sends anything.
    m_service.reset(new FakeWebService);
    QVERIFY(m_service->start());
    qputenv("LUMORA_BASEAPI_URL", m_service->url("/KivBaseAPI.php").toUtf8());
    // Set again for each row because outcomes changes it to 300 or 30000, and environment
    // variables outlive a test function.
    qputenv("LUMORA_ONLINE_TIMEOUT_MS", "5000");
    m_log.reset(new ManageDebugInfo(new TextDocument));
    m_notices.clear();
    m_titles.clear();
}

void TestFeedBackInformation::cleanup()
{
    // Covers the title of every notice in one place, so the tests compare texts only.
    for (const QString &title : m_titles)
        QCOMPARE(title, FeedBackInformation::tr("FeedBackInformation")); // the form's own title
    m_log.reset();
    m_service.reset();
    // The service is gone by now, so the variable is turned from its address to a fixed one on
    // this machine.
    qputenv("LUMORA_BASEAPI_URL", "http://127.0.0.1:9/KivBaseAPI.php");
}

// Sets the text directly, without key events, so blanks, tabs and line breaks arrive in the
// question exactly as the row gives them.
void TestFeedBackInformation::fill(FeedBackInformation &dialog, const QString &question,
                                   const QString &contact)
{
    dialog._text_edit->setPlainText(question);
    dialog._line_contact->setText(contact);
}

void TestFeedBackInformation::form()
{
    FeedBackInformation dialog(m_log.get());
    QCOMPARE(dialog.objectName(), QString("FeedBackInformation"));
    QCOMPARE(dialog.windowTitle(), QString("FeedBackInformation"));
    // The dialog is never shown here, so this is the size its construction gave it, untouched by a
    // window manager.
    QCOMPARE(dialog.size(), QSize(400, 300));
    QCOMPARE(dialog._line_contact->placeholderText(), QString("phonenumber/qq/mail"));
    QCOMPARE(dialog._button_commit->text(), QString("commit"));
    // Looked up by object name, because the form may hold more than one QLabel.
    auto *label = dialog.findChild<QLabel *>("label");
    QVERIFY(label);
    QCOMPARE(label->text(), QString("contact style"));
    QCOMPARE(label->styleSheet(), QString("color:#a1a2a3"));
    QCOMPARE(dialog._text_edit->styleSheet(),
             QString("border-image:url(:/images/images/search_back.png);color:black;"));
    // Nine tabs and one space separate the rules inside the style sheet text. The comparison is
    // exact, so reindenting that string in the form breaks these two checks.
    const QString gap = QString(9, '\t') + ' ';
    QVERIFY(
        dialog._button_commit->styleSheet().contains("black;}" + gap + "QPushButton#_button_commit:hover"));
    QVERIFY(dialog._button_commit->styleSheet().contains(")}" + gap + "QPushButton#_button_commit:pressed"));
}

void TestFeedBackInformation::validation_data()
{
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("contact");
    QTest::addColumn<QString>("notice");
    QTest::newRow("no question") << ""
                                 << "12345"
                                 << "please input your questions";
    // A question made only of white space counts as missing, although the text itself is not
    // empty.
    QTest::newRow("blank question") << " \n\t "
                                    << "12345"
                                    << "please input your questions";
    QTest::newRow("no contact") << "why?"
                                << ""
                                << "please input your contact information";
    QTest::newRow("blank contact") << "why?"
                                   << "   "
                                   << "please input your contact information";
    // The contact is not trimmed before it is matched: "12345" is accepted elsewhere in these
    // tests, but with one space in front it is refused. It is not blank either, so it gets the
    // third notice and not the second.
    QTest::newRow("leading space") << "why?"
                                   << " 12345"
                                   << "please input your right contact information";
    QTest::newRow("unknown contact") << "why?"
                                     << "Lina@ab.com"
                                     << "please input your right contact information";
}

void TestFeedBackInformation::validation()
{
    QFETCH(QString, question);
    QFETCH(QString, contact);
    QFETCH(QString, notice);
    FeedBackInformation dialog(m_log.get());
    dialog.show();
    fill(dialog, question, contact);
    dialog._button_commit->click();
    // Compared right after the click without waiting, so the notice has to be raised inside the
    // click handler.
    QCOMPARE(m_notices, QStringList{notice});
    // The form stays open with what was typed.
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog._text_edit->toPlainText(), question);
    QCOMPARE(dialog._line_contact->text(), contact);
    // Nothing went out: a request would be a reply under way from the moment it is posted.
    QVERIFY(dialog.findChildren<QNetworkReply *>().isEmpty());
    // Delivers posted events only and does not wait for network traffic, so the check on pending
    // replies above is the stronger of the two.
    QCoreApplication::sendPostedEvents();
    QVERIFY(m_service->requests().isEmpty());
}

void TestFeedBackInformation::requestCarriesFeedback_data()
{
    QTest::addColumn<QString>("contact");
    QTest::addColumn<int>("field"); // field number of the contact in the feedback request
    QTest::newRow("phone") << "010-12345678" << 7;
    // Eleven digits that do not start with 0 go out as a QQ number, not as a phone number.
    QTest::newRow("qq") << "13912345678" << 8;
    QTest::newRow("mail") << "lina@ab.com" << 9;
}

void TestFeedBackInformation::requestCarriesFeedback()
{
    QFETCH(QString, contact);
    QFETCH(int, field);
    // The reply is queued before the click, so it is ready when the request arrives.
    m_service->setAnswers({complete(apiAnswer())});
    FeedBackInformation dialog(m_log.get());
    dialog.show();
    // Leading blanks, a three-byte UTF-8 dash and a final line break. The request must carry them
    // unchanged: blanks are ignored when deciding whether a question is missing, but they are not
    // cut from what is sent.
    const QString question = QString::fromUtf8("  The run button \xe2\x80\x94 stays grey.\nSecond line\n");
    fill(dialog, question, contact);
    dialog._button_commit->click();
    // Runs the event loop until the notice appears. The reply can only be handled while events are
    // processed.
    QTRY_COMPARE(m_notices, QStringList{"send success"});
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(!dialog.isVisible());

    QCOMPARE(m_service->requests().size(), 1);
    const FakeWebService::Request &request = m_service->requests().first();
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.path, QByteArray("/KivBaseAPI.php"));
    // The whole body is one run of base64 letters with at most two padding signs, so line breaks
    // or a form field name would fail here.
    QVERIFY(QRegularExpression("^[A-Za-z0-9+/]+={0,2}$").match(QString::fromLatin1(request.body)).hasMatch());

    KivProto::KivUnityCSPkg package;
    // Undoes the sending steps in reverse: base64, then the cipher, then the outer package. The
    // inner API message is parsed from the package's body further down.
    QVERIFY(package.ParseFromString(decryptString(key(), base64Decode(request.body.toStdString()))));
    QCOMPARE(package.result(), 0);
    QCOMPARE(package.head().cmd(), 1001u);
    // The number is sent explicitly as 0. Comparing the value alone would not tell that from a
    // field left unset, which also reads as 0.
    QVERIFY(package.head().has_uin());
    QCOMPARE(package.head().uin(), 0ull);
    QCOMPARE(int(package.head().requesttype()), 1);
    QVERIFY(!package.head().has_login_key());
    QVERIFY(!package.has_warn_str());
    const KivProto::UserInfo &who = package.head().user_info();
    QCOMPARE(who.version(), std::string("current version:1.0.8"));
    QCOMPARE(int(who.productid()), 115);
    QCOMPARE(int(who.platformtype()), 103);

    KivProto::KivBaseAPIProto api;
    QVERIFY(api.ParseFromString(package.body()));
    QCOMPARE(api.result(), 0);
    QCOMPARE(api.subcmd(), 5);
    const KivProto::KivBaseAPIReq &req = api.baseapi_req();
    // The identity travels twice, in the package head and in the request, and both copies must
    // serialize to the same bytes.
    QCOMPARE(req.user_info().SerializeAsString(), who.SerializeAsString());
    QCOMPARE(QString::fromStdString(req.details()), question);
    const std::string typed = contact.toStdString();
    // Exactly one of the three contact fields may be set. For "13912345678" the row says 8, so
    // has_qqnumber is true and the other two must be false.
    QCOMPARE(req.has_phonenumber(), field == 7);
    QCOMPARE(req.has_qqnumber(), field == 8);
    QCOMPARE(req.has_emailaddress(), field == 9);
    QCOMPARE(field == 7 ? req.phonenumber() : field == 8 ? req.qqnumber() : req.emailaddress(), typed);
    QVERIFY(!req.has_gamename());
    QVERIFY(!req.has_type());
}

void TestFeedBackInformation::outcomes_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("success");
    QTest::addColumn<QString>("reason"); // in the notice and the log line of a failure
    QTest::addColumn<bool>("refuse");    // the service refuses every connection
    QTest::newRow("good") << complete(apiAnswer()) << true << "" << false;
    // The reply given here is a good one and is not what fails: the refuse flag keeps the
    // connection from being made.
    QTest::newRow("refused") << complete(apiAnswer()) << false << "the service refused the connection"
                             << true;
    // The body would decode correctly, so the status has to be judged before the content.
    QTest::newRow("http error") << complete(apiAnswer(), 500) << false
                                << "the service answered with HTTP status 500" << false;
    // This key has 16 characters, the same length as the real one, so the failure comes from
    // deciphering and not from the size of the key.
    QTest::newRow("wrong key") << complete(apiAnswer("another-key-16by")) << false
                               << "the reply could not be deciphered" << false;
    QTest::newRow("malformed base64")
        << complete("<html>busy</html>") << false << "the reply is not base64 text" << false;
    const QByteArray good = apiAnswer();
    // Half of the text still consists of base64 letters, so the fault shows only when it is
    // deciphered.
    QTest::newRow("truncated") << complete(good.left(good.size() / 2)) << false
                               << "the reply could not be deciphered" << false;
    QTest::newRow("cut short") << ofKind(Answer::CutShort, good) << false
                               << "the service closed the connection before it answered" << false;
    QTest::newRow("empty") << complete(QByteArray()) << false << "the reply is empty" << false;
    // One byte over the limit, and "A" is a valid base64 letter, so the size is the only thing to
    // complain about.
    QTest::newRow("oversized") << complete(QByteArray(int(maxReplySize) + 1, 'A')) << false
                               << QString("the reply is larger than %1 bytes").arg(maxReplySize) << false;
    // The 300 in the reason is the limit that outcomes sets for a silent answer. The two have to
    // change together.
    QTest::newRow("no answer") << ofKind(Answer::Silent) << false << "no answer within 300 ms" << false;
}

void TestFeedBackInformation::outcomes()
{
    QFETCH(Answer, answer);
    QFETCH(bool, success);
    QFETCH(QString, reason);
    QFETCH(bool, refuse);
    // Only the answer that never comes meets the short limit; a busy machine may take
    // longer than that to serve any of the others.
    qputenv("LUMORA_ONLINE_TIMEOUT_MS", answer.kind == Answer::Silent ? "300" : "30000");
    m_service->setAnswers({answer});
    if (refuse)
        m_service->refuseConnections();
    FeedBackInformation dialog(m_log.get());
    dialog.show();
    fill(dialog, "question", "12345");
    dialog._button_commit->click();
    // Checked before the event loop runs again: sending has begun and the button is off as soon as
    // the click returns.
    QVERIFY(dialog.isSending());
    QVERIFY(!dialog._button_commit->isEnabled());
    // Waits longer than the 30000 ms request limit, so a request that runs into its limit can
    // still show its own notice before this check gives up.
    QTRY_VERIFY_WITH_TIMEOUT(!m_notices.isEmpty(), 60000);
    // A failure is told with its reason, in the notice as in the log.
    const QString told = success ? "send success" : "send failed: " + reason;
    QCOMPARE(m_notices, QStringList{told});
    QCOMPARE(dialog.isVisible(), !success);
    // Rejected is 0, which is also a QDialog's result before it is closed. For a failure, together
    // with the visible dialog, this means it was not finished at all.
    QCOMPARE(dialog.result(), success ? int(QDialog::Accepted) : int(QDialog::Rejected));
    const QString log = m_log->editor()->text();
    QCOMPARE(log.contains("send failed: "), !success);
    if (!success)
        QVERIFY2(log.contains(told), qPrintable(log));
}

void TestFeedBackInformation::failedSendCanBeSentAgain()
{
    // Served in order: the first request gets status 500 and the second one gets the good reply.
    m_service->setAnswers({complete(QByteArray(), 500), complete(apiAnswer())});
    FeedBackInformation dialog(m_log.get());
    dialog.show();
    fill(dialog, "my long question", "lina@ab.com");
    dialog._button_commit->click();
    const QString failed = "send failed: the service answered with HTTP status 500";
    QTRY_COMPARE(m_notices, QStringList{failed});
    QCOMPARE(dialog._text_edit->toPlainText(), QString("my long question"));
    QCOMPARE(dialog._line_contact->text(), QString("lina@ab.com"));
    QVERIFY(dialog._button_commit->isEnabled());
    dialog._button_commit->click();
    // The extra parentheses keep the preprocessor from splitting the macro's argument at the comma
    // inside the braces.
    QTRY_COMPARE(m_notices, (QStringList{failed, "send success"}));
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(m_service->requests().size(), 2);
    // The bodies match byte for byte, so the retry sends the same text, and sealing equal input
    // gives equal output.
    QCOMPARE(m_service->requests()[0].body, m_service->requests()[1].body);
}

void TestFeedBackInformation::secondCommitWhileSendingIsIgnored()
{
    m_service->setAnswers({ofKind(Answer::Silent)});
    FeedBackInformation dialog(m_log.get());
    dialog.show();
    fill(dialog, "question", "12345");
    // Calls commit directly. The button is disabled after the first one, so a second click would
    // never reach the method and its own guard would stay untested.
    dialog.commit();
    dialog.commit();
    QTRY_COMPARE(m_service->requests().size(), 1);
    // Gives a second request time to arrive before the count is taken again. The silent answer and
    // the 5000 ms limit from init keep the first one pending throughout.
    QTest::qWait(100);
    QCOMPARE(m_service->requests().size(), 1);
    QVERIFY(m_notices.isEmpty());
}

void TestFeedBackInformation::closedBeforeTheAnswer()
{
    m_service->setAnswers({ofKind(Answer::Silent)});
    {
        // Lives in a scope of its own, so the dialog is destroyed before the checks that follow
        // it.
        FeedBackInformation dialog(m_log.get());
        dialog.show();
        fill(dialog, "question", "12345");
        dialog._button_commit->click();
        // Waits until the service has the request. Otherwise the count of open connections could
        // be 0 only because none had been made yet.
        QTRY_COMPARE(m_service->requests().size(), 1);
        dialog.reject();
    }
    QTRY_COMPARE(m_service->openConnections(), 0);
    // Leaves time for a late handler to raise a notice or write to the log. Closing the form must
    // end the request without either.
    QTest::qWait(50);
    QVERIFY(m_notices.isEmpty());
    QVERIFY(m_log->editor()->text().isEmpty());
}

void TestFeedBackInformation::contactHintIsNotTypedText()
{
    const StudioStyleSheet style;
    QVERIFY(style.applied());
    FeedBackInformation dialog(m_log.get());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The darkest pixel inside the field, its frame left out.
    auto darkest = [](QWidget *field) {
        const QImage image = field->grab().toImage();
        // Starts at white and keeps the lowest gray value found, so text on a light field sets the
        // result.
        int least = 255;
        for (int y = 5; y < image.height() - 5; ++y)
            for (int x = 5; x < image.width() - 5; ++x)
                least = qMin(least, qGray(image.pixel(x, y)));
        return least;
    };
    const int hint = darkest(dialog._line_contact);
    // The field now shows the same characters as real text, so a difference in the pixels comes
    // from the color and not from the shapes of the letters.
    dialog._line_contact->setText(dialog._line_contact->placeholderText());
    const int typed = darkest(dialog._line_contact);
    // A larger value is lighter. With a hint at 150 and typed text at 40 the gap is 110 and
    // passes; a hint at 90 leaves 50 and fails.
    QVERIFY2(hint - typed >= 60, qPrintable(QString("hint %1, typed %2").arg(hint).arg(typed)));
}

// A machine without an id of its own keeps the client id in the settings: a
// private home keeps that out of the user's own.
int main(int argc, char **argv)
{
    return runStudioTest<TestFeedBackInformation>(argc, argv, false);
}
// Tab goes from the question to the contact to the button and back; a tab
// character is typed into the question with Ctrl+Tab. Each field has a label.
void TestFeedBackInformation::keyboardCrossesTheForm()
{
    FeedBackInformation dialog(m_log.get());
    dialog.show();
    // Key focus exists only in the active window, so the focus checks below depend on this and on
    // the wait after it.
    QApplication::setActiveWindow(&dialog);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    dialog._text_edit->setFocus();
    QTRY_VERIFY(dialog._text_edit->hasFocus());
    QTest::keyClicks(dialog._text_edit, "why");
    QTest::keyClick(dialog._text_edit, Qt::Key_Tab, Qt::ControlModifier);
    QTest::keyClicks(dialog._text_edit, "this");
    // The plain Tab must leave the field and add nothing. The text therefore holds one tab, the
    // one from Ctrl+Tab, between the two words.
    QTest::keyClick(dialog._text_edit, Qt::Key_Tab);
    QCOMPARE(dialog._text_edit->toPlainText(), QString("why\tthis"));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(dialog._line_contact));
    QTest::keyClicks(dialog._line_contact, "a@b.cn");
    QTest::keyClick(dialog._line_contact, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(dialog._button_commit));
    // Walks the same way back, from button to contact to question. The text checks below show that
    // these keys typed nothing.
    QTest::keyClick(dialog._button_commit, Qt::Key_Tab, Qt::ShiftModifier);
    QTest::keyClick(dialog._line_contact, Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(dialog._text_edit));
    QCOMPARE(dialog._text_edit->toPlainText(), QString("why\tthis"));
    QCOMPARE(dialog._line_contact->text(), QString("a@b.cn"));
    // A label names each field (and its mnemonic reaches it).
    QStringList named;
    // Collects the fields that labels point to. A label without a buddy is passed over, since its
    // mnemonic would lead nowhere.
    for (QLabel *label : dialog.findChildren<QLabel *>())
        if (label->buddy())
            named << label->buddy()->objectName();
    QVERIFY2(named.contains("_text_edit") && named.contains("_line_contact"), qPrintable(named.join(' ')));
}

#include "test_feedbackinformation.moc"
