#pragma once
// What a document's file is, by its suffix: it picks the lexer, the panel the
// command strip shows for it, and whether the check and the fold apply.
#include <QMetaType>
#include <QString>

enum class DocumentKind {
    Other = 0,
    Lua = 1,
    Json = 2,
};
Q_DECLARE_METATYPE(DocumentKind)

// ".lua" or ".json" in any case; Other for every other file.
DocumentKind kindOf(const QString &path);
