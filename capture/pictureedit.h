#pragma once
// The picture editor window (no parent). Only its shell exists so far.
#include <QWidget>

class ManageSocket;
class QLabel;

class PictureEdit : public QWidget
{
    Q_OBJECT
public:
    explicit PictureEdit(ManageSocket *socket, QWidget *parent = nullptr);

    ManageSocket *socket() const { return m_socket; }

private:
    ManageSocket *m_socket;
    QLabel *m_notice;
};
