#pragma once
// Transparent container of the project views and the log panel.
#include <QFrame>

class ProjectWidget : public QFrame
{
    Q_OBJECT
public:
    explicit ProjectWidget(QWidget *parent = nullptr);

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
};
