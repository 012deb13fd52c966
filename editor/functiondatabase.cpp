#include "editor/functiondatabase.h"

#include "base/platform/platformpaths.h"

#include <QDebug>
#include <QFile>
#include <QLocale>

#include <sqlite3.h>

QString formatFunctionRecord(const FunctionRecord &record)
{
    // Joined, not filled into "%1$$$$%2...": a field holding "%1" (a Lua
    // pattern capture, say) would otherwise take the next field's text.
    return QStringList{record.name, record.description, record.lexer, record.instruction, record.example}
        .join(QStringLiteral("$$$$"));
}

QString functionCompletionEntry(const FunctionRecord &record)
{
    if (record.lexer.contains(QLatin1Char('='))) {
        const QStringList parts = record.lexer.split(QLatin1Char('='));
        if (parts.size() > 1)
            return parts.at(1).simplified();
    }
    return record.lexer;
}

FunctionDatabase::FunctionDatabase()
{
    open();
}

FunctionDatabase::~FunctionDatabase()
{
    close();
}

void FunctionDatabase::close()
{
    if (m_db)
        sqlite3_close(m_db);
    m_db = nullptr;
}

bool FunctionDatabase::open()
{
    // Opened anew on every call; the earlier connection goes first.
    close();
    const QByteArray path = QFile::encodeName(executableDirectory() + "/sys.db");
    // Read only: a missing file must not be left behind as an empty database.
    sqlite3 *db = nullptr;
    const int result = sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    if (result != SQLITE_OK) {
        qDebug().noquote() << QString("Error opening database %1: %2")
                                  .arg(QFile::decodeName(path),
                                       QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(result)));
        sqlite3_close(db);
        return false;
    }
    m_db = db;
    return true;
}

bool FunctionDatabase::isOpen() const
{
    return m_db != nullptr;
}

namespace
{
// A prepared statement, finalised when it goes out of scope.
struct Statement {
    sqlite3_stmt *handle = nullptr;
    ~Statement() { sqlite3_finalize(handle); }
};

// A cell as the toolkit's variant would give it as text: numbers as their decimal text.
QString cellText(sqlite3_stmt *statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return QString::number(sqlite3_column_int64(statement, column));
    case SQLITE_FLOAT:
        return QString::number(sqlite3_column_double(statement, column), 'g', QLocale::FloatingPointShortest);
    case SQLITE_NULL:
        return QString();
    default: {
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
        return QString::fromUtf8(text, sqlite3_column_bytes(statement, column));
    }
    }
}

QString lastError(sqlite3 *db)
{
    return QString::fromUtf8(sqlite3_errmsg(db));
}

// The table's column names in order; empty for a missing table or an unreadable file.
QStringList tableColumns(sqlite3 *db, const QString &table)
{
    QStringList columns;
    Statement info;
    QString escaped = table;
    escaped.replace(QLatin1Char('"'), QLatin1String("\"\""));
    const QByteArray sql = QString("PRAGMA table_info(\"%1\")").arg(escaped).toUtf8();
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &info.handle, nullptr) != SQLITE_OK)
        return columns;
    while (sqlite3_step(info.handle) == SQLITE_ROW)
        columns << cellText(info.handle, 1);
    return columns;
}
} // namespace

bool FunctionDatabase::readTable(const QString &table, QStringList &categories,
                                 QList<QList<FunctionRecord>> &groups)
{
    if (!m_db)
        open();
    const QStringList columns = m_db ? tableColumns(m_db, table) : QStringList();
    if (columns.count() < 7) {
        qDebug().noquote() << QString("table[%1] column is less than 7").arg(table);
        return false;
    }
    Statement query;
    const QByteArray sql = QString("SELECT * FROM [%1] order by [%2]").arg(table, columns.at(0)).toUtf8();
    if (sqlite3_prepare_v2(m_db, sql.constData(), -1, &query.handle, nullptr) != SQLITE_OK) {
        qDebug().noquote() << lastError(m_db);
        return false;
    }
    int step;
    while ((step = sqlite3_step(query.handle)) == SQLITE_ROW) {
        FunctionRecord record;
        record.name = cellText(query.handle, 1).simplified();
        record.description = cellText(query.handle, 2).simplified();
        record.category = cellText(query.handle, 3).simplified();
        record.lexer = cellText(query.handle, 4);
        record.instruction = cellText(query.handle, 5);
        record.example = cellText(query.handle, 6);
        const int at = categories.indexOf(record.category);
        if (at >= 0) {
            groups[at].append(record);
        } else {
            categories.append(record.category);
            groups.append(QList<FunctionRecord>{record});
        }
    }
    // A file damaged behind the rows read so far keeps those rows.
    if (step != SQLITE_DONE)
        qDebug().noquote() << lastError(m_db);
    return true;
}
