/*
 * A see-through frame that passes pointer moves up to its parent widget.
 */
#include "widgets/projectwidget.h"

#include <QMouseEvent>

ProjectWidget::ProjectWidget(QWidget *parent)
    : QFrame(parent)
{
    setWindowOpacity(1.0);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground, true);
    setStyleSheet("background:transparent;");
    // Without tracking, moves arrive only while a button is held.
    setAttribute(Qt::WA_MouseTracking, true);
}

void ProjectWidget::mouseMoveEvent(QMouseEvent *event)
{
    event->ignore();
}
