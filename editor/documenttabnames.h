#pragma once
// The names on the document tabs: the file's name, marked "*" while it has unsaved
// edits. Two files of one name say whose they are: the project's name when a
// project holds the file, else the nearest folder above it that holds its own
// project file, else the folder it lies in.
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class DocumentTabNames
{
public:
    struct Tab {
        QString path; // empty: a tab without a document, which gets no name
        bool modified = false;
    };
    // The project file holding a path, empty when none.
    using ProjectFileOf = std::function<QString(const QString &)>;

    // The names of tabs, in their order.
    static QStringList names(const QList<Tab> &tabs, const ProjectFileOf &projectFileOf);
};
