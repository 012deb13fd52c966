#pragma once
// The tree of a panel: reports Return and, in its card form, shows the
// function help card instead of a tooltip.
#include <QTreeView>

class MyTreeView : public QTreeView
{
    Q_OBJECT
public:
    MyTreeView(QWidget *popup, QWidget *parent);
    explicit MyTreeView(QWidget *parent = nullptr);

    QWidget *popup() const;

    // Where the card of the given size goes for a request at global point g,
    // with the top edge of the view's window at windowTop.
    static QRect placeCard(const QRect &card, const QPoint &g, int windowTop);

signals:
    void enterPress();

protected:
    bool event(QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QWidget *m_popup = nullptr;
    bool m_cardTips = false;
};
