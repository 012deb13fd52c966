#pragma once
// Where a top-level window goes on a screen's free area: the studio's own window and
// the picture editor are placed by the same sums.
#include <QRect>
#include <QSize>

namespace WindowGeometry {

// A rectangle of the given size centred on full.
QRect centred(const QRect &full, const QSize &size);

// Where a window of the given size goes on the available area: each side larger
// than the area cut to four fifths of it, and centred on the area.
QRect fitAndCentre(const QSize &window, const QRect &available);

} // namespace WindowGeometry
