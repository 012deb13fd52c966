// The shared parts of the web exchange: identity, request body, reading replies,
// the contact patterns of the feedback form.
#include "base/platform/volumeid.h"
#include "base/requestcipher.h"
#include "online/feedbackinformation.h"
#include "online/webexchange.h"
#include "tests/failureinjection.h"
#include "tests/studiotestmain.h"

#include "Base/KivPBBase.pb.h"
#include "Kiv/KivGameAssistant.pb.h"

#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

namespace
{

std::string requestKey()
{
    return loadRequestKey().toStdString();
}

// Encrypts first and encodes second, the order readReply has to undo. The key can be replaced to
// get a reply that decodes as base64 but does not decipher.
QByteArray seal(const std::string &plain, const std::string &key = requestKey())
{
    return QByteArray::fromStdString(base64Encode(encryptString(key, plain)));
}

// A null version leaves the field unset, which differs from setting it to an empty text. The
// result and the update control are filled in because SerializeAsString, unlike the partial form
// used further down, expects a complete message.
std::string updateAnswer(const char *version)
{
    KivProto::ResponseUpdate answer;
    answer.set_result(0);
    answer.set_updatecontrol(KivProto::UPCTL_None);
    if (version)
        answer.set_version(version);
    return answer.SerializeAsString();
}

} // namespace

// Calls the exchange functions directly, with no service running. The tests follow the data: an id
// is found for the machine, goes into the identity, the request is sealed, and replies are opened
// again. Tests that touch files work in temporary folders, and those that set environment
// variables unset them at the end.
class TestWebExchange : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void uuidFromRootVolume_data();
    void uuidFromRootVolume();
    void identityNamesThisMachine();
    void uuidKeptWhereTheMachineNamesNone();
    void identitySetsFourFields();
    void requestBodyIsSealedBase64();
    void requestBodyNeedsRequiredFields();
    void readingReplies_data();
    void readingReplies();
    void replyWithoutRequiredFieldsKeepsWhatItHas();
    void timeoutFromEnvironment_data();
    void timeoutFromEnvironment();
    void urlFromEnvironment();
    void contactKinds_data();
    void contactKinds();
    void longContactsEndQuickly();
};

void TestWebExchange::initTestCase()
{
    // The wrong-key rows use a key of this length too, so that only its content differs.
    QVERIFY2(loadRequestKey().size() == 16, "the request key is compiled in");
}

void TestWebExchange::uuidFromRootVolume_data()
{
    // Each row lays out a by-uuid folder (entry name -> "root", "other" or a missing
    // target) and a machine id, and says which id the client sends.
    QTest::addColumn<QStringList>("links");
    QTest::addColumn<QByteArray>("machineId");
    QTest::addColumn<QString>("uuid");
    // Two links are present, and only the one leading to the root device counts. Its name is in
    // capitals, and the id is expected in lower case.
    QTest::newRow("link to the root device")
        << QStringList{"0a1b2c3d-0000-4000-8000-00000000000a=other",
                       "1B2C3D4E-5F60-7A8B-9C0D-1E2F3A4B5C6D=root"}
        << QByteArray("3d1219c7c4c5404aaa1f6d2a48adfda4\n") << "1b2c3d4e-5f60-7a8b-9c0d-1e2f3a4b5c6d";
    // The machine id is 32 hex digits without dashes. It is expected in groups of 8, 4, 4, 4 and
    // 12, without the line break at the end of the file.
    QTest::newRow("no link to the root: machine id")
        << QStringList{"0a1b2c3d-0000-4000-8000-00000000000a=other"}
        << QByteArray("3d1219c7c4c5404aaa1f6d2a48adfda4\n") << "3d1219c7-c4c5-404a-aa1f-6d2a48adfda4";
    // This link does lead to the root device, but its name lacks the form of a uuid, so the
    // machine id is used in its place.
    QTest::newRow("short volume serial is no uuid")
        << QStringList{"ABCD-1234=root"} << QByteArray("3d1219c7c4c5404aaa1f6d2a48adfda4")
        << "3d1219c7-c4c5-404a-aa1f-6d2a48adfda4";
    // No file called "gone" is created, so the link cannot be resolved to the root device although
    // its name is a proper uuid.
    QTest::newRow("dangling link") << QStringList{"1b2c3d4e-5f60-7a8b-9c0d-1e2f3a4b5c6d=gone"}
                                   << QByteArray("3d1219c7c4c5404aaa1f6d2a48adfda4")
                                   << "3d1219c7-c4c5-404a-aa1f-6d2a48adfda4";
    // With neither source usable the result is an empty string, not an invented id. Making one up
    // is left to clientUuid.
    QTest::newRow("nothing usable") << QStringList{} << QByteArray("not an id") << "";
}

void TestWebExchange::uuidFromRootVolume()
{
    QFETCH(QStringList, links);
    QFETCH(QByteArray, machineId);
    QFETCH(QString, uuid);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString byUuid = dir.filePath("by-uuid");
    QVERIFY(QDir().mkpath(byUuid));
    // Plain empty files stand for the devices, since only their paths matter. The folder of links
    // is made separately beside them.
    for (const char *device : {"root", "other"}) {
        QFile file(dir.filePath(device));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    for (const QString &link : links) {
        const QStringList parts = link.split('=');
        // The target is relative to the folder that holds the link, so "../root" from by-uuid
        // reaches the file next to that folder. The part before "=" becomes the name of the link.
        QVERIFY(QFile::link("../" + parts[1], byUuid + "/" + parts[0]));
    }
    QFile id(dir.filePath("machine-id"));
    QVERIFY(id.open(QIODevice::WriteOnly));
    id.write(machineId);
    // Closing writes out the buffered bytes, so the file is complete before rootVolumeId reads it.
    id.close();

    // Puts the temporary files in place of the machine's own sources, so the result does not
    // depend on where this runs.
    VolumeIdSources sources;
    sources.byUuidFolder = byUuid;
    sources.rootDevice = dir.filePath("root");
    sources.machineIdFile = id.fileName();
    QCOMPARE(rootVolumeId(sources), uuid);
}

void TestWebExchange::identityNamesThisMachine()
{
    // A device path such as "/dev/sda1" is the same on every machine of a kind.
    KivProto::UserInfo info;
    // Uses the real sources of this machine, so the value cannot be known in advance and only its
    // form is checked.
    fillClientIdentity(&info, "1.0.8");
    const QString uuid = QString::fromStdString(info.uuid());
    QVERIFY2(QRegularExpression("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$")
                 .match(uuid)
                 .hasMatch(),
             qPrintable(uuid));
}

// A container or minimal install: no by-uuid link and no machine id. The
// client still sends a uuid, the same one every time on that machine.
void TestWebExchange::uuidKeptWhereTheMachineNamesNone()
{
    static const QRegularExpression uuidForm(
        "^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Neither of the two paths exists in the new folder, so no id can be found and clientUuid has
    // to make one.
    VolumeIdSources none;
    none.byUuidFolder = dir.filePath("by-uuid");
    none.machineIdFile = dir.filePath("machine-id");
    // The folder name holds a blank and a non-ASCII character, so the path must survive both on
    // its way to the settings.
    const QString settingsPath =
        dir.filePath(QString::fromUtf8("home \xe5\xae\xb6/Lumora/Rirezazodavi.conf"));
    QVERIFY(QDir().mkpath(QFileInfo(settingsPath).absolutePath()));
    {
        // The inner scope ends this object, which writes the value to disk before clientUuid opens
        // the same file.
        QSettings settings(settingsPath, QSettings::IniFormat);
        settings.setValue("FILEPATH/WorkPath", "/somewhere");
    }

    const QString made = clientUuid(none, settingsPath);
    QVERIFY2(uuidForm.match(made).hasMatch(), qPrintable(made));
    // The second call must find the id stored by the first. An id made anew each time would have
    // the right form but fail here.
    QCOMPARE(clientUuid(none, settingsPath), made);
    QCOMPARE(QSettings(settingsPath, QSettings::IniFormat).value("DEFAULT/ClientUuid").toString(), made);
    // A setting that was there before must survive the writing of the id.
    QCOMPARE(QSettings(settingsPath, QSettings::IniFormat).value("FILEPATH/WorkPath").toString(),
             QString("/somewhere"));

    // Another machine makes its own.
    const QString other = clientUuid(none, dir.filePath("other.conf"));
    QVERIFY(uuidForm.match(other).hasMatch());
    // The two settings files share one set of sources, so equal ids would mean the value was
    // derived and not made at random for each.
    QVERIFY(other != made);

    // A kept value that is no uuid is replaced.
    QSettings(settingsPath, QSettings::IniFormat).setValue("DEFAULT/ClientUuid", "not a uuid");
    const QString remade = clientUuid(none, settingsPath);
    QVERIFY(uuidForm.match(remade).hasMatch());
    // The replacement must be stored as well, or each later call would meet the bad value again
    // and return a new id.
    QCOMPARE(clientUuid(none, settingsPath), remade);

    // A settings file that cannot be read without harm is left alone.
    const QString fifo = dir.filePath("fifo.conf");
    // Opening a named pipe for reading blocks until something writes to it. That the call returns
    // shows the pipe was not opened that way, and a valid uuid must still come back.
    QVERIFY(FailureInjection::makeFifo(fifo));
    QVERIFY(uuidForm.match(clientUuid(none, fifo)).hasMatch());

    // Where the machine has an id, that one is sent and nothing is kept.
    QFile id(none.machineIdFile);
    // Creates the file that the sources have named all along, so from here on the same sources do
    // yield an id.
    QVERIFY(id.open(QIODevice::WriteOnly));
    id.write("3d1219c7c4c5404aaa1f6d2a48adfda4\n");
    id.close();
    const QString fresh = dir.filePath("fresh.conf");
    QCOMPARE(clientUuid(none, fresh), QString("3d1219c7-c4c5-404a-aa1f-6d2a48adfda4"));
    // The settings file must not even be created when the machine supplies the id.
    QVERIFY(!QFileInfo::exists(fresh));
}

void TestWebExchange::identitySetsFourFields()
{
    KivProto::UserInfo info;
    // The version ends in a non-ASCII character and is compared as bytes below, which would expose
    // a conversion other than UTF-8.
    fillClientIdentity(&info, QString::fromUtf8("version:1.0.8 \xe7\x89\x88"));
    QVERIFY(info.has_uuid());
    QCOMPARE(int(info.productid()), 115);
    QCOMPARE(int(info.platformtype()), 103);
    QCOMPARE(QByteArray::fromStdString(info.version()), QByteArray("version:1.0.8 \xe7\x89\x88"));
    // Nothing else: the four fields make the whole message.
    KivProto::UserInfo four;
    // Copies the four values into an empty message. Equal bytes afterwards mean that no further
    // field was set, and the order of these calls does not matter to the serialized form.
    four.set_uuid(info.uuid());
    four.set_productid(info.productid());
    four.set_version(info.version());
    four.set_platformtype(info.platformtype());
    QCOMPARE(info.SerializeAsString(), four.SerializeAsString());
}

void TestWebExchange::requestBodyIsSealedBase64()
{
    KivProto::RequestUpdate request;
    request.mutable_requestbase()->set_requestid(101);
    request.mutable_requestbase()->set_serverid(1);
    request.mutable_requestbase()->set_requestfunction("REQUEST_UPDATE");
    fillClientIdentity(request.mutable_userinfo(), "1.0.8");
    const QByteArray body = encodeRequestBody(request);
    QVERIFY(!body.isEmpty());
    QVERIFY(QRegularExpression("^[A-Za-z0-9+/]+={0,2}$").match(QString::fromLatin1(body)).hasMatch());
    // Opens the body again with the same key. The plain text must equal the serialized request
    // exactly, so no padding or wrapper may be left in it.
    const std::string plain = decryptString(requestKey(), base64Decode(body.toStdString()));
    QCOMPARE(plain, request.SerializeAsString());
}

void TestWebExchange::requestBodyNeedsRequiredFields()
{
    KivProto::RequestUpdate incomplete;
    // Only one field is set, so the message is not complete. The answer to that is an empty body,
    // which callers can recognize, and not a partial request.
    incomplete.mutable_requestbase()->set_requestid(101);
    QVERIFY(encodeRequestBody(incomplete).isEmpty());
}

void TestWebExchange::readingReplies_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("error"); // empty: readable
    QTest::addColumn<QByteArray>("version");
    const QByteArray good = seal(updateAnswer("1.0.9"));
    QTest::newRow("good") << good << "" << QByteArray("1.0.9");
    // White space after the text, as a web server may add it, must not make the reply unreadable.
    QTest::newRow("line break after the text") << good + "\r\n"
                                               << "" << QByteArray("1.0.9");
    // A missing version is no error: the reply is readable and the version simply reads as empty.
    QTest::newRow("no version") << seal(updateAnswer(nullptr)) << "" << QByteArray();
    QTest::newRow("empty") << QByteArray() << "the reply is empty" << QByteArray();
    QTest::newRow("not base64") << QByteArray("<html>oops</html>") << "the reply is not base64 text"
                                << QByteArray();
    QTest::newRow("wrong key") << seal(updateAnswer("1.0.9"), "another-key-16by")
                               << "the reply could not be deciphered" << QByteArray();
    // Cutting the text in half leaves valid base64 letters, so this is reported as a cipher
    // failure and not as bad text.
    QTest::newRow("truncated") << good.left(good.size() / 2) << "the reply could not be deciphered"
                               << QByteArray();
    // Sealed correctly, so the failure comes from parsing. Each 0xff byte says that another byte
    // of the number follows, and the data ends before the number does. The length is passed
    // explicitly.
    QTest::newRow("not a message") << seal(std::string("\xff\xff\xff\xff\xff", 5))
                                   << "the reply could not be parsed" << QByteArray();
    QTest::newRow("oversized") << QByteArray(int(maxReplySize) + 1, 'A')
                               << QString("the reply is larger than %1 bytes").arg(maxReplySize)
                               << QByteArray();
}

void TestWebExchange::readingReplies()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, error);
    QFETCH(QByteArray, version);
    KivProto::ResponseUpdate answer;
    // Fills the message beforehand to show that old content does not survive. In the rows with an
    // error the version must be empty afterwards, so a caller cannot mistake an earlier value for
    // the reply.
    answer.set_version("left over");
    QCOMPARE(readReply(body, &answer), error);
    QCOMPARE(QByteArray::fromStdString(answer.version()), version);
}

void TestWebExchange::replyWithoutRequiredFieldsKeepsWhatItHas()
{
    KivProto::ResponseUpdate partial;
    // Sets the version and nothing else. The partial serialization below writes the message out
    // although fields are missing, and readReply must accept it without an error.
    partial.set_version("2.0.0");
    KivProto::ResponseUpdate answer;
    QCOMPARE(readReply(seal(partial.SerializePartialAsString()), &answer), QString());
    QCOMPARE(answer.version(), std::string("2.0.0"));
}

void TestWebExchange::timeoutFromEnvironment_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("timeout");
    // A null byte array stands for a variable that is not set at all.
    QTest::newRow("unset") << QByteArray() << defaultRequestTimeoutMs;
    QTest::newRow("set") << QByteArray("250") << 250;
    // Zero does not mean "no limit": it falls back to the default, as do negative numbers and
    // text.
    QTest::newRow("zero") << QByteArray("0") << defaultRequestTimeoutMs;
    QTest::newRow("negative") << QByteArray("-5") << defaultRequestTimeoutMs;
    QTest::newRow("not a number") << QByteArray("soon") << defaultRequestTimeoutMs;
}

void TestWebExchange::timeoutFromEnvironment()
{
    QFETCH(QByteArray, value);
    QFETCH(int, timeout);
    // Tests for null and not for empty, because only the null value means the variable should be
    // removed.
    if (value.isNull())
        qunsetenv("LUMORA_ONLINE_TIMEOUT_MS");
    else
        qputenv("LUMORA_ONLINE_TIMEOUT_MS", value);
    QCOMPARE(requestTimeoutMs(), timeout);
    // Removed so that later tests see the default again.
    qunsetenv("LUMORA_ONLINE_TIMEOUT_MS");
}

void TestWebExchange::urlFromEnvironment()
{
    qunsetenv("LUMORA_TEST_SOME_URL");
    QCOMPARE(serviceUrlFrom("LUMORA_TEST_SOME_URL", "http://x.invalid/a.php"),
             QString("http://x.invalid/a.php"));
    // A variable that is set but empty counts as unset, so the fallback is still returned.
    qputenv("LUMORA_TEST_SOME_URL", "");
    QCOMPARE(serviceUrlFrom("LUMORA_TEST_SOME_URL", "http://x.invalid/a.php"),
             QString("http://x.invalid/a.php"));
    qputenv("LUMORA_TEST_SOME_URL", "http://127.0.0.1:9/a.php");
    QCOMPARE(serviceUrlFrom("LUMORA_TEST_SOME_URL", "http://x.invalid/a.php"),
             QString("http://127.0.0.1:9/a.php"));
    qunsetenv("LUMORA_TEST_SOME_URL");
}

void TestWebExchange::contactKinds_data()
{
    QTest::addColumn<QString>("contact");
    QTest::addColumn<int>("kind");
    // The kinds are held as int because the column is an int, which QtTest can store and print
    // without registering the enumeration.
    const int mail = FeedBackInformation::EmailAddress, qq = FeedBackInformation::QqNumber,
              phone = FeedBackInformation::PhoneNumber, none = FeedBackInformation::NoContact;
    QTest::newRow("mail") << "lina@ab.com" << mail;
    QTest::newRow("mail with dots and digits") << "li.na_2-x@mail.ab.cn" << mail;
    QTest::newRow("mail upper case") << "Lina@ab.com" << none;
    QTest::newRow("mail one-letter label") << "lina@a.com" << none;
    // Accepted although the part after the @ holds no dot. The row records that the pattern takes
    // another character in the place of the dot.
    QTest::newRow("mail dot matches anything") << "lina@abcde" << mail;
    QTest::newRow("qq five digits") << "12345" << qq;
    QTest::newRow("four digits") << "1234" << none;
    // Among eleven digits the first one decides: 13912345678 is a QQ number, while 01234567890
    // below is a phone number.
    QTest::newRow("qq eleven digits") << "13912345678" << qq;
    QTest::newRow("qq starting with 0") << "01234" << none;
    QTest::newRow("eleven digits starting with 0") << "01234567890" << phone;
    // The same digits without the last two, "01234", are refused above, so a leading 0 needs a
    // longer number to count as a phone.
    QTest::newRow("seven digits starting with 0") << "0123456" << phone;
    QTest::newRow("area and eight digits") << "010-12345678" << phone;
    QTest::newRow("area, seven digits, extension") << "0755-1234567-123" << phone;
    QTest::newRow("eight digits and extension") << "12345678-12" << phone;
    // Blanks on either side are part of the text and make it fail. The function does not trim.
    QTest::newRow("leading space") << " 12345" << none;
    QTest::newRow("trailing space") << "12345 " << none;
    QTest::newRow("letters") << "call me" << none;
    // These are the digits 1 to 5 as wide Unicode characters. They count as digits in Unicode, but
    // only the ASCII ones may match.
    QTest::newRow("full-width digits")
        << QString::fromUtf8("\xef\xbc\x91\xef\xbc\x92\xef\xbc\x93\xef\xbc\x94\xef\xbc\x95") << none;
}

void TestWebExchange::contactKinds()
{
    QFETCH(QString, contact);
    QFETCH(int, kind);
    QCOMPARE(FeedBackInformation::contactKind(contact), kind);
}

void TestWebExchange::longContactsEndQuickly()
{
    // The mail pattern nests quantifiers; long near-misses must still be refused, not hang the form.
    const QStringList contacts = {
        QString(200, 'a') + "!",
        "a@" + QString(300, 'a') + "!",
        "a@" + QString(3000, 'a') + "!",
        "a@" + QString("a-").repeated(1500) + "!",
        "a@" + QString("ab.").repeated(100) + "!",
        QString("a.").repeated(200) + "@",
    };
    // Each text looks like a mail address for most of its length and then fails, mostly at a final
    // "!". That is what makes a nested pattern try its many ways of splitting the letters. The
    // lengths run from 201 to 3003 characters.
    for (const QString &contact : contacts) {
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(FeedBackInformation::contactKind(contact), int(FeedBackInformation::NoContact));
        // The time is printed and not compared. Runaway matching would show as a test that does
        // not finish.
        qDebug() << contact.size() << "characters:" << clock.elapsed() << "ms";
    }
}

// A machine without an id of its own keeps the client id in the settings: a
// private home keeps that out of the user's own.
int main(int argc, char **argv)
{
    return runStudioTest<TestWebExchange>(argc, argv, false);
}
#include "test_webexchange.moc"
