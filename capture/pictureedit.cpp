#include "capture/pictureedit.h"

#include <QLabel>
#include <QVBoxLayout>

PictureEdit::PictureEdit(ManageSocket *socket, QWidget *parent)
    : QWidget(parent), m_socket(socket)
{
    setObjectName("PictureEdit");
    setWindowTitle(tr("PictureEdit"));
    resize(1059, 622);
    QVBoxLayout *layout = new QVBoxLayout(this);
    m_notice = new QLabel(tr("the picture editor is not available yet"), this);
    m_notice->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_notice);
}
