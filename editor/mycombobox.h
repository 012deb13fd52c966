#pragma once
// The search and replace boxes: chosen modifier+key presses travel on to the
// dialog instead of being handled by the combo box.
#include <QComboBox>
#include <QList>

class MyComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit MyComboBox(QWidget *parent = nullptr);

    void setPassKeys(int modifiers, QList<int> keys);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    int m_modifiers = 0;
    QList<int> m_keys;
};
