/*
 * Leaves pointer moves unaccepted, so Qt passes them on to the parent widget; painting stays
 * QDockWidget's.
 */
#include "widgets/mydockwidget.h"

#include <QMouseEvent>

MyDockWidget::MyDockWidget(QWidget *parent)
    : QDockWidget(parent, Qt::WindowFlags())
{
}

void MyDockWidget::paintEvent(QPaintEvent *event)
{
    QDockWidget::paintEvent(event);
}

void MyDockWidget::mouseMoveEvent(QMouseEvent *event)
{
    event->ignore();
}
