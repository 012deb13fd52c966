#pragma once
// What the editor tests do to a window: open a text as a document, find a
// control of the UI panel.
#include "app/mymainwindow.h"
#include "editor/commandpanels.h"
#include "editor/documentmanager.h"
#include "editor/mytreeview.h"
#include "editor/textdocument.h"

#include <QAbstractItemModel>
#include <QFile>
#include <QModelIndex>
#include <QTemporaryDir>

// Writes text to name in dir, opens it in the window and returns its editor
// (null when the file could not be written).
inline TextDocument *openTextIn(MyMainWindow *w, const QTemporaryDir &dir, const QString &name, const QString &text)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return nullptr;
    file.write(text.toUtf8());
    file.close();
    w->documentManager()->openDocument(path, false);
    return w->currentDocument();
}

// The UI panel's entry whose text starts with prefix and a blank.
inline QModelIndex uiControlIndex(MyMainWindow *w, const QString &prefix)
{
    QAbstractItemModel *model = w->commandPanels()->uiCommandView()->model();
    for (int r = 0; r < model->rowCount(); ++r) {
        const QModelIndex index = model->index(r, 0);
        // "Label" in the English studio, "Label 标签" in the Chinese one.
        if (index.data().toString().section(' ', 0, 0) == prefix)
            return index;
    }
    return QModelIndex();
}
