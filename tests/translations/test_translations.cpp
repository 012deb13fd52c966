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

// What the English user reads: the English file's entry, else the source.
QString english(const Entry &e)
{
    return e.type.isEmpty() && !e.translation.isEmpty() ? e.translation : e.source;
}

// Pieces the code puts after a text of its own that begins the sentence
// ("the manifest(" + path + ") " + "is not a regular file").
const QSet<QPair<QString, QString>> &continuations()
{
    static const QSet<QPair<QString, QString>> pieces{
        {"ManageProject", "is not a regular file"},
        {"ManageProject", "is larger than %1 KiB"},
        {"ManageProject", "cannot be read"},
        {"ManageProject", "is not UTF-8 text"},
        {"ManageProject", "is not valid JSON: %1 at byte %2"},
        {"ManageProject", "does not hold one JSON object"},
        {"Constants", "the Lumora support group in the studio's community"},
        {"QObject", "report error forum"},
    };
    return pieces;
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
        QCOMPARE(english.translate("ProjectExplorer", "action_refresh_project_list"),
                 QStringLiteral("Refresh project list"));
        QCOMPARE(chinese.translate("ProjectExplorer", "action_refresh_project_list"),
                 QStringLiteral("刷新项目列表"));
    }
    // Every English entry is finished: an unfinished one shows its source text,
    // which is written in the sources' own lower-case shorthand.
    void everyEnglishEntryIsFinished()
    {
        QStringList problems;
        for (const Entry &e : qAsConst(m_english)) {
            if (e.type == QLatin1String("vanished") || e.type == QLatin1String("obsolete"))
                continue;
            if (!e.type.isEmpty() || e.translation.isEmpty())
                problems << describe(e);
        }
        QVERIFY2(problems.isEmpty(),
                 qPrintable(QStringLiteral("\nnot finished in resources/translations/rirezazodavi_en.ts:\n") +
                            problems.join(QLatin1Char('\n'))));
    }

    // The English reads in sentence case, as the toolkit's own dialogs do: a
    // capital at the start of each text and each sentence in it, elsewhere only
    // for names and abbreviations. A question ends with a question mark, in
    // Chinese with the full-width one.
    void englishIsInSentenceCaseAndQuestionsAsk()
    {
        static const QSet<QString> names{"Lua",   "Lumora", "JavaDoc", "JavaScript", "Pike", "Vala",
                                         "Shift", "Ctrl",   "MiB",     "KiB",        "Home"};
        static const QRegularExpression word(QStringLiteral("[A-Za-z][A-Za-z']*"));
        // What may open a sentence inside a text: its start, a full stop, an
        // exclamation or question mark, a colon, a line break, a numbering or an
        // opening bracket or quote.
        static const QRegularExpression sentenceStart(
            QStringLiteral("(^|[.!?:]\\s+|\\n|^\\d\\.\\s*|[(\"]\\s*)$"));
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
        int checked = 0;
        for (const Entry &e : qAsConst(m_english)) {
            const QString shown = QString(english(e)).remove(QLatin1Char('&'));
            // A piece that goes on a sentence begun elsewhere starts as it must there.
            const bool startsASentence = !continuations().contains(qMakePair(e.context, e.source)) &&
                                         !keptAsTheyAre().contains(e.source) && !shown.isEmpty() &&
                                         shown.at(0).isLetter();
            if (startsASentence) {
                ++checked;
                if (!shown.at(0).isUpper())
                    problems << describe(e) +
                                    QStringLiteral(" reads \"%1\": no capital at the start").arg(shown);
            }
            auto it = word.globalMatch(shown);
            while (it.hasNext()) {
                const QRegularExpressionMatch m = it.next();
                const QString w = m.captured();
                if (!w.at(0).isUpper() || w == w.toUpper() || names.contains(w))
                    continue;
                if (sentenceStart.match(shown.left(m.capturedStart())).hasMatch())
                    continue;
                problems << describe(e) + QStringLiteral(" reads \"%1\": capital in \"%2\"").arg(shown, w);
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
        QVERIFY2(checked > 300, qPrintable(QString::number(checked)));
        QVERIFY2(questions > 10, qPrintable(QString::number(questions)));
        QVERIFY2(problems.isEmpty(), qPrintable(QStringLiteral("\n") + problems.join(QLatin1Char('\n'))));
    }

    // A space before "(" ("run (F5)", "the file (/path)") and after ":" in a
    // message; a colon between numbers ("1:1", "%1:%2") is not punctuation.
    void englishPunctuationIsSpaced()
    {
        static const QRegularExpression tightBracket(QStringLiteral("\\S\\("));
        static const QRegularExpression tightColon(QStringLiteral(":(?=[^\\s\\d%/])"));
        QStringList problems;
        for (const Entry &e : qAsConst(m_english)) {
            const QString shown = english(e);
            if (tightBracket.match(shown).hasMatch())
                problems << describe(e) + QStringLiteral(" reads \"%1\": no space before (").arg(shown);
            if (tightColon.match(shown).hasMatch())
                problems << describe(e) + QStringLiteral(" reads \"%1\": no space after :").arg(shown);
        }
        QVERIFY2(problems.isEmpty(), qPrintable(QStringLiteral("\n") + problems.join(QLatin1Char('\n'))));
    }

    // A question or notice is titled by its subject ("Delete file", "Save file"),
    // never by a "tip" shared by all: no source passes that title through translation.
    void noNoticeIsTitledTip()
    {
        QStringList problems;
        for (const Entry &e : qAsConst(m_english)) {
            if (e.source.compare(QLatin1String("tip"), Qt::CaseInsensitive) == 0 &&
                e.type != QLatin1String("vanished") && e.type != QLatin1String("obsolete"))
                problems << e.context;
        }
        QVERIFY2(problems.isEmpty(), qPrintable(QStringLiteral("titled \"tip\" in ") + problems.join(", ")));
    }

    void englishCallsEachThingByOneName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("variants");
        // The name, and a pattern of the other names the same thing must not go by.
        const struct {
            const char *name;
            const char *variants;
        } rows[] = {
            {"connect to device", "connect (a|the)? ?device|add device"},
            {"disconnect from device", "disconnect (the )?device|disconnect to"},
            {"code check", "^check\\b(?! for)"},
            {"format code", "\\bsort\\b"},
            {"screenshots", "catch screen|\\bcapture"},
            {"folder", "\\bdir(ectory|ectories|s)?\\b|\\bdirectry\\b"},
            {"import", "\\bload(s|ed|ing)?\\b"},
            {"delete", "\\bremov(e|es|ed|ing)\\b"},
            {"colour", "\\bcolor"},
            {"studio", "\\bIDE\\b"},
            // A folder's own name is quoted.
            {"UI", "(?-i)(?<!\")\\bui\\b"},
            {"picture", "\\bimage"},
            {"close document", "current page"},
        };
        for (const auto &row : rows)
            QTest::newRow(row.name) << QString::fromUtf8(row.name) << QString::fromUtf8(row.variants);
    }

    void englishCallsEachThingByOneName()
    {
        QFETCH(QString, name);
        QFETCH(QString, variants);
        const QRegularExpression other(variants, QRegularExpression::CaseInsensitiveOption);
        QVERIFY(other.isValid());
        QStringList problems;
        int uses = 0;
        for (const Entry &e : qAsConst(m_english)) {
            // Names kept as they are (default file names) are not words of the text.
            if (keptAsTheyAre().contains(e.source))
                continue;
            const QString shown = QString(english(e)).remove(QLatin1Char('&'));
            if (shown.contains(name, Qt::CaseInsensitive))
                ++uses;
            if (other.match(shown).hasMatch())
                problems << describe(e) + QStringLiteral(" reads \"%1\"").arg(shown);
        }
        QVERIFY2(uses > 0, qPrintable(name));
        QVERIFY2(problems.isEmpty(), qPrintable(QStringLiteral("\ncall it \"%1\":\n").arg(name) +
                                                problems.join(QLatin1Char('\n'))));
    }

    // The Chinese calls each thing by one name too (and keeps "UTF-8" as it is written).
    void chineseCallsEachThingByOneName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("variants");
        const struct {
            const char *name;
            const char *variants;
        } rows[] = {
            {"开发工具", "工作室"},
            {"UTF-8", "utf-8|Utf-8"},
            {"连接设备", "添加设备"},
            {"代码检查", "^检查$"},
            {"导出脚本", "导出项目"},
            {"关闭文档", "关闭当前页"},
            {"截图", "截屏|抓图|屏幕截图"},
        };
        for (const auto &row : rows)
            QTest::newRow(row.name) << QString::fromUtf8(row.name) << QString::fromUtf8(row.variants);
    }

    void chineseCallsEachThingByOneName()
    {
        QFETCH(QString, name);
        QFETCH(QString, variants);
        const QRegularExpression other(variants);
        QVERIFY(other.isValid());
        QStringList problems;
        int uses = 0;
        for (const Entry &e : qAsConst(m_chinese)) {
            if (!e.type.isEmpty())
                continue;
            if (e.translation.contains(name))
                ++uses;
            if (other.match(e.translation).hasMatch())
                problems << describe(e) + QStringLiteral(" reads \"%1\"").arg(e.translation);
        }
        QVERIFY2(uses > 0, qPrintable(name));
        QVERIFY2(problems.isEmpty(), qPrintable(QStringLiteral("\ncall it \"%1\":\n").arg(name) +
                                                problems.join(QLatin1Char('\n'))));
    }

    // Where two entries (a menu and a toolbar link, a menu and a tab's menu) start the
    // same action or name the same window, they read the same, in both languages.
    void sameThingSameWords_data()
    {
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("otherContext");
        QTest::addColumn<QString>("otherSource");
        QTest::addColumn<bool>("englishToo");
        QTest::newRow("toolbar link and menu connect")
            << "MyToolBar" << "add device ip" << "MyWindowTitle" << "connect to device" << true;
        QTest::newRow("toolbar and menu code check") << "MyToolBar" << "check" << "MyWindowTitle" << "code check" << true;
        QTest::newRow("project list and menu export")
            << "ProjectExplorer" << "export project" << "MyWindowTitle" << "export script" << true;
        QTest::newRow("menu and tab close")
            << "MyWindowTitle" << "close current page" << "DocumentTabMenu" << "close document" << true;
        QTest::newRow("F6 menu and toolbar") << "MyWindowTitle" << "catch screen" << "MyToolBar" << "catch screen" << true;
        // In English the window is "Screenshots" and its button "Take a screenshot"; in Chinese both are 截图.
        QTest::newRow("F6 button and its window")
            << "MyToolBar" << "catch screen" << "PictureEdit" << "PictureEdit" << true;
        QTest::newRow("window and its take-a-screenshot button")
            << "PictureEdit" << "PictureEdit" << "PictureEdit" << "catch" << false;
    }

    void sameThingSameWords()
    {
        QFETCH(QString, context);
        QFETCH(QString, source);
        QFETCH(QString, otherContext);
        QFETCH(QString, otherSource);
        QFETCH(bool, englishToo);
        const QString binDir = qEnvironmentVariable("LUMORA_BIN_DIR");
        QTranslator chinese;
        QTranslator english;
        QVERIFY(chinese.load(binDir + QStringLiteral("/rirezazodavi_cn.qm")));
        QVERIFY(english.load(binDir + QStringLiteral("/rirezazodavi_en.qm")));
        QList<QTranslator *> languages{&chinese};
        if (englishToo)
            languages << &english;
        for (QTranslator *language : languages) {
            const QString one = language->translate(context.toUtf8().constData(), source.toUtf8().constData());
            const QString two =
                language->translate(otherContext.toUtf8().constData(), otherSource.toUtf8().constData());
            QVERIFY2(!one.isEmpty(), qPrintable(context + "/" + source));
            QCOMPARE(one, two);
        }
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
            {"MyWindowTitle", "Language setttings", "Language settings"},
            {"MyWindowTitle", "down load app", "Download app"},
            {"ConnectDevice", "3.please input you phone ip address and port",
             "3. Enter your phone's IP address and port"},
            {"ManageSocket", "running is stoped", "The script has stopped"},
            {"MyToolBar", "disconnect device!", "Disconnect from device"},
            {"CheckUpdateVersion", "the current version is lastest", "The current version is the latest"},
            // One word for one thing: what copies a project or files in imports them.
            {"ProjectExplorer", "load project", "Import project"},
            {"MyWindowTitle", "load project", "Import project"},
            {"ProjectExplorer", "load file", "Import files"},
            {"ProjectExplorer", "select the directory you want to load", "Select the project folder to import"},
            // ... and the picture editor says colour throughout.
            {"MyCatchScreen", "MyCatchScreen", "Pick colour"},
            {"MyCatchScreen", "coordinate color", "Coordinate and colour"},
            {"SetLexerDialog", "color", "Colour"},
            {"SetLexerDialog", "select color", "Select colour"},
            {"MyCatchScreen", "please select the color first", "Please pick a colour first"},
            {"QObject", "application is stoped unexcepted! please report your steps to ",
             "The studio stopped unexpectedly! Please report your steps to "},
            // The toolbar's F6 opens the screenshots window; the window's own button takes one.
            {"MyToolBar", "catch screen", "Screenshots"},
            {"MyToolBar", "catch screen(F6)", "Screenshots (F6)"},
            {"PictureEdit", "catch", "Take a screenshot"},
            // A message goes on after its colon with a space.
            {"ProjectExplorer", "export script failed:", "Exporting the script failed: "},
            {"ProjectExplorer", "copy file failed:", "Copying the file failed: "},
            {"SearchReplaceDialog", "can't find text:", "Cannot find the text: "},
            {"CommonFunctions", "sort code failed! ", "Formatting the code failed: "},
            {"MyCatchScreen", "generate code failed! ", "Generating code failed: "},
            {"MyToolBar", "run(F5)", "Run (F5)"},
            // The close question says what No does; a group's entry says that it empties the group.
            {"DocumentManager", "do you want to save the modified file(%1)?",
             "The file (%1) has unsaved edits (No: they are dropped and the file is closed). Do you want to save "
             "them?"},
            {"DocumentManager", "do you want to save the modified file(%1) first (No: its edits stay unsaved)?",
             "The file (%1) has unsaved edits (No: they stay unsaved). Do you want to save them first?"},
            {"ProjectExplorer", "empty the folder", "Delete everything in the folder"},
            {"ProjectExplorer", "remove the folder", "Delete folder"},
        };
        for (const auto &row : rows)
            QCOMPARE(english.translate(row.context, row.source), QString::fromUtf8(row.english));
        // The picture editor's button opens the colour picking: both languages say so.
        QCOMPARE(english.translate("PictureEdit", "scale"), QStringLiteral("Pick colour"));
        QCOMPARE(chinese.translate("PictureEdit", "scale"), QString::fromUtf8("\u53d6\u8272"));
        QVERIFY(chinese.translate("DocumentManager", "do you want to save the modified file(%1)?")
                    .contains(QString::fromUtf8("选“否”则丢弃修改")));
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
