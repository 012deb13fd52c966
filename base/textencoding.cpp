#include "base/textencoding.h"

#include "base/commonfunctions.h"

#include <QStringList>
#include <QHash>
#include <QTextCodec>

#include <algorithm>
#include <cstring>
#include <thread>
#include <vector>

namespace
{
enum Mib {
    Utf8 = 106,
    Utf16Be = 1013,
    Utf16Le = 1014,
    Utf16 = 1015,
    Utf32 = 1017,
    Utf32Be = 1018,
    Utf32Le = 1019
};

bool isWide(const QTextCodec *codec)
{
    const int mib = codec ? codec->mibEnum() : 0;
    return (mib >= Utf16Be && mib <= Utf16) || (mib >= Utf32 && mib <= Utf32Le);
}

// Offset of the first surrogate without its other half, -1 when there is none.
int firstLoneSurrogate(const QString &text, int from = 0)
{
    const int size = text.size();
    for (int i = from; i < size; ++i) {
        const QChar c = text.at(i);
        if (!c.isSurrogate())
            continue;
        if (c.isHighSurrogate() && i + 1 < size && text.at(i + 1).isLowSurrogate()) {
            ++i;
            continue;
        }
        return i;
    }
    return -1;
}

struct Mark {
    const char *bytes;
    int size;
    const char *codec;
};
// The four-byte marks first: FF FE 00 00 also begins like UTF-16LE's.
const char utf8Mark[] = "\xef\xbb\xbf";
const Mark wideMarks[] = {{"\xff\xfe\0\0", 4, "UTF-32LE"},
                          {"\0\0\xfe\xff", 4, "UTF-32BE"},
                          {"\xff\xfe", 2, "UTF-16LE"},
                          {"\xfe\xff", 2, "UTF-16BE"}};
} // namespace

TextEncoding TextEncoding::forCharset(const QString &charset, const QByteArray &bytes)
{
    TextEncoding encoding;
    encoding.m_codec = codecForCharset(charset);
    if (!encoding.m_codec) {
        encoding.m_null = true;
        return encoding;
    }
    if (encoding.m_codec->mibEnum() == Utf8) {
        // Kept to be written again: a save would otherwise change the file's first bytes.
        if (bytes.startsWith(utf8Mark))
            encoding.m_mark = utf8Mark;
        return encoding;
    }
    if (!isWide(encoding.m_codec))
        return encoding;
    const bool thirtyTwo = encoding.m_codec->mibEnum() >= Utf32;
    for (const Mark &mark : wideMarks) {
        if ((mark.size == 4) != thirtyTwo ||
            !bytes.startsWith(QByteArray::fromRawData(mark.bytes, mark.size)))
            continue;
        encoding.m_codec = QTextCodec::codecForName(mark.codec);
        encoding.m_mark = QByteArray(mark.bytes, mark.size);
        return encoding;
    }
    // Without a mark the set's own name says the order; a bare "UTF-16" is taken
    // as this machine's, the way the detector's own tests read it.
    if (encoding.m_codec->mibEnum() == Utf16)
        encoding.m_codec = QTextCodec::codecForName("UTF-16LE");
    else if (encoding.m_codec->mibEnum() == Utf32)
        encoding.m_codec = QTextCodec::codecForName("UTF-32LE");
    return encoding;
}

bool TextEncoding::isNull() const
{
    return m_null;
}

bool TextEncoding::isUtf8() const
{
    return !m_null && (!m_codec || m_codec->mibEnum() == Utf8);
}

QString TextEncoding::name() const
{
    if (m_null)
        return QString();
    return m_codec ? QString::fromLatin1(m_codec->name()) : QStringLiteral("UTF-8");
}

namespace
{
// The table of a set of one byte a character, taken from its codec once: the
// character of each byte 0x80-0xFF, and whether it is written back as that byte.
struct SingleByteTable {
    bool single = false;
    QChar character[128];
    bool readable[128];
};

const SingleByteTable &singleByteTable(QTextCodec *codec)
{
    thread_local QHash<QTextCodec *, SingleByteTable> tables;
    const auto found = tables.constFind(codec);
    if (found != tables.constEnd())
        return *found;
    SingleByteTable &table = tables[codec];
    QByteArray upper(128, '\0');
    for (int b = 0; b < 128; ++b)
        upper[b] = char(0x80 + b);
    const QString together = codec->toUnicode(upper);
    // The shifts of the seven-bit sets of several bytes a character (ISO-2022, HZ) are
    // plain characters in a set of one byte a character.
    static const QByteArray lower("\x01\x41\x7f\x1b$B!!\x1b(B\x1b$)A\x0e!!\x0f~{!!~}");
    if (together.size() != 128 || codec->toUnicode(lower) != QString::fromLatin1(lower))
        return table;
    for (int b = 0; b < 128; ++b) {
        const QString one = codec->toUnicode(upper.constData() + b, 1);
        if (one.size() != 1 || one.at(0) != together.at(b))
            return table;
        // A surrogate from one byte has no other half: it reads as the replacement.
        table.character[b] = one.at(0).isSurrogate() ? QChar(QChar::ReplacementCharacter) : one.at(0);
        table.readable[b] = one.at(0) != QChar(QChar::ReplacementCharacter) && !one.at(0).isSurrogate() &&
                            codec->fromUnicode(one) == upper.mid(b, 1);
    }
    table.single = true;
    return table;
}
void tableDecode(const SingleByteTable &table, const uchar *in, char16_t *out, int from, int to)
{
    int i = from;
    // Runs of ASCII widen eight bytes at a time.
    while (i < to) {
        if (i + 8 <= to) {
            quint64 word;
            memcpy(&word, in + i, 8);
            if (!(word & 0x8080808080808080ULL)) {
                for (int k = 0; k < 8; ++k)
                    out[i + k] = in[i + k];
                i += 8;
                continue;
            }
        }
        out[i] = in[i] < 0x80 ? char16_t(in[i]) : table.character[in[i] - 0x80].unicode();
        ++i;
    }
}

// With keepHeader, a byte-order mark at the start of bytes is text; without, a
// UTF-8 codec takes it for none.
QString rawDecode(QTextCodec *codec, const QByteArray &bytes, bool keepHeader = false)
{
    if (!codec)
        codec = QTextCodec::codecForMib(Utf8);
    if (!isWide(codec) && codec->mibEnum() != Utf8) {
        // A set of one byte a character reads by its table: a large file at once.
        const SingleByteTable &table = singleByteTable(codec);
        if (table.single) {
            QString text(bytes.size(), Qt::Uninitialized);
            char16_t *out = reinterpret_cast<char16_t *>(text.data());
            const uchar *in = reinterpret_cast<const uchar *>(bytes.constData());
            // One character a byte: a large file reads in parts on several threads,
            // each into its own place.
            const int size = bytes.size();
            const int parts = size < (2 << 20) ? 1 : std::min(4, std::max(1, int(std::thread::hardware_concurrency())));
            std::vector<std::thread> threads;
            for (int p = 1; p < parts; ++p) {
                const int from = int(qint64(size) * p / parts);
                const int to = int(qint64(size) * (p + 1) / parts);
                threads.emplace_back([&table, in, out, from, to] { tableDecode(table, in, out, from, to); });
            }
            tableDecode(table, in, out, 0, int(qint64(size) / parts));
            for (std::thread &thread : threads)
                thread.join();
            return text;
        }
    }
    if (!isWide(codec)) {
        QString text = codec->toUnicode(bytes);
        if (keepHeader && codec->mibEnum() == Utf8 && bytes.startsWith(utf8Mark))
            text.prepend(QChar(0xFEFF));
        return text;
    }
    // The mark is taken off by the caller; one inside the text is text.
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    return codec->toUnicode(bytes.constData(), bytes.size(), &state);
}

QByteArray rawEncode(QTextCodec *codec, const QString &text)
{
    if (!codec || codec->mibEnum() == Utf8)
        return text.toUtf8();
    if (!isWide(codec))
        return codec->fromUnicode(text);
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    return codec->fromUnicode(text.constData(), text.size(), &state);
}

// The sets of several bytes a character that keep no state from one line to the
// next: a line end is never part of a character there, so the lines of a large
// file read apart, each part on its own thread.
bool readsByLines(const QTextCodec *codec)
{
    // As the codecs name themselves (GB2312 is read by GBK's, EUC-KR by windows-949's).
    static const char *const names[] = {"GBK", "GB18030", "Big5", "Big5-HKSCS", "EUC-JP", "Shift_JIS", "windows-949"};
    const QByteArray name = codec->name();
    return std::any_of(std::begin(names), std::end(names), [&name](const char *one) { return name == one; });
}

// The text of a large file in such a set, and whether it gives back the very
// bytes; false when the file is too small to be worth the threads or its set
// keeps state across lines.
bool decodeInParts(QTextCodec *codec, const QByteArray &bytes, QString &text, bool &whole)
{
    const int minimum = 1 << 20;
    const int parts = std::min(4, std::max(1, int(std::thread::hardware_concurrency())));
    if (parts < 2 || bytes.size() < 2 * minimum || !readsByLines(codec))
        return false;
    std::vector<int> bounds{0};
    for (int p = 1; p < parts; ++p) {
        const int end = bytes.indexOf('\n', int(qint64(bytes.size()) * p / parts));
        if (end < 0)
            break;
        if (end + 1 > bounds.back())
            bounds.push_back(end + 1);
    }
    bounds.push_back(bytes.size());
    const int count = int(bounds.size()) - 1;
    std::vector<QString> texts(count);
    std::vector<char> same(count, 0);
    auto work = [&](int i) {
        const char *data = bytes.constData() + bounds[i];
        const int size = bounds[i + 1] - bounds[i];
        texts[i] = codec->toUnicode(data, size);
        same[i] = rawEncode(codec, texts[i]) == QByteArray::fromRawData(data, size);
    };
    std::vector<std::thread> threads;
    for (int i = 1; i < count; ++i)
        threads.emplace_back(work, i);
    work(0);
    for (std::thread &thread : threads)
        thread.join();
    // The parts are copied into place on their threads too: a fresh text of this
    // size costs more to touch than to fill.
    std::vector<int> at{0};
    for (const QString &one : texts)
        at.push_back(at.back() + one.size());
    text = QString(at.back(), Qt::Uninitialized);
    QChar *out = text.data();
    auto place = [&](int i) {
        std::copy(texts[i].cbegin(), texts[i].cend(), out + at[i]);
        texts[i] = QString();
    };
    threads.clear();
    for (int i = 1; i < count; ++i)
        threads.emplace_back(place, i);
    place(0);
    for (std::thread &thread : threads)
        thread.join();
    whole = std::all_of(same.cbegin(), same.cend(), [](char one) { return one != 0; });
    return true;
}

} // namespace

QString TextEncoding::decode(const QByteArray &bytes) const
{
    if (m_null)
        return QString();
    // Behind the file's mark, a second one is text.
    QString text =
        rawDecode(m_codec, bytes.startsWith(m_mark) ? bytes.mid(m_mark.size()) : bytes, !m_mark.isEmpty());
    // The UTF-8 decoder never yields a lone surrogate: a scan of a large file saved.
    if (isUtf8())
        return text;
    for (int at = firstLoneSurrogate(text); at >= 0; at = firstLoneSurrogate(text, at + 1))
        text[at] = QChar(QChar::ReplacementCharacter);
    return text;
}

QString TextEncoding::decode(const QByteArray &bytes, int *unreadableLine) const
{
    if (m_null || isUtf8() || !m_mark.isEmpty()) {
        *unreadableLine = firstUnreadableLine(bytes);
        return decode(bytes);
    }
    // A large file is decoded once. In a set of one byte a character each byte
    // either reads and comes back or not: a table of the 128 high bytes tells, no
    // round trip. Otherwise the text gives the same bytes back, or the slow road
    // finds the line.
    const SingleByteTable &table = singleByteTable(m_codec);
    if (!table.single) {
        QString text;
        bool whole = false;
        if (decodeInParts(m_codec, bytes, text, whole)) {
            for (int at = firstLoneSurrogate(text); at >= 0; at = firstLoneSurrogate(text, at + 1))
                text[at] = QChar(QChar::ReplacementCharacter);
            *unreadableLine = whole ? 0 : firstUnreadableLine(bytes);
            return text;
        }
    }
    if (table.single) {
        const QString text = rawDecode(m_codec, bytes);
        const bool whole = std::all_of(bytes.cbegin(), bytes.cend(), [&table](char b) {
            return uchar(b) < 0x80 || table.readable[uchar(b) - 0x80];
        });
        *unreadableLine = whole ? 0 : firstUnreadableLine(bytes);
        return text;
    }
    const QString text = decode(bytes);
    *unreadableLine = rawEncode(m_codec, text) == bytes ? 0 : firstUnreadableLine(bytes);
    return text;
}

QByteArray TextEncoding::encode(const QString &text) const
{
    if (m_null)
        return QByteArray();
    return m_mark + rawEncode(m_codec, text);
}

int TextEncoding::firstUnreadableLine(const QByteArray &bytes) const
{
    if (m_null)
        return 1;
    if (isUtf8())
        return ::firstUnreadableLine(QTextCodec::codecForName("UTF-8"), bytes);
    const QByteArray body = bytes.startsWith(m_mark) ? bytes.mid(m_mark.size()) : bytes;
    const QString text = rawDecode(m_codec, body);
    const int lone = firstLoneSurrogate(text);
    const QByteArray again = rawEncode(m_codec, text);
    if (lone < 0 && again == body)
        return 0;
    int at = 0;
    while (at < body.size() && at < again.size() && body.at(at) == again.at(at))
        ++at;
    const QString before = rawDecode(m_codec, body.left(at));
    int line = lineAt(before, before.size());
    const int replaced = text.indexOf(QChar(QChar::ReplacementCharacter));
    if (replaced >= 0)
        line = qMin(line, lineAt(text, replaced));
    if (lone >= 0)
        line = qMin(line, lineAt(text, lone));
    return line;
}

int TextEncoding::firstUnwritableLine(const QString &text) const
{
    if (m_null)
        return 1;
    const int lone = firstLoneSurrogate(text);
    if (lone >= 0)
        return lineAt(text, lone);
    if (isUtf8() || isWide(m_codec))
        return 0;
    QTextCodec::ConverterState whole;
    m_codec->fromUnicode(text.constData(), text.size(), &whole);
    if (whole.invalidChars == 0)
        return 0;
    const QString lined = unifyLineEnds(text);
    const QStringList lines = lined.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        QTextCodec::ConverterState state;
        m_codec->fromUnicode(lines.at(i).constData(), lines.at(i).size(), &state);
        if (state.invalidChars > 0)
            return i + 1;
    }
    return 1;
}
