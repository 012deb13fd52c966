// The envelope and the proxy's own messages on the wire.
#include <gtest/gtest.h>

#include <string>

#include "proxy/protocol/internal/adsinternal.pb.h"

namespace
{

using vavavaz_msg::ExitRequest;
using vavavaz_msg::Register;
using vavavaz_msg::RegisterRs;
using Envelope = vavavaz_msg::zephsdk_proxy_internal_message;

// Taking ints rather than chars lets a list hold 0xFF without a narrowing error where char is
// signed. Appending one value at a time also keeps 0x00 bytes, at which a plain C string would
// end.
std::string Bytes(std::initializer_list<int> values)
{
    std::string out;
    for (int v : values)
        out.push_back(static_cast<char>(v));
    return out;
}

TEST(Messages, TypeNamesAndEnumValues)
{
    EXPECT_EQ("vavavaz_msg.zephsdk_proxy_internal_message", Envelope().GetTypeName());
    EXPECT_EQ("vavavaz_msg.Register", Register().GetTypeName());
    EXPECT_EQ("vavavaz_msg.RegisterRs", RegisterRs().GetTypeName());
    EXPECT_EQ("vavavaz_msg.ExitRequest", ExitRequest().GetTypeName());
    EXPECT_EQ(2, vavavaz_msg::INTERNAL_MSG_REGISTER);
    EXPECT_EQ(3, vavavaz_msg::INTERNAL_MSG_REGISTER_RS);
}

TEST(Messages, EncodingsAreByteExact)
{
    Register reg;
    reg.set_app_id(1);
    reg.set_key("abc");
    // Each key byte is the field number shifted left by three, plus the wire type: 0x08 is field 1
    // as a varint, 0x12 is field 2 with a length, here 3.
    EXPECT_EQ(Bytes({0x08, 0x01, 0x12, 0x03, 'a', 'b', 'c'}), reg.SerializeAsString());

    // Fields in number order; a negative int32 takes ten bytes.
    Envelope envelope;
    // The setters run in reverse field order on purpose, so the expected bytes prove that call
    // order has no effect. The int32 is sign-extended to 64 bits, hence nine 0xFF bytes and a
    // final 0x01.
    envelope.set_data("xy");
    envelope.set_id(-1);
    envelope.set_type(7);
    EXPECT_EQ(Bytes({0x08, 0x07, 0x10, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x1A, 0x02,
                     'x', 'y'}),
              envelope.SerializeAsString());

    RegisterRs response;
    // A field set to 0 is still written, because presence is tracked apart from the value. 300
    // splits into seven-bit groups, low group first: 0x2C with the continuation bit gives 0xAC,
    // then 0x02.
    response.set_detail(0);
    response.set_result(300);
    EXPECT_EQ(Bytes({0x08, 0x00, 0x10, 0xAC, 0x02}), response.SerializeAsString());

    // An unset path produces no bytes at all, while one set to the empty string produces its key
    // and a zero length.
    ExitRequest unset;
    EXPECT_EQ("", unset.SerializeAsString());
    ExitRequest empty;
    empty.set_path("");
    EXPECT_EQ(Bytes({0x0A, 0x00}), empty.SerializeAsString());
}

TEST(Messages, ParseRules)
{
    struct Case {
        const char *what;
        std::string bytes;
        bool parses;
    };
    const Case envelopes[] = {
        {"type and id, no data", Bytes({0x08, 0x07, 0x10, 0x05}), true},
        {"no id", Bytes({0x08, 0x07, 0x1A, 0x01, 'z'}), false},
        {"no type", Bytes({0x10, 0x05}), false},
        {"an unknown field is skipped", Bytes({0x08, 0x07, 0x10, 0x05, 0x20, 0x09}), true},
        {"truncated data", Bytes({0x08, 0x07, 0x10, 0x05, 0x1A, 0x05, 'z'}), false},
        {"not protobuf", Bytes({0xFF, 0xFF, 0xFF}), false},
        {"empty", "", false},
    };
    for (const Case &c : envelopes) {
        Envelope envelope;
        // Well-formed bytes are not enough: parsing also fails when a required field, type or id,
        // is absent. The truncated case announces five data bytes but holds one.
        EXPECT_EQ(c.parses, envelope.ParseFromString(c.bytes)) << c.what;
    }

    Envelope no_data;
    ASSERT_TRUE(no_data.ParseFromString(Bytes({0x08, 0x07, 0x10, 0x05})));
    EXPECT_FALSE(no_data.has_data());
    EXPECT_EQ("", no_data.data());
    // The type is not checked against the enumeration.
    EXPECT_EQ(7, no_data.type());

    // Only field 2 is present here, so the missing detail makes the parse fail.
    RegisterRs result_only;
    EXPECT_FALSE(result_only.ParseFromString(Bytes({0x10, 0x07})));
    RegisterRs both;
    ASSERT_TRUE(both.ParseFromString(Bytes({0x08, 0x00, 0x10, 0x07})));
    EXPECT_EQ(7, both.result());

    // Parsing clears what was there.
    Register reg;
    reg.set_app_id(9);
    reg.set_key("old");
    ASSERT_TRUE(reg.ParseFromString(Bytes({0x08, 0x01, 0x12, 0x00})));
    EXPECT_EQ(1, reg.app_id());
    EXPECT_EQ("", reg.key());

    // The same envelope type carries a Register or an ExitRequest; they tell apart.
    ExitRequest exit_request;
    exit_request.set_path("/x");
    // The path is written as field 1 with a length (0x0A), but app_id is a varint in field 1. The
    // mismatch is treated as an unknown field, so Register is left without its required content.
    EXPECT_FALSE(Register().ParseFromString(exit_request.SerializeAsString()));
}

} // namespace
