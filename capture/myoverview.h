#pragma once
// The magnifier of the colour-picking dialog: 21 x 21 pixels as 16-pixel
// squares, the centre one framed in red.
#include <QImage>
#include <QWidget>

class MyOverView : public QWidget
{
    Q_OBJECT
public:
    explicit MyOverView(QWidget *parent = nullptr);
    ~MyOverView() override;

    const QImage &picture() const { return crop; }

public slots:
    void setPicture(const QImage &pic);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage crop;
};
