// The Chinese translation covers every text the sources pass through
// translation: lupdate run over the sources into a scratch copy of the
// translation files must find nothing new, nothing unfinished and nothing left
// in English; the compiled files beside the executable must say the same.
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QtTest>

namespace
{

struct Entry {
    QString context;
    QString source;
    QString translation;
    QString type; // "unfinished", "vanished", "obsolete" or empty
};

QList<Entry> readTs(const QString &path)
{
    QList<Entry> entries;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return entries;
    QXmlStreamReader xml(&file);
    QString context;
    Entry entry;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            entry = Entry{context, QString(), QString(), QString()};
        } else if (xml.name() == QLatin1String("source")) {
            entry.source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            entry.type = xml.attributes().value(QLatin1String("type")).toString();
            entry.translation = xml.readElementText();
            entries.append(entry);
        }
    }
    if (xml.hasError())
        qWarning("%s: %s", qPrintable(path), qPrintable(xml.errorString()));
    return entries;
}

// Texts the Chinese file keeps as they are: object names, default file names,
// suffixes read back as the chosen item, key names and a ratio.
const QSet<QString> &keptAsTheyAre()
{
    static const QSet<QString> kept{QStringLiteral("_project_list_menu"),
                                    QStringLiteral("_file_menu"),
                                    QStringLiteral("_document_menu"),
                                    QStringLiteral("ui"),
                                    QStringLiteral("main"),
                                    QStringLiteral(".lua"),
                                    QStringLiteral(".json"),
                                    QStringLiteral("Shift+L"),
                                    QStringLiteral("\nShift+L"),
                                    QStringLiteral("Shift+R"),
                                    QStringLiteral("\nShift+R"),
                                    QStringLiteral("1:1")};
    return kept;
}

QStringList placeholders(const QString &text)
{
    QStringList found;
    static const QRegularExpression marker(QStringLiteral("%\\d"));
    auto it = marker.globalMatch(text);
    while (it.hasNext())
        found.append(it.next().captured());
    found.sort();
    return found;
}

bool hasNonAscii(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() > 0x7f)
            return true;
    }
    return false;
}

QString describe(const Entry &e)
{
    return QStringLiteral("[%1] \"%2\"").arg(e.context, e.source);
}

} // namespace

class TestTranslations : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_scratch;
    QList<Entry> m_chinese;
    QList<Entry> m_english;

private slots:
    void initTestCase()
    {
        QVERIFY(m_scratch.isValid());
        const QString sourceDir = qEnvironmentVariable("LUMORA_SOURCE_DIR");
        QVERIFY2(!sourceDir.isEmpty(), "LUMORA_SOURCE_DIR is not set");
        QProcess update;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LUPDATE"), QStringLiteral(LUMORA_LUPDATE));
        update.setProcessEnvironment(env);
        update.setProcessChannelMode(QProcess::MergedChannels);
        update.start(QStringLiteral("bash"), {sourceDir + QStringLiteral("/scripts/update-translations"),
                                              QStringLiteral("--into"), m_scratch.path()});
        QVERIFY(update.waitForFinished(120000));
        QVERIFY2(update.exitStatus() == QProcess::NormalExit && update.exitCode() == 0,
                 update.readAll().constData());
        m_chinese = readTs(m_scratch.filePath(QStringLiteral("rirezazodavi_cn.ts")));
        m_english = readTs(m_scratch.filePath(QStringLiteral("rirezazodavi_en.ts")));
        // The sources hold some hundreds of texts; a handful means the scan went wrong.
        QVERIFY2(m_chinese.size() > 100, qPrintable(QString::number(m_chinese.size())));
        QCOMPARE(m_english.size(), m_chinese.size());
    }

    void everySourceTextHasAChineseTranslation()
    {
        QStringList problems;
        for (const Entry &e : qAsConst(m_chinese)) {
            if (e.type == QLatin1String("vanished") || e.type == QLatin1String("obsolete"))
                continue;
            if (!e.type.isEmpty() || e.translation.isEmpty())
                problems << describe(e) + QStringLiteral(" is not translated");
            else if (!keptAsTheyAre().contains(e.source) && !hasNonAscii(e.translation))
                problems << describe(e) + QStringLiteral(" is still English: \"%1\"").arg(e.translation);
            else if (placeholders(e.source) != placeholders(e.translation))
                problems << describe(e) + QStringLiteral(" loses or adds a %-placeholder");
        }
        QVERIFY2(problems.isEmpty(),
                 qPrintable(QStringLiteral("\n") + problems.join(QLatin1Char('\n')) +
                            QStringLiteral("\nrun scripts/update-translations and translate these in "
                                           "resources/translations/rirezazodavi_cn.ts")));
    }

    void keyTextsHaveAnEnglishTranslation()
    {
        // A source like "action_refresh_project_list" is a key: without an
        // entry it would show as it is in English too.
        static const QRegularExpression key(QStringLiteral("^[a-z]+(_[a-z]+)+$"));
        QStringList problems;
        int keys = 0;
        for (const Entry &e : qAsConst(m_english)) {
            if (!key.match(e.source).hasMatch())
                continue;
            ++keys;
            if (!e.type.isEmpty() || e.translation.isEmpty() || e.translation.contains(QLatin1Char('_')))
                problems << describe(e);
        }
        QVERIFY(keys > 0);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    void compiledFilesBesideTheExecutableMatch()
    {
        const QString binDir = qEnvironmentVariable("LUMORA_BIN_DIR");
        QTranslator chinese;
        QVERIFY2(chinese.load(binDir + QStringLiteral("/rirezazodavi_cn.qm")), qPrintable(binDir));
        QStringList problems;
        for (const Entry &e : qAsConst(m_chinese)) {
            if (!e.type.isEmpty())
                continue;
            const QString shown =
                chinese.translate(e.context.toUtf8().constData(), e.source.toUtf8().constData());
            if (shown != e.translation)
                problems << describe(e);
        }
        QVERIFY2(problems.isEmpty(), qPrintable(QStringLiteral("rebuild lumora_translations:\n") +
                                                problems.join(QLatin1Char('\n'))));

        QTranslator english;
        QVERIFY(english.load(binDir + QStringLiteral("/rirezazodavi_en.qm")));
        QCOMPARE(english.translate("MyMainWindow", "action_refresh_project_list"),
                 QStringLiteral("refresh project list"));
        QCOMPARE(chinese.translate("MyMainWindow", "action_refresh_project_list"),
                 QStringLiteral("刷新项目列表"));
    }
    // The English the user reads (the English file's entry, else the source) is
    // written in lower case throughout, as most of it is: a capital only for
    // names and abbreviations. A question ends with a question mark, in
    // Chinese with the full-width one.
    void englishHasOneStyleAndQuestionsAsk()
    {
        static const QSet<QString> names{"Lua",  "Lumora", "JavaDoc", "JavaScript", "Pike",
                                         "Vala", "Shift",  "Ctrl",    "MiB",        "KiB"};
        static const QRegularExpression word(QStringLiteral("[A-Za-z][A-Za-z']*"));
        static const QRegularExpression asks(QStringLiteral("\\b(do you want|are you sure|restart now)\\b"),
                                             QRegularExpression::CaseInsensitiveOption);
        auto isQuestion = [](const QString &text) {
            return text.contains(QLatin1Char('?')) || asks.match(text).hasMatch();
        };
        QMap<QPair<QString, QString>, QString> chinese;
        for (const Entry &e : qAsConst(m_chinese))
            chinese.insert(qMakePair(e.context, e.source), e.translation);
        QStringList problems;
        int questions = 0;
        for (const Entry &e : qAsConst(m_english)) {
            const bool translated = e.type.isEmpty() && !e.translation.isEmpty();
            const QString shown = translated ? e.translation : e.source;
            auto it = word.globalMatch(QString(shown).remove(QLatin1Char('&')));
            while (it.hasNext()) {
                const QString w = it.next().captured();
                if (w.at(0).isUpper() && w != w.toUpper() && !names.contains(w))
                    problems << describe(e) +
                                    QStringLiteral(" reads \"%1\": capital in \"%2\"").arg(shown, w);
            }
            if (!isQuestion(shown))
                continue;
            ++questions;
            if (!shown.trimmed().endsWith(QLatin1Char('?')))
                problems << describe(e) + QStringLiteral(" asks without ending in ?: \"%1\"").arg(shown);
            const QString zh = chinese.value(qMakePair(e.context, e.source)).trimmed();
            if (!zh.endsWith(QChar(0xff1f)))
                problems << describe(e) +
                                QStringLiteral(" asks in Chinese without ending in \uff1f: \"%1\"").arg(zh);
        }
        QVERIFY2(questions > 10, qPrintable(QString::number(questions)));
        QVERIFY2(problems.isEmpty(), qPrintable(QStringLiteral("\n") + problems.join(QLatin1Char('\n'))));
    }

    void whatTheUserReadsIsRight()
    {
        const QString binDir = qEnvironmentVariable("LUMORA_BIN_DIR");
        QTranslator chinese;
        QTranslator english;
        QVERIFY(chinese.load(binDir + QStringLiteral("/rirezazodavi_cn.qm")));
        QVERIFY(english.load(binDir + QStringLiteral("/rirezazodavi_en.qm")));
        // Misspelt source texts read as correct English.
        const struct {
            const char *context;
            const char *source;
            const char *english;
        } rows[] = {
            {"MyWindowTitle", "Language setttings", "language settings"},
            {"MyWindowTitle", "down load app", "download app"},
            {"ConnectDevice", "3.please input you phone ip address and port",
             "3. enter your phone's IP address and port"},
            {"ManageSocket", "running is stoped", "the script has stopped"},
            {"MyToolBar", "disconnect device!", "disconnect the device"},
            {"CheckUpdateVersion", "the current version is lastest", "the current version is the latest"},
            // One word for one thing: what copies a project or files in imports them.
            {"MyMainWindow", "load project", "import project"},
            {"MyWindowTitle", "load project", "import project"},
            {"MyMainWindow", "load file", "import files"},
            {"MyMainWindow", "select the directory you want to load", "select the project folder to import"},
            // ... and the picture editor says colour throughout.
            {"MyCatchScreen", "MyCatchScreen", "pick colour"},
            {"MyCatchScreen", "coordinate color", "coordinate and colour"},
            {"SetLexerDialog", "color", "colour"},
            {"SetLexerDialog", "select color", "select colour"},
            {"QObject", "please select the color first", "please pick a colour first"},
            {"QObject", "application is stoped unexcepted! please report your steps to ",
             "the application stopped unexpectedly! please report your steps to "},
        };
        for (const auto &row : rows)
            QCOMPARE(english.translate(row.context, row.source), QString::fromUtf8(row.english));
        // The picture editor's button opens the colour picking: both languages say so.
        QCOMPARE(english.translate("PictureEdit", "scale"), QStringLiteral("pick colour"));
        QCOMPARE(chinese.translate("PictureEdit", "scale"), QString::fromUtf8("\u53d6\u8272"));
        // The welcome line names the studio as the title bar does.
        for (QTranslator *language : {&chinese, &english}) {
            const QString name = language->translate("MyWindowTitle", "application name");
            QVERIFY(!name.isEmpty());
            QVERIFY2(language->translate("MyMainWindow", "welcome to kiv assist").contains(name),
                     qPrintable(name));
        }
    }
};

QTEST_GUILESS_MAIN(TestTranslations)
#include "test_translations.moc"
