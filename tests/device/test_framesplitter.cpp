// Frame splitting, request encoding and screenshot assembly, without a socket.
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <climits>
#include <numeric>

#include "KivScriptAssist/KivScriptIDE.pb.h"
#include "device/devicerequest.h"
#include "device/framesplitter.h"
#include "device/screenshotassembler.h"

namespace
{

// Writes the lowest byte first: 5 becomes 05 00 00 00. The conversion to unsigned makes negative
// lengths well defined, so -1 becomes ff ff ff ff and the tests can build broken headers with it.
QByteArray le32(qint64 n)
{
    const quint32 v = quint32(n);
    QByteArray out;
    out.append(char(v & 0xff))
        .append(char((v >> 8) & 0xff))
        .append(char((v >> 16) & 0xff))
        .append(char(v >> 24));
    return out;
}

// Builds a frame as the device sends it: the marker "s", four length bytes, then the body. The
// header adds 5 bytes, so "hello" gives a frame of 10, and the length counts the body alone.
QByteArray incoming(const QByteArray &body)
{
    return "s" + le32(body.size()) + body;
}

// What a series of reads produced. Messages are in the order they came out; their position
// relative to the desyncs is not kept.
struct Outcome {
    QList<QByteArray> messages;
    int desyncs = 0;
};

// Feeds the reads one by one and takes every frame after each, one by one
// or in a batch (as the link does).
Outcome feed(FrameSplitter &splitter, const QList<QByteArray> &reads, bool batch = false)
{
    Outcome out;
    for (const QByteArray &read : reads) {
        splitter.append(read.constData(), read.size());
        // Goes round again only after a desync, because one takeFrames() call delivers as many
        // frames as it can. Messages delivered before the desync are already in the list by then.
        while (batch) {
            const FrameSplitter::Result r = splitter.takeFrames([&](const char *data, int size) {
                // Copied, so the outcome does not depend on how long the splitter keeps its bytes.
                out.messages.append(QByteArray(data, size));
                return true;
            });
            if (r != FrameSplitter::Desync)
                break;
            ++out.desyncs;
        }
        // Frames and desyncs both continue the loop and anything else ends it. This relies on
        // next() reporting a bad read once: a desync repeated without new bytes would never let
        // the loop finish.
        while (!batch) {
            const char *data = nullptr;
            int size = 0;
            const FrameSplitter::Result r = splitter.next(&data, &size);
            if (r == FrameSplitter::Frame)
                out.messages.append(QByteArray(data, size));
            else if (r == FrameSplitter::Desync)
                ++out.desyncs;
            else
                break;
        }
    }
    return out;
}

} // namespace

// Checks both directions of the device protocol at byte level, plus the joining of picture chunks.
// The splitter tests run hand-built reads through feed() and compare messages, desyncs and
// leftover bytes, mostly both frame by frame and in batches, since the two ways must agree. The
// request tests compare or parse the outgoing frames, which start with the length and have no "s"
// marker. The screenshot tests use real files in temporary folders.
class TestFrameSplitter : public QObject
{
    Q_OBJECT
private slots:
    void splitter_data()
    {
        QTest::addColumn<QList<QByteArray>>("reads");
        QTest::addColumn<QList<QByteArray>>("messages");
        QTest::addColumn<int>("desyncs");
        QTest::addColumn<qint64>("pending");

        const QByteArray a = incoming("hello"), b = incoming("world!");
        QTest::newRow("two frames in one read")
            << QList<QByteArray>{a + b} << QList<QByteArray>{"hello", "world!"} << 0 << qint64(0);
        QTest::newRow("empty message")
            << QList<QByteArray>{incoming("")} << QList<QByteArray>{QByteArray()} << 0 << qint64(0);
        // The whole first read is given up, including the good frame behind the stray byte. The
        // next read begins with "s" and is taken again.
        QTest::newRow("stray leading byte, next read resynchronizes")
            << QList<QByteArray>{"x" + a, b} << QList<QByteArray>{"world!"} << 1 << qint64(0);
        // One byte short of a header, so the length is not known yet and the 4 bytes wait. The
        // size is passed explicitly because the literal contains zero bytes.
        QTest::newRow("exactly four bytes")
            << QList<QByteArray>{QByteArray("s\x01\x00\x00", 4)} << QList<QByteArray>{} << 0 << qint64(4);
        QTest::newRow("all but the last byte")
            << QList<QByteArray>{a.left(a.size() - 1)} << QList<QByteArray>{} << 0 << qint64(a.size() - 1);
        QTest::newRow("last byte arrives later") << QList<QByteArray>{a.left(a.size() - 1), a.right(1)}
                                                 << QList<QByteArray>{"hello"} << 0 << qint64(0);
        // A length that cannot be right drops the rest of the read, "abc" included, so nothing
        // stays pending.
        QTest::newRow("negative length")
            << QList<QByteArray>{"s" + le32(-1) + "abc"} << QList<QByteArray>{} << 1 << qint64(0);
        QTest::newRow("INT_MAX length")
            << QList<QByteArray>{"s" + le32(INT_MAX) + "abc"} << QList<QByteArray>{} << 1 << qint64(0);
        // Refused from the header alone. Otherwise the splitter would wait for a body of that size
        // and swallow the frames that follow.
        QTest::newRow("just above the cap")
            << QList<QByteArray>{"s" + le32(FrameSplitter::kMaxMessageLength + 1)} << QList<QByteArray>{} << 1
            << qint64(0);
        // The frame ahead of the bad header is still delivered; only what comes after it is lost.
        QTest::newRow("negative length after a good frame")
            << QList<QByteArray>{a + "s" + le32(-5)} << QList<QByteArray>{"hello"} << 1 << qint64(0);
        // After "zz" the "hello" frame arrives in two parts, of 3 and 7 bytes, and is lost: while
        // out of step, the splitter does not pick up a frame that is split over reads. The
        // "world!" frame, whole in a read of its own, gets it going again. The row checks the
        // total of two desyncs, not which reads caused them.
        QTest::newRow("desynchronized: a frame must start a read")
            << QList<QByteArray>{"zz", a.left(3), a.mid(3), b} << QList<QByteArray>{"world!"} << 2
            << qint64(0);
    }

    void splitter()
    {
        QFETCH(QList<QByteArray>, reads);
        QFETCH(QList<QByteArray>, messages);
        QFETCH(int, desyncs);
        QFETCH(qint64, pending);
        // A fresh splitter for each mode, so a desync left by the first pass cannot affect the
        // second.
        for (const bool batch : {false, true}) {
            FrameSplitter splitter;
            const Outcome out = feed(splitter, reads, batch);
            QCOMPARE(out.messages, messages);
            QCOMPARE(out.desyncs, desyncs);
            QCOMPARE(splitter.pendingBytes(), pending);
        }
    }

    // Whatever the splitter went through, a clear leaves it as a new one: a
    // frame split over two reads is taken, and new garbage is one desync.
    void clearStartsAfresh_data()
    {
        QTest::addColumn<QList<QByteArray>>("before");
        const QByteArray a = incoming("hello");
        QTest::newRow("nothing") << QList<QByteArray>{};
        QTest::newRow("after garbage") << QList<QByteArray>{"garbage"};
        QTest::newRow("after a negative length") << QList<QByteArray>{"s" + le32(-1)};
        QTest::newRow("after garbage and more reads") << QList<QByteArray>{"zz", a.left(3), "yy"};
        QTest::newRow("after a partial frame") << QList<QByteArray>{a.left(4)};
        QTest::newRow("after a complete frame") << QList<QByteArray>{a + a.left(2)};
    }

    void clearStartsAfresh()
    {
        QFETCH(QList<QByteArray>, before);
        FrameSplitter splitter;
        // The outcome is ignored on purpose: only the state the splitter is left in matters here.
        feed(splitter, before);
        splitter.clear();
        QVERIFY(!splitter.desynchronized());
        QCOMPARE(splitter.pendingBytes(), qint64(0));

        const QByteArray frame = incoming("after the reset");
        // The cut at 3 falls inside the length field. A splitter still out of step would lose such
        // a frame, so receiving it shows that clear() resets the mode and not just the bytes.
        Outcome out = feed(splitter, {frame.left(3), frame.mid(3)});
        QCOMPARE(out.messages, QList<QByteArray>{"after the reset"});
        QCOMPARE(out.desyncs, 0);
        QVERIFY(!splitter.desynchronized());
        out = feed(splitter, {"garbage"});
        QCOMPARE(out.desyncs, 1);
        QVERIFY(splitter.desynchronized());
    }

    void everySplitOffset()
    {
        // The frames take 18, 5 and 11 bytes, 34 together. The empty one in the middle is a bare
        // header, so cuts also fall between two headers that touch.
        const QByteArray stream = incoming("first message") + incoming("") + incoming("second");
        for (int cut = 0; cut <= stream.size(); ++cut) {
            // Starting cut2 at cut allows an empty middle read, and cuts at 0 or at the end give
            // empty outer ones. Appending nothing must therefore change nothing. That makes 630
            // pairs of cuts, each tried in both modes.
            for (int cut2 = cut; cut2 <= stream.size(); ++cut2) {
                for (const bool batch : {false, true}) {
                    FrameSplitter splitter;
                    const Outcome out = feed(
                        splitter, {stream.left(cut), stream.mid(cut, cut2 - cut), stream.mid(cut2)}, batch);
                    QCOMPARE(out.desyncs, 0);
                    QCOMPARE(out.messages, (QList<QByteArray>{"first message", QByteArray(), "second"}));
                    QCOMPARE(splitter.pendingBytes(), qint64(0));
                }
            }
        }
    }

    void manySmallFramesKeepOrder()
    {
        FrameSplitter splitter;
        QList<QByteArray> expected;
        QByteArray stream;
        for (int i = 0; i < 2000; ++i) {
            expected.append(QByteArray::number(i));
            stream += incoming(expected.last());
        }
        QList<QByteArray> reads;
        // Frames here are 6 to 9 bytes long and reads are 7, so the boundaries keep shifting
        // against each other and many reads hold the end of one frame and the start of the next.
        // The last read may be shorter.
        for (int at = 0; at < stream.size(); at += 7)
            reads.append(stream.mid(at, 7));
        const Outcome out = feed(splitter, reads);
        QCOMPARE(out.messages, expected);
    }

    // Long reads are walked from two places at once, each walk keeping its
    // place to itself while take runs; whatever the bytes hold (messages that
    // look like frames, a bad header late in the read, an unfinished frame),
    // and whatever take does meanwhile (stopping, taking a frame itself,
    // resetting), the frames come out as one at a time gives them.
    void longReadsAsOneAtATime_data()
    {
        QTest::addColumn<QByteArray>("stream");
        QTest::addColumn<int>(
            "action"); // 0 take all, 1 stop every 7th, 2 next() every 5th, 3 clear at the 900th

        QByteArray plain;
        QByteArray decoys;
        // A fixed seed and unsigned arithmetic that wraps give the same streams on each run, so a
        // failing row can be repeated.
        quint32 seed = 7;
        for (int i = 0; i < 1500; ++i) {
            seed = seed * 1664525u + 1013904223u;
            // Bodies of 20 to 60 bytes, the letter changing from message to message, so a skipped
            // or swapped frame shows in the comparison.
            plain += incoming(QByteArray(20 + int((seed >> 16) % 41), char('a' + i % 26)));
            // A message made of what looks like frames in a row.
            const QByteArray fake = incoming("ab").repeated(2 + int(seed >> 29)) + incoming("q");
            // The bodies hold 2 to 9 complete small frames, one more of another size and up to 39
            // marker bytes. A walk that begins in the middle of the stream can follow these for a
            // while, but must not deliver them as messages.
            decoys += incoming(fake + QByteArray(int((seed >> 8) % 40), 's'));
        }
        QByteArray badLate = plain;
        // The position is a byte offset, not a frame boundary, so the exact effect on the frames
        // around it is not written down; the one-at-a-time walk supplies the expected result.
        badLate.insert(badLate.size() * 3 / 4, "s" + le32(-3));
        // The last frame would be 205 bytes, but only its first 100 are there: the header and 95
        // bytes of body. They have to stay pending.
        QByteArray unfinished = plain + incoming(QByteArray(200, 'z')).left(100);
        const QList<QPair<const char *, QByteArray>> streams{{"plain", plain},
                                                             {"decoys", decoys},
                                                             {"bad header late", badLate},
                                                             {"unfinished end", unfinished}};
        for (const auto &stream : streams) {
            for (int action = 0; action < 4; ++action)
                QTest::addRow("%s, action %d", stream.first, action) << stream.second << action;
        }
    }

    void longReadsAsOneAtATime()
    {
        QFETCH(QByteArray, stream);
        QFETCH(int, action);
        QList<QByteArray> expected;
        int expectedDesyncs = 0;
        {
            FrameSplitter one;
            // The whole stream is one read, so the reference walk can stop at the first result
            // that is not a frame.
            one.append(stream.constData(), stream.size());
            for (;;) {
                const char *data = nullptr;
                int size = 0;
                const FrameSplitter::Result r = one.next(&data, &size);
                if (r == FrameSplitter::Frame) {
                    expected.append(QByteArray(data, size));
                    // Clearing drops the rest of the stream, so exactly 900 messages are expected.
                    // The other actions change how frames are taken, not which ones, and share the
                    // plain list.
                    if (action == 3 && expected.size() == 900) {
                        one.clear();
                        break;
                    }
                } else {
                    expectedDesyncs += r == FrameSplitter::Desync;
                    break;
                }
            }
        }
        // The same stream is handed over by borrow() and by append(). It stays alive and unchanged
        // for as long as the splitter exists, so a borrowed pointer remains valid.
        for (const bool borrowed : {false, true}) {
            FrameSplitter splitter;
            if (borrowed)
                splitter.borrow(stream.constData(), stream.size());
            else
                splitter.append(stream.constData(), stream.size());
            QList<QByteArray> got;
            int desyncs = 0;
            bool cleared = false;
            for (;;) {
                const FrameSplitter::Result r = splitter.takeFrames([&](const char *data, int size) {
                    got.append(QByteArray(data, size));
                    // Takes the following frame from inside the callback. After the 5th message
                    // next() gives the 6th, and the callback must then go on with the 7th; a walk
                    // that has read ahead must neither repeat nor skip one.
                    if (action == 2 && got.size() % 5 == 0) {
                        const char *more = nullptr;
                        int moreSize = 0;
                        if (splitter.next(&more, &moreSize) == FrameSplitter::Frame)
                            got.append(QByteArray(more, moreSize));
                    }
                    if (action == 3 && got.size() == 900) {
                        // Clears while takeFrames() is still running and then returns true. The
                        // call must notice this by itself and deliver nothing more, or the list
                        // would grow past 900.
                        splitter.clear();
                        cleared = true;
                    }
                    // False at the 7th, 14th and so on ends the call early. Its result then has to
                    // be Frame, since the loop below calls again only on that.
                    return action != 1 || got.size() % 7 != 0;
                });
                if (r == FrameSplitter::Desync)
                    ++desyncs;
                // The flag is checked as well because a call cut short by clear() may still return
                // Frame.
                if (r != FrameSplitter::Frame || cleared)
                    break;
            }
            QCOMPARE(got, expected);
            QCOMPARE(desyncs, expectedDesyncs);
            // Left over is the stream minus 5 header bytes per message and the bodies: 100 for the
            // unfinished stream, 0 for the plain one. After a desync or a clear, bytes were
            // dropped and the sum no longer holds.
            if (!cleared && !expectedDesyncs)
                QCOMPARE(splitter.pendingBytes(),
                         stream.size() - qint64(expected.size()) * 5 -
                             std::accumulate(expected.begin(), expected.end(), qint64(0),
                                             [](qint64 n, const QByteArray &m) { return n + m.size(); }));
        }
    }

    void requestBytes_data()
    {
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<QByteArray>("hex");
        // The first four bytes are the length, lowest byte first, and do not count themselves:
        // 06000000 is followed by six bytes. Written out as hex, the rows catch a change in
        // encoding that parsing the message back would hide.
        QTest::newRow("stop") << DeviceRequest::stopScript() << QByteArray("06000000080010053a00");
        QTest::newRow("device info") << DeviceRequest::deviceInfo() << QByteArray("06000000080010137a00");
        QTest::newRow("screen") << DeviceRequest::screen()
                                << QByteArray("0700000008001015"
                                              "8a0100");
    }

    void requestBytes()
    {
        QFETCH(QByteArray, frame);
        QFETCH(QByteArray, hex);
        QCOMPARE(frame.toHex(), hex);
    }

    void runScriptRequest_data()
    {
        QTest::addColumn<bool>("readable");
        QTest::newRow("package on disk") << true;
        QTest::newRow("package missing") << false;
    }

    void runScriptRequest()
    {
        QFETCH(bool, readable);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("pkg.v1.rvn"));
        const QByteArray content("PK\x03\x04 package bytes \x00\xff", 20);
        if (readable) {
            // The inner block closes the file before runScript() reads it, so the content is fully
            // written by then.
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        QString error;
        const QByteArray frame = DeviceRequest::runScript(path, &error);
        // A missing package is not an error here: a frame is still built, and only the file's size
        // and bytes are left out.
        QVERIFY(error.isEmpty());
        // Makes sure there is a message behind the length before the code below steps over those 4
        // bytes.
        QVERIFY(frame.size() > 4);
        const QByteArray length = frame.left(4);
        QCOMPARE(length, le32(frame.size() - 4));

        KivProto::KivScriptIDEProto message;
        QVERIFY(message.ParseFromArray(frame.constData() + 4, frame.size() - 4));
        QCOMPARE(message.result(), 0);
        QCOMPARE(message.subcmd(), 3);
        QVERIFY(message.has_script_play_req());
        // The package's name up to its last suffix: the dots before it are the project's.
        QCOMPARE(QString::fromStdString(message.script_play_req().script_name()), QStringLiteral("pkg.v1"));
        const KivProto::FileObject &file = message.script_play_req().file_object();
        QCOMPARE(file.id(), 11);
        QCOMPARE(int(file.filetype()), 109);
        // Tests presence rather than value, which keeps "no file" apart from "empty file".
        QCOMPARE(file.has_size(), readable);
        QCOMPARE(file.has_file_bytes(), readable);
        if (readable) {
            QCOMPARE(file.size(), content.size());
            QCOMPARE(QByteArray::fromStdString(file.file_bytes()), content);
        }
    }

    // A package beyond the bound is refused before it is read (the file is sparse).
    void oversizedPackageRefused()
    {
        QTemporaryDir dir;
        QFile f(dir.filePath(QStringLiteral("big.rvn")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // One byte more than allowed. Resizing sets the size without writing that much data.
        QVERIFY(f.resize(DeviceRequest::kMaxPackageBytes + 1));
        f.close();
        QString error;
        // An empty frame signals the refusal and error tells the reason. Only the start of the
        // text is compared, so details may follow it.
        QVERIFY(DeviceRequest::runScript(f.fileName(), &error).isEmpty());
        QVERIFY(error.startsWith(QStringLiteral("the package is too large to send")));
    }

    void screenshots_data()
    {
        // Each step: "total:bytes" -> expected outcome (S saved, I incomplete, D dropped, F failed).
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("outcomes");
        QTest::addColumn<QStringList>("files"); // expected contents of 1.png, 2.png, ...
        // 4 of 10 bytes are incomplete, 6 more make exactly 10 and save the first picture. The
        // "3:xyz" chunk then begins a new one and completes it at once.
        QTest::newRow("exact sum, then a second picture")
            << QStringList{"10:abcd", "10:efghij", "3:xyz"} << "ISS" << QStringList{"abcdefghij", "xyz"};
        // 6 and 6 make 12, more than 10, so the first chunk is discarded and "123456" starts the
        // picture again; "7890" brings it to exactly 10.
        QTest::newRow("overshoot restarts with the chunk")
            << QStringList{"10:abcdef", "10:123456", "10:7890"} << "IIS" << QStringList{"1234567890"};
        // A total of 0 is reached with no bytes at all, so an empty file is saved rather than
        // waited for.
        QTest::newRow("empty picture") << QStringList{"0:"} << "S" << QStringList{""};
        // A dropped chunk leaves nothing behind, so the next picture is complete with its own 4
        // bytes.
        QTest::newRow("negative size dropped")
            << QStringList{"-4:abcd", "4:wxyz"} << "DS" << QStringList{"wxyz"};
        QTest::newRow("size above the cap dropped")
            << QStringList{QString::number(FrameSplitter::kMaxMessageLength + 1) + ":ab", "2:cd"} << "DS"
            << QStringList{"cd"};
        QTest::newRow("never reaching the total") << QStringList{"10:abc", "10:def"} << "II" << QStringList{};
    }

    void screenshots()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, outcomes);
        QFETCH(QStringList, files);
        QTemporaryDir dir;
        // The number belongs to the caller; the assembler gets a pointer to it and moves it on
        // with each saved picture.
        int counter = 1;
        ScreenshotAssembler assembler(&counter);
        assembler.setFolder(dir.path());
        QString expectedOutcomes;
        QStringList paths;
        for (const QString &step : steps) {
            const int colon = step.indexOf(QLatin1Char(':'));
            QString path;
            const auto r =
                assembler.addChunk(step.left(colon).toLongLong(), step.mid(colon + 1).toUtf8(), &path);
            // The enum value is the index into the letters, so reordering the enum's values means
            // reordering this string.
            expectedOutcomes += QLatin1Char("ISFD"[int(r)]);
            if (r == ScreenshotAssembler::Saved)
                paths.append(path);
            else
                QVERIFY(path.isEmpty());
        }
        QCOMPARE(expectedOutcomes, outcomes);
        QCOMPARE(paths.size(), files.size());
        // The counter holds the next number to use: after 1.png and 2.png it is 3.
        QCOMPARE(counter, files.size() + 1);
        for (int i = 0; i < files.size(); ++i) {
            QCOMPARE(paths.at(i), dir.filePath(QStringLiteral("%1.png").arg(i + 1)));
            QFile f(paths.at(i));
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), files.at(i).toUtf8());
        }
    }

    void unwritableFolderKeepsCounter()
    {
        QTemporaryDir dir;
        int counter = 7;
        ScreenshotAssembler assembler(&counter);
        // The parent folder does not exist and is not created, so opening the file for writing
        // fails.
        assembler.setFolder(dir.filePath(QStringLiteral("missing/folder")));
        // Starts with text so that the check below shows that a failure clears it.
        QString path = QStringLiteral("unchanged");
        QCOMPARE(assembler.addChunk(3, "abc", &path), ScreenshotAssembler::Failed);
        QVERIFY(path.isEmpty());
        QCOMPARE(counter, 7);
        // The failed picture is not kept for another try, so its bytes cannot mix with the next
        // one. The unchanged counter means that its number is not used up.
        QCOMPARE(assembler.pendingBytes(), qint64(0));
    }
};

// A core application is enough, so these tests run without a display.
QTEST_GUILESS_MAIN(TestFrameSplitter)
#include "test_framesplitter.moc"
