/*
 * Shows a looping picture in a small dialog between start and stop. The movie is created once with
 * the dialog and runs only while it is shown.
 */
#include "capture/mywaitstate.h"

#include <QGridLayout>
#include <QLabel>
#include <QMovie>

MyWaitState::MyWaitState(QWidget *parent) : QDialog(parent)
{
    setupUi();
    resize(200, 200);
    animation = new QMovie(QStringLiteral(":/wait.gif"));
    _state_label->setMovie(animation);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
}

// The movie has no parent and the label does not own it, so it is deleted here.
MyWaitState::~MyWaitState() { delete animation; }

void MyWaitState::setupUi()
{
    setObjectName(QStringLiteral("MyWaitState"));
    setWindowModality(Qt::WindowModal);
    resize(100, 100);
    gridLayout = new QGridLayout(this);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setSpacing(0);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    _state_label = new QLabel(this);
    _state_label->setObjectName(QStringLiteral("_state_label"));
    _state_label->setFixedSize(100, 100);
    gridLayout->addWidget(_state_label, 0, 0);
    retranslateUi();
}

void MyWaitState::retranslateUi()
{
    setWindowTitle(tr("MyWaitState"));
    _state_label->setText(QString());
}

void MyWaitState::start()
{
    // Returns at once, unlike exec, so the caller can go on to send its request.
    show();
    animation->start();
}

void MyWaitState::stop()
{
    hide();
    // Halts the frames, which would otherwise go on being decoded while hidden.
    animation->stop();
}
