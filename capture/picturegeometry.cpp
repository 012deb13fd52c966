/*
 * Stateless arithmetic that turns mouse points into pixels, corners, colours and crops, and fits
 * dialogs onto a screen area starting at 0, 0. Calls may come in any order; besideWindow only
 * picks a side and leaves the final bounds to clampToScreen.
 */
#include "capture/picturegeometry.h"

#include <QtMath>

#include <algorithm>
#include <cmath>

namespace PictureGeometry
{

double viewScale(const QTransform &transform)
{
    // After a quarter turn m11 is 0 and the factor sits in m12: at zoom 2, m12 is 2 or -2 and the
    // result is 2.
    const double m11 = std::fabs(transform.m11());
    return m11 < 1e-7 ? std::fabs(transform.m12()) : m11;
}

bool insideForMove(const QPointF &point, const QSize &size)
{
    return !(point.x() < 0 || point.y() < 0 || point.x() > size.width() || point.y() > size.height());
}

bool insideForPress(const QPointF &point, const QSize &size)
{
    return point.x() >= 0 && point.x() <= size.width() - 1 && point.y() >= 0 &&
           point.y() <= size.height() - 1;
}

QPoint keyboardPoint(const QPointF &mousePoint, const QSize &size)
{
    int px = int(mousePoint.x());
    int py = int(mousePoint.y());
    px = std::max(px, 0);
    py = std::max(py, 0);
    px = std::min(px, size.width() - 1);
    py = std::min(py, size.height() - 1);
    return QPoint(px, py);
}

QPointF keyCorner(const QPointF &mousePoint, double scale)
{
    if (std::fabs(scale - 1.0) < 1e-7)
        return mousePoint - QPointF(1, 1);
    return mousePoint;
}

QRect selectionRect(const QPointF &first, const QPointF &second)
{
    const QPoint a = first.toPoint();
    const QPoint b = second.toPoint();
    // (10.4, 20.6) and (4.5, 7.2) round to (10, 21) and (5, 7), giving 6 x 15 pixels; equal
    // corners give 1 x 1.
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

QColor pixelColor(const QImage &image, int x, int y)
{
    if (!image.valid(x, y))
        return QColor(Qt::black);
    return QColor::fromRgba(image.pixel(x, y));
}

QImage cropAround(const QImage &image, const QPointF &point)
{
    const int x = int(point.x());
    const int y = int(point.y());
    // Near an edge the rectangle reaches outside, for x = 3 from -7 to 13; copy fills that part
    // with zero pixels, so the point stays in the centre.
    return image.copy(QRect(QPoint(x - cropCentre, y - cropCentre), QPoint(x + cropCentre, y + cropCentre)));
}

QString colorText(const QColor &color)
{
    QString name = color.name(QColor::HexRgb);
    name.replace(0, 1, QStringLiteral("0x"));
    return name;
}

QPoint clampToScreen(const QPoint &target, const QSize &dialog, const QSize &available)
{
    // Upper bound first: a dialog larger than the screen keeps its title bar
    // on the screen.
    int x = std::min(target.x(), available.width() - dialog.width());
    int y = std::min(target.y(), available.height() - dialog.height());
    return QPoint(std::max(x, 0), std::max(y, 0));
}

QPoint besideWindow(const QRect &window, const QSize &dialog, const QSize &available)
{
    const int gap = 8;
    int x = window.right() + 1 + gap;
    if (x + dialog.width() > available.width()) {
        // With 1000 available, a dialog of 300 and a window covering 200 to 699, the right side
        // would end at 1008 and the left start at -108, so x becomes 700.
        const int left = window.left() - gap - dialog.width();
        x = left >= 0 ? left : available.width() - dialog.width();
    }
    return clampToScreen(QPoint(x, window.top()), dialog, available);
}

} // namespace PictureGeometry
