#pragma once
// The search box above a panel's tree; passes Up, Down and Return on to it.
#include <QLineEdit>

class QAbstractItemView;

class MyLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    MyLineEdit(QAbstractItemView *view, QWidget *parent, QWidget *popup = nullptr);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QAbstractItemView *m_view;
    QWidget *m_popup;
};
