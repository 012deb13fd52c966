/*
 * Filters the target widget's events: a drag entering it is accepted only if it offers files, and
 * a drop hands its path to the document manager.
 */
#include "editor/documentdrop.h"

#include "editor/documentmanager.h"
#include "widgets/droppedfiles.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QWidget>

DocumentDrop::DocumentDrop(QWidget *target, DocumentManager *documents)
    : QObject(target), m_target(target), m_documents(documents)
{
    m_target->setAcceptDrops(true);
    m_target->installEventFilter(this);
}

bool DocumentDrop::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_target)
        return false;
    if (event->type() == QEvent::DragEnter) {
        auto *enter = static_cast<QDragEnterEvent *>(event);
        if (DroppedFiles::offersFiles(enter->mimeData()))
            enter->acceptProposedAction();
        else
            enter->ignore();
        // True ends the event here, for a refused drag too: the target's own handlers never see
        // it.
        return true;
    }
    if (event->type() == QEvent::Drop) {
        const QString path = DroppedFiles::firstLocalFile(static_cast<QDropEvent *>(event)->mimeData());
        // A drop without a local file opens nothing but is still consumed.
        if (!path.isEmpty())
            m_documents->openDocument(path, false);
        return true;
    }
    return false;
}
