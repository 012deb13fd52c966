/*
 * Runs the text file helpers, the editable-name test and the style setters against real files and
 * widgets. Tests that need a file put raw bytes into one temporary folder with write(), call the
 * helper and compare either its returned string or the bytes that bytesOf() reads back. The
 * helpers report failure through that string: convertFileToUtf8(), readFileText() and
 * writeFileText() return an empty one on success, while detectTextCodec() returns a message in the
 * place of a codec name. Rows reuse the same file name, so each depends on write() replacing the
 * old content.
 */
#include "app/commonfunctions.h"

#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>

class TestTextFiles : public QObject
{
    Q_OBJECT
private:
    // The folder lives as long as the test object and is deleted with it, so files from one test
    // are still there for the next. A test of a missing file therefore needs a name that no other
    // test writes.
    QTemporaryDir m_dir;

    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        // WriteOnly truncates, so a short row leaves no tail of a longer one before it. The file
        // is flushed and closed when f goes out of scope, before the caller can use the path.
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }
    static QByteArray bytesOf(const QString &path)
    {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
    static QByteArray gbk(const QString &s) { return QTextCodec::codecForName("GBK")->fromUnicode(s); }
    static QByteArray utf16crlf(const QString &s)
    {
        QString t = s;
        // Lines get CR LF first, then the text is stored as two bytes per code unit behind the
        // mark ff fe. That mark says little-endian while utf16() gives the host's order, so the
        // bytes fit their mark on a little-endian host.
        t.replace("\n", "\r\n");
        QByteArray out("\xff\xfe", 2);
        out += QByteArray(reinterpret_cast<const char *>(t.utf16()), t.size() * 2);
        return out;
    }
    static QString chinese()
    {
        // "print('hello, world')" commented in Chinese, long enough for the detector.
        return QString::fromUtf8("-- \xe8\xbf\x99\xe6\x98\xaf\xe4\xb8\x80\xe4\xb8\xaa\xe6\xb5\x8b\xe8\xaf\x95\xe8"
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
        QTest::newRow("empty") << QByteArray() << "UTF-8";
        QTest::newRow("ascii") << QByteArray("print('hi')\n") << "ASCII";
        // GBK bytes are reported as GB18030, the larger encoding that contains GBK, so decoding
        // with the reported codec gives the same text.
        QTest::newRow("gbk") << gbk(chinese().repeated(4)) << "GB18030";
        QTest::newRow("utf-16 bom crlf") << utf16crlf(chinese()) << "UTF-16";
        QTest::newRow("utf-8") << chinese().repeated(4).toUtf8() << "UTF-8";
    }

    void detect()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, expected);
        QCOMPARE(detectTextCodec(write("d.lua", bytes)), expected);
    }

    void detectMissing()
    {
        QCOMPARE(detectTextCodec(m_dir.filePath("missing.lua")), QString("the file text code check failed!"));
    }

    void convert_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("charset");
        QTest::addColumn<QByteArray>("expected");
        const QByteArray utf8 = chinese().toUtf8();
        QTest::newRow("gbk detected") << gbk(chinese().repeated(4)) << QString() << chinese().repeated(4).toUtf8();
        QTest::newRow("utf-16 crlf") << utf16crlf(chinese()) << QString() << utf8;
        // Text that is UTF-8 already keeps its CR LF, whereas the converted UTF-16 row comes out
        // with plain LF. The blanks around the charset name must not make it an unknown one.
        QTest::newRow("utf-8 untouched") << QByteArray("a\r\nb") << QString(" UTF-8 ") << QByteArray("a\r\nb");
        QTest::newRow("ascii untouched") << QByteArray("x = 1\r\n") << QString() << QByteArray("x = 1\r\n");
        QTest::newRow("empty untouched") << QByteArray() << QString() << QByteArray();
    }

    void convert()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, charset);
        QFETCH(QByteArray, expected);
        const QString path = write("c.lua", bytes);
        QCOMPARE(convertFileToUtf8(path, charset), QString());
        QCOMPARE(bytesOf(path), expected);
    }

    void convertMissingFile()
    {
        const QString path = m_dir.filePath("gone.lua");
        QCOMPARE(convertFileToUtf8(path), QString("open file(") + path + ") failed");
        // A failed conversion must not leave an empty file behind, as opening for writing too
        // early would.
        QVERIFY(!QFile::exists(path));
    }

    void readWrite()
    {
        QString text = "untouched";
        const QString missing = m_dir.filePath("no/such.lua");
        QCOMPARE(readFileText(missing, text, QTextCodec::codecForName("UTF-8")),
                 QString("open file(") + missing + ") failed");
        // The text argument keeps its old value when the file cannot be opened, so a caller must
        // look at the returned message and not at the text.
        QCOMPARE(text, QString("untouched"));

        const QString crlf = write("crlf.lua", "a\r\nb\r\n");
        QCOMPARE(readFileText(crlf, text, QTextCodec::codecForName("UTF-8")), QString());
        QCOMPARE(text, QString("a\nb\n"));

        const QString out = m_dir.filePath("out.lua");
        QCOMPARE(writeFileText(out, "x\r\ny\rz", QTextCodec::codecForName("GBK")), QString());
        // Writing drops each CR and keeps each LF: "x\r\ny\rz" becomes "x\nyz", so a lone CR joins
        // its neighbours instead of ending a line.
        QCOMPARE(bytesOf(out), QByteArray("x\nyz"));

        QCOMPARE(writeFileText(missing, "x", nullptr), QString("save file(") + missing + ") failed");
    }

    void editable_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("editable");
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
        // Without an object name the label gets a bare declaration; with one, the same colour is
        // wrapped in a selector for that name.
        setLabelStyle(&label, QString());
        QCOMPARE(label.styleSheet(), QString("color:#a1a2a3;"));
        setLabelStyle(&label, "_label_x");
        QCOMPARE(label.styleSheet(), QString("QLabel#_label_x{color:#a1a2a3;}"));
        QPushButton button;
        setButtonStyle(&button, QString());
        QVERIFY(button.styleSheet().startsWith("QPushButton#{border-image:url(:/images/images/button_back_icon.png)"));
        QVERIFY(button.styleSheet().contains("QPushButton#:pressed,QPushButton#:open{"));
    }
};

// The style test builds widgets, which need an application object, and this macro's main() creates
// it. The moc file has to be included below because the Q_OBJECT class is declared in a source
// file.
QTEST_MAIN(TestTextFiles)
#include "test_textfiles.moc"
