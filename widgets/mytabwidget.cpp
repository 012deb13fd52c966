/*
 * Ignores pointer moves, so Qt offers them to the parent widget.
 */
#include "widgets/mytabwidget.h"

#include <QMouseEvent>

MyTabWidget::MyTabWidget(QWidget *parent)
    : QTabWidget(parent)
{
}

void MyTabWidget::mouseMoveEvent(QMouseEvent *event)
{
    event->ignore();
}
