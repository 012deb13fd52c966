/*
 * Paints a flat strip with a title and offers layouts a size measured from that title. Until
 * setTitleColors has run, nothing is drawn and no size is suggested. That call also empties the
 * cached hint, which minimumSizeHint fills and sizeHint shares.
 */
#include "app/docktitlebar.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

DockTitleBar::DockTitleBar(const QString &title, QWidget *parent)
    : QWidget(parent)
{
    resize(500, 500);
    setAttribute(Qt::WA_MouseTracking, true);
    m_title = title;
}

void DockTitleBar::setTitleColors(const QColor &background, int height, const QColor &textColor)
{
    m_background = background;
    m_height = height;
    m_textColor = textColor;
    m_coloured = true;
    // The measuring font depends on the height, so the old hint no longer holds.
    m_hint = QSize();
    updateGeometry();
    update();
}

QSize DockTitleBar::minimumSizeHint() const
{
    if (!m_coloured)
        return QSize(-1, -1);
    // Layouts ask again and again while the window is built; each measure shapes the
    // title anew. The answer holds while the default font stays the same.
    const QFont base;
    if (m_hint.isValid() && base == m_hintBase)
        return m_hint;
    QFont font = base;
    // Point sizes must be above zero: height 40 gives 35, height 3 gives 1.
    font.setPointSize(qMax(1, m_height - 5));
    const QRect bounds = QFontMetrics(font).boundingRect(m_title);
    m_hintBase = base;
    // Half the measured size, rounded: a width of 101 becomes 51.
    m_hint = QSize(int(std::lround(bounds.width() / 2.0)), int(std::lround(bounds.height() / 2.0)));
    return m_hint;
}

QSize DockTitleBar::sizeHint() const
{
    return minimumSizeHint();
}

void DockTitleBar::mouseReleaseEvent(QMouseEvent *)
{
}

void DockTitleBar::mouseMoveEvent(QMouseEvent *event)
{
    // Ignored, so the move goes on to the parent widget.
    event->ignore();
}

void DockTitleBar::paintEvent(QPaintEvent *)
{
    if (!m_coloured)
        return;
    QPainter painter(this);
    painter.save();
    painter.fillRect(rect(), QBrush(m_background));
    QFont font = painter.font();
    font.setPointSize(10);
    painter.setFont(font);
    painter.setPen(m_textColor);
    const QRect textRect(QPoint(16, 0), QPoint(rect().right(), m_height - 12));
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, m_title);
    painter.restore();
}
