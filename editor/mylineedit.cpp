/*
 * A search box that keeps typing for itself and also lets the keyboard drive the view below it.
 */
#include "editor/mylineedit.h"

#include <QAbstractItemView>
#include <QAbstractProxyModel>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QStandardItemModel>

MyLineEdit::MyLineEdit(QAbstractItemView *view, QWidget *parent, QWidget *popup)
    : QLineEdit(parent), m_view(view), m_popup(popup)
{
}

void MyLineEdit::mousePressEvent(QMouseEvent *event)
{
    // The base class is not called, so a press does not place the cursor here; the parent gets it.
    event->ignore();
    if (m_popup && m_popup->isVisible())
        m_popup->hide();
}

void MyLineEdit::keyPressEvent(QKeyEvent *event)
{
    QLineEdit::keyPressEvent(event);
    if (!m_view)
        return;
    auto *proxy = qobject_cast<QAbstractProxyModel *>(m_view->model());
    if (!proxy)
        return;
    // Without a valid current row backed by a standard item, no key is passed on.
    const QModelIndex source = proxy->mapToSource(m_view->currentIndex());
    if (!source.isValid())
        return;
    auto *items = qobject_cast<QStandardItemModel *>(proxy->sourceModel());
    if (!items || !items->itemFromIndex(source))
        return;
    const int key = event->key();
    // The box has handled the key first; keypad Enter is not sent.
    if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Return)
        QCoreApplication::sendEvent(m_view, event);
}
