/*
 * Draws the last crop it received as a grid of squares, one per pixel, then frames the centre
 * square on top. setPicture stores the crop and paints at once.
 */
#include "capture/myoverview.h"

#include "capture/picturegeometry.h"

#include <QPainter>

namespace {
// Side of a square in screen pixels; 21 of them make the widget 336 wide.
const int cell = 16;
}

MyOverView::MyOverView(QWidget *parent) : QWidget(parent)
{
    setFixedSize(PictureGeometry::cropSide * cell, PictureGeometry::cropSide * cell);
}

MyOverView::~MyOverView() = default;

void MyOverView::setPicture(const QImage &pic)
{
    // A null crop is dropped, so the last one stays in view.
    if (pic.isNull())
        return;
    crop = pic;
    repaint();
}

void MyOverView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QPen pen = painter.pen();
    pen.setWidth(3);
    pen.setColor(Qt::gray);
    painter.setPen(pen);
    QBrush brush = painter.brush();
    brush.setStyle(Qt::SolidPattern);
    painter.setBrush(brush);
    for (int r = 0; r < PictureGeometry::cropSide; ++r) {
        for (int c = 0; c < PictureGeometry::cropSide; ++c) {
            painter.save();
            // Before the first crop, and beyond a small one, the cell stays unfilled.
            if (crop.valid(c, r))
                brush.setColor(QColor::fromRgba(crop.pixel(c, r)));
            else
                brush.setStyle(Qt::NoBrush);
            painter.setBrush(brush);
            // Both corners belong to the rectangle, so neighbouring squares share their border
            // line.
            painter.drawRect(QRect(QPoint(cell * c, cell * r), QPoint(cell * c + cell, cell * r + cell)));
            painter.restore();
            // The brush is a local copy that restore does not touch: an unfilled cell would
            // otherwise leave the later ones unfilled.
            brush.setStyle(Qt::SolidPattern);
        }
    }
    painter.setBrush(Qt::NoBrush);
    pen.setColor(Qt::red);
    painter.setPen(pen);
    const int centre = PictureGeometry::cropCentre * cell;
    // Drawn last, or the neighbours' grey borders would cover it.
    painter.drawRect(QRect(QPoint(centre, centre), QPoint(centre + cell - 1, centre + cell - 1)));
}
