/*
 * Cuts the oversized sides of a window, then centres it on the area.
 */
#include "widgets/windowgeometry.h"

namespace WindowGeometry {

QRect centred(const QRect &full, const QSize &size)
{
    // Averaging the edges keeps the offset of an area not at the origin.
    const int cx = (full.left() + full.right()) / 2;
    const int cy = (full.top() + full.bottom()) / 2;
    const int hw = size.width() / 2;
    const int hh = size.height() / 2;
    return QRect(QPoint(cx - hw, cy - hh), QPoint(cx + hw, cy + hh));
}

QRect fitAndCentre(const QSize &window, const QRect &available)
{
    int w = window.width();
    int h = window.height();
    // Sides are tested separately: 1200x600 on 1000x700 becomes 800x600.
    if (w > available.width())
        w = int(available.width() * 0.8);
    if (h > available.height())
        h = int(available.height() * 0.8);
    return centred(available, QSize(w, h));
}

} // namespace WindowGeometry
