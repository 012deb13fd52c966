/*
 * Looks only at the end of the path, never into the file: "a.lua.bak" gives Other.
 */
#include "editor/documentkind.h"

DocumentKind kindOf(const QString &path)
{
    if (path.endsWith(QLatin1String(".lua"), Qt::CaseInsensitive))
        return DocumentKind::Lua;
    if (path.endsWith(QLatin1String(".json"), Qt::CaseInsensitive))
        return DocumentKind::Json;
    return DocumentKind::Other;
}
