#pragma once
// What a drag and drop of files brings: a list of addresses, of which the
// studio takes the first, when it is a local file.
class QMimeData;
class QString;

namespace DroppedFiles
{
// The drag carries addresses (a drop onto the studio may bring a file).
bool offersFiles(const QMimeData *data);
// The local path of the drop's first address; empty when there is none or it is not a local file.
QString firstLocalFile(const QMimeData *data);
} // namespace DroppedFiles
