#pragma once
// A coloured strip with the dock's title, used instead of the system's dock title.
#include <QColor>
#include <QFont>
#include <QWidget>

class DockTitleBar : public QWidget
{
    Q_OBJECT
public:
    explicit DockTitleBar(const QString &title, QWidget *parent = nullptr);

    void setTitleColors(const QColor &background, int height, const QColor &textColor);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_title;
    QColor m_background;
    QColor m_textColor;
    int m_height = 0;
    bool m_coloured = false;
    // The last minimum size hint and the default font it was measured with.
    mutable QSize m_hint;
    mutable QFont m_hintBase;
};
