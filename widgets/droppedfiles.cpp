/*
 * Reads the addresses from a drag's data, taking null data as a drag that carries none.
 */
#include "widgets/droppedfiles.h"

#include <QMimeData>
#include <QString>
#include <QUrl>

namespace DroppedFiles
{

bool offersFiles(const QMimeData *data)
{
    return data && data->hasUrls();
}

QString firstLocalFile(const QMimeData *data)
{
    const QList<QUrl> urls = data ? data->urls() : QList<QUrl>();
    return urls.isEmpty() ? QString() : urls.first().toLocalFile();
}

} // namespace DroppedFiles
