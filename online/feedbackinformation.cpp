#include "online/feedbackinformation.h"

#include "app/managedebuginfo.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

FeedBackInformation::FeedBackInformation(ManageDebugInfo *log, QWidget *parent)
    : QDialog(parent), m_log(log)
{
    setObjectName("FeedBackInformation");
    setWindowTitle(tr("FeedBackInformation"));
    resize(400, 300);
    QGridLayout *grid = new QGridLayout(this);
    grid->setObjectName("gridLayout");
    _text_edit = new QTextEdit(this);
    _text_edit->setObjectName("_text_edit");
    grid->addWidget(_text_edit, 0, 0, 1, 3);
    QHBoxLayout *contact = new QHBoxLayout();
    QLabel *label = new QLabel(tr("contact style"), this);
    label->setObjectName("label");
    label->setStyleSheet("color:#a1a2a3");
    _line_contact = new QLineEdit(this);
    _line_contact->setObjectName("_line_contact");
    _line_contact->setPlaceholderText(tr("phonenumber/qq/mail"));
    contact->addWidget(label);
    contact->addWidget(_line_contact);
    grid->addLayout(contact, 1, 0, 1, 3);
    _button_commit = new QPushButton(tr("commit"), this);
    _button_commit->setObjectName("_button_commit");
    grid->addWidget(_button_commit, 2, 1);
    _text_edit->setStyleSheet("border-image:url(:/images/images/search_back.png);color:black;");
    _line_contact->setStyleSheet("border-image:url(:/images/images/search_back.png);color:black;");
    connect(_button_commit, &QPushButton::clicked, this, &FeedBackInformation::commit);
}

void FeedBackInformation::commit()
{
    if (m_log)
        m_log->inputString(tr("sending feedback is not available yet"));
    reject();
}
