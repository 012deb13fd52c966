#pragma once
// The function reference: "sys.db" beside the executable, one table per language.
#include <QList>
#include <QString>
#include <QStringList>

struct sqlite3;

struct FunctionRecord {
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
    void close();

    // Read through SQLite itself: the toolkit's SQL driver is a plugin that is
    // searched for and loaded at start, which cost the first picture of the window.
    sqlite3 *m_db = nullptr;
};
