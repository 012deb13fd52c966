#pragma once
// The function reference: "sys.db" beside the executable, one table per language.
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

struct FunctionRecord
{
    QString name;
    QString description;
    QString category;
    QString lexer;
    QString instruction;
    QString example;
};

// name, description, call form, parameter table and example joined by "$$$$".
QString formatFunctionRecord(const FunctionRecord &record);
// The autocompletion entry of a record: the call form, or the text between
// its first and second "=" when it has one.
QString functionCompletionEntry(const FunctionRecord &record);

class FunctionDatabase
{
public:
    FunctionDatabase();
    ~FunctionDatabase();
    FunctionDatabase(const FunctionDatabase &) = delete;
    FunctionDatabase &operator=(const FunctionDatabase &) = delete;

    bool open();
    bool isOpen() const;
    bool readTable(const QString &table, QStringList &categories, QList<QList<FunctionRecord>> &groups);

private:
    QSqlDatabase m_db;
};
