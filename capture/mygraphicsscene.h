#pragma once
// The scene of one picture tab; lets a drag of files over the view end in a drop.
#include <QGraphicsScene>

class MyGraphicsScene : public QGraphicsScene
{
    Q_OBJECT
public:
    explicit MyGraphicsScene(QObject *parent = nullptr);
    ~MyGraphicsScene() override;

protected:
    void dragMoveEvent(QGraphicsSceneDragDropEvent *event) override;
};
