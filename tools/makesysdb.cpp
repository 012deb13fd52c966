// Builds the function reference database from its SQL text:
//   lumora_makesysdb <input.sql> <output.db>
// The database is written to a temporary file beside the output and renamed
// into place only when every statement ran, so a failed build leaves no
// half-filled sys.db behind.
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTextStream>

#include <cstdio>

namespace {

// Statements split at semicolons outside string literals; "--" comments
// outside literals are dropped.
QStringList splitStatements(const QString &sql)
{
    QStringList statements;
    QString current;
    // True between the opening and closing quote, where semicolons and dashes are plain text.
    bool inString = false;
    for (int i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (inString) {
            current += c;
            if (c == QLatin1Char('\'')) {
                // A doubled quote inside a literal stands for one quote. In 'it''s; ok' both
                // quotes are taken together and the literal stays open, so the semicolon after
                // them does not split the statement.
                if (i + 1 < sql.size() && sql.at(i + 1) == QLatin1Char('\'')) {
                    current += sql.at(++i);
                } else {
                    inString = false;
                }
            }
            continue;
        }
        if (c == QLatin1Char('\'')) {
            inString = true;
            current += c;
        } else if (c == QLatin1Char('-') && i + 1 < sql.size() && sql.at(i + 1) == QLatin1Char('-')) {
            // Stops on the newline, which the outer loop then steps over. One newline is put back
            // in the comment's place so the words around it stay apart: "a--x", newline, "b"
            // becomes "a", newline, "b".
            while (i < sql.size() && sql.at(i) != QLatin1Char('\n'))
                ++i;
            current += QLatin1Char('\n');
        } else if (c == QLatin1Char(';')) {
            // Blank pieces are skipped, so ";;" or a trailing comment yields no empty statement.
            if (!current.trimmed().isEmpty())
                statements << current.trimmed();
            current.clear();
        } else {
            current += c;
        }
    }
    // The last statement needs no closing semicolon.
    if (!current.trimmed().isEmpty())
        statements << current.trimmed();
    return statements;
}

// Returns the exit code, so main can report and leave in one statement.
int fail(const QString &text)
{
    std::fprintf(stderr, "lumora_makesysdb: %s\n", qPrintable(text));
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3)
        return fail("usage: lumora_makesysdb <input.sql> <output.db>");
    QFile input(args.at(1));
    if (!input.open(QIODevice::ReadOnly))
        return fail(QString("cannot read %1").arg(args.at(1)));
    const QString sql = QString::fromUtf8(input.readAll());

    const QString output = QFileInfo(args.at(2)).absoluteFilePath();
    const QString temporary = output + ".part";
    // SQLite would open a leftover temporary file as an existing database, and its old tables
    // would mix with the new ones.
    QFile::remove(temporary);
    bool ok = true;
    QString error;
    {
        // The connection and the query live in this block because removeDatabase expects no object
        // to be using the connection when it is called.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "makesysdb");
        db.setDatabaseName(temporary);
        if (!db.open()) {
            ok = false;
            error = db.lastError().text();
        } else {
            // One transaction spans the whole script; otherwise SQLite would commit after each
            // statement, which is far slower.
            db.transaction();
            QSqlQuery query(db);
            for (const QString &statement : splitStatements(sql)) {
                if (!query.exec(statement)) {
                    ok = false;
                    // Both texts are filled in by one call, so a percent sign in the error text is
                    // not taken for a placeholder. Long statements are cut to 200 characters.
                    error = QString("%1\n%2").arg(query.lastError().text(), statement.left(200));
                    break;
                }
            }
            if (ok && !db.commit()) {
                ok = false;
                error = db.lastError().text();
            }
            // The query lets go of its statement before the connection closes.
            query.clear();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase("makesysdb");
    if (!ok) {
        QFile::remove(temporary);
        return fail(error);
    }
    // QFile::rename refuses to overwrite, so the old database has to go first.
    QFile::remove(output);
    if (!QFile::rename(temporary, output)) {
        QFile::remove(temporary);
        return fail(QString("cannot write %1").arg(output));
    }
    return 0;
}
