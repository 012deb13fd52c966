// Wire bytes and message behaviours of the generated schema classes that the
// device link, the update check and the feedback form rely on.
#include "proto/protoregistration.h"

#include "Base/KivBaseAPI.pb.h"
#include "Base/KivPBBase.pb.h"
#include "Kiv/KivComment.pb.h"
#include "Kiv/KivGameAssistant.pb.h"
#include "Kiv/KivGameBase.pb.h"
#include "KivScriptAssist/KivScriptIDE.pb.h"
#include "Pendra/KivBBSBase.pb.h"

#include <QtTest>

#include <memory>
#include <string>

namespace
{

// fromHex skips characters that are not hex digits, so the literals may be spaced freely. The
// result keeps zero bytes: "08 00" becomes a string of length 2.
std::string bytes(const char *hex)
{
    return QByteArray::fromHex(hex).toStdString();
}

// Gives one canonical form, upper-case pairs separated by spaces, so that a failed comparison
// prints readable bytes.
QByteArray hexOf(const std::string &data)
{
    return QByteArray::fromStdString(data).toHex(' ').toUpper();
}

// Sends a literal through bytes and back, so its spacing does not matter. Adjacent literals joined
// without a space, such as "14" "0A", still compare equal to real output.
QByteArray hexOf(const char *hex)
{
    return hexOf(bytes(hex));
}

// Which message a data row parses.
std::unique_ptr<google::protobuf::Message> newMessage(const QString &type)
{
    // The lookup needs the full name, so the package is put in front. A misspelt type in a data
    // row gives null here, and parseOutcome reports it.
    const google::protobuf::Descriptor *d =
        google::protobuf::DescriptorPool::generated_pool()->FindMessageTypeByName("KivProto." +
                                                                                  type.toStdString());
    if (d == nullptr)
        return nullptr;
    // The prototype belongs to the factory and must not be changed or deleted. New makes a
    // separate message from it, which the unique_ptr then owns.
    return std::unique_ptr<google::protobuf::Message>(
        google::protobuf::MessageFactory::generated_factory()->GetPrototype(d)->New());
}

} // namespace

class TestProtoMessages : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the tests. newMessage finds types by name in the generated pool, so the
    // schema has to be registered first.
    void initTestCase() { registerProtocolSchema(); }

    // ---- bytes the peers exchange ----

    void deviceRequests_data()
    {
        QTest::addColumn<int>("subcmd");
        QTest::addColumn<QByteArray>("expected");
        // A tag is the field number times 8 plus the wire type. Here 08 00 is result 0, 10 05 is
        // subcmd 5, and 3A is 7 * 8 + 2, so field 7, followed by length 0.
        QTest::newRow("stop") << int(KivProto::SUBCMD_KivScriptIDE_ScriptStopReq)
                              << hexOf("08 00 10 05 3A 00");
        QTest::newRow("device info") << int(KivProto::SUBCMD_KivScriptIDE_DeviceInfoReq)
                                     << hexOf("08 00 10 13 7A 00");
        // Field 17 gives the tag 17 * 8 + 2 = 138, which no longer fits in seven bits and becomes
        // the two bytes 8A 01. Fields 1 to 15 need only one byte.
        QTest::newRow("screenshot") << int(KivProto::SUBCMD_KivScriptIDE_CatchScreenReq)
                                    << hexOf("08 00 10 15 8A 01 00");
    }

    void deviceRequests()
    {
        QFETCH(int, subcmd);
        QFETCH(QByteArray, expected);
        KivProto::KivScriptIDEProto envelope;
        // Setting 0 explicitly marks the field as present, which is why 08 00 is written. Leaving
        // the call out would drop a required field.
        envelope.set_result(0);
        envelope.set_subcmd(subcmd);
        switch (subcmd) {
        case KivProto::SUBCMD_KivScriptIDE_ScriptStopReq:
            // An empty body still matters: the mutable accessor marks it present, and it is
            // written as its tag and a zero length. The other branches rely on the same thing.
            envelope.mutable_script_stop_req()->CopyFrom(KivProto::KivScriptIDEScriptStopReq());
            break;
        case KivProto::SUBCMD_KivScriptIDE_DeviceInfoReq:
            envelope.mutable_device_info_req()->CopyFrom(KivProto::KivScriptIDEDeviceInfoReq());
            break;
        default:
            envelope.mutable_device_screen_req()->CopyFrom(KivProto::KivScriptIDECatchScreenReq());
            break;
        }
        std::string out;
        QVERIFY(envelope.SerializeToString(&out));
        QCOMPARE(hexOf(out), expected);

        // The peer's side of the exchange: parsing succeeds only if both required fields of the
        // envelope were written.
        KivProto::KivScriptIDEProto back;
        QVERIFY(back.ParseFromString(out));
        QCOMPARE(back.subcmd(), subcmd);
    }

    // In the expected bytes, 2A 14 opens field 5 with 20 bytes: 7 for the script name and 13 for
    // the file object. Inside the latter, 12 0B announces 11 bytes: ID 11, type 109 (6D), size 3
    // and the three content bytes.
    void runRequestFieldOrder()
    {
        KivProto::KivScriptIDEScriptPlayReq play;
        play.set_script_name("a.rvn");
        // The pointer refers to a message owned by play, so it must not be deleted and is valid
        // only while play exists.
        KivProto::FileObject *package = play.mutable_file_object();
        package->set_file_bytes(std::string("\x01\x02\x03", 3));
        package->set_size(3);
        package->set_filetype(KivProto::FT_RVN);
        package->set_id(11);

        KivProto::KivScriptIDEProto envelope;
        envelope.set_subcmd(KivProto::SUBCMD_KivScriptIDE_ScriptPlayReq);
        envelope.set_result(0);
        // CopyFrom makes a deep copy, so later changes to play would not reach the envelope.
        envelope.mutable_script_play_req()->CopyFrom(play);

        // result, subcmd, then the body; inside, fields by number whatever the order they were set in.
        QCOMPARE(hexOf(envelope.SerializeAsString()), hexOf("08 00 10 03 2A 14"
                                                            "0A 05 61 2E 72 76 6E"
                                                            "12 0B 08 0B 18 6D 20 03 32 03 01 02 03"));
    }

    // The base takes 22 bytes (16): request ID 101 and server ID 1 with 2 each, the 14-character
    // function name with 16, and the request type with 2. The user takes 16 bytes (10), with
    // product 115 as 73 and platform 103 as 67.
    void requestUpdateBytes()
    {
        auto *user = new KivProto::UserInfo;
        user->set_uuid("abc");
        user->set_productid(KivProto::PI_STUDIO);
        user->set_version("1.0.8");
        user->set_platformtype(KivProto::PT_win);
        auto *base = new KivProto::RequestBase;
        base->set_requestid(101);
        base->set_serverid(1);
        base->set_requestfunction("REQUEST_UPDATE");
        base->set_requesttype(KivProto::RT_User);

        KivProto::RequestUpdate request;
        // The request takes ownership of both objects here. They must come from new, must not be
        // deleted afterwards and must not be handed to a second message.
        request.set_allocated_userinfo(user);
        request.set_allocated_requestbase(base);
        // The check goes down into both sub-messages, so a required field missing from the user or
        // the base would fail it too.
        QVERIFY(request.IsInitialized());

        std::string out;
        QVERIFY(request.SerializeToString(&out));
        // requestBase (tag 10) before userInfo (tag 18) although userInfo was given first.
        QCOMPARE(hexOf(out), hexOf("0A 16 08 65 10 01 1A 0E 52 45 51 55 45 53 54 5F 55 50 44 41 54 45 20 01"
                                   "12 10 0A 03 61 62 63 10 73 1A 05 31 2E 30 2E 38 30 67"));
    }

    void otherWireForms_data()
    {
        QTest::addColumn<QByteArray>("actual");
        QTest::addColumn<QByteArray>("expected");

        KivProto::KivCommentInfo comment;
        // A negative int32 is sign-extended to 64 bits before encoding, and 64 bits at seven per
        // byte need ten bytes. The value equals the default, yet it is written because it was set
        // explicitly.
        comment.set_gameid(-1);
        QTest::newRow("explicit gameID -1 takes ten bytes")
            << hexOf(comment.SerializePartialAsString()) << hexOf("08 FF FF FF FF FF FF FF FF FF 01");

        KivProto::KivGameGiftInfo gift;
        // SerializePartial leaves out the check for required fields, which lets a row look at one
        // field alone. Field 16 as a varint has the tag 128, encoded as 80 01.
        gift.set_honey_price(5);
        QTest::newRow("gift field 16 two-byte tag")
            << hexOf(gift.SerializePartialAsString()) << hexOf("80 01 05");

        KivProto::SoftwareObject software;
        // Adding an element without filling it still writes tag and length. The tag is 33 * 8 + 2
        // = 266, encoded as 8A 02, and the element has length 0.
        software.add_softwartbigevent();
        QTest::newRow("software field 33 two-byte tag")
            << hexOf(software.SerializePartialAsString()) << hexOf("8A 02 00");

        KivProto::SoftwareObject priced;
        // A float has wire type 5, so field 21 gives 21 * 8 + 5 = 173, or AD 01. The value 1.5 is
        // 3FC00000, stored with the lowest byte first.
        priced.set_price(1.5f);
        QTest::newRow("price as fixed32")
            << hexOf(priced.SerializePartialAsString()) << hexOf("AD 01 00 00 C0 3F");

        KivProto::KivCommentScoreInfo score;
        // Each element repeats the tag 18. A packed field would write one tag, one length and then
        // the values.
        score.add_star_count_list(1);
        score.add_star_count_list(2);
        score.add_star_count_list(3);
        QTest::newRow("star counts unpacked")
            << hexOf(score.SerializeAsString()) << hexOf("18 01 18 02 18 03");

        KivProto::KivBaseAPIProto api;
        api.set_result(0);
        api.set_subcmd(KivProto::SUBCMD_KivBaseAPIProto_SDKLOGINEDCONFIGREQ);
        // Calling the accessor and ignoring its result is enough to mark the body present. 4A is
        // field 9, followed by length 0.
        api.mutable_sdk_logined_config_req();
        QTest::newRow("empty base-api body") << hexOf(api.SerializeAsString()) << hexOf("08 00 10 0B 4A 00");

        KivProto::KivCommentProto commentEnvelope;
        commentEnvelope.set_result(0);
        commentEnvelope.set_subcmd(KivProto::SUBCMD_KivCommentProto_COMMENTEDITRES);
        commentEnvelope.mutable_comment_edit_res();
        QTest::newRow("empty comment body")
            << hexOf(commentEnvelope.SerializeAsString()) << hexOf("08 00 10 04 32 00");

        KivProto::KivBBSFinishTaskRes task;
        // -2 becomes ten bytes as well: FE carries the lowest seven bits, 1111110, plus the
        // continuation bit.
        task.set_flower_count(-2);
        QTest::newRow("negative int32 among unsigned")
            << hexOf(task.SerializeAsString()) << hexOf("08 FE FF FF FF FF FF FF FF FF 01");

        KivProto::KivCommentListReq list;
        // gameID reads as -1 by default, but a default that was not set stays off the wire, so
        // only the count in field 3 appears.
        list.set_count(2);
        QTest::newRow("unset gameID not written") << hexOf(list.SerializePartialAsString()) << hexOf("18 02");

        KivProto::RequestSoftwareList softwareList;
        // The byte 30 here is the tag of field 6, 6 * 8 in hex, and has nothing to do with the
        // default count of 30.
        softwareList.add_filterids(7);
        softwareList.add_filterids(8);
        QTest::newRow("unset count 30 not written, ids unpacked")
            << hexOf(softwareList.SerializePartialAsString()) << hexOf("30 07 30 08");

        KivProto::FileObject file;
        QTest::newRow("unset ID 1 not written") << hexOf(file.SerializePartialAsString()) << QByteArray();
    }

    void otherWireForms()
    {
        QFETCH(QByteArray, actual);
        QFETCH(QByteArray, expected);
        QCOMPARE(actual, expected);
    }

    // Both types use the same numbers and wire types for these two fields, so the bytes do not say
    // which type was sent. The reader has to know that from the context.
    void adAndNewsShareBytes()
    {
        KivProto::SoftwareAD ad;
        ad.set_title("t");
        ad.set_url("u");
        KivProto::SoftwareNews news;
        news.set_title("t");
        news.set_url("u");
        QCOMPARE(hexOf(ad.SerializeAsString()), hexOf(news.SerializeAsString()));
    }

    // The parser accepts both encodings of a repeated number, whichever one the schema declares.
    // Tag 1A is field 3 with a length, against 18 for a single element.
    void starCountsPackedAndMixed()
    {
        KivProto::KivCommentScoreInfo score;
        QVERIFY(score.ParseFromString(bytes("1A 03 01 02 03")));
        QCOMPARE(score.star_count_list_size(), 3);
        QCOMPARE(score.star_count_list(2), 3u);
        // Parsing clears the message first, so the three earlier elements are gone and the size is
        // 4, not 7. The single 5, the packed 6 and 7 and the single 8 keep their wire order.
        QVERIFY(score.ParseFromString(bytes("18 05 1A 02 06 07 18 08")));
        QCOMPARE(score.star_count_list_size(), 4);
        QCOMPARE(score.star_count_list(0), 5u);
        QCOMPARE(score.star_count_list(1), 6u);
        QCOMPARE(score.star_count_list(2), 7u);
        QCOMPARE(score.star_count_list(3), 8u);
    }

    // ---- parsing: completeness, unknown data ----

    void parseOutcome_data()
    {
        // The input column holds hex text, not bytes; parseOutcome decodes it. A row is false
        // either because the bytes are malformed or because a required field is missing at some
        // depth.
        QTest::addColumn<QString>("type");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<bool>("parses");

        QTest::newRow("envelope without result") << "KivScriptIDEProto" << QByteArray("10 05 3A 00") << false;
        QTest::newRow("envelope without subcmd") << "KivScriptIDEProto" << QByteArray("08 00") << false;
        QTest::newRow("log request without text")
            << "KivScriptIDEProto" << QByteArray("08 00 10 09 5A 00") << false;
        QTest::newRow("log request with text")
            << "KivScriptIDEProto" << QByteArray("08 00 10 09 5A 03 0A 01 78") << true;
        // 92 01 is field 18 with 4 bytes, holding a 2-byte file object that has only a size. The
        // missing ID sits two levels below the envelope and still fails the whole parse. Its
        // default of 1 does not count as present.
        QTest::newRow("screen chunk without ID")
            << "KivScriptIDEProto" << QByteArray("08 00 10 16 92 01 04 0A 02 20 05") << false;
        QTest::newRow("screen chunk with ID")
            << "KivScriptIDEProto" << QByteArray("08 00 10 16 92 01 06 0A 04 08 01 20 05") << true;
        // The body is optional even when subcmd announces it, so success does not prove that a
        // body arrived. Readers have to ask the has accessor.
        QTest::newRow("device info reply absent") << "KivScriptIDEProto" << QByteArray("08 00 10 14") << true;
        // subcmd is a plain integer field, so a number without an enumerator is accepted, unlike
        // in the enum fields below.
        QTest::newRow("unnamed subcmd 12") << "KivScriptIDEProto" << QByteArray("08 00 10 0C") << true;
        QTest::newRow("user without version") << "UserInfo" << QByteArray("0A 01 61 10 73") << false;
        QTest::newRow("user with product 104")
            << "UserInfo" << QByteArray("0A 01 61 10 68 1A 03 31 2E 30") << true;
        // 74 is 116, just past the last product number, 115. The value is set aside as unknown
        // data, which leaves the required productID unset. In the row above, 68 is 104 and valid.
        QTest::newRow("user with product 116")
            << "UserInfo" << QByteArray("0A 01 61 10 74 1A 03 31 2E 30") << false;
        QTest::newRow("play request, file without ID")
            << "KivScriptIDEScriptPlayReq" << QByteArray("0A 01 61 12 02 20 01") << false;
        // CF 0F decodes as 79 + 15 * 128 = 1999, a result that takes two bytes.
        QTest::newRow("base-api error reply, no body")
            << "KivBaseAPIProto" << QByteArray("08 CF 0F 10 06") << true;
        QTest::newRow("feedback without user") << "KivBaseAPIReq" << QByteArray("12 01 71") << false;
        // Zero bytes are a well-formed message with nothing in it. The parse fails only because
        // required fields are absent.
        QTest::newRow("empty update reply") << "ResponseUpdate" << QByteArray("") << false;
        QTest::newRow("update reply control 104")
            << "ResponseUpdate" << QByteArray("08 00 10 68 1A 01 39") << false;
        QTest::newRow("update reply control 101") << "ResponseUpdate" << QByteArray("08 00 10 65") << true;
        QTest::newRow("assist map type 107") << "GameAssistMap" << QByteArray("0A 01 70 10 6B") << false;
        QTest::newRow("edit request type 7")
            << "KivCommentEditReq" << QByteArray("0A 04 08 01 10 02 10 07") << false;
        QTest::newRow("gift without package name") << "KivGameGiftInfo" << QByteArray("08 01") << false;
        QTest::newRow("gift with both required") << "KivGameGiftInfo" << QByteArray("08 01 7A 01 70") << true;
        QTest::newRow("reply info without comment")
            << "KivBBSMessageReplyInfo" << QByteArray("08 01") << false;
        // D2 01 is field 26, whose 2 bytes hold a file with a size but no ID. An optional
        // sub-message must itself be complete once it is present.
        QTest::newRow("group with incomplete game file")
            << "KivBBSGroupInfo" << QByteArray("D2 01 02 20 01") << false;
        // These last two rows are malformed rather than incomplete: 80 promises another byte that
        // is not there, and 3A 05 promises five bytes when none are left.
        QTest::newRow("truncated varint") << "KivScriptIDEProto" << QByteArray("08 80") << false;
        QTest::newRow("length past the end")
            << "KivScriptIDEProto" << QByteArray("08 00 10 05 3A 05") << false;
    }

    void parseOutcome()
    {
        QFETCH(QString, type);
        QFETCH(QByteArray, input);
        QFETCH(bool, parses);
        std::unique_ptr<google::protobuf::Message> message = newMessage(type);
        QVERIFY(message != nullptr);
        const std::string data = QByteArray::fromHex(input).toStdString();
        // One message serves both calls, which works because each parse starts by clearing it.
        QCOMPARE(message->ParseFromString(data), parses);
        QCOMPARE(message->ParseFromArray(data.data(), int(data.size())), parses);
    }

    void unknownEnumValueKeptAndWrittenBack()
    {
        KivProto::FileObject file;
        // fileType 110 first on the wire, then ID and size.
        QVERIFY(file.ParseFromString(bytes("18 6E 08 01 20 05")));
        // 6E is 110, which the enum does not define. The parser keeps the number with the unknown
        // fields, so the field counts as unset and its getter gives the default.
        QVERIFY(!file.has_filetype());
        QCOMPARE(file.filetype(), KivProto::FT_None);
        QCOMPARE(file.size(), 5);
        // Nothing is lost, but the order changes: known fields are written first and the unknown
        // ones after them.
        QCOMPARE(hexOf(file.SerializeAsString()), hexOf("08 01 20 05 18 6E"));

        KivProto::SoftwareObject software;
        QVERIFY(software.ParsePartialFromString(bytes("F0 01 CA 01")));
        QVERIFY(!software.has_operationtype());
        QCOMPARE(hexOf(software.SerializePartialAsString()), hexOf("F0 01 CA 01"));
        // C9 01 is 201, a defined value, while CA 01 before it is 202. The new parse also drops
        // the unknown value kept from the previous one.
        QVERIFY(software.ParsePartialFromString(bytes("F0 01 C9 01")));
        QCOMPARE(software.operationtype(), KivProto::SWOPT_Acivity);

        KivProto::KivSoftwareObject bbsSoftware;
        QVERIFY(bbsSoftware.ParseFromString(bytes("38 01 0A 01 61")));
        QVERIFY(!bbsSoftware.has_software_type());
        QCOMPARE(hexOf(bbsSoftware.SerializeAsString()), hexOf("0A 01 61 38 01"));

        KivProto::KivBaseAPIReq feedback;
        QVERIFY(feedback.ParsePartialFromString(bytes("50 07")));
        QVERIFY(!feedback.has_type());
        QCOMPARE(feedback.type(), KivProto::KivFeedBackTypeNone);
        QCOMPARE(hexOf(feedback.SerializePartialAsString()), hexOf("50 07"));
    }

    void unknownFieldKeptAndWrittenBack()
    {
        KivProto::KivScriptIDEProto envelope;
        // Field 30 (varint 7) and field 31 (bytes "zz") are not in the schema.
        QVERIFY(envelope.ParseFromString(bytes("F0 01 07 08 00 FA 01 02 7A 7A 10 05")));
        // Both unknown fields come before or between the known ones on the wire, and this does not
        // disturb reading result and subcmd.
        QCOMPARE(envelope.subcmd(), 5);
        QCOMPARE(hexOf(envelope.SerializeAsString()), hexOf("08 00 10 05 F0 01 07 FA 01 02 7A 7A"));

        // A known number with another wire type is unknown data too.
        KivProto::FileObject file;
        // Field 4 is the size, normally sent as a varint with tag 20. Tag 22 announces a length
        // instead, so the byte 41 is kept aside and size stays unset.
        QVERIFY(file.ParseFromString(bytes("08 01 22 01 41")));
        QVERIFY(!file.has_size());
        QCOMPARE(hexOf(file.SerializeAsString()), hexOf("08 01 22 01 41"));
    }

    void partialDataKeptAfterFailedParse()
    {
        KivProto::ResponseUpdate reply;
        // A false return does not empty the message. Control 104 is unknown and leaves a required
        // field unset, but the version was decoded and can still be read, so callers have to check
        // the result before using the contents.
        QVERIFY(!reply.ParseFromString(bytes("08 00 10 68 1A 03 32 2E 30")));
        QVERIFY(!reply.has_updatecontrol());
        QCOMPARE(QString::fromStdString(reply.version()), QStringLiteral("2.0"));

        KivProto::ResponseUpdate empty;
        QVERIFY(!empty.ParseFromString(std::string()));
        QVERIFY(empty.version().empty());
    }

    void serializingIncompleteSucceeds()
    {
        KivProto::KivScriptIDEProto envelope;
        envelope.set_subcmd(5);
        std::string out;
        // The partial form succeeds without result and writes just what was set. The gap shows up
        // at the receiver, whose ordinary parse below refuses the data.
        QVERIFY(envelope.SerializePartialToString(&out));
        QCOMPARE(hexOf(out), hexOf("10 05"));
        KivProto::KivScriptIDEProto back;
        QVERIFY(!back.ParseFromString(out));
    }

    // ---- accessors and defaults ----

    void setAllocatedVersion()
    {
        KivProto::UserInfo user;
        // The message takes over the heap string and frees it later, so the test keeps no pointer
        // to it.
        user.set_allocated_version(new std::string("1.0.8"));
        QVERIFY(user.has_version());
        QCOMPARE(QString::fromStdString(user.version()), QStringLiteral("1.0.8"));

        // Replacing the value frees the first string. Any pointer to it would dangle from here on.
        user.set_allocated_version(new std::string("2.0"));
        QCOMPARE(QString::fromStdString(user.version()), QStringLiteral("2.0"));

        // Null means no value: the presence flag is cleared and the getter returns the declared
        // default, not an empty string.
        user.set_allocated_version(nullptr);
        QVERIFY(!user.has_version());
        QCOMPARE(QString::fromStdString(user.version()), QStringLiteral("0.0"));

        std::string *released = nullptr;
        user.set_version("3.0");
        // The opposite transfer: the caller now owns the string and must delete it, while the
        // field goes back to being unset.
        released = user.release_version();
        QVERIFY(!user.has_version());
        QCOMPARE(QString::fromStdString(*released), QStringLiteral("3.0"));
        delete released;
        QCOMPARE(QString::fromStdString(user.version()), QStringLiteral("0.0"));
    }

    void mutableVersion()
    {
        KivProto::UserInfo user;
        QVERIFY(!user.has_version());
        // Asking for the mutable string already marks the field present, and the string starts as
        // a copy of the default. Code that only wants to read should use the plain getter.
        std::string *version = user.mutable_version();
        QVERIFY(user.has_version());
        QCOMPARE(QString::fromStdString(*version), QStringLiteral("0.0"));
        version->assign("9.9");
        QCOMPARE(QString::fromStdString(user.version()), QStringLiteral("9.9"));
        // The edit must have gone to the message's own string. If it had changed the shared
        // default, every other unset version would read 9.9.
        QCOMPARE(QString::fromStdString(KivProto::UserInfo::default_instance().version()),
                 QStringLiteral("0.0"));
        QCOMPARE(QString::fromStdString(KivProto::UserInfo().version()), QStringLiteral("0.0"));

        user.clear_version();
        QVERIFY(!user.has_version());
        QCOMPARE(QString::fromStdString(user.version()), QStringLiteral("0.0"));
    }

    void unsetMessageFieldsReadDefaults()
    {
        KivProto::KivScriptIDEProto envelope;
        QVERIFY(envelope.ParseFromString(bytes("08 00 10 14")));
        QVERIFY(!envelope.has_device_info_res());
        // The addresses are compared to show that an unset sub-message reads as the shared default
        // instance. The getter therefore gives no null, and calls can be chained without a check.
        QCOMPARE(&envelope.device_info_res(), &KivProto::KivScriptIDEDeviceInfoRes::default_instance());
        QVERIFY(envelope.device_info_res().device_name().empty());
        QVERIFY(envelope.device_info_res().app_version().empty());
        // Passes through two unset messages to a file whose ID defaults to 1. An ID of 1 alone
        // does not show that a chunk was received.
        QCOMPARE(envelope.device_screen_res().catch_screen().id(), 1);

        KivProto::KivBaseAPIProto api;
        QVERIFY(api.ParseFromString(bytes("08 00 10 05")));
        QVERIFY(!api.has_baseapi_req());
        QCOMPARE(&api.baseapi_req().user_info(), &KivProto::UserInfo::default_instance());
        QVERIFY(api.baseapi_req().details().empty());

        KivProto::SoftwareObject software;
        QCOMPARE(&software.group_info(), &KivProto::KivBBSGroupInfo::default_instance());
        QCOMPARE(&software.scoredetail(), &KivProto::KivCommentScoreInfo::default_instance());

        // The mutable accessor creates the body once and marks it present.
        KivProto::KivScriptIDEProto sending;
        KivProto::KivScriptIDEScriptPlayReq *first = sending.mutable_script_play_req();
        QVERIFY(sending.has_script_play_req());
        // A second call returns the same object, so several places can fill the body without
        // overwriting each other.
        QCOMPARE(sending.mutable_script_play_req(), first);
        QVERIFY(first != &KivProto::KivScriptIDEScriptPlayReq::default_instance());
    }

    void declaredAndImplicitDefaults_data()
    {
        QTest::addColumn<qint64>("actual");
        QTest::addColumn<qint64>("expected");
        // Widening to qint64 lets integers, enums and booleans share one pair of columns.
        QTest::newRow("FileObject.ID") << qint64(KivProto::FileObject().id()) << qint64(1);
        QTest::newRow("FileObject.fileType")
            << qint64(KivProto::FileObject().filetype()) << qint64(KivProto::FT_None);
        QTest::newRow("UserInfo.productID")
            << qint64(KivProto::UserInfo().productid()) << qint64(KivProto::PI_None);
        QTest::newRow("UserInfo.connectType")
            << qint64(KivProto::UserInfo().connecttype()) << qint64(KivProto::EConnect_NoWeb);
        QTest::newRow("UserStateInfo.new_state")
            << qint64(KivProto::UserStateInfo().new_state()) << qint64(KivProto::LOGIN_SUCCED);
        QTest::newRow("KivSDKLimitButton.kivType")
            << qint64(KivProto::KivSDKLimitButton().kivtype()) << qint64(KivProto::SDK_LIMIT_Kiv_GameDetail);
        QTest::newRow("KivSDKLimitButton.gameTab")
            << qint64(KivProto::KivSDKLimitButton().gametab()) << qint64(KivProto::SDK_LIMIT_GAME_TAB_Detail);
        QTest::newRow("KivSDKLimitButton.btnType")
            << qint64(KivProto::KivSDKLimitButton().btntype()) << qint64(KivProto::SDK_LIMIT_BTN_TYPE_None);
        QTest::newRow("KivSDKExitPopupPicture.kivType")
            << qint64(KivProto::KivSDKExitPopupPicture().kivtype()) << qint64(1);
        QTest::newRow("KivSDKExitPopupPicture.gameTab")
            << qint64(KivProto::KivSDKExitPopupPicture().gametab()) << qint64(1);
        QTest::newRow("KivCommentInfo.gameID") << qint64(KivProto::KivCommentInfo().gameid()) << qint64(-1);
        QTest::newRow("KivCommentListReq.gameID")
            << qint64(KivProto::KivCommentListReq().gameid()) << qint64(-1);
        // The same field name has another default here: 0, against -1 in the two messages above.
        // Code that tests for an unset game has to know which message it holds.
        QTest::newRow("KivCommentMakeScoreReq.gameID")
            << qint64(KivProto::KivCommentMakeScoreReq().gameid()) << qint64(0);
        QTest::newRow("KivGameGiftInfo.giftID") << qint64(KivProto::KivGameGiftInfo().giftid()) << qint64(-1);
        QTest::newRow("SoftwareObject.UID") << qint64(KivProto::SoftwareObject().uid()) << qint64(-1);
        QTest::newRow("RequestSoftwareList.count")
            << qint64(KivProto::RequestSoftwareList().count()) << qint64(30);
        QTest::newRow("ResponseUpdate.updateControl")
            << qint64(KivProto::ResponseUpdate().updatecontrol()) << qint64(KivProto::UPCTL_None);
        QTest::newRow("KivMailMessage.productID")
            << qint64(KivProto::KivMailMessage().productid()) << qint64(KivProto::PI_None);
        QTest::newRow("KivBBSGroupInfo.has_game")
            << qint64(KivProto::KivBBSGroupInfo().has_game()) << qint64(0);
    }

    void declaredAndImplicitDefaults()
    {
        QFETCH(qint64, actual);
        QFETCH(qint64, expected);
        QCOMPARE(actual, expected);
    }

    void stringDefaultsAndPresence()
    {
        KivProto::UserInfo user;
        QCOMPARE(QString::fromStdString(user.version()), QStringLiteral("0.0"));
        QCOMPARE(QString::fromStdString(user.buildno()), QStringLiteral("0"));
        QVERIFY(!user.has_version());
        QVERIFY(!user.has_buildno());

        KivProto::RequestSoftwareList list;
        // Reading 30 does not mean that anyone set it. The getter and the presence flag answer
        // different questions, and serialization follows the flag.
        QCOMPARE(list.count(), 30);
        QVERIFY(!list.has_count());
    }

    void productIdValidity()
    {
        // The range runs past both ends and through the gap, so -1, 1 to 100 and 116 upwards have
        // to be refused as well as 0 and 101 to 115 accepted.
        for (int v = -1; v <= 120; ++v) {
            const bool expected = v == 0 || (v >= 101 && v <= 115);
            QVERIFY2(KivProto::ProductID_IsValid(v) == expected, qPrintable(QString::number(v)));
        }
        QCOMPARE(KivProto::PI_STUDIO, 115);
        QCOMPARE(QString::fromStdString(KivProto::ProductID_Name(KivProto::PI_STUDIO)),
                 QStringLiteral("PI_STUDIO"));
        // Starts from a different value, so the comparison below can only hold if the parse really
        // wrote its result.
        KivProto::ProductID parsed = KivProto::PI_None;
        QVERIFY(KivProto::ProductID_Parse("PI_STUDIO", &parsed));
        QCOMPARE(parsed, KivProto::PI_STUDIO);
    }

    void enumsWithoutZero()
    {
        // The lowest value is 1, so a zero received for such an enum is not a valid value and
        // would be kept as unknown data.
        QCOMPARE(int(KivProto::KivBBSGroupListType_MIN), 1);
        QVERIFY(!KivProto::KivBBSGroupListType_IsValid(0));
        QVERIFY(!KivProto::KivBBSHotWordsType_IsValid(0));
        QVERIFY(!KivProto::KivBBSSomeCommEditType_IsValid(0));
        // The subcommand numbers have gaps: 10 and 15 are undefined although 16 is valid, so a
        // range check is no substitute for IsValid.
        QVERIFY(!KivProto::KivSUBCMD_KivScriptIDEProto_IsValid(10));
        QVERIFY(!KivProto::KivSUBCMD_KivScriptIDEProto_IsValid(15));
        QVERIFY(KivProto::KivSUBCMD_KivScriptIDEProto_IsValid(16));
    }

    void fieldNamedNew()
    {
        KivProto::KivGameGiftInfo gift;
        // new is a C++ keyword, so the generated accessors carry a trailing underscore. The schema
        // name is unaffected, as the descriptor lookup below shows, and 68 is simply field 13 as a
        // varint.
        QVERIFY(!gift.has_new_());
        gift.set_new_(3);
        QCOMPARE(gift.new_(), 3u);
        QCOMPARE(hexOf(gift.SerializePartialAsString()), hexOf("68 03"));
        const google::protobuf::FieldDescriptor *field = gift.GetDescriptor()->FindFieldByNumber(13);
        QVERIFY(field != nullptr);
        QCOMPARE(QString::fromStdString(field->name()), QStringLiteral("new"));
    }

    // ---- ownership and merging ----

    void setAllocatedReplacesSubMessage()
    {
        KivProto::RequestUpdate request;
        auto *first = new KivProto::RequestBase;
        first->set_requestid(1);
        request.set_allocated_requestbase(first);
        auto *second = new KivProto::RequestBase;
        second->set_requestid(2);
        request.set_allocated_requestbase(second); // frees the first (checked by the sanitizer build)
        QCOMPARE(request.requestbase().requestid(), 2);
        // Incomplete on two counts: the user is absent, and the second base has only its request
        // ID. Replacing a sub-message keeps nothing of the old one.
        QVERIFY(!request.IsInitialized());

        request.mutable_userinfo()->set_version("1");
        request.mutable_userinfo()->set_productid(KivProto::PI_STUDIO);
        request.mutable_requestbase()->set_serverid(1);
        request.mutable_requestbase()->set_requestfunction("f");
        QVERIFY(!request.IsInitialized()); // the UserInfo lacks uuid
        request.mutable_userinfo()->set_uuid("u");
        QVERIFY(request.IsInitialized());
    }

    void mergeGroupInfo()
    {
        KivProto::KivBBSGroupInfo a;
        a.set_name("a");
        a.add_title_list("x");
        a.add_manager_rolo_info()->set_uin(1);
        a.mutable_master_role_info()->set_nick_name("m");
        KivProto::KivBBSGroupInfo b;
        b.set_name("b");
        // The empty title checks that an element counts by being added, not by having content.
        b.add_title_list("");
        b.add_title_list("y");
        b.add_manager_rolo_info()->set_uin(2);
        b.mutable_master_role_info()->set_uin(7);
        // Merging works by kind of field: a single value set in b replaces the one in a, repeated
        // fields are appended, and sub-messages are merged field by field.
        a.MergeFrom(b);
        QCOMPARE(QString::fromStdString(a.name()), QStringLiteral("b"));
        // One title from a and two from b, in that order, so the empty one lands at index 1.
        QCOMPARE(a.title_list_size(), 3);
        QVERIFY(a.title_list(1).empty());
        QCOMPARE(QString::fromStdString(a.title_list(2)), QStringLiteral("y"));
        QCOMPARE(a.manager_rolo_info_size(), 2);
        QCOMPARE(a.manager_rolo_info(1).uin(), 2u);
        // b did not set the nickname, so the one from a survives next to the uin that b brought
        // in.
        QCOMPARE(QString::fromStdString(a.master_role_info().nick_name()), QStringLiteral("m"));
        QCOMPARE(a.master_role_info().uin(), 7u);
    }

    void nestedCommentsRoundTrip()
    {
        KivProto::KivBBSCommentInfo outer;
        // The pointer walks down as the chain grows. Each pass adds two levels, target_info and
        // comment_info, so 20 passes give 40 nested messages, below the parser's default limit of
        // 100.
        KivProto::KivBBSCommentInfo *level = &outer;
        for (int i = 0; i < 20; ++i) {
            level->set_cid(i);
            level = level->mutable_target_info()->mutable_comment_info();
        }
        const std::string data = outer.SerializeAsString();
        KivProto::KivBBSCommentInfo back;
        QVERIFY(back.ParseFromString(data));
        QCOMPARE(back.SerializeAsString(), data);
        QCOMPARE(back.target_info().comment_info().cid(), 1u);
    }

    void overDeepNestingIsRejected()
    {
        // Peer input nested past the parser's recursion limit fails cleanly.
        KivProto::KivBBSCommentInfo outer;
        KivProto::KivBBSCommentInfo *level = &outer;
        // 150 passes give 300 nested levels. Writing them works, because the limit applies when
        // parsing.
        for (int i = 0; i < 150; ++i)
            level = level->mutable_target_info()->mutable_comment_info();
        const std::string data = outer.SerializeAsString();
        KivProto::KivBBSCommentInfo back;
        QVERIFY(!back.ParseFromString(data));
    }

    void wideIntegersKeepTheirValue()
    {
        KivProto::KivBBSFansInfo fans;
        fans.mutable_role_info()->set_uin(1);
        // The value needs 37 bits. Cut to 32 bits it would come back as 0x34567890.
        fans.set_timestamp_ms(0x1234567890ULL);
        KivProto::KivBBSFansInfo back;
        QVERIFY(back.ParseFromString(fans.SerializeAsString()));
        QCOMPARE(back.timestamp_ms(), quint64(0x1234567890ULL));

        KivProto::KivBBSGroupInfo group;
        group.set_has_others(-5);
        KivProto::KivBBSGroupInfo groupBack;
        QVERIFY(groupBack.ParseFromString(group.SerializeAsString()));
        // Here has_others is the name of the field, so this getter returns its value and is not a
        // presence check. The same goes for has_game in the table of defaults.
        QCOMPARE(groupBack.has_others(), -5);
    }
};

QTEST_GUILESS_MAIN(TestProtoMessages)
#include "test_proto_messages.moc"
