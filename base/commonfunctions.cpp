#include "base/commonfunctions.h"

#include "base/savefile.h"
#include "base/textencoding.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTextCodec>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <uchardet.h>
#include <vector>

namespace
{
// What the character set detection looks at.
const int sampleBytes = 2048;

QString openFailed(const QString &path)
{
    return QCoreApplication::translate("CommonFunctions", "open file(") + path +
           QCoreApplication::translate("CommonFunctions", ") failed");
}
} // namespace

namespace
{
// Offset of the first byte that is not part of well-formed UTF-8, -1 when there is
// none; with partialEnd, a sequence cut off by the end of bytes counts as well-formed.
int firstInvalidUtf8(const QByteArray &bytes, bool partialEnd)
{
    const int size = bytes.size();
    const char *data = bytes.constData();
    int i = 0;
    while (i < size) {
        // Runs of ASCII, the bulk of a script, eight bytes at a time.
        for (quint64 word; i + 8 <= size; i += 8) {
            std::memcpy(&word, data + i, sizeof word);
            if (word & 0x8080808080808080ULL)
                break;
        }
        if (i >= size)
            break;
        const uchar lead = uchar(data[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        int length = 0;
        uchar low = 0x80, high = 0xBF; // bounds of the second byte
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0)
                low = 0xA0; // no overlong forms
            else if (lead == 0xED)
                high = 0x9F; // no surrogates
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0)
                low = 0x90;
            else if (lead == 0xF4)
                high = 0x8F; // nothing above U+10FFFF
        } else {
            return i;
        }
        for (int k = 1; k < length; ++k) {
            if (i + k >= size)
                return partialEnd ? -1 : i;
            const uchar next = uchar(data[i + k]);
            if (k == 1 ? (next < low || next > high) : (next < 0x80 || next > 0xBF))
                return i;
        }
        i += length;
    }
    return -1;
}

// Text written in UTF-8 with a few stray bytes (a Latin-1 character in a comment):
// one stray byte, or twice as many well-formed multi-byte characters as bytes that
// are not. Other encodings seldom form UTF-8 characters by chance.
bool isMostlyUtf8(const QByteArray &bytes)
{
    int characters = 0;
    int stray = 0;
    for (int at = 0; at < bytes.size();) {
        const int bad =
            firstInvalidUtf8(QByteArray::fromRawData(bytes.constData() + at, bytes.size() - at), true);
        const int end = bad < 0 ? bytes.size() : at + bad;
        for (int i = at; i < end; ++i) {
            if ((uchar(bytes.at(i)) & 0xC0) == 0xC0)
                ++characters;
        }
        if (bad < 0)
            break;
        ++stray;
        at = end + 1;
    }
    return characters > 0 && (stray <= 1 || characters >= 2 * stray);
}

// UTF-32 or UTF-16 without a byte-order mark: text whose NUL bytes fall where the
// high bytes of its (mostly ASCII) characters are. Empty when it is neither.
QString wideWithoutMark(const QByteArray &bytes)
{
    const int size = bytes.size();
    if (size < 2 || !bytes.contains('\0') || bytes.startsWith("\xff\xfe") || bytes.startsWith("\xfe\xff") ||
        bytes.startsWith(QByteArray("\0\0\xfe\xff", 4)))
        return QString(); // a mark is the detector's to read
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
    if (size % 4 == 0) {
        for (const bool little : {true, false}) {
            int ascii = 0;
            bool valid = true;
            for (int i = 0; i < size && valid; i += 4) {
                const quint32 unit = little ? quint32(data[i]) | quint32(data[i + 1]) << 8 |
                                                  quint32(data[i + 2]) << 16 | quint32(data[i + 3]) << 24
                                            : quint32(data[i + 3]) | quint32(data[i + 2]) << 8 |
                                                  quint32(data[i + 1]) << 16 | quint32(data[i]) << 24;
                valid = unit != 0 && unit <= 0x10FFFF && (unit < 0xD800 || unit > 0xDFFF);
                if (unit < 0x80)
                    ++ascii;
            }
            if (valid && ascii * 16 >= size)
                return QLatin1String(little ? "UTF-32LE" : "UTF-32BE");
        }
    }
    if (size % 2 == 0) {
        int highZero[2] = {0, 0};
        for (int i = 0; i < size; i += 2) {
            if (data[i] == 0 && data[i + 1] == 0)
                return QString();
            if (data[i + 1] == 0)
                ++highZero[0];
            if (data[i] == 0)
                ++highZero[1];
        }
        const int units = size / 2;
        if (highZero[0] * 4 >= units && highZero[0] > 3 * highZero[1])
            return QStringLiteral("UTF-16LE");
        if (highZero[1] * 4 >= units && highZero[1] > 3 * highZero[0])
            return QStringLiteral("UTF-16BE");
    }
    return QString();
}

// The multi-byte sets the studio's users write in, in the order a tie goes:
// Chinese first, then Japanese and Korean. The name is the one the detector gives.
struct Candidate {
    const char *charset;
    const char *classifier; // the codec whose table tells common characters from rare ones
    enum Language { Simplified, Traditional, Japanese, Korean } language;
};
const Candidate candidates[] = {{"GB18030", "GB18030", Candidate::Simplified},
                                {"BIG5", "Big5", Candidate::Traditional},
                                {"SHIFT_JIS", "Shift_JIS", Candidate::Japanese},
                                {"UHC", "windows-949", Candidate::Korean},
                                {"EUC-JP", "Shift_JIS", Candidate::Japanese}};

// The rows of a two-byte table, by the character's code: everyday characters,
// rarer ones, punctuation.
struct TableRows {
    uint commonFrom, commonTo, rareFrom, rareTo, marksFrom, marksTo;
};

int tableScore(uint code, const TableRows &rows)
{
    if (code >= rows.commonFrom && code <= rows.commonTo)
        return 2;
    if (code >= rows.rareFrom && code <= rows.rareTo)
        return 0;
    return code >= rows.marksFrom && code <= rows.marksTo ? 1 : -2;
}

// How much a character looks like text of the language: common characters of its
// everyday table count for, rare ones, other scripts and symbols against.
int characterScore(QTextCodec *classifier, Candidate::Language language, uint c)
{
    if (language == Candidate::Japanese && ((c >= 0x3041 && c <= 0x3096) || (c >= 0x30A1 && c <= 0x30FC)))
        return 2;
    if (language != Candidate::Japanese && c >= 0x3040 && c <= 0x30FF)
        return -1;
    if (c >= 0xFF61 && c <= 0xFF9F) // half-width katakana: what a lead byte read alone gives
        return -2;
    if (c >= 0xE000 && c <= 0xF8FF) // private use
        return -3;
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    const QString one = QString::fromUcs4(&c, 1);
    const QByteArray b = classifier->fromUnicode(one.constData(), one.size(), &state);
    if (state.invalidChars > 0 || b.size() != 2)
        return -2;
    const uint code = uint(uchar(b.at(0))) << 8 | uchar(b.at(1));
    const uchar lead = uchar(b.at(0));
    const uchar trail = uchar(b.at(1));
    switch (language) {
    case Candidate::Simplified:
        if (trail < 0xA1)
            return -2; // outside GB2312
        if (lead >= 0xB0 && lead <= 0xD7)
            return 2;
        if (lead >= 0xD8 && lead <= 0xF7)
            return 0;
        return lead == 0xA1 || lead == 0xA3 ? 1 : -2;
    case Candidate::Traditional:
        return tableScore(code, {0xA440, 0xC67E, 0xC940, 0xF9D5, 0xA140, 0xA3BF});
    case Candidate::Japanese:
        return tableScore(code, {0x889F, 0x9872, 0x989F, 0xEAA4, 0x8140, 0x81FC});
    case Candidate::Korean:
        if (trail < 0xA1 || lead < 0xA1)
            return -1; // the extension's syllables: seldom written
        if (lead >= 0xB0 && lead <= 0xC8)
            return 2;
        if (lead >= 0xCA && lead <= 0xFD)
            return -1; // Hanja
        return lead == 0xA1 ? 1 : -2;
    }
    return 0;
}

// Each language's own evidence beyond its table, which breaks a tie between two
// readings of common characters: a run of kana is Japanese, and the characters
// (Hangul syllables for Korean) written most often are of their language. A wrong
// reading gives them seldom.
bool isKana(uint c)
{
    return (c >= 0x3041 && c <= 0x3096) || (c >= 0x30A1 && c <= 0x30FC);
}

int ownEvidence(Candidate::Language language, uint c, uint previous)
{
    static const QString simplified = QString::fromUtf8(
        "的一是不了在人有我他这个们中来上大为和国地到以说时要就出会可也你对生能而子那得于着下自之年过发后作里用道"
        "行所然家种事成方多经么去法学如都同现当没动面起看定天分还进好小部其些主样理心她本前开但因只从想实日军者意无"
        "力它与长把机十民第公此已工使情明性知全三又关点正业外将两高间由问很最重并物手应战向头文体政美相见被利什二等"
        "产或新己制身果加西月话合回特代内信表化老给世位次度门任常先海通教儿原东声提立及比员解水名真论处走义各入几口"
        "认条平系气题活更别打女变四神总何电数安少报才结反受目太量再感建务做接必场件计管期市直资命山金指许统区保至队"
        "形社便空决治展马科司五基眼书非则听白却界达光放强即像难且权思王象完设式色路记南品住告类求据程北边死张该交规"
        "万取格望觉术领共确传师观清今切院让识候带导争运笑飞风步改收根造言联持组每车亲极林服快办议往元证近失转令准"
        "布始怎存未远叫台单影具字爱击流备连调深商算质团集百需价花华城石级整府离况请技际约示复病息究线似官火断精满支"
        "视消越器容照须九增研写称企八功包片史查轻易早曾除农找装广显历首医局突专费号尽另周较注语仅考落青随选列红响"
        "文件目录输入出错误失败成功设置名称参数选项格式字符串");
    static const QString traditional = QString::fromUtf8(
        "的一是不了在人有我他這個們中來上大為和國地到以說時要就出會可也你對生能而子那得於著下自之年過發後作裡用道"
        "行所然家種事成方多經麼去法學如都同現當沒動面起看定天分還進好小部其些主樣理心她本前開但因只從想實日軍者意無"
        "力它與長把機十民第公此已工使情明性知全三又關點正業外將兩高間由問很最重並物手應戰向頭文體政美相見被利什二等"
        "產或新己制身果加西月話合回特代內信表化老給世位次度門任常先海通教兒原東聲提立及比員解水名真論處走義各入幾口"
        "認條平系氣題活更別打女變四神總何電數安少報才結反受目太量再感建務做接必場件計管期市直資命山金指許統區保至隊"
        "形社便空決治展馬科司五基眼書非則聽白卻界達光放強即像難且權思王象完設式色路記南品住告類求據程北邊死張該交規"
        "萬取格望覺術領共確傳師觀清今切院讓識候帶導爭運笑飛風步改收根造言聯持組每車親極林服快辦議往元證近失轉令準"
        "布始怎存未遠叫台單影具字愛擊流備連調深商算質團集百需價花華城石級整府離況請技際約示復病息究線似官火斷精滿支"
        "視消越器容照須九增研寫稱企八功包片史查輕易早曾除農找裝廣顯歷首醫局突專費號盡另周較注語僅考落青隨選列紅響"
        "檔案目錄輸入出錯誤失敗成功設定名稱參數選項格式字串");
    static const QString hangul = QString::fromUtf8(
        "이의다는에가을하고지사기로서리자한를도대수인으일어시그해나정적구라게보아부제들전상요면내만비주없것거소우년생"
        "원성중말마무모스오러려니관동장경계공여안습니다있을할된되합또용위문화실학결과파일명령옵션설정입력출값오류없음");
    const bool ideograph = c >= 0x4E00 && c <= 0x9FFF;
    switch (language) {
    case Candidate::Japanese:
        return isKana(c) && isKana(previous) ? 1 : 0;
    case Candidate::Korean:
        return c < 0x10000 && hangul.contains(QChar(c)) ? 1 : 0;
    case Candidate::Simplified:
        return c < 0x10000 && simplified.contains(QChar(c)) ? 1 : ideograph ? -1 : 0;
    case Candidate::Traditional:
        return c < 0x10000 && traditional.contains(QChar(c)) ? 1 : ideograph ? -1 : 0;
    }
    return 0;
}

// The score of text as the language; a blank between two such characters is how
// Korean is written, and seldom Chinese or Japanese.
int textScore(const QString &text, const Candidate &candidate, int *characters, int *common = nullptr)
{
    QTextCodec *classifier = QTextCodec::codecForName(candidate.classifier);
    if (!classifier)
        return std::numeric_limits<int>::min();
    // Only the first characters are scored: the text is walked, not converted whole.
    int score = 0;
    int counted = 0;
    int own = 0;
    uint previous = 0;
    const int size = text.size();
    for (int i = 0; i < size && counted < 4096; ++i) {
        const QChar unit = text.at(i);
        if (unit.unicode() < 0x80) {
            previous = unit.unicode();
            if (unit == QLatin1Char(' ') && candidate.language != Candidate::Korean && i > 0 &&
                i + 1 < size && text.at(i - 1).unicode() >= 0x80 && text.at(i + 1).unicode() >= 0x80)
                score -= 3;
            continue;
        }
        uint c = unit.unicode();
        if (unit.isHighSurrogate() && i + 1 < size && text.at(i + 1).isLowSurrogate())
            c = QChar::surrogateToUcs4(unit, text.at(++i));
        else if (unit.isSurrogate())
            c = QChar::ReplacementCharacter;
        ++counted;
        score += characterScore(classifier, candidate.language, c);
        const int evidence = ownEvidence(candidate.language, c, previous);
        score += evidence;
        own += evidence > 0 ? 1 : 0;
        previous = c;
    }
    if (characters)
        *characters = counted;
    if (common)
        *common = own;
    return score;
}

struct Reading {
    QString charset;
    int score = 0;
    int characters = 0;
    int common = 0; // characters that are evidence of the language of their own
};

// The candidate that reads bytes whole and looks most like its language; none
// when no candidate reads them whole.
Reading bestCandidate(const QByteArray &bytes)
{
    // The score looks at the first 4096 characters other than ASCII: the lines that
    // hold them are enough to decode. Each such character has one to four bytes
    // above 0x7F, and none of these sets uses a line feed inside a character.
    int high = 0;
    int end = 0;
    while (end < bytes.size() && high < 4 * 4096) {
        if (uchar(bytes.at(end)) >= 0x80)
            ++high;
        ++end;
    }
    const int lineEnd = bytes.indexOf('\n', end);
    const QByteArray head = lineEnd < 0 ? bytes : bytes.left(lineEnd + 1);
    struct Scored {
        const Candidate *candidate;
        TextEncoding encoding;
        int score;
        int characters;
        int common;
    };
    std::vector<Scored> scored;
    for (const Candidate &candidate : candidates) {
        const TextEncoding encoding = TextEncoding::forCharset(QLatin1String(candidate.charset), bytes);
        if (encoding.isNull())
            continue;
        int characters = 0;
        int common = 0;
        const int score = textScore(encoding.decode(head), candidate, &characters, &common);
        scored.push_back({&candidate, encoding, score, characters, common});
    }
    // The best score among the sets that read the bytes whole, the earlier on a tie:
    // the whole round trip only for as many as it takes.
    std::stable_sort(scored.begin(), scored.end(),
                     [](const Scored &a, const Scored &b) { return a.score > b.score; });
    for (const Scored &reading : scored) {
        if (reading.encoding.firstUnreadableLine(bytes) == 0)
            return {QLatin1String(reading.candidate->charset), reading.score, reading.characters,
                    reading.common};
    }
    return {};
}

// Characters other than ASCII enough for a reading to be more than a guess.
const int certainCharacters = 32;

// The single-byte sets a short text is read in when the detector's own name reads
// it worse: Western European, Cyrillic (three layouts), Greek, Central European and
// Turkish (each in its Windows and its ISO layout) and Western European with the
// euro sign. The detector's name goes first; on a tie the earlier one wins.
const char *const singleByteSets[] = {"WINDOWS-1252", "WINDOWS-1251", "KOI8-R",     "ISO-8859-7",
                                      "WINDOWS-1250", "WINDOWS-1254", "KOI8-U",     "ISO-8859-2",
                                      "ISO-8859-9",   "ISO-8859-15"};

// The letters outside ASCII of the languages written in those Latin sets (the
// rarest of them left out).
const char *const latinLanguages[] = {
    "àâæçéèêëîïôœùûüÿ", // French
    "áéíñóúü",          // Spanish
    "áâãàçéêíóôõú",     // Portuguese
    "àèéìíîòóùú",       // Italian
    "äöüß",             // German
    "éëïèöüáó",         // Dutch
    "æøåéó",            // Danish, Norwegian
    "åäöé",             // Swedish, Finnish
    "àçèéíïòóúü",       // Catalan
    "áčďéěíňóřšťúůýž",  // Czech
    "áäčďéíľňóôšťúýž",  // Slovak
    "ąćęłńóśźż",        // Polish
    "áéíóöőúüű",        // Hungarian
    "čćđšž",            // Slovene, Croatian
    "ăâîșțşţ",          // Romanian
    "çğıöşüâîû",        // Turkish
};

// The Windows set a language of that list after the Western ones is written in.
const char *centralOrTurkishSet(int language)
{
    if (language >= 9 && language <= 14)
        return "WINDOWS-1250";
    return language == 15 ? "WINDOWS-1254" : nullptr;
}

// How the Latin letters outside ASCII of text fit one language: each that the
// best fitting language lacks counts against; when one language has them all,
// each that only it writes counts for. A wrong reading of Central European or
// Turkish text gives letters no one language has together.
int languageFit(const QString &text, int *language = nullptr)
{
    QString letters;
    for (const QChar c : text) {
        // The dotted capital I is Turkish; its lower case would be an ASCII i.
        const QChar lower = c.unicode() == 0x130 ? QChar(0x131) : c.toLower();
        if (c.unicode() >= 0xC0 && c.unicode() < 0x250 && c.isLetter() && !letters.contains(lower))
            letters += lower;
    }
    if (letters.isEmpty())
        return 0;
    // Letters only one language writes, often, and that no Western reading of the
    // same byte gives as a letter of its own (ę would be ê, ő õ): each counts for
    // the reading.
    static const QString own = QString::fromUtf8("ığłąśźżřñ");
    int telling = int(std::count_if(letters.cbegin(), letters.cend(), [](QChar c) { return own.contains(c); }));
    // The dotless i is what a Western reading's ý is in the Turkish set: beside no
    // other letter only Turkish writes it tells only in words of back vowels alone,
    // as Turkish writes them (a Czech ý stands beside e and i as often as not).
    if (letters.contains(QChar(0x131)) && !text.contains(QChar(0x130)) && !letters.contains(QChar(0x11F)) &&
        !letters.contains(QChar(0x15F))) {
        static const QString front = QString::fromUtf8("eiöüEÖÜ");
        bool harmony = true;
        for (int i = 0; i < text.size() && harmony;) {
            bool dotless = false;
            bool frontVowel = false;
            for (; i < text.size() && text.at(i).isLetter(); ++i) {
                dotless = dotless || text.at(i).unicode() == 0x131;
                frontVowel = frontVowel || front.contains(text.at(i));
            }
            harmony = !(dotless && frontVowel);
            for (; i < text.size() && !text.at(i).isLetter(); ++i) {
            }
        }
        if (!harmony)
            --telling;
    }
    int best = std::numeric_limits<int>::min();
    for (const char *const &language_ : latinLanguages) {
        const QString ownLetters = QString::fromUtf8(language_);
        int fit = 0;
        for (const QChar c : qAsConst(letters))
            fit -= ownLetters.contains(c) ? 0 : 2;
        if (fit > best && language)
            *language = int(&language_ - latinLanguages);
        best = std::max(best, fit);
    }
    return best == 0 ? telling : best;
}

// Punctuation and signs ordinary text holds outside ASCII.
bool isTextSign(uint c)
{
    static const QString signs = QString::fromUtf8("«»„“”‘’‚–—…°·¡¿€№§©®ºª\u00a0");
    return signs.contains(QChar(c));
}

struct SingleByteReading {
    QString charset;
    int score = std::numeric_limits<int>::min();
    bool clean = false; // every word reads as a word of its script
    int script = 0;     // Latin, Cyrillic or Greek
    int pairs = 0;      // Cyrillic words of common letter pairs
};

// Whether the ê at at, in the word from start to end, stands where Polish writes ę
// and French or Portuguese never write ê: after an i other than in -iênc- (się,
// pamięci), before d, k, b, z or g (będzie, ręka, język), or ending a word after
// g, z, w, j, k, m or s (mogę, proszę). The Western set reads that byte as ê.
bool polishNasal(const QString &text, int start, int at, int end)
{
    const QChar before = at > start ? text.at(at - 1).toLower() : QChar();
    const QChar after = at + 1 < end ? text.at(at + 1).toLower() : QChar();
    if (before == QLatin1Char('i') && after != QLatin1Char('n'))
        return true;
    if (!after.isNull())
        return QStringLiteral("dkbzg").contains(after);
    return !before.isNull() && QStringLiteral("gzwjkms").contains(before);
}

// Whether two thirds of the letter pairs of the Cyrillic word from start to end are
// among those Russian and Ukrainian write most. The two Russian sets swap case
// against each other, so a word in capitals in one is in small letters in the
// other: such pairs make the capitals (РАЗМЕР) a word rather than the small
// letters (пюглеп).
bool commonPairs(const QString &text, int start, int end)
{
    static const QString pairs = QString::fromUtf8(
        "ст но то на ен ов ни ра во ко ос пр по ер ал ре ет не ка ор ол ли ро ан ит ел та ла ва от ес ат "
        "ри ак ль ом де ин ем ле ск ти те ой ог ме ие ед ди го за ил им ны ый ая ть ся ви ми ру ик ас ту "
        "ма мо ис аз ай фа пе ве од об ши уд ам ев ьн сл вы бо да зн ку лю тр ую ях ых из дн тв кр чи ча "
        "ще");
    int common = 0;
    for (int k = start; k + 1 < end; ++k) {
        const QString pair = text.mid(k, 2).toLower();
        common += pairs.contains(pair) ? 1 : 0;
    }
    return end - start > 2 && common * 3 >= (end - start - 1) * 2;
}

// How much text looks like words of one alphabet: each word with letters outside
// ASCII in an ordinary case shape counts for, a word whose
// case changes inside it, that mixes scripts, or that is mostly accents for a
// Latin one, against; so do signs no text holds. A wrong single-byte reading turns
// letters into such things.
SingleByteReading wordScore(const QString &text)
{
    SingleByteReading reading;
    int score = 0;
    int words = 0;
    bool clean = true;
    const int size = text.size();
    for (int i = 0; i < size;) {
        const QChar c = text.at(i);
        if (!c.isLetter()) {
            const uint u = c.unicode();
            // Quotes, dashes and the like stand beside a blank or at an end of the
            // text; a misread letter stands inside words.
            const bool beside = i == 0 || i + 1 == size || text.at(i - 1).isSpace() || text.at(i + 1).isSpace();
            // A sign between two letters is a misread letter (an apostrophe aside).
            const bool inside = i > 0 && i + 1 < size && text.at(i - 1).isLetter() && text.at(i + 1).isLetter();
            // The middle dot joins Latin letters only (Catalan l·l); a sign of money
            // or a number right after a letter is a misread letter too.
            const bool latinPair = inside && text.at(i - 1).unicode() < 0x250 && text.at(i + 1).unicode() < 0x250;
            const bool glued = i > 0 && text.at(i - 1).isLetter() &&
                               (u == 0x20AC || u == 0x2116 || u == 0xA7 || u == 0xA9 || u == 0xAE);
            // A guillemet faces its words: a closing one right before a Cyrillic letter,
            // or an opening one right after it, is a misread letter.
            const auto cyrillicAt = [&text, size](int at) {
                return at >= 0 && at < size && text.at(at).unicode() >= 0x400 && text.at(at).unicode() < 0x530;
            };
            const bool turned = (u == 0xBB && cyrillicAt(i + 1)) || (u == 0xAB && cyrillicAt(i - 1));
            if ((u >= 0x80 && isTextSign(u) && inside && u != 0x2019 && !(u == 0xB7 && latinPair) && u != 0xA0) ||
                glued || turned) {
                score -= 2;
                clean = false;
            } else if (u >= 0x80 && isTextSign(u) && u != 0xA0 && u != 0x201A && beside)
                score += 1;
            else if (u >= 0x80 && !isTextSign(u)) {
                // Controls, and box drawing that a wrong KOI8 layout makes of letters.
                score -= u == QChar::ReplacementCharacter || (u >= 0x80 && u < 0xA0) ||
                                 (u >= 0x2500 && u < 0x2600)
                             ? 8
                             : 2;
                clean = false;
            }
            ++i;
            continue;
        }
        int ascii = 0, other = 0, upper = 0, lowerBeforeUpper = 0;
        int latin = 0, cyrillic = 0, greek = 0;
        bool lowerSeen = false;
        const int start = i;
        for (; i < size && text.at(i).isLetter(); ++i) {
            const QChar l = text.at(i);
            const uint u = l.unicode();
            if (u < 0x80)
                ++ascii;
            else
                ++other;
            if (u < 0x250 || (u >= 0x1E00 && u < 0x1F00))
                ++latin;
            else if (u >= 0x400 && u < 0x530)
                ++cyrillic;
            else if (u >= 0x370 && u < 0x400)
                ++greek;
            if (l.isUpper()) {
                ++upper;
                if (lowerSeen)
                    ++lowerBeforeUpper;
            } else if (l.isLower()) {
                lowerSeen = true;
            }
        }
        if (!other)
            continue;
        ++words;
        const int length = i - start;
        bool good = lowerBeforeUpper == 0 && (upper <= 1 || upper == length);
        // A final sigma ends a word.
        for (int k = start; k + 1 < i && good; ++k)
            good = text.at(k).unicode() != 0x3C2;
        if (latin < length)
            reading.script = cyrillic >= greek ? 1 : 2;
        if ((latin > 0) + (cyrillic > 0) + (greek > 0) > 1)
            good = false;
        // Latin words carry an accent here and there, not mostly accents.
        if (latin == length && other > ascii + 1)
            good = false;
        // The grave i is Italian, at the end of a word: inside one it is the Czech ě
        // read in the Western set.
        for (int k = start; k + 1 < i && good; ++k)
            good = text.at(k).unicode() != 0xEC || !text.at(k + 1).isLetter();
        for (int k = start; k < i && good; ++k)
            good = text.at(k).unicode() != 0xEA || !polishNasal(text, start, k, i);
        // Spanish writes ñ before a vowel only: before another letter or at a word's
        // end it is the Polish ń read in the Western set (poleceń, końcowego).
        static const QString vowels = QString::fromUtf8("aeiouáéíóúü");
        for (int k = start; k < i && good; ++k)
            good = text.at(k).unicode() != 0xF1 || (k + 1 < i && vowels.contains(text.at(k + 1).toLower()));
        // A word in capitals or a lone letter of another alphabet tells less: a
        // wrong reading of Latin text gives such.
        if (!good)
            score -= 2;
        else if (latin == length)
            score += length > 1 ? 2 : 0; // a lone letter may be a quote mark misread
        else if (length > 1) {
            const bool pairs = cyrillic == length && commonPairs(text, start, i);
            reading.pairs += pairs ? 1 : 0;
            score += (upper == length ? 1 : 2) + (pairs ? 2 : 0);
        }
        clean = clean && good;
    }
    reading.score = score;
    reading.clean = clean && words > 0;
    return reading;
}

// The single-byte reading of bytes that looks most like words, starting from the
// detector's own name when it is one of them.
SingleByteReading bestSingleByte(const QByteArray &whole, const QString &named)
{
    // The lines of the first few thousand characters tell as much as the whole file.
    const int enough = 4 * 4096;
    const int lineEnd = whole.size() > enough ? whole.indexOf('\n', enough) : -1;
    const QByteArray bytes = lineEnd < 0 ? whole : whole.left(lineEnd + 1);
    QStringList sets;
    if (!named.isEmpty())
        sets << named;
    for (const char *set : singleByteSets) {
        if (!sets.contains(QLatin1String(set), Qt::CaseInsensitive))
            sets << QLatin1String(set);
    }
    // Enough text for the detector: its own reading stands when it reads as words.
    const int high =
        int(std::count_if(bytes.cbegin(), bytes.cend(), [](char b) { return uchar(b) >= 0x80; }));
    SingleByteReading best;
    QString bestText;
    QHash<QString, QString> texts; // each set's reading
    const bool namedListed = std::any_of(std::begin(singleByteSets), std::end(singleByteSets), [&named](const char *set) {
        return named.compare(QLatin1String(set), Qt::CaseInsensitive) == 0;
    });
    for (const QString &set : qAsConst(sets)) {
        if (best.clean && best.charset == named && high >= certainCharacters)
            break;
        const TextEncoding encoding = TextEncoding::forCharset(set, bytes);
        if (encoding.isNull() && set == named && high >= certainCharacters) {
            // A set the studio cannot read is not weighed: with text enough the
            // detector's word stands.
            best.charset = named;
            best.clean = true;
            return best;
        }
        if (encoding.isNull())
            continue;
        const QString text = encoding.decode(bytes);
        SingleByteReading reading = wordScore(text);
        reading.score += languageFit(text);
        // On a tie the earlier set stands, the detector's own first when it is one of
        // these: its model knows the languages' letter pairs. A set of the detector's
        // outside them, or one that reads the very same text, goes after the common
        // one of its alphabet: that holds more of what is typed next.
        if (reading.score > best.score ||
            (reading.score == best.score && reading.script == best.script && best.charset == named &&
             (text == bestText || !namedListed))) {
            reading.charset = set;
            best = reading;
            bestText = text;
        }
        texts.insert(set.toUpper(), text);
    }
    // Text that reads the same in the Western set and in that of its language (a
    // Hungarian line without ő, say) is of that language: its set holds what is
    // typed next. The detector's own set stands where it reads the same too.
    int language = -1;
    if (best.script == 0 && !bestText.isEmpty() && languageFit(bestText, &language) >= 0) {
        const char *own = centralOrTurkishSet(language);
        const bool western = best.charset.startsWith(QLatin1String("WINDOWS-1252"), Qt::CaseInsensitive) ||
                             best.charset.startsWith(QLatin1String("ISO-8859-1"), Qt::CaseInsensitive);
        if (own && western) {
            const QString choice =
                !named.isEmpty() && texts.value(named.toUpper()) == bestText ? named : QLatin1String(own);
            if (texts.value(choice.toUpper()) == bestText)
                best.charset = choice;
        }
    }
    return best;
}

// Well-formed UTF-8 stands, unless a short text holds only letters of the
// phonetic and rare Latin blocks that a pair of CJK bytes also makes (GBK 缺省时
// reads as ȱʡʱ): when a candidate reads it as common characters, that reading is
// shown and asked about, the bytes kept as they are. A letter whose second byte is
// below 0xA1 (ə ɔ ʃ ː ˈ, the most written of a transcription) ends no character of
// those tables: with one the text is UTF-8.
CharsetDetection unlikelyUtf8(const QByteArray &bytes, bool partialEnd)
{
    const CharsetDetection utf8 = CharsetDetection::fromName(QStringLiteral("UTF-8"));
    if (partialEnd)
        return utf8;
    const QString text = QString::fromUtf8(bytes);
    int rare = 0;
    for (const QChar c : text) {
        const uint u = c.unicode();
        if (u < 0x80)
            continue;
        // Latin Extended-B after the Romanian letters, IPA and spacing modifiers.
        const bool odd = (u >= 0x21C && u < 0x250) || (u >= 0x250 && u < 0x300) || (u >= 0x180 && u < 0x218);
        if (!odd || (u & 0x3F) < 0x21)
            return utf8;
        ++rare;
    }
    if (rare == 0 || rare >= certainCharacters)
        return utf8;
    const Reading best = bestCandidate(bytes);
    if (best.charset.isEmpty() || best.score <= 0)
        return utf8;
    return CharsetDetection::fromName(best.charset, true);
}

bool isCandidate(const QString &charset)
{
    for (const Candidate &candidate : candidates) {
        if (charset.compare(QLatin1String(candidate.charset), Qt::CaseInsensitive) == 0)
            return true;
    }
    return charset.compare(QLatin1String("EUC-KR"), Qt::CaseInsensitive) == 0;
}

// The detector's own name for bytes; empty when it cannot tell.
QString detectorName(const QByteArray &bytes)
{
    QString name;
    uchardet_t detector = uchardet_new();
    if (uchardet_handle_data(detector, bytes.constData(), size_t(bytes.size())) != 0) {
        std::fputs("\xe5\x88\x86\xe6\x9e\x90\xe7\xbc\x96\xe7\xa0\x81\xe5\xa4\xb1\xe8\xb4\xa5\n", stdout);
    } else {
        uchardet_data_end(detector);
        name = QString::fromUtf8(uchardet_get_charset(detector));
    }
    uchardet_delete(detector);
    return name;
}

// Multi-byte sets the studio has no candidate for are the detector's to name;
// from a short text such a name is a guess, and one a text of words in one
// alphabet (Russian taken for Taiwanese) is better read without. Nothing when name
// is none of them.
std::optional<CharsetDetection> otherMultiByte(const QByteArray &bytes, const QString &name)
{
    for (const char *multiByte : {"UTF-16", "UTF-32", "EUC-TW", "ISO-2022", "HZ"}) {
        if (!name.startsWith(QLatin1String(multiByte), Qt::CaseInsensitive))
            continue;
        if (name.startsWith(QLatin1String("UTF-"), Qt::CaseInsensitive))
            return CharsetDetection::fromName(name);
        if (!bytes.contains('\0')) {
            const SingleByteReading single = bestSingleByte(bytes, QString());
            if (single.clean)
                return CharsetDetection::fromName(single.charset, true);
        }
        const int high =
            int(std::count_if(bytes.cbegin(), bytes.cend(), [](char b) { return uchar(b) >= 0x80; }));
        return CharsetDetection::fromName(name, high < 2 * certainCharacters);
    }
    return std::nullopt;
}

// The detector's answer for a short text is often a single-byte set, whose
// reading garbles every character of Chinese: the sets the users write in come
// first, and a reading from little text stays a guess.
CharsetDetection weighedReading(const QByteArray &bytes, const QString &name, bool partialEnd)
{
    // A sample may end inside a character; no byte of one is a line feed.
    const int lastLine = partialEnd ? bytes.lastIndexOf('\n') : -1;
    const QByteArray lines = lastLine > 0 ? bytes.left(lastLine + 1) : bytes;
    // Text written in UTF-8 with a few stray bytes (a Latin-1 character in a comment):
    // any other reading garbles every character of it, whatever the detector names.
    if (isMostlyUtf8(bytes))
        return CharsetDetection::fromName(QStringLiteral("UTF-8"));
    const Reading best = bestCandidate(lines);
    if (!name.isEmpty() && isCandidate(name)) {
        // The best candidate reads the lines whole already: no second round trip.
        // A reading is certain only on its own score.
        if (name.compare(best.charset, Qt::CaseInsensitive) == 0)
            return CharsetDetection::fromName(name, best.characters < certainCharacters || best.score <= 0);
        const TextEncoding named = TextEncoding::forCharset(name, lines);
        if (!named.isNull() && named.firstUnreadableLine(lines) == 0)
            return CharsetDetection::fromName(name, true);
    }
    // A text of words in one alphabet is no Chinese, whatever a candidate scores: a
    // wrong multi-byte reading of such bytes can still give common characters.
    const bool singleNamed = !name.isEmpty() && !isCandidate(name) && !CharsetDetection::readsAsUtf8(name);
    const SingleByteReading single = bestSingleByte(lines, singleNamed ? name : QString());
    // A clean reading with nothing for it (a sign and an ordinal mark) does not
    // outweigh a candidate that reads common characters. Nor do Cyrillic or Greek
    // words without the letter pairs of their language outweigh a candidate whose
    // characters are, half of them or more, those its language writes most: a
    // Hangul syllable or two of a literal read as a Cyrillic word.
    const bool ownEvidenceWins = !best.charset.isEmpty() && best.common > 0 &&
                                 best.common * 2 >= best.characters && single.script != 0 &&
                                 single.pairs == 0;
    if (single.clean && (single.score > 0 || best.charset.isEmpty() || best.score <= 0) && !ownEvidenceWins)
        return CharsetDetection::fromName(single.charset, true);
    if (!best.charset.isEmpty() && best.score > 0)
        return CharsetDetection::fromName(best.charset, true);
    // A candidate that reads the bytes only as rare characters is no better than
    // the detector's own single-byte answer.
    if (singleNamed && !single.charset.isEmpty())
        return CharsetDetection::fromName(single.charset, true);
    if (!best.charset.isEmpty())
        return CharsetDetection::fromName(best.charset, true);
    return CharsetDetection::fromName(name, true);
}

CharsetDetection charsetOf(const QByteArray &bytes, bool partialEnd)
{
    // Well-formed UTF-8 is read as such, also when the sample ends inside a
    // character; the detector would take such a sample for a single-byte set.
    if (!bytes.contains('\0') && firstInvalidUtf8(bytes, partialEnd) < 0) {
        for (const char byte : bytes) {
            if (uchar(byte) >= 0x80)
                return unlikelyUtf8(bytes, partialEnd);
        }
        return CharsetDetection::fromName(QStringLiteral("ASCII"));
    }
    // The detector knows wide text only by its mark; without one it names a
    // single-byte set, whose reading keeps every NUL.
    const QString wide = wideWithoutMark(bytes);
    if (!wide.isEmpty())
        return CharsetDetection::fromName(wide);
    const QString name = detectorName(bytes);
    if (const std::optional<CharsetDetection> other = otherMultiByte(bytes, name))
        return *other;
    if (bytes.contains('\0'))
        return CharsetDetection::fromName(name, true);
    return weighedReading(bytes, name, partialEnd);
}

QString readTextBytes(const QString &path, QByteArray &bytes);
} // namespace

namespace
{
// What the detection weighs of a large file.
const int evidenceBytes = 64 * 1024;
// The most of one line it weighs.
const int evidenceLineCap = 16 * 1024;

// The lines of bytes that hold a byte above 0x7F, whole and as they are, from
// pieces spread over the file; a line longer than a few KB is cut after a blank or
// a line end (no byte of a character in the studio's sets is one), and at 16 KB
// whatever it holds.
QByteArray evidenceSample(const QByteArray &bytes)
{
    const int pieces = 32;
    const int size = bytes.size();
    const char *data = bytes.constData();
    QByteArray sample;
    sample.reserve(evidenceBytes + 4096);
    int allowance = 0;
    int from = 0;
    for (int piece = 0; piece < pieces; ++piece) {
        const int pieceEnd = int(qint64(size) * (piece + 1) / pieces);
        allowance += evidenceBytes / pieces;
        int at = from;
        while (at < pieceEnd) {
            // Runs of ASCII eight bytes at a time.
            for (quint64 word; at + 8 <= pieceEnd; at += 8) {
                std::memcpy(&word, data + at, sizeof word);
                if (word & 0x8080808080808080ULL)
                    break;
            }
            while (at < pieceEnd && uchar(data[at]) < 0x80)
                ++at;
            if (at >= pieceEnd)
                break;
            if (allowance <= 0)
                break;
            int start = at;
            while (start > from && data[start - 1] != '\n' && at - start < 1024)
                --start;
            while (start < at && start > from && data[start - 1] != '\n' && uchar(data[start - 1]) > 0x2F)
                ++start;
            int end = at;
            while (end < size && data[end] != '\n' && (end - at < 2048 || uchar(data[end - 1]) > 0x2F) &&
                   end - at < evidenceLineCap)
                ++end;
            // A line without a blank is cut at the cap, between UTF-8 characters.
            if (end - at == evidenceLineCap)
                while (end > at + 1 && (uchar(data[end]) & 0xC0) == 0x80)
                    --end;
            if (end < size && data[end] == '\n')
                ++end;
            sample.append(data + start, end - start);
            if (!sample.endsWith('\n'))
                sample.append('\n');
            allowance -= end - start;
            at = end;
        }
        // The next piece starts at a line's start.
        from = std::max(at, pieceEnd);
        while (from < size && from > 0 && data[from - 1] != '\n')
            ++from;
    }
    return sample;
}

// Bytes 0x80-0x9F are punctuation and letters in the Windows sets and controls in
// the ISO ones: anywhere in the file they decide for the Windows set.
CharsetDetection windowsWhereControls(const QByteArray &bytes, CharsetDetection detected)
{
    static const char *const layouts[][2] = {{"ISO-8859-1", "WINDOWS-1252"},
                                             {"ISO-8859-15", "WINDOWS-1252"},
                                             {"ISO-8859-2", "WINDOWS-1250"},
                                             {"ISO-8859-9", "WINDOWS-1254"}};
    for (const auto &layout : layouts) {
        if (detected.charset.compare(QLatin1String(layout[0]), Qt::CaseInsensitive) != 0)
            continue;
        const int controls = int(std::count_if(bytes.cbegin(), bytes.cend(), [](char b) {
            return uchar(b) >= 0x80 && uchar(b) < 0xA0;
        }));
        if (controls > 0) {
            const TextEncoding windows = TextEncoding::forCharset(QLatin1String(layout[1]), bytes);
            if (!windows.isNull() && windows.firstUnreadableLine(bytes) == 0)
                detected.charset = QLatin1String(layout[1]);
        }
        break;
    }
    return detected;
}
} // namespace

CharsetDetection detectReading(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return CharsetDetection::fromName(QStringLiteral("UTF-8"));
    // Wide text (NUL bytes) and marks are read from the start of the file.
    const QByteArray head = bytes.left(sampleBytes);
    if (bytes.size() <= evidenceBytes || head.contains('\0') || head.startsWith("\xff\xfe") ||
        head.startsWith("\xfe\xff") || head.startsWith("\xef\xbb\xbf")) {
        if (bytes.size() <= evidenceBytes)
            return windowsWhereControls(bytes, charsetOf(bytes, false));
        const CharsetDetection first = charsetOf(head, true);
        const TextEncoding encoding = TextEncoding::forCharset(first.charset, bytes);
        if (first.charset.isEmpty() || encoding.isNull() || encoding.firstUnreadableLine(bytes) == 0)
            return first;
        return charsetOf(bytes, false);
    }
    if (!bytes.contains('\0') && firstInvalidUtf8(bytes, false) < 0) {
        const bool ascii = std::all_of(bytes.cbegin(), bytes.cend(), [](char b) { return uchar(b) < 0x80; });
        return CharsetDetection::fromName(ascii ? QStringLiteral("ASCII") : QStringLiteral("UTF-8"));
    }
    // The evidence of the whole file, bounded: the lines that hold other than ASCII.
    const QByteArray sample = evidenceSample(bytes);
    // Bytes of the rest that the set does not read are found by the document's
    // load, which decodes the whole file anyway, and shown there.
    return windowsWhereControls(bytes, charsetOf(sample, false));
}

QString detectCharset(const QByteArray &bytes)
{
    return detectReading(bytes).charset;
}

CharsetDetection detectTextCodec(const QString &path)
{
    // A FIFO or a device would block the open or never end.
    if (!QFileInfo(path).isFile())
        return {CharsetDetection::Unreadable, QString()};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {CharsetDetection::Unreadable, QString()};
    const QByteArray head = file.read(sampleBytes);
    const bool more = !file.atEnd();
    file.close();
    if (!more)
        return detectReading(head);
    QByteArray whole;
    if (!readTextBytes(path, whole).isEmpty())
        return charsetOf(head, true);
    return detectReading(whole);
}

QTextCodec *codecForCharset(const QString &charset)
{
    QString name = charset.simplified();
    if (name.isEmpty())
        return nullptr;
    // Names the detector gives that Qt knows by another name only.
    static const char *const aliases[][2] = {{"UHC", "CP949"}};
    for (const auto &alias : aliases) {
        if (name.compare(QLatin1String(alias[0]), Qt::CaseInsensitive) == 0)
            name = QLatin1String(alias[1]);
    }
    return QTextCodec::codecForName(name.toUtf8());
}

int firstUnreadableLine(QTextCodec *codec, const QByteArray &bytes)
{
    if (!codec)
        return lineAt(bytes, 0);
    if (codec->mibEnum() == 106) {
        const int bad = firstInvalidUtf8(bytes, false);
        return bad < 0 ? 0 : lineAt(bytes, bad);
    }
    if (codec->mibEnum() == 3) {
        for (int i = 0; i < bytes.size(); ++i) {
            if (uchar(bytes.at(i)) >= 0x80)
                return lineAt(bytes, i);
        }
        return 0;
    }
    // Codecs do not all count what they replace: only a round trip tells.
    const QString text = codec->toUnicode(bytes);
    QByteArray again = codec->fromUnicode(text);
    if (again == bytes)
        return 0;
    // The codec took a byte-order mark as no part of the text.
    if (!text.startsWith(QChar(0xFEFF)) && codec->fromUnicode(QChar(0xFEFF) + text) == bytes)
        return 0;
    const int replaced = text.indexOf(QChar(QChar::ReplacementCharacter));
    if (replaced >= 0)
        return lineAt(text, replaced);
    int at = 0;
    while (at < bytes.size() && at < again.size() && bytes.at(at) == again.at(at))
        ++at;
    return lineAt(bytes, at);
}

QString checkTextFile(const QString &path)
{
    const QFileInfo info(path);
    const QString failed = openFailed(path);
    if (!info.exists())
        return failed;
    if (!info.isFile())
        return failed + QCoreApplication::translate("CommonFunctions", ": not a regular file");
    if (info.size() > maxTextFileBytes)
        return failed + QCoreApplication::translate("CommonFunctions",
                                                    ": larger than %1 MiB, the limit for text files")
                            .arg(maxTextFileBytes >> 20);
    return QString();
}

bool isValidUtf8(const QByteArray &bytes, bool partialEnd)
{
    return firstInvalidUtf8(bytes, partialEnd) < 0;
}

bool isEditableFile(const QString &fileName)
{
    const QString name = fileName.simplified();
    for (const char *suffix : {".lua", ".json", ".txt", ".cpp", ".py"}) {
        if (name.endsWith(QLatin1String(suffix), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

QString unifyLineEnds(QString text)
{
    // Lua's lexer takes "\r\n" and "\n\r" each for one line end, a lone CR too:
    // reading them otherwise would move every line number and change long strings.
    if (!text.contains(QLatin1Char('\r')))
        return text;
    QChar *data = text.data();
    const int size = text.size();
    int out = 0;
    for (int i = 0; i < size; ++i) {
        const QChar c = data[i];
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) {
            data[out++] = c;
            continue;
        }
        data[out++] = QLatin1Char('\n');
        if (i + 1 < size && data[i + 1] != c &&
            (data[i + 1] == QLatin1Char('\r') || data[i + 1] == QLatin1Char('\n')))
            ++i;
    }
    text.truncate(out);
    return text;
}

namespace
{
// The whole content of a regular file within the size bound.
QString readTextBytes(const QString &path, QByteArray &bytes)
{
    const QString refused = checkTextFile(path);
    if (!refused.isEmpty())
        return refused;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return openFailed(path);
    // Sized by the file: reading with the bound as the size would allocate and touch
    // the whole bound for every file. A file grown since is still read to the bound.
    const qint64 expected = qBound(qint64(0), file.size(), maxTextFileBytes);
    bytes = file.read(expected + 1);
    if (file.error() == QFileDevice::NoError && bytes.size() > expected)
        bytes += file.read(maxTextFileBytes + 1 - bytes.size());
    if (file.error() != QFileDevice::NoError || bytes.size() > maxTextFileBytes)
        return openFailed(path);
    return QString();
}
} // namespace

QString readFileText(const QString &path, QString &text, QTextCodec *codec, QByteArray *bytesRead)
{
    QByteArray bytes;
    const QString error = readTextBytes(path, bytes);
    if (!error.isEmpty())
        return error;
    // Decode first, then unify line ends: a byte-wise CR filter would break UTF-16.
    text = unifyLineEnds(codec ? codec->toUnicode(bytes) : QString::fromUtf8(bytes));
    if (bytesRead)
        *bytesRead = bytes;
    return QString();
}

QString writeFileText(const QString &path, const QString &text, QByteArray *written)
{
    const QByteArray bytes = unifyLineEnds(text).toUtf8();
    const QString error = saveFileContent(path, bytes);
    if (error.isEmpty() && written)
        *written = bytes;
    return error;
}

QString readFileBytes(const QString &path, QByteArray &bytes)
{
    return readTextBytes(path, bytes);
}

QString convertFileToUtf8(const QString &path, QString charset)
{
    if (!charset.isEmpty() && CharsetDetection::readsAsUtf8(charset))
        return QString();
    QByteArray bytes;
    const QString error = readTextBytes(path, bytes);
    if (!error.isEmpty())
        return error;
    return convertBytesToUtf8(path, bytes, charset);
}

QString convertBytesToUtf8(const QString &path, QByteArray &bytes, QString charset)
{
    if (charset.isEmpty()) {
        const CharsetDetection detected = detectReading(bytes);
        // Converted on a guess, the file would be garbled for good where it is wrong.
        if (detected.inDoubt)
            return QCoreApplication::translate(
                       "CommonFunctions",
                       "the text code of the file(%1) is only a guess (%2); it is left as it is")
                .arg(path, detected.charset);
        charset = detected.charset;
    }
    if (CharsetDetection::readsAsUtf8(charset))
        return QString();
    // A file that already is UTF-8 is never rewritten, whatever name it was given.
    if (!bytes.contains('\0') && isValidUtf8(bytes))
        return QString();
    // Any other reading (the locale's, say) would write garbled text in its place:
    // the file stays as it is.
    const TextEncoding encoding = TextEncoding::forCharset(charset, bytes);
    if (encoding.isNull())
        return charset.simplified().isEmpty()
                   ? QCoreApplication::translate(
                         "CommonFunctions", "the text code of the file(%1) is not known; it is left as it is")
                         .arg(path)
                   : QCoreApplication::translate(
                         "CommonFunctions",
                         "the file(%1) is in %2, which cannot be converted to utf-8; it is left as it is")
                         .arg(path, charset);
    // Bytes the set does not read, and lone surrogates, which UTF-8 cannot hold.
    const int unreadable = encoding.firstUnreadableLine(bytes);
    if (unreadable > 0)
        return QCoreApplication::translate(
                   "CommonFunctions", "the file(%1) cannot be read as %2 without loss (first on line %3); "
                                      "it is left as it is")
            .arg(path, encoding.name())
            .arg(unreadable);
    const QString text = encoding.decode(bytes);
    // Text the editor refuses to hold: the set is not the file's.
    if (text.contains(QChar(0)))
        return QCoreApplication::translate(
                   "CommonFunctions", "the file(%1) read as %2 holds NUL characters; it is left as it is")
            .arg(path, encoding.name());
    // The new content replaces the old file only once it is completely written.
    QByteArray written;
    const QString error = writeFileText(path, text, &written);
    if (error.isEmpty())
        bytes = written;
    return error;
}

void setButtonStyle(QWidget *widget, const QString &objectName)
{
    widget->setStyleSheet(
        QStringLiteral(
            "QPushButton#%1{border-image:url(:/images/images/button_back_icon.png);color:#a1a2a3;"
            "border:1px solid black;}\t\t\t\t\t\t\t\t  QPushButton#%1:hover{border-image:url(:/images/"
            "images/button_hover_icon.png)}\t\t\t\t\t\t\t\t  QPushButton#%1:pressed,QPushButton#%1:open{"
            "border-image:url(:/images/images/button_click_icon.png)}")
            .arg(objectName));
}

namespace
{
// rules on the widget itself, on the one of that name when objectName is given.
void setOwnStyle(QWidget *widget, const char *type, const QString &objectName, const QString &rules)
{
    if (objectName.isEmpty())
        widget->setStyleSheet(rules);
    else
        widget->setStyleSheet(QStringLiteral("%1#%2{%3}").arg(QLatin1String(type), objectName, rules));
}
} // namespace

void setLineEditStyle(QWidget *widget, const QString &objectName)
{
    setOwnStyle(widget, "QLineEdit", objectName,
                "border-image:url(:/images/images/search_back.png);color:black;");
}

void setLabelStyle(QWidget *widget, const QString &objectName)
{
    setOwnStyle(widget, "QLabel", objectName, "color:#a1a2a3;");
}

void setComboBoxStyle(QWidget *widget, const QString &objectName)
{
    setOwnStyle(widget, "QComboBox", objectName,
                "border-image:url(:/images/images/search_back.png);color:black;");
}

void setCheckBoxStyle(QWidget *widget, const QString &objectName)
{
    // The box is drawn here: the native one is dark on the dark dialogs.
    const QString box =
        objectName.isEmpty() ? QStringLiteral("QCheckBox") : QStringLiteral("QCheckBox#") + objectName;
    widget->setStyleSheet(QStringLiteral("%1{color:#a1a2a3;}"
                                         "%1::indicator{width:11px;height:11px;border:1px solid #a1a2a3;"
                                         "background:#1f2022;}"
                                         "%1::indicator:checked{background:#0090ff;}")
                              .arg(box));
}

void setMenuStyle(QWidget *widget, const QString &objectName)
{
    widget->setStyleSheet(
        QStringLiteral("QMenu#%1{ \t\t\t\t\t\t\t\tmargin:0px;}\t\t\t\t\t\t\t\tQMenu#%1::item{"
                       "\t\t\t\t\t\t\t\theight: 28px;border-right:1px solid white;}")
            .arg(objectName));
}

void setTipPalette(QWidget *widget)
{
    QPalette palette;
    const QBrush red(QColor(255, 12, 21));
    palette.setBrush(QPalette::Active, QPalette::WindowText, red);
    palette.setBrush(QPalette::Inactive, QPalette::WindowText, red);
    palette.setBrush(QPalette::Disabled, QPalette::WindowText, QBrush(QColor(127, 127, 127)));
    widget->setPalette(palette);
}
