#pragma once
// Coordinate and pixel arithmetic of the picture views and the colour-picking
// dialog, kept apart from the widgets so that it can be checked on its own.
#include <QColor>
#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>
#include <QTransform>

namespace PictureGeometry
{

// Side of the magnifier crop and its centre pixel.
const int cropSide = 21;
const int cropCentre = 10;

// The zoom factor of a view transform that is only ever scaled.
double viewScale(const QTransform &transform);

// Moves keep working on the right and bottom edge lines; presses stop at the
// last pixel.
bool insideForMove(const QPointF &point, const QSize &size);
bool insideForPress(const QPointF &point, const QSize &size);

// The pixel that keyboard picks use: the mouse point truncated and clamped
// into the picture (the picture must not be empty).
QPoint keyboardPoint(const QPointF &mousePoint, const QSize &size);

// A corner set by key: one less in x and y at 1:1.
QPointF keyCorner(const QPointF &mousePoint, double scale);

// The selected area from two corners: each rounded to the nearest pixel, the
// smaller coordinates first, corners inclusive. Never the null rectangle, so
// a finished selection is not mistaken for a cancelled one.
QRect selectionRect(const QPointF &first, const QPointF &second);

// The colour of pixel (x, y), black outside the picture.
QColor pixelColor(const QImage &image, int x, int y);

// The 21 x 21 crop centred on the pixel under point.
QImage cropAround(const QImage &image, const QPointF &point);

// "0xrrggbb".
QString colorText(const QColor &color);

// Keeps a dialog of the given size inside 0 .. available - size; one larger
// than the screen goes to 0 so its title bar stays reachable.
QPoint clampToScreen(const QPoint &target, const QSize &dialog, const QSize &available);

// Where a tool dialog first appears: right of the window when it fits there,
// else left of it, else as far right as the screen allows; kept on screen.
QPoint besideWindow(const QRect &window, const QSize &dialog, const QSize &available);

} // namespace PictureGeometry
