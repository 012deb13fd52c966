/*
 * Checks charset detection, conversion to UTF-8, line-end handling and saving of text files by
 * feeding prepared bytes to the functions under test and comparing what comes back with what is on
 * disk. Most cases encode a known text, write it under a temporary directory, call detection,
 * conversion, reading or saving on the path, and then look at the returned message and the file's
 * bytes. An empty message means success. The failure cases run the save under a file size limit,
 * as an unprivileged user or in a child with its own small disk, and then require the old bytes
 * and an unchanged folder listing. The shared directory lasts for the whole run and its file names
 * are reused, so a check must not depend on what another test left there.
 */
#include "base/commonfunctions.h"
#include "base/savefile.h"
#include "base/textencoding.h"
#include "tests/failureinjection.h"
#include "tests/legacytext.h"
#include "tests/shortscripts.h"
#include "tests/testfiles.h"

#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>

#include <lua.hpp>

#include <sched.h>
#include <sys/mount.h>

// Qt Test finds the private slots by name: a slot ending in _data fills a table, and the slot
// without that ending runs once for each row. Helpers that are not tests therefore stay in the
// plain private section, outside the slots.
class TestTextFiles : public QObject
{
    Q_OBJECT
private:
    // Created with the test object and deleted with it, so files pile up across tests. A test that
    // lists this folder compares with a listing it took itself beforehand; tests that change
    // ownership or expect an exact listing use a directory of their own.
    QTemporaryDir m_dir;

    // Returns the full path so that a call can stand directly inside the call under test. The
    // QFile closes when the function returns, so the bytes have left its buffer before the caller
    // opens the path.
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        // Opening with WriteOnly alone empties an existing file. Rows reuse names such as d.lua,
        // and without this a short row would keep the tail of a longer one before it.
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }
    // Opened without the Text flag, so carriage returns and marks come back as they lie on disk. A
    // file that cannot be opened gives an empty array, which a comparison with non-empty bytes
    // shows as a difference.
    static QByteArray bytesOf(const QString &path)
    {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
    // Writer callback for lua_dump, which hands over the compiled program in several pieces.
    // Returning 0 asks for the next piece; any other value would stop the dump and leave the
    // program cut short.
    static int appendChunk(lua_State *, const void *data, size_t size, void *target)
    {
        static_cast<QByteArray *>(target)->append(static_cast<const char *>(data), int(size));
        return 0;
    }
    // The program Lua makes of source, line numbers included, or its compile error.
    static QByteArray compiled(const QByteArray &source)
    {
        // The state gets no standard libraries because the source is only compiled here, never
        // run; running is left to runLua.
        lua_State *state = luaL_newstate();
        QByteArray program;
        // The fixed chunk name goes into the compiled program and into error messages. Both
        // sources compared in lineEndsRoundTrip carry the same one, so a difference can only come
        // from their code or their line numbers. The leading = makes Lua use the rest of the name
        // as it stands.
        if (luaL_loadbuffer(state, source.constData(), size_t(source.size()), "=f") == 0)
            lua_dump(state, appendChunk, &program);
        else
            program = lua_tostring(state, -1);
        // The error message belongs to the Lua state. Assigning it to the QByteArray has already
        // copied it, which has to happen before the state is closed.
        lua_close(state);
        return program;
    }
    // GB18030 extends GBK, so detection rows built with this helper expect the wider name as the
    // answer.
    static QByteArray gbk(const QString &s) { return QTextCodec::codecForName("GBK")->fromUnicode(s); }
    // Turns each LF into CR LF, then puts the little-endian mark before the code units. The units
    // are copied as they lie in memory, so they agree with the mark on a little-endian machine.
    static QByteArray utf16crlf(const QString &s)
    {
        QString t = s;
        t.replace("\n", "\r\n");
        QByteArray out("\xff\xfe", 2);
        // The length has to be given: ASCII characters have a zero byte in UTF-16, where a plain C
        // string would end. size() counts 16-bit units, hence two bytes for each.
        out += QByteArray(reinterpret_cast<const char *>(t.utf16()), t.size() * 2);
        return out;
    }
    // Two lines that both end in a bare LF, 82 bytes in UTF-8. Rows that want to give the detector
    // more text repeat the whole, and utf16crlf widens the line ends.
    static QString chinese()
    {
        // "print('hello, world')" commented in Chinese, long enough for the detector.
        return QString::fromUtf8(
                   "-- \xe8\xbf\x99\xe6\x98\xaf\xe4\xb8\x80\xe4\xb8\xaa\xe6\xb5\x8b\xe8\xaf\x95\xe8"
                   "\x84\x9a\xe6\x9c\xac\xef\xbc\x8c\xe7\x94\xa8\xe6\x9d\xa5\xe6\xa3\x80\xe6\x9f\xa5"
                   "\xe7\xbc\x96\xe7\xa0\x81\xe8\xbd\xac\xe6\x8d\xa2\xe6\x98\xaf\xe5\x90\xa6\xe6\xad"
                   "\xa3\xe7\xa1\xae\n") +
               "print('hello')\n";
    }

private slots:
    void detect_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("expected");
        // No bytes at all still count as a named answer, UTF-8, and not as an undecided one, since
        // detect() requires the outcome Named for every row.
        QTest::newRow("empty") << QByteArray() << "UTF-8";
        QTest::newRow("ascii") << QByteArray("print('hi')\n") << "ASCII";
        QTest::newRow("gbk") << gbk(chinese().repeated(4)) << "GB18030";
        QTest::newRow("utf-16 bom crlf") << utf16crlf(chinese()) << "UTF-16";
        QTest::newRow("utf-8") << chinese().repeated(4).toUtf8() << "UTF-8";
        QTest::newRow("euc-kr") << encodedAs(koreanScript(), "EUC-KR") << "UHC";
        QTest::newRow("big5") << encodedAs(traditionalChineseScript().repeated(2), "BIG5") << "BIG5";
        QTest::newRow("shift_jis")
            << encodedAs(QString::fromUtf8("-- これは文字コードの変換を確かめるための日本語のコメントです。\n"
                                           "print(\"こんにちは、世界！スクリプト工房へようこそ。\")\n")
                             .repeated(2),
                         "SHIFT_JIS")
            << "SHIFT_JIS";
        // The first bytes alone would say ASCII.
        QTest::newRow("gbk after 3 KB of ascii")
            << QByteArray(QByteArray("-- licence text\n").repeated(200) + gbk(chinese())) << "GB18030";
        // The ASCII line is 16 bytes long, so 4500 copies put the first Chinese character after
        // 72000 bytes. A detector that stopped looking after 64 KiB would answer ASCII here.
        QTest::newRow("utf-8 after 70 KB of ascii")
            << QByteArray(QByteArray("-- licence text\n").repeated(4500) + chinese().toUtf8()) << "UTF-8";
        // With no mark in the bytes, the answer has to carry the byte order itself. The row that
        // starts with a mark is named plain UTF-16 instead.
        QTest::newRow("utf-32le without a mark") << encodedAs(chinese(), "UTF-32LE") << "UTF-32LE";
        QTest::newRow("utf-16le without a mark") << encodedAs(chinese(), "UTF-16LE") << "UTF-16LE";
        // In UTF-8 the byte E9 opens a sequence of three, and the blank after it cannot continue
        // one, so the file as a whole is not well-formed. The Chinese characters behind it must
        // still decide the answer.
        QTest::newRow("utf-8 with a stray latin-1 byte")
            << QByteArray("x = 1 -- caf\xe9 " + QString::fromUtf8("中文注释").toUtf8() + "\n") << "UTF-8";
        // Forty copies of the 82-byte script are 3280 bytes, so the stray byte comes well after
        // the first 2048 that utf8CutBySample aims at. The answer must stay the same whether or
        // not the broken byte lies near the start.
        QTest::newRow("utf-8, a stray byte after the sample")
            << QByteArray(chinese().repeated(40).toUtf8() + "-- caf\xe9\n") << "UTF-8";
        // One line of a European set: a Chinese reading of it may read whole, even
        // as common characters, and still is none.
        QTest::newRow("one line of windows-1252 german")
            << encodedAs(QString::fromUtf8("-- Schlüssel wurde gelöscht\nreturn 1\n"), "WINDOWS-1252")
            << "WINDOWS-1252";
        QTest::newRow("one line of windows-1251 russian")
            << encodedAs(QString::fromUtf8("-- Использовано\r\nreturn 1\r\n"), "WINDOWS-1251")
            << "WINDOWS-1251";
        QTest::newRow("one line of koi8-r the detector takes for taiwanese")
            << encodedAs(
                   QString::fromUtf8("-- Подготовка патчей для отправки по электронной почте\nreturn 1\n"),
                   "KOI8-R")
            << "KOI8-R";
        QTest::newRow("russian utf-8 with a stray latin-1 byte")
            << QByteArray(QString::fromUtf8("-- строки равны ").toUtf8() + "caf\xe9\nreturn 1\n") << "UTF-8";
    }

    // Compares the outcome before the name, so a file that could not be read shows up as such and
    // not as a wrong charset. Whether the answer was marked as in doubt is not looked at here;
    // certainOnlyOnItsOwnEvidence does that.
    void detect()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, expected);
        const CharsetDetection detected = detectTextCodec(write("d.lua", bytes));
        QCOMPARE(detected.outcome, CharsetDetection::Named);
        QCOMPARE(detected.charset, expected);
    }

    // One line in each set Central and Eastern European and Turkish users have:
    // the reading shows the very text written.
    void shortLineInEverySetReadsRight_data()
    {
        // The charset column says how the line is encoded, not what the detector must answer. Two
        // sets that agree on all the bytes of a line are equally good answers, because only the
        // decoded text is compared.
        QTest::addColumn<QString>("line");
        QTest::addColumn<QByteArray>("charset");
        QTest::newRow("windows-1250 czech") << QString::fromUtf8("-- Uložte soubor před spuštěním") << QByteArray("windows-1250");
        QTest::newRow("iso-8859-2 polish") << QString::fromUtf8("-- Wąska ścieżka źródłowa") << QByteArray("ISO-8859-2");
        QTest::newRow("windows-1254 turkish") << QString::fromUtf8("-- Değer sıfır olamaz") << QByteArray("windows-1254");
        QTest::newRow("iso-8859-9 turkish") << QString::fromUtf8("-- Dosya işlenirken hata oluştu") << QByteArray("ISO-8859-9");
        QTest::newRow("koi8-u ukrainian") << QString::fromUtf8("-- Потрібні права доступу") << QByteArray("KOI8-U");
        QTest::newRow("iso-8859-15 french") << QString::fromUtf8("-- Les nœuds du graphe") << QByteArray("ISO-8859-15");
        // Readings that looked as good: a Turkish dotless i beside e and i, an Italian
        // grave i inside a word, a euro sign glued to a word, and a closing guillemet
        // before a word.
        QTest::newRow("windows-1250 czech ý beside e") << QString::fromUtf8("local message = \"kterých se\"")
                                                        << QByteArray("windows-1250");
        QTest::newRow("windows-1250 czech ě") << QString::fromUtf8("local message = \"oddělena\"")
                                              << QByteArray("windows-1250");
        QTest::newRow("windows-1251 я before a stop")
            << QString::fromUtf8("-- найденные совпадения. Эквивалентно вызову apropos printf.") << QByteArray("windows-1251");
        QTest::newRow("euc-kr after a quote") << QString::fromUtf8("local message = \"상대 cat\"") << QByteArray("EUC-KR");
        // ę alone where the Western set's ê could stand; ê where French and
        // Portuguese write it.
        QTest::newRow("windows-1250 polish ę after i") << QString::fromUtf8("local message = \"pamięci\"")
                                                       << QByteArray("windows-1250");
        QTest::newRow("iso-8859-2 polish ę") << QString::fromUtf8("local message = \"się pracę. Dzieje\"")
                                             << QByteArray("ISO-8859-2");
        QTest::newRow("windows-1250 polish ę before k") << QString::fromUtf8("toast(\"ręka\")")
                                                        << QByteArray("windows-1250");
        QTest::newRow("windows-1250 polish ń") << QString::fromUtf8("local message = \"poleceń oraz\"")
                                               << QByteArray("windows-1250");
        QTest::newRow("windows-1252 spanish ñ") << QString::fromUtf8("toast(\"año señor\")")
                                                << QByteArray("windows-1252");
        QTest::newRow("windows-1252 portuguese ê") << QString::fromUtf8("local message = \"você e a ciência\"")
                                                   << QByteArray("windows-1252");
        QTest::newRow("windows-1252 french ê") << QString::fromUtf8("toast(\"la fenêtre même\")")
                                               << QByteArray("windows-1252");
        // A word in capitals in windows-1251 is one in small letters in KOI8-R.
        QTest::newRow("windows-1251 capitals") << QString::fromUtf8("local message = \"РАЗМЕР\"")
                                               << QByteArray("windows-1251");
        QTest::newRow("koi8-u small letters") << QString::fromUtf8("local message = \"операнди\"")
                                              << QByteArray("KOI8-U");
        QTest::newRow("koi8-u capitals") << QString::fromUtf8("local message = \"ФАЙЛ\"") << QByteArray("KOI8-U");
        QTest::newRow("koi8-r small letters") << QString::fromUtf8("local message = \"размер\"")
                                              << QByteArray("KOI8-R");
        // Literals that read as common characters of another CJK set as well: kana
        // between kanji, and Hangul syllables whose Chinese reading is rare
        // characters. And Hangul read as a Cyrillic word without Russian letter pairs.
        QTest::newRow("euc-jp kana between kanji")
            << QString::fromUtf8("local message = \"で始ま\"") << QByteArray("EUC-JP");
        QTest::newRow("euc-jp kanji and a particle")
            << QString::fromUtf8("local message = \"圧縮を完全\"") << QByteArray("EUC-JP");
        QTest::newRow("euc-jp after a kanji")
            << QString::fromUtf8("local message = \"詳細な\"") << QByteArray("EUC-JP");
        QTest::newRow("euc-kr size") << QString::fromUtf8("local message = \"크기>\"")
                                     << QByteArray("EUC-KR");
        QTest::newRow("euc-kr example")
            << QString::fromUtf8("local message = \"예제:\"") << QByteArray("EUC-KR");
        QTest::newRow("euc-kr before ascii")
            << QString::fromUtf8("local message = \"물론 utmp,\"") << QByteArray("EUC-KR");
        QTest::newRow("euc-kr three syllables")
            << QString::fromUtf8("local message = \"혼용할\"") << QByteArray("EUC-KR");
        QTest::newRow("euc-kr as a cyrillic word")
            << QString::fromUtf8("local message = \"파일이\"") << QByteArray("EUC-KR");
        QTest::newRow("euc-kr one syllable")
            << QString::fromUtf8("local message = \"이\"") << QByteArray("EUC-KR");
    }
    // Takes the whole path a user's file takes: encode, write, detect, build the encoding from the
    // detected name and decode. A wrong name passes if it reads these bytes as the same text; a
    // right-looking name fails if one character comes out different.
    void shortLineInEverySetReadsRight()
    {
        QFETCH(QString, line);
        QFETCH(QByteArray, charset);
        // The plain ASCII line adds nothing that speaks for one set or another, so the answer
        // rests on the first line alone.
        const QString text = line + QStringLiteral("\nreturn 1\n");
        const QByteArray bytes = encodedAs(text, charset.constData());
        const CharsetDetection detected = detectTextCodec(write("d.lua", bytes));
        QCOMPARE(TextEncoding::forCharset(detected.charset, bytes).decode(bytes), text);
    }

    // A reading is certain only on its own evidence: a Big5 line that also reads
    // as GB18030, and UTF-8 Polish with one Latin-1 byte, are read right or said to
    // be a guess.
    void certainOnlyOnItsOwnEvidence_data()
    {
        // The right column is compared without regard to case, and only as one of two ways to
        // pass.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("right");
        QTest::newRow("big5 prose line")
            << QByteArray::fromHex("2d2d20a440add3c2e0b4ababfca977b2c5aabab2c4a454b3a1a4c0ac4fb5b9a558b36fadd3c2e0b4ab"
                                   "aabab3cca470c4e6a6ecbc65abd7aabaa440add3bcc6a672a1430a72657475726e20310a")
            << "BIG5";
        QTest::newRow("utf-8 polish, one latin-1 byte")
            << QByteArray(QByteArray::fromHex("2d2d2064e96ac3a00a") +
                          QString::fromUtf8("-- większość użytkowników\n").toUtf8())
            << "UTF-8";
        // A short GBK literal that is also well-formed UTF-8 of phonetic letters.
        QTest::newRow("gbk literal, well-formed utf-8")
            << QByteArray("local s = \"" + QByteArray::fromHex("c8b1caa1cab1") + "\"\nreturn s\n") << "GB18030";
    }
    void certainOnlyOnItsOwnEvidence()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, right);
        const CharsetDetection detected = detectTextCodec(write("d.lua", bytes));
        // A wrong name is accepted only with inDoubt set. The Big5 line answered as GB18030 passes
        // as a guess and fails as a certain answer, and the detected name is printed when it
        // fails.
        QVERIFY2(detected.charset.compare(right, Qt::CaseInsensitive) == 0 || detected.inDoubt,
                 qPrintable(detected.charset));
    }

    // Phonetic transcriptions of a real dictionary (a headword and its
    // pronunciation between slashes), as a one-line file and as a literal in a
    // script: well-formed UTF-8 of phonetic letters is read as UTF-8, nothing asked.
    void phoneticTranscriptionStaysUtf8()
    {
        const QString dictionary = QStringLiteral("/usr/share/dictd/freedict-eng-fra.dict.dz");
        // The word list is installed separately, so a machine without it skips the test instead of
        // failing it.
        if (!QFile::exists(dictionary))
            QSKIP("the English-French dictionary is not installed (scripts/install-deps)");
        // The dictionary is gzip data with another suffix, so gzip unpacks it to its standard
        // output. QProcess collects that output while waitForFinished runs, which keeps the child
        // from stalling on a full pipe.
        QProcess gzip;
        gzip.start(QStringLiteral("gzip"), {QStringLiteral("-dc"), dictionary});
        QVERIFY(gzip.waitForFinished(30000));
        // Headword lines whose pronunciation holds letters of the phonetic blocks.
        static const QRegularExpression entry(QStringLiteral(R"(^[A-Za-z' -]+ /[^/]*[\x{0250}-\x{02FF}][^/]*/$)"));
        QStringList lines;
        for (const QByteArray &raw : gzip.readAllStandardOutput().split('\n')) {
            const QString line = QString::fromUtf8(raw);
            if (entry.match(line).hasMatch())
                lines << line;
        }
        // Guards against a test that checks nothing: if the unpacking came back short or the
        // format changed, the loop below would have few lines or none and find no fault with them.
        QVERIFY2(lines.size() > 1000, qPrintable(QString::number(lines.size())));
        QStringList wrong;
        int tried = 0;
        // Every seventh line keeps the run short while still spreading over the whole alphabet:
        // 7000 matching lines give 1000 samples and 2000 detections.
        for (int i = 0; i < lines.size(); i += 7) {
            const QString line = lines.at(i);
            // A headword cannot hold a slash under the pattern, so the first slash opens the
            // pronunciation and mid() keeps both slashes with it.
            const QString pronunciation = line.mid(line.indexOf(QLatin1Char('/')));
            for (const QString &text : {QStringLiteral("-- ") + line + QStringLiteral("\nreturn 1\n"),
                                        QStringLiteral("local count = 0\nlocal word = \"") + pronunciation +
                                            QStringLiteral("\"\nprint(word)\nreturn count\n")}) {
                ++tried;
                // Works on bytes in memory, so the many samples need no file each.
                const CharsetDetection detected = detectReading(text.toUtf8());
                if (detected.charset != QLatin1String("UTF-8") || detected.inDoubt)
                    wrong << QStringLiteral("%1 (%2)").arg(line, detected.charset);
            }
        }
        // Failures are gathered first and reported together, with the total tried and at most
        // twenty samples, so one run shows how widespread a misreading is.
        QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("%1 of %2 not read as UTF-8: ").arg(wrong.size()).arg(tried) +
                                             wrong.mid(0, 20).join(QStringLiteral(", "))));
    }

    // Bytes of a binary (every byte value, NUL among them) leave the detector without
    // a name: such a file is read as it is, nothing offered.
    void detectorWithoutAnswer()
    {
        // Holds the values 0 to 255 once each, in order. Appending them as single characters keeps
        // the zero byte, which a C string would end at.
        QByteArray bytes;
        for (int value = 0; value < 256; ++value)
            bytes.append(char(value));
        const CharsetDetection detected = detectTextCodec(write("d.lua", bytes));
        // Undecided differs from Unreadable: the file was read, but no name fits it. The charset
        // is then empty, and no conversion may be offered.
        QCOMPARE(detected.outcome, CharsetDetection::Undecided);
        QVERIFY(detected.charset.isEmpty());
        QVERIFY(!detected.offersConversion());
    }

    // Files of one line, a script with a translated comment or string, made by the C
    // library's converter: the share the detection reads as the very text written.
    // Short text gives the detector little to go on; the users' own sets come first.
    void shortScriptsReadRight_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("charset");
        // The smallest share, between 0 and 1, of files that must be read as the text written. It
        // is a floor and not a demand for all of them, and EUC-JP has a lower one than Shift_JIS
        // for the same Japanese lines.
        QTest::addColumn<double>("floor");
        QTest::newRow("gbk") << simplifiedChineseLines() << "GBK" << 0.95;
        QTest::newRow("big5") << traditionalChineseLines() << "BIG5" << 0.9;
        QTest::newRow("shift_jis") << japaneseLines() << "SHIFT_JIS" << 0.9;
        QTest::newRow("euc-kr") << koreanLines() << "EUC-KR" << 0.9;
        QTest::newRow("euc-jp") << japaneseLines() << "EUC-JP" << 0.8;
    }
    // Tries every line in every script form, each as a small file of its own, and counts those
    // whose decoded text equals the text written. Misread ones are kept with the detected name, so
    // a row that falls below its floor lists them all.
    void shortScriptsReadRight()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, charset);
        QFETCH(double, floor);
        int right = 0;
        int total = 0;
        QStringList wrong;
        for (const QString &form : shortScriptForms()) {
            for (const QString &line : lines) {
                const QString text = form.arg(line);
                const QByteArray bytes = encodedAs(text, charset.toLatin1().constData());
                // The text is never empty, so empty bytes mean it could not be encoded. Stopping
                // here keeps such a line from being counted as a misreading by the detector.
                QVERIFY2(!bytes.isEmpty(), qPrintable(text));
                const CharsetDetection detected = detectTextCodec(write("short.lua", bytes));
                const QString read = TextEncoding::forCharset(detected.charset, bytes).decode(bytes);
                ++total;
                // Texts are compared, not names: an answer of GB18030 for a file written in GBK
                // counts as right when the text is the same.
                if (read == text)
                    ++right;
                else
                    wrong << detected.charset + ": " + read.trimmed();
            }
        }
        // The cast comes before the division, which would otherwise be done in integers and give 0
        // for anything short of all. With the floor at 0.95, 57 of 60 passes and 56 of 60 fails.
        // With nothing tried, 0/0 is not a number, the comparison below is false and the row
        // fails.
        const double share = double(right) / total;
        // Printed for passing rows as well, so a share that sinks towards its floor can be seen
        // before it goes below.
        qInfo().noquote() << QString("%1: %2 of %3 read right (%4%)")
                                 .arg(charset)
                                 .arg(right)
                                 .arg(total)
                                 .arg(100 * share, 0, 'f', 1);
        QVERIFY2(share >= floor, qPrintable(wrong.join("\n")));
    }

    // Which answers the conversion is offered for, and which the bytes read as they are.
    void detectionDecides_data()
    {
        // The outcome travels as an int and is cast back in the test, so the enum need not be
        // declared to Qt's meta-type system for use as a column.
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("charset");
        QTest::addColumn<bool>("utf8");
        QTest::addColumn<bool>("offered");
        QTest::newRow("UTF-8") << int(CharsetDetection::Named) << "UTF-8" << true << false;
        // Blanks around the name and the case of its letters must not matter, and ASCII counts as
        // UTF-8 because its bytes are the same in both.
        QTest::newRow("utf-8, blanks") << int(CharsetDetection::Named) << " utf-8 " << true << false;
        QTest::newRow("ascii") << int(CharsetDetection::Named) << "ascii" << true << false;
        QTest::newRow("GB18030") << int(CharsetDetection::Named) << "GB18030" << false << true;
        QTest::newRow("UHC") << int(CharsetDetection::Named) << "UHC" << false << true;
        QTest::newRow("undecided") << int(CharsetDetection::Undecided) << "" << false << false;
        QTest::newRow("unreadable") << int(CharsetDetection::Unreadable) << "" << false << false;
    }
    void detectionDecides()
    {
        QFETCH(int, outcome);
        QFETCH(QString, charset);
        QFETCH(bool, utf8);
        QFETCH(bool, offered);
        // The answer is built by hand, with no file and no detector, so these rows test only how
        // outcome and charset lead to the two decisions. Neither Undecided nor Unreadable counts
        // as UTF-8, yet neither offers a conversion: one answer is not simply the opposite of the
        // other.
        const CharsetDetection detected{CharsetDetection::Outcome(outcome), charset};
        QCOMPARE(detected.isUtf8(), utf8);
        QCOMPARE(detected.offersConversion(), offered);
    }

    // Every name the detector may give either finds the codec that reads it or none:
    // never one that reads something else.
    void codecForDetectorName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("codec");
        // Both Korean names lead to windows-949, which holds all of EUC-KR and more syllables
        // besides. A codec for plain EUC-KR would leave those extra syllables unread.
        QTest::newRow("UHC") << "UHC"
                             << "windows-949";
        QTest::newRow("uhc, blanks") << " uhc "
                                     << "windows-949";
        QTest::newRow("EUC-KR") << "EUC-KR"
                                << "windows-949";
        QTest::newRow("GB18030") << "GB18030"
                                 << "GB18030";
        // Each name doubles as the row's title. The empty expected string stands for no codec, and
        // the empty name belongs to the same group.
        for (const char *missing :
             {"EUC-TW", "VISCII", "GEORGIAN-PS", "GEORGIAN-ACADEMY", "CP737", "X-ISO-10646-UCS-4-3412", ""})
            QTest::newRow(missing) << missing << "";
    }
    void codecForDetectorName()
    {
        QFETCH(QString, name);
        QFETCH(QString, codec);
        QTextCodec *found = codecForCharset(name);
        // A null pointer becomes a null QString, which Qt compares as equal to the empty string in
        // the table. That way a missing codec and a wrong one are told apart by the same
        // comparison.
        QCOMPARE(found ? QString::fromLatin1(found->name()) : QString(), codec);
    }

    // A path with no file behind it gives Unreadable and an empty name, not the UTF-8 that an
    // empty file gets.
    void detectMissing()
    {
        const CharsetDetection detected = detectTextCodec(m_dir.filePath("missing.lua"));
        QCOMPARE(detected.outcome, CharsetDetection::Unreadable);
        QCOMPARE(detected.charset, QString());
    }

    void convert_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // A null charset leaves it to the conversion to detect the set; a name given here is used
        // in place of detection.
        QTest::addColumn<QString>("charset");
        QTest::addColumn<QByteArray>("expected");
        const QByteArray utf8 = chinese().toUtf8();
        QTest::newRow("gbk detected")
            << gbk(chinese().repeated(4)) << QString() << chinese().repeated(4).toUtf8();
        // The conversion drops the mark and turns CR LF into LF, so the result equals the plain
        // UTF-8 script.
        QTest::newRow("utf-16 crlf") << utf16crlf(chinese()) << QString() << utf8;
        // Text that is already UTF-8 keeps its CR LF, unlike the UTF-16 row above: no conversion
        // takes place, so nothing is rewritten, line ends included.
        QTest::newRow("utf-8 untouched")
            << QByteArray("a\r\nb") << QString(" UTF-8 ") << QByteArray("a\r\nb");
        QTest::newRow("ascii untouched") << QByteArray("x = 1\r\n") << QString() << QByteArray("x = 1\r\n");
        QTest::newRow("empty untouched") << QByteArray() << QString() << QByteArray();
        QTest::newRow("euc-kr detected")
            << encodedAs(koreanScript(), "EUC-KR") << QString() << koreanScript().toUtf8();
        QTest::newRow("euc-kr named UHC")
            << encodedAs(koreanScript(), "EUC-KR") << QString("UHC") << koreanScript().toUtf8();
        QTest::newRow("gbk after 3 KB of ascii")
            << QByteArray(QByteArray("-- licence text\n").repeated(200) + gbk(chinese().repeated(2)))
            << QString()
            << QByteArray(QByteArray("-- licence text\n").repeated(200) + chinese().repeated(2).toUtf8());
        // Wide text in either byte order, with its mark or (UTF-32) without one.
        QTest::newRow("utf-16be with a mark")
            << QByteArray("\xfe\xff" + encodedAs(chinese(), "UTF-16BE")) << QString() << utf8;
        // The mark begins with zero bytes, so its length of four is given; without it the literal
        // would end at once and the file would have no mark.
        QTest::newRow("utf-32be with a mark")
            << QByteArray(QByteArray("\0\0\xfe\xff", 4) + encodedAs(chinese(), "UTF-32BE")) << QString()
            << utf8;
        QTest::newRow("utf-32le without a mark") << encodedAs(chinese(), "UTF-32LE") << QString() << utf8;
    }

    // An empty message reports success both for a converted file and for one left alone. The bytes
    // on disk tell the two apart, so they are always compared.
    void convert()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, charset);
        QFETCH(QByteArray, expected);
        const QString path = write("c.lua", bytes);
        QCOMPARE(convertFileToUtf8(path, charset), QString());
        QCOMPARE(bytesOf(path), expected);
    }

    // No codec reads the file, or the one named leaves bytes unread: the file stays
    // byte for byte and the answer names the file and its encoding.
    void convertRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("charset");
        // A piece of the error message to look for, such as the encoding's name or the line
        // number, and not the message as a whole.
        QTest::addColumn<QString>("named");
        QTest::newRow("euc-tw detected")
            << encodedAs(traditionalChineseScript(), "EUC-TW") << QString() << "EUC-TW";
        QTest::newRow("viscii detected") << encodedAs(vietnameseScript(), "VISCII") << QString() << "VISCII";
        QTest::newRow("georgian-ps") << encodedAs(QString::fromUtf8("-- ქართული ტექსტი\n"), "GEORGIAN-PS")
                                     << "GEORGIAN-PS"
                                     << "GEORGIAN-PS";
        QTest::newRow("georgian-academy")
            << encodedAs(QString::fromUtf8("-- ქართული ტექსტი\n"), "GEORGIAN-ACADEMY") << "GEORGIAN-ACADEMY"
            << "GEORGIAN-ACADEMY";
        QTest::newRow("cp737") << encodedAs(QString::fromUtf8("-- ελληνικά\n"), "CP737") << "CP737"
                               << "CP737";
        // Three units of four bytes, each with its value in the third byte. The length of twelve
        // is given because the literal starts with a zero byte.
        QTest::newRow("ucs-4 3412") << QByteArray("\0\0-\0\0\0-\0\0\0\x0a\0", 12) << "X-ISO-10646-UCS-4-3412"
                                    << "X-ISO-10646-UCS-4-3412";
        QTest::newRow("gb18030, a broken sequence on line 3")
            << QByteArray(gbk(chinese()) + "-- \x81\x7f\n") << "GB18030"
            << "GB18030 without loss (first on line 3)";
        // UTF-8 cannot hold a surrogate without its other half.
        QString lone = QString("x = 1\n-- ") + QChar(0xDC00) + QString("\n");
        // The charset column is null, so this file is detected before it is refused, and the
        // message names the byte order along with the set.
        QTest::newRow("utf-16, a lone surrogate on line 2")
            << QByteArray("\xff\xfe" +
                          QByteArray(reinterpret_cast<const char *>(lone.utf16()), lone.size() * 2))
            << QString() << "UTF-16LE without loss (first on line 2)";
        // One line is too little text to go by: a guess converts nothing.
        QTest::newRow("one line of gbk, a guess")
            << encodedAs(QString("-- %1\n").arg(simplifiedChineseLines().at(0)), "GBK") << QString()
            << "is only a guess (GB18030)";
        QTest::newRow("gb18030, broken after LF CR line ends")
            << QByteArray("a = 1\n\rb = 2\n\r-- \x81\x7f\n") << "GB18030"
            << "(first on line 3)";
    }
    // A refusal has to do two things: name the path, the cause and the fact that the file is left
    // as it is, and then really leave every byte in place.
    void convertRefused()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, charset);
        QFETCH(QString, named);
        // An empty file converts without complaint, as the convert rows show. If encoding the
        // sample had produced nothing, the row would fail for a misleading reason, so that is
        // caught first.
        QVERIFY(!bytes.isEmpty());
        const QString path = write("refused.lua", bytes);
        const QString error = convertFileToUtf8(path, charset);
        QVERIFY2(error.contains(path) && error.contains(named) && error.contains("left as it is"),
                 qPrintable(error));
        QCOMPARE(bytesOf(path), bytes);
    }

    // The missing file is reported in the words used for a failed read, and the attempt must not
    // create it, as opening the path for writing would.
    void convertMissingFile()
    {
        const QString path = m_dir.filePath("gone.lua");
        QCOMPARE(convertFileToUtf8(path), QString("open file(") + path + ") failed");
        QVERIFY(!QFile::exists(path));
    }

    void readWrite()
    {
        // A marker value: after the failed read it must still be there, which shows that the
        // output argument is set only on success.
        QString text = "untouched";
        // The folder "no" does not exist either, so one path serves both the failed read here and
        // the failed save at the end.
        const QString missing = m_dir.filePath("no/such.lua");
        QCOMPARE(readFileText(missing, text, QTextCodec::codecForName("UTF-8")),
                 QString("open file(") + missing + ") failed");
        QCOMPARE(text, QString("untouched"));

        const QString crlf = write("crlf.lua", "a\r\nb\r\n");
        QCOMPARE(readFileText(crlf, text, QTextCodec::codecForName("UTF-8")), QString());
        QCOMPARE(text, QString("a\nb\n"));

        const QString out = m_dir.filePath("out.lua");
        // Saving makes LF of both CR LF and a lone CR, so text that never passed through
        // readFileText is stored with the same line ends.
        QCOMPARE(writeFileText(out, "x\r\ny\rz"), QString());
        QCOMPARE(bytesOf(out), QByteArray("x\ny\nz"));

        // The message names the folder as well as the file, because the save failed at making a
        // new file there.
        QCOMPARE(writeFileText(missing, "x"), QString("save file(") + missing + ") failed: the folder " +
                                                  m_dir.filePath("no") +
                                                  " takes no new file (No such file or directory)");
    }

    // Every line end is one line end as Lua reads it ("\r\n", "\n\r", a lone CR or
    // LF): a file read and written back keeps its lines, Lua compiles it to the same
    // program with the same line numbers (a long string keeps its line break), and
    // lua5.1 runs it with the same result.
    void lineEndsRoundTrip_data()
    {
        // Rows with "= =" do not compile, on purpose. For them compiled() returns Lua's error
        // message, whose line number must be the same before and after the line ends change.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("CR only") << QByteArray("local a = 1 -- one\rlocal b = 2\rprint(a + b)\r")
                                 << "local a = 1 -- one\nlocal b = 2\nprint(a + b)\n";
        QTest::newRow("CR in a long string")
            << QByteArray("s = [[one\rtwo]]\rprint(s)") << "s = [[one\ntwo]]\nprint(s)";
        QTest::newRow("CR LF") << QByteArray("a = 1\r\nb = 2\r\n") << "a = 1\nb = 2\n";
        QTest::newRow("LF") << QByteArray("a = 1\nb = 2\n") << "a = 1\nb = 2\n";
        // Two CRs in a row are two line ends and leave an empty line, since a pair counts as one
        // only when its two characters differ.
        QTest::newRow("mixed") << QByteArray("a = 1\rb = 2\r\nc = 3\nd = 4\r\re = 5")
                               << "a = 1\nb = 2\nc = 3\nd = 4\n\ne = 5";
        QTest::newRow("CR in a continued string")
            << QByteArray("s = 'a\\\rb'\rx = = 1") << "s = 'a\\\nb'\nx = = 1";
        QTest::newRow("LF CR") << QByteArray("a = 1\n\rb = 2\n\rprint(a + b)\n\r")
                               << "a = 1\nb = 2\nprint(a + b)\n";
        QTest::newRow("LF CR in a long string")
            << QByteArray("local s = [[a\n\rb]]\n\rprint(#s, s)\n\r") << "local s = [[a\nb]]\nprint(#s, s)\n";
        QTest::newRow("LF CR, error below") << QByteArray("x = 1\n\r\n\ry = = 2\n\r") << "x = 1\n\ny = = 2\n";
        QTest::newRow("LF CR LF") << QByteArray("a = 1\n\r\nb = 2\nc = = 3") << "a = 1\n\nb = 2\nc = = 3";
        QTest::newRow("CR LF CR") << QByteArray("a = 1\r\n\rb = 2\rc = = 3") << "a = 1\n\nb = 2\nc = = 3";
        QTest::newRow("CJK, CR only")
            << QString::fromUtf8("-- \xe4\xb8\xad\xe6\x96\x87\rx = '\xe5\xad\x97'\r").toUtf8()
            << QString::fromUtf8("-- \xe4\xb8\xad\xe6\x96\x87\nx = '\xe5\xad\x97'\n");
    }
    // Takes one file through reading, saving, compiling and running. The source as written and its
    // normalised form must give the same compiled program or compile error, and the same answer
    // from runLua.
    void lineEndsRoundTrip()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QTextCodec *utf8 = QTextCodec::codecForName("UTF-8");
        const QString path = write(QString::fromUtf8("line ends \xe8\xa1\x8c.lua"), bytes);
        // Has to run before the first save, which replaces the file's line ends; afterwards there
        // would be nothing left to compare the second run with.
        const QByteArray ran = runLua(path);
        QString read;
        QCOMPARE(readFileText(path, read, utf8), QString());
        QCOMPARE(read, text);
        QCOMPARE(writeFileText(path, read), QString());
        QCOMPARE(bytesOf(path), text.toUtf8());
        // What the editor may hold is written the same way.
        QCOMPARE(writeFileText(path, QString::fromUtf8(bytes)), QString());
        QCOMPARE(bytesOf(path), text.toUtf8());
        // Compares dumps that include line information, so it also finds a shifted line in a
        // program whose output would not change.
        QCOMPARE(compiled(text.toUtf8()), compiled(bytes));
        QCOMPARE(runLua(path), ran);
    }

    // A full disk as the writer sees it: the error comes back and the old bytes stay.
    void failedWriteKeepsOriginal_data()
    {
        QTest::addColumn<QByteArray>("original");
        QTest::addColumn<bool>("convert");
        QTest::newRow("write") << QByteArray("print('old')\n").repeated(8) << false;
        QTest::newRow("convert to utf-8") << gbk(chinese().repeated(4)) << true;
    }
    void failedWriteKeepsOriginal()
    {
        QFETCH(QByteArray, original);
        QFETCH(bool, convert);
        const QString path = write("full.lua", original);
        // Taken after the file is written, so it lists everything earlier tests left in the shared
        // folder. The later comparison then shows only what the failed save added or removed.
        const QStringList before = QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden);
        // The old script is 104 bytes and the new text longer still, so 16 bytes stop any attempt
        // to write it. Both the plain save and the conversion must report the failure in the same
        // words.
        const QString error = FailureInjection::withFileSizeLimit(16, [&] {
            return convert ? convertFileToUtf8(path) : writeFileText(path, chinese().repeated(3));
        });
        QCOMPARE(error, QString("save file(") + path + ") failed: File too large");
        QCOMPARE(bytesOf(path), original);
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden), before);
    }

    // A file its owner made read-only is refused, as the owner meant: its bytes stay
    // and nothing is left beside it.
    void readOnlyFileIsNotReplaced()
    {
        // A separate directory, because its ownership is given away below; doing that to the
        // shared one would affect the tests that follow.
        QTemporaryDir dir;
        const QString path = dir.filePath(QString::fromUtf8("只读 file.lua"));
        const QByteArray original = gbk(chinese());
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write(original) == original.size());
        old.close();
        QVERIFY(old.setPermissions(QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        // The superuser is not held back by permission bits, so the save has to run as an ordinary
        // user. Giving that user the folder makes sure that it is the file's missing write bit,
        // and not the folder, that refuses the save.
        QVERIFY(FailureInjection::giveToUnprivilegedUser(dir.path()));
        const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden);
        const QString error = FailureInjection::asUnprivilegedUser(
            [&] { return writeFileText(path, QStringLiteral("print('new')\n")); });
        // No folder is mentioned, unlike in failedSaveSaysWhy: the folder would take a new file,
        // and the refusal concerns the file itself.
        QCOMPARE(error, QString("save file(") + path + ") failed: Permission denied");
        QCOMPARE(bytesOf(path), original);
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden), before);
    }

    // A save that fails says why, in the system's words, and leaves the file and
    // its folder as they were.
    void failedSaveSaysWhy_data()
    {
        QTest::addColumn<QString>("cause");
        // For the pipe and the link loop this only says that something stands at the path; the
        // cause is tested first, so no regular file is written for them.
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QString>("reason"); // %1: the folder
        QTest::newRow("full disk, new file") << "full" << false << ": File too large";
        QTest::newRow("full disk, replaced") << "full" << true << ": File too large";
        QTest::newRow("folder without write permission, new file")
            << "folder" << false << ": the folder %1 takes no new file (Permission denied)";
        QTest::newRow("folder without write permission, replaced")
            << "folder" << true << ": the folder %1 takes no new file (Permission denied)";
        QTest::newRow("not a regular file") << "fifo" << true << ": not a regular file";
        QTest::newRow("links in a loop") << "loop" << true << ": Too many levels of symbolic links";
    }
    void failedSaveSaysWhy()
    {
        QFETCH(QString, cause);
        QFETCH(bool, exists);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString folder = dir.filePath(QString::fromUtf8("\xe6\x96\x87 folder"));
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + "/main.lua";
        const QByteArray original = QByteArray("print('old')\n").repeated(4);
        // Puts at the path what the cause needs. In the loop, main.lua points to l2 and l2 back to
        // main.lua, so following either one never reaches a file.
        if (cause == "fifo")
            QVERIFY(FailureInjection::makeFifo(path));
        else if (cause == "loop")
            QVERIFY(FailureInjection::makeLink("l2", path) &&
                    FailureInjection::makeLink("main.lua", folder + "/l2"));
        else if (exists) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(original) == original.size());
        }
        // QDir leaves out pipes and links that lead nowhere unless System is asked for, and
        // without it the listing would miss the very entries two of the rows are about.
        const QStringList before = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
        const QString text = QStringLiteral("print('new')\n").repeated(8);
        QString error;
        if (cause == "full") {
            error = FailureInjection::withFileSizeLimit(16, [&] { return writeFileText(path, text); });
        } else if (cause == "folder") {
            // The folder can be read and entered but not written to, which only binds a user
            // without special rights; hence the change of owner and the save as that user.
            QVERIFY(FailureInjection::giveToUnprivilegedUser(dir.path()));
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther |
                                                      QFile::ExeOther));
            error = FailureInjection::asUnprivilegedUser([&] { return writeFileText(path, text); });
        } else {
            // A pipe opened for writing waits until somebody reads from it. The save must notice
            // that the path is no regular file before it gets that far, or this call would hang.
            error = writeFileText(path, text);
        }
        // Only the folder rows hold %1. For the others arg() finds nothing to replace and returns
        // the reason as it is, with a warning from Qt in the log.
        QCOMPARE(error, QString("save file(") + path + ") failed" + reason.arg(folder));
        // The loop has no content to read, so its link target is checked instead. The pipe's
        // content is not read back, because opening it would wait for a writer; the listing below
        // covers it.
        if (cause == "loop")
            QCOMPARE(QFile::symLinkTarget(path), folder + "/l2");
        else if (exists && cause != "fifo")
            QCOMPARE(bytesOf(path), original);
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System), before);
    }

    // A file with other hard links, or owned by another user or group, is written
    // through: every name shows the new text, and owner, group and mode stay.
    void saveKeepsLinksAndOwner_data()
    {
        QTest::addColumn<bool>("hardLink");
        QTest::addColumn<int>("owner"); // -1: ours
        QTest::addColumn<int>("group");
        QTest::newRow("second hard link") << true << -1 << -1;
        QTest::newRow("another user's") << false << 65534 << 65534;
        QTest::newRow("another group's") << false << -1 << 65534;
        QTest::newRow("another user's, with a second link") << true << 65534 << 65534;
    }
    // Records owner, group, mode, inode and link count before the save and requires the same
    // afterwards. Replacing the file by a renamed new one would change the inode and cut off the
    // second name.
    void saveKeepsLinksAndOwner()
    {
        QFETCH(bool, hardLink);
        QFETCH(int, owner);
        QFETCH(int, group);
        QTemporaryDir dir;
        const QString path = dir.filePath(QString::fromUtf8("\xe4\xb8\xbb main.lua"));
        const QString other = dir.filePath("other name.lua");
        const QByteArray original = QByteArray("print('old')\n").repeated(30);
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(original) == original.size());
        }
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                                QFile::WriteGroup | QFile::ReadOther));
        if (hardLink)
            QVERIFY(::link(QFile::encodeName(path).constData(), QFile::encodeName(other).constData()) == 0);
        // An id of -1 tells chown to leave that part alone, which is how the rows keep our own
        // user or group.
        QVERIFY(::chown(QFile::encodeName(path).constData(), uid_t(owner), gid_t(group)) == 0);
        // Taken after the link and the change of owner, so it already holds the final link count
        // and ids the save has to preserve.
        struct stat before;
        QVERIFY(::stat(QFile::encodeName(path).constData(), &before) == 0);

        // The new text is 20 bytes and the old one 390. A write in place that did not shorten the
        // file would leave old lines behind the new ones, and the comparison of bytes would show
        // them.
        const QString text = QString::fromUtf8("-- \xe6\x96\xb0\nprint('new')\n");
        QCOMPARE(writeFileText(path, text), QString());
        struct stat after;
        QVERIFY(::stat(QFile::encodeName(path).constData(), &after) == 0);
        QCOMPARE(bytesOf(path), text.toUtf8());
        if (hardLink)
            QCOMPARE(bytesOf(other), text.toUtf8());
        // The same inode means that the save wrote into the existing file; the second name shows
        // the new text for that reason.
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_nlink, before.st_nlink);
        QCOMPARE(after.st_uid, before.st_uid);
        QCOMPARE(after.st_gid, before.st_gid);
        QCOMPARE(after.st_mode, before.st_mode);
        QStringList expected{QFileInfo(path).fileName()};
        if (hardLink)
            expected << QFileInfo(other).fileName();
        expected.sort();
        QCOMPARE(
            QDir(dir.path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name),
            expected);
    }

    // A save lets in whom the file let in, no one more: its ACL (where the mode's
    // group bits are the mask), its user attributes, and no ACL the folder would
    // give a new file. Checked with the system's own tools and as the user named.
    void saveKeepsWhoMayReadAndWrite_data()
    {
        QTest::addColumn<QStringList>("folderAcl");
        QTest::addColumn<QStringList>("fileAcl");
        // What an unprivileged user gets on opening the saved file for reading and writing:
        // "opened", or the system's error text.
        QTest::addColumn<QString>("nobodyOpens");
        QTest::newRow("the file's ACL and user attribute")
            << QStringList() << QStringList({"-m", "u:nobody:rw"}) << "opened";
        // A default ACL passes to files created in the folder. A save that makes a new file and
        // renames it over the old one would let the user in that way, though the old file never
        // did.
        QTest::newRow("the folder's default ACL, none on the file")
            << QStringList({"-d", "-m", "u:nobody:rw"}) << QStringList() << "Permission denied";
    }
    void saveKeepsWhoMayReadAndWrite()
    {
        QFETCH(QStringList, folderAcl);
        QFETCH(QStringList, fileAcl);
        QFETCH(QString, nobodyOpens);
        QTemporaryDir dir;
        // Access lists depend on the file system and on installed tools, so the test is skipped
        // with a reason where they are missing.
        const QString skip = accessListsMissing(dir.path());
        if (!skip.isEmpty())
            QSKIP(qPrintable(skip));
        const QString folder = dir.filePath(QString::fromUtf8("\xe6\x96\x87 folder"));
        QVERIFY(QDir().mkpath(folder));
        // A temporary directory is open to its owner alone. Execute permission for the others lets
        // the unprivileged user reach the file, so that the file's own rights decide the result.
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                      QFile::ExeGroup | QFile::ExeOther));
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                  QFile::ExeGroup | QFile::ExeOther));
        const QString path = folder + QString::fromUtf8("/\xe4\xb8\xbb main.lua");
        QVERIFY(writeBytes(path, "print('old')\n"));
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        // Set after the mode: once a file has an access list, changing the mode's group bits
        // changes the list's mask and could take away what the entry grants.
        if (!fileAcl.isEmpty())
            QCOMPARE(runTool("setfacl", fileAcl << path), QByteArray("0: "));
        QCOMPARE(runTool("setfattr", {"-n", "user.origin", "-v", "hand made", path}), QByteArray("0: "));
        // Comes after the file was created, so the file itself inherits nothing and only a file
        // made during the save could.
        if (!folderAcl.isEmpty())
            QCOMPARE(runTool("setfacl", folderAcl << folder), QByteArray("0: "));
        const QByteArray before = accessOf(path);
        // Makes sure the snapshot really shows the attribute. Otherwise two empty answers would be
        // equal and the comparison after the save would prove nothing.
        QVERIFY2(before.contains("user.origin=\"hand made\""), before.constData());

        const QString text = QString::fromUtf8("-- \xe6\x96\xb0\nprint('new')\n");
        QCOMPARE(writeFileText(path, text), QString());
        QCOMPARE(bytesOf(path), text.toUtf8());
        QCOMPARE(accessOf(path), before);
        // Tries the access itself instead of trusting the listed rights. The descriptor is closed
        // again, and only a text leaves the function: either "opened" or the reason, taken from
        // errno right after the failed call.
        const QString opened = FailureInjection::asUnprivilegedUser([&] {
            const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
            const QString answer = fd >= 0 ? QString("opened") : qt_error_string(errno);
            if (fd >= 0)
                ::close(fd);
            return answer;
        });
        QCOMPARE(opened, nobodyOpens);
        QCOMPARE(
            QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList(QFileInfo(path).fileName()));
    }

    // Written through, a save that cannot finish leaves every name with the old
    // text and nothing beside it: here the old text cannot even be put aside.
    void failedSaveThroughLinkKeepsOldText()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("main.lua");
        const QString other = dir.filePath("other.lua");
        const QByteArray original = QByteArray("print('old')\n").repeated(10);
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(original) == original.size());
        }
        QVERIFY(::link(QFile::encodeName(path).constData(), QFile::encodeName(other).constData()) == 0);
        // The new text is 9 bytes and fits under the limit of 64, while the old one is 130. The
        // error can therefore only come from keeping a copy of the old text, before the file
        // itself is touched.
        const QString error = FailureInjection::withFileSizeLimit(
            64, [&] { return writeFileText(path, QStringLiteral("print(1)\n")); });
        QCOMPARE(error, QString("save file(") + path + ") failed: File too large");
        QCOMPARE(bytesOf(path), original);
        QCOMPARE(bytesOf(other), original);
        QCOMPARE(
            QDir(dir.path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name),
            QStringList({"main.lua", "other.lua"}));
    }

    // A caller that goes on after a write fell short cannot commit what it wrote.
    void shortWriteIsNeverCommitted()
    {
        const QString path = write("short.lua", "print('old')\n");
        // The test macros leave the function with a plain return, which a lambda giving back a
        // string cannot do. The results are packed into one string and compared outside.
        const QString answer = FailureInjection::withFileSizeLimit(64, [&] {
            SaveFile file(path);
            if (!file.open(QIODevice::WriteOnly))
                return QString("not opened");
            // The limit lets 64 of the 100 bytes through. The second write goes on as if nothing
            // had happened, and commit() must still remember that the first fell short.
            const qint64 written = file.write(QByteArray(100, 'n'));
            file.write("more");
            return QString::number(written) + "|" + QString::number(file.commit()) + file.failureReason();
        });
        QCOMPARE(answer, QString("64|0: File too large"));
        QCOMPARE(bytesOf(path), QByteArray("print('old')\n"));
    }

    // Written through on a disk that fills halfway: the old text comes back from
    // where it was kept, under every name, and nothing is left beside it.
    void fullDiskThroughLinkPutsOldTextBack()
    {
        const QString mount = m_dir.filePath("small");
        QVERIFY(QDir().mkpath(mount));
        const QString path = mount + "/main.lua";
        const QString other = mount + "/other.lua";
        const QByteArray original = QByteArray("print('old')\n").repeated(800); // about 10 KiB
        const QString answer = FailureInjection::inChild(
            [&] {
                // The child gets its own mount table and cuts it off from the system's before
                // mounting, so the small disk is seen by the child alone and disappears with it.
                return unshare(CLONE_NEWNS) == 0 &&
                       ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                       ::mount("tmpfs", QFile::encodeName(mount).constData(), "tmpfs", 0, "size=512k") == 0;
            },
            [&]() -> QString {
                QFile file(path);
                if (!file.open(QIODevice::WriteOnly) || file.write(original) != original.size())
                    return "child: no file";
                file.close();
                if (::link(QFile::encodeName(path).constData(), QFile::encodeName(other).constData()) != 0)
                    return "child: no link";
                // Room for the new text aside and the old one kept, not for both and the new text in place.
                const int filler = ::open(QFile::encodeName(mount + "/.filler").constData(),
                                          O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
                if (filler < 0)
                    return "child: no filler";
                const QByteArray block(4096, 'f');
                off_t filled = 0;
                ssize_t n = 0;
                // Writes until the disk takes no more. A partial last write counts with the bytes
                // it managed, so filled is the true size of the filler.
                while ((n = ::write(filler, block.constData(), size_t(block.size()))) > 0)
                    filled += n;
                // Cutting the filler frees 120 KiB. The new text aside takes 100 and the kept old
                // one about 10, which leaves about 10; writing the new text in place needs 100, so
                // it runs out after it has begun. qMax keeps the length from going below zero.
                const bool cut = ::ftruncate(filler, qMax<off_t>(0, filled - 120 * 1024)) == 0;
                ::close(filler);
                if (!cut)
                    return "child: filler not cut";
                const QString error = writeFileText(path, QString(100 * 1024, QLatin1Char('n')));
                // The listing below includes hidden files, so the filler has to go first; whatever
                // else then shows up was left by the save.
                QFile::remove(mount + "/.filler");
                // Everything is compared inside the child, since the files on the small disk
                // cannot be seen from the parent. Each 1 stands for a name that still gives the
                // old bytes.
                return error + "|" + QString::number(bytesOf(path) == original) + "|" +
                       QString::number(bytesOf(other) == original) + "|" +
                       QDir(mount)
                           .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                           .join(',');
            });
        // Only the answer for a failed setup is skipped. The messages returned above begin with
        // "child: " and do not match, so a problem after mounting fails the test.
        if (answer.startsWith("child failed"))
            QSKIP("no private tmpfs can be mounted here");
        QCOMPARE(answer, "save file(" + path + ") failed: No space left on device|1|1|main.lua,other.lua");
    }

    // Names up to the file system's 255 bytes (UTF-8) are written like any other:
    // the new content replaces the old in one step, the old file's permissions
    // stay, a link is written through, and nothing is left beside the file.
    void longNamesSave_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<bool>("throughLink");
        const QString han = QString::fromUtf8("\xe4\xb8\xad"); // three bytes
        // The suffix takes four bytes, so a 255-byte name has 251 letters before it. A save that
        // made its temporary file by adding to the name would pass the limit at these lengths.
        for (int bytes : {249, 252, 255}) {
            const QString ascii = QString(bytes - 4, QLatin1Char('a')) + ".lua";
            QTest::addRow("%d bytes, new", bytes) << ascii << false << false;
            QTest::addRow("%d bytes, replaced", bytes) << ascii << true << false;
            QTest::addRow("%d bytes, through a link", bytes) << ascii << true << true;
        }
        // 83 characters of three bytes and ".lua": 253 bytes; with two spaces, 255.
        QTest::newRow("CJK with spaces, 255 bytes")
            << han.repeated(40) + "  " + han.repeated(43) + ".lua" << true << false;
        QTest::newRow("CJK, 250 bytes, new") << "a" + han.repeated(83) + "x.js" << false << false;
    }
    void longNamesSave()
    {
        QFETCH(QString, name);
        QFETCH(bool, exists);
        QFETCH(bool, throughLink);
        // Checks the row itself: a longer name would be refused by the file system, and the
        // failure would say nothing about the save.
        QVERIFY(name.toUtf8().size() <= 255);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        const QString target = dir.filePath("target.lua");
        // The file that holds the content: the link's target when there is a link, otherwise the
        // path itself. The old text and its permissions are set up there and looked for there
        // again.
        const QString written = throughLink ? target : path;
        if (exists) {
            QFile old(written);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("print('old')\n");
            old.close();
            QVERIFY(old.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        }
        if (throughLink)
            QVERIFY(QFile::link(target, path));
        const QString text = QString::fromUtf8("-- \xe6\x96\xb0\nprint('new')\n");
        QCOMPARE(writeFileText(path, text), QString());
        QCOMPARE(bytesOf(path), text.toUtf8());
        // A link must still be a link after the save; replacing it by a regular file would leave
        // the target with the old text.
        QCOMPARE(QFileInfo(path).isSymLink(), throughLink);
        // QFile::permissions also reports what the current user may do, in bits of their own. The
        // mask leaves the nine mode bits, so the result does not depend on who runs the test.
        const QFile::Permissions modeBits = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                            QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                            QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
        if (exists)
            QCOMPARE(QFile::permissions(written) & modeBits,
                     QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
        QStringList expected{QFileInfo(path).fileName()};
        if (throughLink)
            expected << "target.lua";
        expected.sort();
        QCOMPARE(
            QDir(dir.path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name),
            expected);
    }

    // Well-formed UTF-8 whose first 2048 bytes end inside a character.
    void utf8CutBySample_data()
    {
        QTest::addColumn<QByteArray>("character");
        // How many of the character's bytes still lie within the first 2048; the rest follow after
        // them.
        QTest::addColumn<int>("cut");
        QTest::newRow("e acute, 1 of 2") << QByteArray("\xc3\xa9") << 1;
        QTest::newRow("chinese, 1 of 3") << QByteArray("\xe4\xb8\xad") << 1;
        QTest::newRow("chinese, 2 of 3") << QByteArray("\xe4\xb8\xad") << 2;
        QTest::newRow("emoji, 3 of 4") << QByteArray("\xf0\x9f\x98\x80") << 3;
    }
    void utf8CutBySample()
    {
        // With cut at 2, there are 2046 letters, then two bytes of the character up to position
        // 2048 and its third byte beyond. The accented letter in the line below keeps the rest of
        // the file from being plain ASCII.
        QFETCH(QByteArray, character);
        QFETCH(int, cut);
        const QByteArray bytes =
            QByteArray(2048 - cut, 'a') + character + QByteArray("\nprint('caf\xc3\xa9')\n");
        const QString path = write("cut.lua", bytes);
        QCOMPARE(detectTextCodec(path).charset, QString("UTF-8"));
        QCOMPARE(convertFileToUtf8(path), QString());
        // The file is well-formed UTF-8, so naming a single-byte set must not convert it. Those
        // sets would read each byte as a character and turn every accented letter into two.
        QCOMPARE(convertFileToUtf8(path, "windows-1252"), QString());
        QCOMPARE(convertFileToUtf8(path, "ISO-8859-1"), QString());
        QCOMPARE(bytesOf(path), bytes);
    }

    void utf8Validity_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("valid");
        // The same check with a character cut off at the end allowed, as happens when only the
        // first part of a file is looked at.
        QTest::addColumn<bool>("validWithPartialEnd");
        QTest::newRow("ascii") << QByteArray("abc") << true << true;
        QTest::newRow("four bytes") << QByteArray("\xf0\x9f\x98\x80") << true << true;
        // The two bytes could still become a whole character, so this is the row where the two
        // answers differ.
        QTest::newRow("cut at end") << QByteArray("a\xe4\xb8") << false << true;
        // Overlong forms spell a character in more bytes than it needs and stay invalid in both
        // modes, as do surrogates and values above U+10FFFF. More bytes at the end could not mend
        // them.
        QTest::newRow("overlong") << QByteArray("\xc0\xaf") << false << false;
        QTest::newRow("overlong three") << QByteArray("\xe0\x80\xaf") << false << false;
        QTest::newRow("surrogate") << QByteArray("\xed\xa0\x80") << false << false;
        QTest::newRow("above U+10FFFF") << QByteArray("\xf4\x90\x80\x80") << false << false;
        QTest::newRow("lone continuation") << QByteArray("a\x80") << false << false;
        // Here the sequence is broken by the exclamation mark behind it and not by the end of the
        // bytes, so allowing a partial end does not help.
        QTest::newRow("latin-1") << QByteArray("caf\xe9!") << false << false;
    }
    void utf8Validity()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, valid);
        QFETCH(bool, validWithPartialEnd);
        QCOMPARE(isValidUtf8(bytes), valid);
        QCOMPARE(isValidUtf8(bytes, true), validWithPartialEnd);
    }

    // A reading that finds nothing unreadable gives the very bytes back, its mark
    // included, and shows the text without it; a second mark is text.
    void losslessReadingKeepsTheBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("charset");
        QTest::addColumn<QString>("text");
        const QString cjk = QString::fromUtf8("x = \"\xe4\xb8\xad\xe6\x96\x87\"\r\ny = 1\n");
        QTest::newRow("utf-8 with a mark") << QByteArray("\xef\xbb\xbf" + cjk.toUtf8()) << "UTF-8" << cjk;
        // Only the first mark belongs to the encoding. The second is read as the character U+FEFF
        // and has to be written back as text.
        QTest::newRow("utf-8 with two marks")
            << QByteArray("\xef\xbb\xbf\xef\xbb\xbf" + cjk.toUtf8()) << "UTF-8" << QChar(0xFEFF) + cjk;
        QTest::newRow("utf-8, a mark alone") << QByteArray("\xef\xbb\xbf") << "UTF-8" << QString();
        QTest::newRow("utf-8 without a mark") << cjk.toUtf8() << "UTF-8" << cjk;
        // The sample already holds one CR LF, which the helper turns into CR CR LF. The expected
        // text goes through the same replacement, so the two agree.
        QTest::newRow("utf-16le with a mark")
            << utf16crlf(cjk) << "UTF-16" << QString(cjk).replace("\n", "\r\n");
        QTest::newRow("gbk") << gbk(cjk) << "GB18030" << cjk;
    }
    void losslessReadingKeepsTheBytes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, charset);
        QFETCH(QString, text);
        // Takes the bytes as well as the name, because the encoding has to remember whether this
        // file began with a mark and write it again.
        const TextEncoding encoding = TextEncoding::forCharset(charset, bytes);
        QVERIFY(!encoding.isNull());
        // Lines count from 1, and 0 says that everything could be read. The exact round trip below
        // is promised for such files.
        QCOMPARE(encoding.firstUnreadableLine(bytes), 0);
        QCOMPARE(encoding.decode(bytes), text);
        QCOMPARE(encoding.encode(encoding.decode(bytes)), bytes);
        // An edit is written behind the same mark.
        QVERIFY(encoding.encode(text + "z = 2\n").startsWith(bytes));
    }

    // A large file is read in one pass (in parts on several threads for a set of
    // several bytes a character): the same text as the set's own reading, the
    // same bytes back, and the first line the set cannot read, wherever it is.
    // The seven-bit sets with shifts read as their codecs read them, not byte by byte.
    void shiftedSetsReadWhole()
    {
        // A codec this Qt does not have is passed over without a message, so the test may cover
        // one set, both or neither.
        for (const char *charset : {"ISO-2022-JP", "HZ-GB-2312"}) {
            QTextCodec *codec = QTextCodec::codecForName(charset);
            if (!codec)
                continue;
            const QString text = QString::fromUtf8(charset[0] == 'I' ? "-- 日本語テキスト\nreturn 1\n"
                                                                     : "-- 简体中文文本\nreturn 1\n");
            const QByteArray bytes = codec->fromUnicode(text);
            const TextEncoding encoding = TextEncoding::forCharset(QString::fromLatin1(charset), bytes);
            QVERIFY(!encoding.isNull());
            // Starts at a value decode() would not report, so the comparison below also shows that
            // it was set.
            int line = -1;
            QCOMPARE(encoding.decode(bytes, &line), text);
            QCOMPARE(line, encoding.firstUnreadableLine(bytes));
            QCOMPARE(encoding.encode(text), bytes);
        }
    }

    void largeFileReadsAsTheSetDoes_data()
    {
        QTest::addColumn<QByteArray>("charset");
        QTest::addColumn<QString>("line");
        // Bytes to put into the file that the set cannot read. Each pair given here ends in a line
        // feed, which cannot be the second byte of a character in these sets. Left empty for
        // single-byte sets, where the test looks for one itself.
        QTest::addColumn<QByteArray>("unreadable");
        QTest::newRow("gbk") << QByteArray("GB18030") << QString::fromUtf8("  -- 如果窗口仍然打开，就把计数器向前移动\n")
                             << QByteArray("\x81\x0a", 2);
        QTest::newRow("euc-kr") << QByteArray("EUC-KR") << QString::fromUtf8("  -- 파일이 크기를 예제로 보여 준다\n")
                                << QByteArray("\x81\x0a", 2);
        QTest::newRow("big5") << QByteArray("Big5") << QString::fromUtf8("  -- 一個轉換指定符的第三部分\n")
                              << QByteArray("\xa4\x0a", 2);
        QTest::newRow("windows-1251") << QByteArray("windows-1251")
                                      << QString::fromUtf8("  -- Сдвинуть счётчик «вперёд» — ещё\n")
                                      << QByteArray();
        QTest::newRow("windows-1252 sparse") << QByteArray("windows-1252")
                                             << QString::fromUtf8("  -- advance the counter, then step\n")
                                             << QByteArray();
    }
    void largeFileReadsAsTheSetDoes()
    {
        QFETCH(QByteArray, charset);
        QFETCH(QString, line);
        QFETCH(QByteArray, unreadable);
        QTextCodec *codec = QTextCodec::codecForName(charset);
        QVERIFY(codec);
        QByteArray bytes;
        const QByteArray chunk = codec->fromUnicode(QStringLiteral("local x = 1\n") + line);
        // Every byte the set reads, once, near the start; one it does not, if any,
        // is what a single-byte set cannot read.
        for (int b = 0x80; b < 0x100; ++b) {
            const QByteArray one(1, char(b));
            if (codec->fromUnicode(codec->toUnicode(one)) == one)
                bytes += "s = '" + one + "'\n";
            else if (unreadable.isEmpty())
                unreadable = one;
        }
        // Repeats the chunk up to 3 MiB, which makes the file large while keeping it far below the
        // 64 MiB limit for text files.
        while (bytes.size() < (3 << 20))
            bytes += chunk;
        const TextEncoding encoding = TextEncoding::forCharset(QString::fromLatin1(charset), bytes);
        QVERIFY(!encoding.isNull());
        int line1 = -1;
        // The codec's reading of the whole is the measure, so a character split where two parts
        // meet would show as a difference.
        QCOMPARE(encoding.decode(bytes, &line1), codec->toUnicode(bytes));
        QCOMPARE(line1, 0);
        QCOMPARE(encoding.encode(encoding.decode(bytes)), bytes);

        // A byte the set cannot read, three quarters in.
        if (unreadable.isEmpty())
            return;
        // Looks for the first line end after three quarters of the file and steps over it, so the
        // bad bytes stand at the start of a line and break no character before them.
        const int at = bytes.indexOf('\n', bytes.size() * 3 / 4) + 1;
        // The line ends before the insertion, plus one. A line feed in the inserted pair comes
        // after the bad byte and does not move the line expected.
        const int expected = bytes.left(at).count('\n') + 1;
        bytes.insert(at, unreadable);
        int line2 = -1;
        const QString text = encoding.decode(bytes, &line2);
        QCOMPARE(line2, expected);
        QCOMPARE(line2, encoding.firstUnreadableLine(bytes));
        QCOMPARE(text.size(), encoding.decode(bytes).size());
    }

    // Only regular files within the bound are read; nothing blocks or comes back empty.
    void oddFilesRefused()
    {
        // Opening a pipe for reading waits for a writer. The kind of file has to be checked first,
        // or both the read and the detection would hang here.
        const QString fifo = m_dir.filePath("pipe.lua");
        QVERIFY(FailureInjection::makeFifo(fifo));
        QString text = "untouched";
        QCOMPARE(readFileText(fifo, text, nullptr),
                 QString("open file(") + fifo + ") failed: not a regular file");
        QCOMPARE(detectTextCodec(fifo).outcome, CharsetDetection::Unreadable);
        QCOMPARE(text, QString("untouched"));

        const QString huge = m_dir.filePath("huge.lua");
        // 2.2 billion bytes are more than a signed 32-bit int can hold, so a size kept in one
        // would turn negative and slip under the limit. The file is sparse and takes hardly any
        // disk space. The cast comes first, so that the product is computed in 64 bits.
        QVERIFY(FailureInjection::makeSparseFile(huge, qint64(2200) * 1000 * 1000));
        QCOMPARE(readFileText(huge, text, nullptr),
                 QString("open file(") + huge + ") failed: larger than 64 MiB, the limit for text files");
        QCOMPARE(text, QString("untouched"));
        // The conversion passes on the reader's message, although a charset was named and nothing
        // had to be detected.
        QCOMPARE(convertFileToUtf8(huge, "GBK"), readFileText(huge, text, nullptr));
        QCOMPARE(QFileInfo(huge).size(), qint64(2200) * 1000 * 1000);
        QFile::remove(huge);
    }

    void editable_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("editable");
        // Blanks around the name and the case of the suffix do not matter, but the suffix has to
        // be the last one: notes.lua.bak is refused.
        QTest::newRow("upper suffix with blanks") << " main.LUA " << true;
        QTest::newRow("json") << "ui/main.json" << true;
        QTest::newRow("python") << "x.py" << true;
        QTest::newRow("not at end") << "notes.lua.bak" << false;
        QTest::newRow("image") << "icon.png" << false;
    }

    void editable()
    {
        QFETCH(QString, name);
        QFETCH(bool, editable);
        QCOMPARE(isEditableFile(name), editable);
    }

    void styles()
    {
        QLabel label;
        // Without a name the rule applies to the label directly; with one, it is wrapped in a
        // selector for that object name, so widgets with other names do not take the colour.
        setLabelStyle(&label, QString());
        QCOMPARE(label.styleSheet(), QString("color:#a1a2a3;"));
        setLabelStyle(&label, "_label_x");
        QCOMPARE(label.styleSheet(), QString("QLabel#_label_x{color:#a1a2a3;}"));
        QPushButton button;
        setButtonStyle(&button, QString());
        QVERIFY(button.styleSheet().startsWith(
            "QPushButton#{border-image:url(:/images/images/button_back_icon.png)"));
        QVERIFY(button.styleSheet().contains("QPushButton#:pressed,QPushButton#:open{"));
    }
};

// Provides main() with an application object, which the label and button in styles() need before
// they can be created. The moc output is included because the class with Q_OBJECT is defined in a
// source file and not in a header.
QTEST_MAIN(TestTextFiles)
#include "test_textfiles.moc"
