/*
 * Implements XXTEA and Base64 and uses them to recover the request key from the end of an image
 * resource. Two layouts share the same word routines: encryptBuffer adds a length word that lets
 * decryptString cut off the padding, while xxteaEncode only pads with zeros. Sealing turns the key
 * into Base64 and then encrypts it under a fixed key, and loading undoes these steps in reverse
 * order. The buffer functions return the size needed when out is null, so callers can measure
 * first and fill afterwards.
 */
#include "base/requestcipher.h"

#include <QFile>

#include <cstring>
#include <limits>

const char *const requestKeyImagePath = ":/images/images/command_item_select.png";

namespace {

// Unseals the request key material only; its 16th key byte is the zero fill.
const char *const fixedKey = "quartzmeadowkit";

// Built at compile time, so it exists before any static initialiser could need it.
constexpr char base64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// XXTEA's round constant. Enciphering adds it and deciphering subtracts it, both wrapping at 32
// bits.
constexpr std::uint32_t delta = 0x9E3779B9u;

struct Key {
    std::uint32_t k[4];
};

// A short key is never read past its end: it is copied into 16 zeroed bytes.
Key readKey(const unsigned char *key, std::int64_t keyLength)
{
    // Bytes beyond the sixteenth are ignored, and missing ones stay zero.
    unsigned char bytes[16] = {};
    if (key && keyLength > 0)
        std::memcpy(bytes, key, keyLength < 16 ? size_t(keyLength) : 16u);
    Key out;
    // Little-endian on every machine: the bytes 01 02 03 04 become 0x04030201.
    for (int i = 0; i < 4; ++i)
        out.k[i] = std::uint32_t(bytes[4 * i]) | std::uint32_t(bytes[4 * i + 1]) << 8 |
                   std::uint32_t(bytes[4 * i + 2]) << 16 | std::uint32_t(bytes[4 * i + 3]) << 24;
    return out;
}

inline std::uint32_t loadWord(const unsigned char *p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

// The inverse of loadWord, low byte first.
inline void storeWord(unsigned char *p, std::uint32_t w)
{
    p[0] = static_cast<unsigned char>(w);
    p[1] = static_cast<unsigned char>(w >> 8);
    p[2] = static_cast<unsigned char>(w >> 16);
    p[3] = static_cast<unsigned char>(w >> 24);
}

// y is the word after position p and z the one before it, with the block treated as a ring. The
// key word follows from position and round: p = 5 and e = 3 give 1 ^ 3, so k[2]. Both directions
// must pass the same values for a position, or the subtraction will not cancel the addition.
inline std::uint32_t mix(std::uint32_t y, std::uint32_t z, std::uint32_t sum, const Key &key, std::size_t p,
                         std::uint32_t e)
{
    return (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (key.k[(p & 3) ^ e] ^ z));
}

// Works on the little-endian words of bytes in place; fewer than two words are left alone.
void encipherWords(unsigned char *bytes, std::size_t n, const Key &key)
{
    if (n < 2)
        return;
    // Short blocks get more rounds, so that every word is mixed enough: 2 words take 32 rounds, 52
    // take 7, and longer blocks 6.
    std::uint32_t rounds = 6 + 52 / n;
    std::uint32_t sum = 0;
    std::uint32_t z = loadWord(bytes + 4 * (n - 1));
    std::uint32_t y;
    do {
        sum += delta;
        const std::uint32_t e = (sum >> 2) & 3;
        std::size_t p = 0;
        for (; p < n - 1; ++p) {
            y = loadWord(bytes + 4 * (p + 1));
            // z becomes the word just written and feeds the next position, so the words must be
            // handled in ascending order.
            z = loadWord(bytes + 4 * p) + mix(y, z, sum, key, p, e);
            storeWord(bytes + 4 * p, z);
        }
        // The last word's neighbour is the first one, already changed in this round; p is n - 1
        // here.
        y = loadWord(bytes);
        z = loadWord(bytes + 4 * p) + mix(y, z, sum, key, p, e);
        storeWord(bytes + 4 * p, z);
    } while (--rounds);
}

void decipherWords(unsigned char *bytes, std::size_t n, const Key &key)
{
    if (n < 2)
        return;
    std::uint32_t rounds = 6 + 52 / n;
    // The value enciphering ended with, wrapped in the same way, so the rounds are undone from the
    // last to the first.
    std::uint32_t sum = rounds * delta;
    std::uint32_t y = loadWord(bytes);
    std::uint32_t z;
    do {
        const std::uint32_t e = (sum >> 2) & 3;
        std::size_t p = n - 1;
        // Runs downwards because the last word was written last. Word 0 follows after the loop,
        // when its neighbour n - 1 is back to the value it had before the round.
        for (; p > 0; --p) {
            z = loadWord(bytes + 4 * (p - 1));
            y = loadWord(bytes + 4 * p) - mix(y, z, sum, key, p, e);
            storeWord(bytes + 4 * p, y);
        }
        z = loadWord(bytes + 4 * (n - 1));
        y = loadWord(bytes) - mix(y, z, sum, key, p, e);
        storeWord(bytes, y);
        sum -= delta;
    } while (--rounds);
}

const unsigned char *bytesOf(const std::string &s)
{
    return reinterpret_cast<const unsigned char *>(s.data());
}

} // namespace

// Output is the data, zeros up to a multiple of four, then the length word, all enciphered
// together. Returns the size, or -1 for bad arguments or too little room.
std::int64_t encryptBuffer(const unsigned char *data, std::int64_t dataLength, const unsigned char *key,
                           std::int64_t keyLength, unsigned char *out, std::int64_t capacity)
{
    if (!data || dataLength <= 0 || !key || keyLength <= 0)
        return -1;
    if (dataLength > std::numeric_limits<std::int32_t>::max())
        return -1; // the signed length word could not carry it back
    // 5 bytes take 3 of padding and 4 for the length, 12 in all; 4 bytes take no padding and give
    // 8. The result therefore always has the two words the cipher needs.
    const std::int64_t padding = (4 - dataLength % 4) % 4;
    const std::int64_t size = dataLength + padding + 4;
    if (!out)
        return size;
    if (capacity < size)
        return -1;
    // memmove allows out and data to overlap, so a buffer can be encrypted in place.
    std::memmove(out, data, size_t(dataLength));
    std::memset(out + dataLength, 0, size_t(padding));
    storeWord(out + dataLength + padding, std::uint32_t(dataLength));
    encipherWords(out, size_t(size / 4), readKey(key, keyLength));
    return size;
}

// No length is stored: the zeros of the padding come back with the decoded data, and the caller
// has to know where the data ends.
std::int64_t xxteaEncode(const unsigned char *data, std::int64_t dataLength, const unsigned char *key,
                         std::int64_t keyLength, unsigned char *out, std::int64_t capacity)
{
    // The upper bound keeps the rounding below from overflowing.
    if (!data || dataLength <= 0 || dataLength > std::numeric_limits<std::int64_t>::max() - 4)
        return -1;
    // Rounds up to whole words: 5 bytes become 8, and 8 stay 8.
    const std::int64_t size = (dataLength + 3) / 4 * 4;
    if (!out)
        return size;
    if (capacity < size)
        return -1;
    std::memmove(out, data, size_t(dataLength));
    std::memset(out + dataLength, 0, size_t(size - dataLength));
    encipherWords(out, size_t(size / 4), readKey(key, keyLength));
    return size;
}

// Null or empty input gives 0, a length that is not in whole words -1. Padding and any length word
// are left in the output for the caller to handle.
std::int64_t xxteaDecode(const unsigned char *data, std::int64_t dataLength, const unsigned char *key,
                         std::int64_t keyLength, unsigned char *out, std::int64_t capacity)
{
    if (!data || dataLength <= 0)
        return 0;
    if (dataLength % 4 != 0)
        return -1;
    if (!out)
        return dataLength;
    if (capacity < dataLength)
        return -1;
    std::memmove(out, data, size_t(dataLength));
    decipherWords(out, size_t(dataLength / 4), readKey(key, keyLength));
    return dataLength;
}

std::string encryptString(const std::string &key, const std::string &data)
{
    if (key.empty() || data.empty())
        return std::string();
    // The first call only measures; the second writes into a string of that size.
    const std::int64_t size = encryptBuffer(bytesOf(data), std::int64_t(data.size()), bytesOf(key),
                                            std::int64_t(key.size()), nullptr, 0);
    if (size <= 0)
        return std::string();
    std::string out(size_t(size), '\0');
    const std::int64_t written = encryptBuffer(bytesOf(data), std::int64_t(data.size()), bytesOf(key),
                                               std::int64_t(key.size()),
                                               reinterpret_cast<unsigned char *>(&out[0]), size);
    if (written <= 0)
        return std::string();
    out.resize(size_t(written));
    return out;
}

std::string decryptString(const std::string &key, const std::string &data)
{
    // A sealed block holds at least one plaintext word and the length word.
    if (key.empty() || data.size() < 8 || data.size() % 4 != 0)
        return std::string();
    std::string block(data.size(), '\0');
    const std::int64_t n = xxteaDecode(bytesOf(data), std::int64_t(data.size()), bytesOf(key),
                                       std::int64_t(key.size()), reinterpret_cast<unsigned char *>(&block[0]),
                                       std::int64_t(block.size()));
    if (n <= 0)
        return std::string();
    // The length is the block's last word. It must lie between 1 and n - 4, at most 8 for a block
    // of 12 bytes; a wrong key or damaged data will usually fall outside and give an empty string.
    const std::int32_t length = std::int32_t(loadWord(bytesOf(block) + n - 4));
    if (length <= 0 || std::int64_t(length) > n - 4)
        return std::string();
    block.resize(size_t(length));
    return block;
}

std::string base64Encode(const std::string &data)
{
    const std::size_t n = data.size();
    // Filled with '=' in advance, so the tail below writes only the characters that carry data. 4
    // bytes give 8 characters, the last two of them '='.
    std::string out((n + 2) / 3 * 4, '=');
    const unsigned char *in = bytesOf(data);
    const char *alphabet = base64Alphabet;
    char *o = &out[0];
    std::size_t i = 0;
    for (; i + 3 <= n; i += 3) {
        // Three bytes form 24 bits, read as four groups of six: "Man" becomes "TWFu".
        const std::uint32_t v = std::uint32_t(in[i]) << 16 | std::uint32_t(in[i + 1]) << 8 | in[i + 2];
        *o++ = alphabet[v >> 18];
        *o++ = alphabet[(v >> 12) & 63];
        *o++ = alphabet[(v >> 6) & 63];
        *o++ = alphabet[v & 63];
    }
    // One leftover byte needs two characters, two bytes need three; the low bits that remain are
    // zero.
    if (n - i == 1) {
        const std::uint32_t v = std::uint32_t(in[i]) << 16;
        o[0] = alphabet[v >> 18];
        o[1] = alphabet[(v >> 12) & 63];
    } else if (n - i == 2) {
        const std::uint32_t v = std::uint32_t(in[i]) << 16 | std::uint32_t(in[i + 1]) << 8;
        o[0] = alphabet[v >> 18];
        o[1] = alphabet[(v >> 12) & 63];
        o[2] = alphabet[(v >> 6) & 63];
    }
    return out;
}

namespace {
// Maps a byte to its six-bit value, or to -1 when it is not in the alphabet.
struct DecodeTable {
    signed char value[256];
    DecodeTable()
    {
        std::memset(value, -1, sizeof(value));
        // sizeof counts the terminating zero, so the loop stops one short of it and '\0' remains
        // invalid.
        for (std::size_t i = 0; i + 1 < sizeof(base64Alphabet); ++i)
            value[static_cast<unsigned char>(base64Alphabet[i])] = static_cast<signed char>(i);
    }
};
} // namespace

std::string base64Decode(const std::string &text)
{
    static const DecodeTable table;
    const unsigned char *in = bytesOf(text);
    std::size_t end = 0;
    // Decoding ends at the first character outside the alphabet, be it '=' or a line break, and
    // what follows is ignored. The loops below can thus use the table without checking for -1.
    while (end < text.size() && table.value[in[end]] >= 0)
        ++end;
    std::string out;
    // Room for the largest tail: 7 characters give 3 + 2 = 5 bytes. The final resize trims what
    // was not used.
    out.resize(end / 4 * 3 + 2);
    char *o = &out[0];
    std::size_t i = 0;
    for (; i + 4 <= end; i += 4) {
        const std::uint32_t v = std::uint32_t(table.value[in[i]]) << 18 |
                                std::uint32_t(table.value[in[i + 1]]) << 12 |
                                std::uint32_t(table.value[in[i + 2]]) << 6 | std::uint32_t(table.value[in[i + 3]]);
        *o++ = char(v >> 16);
        *o++ = char(v >> 8);
        *o++ = char(v);
    }
    const std::size_t rest = end - i;
    // Two leftover characters hold one byte and three hold two. A single one has only six bits,
    // too few for a byte, and is dropped.
    if (rest >= 2) {
        std::uint32_t v = std::uint32_t(table.value[in[i]]) << 18 | std::uint32_t(table.value[in[i + 1]]) << 12;
        if (rest == 3)
            v |= std::uint32_t(table.value[in[i + 2]]) << 6;
        *o++ = char(v >> 16);
        if (rest == 3)
            *o++ = char(v >> 8);
    }
    out.resize(size_t(o - out.data()));
    return out;
}

// The sealed size depends on the key's length: 16 bytes become 24 Base64 characters and 28 sealed
// bytes. requestKeyFromImage takes exactly requestKeyMaterialSize bytes, so the two have to agree.
std::string makeRequestKeyMaterial(const std::string &key)
{
    return encryptString(fixedKey, base64Encode(key));
}

QByteArray requestKeyFromImage(const QByteArray &image)
{
    if (image.size() < requestKeyMaterialSize)
        return QByteArray();
    // The sealed key is the very end of the file, so anything appended after it would shift the
    // block and spoil the result.
    const QByteArray tail = image.right(requestKeyMaterialSize);
    const std::string text = decryptString(fixedKey, std::string(tail.constData(), size_t(tail.size())));
    // A block that does not unseal gives empty text here, and so an empty key.
    return QByteArray::fromBase64(QByteArray(text.data(), int(text.size())));
}

// Reads the resource anew on each call. If it cannot be opened, the empty content leads to an
// empty key, the same answer as for an image without one.
QByteArray loadRequestKey()
{
    QFile file(QString::fromLatin1(requestKeyImagePath));
    QByteArray content;
    if (file.open(QIODevice::ReadOnly))
        content = file.readAll();
    return requestKeyFromImage(content);
}
