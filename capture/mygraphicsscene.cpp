/*
 * Accepts each drag move without looking at its data, even where no item takes drops.
 */
#include "capture/mygraphicsscene.h"

#include <QGraphicsSceneDragDropEvent>

MyGraphicsScene::MyGraphicsScene(QObject *parent) : QGraphicsScene(parent) {}

MyGraphicsScene::~MyGraphicsScene() = default;

void MyGraphicsScene::dragMoveEvent(QGraphicsSceneDragDropEvent *event) { event->accept(); }
