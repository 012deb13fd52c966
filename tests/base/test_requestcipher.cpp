/*
 * Tests the request cipher from the block layer up: raw XXTEA on buffers, sealing (data padded to
 * whole words, then a length word, then enciphered), the string calls over it, and Base64. The
 * later tests follow the key: it is packed as key material, appended to an image, and read back
 * from the image's end. Fixed vectors pin the byte format, and hand-made blocks reach length words
 * that sealing itself would not write. The tests share only a constant key, so none depends on
 * another's run, but the last two need the build's configured key and its key tool.
 */
#include "base/requestcipher.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <random>

namespace
{

// The explicit length keeps zero bytes; building a string straight from a literal would stop at
// the first one.
std::string bytes(const char *s, size_t n)
{
    return std::string(s, n);
}

// Takes two digits at a time, so "1eb3" gives the bytes 0x1e and 0xb3. A last odd digit is
// dropped, and a pair that does not start as a number makes std::stoi throw.
std::string fromHex(const char *hex)
{
    std::string out;
    for (size_t i = 0; hex[i] && hex[i + 1]; i += 2)
        out += char(std::stoi(std::string(hex + i, 2), nullptr, 16));
    return out;
}

// The C++ standard fixes the sequence of mt19937, so one seed gives the same bytes on each run and
// a failure can be repeated.
std::string randomBytes(size_t n, unsigned seed)
{
    std::mt19937 gen(seed);
    std::string out(n, '\0');
    for (auto &c : out)
        c = char(gen() & 0xFF);
    return out;
}

// Lowest byte first, the order in which the cipher lays out its words: 13 becomes 0d 00 00 00. The
// caller must leave four bytes from at on, since the index is not checked.
void storeWord(std::string &s, size_t at, std::uint32_t w)
{
    for (int i = 0; i < 4; ++i)
        s[at + i] = char((w >> (8 * i)) & 0xFF);
}

// Enciphers a raw block (no sealing) so that tests can choose its length word.
std::string encipherRaw(const std::string &key, const std::string &block)
{
    // The output is only as large as the block, so the block must be whole words: xxteaEncode
    // rounds 5 bytes up to 8 and would answer -1 here, which as a size_t makes the resize below
    // throw.
    std::string out(block.size(), '\0');
    const auto n =
        xxteaEncode(reinterpret_cast<const unsigned char *>(block.data()), std::int64_t(block.size()),
                    reinterpret_cast<const unsigned char *>(key.data()), std::int64_t(key.size()),
                    reinterpret_cast<unsigned char *>(&out[0]), std::int64_t(out.size()));
    out.resize(size_t(n));
    return out;
}

// Exactly 16 bytes, the full key length, so nothing is zero-filled and letters added after it
// change nothing.
const std::string testKey = "lumora-test-key!";

} // namespace

// Lets std::string stand in the data tables' columns. It has to be at global scope and ahead of
// the class whose tests use it.
Q_DECLARE_METATYPE(std::string)

class TestRequestCipher : public QObject
{
    Q_OBJECT
private slots:
    void roundTripShort_data()
    {
        QTest::addColumn<int>("length");
        for (int n = 0; n <= 9; ++n)
            QTest::addRow("%d bytes", n) << n;
    }
    void roundTripShort()
    {
        QFETCH(int, length);
        // Zero bytes inside the data must survive.
        std::string data = randomBytes(size_t(length), unsigned(length) + 1);
        if (length > 1)
            data[1] = '\0';
        const std::string sealed = encryptString(testKey, data);
        // Empty data seals to an empty string, not to a lone length word, so there is nothing to
        // decrypt.
        if (length == 0) {
            QVERIFY(sealed.empty());
            return;
        }
        // Rounded up to whole words, plus four bytes for the length: 5 gives 8 + 4 = 12, and 8
        // gives 12 too.
        QCOMPARE(int(sealed.size()), (length + 3) / 4 * 4 + 4);
        QVERIFY(sealed != data);
        QCOMPARE(decryptString(testKey, sealed), data);
    }

    void roundTripOneMebibyte()
    {
        const std::string data = randomBytes(1 << 20, 7);
        const std::string sealed = encryptString(testKey, data);
        // 1 MiB is already whole words, so only the length word is added.
        QCOMPARE(sealed.size(), data.size() + 4);
        QCOMPARE(decryptString(testKey, sealed), data);
        QCOMPARE(decryptString(testKey, base64Decode(base64Encode(sealed))), data);
    }

    void sealedSize_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("size");
        // The rows sit on both sides of a word's end: 4 bytes still fit in 8, the fifth takes
        // another word and gives 12.
        const int table[][2] = {{1, 8}, {2, 8}, {3, 8}, {4, 8}, {5, 12}, {8, 12}, {9, 16}, {100, 104}};
        for (const auto &row : table)
            QTest::addRow("%d", row[0]) << row[0] << row[1];
    }
    void sealedSize()
    {
        QFETCH(int, length);
        QFETCH(int, size);
        QCOMPARE(int(encryptString(testKey, std::string(size_t(length), 'x')).size()), size);
    }

    // An empty string is the only sign of failure. As empty data also encrypts to an empty string,
    // a caller cannot tell the two apart by the result.
    void emptyKeyOrData()
    {
        QVERIFY(encryptString(testKey, std::string()).empty());
        QVERIFY(encryptString(std::string(), "data").empty());
        const std::string sealed = encryptString(testKey, "data");
        QVERIFY(decryptString(std::string(), sealed).empty());
        QVERIFY(decryptString(testKey, std::string()).empty());
    }

    // Vectors from an independent transcription of the published XXTEA
    // reference routine in Python (tools/xxtea_reference.py), run once; its
    // output is pasted here. The key is zero-filled to 16 bytes.
    void knownAnswer_data()
    {
        QTest::addColumn<std::string>("key");
        QTest::addColumn<std::string>("plain");
        QTest::addColumn<std::string>("cipher");
        QTest::addRow("hello") << std::string("lumora-test-key!") << std::string("hello")
                               << fromHex("1eb311c738eeb1a2c9eb6c58");
        // The bytes 1 to 32 fill eight words without padding, so the answer is 32 + 4 = 36 bytes
        // long.
        std::string counting;
        for (int i = 1; i <= 32; ++i)
            counting += char(i);
        QTest::addRow("32 bytes") << std::string("0123456789abcdef") << counting
                                  << fromHex("9d60d194db627fd8d5879a99734807e60b3886c91bd148223721da24"
                                             "add75403e3bddb4d");
        QTest::addRow("15-letter key")
            << std::string("quartzmeadowkit") << std::string("AAECAwQFBgcICQoLDA0ODw==")
            << fromHex("c7d476b858cff45f757b59b87ac697bddddf2ee2dd595dddf98d040d");
    }
    void knownAnswer()
    {
        QFETCH(std::string, key);
        QFETCH(std::string, plain);
        QFETCH(std::string, cipher);
        // Each direction is held against the fixed bytes, since a mistake made alike in both would
        // cancel out in a round trip. It also requires that one key and text give the same bytes
        // each time.
        QCOMPARE(encryptString(key, plain), cipher);
        QCOMPARE(decryptString(key, cipher), plain);
    }

    // The raw block cipher alone: all-zero key and 8 zero bytes, the vector published
    // with the algorithm's description (and reproduced by tools/xxtea_reference.py).
    void rawBlockKnownAnswer()
    {
        const std::string zeroKey(16, '\0');
        const std::string zeros(8, '\0');
        // encryptString would not do here: it adds a length word and would give 12 bytes for these
        // 8.
        QCOMPARE(encipherRaw(zeroKey, zeros), fromHex("ab043705808c5d57"));
    }

    void shortKeyIsZeroFilled()
    {
        const std::string data = "payload";
        // The zeros must be given through the helper; a plain literal would end after "abc" and
        // compare the short key with itself.
        QCOMPARE(encryptString("abc", data), encryptString(bytes("abc\0\0\0\0\0\0\0\0\0\0\0\0\0", 16), data));
        // Only 16 key bytes are used.
        QCOMPARE(encryptString(testKey + "extra", data), encryptString(testKey, data));
    }

    void decryptRejects_data()
    {
        QTest::addColumn<std::string>("data");
        // Nine bytes of text seal to 16, so both cuts below are real prefixes. The second keeps 9
        // bytes, enough to pass the minimum of 8 and fail only for not being whole words.
        const std::string sealed = encryptString(testKey, "some data");
        QTest::addRow("shorter than 8") << sealed.substr(0, 4);
        QTest::addRow("not a multiple of 4") << sealed.substr(0, 9);
        // The wrong key yields noise, and it is refused because the noise's last word is no valid
        // length. Another key or text here could by chance give one.
        QTest::addRow("wrong key") << encryptString("another-key-0123", "some data");

        // Twelve bytes of data and the length word at offset 12, so lengths 1 to 12 are valid and
        // 13 is the first one too large.
        std::string block(16, 'a');
        storeWord(block, 12, 0);
        QTest::addRow("length word 0") << encipherRaw(testKey, block);
        storeWord(block, 12, 13);
        QTest::addRow("length word past the block") << encipherRaw(testKey, block);
        // As a signed 32-bit number this is -1, which must not pass a check for the upper limit
        // alone.
        storeWord(block, 12, 0xFFFFFFFFu);
        QTest::addRow("length word negative") << encipherRaw(testKey, block);
        // The lowest signed 32-bit value, which has no positive counterpart, so negating it would
        // overflow.
        storeWord(block, 12, 0x80000000u);
        QTest::addRow("length word most negative") << encipherRaw(testKey, block);
        // The highest signed 32-bit value: a check that adds 4 to it in 32 bits would overflow and
        // could let it through.
        storeWord(block, 12, 0x7FFFFFFFu);
        QTest::addRow("length word huge") << encipherRaw(testKey, block);
    }
    void decryptRejects()
    {
        QFETCH(std::string, data);
        QVERIFY(decryptString(testKey, data).empty());
    }

    // The accepting side of the rejected lengths: 12 is the largest for a 16-byte block and 1 the
    // smallest. With 1, eleven filler bytes are dropped although they are not zero.
    void lengthWordAtTheLimit()
    {
        // The padding is not examined: a length of D - 4 gives the whole front.
        std::string block(16, 'b');
        storeWord(block, 12, 12);
        QCOMPARE(decryptString(testKey, encipherRaw(testKey, block)), std::string(12, 'b'));
        storeWord(block, 12, 1);
        QCOMPARE(decryptString(testKey, encipherRaw(testKey, block)), std::string(1, 'b'));
    }

    void bufferLayer()
    {
        const unsigned char data[] = "abcde";
        const unsigned char key[] = "0123456789abcdef";
        unsigned char out[64] = {};
        // A null output with no capacity asks for the size: 5 bytes padded to 8, plus the length
        // word. One byte less than that is refused with -1.
        QCOMPARE(encryptBuffer(data, 5, key, 16, nullptr, 0), std::int64_t(12));
        QCOMPARE(encryptBuffer(data, 5, key, 16, out, 11), std::int64_t(-1));
        QCOMPARE(encryptBuffer(nullptr, 5, key, 16, out, 64), std::int64_t(-1));
        QCOMPARE(encryptBuffer(data, 0, key, 16, out, 64), std::int64_t(-1));
        QCOMPARE(encryptBuffer(data, 5, nullptr, 16, out, 64), std::int64_t(-1));
        QCOMPARE(encryptBuffer(data, 5, key, 0, out, 64), std::int64_t(-1));
        QCOMPARE(encryptBuffer(data, 5, key, 16, out, 12), std::int64_t(12));
        QCOMPARE(std::string(reinterpret_cast<char *>(out), 12), encryptString("0123456789abcdef", "abcde"));

        // In place: the output may be the input buffer itself.
        unsigned char inPlace[12] = {'a', 'b', 'c', 'd', 'e'};
        // The buffer must have room for the sealed 12 bytes, not just the 5 of data. The result is
        // compared with out, which must still hold the sealing made above.
        QCOMPARE(encryptBuffer(inPlace, 5, key, 16, inPlace, 12), std::int64_t(12));
        QCOMPARE(std::memcmp(inPlace, out, 12), 0);

        QCOMPARE(xxteaEncode(nullptr, 5, key, 16, out, 64), std::int64_t(-1));
        QCOMPARE(xxteaEncode(data, -1, key, 16, out, 64), std::int64_t(-1));
        // The raw cipher pads but adds no length word, hence 8 where encryptBuffer needs 12.
        QCOMPARE(xxteaEncode(data, 5, key, 16, nullptr, 0), std::int64_t(8));
        QCOMPARE(xxteaEncode(data, 5, key, 16, out, 7), std::int64_t(-1));
        // Overwrites the start of out with the raw cipher text that the decode calls below read,
        // so it has to come before them.
        QCOMPARE(xxteaEncode(data, 5, key, 16, out, 8), std::int64_t(8));
        unsigned char back[8] = {};
        // Decoding nothing answers 0, unlike encoding, where null data is an error and gives -1.
        QCOMPARE(xxteaDecode(nullptr, 8, key, 16, back, 8), std::int64_t(0));
        QCOMPARE(xxteaDecode(out, 0, key, 16, back, 8), std::int64_t(0));
        QCOMPARE(xxteaDecode(out, 6, key, 16, back, 8), std::int64_t(-1));
        QCOMPARE(xxteaDecode(out, 8, key, 16, nullptr, 0), std::int64_t(8));
        QCOMPARE(xxteaDecode(out, 8, key, 16, back, 7), std::int64_t(-1));
        QCOMPARE(xxteaDecode(out, 8, key, 16, back, 8), std::int64_t(8));
        // The padding zeros come back too: the raw layer cannot know that only 5 bytes were given,
        // which is what the sealed length word is for.
        QCOMPARE(std::memcmp(back, "abcde\0\0\0", 8), 0);
    }

    void base64Vectors_data()
    {
        QTest::addColumn<std::string>("plain");
        QTest::addColumn<std::string>("encoded");
        // RFC 4648, section 10.
        const char *table[][2] = {{"", ""},
                                  {"f", "Zg=="},
                                  {"fo", "Zm8="},
                                  {"foo", "Zm9v"},
                                  {"foob", "Zm9vYg=="},
                                  {"fooba", "Zm9vYmE="},
                                  {"foobar", "Zm9vYmFy"}};
        for (const auto &row : table)
            QTest::addRow("\"%s\"", row[0]) << std::string(row[0]) << std::string(row[1]);
        // These 24 bits split into 62, 63, 62, 63, so both of the alphabet's non-alphanumeric
        // characters are used.
        QTest::addRow("high bytes") << std::string("\xFB\xFF\xBF") << std::string("+/+/");
    }
    void base64Vectors()
    {
        QFETCH(std::string, plain);
        QFETCH(std::string, encoded);
        QCOMPARE(base64Encode(plain), encoded);
        QCOMPARE(base64Decode(encoded), plain);
    }

    // Decoding ends at the first character outside the alphabet and keeps the whole bytes so far,
    // without reporting an error. A caller cannot see from the result that the text was cut.
    void base64DecodeStops_data()
    {
        QTest::addColumn<std::string>("text");
        QTest::addColumn<std::string>("plain");
        QTest::addRow("= in the middle") << std::string("Zm9v=YmFy") << std::string("foo");
        QTest::addRow("line break") << std::string("Zm9v\nYmFy") << std::string("foo");
        QTest::addRow("foreign byte") << std::string("Zm9v!YmFy") << std::string("foo");
        QTest::addRow("high byte") << std::string("Zm9v\xC3\xA9YmFy") << std::string("foo");
        QTest::addRow("zero byte") << bytes("Zm9v\0YmFy", 9) << std::string("foo");
        // Two leftover characters carry 12 bits, enough for one byte; three carry 18 and give two.
        // A single one has only 6 bits and is dropped.
        QTest::addRow("no padding, 2 left") << std::string("Zm9vYg") << std::string("foob");
        QTest::addRow("no padding, 3 left") << std::string("Zm9vYmE") << std::string("fooba");
        QTest::addRow("single leftover") << std::string("Zm9vY") << std::string("foo");
        QTest::addRow("only padding") << std::string("====") << std::string();
    }
    void base64DecodeStops()
    {
        QFETCH(std::string, text);
        QFETCH(std::string, plain);
        QCOMPARE(base64Decode(text), plain);
    }

    void base64AllBytes()
    {
        std::string all;
        for (int i = 0; i < 256; ++i)
            all += char(i);
        // 37 leaves 1 when divided by 3, so the lengths 0, 37, 74 and so on go through the three
        // padding cases in turn. Qt's own encoder is the reference.
        for (size_t n = 0; n <= all.size(); n += 37) {
            const std::string part = all.substr(0, n);
            const std::string encoded = base64Encode(part);
            QCOMPARE(QByteArray(encoded.data(), int(encoded.size())),
                     QByteArray(part.data(), int(part.size())).toBase64());
            QCOMPARE(base64Decode(encoded), part);
        }
    }

    void requestKeyFromImageTail()
    {
        // Only the signature is that of a PNG, so this also shows that the key is found without
        // decoding a picture.
        const QByteArray png = QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(100, 'p');
        const std::string material = makeRequestKeyMaterial(testKey);
        QCOMPARE(int(material.size()), requestKeyMaterialSize);
        QCOMPARE(requestKeyFromImage(png + QByteArray(material.data(), int(material.size()))),
                 QByteArray(testKey.data(), int(testKey.size())));
        QVERIFY(requestKeyFromImage(QByteArray()).isEmpty());
        QVERIFY(requestKeyFromImage(QByteArray(material.data(), 27)).isEmpty());
        QVERIFY(requestKeyFromImage(png).isEmpty());
    }

    void loadRequestKeyFromResources()
    {
        // The build appends the material for the configured key to the
        // compiled-in key-carrier image.
        QVERIFY(QFile::exists(QString::fromLatin1(requestKeyImagePath)));
        // The macro must hold the same key the build was configured with, or this fails though the
        // code is right.
        QCOMPARE(loadRequestKey(), QByteArray(LUMORA_TEST_REQUEST_KEY));
    }

    void keyTool()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString input = dir.filePath("in.png");
        const QString output = dir.filePath("out.png");
        QImage image(4, 4, QImage::Format_ARGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(input, "PNG"));
        // The environment must name the folder of the built tool. QProcess::execute gives -2 for a
        // program that cannot start, so the exit codes of 1 expected below are the tool's own
        // refusals.
        const QString tool = qEnvironmentVariable("LUMORA_BIN_DIR") + "/lumora_keytool";

        QCOMPARE(QProcess::execute(tool, {input, output, QString::fromStdString(testKey)}), 0);
        QFile in(input), out(output);
        QVERIFY(in.open(QIODevice::ReadOnly));
        QVERIFY(out.open(QIODevice::ReadOnly));
        const QByteArray original = in.readAll();
        const QByteArray carrier = out.readAll();
        QCOMPARE(carrier.size(), original.size() + requestKeyMaterialSize);
        QVERIFY(carrier.startsWith(original));
        QCOMPARE(requestKeyFromImage(carrier), QByteArray(testKey.data(), int(testKey.size())));
        // Still a picture.
        QCOMPARE(QImage(output).size(), QSize(4, 4));

        // A refused key or a missing input must leave no output file behind, not even an empty
        // one.
        const QString refused = dir.filePath("refused.png");
        QCOMPARE(QProcess::execute(tool, {input, refused, "short"}), 1);
        QVERIFY(!QFile::exists(refused));
        QCOMPARE(
            QProcess::execute(tool, {dir.filePath("missing.png"), refused, QString::fromStdString(testKey)}),
            1);
        QVERIFY(!QFile::exists(refused));
    }
};

// Supplies main, which runs the private slots in the order they are declared. The moc output is
// included after it because the Q_OBJECT class is defined in a source file, not a header.
QTEST_MAIN(TestRequestCipher)
#include "test_requestcipher.moc"
