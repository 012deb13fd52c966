#include "widgets/droppedfiles.h"

#include <QMimeData>
#include <QString>
#include <QUrl>

namespace DroppedFiles
{

bool offersFiles(const QMimeData *data)
{
    return data && data->hasFormat(QStringLiteral("text/uri-list"));
}

QString firstLocalFile(const QMimeData *data)
{
    const QList<QUrl> urls = data ? data->urls() : QList<QUrl>();
    return urls.isEmpty() ? QString() : urls.first().toLocalFile();
}

} // namespace DroppedFiles
