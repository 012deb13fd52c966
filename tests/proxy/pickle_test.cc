/*
 * Checks the byte layout of Pickle and of the IPC message built on it, in both directions. Values
 * are written in order, compared with bytes worked out by hand, then read back in the same order
 * through PickleIterator, which advances with each successful read. Hand-made buffers with wrong
 * sizes check that views and reads stay within the bytes given. The last tests cover finding the
 * end of a message in a stream buffer and the fields of the message header.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "proxy/ipc/ipc_message.h"
#include "proxy/ipc/pickle.h"

namespace
{

// Copies by count, so zero bytes and padding take part in comparisons.
std::string Bytes(const void *data, size_t size)
{
    return std::string(static_cast<const char *>(data), size);
}

// Copies the value as it lies in memory, so the result is little-endian only on a little-endian
// host, which these tests assume.
std::string Le32(uint32_t value)
{
    return Bytes(&value, 4);
}

TEST(Pickle, WritesAlignedValues)
{
    Pickle pickle;
    ASSERT_TRUE(pickle.WriteString("abc"));
    EXPECT_EQ(8u, pickle.payload_size());
    // Four length bytes, three characters and one zero of padding make 8. The literal is split
    // because the letters a, b and c are hex digits and would otherwise be taken into the
    // preceding \x00 escape.
    EXPECT_EQ(std::string("\x03\x00\x00\x00" "abc\x00", 8), Bytes(pickle.payload(), 8));

    ASSERT_TRUE(pickle.WriteInt(-7));
    ASSERT_TRUE(pickle.WriteInt64(0x1122334455667788LL));
    ASSERT_TRUE(pickle.WriteString(""));
    // The 64-bit value takes 8 bytes straight after the int, at payload offset 12, with no extra
    // padding to align it to 8. The empty string is just its length field.
    EXPECT_EQ(8u + 4 + 8 + 4, pickle.payload_size());
    EXPECT_EQ(64u, pickle.capacity());

    PickleIterator it(pickle);
    std::string text;
    int value = 0;
    int64_t wide = 0;
    EXPECT_TRUE(it.ReadString(&text));
    EXPECT_EQ("abc", text);
    EXPECT_TRUE(it.ReadInt(&value));
    EXPECT_EQ(-7, value);
    EXPECT_TRUE(it.ReadInt64(&wide));
    EXPECT_EQ(0x1122334455667788LL, wide);
    EXPECT_TRUE(it.ReadString(&text));
    EXPECT_EQ("", text);
    // The payload is used up, so this read must fail rather than run into the unused part of the
    // buffer.
    EXPECT_FALSE(it.ReadInt(&value));
    EXPECT_EQ(-7, value) << "a failed read leaves the output";
}

TEST(Pickle, GrowsByDoublingInWholeUnits)
{
    Pickle pickle;
    std::string big(100, 'x');
    ASSERT_TRUE(pickle.WriteString(big));
    // 4 header + 4 length + 100 bytes = 108: twice 64 is enough.
    EXPECT_EQ(128u, pickle.capacity());
    std::string bigger(1000, 'y');
    ASSERT_TRUE(pickle.WriteString(bigger));
    // The second string needs 108 + 4 + 1000 = 1112 bytes. The exact capacity is left open; only
    // whole units and enough room are required.
    EXPECT_EQ(0u, pickle.capacity() % Pickle::kPayloadUnit);
    EXPECT_GE(pickle.capacity(), pickle.size());
    PickleIterator it(pickle);
    std::string a, b;
    EXPECT_TRUE(it.ReadString(&a));
    EXPECT_TRUE(it.ReadString(&b));
    EXPECT_EQ(big, a);
    EXPECT_EQ(bigger, b);
}

// A string filled in where it goes has the very bytes of one written whole
// (length, bytes, zero padding), and its buffer grows once, to the unit.
TEST(Pickle, AStringFilledInPlaceEqualsOneWrittenWhole)
{
    // The lengths cover no text, which needs no padding, and texts one byte past a multiple of 4,
    // which need three zeros. The longest is far beyond the first buffer, so it forces growth.
    const std::string texts[] = {"", "a", "abcde", std::string(70001, 'q')};
    for (const std::string &text : texts) {
        Pickle whole, in_place;
        ASSERT_TRUE(whole.WriteInt(9));
        ASSERT_TRUE(whole.WriteString(text));
        ASSERT_TRUE(in_place.WriteInt(9));
        // The call writes the length and the padding and returns where the text goes, and the
        // caller then fills exactly that many bytes. Even a length of zero gives a non-null
        // pointer, so null can only mean failure.
        char *dest = in_place.BeginWriteString(text.size());
        ASSERT_TRUE(dest != nullptr) << text.size();
        memcpy(dest, text.data(), text.size());
        EXPECT_EQ(Bytes(whole.data(), whole.size()), Bytes(in_place.data(), in_place.size())) << text.size();
        // Less than one unit may be left over, which rules out growth by doubling for a large
        // text.
        EXPECT_LT(in_place.capacity() - in_place.size(), size_t(Pickle::kPayloadUnit)) << text.size();
    }

    const char bytes[] = {4, 0, 0, 0, 'a', 'b', 'c', 'd'};
    Pickle view(bytes, sizeof(bytes));
    EXPECT_EQ(nullptr, view.BeginWriteString(1)) << "a read-only view is never written";
}

// Foreign bytes: every length is checked against what is there.
TEST(Pickle, ReadOnlyViewsAndReadsStayInBounds)
{
    // The valid and string_read columns are separate because a view can be sound while the string
    // inside it is not. The header size is the total minus the announced payload: in the
    // multiple-of-4 case 9 - 3 = 6, which is refused. Missing padding after the last string is
    // accepted. The INT_MAX length must not overflow when rounded up to 4.
    const struct {
        const char *name;
        std::string bytes;
        bool valid;
        bool string_read;
        std::string text;
    } cases[] = {
        {"string", Le32(8) + Le32(3) + std::string("abc\0", 4), true, true, "abc"},
        {"unpadded last string", Le32(7) + Le32(3) + "abc", true, true, "abc"},
        {"payload size beyond the bytes", Le32(100) + Le32(3) + "abc", false, false, ""},
        {"payload size equal to the length", Le32(8) + Le32(0), false, false, ""},
        {"header not a multiple of 4", Le32(3) + std::string("\0\0", 2) + "abc", false, false, ""},
        {"fewer than 4 bytes", std::string("\1\0", 2), false, false, ""},
        {"largest length field", Le32(8) + Le32(INT_MAX) + "abcd", true, false, ""},
        {"negative length field", Le32(8) + Le32(0xFFFFFFFFu) + "abcd", true, false, ""},
        {"length one past the end", Le32(8) + Le32(5) + "abcd", true, false, ""},
        {"empty payload", Le32(0), true, false, ""},
    };
    for (const auto &c : cases) {
        Pickle view(c.bytes.data(), c.bytes.size());
        EXPECT_EQ(c.valid, view.is_valid()) << c.name;
        PickleIterator it(view);
        std::string text = "unchanged";
        EXPECT_EQ(c.string_read, it.ReadString(&text)) << c.name;
        EXPECT_EQ(c.string_read ? c.text : std::string("unchanged"), text) << c.name;
    }
}

TEST(Pickle, FindNextNeedsEveryByteOfTheMessage)
{
    IPC::Message message(IPC::Message::MSG_ROUTING_NONE, 1, IPC::Message::PRIORITY_NORMAL);
    ASSERT_TRUE(message.WriteString(""));
    EXPECT_EQ(4u, message.payload_size());
    // The 16-byte header plus the 4-byte length of the empty string.
    ASSERT_EQ(20u, message.size());
    const char *start = static_cast<const char *>(message.data());

    const struct {
        size_t available;
        bool found;
    } cases[] = {{0, false}, {3, false}, {4, false}, {16, false}, {19, false}, {20, true}, {64, true}};
    std::string buffer(start, 20);
    // The zeros after the message stand for further stream data. With 64 bytes available the end
    // must still be found at 20, not at the end of the buffer.
    buffer.resize(64, '\0');
    for (const auto &c : cases) {
        const char *end = Pickle::FindNext(sizeof(IPC::Message::Header), buffer.data(), buffer.data() + c.available);
        // Three bytes are too few even for the size field, and 16 hold the whole header but none
        // of the payload. Both give null, meaning that more data is needed.
        EXPECT_EQ(c.found ? buffer.data() + 20 : nullptr, end) << c.available;
    }

    // A payload size near the top of the range neither wraps nor matches.
    std::string huge = Le32(0xFFFFFFF8u) + std::string(60, '\0');
    EXPECT_EQ(nullptr, Pickle::FindNext(16, huge.data(), huge.data() + huge.size()));
    // In 32 bits 16 + 0xFFFFFFF8 would wrap to 8 and seem to fit in the 64 bytes. The sum must
    // therefore be made in a wider size_t, and the announced size is reported in full although the
    // message is not there.
    EXPECT_EQ(size_t{16} + 0xFFFFFFF8u, Pickle::AnnouncedSize(16, huge.data(), huge.data() + huge.size()));
}

TEST(Message, HeaderFieldsAndFlags)
{
    IPC::Message first(-2, 1, 2);
    IPC::Message second(-2, 5, 2);
    EXPECT_EQ(-2, first.routing_id());
    EXPECT_EQ(1u, first.type());
    EXPECT_EQ(2u, first.priority());
    EXPECT_FALSE(first.IsHello());
    // The counter takes 14 bits of the flags, from bit 8 up. The expected value is masked as well,
    // so the check also holds when 0x3FFF wraps to 0. No other message may be created between the
    // two.
    uint32_t counter_first = (first.flags() >> 8) & 0x3FFF;
    uint32_t counter_second = (second.flags() >> 8) & 0x3FFF;
    EXPECT_EQ((counter_first + 1) & 0x3FFF, counter_second) << "a counter per message";

    IPC::Message hello(IPC::Message::MSG_ROUTING_NONE, IPC::Message::HELLO_MESSAGE_TYPE, 2);
    EXPECT_TRUE(hello.IsHello());

    // A view of the written bytes reads back the same header.
    ASSERT_TRUE(first.WriteString("payload"));
    // The view takes its header from the bytes, so its flags must equal those of the first
    // message, counter included, rather than hold a new count.
    IPC::Message view(static_cast<const char *>(first.data()), first.size());
    EXPECT_TRUE(view.is_valid());
    EXPECT_EQ(first.flags(), view.flags());
    EXPECT_EQ(1u, view.type());
    PickleIterator it(view);
    std::string text;
    EXPECT_TRUE(it.ReadString(&text));
    EXPECT_EQ("payload", text);

    // A view whose header is not 16 bytes is not a message.
    std::string short_header = Le32(4) + Le32(0);
    // Eight bytes with a payload of 4 leave a 4-byte header, which would do for a plain Pickle but
    // not for a message. The accessors then answer 0 instead of reading header fields that lie
    // beyond the bytes.
    IPC::Message bad(short_header.data(), short_header.size());
    EXPECT_FALSE(bad.is_valid());
    EXPECT_EQ(0u, bad.type());
    EXPECT_EQ(0, bad.routing_id());
}

} // namespace
