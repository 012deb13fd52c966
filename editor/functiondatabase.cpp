#include "editor/functiondatabase.h"

#include "base/platform/platformpaths.h"

#include <QDebug>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

QString formatFunctionRecord(const FunctionRecord &record)
{
    // Joined, not filled into "%1$$$$%2...": a field holding "%1" (a Lua
    // pattern capture, say) would otherwise take the next field's text.
    return QStringList{record.name, record.description, record.lexer, record.instruction, record.example}.join(
        QStringLiteral("$$$$"));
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
    if (m_db.isOpen())
        m_db.close();
    // Drop the handle first, so the registration is released without a
    // "still in use" complaint.
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QLatin1String(QSqlDatabase::defaultConnection));
}

bool FunctionDatabase::open()
{
    // Registered anew on every call; the earlier registration goes first.
    m_db = QSqlDatabase();
    if (QSqlDatabase::contains(QLatin1String(QSqlDatabase::defaultConnection)))
        QSqlDatabase::removeDatabase(QLatin1String(QSqlDatabase::defaultConnection));
    m_db = QSqlDatabase::addDatabase("QSQLITE");
    m_db.setDatabaseName(executableDirectory() + "/sys.db");
    // Read only: a missing file must not be left behind as an empty database.
    m_db.setConnectOptions("QSQLITE_OPEN_READONLY");
    if (!m_db.open()) {
        qDebug().noquote() << m_db.lastError().text();
        return false;
    }
    return true;
}

bool FunctionDatabase::isOpen() const
{
    return m_db.isOpen();
}

bool FunctionDatabase::readTable(const QString &table, QStringList &categories, QList<QList<FunctionRecord>> &groups)
{
    if (!m_db.isOpen())
        open();
    const QSqlRecord columns = m_db.record(table);
    if (columns.count() < 7) {
        qDebug().noquote() << QString("table[%1] column is less than 7").arg(table);
        return false;
    }
    QSqlQuery query(m_db);
    if (!query.exec(QString("SELECT * FROM [%1] order by [%2]").arg(table, columns.fieldName(0)))) {
        qDebug().noquote() << query.lastError().text();
        return false;
    }
    while (query.next()) {
        FunctionRecord record;
        record.name = query.value(1).toString().simplified();
        record.description = query.value(2).toString().simplified();
        record.category = query.value(3).toString().simplified();
        record.lexer = query.value(4).toString();
        record.instruction = query.value(5).toString();
        record.example = query.value(6).toString();
        const int at = categories.indexOf(record.category);
        if (at >= 0) {
            groups[at].append(record);
        } else {
            categories.append(record.category);
            groups.append(QList<FunctionRecord>{record});
        }
    }
    return true;
}
