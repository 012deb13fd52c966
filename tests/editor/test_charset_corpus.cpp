// Short files in the sets users write in, made from real translated sentences
// (the message catalogues of installed Debian packages): each is opened with the
// conversion declined, must show its text, and text typed into it must reach the
// disk in the file's own set. One-line files are where a detector guesses most.
#include "editor/documentmanager.h"
#include "editor/managedocument.h"
#include "editor/textdocument.h"
#include "widgets/mymessagebox.h"
#include "widgets/mytabwidget.h"

#include <QDir>
#include <QFile>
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

private:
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

// Lines of real text in a language: distinct lines of its catalogues that hold
// letters outside ASCII and that charset can hold, spread evenly over all found.
QStringList sentences(const QStringList &languages, const QByteArray &charset, int wanted)
{
    QTextCodec *codec = QTextCodec::codecForName(charset);
    if (!codec)
        return {};
    QStringList found;
    std::set<QString> seen;
    for (const QString &language : languages) {
        for (const char *domain :
             {"coreutils", "git", "bash", "dpkg", "apt", "tar", "grep", "sed", "findutils"}) {
            const QString path =
                QStringLiteral("/usr/share/locale/%1/LC_MESSAGES/%2.mo").arg(language, QLatin1String(domain));
            for (const QString &message : catalogueTranslations(path)) {
                for (QString line : message.split(QLatin1Char('\n'))) {
                    line = line.trimmed();
                    if (line.size() < 12 || line.size() > 120 || seen.count(line))
                        continue;
                    bool letters = false;
                    bool control = false;
                    for (const QChar c : line) {
                        control = control || c.unicode() < 0x20 || c.unicode() == 0x7F;
                        letters = letters || (c.unicode() >= 0x80 && c.isLetter());
                    }
                    if (control || !letters)
                        continue;
                    QTextCodec::ConverterState state;
                    const QByteArray bytes = codec->fromUnicode(line.constData(), line.size(), &state);
                    if (state.invalidChars > 0 || codec->toUnicode(bytes) != line)
                        continue;
                    seen.insert(line);
                    found << line;
                }
            }
        }
    }
    if (found.size() <= wanted)
        return found;
    QStringList spread;
    for (int i = 0; i < wanted; ++i)
        spread << found.at(int(qint64(i) * found.size() / wanted));
    return spread;
}

struct Row {
    const char *name;
    QStringList languages;
    QByteArray charset; // the file's own set
    QString typed;      // what the user types into line 1
    int files;
    bool strayLatin1 = false; // UTF-8 with one byte of Latin-1 in it
};

struct Tally {
    int files = 0;
    int shown = 0;
    int typed = 0;
    int unasked = 0; // typed text written wrong in a guessed set without a question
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
    m_manager = std::make_unique<DocumentManager>(
        m_tabs.get(), nullptr, nullptr, nullptr, QMap<int, QsciLexer *>(), QTextCodec::codecForName("UTF-8"));
}

void TestCharsetCorpus::cleanup()
{
    MyMessageBox::setResponder(nullptr);
    m_manager.reset();
    m_tabs.reset();
    m_dir.reset();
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

    // The question before a file is opened is declined; every question of the save is answered Yes.
    int saveQuestions = 0;
    MyMessageBox::setResponder([&saveQuestions](QWidget *, const QString &title, const QString &, int, int) {
        if (title == QLatin1String("convert to utf-8"))
            return int(QMessageBox::No);
        ++saveQuestions;
        return int(QMessageBox::Yes);
    });

    QString table = QStringLiteral("\n%1 %2 %3 %4\n")
                        .arg(QStringLiteral("set"), -34)
                        .arg("shown right", 12)
                        .arg("typed right", 12)
                        .arg("guessed, unasked", 17);
    QStringList short_;
    QStringList failed;
    int serial = 0;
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
            const QString path = m_dir->filePath(QStringLiteral("f%1.lua").arg(++serial));
            {
                QFile file(path);
                QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
            }
            const QString expected =
                QString(codec->toUnicode(bytes)).replace(QLatin1String("\r\n"), QLatin1String("\n"));
            m_manager->openDocument(path, true);
            QCOMPARE(m_manager->documents().size(), 1);
            ManageDocument *document = m_manager->documentAt(0);
            TextDocument *editor = document->editor();
            ++tally.files;
            if (editor->text() == expected)
                ++tally.shown;
            else if (qEnvironmentVariableIsSet("CORPUS_DEBUG"))
                qInfo().noquote() << row.name << document->readAs() << lines.at(i) << "|" << editor->text(0);
            // Typed at the end of the comment line and saved.
            editor->insertAt(row.typed, 0, editor->text(0).size() - 1);
            const QString seen = editor->text();
            const int asked = saveQuestions;
            const bool guessed = document->readingGuessed();
            m_manager->saveDocument(0);
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray written = file.readAll();
            const QString onDisk =
                codec->toUnicode(written).replace(QLatin1String("\r\n"), QLatin1String("\n"));
            QString intended = expected;
            intended.insert(intended.indexOf(QLatin1Char('\n')), row.typed);
            if (!document->isModified() && onDisk == seen && seen == intended)
                ++tally.typed;
            else if (guessed && saveQuestions == asked && written != bytes)
                ++tally.unasked;
            m_manager->closeDocument(0, true);
            QCOMPARE(m_manager->documents().size(), 0);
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

QTEST_MAIN(TestCharsetCorpus)
#include "test_charset_corpus.moc"
