#include "editor/functiondatabase.h"

#include "app/platform/platformpaths.h"

#include <QDebug>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

QString formatFunctionRecord(const FunctionRecord &record)
{
    return QString("%1$$$$%2$$$$%3$$$$%4$$$$%5")
        .arg(record.name)
        .arg(record.description)
        .arg(record.lexer)
        .arg(record.instruction)
        .arg(record.example);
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
}

bool FunctionDatabase::open()
{
    m_db = QSqlDatabase::addDatabase("QSQLITE");
    m_db.setDatabaseName(executableDirectory() + "/sys.db");
    // Read only: a missing file must not be left behind as an empty database.
    m_db.setConnectOptions("QSQLITE_OPEN_READONLY");
    if (!m_db.open()) {
        qDebug() << m_db.lastError().text();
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
        qDebug() << QString("table[%1] column is less than 7").arg(table);
        return false;
    }
    QSqlQuery query(m_db);
    if (!query.exec(QString("SELECT * FROM [%1] order by [%2]").arg(table, columns.fieldName(0)))) {
        qDebug() << query.lastError().text();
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
