/*
 * A combo box that leaves chosen key presses unhandled, so that Qt offers them to the parent
 * widget.
 */
#include "editor/mycombobox.h"

#include <QKeyEvent>

MyComboBox::MyComboBox(QWidget *parent) : QComboBox(parent) {}

void MyComboBox::setPassKeys(int modifiers, QList<int> keys)
{
    m_modifiers = modifiers;
    m_keys = std::move(keys);
}

void MyComboBox::keyPressEvent(QKeyEvent *event)
{
    // One matching modifier is enough; the default mask 0 passes nothing on.
    if ((int(event->modifiers()) & m_modifiers) && m_keys.contains(event->key())) {
        event->ignore();
        return;
    }
    QComboBox::keyPressEvent(event);
}
