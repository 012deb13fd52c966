/*
 * A tree that turns tooltip requests on childless items into a help card, placed near the mouse.
 * The item's text and data roles fill the card; requests elsewhere hide it. Only the constructor
 * taking a popup turns this on, and the other keeps ordinary tooltips.
 */
#include "editor/mytreeview.h"

#include "editor/instruction.h"

#include <QAbstractProxyModel>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QStandardItemModel>
#include <QToolTip>

MyTreeView::MyTreeView(QWidget *popup, QWidget *parent) : QTreeView(parent), m_popup(popup), m_cardTips(true)
{
    setMouseTracking(true);
}

MyTreeView::MyTreeView(QWidget *parent) : QTreeView(parent)
{
    setMouseTracking(true);
}

QWidget *MyTreeView::popup() const
{
    return m_popup;
}

// For a 300 x 200 card, g (500, 600) and windowTop 800, the card stays above the point at (500,
// 400). With windowTop 100 it moves left to (189, 400). With g.y 150 it would not fit above, so it
// goes to (189, 1).
QRect MyTreeView::placeCard(const QRect &card, const QPoint &g, int windowTop)
{
    const int w = card.width();
    const int h = card.height();
    QRect r(g.x(), g.y() - h, w, h);
    if (g.y() < h)
        r.moveTopLeft(QPoint(g.x() - 11 - w, 1));
    else if (windowTop - h / 2.0 < g.y())
        r.moveTopLeft(QPoint(g.x() - 11 - w, g.y() - h));
    return r;
}

bool MyTreeView::event(QEvent *event)
{
    if (event->type() != QEvent::ToolTip || !m_cardTips)
        return QTreeView::event(event);

    auto *help = static_cast<QHelpEvent *>(event);
    // The request reaches the view from its viewport, in the view's coordinates.
    const QModelIndex index = indexAt(viewport()->mapFrom(this, help->pos()));
    QStandardItem *item = nullptr;
    if (index.isValid()) {
        QModelIndex source = index;
        QAbstractItemModel *model = this->model();
        if (auto *proxy = qobject_cast<QAbstractProxyModel *>(model)) {
            source = proxy->mapToSource(index);
            model = proxy->sourceModel();
        }
        if (auto *items = qobject_cast<QStandardItemModel *>(model))
            item = items->itemFromIndex(source);
    }

    if (index.isValid() && item && item->rowCount() == 0 && m_popup) {
        m_popup->show();
        const QStringList parts = item->data(Qt::UserRole + 2).toString().split(QStringLiteral("$$$$"));
        const QString category = item->data(Qt::UserRole + 1).toString();
        const QString text = item->text();
        // The name ends at the first blank: "print (x)" gives "print".
        const int blank = text.indexOf(QLatin1Char(' '));
        const QString name = blank < 0 ? text : text.left(blank);
        QRect rect = m_popup->geometry();
        if (auto *card = qobject_cast<Instruction *>(m_popup))
            rect = card->setInstruction(name, category, parts);

        QWidget *top = this;
        while (top->parentWidget())
            top = top->parentWidget();
        rect = placeCard(rect, mapToGlobal(help->pos()), top->geometry().top());
        // Fixing the new size first replaces the limits left by the previous card, which would
        // otherwise clamp the geometry.
        m_popup->setFixedSize(rect.size());
        m_popup->setGeometry(rect);
        // An empty text hides any tooltip still showing.
        QToolTip::showText(help->globalPos(), QString(), m_popup, rect, 5000);
        return true;
    }
    QToolTip::hideText();
    event->ignore();
    if (m_popup)
        m_popup->hide();
    return true;
}

void MyTreeView::mouseMoveEvent(QMouseEvent *event)
{
    QTreeView::mouseMoveEvent(event);
    event->ignore();
}

void MyTreeView::keyPressEvent(QKeyEvent *event)
{
    // Sent before the base class acts on the key, so listeners still see the current row; keypad
    // Enter does not count.
    if (event->key() == Qt::Key_Return)
        emit enterPress();
    QTreeView::keyPressEvent(event);
}
