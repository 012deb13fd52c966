// Files in the sets users write in, made from real translated sentences (the
// message catalogues and the translated manual pages of installed Debian
// packages): each is opened with the conversion declined, must show its text, and
// text typed into it must reach the disk in the file's own set. One-line files are
// where a detector guesses most; scripts hold their few letters in short literals,
// and a long prose header may hide what follows it.
#include "editor/documentmanager.h"
#include "editor/managedocument.h"
#include "editor/textdocument.h"
#include "widgets/mymessagebox.h"
#include "widgets/mytabwidget.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QtEndian>
#include <QtTest>

#include <memory>
#include <set>

class TestCharsetCorpus : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void shortFilesReadAndWriteRight();
    void scriptsInEverySetReadAndWriteRight();

private:
    struct Tally {
        int files = 0;
        int shown = 0;
        int typed = 0;
        int unasked = 0; // typed text written wrong in a guessed set without a question
    };
    // Opens bytes as a file, types typed at the end of its first line and saves;
    // counts what was shown and what reached the disk.
    void tallyFile(const QByteArray &bytes, QTextCodec *codec, const QString &typed, const char *row,
                   int *saveQuestions, Tally &tally);
    int m_serial = 0;

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<MyTabWidget> m_tabs;
    std::unique_ptr<DocumentManager> m_manager;
};

namespace
{
// The translations of a gettext catalogue (.mo), the header entry left out.
QStringList catalogueTranslations(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > 64 * 1024 * 1024)
        return {};
    const QByteArray data = file.readAll();
    if (data.size() < 28)
        return {};
    const auto *raw = reinterpret_cast<const uchar *>(data.constData());
    const bool little = qFromLittleEndian<quint32>(raw) == 0x950412deU;
    if (!little && qFromBigEndian<quint32>(raw) != 0x950412deU)
        return {};
    auto word = [&](qint64 at) -> quint32 {
        if (at < 0 || at + 4 > data.size())
            return 0;
        return little ? qFromLittleEndian<quint32>(raw + at) : qFromBigEndian<quint32>(raw + at);
    };
    const quint32 count = word(8);
    const quint32 translations = word(16);
    QStringList out;
    for (quint32 i = 1; i < count; ++i) {
        const quint32 length = word(translations + 8 * qint64(i));
        const quint32 offset = word(translations + 8 * qint64(i) + 4);
        if (qint64(offset) + length > data.size())
            break;
        // Plural forms are separated by NUL.
        for (const QByteArray &form : QByteArray(data.constData() + offset, int(length)).split('\0'))
            out << QString::fromUtf8(form);
    }
    return out;
}

// Whether line is a sentence of real text that charset holds as it stands.
bool keepSentence(const QString &line, QTextCodec *codec)
{
    if (line.size() < 12 || line.size() > 120)
        return false;
    bool letters = false;
    for (const QChar c : line) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c == QChar::ReplacementCharacter)
            return false;
        letters = letters || (c.unicode() >= 0x80 && c.isLetter());
    }
    if (!letters)
        return false;
    QTextCodec::ConverterState state;
    const QByteArray bytes = codec->fromUnicode(line.constData(), line.size(), &state);
    return state.invalidChars == 0 && codec->toUnicode(bytes) == line;
}

// wanted lines spread evenly over all found.
QStringList spread(const QStringList &found, int wanted)
{
    if (found.size() <= wanted)
        return found;
    QStringList out;
    for (int i = 0; i < wanted; ++i)
        out << found.at(int(qint64(i) * found.size() / wanted));
    return out;
}

// Lines of real text in a language: distinct lines of its catalogues that hold
// letters outside ASCII and that charset can hold, spread evenly over all found.
QStringList sentences(const QStringList &languages, const QByteArray &charset, int wanted,
                      const QStringList &domains = {"coreutils", "git", "bash", "dpkg", "apt", "tar", "grep",
                                                    "sed", "findutils"})
{
    QTextCodec *codec = QTextCodec::codecForName(charset);
    if (!codec)
        return {};
    QStringList found;
    std::set<QString> seen;
    for (const QString &language : languages) {
        for (const QString &domain : domains) {
            const QString path = QStringLiteral("/usr/share/locale/%1/LC_MESSAGES/%2.mo").arg(language, domain);
            for (const QString &message : catalogueTranslations(path)) {
                for (QString line : message.split(QLatin1Char('\n'))) {
                    line = line.trimmed();
                    if (seen.count(line) || !keepSentence(line, codec))
                        continue;
                    seen.insert(line);
                    found << line;
                }
            }
        }
    }
    return spread(found, wanted);
}

// A line some pages hold in UTF-8 read as Latin-1 ("tendrÃ­a"): no real sentence.
bool isMojibake(const QString &line)
{
    QTextCodec::ConverterState toLatin;
    const QByteArray bytes =
        QTextCodec::codecForName("windows-1252")->fromUnicode(line.constData(), line.size(), &toLatin);
    if (toLatin.invalidChars > 0 || std::all_of(bytes.cbegin(), bytes.cend(), [](char b) { return uchar(b) < 0x80; }))
        return false;
    QTextCodec::ConverterState asUtf8;
    QTextCodec::codecForName("UTF-8")->toUnicode(bytes.constData(), bytes.size(), &asUtf8);
    return asUtf8.invalidChars == 0;
}

// Lines of running text of the translated manual pages of a language (a spread
// of its pages, unpacked by gzip in one go), their roff markup taken out.
QStringList manualSentences(const QString &language, QTextCodec *codec)
{
    QStringList pages;
    for (const char *section : {"man1", "man5", "man8"}) {
        QDirIterator it(QStringLiteral("/usr/share/man/%1/%2").arg(language, QLatin1String(section)),
                        {QStringLiteral("*.gz")}, QDir::Files);
        while (it.hasNext())
            pages << it.next();
    }
    pages.sort();
    pages = spread(pages, 60);
    if (pages.isEmpty())
        return {};
    QProcess gzip;
    gzip.start(QStringLiteral("gzip"), QStringList{QStringLiteral("-dc")} + pages);
    if (!gzip.waitForFinished(30000))
        return {};
    static const QRegularExpression font(QStringLiteral(R"(\\f(\(..|\[[^\]]*\]|.))"));
    static const QRegularExpression escaped(QStringLiteral(R"(\\[-&/,|^ ])"));
    QStringList found;
    std::set<QString> seen;
    for (const QByteArray &raw : gzip.readAllStandardOutput().split('\n')) {
        if (raw.startsWith('.') || raw.startsWith('\'') || raw.startsWith("\\\""))
            continue;
        QString line = QString::fromUtf8(raw);
        line.remove(font).replace(escaped, QStringLiteral(" "));
        line = line.simplified();
        if (line.contains(QLatin1Char('\\')) || seen.count(line) || !keepSentence(line, codec) ||
            isMojibake(line))
            continue;
        seen.insert(line);
        found << line;
    }
    return found;
}

// A short literal of a sentence as a script holds one: one to three words from the
// first with a letter outside ASCII, or three to eight characters of a text
// written without blanks.
QString shortLiteral(const QString &sentence, int seed)
{
    QString text = sentence;
    text.remove(QLatin1Char('"')).remove(QLatin1Char('\\'));
    int first = 0;
    while (first < text.size() && !(text.at(first).unicode() >= 0x80 && text.at(first).isLetter()))
        ++first;
    if (first >= text.size())
        return QString();
    const bool blanks = text.count(QLatin1Char(' ')) * 12 >= text.size();
    if (!blanks)
        return text.mid(first, 3 + seed % 6).trimmed();
    const int start = text.lastIndexOf(QLatin1Char(' '), first) + 1;
    int stop = start;
    for (int words = 1 + seed % 3; words > 0 && stop >= 0; --words)
        stop = text.indexOf(QLatin1Char(' '), stop + 1);
    return (stop < 0 ? text.mid(start) : text.mid(start, stop - start)).trimmed();
}

// The ASCII lines scripts are mostly made of.
const char *const scriptLines[] = {
    "local count = 0",
    "for i = 1, 10 do",
    "  count = count + i",
    "end",
    "local function tap(x, y)",
    "  touchDown(1, x, y)",
    "  mSleep(50)",
    "  touchUp(1, x, y)",
    "end",
    "if count > 20 then",
    "  print(count)",
    "end",
    "tap(100, 200)",
    "mSleep(1000)",
    "local points = {1, 2, 3}",
    "local width, height = getScreenSize()",
};

enum class Shape { OneLine, Script, ProseHeader };

// A script of lineCount lines of ASCII around the literals (each on a line of its
// own), after a first line of ASCII; prose, when given, is a long comment before it all.
QString script(int lineCount, const QStringList &literals, const QStringList &prose)
{
    QStringList out{QStringLiteral("-- task")};
    if (!prose.isEmpty()) {
        out << QStringLiteral("--[[");
        out << prose;
        out << QStringLiteral("]]");
    }
    const int pool = int(sizeof scriptLines / sizeof *scriptLines);
    int literal = 0;
    for (int i = 0; i < lineCount; ++i) {
        if (literal < literals.size() && i == (literal + 1) * lineCount / (literals.size() + 1)) {
            out << (literal ? QStringLiteral("toast(\"%1\")") : QStringLiteral("local message = \"%1\""))
                       .arg(literals.at(literal));
            ++literal;
        }
        out << QLatin1String(scriptLines[i % pool]);
    }
    out << QStringLiteral("return count");
    return out.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// The question before a file is opened is declined; every question of the save is
// answered Yes, and counted.
void answerSaveQuestions(int *saveQuestions)
{
    MyMessageBox::setResponder([saveQuestions](QWidget *, const QString &title, const QString &, int, int) {
        if (title == QLatin1String("convert to utf-8"))
            return int(QMessageBox::No);
        ++*saveQuestions;
        return int(QMessageBox::Yes);
    });
}

struct Row {
    const char *name;
    QStringList languages;
    QByteArray charset; // the file's own set
    QString typed;      // what the user types into line 1
    int files;
    bool strayLatin1 = false; // UTF-8 with one byte of Latin-1 in it
};
} // namespace

void TestCharsetCorpus::init()
{
    // Every save syncs the file: in memory that costs nothing.
    const QString shm = QStringLiteral("/dev/shm");
    m_dir = QFileInfo(shm).isDir() && QFileInfo(shm).isWritable()
                ? std::make_unique<QTemporaryDir>(shm + QStringLiteral("/charset-XXXXXX"))
                : std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_tabs = std::make_unique<MyTabWidget>();
    m_manager = std::make_unique<DocumentManager>(m_tabs.get(), nullptr, nullptr, nullptr,
                                                  QMap<DocumentKind, QsciLexer *>(),
                                                  QTextCodec::codecForName("UTF-8"));
}

void TestCharsetCorpus::cleanup()
{
    MyMessageBox::setResponder(nullptr);
    m_manager.reset();
    m_tabs.reset();
    m_dir.reset();
}

void TestCharsetCorpus::tallyFile(const QByteArray &bytes, QTextCodec *codec, const QString &typed,
                                  const char *row, int *saveQuestions, Tally &tally)
{
    const QString path = m_dir->filePath(QStringLiteral("f%1.lua").arg(++m_serial));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    }
    const QString expected = QString(codec->toUnicode(bytes)).replace(QLatin1String("\r\n"), QLatin1String("\n"));
    m_manager->openDocument(path, true);
    QCOMPARE(m_manager->documentPaths().size(), 1);
    ManageDocument *document = m_manager->documentOf(path);
    TextDocument *editor = document->editor();
    ++tally.files;
    if (editor->text() == expected) {
        ++tally.shown;
    } else if (qEnvironmentVariableIsSet("CORPUS_DEBUG")) {
        const QStringList want = expected.split(QLatin1Char('\n'));
        const QStringList got = editor->text().split(QLatin1Char('\n'));
        for (int i = 0; i < want.size() && i < got.size(); ++i) {
            if (want.at(i) != got.at(i)) {
                qInfo().noquote() << row << document->readAs() << want.at(i) << "|" << got.at(i);
                break;
            }
        }
    }
    // Typed at the end of the first line and saved.
    editor->insertAt(typed, 0, editor->text(0).size() - 1);
    const QString seen = editor->text();
    const int asked = *saveQuestions;
    const bool guessed = document->readingGuessed();
    const QString readAs = document->readAs();
    m_manager->saveDocument(0);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    const QString onDisk = codec->toUnicode(written).replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QString intended = expected;
    intended.insert(intended.indexOf(QLatin1Char('\n')), typed);
    if (!document->isModified() && onDisk == seen && seen == intended)
        ++tally.typed;
    else if (qEnvironmentVariableIsSet("CORPUS_DEBUG"))
        qInfo().noquote() << row << "typed, read as" << readAs << editor->text(0).trimmed();
    if (!document->isModified() && onDisk == seen && seen == intended)
        ;
    else if (guessed && *saveQuestions == asked && written != bytes)
        ++tally.unasked;
    m_manager->closeDocument(0, true);
    QCOMPARE(m_manager->documentPaths().size(), 0);
}

// Every row at once: a change that mends one set by breaking another shows here.
void TestCharsetCorpus::shortFilesReadAndWriteRight()
{
    const Row rows[] = {
        {"windows-1252 German", {"de"}, "windows-1252", QString::fromUtf8(" öä"), 600},
        {"windows-1252 Spanish", {"es"}, "windows-1252", QString::fromUtf8(" ñá"), 600},
        {"windows-1252 French", {"fr"}, "windows-1252", QString::fromUtf8(" éà"), 600},
        {"windows-1252 Portuguese", {"pt", "pt_BR"}, "windows-1252", QString::fromUtf8(" ãç"), 600},
        {"ISO-8859-1 German", {"de"}, "ISO-8859-1", QString::fromUtf8(" öä"), 600},
        {"windows-1251 Russian", {"ru"}, "windows-1251", QString::fromUtf8(" ёж"), 600},
        {"KOI8-R Russian", {"ru"}, "KOI8-R", QString::fromUtf8(" ёж"), 600},
        {"ISO-8859-7 Greek", {"el"}, "ISO-8859-7", QString::fromUtf8(" αβγ"), 600},
        {"GBK", {"zh_CN"}, "GBK", QString::fromUtf8(" 中文"), 600},
        {"Big5", {"zh_TW"}, "Big5", QString::fromUtf8(" 中文"), 600},
        {"Shift_JIS", {"ja"}, "Shift_JIS", QString::fromUtf8(" 日本語"), 600},
        {"EUC-JP", {"ja"}, "EUC-JP", QString::fromUtf8(" 日本語"), 600},
        {"EUC-KR", {"ko"}, "EUC-KR", QString::fromUtf8(" 한국어"), 600},
        {"UTF-8 French, one Latin-1 byte", {"fr"}, "UTF-8", QString::fromUtf8(" été"), 200, true},
        {"UTF-8 Russian, one Latin-1 byte", {"ru"}, "UTF-8", QString::fromUtf8(" жд"), 200, true},
    };

    int saveQuestions = 0;
    answerSaveQuestions(&saveQuestions);

    QString table = QStringLiteral("\n%1 %2 %3 %4\n")
                        .arg(QStringLiteral("set"), -34)
                        .arg("shown right", 12)
                        .arg("typed right", 12)
                        .arg("guessed, unasked", 17);
    QStringList short_;
    QStringList failed;
    for (const Row &row : rows) {
        QTextCodec *codec = QTextCodec::codecForName(row.charset);
        QVERIFY2(codec, row.charset.constData());
        const QStringList lines = sentences(row.languages, row.charset, row.files);
        if (lines.size() < row.files) {
            short_ << QStringLiteral("%1 (%2 sentences)").arg(QLatin1String(row.name)).arg(lines.size());
            continue;
        }
        Tally tally;
        for (int i = 0; i < lines.size(); ++i) {
            // Half the files end their lines with CR LF.
            const QByteArray end = i % 2 ? "\r\n" : "\n";
            QByteArray bytes = "-- " + codec->fromUnicode(lines.at(i));
            if (row.strayLatin1)
                bytes += " caf\xe9"; // a Latin-1 word in a UTF-8 comment
            bytes += end + "return 1" + end;
            tallyFile(bytes, codec, row.typed, row.name, &saveQuestions, tally);
            if (QTest::currentTestFailed())
                return;
        }
        table += QStringLiteral("%1 %2 %3 %4\n")
                     .arg(QLatin1String(row.name), -34)
                     .arg(QStringLiteral("%1/%2").arg(tally.shown).arg(tally.files), 12)
                     .arg(QStringLiteral("%1/%2").arg(tally.typed).arg(tally.files), 12)
                     .arg(tally.unasked, 17);
        // However a set is guessed, typed text never goes into it wrong without a question.
        if (tally.shown * 100 < tally.files * 95 || tally.typed * 100 < tally.files * 95 || tally.unasked > 0)
            failed << QLatin1String(row.name);
    }
    qInfo().noquote() << table;
    QVERIFY2(failed.isEmpty(), qPrintable(QStringLiteral("below 95%, or typed text written wrong unasked: ") +
                                          failed.join(", ")));
    if (!short_.isEmpty())
        QSKIP(qPrintable(QStringLiteral("too few sentences in the installed catalogues: ") +
                         short_.join(", ")));
}

// Every set users write in, in the three shapes files come in: a one-line file, a
// script of ASCII with one or two short literals, and a script after a prose
// header of some 2 KB. The sentences are those of the translated manual pages (and
// catalogues not read above).
void TestCharsetCorpus::scriptsInEverySetReadAndWriteRight()
{
    struct ScriptRow {
        const char *name;
        const char *language; // of the manual pages
        QByteArray charset;
        QString typed;
        QStringList catalogues = {}; // of the language, when its pages are few
        bool lateMarks = false;      // marks only windows-1252 has come after the prose header
        bool strayLatin1 = false;    // UTF-8 with one byte of Latin-1 in it
        bool held = false;           // typed right in every shape too (the others print it only)
    };
    // Catalogues of packages the test above does not read.
    const QStringList catalogues = {"glib20", "gtk20", "libc", "make", "man-db", "Linux-PAM", "adduser",
                                    "PackageKit", "gettext-tools", "gettext-runtime", "debconf", "e2fsprogs",
                                    "util-linux", "shadow", "psmisc", "xz", "gnupg2", "wget", "diffutils"};
    const ScriptRow rows[] = {
        {"windows-1252 German", "de", "windows-1252", QString::fromUtf8(" öä"), {}, true, false, true},
        {"windows-1252 French", "fr", "windows-1252", QString::fromUtf8(" éà"), {}, true, false, true},
        {"windows-1252 Spanish", "es", "windows-1252", QString::fromUtf8(" ñá"), {}, true, false, true},
        {"ISO-8859-15 French", "fr", "ISO-8859-15", QString::fromUtf8(" éà"), {}, false, false, true},
        {"windows-1250 Polish", "pl", "windows-1250", QString::fromUtf8(" łą")},
        {"windows-1250 Czech", "cs", "windows-1250", QString::fromUtf8(" řč")},
        {"windows-1250 Hungarian", "hu", "windows-1250", QString::fromUtf8(" őű")},
        {"ISO-8859-2 Polish", "pl", "ISO-8859-2", QString::fromUtf8(" łą")},
        {"ISO-8859-2 Czech", "cs", "ISO-8859-2", QString::fromUtf8(" řč")},
        {"ISO-8859-2 Hungarian", "hu", "ISO-8859-2", QString::fromUtf8(" őű")},
        {"windows-1254 Turkish", "tr", "windows-1254", QString::fromUtf8(" ığş")},
        {"ISO-8859-9 Turkish", "tr", "ISO-8859-9", QString::fromUtf8(" ığş")},
        {"KOI8-U Ukrainian", "uk", "KOI8-U", QString::fromUtf8(" їє")},
        {"windows-1251 Russian", "ru", "windows-1251", QString::fromUtf8(" ёж")},
        {"KOI8-R Russian", "ru", "KOI8-R", QString::fromUtf8(" ёж"), {}, false, false, true},
        {"GBK", "zh_CN", "GBK", QString::fromUtf8(" 中文"), {}, false, false, true},
        {"Big5", "zh_TW", "Big5", QString::fromUtf8(" 中文"), {}, false, false, true},
        {"Shift_JIS", "ja", "Shift_JIS", QString::fromUtf8(" 日本語"), {}, false, false, true},
        {"EUC-JP", "ja", "EUC-JP", QString::fromUtf8(" 日本語"), {}, false, false, true},
        {"EUC-KR", "ko", "EUC-KR", QString::fromUtf8(" 한국어"), catalogues, false, false, true},
        {"UTF-8 Polish, one Latin-1 byte", "pl", "UTF-8", QString::fromUtf8(" łą"), {}, false, true, true},
    };
    // Files of each row and shape: enough for a share, few enough for CI.
    const int files = qEnvironmentVariableIntValue("CORPUS_FILES") > 0 ? qEnvironmentVariableIntValue("CORPUS_FILES")
                                                                       : 32;
    int saveQuestions = 0;
    answerSaveQuestions(&saveQuestions);
    QString table = QStringLiteral("\n%1 %2 %3 %4 %5\n")
                        .arg(QStringLiteral("set"), -32)
                        .arg(QStringLiteral("shape"), -12)
                        .arg("shown right", 12)
                        .arg("typed right", 12)
                        .arg("wrong, unasked", 15);
    QStringList short_;
    QStringList failed;
    QTextCodec *windows1252 = QTextCodec::codecForName("windows-1252");
    for (const ScriptRow &row : rows) {
        QTextCodec *codec = QTextCodec::codecForName(row.charset);
        QVERIFY2(codec, row.charset.constData());
        // The sentences must hold in the set the bytes are made in.
        QTextCodec *holder = row.strayLatin1 ? QTextCodec::codecForName("ISO-8859-2") : codec;
        QStringList found = manualSentences(QLatin1String(row.language), holder);
        if (!row.catalogues.isEmpty())
            found += sentences({QLatin1String(row.language)}, holder->name(), 100000, row.catalogues);
        if (found.size() < 2 * files) {
            short_ << QStringLiteral("%1 (%2 sentences)").arg(QLatin1String(row.name)).arg(found.size());
            continue;
        }
        // The prose of the header: sentences without the marks that come after it.
        QStringList plain;
        for (const QString &line : qAsConst(found)) {
            const QByteArray in1252 = windows1252->fromUnicode(line);
            if (!row.lateMarks || std::none_of(in1252.cbegin(), in1252.cend(), [](char b) {
                    return uchar(b) >= 0x80 && uchar(b) < 0xA0;
                }))
                plain << line;
        }
        for (const Shape shape : {Shape::OneLine, Shape::Script, Shape::ProseHeader}) {
            Tally tally;
            for (int i = 0; i < files; ++i) {
                const QString sentence = found.at(int(qint64(i) * found.size() / files));
                QString text;
                if (shape == Shape::OneLine) {
                    text = QStringLiteral("-- ") + sentence + QStringLiteral("\nreturn 1\n");
                } else {
                    QStringList literals{shortLiteral(sentence, i)};
                    if (i % 2)
                        literals << shortLiteral(found.at((int(qint64(i) * found.size() / files) + 7) %
                                                          found.size()),
                                                 i / 2);
                    literals.removeAll(QString());
                    QStringList prose;
                    if (shape == Shape::ProseHeader) {
                        int size = 0;
                        for (int k = 0; size < 2200; ++k) {
                            const QString line = plain.at((i * 37 + k) % plain.size());
                            prose << line;
                            size += codec->fromUnicode(line).size() + 1;
                        }
                        // The quotes, dash and ellipsis of the literal come after the 2 KB.
                        if (row.lateMarks && !literals.isEmpty())
                            literals.first() = QString::fromUtf8("“%1” – …").arg(literals.first());
                    }
                    text = script(10 + (i * 7) % 31, literals, prose);
                }
                // Half the files end their lines with CR LF.
                if (i % 2)
                    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
                QByteArray bytes = holder->fromUnicode(text);
                if (row.strayLatin1) {
                    // UTF-8 text with one Latin-1 byte (é) on its first line.
                    bytes = codec->fromUnicode(text);
                    bytes.insert(bytes.indexOf('\r') >= 0 ? bytes.indexOf('\r') : bytes.indexOf('\n'),
                                 " d\xe9j\xc3\xa0");
                }
                tallyFile(bytes, codec, row.typed, row.name, &saveQuestions, tally);
                if (QTest::currentTestFailed())
                    return;
            }
            const char *shapeName = shape == Shape::OneLine ? "one line" : shape == Shape::Script ? "script" : "prose 2 KB";
            table += QStringLiteral("%1 %2 %3 %4 %5\n")
                         .arg(QLatin1String(row.name), -32)
                         .arg(QLatin1String(shapeName), -12)
                         .arg(QStringLiteral("%1/%2").arg(tally.shown).arg(tally.files), 12)
                         .arg(QStringLiteral("%1/%2").arg(tally.typed).arg(tally.files), 12)
                         .arg(tally.unasked, 15);
            // Typed text never goes into a guessed set unasked; every row reads right,
            // and the rows held write right.
            if (tally.shown * 100 < tally.files * 95 ||
                (row.held && tally.typed * 100 < tally.files * 95) || tally.unasked > 0)
                failed << QStringLiteral("%1 (%2)").arg(QLatin1String(row.name), QLatin1String(shapeName));
        }
    }
    qInfo().noquote() << table;
    QVERIFY2(failed.isEmpty(), qPrintable(QStringLiteral("below 95%, or typed text written wrong unasked: ") +
                                          failed.join(", ")));
    if (!short_.isEmpty())
        QSKIP(qPrintable(QStringLiteral("too few sentences in the installed manual pages: ") + short_.join(", ")));
}

QTEST_MAIN(TestCharsetCorpus)
#include "test_charset_corpus.moc"
